// The undeposited funds on the scripted processor: an entry read from its reply, the one query,
// two lines of one payment, and the completion from the source transactions with its three
// GetMultiple requests.
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/payments/UndepositedFunds.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

class UndepositedFundsTest : public PaymentsTest {
public:
    // The base set-up runs first, then a payment item named Card is filed whose method is Visa
    // Card. The completion test relies on this pair to turn an invoice line's item into a payment
    // method.
    void SetUp() override {
        PaymentsTest::SetUp();
        File<ItemPayment>("<ItemPaymentRet><Name>Card</Name><PaymentMethodRef><FullName>Visa Card</FullName>"
                          "</PaymentMethodRef></ItemPaymentRet>");
    }
    ::UndepositedFunds& Master() { return *session().company->UndepositedFunds(); }
    // The entry has no payment method element, so a method seen later must have come from a source
    // transaction. An empty lineId still writes an empty TxnLineID element.
    static std::string Entry(const std::string& txnId, const std::string& lineId, const std::string& type,
                             const std::string& ref) {
        return "<ReceivePaymentToDepositRet><TxnID>" + txnId + "</TxnID><TxnLineID>" + lineId + "</TxnLineID><TxnType>" +
               type + "</TxnType><RefNumber>" + ref + "</RefNumber><Amount>10.00</Amount></ReceivePaymentToDepositRet>";
    }
    // The response name is a parameter because one GetAll(true) can receive four kinds of reply:
    // the list itself, received payments, sales receipts and invoices.
    static std::string Answer(const std::string& response, const std::string& records) {
        return Reply("<" + response + " requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">" +
                     records + "</" + response + ">");
    }
    // The body of request i (0-based), between the message set's tags.
    std::string Body(std::size_t i) const {
        // Using at makes an index past the last request throw, which fails the test instead of
        // reading beyond the vector.
        const std::string& text = processor->requests.at(i);
        const std::string open = "continueOnError\">";
        // The body starts right after the message set's opening tag, so the request must contain
        // this attribute text with exactly this spelling.
        const auto from = text.find(open) + open.size();
        return text.substr(from, text.rfind("</QBXMLMsgsRq>") - from);
    }
    // Joins four fields of each entry with bars, in collection order, so one comparison covers the
    // whole list. Empty fields leave nothing between the bars: a journal entry without line or
    // method reads J-1||3|.
    std::vector<std::string> Fields() {
        std::vector<std::string> rows;
        // Positions in the collection count from 1, so the loop runs up to and including Count.
        for (std::int32_t i = 1; i <= Master().Count(); ++i) {
            auto entry = Master().Item(i);
            rows.push_back(entry->TxnId() + "|" + entry->TxnLineId() + "|" + entry->RefNumber() + "|" +
                           entry->PaymentMethod());
        }
        return rows;
    }
};

TEST_F(UndepositedFundsTest, AnEntryReadsItsFieldsAndPassesOverOthers) {
    UndepositedFund entry;
    Element ret("<ReceivePaymentToDepositRet><TxnID>P-1</TxnID><TxnLineID>L-1</TxnLineID><TxnType>ReceivePayment"
                "</TxnType><CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName></CustomerRef><TxnDate>"
                "2006-04-05</TxnDate><RefNumber>88</RefNumber><Amount>12.5</Amount><CurrencyRef><FullName>US"
                "</FullName></CurrencyRef><UserData>note</UserData></ReceivePaymentToDepositRet>");
    entry.FromDom(ret.node());
    EXPECT_EQ(entry.TxnId(), "P-1");
    // The key is the TxnID here, unlike the sales-tax checks, whose key stays empty. Two lines of
    // one payment therefore share a key.
    EXPECT_EQ(entry.CollectionKey(), "P-1");
    EXPECT_EQ(entry.TxnLineId(), "L-1");
    EXPECT_EQ(entry.TxnType(), qbTxnReceivePayment);
    EXPECT_EQ(entry.Customer(), "Ann & Co");
    EXPECT_EQ(entry.TxnDate(), InvoiceTest::Day(2006, 4, 5));
    EXPECT_EQ(entry.RefNumber(), "88");
    // The text 12.5 is read as an amount, so one decimal is enough to give 1250 cents.
    EXPECT_EQ(entry.Amount(), Cents(1250));
    EXPECT_EQ(entry.PaymentMethod(), "");
    // UserData is a std::any, and the cast throws unless it holds a std::string, so this line
    // checks the stored type as well as the text.
    EXPECT_EQ(std::any_cast<std::string>(entry.UserData()), "note");
    EXPECT_EQ(entry.ObjectState(), pwObjectStateClean);
    EXPECT_EQ(entry.ObjectType(), pwObjectTypeUndepositedFund);
    EXPECT_TRUE(entry.Validate());
    entry.Errors()->Add(1, "x", "y");
    EXPECT_FALSE(entry.Validate());
    const Raised raised = RaisedBy([&] { ModRequest(entry); });
    EXPECT_EQ(raised.source, "Plimbex: UndepositedFund");
    EXPECT_EQ(raised.text, "ModRq not supported");
}

