// The claim save: its column rules, lines, payments and first date in one transaction, and a
// failure that stores nothing and leaves the page ready for the next try.
#include "ClaimEntryFixture.h"

#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/LineGuid.h"

namespace claimstest {
namespace {

using namespace claims;

std::string today() {
    return qv::locale::formatShortDate(qv::DateValue::today());
}

struct ColumnCase {
    int control;
    const char* text;       // set into the control; "check"/"uncheck" for check boxes
    const char* column;
    const char* stored;     // quote() of the stored value
};

class SaveColumnRules : public ClaimEntryTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SaveColumnRules, StoreEachControlByItsRule) {
    const ColumnCase& c = GetParam();
    entry->AddServiceLine("3/1/2024", false);
    if (std::string_view(c.text) == "check" || std::string_view(c.text) == "uncheck") {
        entry->fields.checked[c.control] = std::string_view(c.text) == "check";
    } else {
        entry->fields.text[c.control] = c.text;
    }
    ASSERT_TRUE(entry->Save().saved) << ::testing::PrintToString(texts());
    EXPECT_EQ(scalar(std::string(R"(SELECT quote(")") + c.column + R"(") FROM "Claim Form Table")"), c.stored)
        << c.column << " from " << c.control;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SaveColumnRules,
    ::testing::Values(
        ColumnCase{ids::Diagnosis1, "12345678901234567890", "Diagnosis1", "'12345678901234567890'"},
        ColumnCase{ids::Diagnosis2, "123456789012345678901234567890", "Diagnosis2", "'123456789012345678901234567890'"},
        ColumnCase{ids::BillDate, "", "dtmBillDate", "NULL"},
        ColumnCase{ids::BillDate, "2/29/2024", "dtmBillDate", "'2024-02-29'"},
        ColumnCase{ids::BillDate, "02292024", "dtmBillDate", "'2024-02-29'"},  // typed, saved before leaving
        ColumnCase{ids::DateOfCurrent, "022924", "dtmDateOfCurrent", "'2024-02-29'"},
        ColumnCase{ids::PaidDate, "2/3/2024 10:15 AM", "dtmPaidDate", "'2024-02-03'"},
        ColumnCase{ids::Paid, "uncheck", "Paid", "'Not Paid'"}, ColumnCase{ids::Paid, "check", "Paid", "'Paid'"},
        ColumnCase{ids::Permanent, "check", "ChargesLocked", "1"},
        ColumnCase{ids::PaperReport, "AS", "PaperWorkInd", "'AS*BM'"},
        ColumnCase{ids::PaperReport, "", "PaperWorkInd", "NULL"},
        ColumnCase{ids::PriorAuth, "O'Brien 5\"   ", "PriorAuthorizationNo", "'O''Brien 5\"'"},
        ColumnCase{ids::ClaimStatus, "Resubmitted", "ClaimStatus", "'Resubmitted'"},
        ColumnCase{ids::DelayCode, "10", "ClaimDelayCode", "'10'"},
        ColumnCase{ids::CmnText, "TEMP", "DMEFormData", "NULL"},
        ColumnCase{ids::CmnText, "LQ*UT*48403~", "DMEFormData", "'LQ*UT*48403~'"},
        ColumnCase{ids::OriginalRef, "  ", "OriginalRefNo", "NULL"}));

// A text the field cannot hold, or that is no date or amount, stops the save with the field named
// as the clerk reads it; nothing is stored and nothing is cut.
struct RefusedCase {
    int control;
    const char* text;
    const char* message;
};

class SaveRefusals : public ClaimEntryTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SaveRefusals, NameTheFieldByItsCaptionAndStoreNothing) {
    const RefusedCase& c = GetParam();
    entry->AddServiceLine("3/1/2024", false);
    entry->fields.text[c.control] = c.text;
    EXPECT_FALSE(entry->Save().saved);
    EXPECT_EQ(texts().back(), std::string("Error saving claim data: ") + c.message);
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(entry->fields.get(c.control), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SaveRefusals,
    ::testing::Values(
        RefusedCase{ids::BillDate, "13/45/2026", "Bill Date '13/45/2026' is not a date."},
        RefusedCase{ids::Discharged, "2/30/2024", "Hosp. Dates Rel.To Current Services (to) '2/30/2024' is not a date."},
        RefusedCase{ids::OtherDate2, "soon", "Other Dates and Qualifiers (second date) 'soon' is not a date."},
        RefusedCase{ids::TotalCharge, "lots", "Total Charge 'lots' is not an amount of money."},
        RefusedCase{ids::Diagnosis1, "123456789012345678901234567890",
                    "Diagnostic Code 1 holds at most 20 characters; '123456789012345678901234567890' has 30."},
        RefusedCase{ids::DelayCode, "10x", "Claim Delay Code holds at most 2 characters; '10x' has 3."},
        RefusedCase{ids::OriginalRef, "123456789012345678901234567890123456789012345678901",
                    "Original Ref. No. holds at most 50 characters; '123456789012345678901234567890123456789012345678901' has 51."}));

TEST_F(ClaimEntryTest, AccountingInvoiceStampsOnlyTheFirstNumberAndEmptyClearsBoth) {
    entry->AddServiceLine("3/1/2024", false);
    entry->fields.text[ids::QbInvoice] = "INV-1";
    ASSERT_TRUE(entry->Save().saved);
    const std::string stamp = scalar(R"(SELECT "ClaimQBTransferred" FROM "Claim Form Table")");
    EXPECT_EQ(stamp.substr(0, today().size()), today());
    db.execute(R"(UPDATE "Claim Form Table" SET "ClaimQBTransferred" = 'earlier')");
    entry->fields.text[ids::QbInvoice] = "INV-2";
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(scalar(R"(SELECT "ClaimQBTransferred" || '|' || "ClaimQBInvoiceNumber" FROM "Claim Form Table")"),
              "earlier|INV-2");
    entry->fields.text[ids::QbInvoice] = "";
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(scalar(R"(SELECT quote("ClaimQBTransferred") || quote("ClaimQBInvoiceNumber") FROM "Claim Form Table")"),
              "NULLNULL");
}

TEST_F(ClaimEntryTest, NewClaimGetsItsRowLinesPaymentsAndFirstDateTogether) {
    entry->fields.text[ids::DefaultApplied] = "$5.00";
    entry->fields.text[ids::DefaultCode] = "99213";
    entry->fields.text[ids::DefaultUnits] = "1";
    entry->AddServiceLine("3/15/2024", false);
    entry->AddServiceLine("3/2/2024", true);
    EXPECT_EQ(entry->payments.size(), 2u);
    EXPECT_EQ(entry->fields.get(ids::ClaimIdLine), "Claim ID: <New>");
    const SaveOutcome outcome = entry->Save();
    ASSERT_TRUE(outcome.saved) << ::testing::PrintToString(texts());
    EXPECT_TRUE(outcome.claimAdded);
    EXPECT_NE(entry->claimId, -1);
    EXPECT_EQ(entry->fields.get(ids::ClaimIdLine), "Claim ID: " + std::to_string(entry->claimId) + std::string(18, ' '))
        << "the number shows as soon as the claim is stored";
    EXPECT_EQ(scalar(R"(SELECT "dtmFirstClaimDate" FROM "Claim Form Table")"), "2024-03-02");
    EXPECT_EQ(scalar(R"(SELECT group_concat("FromDate" || '/' || quote("ToDate") || '/' || "CPT" || '/' || )"
                     R"("CurrencyCol1", ';') FROM "Billing Item Table")"),
              "2024-03-15/'2024-03-15'/99213/50000;2024-03-02/NULL/99213/50000");
    EXPECT_EQ(scalar(R"(SELECT group_concat(p."PaymentClass" || '/' || p."PaymentDate" || '/' || p."PaymentAmount" || '/' || )"
                     R"((p."BillingItemFID" = b."BillingItemID"), ';') FROM "Billing Item Payments Table" AS p JOIN )"
                     R"("Billing Item Table" AS b ON b."LineItemGUID" = p."BillingItemGUID")"),
              "Patient Pmt/2024-03-15/50000/1;Patient Pmt/2024-03-02/50000/1");
    // The grid now holds the stored ids and GUIDs: a second save edits, it adds nothing.
    EXPECT_EQ(cell(0, ColLineId), scalar(R"(SELECT min("BillingItemID") FROM "Billing Item Table")"));
    EXPECT_EQ(ReadGuid(other(0, OtherGuid)).value_or(""), other(0, OtherGuid));
    EXPECT_TRUE(entry->payments.empty());
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_FALSE(entry->Save().claimAdded);
    EXPECT_EQ(count("Billing Item Table"), 2);
    EXPECT_EQ(count("Billing Item Payments Table"), 2);
    EXPECT_EQ(count("Claim Form Table"), 1);
}

TEST_F(ClaimEntryTest, ALineWithoutFromDateStopsTheSaveNamingTheLine) {
    entry->AddServiceLine("3/1/2024", false);
    ASSERT_TRUE(entry->AcceptLineEdit(1, ColCode, "99214").accepted);
    ASSERT_EQ(entry->lines.lineCount(), 2);
    ASSERT_EQ(entry->lines.cell(1, ColFrom), "");
    EXPECT_FALSE(entry->Save().saved);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0],
              "Line 2 (99214) has no From date, so the claim was not saved.\n\nEnter the line's date of service in its "
              "From column, or clear the line, and save again.");
    EXPECT_EQ(scalar(R"(SELECT COUNT(*) FROM "Claim Form Table")"), "0");
    EXPECT_EQ(scalar(R"(SELECT COUNT(*) FROM "Billing Item Table")"), "0");

