// The payment collections' own queries with a database path: each response goes to the export
// under the collection's table word (a bill payment query exports each of its two passes under
// its kind); without an export installed the first is sent, then refused.
#include "plimbex/payments/BillPayments.h"
#include "plimbex/payments/Deposits.h"
#include "plimbex/payments/SalesTaxPaymentChecks.h"
#include "plimbex/payments/UndepositedFunds.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"
#include "plimbex/testing/RecordingExportWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace plimbex::test {
namespace {

// Each expected ExportCall repeats this path, so a query that dropped or altered its path argument
// would fail the comparison.
const std::string kPath = "/srv/books/export.db";

// One pass of a query. The response name does double duty: QueueReplies builds the reply element
// from it, and the recorded call must carry the same word.
struct Exported {
    const char* response;
    const char* table;
};

struct PaymentExportCase {
    const char* name;
    std::function<void(Company&)> query;
    std::vector<Exported> exported;  // one reply each, in order
    // The source expected on the refusal when no writer is there. For bill payments it is
    // "BillPayment", which is neither of the two table words.
    const char* source;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PaymentExportCase& c, std::ostream* os) { *os << c.name; }

class PaymentExport : public PaymentsTest, public ::testing::WithParamInterface<PaymentExportCase> {
protected:
    // The first count replies of the case.
    void QueueReplies(std::size_t count) {
        // Replies are queued in the order of the passes, so the check before the credit card one
        // for bill payments. A count above the number of listed responses makes at() throw.
        for (std::size_t i = 0; i < count; ++i) {
            const std::string rs = GetParam().exported.at(i).response;
            processor->QueueReply(Reply("<" + rs + " requestID=\"1\" statusCode=\"0\"><Ret><TxnID>T1</TxnID></Ret></" +
                                        rs + ">"));
        }
    }
};

TEST_P(PaymentExport, EachResponseGoesToTheExportUnderItsTable) {
    // The writer is not handed to the query; declaring it before the query runs is what lets it
    // record the calls. The other test declares none and expects the refusal.
    RecordingExportWriter writer;
    QueueReplies(GetParam().exported.size());
    GetParam().query(*session().company);
    std::vector<ExportCall> expected;
    for (const auto& e : GetParam().exported) expected.push_back({e.response, 1, kPath, e.table});
    EXPECT_EQ(writer.calls, expected);
    // One request per listed response: two for a bill payment query, one for the rest. An
    // additional lookup would show up here.
    EXPECT_EQ(processor->requests.size(), expected.size());
}

TEST_P(PaymentExport, WithoutAnExportTheFirstQueryIsSentThenRefused) {
    QueueReplies(1);  // the refusal ends the query
    ExpectExportRefused([&] { GetParam().query(*session().company); }, GetParam().source);
    // For the bill payment cases this also proves that the credit card pass is not sent once the
    // check pass has been refused.
    EXPECT_EQ(processor->requests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Collections, PaymentExport,
    ::testing::Values(
        PaymentExportCase{"BillPaymentsGetAll", [](Company& c) { c.BillPayments()->GetAll(true, 0, kPath); },
                          {{"BillPaymentCheckQueryRs", "BillPaymentCheck"},
                           {"BillPaymentCreditCardQueryRs", "BillPaymentCreditCard"}},
                          "BillPayment"},
        PaymentExportCase{"BillPaymentByTxnID",
                          [](Company& c) { EXPECT_EQ(c.BillPayments()->GetByTxnID("T1", false, kPath), nullptr); },
                          {{"BillPaymentCheckQueryRs", "BillPaymentCheck"},
                           {"BillPaymentCreditCardQueryRs", "BillPaymentCreditCard"}},
                          "BillPayment"},
        PaymentExportCase{"UndepositedFunds", [](Company& c) { EXPECT_EQ(c.UndepositedFunds()->GetAll(true, kPath), 0); },
                          {{"ReceivePaymentToDepositQueryRs", "ReceivePaymentToDeposit"}}, "UndepositedFund"},
        PaymentExportCase{"Deposits", [](Company& c) { c.Deposits()->GetAll(false, 0, kPath); },
                          {{"DepositQueryRs", "Deposit"}}, "Deposit"},
        PaymentExportCase{"SalesTaxPaymentChecks", [](Company& c) { c.SalesTaxPaymentChecks()->GetAll(true, 0, qbPaidStatusAll, kPath); },
                          {{"SalesTaxPaymentCheckQueryRs", "SalesTaxPaymentCheck"}}, "SalesTaxPaymentCheck"}),
    [](const ::testing::TestParamInfo<PaymentExportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plimbex::test