// A key lookup for P-1 gives the first of the two entries that share it; the second is reached by
// position. The repeated key neither drops an entry nor records an error.
TEST_F(UndepositedFundsTest, TheQueryIsEmptyAndTwoLinesOfOnePaymentAreBothHeld) {
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs", ""));
    EXPECT_EQ(Master().GetAll(false), 0);
    EXPECT_EQ(processor->LastBody(), "<ReceivePaymentToDepositQueryRq></ReceivePaymentToDepositQueryRq>");
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs", Entry("P-1", "L-1", "ReceivePayment", "1") +
                                                                       Entry("P-1", "L-2", "ReceivePayment", "1") +
                                                                       Entry("S-1", "", "SalesReceipt", "2")));
    EXPECT_EQ(Master().GetAll(false), 3);
    EXPECT_EQ(Master().Item("P-1"), Master().Item(1));
    EXPECT_EQ(Master().Item(2)->TxnLineId(), "L-2");
    EXPECT_TRUE(Master().ItemExists("S-1"));
    EXPECT_FALSE(Master().ItemExists("S-2"));
    EXPECT_EQ(Master().Errors()->Count(), 0);
}

// Entries are added as they are read, so P-1 is already held when the type text of X-1 raises.
// Completion was asked for, but the single request shows it had not begun.
TEST_F(UndepositedFundsTest, AnUnknownTypeTextRaisesAndKeepsTheEntriesBeforeIt) {
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs",
                                 Entry("P-1", "L-1", "ReceivePayment", "1") + Entry("X-1", "", "Nonsense", "2")));
    const Raised raised = RaisedBy([&] { Master().GetAll(true); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800403F0u);
    EXPECT_EQ(raised.source, "Plimbex");
    EXPECT_EQ(Master().Count(), 1);
    EXPECT_EQ(processor->requests.size(), 1u);
}

