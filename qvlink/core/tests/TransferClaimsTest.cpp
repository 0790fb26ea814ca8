/*
 * Drives whole claim transfers against a simulated QuickBooks company and a sample database, then
 * checks what was sent, marked, logged and shown. A test sets its options and stores a patient, a
 * claim and its lines, since the later records need the ids of the earlier ones, and hands the
 * list rows to Run. Afterwards it reads four places the run leaves results in: the company's
 * invoices and payments, the database marks, the view's unchecked rows and progress, and the
 * message boxes with the log. Settings, refusals and failures have to be in place before Run is
 * called. Table-driven suites cover invoice numbering, the checks made before a run, the choice of
 * class and due dates.
 */
#include "qvlink/core/TransferMarks.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/ComError.h"
#include "qvlink/core/tests/TransferFixture.h"

#include <gtest/gtest.h>

namespace {

using qvlink::ClaimListRow;
using qvlink::test::TransferFixture;

// Adds nothing to the fixture. It gives the plain tests a suite name of their own, because
// googletest does not let one suite mix fixture classes.
class TransferRun : public TransferFixture {};

// The plain case from end to end: one claim with two lines becomes one invoice. The second line
// lacks a code and a day count, so both fallbacks are checked beside the normal values.
TEST_F(TransferRun, OneInvoicePerClaimSendsItsLinesAndMarksTheClaim) {
    Option("ItemCodePrefix", "Proc");
    // The apostrophe, the ampersand and the accented letter have to survive both the SQL text and
    // the XML request, so the customer name is compared in full below.
    const auto patient = Patient("O'Brien", "Zoë & Al");
    const auto claim = Claim(patient);
    // Charges are given in cents. 10000 over 2 days must come out as quantity 2, rate 50.00 and
    // amount 100.00.
    Line(claim, patient, LineSpec().From("2024-03-01").Code("99213").Charges(10000).Days(2).Product("a1"));
    // Without a code the line falls back to the item "Procedure", and without days its quantity is
    // 1, which leaves 3333 cents as 33.33.
    Line(claim, patient, LineSpec().From("2024-03-02").Code(std::nullopt).Charges(3333).Days(std::nullopt));
    // The library holds product 'A1' while the line says "a1"; the description is still expected
    // on the invoice, so the difference in case must not hide the entry.
    Execute("INSERT INTO \"Procedure Code Library\" (\"ProcCode\", \"ProcProductCode\", \"ProcDescription\", "
            "\"ProcContractID\") VALUES ('99213', 'A1', 'Office visit', 0)");

    Run({ClaimRow(claim, patient, "O'Brien, Zoë & Al")});

    // Stops the test here if the count is wrong, because everything below reads the last invoice.
    ASSERT_EQ(company->invoices.size(), 1u);
    const auto& invoice = LastInvoice();
    EXPECT_EQ(invoice.customer, "O'Brien, Zoë & Al");
    EXPECT_EQ(invoice.refNumber, "1001");
    // An invoice for the whole claim takes its date from the claim. The lines are dated 1 and 2
    // March, so neither service date is used.
    EXPECT_EQ(invoice.txnDate, "2024-03-05");
    EXPECT_EQ(invoice.arAccount, "Accounts Receivable");
    // The memo names the earlier of the two service dates, 1 March.
    EXPECT_EQ(invoice.memo, "3/1/2024: First Date Of Service");
    ASSERT_EQ(invoice.lines.size(), 2u);
    EXPECT_EQ(invoice.lines[0].item, "Proc:99213");
    EXPECT_EQ(invoice.lines[0].description, "3/1/2024 - 99213 - Office visit");
    // Quantity and rate are compared as numbers, so the count of decimals in the request does not
    // matter; the amount is compared as text and must have two.
    EXPECT_EQ(std::stod(invoice.lines[0].quantity), 2.0);
    EXPECT_EQ(std::stod(invoice.lines[0].rate), 50.0);
    EXPECT_EQ(invoice.lines[0].amount, "100.00");
    EXPECT_EQ(invoice.lines[0].serviceDate, "2024-03-01");
    EXPECT_EQ(invoice.lines[1].item, "Proc:Procedure");
    EXPECT_EQ(invoice.lines[1].description, "3/2/2024 - Procedure");
    EXPECT_EQ(std::stod(invoice.lines[1].quantity), 1.0);
    EXPECT_EQ(invoice.lines[1].amount, "33.33");
    // 10000 + 3333 is 13333 cents, so the balance shows that both lines were added up without
    // rounding loss.
    EXPECT_EQ(invoice.balanceCents, 10000 + 3333);
    // The prefix item and the code items were made, the code items under the prefix.
    std::vector<std::string> items;
    for (const auto& item : company->items) items.push_back(item.name);
    EXPECT_EQ(items, (std::vector<std::string>{"Proc", "Proc:99213", "Proc:Procedure"}));

    EXPECT_EQ(Text("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\""), "1001");
    // The time of the transfer cannot be known beforehand, so the pattern checks only its form,
    // date and time with seconds. Text gives no value when no row matches.
    EXPECT_TRUE(Text("SELECT \"ClaimQBTransferred\" FROM \"Claim Form Table\" WHERE \"ClaimQBTransferred\" LIKE '____-__-__ __:__:__'"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE \"ServiceQBInvoiceNumber\" = '1001'"), 2);
    // With one invoice per claim the lines receive the invoice number but no transfer time of
    // their own; the time is kept on the claim.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE \"ServiceQBTransferred\" IS NULL"), 2);
    // Rows are counted from 1 here, so the single row of the list is row 1.
    EXPECT_EQ(view.unchecked, (std::vector<int>{1}));
    // One claim with two lines gives a maximum of 2, reached in the steps 1 and 2.
    EXPECT_EQ(view.progressMaximum, 2);
    EXPECT_EQ(view.progressValues, (std::vector<int>{1, 2}));
    EXPECT_EQ(view.loads, 1);
    EXPECT_EQ(view.statuses.back(), "Ready");
    EXPECT_NE(LogText().find(" - 1 Claims and 0 payments transferred to QuickBooks.\r\n"), std::string::npos);
    // Without silent logging the user sees the boxes themselves, so the log viewer stays closed.
    EXPECT_FALSE(ViewerOpened());
}

}  // namespace

