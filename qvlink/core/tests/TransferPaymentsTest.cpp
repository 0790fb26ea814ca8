/*
 * Tests how one payment row of the billing database becomes a received payment in QuickBooks, with
 * a company simulated in memory in place of the real one. The path is followed in steps: the
 * payment class picks a rule, the invoice is looked up by id and then by number, the amount is
 * applied as payment or discount, and the row is stamped once the company has accepted it. The
 * lower steps are tested by direct calls, the whole path through one PaymentTransfer that a test
 * keeps for all its rows, because it remembers the invoice between them. Outcomes are read from
 * the company, the requests, the message boxes, the log and the database.
 */
#include "platform/db/Statement.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/transactions/Invoices.h"
#include "qvlink/core/TransferPayments.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using plimbex::test::CompanyInvoice;
using plimbex::test::CompanyResponder;
using qv::Currency;
using qvlink::test::QvLinkFixture;

// The payment class table -----------------------------------------------------------------------

struct TransferPaymentsClassCase {
    // The text as it stands in the PaymentClass column. The fields below are what the rule found
    // for it must hold.
    const char* paymentClass;
    const char* kindName;   // null: nothing is sent for the class
    const char* statusText;
    const char* memo;
    bool sendsReference;
    // An adjustment goes over as a discount on the invoice with a payment of 0.00, instead of as
    // money received.
    bool isAdjustment;
    // Set for the one class whose account is worked out from the generic account, the adjustment
    // code and the parent account. A contract adjustment has this off and uses the contract
    // account.
    bool isOtherAdjustment;
};
// Needs neither database nor company, since the rule depends on the class text alone.
class PaymentClasses : public ::testing::TestWithParam<TransferPaymentsClassCase> {};
TEST_P(PaymentClasses, NameWhatThePaymentBecomes) {
    const TransferPaymentsClassCase& c = GetParam();
    const auto rule = qvlink::PaymentClassRuleOf(c.paymentClass);
    // Has to be an ASSERT: after a mismatch the lines below would read an empty rule or build a
    // comparison from a null pointer.
    ASSERT_EQ(rule.has_value(), c.kindName != nullptr);
    if (!rule) return;
    EXPECT_EQ(rule->kindName, c.kindName);
    EXPECT_EQ(rule->statusText, c.statusText);
    EXPECT_EQ(rule->memo, c.memo);
    EXPECT_EQ(rule->sendsReference, c.sendsReference);
    EXPECT_EQ(rule->isAdjustment, c.isAdjustment);
    EXPECT_EQ(rule->isOtherAdjustment, c.isOtherAdjustment);
}
// The status texts end in two spaces because the invoice number is put straight after them, giving
// "Applying insurance payment to invoice  1001". "Claim Charges" is a class the billing data can
// hold but has no rule, just like an unknown or empty one.
INSTANTIATE_TEST_SUITE_P(
    Classes, PaymentClasses,
    ::testing::Values(
        TransferPaymentsClassCase{"Insurance Pmt", "Insurance Payment", "Applying insurance payment to invoice  ", "Insurance Payment",
                  true, false, false},
        TransferPaymentsClassCase{"Sec Ins Pmt", "Secondary Insurance Payment", "Applying secondary payment to invoice  ",
                  "Secondary Insurance Payment", true, false, false},
        TransferPaymentsClassCase{"Patient Pmt", "Patient Payment", "Applying patient payment to invoice  ", "Patient Payment", true,
                  false, false},
        TransferPaymentsClassCase{"Contract Adj", "Contract Adjustment", "Applying contract adjustment to invoice  ", "Contract Adj",
                  true, true, false},
        TransferPaymentsClassCase{"Other Adj", "Other Adjustment", "Applying other adjustment to invoice  ", "Other Adjustment", false,
                  true, true},
        TransferPaymentsClassCase{"Claim Charges", nullptr, nullptr, nullptr, false, false, false},
        // Compared exactly: another spelling is an unknown class.
        TransferPaymentsClassCase{"insurance pmt", nullptr, nullptr, nullptr, false, false, false},
        TransferPaymentsClassCase{"", nullptr, nullptr, nullptr, false, false, false}));

// Against the test company ----------------------------------------------------------------------

class RecordingView : public qvlink::TransferView {
public:
    // Statuses are the only thing kept, as the payment step is checked by its texts; the other
    // overrides are there because the interface requires them.
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetProgressMaximum(int) override {}
    void SetProgressValue(int) override {}
    void UncheckRow(int) override {}
    void LoadInvoices() override {}
    std::vector<std::string> statuses;
};

