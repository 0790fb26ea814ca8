// The item receipt and its collection: the requests by version, the one fixed field and the free
// ones, the vendor and payable-account checks, validation's trimming, the reload on the line
// getters, and the collection's Add, queries and commit.
#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/ItemReceipts.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Adds a way to build a saved receipt from response XML and a shortcut to the company's own
// collection. It is this collection that takes Add; one made on its own refuses it.
class ItemReceiptTest : public InvoiceTest {
protected:
    // Gives a clean receipt with the id R-1 and edit sequence 3; the caller supplies the remaining
    // children. The parsed element ends with this function while the receipt lives on.
    std::shared_ptr<::ItemReceipt> Read(const std::string& children) {
        auto receipt = std::make_shared<::ItemReceipt>();
        Element element("<ItemReceiptRet><TxnID>R-1</TxnID><EditSequence>3</EditSequence>" + children +
                        "</ItemReceiptRet>");
        receipt->FromDom(element.node());
        return receipt;
    }
    ::ItemReceipts& receipts() { return *session().company->ItemReceipts(); }
};

const std::string kSupplyVendor = "<VendorRef><FullName>Supply Co</FullName></VendorRef>";
const std::string kPayables = "<APAccountRef><FullName>Payables</FullName></APAccountRef>";
// The expense line comes before the item line. Quantity and cost are written with seven digits
// before the point and five after it, so 2 becomes 0000002.00000, while amounts have two decimals:
// 2 x 6 gives 12.00. An expense line without a memo still writes the empty element.
const std::string kLines = "<ExpenseLineAdd><AccountRef><FullName>Freight</FullName></AccountRef><Amount>7.25</Amount>"
                           "<Memo></Memo></ExpenseLineAdd><ItemLineAdd><ItemRef><FullName>Widget</FullName></ItemRef>"
                           "<Desc>Widget bought</Desc><Quantity>0000002.00000</Quantity><Cost>0000006.00000</Cost>"
                           "<Amount>12.00</Amount></ItemLineAdd>";

// The expected text covers only the header part; the test adds the link and the lines, which are
// the same in every row.
struct BodyCase {
    const char* name;
    const char* version;  // of the writing; the lets run at 6.0
    std::function<void(::ItemReceipt&)> change;
    std::string expected;
};

class ItemReceiptBodies : public ItemReceiptTest, public ::testing::WithParamInterface<BodyCase> {};

// The same receipt is filled in once and then written under the version of the row. The comparison
// covers the whole request, so the order of the elements counts as well.
TEST_P(ItemReceiptBodies, TheAddBodyIsExact) {
    const BodyCase& c = GetParam();
    // The payable account is not available at 1.1, so the receipt is filled in at 6.0, where all
    // the lets are taken.
    UseSession("6.0");
    ::ItemReceipt receipt;
    receipt.Vendor("Supply Co");
    receipt.APAccount("Payables");
    receipt.TxnDate(Day(2006, 1, 3));
    receipt.LinkedTxns()->Add("PO-1");
    receipt.ExpenseLines()->Add("Freight", Cents(725));
    receipt.ItemLines()->Add("Widget", 2.0f);
    // A null change means that the row writes the receipt as it was filled in above.
    if (c.change) c.change(receipt);
    // Switching only now shows that the version is consulted during writing: at 1.1 the receipt
    // still holds its payable account, but the element is left out.
    UseSession(c.version);
    EXPECT_EQ(AddRequest(receipt), "<ItemReceiptAddRq requestID = \"1\"><ItemReceiptAdd>" + c.expected +
                                       "<LinkToTxnID>PO-1</LinkToTxnID>" + kLines + "</ItemReceiptAdd></ItemReceiptAddRq>");
}