namespace {

// Reference numbers ----------------------------------------------------------------------------

struct RefCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Option names with their values, stored before the claim is made. A case with an empty list
    // runs on the fixture's own settings.
    std::vector<std::pair<const char*, const char*>> options;
    // The reference numbers of the invoices sent; "<claim>" and "<line1>", "<line2>" stand for the ids.
    std::vector<std::string> refs;
};

// Joins the fixture with a RefCase, so that every case runs on a fresh fixture object.
class ReferenceNumber : public TransferFixture, public ::testing::WithParamInterface<RefCase> {};

// The claim has two lines on purpose: a rule for the whole claim then gives one number and a rule
// per line gives two, which tells them apart.
TEST_P(ReferenceNumber, FollowsTheFirstRuleThatApplies) {
    for (const auto& [key, value] : GetParam().options) Option(key, value);
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    const auto line1 = Line(claim, patient, LineSpec().From("2024-03-01"));
    const auto line2 = Line(claim, patient, LineSpec().From("2024-11-22"));
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    // The numbers are gathered in the order of sending and compared as a whole list, so a missing,
    // extra or misplaced invoice fails the test as well.
    std::vector<std::string> sent;
    for (const auto& invoice : company->invoices) sent.push_back(invoice.refNumber);
    std::vector<std::string> expected;
    // Taken by copy because the placeholder is overwritten. The ids exist only after the rows are
    // inserted, so the table of cases cannot hold them.
    for (std::string ref : GetParam().refs) {
        if (ref == "<claim>") ref = std::to_string(claim);
        if (ref == "<line1>") ref = std::to_string(line1);
        if (ref == "<line2>") ref = std::to_string(line2);
        expected.push_back(ref);
    }
    EXPECT_EQ(sent, expected);
}