class Payments : public QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        ASSERT_TRUE(modDAODatabase::OpenDB(databasePath, false, false));
        company = std::make_shared<CompanyResponder>();
        company->AddCustomer("Jones, Mary");
        company->AddCustomer("Blue Plan");
        // The types matter to the account tests. "Adjustments" is an Expense account, and the
        // accounts created below it are expected to be Expense too.
        company->accounts = {{"Accounts Receivable", "AccountsReceivable"},
                             {"Contract Adj", "Expense"},
                             {"Adjustments", "Expense"},
                             {"Generic Adj", "OtherExpense"}};
        Invoice("1001", "7-1", "Jones, Mary", 10000);
        ConnectTo(company);
        // Forgets the requests made while connecting, so PaymentsSent starts from zero.
        company->answered.clear();
        previous = qv::installMessageService(recorder);
    }
    void TearDown() override { qv::installMessageService(previous); }

    // The reference points into the company's own list, so a change through it is seen by the next
    // query. Use it before another invoice is added.
    CompanyInvoice& Invoice(const std::string& number, const std::string& txnId, const std::string& customer,
                            std::int64_t balanceCents) {
        CompanyInvoice invoice;
        invoice.refNumber = number;
        invoice.txnId = txnId;
        invoice.customer = customer;
        invoice.balanceCents = balanceCents;
        company->invoices.push_back(invoice);
        return company->invoices.back();
    }

    // Takes a date with or without a time; nullopt stays nullopt and ends up as a null column.
    static std::optional<qv::DateValue> Date(const std::optional<std::string>& iso) {
        return iso ? qv::DateValue::fromIso(*iso) : std::nullopt;
    }
    std::int64_t Claim(const std::optional<std::string>& number, const std::optional<std::string>& txnId) {
        // The first claim of a test creates the patient, and later claims share it. Line and
        // Payment store the same id, so Claim has to be called before them or their rows would
        // point to patient 0.
        if (patient == 0) {
            gDatabase().prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"ContractID\") "
                                "VALUES ('Jones', 'Mary', 0)").exec();
            patient = gDatabase().lastInsertId();
        }
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\", \"ClaimQBInvoiceNumber\", \"ClaimQBTxnID\") "
            "VALUES (?1, 0, ?2, ?3)");
        insert.bind(1, patient).bind(2, number).bind(3, txnId);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    // Number and id are those of an invoice made for this single line. They stay null for lines
    // that went over with the whole claim, and count when Transfer is called with perLine.
    std::int64_t Line(std::int64_t claim, const std::optional<std::string>& number = std::nullopt,
                      const std::optional<std::string>& txnId = std::nullopt,
                      const std::optional<std::string>& fromDate = std::string("2026-03-04")) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Billing Item Table\" (\"PatientID\", \"ClaimID\", \"CPT\", \"Charges\", \"FromDate\", "
            "\"ServiceQBInvoiceNumber\", \"ServiceQBTxnID\") VALUES (?1, ?2, '99213', 1000000, ?3, ?4, ?5)");
        insert.bind(1, patient).bind(2, claim).bind(3, Date(fromDate)).bind(4, number).bind(5, txnId);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    // Defaults give a $40.00 insurance payment with a reference that has not been transferred yet,
    // which the company accepts against the $100.00 of invoice 1001.
    struct PaymentRow {
        std::string paymentClass = "Insurance Pmt";
        std::optional<Currency> amount = Currency::fromCents(4000);
        std::optional<std::string> date = std::string("2026-04-01");
        std::optional<std::string> reference = std::string("CHK-77");
        std::optional<std::string> code;
        std::optional<std::string> transferred;
    };
    std::int64_t Payment(std::int64_t line, std::int64_t claim, const PaymentRow& row) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Billing Item Payments Table\" (\"BillingItemFID\", \"ClaimFID\", \"PatientFID\", "
            "\"PaymentClass\", \"PaymentAmount\", \"PaymentDate\", \"PaymentRef1\", \"PaymentCode1\", "
            "\"PaymentQBTransDate\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        insert.bind(1, line).bind(2, claim).bind(3, patient).bind(4, row.paymentClass).bind(5, row.amount);
        insert.bind(6, Date(row.date)).bind(7, row.reference).bind(8, row.code).bind(9, Date(row.transferred));
        insert.exec();
        return gDatabase().lastInsertId();
    }
    // A result of nullopt means that the row exists but is unmarked; a missing row fails the test
    // at the EXPECT instead of passing for unmarked.
    std::optional<std::string> Stamp(std::int64_t payment) {
        qv::Statement row = gDatabase().prepare(
            "SELECT \"PaymentQBTransDate\" FROM \"Billing Item Payments Table\" WHERE \"PaymentID\" = ?1");
        row.bind(1, payment);
        EXPECT_TRUE(row.step());
        return row.getOptionalText(0);
    }
    // A null description is allowed; the account is then named by the code itself.
    void AddAdjustmentCode(const std::string& code, const std::optional<std::string>& description) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Code Libraries\" (\"LibField\", \"LibCode\", \"LibDescription\", \"ContractID\") "
            "VALUES ('Adjustment Codes', ?1, ?2, 0)");
        insert.bind(1, code).bind(2, description);
        insert.exec();
    }

    // Calls go through the one transfer member, so several calls in a test count as one run and
    // share its invoice record. The adjustment codes are read again at each call, so codes added
    // before it are seen. The "1001" passed here does not override the claim: a claim with number
    // 1009 is still looked up as 1009.
    bool Transfer(std::int64_t payment, std::int64_t claim, const std::string& customer = "Jones, Mary",
                  bool perLine = false) {
        return transfer.TransferPaymentItem(payment, claim, perLine, "1001", customer, accounts,
                                            qvlink::LoadAdjustmentCodes(gDatabase(), std::nullopt), runStamp);
    }

    std::string LogText() const {
        return qv::test::readFileBytes(modUtilities::TransferLogPath());
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& message : recorder->shown()) texts.push_back(message.text);
        return texts;
    }
    // Each invoice query sent: "TxnID <id>" or the paid status it asked for.
    std::vector<std::string> InvoiceQueries() const {
        // Other requests are skipped, and the order of sending is kept, so a test can check which
        // lookup was tried first.
        std::vector<std::string> queries;
        for (const std::string& request : processor->requests) {
            if (request.find("<InvoiceQueryRq") == std::string::npos) continue;
            const auto txn = request.find("<TxnID>");
            const auto paid = request.find("<PaidStatus>");
            // An id wins over a paid status. The offsets are the lengths of the opening tags, 7
            // for <TxnID> and 12 for <PaidStatus>. In "<TxnID>7-1</TxnID>" the closing tag is at
            // 10, so 10 - 0 - 7 leaves the three characters "7-1".
            if (txn != std::string::npos)
                queries.push_back("TxnID " + request.substr(txn + 7, request.find("</TxnID>") - txn - 7));
            else if (paid != std::string::npos)
                queries.push_back(request.substr(paid + 12, request.find("</PaidStatus>") - paid - 12));
            else
                queries.push_back("?");
        }
        return queries;
    }
    // Counts by request name, so lookups of invoices or accounts made on the way do not add to it.
    std::size_t PaymentsSent() const {
        return static_cast<std::size_t>(
            std::count(company->answered.begin(), company->answered.end(), std::string("ReceivePaymentAddRq")));
    }

    std::shared_ptr<CompanyResponder> company;
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
    std::int64_t patient = 0;
    // Must be declared before transfer, which is built with it and keeps reporting to it; members
    // are built in the order of declaration and destroyed in reverse.
    RecordingView view;
    // Built with the fixture, before SetUp opens the database. At that point it can only keep the
    // reference to the connection and not read from it.
    qvlink::PaymentTransfer transfer{gDatabase(), view};
    // In order: the contract account, the generic account and the parent account for other
    // adjustments. Empty means that the option is not set.
    qvlink::AdjustmentAccounts accounts{"Contract Adj", "", ""};
    // A fixed time, so the mark written to a row can be compared to the second.
    qv::DateValue runStamp = *qv::DateValue::fromIso("2026-05-06 07:08:09");
};

