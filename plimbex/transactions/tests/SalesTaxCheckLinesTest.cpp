/*
 * Checks how the lines of a sales tax payment check are read from replies, and which later changes
 * they refuse. Before each fixture test, SetUp reads two line elements, one at a time, into a
 * single collection, and the test then inspects, removes, clears or tries to write them. One test
 * without the fixture looks at a collection that has read nothing.
 */
#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/salesTaxCheckLine.h"

namespace plimbex::test {
namespace {


// Each call adds to what the collection already holds, so the two calls in SetUp leave two lines.
void Read(salesTaxCheckLines& lines, const std::string& ret) {
    Element element(ret);
    lines.AddFromDom(element.node());
}

class SalesTaxCheckLines : public ::testing::Test {
protected:
    void SetUp() override {
        Read(lines, "<SalesTaxPaymentCheckLineRet><TxnLineID>S-1</TxnLineID><ItemSalesTaxRef><ListID>I-1</ListID>"
                    "<FullName>State &amp; County</FullName></ItemSalesTaxRef><Amount>12.5%</Amount>"
                    "</SalesTaxPaymentCheckLineRet>");
        // The identifier comes last here and there is no item, so reading cannot depend on a fixed
        // order or a full set of children.
        Read(lines, "<SalesTaxPaymentCheckLineRet><Memo>m</Memo><Amount>3.25</Amount><TxnLineID>S-2</TxnLineID>"
                    "</SalesTaxPaymentCheckLineRet>");
    }
    salesTaxCheckLines lines;
};

TEST_F(SalesTaxCheckLines, LinesAreReadCleanInAnyChildOrder) {
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
    auto first = lines.Item(1);
    EXPECT_EQ(first->SalesTaxItem(), "State & County");
    // The percent sign in "12.5%" is dropped and the number kept, which gives 12.50.
    EXPECT_EQ(first->Amount(), Cents(1250));
    EXPECT_EQ(first->TxnLineId(), "S-1");
    auto second = lines.Item(2);
    EXPECT_EQ(second->Amount(), Cents(325));
    EXPECT_EQ(second->TxnLineId(), "S-2");
    EXPECT_TRUE(second->ValidateLine());
    // Setting the state has no effect on lines that were read.
    lines.SetObjectState(pwObjectStateDirty);
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
}

TEST_F(SalesTaxCheckLines, ReadLinesCannotBeRemovedButCanBeCleared) {
    Raised raised = RaisedBy([&] { lines.Remove(1); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "SalesTaxCheckLines");
    EXPECT_EQ(lines.Count(), 2);
    // Clear does not apply the check that stops Remove.
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(SalesTaxCheckLines, LinesAreNeverWritten) {
    xmlBldr builder;
    // Even a collection filled from replies raises instead of writing.
    Raised raised = RaisedBy([&] { lines.WriteXml(builder, false, false); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: SalesTaxPaymentCheckLine");
    EXPECT_EQ(raised.text, "Insert not supported");
}

TEST(SalesTaxCheckLinesNew, ANewCollectionIsEmptyAndNew) {
    salesTaxCheckLines lines;
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.ObjectState(), pwObjectStateNew);
    EXPECT_FALSE(lines.ItemExists(1));
}

TEST_F(SalesTaxCheckLines, AnAmountThatIsNoNumberAddsNothing) {
    // The bad amount raises before the line joins the collection, so the count stays at 2.
    Raised raised = RaisedBy(
        [&] { Read(lines, "<SalesTaxPaymentCheckLineRet><Amount>twelve</Amount></SalesTaxPaymentCheckLineRet>"); });
    EXPECT_EQ(raised.number, 13);
    EXPECT_EQ(raised.text, "Type mismatch");
    EXPECT_EQ(lines.Count(), 2);
}

}  // namespace
}  // namespace plimbex::test