// The service date and the service id number an invoice only when each line has its own; otherwise
// the claim id is tried, then the automatic number. The date wins when both it and the service id
// are set. Both "1" and "True" switch an option on. The date is written with two digits per part,
// so 1 March 2024 gives "03/01/24" and not the "3/1/2024" of memos and messages.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReferenceNumber,
    ::testing::Values(
        RefCase{"Automatic", {}, {"1001"}},
        RefCase{"ClaimId", {{"UseClaimIDAsInvoice", "1"}}, {"<claim>"}},
        RefCase{"ServiceIdNeedsOneInvoicePerLine", {{"UseServiceIDAsInvoice", "1"}}, {"1001"}},
        RefCase{"ServiceIdWithoutPerLineFallsToClaimId",
                {{"UseServiceIDAsInvoice", "1"}, {"UseClaimIDAsInvoice", "True"}},
                {"<claim>"}},
        RefCase{"ServiceId", {{"UseServiceIDAsInvoice", "1"}, {"LineItemUniqueInvoices", "1"}}, {"<line1>", "<line2>"}},
        RefCase{"ClaimIdPerLine", {{"UseClaimIDAsInvoice", "1"}, {"LineItemUniqueInvoices", "1"}}, {"<claim>", "<claim>"}},
        RefCase{"ServiceDateFixedForm",
                {{"UseServiceDateForInvoiceNum", "1"}, {"LineItemUniqueInvoices", "1"}, {"UseServiceIDAsInvoice", "1"}},
                {"03/01/24", "11/22/24"}},
        RefCase{"ServiceDateNeedsOneInvoicePerLine", {{"UseServiceDateForInvoiceNum", "1"}}, {"1001"}},
        RefCase{"AutomaticPerLine", {{"LineItemUniqueInvoices", "1"}}, {"1001", "1002"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A session that cannot start stops the run while the invoice is being numbered. The report then
// lists the header as far as it was filled, with empty quotes for the fields without a value.
TEST_F(TransferRun, AutomaticNumberingNamesTheWholeHeaderInTheFailureReport) {
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    processor->FailOn("BeginSession", 0x80040408, "Could not start QuickBooks.");
    // The last argument turns silent logging on. The failure must still be shown in a box.
    Run({ClaimRow(claim, patient, "Smith, Ann")}, qvlink::ClaimListShape::Claims, true);
    const std::string location =
        "Error Location: Add Invoice: QB Sets Invoice Number\r\n\r\nFull Name: 'Smith, Ann'\r\nInvoice Date: "
        "'3/5/2024'\r\nAR Account: 'Accounts Receivable'\r\nBill To Addr1: ''\r\nBill To Addr2: ''\r\nBill To Addr3: "
        "''\r\nBill To City: ''\r\nBill To State: ''\r\nBill To Zip: ''\r\nShip To Addr1: ''\r\nShip To Addr2: "
        "''\r\nShip To Addr3: ''\r\nShip To City: ''\r\nShip To State: ''\r\nShip To Zip: ''\r\nQB Class: ''\r\nQB "
        "Sales Rep: ''\r\nShip Date: '3/5/2024'";
    // The first box is the error and the second comes from the log viewer. The count is asserted
    // because the next check reads the first box.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "frmInvoices: TransferClaims: Could not start QuickBooks.\r\n\r\n" + location);
    // The log holds the same report as the box, but joins message and location with a colon and a
    // space where the box has an empty line.
    EXPECT_NE(LogText().find(" - ERROR: frmInvoices: TransferClaims: Could not start QuickBooks.: " + location),
              std::string::npos);
    // No summary and no reload after a failure; the log is shown all the same under silent logging.
    EXPECT_EQ(LogText().find("transferred to QuickBooks."), std::string::npos);
    EXPECT_EQ(view.loads, 0);
    EXPECT_TRUE(ViewerOpened());
    // The quiet setting is global, so a run that fails has to turn it off again or later messages
    // would stay hidden.
    EXPECT_FALSE(gQuietLog());
    // No claim may carry a transfer time when nothing reached the company.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Claim Form Table\" WHERE \"ClaimQBTransferred\" IS NOT NULL"), 0);
}

// Dates ------------------------------------------------------------------------------------------

TEST_F(TransferRun, InvoiceDateIsTheServiceDatePerLineUnlessTheBillDateIsAsked) {
    // Both runs send one invoice per line, so the only things that change between them are the
    // bill date option and the dates on the claim.
    Option("LineItemUniqueInvoices", "1");
    const auto patient = Patient("Smith", "Ann");
    // This date must not become the invoice date, which is the line's 1 March; it shows up as the
    // ship date instead.
    const auto claim = Claim(patient, "2024-03-09");
    Line(claim, patient, LineSpec().From("2024-03-01"));
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    // Set between the two runs, so the first invoice is dated by the service date and the second
    // by the bill date.
    Option("UseBillDate", "1");
    // The second claim has no date of its own, which leaves the printed date set below as its bill
    // date.
    const auto again = Claim(patient, "");
    Line(again, patient, LineSpec().From("2024-03-01"));
    Execute("UPDATE \"Claim Form Table\" SET \"dtmPrinted\" = '2024-03-07' WHERE \"ClaimID\" = " + std::to_string(again));
    // Lists the new claim alone. The earlier claim is not sent twice, and the company ends with
    // two invoices.
    Run({ClaimRow(again, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 2u);
    EXPECT_EQ(company->invoices[0].txnDate, "2024-03-01");
    EXPECT_EQ(company->invoices[0].shipDate, "2024-03-09");
    EXPECT_EQ(company->invoices[1].txnDate, "2024-03-07");
    // An invoice for a single line has date and code as its memo, not the "First Date Of Service"
    // wording used for a whole claim.
    EXPECT_EQ(company->invoices[0].memo, "3/1/2024 - 99213");
}

// The line still has its default service date, so this also shows that an invoice for the whole
// claim goes to today's date and does not borrow one from its lines.
TEST_F(TransferRun, ClaimWithoutDatesIsDatedToday) {
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient, "");
    Line(claim, patient, {});
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().txnDate, qv::DateValue::today().toIsoDate());
}

// One invoice per line -------------------------------------------------------------------------

TEST_F(TransferRun, LineInvoicesMarkTheirLinesAndTheClaimTakesTheRange) {
    Option("LineItemUniqueInvoices", "1");
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    // Only the first id is kept. The loop below finds the other lines by adding 1 and 2, which
    // relies on the lines being inserted one after another.
    const auto first = Line(claim, patient, LineSpec().From("2024-03-01"));
    Line(claim, patient, LineSpec().From("2024-03-02"));
    Line(claim, patient, LineSpec().From("2024-03-03"));
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 3u);
    // The claim has room for one value, so it takes the first and the last number of its invoices:
    // 1001, 1002 and 1003 become "1001-1003".
    EXPECT_EQ(Text("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\""), "1001-1003");
    // The same index picks the line, its number and its invoice. For i = 1 that is the second
    // line, number 1002 and the second invoice, so swapped marks would be noticed.
    for (int i = 0; i < 3; ++i) {
        const std::string where = " FROM \"Billing Item Table\" WHERE \"BillingItemID\" = " + std::to_string(first + i);
        EXPECT_EQ(Text("SELECT \"ServiceQBInvoiceNumber\"" + where), std::to_string(1001 + i));
        EXPECT_EQ(Text("SELECT \"ServiceQBTxnID\"" + where), company->invoices[i].txnId);
        // Lines and claim must share one transfer time, although their invoices are sent one by
        // one.
        EXPECT_EQ(Text("SELECT \"ServiceQBTransferred\"" + where),
                  Text("SELECT \"ClaimQBTransferred\" FROM \"Claim Form Table\""));
    }
    // Three invoices came from a single row, and it is unchecked once.
    EXPECT_EQ(view.unchecked, (std::vector<int>{1}));
    // The summary counts invoices under the word "Claims", so one claim with three line invoices
    // reads as 3.
    EXPECT_NE(LogText().find("3 Claims and 0 payments"), std::string::npos);
}

// The first line's invoice is already in the company when the second fails. Its mark has to stay,
// or the line would look as if it had not been sent, while the claim as a whole must not count as
// transferred.
TEST_F(TransferRun, RefusedLastLineKeepsTheEarlierLineMarksAndLeavesTheClaim) {
    Option("LineItemUniqueInvoices", "1");
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, LineSpec().From("2024-03-01").Code("99213"));
    Line(claim, patient, LineSpec().From("2024-03-02").Code("99999"));
    // Refuses the item and not the invoice. The second line then has no valid item, and its own
    // invoice fails as a consequence.
    company->Refuse("ItemServiceAdd", "99999", "The item cannot be added.");
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE \"ServiceQBInvoiceNumber\" = '1001'"), 1);
    // The claim gets its number range once its lines have gone through, so here the column is
    // still null.
    EXPECT_EQ(Text("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\""), std::nullopt);
    // The row stays checked, which lets the user send the claim again.
    EXPECT_TRUE(view.unchecked.empty());
    const std::string log = LogText();
    EXPECT_NE(log.find("Field: 99999\r\n\tThere was an error when saving this Items list."), std::string::npos) << log;
    EXPECT_NE(log.find("Smith, Ann had errors during transfer.\r\n\tInvalid item specified"), std::string::npos) << log;
    std::vector<std::string> captions;
    for (const auto& box : Boxes()) captions.push_back(box.caption);
    // The order follows the chain of events: the item is refused, the claim fails because of it,
    // and the summary closes the run.
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Save Error.  Item 99999 may not have been added to QB item list. - Version 7.0.11",
                            "Save Error.  Claim has not been transferred. - Version 7.0.11",
                            "Transfer HCFA Claims to QuickBooks - Version 7.0.11"}));
}

}  // namespace

namespace {

// Pre-run checks ---------------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    // Settings that make exactly the intended check fail. Checks that come earlier need values
    // that pass, or their message would appear first.
    std::vector<std::pair<const char*, const char*>> options;
    // The whole text of the box, compared exactly and including the quoted setting.
    const char* message;
    const char* title;
};

// Joins the fixture with a CheckCase, in the same way as the suite for reference numbers.
class PreRunCheck : public TransferFixture, public ::testing::WithParamInterface<CheckCase> {};

// A wrong setting must end the run before it touches anything: no invoice is sent, the old log is
// kept and the list is not loaded again.
TEST_P(PreRunCheck, StopsBeforeAnyClaimWithItsMessage) {
    // Replaces the company's items with two known ones. An option naming "Services" or "Write Off"
    // passes its check, and one naming any other item fails.
    company->items = {{"Services", "ItemService"}, {"Write Off", "ItemDiscount"}};
    for (const auto& [key, value] : GetParam().options) Option(key, value);
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    { std::ofstream(modUtilities::TransferLogPath()) << "earlier run\r\n"; }
    Run({ClaimRow(claim, patient, "Smith, Ann")}, qvlink::ClaimListShape::Claims, true);
    // The run is silent, yet the box is shown, because the user has to correct the options before
    // any claim can go over.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, GetParam().message);
    EXPECT_EQ(Boxes()[0].caption, GetParam().title);
    EXPECT_EQ(Boxes()[0].icon, qv::MessageIcon::Error);
    EXPECT_TRUE(company->invoices.empty());
    // The earlier text is unchanged, so the run stopped before it cleared the log or wrote to it.
    EXPECT_EQ(LogText(), "earlier run\r\n");
    EXPECT_EQ(view.loads, 0);
}

