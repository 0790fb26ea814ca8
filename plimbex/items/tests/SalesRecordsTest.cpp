// The two sales records on their own: their add and modify forms, the ListID-first references,
// the account lets open only while New, and their checks.
#include "plimbex/items/itemSalesOrPurchase.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

// Gives the record's fragment alone, without the item and request around it. Each call has its own
// builder, so one record can be written several times without the texts running together.
template <class Record>
std::string Form(Record& record, bool add) {
    xmlBldr builder;
    if (add) record.WriteAddXml(builder);
    else record.WriteModXml(builder);
    return builder.GetXML();
}

class SalesRecords : public ItemTest {};

TEST_F(SalesRecords, TheSalesOrPurchaseFormsLeaveAnEmptyDescriptionOutAndTheModifyHasNoAccount) {
    itemSalesOrPurchase record;
    record.Account("Sales");
    record.Amount(10.0f);
    // The flag changes only the element name: the same 10 is written as PricePercent here and as
    // Price once the flag is cleared below.
    record.AmountIsPercent(true);
    EXPECT_EQ(Form(record, true), "<SalesOrPurchase><PricePercent>0000010.00000</PricePercent><AccountRef><FullName>Sales"
                                  "</FullName></AccountRef></SalesOrPurchase>");
    record.AmountIsPercent(false);
    record.Description("Per hour");
    // A price with more digits than are kept: 1234.567891234 is held as 1234.5679 and then padded
    // to five decimals, giving 0001234.56790.
    Element many("<SalesOrPurchase><Price>1234.567891234</Price></SalesOrPurchase>");
    itemSalesOrPurchase read;
    read.LoadFromDom(many.node());
    EXPECT_NE(Form(read, false).find("<Price>0001234.56790</Price>"), std::string::npos);
    // The account set above is left out of the modify form, while the add form included it.
    EXPECT_EQ(Form(record, false), "<SalesOrPurchaseMod><Desc>Per hour</Desc><Price>0000010.00000</Price>"
                                   "</SalesOrPurchaseMod>");
}

TEST_F(SalesRecords, TheSalesAndPurchaseFormsWriteReferencesListIDFirst) {
    itemSalesAndPurchase record;
    // Covers the cases of a reference: income account and vendor have both keys and go out by
    // ListID, while the expense account has only a name and goes out by that. The 2% is read as
    // plain 2, the purchase cost not given is written as zero, and the unknown Color is passed
    // over.
    Element ret("<SalesAndPurchase><SalesPrice>2%</SalesPrice><IncomeAccountRef><ListID>A-Sales</ListID><FullName>Sales"
                "</FullName></IncomeAccountRef><ExpenseAccountRef><FullName>Freight</FullName></ExpenseAccountRef>"
                "<PrefVendorRef><ListID>V-Old</ListID><FullName>Old</FullName></PrefVendorRef><Color>red</Color>"
                "</SalesAndPurchase>");
    record.LoadFromDom(ret.node());
    EXPECT_EQ(record.ObjectState(), pwObjectStateClean);
    EXPECT_EQ(Form(record, true), "<SalesAndPurchase><SalesPrice>0000002.00000</SalesPrice><IncomeAccountRef><ListID>"
                                  "A-Sales</ListID></IncomeAccountRef><PurchaseCost>0000000.00000</PurchaseCost>"
                                  "<ExpenseAccountRef><FullName>Freight</FullName></ExpenseAccountRef><PrefVendorRef>"
                                  "<ListID>V-Old</ListID></PrefVendorRef></SalesAndPurchase>");
    // A vendor changed by name must not be sent as the old vendor's ListID.
    record.Vendor("Acme");
    EXPECT_EQ(record.ObjectState(), pwObjectStateDirty);
    // Unlike the add form, the modify form writes the empty purchase description as an empty
    // element, and it leaves out both accounts.
    EXPECT_EQ(Form(record, false), "<SalesAndPurchaseMod><SalesPrice>0000002.00000</SalesPrice><PurchaseDesc>"
                                   "</PurchaseDesc><PurchaseCost>0000000.00000</PurchaseCost><PrefVendorRef><FullName>"
                                   "Acme</FullName></PrefVendorRef></SalesAndPurchaseMod>");
    // The record is Dirty by now, not New, so the account let raises and the income account keeps
    // its old name.
    Raised raised = RaisedBy([&] { record.IncomeAccount("Freight"); });
    EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403EA));
    EXPECT_EQ(raised.source, "itemSalesAndPurchase");
    EXPECT_EQ(record.IncomeAccount(), "Sales");
}

TEST_F(SalesRecords, ChecksRunOnlyOnARecordThatIsNotClean) {
    itemSalesAndPurchase both;
    both.Vendor("Nobody");
    // The vendor is looked up during Validate, so its not-found reply must be waiting by then. The
    // two empty accounts fail without a look-up.
    QueueNotFound("VendorQueryRs");
    EXPECT_FALSE(both.Validate());
    EXPECT_EQ(ErrorLines(*both.Errors()),
              (std::vector<std::string>{"800403F6|IncomeAccount|Invalid account specified",
                                        "800403F6|ExpenseAccount|Invalid account specified",
                                        "800403F8|Vendor|Invalid vendor specified"}));
    itemSalesOrPurchase one;
    Element ret("<SalesOrPurchase><Desc>x</Desc></SalesOrPurchase>");
    one.LoadFromDom(ret.node());
    // This record has no account either, but it passes because it is Clean. The change of
    // description below makes it Dirty, and only then does the same gap count as an error.
    EXPECT_TRUE(one.ValidateRecord());
    // Account lets are refused on a Clean record too, so the account is still empty when the check
    // runs.
    EXPECT_EQ(RaisedBy([&] { one.Account("Sales"); }).source, "itemSalesOrPurchase");
    one.Description("y");
    EXPECT_FALSE(one.ValidateRecord());
    EXPECT_EQ(ErrorLines(*one.Errors()), std::vector<std::string>{"800403F6|Account|Invalid account specified"});
}

}  // namespace
