// The sales-tax item and the sales-tax group: the tax arithmetic exact to the ten-thousandth
// (both ways of the group), the rate sent as stored, their bodies, gates, reader and checks.
#include "plimbex/items/ItemSalesTax.h"
#include "plimbex/items/ItemSalesTaxGroup.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/TaxArithmetic.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

qv::Currency Money(std::int64_t tenThousandths) { return qv::Currency::fromRaw(tenThousandths); }

struct TaxCase {
    std::int64_t amount;
    std::int64_t rate;
    std::int64_t ofProduct;  // rounded after the product and after the division
    std::int64_t atRate;     // rounded once
};
class TaxArithmetic : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxArithmetic, RoundsHalfToEvenOnTheExactValue) {
    EXPECT_EQ(plimbex::TaxOfProduct(Money(GetParam().amount), Money(GetParam().rate)).raw(), GetParam().ofProduct);
    EXPECT_EQ(plimbex::TaxAtRate(Money(GetParam().amount), Money(GetParam().rate)).raw(), GetParam().atRate);
}

INSTANTIATE_TEST_SUITE_P(
    AmountsAndRates, TaxArithmetic,
    ::testing::Values(TaxCase{199900, 82500, 16492, 16492},      // 19.99 at 8.25: 1.6492
                      TaxCase{1000000, 72500, 72500, 72500},     // 100 at 7.25
                      TaxCase{10000, 60, 1, 1},                  // 1 at 0.006
                      TaxCase{10000, 30, 0, 0},                  // 1 at 0.003: 0.00003
                      TaxCase{10000, 50, 0, 0},                  // 1 at 0.005: 0.00005, half to even 0
                      TaxCase{10000, 150, 2, 2},                 // 1 at 0.015: 0.00015, half to even 0.0002
                      TaxCase{12345, 12345, 152, 152},           // 1.2345 at 1.2345: product 1.5240 (1.52399025)
                      TaxCase{-199900, 82500, -16492, -16492},   // a credit
                      TaxCase{0, 82500, 0, 0}, TaxCase{1234567, 0, 0, 0},
                      TaxCase{1234567, 1000000, 1234567, 1234567},  // at 100 percent
                      TaxCase{5, 4999, 0, 0},
                      TaxCase{5000, 299, 2, 1}));  // 0.5 at 0.0299: product 0.01495 rounds up first

TEST(TaxArithmeticRange, AProductBeyondCurrencyRaisesOverflow) {
    EXPECT_EQ(RaisedBy([] { (void)plimbex::TaxOfProduct(Money(INT64_MAX / 2), Money(100000000)); }).number, 6);
}

class SalesTax : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        Held<ItemSalesTax>("<ItemSalesTaxRet><Name>State</Name><TaxRate>0.003</TaxRate></ItemSalesTaxRet>");
        Held<ItemSalesTax>("<ItemSalesTaxRet><Name>City</Name><TaxRate>0.003</TaxRate></ItemSalesTaxRet>");
        Held<ItemSalesTax>("<ItemSalesTaxRet><Name>County</Name><TaxRate>6.0%</TaxRate></ItemSalesTaxRet>");
        Held<ItemSalesTax>("<ItemSalesTaxRet><Name>Town</Name><TaxRate>1.5</TaxRate></ItemSalesTaxRet>");
        Held<ItemService>("<ItemServiceRet><Name>Labour</Name></ItemServiceRet>");
    }
};

const char* const kTaxReply =
    "<ItemSalesTaxRet><ListID>T1</ListID><EditSequence>5</EditSequence><Name>Metro</Name><IsActive>true</IsActive>"
    "<ItemDesc>Metro tax</ItemDesc><TaxRate>8.375</TaxRate><TaxVendorRef><ListID>V1</ListID><FullName>Acme</FullName>"
    "</TaxVendorRef><Unknown>1</Unknown></ItemSalesTaxRet>";

