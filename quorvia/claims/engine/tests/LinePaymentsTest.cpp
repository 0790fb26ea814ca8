// Line Item Payments without the window: loading, the entry line, totals, the responsible-party
// rule, the one-transaction save, the amount-due check and the claim page's hand-off.
#include "ClaimEntryFixture.h"

#include "platform/types/UserLocale.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/LinePaymentHandOff.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/LinePaymentMirror.h"

namespace claimstest {
namespace {

using namespace claims;
using qv::MessageAnswer;

constexpr const char* Guid = "{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}";

// Every test here starts from claim 5 of patient 9 with one service line, 40, charged $200.00.
// Percentages, balances and totals in the tests are worked from that charge.
class LinePaymentsTest : public ClaimEntryTest {
protected:
    void SetUp() override {
        ClaimEntryTest::SetUp();
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (5, 9))");
        // Money is stored as a whole number of ten-thousandths, so 2000000 is $200.00. The raw
        // amounts read back further down follow the same scale: 50000 is $5.00.
        db.execute(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "CPT", "Charges", )"
                   R"("LineItemGUID") VALUES (40, 5, 9, '99213', 2000000, '{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'))");
        today = qv::locale::formatShortDate(qv::DateValue::today());
    }
    // Stores a payment straight into the table, past LinePayments, so a test can begin with rows
    // that were saved earlier. Dates go in as year-month-day here, whereas the entry line takes
    // month/day/year.
    void payment(long id, const char* type, const char* amount, const char* date, long line = 40,
                 const char* ref1 = nullptr) {
        // Parameter ?3 is used twice, so the type is also stored as the class. The created date is
        // a fixed day long past, which lets a test see that editing a row leaves it alone.
        db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("PaymentID", "BillingItemFID", "ClaimFID", "PatientFID", )"
                   R"("PaymentType", "PaymentClass", "PaymentAmount", "PaymentDate", "PaymentRef1", "BillingItemGUID", )"
                   R"("PaymentCreatedDate") VALUES (?1, ?2, 5, 9, ?3, ?3, ?4, ?5, ?6, ?7, '2020-01-01'))")
            .bind(1, static_cast<std::int64_t>(id))
            .bind(2, static_cast<std::int64_t>(line))
            .bind(3, type)
            .bind(4, qv::parseCurrency(amount))
            .bind(5, date)
            .bind(6, ref1)
            .bind(7, Guid)
            .exec();
    }
    // Gives the inputs for opening the stored line. Passing 0 leaves the line without its id, so
    // that Open has to find the payments by lineGuid.
    LinePaymentInputs inputs(long line = 40) const {
        LinePaymentInputs in;
        in.billingItemFid = line;
        in.claimFid = 5;
        in.patientFid = 9;
        in.lineGuid = Guid;
        in.charge = "$200.00";
        return in;
    }
    // Types one entry and adds it.
    static bool add(LinePayments& payments, const char* type, const char* amount, const char* date,
                    const char* ref1 = "", const char* note = "") {
        // The code field of the entry is not touched by this helper, so a test that wants one sets
        // it before calling.
        payments.entry.type = type;
        payments.entry.amount = amount;
        payments.entry.date = date;
        payments.entry.ref1 = ref1;
        payments.entry.note = note;
        // Setting the fields alone does not mark the entry as pending, and Add returns true
        // without adding anything when nothing is pending. Without this line the tests would see
        // success and no row.
        payments.entryPending = true;
        // Stands for the amount edit losing the focus, which turns the typed text into money
        // before Add reads it: "15%" of the $200.00 charge becomes "$30.00".
        payments.AmountLeft();
        return payments.Add();
    }
    std::string today;
};

// The sort key is the position in the list counted from 1, and 0 marks a type that is not one of
// the five. The comparison is case-sensitive, so "patient pmt" gets 0 as well. The classTotals
// used below are indexed from 0 in the same order, which makes insurance key 2 but total 1.
TEST(PaymentClassTable, ListsTheFiveClassesInSortOrder) {
    const char* expected[] = {"Patient Pmt", "Insurance Pmt", "Contract Adj", "Sec Ins Pmt", "Other Adj"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_STREQ(PaymentClasses()[k], expected[k]);
        EXPECT_EQ(PaymentClassSortKey(expected[k]), k + 1);
    }
    EXPECT_EQ(PaymentClassSortKey("Refund"), 0);
    EXPECT_EQ(PaymentClassSortKey("patient pmt"), 0);
}

// The rows are stored out of order on purpose. Patient payments come first, March (4) before
// January (2), then the insurance payments, February (3) before January (1). The total is 5 + 7 +
// 10 + 20 = 42.
TEST_F(LinePaymentsTest, OpeningSortsByClassThenLatestDateFirst) {
    payment(1, "Insurance Pmt", "10", "2024-01-05");
    payment(2, "Patient Pmt", "5", "2024-01-01");
    payment(3, "Insurance Pmt", "20", "2024-02-05");
    payment(4, "Patient Pmt", "7", "2024-03-01");
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    std::vector<std::int64_t> order;
    for (const PaymentRow& row : payments.rows()) order.push_back(*row.paymentId);
    EXPECT_EQ(order, (std::vector<std::int64_t>{4, 2, 3, 1}));
    // Without a remembered type the responsible party "1" proposes the insurance payment.
    EXPECT_EQ(payments.entry.type, "Insurance Pmt");
    EXPECT_EQ(payments.entry.date, today);
    EXPECT_EQ(payments.Totals().totalApplied, qv::parseCurrency("42"));
}

