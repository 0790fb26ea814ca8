// The inventory item and the inventory assembly: bodies text for text, the reader (prices without
// float noise, the assembly's lines read once), the gates of their lets and their checks.
#include "plimbex/items/ItemAssembly.h"
#include "plimbex/items/ItemInventory.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

std::string StockReply(const std::string& kind, const std::string& extra = {}) {
    return "<" + kind + "Ret><ListID>I1</ListID><TimeCreated>2005-01-02</TimeCreated><TimeModified>2005-01-03"
           "</TimeModified><EditSequence>3</EditSequence><Name>Widget</Name><FullName>Widget</FullName><IsActive>false"
           "</IsActive><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><SalesDesc>A widget</SalesDesc>"
           "<SalesPrice>1234.56</SalesPrice><IncomeAccountRef><ListID>A-Sales</ListID><FullName>Sales</FullName>"
           "</IncomeAccountRef><PurchaseDesc>Bought</PurchaseDesc><PurchaseCost>12345.67</PurchaseCost><COGSAccountRef>"
           "<FullName>Cost of Goods</FullName></COGSAccountRef><PrefVendorRef><FullName>Acme</FullName></PrefVendorRef>"
           "<AssetAccountRef><FullName>Stock</FullName></AssetAccountRef><ReorderPoint>5</ReorderPoint><QuantityOnHand>"
           "17.5</QuantityOnHand><AverageCost>0.333333</AverageCost><QuantityOnOrder>2</QuantityOnOrder>"
           "<QuantityOnSalesOrder>1</QuantityOnSalesOrder>" + extra + "</" + kind + "Ret>";
}

const char* const kLines =
    "<BuildPoint>10.5</BuildPoint><ItemInventoryAssemblyLine><ItemInventoryRef><ListID>C1</ListID><FullName>Bolt"
    "</FullName></ItemInventoryRef><Quantity>2.5</Quantity></ItemInventoryAssemblyLine><ItemInventoryAssemblyLine>"
    "<ItemInventoryRef><FullName>Nut</FullName></ItemInventoryRef></ItemInventoryAssemblyLine>";

const char* const kPrices =
    "<SalesDesc>A widget</SalesDesc><SalesPrice>0001234.56000</SalesPrice>";
const char* const kAccountsAfterPrice =
    "<PurchaseDesc>Bought</PurchaseDesc><PurchaseCost>0012345.67000</PurchaseCost><COGSAccountRef><FullName>Cost of "
    "Goods</FullName></COGSAccountRef><PrefVendorRef><FullName>Acme</FullName></PrefVendorRef><AssetAccountRef>"
    "<FullName>Stock</FullName></AssetAccountRef>";

class StockItems : public ItemTest {};

struct StockItemsAddCase {
    const char* session;
    bool reorderPoint;
    const char* taxCodes;
    const char* reorder;
};
class InventoryAdd : public StockItems, public ::testing::WithParamInterface<StockItemsAddCase> {};

