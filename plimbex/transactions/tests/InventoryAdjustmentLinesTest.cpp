/*
 * Checks how inventory adjustment lines use the figures of the item they name, how they are read
 * and refused, and the single-precision product behind their arithmetic. Adding a line looks the
 * item up, so a reply with its quantity on hand and average cost is queued first. Those figures,
 * with the differences passed to Add, then decide whether a quantity or a value adjustment is
 * written. Lines read from a reply take another path and are not written again.
 */
#include "plimbex/items/RegisterItems.h"
#include "plimbex/transactions/LineArithmetic.h"
#include "plimbex/transactions/invAdjLine.h"
#include "plimbex/transactions/tests/LineTestSupport.h"

namespace plimbex::test {
namespace {


// Each test has its own collection with no owner attached, and the item classes are registered
// before any item reply is queued.
class InvAdjLines : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        RegisterItemClasses();
    }
    // The item query's answer: an item of this kind with these figures.
    void QueueItem(const std::string& kind, const std::string& onHand, const std::string& averageCost) {
        // The kind becomes part of the element name, so "ItemInventory" gives ItemInventoryRet.
        // The figures go in as raw text and must be plain numbers.
        processor->QueueReply(Reply("<ItemQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                    "statusMessage=\"Status OK\"><" + kind + "Ret><ListID>I-1</ListID><Name>Widget</Name>"
                                    "<FullName>Widget</FullName><QuantityOnHand>" + onHand + "</QuantityOnHand>"
                                    "<AverageCost>" + averageCost + "</AverageCost></" + kind + "Ret></ItemQueryRs>"));
    }
    std::string Written() { return OwnerBody(lines, "InventoryAdjustmentAdd", false); }
    invAdjLines lines;
};

// The first two fields are the item's figures, the next two the arguments of Add, and the last is
// the fragment expected after the ItemRef.
struct AdjustmentCase {
    const char* onHand;
    const char* averageCost;
    float quantityDifference;
    std::int64_t valueCents;
    const char* adjustment;
};

class InvAdjWrite : public InvAdjLines, public ::testing::WithParamInterface<AdjustmentCase> {};

// In these cases a value difference of zero, or one equal to quantity difference times average
// cost, gives a plain quantity adjustment. Any other value gives a value adjustment, which states
// the new totals instead of the differences.
TEST_P(InvAdjWrite, TheItemsFiguresChooseTheAdjustment) {
    const AdjustmentCase& c = GetParam();
    QueueItem("ItemInventory", c.onHand, c.averageCost);
    lines.Add("Widget", c.quantityDifference, Cents(c.valueCents));
    EXPECT_EQ(Written(), std::string("<InventoryAdjustmentAdd><InventoryAdjustmentLineAdd><ItemRef><FullName>Widget"
                                     "</FullName></ItemRef>") +
                             c.adjustment + "</InventoryAdjustmentLineAdd></InventoryAdjustmentAdd>");
}

INSTANTIATE_TEST_SUITE_P(
    Figures, InvAdjWrite,
    ::testing::Values(
        AdjustmentCase{"10", "2", 5.0f, 0,
                       "<QuantityAdjustment><QuantityDifference>0000005.00000</QuantityDifference></QuantityAdjustment>"},
        AdjustmentCase{"10", "2", 5.0f, 1000,
                       "<QuantityAdjustment><QuantityDifference>0000005.00000</QuantityDifference></QuantityAdjustment>"},
        AdjustmentCase{"10", "2", 5.0f, 1500,
                       "<ValueAdjustment><NewQuantity>0000015.00000</NewQuantity><NewValue>35.00</NewValue>"
                       "</ValueAdjustment>"},
        AdjustmentCase{"4", "3", 0.0f, 800,
                       "<ValueAdjustment><NewQuantity>0000004.00000</NewQuantity><NewValue>20.00</NewValue>"
                       "</ValueAdjustment>"},
        // 0.1 x 3 is 0.3 at four decimals, though neither is exact in binary.
        AdjustmentCase{"1", "0.1", 3.0f, 30,
                       "<QuantityAdjustment><QuantityDifference>0000003.00000</QuantityDifference></QuantityAdjustment>"},
        AdjustmentCase{"1", "0.1", 3.0f, 31,
                       "<ValueAdjustment><NewQuantity>0000004.00000</NewQuantity><NewValue>0.41</NewValue>"
                       "</ValueAdjustment>"}));

