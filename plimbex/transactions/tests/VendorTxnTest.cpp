// The bill and the vendor credit: their requests, the bill's due date and discount, the payable
// account, the amount of item and expense lines, the lines reload and their checks.
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/Bill.h"
#include "plimbex/transactions/VendorCredit.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Adds typed reading to the invoice fixture. The suites below derive from it or use it directly,
// and reach the session, the queued processor and the request helpers through InvoiceTest.
class VendorTxnTest : public InvoiceTest {
protected:
    // Builds an entity from a Ret fragment as if it came in a reply, handing the fragment's root
    // straight to FromDom. It sends no request itself, which the reload test relies on when it
    // expects one request in all.
    template <class T>
    std::shared_ptr<T> Read(const std::string& ret) {
        auto txn = std::make_shared<T>();
        Element element(ret);
        txn->FromDom(element.node());
        return txn;
    }
};

// One add request under one session version. The flag picks VendorCredit over Bill, and expected
// is a std::string because most of the text is joined with kExpense at run time.
struct VendorTxnDocumentCase {
    const char* name;
    const char* version;
    bool credit;
    std::string expected;
};

class VendorDocuments : public VendorTxnTest, public ::testing::WithParamInterface<VendorTxnDocumentCase> {};

// Sets the same fields on both types and compares the whole request text, so a missing, extra or
// misplaced element fails the case. The session must be chosen before the transaction and its
// lines are made, since an expense line looks at the edition in its constructor.
TEST_P(VendorDocuments, TheAddRequestIsExactAtEachGate) {
    const VendorTxnDocumentCase& c = GetParam();
    UseSession(c.version);
    std::shared_ptr<VendorTxnEntity> txn;
    if (c.credit) txn = std::make_shared<::VendorCredit>();
    else txn = std::make_shared<::Bill>();
    // The vendor brings its terms along, so the bills send Net30 though no case sets it. With the
    // date set next, 2006-01-03 plus 30 days gives the expected due date 2006-02-02.
    txn->Vendor("Supply Co");
    txn->TxnDate(Day(2006, 1, 3));
    // Below 2.0 this setter raises, so the 1.1 case leaves it out and expects no APAccountRef.
    if (session().qbXMLVersionNumber >= qbVersion(2)) txn->APAccount("Payables");
    // The ampersand shows that text is escaped on the way out: the request must hold &amp;.
    txn->Memo("Paper & ink");
    txn->ExpenseLines()->Add("Freight", Cents(725));
    if (session().isNonUS) txn->Tax1TotalTotal(Cents(50));
    EXPECT_EQ(AddRequest(*txn), c.expected);
}

// The line that Add("Freight", Cents(725)) produces in each case. The memo was never given, yet
// its empty element is still expected; customer, class and billable status are unset and leave
// nothing behind.
const std::string kExpense = "<ExpenseLineAdd><AccountRef><FullName>Freight</FullName></AccountRef><Amount>7.25</Amount>"
                             "<Memo></Memo></ExpenseLineAdd>";