// Finding the invoice ----------------------------------------------------------------------------

struct FindCase {
    const char* what;
    // The id the billing data remembers for the invoice; empty when it has none.
    const char* recordTxnId;
    const char* number;
    // 1 when the invoice was found, 0 when it was not.
    std::int32_t result;
    // The lookups expected, in order and with none besides, in the form InvoiceQueries gives.
    std::vector<std::string> queries;
};
class FindInvoice : public Payments, public ::testing::WithParamInterface<FindCase> {};
// Invoice 1002 has a balance of zero and so counts as paid, which makes it invisible to the first
// lookup by number and visible to the second.
TEST_P(FindInvoice, ByTxnIdThenUnpaidThenPaidNumber) {
    Invoice("1002", "8-1", "Jones, Mary", 0);
    const FindCase& c = GetParam();
    qvlink::PaymentInvoice record{c.recordTxnId, c.number, false};
    EXPECT_EQ(qvlink::FindQBInvoice(record, c.number), c.result) << c.what;
    EXPECT_EQ(InvoiceQueries(), c.queries) << c.what;
}
// Id 9-9 does not exist, so the search goes on by number and finds 1001 among the unpaid invoices.
// Id 7-1 does exist but belongs to 1001, so a search for 1002 ends there with 0: the number is not
// tried, although the company has an invoice 1002. Without an id, paid invoices are asked for only
// after the unpaid ones gave nothing.
INSTANTIATE_TEST_SUITE_P(
    Order, FindInvoice,
    ::testing::Values(FindCase{"by its id", "7-1", "1001", 1, {"TxnID 7-1"}},
                      FindCase{"id gone, unpaid by number", "9-9", "1001", 1, {"TxnID 9-9", "NotPaidOnly"}},
                      FindCase{"no id, paid by number", "", "1002", 1, {"NotPaidOnly", "PaidOnly"}},
                      FindCase{"deleted in the company", "", "1003", 0, {"NotPaidOnly", "PaidOnly"}},
                      FindCase{"id of another number", "7-1", "1002", 0, {"TxnID 7-1"}},
                      // Invoice numbers compare exactly.
                      FindCase{"number in another case", "", "A-5", 0, {"NotPaidOnly", "PaidOnly"}}));

TEST_F(Payments, NumberQueryAsksForOneUnpaidInvoice) {
    // The empty record has no id, so the first request already goes by number. A range from 1001
    // to 1001 narrows the query to that one number.
    EXPECT_EQ(qvlink::FindQBInvoice({}, "1001"), 1);
    EXPECT_EQ(processor->LastBody(),
              "<InvoiceQueryRq><MaxReturned>1</MaxReturned><RefNumberRangeFilter><FromRefNumber>1001"
              "</FromRefNumber><ToRefNumber>1001</ToRefNumber></RefNumberRangeFilter><PaidStatus>NotPaidOnly"
              "</PaidStatus></InvoiceQueryRq>");
}

// Applying one received payment ----------------------------------------------------------------