// An empty name fails with no reply queued, and an unknown one fails with the same number after
// its look-up. A service item is found but has the wrong type, which has its own number.
TEST_F(InvAdjLines, ItemsThatCannotBeAdjustedAddNothing) {
    QueueItem("ItemService", "0", "0");
    Raised raised = RaisedBy([&] { lines.Add("Widget", 1.0f); });
    EXPECT_EQ(raised.number, comNumber(0x800407D2));
    EXPECT_EQ(raised.source, "Plimbex:InventoryAdjustmentLine");
    EXPECT_EQ(raised.text, "Unsupported item type for this transaction");
    raised = RaisedBy([&] { lines.Add("", 1.0f); });
    EXPECT_EQ(raised.number, comNumber(0x800407D1));
    EXPECT_EQ(raised.text, "Invalid item specified");
    QueueNotFound("ItemQueryRs");
    EXPECT_EQ(RaisedBy([&] { lines.Add("Gone", 1.0f); }).number, comNumber(0x800407D1));
    EXPECT_EQ(lines.Count(), 0);
    // Assemblies count as adjustable items, and a negative difference is accepted.
    QueueItem("ItemInventoryAssembly", "2", "1.5");
    auto line = lines.Add("Widget", -1.0f);
    EXPECT_EQ(line->Item(), "Widget");
    EXPECT_TRUE(line->ValidateLine());
}

// Once read, a line is closed to Item and Remove, but its quantity difference can still be set and
// Clear still empties the collection.
TEST_F(InvAdjLines, ReadLinesAreNotWrittenBackAndCannotBeRemoved) {
    Element ret("<InventoryAdjustmentLineRet><TxnLineID>L-1</TxnLineID><ItemRef><FullName>Widget</FullName></ItemRef>"
                "<QuantityDifference>-2.5</QuantityDifference><ValueDifference>7</ValueDifference><Note/>"
                "</InventoryAdjustmentLineRet>");
    lines.AddFromDom(ret.node());
    auto line = lines.Item(1);
    EXPECT_EQ(line->TxnLineId(), "L-1");
    EXPECT_EQ(line->QuantityDifference(), -2.5f);
    EXPECT_EQ(line->ValueDifference(), Cents(700));
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
    // Even the Ret form leaves the read line out, so the owner's element is empty.
    EXPECT_EQ(OwnerBody(lines, "InventoryAdjustmentRet", true), "<InventoryAdjustmentRet></InventoryAdjustmentRet>");
    Raised raised = RaisedBy([&] { lines.Remove(1); });
    EXPECT_EQ(raised.source, "invAdjLines");
    // Gives a look-up of Widget a valid answer, so the refusal concerns the read line and not the
    // item.
    QueueItem("ItemInventory", "1", "1");
    EXPECT_EQ(RaisedBy([&] { line->Item("Widget"); }).source, "InventoryAdjustmentLine");
    line->QuantityDifference(4.0f);  // stores at any time
    EXPECT_EQ(line->QuantityDifference(), 4.0f);
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
}

// The expected raw value is a times b times 10000, rounded; 2 x 5 gives 100000.
struct ProductCase {
    float a, b;
    std::int64_t raw;  // ten-thousandths
};

// 17.5 x 0.333333 is about 5.8333275, or 58333.275 ten-thousandths, and gives 58333. The negative
// cases mirror the positive ones, and a product far too small to show gives zero without an error.
TEST(SingleProduct, IsExactAndRoundsHalfToEven) {
    // A product of two floats is a binary fraction, never an exact half of a ten-thousandth, so
    // the cases show the exact value deciding: 0.0001f is a little below 0.0001.
    const ProductCase cases[] = {
        {2.0f, 5.0f, 100000}, {0.1f, 3.0f, 3000}, {-0.1f, 3.0f, -3000}, {1.5f, 0.0001f, 1},
        {-1.5f, 0.0001f, -1}, {2.5f, 0.0001f, 2}, {0.0f, 123.0f, 0},    {17.5f, 0.333333f, 58333},
        {1e-30f, 1e-30f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleProduct(c.a, c.b).raw(), c.raw) << c.a << " x " << c.b;
    }
    // The product is about 9e76, while a 64-bit count of ten-thousandths ends near 9.2e14, so it
    // must raise an error instead of returning a wrapped number.
    EXPECT_EQ(RaisedBy([] { SingleProduct(3e38f, 3e38f); }).number, 6);
}

}  // namespace
}  // namespace plimbex::test