TEST_F(LinePaymentsTest, ALineWithoutItsIdIsReadByItsGuidInAnyForm) {
    payment(1, "Patient Pmt", "5", "2024-01-01");
    payment(2, "Patient Pmt", "6", "2024-01-01", 40);
    // Takes payment 2 away from the line's GUID while it still carries the line id 40. If the
    // lookup below used anything but the GUID, this row would turn up too.
    db.execute(R"(UPDATE "Billing Item Payments Table" SET "BillingItemGUID" = '0' WHERE "PaymentID" = 2)");
    LinePaymentInputs in = inputs(0);
    // The same GUID in lower case and inside a "{guid ...}" wrapper, to show that spelling and
    // wrapping do not matter to the lookup.
    in.lineGuid = "{guid {6f1c2a34-0b1d-4c5e-8f90-1a2b3c4d5e6f}}";
    LinePayments payments(db, in);
    ASSERT_TRUE(payments.Open());
    ASSERT_EQ(payments.rows().size(), 1u);
    EXPECT_EQ(*payments.rows()[0].paymentId, 1);
    // Text that cannot be read as a GUID must make Open fail with a message, and not open an empty
    // list that looks like a line without payments.
    in.lineGuid = "{guid {not a guid}}";
    LinePayments broken(db, in);
    EXPECT_FALSE(broken.Open());
    ASSERT_EQ(texts().size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the message may vary.
    EXPECT_EQ(texts()[0].rfind("PaymentRef: LoadData2: ", 0), 0u);
}

// One typed amount and its outcome. For a refused amount, shown is the text that stays in the
// entry line and is also quoted in the message.
struct AmountCase {
    const char* typed;
    const char* shown;   // after the edit lost the focus
    bool added;
};
// Combines the database fixture with a parameter. WithParamInterface is needed because
// TestWithParam would bring in a second ::testing::Test base.
class PaymentAmounts : public LinePaymentsTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(PaymentAmounts, PercentOfChargeOrMoneyElseRefused) {
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    EXPECT_EQ(add(payments, "Patient Pmt", GetParam().typed, "1/2/2024"), GetParam().added);
    if (GetParam().added) {
        ASSERT_EQ(payments.rows().size(), 1u);
        EXPECT_EQ(MoneyText(payments.rows()[0].amount), GetParam().shown);
        EXPECT_TRUE(texts().empty());
    } else {
        EXPECT_TRUE(payments.rows().empty());
        EXPECT_EQ(payments.entry.amount, GetParam().shown);
        EXPECT_EQ(texts(), std::vector<std::string>{"The amount '" + std::string(GetParam().shown) +
                                                    "' is neither a money amount nor a percentage."});
    }
}

// Against the charge of $200.00, 15% is $30.00 and 12.5% is $25.00, with a space before the sign
// allowed. Parentheses make the amount negative. "x%" shows that a percent sign alone does not
// make a percentage.
INSTANTIATE_TEST_SUITE_P(Typed, PaymentAmounts,
                         ::testing::Values(AmountCase{"15%", "$30.00", true}, AmountCase{"12.5 %", "$25.00", true},
                                           AmountCase{"1,234.5", "$1,234.50", true},
                                           AmountCase{"(12.50)", "($12.50)", true}, AmountCase{"abc", "abc", false},
                                           AmountCase{"x%", "x%", false}));

// Follows one entry through two refusals, first for the date and then for the type. Each time no
// row is added and the reference stays, so the clerk can correct the entry without typing it
// again.
TEST_F(LinePaymentsTest, AddNeedsADateAndATypeAndKeepsTheEntry) {
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    EXPECT_FALSE(add(payments, "Patient Pmt", "5", "", "R1"));
    EXPECT_EQ(texts(), std::vector<std::string>{"Every payment must have a date entered."});
    EXPECT_TRUE(payments.rows().empty());
    EXPECT_EQ(payments.entry.ref1, "R1");
    EXPECT_FALSE(payments.entryPending) << "refused: a closing button no longer adds it";
    // Nor is an entry without its type added: it stays for the type to be chosen.
    payments.entry.type = "";
    payments.entry.date = "1/2/2024";
    // The refusal above cleared entryPending. EntryChanged sets it again, as the clerk's next edit
    // would; otherwise Add would have nothing to do and return true, and the check for the type
    // would not be reached.
    payments.EntryChanged();
    EXPECT_FALSE(payments.Add());
    EXPECT_EQ(texts().back(), "Choose the Payment Type of this entry: nothing is added without one.");
    EXPECT_TRUE(payments.rows().empty());
    EXPECT_EQ(payments.entry.ref1, "R1");
    // An entry line left untouched adds nothing and is no failure.
    payments.entryPending = false;
    EXPECT_TRUE(payments.Add());
}

// An entry's type and amount and whether it should count as pending after an edit.
struct EntryCase {
    const char* type;
    const char* amount;
    bool pending;
};
class EditedEntries : public LinePaymentsTest, public ::testing::WithParamInterface<EntryCase> {};

// An entry line edited back to no type and no amount holds nothing a closing button would add.
TEST_P(EditedEntries, ArePendingUnlessClearedToNoTypeAndNoAmount) {
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    payments.entry.type = GetParam().type;
    payments.entry.amount = GetParam().amount;
    // A reference alone does not make an entry pending: the first three cases carry "kept" and
    // still expect false.
    payments.entry.ref1 = "kept";
    payments.EntryChanged();
    EXPECT_EQ(payments.entryPending, GetParam().pending);
}

// An empty amount, "$0.00" and " 0% " with its spaces all count as no amount. "abc" is not zero
// but unreadable text, so it stays pending and can be refused with a message later. A chosen type
// is enough by itself.
INSTANTIATE_TEST_SUITE_P(Table, EditedEntries,
                         ::testing::Values(EntryCase{"", "$0.00", false}, EntryCase{"", "", false},
                                           EntryCase{"", " 0% ", false}, EntryCase{"", "$5.00", true},
                                           EntryCase{"", "abc", true}, EntryCase{"Patient Pmt", "$0.00", true},
                                           EntryCase{"Patient Pmt", "", true}));

// A row taken back into the entry line and then refused or left: closing puts it back as it was,
// stored or not, and a second row taken puts the first one back.
TEST_F(LinePaymentsTest, ARowTakenBackAndNotAddedAgainGoesBackAsItWas) {
    payment(1, "Patient Pmt", "5", "2024-01-01");
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    ASSERT_TRUE(add(payments, "Insurance Pmt", "80", "1/2/2024", "CHK1"));
    ASSERT_EQ(payments.rows().size(), 2u);
    payments.EditRow(1);   // the insurance payment just added
    // Row 0 is still the stored patient payment, because taking row 1 out did not move it.
    // Afterwards the list holds the insurance payment alone and the patient payment is in the
    // entry line.
    payments.EditRow(0);   // then the stored one: the first goes back
    ASSERT_EQ(payments.rows().size(), 1u);
    EXPECT_EQ(payments.rows()[0].ref1, "CHK1");
    payments.entry.type = "";
    payments.entry.amount = "$9.00";
    payments.EntryChanged();
    // Close first tries to add the pending entry. It has $9.00 but no type, so Close gives up
    // before saving, and the entry stops being pending.
    EXPECT_FALSE(payments.Close(false)) << "refused: no type";
    // With nothing pending any more, the second Close drops the edit, puts the patient payment
    // back at its old $5.00 and saves. The total is therefore 5 + 80 = 85, not 89.
    ASSERT_TRUE(payments.Close(false));
    // The inner SELECT sorts by PaymentID so that the joined text comes out in a fixed order.
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentType" || ' ' || "PaymentAmount", ', ') FROM )"
                     R"((SELECT * FROM "Billing Item Payments Table" ORDER BY "PaymentID"))"),
              "Patient Pmt 50000, Insurance Pmt 800000");
    EXPECT_EQ(payments.Results().totalApplied, qv::parseCurrency("85"));
}