TEST_F(SalesTax, TheRateIsKeptAndSentExactlyAsRead) {
    auto item = Read<ItemSalesTax>(kTaxReply);
    EXPECT_EQ(item->TaxRate(), Money(83750));
    EXPECT_EQ(item->CalculateTax(Money(1000000)), Money(83750));
    EXPECT_FLOAT_EQ(item->SalesCost(), 8.375f);
    EXPECT_TRUE(item->SalesCostIsPercent());
    UseSession("3.0");
    item->Description("Metro & more");
    EXPECT_EQ(ModRequest(*item), "<ItemSalesTaxModRq requestID = \"1\"><ItemSalesTaxMod><ListID>T1</ListID>"
                                 "<EditSequence>5</EditSequence><Name>Metro</Name><IsActive>true</IsActive><ItemDesc>"
                                 "Metro &amp; more</ItemDesc><TaxRate>8.375</TaxRate><TaxVendorRef><FullName>Acme"
                                 "</FullName></TaxVendorRef></ItemSalesTaxMod></ItemSalesTaxModRq>");
    EXPECT_EQ(RetResponse(*item),
              "<ItemSalesTaxQueryRs requestID = \"1\"><ItemSalesTaxRet><ListID>T1</ListID><TimeCreated>None"
              "</TimeCreated><TimeModified>None</TimeModified><EditSequence>5</EditSequence><Name>Metro</Name><IsActive>"
              "true</IsActive><ItemDesc>Metro &amp; more</ItemDesc><TaxRate>8.375</TaxRate><TaxVendorRef><FullName>Acme"
              "</FullName></TaxVendorRef></ItemSalesTaxRet></ItemSalesTaxQueryRs>");
}

struct RateTextCase {
    std::int64_t rate;
    const char* text;
};
class SalesTaxAdd : public SalesTax, public ::testing::WithParamInterface<RateTextCase> {};

TEST_P(SalesTaxAdd, WritesActiveAsOneOrZeroAndTheRateWithItsOwnDecimals) {
    UseSession("2.0");
    ItemSalesTax item;
    item.SetName("Metro");
    item.SetIsActive(false);
    item.TaxRate(Money(GetParam().rate));
    EXPECT_EQ(AddRequest(item), std::string("<ItemSalesTaxAddRq requestID = \"1\"><ItemSalesTaxAdd><Name>Metro</Name>"
                                            "<IsActive>0</IsActive><ItemDesc></ItemDesc><TaxRate>") + GetParam().text +
                                    "</TaxRate></ItemSalesTaxAdd></ItemSalesTaxAddRq>");
}

INSTANTIATE_TEST_SUITE_P(Rates, SalesTaxAdd,
                         ::testing::Values(RateTextCase{72500, "7.25"}, RateTextCase{83750, "8.375"},
                                           RateTextCase{60000, "6.00"}, RateTextCase{1, "0.0001"},
                                           RateTextCase{1000000, "100.00"}, RateTextCase{0, "0.00"}));

TEST_F(SalesTax, ASavedItemTakesLetsFromQbXml3Only) {
    UseSession("2.0");
    auto item = Read<ItemSalesTax>(kTaxReply);
    for (const auto& let : std::vector<std::function<void()>>{[&] { item->TaxRate(Money(1)); },
                                                              [&] { item->Description("x"); },
                                                              [&] { item->Vendor("Other"); }}) {
        Raised raised = RaisedBy(let);
        EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403EA));
        EXPECT_EQ(raised.source, "ItemSalesTax");
    }
    EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
    item->SetObjectState(pwObjectStateDirty);
    EXPECT_EQ(RaisedBy([&] { (void)ModRequest(*item); }).number, static_cast<std::int32_t>(0x800403ED));
}

TEST_F(SalesTax, TheItemChecksItsNameAndAVendorThatIsSet) {
    ItemSalesTax item;
    EXPECT_FALSE(item.Validate());
    EXPECT_EQ(ErrorLines(*item.Errors()), std::vector<std::string>{"800403F4|Name|Name cannot be null"});
    item.SetName("Metro");
    item.Vendor("Nobody");
    QueueNotFound("VendorQueryRs");
    EXPECT_EQ(ErrorLines(*(item.Validate(), item.Errors())),
              std::vector<std::string>{"800403F8|Vendor|Invalid vendor specified"});
    EXPECT_TRUE(item.ContainsTax("Metro"));
    EXPECT_FALSE(item.ContainsTax("metro"));
}