    ASSERT_TRUE(entry->AcceptLineEdit(1, ColFrom, "030224").accepted);
    ASSERT_TRUE(entry->Save().saved) << ::testing::PrintToString(texts());
    EXPECT_EQ(scalar(R"(SELECT group_concat("FromDate", ', ') FROM "Billing Item Table")"), "2024-03-01, 2024-03-02");
    EXPECT_EQ(scalar(R"(SELECT "CPT" FROM "Billing Item Table" WHERE "FromDate" = '2024-03-02')"), "99214");
}

TEST_F(ClaimEntryTest, FailureAtTheLastStatementStoresNothingAndTheNextSaveSucceeds) {
    entry->fields.text[ids::DefaultApplied] = "$5.00";
    entry->AddServiceLine("3/1/2024", false);
    db.execute(R"(CREATE TRIGGER fail_first_date BEFORE UPDATE OF "dtmFirstClaimDate" ON "Claim Form Table" )"
               R"(BEGIN SELECT RAISE(ABORT, 'disk full'); END)");
    EXPECT_FALSE(entry->Save().saved);
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().back().rfind("Error saving claim data: ", 0), 0u) << texts().back();
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(count("Billing Item Table"), 0);
    EXPECT_EQ(count("Billing Item Payments Table"), 0);
    EXPECT_EQ(entry->claimId, -1);
    EXPECT_EQ(cell(0, ColLineId), "") << "the new line's id is taken back";
    EXPECT_EQ(entry->payments.size(), 1u);

    db.execute("DROP TRIGGER fail_first_date");
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(count("Claim Form Table"), 1);
    EXPECT_EQ(count("Billing Item Table"), 1);
    EXPECT_EQ(count("Billing Item Payments Table"), 1);
}

