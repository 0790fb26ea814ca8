// The total of an owner's item lines, the way an invoice body is totalled: subtotals, discounts,
// percentage-priced lines, payments, sales-tax lines and groups, as a table of amounts.
#include "plimbex/transactions/tests/ItemLineTestSupport.h"

namespace plimbex::test {
namespace {

// One row of the table: the lines to add for an owner, then the total, the taxable total and the
// line amounts expected afterwards. Amounts are whole cents, so 14175 means 141.75. The owner's
// type matters to the result, because it decides whether an item's sales or purchase price is
// taken.
struct TotalCase {
    const char* name;
    pwEnumListObjectType owner;
    // Adds the lines; a line with an amount gets it through its Amount let.
    std::vector<std::pair<const char*, std::int64_t>> lines;
    std::int64_t totalCents, taxableCents;
    std::vector<std::int64_t> amountsCents;  // every line's amount after the total
};

// Because -1 is the marker, a row cannot ask for an amount of minus one cent.
constexpr std::int64_t kOwn = -1;  // the line keeps the amount its item gave it

class ItemLineTotals : public ItemLineTest, public ::testing::WithParamInterface<TotalCase> {};

// Adds the row's lines in order, totals them once, and then compares both totals and the amounts
// left in the lines. The order matters because subtotals, discounts and percentages work on the
// lines above them.
TEST_P(ItemLineTotals, TheTotalAndTaxableTotalFollowTheLinesInOrder) {
    const TotalCase& c = GetParam();
    auto lines = LinesOf(c.owner);
    // Lines that are still empty must report a taxable total of zero, even before Total has run.
    EXPECT_EQ(lines->TaxableTotal(), Cents(0));
    for (const auto& [item, amount] : c.lines) {
        auto line = lines->Add(item);
        // Replaces the amount that came from the item's price, for example 100.00 for a Consult
        // line that would otherwise be 40.00.
        if (amount != kOwn) line->Amount(Cents(amount));
    }
    // Forgets what was heard while the lines were added and given amounts, so the last check
    // covers only the totalling.
    owner.heard.clear();
    // Total comes first: the taxable total and the line amounts checked below are those it leaves
    // behind.
    EXPECT_EQ(lines->Total(), Cents(c.totalCents));
    EXPECT_EQ(lines->TaxableTotal(), Cents(c.taxableCents));
    std::vector<std::int64_t> amounts;
    // The raw value counts ten-thousandths, so dividing by 100 gives cents: 40.00 is 400000 raw
    // and 4000 here.
    for (const auto& line : *lines) amounts.push_back(line->Amount().raw() / 100);
    EXPECT_EQ(amounts, c.amountsCents);
    // The total sets computed amounts quietly.
    EXPECT_TRUE(owner.heard.empty());
}

// In the first row the subtotal shows 150.00 without being added, Off10 takes 15.00 off, and State
// adds 5 percent of the remaining 135.00, which is 6.75, giving 141.75. A payment keeps its
// positive amount yet lowers the total, 100.00 - 30.00 = 70.00, while a discount's own amount
// turns negative. Below the group, 10 percent of 117.50 is 11.75, leaving 105.75, and 80.00 -
// 11.75 = 68.25 taxable. The bill row takes the widget's cost of 6.00, and its taxable total is
// zero.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ItemLineTotals,
    ::testing::Values(
        TotalCase{"SubtotalDiscountAndTax",
                  pwObjectTypeInvoice,
                  {{"Consult", 10000}, {"Labor", 5000}, {"Sub", kOwn}, {"Off10", kOwn}, {"State", kOwn}},
                  14175,
                  8500,
                  {10000, 5000, 15000, -1500, 675}},
        TotalCase{"FixedTax", pwObjectTypeInvoice, {{"Consult", 10000}, {"Labor", 5000}, {"State", 800}}, 15800, 10000,
                  {10000, 5000, 800}},
        TotalCase{"Payment", pwObjectTypeInvoice, {{"Consult", 10000}, {"Paid", 3000}}, 7000, 10000, {10000, 3000}},
        TotalCase{"DiscountBelowALine", pwObjectTypeInvoice, {{"Consult", kOwn}, {"Off10", kOwn}}, 3600, 3600,
                  {4000, -400}},
        TotalCase{"FixedDiscount", pwObjectTypeInvoice, {{"Consult", kOwn}, {"Off5", kOwn}}, 3500, 4000, {4000, -500}},
        // Members 2 x 40 (taxable) and 3 x 12.5.
        TotalCase{"DiscountBelowAGroup", pwObjectTypeInvoice, {{"Kit", kOwn}, {"Off10", kOwn}}, 10575, 6825,
                  {11750, -1175}},
        TotalCase{"PercentagePricedLine", pwObjectTypeInvoice, {{"Consult", kOwn}, {"Fee", kOwn}}, 4400, 4400,
                  {4000, 400}},
        TotalCase{"TaxGroup", pwObjectTypeEstimate, {{"Consult", kOwn}, {"Both", kOwn}}, 4300, 4000, {4000, 300}},
        TotalCase{"TaxOnANonTaxableLine", pwObjectTypeInvoice, {{"Labor", kOwn}, {"State", kOwn}}, 1250, 0, {1250, 0}},
        TotalCase{"Assets", pwObjectTypeSalesReceipt, {{"Widget", kOwn}, {"Truck", kOwn}}, 91000, 1000, {1000, 90000}},
        TotalCase{"PurchaseLines", pwObjectTypeBill, {{"Widget", kOwn}, {"Sub", kOwn}, {"Consult", 1234}}, 1834, 0,
                  {600, 600, 1234}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemLineTest, LinesWhoseItemNoLongerResolvesAreSkipped) {
    auto lines = LinesOf(pwObjectTypeInvoice);
    lines->Add("Consult");
    Loaded(*lines, "<InvoiceLineRet><ItemRef><FullName>Gone</FullName></ItemRef><Amount>99.00</Amount></InvoiceLineRet>");
    // Queued after the line is read, so the answer is waiting when Total looks the item up.
    QueueNotFound("ItemQueryRs");
    EXPECT_EQ(lines->Total(), Cents(4000));
    // Skipping leaves the line as it was: its 99.00 is missing from the total but still stands in
    // the line.
    EXPECT_EQ(lines->Item(2)->Amount(), Cents(9900));
}

TEST_F(ItemLineTest, APercentagePricedLineReadOnAPurchaseKeepsItsAmount) {
    // The same reply texts are read for both owners, so the owner's type alone makes the
    // difference. The item receipt keeps the 3.00 that was read, 40.00 + 3.00 = 43.00, while the
    // invoice works it out again as 10 percent of 40.00, giving 44.00.
    for (auto [owner, expected] : {std::pair{pwObjectTypeItemReceipt, 4300}, {pwObjectTypeInvoice, 4400}}) {
        auto lines = LinesOf(owner);
        Loaded(*lines, "<ItemLineRet><ItemRef><FullName>Consult</FullName></ItemRef><Amount>40</Amount></ItemLineRet>");
        Loaded(*lines, "<ItemLineRet><ItemRef><FullName>Fee</FullName></ItemRef><Rate>10</Rate><Amount>3</Amount>"
                       "</ItemLineRet>");
        EXPECT_EQ(lines->Total(), Cents(expected)) << owner;
    }
}

TEST_F(ItemLineTest, APercentagePricedLineOfAnUnknownOwnerCannotBeTotalled) {
    auto lines = LinesOf(static_cast<pwEnumListObjectType>(0));
    Loaded(*lines, "<ItemLineRet><ItemRef><FullName>Fee</FullName></ItemRef><Rate>10</Rate></ItemLineRet>");
    // Reading the line above raises nothing. The owner's type is questioned only when Total has to
    // price the percentage line.
    Raised raised = RaisedBy([&] { lines->Total(); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: txnItemLines");
    EXPECT_EQ(raised.text, "Unknown Transaction Type");
}

}  // namespace
}  // namespace plimbex::test