// The title depends on the check that fails. The adjustment accounts and the receivables account
// use this one; the income account and the item codes use the next.
constexpr const char* kTransfer = "Transfer Claims to QuickBooks";
constexpr const char* kHcfa = "Transfer HCFA Claims to QuickBooks";

// The later cases build on one another. "InsurancePaymentMissing" first gives a valid adjustment
// item and a valid co-pay item, so that "Check" is the first name not found. "WriteOffEmpty" also
// names a missing contract account, but expects the message about the adjustment item: with
// PaymentsAsSeparateTrans off, that account is not checked.
INSTANTIATE_TEST_SUITE_P(
    Checks, PreRunCheck,
    ::testing::Values(
        CheckCase{"ContractAccountEmpty",
                  {{"ContractAdjAccount", ""}},
                  "Could not find the Contract Adjustment discount account ''.  Please click Options and select a "
                  "contract adjustment account on the Payments tab.",
                  kTransfer},
        CheckCase{"OtherAccountMissing",
                  {{"OtherAdjAccount", "Bad Debt"}},
                  "Could not find the Other Adjustment discount account 'Bad Debt'.  Please click Options and select an "
                  "other adjustment account on the Payments tab.",
                  kTransfer},
        CheckCase{"GenericOtherAccountMissing",
                  {{"GenericOtherAdjAccount", "Write & Off"}},
                  "Could not find the Other Adjustment discount account 'Write & Off'.  Please click Options and select "
                  "an other adjustment account on the Payments tab.",
                  kTransfer},
        CheckCase{"ReceivablesMissing",
                  {{"ReceivablesAccount", "A/R"}},
                  "Could not find the AR account 'A/R'.  Please click Options and select an AR and Income account for "
                  "transfer.",
                  kTransfer},
        CheckCase{"IncomeMissing",
                  {{"IncomeAccount", "Fees"}},
                  "Could not find the income account 'Fees'.  Please click Options and select an AR and Income account "
                  "for transfer.",
                  kHcfa},
        CheckCase{"ServiceItemMissing",
                  {{"UseProcedureCodeAsLineItem", "0"}, {"ServiceItemCode", "Visit"}},
                  "Could not find the item code 'Visit'.  Please click Options and select a service item code.", kHcfa},
        CheckCase{"WriteOffEmpty",
                  {{"PaymentsAsSeparateTrans", "0"}, {"ContractAdjAccount", "Missing but not checked"}},
                  "Please click Options and select an Adjustment item code before transferring invoices.", kHcfa},
        CheckCase{"WriteOffMissing",
                  {{"PaymentsAsSeparateTrans", "0"}, {"WriteOffItemCode", "Adjust"}},
                  "Could not find the Adjustment item code 'Adjust'.  Please click Options and select an Adjustment "
                  "item code before transferring invoices.",
                  kHcfa},
        CheckCase{"CoPayEmpty",
                  {{"PaymentsAsSeparateTrans", "0"}, {"WriteOffItemCode", "Write Off"}, {"PaymentsWithInvoice", "1"}},
                  "Please click Options and select an Co-Pay item code before transferring invoices.", kHcfa},
        CheckCase{"InsurancePaymentMissing",
                  {{"PaymentsAsSeparateTrans", "0"},
                   {"WriteOffItemCode", "Write Off"},
                   {"PaymentsWithInvoice", "1"},
                   {"CoPayItemCode", "Services"},
                   {"PaymentItemCode", "Check"}},
                  "Could not find the Insurance Payment item code 'Check'.  Please click Options and select an Insurance "
                  "Payment item code before transferring invoices.",
                  kHcfa}),
    [](const auto& info) { return std::string(info.param.name); });

// A list with nothing checked is not an error. The run still ends in the normal way, with a
// summary of zeros and a reload of the list.
TEST_F(TransferRun, NoCheckedRowSummarisesNothingAndReloads) {
    const auto patient = Patient("Smith", "Ann");
    auto row = ClaimRow(Claim(patient), patient, "Smith, Ann");
    row.checked = false;
    Run({row});
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "0 Claims and 0 payments transferred to QuickBooks.");
    EXPECT_EQ(view.progressMaximum, -1);
    EXPECT_EQ(view.loads, 1);
}

// Claims passed over ------------------------------------------------------------------------------

TEST_F(TransferRun, ClaimsThatCannotGoOverAreReportedAndLeftChecked) {
    // Otherwise the unlinked patient could be given a new customer, and the first of the messages
    // below would not appear.
    Option("AddCustomerAuto", "0");
    // The last argument leaves the patient without a customer in the company. The customer list
    // therefore starts with "Gone, Al", which the erase below relies on.
    const auto unlinked = Patient("Doe", "Jo", false);
    const auto deleted = Patient("Gone", "Al");
    const auto empty = Patient("Empty", "Em");
    const auto claimUnlinked = Claim(unlinked);
    Line(claimUnlinked, unlinked, {});
    const auto claimDeleted = Claim(deleted);
    Line(claimDeleted, deleted, {});
    const auto claimEmpty = Claim(empty);
    // An id well beyond the last claim, so no record is found for this row.
    auto missingClaim = ClaimRow(claimEmpty + 100, empty, "Empty, Em");
    auto deletedRow = ClaimRow(claimDeleted, deleted, "Gone, Al");
    company->customers.erase(company->customers.begin());   // "Gone, Al", deleted in the company
    // The list was changed directly, so the company's index has to be built again before a lookup
    // can miss the erased customer.
    company->Reindex();
    // Four rows with four reasons: no linked customer, a customer that was deleted, a claim
    // without lines and a claim that does not exist. None of them may stop the rows after it.
    Run({ClaimRow(claimUnlinked, unlinked, "Doe, Jo"), deletedRow, ClaimRow(claimEmpty, empty, "Empty, Em"), missingClaim},
        qvlink::ClaimListShape::Claims, true);
    const std::string log = LogText();
    EXPECT_NE(log.find("Doe, Jo will not have an invoice transferred because the patient or payer is not linked to a "
                       "QuickBooks customer record."),
              std::string::npos);
    EXPECT_NE(log.find("Gone, Al will not have a claim transferred because the linked customer record in QuickBooks "
                       "could not be found."),
              std::string::npos);
    EXPECT_NE(log.find("Could not find the claim or patient to transfer, skipping claim."), std::string::npos);
    EXPECT_NE(log.find("0 Claims and 0 payments transferred to QuickBooks."), std::string::npos);
    EXPECT_TRUE(company->invoices.empty());
    EXPECT_TRUE(view.unchecked.empty());
    // Silent: no box but the missing log viewer's.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(ViewerOpened());
}