// Leaving without a closing button: rows added or changed are named and Enter keeps them; rows
// stored and untouched, deleted ones (the delete is undone) and a read-only opening ask nothing.
TEST_F(LinePaymentsTest, DiscardingAsksOnlyForRowsNotSavedAndNamesThem) {
    payment(1, "Patient Pmt", "5", "2024-01-01");
    payment(2, "Insurance Pmt", "50", "2024-01-02", 40, "EFT7");
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    EXPECT_TRUE(payments.MayDiscard());
    // The answer is for the delete's own question, which would otherwise get its default.
    answer(MessageAnswer::Yes);
    ASSERT_TRUE(payments.DeleteRow(0));
    EXPECT_TRUE(payments.MayDiscard());
    EXPECT_EQ(recorder->shown().size(), 1u) << "only the delete's own question";

    // The deleted row keeps its place in rows() until the save, so the stored insurance payment is
    // still at index 1 after this add.
    ASSERT_TRUE(add(payments, "Patient Pmt", "20", "1/3/2024", "CASH"));
    payments.EditRow(1);   // the stored insurance payment (row 0 is the deleted one), changed
    payments.entry.ref1 = "EFT8";
    // EditRow leaves the entry pending, so no EntryChanged is needed before Add. The changed row
    // goes to the end of the list and not back to its old place, which is why the message below
    // names it after the $20.00 payment.
    ASSERT_TRUE(payments.Add());
    ASSERT_TRUE(add(payments, "Patient Pmt", "2", "1/4/2024"));
    payments.EditRow(payments.rows().size() - 1);   // in the entry line: still named
    // No answer was given for this question, so the default button counts, which is No: the rows
    // stay and the caller must not leave.
    EXPECT_FALSE(payments.MayDiscard());
    const qv::Message asked = recorder->shown().back();
    EXPECT_EQ(asked.text, "These payments were added or changed here and are not saved yet:\n\n"
                          "Patient Pmt $20.00 on 1/3/2024 (CASH)\nInsurance Pmt $50.00 on 1/2/2024 (EFT8)\n"
                          "Patient Pmt $2.00 on 1/4/2024\n\nDiscard them?  No keeps them listed: Close saves them.");
    EXPECT_EQ(asked.defaultButton, 1) << "Enter answers No";
    answer(MessageAnswer::Yes);
    EXPECT_TRUE(payments.MayDiscard());
    // Nothing reached the table at any point: both stored payments are there, the one marked as
    // deleted included.
    EXPECT_EQ(count("Billing Item Payments Table"), 2);

    LinePaymentInputs in = inputs();
    in.readOnly = true;
    LinePayments shown(db, in);
    ASSERT_TRUE(shown.Open());
    EXPECT_TRUE(shown.MayDiscard());
}

