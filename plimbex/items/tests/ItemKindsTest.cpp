// What every kind answers through pxItem and pxListObject, how the company's items collection
// reads each kind from a query reply, and the fixed asset, whose elements travel from qbXML 3.0.
#include "plimbex/items/ItemAssembly.h"
#include "plimbex/items/ItemDiscount.h"
#include "plimbex/items/ItemFixedAsset.h"
#include "plimbex/items/ItemGroup.h"
#include "plimbex/items/ItemInventory.h"
#include "plimbex/items/ItemNonInventory.h"
#include "plimbex/items/ItemOtherCharge.h"
#include "plimbex/items/ItemPayment.h"
#include "plimbex/items/ItemSalesTax.h"
#include "plimbex/items/ItemSalesTaxGroup.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/ItemSubtotal.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include "plimbex/core/DataExtension.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

// What one kind must answer. The last three flags are separate because they do not follow from one
// another: supportsChildren is the item's own answer, children says whether Children gives a
// collection, and hierarchical whether a parent and level are read.
struct KindCase {
    const char* ret;
    qbEnumItemType itemType;
    pwEnumListObjectType objectType;
    bool supportsChildren;
    bool children;
    bool hierarchical;
};
class ItemKinds : public ItemTest, public ::testing::WithParamInterface<KindCase> {};

// Every kind gets the same reply, parent and level included, so the differences in the answers
// come from the classes and not from the data.
TEST_P(ItemKinds, TheCompanysItemsReadEachKindIntoItsClass) {
    const std::string ret = GetParam().ret;
    processor->QueueReply(Reply("<ItemQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                "statusMessage=\"Status OK\"><" + ret + "><ListID>K1</ListID><Name>Child</Name>"
                                "<ParentRef><FullName>Top</FullName></ParentRef><Sublevel>1</Sublevel></" + ret +
                                "></ItemQueryRs>"));
    // Stops the test if nothing was read, since the member at position 1 is used straight
    // afterwards.
    ASSERT_EQ(items->GetAll(), 1);
    auto member = items->Item(1);
    // The collection hands out list objects, and pxItem is reached from there by a run-time cast.
    // A null result would mean that the element was read into a class that is no item.
    auto item = std::dynamic_pointer_cast<pxItem>(member);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemType(), GetParam().itemType);
    EXPECT_EQ(member->ObjectType(), GetParam().objectType);
    // The type is asked for again through pxBase, so that both ways of reaching the object have to
    // agree.
    EXPECT_EQ(dynamic_cast<pxBase&>(*member).ObjectType(), GetParam().objectType);
    EXPECT_EQ(item->SupportsChildren(), GetParam().supportsChildren);
    EXPECT_EQ(member->Children() != nullptr, GetParam().children);
    // With a parent the full name joins both parts as Top:Child; a flat kind ignores the ParentRef
    // and keeps Child. The collection key must equal it, as members are looked up by that key.
    EXPECT_EQ(item->FullName(), GetParam().hierarchical ? "Top:Child" : "Child");
    EXPECT_EQ(member->CollectionKey(), item->FullName());
    EXPECT_EQ(item->Sublevel(), GetParam().hierarchical ? 1 : 0);
    EXPECT_EQ(item->Parent(), GetParam().hierarchical ? "Top" : "");
    EXPECT_EQ(member->ObjectState(), pwObjectStateClean);
    // The state set through pxItem must be the one read back through it.
    item->ObjectState(pwObjectStateDirty);
    EXPECT_EQ(item->ObjectState(), pwObjectStateDirty);
}