// A refusal concerns one claim only. The refused claim comes first, so the second shows that the
// run goes on.
TEST_F(TransferRun, RefusedInvoiceIsReportedAndNothingIsMarked) {
    const auto refused = Patient("Smith", "Ann");
    const auto accepted = Patient("Jones", "Bo");
    const auto claim1 = Claim(refused);
    Line(claim1, refused, {});
    const auto claim2 = Claim(accepted);
    Line(claim2, accepted, {});
    company->Refuse("InvoiceAdd", "Smith, Ann", "The customer is on hold.");
    Run({ClaimRow(claim1, refused, "Smith, Ann"), ClaimRow(claim2, accepted, "Jones, Bo")});
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().customer, "Jones, Bo");
    // Row 1 failed and stays checked; only row 2 is cleared.
    EXPECT_EQ(view.unchecked, (std::vector<int>{2}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Claim Form Table\" WHERE \"ClaimQBTransferred\" IS NOT NULL"), 1);
    // Each claim has one line, so a count of 1 means that the refused claim's line was left
    // unmarked as well.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE \"ServiceQBInvoiceNumber\" IS NOT NULL"), 1);
    ASSERT_GE(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].caption, "Save Error.  Claim has not been transferred. - Version 7.0.11");
    // Searching backwards from position 0 can match only at the start, so this tests what the text
    // begins with.
    EXPECT_EQ(Boxes()[0].text.rfind("Smith, Ann had errors during transfer.\r\n", 0), 0u) << Boxes()[0].text;
    EXPECT_NE(LogText().find("1 Claims and 0 payments"), std::string::npos);
}

// An exception while the invoice is being saved is handled like a refusal: the claim is reported,
// the run continues and the summary is written.
TEST_F(TransferRun, CommitThatRaisesIsAFailedCommit) {
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    // A copy of the original responder. The replacement passes other requests on to it; calling
    // the member itself would make it call itself without end.
    auto answer = processor->Responder;
    processor->Responder = [answer](const std::string& request) -> std::string {
        // Only the saving of an invoice fails, so the customer and the items are still found and
        // the run gets as far as the commit.
        if (request.find("<InvoiceAddRq") != std::string::npos) {
            throw plimbex::ComError(0x80040410, "QBXMLRP2", "The connection to QuickBooks has been lost.");
        }
        return answer(request);
    };
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    EXPECT_NE(LogText().find("The connection to QuickBooks has been lost."), std::string::npos) << LogText();
    EXPECT_EQ(Boxes()[0].caption, "Save Error.  Claim has not been transferred. - Version 7.0.11");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Claim Form Table\" WHERE \"ClaimQBTransferred\" IS NOT NULL"), 0);
    EXPECT_TRUE(view.unchecked.empty());
    EXPECT_NE(LogText().find("0 Claims and 0 payments"), std::string::npos);
}

// A claim without lines has nothing to bill. It produces no invoice and no error box; the one box
// is the summary.
TEST_F(TransferRun, ClaimWithoutLinesSendsNothingAndStaysChecked) {
    const auto patient = Patient("Smith", "Ann");
    Run({ClaimRow(Claim(patient), patient, "Smith, Ann")});
    EXPECT_TRUE(company->invoices.empty());
    EXPECT_TRUE(view.unchecked.empty());
    EXPECT_EQ(Boxes().size(), 1u);
}

// Sending a claim again is allowed. The log records the old and the new invoice, and the user is
// not asked.
TEST_F(TransferRun, SecondTransferIsLoggedQuietlyAndReplacesTheMarks) {
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    // Needs no condition, because the table holds just this one claim.
    Execute("UPDATE \"Claim Form Table\" SET \"ClaimQBTransferred\" = '2024-01-02 10:30:00', \"ClaimQBInvoiceNumber\" = "
            "'77'");
    auto row = ClaimRow(claim, patient, "Smith, Ann");
    row.values["QB Inv #"] = "77";
    Run({row});
    // The stored time 2024-01-02 10:30:00 is written in the American form with AM, like the other
    // dates in the messages.
    EXPECT_NE(LogText().find("The Charges for Claim ID " + std::to_string(claim) +
                             " were already transferred to QuickBooks on 1/2/2024 10:30:00 AM to invoice 77.  The new "
                             "transfer will be written to invoice 1001."),
              std::string::npos)
        << LogText();
    EXPECT_EQ(Text("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\""), "1001");
    // The new time is not known in advance, so it is enough that the old one is gone.
    EXPECT_NE(Text("SELECT \"ClaimQBTransferred\" FROM \"Claim Form Table\""), "2024-01-02 10:30:00");
    EXPECT_EQ(Boxes().size(), 1u);   // the summary only
}

// With this option the connection is closed and opened again after every claim. The run must still
// end with a working connection.
TEST_F(TransferRun, CloseEveryInvoiceConnectsAgainAfterEachClaim) {
    Option("CloseEveryInvoice", "1");
    const auto patient = Patient("Smith", "Ann");
    const auto claim1 = Claim(patient);
    Line(claim1, patient, {});
    const auto claim2 = Claim(patient);
    Line(claim2, patient, {});
    company->Refuse("InvoiceAdd", "Nobody", "unused");
    // Takes the first recorded call as the sign of a new connection and counts how often it
    // occurs. This needs at least one call before the run, which the fixture's own connection
    // provides.
    const auto opened = [&] {
        return std::count(processor->calls.begin(), processor->calls.end(), processor->calls.front());
    };
    const auto before = opened();
    Run({ClaimRow(claim1, patient, "Smith, Ann"), ClaimRow(claim2, patient, "Smith, Ann")});
    EXPECT_EQ(company->invoices.size(), 2u);
    // Two claims mean two further connections. Comparing with the count from before the run leaves
    // out the one already made.
    EXPECT_EQ(opened(), before + 2);
    EXPECT_TRUE(gQBConnection() != nullptr);
}