struct ApplyCase {
    const char* what;
    // Given to invoice 1001 before the payment is applied.
    std::int64_t balanceCents;
    Currency payment;
    Currency discount;
    const char* discountAccount;
    // The amounts from here on are the texts expected in the request, with two decimals. An empty
    // text means that no discount or no account was sent.
    const char* total;
    const char* applied;
    const char* discountSent;
    const char* accountSent;
};
class ApplyPayment : public Payments, public ::testing::WithParamInterface<ApplyCase> {};
// The payment's total stays the full amount received; only the part applied to the invoice is held
// down to the balance.
TEST_P(ApplyPayment, AppliesTheSmallerOfBalanceAndPayment) {
    const ApplyCase& c = GetParam();
    company->invoices.front().balanceCents = c.balanceCents;
    // The record already carries the id and number of the invoice from SetUp.
    qvlink::PaymentInvoice record{"7-1", "1001", true};
    ASSERT_TRUE(qvlink::ApplyPaymentToInvoice("Jones, Mary", c.payment, *qv::DateValue::fromIso("2026-04-01"), "1001",
                                              "CHK-77", "Insurance Payment", record, c.discount, c.discountAccount))
        << c.what << "\n" << ::testing::PrintToString(Shown());
    // An ASSERT, because front() below needs a payment to be there.
    ASSERT_EQ(company->payments.size(), 1u);
    const auto& sent = company->payments.front();
    EXPECT_EQ(sent.customer, "Jones, Mary");
    EXPECT_EQ(sent.total, c.total) << c.what;
    EXPECT_EQ(sent.arAccount, "Accounts Receivable");
    ASSERT_EQ(sent.appliedTo.size(), 1u);
    EXPECT_EQ(sent.appliedTo[0].txnId, "7-1");
    EXPECT_EQ(sent.appliedTo[0].paymentAmount, c.applied) << c.what;
    EXPECT_EQ(sent.appliedTo[0].discountAmount, c.discountSent) << c.what;
    EXPECT_EQ(sent.appliedTo[0].discountAccount, c.accountSent) << c.what;
    EXPECT_TRUE(Shown().empty());
}
// With $30.00 open and $40.00 paid, the total is 40.00 and 30.00 is applied, so 10.00 stays
// unapplied. Currency keeps four decimals: raw 123456 is 12.3456 and is sent as 12.35. Against a
// balance of 12.34 the applied amount is 12.34, because the balance is the smaller one, while the
// total is still 12.35. A discount alone sends 0.00 as both total and applied payment.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ApplyPayment,
    ::testing::Values(
        ApplyCase{"below the balance", 10000, Currency::fromCents(4000), {}, "", "40.00", "40.00", "", ""},
        ApplyCase{"above the balance", 3000, Currency::fromCents(4000), {}, "", "40.00", "30.00", "", ""},
        ApplyCase{"equal to the balance", 4000, Currency::fromCents(4000), {}, "", "40.00", "40.00", "", ""},
        ApplyCase{"four decimals", 10000, Currency::fromRaw(123456), {}, "", "12.35", "12.35", "", ""},
        ApplyCase{"four decimals above the balance", 1234, Currency::fromRaw(123456), {}, "", "12.35", "12.34", "", ""},
        ApplyCase{"contract adjustment", 10000, {}, Currency::fromCents(2500), "Contract Adj", "0.00", "0.00", "25.00",
                  "Contract Adj"},
        ApplyCase{"discount without an account", 10000, {}, Currency::fromCents(2500), "", "0.00", "0.00", "25.00", ""}));

TEST_F(Payments, ReceivedPaymentRequestIsSentAsBuilt) {
    qvlink::PaymentInvoice record{"7-1", "1001", true};
    ASSERT_TRUE(qvlink::ApplyPaymentToInvoice("Jones, Mary", {}, *qv::DateValue::fromIso("2026-04-01"), "1001", "",
                                              "Other Adjustment", record, Currency::fromCents(1250), "Adjustments"));
    EXPECT_EQ(processor->LastBody(),
              "<ReceivePaymentAddRq requestID = \"1\"><ReceivePaymentAdd><CustomerRef><FullName>Jones, Mary</FullName>"
              "</CustomerRef><ARAccountRef><FullName>Accounts Receivable</FullName></ARAccountRef><TxnDate>2026-04-01"
              "</TxnDate><RefNumber></RefNumber><TotalAmount>0.00</TotalAmount><Memo>Other Adjustment</Memo><AppliedToTxnAdd><TxnID>7-1"
              "</TxnID><PaymentAmount>0.00</PaymentAmount><DiscountAmount>12.50</DiscountAmount><DiscountAccountRef>"
              "<FullName>Adjustments</FullName></DiscountAccountRef></AppliedToTxnAdd></ReceivePaymentAdd>"
              "</ReceivePaymentAddRq>");
}