// The flags part in three places: a subtotal supports children but reads no parent, a group gives
// a Children collection though it supports none, and a fixed asset supports children but gives no
// collection.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemKinds,
    ::testing::Values(
        KindCase{"ItemServiceRet", qbItemService, pwObjectTypeItemService, true, true, true},
        KindCase{"ItemInventoryRet", qbItemInventory, pwObjectTypeItemInventory, true, true, true},
        KindCase{"ItemNonInventoryRet", qbItemNonInventory, pwObjectTypeItemNonInventory, true, true, true},
        KindCase{"ItemOtherChargeRet", qbItemOtherCharge, pwObjectTypeItemOtherCharge, true, true, true},
        KindCase{"ItemSubtotalRet", qbItemSubtotal, pwObjectTypeItemSubtotal, true, true, false},
        KindCase{"ItemGroupRet", qbItemGroup, pwObjectTypeItemGroup, false, true, false},
        KindCase{"ItemDiscountRet", qbItemDiscount, pwObjectTypeItemDiscount, true, true, true},
        KindCase{"ItemPaymentRet", qbItemPayment, pwObjectTypeItemPayment, false, true, false},
        KindCase{"ItemSalesTaxRet", qbItemSalesTax, pwObjectTypeItemSalesTax, false, true, false},
        KindCase{"ItemSalesTaxGroupRet", qbItemSalesTaxGroup, pwObjectTypeItemSalesTaxGroup, false, true, false},
        KindCase{"ItemInventoryAssemblyRet", qbItemAssembly, pwObjectTypeItemAssembly, true, true, true},
        KindCase{"ItemFixedAssetRet", qbItemFixedAsset, pwObjectTypeItemFixedAssset, true, false, false}));

class ItemBase : public ItemTest {};

// The owner type is the general item type and not that of the kind, for custom and application
// fields alike. The owner id of custom fields is "0", which is why the DataExtRet with that
// OwnerID turns up among them, under its name.
TEST_F(ItemBase, TheDataExtensionsOfEveryKindAreOwnedAsItems) {
    ItemInventory inventory;
    EXPECT_EQ(inventory.CustomFields()->OwnerId(), "0");
    EXPECT_EQ(inventory.CustomFields()->OwnerType(), pwObjectTypeItem);
    ItemSubtotal subtotal;
    EXPECT_EQ(subtotal.ApplicationFields()->OwnerType(), pwObjectTypeItem);
    auto read = Read<ItemGroup>("<ItemGroupRet><Name>Kit</Name><DataExtRet><OwnerID>0</OwnerID><DataExtName>Color"
                                "</DataExtName><DataExtType>STR255TYPE</DataExtType><DataExtValue>Red</DataExtValue>"
                                "</DataExtRet></ItemGroupRet>");
    EXPECT_EQ(read->CustomFields()->Item("Color")->ValueAsString(), "Red");
}

TEST_F(ItemBase, ThePxItemAnswersOfTheSimpleKinds) {
    auto discount = Read<ItemDiscount>("<ItemDiscountRet><ItemDesc>Off</ItemDesc><DiscountRatePercent>5</DiscountRatePercent>"
                                       "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef></ItemDiscountRet>");
    // Read through the base, the discount's one description also answers for the purchase side,
    // and its rate of 5 percent is the sales cost. The percent flag holds for the sales side
    // alone.
    pxItem& d = *discount;
    EXPECT_EQ(d.PurchaseDescription(), "Off");
    EXPECT_FLOAT_EQ(d.SalesCost(), 5.0f);
    EXPECT_TRUE(d.SalesCostIsPercent());
    EXPECT_FALSE(d.PurchaseCostIsPercent());
    EXPECT_EQ(d.SalesTaxCode(), "Tax");
    EXPECT_FALSE(d.HasSalesAndPurchase());
    auto asset = Read<ItemFixedAsset>("<ItemFixedAssetRet><PurchaseDesc>Van</PurchaseDesc><PurchaseCost>9999.99"
                                      "</PurchaseCost><FixedAssetSalesInfo><SalesDesc>Sold</SalesDesc><SalesPrice>500"
                                      "</SalesPrice></FixedAssetSalesInfo></ItemFixedAssetRet>");
    // The sales texts lie one level deeper, inside FixedAssetSalesInfo, while the purchase ones
    // are direct children; both must be found. A fixed asset answers an empty tax code.
    pxItem& a = *asset;
    EXPECT_EQ(a.SalesDescription(), "Sold");
    EXPECT_EQ(a.PurchaseDescription(), "Van");
    EXPECT_FLOAT_EQ(a.PurchaseCost(), 9999.99f);
    EXPECT_TRUE(a.HasSalesAndPurchase());
    EXPECT_EQ(a.SalesTaxCode(), "");
}