// The saved request contains patient data, so both the log and its folder must be closed to other
// users of the machine.
TEST_F(TransferRun, InvoiceCommitsAreLoggedInTheUsersOwnDataFolder) {
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    const auto log = sandbox.folder() / "data" / "QvLink" / "Invoices.xml";
    ASSERT_TRUE(std::filesystem::exists(log));
    const std::string text = qv::test::readFileBytes(log);
    EXPECT_NE(text.find("InvoiceAddRq"), std::string::npos);
    // A mask of all group and other rights. The owner's rights are left out of the comparison, so
    // only access by others can fail the test.
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(log).permissions() & others, std::filesystem::perms::none);
    EXPECT_EQ(std::filesystem::status(log.parent_path()).permissions() & others, std::filesystem::perms::none);
}

}  // namespace

namespace {

// Payments ---------------------------------------------------------------------------------------

TEST_F(TransferRun, PaymentsOnTheInvoiceBecomeNegativeLines) {
    // Payments go onto the invoice itself as negative lines, in place of separate payment
    // transactions.
    Option("PaymentsAsSeparateTrans", "0");
    Option("PaymentsWithInvoice", "1");
    Option("WriteOffItemCode", "Write Off");
    Option("CoPayItemCode", "Co-Pay");
    Option("PaymentItemCode", "Check");
    // Clears any payments already in the table, so the lines and counts below come from the three
    // added here.
    Execute("DELETE FROM \"Billing Item Payments Table\"");
    company->items = {{"Write Off", "ItemOtherCharge"}, {"Co-Pay", "ItemPayment"}, {"Check", "ItemPayment"}};
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    const auto line = Line(claim, patient, LineSpec().Charges(10000));
    Payment(line, claim, patient, "Insurance Pmt", 6012, std::string("2024-04-02"), std::string("EOB 7"));
    // Has no date, so it is placed before the insurance payment although it was added later.
    Payment(line, claim, patient, "Contract Adj", 1500, std::nullopt);
    // A payment class the transfer does not know. It must be named in the log, not dropped
    // silently, and must not change the invoice.
    Payment(line, claim, patient, "Refund", 100);
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 1u);
    const auto& lines = LastInvoice().lines;
    // One line for the charge and two for the known payments; the refund gets none.
    ASSERT_EQ(lines.size(), 3u);
    // Payments without a date come first.
    EXPECT_EQ(lines[1].item, "Write Off");
    // Without a date or a note the description is just the kind of payment. The next line has all
    // three parts, joined by dashes.
    EXPECT_EQ(lines[1].description, "Adjustment");
    EXPECT_EQ(std::stod(lines[1].rate), -15.0);
    EXPECT_EQ(lines[2].item, "Check");
    EXPECT_EQ(lines[2].description, "4/2/2024 - EOB 7 - Insurance Payment");
    EXPECT_EQ(lines[2].serviceDate, "2024-04-02");
    EXPECT_EQ(std::stod(lines[2].rate), -60.12);
    // 10000 - 6012 - 1500 leaves 2488 cents. The 100 of the refund are not taken off.
    EXPECT_EQ(LastInvoice().balanceCents, 10000 - 6012 - 1500);
    EXPECT_NE(LogText().find("Smith, Ann: the payment class 'Refund' of the service line of 3/1/2024 is not known; no "
                             "invoice line was added for it."),
              std::string::npos);
    EXPECT_NE(LogText().find("1 Claims and 2 payments transferred to QuickBooks."), std::string::npos);
}

// Payments as negative lines could push an invoice below zero, which QuickBooks does not accept,
// so such a claim is held back before anything is sent.
TEST_F(TransferRun, PaymentsOnTheInvoiceRefuseAClaimPaidBeyondItsCharges) {
    Option("PaymentsAsSeparateTrans", "0");
    Option("WriteOffItemCode", "Write Off");
    company->items = {{"Write Off", "ItemDiscount"}};
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    // The totals on the claim record decide. The amount paid is set just above the charge,
    // although no payment rows were added.
    Execute("UPDATE \"Claim Form Table\" SET \"TotalCharge\" = 1000000, \"AmountPaid\" = 1000100");
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    EXPECT_TRUE(company->invoices.empty());
    EXPECT_NE(LogText().find("Smith, Ann will not have a claim transferred because the amount paid is greater than the "
                             "charges.  (QuickBooks will not allow a negative invoice)"),
              std::string::npos);
    // Without payments the same claim goes over.
    Option("TransferPaymentInformation", "0");
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    EXPECT_EQ(company->invoices.size(), 1u);
}

// A separate payment needs an invoice to be applied to. The first claim is sent in the same run
// and provides one; the second claim is listed only through its payment and has none.
TEST_F(TransferRun, SeparatePaymentsGoOverAfterTheirClaimsInvoice) {
    Execute("DELETE FROM \"Billing Item Payments Table\"");
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    const auto line = Line(claim, patient, LineSpec().Charges(10000));
    const auto payment = Payment(line, claim, patient, "Insurance Pmt", 6000, std::string("2024-04-02"),
                                 std::string("EOB 7"));
    const auto other = Patient("Jones", "Bo");
    const auto unsent = Claim(other);
    const auto unsentLine = Line(unsent, other, {});
    const auto unsentPayment = Payment(unsentLine, unsent, other, "Patient Pmt", 500);
    // Builds rows for the list that mixes charges and payments. A row for charges has an empty
    // line id and payment id 0, while a payment's row names both.
    auto row = [&](std::int64_t claimId, std::int64_t patientId, const std::string& name, std::int64_t lineId,
                   std::int64_t paymentId) {
        ClaimListRow r = ClaimRow(claimId, patientId, name);
        r.values["Claim ID"] = std::to_string(claimId);
        r.values["BillingItemTableID"] = lineId ? std::to_string(lineId) : std::string();
        r.values["PaymentTableID"] = std::to_string(paymentId);
        return r;
    };
    // The charges come before their payment. The third row belongs to a claim that has not been
    // transferred.
    Run({row(claim, patient, "Smith, Ann", 0, 0), row(claim, patient, "Smith, Ann", line, payment),
         row(unsent, other, "Jones, Bo", unsentLine, unsentPayment)},
        qvlink::ClaimListShape::AllTransactions);
    ASSERT_EQ(company->invoices.size(), 1u);
    ASSERT_EQ(company->payments.size(), 1u);
    // Ties the payment to the invoice made moments earlier in this run, by the transaction id the
    // company gave it.
    EXPECT_EQ(company->payments[0].appliedTo[0].txnId, LastInvoice().txnId);
    EXPECT_EQ(company->payments[0].appliedTo[0].paymentAmount, "60.00");
    // The charges and their payment are done. Row 3 stays checked, so it can be sent once its
    // claim has an invoice.
    EXPECT_EQ(view.unchecked, (std::vector<int>{1, 2}));
    EXPECT_NE(LogText().find("1 Claims and 1 payments transferred to QuickBooks."), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("Jones, Bo will not have a payment transferred for Claim ID '" + std::to_string(unsent) +
                             "' because there is no invoice in QB to apply it to."),
              std::string::npos);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Billing Item Payments Table\" WHERE \"PaymentQBTransDate\" IS NOT NULL"), 1);
}