struct TransferPaymentsRefusalCase {
    const char* what;
    std::int64_t balanceCents;
    const char* customer;
    const char* number;
    // The caption without the version, which the test appends.
    const char* title;
    const char* text;
};
class PaymentNotSent : public Payments, public ::testing::WithParamInterface<TransferPaymentsRefusalCase> {};
// Each refusal comes before the request is sent: one box, the same text in the log, and nothing
// sent to the company.
TEST_P(PaymentNotSent, IsReportedAndGivesFalse) {
    const TransferPaymentsRefusalCase& c = GetParam();
    company->invoices.front().balanceCents = c.balanceCents;
    // Without an id in the record the invoice has to be found by its number, which is how 1009
    // comes to be reported as missing.
    qvlink::PaymentInvoice record{"", c.number, false};
    // The reported amount is payment and discount together, 40.00 + 5.00 = 45.00.
    EXPECT_FALSE(qvlink::ApplyPaymentToInvoice(c.customer, Currency::fromCents(4000), *qv::DateValue::fromIso("2026-04-01"),
                                               c.number, "CHK-77", "Insurance Payment", record,
                                               Currency::fromCents(500), ""));
    EXPECT_EQ(PaymentsSent(), 0u);
    ASSERT_EQ(recorder->shown().size(), 1u) << c.what;
    EXPECT_EQ(recorder->shown()[0].text, c.text) << c.what;
    EXPECT_EQ(recorder->shown()[0].caption, std::string(c.title) + " - Version 7.0.11");
    EXPECT_NE(LogText().find(c.text), std::string::npos);
}
// A zero and a negative balance have their own texts, and the negative one is written in brackets:
// -1500 cents gives ($15.00). The customer on the invoice must equal the name passed; "Jones, Mary
// A" is refused although the invoice itself was found.
INSTANTIATE_TEST_SUITE_P(
    Reports, PaymentNotSent,
    ::testing::Values(
        TransferPaymentsRefusalCase{"zero balance", 0, "Jones, Mary", "1001", "QvLink",
                    "Invoice '1001' for 'Jones, Mary' already has a zero balance.\r\n\r\nThe payment/discount of $45.00 "
                    "on 4/1/2026 will not be transferred.\r\n\r\nThis sometimes happens when a new service line has been "
                    "added to the claim after the claim has been transferred to QuickBooks.  Please check that the "
                    "invoice in QuickBooks is the the same as the claim in Quorvia.  You can manually add the service "
                    "line to the invoice in QuickBooks if needed and transfer again."},
        TransferPaymentsRefusalCase{"negative balance", -1500, "Jones, Mary", "1001", "QvLink",
                    "Invoice '1001' for 'Jones, Mary' has a negative balance of ($15.00).\r\n\r\nThe payment/discount "
                    "of $45.00 on 4/1/2026 will not be transferred."},
        TransferPaymentsRefusalCase{"customer renamed", 10000, "Jones, Mary A", "1001", "QvLink",
                    "The customer in QuickBooks 'Jones, Mary' on invoice '1001' does not match the patient 'Jones, Mary "
                    "A' that has a payment to transfer.\r\n\r\nThe payment will not be transferred."},
        TransferPaymentsRefusalCase{"deleted invoice", 10000, "Jones, Mary", "1009", "QvLink",
                    "Could not find invoice '1009' to apply payments.\r\n\r\nThe payment will not be transferred.\r\n\r\n"
                    "Error Location: ApplyPaymentToInvoice: Invoices.GetByRefNumber(1009)"}));

// Here the request does reach the company, which turns it down. The box names the customer first
// and then lists the company's message on a line of its own, indented by a tab.
TEST_F(Payments, RefusedPaymentIsReportedWithItsErrors) {
    company->Refuse("ReceivePaymentAdd", "Jones, Mary", "The transaction date is in a closed period.");
    qvlink::PaymentInvoice record{"7-1", "1001", true};
    EXPECT_FALSE(qvlink::ApplyPaymentToInvoice("Jones, Mary", Currency::fromCents(4000),
                                               *qv::DateValue::fromIso("2026-04-01"), "1001", "CHK-77",
                                               "Insurance Payment", record, {}, ""));
    ASSERT_EQ(recorder->shown().size(), 1u);
    const qv::Message shown = recorder->shown()[0];
    EXPECT_EQ(shown.caption, "Save Error.  Payment has not been transferred. - Version 7.0.11");
    // rfind with position 0 can match only at the start, so this checks how the text begins.
    EXPECT_EQ(shown.text.rfind("Jones, Mary had errors during payment transfer.\r\n", 0), 0u) << shown.text;
    EXPECT_NE(shown.text.find("\tThe transaction date is in a closed period.\r\n"), std::string::npos) << shown.text;
    // A refused payment must leave the open balance as it was.
    EXPECT_EQ(company->invoices.front().balanceCents, 10000);
}

// "Nowhere" is not among the company's accounts. The payment stops before anything is sent, and
// the text opens with the module and function in which it failed.
TEST_F(Payments, UnknownDiscountAccountStopsThePaymentWithTheModulesMessage) {
    qvlink::PaymentInvoice record{"7-1", "1001", true};
    EXPECT_FALSE(qvlink::ApplyPaymentToInvoice("Jones, Mary", {}, *qv::DateValue::fromIso("2026-04-01"), "1001", "",
                                               "Contract Adj", record, Currency::fromCents(1250), "Nowhere"));
    EXPECT_EQ(PaymentsSent(), 0u);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text.rfind("modQBUtilities: ApplyPaymentToInvoice: ", 0), 0u)
        << recorder->shown()[0].text;
}