TEST_P(InventoryAdd, WritesEveryPriceAndTheReorderPointOnlyOnceSet) {
    UseSession(GetParam().session);
    ItemInventory item;
    item.SetName("Widget");
    item.AssetAccount("Stock");
    item.COGSAccount("Cost of Goods");
    item.IncomeAccount("Sales");
    item.SalesTaxCode("Tax");
    if (plimbex::session().isNonUS) item.TaxCodeForSale("G");
    if (GetParam().reorderPoint) item.ReOrderPoint(0.0f);
    EXPECT_EQ(AddRequest(item),
              std::string("<ItemInventoryAddRq requestID = \"1\"><ItemInventoryAdd><Name>Widget</Name><IsActive>1"
                          "</IsActive>") + GetParam().taxCodes +
                  "<SalesDesc></SalesDesc><SalesPrice>0000000.00000</SalesPrice><IncomeAccountRef><FullName>Sales"
                  "</FullName></IncomeAccountRef><PurchaseDesc></PurchaseDesc><PurchaseCost>0000000.00000</PurchaseCost>"
                  "<COGSAccountRef><FullName>Cost of Goods</FullName></COGSAccountRef><AssetAccountRef><FullName>Stock"
                  "</FullName></AssetAccountRef>" + GetParam().reorder +
                  "<QuantityOnHand>0000000.00000</QuantityOnHand><TotalValue>0.00</TotalValue></ItemInventoryAdd>"
                  "</ItemInventoryAddRq>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryAdd,
    ::testing::Values(StockItemsAddCase{"1.0", false, "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>", ""},
                      StockItemsAddCase{"4.0", true, "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>",
                              "<ReorderPoint>0000000.00000</ReorderPoint>"},
                      StockItemsAddCase{"UK3.0", false, "<TaxCodeForSaleRef><FullName>G</FullName></TaxCodeForSaleRef>", ""}));

TEST_F(StockItems, TheInventoryOfflineBodyCarriesTheReadFiguresWithoutFloatNoise) {
    auto item = Read<ItemInventory>(StockReply("ItemInventory"));
    EXPECT_EQ(RetResponse(*item),
              std::string("<ItemInventoryQueryRs requestID = \"1\"><ItemInventoryRet><ListID>I1</ListID><TimeCreated>"
                          "2005-01-02</TimeCreated><TimeModified>2005-01-03</TimeModified><EditSequence>3</EditSequence>"
                          "<Name>Widget</Name><FullName>Widget</FullName><IsActive>false</IsActive><Sublevel>0</Sublevel>"
                          "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>") + kPrices +
                  "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>" + kAccountsAfterPrice +
                  "<ReorderPoint>0000005.00000</ReorderPoint><QuantityOnHand>0000017.50000</QuantityOnHand>"
                  "<AverageCost>0000000.33333</AverageCost><QuantityOnOrder>0000002.00000</QuantityOnOrder>"
                  "</ItemInventoryRet></ItemInventoryQueryRs>");
    EXPECT_FLOAT_EQ(item->QuantityOnSalesOrder(), 1.0f);
    UseSession("1.1");
    EXPECT_EQ(RaisedBy([&] { (void)item->QuantityOnSalesOrder(); }).number, static_cast<std::int32_t>(0x800403ED));
}

struct StockItemsModCase {
    const char* kind;
    const char* session;
    const char* income;  // what the modify body carries after SalesPrice; null: refused 0x800403ED
    const char* tail;
};
class StockItemMod : public StockItems, public ::testing::WithParamInterface<StockItemsModCase> {};

TEST_P(StockItemMod, SendsTheChangedItemFromQbXml2) {
    const std::string kind = GetParam().kind;
    const bool assembly = kind == "ItemInventoryAssembly";
    UseSession(GetParam().session);
    std::shared_ptr<ItemWithStock> item;
    if (assembly) item = Read<ItemAssembly>(StockReply(kind, kLines));
    else item = Read<ItemInventory>(StockReply(kind));
    Raised raised = RaisedBy([&] { item->IsActive(true); });
    if (GetParam().income == nullptr) {
        EXPECT_EQ(raised.number, assembly ? static_cast<std::int32_t>(0x800403ED) : 0);
        EXPECT_EQ(RaisedBy([&] { (void)ModRequest(*item); }).number, static_cast<std::int32_t>(0x800403ED));
        return;
    }
    EXPECT_EQ(item->ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(ModRequest(*item), "<" + kind + "ModRq requestID = \"1\"><" + kind +
                                     "Mod><ListID>I1</ListID><EditSequence>3</EditSequence><Name>Widget</Name>"
                                     "<IsActive>true</IsActive><SalesTaxCodeRef><FullName>Tax</FullName>"
                                     "</SalesTaxCodeRef>" + kPrices + GetParam().income + kAccountsAfterPrice +
                                     GetParam().tail + "</" + kind + "Mod></" + kind + "ModRq>");
}

const char* const kAssemblyTail =
    "<BuildPoint>0000010.50000</BuildPoint><ItemInventoryAssemblyLine><ItemInventoryRef><FullName>Bolt</FullName>"
    "</ItemInventoryRef><Quantity>0000002.50000</Quantity></ItemInventoryAssemblyLine><ItemInventoryAssemblyLine>"
    "<ItemInventoryRef><FullName>Nut</FullName></ItemInventoryRef></ItemInventoryAssemblyLine>";

INSTANTIATE_TEST_SUITE_P(
    KindsAndVersions, StockItemMod,
    ::testing::Values(StockItemsModCase{"ItemInventory", "1.1", nullptr, ""}, StockItemsModCase{"ItemInventory", "2.0", "", ""},
                      StockItemsModCase{"ItemInventory", "6.0", "", ""}, StockItemsModCase{"ItemInventoryAssembly", "1.1", nullptr, ""},
                      StockItemsModCase{"ItemInventoryAssembly", "3.0", "", kAssemblyTail},
                      StockItemsModCase{"ItemInventoryAssembly", "4.0",
                              "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>", kAssemblyTail}));

TEST_F(StockItems, AnAssemblyReadAgainHoldsTheRepliesLinesOnce) {
    auto item = Read<ItemAssembly>(StockReply("ItemInventoryAssembly", kLines));
    Element again(StockReply("ItemInventoryAssembly", kLines));
    item->FromDom(again.node());
    ASSERT_EQ(item->Components()->Count(), 2);
    EXPECT_EQ(item->Components()->Item(1)->Item(), "Bolt");
    EXPECT_FLOAT_EQ(item->Components()->Item(1)->Quantity(), 2.5f);
    EXPECT_EQ(item->BuildPoint(), qv::Currency::fromRaw(105000));
    EXPECT_TRUE(item->HasSalesAndPurchase());
    EXPECT_FLOAT_EQ(item->SalesCost(), 1234.56f);
}

TEST_F(StockItems, AnAssemblyAddEndsWithItsLinesAndWritesTheBuildPointExactly) {
    ItemAssembly item;
    item.SetName("Kit");
    item.BuildPoint(qv::Currency::fromRaw(123456789));
    item.Components()->Add(0.0f, "Bolt");
    item.Components()->Add(3.0f, "");
    const std::string text = AddRequest(item);
    EXPECT_NE(text.find("<BuildPoint>0012345.67890</BuildPoint><QuantityOnHand>"), std::string::npos);
    EXPECT_NE(text.find("<TotalValue>0.00</TotalValue><ItemInventoryAssemblyLine><ItemInventoryRef><FullName>Bolt"
                        "</FullName></ItemInventoryRef></ItemInventoryAssemblyLine><ItemInventoryAssemblyLine><Quantity>"
                        "0000003.00000</Quantity></ItemInventoryAssemblyLine></ItemInventoryAssemblyAdd>"),
              std::string::npos);
}

struct StockItemsGateCase {
    const char* kind;
    const char* let;
    const char* session;
    std::uint32_t raised;
};
class StockItemGate : public StockItems, public ::testing::WithParamInterface<StockItemsGateCase> {};

TEST_P(StockItemGate, ASavedItemTakesALetFromItsMinimumOnly) {
    UseSession(GetParam().session);
    const std::string kind = GetParam().kind;
    std::shared_ptr<ItemWithStock> item;
    if (kind == "ItemInventoryAssembly") item = Read<ItemAssembly>(StockReply(kind));
    else item = Read<ItemInventory>(StockReply(kind));
    const std::string let = GetParam().let;
    Raised raised = RaisedBy([&] {
        if (let == "SalesPrice") item->SalesPrice(2.0f);
        else if (let == "IncomeAccount") item->IncomeAccount("Freight");
        else item->TaxCodeForPurchase("P");
    });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), GetParam().raised);
    EXPECT_EQ(item->ObjectState(), GetParam().raised == 0 ? pwObjectStateDirty : pwObjectStateClean);
    if (GetParam().raised != 0) {
        EXPECT_FLOAT_EQ(item->SalesPrice(), 1234.56f);
        EXPECT_EQ(item->IncomeAccount(), "Sales");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lets, StockItemGate,
    ::testing::Values(StockItemsGateCase{"ItemInventory", "SalesPrice", "1.0", 0}, StockItemsGateCase{"ItemInventory", "IncomeAccount", "1.1", 0},
                      StockItemsGateCase{"ItemInventory", "TaxCodeForPurchase", "4.0", 0x80040408},
                      StockItemsGateCase{"ItemInventory", "TaxCodeForPurchase", "CA2.0", 0},
                      StockItemsGateCase{"ItemInventoryAssembly", "SalesPrice", "1.1", 0x800403ED},
                      StockItemsGateCase{"ItemInventoryAssembly", "SalesPrice", "2.0", 0},
                      StockItemsGateCase{"ItemInventoryAssembly", "IncomeAccount", "3.0", 0x800403EA},
                      StockItemsGateCase{"ItemInventoryAssembly", "IncomeAccount", "4.0", 0},
                      StockItemsGateCase{"ItemInventoryAssembly", "TaxCodeForPurchase", "CA3.0", 0x800403EA},
                      StockItemsGateCase{"ItemInventoryAssembly", "TaxCodeForPurchase", "CA4.0", 0}));

TEST_F(StockItems, ANewAssemblyTakesLetsInAnyVersionButNoNonUSTaxCodeInAUSEdition) {
    UseSession("1.1");
    ItemAssembly item;
    item.SalesPrice(1.0f);
    item.IncomeAccount("Sales");
    EXPECT_EQ(item.ObjectState(), pwObjectStateNew);
    EXPECT_EQ(RaisedBy([&] { item.TaxCodeForSale("G"); }).source, "plimbex");
}

struct StockItemsCheckCase {
    bool assembly;
    const char* parentReply;  // empty: no parent
    bool accounts;
    std::vector<std::string> errors;
};
class StockItemChecks : public StockItems, public ::testing::WithParamInterface<StockItemsCheckCase> {};

TEST_P(StockItemChecks, ReportInTheOrderOfTheChecks) {
    std::shared_ptr<ItemWithStock> item;
    if (GetParam().assembly) item = std::make_shared<ItemAssembly>();
    else item = std::make_shared<ItemInventory>();
    item->SetName("Widget");
    if (*GetParam().parentReply != '\0') {
        Element ret(GetParam().parentReply);
        auto parent = plimbex::MakeRecord(ret.node().name());
        parent->FromDom(ret.node());
        items->AddMember(parent);
        item->SetParent(parent->FullName());
    }
    if (GetParam().accounts) {
        item->COGSAccount("Cost of Goods");
        item->IncomeAccount("Sales");
        item->AssetAccount("Stock");
    }
    item->Vendor("Acme");
    EXPECT_EQ(ErrorLines(*item->Errors()), std::vector<std::string>{});
    EXPECT_EQ(item->Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*item->Errors()), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockItemChecks,
    ::testing::Values(
        StockItemsCheckCase{false, "", true, {}},
        StockItemsCheckCase{false, "", false,
                  {"800403F6|COGSAccount|Invalid account specified", "800403F6|Income|Invalid account specified",
                   "800403F6|AssetAccount|Invalid account specified"}},
        StockItemsCheckCase{false, "<ItemNonInventoryRet><Name>Parts</Name></ItemNonInventoryRet>", true,
                  {"80040450|Parent|Parent item type must be the same as the child's"}},
        StockItemsCheckCase{true, "<ItemInventoryAssemblyRet><Name>Kits</Name></ItemInventoryAssemblyRet>", true, {}},
        StockItemsCheckCase{true, "<ItemServiceRet><Name>Labour</Name></ItemServiceRet>", false,
                  {"800403F6|COGSAccount|Invalid account specified", "800403F6|Income|Invalid account specified",
                   "800403F6|AssetAccount|Invalid account specified",
                   "80040450|Parent|Parent item type must be the same as the child's"}}));

TEST_F(StockItems, AnAverageCostThatIsNoNumberStopsTheRead) {
    ItemInventory item;
    Element ret("<ItemInventoryRet><Name>Widget</Name><AverageCost></AverageCost><ListID>I9</ListID></ItemInventoryRet>");
    EXPECT_EQ(RaisedBy([&] { item.FromDom(ret.node()); }).number, 13);
    EXPECT_EQ(item.Name(), "Widget");
    EXPECT_EQ(item.ListID(), "");
    EXPECT_EQ(item.ObjectState(), pwObjectStateNew);
}

}  // namespace