struct GroupCase {
    std::vector<const char*> members;
    std::int64_t amount;
    std::int64_t rate;
    std::int64_t ownTax;   // the sum of the members' taxes
    std::int64_t itemTax;  // through pxItemTax: at the summed rate
};
class SalesTaxGroupTax : public SalesTax, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(SalesTaxGroupTax, SumsTheMembersBothWays) {
    ItemSalesTaxGroup group;
    for (const char* member : GetParam().members) group.GroupLines()->Add(1.0f, member);
    EXPECT_EQ(group.TaxRate(), Money(GetParam().rate));
    EXPECT_EQ(group.CalculateTax(Money(GetParam().amount)), Money(GetParam().ownTax));
    EXPECT_EQ(static_cast<pxItemTax&>(group).CalculateTax(Money(GetParam().amount)), Money(GetParam().itemTax));
    EXPECT_EQ(static_cast<pxItemTax&>(group).TaxRate(), Money(GetParam().rate));
}

INSTANTIATE_TEST_SUITE_P(Members, SalesTaxGroupTax,
                         ::testing::Values(GroupCase{{"County", "Town"}, 1000000, 75000, 75000, 75000},
                                           GroupCase{{"State", "City"}, 10000, 60, 0, 1},
                                           GroupCase{{}, 1000000, 0, 0, 0},
                                           GroupCase{{"County", "County"}, 10000, 120000, 1200, 1200}));

TEST_F(SalesTax, AGroupMemberThatIsNoSalesTaxItemRaises) {
    ItemSalesTaxGroup group;
    group.GroupLines()->Add(1.0f, "Labour");
    EXPECT_EQ(RaisedBy([&] { (void)group.TaxRate(); }).number, static_cast<std::int32_t>(0x8004044D));
    group.GroupLines()->Remove(1);
    group.GroupLines()->Add(1.0f, "Gone");
    QueueNotFound("ItemQueryRs");
    EXPECT_EQ(RaisedBy([&] { (void)group.CalculateTax(Money(10000)); }).number, static_cast<std::int32_t>(0x800407D1));
}

TEST_F(SalesTax, AGroupReadBackAfterItsAddCountsEachMemberOnce) {
    ItemSalesTaxGroup group;
    group.SetName("Combined");
    group.SetIsActive(false);
    group.GroupLines()->Add(1.0f, "County");
    group.GroupLines()->Add(1.0f, "Town");
    EXPECT_EQ(AddRequest(group), "<ItemSalesTaxGroupAddRq requestID = \"1\"><ItemSalesTaxGroupAdd><Name>Combined</Name>"
                                 "<IsActive>0</IsActive><ItemDesc></ItemDesc><ItemSalesTaxRef><FullName>County</FullName>"
                                 "</ItemSalesTaxRef><ItemSalesTaxRef><FullName>Town</FullName></ItemSalesTaxRef>"
                                 "</ItemSalesTaxGroupAdd></ItemSalesTaxGroupAddRq>");
    Element reply("<ItemSalesTaxGroupRet><ListID>G1</ListID><Name>Combined</Name><IsActive>false</IsActive>"
                  "<ItemSalesTaxRef><ListID>X1</ListID><FullName>County</FullName></ItemSalesTaxRef><ItemSalesTaxRef>"
                  "<FullName>Town</FullName></ItemSalesTaxRef></ItemSalesTaxGroupRet>");
    group.FromDom(reply.node());
    EXPECT_EQ(group.GroupLines()->Count(), 2);
    EXPECT_EQ(group.TaxRate(), Money(75000));
    EXPECT_TRUE(group.ContainsTax("Town"));
    EXPECT_TRUE(group.ContainsTax("Combined"));
    EXPECT_FALSE(group.ContainsTax("town"));
    EXPECT_EQ(RaisedBy([&] { (void)ModRequest(group); }).text, "XMLModify not supported");
}

TEST_F(SalesTax, AGroupLineNeedsTheQuantityOne) {
    ItemSalesTaxGroup group;
    group.SetName("Combined");
    group.GroupLines()->Add(1.0f, "County");
    group.GroupLines()->Add(2.0f, "Town");
    EXPECT_FALSE(group.Validate());
    EXPECT_EQ(ErrorLines(*group.Errors()),
              std::vector<std::string>{"8004044F|Town|Quantity must be 1 for sales tax group lines"});
}

}  // namespace