TEST_F(Payments, CommitThatFailsOutrightIsASaveErrorNotAPaymentGoneOver) {
    // Replaces the responder after the connection is made and breaks only the payment request; the
    // invoice lookup before it is still answered. The lambda holds its own shared pointer to the
    // company, so it does not depend on the fixture object.
    processor->Responder = [company = company](const std::string& request) -> std::string {
        if (request.find("<ReceivePaymentAddRq") != std::string::npos)
            throw plimbex::ComError(0x80040408, "QBXMLRP", "The connection to QuickBooks has been lost.");
        return company->Respond(request);
    };
    gQuietLog() = true;
    const auto claim = Claim("1001", "7-1");
    const auto payment = Payment(Line(claim), claim, {});
    // An exception during the commit must come back as false, like a refusal. If it passed for
    // success the row would be stamped though no payment reached the company.
    EXPECT_FALSE(Transfer(payment, claim));
    EXPECT_EQ(Stamp(payment), std::nullopt);
    const std::string log = LogText();
    EXPECT_NE(log.find("Jones, Mary had errors during payment transfer."), std::string::npos) << log;
    EXPECT_NE(log.find("The connection to QuickBooks has been lost."), std::string::npos) << log;
}

// One payment row -------------------------------------------------------------------------------

TEST_F(Payments, PaymentsOfOneInvoiceAreLookedUpOnceAndMarkedWithTheRunStamp) {
    // Both rows use the same transfer object. The first looks the invoice up, the second takes it
    // from the record the first one left.
    const auto claim = Claim("1001", "7-1");
    const auto line = Line(claim);
    const auto first = Payment(line, claim, {});
    PaymentRow second;
    second.paymentClass = "Patient Pmt";
    second.amount = Currency::fromCents(1500);
    const auto next = Payment(line, claim, second);

    EXPECT_TRUE(Transfer(first, claim));
    EXPECT_TRUE(Transfer(next, claim));
    EXPECT_EQ(Stamp(first), "2026-05-06 07:08:09");
    EXPECT_EQ(Stamp(next), "2026-05-06 07:08:09");
    // The two lookup texts appear once for two payments, which shows that the second payment
    // caused no new lookup.
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"Getting invoice 1001 from QuickBooks",
                                                       "Invoice 1001 retrieved from QuickBooks",
                                                       "Applying insurance payment to invoice  1001",
                                                       "Applying patient payment to invoice  1001"}));
    // The company lowers the balance with each payment: 100.00 - 40.00 - 15.00 leaves 45.00.
    EXPECT_EQ(company->invoices.front().balanceCents, 10000 - 4000 - 1500);
    ASSERT_EQ(company->payments.size(), 2u);
    EXPECT_EQ(company->payments[0].memo, "Insurance Payment");
    EXPECT_EQ(company->payments[0].refNumber, "CHK-77");
    EXPECT_EQ(company->payments[1].memo, "Patient Payment");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Payments, NamesAndNumbersWithQuotesAmpersandsAndAccentsGoOverAsTheyAre) {
    // The accented letter is written as its two UTF-8 bytes. The space after \xab also ends the
    // escape, which would otherwise take in any hex digit that followed.
    const std::string customer = "O'Brien & <Sons>, Zo\xc3\xab \"Jr\"";
    company->AddCustomer(customer);
    Invoice("A&B-1'\"", "9-1", customer, 5000);
    // The claim has no invoice id, so the number with its quotes and ampersand has to survive the
    // query, and the comparison with the answer, before the payment is built.
    const auto claim = Claim(std::string("A&B-1'\""), std::nullopt);
    PaymentRow row;
    row.reference = "Chk \"7\" & 8";
    const auto payment = Payment(Line(claim), claim, row);
    EXPECT_TRUE(Transfer(payment, claim, customer)) << ::testing::PrintToString(Shown());
    ASSERT_EQ(company->payments.size(), 1u);
    EXPECT_EQ(company->payments[0].customer, customer);
    EXPECT_EQ(company->payments[0].refNumber, "Chk \"7\" & 8");
    EXPECT_EQ(company->payments[0].appliedTo.at(0).txnId, "9-1");
}

TEST_F(Payments, LineInvoiceNumberAndIdComeBeforeTheClaims) {
    Invoice("2002", "9-1", "Jones, Mary", 5000);
    const auto claim = Claim("1001", "7-1");
    // The line has its own invoice 2002 with id 9-1, while the claim names 1001 with id 7-1. With
    // perLine set, the line's pair is the one used.
    const auto line = Line(claim, std::string("2002"), std::string("9-1"));
    const auto payment = Payment(line, claim, {});
    EXPECT_TRUE(Transfer(payment, claim, "Jones, Mary", true));
    // A single query by 9-1 means that the claim's id was not asked for, not even as a second try.
    EXPECT_EQ(InvoiceQueries(), (std::vector<std::string>{"TxnID 9-1"}));
    EXPECT_EQ(company->payments.at(0).appliedTo.at(0).txnId, "9-1");
}

