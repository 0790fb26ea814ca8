// The company the item-line tests work in: the line tests' accounts and customer, items of every
// kind filed in the company's item list, the sales tax codes "Tax" (taxable) and "Non", and an
// owner whose type the test chooses.
#pragma once

#include "plimbex/transactions/RegisterTransactions.h"

#include "plimbex/core/Company.h"
#include "plimbex/items/Items.h"
#include "plimbex/core/Preferences.h"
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
#include "plimbex/items/RegisterItems.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/txnItemLine.h"

namespace plimbex::test {

// Tells the generic ListCollection behind codes what it holds. It is inline in the header so that
// the test sources including it share one definition, and its element name is the stem of the
// SalesTaxCodeRet records that AddCode builds.
inline constexpr ListKind kSalesTaxCodeList{pwListSalesTaxCodes, pwListSalesTaxCodes, "SalesTaxCode",
                                            pwObjectTypeSalesTaxCode, "SalesTaxCodeQueryRq", false};

// Fixture that builds a small company in memory. SetUp fills the item and code lists from reply
// texts, LinesOf makes the line collection a test works on, and Loaded reads one reply line into
// it. UseCompany is separate, because only tests that depend on the preferences need a company in
// the session. The helpers are public so that the build functions of the write cases can call them
// through a reference.
class ItemLineTest : public LineTest {
public:
    // The base fixture is set up first because the lists object used here comes from it. The codes
    // are added before the items that refer to them by name.
    void SetUp() override {
        LineTest::SetUp();
        RegisterItemClasses();
        RegisterTransactionClasses();
        items->IsMaster(true);
        codes->IsMaster(true);
        // The same shared objects stay in the items and codes members, so whatever File or AddCode
        // adds after this point also lands in the filed lists.
        lists->AddObject(items, "Item");
        lists->AddObject(codes, "SalesTaxCode");
        AddCode("Tax", true);
        AddCode("Non", false);
        // Consult is taxable at 40 and Labor below is not taxable at 12.5, so one line of each
        // comes to 52.50 with 40.00 taxable. Many expected amounts rest on these two prices.
        File<ItemService>("<ItemServiceRet><ListID>I-C</ListID><Name>Consult</Name><SalesTaxCodeRef><FullName>Tax"
                          "</FullName></SalesTaxCodeRef><SalesOrPurchase><Desc>Consulting</Desc><Price>40</Price>"
                          "</SalesOrPurchase></ItemServiceRet>");
        File<ItemService>("<ItemServiceRet><Name>Labor</Name><SalesTaxCodeRef><FullName>Non</FullName>"
                          "</SalesTaxCodeRef><SalesOrPurchase><Desc>Labor</Desc><Price>12.5</Price></SalesOrPurchase>"
                          "</ItemServiceRet>");
        // Fee has a percentage in place of a price, so its amount depends on what stands above it:
        // below a Consult line of 40.00 it comes to 4.00.
        File<ItemService>("<ItemServiceRet><Name>Fee</Name><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
                          "<SalesOrPurchase><Desc>Handling</Desc><PricePercent>10%</PricePercent></SalesOrPurchase>"
                          "</ItemServiceRet>");
        // The only item here that names an account. It has no sales tax code reference.
        File<ItemNonInventory>("<ItemNonInventoryRet><Name>Crate</Name><SalesOrPurchase><Desc>Crate</Desc>"
                               "<Price>3</Price><AccountRef><FullName>Freight</FullName></AccountRef></SalesOrPurchase>"
                               "</ItemNonInventoryRet>");
        // The sales and purchase sides differ in text and price, so a result shows which side was
        // used: a sales receipt line comes to 10.00 and a bill line to 6.00.
        File<ItemInventory>("<ItemInventoryRet><Name>Widget</Name><SalesTaxCodeRef><FullName>Tax</FullName>"
                            "</SalesTaxCodeRef><SalesDesc>Widget sold</SalesDesc><SalesPrice>10</SalesPrice>"
                            "<PurchaseDesc>Widget bought</PurchaseDesc><PurchaseCost>6</PurchaseCost><QuantityOnHand>5"
                            "</QuantityOnHand><QuantityOnSalesOrder>2</QuantityOnSalesOrder></ItemInventoryRet>");
        File<ItemSubtotal>("<ItemSubtotalRet><Name>Sub</Name><ItemDesc>Subtotal</ItemDesc></ItemSubtotalRet>");
        // A percentage discount with the taxable code. Below a Consult line it takes 4.00 off the
        // total and off the taxable total alike.
        File<ItemDiscount>("<ItemDiscountRet><Name>Off10</Name><ItemDesc>Ten off</ItemDesc><DiscountRatePercent>10%"
                           "</DiscountRatePercent><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
                           "</ItemDiscountRet>");
        // A fixed discount with the non-taxable code. Below a Consult line it lowers the total to
        // 35.00 but leaves the taxable total at 40.00.
        File<ItemDiscount>("<ItemDiscountRet><Name>Off5</Name><ItemDesc>Five off</ItemDesc><DiscountRate>5"
                           "</DiscountRate><SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef></ItemDiscountRet>");
        File<ItemPayment>("<ItemPaymentRet><Name>Paid</Name><ItemDesc>Payment</ItemDesc></ItemPaymentRet>");
        File<ItemSalesTax>("<ItemSalesTaxRet><Name>State</Name><ItemDesc>State tax</ItemDesc><TaxRate>5</TaxRate>"
                           "</ItemSalesTaxRet>");
        File<ItemSalesTax>("<ItemSalesTaxRet><Name>City</Name><ItemDesc>City tax</ItemDesc><TaxRate>2.5</TaxRate>"
                           "</ItemSalesTaxRet>");
        // Names the two taxes above by full name, so its rate is 5 + 2.5 = 7.5 percent, which is
        // 3.00 on 40.00.
        File<ItemSalesTaxGroup>("<ItemSalesTaxGroupRet><Name>Both</Name><ItemDesc>State and city</ItemDesc>"
                                "<ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef><ItemSalesTaxRef>"
                                "<FullName>City</FullName></ItemSalesTaxRef></ItemSalesTaxGroupRet>");
        // The members come to 2 x 40 + 3 x 12.5 = 117.50, of which 80.00 is taxable. Changing a
        // member or its quantity changes the group cases in both test sources.
        File<ItemGroup>("<ItemGroupRet><Name>Kit</Name><ItemDesc>Kit of two</ItemDesc><ItemGroupLine><ItemRef>"
                        "<FullName>Consult</FullName></ItemRef><Quantity>2</Quantity></ItemGroupLine><ItemGroupLine>"
                        "<ItemRef><FullName>Labor</FullName></ItemRef><Quantity>3</Quantity></ItemGroupLine>"
                        "</ItemGroupRet>");
        File<ItemGroup>("<ItemGroupRet><Name>Empty</Name><ItemDesc>No members</ItemDesc></ItemGroupRet>");
        // The price sits inside FixedAssetSalesInfo, and there is no tax code: the 900 counts in a
        // total but not in the taxable total.
        File<ItemFixedAsset>("<ItemFixedAssetRet><Name>Truck</Name><FixedAssetSalesInfo><SalesDesc>Old truck</SalesDesc>"
                             "<SalesPrice>900</SalesPrice></FixedAssetSalesInfo></ItemFixedAssetRet>");
    }
    // The list id is the name with "T-" in front. The name goes into the XML unescaped, so it must
    // be plain text without markup characters.
    void AddCode(const std::string& name, bool taxable) {
        auto code = std::make_shared<::SalesTaxCode>();
        Element ret("<SalesTaxCodeRet><ListID>T-" + name + "</ListID><Name>" + name + "</Name><IsTaxable>" +
                    (taxable ? "true" : "false") + "</IsTaxable></SalesTaxCodeRet>");
        code->FromDom(ret.node());
        codes->AddMember(code);
    }
    // Reads the record through the item class's own FromDom, as a reply would be read, and returns
    // the same object that it gave to the list, so a test can go on changing the filed item. The
    // type T must match the record's element.
    template <class T>
    std::shared_ptr<T> File(const std::string& ret) {
        auto item = std::make_shared<T>();
        Element element(ret);
        item->FromDom(element.node());
        items->AddMember(item);
        return item;
    }
    // The company of the session, with the default sales-tax item its preferences name (none for "").
    void UseCompany(const std::string& defaultItemSalesTax) {
        // A new company replaces the previous one on every call, so no preference is left over
        // from an earlier call.
        session().company = std::make_shared<::Company>();
        // With an empty name the reference element is left out altogether, not written empty.
        Element preferences("<PreferencesRet><SalesTaxPreferences>" +
                            (defaultItemSalesTax.empty() ? std::string()
                                                         : "<DefaultItemSalesTaxRef><FullName>" + defaultItemSalesTax +
                                                               "</FullName></DefaultItemSalesTaxRef>") +
                            "</SalesTaxPreferences></PreferencesRet>");
        session().company->Preferences()->LoadFromDom(preferences.node());
    }
    // An owner's item lines: its type and sink handed down.
    std::shared_ptr<txnItemLines> LinesOf(pwEnumListObjectType owner) {
        auto lines = std::make_shared<txnItemLines>();
        lines->SetParentObjectType(owner);
        // The parameter hides the member of the same name, so this-> is needed to reach the test
        // owner and its sink.
        lines->SetEventSink(this->owner.sink);
        return lines;
    }
    // One reply line read into an owner's lines.
    std::shared_ptr<txnItemLine> Loaded(txnItemLines& lines, const std::string& ret, bool group = false) {
        Element element(ret);
        lines.AddFromDom(element.node(), group);
        // Item counts from one, so Count is the index of the line just added.
        return lines.Item(lines.Count());
    }

    // LinesOf connects its sink to the lines, and the tests look in heard for the events that came
    // through.
    TestOwner owner;
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<ListCollection> codes = std::make_shared<ListCollection>(kSalesTaxCodeList);
};

// The transaction kinds the lines are tried in.
inline constexpr auto InvoiceType = pwObjectTypeInvoice;
inline constexpr auto BillType = pwObjectTypeBill;

}  // namespace plimbex::test