// Walks through the usual pair of entries. Adding the insurance payment proposes a contract
// adjustment with the same date, no reference and the focus on the amount. Adding the adjustment
// proposes nothing further, which ends the chain.
TEST_F(LinePaymentsTest, AnInsurancePaymentOffersTheContractAdjustmentNext) {
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    ASSERT_TRUE(add(payments, "Insurance Pmt", "80", "1/2/2024", "CHK1"));
    EXPECT_EQ(payments.entry.type, "Contract Adj");
    EXPECT_TRUE(payments.focusOnAmount);
    EXPECT_EQ(payments.entry.amount, "$0.00");
    EXPECT_EQ(payments.entry.date, "1/2/2024");
    EXPECT_EQ(payments.entry.ref1, "");
    ASSERT_TRUE(add(payments, "Contract Adj", "20", "1/2/2024", "ADJ"));
    EXPECT_EQ(payments.entry.type, "");
    EXPECT_FALSE(payments.focusOnAmount);
    // The argument true asks to go on to the next line and comes back as gotoNext in the results.
    ASSERT_TRUE(payments.Close(true));
    const LinePaymentResults results = payments.Results();
    // The contract adjustment's references are not remembered.
    EXPECT_EQ(results.remembered.type, "Insurance Pmt");
    EXPECT_EQ(results.remembered.ref1, "CHK1");
    EXPECT_TRUE(results.gotoNext);
    EXPECT_EQ(results.classTotals[1], qv::parseCurrency("80"));
    EXPECT_EQ(results.classTotals[2], qv::parseCurrency("20"));
    EXPECT_EQ(results.insurance.date, "1/2/2024");
    EXPECT_EQ(results.insurance.ref1, "CHK1");
    // The charge less everything applied: 200 - 80 - 20 = 100.
    EXPECT_EQ(payments.Balance(), qv::parseCurrency("100"));
}

// A zero amount in one of its spellings, the clerk's answer and whether the question should
// mention the responsible party.
struct ZeroCase {
    const char* type;
    const char* typed;
    MessageAnswer answer;
    bool movesTheParty;   // the question says so
};
class ZeroPayments : public LinePaymentsTest, public ::testing::WithParamInterface<ZeroCase> {};

// A payment of $0.00 is asked about, No the default: Yes records it (a denial posted by hand), No
// adds and saves nothing and keeps the entry as typed for correcting.
TEST_P(ZeroPayments, AreRecordedOnlyWhenTheClerkSaysSo) {
    const ZeroCase& c = GetParam();
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    // The answer has to be in place before add, since the question comes up inside Add.
    answer(c.answer);
    const bool yes = c.answer == MessageAnswer::Yes;
    EXPECT_EQ(add(payments, c.type, c.typed, "1/2/2024", "DENIED"), yes);
    const std::vector<qv::Message> shown = recorder->shown();
    ASSERT_EQ(shown.size(), 1u);
    const qv::Message& asked = shown[0];
    EXPECT_EQ(asked.buttons, qv::MessageButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1) << "No is the default";
    EXPECT_NE(asked.text.find(std::string("It is saved as a $0.00 ") + c.type + " dated 1/2/2024"), std::string::npos)
        << asked.text;
    // Both sides are booleans, so this also checks that the party is not mentioned where nothing
    // would move.
    EXPECT_EQ(asked.text.find("responsible party") != std::string::npos, c.movesTheParty) << asked.text;
    if (yes) {
        ASSERT_EQ(payments.rows().size(), 1u);
        EXPECT_EQ(payments.rows()[0].amount, qv::Currency());
        EXPECT_EQ(payments.rows()[0].ref1, "DENIED");
        ASSERT_TRUE(payments.Close(false));
        EXPECT_EQ(scalar(R"(SELECT "PaymentType" || '|' || "PaymentAmount" FROM "Billing Item Payments Table")"),
                  std::string(c.type) + "|0");
        return;
    }
    EXPECT_TRUE(payments.rows().empty());
    EXPECT_EQ(payments.entry.type, c.type);
    EXPECT_EQ(payments.entry.amount, "$0.00");
    // Everything typed is still in the entry line; the amount shows as "$0.00" because leaving the
    // field formatted it.
    EXPECT_EQ(payments.entry.ref1, "DENIED");
    // Refused, the entry is no longer pending: closing asks nothing more and stores nothing.
    EXPECT_TRUE(payments.Close(false));
    EXPECT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(count("Billing Item Payments Table"), 0);
}

// The four spellings "0", "$0.00", "0%" and "0.00" all have to bring up the question. Of the three
// types used, the insurance payment is the one that would move the party.
INSTANTIATE_TEST_SUITE_P(Answers, ZeroPayments,
                         ::testing::Values(ZeroCase{"Insurance Pmt", "0", MessageAnswer::Yes, true},
                                           ZeroCase{"Insurance Pmt", "$0.00", MessageAnswer::No, true},
                                           ZeroCase{"Patient Pmt", "0%", MessageAnswer::No, false},
                                           ZeroCase{"Contract Adj", "0.00", MessageAnswer::Yes, false}));

