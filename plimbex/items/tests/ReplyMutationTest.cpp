// Seeded mutations of the item reply fixtures: whatever a damaged reply holds, reading it into
// the items either works or raises the library's error, never crashes, and the bodies of what was
// read can still be written (the sanitizer pass runs it too).
#include "plimbex/items/ItemAssembly.h"
#include "plimbex/items/ItemDiscount.h"
#include "plimbex/items/ItemFixedAsset.h"
#include "plimbex/items/ItemGroup.h"
#include "plimbex/items/ItemSalesTaxGroup.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/PriceLevel.h"
#include "plimbex/items/tests/ItemTestSupport.h"
#include "plimbex/testing/ReplyMutator.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

using namespace plimbex::test;

// The order is tied to the switch in the test: a fixture's index picks the class that reads it. A
// new entry needs its own case there, or the default branch would read it as a PriceLevel. Between
// them the texts hold numbers, percentages, dates, nested references and repeated lines, so that
// damage reaches different kinds of parsing.
const char* const kFixtures[] = {
    "<ItemServiceRet><ListID>S</ListID><Name>Fix</Name><IsActive>true</IsActive><Sublevel>1</Sublevel><ParentRef>"
    "<FullName>Top</FullName></ParentRef><SalesAndPurchase><SalesPrice>12.5</SalesPrice><PurchaseCost>3%</PurchaseCost>"
    "<PrefVendorRef><ListID>V</ListID></PrefVendorRef></SalesAndPurchase><TaxCodeForSaleRef><FullName>G</FullName>"
    "</TaxCodeForSaleRef><TimeCreated>2005-01-02T10:11:12</TimeCreated></ItemServiceRet>",
    "<ItemInventoryAssemblyRet><Name>Kit</Name><SalesPrice>1234.56</SalesPrice><AverageCost>0.5</AverageCost>"
    "<InventoryDate>2005-03-04</InventoryDate><BuildPoint>10.5</BuildPoint><ItemInventoryAssemblyLine>"
    "<ItemInventoryRef><FullName>Bolt</FullName></ItemInventoryRef><Quantity>2.5</Quantity>"
    "</ItemInventoryAssemblyLine></ItemInventoryAssemblyRet>",
    "<ItemDiscountRet><Name>Off</Name><DiscountRatePercent>10%</DiscountRatePercent><TaxCodeRef><FullName>Z</FullName>"
    "</TaxCodeRef><AccountRef><ListID>A</ListID></AccountRef></ItemDiscountRet>",
    "<ItemGroupRet><Name>G</Name><IsPrintItemsInGroup>1</IsPrintItemsInGroup><ItemGroupLine><ItemRef><FullName>Bolt"
    "</FullName></ItemRef><Quantity>3</Quantity></ItemGroupLine></ItemGroupRet>",
    "<ItemSalesTaxGroupRet><Name>T</Name><ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef>"
    "<ItemSalesTaxRef><ListID>X</ListID></ItemSalesTaxRef></ItemSalesTaxGroupRet>",
    "<ItemFixedAssetRet><Name>Van</Name><AcquiredAs>New</AcquiredAs><PurchaseDate>2004-05-06</PurchaseDate>"
    "<FixedAssetSalesInfo><SalesPrice>5</SalesPrice></FixedAssetSalesInfo><YearEndBookValue>10</YearEndBookValue>"
    "</ItemFixedAssetRet>",
    "<PriceLevelRet><Name>Retail</Name><PriceLevelFixedPercentage>5%</PriceLevelFixedPercentage><PriceLevelPerItemRet>"
    "<ItemRef><FullName>Bolt</FullName></ItemRef><CustomPrice>2</CustomPrice></PriceLevelPerItemRet></PriceLevelRet>",
};

// Reads into a fresh object, so no round sees what an earlier one left. The written texts are
// thrown away: it is enough that both calls return or raise the library's error. The node is only
// a handle, so the caller's document must stay alive during the call.
template <class T>
void ReadAndWrite(pugi::xml_node node) {
    T object;
    object.FromDom(node);
    (void)AddRequest(object);
    (void)RetResponse(object);
}

class ItemReplyMutation : public ItemTest {};

TEST_F(ItemReplyMutation, DamagedRepliesRaiseOrReadButNeverCrash) {
    // Set before any item is made, since an item made in a US session has no place for the
    // TaxCodeForSaleRef in the first fixture.
    UseSession("CA4.0");
    // The fixed seed gives the same random sequence on every run, so a failing round can be
    // reached again.
    std::mt19937 random(20050307);
    // Markup characters, quotes, digits and the letters of true, False and None stay close to what
    // the parsers look for. The two UTF-8 bytes of an accented letter and a control byte add text
    // they do not expect.
    const std::string alphabet = "<>/&;\"'0123456789.-%TtrueFalsNoe \xC3\xA9\x01";
    int raised = 0;
    for (int round = 0; round < 7000; ++round) {
        // The seven fixtures take turns, 1000 rounds each; round 15, for example, gives 15 % 7 =
        // 1, the assembly.
        const std::size_t kind = static_cast<std::size_t>(round) % std::size(kFixtures);
        Element element(MutatedText(kFixtures[kind], random, alphabet));
        try {
            switch (kind) {
            case 0: ReadAndWrite<ItemService>(element.node()); break;
            case 1: ReadAndWrite<ItemAssembly>(element.node()); break;
            case 2: ReadAndWrite<ItemDiscount>(element.node()); break;
            case 3: ReadAndWrite<ItemGroup>(element.node()); break;
            case 4: ReadAndWrite<ItemSalesTaxGroup>(element.node()); break;
            case 5: ReadAndWrite<ItemFixedAsset>(element.node()); break;
            default: ReadAndWrite<PriceLevel>(element.node()); break;
            }
        } catch (const plimbex::ComError&) {
            // Only the library's error is accepted here. Any other exception leaves the test body
            // and fails the test.
            ++raised;
        }
    }
    // Keeps the test from passing on damage too mild to matter: at least one round must have been
    // refused.
    EXPECT_GT(raised, 0);
}

}  // namespace
