// A new user's patient data stays theirs on a shared machine: under the common umask 022 the
// main program's first start makes the billing database, the export run writes a claim file
// beside it, and afterwards no file or folder the suite made under the user's data folder is
// open to the group or to other accounts.
#include "e2e/tests/PrivateHomeTest.h"
#include "platform/db/Database.h"
#include "platform/testing/FileBytes.h"
#include "shared/PortavaFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class NewUsersData : public PrivateHomeTest {
protected:
    NewUsersData() : PrivateHomeTest("qv-e2e-privacy") { savedMask_ = ::umask(022); }
    ~NewUsersData() override { ::umask(savedMask_); }

private:
    mode_t savedMask_ = 0;
};

// Every path below folder that the group or others may read, write or enter, with its mode.
std::vector<std::string> openToOthers(const fs::path& folder) {
    std::vector<std::string> open;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0 || S_ISLNK(status.st_mode)) continue;
        if ((status.st_mode & 077) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
            open.push_back(entry.path().lexically_relative(folder).string() + " " + mode);
        }
    }
    return open;
}

TEST_F(NewUsersData, NothingUnderTheDataFolderIsOpenToOtherAccounts) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    {
        qv::Database db;
        db.open(mainDatabase());
        db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID") VALUES (1, 'Acme Health', 'ACME9'))");
        db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", )"
                   R"("SubmitterID_NM109", "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109") )"
                   R"(VALUES (1, 'Acme', 'Acme Billing', 'S100', '6145550142', 'Acme Health', 'ACME9'))");
        db.execute(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", )"
                   R"("PhyNPI") VALUES (1, '2', 'Clinic', 'Clinic', '1234567893'))");
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientRel", )"
                   R"("PrimaryPayerFKey", "BillingProviderFID", "InsuredIDNo", "InsuredDOB", "PatientBirthDate", )"
                   R"("ContractID", "AcceptAssignment") VALUES (1, 'Lee', 'Kim', 1, 1, 1, 'W1', '1980-02-03', '1980-02-03', 0, 1))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "ContractID") )"
                   R"(VALUES (10, 1, 'Unbilled', '7242', 0))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT", )"
                   R"("Charges", "fDays", "PrintLineItem") VALUES (10, 1, '2024-03-01', '2024-03-01', '11', '97110', )"
                   R"(500000, 1, '-1'))");
    }
    // The claim file saved where the save dialog starts: the program's default name, beside the
    // database the first start made.
    const fs::path dataFolder = home() / ".local/share";
    const fs::path claims = mainDatabase().parent_path() / "claimdat.txt";
    ASSERT_EQ(run({QV_EXPORT_DRIVER, "export", "ANSI 837 w/~", claims.string()}), 0) << output_;
    ASSERT_EQ(qv::test::readFileBytes(claims).substr(0, 4), "ISA*");

    EXPECT_EQ(openToOthers(dataFolder), std::vector<std::string>{});
}

}  // namespace