// A starting party, whether there is a secondary payer, the payments added in order and the party
// expected after the last one.
struct PartyCase {
    const char* start;
    bool secondaryPayer;
    std::vector<std::pair<const char*, const char*>> added;   // type, amount
    const char* party;
};
class ResponsiblePartyRule : public LinePaymentsTest, public ::testing::WithParamInterface<PartyCase> {};

// An insurance payment moves party "1" to "2" if there is a secondary payer and straight to "3" if
// not. A secondary insurance payment then moves "2" to "3", but has no effect while the party is
// still "1". No payment takes the party back.
TEST_P(ResponsiblePartyRule, MovesOnlyForward) {
    LinePaymentInputs in = inputs();
    in.responsibleParty = GetParam().start;
    in.hasSecondaryPayer = GetParam().secondaryPayer;
    LinePayments payments(db, in);
    ASSERT_TRUE(payments.Open());
    for (const auto& [type, amount] : GetParam().added) {
        // A zero amount brings up the question whose default is No, so it needs a Yes here or add
        // would fail.
        if (qv::parseCurrency(amount) == qv::Currency()) answer(MessageAnswer::Yes);
        ASSERT_TRUE(add(payments, type, amount, "1/2/2024"));
    }
    EXPECT_EQ(payments.responsibleParty, GetParam().party);
    // The change date is checked just for the cases in which the party moved; for the others the
    // table says nothing about it.
    if (std::string(GetParam().party) != GetParam().start) {
        EXPECT_EQ(payments.responsibleChangeDate, today);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResponsiblePartyRule,
    ::testing::Values(PartyCase{"1", true, {{"Insurance Pmt", "10"}}, "2"},
                      PartyCase{"1", false, {{"Insurance Pmt", "10"}}, "3"},
                      PartyCase{"1", true, {{"Insurance Pmt", "10"}, {"Sec Ins Pmt", "5"}}, "3"},
                      PartyCase{"1", false, {{"Insurance Pmt", "10"}, {"Sec Ins Pmt", "5"}}, "3"},
                      PartyCase{"1", false, {{"Sec Ins Pmt", "5"}}, "1"},
                      PartyCase{"2", true, {{"Insurance Pmt", "10"}}, "2"},
                      PartyCase{"3", true, {{"Insurance Pmt", "10"}}, "3"},
                      // An insurance payment of 0 still counts as the primary having paid.
                      PartyCase{"1", true, {{"Insurance Pmt", "0"}}, "2"},
                      PartyCase{"1", false, {{"Patient Pmt", "5"}}, "1"}));

// Rows added later go below, so "FIRST" is above "SECOND" with the same date and wins. "OLDER" is
// the last one added but has an earlier date, so position decides between equal dates and nothing
// else. The patient total still counts all three: 5 + 6 + 7 = 18.
TEST_F(LinePaymentsTest, LatestValuesComeFromTheHigherRowOnEqualDates) {
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    ASSERT_TRUE(add(payments, "Patient Pmt", "5", "3/1/2024", "FIRST"));
    ASSERT_TRUE(add(payments, "Patient Pmt", "6", "3/1/2024", "SECOND"));
    ASSERT_TRUE(add(payments, "Patient Pmt", "7", "2/1/2024", "OLDER"));
    payments.entry.type = "Other Adj";
    payments.entry.code = "CO45";
    ASSERT_TRUE(add(payments, "Other Adj", "1", "4/1/2024"));
    const LinePaymentResults totals = payments.Totals();
    EXPECT_EQ(totals.patient.ref1, "FIRST");
    EXPECT_EQ(totals.patient.date, "3/1/2024");
    EXPECT_EQ(totals.classTotals[0], qv::parseCurrency("18"));
    EXPECT_EQ(totals.otherAdjustment.date, "4/1/2024");
}

// Mixes the kinds of change a save has to handle: a stored row edited, a stored row deleted, a new
// row kept and a new row deleted again before it was ever written.
TEST_F(LinePaymentsTest, SaveWritesEditsDeletesAndNewRowsInOneGo) {
    payment(1, "Patient Pmt", "5", "2024-01-01");
    payment(2, "Insurance Pmt", "50", "2024-01-02");
    answer(MessageAnswer::Yes);
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    // Row 0 is payment 1 (patient first): taken back, changed, added again.
    payments.EditRow(0);
    payments.entry.ref1 = "O'Brien";
    ASSERT_TRUE(payments.Add());
    ASSERT_TRUE(payments.DeleteRow(0));   // payment 2, now first: hidden until the save
    // Longer than the 100 characters that are kept of a note; the check below expects the text to
    // be cut and the save to succeed.
    const std::string longNote(130, 'n');
    ASSERT_TRUE(add(payments, "Other Adj", "2", "1/3/2024", "", longNote.c_str()));
    ASSERT_TRUE(add(payments, "Patient Pmt", "9", "1/4/2024"));
    // Each delete asks its own question, so a second answer is needed.
    answer(MessageAnswer::Yes);
    ASSERT_TRUE(payments.DeleteRow(payments.rows().size() - 1));   // a new row deleted: never written
    // Until Close the changes live in memory, so the table still has its two original rows.
    EXPECT_EQ(count("Billing Item Payments Table"), 2);
    ASSERT_TRUE(payments.Close(false));
    // Payment 1 was updated in place, payment 2 is gone and the kept new row has id 3. The $9.00
    // payment left no trace.
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentID") FROM "Billing Item Payments Table")"), "1,3");
    EXPECT_EQ(scalar(R"(SELECT "PaymentRef1" FROM "Billing Item Payments Table" WHERE "PaymentID" = 1)"), "O'Brien");
    // An edit must update the stored row. Deleting and inserting it again would lose the old
    // created date.
    EXPECT_EQ(scalar(R"(SELECT "PaymentCreatedDate" FROM "Billing Item Payments Table" WHERE "PaymentID" = 1)"),
              "2020-01-01");
    EXPECT_NE(scalar(R"(SELECT "PaymentLastModifiedDate" FROM "Billing Item Payments Table" WHERE "PaymentID" = 1)"), "");
    EXPECT_EQ(scalar(R"(SELECT length("PaymentNote") FROM "Billing Item Payments Table" WHERE "PaymentID" = 3)"), "100");
    // A reference left empty is stored as NULL, not as an empty string.
    EXPECT_EQ(scalar(R"(SELECT "PaymentRef1" IS NULL FROM "Billing Item Payments Table" WHERE "PaymentID" = 3)"), "1");
    EXPECT_EQ(scalar(R"(SELECT "PaymentAmount" FROM "Billing Item Payments Table" WHERE "PaymentID" = 3)"), "20000");
}

