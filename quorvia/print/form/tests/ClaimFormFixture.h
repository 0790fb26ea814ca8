// A billing database with one patient, her payers and providers, for the claim form's tests;
// claims and lines are added by each test. Messages are recorded, never shown.
#pragma once

#include "platform/db/Database.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/print/form/ClaimFormPages.h"
#include "quorvia/print/form/RecordingClaimCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test works on its own copy of the installed database. A test adds claims and lines, reads
// them back through data(), and can look up what was drawn on a RecordingClaimCanvas with
// textsAt() and which messages came up with shownTexts().
class ClaimFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that a message raised while the database is set up is recorded too. The
        // service replaced here is kept for TearDown.
        previous = qv::installMessageService(user);
        // The copy must be in the folder before open is called on the same path.
        qv::test::copyInstalledDatabase(folder / "QvData.mdb");
        db.open(folder / "QvData.mdb");
        // The ids tie the rows together: patient 7 has primary payer 11, secondary payer 12,
        // billing provider 21 and referring provider 23, while rendering provider 22 comes in
        // through addClaim. Provider 22 has one ID number under payer 0 and another under payer
        // 11, so a test can tell which one was picked. No row here refers to provider 24, so a
        // test that wants it must name it in its claim.
        db.execute(
            "INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\", \"PayerAddr1\", \"PayerAddr2\", \"PayerCity\", "
            "\"PayerState\", \"PayerZip\", \"PayerRecCode\", \"PayerSuppressWhenPrinting\", \"PayerIgnoreRenderingProvider\") "
            "VALUES (11, 'Zeta Health', 'PO Box 9', 'Claims Dept', 'Dayton', 'OH', '45401', 'CI', 0, 0), "
            "(12, 'State Medicaid', '1 Capitol Sq', NULL, 'Columbus', 'OH', '43215', 'MC', 0, 0);"
            "INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyEntityType\", \"PhyName\", \"PhyFirstName\", "
            "\"PhyLastName\", \"PhyMiddleName\", \"PhyNPI\", \"PhyAddress1\", \"PhyCity\", \"PhyState\", \"PhyZip\", "
            "\"PhyTelephone\", \"PhyPrimaryIDCode\", \"PhyPrimaryCodeType\") VALUES "
            "(21, '2', 'Valley Clinic', NULL, NULL, NULL, '1111111112', '5 Elm St', 'Akron', 'OH', '44301', '3305551234', "
            "'31-1234567', '24'), "
            "(22, '1', NULL, 'Rita', 'Render', 'M', '2222222223', NULL, NULL, NULL, NULL, NULL, '123456789', '34'), "
            "(23, '1', NULL, 'Ray', 'Refer', NULL, '3333333334', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(24, '2', 'Mercy Hospital', NULL, NULL, NULL, '4444444445', '9 Oak Ave', 'Kent', 'OH', '44240', NULL, NULL, NULL);"
            "INSERT INTO \"Physician ID Table\" (\"PhyRecFID\", \"PhyIDPayerFID\", \"PhyIDCodeType\", \"PhyIDNumber\") VALUES "
            "(22, 0, '1G', 'GENERAL'), (22, 11, 'G2', 'ZETA-22'), (23, 0, '0B', 'LIC-23'), (21, 0, 'G2', 'GRP-21');"
            "INSERT INTO \"Patient Table\" (\"PatientID\", \"ContractID\", \"PatientLastName\", \"PatientFirstName\", "
            "\"PatientMI\", \"PatientBirthDate\", \"PatientSex\", \"PatientStreetAddress\", \"PatientCity\", \"PatientState\", "
            "\"PatientZipCode\", \"PatientPhoneNo\", \"InsuredName\", \"InsuredIDNo\", \"InsuredGroupNo\", "
            "\"OtherInsuredName\", \"OtherInsuredIDNo\", \"OtherPolicyNo\", \"PrimaryPayerFKey\", \"SecondaryPayerFKey\", "
            "\"BillingProviderFID\", \"ReferringProviderFID\", \"InsuranceType\", \"PatientRel\", \"PatientAccountNo\", "
            "\"AcceptAssignment\", \"RelatedTo\", \"PrintHCFAForm\", \"DateFormat\", \"CurrencyFormat\", \"PhysicianSigOnFile\") "
            "VALUES (7, 0, 'Doe', 'Jane', 'Q', '1970-03-09', 2, '12 Oak St', 'Akron', 'OH', '44301', '3305550199', "
            "'Doe John', 'INS-1', 'GRP-1', 'Doe Jim', 'OTH-2', 'POL-2', 11, 12, 21, 23, 5, 3, 'ACC-7', 1, 0, 0, "
            "'MM DD YY', 'DD CC', 1);");
        // With no waiting time, a locked database shows up at once as an error instead of holding
        // up the test run.
        db.setBusyTimeout(std::chrono::milliseconds(0));
    }
    // Closes the database while its folder still exists, then puts the earlier service back so
    // that later tests do not report to this test's recorder.
    void TearDown() override {
        db.close();
        qv::installMessageService(previous);
    }

    // A claim of patient 7 with the given extra columns ("name" = SQL value pairs).
    void addClaim(long claimId, const std::string& columns = {}, const std::string& values = {}) {
        // The extra columns and values are pasted in right after the fixed ones, so each must
        // start with a comma, as in ", \"Paid\"" with ", 'Paid'", and both must list the same
        // number of entries. A column already in the fixed list cannot be given again.
        db.execute("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"RenderingPhyFID\", "
                   "\"Diagnosis1\"" + columns + ") VALUES (" + std::to_string(claimId) + ", 7, 0, 22, 'J45.909'" + values + ")");
    }
    // A printable line; charges and paid in cents.
    void addLine(long claimId, const std::string& fromDate, long chargeCents, double units = 1, long paidCents = 0,
                 const std::string& extraColumns = {}, const std::string& extraValues = {}) {
        // Money is stored in ten-thousandths, hence the factor 100: 12500 cents, or 125.00, is
        // written as 1250000. The one date serves as both start and end of the service, and the
        // paid amount goes into AmountPaid and CurrencyCol2 alike. Extra columns follow the rule
        // of addClaim, with a leading comma.
        db.execute("INSERT INTO \"Billing Item Table\" (\"PatientID\", \"ClaimID\", \"PrintLineItem\", \"FromDate\", "
                   "\"ToDate\", \"Place\", \"CPT\", \"Charges\", \"fDays\", \"AmountPaid\", \"CurrencyCol2\"" +
                   extraColumns + ") VALUES (7, " + std::to_string(claimId) + ", '-1', '" + fromDate + "', '" + fromDate +
                   "', '11', '99213', " + std::to_string(chargeCents * 100) + ", " + std::to_string(units) + ", " +
                   std::to_string(paidCents * 100) + ", " + std::to_string(paidCents * 100) + extraValues + ")");
    }
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. A
    // claim that cannot be read fails the test, which then goes on with empty data instead of an
    // exception.
    ClaimFormData data(long claimId) {
        std::optional<ClaimFormData> read = ReadClaimFormData(db, claimId);
        EXPECT_TRUE(read.has_value());
        return read.value_or(ClaimFormData{});
    }
    // Texts at a form position (300 dots an inch, origin 0: dots are form units).
    static std::vector<std::string> textsAt(const RecordingClaimCanvas& canvas, int x, int y) {
        // Both coordinates must match exactly, so a text one dot off is not found. Several texts
        // at the same point come back in the order they were drawn.
        std::vector<std::string> found;
        for (const auto& t : canvas.texts()) {
            if (t.x == x && t.y == y) found.push_back(t.text);
        }
        return found;
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : user->shown()) texts.push_back(message.text);
        return texts;
    }

    // Declared before db, so it is destroyed after it and the database never outlives its folder.
    qv::test::TempFolder folder{"qv-claimform"};
    qv::Database db;
    // Starts from zeroed values and takes the built-in positions, so each test begins with the
    // same layout and may change its own copy.
    ClaimFormLayout layout = [] {
        ClaimFormLayout built{};
        ApplyBuiltInClaimFormLayout(built);
        return built;
    }();
    // Kept under its concrete type because shown() is read from it, while the same object is
    // installed as the message service.
    std::shared_ptr<qv::RecordingMessageService> user = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};