// The two amount columns the options name are named so when the save refuses one of them.
TEST_F(ClaimEntryTest, ARefusedAmountOfAUserNamedColumnIsNamedByItsHeading) {
    WriteProfileString("Defaults", "CHead7", "Copay Owed");
    entry->AddServiceLine("3/1/2024", false);
    entry->AddServiceLine("3/2/2024", false);
    for (const auto& [column, heading] : {std::pair{19, "Copay Owed"}, std::pair{20, "Amount 8"}}) {
        entry->lines.setOther(1, column, "lots");
        EXPECT_FALSE(entry->Save().saved);
        EXPECT_EQ(texts().back(), std::string("Error saving claim data: ") + heading + " (line 2) 'lots' is not an amount of money.");
        entry->lines.setOther(1, column, "");
    }
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(count("Billing Item Table"), 2);
}

TEST_F(ClaimEntryTest, ALineDeletedAtTheSaveKeepsItsAuditCopyAndAFailureKeepsTheList) {
    entry->AddServiceLine("3/1/2024", false);
    entry->AddServiceLine("3/2/2024", false);
    ASSERT_TRUE(entry->Save().saved);
    const std::string removed = cell(0, ColLineId);
    options([](DataEntryOptionValues& o) { o.ConfirmLineDeletes = false; });
    entry->DeleteLine(0);
    EXPECT_EQ(entry->deletedLineIds, std::vector<std::string>{removed});
    entry->lines.setOther(0, OtherAllowed, "lots");   // not money: the save must refuse
    EXPECT_FALSE(entry->Save().saved);
    EXPECT_EQ(texts().back(), "Error saving claim data: Allowed Amt (line 1) 'lots' is not an amount of money.");
    EXPECT_EQ(count("Billing Item Table"), 2);
    EXPECT_EQ(entry->deletedLineIds, std::vector<std::string>{removed});
    entry->lines.setOther(0, OtherAllowed, "");
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(count("Billing Item Table"), 1);
}

