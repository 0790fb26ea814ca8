// The reply mutation cases over the payment collections: one row per kind, a valid record with
// every sort of value and one New member the accounting program would take. The undeposited funds
// and the sales-tax payment checks are query-only: their query reply alone is damaged.
#include "plimbex/payments/BillPayments.h"
#include "plimbex/payments/Deposits.h"
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/payments/RegisterPayments.h"
#include "plimbex/payments/SalesTaxPaymentChecks.h"
#include "plimbex/payments/UndepositedFunds.h"
#include "plimbex/transactions/tests/ReplyMutationSuite.h"

namespace plimbex::test {
namespace {

// The company of every test of this program makes its payment collections through the makers.
const bool kMutationsRegistered = (RegisterPaymentCollections(), true);

// The stamps most kinds share, with names and texts holding markup.
std::string Stamps(const std::string& txnId) {
    // The caller passes in the id, while both times, edit sequence 3 and transaction number 12 are
    // fixed. Two records of one kind made with different ids therefore share these stamps.
    return "<TxnID>" + txnId + "</TxnID><TimeCreated>2005-01-02T10:11:12</TimeCreated><TimeModified>2005-01-03T08:00:00"
           "</TimeModified><EditSequence>3</EditSequence><TxnNumber>12</TxnNumber>";
}
// The bytes C3 AB are one UTF-8 letter, and the quotes and the ampersand are XML entities, so a
// reader has to both keep the bytes and decode the entities. The space after AB ends the hex
// escape; a hex digit there would be read as part of it.
const char* const kMemo = "<Memo>Zo\xC3\xAB &quot;q&quot; &amp; co</Memo>";
// The type text is the one part that varies: Invoice for the received payment, Bill for the bill
// payment. The reference number reads R<7 once its entity is decoded.
std::string Applied(const std::string& type) {
    return "<AppliedToTxnRet><TxnID>I-1</TxnID><TxnType>" + type + "</TxnType><TxnDate>2005-02-01</TxnDate><RefNumber>"
           "R&lt;7</RefNumber><BalanceRemaining>0.00</BalanceRemaining><Amount>75.00</Amount><DiscountAmount>1.50"
           "</DiscountAmount><DiscountAccountRef><FullName>Freight</FullName></DiscountAccountRef></AppliedToTxnRet>";
}

// The amounts agree: 75.00 applied to the invoice plus 5.00 unused makes the total of 80.00. A
// change to the amount in Applied needs a matching change here.
std::string ReceivePaymentRecord(const std::string& txnId) {
    return "<ReceivePaymentRet>" + Stamps(txnId) + "<CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName>"
           "</CustomerRef><ARAccountRef><FullName>Receivables</FullName></ARAccountRef><TxnDate>2005-03-04</TxnDate>"
           "<RefNumber>CHK 1</RefNumber><TotalAmount>80.00</TotalAmount><PaymentMethodRef><FullName>Check</FullName>"
           "</PaymentMethodRef>" + kMemo + "<DepositToAccountRef><FullName>Checking</FullName></DepositToAccountRef>"
           "<UnusedPayment>5.00</UnusedPayment><UnusedCredits>0.00</UnusedCredits>" + Applied("Invoice") +
           "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName><DataExtType>STR255TYPE</DataExtType>"
           "<DataExtValue>Red</DataExtValue></DataExtRet></ReceivePaymentRet>";
}
// The 73.50 paid is the 75.00 applied to the bill less its 1.50 discount.
std::string BillPaymentRecord(const std::string& txnId) {
    return "<BillPaymentCheckRet>" + Stamps(txnId) + "<PayeeEntityRef><ListID>V-1</ListID><FullName>Supply Co</FullName>"
           "</PayeeEntityRef><APAccountRef><FullName>Payables</FullName></APAccountRef><TxnDate>2005-03-04</TxnDate>"
           "<BankAccountRef><FullName>Checking</FullName></BankAccountRef><Amount>73.50</Amount><RefNumber>101"
           "</RefNumber>" + kMemo + Applied("Bill") + "</BillPaymentCheckRet>";
}
// The total is the two lines less the cash back: 100.00 + 45.00 - 10.00 = 135.00. The first line
// points at a source payment by TxnType and TxnID, while the second has neither and names an
// account instead, so both shapes of deposit line are in one record.
std::string DepositRecord(const std::string& txnId) {
    return "<DepositRet>" + Stamps(txnId) + "<TxnDate>2005-03-04</TxnDate><DepositToAccountRef><FullName>Checking"
           "</FullName></DepositToAccountRef>" + kMemo + "<DepositTotal>135.00</DepositTotal><CashBackInfoRet>"
           "<TxnLineID>CB-1</TxnLineID><AccountRef><FullName>Petty</FullName></AccountRef><Memo>Float</Memo><Amount>"
           "10.00</Amount></CashBackInfoRet><DepositLineRet><TxnType>ReceivePayment</TxnType><TxnID>P-1</TxnID>"
           "<TxnLineID>L-1</TxnLineID><PaymentMethodRef><FullName>Check</FullName></PaymentMethodRef><CheckNumber>7"
           "</CheckNumber><Amount>100.00</Amount></DepositLineRet><DepositLineRet><TxnLineID>L-2</TxnLineID><AccountRef>"
           "<FullName>Freight</FullName></AccountRef><Memo>a &lt; b</Memo><Amount>45.00</Amount></DepositLineRet>"
           "</DepositRet>";
}
// Stamps is not used here because this record goes without times and edit sequence: it has just
// the transaction id, then the line id and type.
std::string UndepositedRecord(const std::string& txnId) {
    return "<ReceivePaymentToDepositRet><TxnID>" + txnId + "</TxnID><TxnLineID>L-1</TxnLineID><TxnType>ReceivePayment"
           "</TxnType><CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef><TxnDate>2005-03-04</TxnDate>"
           "<RefNumber>R&lt;1</RefNumber><Amount>10.00</Amount></ReceivePaymentToDepositRet>";
}
// One tax line of 2.00 accounts for the whole check. Markup sits in the payee, the reference
// number and the memo.
std::string TaxCheckRecord(const std::string& txnId) {
    return "<SalesTaxPaymentCheckRet>" + Stamps(txnId) + "<PayeeEntityRef><FullName>State &amp; Co</FullName>"
           "</PayeeEntityRef><TxnDate>2005-07-01</TxnDate><BankAccountRef><FullName>Checking</FullName></BankAccountRef>"
           "<Amount>2.00</Amount><RefNumber>T&lt;1</RefNumber>" + kMemo + "<SalesTaxPaymentCheckLineRet><TxnLineID>L-1"
           "</TxnLineID><ItemSalesTaxRef><FullName>City</FullName></ItemSalesTaxRef><Amount>2.00</Amount>"
           "</SalesTaxPaymentCheckLineRet></SalesTaxPaymentCheckRet>";
}

::Company& company() { return *session().company; }

// Each row starts with the kind's word, the getter of its collection, the maker of its record and
// the maker of a New member. The query-only kinds pass null for the getter and the New maker, and
// give a query instead. UndepositedFunds also names ReceivePaymentToDeposit, since its elements on
// the wire differ from its word, and asks with GetAll(false) so that no completion queries follow
// the one being damaged.
const MutationKind kPaymentKinds[] = {
    {"ReceivePayment", &Master<::ReceivePayments, &Company::ReceivePayments>, &ReceivePaymentRecord,
     [](TxnCollection& c) { As<::ReceivePayments>(c).Add("Ann & Co")->Total(qv::Currency::fromCents(8000)); }},
    // The query runs the check pass against the damaged reply, then the card pass, answered empty.
    {"BillPaymentCheck", &Master<::BillPayments, &Company::BillPayments>, &BillPaymentRecord,
     [](TxnCollection& c) {
         // The method argument makes this a payment by check, the kind this row is about. The null
         // date leaves the transaction date unspecified.
         As<::BillPayments>(c).Add("Supply Co", qv::Currency::fromCents(3000), ModConvertDtypes::NullDate(), "Payables",
                                   "Checking", "", false, "", qbBillPaymentMethodCheck, "101");
     },
     [] { return company().BillPayments()->GetAll(); }, nullptr, "BillPaymentCreditCard"},
    {"Deposit", &Master<::Deposits, &Company::Deposits>, &DepositRecord,
     [](TxnCollection& c) {
         // A deposit is given one line, 20.00 from P-1, the same payment id that the first line of
         // DepositRecord carries.
         As<::Deposits>(c).Add("Checking")->DepositLines()->Add("P-1", "", "", qv::Currency::fromCents(2000));
     },
     [] { return company().Deposits()->GetAll(); }},
    {"UndepositedFunds", nullptr, &UndepositedRecord, nullptr, [] { return company().UndepositedFunds()->GetAll(false); },
     "ReceivePaymentToDeposit"},
    {"SalesTaxPaymentCheck", nullptr, &TaxCheckRecord, nullptr,
     [] { return company().SalesTaxPaymentChecks()->GetAll(); }},
};

// The word becomes the test name's suffix, so each row needs a distinct word made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EveryKind, TxnReplyMutation, ::testing::ValuesIn(kPaymentKinds),
                         [](const auto& info) { return std::string(info.param.word); });

}  // namespace
}  // namespace plimbex::test