// Customer and class ----------------------------------------------------------------------------

struct ClassCase {
    const char* name;
    // Where the class comes from, as the cases below show: "0" the billing provider, "1" the
    // patient's own class, "2" the rendering provider and "3" none.
    const char* doctorAsClass;
    const char* qbClass;   // the patient's QBClass; empty for null
    // Whether the patient is linked to the billing provider; if false the link stays null. The
    // next field does the same for the claim's rendering provider.
    bool billingProvider;
    bool renderingProvider;
    // The class expected on the invoice and on its first line; empty when there should be none.
    const char* invoiceClass;
};

class DoctorAsClass : public TransferFixture, public ::testing::WithParamInterface<ClassCase> {};

// All possible sources are filled as the case asks, so a wrong choice shows up as the name of
// another source.
TEST_P(DoctorAsClass, ChoosesTheInvoiceClass) {
    Option("DoctorAsClass", GetParam().doctorAsClass);
    Execute("INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyType\") VALUES ('Dr. Billing & Co', 'Billing')");
    // Has to be read before the next insert, which would replace the id.
    const std::int64_t billing = gDatabase().lastInsertId();
    Execute("INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyType\") VALUES ('Dr. Rendering', 'Rendering')");
    const std::int64_t rendering = gDatabase().lastInsertId();
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    // Looks at the first character: an empty text leaves the column null.
    if (*GetParam().qbClass) {
        Execute("UPDATE \"Patient Table\" SET \"QBClass\" = '" + std::string(GetParam().qbClass) + "'");
    }
    if (GetParam().billingProvider) {
        Execute("UPDATE \"Patient Table\" SET \"BillingProviderFID\" = " + std::to_string(billing));
    }
    if (GetParam().renderingProvider) {
        Execute("UPDATE \"Claim Form Table\" SET \"RenderingPhyFID\" = " + std::to_string(rendering));
    }
    Run({ClaimRow(claim, patient, "Smith, Ann")}, qvlink::ClaimListShape::Claims, true);
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().className, GetParam().invoiceClass);
    EXPECT_EQ(LastInvoice().lines[0].className, GetParam().invoiceClass);
    if (*GetParam().invoiceClass) {
        // Every level of the class is made.
        EXPECT_EQ(company->classes.back(), GetParam().invoiceClass);
    } else {
        // When no class applies, none may be created in the company either.
        EXPECT_TRUE(company->classes.empty());
    }
}