TEST_F(ClaimEntryTest, AClaimDeletedElsewhereIsReportedAndNothingIsStored) {
    entry->AddServiceLine("3/1/2024", false);
    ASSERT_TRUE(entry->Save().saved);
    db.execute(R"(DELETE FROM "Claim Form Table")");
    entry->AddServiceLine("3/2/2024", false);
    EXPECT_FALSE(entry->Save().saved);
    EXPECT_EQ(texts().back(),
              "Error saving claim data: The claim is no longer in the database; another workstation may have deleted it.");
    EXPECT_EQ(count("Billing Item Table"), 0);
}

TEST_F(ClaimEntryTest, ALinelessSavedClaimIsDeletedAndANewOneIsNotWritten) {
    EXPECT_TRUE(entry->Save().saved);
    EXPECT_EQ(count("Claim Form Table"), 0);
    entry->AddServiceLine("3/1/2024", false);
    ASSERT_TRUE(entry->Save().saved);
    options([](DataEntryOptionValues& o) { o.ConfirmLineDeletes = false; });
    entry->DeleteLine(0);
    const SaveOutcome outcome = entry->Save();
    EXPECT_TRUE(outcome.saved && outcome.claimDeleted);
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(count("Billing Item Table"), 0);
    EXPECT_EQ(entry->claimId, -1);
    EXPECT_EQ(entry->fields.get(ids::ClaimIdLine), "Claim ID: <New>");
}

TEST_F(ClaimEntryTest, LoadShowsTheSavedClaimAsItWasEntered) {
    entry->fields.text[ids::DefaultCharge] = "$12.50";
    entry->fields.text[ids::DefaultCode] = "A0425/NDC1";
    entry->fields.text[ids::DefaultUnits] = "2.5";
    entry->AddServiceLine("3/1/2024", false);
    entry->fields.text[ids::Diagnosis1] = "J45.909";
    entry->fields.text[ids::PaperReport] = "AS";
    entry->fields.text[ids::PaperTransmission] = "FX";
    ASSERT_TRUE(entry->Save().saved);
    const long id = entry->claimId;
    const ServiceLine saved = entry->lines.line(0);

    claims::ClaimEntry again(db);
    again.providerIdColumns = false;
    again.ResetForNewClaim();
    ASSERT_TRUE(again.LoadClaim(Patient, id, false));
    ASSERT_EQ(again.lines.lineCount(), 1);
    EXPECT_EQ(again.lines.line(0).cells, saved.cells);
    EXPECT_TRUE(SameGuid(again.lines.other(0, OtherGuid), saved.other[OtherGuid]));
    EXPECT_EQ(again.fields.get(ids::Diagnosis1), "J45.909");
    EXPECT_EQ(again.fields.get(ids::PaperReport), "AS");
    EXPECT_EQ(again.fields.get(ids::PaperTransmission), "FX");
    EXPECT_EQ(again.fields.get(ids::ClaimIdLine), "Claim ID: " + std::to_string(id) + std::string(18, ' '));
    EXPECT_EQ(again.serviceDates, std::vector<std::string>{"3/1/2024"});
    EXPECT_EQ(again.shownMonth, *qv::DateValue::fromParts(2024, 3, 1));
    EXPECT_EQ(again.fields.get(ids::PatientName), "O'Brien, Ann");
}

}  // namespace
}  // namespace claimstest