// The text is the part of the body that follows PurchaseDesc, which is where the sessions begin to
// differ.
struct AssetAddCase {
    const char* session;
    bool salesDate;
    const char* text;
};
class FixedAssetAdd : public ItemTest, public ::testing::WithParamInterface<AssetAddCase> {};

TEST_P(FixedAssetAdd, WritesMostElementsFromQbXml3) {
    // The session comes first, because the version it sets decides which elements the body gets.
    UseSession(GetParam().session);
    ItemFixedAsset asset;
    asset.SetName("Van");
    asset.AcquiredAsNew(true);
    asset.PurchaseDesc("Delivery van");
    asset.PurchaseDate(*qv::DateValue::fromParts(2004, 5, 6));
    // As a float this is about 12345.66992, yet 0012345.67000 is expected, so the writer must
    // round to the digits a float can hold before it pads to five decimals.
    asset.PurchaseCost(12345.67f);
    asset.AssetAccount("Stock");
    asset.SalesPrice(100.0f);
    if (GetParam().salesDate) asset.SalesDate(*qv::DateValue::fromParts(2006, 1, 2));
    // An empty text is left out of an add, so no Location element appears in any of the bodies.
    asset.Location("");
    asset.Notes("Blue");
    // Raw 12345 is 1.2345. The year-end amounts are written with two decimals and without padding,
    // and this one is expected as 1.24.
    asset.YearEndBookValue(qv::Currency::fromRaw(12345));
    EXPECT_EQ(AddRequest(asset), std::string("<ItemFixedAssetAddRq requestID = \"1\"><ItemFixedAssetAdd><Name>Van</Name>"
                                             "<IsActive>1</IsActive><AcquiredAs>New</AcquiredAs><PurchaseDesc>Delivery "
                                             "van</PurchaseDesc>") + GetParam().text +
                                     "</ItemFixedAssetAdd></ItemFixedAssetAddRq>");
}

// The sales date decides whether FixedAssetSalesInfo appears: at 2.0 the price of 100 alone writes
// nothing, and with a date the element comes out empty, as its contents wait for 3.0. There the
// date, price and a zero expense fill it, and the purchase date, notes and year-end values join
// the body.
INSTANTIATE_TEST_SUITE_P(
    Versions, FixedAssetAdd,
    ::testing::Values(
        AssetAddCase{"2.0", false,
                     "<PurchaseCost>0012345.67000</PurchaseCost><AssetAccountRef><FullName>Stock</FullName>"
                     "</AssetAccountRef>"},
        AssetAddCase{"2.0", true,
                     "<PurchaseCost>0012345.67000</PurchaseCost><AssetAccountRef><FullName>Stock</FullName>"
                     "</AssetAccountRef><FixedAssetSalesInfo></FixedAssetSalesInfo>"},
        AssetAddCase{"3.0", true,
                     "<PurchaseDate>2004-05-06</PurchaseDate><PurchaseCost>0012345.67000</PurchaseCost><AssetAccountRef>"
                     "<FullName>Stock</FullName></AssetAccountRef><FixedAssetSalesInfo><SalesDate>2006-01-02</SalesDate>"
                     "<SalesPrice>0000100.00000</SalesPrice><SalesExpense>0000000.00000</SalesExpense>"
                     "</FixedAssetSalesInfo><Notes>Blue</Notes><CostBasis>0000000.00000</CostBasis>"
                     "<YearEndAccumulatedDepreciation>0.00</YearEndAccumulatedDepreciation><YearEndBookValue>1.24"
                     "</YearEndBookValue>"}));

