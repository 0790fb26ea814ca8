// The reply mutation cases over the transaction collections: one row per kind, a valid record
// with every sort of value and one New member the accounting program would take.
#include "plimbex/transactions/Bills.h"
#include "plimbex/transactions/Checks.h"
#include "plimbex/transactions/CreditCardCharges.h"
#include "plimbex/transactions/CreditCardCredits.h"
#include "plimbex/transactions/CreditMemos.h"
#include "plimbex/transactions/Estimates.h"
#include "plimbex/transactions/InventoryAdjustments.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/ItemReceipts.h"
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/PurchaseOrders.h"
#include "plimbex/transactions/SalesOrders.h"
#include "plimbex/transactions/SalesReceipts.h"
#include "plimbex/transactions/StatementCharges.h"
#include "plimbex/transactions/TimeTrackings.h"
#include "plimbex/transactions/VendorCredits.h"
#include "plimbex/transactions/tests/ReplyMutationSuite.h"

namespace plimbex::test {
namespace {

// The parts of a record most kinds share: stamps, numbers, dates, amounts and names with markup.
std::string Head(const std::string& txnId, const std::string& party) {
    // The party goes between TxnNumber and TxnDate as a whole element, so callers pass ready
    // markup, or an empty string when the kind has no party. Escaped text is deliberate input:
    // R&lt;1 must read back as R<1, and \xC3\xAB is the two UTF-8 bytes of one letter. The space
    // after \xAB also ends the escape, since a hex digit placed right there would be taken into
    // it.
    return "<TxnID>" + txnId + "</TxnID><TimeCreated>2005-01-02T10:11:12</TimeCreated><TimeModified>2005-01-03T08:00:00"
           "</TimeModified><EditSequence>3</EditSequence><TxnNumber>12</TxnNumber>" + party +
           "<TxnDate>2005-03-04</TxnDate><RefNumber>R&lt;1</RefNumber><DueDate>2005-04-04</DueDate><Memo>Zo\xC3\xAB "
           "&quot;q&quot; &amp; co</Memo><Subtotal>75.00</Subtotal>";
}
std::string ItemLine(const std::string& element) {
    // The element name serves for both the opening and the closing tag, so one body fits all line
    // kinds. The figures agree with each other and with Head: 3 at 25.00 is 75.00, which is also
    // the Subtotal there.
    return "<" + element + "><TxnLineID>L-1</TxnLineID><ItemRef><ListID>I-1</ListID><FullName>Consult</FullName>"
           "</ItemRef><Desc>D &amp; E</Desc><Quantity>3</Quantity><Rate>25.00</Rate><Amount>75.00</Amount>"
           "<ServiceDate>2005-03-04</ServiceDate></" + element + ">";
}
// The party fragments are named constants, not literals inside the rows, because Record takes the
// address of one as a template argument and that address has to belong to an object with static
// storage.
const char* const kCustomer = "<CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName></CustomerRef>";
const char* const kVendor = "<VendorRef><ListID>V-1</ListID><FullName>Supply Co</FullName></VendorRef>";
const char* const kCard = "<AccountRef><FullName>Visa</FullName></AccountRef>";
const char* const kBank = "<AccountRef><FullName>Checking</FullName></AccountRef>";
const char* const kCustomField = "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName><DataExtType>"
                                 "STR255TYPE</DataExtType><DataExtValue>Red</DataExtValue></DataExtRet>";

// What varies between kinds is a template argument, so each instance has the same signature as
// JournalRecord and the other hand-written builders: it takes a transaction id and returns the
// record. Party is a pointer to a pointer because a string literal can't be a template argument,
// while the address of kCustomer or kVendor can.
template <const char* Word, const char* const* Party, const char* Line>
std::string Record(const std::string& txnId) {
    // The explicit std::string makes the first plus a string concatenation; two char pointers
    // can't be added. With kInvoice, &kCustomer and kInvoiceLine the result is an InvoiceRet that
    // holds the head, the customer, one InvoiceLineRet and the custom field, in that order.
    return std::string("<") + Word + "Ret>" + Head(txnId, *Party) + ItemLine(Line) + kCustomField + "</" + Word + "Ret>";
}

// These are named arrays because a template argument can't be a literal. The first word gets its
// Ret suffix in Record, while the line names already carry theirs, so a new pair must keep that
// difference.
constexpr char kInvoice[] = "Invoice", kInvoiceLine[] = "InvoiceLineRet";
constexpr char kSalesReceipt[] = "SalesReceipt", kSalesReceiptLine[] = "SalesReceiptLineRet";
constexpr char kEstimate[] = "Estimate", kEstimateLine[] = "EstimateLineRet";
constexpr char kCreditMemo[] = "CreditMemo", kCreditMemoLine[] = "CreditMemoLineRet";
constexpr char kPurchaseOrder[] = "PurchaseOrder", kPurchaseOrderLine[] = "PurchaseOrderLineRet";
// Bills, vendor credits, checks, card charges, card credits and item receipts share the one line
// element ItemLineRet, unlike the sales kinds and purchase orders, whose line element is named
// after the transaction.
constexpr char kBill[] = "Bill", kVendorCredit[] = "VendorCredit", kCheck[] = "Check";
constexpr char kCharge[] = "CreditCardCharge", kCredit[] = "CreditCardCredit", kItemLine[] = "ItemLineRet";
constexpr char kSalesOrder[] = "SalesOrder", kSalesOrderLine[] = "SalesOrderLineRet", kItemReceipt[] = "ItemReceipt";

std::string JournalRecord(const std::string& txnId) {
    // A journal entry has no party in its head and two differently named line elements, so it
    // can't go through Record. The debit and the credit are both 10.00, which keeps the entry in
    // balance.
    return "<JournalEntryRet>" + Head(txnId, "") +
           "<JournalDebitLine><TxnLineID>L-1</TxnLineID><AccountRef><FullName>Freight</FullName></AccountRef><Amount>"
           "10.00</Amount><Memo>a &lt; b</Memo></JournalDebitLine><JournalCreditLine><TxnLineID>L-2</TxnLineID>"
           "<AccountRef><FullName>Checking</FullName></AccountRef><Amount>10.00</Amount></JournalCreditLine>"
           "</JournalEntryRet>";
}
std::string TimeRecord(const std::string& txnId) {
    // The time record writes its own head: it has no TimeModified, RefNumber or Subtotal. Its
    // duration PT1H30M0S is one hour and thirty minutes, the same time the row's New member is
    // added with as 1 and 30.
    return "<TimeTrackingRet><TxnID>" + txnId + "</TxnID><TimeCreated>2005-01-02T10:11:12</TimeCreated><EditSequence>3"
           "</EditSequence><TxnNumber>0042</TxnNumber><TxnDate>2005-03-04</TxnDate><EntityRef><ListID>E-1</ListID>"
           "<FullName>Eve</FullName></EntityRef>" + std::string(kCustomer) + "<Duration>PT1H30M0S</Duration><Rate>40.00"
           "</Rate><Notes>n &amp; &lt;\xC3\xA9</Notes><IsBillable>true</IsBillable><BillableStatus>Billable"
           "</BillableStatus></TimeTrackingRet>";
}

std::string ChargeRecord(const std::string& txnId) {
    // The amount is not the product of the other two figures: 3 times 2.5 is 7.50 and the record
    // says 9.99. An amount worked out again from quantity and rate would therefore differ from the
    // one that was read.
    return "<ChargeRet><TxnID>" + txnId + "</TxnID><TimeCreated>2006-01-02T10:00:00</TimeCreated><EditSequence>3"
           "</EditSequence><TxnNumber>4</TxnNumber>" + std::string(kCustomer) + "<TxnDate>2006-01-02</TxnDate><RefNumber>"
           "R&lt;1</RefNumber><ItemRef><FullName>Consult</FullName></ItemRef><Quantity>3</Quantity><Rate>2.5</Rate>"
           "<Amount>9.99</Amount><BalanceRemaining>4.5</BalanceRemaining><Desc>d &amp; e\xC3\xA9</Desc><ARAccountRef>"
           "<FullName>Receivables</FullName></ARAccountRef><BilledDate>2006-02-01</BilledDate></ChargeRet>";
}
std::string AdjustmentRecord(const std::string& txnId) {
    // Both differences are negative, so this record brings signed numbers into the cases. The line
    // has its own element and fields, which is why ItemLine is not used here.
    return "<InventoryAdjustmentRet><TxnID>" + txnId + "</TxnID><TimeCreated>2006-01-02T10:00:00</TimeCreated>"
           "<EditSequence>3</EditSequence><TxnNumber>3</TxnNumber><TxnDate>2006-01-02</TxnDate><AccountRef><ListID>A-9"
           "</ListID><FullName>Shrink</FullName></AccountRef>" + std::string(kCustomer) + "<RefNumber>R</RefNumber><Memo>"
           "m &amp; n</Memo><InventoryAdjustmentLineRet><TxnLineID>L-1</TxnLineID><ItemRef><FullName>Widget</FullName>"
           "</ItemRef><QuantityDifference>-2</QuantityDifference><ValueDifference>-4.00</ValueDifference>"
           "</InventoryAdjustmentLineRet>" + kCustomField + "</InventoryAdjustmentRet>";
}

// Gives a New member the one line it needs, with an amount of 25.00, which is 2500 cents. The
// lines come in by value, so the shared pointer returned by ItemLines() stays alive until the line
// is filled.
void Lined(std::shared_ptr<txnItemLines> lines) { lines->Add("Consult")->Amount(qv::Currency::fromCents(2500)); }

// Each row pairs a collection with the builder of its record and a function that adds one New
// member. The member functions get the common TxnCollection and cast it back with As, because Add
// takes different arguments from kind to kind; the type in As must be the one named in the same
// row's Master.
const MutationKind kKinds[] = {
    {"Invoice", &Master<::Invoices, &Company::Invoices>, &Record<kInvoice, &kCustomer, kInvoiceLine>,
     [](TxnCollection& c) { Lined(As<::Invoices>(c).Add("Bare")->ItemLines()); }},
    {"SalesReceipt", &Master<::SalesReceipts, &Company::SalesReceipts>,
     &Record<kSalesReceipt, &kCustomer, kSalesReceiptLine>,
     [](TxnCollection& c) { Lined(As<::SalesReceipts>(c).Add("Bare")->ItemLines()); }},
    {"Estimate", &Master<::Estimates, &Company::Estimates>, &Record<kEstimate, &kCustomer, kEstimateLine>,
     [](TxnCollection& c) { Lined(As<::Estimates>(c).Add("Bare")->ItemLines()); }},
    {"CreditMemo", &Master<::CreditMemos, &Company::CreditMemos>, &Record<kCreditMemo, &kCustomer, kCreditMemoLine>,
     [](TxnCollection& c) { Lined(As<::CreditMemos>(c).Add("Bare")->ItemLines()); }},
    {"PurchaseOrder", &Master<::PurchaseOrders, &Company::PurchaseOrders>,
     &Record<kPurchaseOrder, &kVendor, kPurchaseOrderLine>,
     [](TxnCollection& c) { Lined(As<::PurchaseOrders>(c).Add("Supply Co")->ItemLines()); }},
    {"Bill", &Master<::Bills, &Company::Bills>, &Record<kBill, &kVendor, kItemLine>,
     [](TxnCollection& c) { Lined(As<::Bills>(c).Add("Supply Co")->ItemLines()); }},
    {"VendorCredit", &Master<::VendorCredits, &Company::VendorCredits>, &Record<kVendorCredit, &kVendor, kItemLine>,
     [](TxnCollection& c) { Lined(As<::VendorCredits>(c).Add("Supply Co")->ItemLines()); }},
    {"Check", &Master<::Checks, &Company::Checks>, &Record<kCheck, &kBank, kItemLine>,
     [](TxnCollection& c) { Lined(As<::Checks>(c).Add("Checking")->ItemLines()); }},
    {"CreditCardCharge", &Master<::CreditCardCharges, &Company::CreditCardCharges>, &Record<kCharge, &kCard, kItemLine>,
     [](TxnCollection& c) { Lined(As<::CreditCardCharges>(c).Add("Visa")->ItemLines()); }},
    {"CreditCardCredit", &Master<::CreditCardCredits, &Company::CreditCardCredits>, &Record<kCredit, &kCard, kItemLine>,
     [](TxnCollection& c) { Lined(As<::CreditCardCredits>(c).Add("Visa")->ItemLines()); }},
    {"JournalEntry", &Master<::JournalEntries, &Company::JournalEntries>, &JournalRecord,
     [](TxnCollection& c) {
         // The two lines carry the same 1000 cents with opposite flags, as in JournalRecord, where
         // Freight is the debit and Checking the credit. Changing one amount alone would leave the
         // entry out of balance.
         auto lines = As<::JournalEntries>(c).Add()->Lines();
         lines->Add("Freight", qv::Currency::fromCents(1000), true);
         lines->Add("Checking", qv::Currency::fromCents(1000), false);
     }},
    {"TimeTracking", &Master<::TimeTrackings, &Company::TimeTrackings>, &TimeRecord,
     [](TxnCollection& c) { As<::TimeTrackings>(c).Add(1, 30, "Eve"); }},
    {"Charge", &Master<::StatementCharges, &Company::StatementCharges>, &ChargeRecord,
     [](TxnCollection& c) { As<::StatementCharges>(c).Add("Receivables", "Bare", "", "", "", qv::Currency::fromCents(2500)); }},
    {"InventoryAdjustment", &Master<::InventoryAdjustments, &Company::InventoryAdjustments>, &AdjustmentRecord,
     [](TxnCollection& c) { As<::InventoryAdjustments>(c).Add("Freight", "", "Bare", "m")->Lines()->Add("Widget", 5.0f); }},
    {"SalesOrder", &Master<::SalesOrders, &Company::SalesOrders>, &Record<kSalesOrder, &kCustomer, kSalesOrderLine>,
     [](TxnCollection& c) { Lined(As<::SalesOrders>(c).Add("Bare")->ItemLines()); }},
    {"ItemReceipt", &Master<::ItemReceipts, &Company::ItemReceipts>, &Record<kItemReceipt, &kVendor, kItemLine>,
     [](TxnCollection& c) { Lined(As<::ItemReceipts>(c).Add("Supply Co")->ItemLines()); }},
};

// The row's word becomes the test's name, so it must be unique in the table and hold letters,
// digits or underscores, or GoogleTest refuses it. A new row in kKinds is picked up here without
// further changes.
INSTANTIATE_TEST_SUITE_P(EveryKind, TxnReplyMutation, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.word); });

}  // namespace
}  // namespace plimbex::test