// A number that was never set leaves no element, while one set to "" writes an empty one, so the
// receipt has to remember that it was set. Memo is written even when empty, and an ampersand in it
// is escaped.
INSTANTIATE_TEST_SUITE_P(
    Versions, ItemReceiptBodies,
    ::testing::Values(
        BodyCase{"NoRefNumberUnlessSet", "2.0", nullptr, kSupplyVendor + kPayables + "<TxnDate>2006-01-03</TxnDate><Memo></Memo>"},
        BodyCase{"NoPayableBelow20", "1.1", nullptr, kSupplyVendor + "<TxnDate>2006-01-03</TxnDate><Memo></Memo>"},
        BodyCase{"AnEmptyRefNumberOnceSet", "6.0",
                 [](::ItemReceipt& r) {
                     r.RefNumber("");
                     r.Memo("Dock & yard");
                 },
                 kSupplyVendor + kPayables + "<TxnDate>2006-01-03</TxnDate><RefNumber></RefNumber><Memo>Dock &amp; yard</Memo>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the memo changes, yet the request repeats the vendor, the date, the link and the expense
// line with its id. The total is not sent, and the link goes out as its id alone, without the
// type.
TEST_F(ItemReceiptTest, AModifySendsEveryFieldLinkAndLineAgain) {
    auto receipt = Read(kSupplyVendor + "<TxnDate>2006-01-03</TxnDate><RefNumber>77</RefNumber><TotalAmount>7.25</TotalAmount>"
                        "<LinkedTxn><TxnID>PO-1</TxnID><TxnType>PurchaseOrder</TxnType></LinkedTxn><ExpenseLineRet>"
                        "<TxnLineID>E-1</TxnLineID><AccountRef><FullName>Freight</FullName></AccountRef><Amount>7.25"
                        "</Amount></ExpenseLineRet>");
    receipt->Memo("late");
    EXPECT_EQ(receipt->ObjectState(), pwObjectStateDirty);
    // The number 77 was read and not set, so the request has no RefNumber, though the receipt
    // still answers it afterwards.
    EXPECT_EQ(ModRequest(*receipt),
              "<ItemReceiptModRq requestID = \"1\"><ItemReceiptMod><TxnID>R-1</TxnID><EditSequence>3</EditSequence>" +
                  kSupplyVendor + "<TxnDate>2006-01-03</TxnDate><Memo>late</Memo><LinkToTxnID>PO-1</LinkToTxnID>"
                  "<ExpenseLineMod><TxnLineID>E-1</TxnLineID><AccountRef><FullName>Freight</FullName></AccountRef>"
                  "<Amount>7.25</Amount><Memo></Memo></ExpenseLineMod></ItemReceiptMod></ItemReceiptModRq>");
    EXPECT_EQ(receipt->RefNumber(), "77");
    EXPECT_EQ(receipt->LinkedTxns()->Count(), 1);
    // No response image.
    EXPECT_EQ(RetResponse(*receipt), "<ItemReceiptQueryRs requestID = \"1\"><ItemReceiptRet></ItemReceiptRet></ItemReceiptQueryRs>");
}

// A row runs one let, or in one case a getter, on a new or a loaded receipt. The state is checked
// for both outcomes, the source only for a refusal.
struct ItemReceiptLetCase {
    const char* name;
    const char* version;
    bool loaded;
    std::function<void(::ItemReceipt&)> let;
    std::uint32_t number;  // 0: taken
    const char* source;
    pwEnumObjectState after;
};

class ItemReceiptLets : public ItemReceiptTest, public ::testing::WithParamInterface<ItemReceiptLetCase> {};

TEST_P(ItemReceiptLets, OnlyTheDateIsFixedAndTheReferencesAreChecked) {
    const ItemReceiptLetCase& c = GetParam();
    UseSession(c.version);
    // A loaded receipt starts clean and has a vendor, so both a wrong marking and a lost value
    // would show.
    auto receipt = c.loaded ? Read(kSupplyVendor + "<ItemLineRet><TxnLineID>1</TxnLineID></ItemLineRet>")
                            : std::make_shared<::ItemReceipt>();
    if (c.number == 0) {
        c.let(*receipt);
    } else {
        Raised raised = RaisedBy([&] { c.let(*receipt); });
        EXPECT_EQ(raised.number, comNumber(c.number));
        EXPECT_EQ(raised.source, c.source);
        // A refused let must not have replaced the vendor, which matters most for the row that
        // sets it to an empty name.
        EXPECT_EQ(receipt->Vendor(), c.loaded ? "Supply Co" : "");
    }
    // A taken let makes a loaded receipt dirty but leaves a new one new; a refused one leaves the
    // state alone.
    EXPECT_EQ(receipt->ObjectState(), c.after);
}

// The date is fixed once the receipt is saved, at 1.1 as at 6.0, but free on a new one.
// VendorSaved11 sets the value the receipt already has and still makes it dirty. An empty payable
// account and an account of the wrong kind have different error numbers. The last row calls the
// getter, which 1.1 already refuses.
INSTANTIATE_TEST_SUITE_P(
    Gates, ItemReceiptLets,
    ::testing::Values(
        ItemReceiptLetCase{"DateSaved60", "6.0", true, [](::ItemReceipt& r) { r.TxnDate(InvoiceTest::Day(2006, 1, 4)); }, 0x800403EA,
                "ItemReceipt", pwObjectStateClean},
        ItemReceiptLetCase{"DateSaved11", "1.1", true, [](::ItemReceipt& r) { r.TxnDate(InvoiceTest::Day(2006, 1, 4)); }, 0x800403EA,
                "ItemReceipt", pwObjectStateClean},
        ItemReceiptLetCase{"DateNew", "1.1", false, [](::ItemReceipt& r) { r.TxnDate(InvoiceTest::Day(2006, 1, 4)); }, 0, "",
                pwObjectStateNew},
        ItemReceiptLetCase{"MemoSaved11", "1.1", true, [](::ItemReceipt& r) { r.Memo("x"); }, 0, "", pwObjectStateDirty},
        ItemReceiptLetCase{"RefNumberSaved11", "1.1", true, [](::ItemReceipt& r) { r.RefNumber("x"); }, 0, "", pwObjectStateDirty},
        ItemReceiptLetCase{"VendorSaved11", "1.1", true, [](::ItemReceipt& r) { r.Vendor("Supply Co"); }, 0, "", pwObjectStateDirty},
        ItemReceiptLetCase{"PayablesSaved20", "2.0", true, [](::ItemReceipt& r) { r.APAccount("Payables"); }, 0, "",
                pwObjectStateDirty},
        ItemReceiptLetCase{"EmptyVendor", "6.0", true, [](::ItemReceipt& r) { r.Vendor(""); }, 0x800407D3, "Plimbex:ItemReceipt",
                pwObjectStateClean},
        ItemReceiptLetCase{"EmptyPayables", "6.0", true, [](::ItemReceipt& r) { r.APAccount(""); }, 0x800403F6,
                "Plimbex:ItemReceipt", pwObjectStateClean},
        ItemReceiptLetCase{"BankAsPayables", "6.0", true, [](::ItemReceipt& r) { r.APAccount("Checking"); }, 0x800407F1,
                "Plimbex:ItemReceipt", pwObjectStateClean},
        ItemReceiptLetCase{"PayablesReadBelow20", "1.1", true, [](::ItemReceipt& r) { (void)r.APAccount(); }, 0x800403ED, "Plimbex",
                pwObjectStateClean}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the lines to add, how many of each kind validation should leave, and the errors it should
// report.
struct CheckCase {
    const char* name;
    bool vendor;
    std::vector<std::pair<std::string, std::string>> items;  // item, linked transaction id
    std::vector<std::string> expenses;                       // accounts
    std::int32_t keptItems, keptExpenses;
    // Each error is written as code, field and text with bars between them.
    std::vector<std::string> errors;
};

class ItemReceiptChecks : public ItemReceiptTest, public ::testing::WithParamInterface<CheckCase> {};

// Validation changes the receipt as well as judging it, so the lines are counted after the call.
TEST_P(ItemReceiptChecks, ValidationTrimsTrailingLinesOfBothKinds) {
    const CheckCase& c = GetParam();
    ::ItemReceipt receipt;
    if (c.vendor) receipt.Vendor("Supply Co");
    for (const auto& [item, linked] : c.items) {
        auto line = receipt.ItemLines()->Add(item);
        // A link alone is enough to make a line count as used, even without an item.
        if (!linked.empty()) line->LinkedTxnId(linked);
    }
    for (const auto& account : c.expenses) receipt.ExpenseLines()->Add(account);
    EXPECT_EQ(receipt.Validate(), c.errors.empty());
    EXPECT_EQ(receipt.ItemLines()->Count(), c.keptItems);
    EXPECT_EQ(receipt.ExpenseLines()->Count(), c.keptExpenses);
    EXPECT_EQ(ErrorLines(*receipt.Errors()), c.errors);
}

// Trimming works from the end and stops at the first line in use: Widget and two blanks leave one
// line, but a link on the third line also keeps the blank second. Expense lines without an account
// are all trimmed, and the receipt then fails for having no lines. With neither vendor nor lines
// both errors appear, the vendor's first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemReceiptChecks,
    ::testing::Values(
        CheckCase{"TrailingBlankItemLinesGo", true, {{"Widget", ""}, {"", ""}, {"", ""}}, {}, 1, 0, {}},
        CheckCase{"ALinkedLineKeepsThoseBefore", true, {{"Widget", ""}, {"", ""}, {"", "PO-1"}}, {}, 3, 0, {}},
        CheckCase{"ExpenseLinesWithoutAccount", true, {}, {"", ""}, 0, 0,
                  {"800407E6|2|Transactions must have at least one line item"}},
        CheckCase{"NoVendorNoLines", false, {}, {}, 0, 0,
                  {"800407E8|Vendor|Vendor is required for this type of transaction",
                   "800407E6|0|Transactions must have at least one line item"}}),
    [](const auto& info) { return std::string(info.param.name); });

// This receipt has no vendor and no lines, which a new one could not get past, yet it validates
// because nothing in it was changed. The lines are fetched only when a line getter asks for them.
TEST_F(ItemReceiptTest, ACleanReceiptValidatesWithoutChecksAndReloadsOnlyForItsLines) {
    auto receipt = Read("<LinkedTxn><TxnID>PO-1</TxnID></LinkedTxn>");
    EXPECT_TRUE(receipt->Validate());
    EXPECT_EQ(receipt->LinkedTxns()->Count(), 1);
    // Neither validation nor reading the links has sent anything so far.
    EXPECT_TRUE(processor->requests.empty());
    processor->QueueReply(Reply("<ItemReceiptQueryRs requestID=\"1\" statusCode=\"0\"><ItemReceiptRet><TxnID>R-1</TxnID>"
                                "<ItemLineRet><TxnLineID>I-1</TxnLineID></ItemLineRet></ItemReceiptRet>"
                                "</ItemReceiptQueryRs>"));
    // The first line getter triggers the reload, and the next one uses what it brought, although
    // it asks for the other kind of line. A second request would find no queued answer.
    EXPECT_EQ(receipt->ExpenseLines()->Count(), 0);
    EXPECT_EQ(receipt->ItemLines()->Count(), 1);
    ASSERT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(processor->LastBody(), "<ItemReceiptQueryRq><TxnID>R-1</TxnID><IncludeLineItems>true</IncludeLineItems>"
                                     "</ItemReceiptQueryRq>");
}

// The collection ----------------------------------------------------------------------------------

TEST_F(ItemReceiptTest, AddNeedsQbXml40AndTheMaster) {
    // The version is checked before anything is created: 3.0 is refused and 4.0 is the lowest
    // version taken here.
    UseSession("3.0");
    EXPECT_EQ(RaisedBy([&] { receipts().Add(); }).number, comNumber(0x800403ED));
    UseSession("4.0");
    auto receipt = receipts().Add();
    EXPECT_EQ(receipt->ObjectState(), pwObjectStateNew);
    // Without a date argument the new receipt gets the current day.
    EXPECT_EQ(receipt->TxnDate(), qv::DateValue::today());
    EXPECT_EQ(receipt->Vendor(), "");
    EXPECT_EQ(receipts().Item(1), receipt);
    auto dated = receipts().Add("Supply Co", Day(2006, 1, 3), "", "m");
    EXPECT_EQ(dated->TxnDate(), Day(2006, 1, 3));
    // The empty number argument counts as not given. Calling RefNumber with "" would instead have
    // written an empty element.
    EXPECT_EQ(AddRequest(*dated).find("RefNumber"), std::string::npos);
    QueueNotFound("VendorQueryRs");
    // An unknown vendor gives the same number as an empty one.
    EXPECT_EQ(RaisedBy([&] { receipts().Add("Nobody"); }).number, comNumber(0x800407D3));
    // Only the blank and the dated receipt are in the collection; the one with the unknown vendor
    // was not kept.
    EXPECT_EQ(receipts().Count(), 2);
    ::ItemReceipts own;
    // The session still runs at 4.0, where the company's collection took Add, so the refusal comes
    // from the collection and not from the version.
    Raised refused = RaisedBy([&] { own.Add(); });
    EXPECT_EQ(refused.number, comNumber(0x800403FD));
    EXPECT_EQ(refused.source, "ItemReceipt");
}

// The flag is set once on the collection, but it reaches the request only through some of the
// queries.
TEST_F(ItemReceiptTest, LinkedTransactionsAreAskedForByTheFewQueriesThatTakeThem) {
    receipts().IncludeLinkedTxns(true);
    const std::string linked = "<IncludeLinkedTxns>true</IncludeLinkedTxns>";
    struct Query {
        std::function<void(::ItemReceipts&)> run;
        std::string body;
    };
    // The first four queries carry the linked-transactions element; the date macro, the list of
    // entities and the number range leave it out. One entity by name and a list with the same
    // entity send the same filter and differ only in this.
    const std::vector<Query> queries{
        {[](::ItemReceipts& c) { c.GetAll(false); }, linked},
        {[](::ItemReceipts& c) { c.GetBySingleEntity("Supply Co", false, false); },
         "<EntityFilter><FullName>Supply Co</FullName></EntityFilter>" + linked},
        {[](::ItemReceipts& c) { c.GetBySingleAccount("Payables", false, false, "", qbPaidStatusNotPaidOnly); },
         "<AccountFilter><FullName>Payables</FullName></AccountFilter><PaidStatus>NotPaidOnly</PaidStatus>" + linked},
        {[](::ItemReceipts& c) { c.GetByTxnID("R-5", false); }, "<TxnID>R-5</TxnID>" + linked},
        {[](::ItemReceipts& c) { c.GetByDateMacro(LastMonth, false); },
         "<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>"},
        {[](::ItemReceipts& c) { c.GetByEntity(std::vector<std::string>{"Supply Co"}, false, false); },
         "<EntityFilter><FullName>Supply Co</FullName></EntityFilter>"},
        {[](::ItemReceipts& c) { c.GetByRefNumber("1", "2", false); },
         "<RefNumberRangeFilter><FromRefNumber>1</FromRefNumber><ToRefNumber>2</ToRefNumber></RefNumberRangeFilter>"},
    };
    for (const auto& query : queries) {
        // Each run uses up one answer, so an empty but successful one is queued every time.
        processor->QueueReply(Reply("<ItemReceiptQueryRs requestID=\"1\" statusCode=\"0\"/>"));
        query.run(receipts());
        EXPECT_EQ(processor->LastBody(), "<ItemReceiptQueryRq>" + query.body + "</ItemReceiptQueryRq>");
    }
    // The reload of a receipt read without lines asks for them too.
    processor->QueueReply(Reply("<ItemReceiptQueryRs requestID=\"1\" statusCode=\"0\"><ItemReceiptRet><TxnID>R-1"
                                "</TxnID></ItemReceiptRet></ItemReceiptQueryRs>"));
    // This receipt was read on its own and is not a member of the collection, and its reload still
    // follows the collection's flag.
    Read("")->ItemLines();
    EXPECT_EQ(processor->LastBody(), "<ItemReceiptQueryRq><TxnID>R-1</TxnID><IncludeLineItems>true</IncludeLineItems>" +
                                         linked + "</ItemReceiptQueryRq>");
}

// Of three members one is accepted, one fails validation and is not sent, and one is rejected by
// the answer. Every outcome must reach its own member, although Commit raises an error at the end.
TEST_F(ItemReceiptTest, ACommitSendsTheValidMembersAndReadsEveryAnswer) {
    UseSession("4.0");
    auto first = receipts().Add("Supply Co");
    first->ItemLines()->Add("Widget");
    first->ItemLines()->Add();  // trimmed before the request is written
    // With no vendor and no lines this member fails validation.
    auto invalid = receipts().Add();
    auto third = receipts().Add("Supply Co");
    third->ExpenseLines()->Add("Freight", Cents(100));
    // The answers carry request ids 1 and 3. These are positions in the collection, not a running
    // count of what was sent, so an answer finds its member even when one was skipped.
    processor->QueueReply(Reply("<ItemReceiptAddRs requestID=\"1\" statusCode=\"0\"><ItemReceiptRet><TxnID>R-1</TxnID>"
                                "<ItemLineRet><TxnLineID>I</TxnLineID></ItemLineRet></ItemReceiptRet></ItemReceiptAddRs>"
                                "<ItemReceiptAddRs requestID=\"3\" statusCode=\"3000\" statusMessage=\"Closed &amp; locked\"/>"));
    // The error is raised after all answers have been read, which is why the first receipt is
    // clean and has its id below.
    Raised raised = RaisedBy([&] { receipts().Commit(); });
    EXPECT_EQ(raised.number, comNumber(0x800403FF));
    EXPECT_EQ(raised.source, "ItemReceipt");
    const std::string& sent = processor->requests.back();
    EXPECT_EQ(sent.find("<ItemReceiptAddRq requestID = \"2\">"), std::string::npos);
    // Two item lines side by side would mean that the blank one had been sent too.
    EXPECT_EQ(sent.find("</ItemLineAdd><ItemLineAdd>"), std::string::npos);
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(first->TxnId(), "R-1");
    // The key given by Add stays the same, although the receipt now has a transaction id.
    EXPECT_EQ(first->CollectionKey(), "1");
    // The collection's list gives the position of each failed member and tells failed validation
    // from failed commit; the details are in the member's own errors.
    EXPECT_EQ(ErrorLines(*receipts().Errors()),
              (std::vector<std::string>{"800403F3|2|Indicated object failed validation.  Check object's errors for details.",
                                        "800403FA|3|Indicated object failed commit.  Check object's errors for details."}));
    EXPECT_EQ(ErrorLines(*third->Errors()), std::vector<std::string>{"800403E9|QuickBooks: |Closed & locked"});
    // Only changed lines make a clean receipt worth sending, and then whole.
    session().errorMode = false;
    // The higher position goes first, so that removing it does not shift the one removed next.
    receipts().Remove(3);
    receipts().Remove(2);
    const auto count = processor->requests.size();
    // The remaining receipt is clean, so Commit returns 0 without sending a request.
    EXPECT_EQ(receipts().Commit(), 0);
    EXPECT_EQ(processor->requests.size(), count);
    // Only a line changes here, not a field of the receipt itself, and that must be enough for the
    // receipt to be sent.
    first->ItemLines()->Item(1)->Amount(Cents(500));
    processor->QueueReply(Reply("<ItemReceiptModRs requestID=\"1\" statusCode=\"0\"><ItemReceiptRet><TxnID>R-1</TxnID>"
                                "</ItemReceiptRet></ItemReceiptModRs>"));
    EXPECT_EQ(receipts().Commit(first), 0);
    // The vendor is still sent although the answer to the first commit did not name it, so fields
    // missing from an answer keep their values. The edit sequence is empty because that answer had
    // none. The comparison stops at the date, which is the day of the run.
    EXPECT_NE(processor->LastBody().find("<ItemReceiptModRq requestID = \"1\"><ItemReceiptMod><TxnID>R-1</TxnID>"
                                         "<EditSequence></EditSequence>" + kSupplyVendor + "<TxnDate>"),
              std::string::npos);
}

}  // namespace
}  // namespace plimbex::test
