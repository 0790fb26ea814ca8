// The export's check before a claim file is written and the suite's own 837 checker (the analyzer
// with the generic rule set that ships beside it) judge the claims of one database alike: a claim
// one of them would hold back, the other holds back too. Both run as a user runs them, each a
// process of its own, on the same claims. And a code the guide does not allow, typed into the
// Payer Library, or a replacement without the payer's claim number stops the export before
// anything is written.
#include "e2e/tests/PrivateHomeTest.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/tests/SchemaSnapshot.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Claim 10 is complete; claim 11's patient came in without Accept Assignment (CLM07 would go
// out blank), claim 12's without birth dates (DMG02).
const char* const Claims[] = {
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerAddr1", "PayerCity", "PayerState", "PayerZip", "PayerID")
       VALUES (1, 'Acme Health', '200 Main St', 'Dayton', 'OH', '45402', 'ACME9'))",
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", "SubmitterID_NM109",
       "SubmitterContact_PER02", "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109",
       "TestProductionIndicator_ISA15")
       VALUES (1, 'Acme', 'Acme Billing', 'S100', 'Ann Smith', '6145550142', 'Acme Health', 'ACME9', 'T'))",
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", "PhyNPI",
       "PhyAddress1", "PhyCity", "PhyState", "PhyZip")
       VALUES (1, '2', 'Clinic', 'Main Street Clinic', '1234567893', '1 Main St', 'Columbus', 'OH', '43215'))",
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientRel", "PrimaryPayerFKey",
       "BillingProviderFID", "InsuredIDNo", "InsuredDOB", "PatientBirthDate", "PatientSex", "PatientStreetAddress",
       "PatientCity", "PatientState", "PatientZipCode", "PatientAccountNo", "ContractID", "AcceptAssignment",
       "PhysicianSigOnFile", "InsuredSigOnFile", "PatientSigOnFile")
       VALUES (1, 'Lee', 'Kim', 1, 1, 1, 'W1', '1980-02-03', '1980-02-03', 2, '9 Pine Rd', 'Dayton', 'OH', '45402', 'A1', 0, 1, 1, 1, 1),
              (2, 'Ortiz', 'Ana', 1, 1, 1, 'W2', '1975-06-07', '1975-06-07', 2, '4 Elm St', 'Dayton', 'OH', '45402', 'A2', 0, NULL, 1, 1, 1),
              (3, 'Park', 'Min', 1, 1, 1, 'W3', NULL, NULL, 1, '7 Oak Ave', 'Dayton', 'OH', '45402', 'A3', 0, 1, 1, 1, 1))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "ContractID", "dtmFirstClaimDate")
       VALUES (10, 1, 'Unbilled', '7242', 0, '2024-03-01'), (11, 2, 'Unbilled', '7242', 0, '2024-03-02'),
              (12, 3, 'Unbilled', '7242', 0, '2024-03-03'))",
    R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT", "Charges", "fDays",
       "PrintLineItem")
       VALUES (10, 1, '2024-03-01', '2024-03-01', '11', '97110', 500000, 1, '-1'),
              (11, 2, '2024-03-02', '2024-03-02', '11', '97110', 500000, 1, '-1'),
              (12, 3, '2024-03-03', '2024-03-03', '11', '97110', 500000, 1, '-1'))",
};

class ExportCheckAndAnalyzer : public PrivateHomeTest {
protected:
    ExportCheckAndAnalyzer() : PrivateHomeTest("qv-e2e-agreement") {}

    // What an export would change: every column of the claims and the control numbers.
    std::string exportState() {
        qv::Database db;
        db.open(mainDatabase());
        std::string text;
        for (const std::string& claim : qvtest::queryRows(db, R"(SELECT * FROM "Claim Form Table" ORDER BY "ClaimID")"))
            text += claim + "; ";
        qv::Statement numbers = db.prepare(R"(SELECT COALESCE(CAST("SubmissionNumber" AS TEXT), '-') || '/' ||
                                              COALESCE(CAST("FunctionalGroupNo" AS TEXT), '-') FROM "Reg Table")");
        while (numbers.step()) text += numbers.getText(0) + "; ";
        return text;
    }
    // The claims of Claims with their patients' data complete.
    void addCompleteClaims() {
        qv::Database db;
        db.open(mainDatabase());
        for (const char* sql : Claims) db.execute(sql);
        db.execute(R"(UPDATE "Patient Table" SET "AcceptAssignment" = 1, "InsuredDOB" = '1950-01-01',
                      "PatientBirthDate" = '1950-01-01')");
    }
};

// The claims of the file, by the number CLM01 begins with.
std::set<long> claimsIn(const std::string& file) {
    std::set<long> claims;
    for (std::size_t at = file.find("CLM*"); at != std::string::npos; at = file.find("CLM*", at + 4))
        claims.insert(std::stol(file.substr(at + 4, file.find('-', at) - at - 4)));
    return claims;
}