// The replies are queued in the order in which the completion asks: received payments, sales
// receipts, invoices. That order is fixed and does not follow the entries, where the invoice comes
// before the sales receipt. The journal entry causes no query.
TEST_F(UndepositedFundsTest, IncludeTxnsCompletesEachEntryFromItsSourceInThreeQueries) {
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs",
                                 Entry("P-1", "L-1", "ReceivePayment", "1") + Entry("I-1", "IL-2", "Invoice", "2") +
                                     Entry("J-1", "", "JournalEntry", "3") + Entry("P-1", "L-2", "ReceivePayment", "1") +
                                     Entry("S-1", "", "SalesReceipt", "4") + Entry("P-2", "", "ReceivePayment", "5")));
    processor->QueueReply(Answer("ReceivePaymentQueryRs",
                                 "<ReceivePaymentRet><TxnID>P-1</TxnID><RefNumber>77</RefNumber><PaymentMethodRef>"
                                 "<FullName>Check</FullName></PaymentMethodRef></ReceivePaymentRet>"));
    processor->QueueReply(Answer("SalesReceiptQueryRs",
                                 "<SalesReceiptRet><TxnID>S-1</TxnID><RefNumber>R-5</RefNumber><PaymentMethodRef>"
                                 "<FullName>Cash</FullName></PaymentMethodRef></SalesReceiptRet>"));
    // An invoice has no payment method of its own here, so it is found through the line. The
    // entry's line id IL-2 picks the second line, whose item Card leads to Visa Card; IL-1 is
    // passed over. This is why the invoice query must ask for line items.
    processor->QueueReply(Answer("InvoiceQueryRs",
                                 "<InvoiceRet><TxnID>I-1</TxnID><RefNumber>1001</RefNumber><InvoiceLineRet><TxnLineID>"
                                 "IL-1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef></InvoiceLineRet>"
                                 "<InvoiceLineRet><TxnLineID>IL-2</TxnLineID><ItemRef><FullName>Card</FullName></ItemRef>"
                                 "</InvoiceLineRet></InvoiceRet>"));
    // All six entries are counted, completed or not. Where a source came back, its reference
    // number replaces the entry's: 1 becomes 77 on both lines of P-1, 2 becomes 1001 and 4 becomes
    // R-5.
    EXPECT_EQ(Master().GetAll(true), 6);
    ASSERT_EQ(processor->requests.size(), 4u);
    // One id is sent per entry, not per distinct payment, so P-1 appears twice, once for each of
    // its lines.
    EXPECT_EQ(Body(1), "<ReceivePaymentQueryRq><TxnID>P-1</TxnID><TxnID>P-1</TxnID><TxnID>P-2</TxnID>"
                       "</ReceivePaymentQueryRq>");
    EXPECT_EQ(Body(2), "<SalesReceiptQueryRq><TxnID>S-1</TxnID></SalesReceiptQueryRq>");
    EXPECT_EQ(Body(3), "<InvoiceQueryRq><TxnID>I-1</TxnID><IncludeLineItems>true</IncludeLineItems></InvoiceQueryRq>");
    // Both lines of P-1 completed; P-2, not returned, and the journal entry keep what they read.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"P-1|L-1|77|Check", "I-1|IL-2|1001|Visa Card", "J-1||3|",
                                                  "P-1|L-2|77|Check", "S-1||R-5|Cash", "P-2||5|"}));
}

// Deposit is a type text the reader accepts, so GetAll(false) returns both entries and the error
// belongs to the completion alone.
TEST_F(UndepositedFundsTest, ATypeTheCompletionDoesNotHandleStopsItBeforeAnyQuery) {
    const std::string entries = Entry("P-1", "L-1", "ReceivePayment", "1") + Entry("D-1", "", "Deposit", "2");
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs", entries));
    EXPECT_EQ(Master().GetAll(false), 2);
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs", entries));
    const Raised raised = RaisedBy([&] { Master().GetAll(true); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800403F1u);
    EXPECT_EQ(raised.text, "Internal error.  Unknown transaction type.");
    EXPECT_EQ(Master().Count(), 2);
    // The two requests are the two list queries. The received payment stands before the deposit,
    // yet no query was sent for it, so the types of all entries are checked first. The count of 2
    // also shows that a second GetAll replaces the earlier entries.
    EXPECT_EQ(processor->requests.size(), 2u);
}

// The sales receipt comes first in the list and does not need the reader that was set to null.
// Still, just the list query goes out, so the reader is checked before any source is asked for.
TEST_F(UndepositedFundsTest, WithoutTheReceivedPaymentsNothingIsQueriedForCompletion) {
    // This is a static setting of the class, not of one collection, so it reaches the company's
    // collection without passing through it.
    UndepositedFunds::SetReceivePaymentReader(nullptr);
    processor->QueueReply(Answer("ReceivePaymentToDepositQueryRs",
                                 Entry("S-1", "", "SalesReceipt", "4") + Entry("P-1", "L-1", "ReceivePayment", "1")));
    EXPECT_EQ(RaisedBy([&] { Master().GetAll(true); }).number, kInvalidProcedureCall);
    EXPECT_EQ(processor->requests.size(), 1u);
}

}  // namespace
}  // namespace plimbex::test