// The save has a delete and two inserts to do, and the trigger refuses the insert whose note is
// "last". The delete and the other insert must then be undone with it.
TEST_F(LinePaymentsTest, ASaveFailingOnItsLastRowStoresNothing) {
    payment(1, "Patient Pmt", "5", "2024-01-01");
    db.execute(R"(CREATE TRIGGER refuse BEFORE INSERT ON "Billing Item Payments Table" WHEN NEW."PaymentNote" = 'last' )"
               R"(BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    // With the confirmation off, DeleteRow shows no message, so the one text expected below is the
    // save error.
    options([](DataEntryOptionValues& o) { o.ConfirmLineDeletes = false; });
    LinePayments payments(db, inputs());
    ASSERT_TRUE(payments.Open());
    ASSERT_TRUE(payments.DeleteRow(0));
    ASSERT_TRUE(add(payments, "Patient Pmt", "3", "1/2/2024"));
    ASSERT_TRUE(add(payments, "Patient Pmt", "4", "1/3/2024", "", "last"));
    EXPECT_FALSE(payments.Close(false));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("Error saving payment data: ", 0), 0u);
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentID") FROM "Billing Item Payments Table")"), "1");
    // The list still holds the deleted row and both new ones. They must also keep their unsaved
    // state after the failure, or the second Close would skip them as already stored.
    EXPECT_EQ(payments.rows().size(), 3u);
    db.execute("DROP TRIGGER refuse");
    ASSERT_TRUE(payments.Close(false));
    // The retry carries out everything: payment 1 is deleted and the two new rows are inserted.
    EXPECT_EQ(count("Billing Item Payments Table"), 2);
}

// The amount due is checked after the save, so Close can return false although the payments are
// already stored. A due of $5.00 against $10.00 paid by the patient triggers it.
TEST_F(LinePaymentsTest, AmountDueBelowWhatThePatientPaidKeepsTheDialogOpen) {
    LinePaymentInputs in = inputs();
    in.patientAmountDue = "$5.00";
    LinePayments payments(db, in);
    ASSERT_TRUE(payments.Open());
    ASSERT_TRUE(add(payments, "Patient Pmt", "10", "1/2/2024"));
    EXPECT_FALSE(payments.Close(false));
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "The Patient Amount Due can not be less than what the Patient has already paid."});
    // Already saved, and the grid read back from the database.
    EXPECT_EQ(count("Billing Item Payments Table"), 1);
    ASSERT_EQ(payments.rows().size(), 1u);
    // The id shows that the row was read back. Without it the next Close would take the row for a
    // new one and store it a second time.
    EXPECT_TRUE(payments.rows()[0].paymentId.has_value());
    // An amount due of $0.00 is accepted although the patient has paid $10.00.
    payments.patientAmountDue = "$0.00";
    EXPECT_TRUE(payments.Close(false));
    EXPECT_EQ(count("Billing Item Payments Table"), 1);
}

// DeleteRow reports false, while EditRow simply does nothing and leaves the row in the list. Close
// still succeeds, so the dialog can be left.
TEST_F(LinePaymentsTest, ReadOnlyWritesNothing) {
    payment(1, "Patient Pmt", "5", "2024-01-01");
    LinePaymentInputs in = inputs();
    in.readOnly = true;
    LinePayments payments(db, in);
    ASSERT_TRUE(payments.Open());
    EXPECT_FALSE(payments.DeleteRow(0));
    payments.EditRow(0);
    EXPECT_EQ(payments.rows().size(), 1u);
    EXPECT_TRUE(payments.Close(false));
    EXPECT_EQ(count("Billing Item Payments Table"), 1);
}