TEST_F(ExportCheckAndAnalyzer, HoldBackTheSameClaims) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    {
        qv::Database db;
        db.open(mainDatabase());
        for (const char* sql : Claims) db.execute(sql);
    }
    const std::set<long> all = {10, 11, 12};

    // Analyze: every claim written as the export would write it, then the analyzer's findings
    // stored under each claim's number.
    const fs::path programs = fs::path(QV_EDISCOPE_PROGRAM).parent_path();
    ASSERT_EQ(run({QV_EXPORT_DRIVER, "analyze", "ANSI 837 w/~", programs.string()}), 0) << output_;
    EXPECT_EQ(claimsIn(qv::test::readFileBytes(mainDatabase().parent_path() / "validate.txt")), all);
    std::set<long> analyzerFlagged;
    std::vector<std::string> findings;
    {
        qv::Database db;
        db.open(mainDatabase());
        qv::Statement rows = db.prepare(R"(SELECT "ExportFID", "ANSILoopSegField", "AnalyzerText" FROM "Claim Response Table")");
        while (rows.step()) {
            analyzerFlagged.insert(static_cast<long>(rows.getInt64(0)));
            findings.push_back(rows.getText(1) + ": " + rows.getText(2));
        }
    }
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const std::string& finding) {
        return finding.starts_with("2300-CLM-7: Missing Data in field: Physician/Diagnostic Info - Accept Assignment");
    })) << ::testing::PrintToString(findings);

    // Export: the check names the claims it holds back and, told to go on, writes the others.
    const fs::path claims = home() / "claims.txt";
    ASSERT_EQ(run({QV_EXPORT_DRIVER, "export", "ANSI 837 w/~", claims.string()}), 0) << output_;
    std::set<long> exportHeldBack;
    for (long claim : all)
        if (!claimsIn(qv::test::readFileBytes(claims)).contains(claim)) exportHeldBack.insert(claim);
    EXPECT_NE(output_.find("The claim dated 3/2/2024 for Ortiz, Ana has no Accept Assignment"), std::string::npos)
        << output_;

    EXPECT_EQ(exportHeldBack, (std::set<long>{11, 12})) << ::testing::PrintToString(findings) << output_;
    EXPECT_EQ(analyzerFlagged, exportHeldBack) << ::testing::PrintToString(findings) << output_;
}

// The Payer Library took "CI" (a claim filing indicator) as the insurance type of every patient's
// other payer: the export names it and writes, marks and numbers nothing.
TEST_F(ExportCheckAndAnalyzer, AnInsuranceTypeTheGuideDoesNotAllowStopsTheExport) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    addCompleteClaims();
    {
        qv::Database db;
        db.open(mainDatabase());
        db.execute(R"(UPDATE "Patient Table" SET "SecondaryPayerFKey" = 2)");
        db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID", "PayerRecCode")
                      VALUES (2, 'Buckeye Supplemental', 'BS22', 'CI'))");
    }
    const std::string before = exportState();
    const fs::path claims = home() / "claims.txt";
    EXPECT_EQ(run({QV_EXPORT_DRIVER, "export", "ANSI 837 w/~", claims.string()}), 1) << output_;
    EXPECT_NE(output_.find("None of the selected claims can be exported"), std::string::npos) << output_;
    EXPECT_NE(output_.find("The claim dated 3/1/2024 for Lee, Kim: the \"Ins. Type Code:\" of the Payer Library entry "
                           "\"Buckeye Supplemental\" is \"CI\", which is not an insurance type code the 4010A1 guide "
                           "allows in SBR05"),
              std::string::npos)
        << output_;
    EXPECT_FALSE(fs::exists(claims));
    EXPECT_EQ(exportState(), before);
}

// A replacement whose only remittance was held back has no Original Ref. No.: the export names it
// and where the number goes, and writes, marks and numbers nothing.
TEST_F(ExportCheckAndAnalyzer, AReplacementWithoutThePayersClaimNumberStopsTheExport) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    addCompleteClaims();
    {
        qv::Database db;
        db.open(mainDatabase());
        db.execute(R"(DELETE FROM "Billing Item Table" WHERE "ClaimID" <> 10)");
        db.execute(R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = '7' WHERE "ClaimID" = 10)");
    }
    const std::string before = exportState();
    const fs::path claims = home() / "claims.txt";
    EXPECT_EQ(run({QV_EXPORT_DRIVER, "export", "ANSI 837 w/~", claims.string()}), 1) << output_;
    EXPECT_NE(output_.find("The claim dated 3/1/2024 for Lee, Kim is a replacement (7) but has no Original Ref. No.: "
                           "type the payer's claim number in \"Original Ref. No.\" under \"Other claim fields\" on "
                           "the claim's tab"),
              std::string::npos)
        << output_;
    EXPECT_NE(output_.find("Nothing was written."), std::string::npos) << output_;
    EXPECT_EQ(output_.find("Claim exported"), std::string::npos) << output_;
    EXPECT_FALSE(fs::exists(claims));
    EXPECT_EQ(exportState(), before);
}

}  // namespace