// A source that is missing is not replaced by another one. "BillingProviderNull" has the class
// "North" and a rendering provider at hand, and still expects no class.
INSTANTIATE_TEST_SUITE_P(
    Classes, DoctorAsClass,
    ::testing::Values(ClassCase{"BillingProvider", "0", "North", true, true, "Dr. Billing & Co"},
                      ClassCase{"BillingProviderNull", "0", "North", false, true, ""},
                      ClassCase{"PatientClass", "1", "North:Clinic", true, true, "North:Clinic"},
                      ClassCase{"PatientClassEmpty", "1", "", true, true, ""},
                      ClassCase{"RenderingProvider", "2", "North", true, true, "Dr. Rendering"},
                      ClassCase{"RenderingProviderNull", "2", "North", true, false, ""},
                      ClassCase{"NoClass", "3", "North", true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// When the payer is billed, the payer becomes the customer and the patient a job beneath it, which
// gives "Blue Plan:Smith, Ann". The patient's name and address move to the ship-to part.
TEST_F(TransferRun, PayerCustomerGetsThePatientAsShipToAndAsAJob) {
    Option("UsePrimaryPayer", "1");
    Execute("INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerID\") VALUES ('Blue Plan', 'BP1')");
    const std::int64_t payer = gDatabase().lastInsertId();
    // Not linked yet, so the run has to create the customer and the job itself.
    const auto patient = Patient("Smith", "Ann", false);
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    auto row = ClaimRow(claim, patient, "Smith, Ann");
    row.values["PayerID"] = std::to_string(payer);
    Run({row});
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().customer, "Blue Plan:Smith, Ann");
    EXPECT_EQ(LastInvoice().shipTo.line1, "Ann Smith");
    EXPECT_EQ(LastInvoice().shipTo.line2, "9 Elm Street");
    EXPECT_EQ(LastInvoice().shipTo.city, "Decatur");
    // The ids of the new records are stored with payer and patient, so that later transfers can
    // find them again.
    EXPECT_TRUE(Text("SELECT \"PayerQBListID\" FROM \"Payer Table\""));
    EXPECT_TRUE(Text("SELECT \"PatientQBListID\" FROM \"Patient Table\""));
}

// The log names the patient as every list does.
TEST_F(TransferRun, APayerRecordGoneSinceListingIsLoggedWithThePatientsName) {
    Option("UsePrimaryPayer", "1");
    const auto patient = Patient("Holloway", "", false);
    // With no first name the middle initial stands after the comma, giving "Holloway, Q" and not a
    // name that ends in a comma.
    Execute("UPDATE \"Patient Table\" SET \"PatientFirstName\" = NULL, \"PatientMI\" = 'Q'");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    auto row = ClaimRow(claim, patient, "Holloway, Q");
    // The row still carries a payer id, but the payer table has no such record.
    row.values["PayerID"] = "999";
    Run({row});
    EXPECT_TRUE(company->invoices.empty());
    EXPECT_NE(LogText().find("Could not find the Payer record for Holloway, Q.  Please try again."), std::string::npos)
        << LogText();
}

}  // namespace

namespace {

// A sales rep the company does not know is created on the way. Under silent logging the notice of
// this goes to the log.
TEST_F(TransferRun, SalesRepIsMadeUnderSilentLoggingAndNamedOnTheInvoice) {
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    Execute("UPDATE \"Patient Table\" SET \"QBSalesRep\" = 'JD'");
    Run({ClaimRow(claim, patient, "Smith, Ann")}, qvlink::ClaimListShape::Claims, true);
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().salesRep, "JD");
    EXPECT_EQ(company->salesReps, (std::vector<std::string>{"JD"}));
    EXPECT_NE(LogText().find("The sales rep 'JD' has been added."), std::string::npos);
}

// Here the line has the earlier transfer time and the claim has none, so the message speaks of one
// charge and gives its service date.
TEST_F(TransferRun, LineTransferredBeforeIsLoggedQuietly) {
    Option("LineItemUniqueInvoices", "1");
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, LineSpec().From("2024-03-01"));
    Execute("UPDATE \"Billing Item Table\" SET \"ServiceQBTransferred\" = '2024-02-03 08:00:00'");
    auto row = ClaimRow(claim, patient, "Smith, Ann");
    // The earlier number in the message comes from the list row: the database holds only the time,
    // and "55-55" stands nowhere else.
    row.values["QB Inv #"] = "55-55";
    Run({row});
    EXPECT_NE(LogText().find("The Charge for Claim ID " + std::to_string(claim) +
                             ", DOS 3/1/2024 was already transferred to QuickBooks on 2/3/2024 8:00:00 AM to invoice "
                             "55-55.  The new transfer will be written to invoice 1001."),
              std::string::npos)
        << LogText();
    // With one invoice per line the claim takes a range even for a single line, so both ends are
    // the same number.
    EXPECT_EQ(Text("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\""), "1001-1001");
    EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace

namespace {

// Three header options at once. The terms must already exist in the company, "True" is sent as
// "1", and the memo is left empty.
TEST_F(TransferRun, HeaderCarriesTermsPrintingAndNoMemoWhenAsked) {
    Option("InvoiceTerms", "Net 30");
    Option("IsToBePrinted", "True");
    Option("NoMemoField", "1");
    company->terms = {"Net 30"};
    const auto patient = Patient("Smith", "Ann");
    const auto claim = Claim(patient);
    Line(claim, patient, {});
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().terms, "Net 30");
    EXPECT_EQ(LastInvoice().isToBePrinted, "1");
    EXPECT_EQ(LastInvoice().memo, "");
}

// With no terms of its own in the options, an invoice takes its customer's terms, counted from
// the invoice's date however long ago the claim was: not from the day of the transfer. A customer
// without terms owes it on that date.
struct DueDateCase {
    // The terms on the customer's record; empty means the customer has none.
    const char* customerTerms;
    const char* dueDate;
};

// Has a suite of its own because the tests of TransferRun take no parameter.
class BackDatedInvoice : public TransferRun, public ::testing::WithParamInterface<DueDateCase> {};

TEST_P(BackDatedInvoice, IsDueByTheCustomersTermsFromItsDate) {
    // An empty option means that the invoice brings no terms, so the customer's own are used.
    Option("InvoiceTerms", "");
    company->terms = {"Net 30"};
    company->termsDueDays = {{"Net 30", 30}};
    const auto patient = Patient("Smith", "Ann");
    // Has to follow the creation of the patient, which is what puts the linked customer into the
    // list.
    for (plimbex::test::CompanyCustomer& customer : company->customers) customer.terms = GetParam().customerTerms;
    const auto claim = Claim(patient, "2005-03-15");
    Line(claim, patient, LineSpec().From("2005-03-15"));
    Run({ClaimRow(claim, patient, "Smith, Ann")});
    ASSERT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(LastInvoice().txnDate, "2005-03-15");
    EXPECT_EQ(LastInvoice().terms, GetParam().customerTerms);
    EXPECT_EQ(LastInvoice().dueDate, GetParam().dueDate);
}

// Thirty days from 15 March 2005 are the 16 days left in March and 14 in April, so the due date is
// 14 April. Without terms it is the invoice date itself.
INSTANTIATE_TEST_SUITE_P(Terms, BackDatedInvoice,
                         ::testing::Values(DueDateCase{"Net 30", "2005-04-14"}, DueDateCase{"", "2005-03-15"}));

// Losing the connection outside the saving of an invoice ends the whole run, unlike a failed
// commit, which costs one claim. What was sent before keeps its marks.
TEST_F(TransferRun, ConnectionLostMidRunEndsItWithTheStepAndKeepsWhatWentOver) {
    const auto patient = Patient("Smith", "Ann");
    const auto first = Claim(patient);
    Line(first, patient, {});
    const auto second = Claim(patient);
    Line(second, patient, {});
    auto answer = processor->Responder;
    // Captured by reference, so the count carries over from one request to the next.
    int invoices = 0;
    processor->Responder = [answer, &invoices](const std::string& request) -> std::string {
        if (request.find("<InvoiceAddRq") != std::string::npos) ++invoices;
        // Fails the first customer query after an invoice was sent. The first claim is therefore
        // complete, and the second breaks off before its invoice.
        if (invoices > 0 && request.find("<CustomerQueryRq") != std::string::npos) {
            throw plimbex::ComError(0x80040410, "QBXMLRP2", "The connection to QuickBooks has been lost.");
        }
        return answer(request);
    };
    Run({ClaimRow(first, patient, "Smith, Ann"), ClaimRow(second, patient, "Smith, Ann")});
    EXPECT_EQ(company->invoices.size(), 1u);
    EXPECT_EQ(view.unchecked, (std::vector<int>{1}));
    // The error takes the place of the summary, so there is just one box.
    ASSERT_EQ(Boxes().size(), 1u);
    // The second claim's customer was being read for its invoice when the connection went.
    EXPECT_EQ(Boxes()[0].text.rfind("frmInvoices: TransferClaims: The connection to QuickBooks has been lost.\r\n\r\n"
                                    "Error Location: Add Invoice: QB Sets Invoice Number",
                                    0),
              0u);
    // The first claim's mark was written before the second was started, so the failure does not
    // undo it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"Claim Form Table\" WHERE \"ClaimQBInvoiceNumber\" = '1001'"), 1);
}

}  // namespace