TEST_F(ItemBase, ASavedFixedAssetSendsEmptiedTextsAndNoOfflineBody) {
    UseSession("3.0");
    auto asset = Read<ItemFixedAsset>("<ItemFixedAssetRet><ListID>F1</ListID><EditSequence>2</EditSequence><Name>Van"
                                      "</Name><AcquiredAs>Old</AcquiredAs><Location>Yard</Location><YearEndBookValue>"
                                      "10</YearEndBookValue></ItemFixedAssetRet>");
    // Emptying a text that was read marks the asset Dirty. The modify then sends Location as an
    // empty element, where an add would omit it, since leaving it out would not tell the other
    // side to clear it.
    asset->Location("");
    EXPECT_EQ(asset->ObjectState(), pwObjectStateDirty);
    // Texts that were not set are sent empty and amounts as zero, but the purchase date, the asset
    // account and the sales information are missing altogether, as the reply gave none.
    EXPECT_EQ(ModRequest(*asset),
              "<ItemFixedAssetModRq requestID = \"1\"><ItemFixedAssetMod><ListID>F1</ListID><EditSequence>2"
              "</EditSequence><Name>Van</Name><IsActive>1</IsActive><AcquiredAs>Old</AcquiredAs><PurchaseDesc>"
              "</PurchaseDesc><PurchaseCost>0000000.00000</PurchaseCost><VendorOrPayeeName></VendorOrPayeeName>"
              "<AssetDesc></AssetDesc><Location></Location><PONumber></PONumber><SerialNumber></SerialNumber><Notes>"
              "</Notes><AssetNumber></AssetNumber><CostBasis>0000000.00000</CostBasis><YearEndAccumulatedDepreciation>"
              "0.00</YearEndAccumulatedDepreciation><YearEndBookValue>10.00</YearEndBookValue></ItemFixedAssetMod>"
              "</ItemFixedAssetModRq>");
    // The offline reply for a fixed asset is an empty element, so nothing can be read back from
    // it.
    EXPECT_EQ(RetResponse(*asset),
              "<ItemFixedAssetQueryRs requestID = \"1\"><ItemFixedAssetRet></ItemFixedAssetRet></ItemFixedAssetQueryRs>");
}

TEST_F(ItemBase, AFixedAssetsLetsAndChecks) {
    UseSession("1.1");
    auto asset = Read<ItemFixedAsset>("<ItemFixedAssetRet><Name>Van</Name></ItemFixedAssetRet>");
    // Session 1.1 refuses the active flag with its own error number, and the refusal must come
    // before the asset is marked. Notes is accepted under the same session and does make it Dirty.
    EXPECT_EQ(RaisedBy([&] { asset->IsActive(false); }).number, static_cast<std::int32_t>(0x800403ED));
    EXPECT_EQ(asset->ObjectState(), pwObjectStateClean);
    asset->Notes("Blue");
    EXPECT_EQ(asset->ObjectState(), pwObjectStateDirty);
    ItemFixedAsset fresh;
    fresh.SetName("Van");
    // A name alone is not enough. The three missing values are reported together in this order, so
    // the first failure does not end the check.
    EXPECT_FALSE(fresh.Validate());
    EXPECT_EQ(ErrorLines(*fresh.Errors()),
              (std::vector<std::string>{"800403F6|AssetAccount|Invalid account specified",
                                        "80040451|PurchaseDate|Fixed Assets require a purchase date",
                                        "80040452|PurchaseDesc|Fixed Assets require a purchase description"}));
    ItemFixedAsset broken;
    // An empty amount is not read as zero; it raises error 13. The asset stays New, so a reply
    // that fails halfway does not leave it looking like a saved one.
    Element ret("<ItemFixedAssetRet><Name>Van</Name><YearEndBookValue></YearEndBookValue></ItemFixedAssetRet>");
    EXPECT_EQ(RaisedBy([&] { broken.FromDom(ret.node()); }).number, 13);
    EXPECT_EQ(broken.ObjectState(), pwObjectStateNew);
}

}  // namespace