TEST_F(LinePaymentsTest, AdjustmentCodesOfTheGroupOrShared) {
    db.execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode", "LibDescription", "ContractID") VALUES )"
               R"(('Adjustment Codes', 'PR1', 'Deductible', 0), ('Adjustment Codes', 'CO45', 'Over fee', 3), )"
               R"(('Modifier', '25', 'Separate', 0))");
    // With the codes shared between groups, the contract id is ignored and the list comes sorted
    // by code, so CO45 precedes PR1 although it was inserted after it. The modifier belongs to
    // another library field and stays out.
    EXPECT_EQ(LoadAdjustmentCodes(db), (AdjustmentCodes{{"CO45", "Over fee"}, {"PR1", "Deductible"}}));
    options([](DataEntryOptionValues& o) { o.UseSameCodesAllGroups = false; });
    Program().currentContract = "3";
    // With sharing off, just the codes of the current contract 3 are listed; PR1 with contract 0
    // is not among them.
    EXPECT_EQ(LoadAdjustmentCodes(db), (AdjustmentCodes{{"CO45", "Over fee"}}));
    // Set back by hand so that the contract does not outlive this test.
    Program().currentContract.clear();
}

// ---- the claim page's hand-off ----------------------------------------------------------

class PaymentHandOffTest : public LinePaymentsTest {
protected:
    void SetUp() override {
        LinePaymentsTest::SetUp();
        for (const char* date : {"3/1/2024", "3/2/2024", "3/3/2024"}) entry->AddServiceLine(date, false);
        entry->lines.setCell(0, ColCode, "99213");
        entry->lines.setCell(0, ColCharge, "$50.00");
        entry->lines.setCell(2, ColCode, "99214");
        entry->saveView = [this] { return entry->Save().saved; };
        owner = std::make_unique<LinePaymentHandOff>(*entry);
        // Records the inputs of each opening and hands out the prepared results from the front.
        // Once they run out it returns nullopt, so a test that opens more often than planned sees
        // it in the size of given.
        owner->dialog = [this](const LinePaymentInputs& in) -> std::optional<LinePaymentResults> {
            given.push_back(in);
            if (results.empty()) return std::nullopt;
            LinePaymentResults next = results.front();
            results.erase(results.begin());
            return next;
        };
    }
    std::unique_ptr<LinePaymentHandOff> owner;
    std::vector<LinePaymentInputs> given;
    std::vector<LinePaymentResults> results;
};

TEST_F(PaymentHandOffTest, ANewClaimIsSavedThenItsLineOpensByGuid) {
    // These results describe a single patient payment of $30.00; index 0 of the class totals is
    // the patient class.
    LinePaymentResults paid;
    paid.totalApplied = qv::parseCurrency("30");
    paid.classTotals[0] = qv::parseCurrency("30");
    paid.patient = {"3/5/2024", "R1", "R2"};
    paid.responsibleParty = "3";
    results.push_back(paid);
    owner->row = 1;
    owner->OpenLinePayments();
    ASSERT_NE(entry->claimId, -1);
    ASSERT_EQ(given.size(), 1u);
    // The line had no id before the claim was saved, so a matching id other than 0 shows that the
    // inputs were built after the save.
    EXPECT_EQ(given[0].billingItemFid, LeadingDecimal(entry->lines.cell(1, ColLineId)));
    EXPECT_NE(given[0].billingItemFid, 0);
    EXPECT_TRUE(SameGuid(given[0].lineGuid, entry->lines.other(1, OtherGuid)));
    EXPECT_EQ(entry->lines.cell(1, ColApplied), "$30.00");
    EXPECT_EQ(entry->lines.other(1, OtherPatientPayment), "$30.00");
    // The patient's two references end up in the line's slots 8 and 24, as "R1" and "R2" show.
    EXPECT_EQ(entry->lines.other(1, 8), "R1");
    EXPECT_EQ(entry->lines.other(1, 24), "R2");
    EXPECT_EQ(entry->lines.other(1, OtherResponsible), "3");
    EXPECT_TRUE(entry->paymentsOpened);
    // The cursor moves on to the column after the applied amount once the dialog is done.
    EXPECT_EQ(owner->column, ColApplied + 1);
}

TEST_F(PaymentHandOffTest, GotoNextSkipsLinesWithoutACodeAndCarriesValuesOn) {
    ASSERT_TRUE(entry->Save().saved);
    LinePaymentResults next;
    next.gotoNext = true;
    next.remembered = {"Patient Pmt", "3/9/2024", "CHK", "", "", ""};
    results = {next, next};
    options([](DataEntryOptionValues& o) { o.CopyPaymentValues = true; });
    owner->row = 0;
    owner->OpenLinePayments();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].remembered.type, "");   // the first line never gets carried values
    EXPECT_FALSE(given[0].focusOnAmount);
    EXPECT_EQ(given[1].cpt, "99214");          // line 2 had no code and was skipped
    EXPECT_EQ(given[1].remembered.ref1, "CHK");
    EXPECT_TRUE(given[1].focusOnAmount);
    EXPECT_EQ(owner->row, 2);
}