// The transfer object remembers that the number was not found, so a claim with many payments gives
// one report instead of one per payment. Every payment still returns false and stays unmarked.
TEST_F(Payments, InvoiceNotFoundIsReportedOncePerRunAndNothingMarked) {
    const auto claim = Claim("1009", "");
    const auto line = Line(claim);
    const auto first = Payment(line, claim, {});
    const auto next = Payment(line, claim, {});
    gQuietLog() = true;
    EXPECT_FALSE(Transfer(first, claim));
    EXPECT_FALSE(Transfer(next, claim));
    // "Location: Transfer Claims" marks the report of the lookup made for the payment row.
    // ApplyPaymentToInvoice words its own report differently, so the count below would not pick
    // that one up.
    const std::string report = "Could not find invoice '1009' to apply payments.\r\n\r\nThe payment will not be "
                               "transferred.\r\n\r\nLocation: Transfer Claims: Invoices.GetByRefNumber(1009)";
    auto count = [&](const std::string& log) {
        std::size_t n = 0;
        for (auto at = log.find(report); at != std::string::npos; at = log.find(report, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(LogText()), 1u);
    EXPECT_EQ(Stamp(first), std::nullopt);
    EXPECT_EQ(Stamp(next), std::nullopt);

    // The next run starts with an empty invoice record: the number is looked up and reported again.
    qvlink::PaymentTransfer nextRun(gDatabase(), view);
    // The passed number is empty here and the claim's 1009 is still the one looked up.
    EXPECT_FALSE(nextRun.TransferPaymentItem(first, claim, false, "", "Jones, Mary", accounts, {}, runStamp));
    EXPECT_EQ(count(LogText()), 2u);
}

// No amount, a zero amount and a class without a rule are ordinary data, not errors: the result is
// false, but there is no request, no box and no line in the log.
TEST_F(Payments, ZeroAmountsAndClassesWithoutActionAreLeftQuietly) {
    const auto claim = Claim("1001", "7-1");
    const auto line = Line(claim);
    PaymentRow zero;
    // A zero amount and a null amount are separate rows because the column can hold either.
    zero.amount = Currency{};
    PaymentRow none;
    none.amount = std::nullopt;
    PaymentRow charges;
    charges.paymentClass = "Claim Charges";
    PaymentRow unknown;
    unknown.paymentClass = "Refund";
    for (const PaymentRow& row : {zero, none, charges, unknown}) {
        const auto payment = Payment(line, claim, row);
        EXPECT_FALSE(Transfer(payment, claim)) << row.paymentClass;
        EXPECT_EQ(Stamp(payment), std::nullopt);
    }
    EXPECT_EQ(PaymentsSent(), 0u);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(LogText(), "");
}

// An existing mark does not block the payment. It is sent again, the mark is replaced by the stamp
// of this run, and the earlier date survives only in the log.
TEST_F(Payments, PaymentAlreadyMarkedIsLoggedQuietlyThenSentAgain) {
    const auto claim = Claim("1001", "7-1");
    const auto line = Line(claim);
    PaymentRow row;
    row.transferred = "2026-02-03 14:15:16";
    const auto payment = Payment(line, claim, row);
    EXPECT_TRUE(Transfer(payment, claim));
    EXPECT_EQ(Stamp(payment), "2026-05-06 07:08:09");
    EXPECT_TRUE(Shown().empty());
    // The log line takes the service date from the line, 2026-03-04 as 3/4/2026, and the old mark
    // with its time, 14:15:16 as 2:15:16 PM. It comes without a box even though this test leaves
    // gQuietLog alone.
    EXPECT_NE(LogText().find(" - The Insurance Payment for Claim ID " + std::to_string(claim) +
                             ", DOS 3/4/2026 was already transferred to QuickBooks on 2/3/2026 2:15:16 PM to invoice "
                             "1001.  The new transfer will be written to invoice 1001.\r\n"),
              std::string::npos)
        << LogText();
}

// The row is stamped only after the company has accepted the payment. A mark set earlier would
// make the next run log it as already transferred.
TEST_F(Payments, RefusedPaymentLeavesTheRowUnmarked) {
    company->Refuse("ReceivePaymentAdd", "Jones, Mary", "Refused.");
    gQuietLog() = true;
    const auto claim = Claim("1001", "7-1");
    const auto payment = Payment(Line(claim), claim, {});
    EXPECT_FALSE(Transfer(payment, claim));
    EXPECT_EQ(Stamp(payment), std::nullopt);
}

// Only the claim exists here and no payment row has this id. The report names the customer passed
// in, since there is no row to take anything from.
TEST_F(Payments, MissingPaymentRowIsReported) {
    const auto claim = Claim("1001", "7-1");
    gQuietLog() = true;
    EXPECT_FALSE(Transfer(424242, claim));
    EXPECT_NE(LogText().find("Jones, Mary will not have a payment/adjustment transferred because the line item with ID "
                             "424242 could not be found."),
              std::string::npos);
}

struct DateCase {
    std::optional<std::string> paymentDate;
    std::optional<std::string> fromDate;
    // When set, the expected date is the current day and sent is not read.
    bool today;
    const char* sent;
};
class PaymentDates : public Payments, public ::testing::WithParamInterface<DateCase> {};
// The payment's own date comes first, then the service date of its line, then today, so the
// request has a date in every case.
TEST_P(PaymentDates, ComeFromThePaymentTheLineOrToday) {
    const DateCase& c = GetParam();
    const auto claim = Claim("1001", "7-1");
    PaymentRow row;
    row.date = c.paymentDate;
    const auto payment = Payment(Line(claim, std::nullopt, std::nullopt, c.fromDate), claim, row);
    ASSERT_TRUE(Transfer(payment, claim));
    EXPECT_EQ(company->payments.at(0).txnDate, c.today ? qv::DateValue::today().toIsoDate() : std::string(c.sent));
}
// In the first case both dates are present and the payment's 2026-04-01 wins over the line's
// 2026-03-04.
INSTANTIATE_TEST_SUITE_P(Dates, PaymentDates,
                         ::testing::Values(DateCase{std::string("2026-04-01"), std::string("2026-03-04"), false, "2026-04-01"},
                                           DateCase{std::nullopt, std::string("2026-03-04"), false, "2026-03-04"},
                                           DateCase{std::nullopt, std::nullopt, true, ""}));

// The account an adjustment is booked to --------------------------------------------------------

struct AccountCase {
    const char* what;
    const char* paymentClass;
    // The generic account; when it is set, it takes every other adjustment.
    const char* generic;
    // The account under which accounts named by a code are placed; empty puts them at the top
    // level.
    const char* parent;
    // The adjustment code on the payment row. Missing and empty are treated alike.
    std::optional<std::string> code;
    const char* sent;        // the discount account of the applied line
    const char* createdType; // the type of the account created on the way; null: none created
};
class AdjustmentAccount : public Payments, public ::testing::WithParamInterface<AccountCase> {};
// "WO" has a description in the library and "ND" has none, so both ways of naming an account by
// its code can be reached.
TEST_P(AdjustmentAccount, FollowsTheOptionsAndTheCodeLibrary) {
    const AccountCase& c = GetParam();
    AddAdjustmentCode("WO", std::string("Write Off"));
    AddAdjustmentCode("ND", std::nullopt);
    gQuietLog() = true;
    // Must be set before Transfer, which passes the member on at each call.
    accounts = {"Contract Adj", c.generic, c.parent};
    const auto claim = Claim("1001", "7-1");
    PaymentRow row;
    row.paymentClass = c.paymentClass;
    row.code = c.code;
    const auto payment = Payment(Line(claim), claim, row);
    // Taken before the transfer, so that an account added without need is noticed as well as a
    // missing one.
    const std::size_t accountsBefore = company->accounts.size();
    ASSERT_TRUE(Transfer(payment, claim)) << c.what << "\n" << LogText();
    const auto& applied = company->payments.at(0).appliedTo.at(0);
    EXPECT_EQ(applied.paymentAmount, "0.00") << c.what;
    // The default $40.00 of the row moves from the payment to the discount, for contract and other
    // adjustments alike.
    EXPECT_EQ(applied.discountAmount, "40.00") << c.what;
    EXPECT_EQ(applied.discountAccount, c.sent) << c.what;
    EXPECT_EQ(company->payments.at(0).total, "0.00");
    if (c.createdType) {
        ASSERT_EQ(company->accounts.size(), accountsBefore + 1) << c.what;
        // A new account is added at the end of the list and carries its full name, parent
        // included.
        EXPECT_EQ(company->accounts.back().name, c.sent);
        EXPECT_EQ(company->accounts.back().type, c.createdType) << c.what;
    } else {
        EXPECT_EQ(company->accounts.size(), accountsBefore) << c.what;
    }
}
// The generic account wins even with code WO on the row. Without it, a row that has no code goes
// to the parent, or to the contract account if there is no parent either. A code is looked up
// regardless of case: "wo" finds "Write Off" and gives "Adjustments:Write Off", an Expense account
// like its parent. "X&Y" is not in the library, so the code itself becomes a top-level account of
// type OtherExpense.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdjustmentAccount,
    ::testing::Values(
        AccountCase{"contract adjustment", "Contract Adj", "Generic Adj", "Adjustments", std::string("WO"),
                    "Contract Adj", nullptr},
        AccountCase{"generic account whatever the code", "Other Adj", "Generic Adj", "Adjustments", std::string("WO"),
                    "Generic Adj", nullptr},
        AccountCase{"no code: the parent account", "Other Adj", "", "Adjustments", std::nullopt, "Adjustments", nullptr},
        AccountCase{"empty code: the parent account", "Other Adj", "", "Adjustments", std::string(""), "Adjustments",
                    nullptr},
        AccountCase{"no code, no parent: the contract account", "Other Adj", "", "", std::nullopt, "Contract Adj",
                    nullptr},
        AccountCase{"code of the library: its description under the parent", "Other Adj", "", "Adjustments",
                    std::string("wo"), "Adjustments:Write Off", "Expense"},
        AccountCase{"code without description: the code itself", "Other Adj", "", "Adjustments", std::string("ND"),
                    "Adjustments:ND", "Expense"},
        AccountCase{"code not in the library, no parent", "Other Adj", "", "", std::string("X&Y"), "X&Y",
                    "OtherExpense"}));

TEST_F(Payments, OtherAdjustmentShowsTheAccountItAdds) {
    AddAdjustmentCode("WO", std::string("Write Off"));
    gQuietLog() = true;
    accounts = {"Contract Adj", "", "Adjustments"};
    const auto claim = Claim("1001", "7-1");
    PaymentRow row;
    row.paymentClass = "Other Adj";
    row.code = "WO";
    ASSERT_TRUE(Transfer(Payment(Line(claim), claim, row), claim));
    // Statuses 0 and 1 belong to the invoice lookup, so the account is added after the invoice was
    // found. The text shows the short name, without the parent.
    EXPECT_EQ(view.statuses.at(2), "Adding account 'Write Off' to QuickBooks");
    // The row has its default reference CHK-77, but the rule for other adjustments does not send
    // one.
    EXPECT_EQ(company->payments.at(0).refNumber, "");
    EXPECT_EQ(company->payments.at(0).memo, "Other Adjustment");
}

}  // namespace