// The cases differ where version, edition and type matter. Credits carry neither DueDate nor
// TermsRef, Tax1Total shows up in the UK and CA cases, and the UK bill also sends
// AmountIncludesVAT as 0 without the test setting it.
INSTANTIATE_TEST_SUITE_P(
    Gates, VendorDocuments,
    ::testing::Values(
        VendorTxnDocumentCase{"Bill11", "1.1", false,
                     "<BillAddRq requestID = \"1\"><BillAdd><VendorRef><FullName>Supply Co</FullName></VendorRef><TxnDate>"
                     "2006-01-03</TxnDate><DueDate>2006-02-02</DueDate><TermsRef><FullName>Net30</FullName></TermsRef>"
                     "<Memo>Paper &amp; ink</Memo>" + kExpense + "</BillAdd></BillAddRq>"},
        VendorTxnDocumentCase{"Bill20", "2.0", false,
                     "<BillAddRq requestID = \"1\"><BillAdd><VendorRef><FullName>Supply Co</FullName></VendorRef>"
                     "<APAccountRef><FullName>Payables</FullName></APAccountRef><TxnDate>2006-01-03</TxnDate><DueDate>"
                     "2006-02-02</DueDate><TermsRef><FullName>Net30</FullName></TermsRef><Memo>Paper &amp; ink</Memo>" +
                         kExpense + "</BillAdd></BillAddRq>"},
        VendorTxnDocumentCase{"BillUK20", "UK2.0", false,
                     "<BillAddRq requestID = \"1\"><BillAdd><VendorRef><FullName>Supply Co</FullName></VendorRef>"
                     "<APAccountRef><FullName>Payables</FullName></APAccountRef><TxnDate>2006-01-03</TxnDate><DueDate>"
                     "2006-02-02</DueDate><TermsRef><FullName>Net30</FullName></TermsRef><Memo>Paper &amp; ink</Memo>" +
                         kExpense + "<Tax1Total>0.50</Tax1Total><AmountIncludesVAT>0</AmountIncludesVAT></BillAdd>"
                         "</BillAddRq>"},
        VendorTxnDocumentCase{"Credit20", "2.0", true,
                     "<VendorCreditAddRq requestID = \"1\"><VendorCreditAdd><VendorRef><FullName>Supply Co</FullName>"
                     "</VendorRef><APAccountRef><FullName>Payables</FullName></APAccountRef><TxnDate>2006-01-03"
                     "</TxnDate><Memo>Paper &amp; ink</Memo>" + kExpense + "</VendorCreditAdd></VendorCreditAddRq>"},
        VendorTxnDocumentCase{"CreditCA30", "CA3.0", true,
                     "<VendorCreditAddRq requestID = \"1\"><VendorCreditAdd><VendorRef><FullName>Supply Co</FullName>"
                     "</VendorRef><APAccountRef><FullName>Payables</FullName></APAccountRef><TxnDate>2006-01-03"
                     "</TxnDate><Memo>Paper &amp; ink</Memo>" + kExpense + "<Tax1Total>0.50</Tax1Total>"
                     "</VendorCreditAdd></VendorCreditAddRq>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The terms and transaction date go in, and due is what the bill must then answer.
struct VendorTxnDueCase {
    const char* name;
    const char* terms;  // "" for none
    qv::DateValue txnDate, due;
};

class BillDueDates : public VendorTxnTest, public ::testing::WithParamInterface<VendorTxnDueCase> {};

// Checks that setting the transaction date works the due date out again from the terms, replacing
// a date set by hand.
TEST_P(BillDueDates, TheDueDateFollowsDateAndTerms) {
    const VendorTxnDueCase& c = GetParam();
    ::Bill bill;
    // Before anything is set, a new bill is due ten days from today.
    EXPECT_EQ(bill.DueDate(), qv::DateValue::today().addDays(10));
    if (*c.terms) bill.Terms(c.terms);
    // A date that no case expects: if TxnDate left the due date alone, 2001-01-01 would remain and
    // the comparison would fail.
    bill.DueDate(Day(2001, 1, 1));
    bill.TxnDate(c.txnDate);
    EXPECT_EQ(bill.DueDate(), c.due);
}

// Without terms the bill falls due 10 days on, March 10 to 20. Net30 counts 30 days, March 10 to
// April 9. Tenth picks the 10th of a month: from March 20 the next month's, from March 12 the same
// month's, even though that lies before the transaction date, and from December 20 it crosses into
// January 2006.
INSTANTIATE_TEST_SUITE_P(
    Terms, BillDueDates,
    ::testing::Values(VendorTxnDueCase{"NoTerms", "", InvoiceTest::Day(2005, 3, 10), InvoiceTest::Day(2005, 3, 20)},
                      VendorTxnDueCase{"Standard", "Net30", InvoiceTest::Day(2005, 3, 10), InvoiceTest::Day(2005, 4, 9)},
                      VendorTxnDueCase{"NextMonth", "Tenth", InvoiceTest::Day(2005, 3, 20), InvoiceTest::Day(2005, 4, 10)},
                      VendorTxnDueCase{"ThisMonth", "Tenth", InvoiceTest::Day(2005, 3, 12), InvoiceTest::Day(2005, 3, 10)},
                      VendorTxnDueCase{"NextYear", "Tenth", InvoiceTest::Day(2005, 12, 20), InvoiceTest::Day(2006, 1, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the bill's derived values from empty to filled. With no terms there is no discount and
// its date is the null date; both appear once the vendor supplies terms.
TEST_F(VendorTxnTest, TheBillsDiscountAndAmountFollowItsLinesAndTerms) {
    ::Bill bill;
    EXPECT_EQ(bill.DiscountAmount(), Cents(0));
    EXPECT_EQ(bill.DiscountDate(), ModConvertDtypes::NullDate());
    bill.ItemLines()->Add("Consult");
    bill.ExpenseLines()->Add("Freight", Cents(6000));
    // The expense gives 60.00, so the item line must have taken the other 40.00 from the Consult
    // item itself.
    EXPECT_EQ(bill.AmountDue(), Cents(10000));
    bill.Vendor("Supply Co");
    EXPECT_EQ(bill.Terms(), "Net30");
    EXPECT_EQ(bill.VendorObject()->Name(), "Supply Co");
    // 2.00 is 2 percent of the 100.00 due, so the expense line counts towards the discount as well
    // as the item line.
    EXPECT_EQ(bill.DiscountAmount(), Cents(200));
    EXPECT_EQ(bill.DiscountDate(), qv::DateValue::today().addDays(10));
    ::VendorCredit credit;
    // An amount set on the line takes the place of the one from the item: 12.50 plus 7.25 makes
    // 19.75.
    credit.ItemLines()->Add("Consult")->Amount(Cents(1250));
    credit.ExpenseLines()->Add("Freight", Cents(725));
    EXPECT_EQ(credit.Amount(), Cents(1975));
}

// One bill is kept across the change of session, which shows that the version is looked up at each
// call and not remembered from construction.
TEST_F(VendorTxnTest, ThePayableAccountIsCheckedBeforeTheGate) {
    UseSession("1.1");
    ::Bill bill;
    EXPECT_EQ(RaisedBy([&] { bill.APAccount("Payables"); }).number, comNumber(0x800403ED));
    EXPECT_EQ(RaisedBy([&] { bill.IsPaid(); }).number, comNumber(0x800403ED));
    UseSession("2.0");
    // From 2.0 on the name itself is judged, and an empty name and an account of another type
    // raise different numbers.
    Raised empty = RaisedBy([&] { bill.APAccount(""); });
    EXPECT_EQ(empty.number, comNumber(0x800403F6));
    EXPECT_EQ(empty.source, "Plimbex:Bill");
    Raised other = RaisedBy([&] { bill.APAccount("Receivables"); });
    EXPECT_EQ(other.number, comNumber(0x800407F1));
    EXPECT_EQ(other.text, "Account type must be Accounts Payable");
    EXPECT_EQ(RaisedBy([&] { bill.Vendor(""); }).number, comNumber(0x800407D3));
    // The refusals before this leave the bill usable: a payable account is still accepted and read
    // back.
    bill.APAccount("Payables");
    EXPECT_EQ(bill.APAccount(), "Payables");
}

// Blank item and expense lines do not satisfy the rule that a transaction needs a line. A linked
// transaction does so for a bill, with the blank lines still present, but not for a vendor credit.
TEST_F(VendorTxnTest, ValidationCountsItemExpenseAndLinkedLines) {
    ::Bill bill;
    bill.Vendor("Supply Co");
    bill.ItemLines()->Add();
    bill.ExpenseLines()->Add();
    EXPECT_FALSE(bill.Validate());
    EXPECT_EQ(ErrorLines(*bill.Errors()),
              std::vector<std::string>{"800407E6|1|Transactions must have at least one line item"});
    bill.LinkedTxns()->Add("P-1");
    EXPECT_TRUE(bill.Validate());
    ::VendorCredit credit;
    credit.LinkedTxns()->Add("P-1");
    EXPECT_FALSE(credit.Validate());
    // Both problems are reported by one Validate, the missing vendor first. The parentheses round
    // the expected vector keep its commas from splitting the macro's arguments.
    EXPECT_EQ(ErrorLines(*credit.Errors()),
              (std::vector<std::string>{"800407E8|Vendor|Vendor is required for this type of transaction",
                                        "800407E6|0|Transactions must have at least one line item"}));
}

// A bill whose reply held no lines fetches them when they are first asked for. The custom field in
// the fragment does not count as a line and so does not prevent the reload.
TEST_F(VendorTxnTest, ABillReadWithoutLinesReloadsOnItsExpenseLines) {
    auto bill = Read<::Bill>("<BillRet><TxnID>B-1</TxnID><Memo>old</Memo><DataExtRet><OwnerID>0</OwnerID>"
                             "<DataExtName>Color</DataExtName><DataExtValue>Red</DataExtValue></DataExtRet></BillRet>");
    // Must be queued before ExpenseLines is called, because that call sends the query.
    processor->QueueReply(Reply("<BillQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage="
                                "\"Status OK\"><BillRet><TxnID>B-1</TxnID><ExpenseLineRet><TxnLineID>E-1</TxnLineID>"
                                "<AccountRef><FullName>Freight</FullName></AccountRef><Amount>7.25</Amount>"
                                "</ExpenseLineRet></BillRet></BillQueryRs>"));
    EXPECT_EQ(bill->ExpenseLines()->Count(), 1);
    // The second call must answer from the lines already loaded; the request count below proves
    // it.
    EXPECT_EQ(bill->ExpenseLines()->Count(), 1);
    EXPECT_EQ(processor->requests.size(), 1u);
    // The reloaded bill has no Memo element, and the memo read earlier must survive it.
    EXPECT_EQ(bill->Memo(), "old");
}

// Most of the interest is in the contrast after saving: Memo is refused, AmountIncludesVAT is
// accepted and turns the credit Dirty, and a modify request still cannot be built.
TEST_F(VendorTxnTest, ASavedVendorCreditTakesOnlyItsFreeFieldsAndRefusesItsModify) {
    UseSession("6.0");
    auto credit = Read<::VendorCredit>("<VendorCreditRet><TxnID>V-1</TxnID><OpenAmount>25.00</OpenAmount><Tax1Total>3.00"
                                       "</Tax1Total><ItemLineRet><TxnLineID>1</TxnLineID></ItemLineRet></VendorCreditRet>");
    EXPECT_EQ(credit->OpenAmount(), Cents(2500));
    EXPECT_EQ(RaisedBy([&] { credit->Memo("new"); }).number, comNumber(0x800403EA));
    credit->AmountIncludesVAT(true);
    EXPECT_EQ(credit->ObjectState(), pwObjectStateDirty);
    Raised raised = RaisedBy([&] { ModRequest(*credit); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.text, "ModRq not supported");
    // Switches to a Canadian session before asking for the tax total. The answer is zero although
    // the fragment held 3.00, so the value is not taken from a reply.
    UseSession("CA3.0");
    EXPECT_EQ(credit->Tax1TotalTotal(), Cents(0));
}

// Covers a bill's modify request and then a round trip through its Ret image.
TEST_F(VendorTxnTest, TheBillsModifyLinksItsTransactionsAndItsImageReadsBack) {
    UseSession("2.1");
    auto bill = Read<::Bill>("<BillRet><TxnID>B-1</TxnID><EditSequence>2</EditSequence><VendorRef><FullName>Supply Co"
                             "</FullName></VendorRef><TxnDate>2006-01-03</TxnDate><DueDate>2006-01-13</DueDate>"
                             "<AmountDue>7.25</AmountDue><LinkedTxn><TxnID>P-1</TxnID><TxnType>PurchaseOrder</TxnType>"
                             "</LinkedTxn><ExpenseLineRet><TxnLineID>E-1</TxnLineID><AccountRef><FullName>Freight"
                             "</FullName></AccountRef><Amount>7.25</Amount></ExpenseLineRet></BillRet>");
    // The memo is the one change, yet the modify repeats vendor, dates and expense line. The
    // linked transaction that was read goes back as LinkToTxnID, and AmountDue is not sent.
    bill->Memo("paid");
    EXPECT_EQ(ModRequest(*bill),
              "<BillModRq requestID = \"1\"><BillMod><TxnID>B-1</TxnID><EditSequence>2</EditSequence><VendorRef>"
              "<FullName>Supply Co</FullName></VendorRef><TxnDate>2006-01-03</TxnDate><DueDate>2006-01-13</DueDate>"
              "<Memo>paid</Memo><LinkToTxnID>P-1</LinkToTxnID><ExpenseLineMod><TxnLineID>E-1</TxnLineID><AccountRef>"
              "<FullName>Freight</FullName></AccountRef><Amount>7.25</Amount><Memo></Memo></ExpenseLineMod></BillMod>"
              "</BillModRq>");
    const std::string image = RetResponse(*bill);
    Element element(image);
    auto read = std::make_shared<::Bill>();
    // The image wraps the Ret in an outer element, so its first child is passed here, where Read
    // would pass the root.
    read->FromDom(element.node().first_child());
    EXPECT_EQ(RetResponse(*read), image);
    // Checked apart from the image, because two equal images would not reveal an amount that both
    // of them lacked.
    EXPECT_EQ(read->AmountDue(), Cents(725));
}

}  // namespace
}  // namespace plimbex::test