// The percentage is taken from the charge, 20% of $50.00 = $10.00, until an allowed amount is
// known; then it is taken from that, 20% of $40.00 = $8.00.
TEST_F(PaymentHandOffTest, DefaultPatientAmountDueFromPercentOrAmount) {
    entry->patient.coPayPercent = 20;
    EXPECT_EQ(owner->DefaultPatientAmountDue(0), "$10.00");
    entry->lines.setOther(0, OtherAllowed, "$40.00");
    EXPECT_EQ(owner->DefaultPatientAmountDue(0), "$8.00");
    // The percentage is removed before the fixed amount is set, so this checks the amount on its
    // own and not which of the two goes first.
    entry->patient.coPayPercent.reset();
    entry->patient.coPayAmount = qv::parseCurrency("15");
    EXPECT_EQ(owner->DefaultPatientAmountDue(0), "$15.00");
}

TEST_F(PaymentHandOffTest, ANullGuidGetsAFreshOneAndAnUnknownGuidIsReported) {
    entry->lines.setOther(0, OtherGuid, "{guid {00000000-0000-0000-0000-000000000000}}");
    const LinePaymentInputs in = owner->InputsFor(0, false, false);
    EXPECT_TRUE(ReadGuid(in.lineGuid).has_value());
    // A GUID that no line carries returns false with one message, and the dialog is not opened for
    // some other line instead.
    EXPECT_FALSE(owner->SelectPaymentLine("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(texts(), std::vector<std::string>{"Could not find the payment line item"});
    EXPECT_TRUE(given.empty());
}

}  // namespace
}  // namespace claimstest

namespace claimstest {
namespace {

using namespace claims;

// Payments entered by hand that bring the claim to exactly nothing due (a reversal and its
// correction) settle it as posting a remittance does: Paid, dated today, out of the aging. Short
// of that, or beyond the charge, it stays open in the aging with what is due.
struct SettleCase {
    // Used as the name of the test case, so it must be unique and made of letters, digits or
    // underscores, as googletest requires.
    const char* name;
    const char* applied;   // the line's total after the payments, of its 100.00
    bool paid;
    std::vector<std::string> aging;   // "patient current" rows of the aging
};

class HandPosting : public ClaimEntryTest, public ::testing::WithParamInterface<SettleCase> {
protected:
    // Reads the aging as one text per patient so that a whole table compares in one step. A NULL
    // amount reads as $0.00, and a credit shows in parentheses.
    std::vector<std::string> aging() {
        std::vector<std::string> rows;
        qv::Statement query = db.prepare(R"(SELECT "PatientID", "Current" FROM "Aging Amounts" ORDER BY "PatientID")");
        while (query.step()) {
            rows.push_back(std::to_string(query.getInt64(0)) + " " +
                           MoneyText(qv::Currency::fromRaw(query.getOptionalInt64(1).value_or(0))));
        }
        return rows;
    }
};

// Saves an unpaid claim, applies the payments through the hand-off, then saves again. The page
// fields are checked between the two saves and the database after the second, so a failure tells
// which half went wrong.
TEST_P(HandPosting, SettlesTheClaimAsPostingWould) {
    const SettleCase& c = GetParam();
    options([](DataEntryOptionValues& o) { o.EnterCharge = false; });
    entry->AddServiceLine("3/1/2024", false);
    entry->lines.setCell(0, ColCode, "99213");
    entry->lines.setCell(0, ColCharge, "$100.00");
    // The cells were filled directly, so the totals are worked out here before the first save.
    entry->RecalcTotals();
    entry->saveView = [this] { return entry->Save().saved; };
    ASSERT_TRUE(entry->Save().saved);
    // The starting point: the patient is in the aging with the full charge. Without this check the
    // empty aging expected for the settled claim could pass just because no row was ever written.
    ASSERT_EQ(aging(), std::vector<std::string>{"9 $100.00"});

    LinePaymentHandOff owner(*entry);
    owner.dialog = [&c](const LinePaymentInputs&) -> std::optional<LinePaymentResults> {
        LinePaymentResults results;
        results.totalApplied = qv::parseCurrency(c.applied);
        // The whole amount counts as insurance, index 1 of the class totals, to agree with the
        // insurance date and reference below.
        results.classTotals[1] = results.totalApplied;
        results.insurance = {"3/20/2024", "CHK2", ""};
        results.responsibleParty = "3";
        return results;
    };
    owner.row = 0;
    owner.OpenLinePayments();
    // The hand-off itself ticks Paid and fills in the date on the page; the claim row is checked
    // after the next save.
    EXPECT_EQ(entry->fields.isChecked(ids::Paid), c.paid);
    EXPECT_EQ(entry->fields.get(ids::PaidDate), c.paid ? qv::locale::formatShortDate(qv::DateValue::today()) : "");
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(scalar(R"(SELECT "Paid" || '|' || ("dtmPaidDate" IS NOT NULL) FROM "Claim Form Table" WHERE "ClaimID" = )" +
                     std::to_string(entry->claimId)),
              c.paid ? "Paid|1" : "Not Paid|0");
    EXPECT_EQ(aging(), c.aging);
}

// Of the $100.00 charged, $90.00 leaves $10.00 due. $110.00 leaves a credit, shown as ($10.00),
// which keeps the claim unpaid and in the aging. Paid needs an exact zero, not merely nothing left
// to collect.
INSTANTIATE_TEST_SUITE_P(ToTheCharge, HandPosting,
                         ::testing::Values(SettleCase{"Settled", "100.00", true, {}},
                                           SettleCase{"Short", "90.00", false, {"9 $10.00"}},
                                           SettleCase{"Beyond", "110.00", false, {"9 ($10.00)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace claimstest
