// The inventory adjustment: its lets on New and saved adjustments, its checked references, its
// add body (account first), its reply, and its validation, which does not check a saved
// adjustment again.
#include "plimbex/transactions/InventoryAdjustment.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Builds adjustments in both states the tests compare: new ones made directly, and saved ones made
// by Read.
class InventoryAdjustmentTest : public InvoiceTest {
public:
    // With West in the class list, tests can set that class with no reply queued; a class outside
    // the list, such as East, needs one.
    void SetUp() override {
        InvoiceTest::SetUp();
        AddList(pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", "West");
    }
    // Returns a clean adjustment with the id IA-1, as if it had come from a query. The children
    // are pasted in as XML, so callers escape their own text, as in "Ann &amp; Co".
    std::shared_ptr<::InventoryAdjustment> Read(const std::string& children) {
        auto adjustment = std::make_shared<::InventoryAdjustment>();
        Element element("<InventoryAdjustmentRet><TxnID>IA-1</TxnID><EditSequence>7</EditSequence>" + children +
                        "</InventoryAdjustmentRet>");
        adjustment->FromDom(element.node());
        return adjustment;
    }
    // The item look-up of a new line: Widget, ten on hand at 2.
    void QueueWidget() {
        // One call serves one added line. A test that adds two lines to Widget has to queue two
        // replies.
        processor->QueueReply(Reply("<ItemQueryRs statusCode=\"0\" statusMessage=\"OK\"><ItemInventoryRet><ListID>I-W"
                                    "</ListID><Name>Widget</Name><FullName>Widget</FullName><QuantityOnHand>10"
                                    "</QuantityOnHand><AverageCost>2</AverageCost></ItemInventoryRet></ItemQueryRs>"));
    }
    // What a Widget line with a difference of 5 and no value difference writes. Tests that compare
    // whole requests must add exactly that line.
    static constexpr const char* kWidgetLine = "<InventoryAdjustmentLineAdd><ItemRef><FullName>Widget</FullName>"
                                               "</ItemRef><QuantityAdjustment><QuantityDifference>0000005.00000"
                                               "</QuantityDifference></QuantityAdjustment></InventoryAdjustmentLineAdd>";
};

// The name also becomes the suffix of the generated test's name, so it must be unique in the list
// and hold only letters, digits or underscores.
struct FixedLet {
    const char* name;
    std::function<void(::InventoryAdjustment&)> let;
};

class InventoryAdjustmentFixed : public InventoryAdjustmentTest, public ::testing::WithParamInterface<FixedLet> {};

// The same let runs on a new adjustment, which must take it and stay New, and then on a saved one
// under two versions.
TEST_P(InventoryAdjustmentFixed, ANewAdjustmentTakesTheLetAndASavedOneRefusesIt) {
    ::InventoryAdjustment fresh;
    GetParam().let(fresh);
    EXPECT_EQ(fresh.ObjectState(), pwObjectStateNew);
    for (const char* version : {"2.0", "6.0"}) {
        UseSession(version);
        auto saved = Read("<TxnDate>2006-01-02</TxnDate><RefNumber>R</RefNumber><AccountRef><FullName>Freight"
                          "</FullName></AccountRef><ClassRef><FullName>West</FullName></ClassRef>");
        Raised raised = RaisedBy([&] { GetParam().let(*saved); });
        EXPECT_EQ(raised.number, comNumber(0x800403EA)) << version;
        EXPECT_EQ(raised.source, "InventoryAdjustment");
        EXPECT_EQ(raised.text, "Field cannot be modified");
        // All the fields are compared after each let, not just the one it aimed at, so a let that
        // stored its value before raising would be noticed. The customer stays empty because the
        // reply had none.
        EXPECT_EQ(saved->ObjectState(), pwObjectStateClean);
        EXPECT_EQ(saved->RefNumber(), "R");
        EXPECT_EQ(saved->Account(), "Freight");
        EXPECT_EQ(saved->Class(), "West");
        EXPECT_EQ(saved->Customer(), "");
        EXPECT_EQ(saved->TxnDate(), Day(2006, 1, 2));
    }
}

// The values differ from those in the saved reply, so a let that got through would show. Clearing
// the class is also a change, and is refused like the others.
INSTANTIATE_TEST_SUITE_P(
    Lets, InventoryAdjustmentFixed,
    ::testing::Values(FixedLet{"TxnDate", [](::InventoryAdjustment& a) { a.TxnDate(InvoiceTest::Day(2007, 1, 2)); }},
                      FixedLet{"RefNumber", [](::InventoryAdjustment& a) { a.RefNumber("X"); }},
                      FixedLet{"Account", [](::InventoryAdjustment& a) { a.Account("Checking"); }},
                      FixedLet{"Class", [](::InventoryAdjustment& a) { a.Class(""); }},
                      FixedLet{"Customer", [](::InventoryAdjustment& a) { a.Customer("Bare"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// These three lets are accepted after saving but do not make the adjustment dirty.
TEST_F(InventoryAdjustmentTest, MemoTxnNumberAndKeyAreFreeInEveryState) {
    auto saved = Read("<Memo>m</Memo>");
    saved->Memo("new");
    saved->TxnNumber(12);
    saved->CollectionKey("any text");
    EXPECT_EQ(saved->Memo(), "new");
    EXPECT_EQ(saved->TxnNumber(), 12);
    EXPECT_EQ(saved->CollectionKey(), "any text");
    EXPECT_EQ(saved->ObjectState(), pwObjectStateClean);
    // The customer is looked up before the gate.
    QueueNotFound("CustomerQueryRs");
    // The number is the one for an unknown customer, not the 0x800403EA a saved adjustment gives
    // for a known one. Swapping the two checks would change what callers see.
    EXPECT_EQ(RaisedBy([&] { saved->Customer("Nobody"); }).number, comNumber(0x800407E2));
}

// An empty text means something different to each reference: Account refuses it, Customer ignores
// it and keeps the old name, and Class is cleared by it.
TEST_F(InventoryAdjustmentTest, ReferencesAreCheckedAsEachOneSays) {
    ::InventoryAdjustment adjustment;
    Raised raised = RaisedBy([&] { adjustment.Account(""); });
    EXPECT_EQ(raised.number, comNumber(0x800407E3));
    EXPECT_EQ(raised.source, "Plimbex:InventoryAdjustment");
    EXPECT_EQ(raised.text, "Invalid account specified");
    adjustment.Account("Freight");
    QueueNotFound("AccountQueryRs");
    EXPECT_EQ(RaisedBy([&] { adjustment.Account("Nowhere"); }).number, comNumber(0x800407E3));
    // The failed look-up must not have replaced the earlier account.
    EXPECT_EQ(adjustment.Account(), "Freight");
    adjustment.Customer("Bare");
    adjustment.Customer("");
    // Still the name set before the empty one.
    EXPECT_EQ(adjustment.Customer(), "Bare");
    adjustment.Class("West");
    QueueNotFound("ClassQueryRs");
    raised = RaisedBy([&] { adjustment.Class("East"); });
    EXPECT_EQ(raised.number, comNumber(0x800407DD));
    EXPECT_EQ(raised.text, "Class code does not exist");
    adjustment.Class("");
    EXPECT_EQ(adjustment.Class(), "");
}

// Two requests are made from one adjustment, first with the fewest fields and then with all of
// them, to show which elements are optional. Only the empty memo is written without having been
// set.
TEST_F(InventoryAdjustmentTest, TheAddBodyStartsWithTheAccountAndWritesTheMemoAlways) {
    ::InventoryAdjustment adjustment;
    EXPECT_EQ(adjustment.TxnDate(), qv::DateValue::today());
    adjustment.Account("Postage & Mail");
    // Replaces the default of today's date, because the whole request text is compared below.
    adjustment.TxnDate(Day(2006, 1, 3));
    QueueWidget();
    adjustment.Lines()->Add("Widget", 5.0f);
    EXPECT_EQ(AddRequest(adjustment),
              std::string("<InventoryAdjustmentAddRq requestID = \"1\"><InventoryAdjustmentAdd><AccountRef><FullName>"
                          "Postage &amp; Mail</FullName></AccountRef><TxnDate>2006-01-03</TxnDate><Memo></Memo>") +
                  kWidgetLine + "</InventoryAdjustmentAdd></InventoryAdjustmentAddRq>");
    // The lets are called in an order unlike that of the elements, where RefNumber, CustomerRef
    // and ClassRef come before Memo. The body's order is fixed and does not follow the calls.
    adjustment.RefNumber("R <1>");
    adjustment.Customer("Ann & Co");
    adjustment.Class("West");
    // The bytes C3 A9 are the UTF-8 form of the character 233, and the request carries it as
    // &#233; instead of raw bytes.
    adjustment.Memo("Count \xC3\xA9t\xC3\xA9");
    // Set, but absent from the request below: the transaction number is not part of an add.
    adjustment.TxnNumber(9);
    // No second item reply is queued, so writing the line again works from the figures taken when
    // it was added.
    EXPECT_EQ(AddRequest(adjustment),
              std::string("<InventoryAdjustmentAddRq requestID = \"1\"><InventoryAdjustmentAdd><AccountRef><FullName>"
                          "Postage &amp; Mail</FullName></AccountRef><TxnDate>2006-01-03</TxnDate><RefNumber>R &lt;1&gt;"
                          "</RefNumber><CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef><ClassRef><FullName>"
                          "West</FullName></ClassRef><Memo>Count &#233;t&#233;</Memo>") +
                  kWidgetLine + "</InventoryAdjustmentAdd></InventoryAdjustmentAddRq>");
    // There is no Mod form at all, so the error comes even for an adjustment that was never saved.
    Raised raised = RaisedBy([&] { ModRequest(adjustment); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: InventoryAdjustment");
    EXPECT_EQ(raised.text, "ModRq not supported");
}

// The children come in another order than the add body uses, mixed with elements such as Surprise
// that must not stop the read. Names are taken from the reply as they are: the account Shrink
// needs no look-up.
TEST_F(InventoryAdjustmentTest, AReplyIsReadWholeAndKeysTheAdjustment) {
    auto adjustment = Read("<TxnNumber>3</TxnNumber><TimeModified>2006-01-04T09:00:00</TimeModified><TxnDate>2006-01-02"
                           "</TxnDate><AccountRef><ListID>A-9</ListID><FullName>Shrink</FullName></AccountRef>"
                           "<CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef><RefNumber>R</RefNumber>"
                           "<Memo>m &amp; n</Memo><InventoryAdjustmentLineRet><TxnLineID>L-1</TxnLineID><ItemRef>"
                           "<FullName>Widget</FullName></ItemRef></InventoryAdjustmentLineRet><UserData>u</UserData>"
                           "<Surprise>1</Surprise>");
    EXPECT_EQ(adjustment->ObjectState(), pwObjectStateClean);
    // Reading sets the key to the TxnID, which is how a collection can find the adjustment later.
    EXPECT_EQ(adjustment->CollectionKey(), "IA-1");
    EXPECT_EQ(adjustment->Account(), "Shrink");
    EXPECT_EQ(adjustment->Customer(), "Ann & Co");
    EXPECT_EQ(adjustment->Memo(), "m & n");
    EXPECT_EQ(adjustment->TxnNumber(), 3);
    EXPECT_EQ(adjustment->TimeModified(), *qv::DateValue::fromParts(2006, 1, 4, 9, 0, 0));
    ASSERT_EQ(adjustment->Lines()->Count(), 1);
    EXPECT_EQ(adjustment->Lines()->Item(1)->TxnLineId(), "L-1");
    // The Ret form is an empty element even for a fully loaded adjustment, so it cannot be used to
    // copy one.
    EXPECT_EQ(RetResponse(*adjustment),
              "<InventoryAdjustmentQueryRs requestID = \"1\"><InventoryAdjustmentRet></InventoryAdjustmentRet>"
              "</InventoryAdjustmentQueryRs>");
    // A second reply replaces the lines.
    Element again("<InventoryAdjustmentRet><TxnID>IA-2</TxnID></InventoryAdjustmentRet>");
    // The second reply has no lines and a new id. The count of zero shows the old line was dropped
    // and not merged, and the key moves on to IA-2.
    adjustment->LoadFromDom(again.node());
    EXPECT_EQ(adjustment->Lines()->Count(), 0);
    EXPECT_EQ(adjustment->CollectionKey(), "IA-2");
}

// Each entry of ErrorLines reads number, field and text, parted by bars.
TEST_F(InventoryAdjustmentTest, ANewAdjustmentNeedsALineAndASavedOneIsNotCheckedAgain) {
    ::InventoryAdjustment adjustment;
    EXPECT_FALSE(adjustment.Validate());
    EXPECT_EQ(ErrorLines(*adjustment.Errors()),
              std::vector<std::string>{"800407E6|Lines|Transactions must have at least one line item"});
    QueueWidget();
    adjustment.Lines()->Add("Widget", 5.0f);
    EXPECT_TRUE(adjustment.Validate());
    // The error from the first Validate is gone, so each call starts its list afresh.
    EXPECT_EQ(adjustment.Errors()->Count(), 0);
    // Read without its lines, it is sent no more, so it has nothing to fail.
    auto saved = Read("<AccountRef><FullName>Freight</FullName></AccountRef>");
    EXPECT_TRUE(saved->Validate());
}

}  // namespace
}  // namespace plimbex::test
