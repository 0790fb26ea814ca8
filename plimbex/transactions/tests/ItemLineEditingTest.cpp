// Editing an item line by field number: which fields may change, their display texts in the
// user's forms, and typed texts turned into the field's let, with QvLink's calls as a table.
#include "plimbex/transactions/tests/ItemLineTestSupport.h"

namespace plimbex::test {
namespace {


// Exercises an item line the way a form does, by field number and text, and checks the texts
// shown, the fields open to change and the values that typed texts produce. Most checks are
// tables: a case names an owner type and an item, the test gets lines for that owner from LinesOf,
// adds or loads a line and compares one outcome. Later tests also look at the request body the
// owner writes, because a quantity can have a value and still be left out. Update takes its text
// by value, since FieldUpdate may rewrite the string it is given; a test that wants to see the
// rewritten text calls FieldUpdate directly.
bool Update(txnItemLine& line, pwEnumFldTxn field, std::string text) { return line.FieldUpdate(field, text); }

// The line is described by a function rather than built in the table, because the table is set up
// before a fixture exists. The function runs inside the test body, with the fixture and the lines
// of the chosen owner.
struct DisplayCase {
    const char* name;
    pwEnumListObjectType owner;
    std::function<std::shared_ptr<txnItemLine>(ItemLineTest&, txnItemLines&)> make;
    pwEnumFldTxn field;
    const char* text;
};

class FieldDisplay : public ItemLineTest, public ::testing::WithParamInterface<DisplayCase> {};

// The lines are held in a local for the whole test, as make receives only a reference to them.
TEST_P(FieldDisplay, ShowsTheFieldInTheUsersForm) {
    const DisplayCase& c = GetParam();
    auto lines = LinesOf(c.owner);
    auto line = c.make(*this, *lines);
    EXPECT_EQ(line->FieldDisplayString(c.field), c.text);
}

// A quantity of 0 stands for "not given": the QuantityNotSet case adds Consult this way and
// expects an empty text.
std::shared_ptr<txnItemLine> add(txnItemLines& lines, const char* item, float quantity = 0.0f) {
    return lines.Add(item, quantity);
}

// The texts depend on the kind of item as much as on the value. Quantities are grouped but not
// padded, so 2 shows as "2", while rates and amounts have two decimals, so 1234.5 shows as
// "1,234.50". Fields that have no meaning for a line, such as the rate of a subtotal or the class
// of a group, show an empty text, and so does a field number outside the table.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldDisplay,
    ::testing::Values(
        DisplayCase{"QuantityNotSet", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Consult"); },
                    pwFldTxnQuantity, ""},
        DisplayCase{"QuantityGrouped", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Consult", 1234567.5f); },
                    pwFldTxnQuantity, "1,234,567.5"},
        DisplayCase{"QuantityWhole", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Widget", 2.0f); },
                    pwFldTxnQuantity, "2"},
        DisplayCase{"QuantityOfAPercentageLine", InvoiceType,
                    [](ItemLineTest&, txnItemLines& l) { return add(l, "Fee", 2.0f); }, pwFldTxnQuantity, ""},
        DisplayCase{"QuantityOfASubtotalPlain", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Sub"); },
                    pwFldTxnQuantity, "1"},
        DisplayCase{"QuantityReadNotSet", InvoiceType,
                    [](ItemLineTest& t, txnItemLines& l) {
                        // A subtotal just added shows 1, but one read from a reply shows the
                        // quantity it came with. 0.25 appears as ".25", without a leading zero.
                        return t.Loaded(l, "<InvoiceLineRet><ItemRef><FullName>Sub</FullName></ItemRef><Quantity>0.25"
                                           "</Quantity></InvoiceLineRet>");
                    },
                    pwFldTxnQuantity, ".25"},
        DisplayCase{"QuantityWithoutItem", InvoiceType,
                    [](ItemLineTest& t, txnItemLines& l) {
                        // The line has a quantity of 2.5, yet shows none because it names no item.
                        return t.Loaded(l, "<InvoiceLineRet><Quantity>2.5</Quantity></InvoiceLineRet>");
                    },
                    pwFldTxnQuantity, ""},
        DisplayCase{"CostPercent", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Off10"); }, pwFldTxnCost,
                    "10.00%"},
        DisplayCase{"CostStandard", InvoiceType,
                    [](ItemLineTest&, txnItemLines& l) {
                        auto line = add(l, "Consult");
                        line->Cost(1234.5f);
                        return line;
                    },
                    pwFldTxnCost, "1,234.50"},
        DisplayCase{"CostOfASubtotal", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Sub"); }, pwFldTxnCost,
                    ""},
        DisplayCase{"CostWithoutItem", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, ""); }, pwFldTxnCost, ""},
        DisplayCase{"ServiceDate", InvoiceType,
                    [](ItemLineTest&, txnItemLines& l) {
                        // The date is the sixth argument, after three empty texts. It shows month
                        // first with padded zeros, so 2 January 2006 becomes 01/02/2006.
                        return l.Add("Consult", 0.0f, "", "", "", *qv::DateValue::fromParts(2006, 1, 2));
                    },
                    pwFldTxnServiceDate, "01/02/2006"},
        DisplayCase{"ClassOfAGroup", InvoiceType,
                    [](ItemLineTest&, txnItemLines& l) { return l.Add("Kit", 0.0f, "", "West"); }, pwFldTxnClass, ""},
        DisplayCase{"AmountWithoutItem", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, ""); }, pwFldTxnAmount,
                    ""},
        DisplayCase{"AmountStandard", InvoiceType,
                    [](ItemLineTest&, txnItemLines& l) {
                        auto line = add(l, "");
                        // A line without an item shows no amount until one is set, as the case
                        // before this one expects.
                        line->Amount(Cents(123450));
                        return line;
                    },
                    pwFldTxnAmount, "1,234.50"},
        DisplayCase{"AmountNegative", InvoiceType,
                    [](ItemLineTest&, txnItemLines& l) {
                        auto line = add(l, "Paid");
                        // Only the rate is set here; the amount shown, -50.00, is worked out from
                        // it.
                        line->Cost(-50.0f);
                        return line;
                    },
                    pwFldTxnAmount, "-50.00"},
        DisplayCase{"Tax", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Consult"); }, pwFldTxnTax, "Tax"},
        DisplayCase{"TaxOfASalesTaxLine", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "State"); },
                    pwFldTxnTax, ""},
        DisplayCase{"MarkupPercent", pwObjectTypeEstimate,
                    [](ItemLineTest&, txnItemLines& l) {
                        auto line = add(l, "Consult");
                        // The flag chooses the form: 15 shows as "15.00%" with it, while the next
                        // case, without it, shows a plain "0.00".
                        line->MarkupIsPercent(true);
                        line->Markup(15.0f);
                        return line;
                    },
                    pwFldTxnMarkup, "15.00%"},
        DisplayCase{"Markup", pwObjectTypeEstimate, [](ItemLineTest&, txnItemLines& l) { return add(l, "Consult"); },
                    pwFldTxnMarkup, "0.00"},
        DisplayCase{"Customer", pwObjectTypeBill,
                    [](ItemLineTest&, txnItemLines& l) { return l.Add("Widget", 0.0f, "", "", "Smith"); },
                    pwFldTxnCustomer, "Smith"},
        DisplayCase{"OtherNumber", InvoiceType, [](ItemLineTest&, txnItemLines& l) { return add(l, "Consult"); },
                    static_cast<pwEnumFldTxn>(11), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A loaded case is built from an InvoiceLineRet, so it belongs with an invoice owner, as both
// loaded cases in the table have.
struct CanCase {
    const char* name;
    const char* version;
    pwEnumListObjectType owner;
    const char* item;  // a line added with it; "" none
    bool loaded;       // read from a reply instead
    pwEnumFldTxn field;
    bool can;
};

class FieldCanBeUpdated : public ItemLineTest, public ::testing::WithParamInterface<CanCase> {};

TEST_P(FieldCanBeUpdated, DependsOnTheVersionTheItemAndTheOwner) {
    const CanCase& c = GetParam();
    // The session's version is chosen before the lines are made, so that the line is created and
    // asked under the same version.
    UseSession(c.version);
    auto lines = LinesOf(c.owner);
    auto line = c.loaded ? Loaded(*lines, std::string("<InvoiceLineRet><ItemRef><FullName>") + c.item +
                                              "</FullName></ItemRef></InvoiceLineRet>")
                         : lines->Add(c.item);
    // The case is const, so the call gets a local copy of the field number that it may modify.
    pwEnumFldTxn field = c.field;
    EXPECT_EQ(line->FieldCanBeUpdated(field), c.can);
}

// Three conditions decide. Version: at 2.0 a loaded line is closed to editing while a new one is
// open, and at 2.1 both are open. Owner: a bill line takes a customer and an invoice line with an
// item does not, and markup belongs to estimates. Item: a group takes a quantity but no amount, a
// discount takes a rate but a tax does not, and a line without an item accepts even the customer
// on an invoice.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldCanBeUpdated,
    ::testing::Values(CanCase{"LoadedAt20", "2.0", InvoiceType, "Consult", true, pwFldTxnDescription, false},
                      CanCase{"NewAt20", "2.0", InvoiceType, "Consult", false, pwFldTxnDescription, true},
                      CanCase{"LoadedAt21", "2.1", InvoiceType, "Consult", true, pwFldTxnDescription, true},
                      CanCase{"NoItem", "2.1", InvoiceType, "", false, pwFldTxnCustomer, true},
                      CanCase{"CustomerOnAnInvoice", "2.1", InvoiceType, "Consult", false, pwFldTxnCustomer, false},
                      CanCase{"CustomerOnABill", "2.1", pwObjectTypeBill, "Consult", false, pwFldTxnCustomer, true},
                      CanCase{"AmountOfAGroup", "2.1", InvoiceType, "Kit", false, pwFldTxnAmount, false},
                      CanCase{"AmountOfASubtotal", "2.1", InvoiceType, "Sub", false, pwFldTxnAmount, false},
                      CanCase{"QuantityOfAPercentageLine", "2.1", InvoiceType, "Fee", false, pwFldTxnQuantity, false},
                      CanCase{"QuantityOfAGroup", "2.1", InvoiceType, "Kit", false, pwFldTxnQuantity, true},
                      CanCase{"CostOfADiscount", "2.1", InvoiceType, "Off10", false, pwFldTxnCost, true},
                      CanCase{"CostOfATax", "2.1", InvoiceType, "State", false, pwFldTxnCost, false},
                      CanCase{"TaxOfAPayment", "2.1", InvoiceType, "Paid", false, pwFldTxnTax, false},
                      CanCase{"MarkupOnAnEstimate", "2.1", pwObjectTypeEstimate, "Widget", false, pwFldTxnMarkup, true},
                      CanCase{"MarkupOnAnInvoice", "2.1", InvoiceType, "Widget", false, pwFldTxnMarkup, false},
                      CanCase{"ClassOfASubtotal", "2.1", InvoiceType, "Sub", false, pwFldTxnClass, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding Kit also fills its member lines. The same four fields are asked of the group and of a
// member, which shows that the refusal comes from being a member and not from the field.
TEST_F(ItemLineTest, TheItemAndDescriptionOfAMemberCannotBeEdited) {
    auto group = LinesOf(InvoiceType)->Add("Kit");
    auto member = group->GroupLines()->Item(1);
    for (pwEnumFldTxn field : {pwFldTxnItem, pwFldTxnDescription, pwFldTxnServiceDate, pwFldTxnClass}) {
        // The field number is printed on failure, as the loop would otherwise not tell which field
        // broke the rule.
        EXPECT_FALSE(member->FieldCanBeUpdated(field)) << field;
        EXPECT_TRUE(group->FieldCanBeUpdated(field)) << field;
    }
}

// A form may send back each text it was given. Doing so must answer False, leave the line Clean
// and tell the owner nothing; otherwise merely opening and closing a form would mark the line as
// changed. The line is loaded rather than added because a loaded one starts out Clean.
TEST_F(ItemLineTest, TheDisplayTextChangesNothing) {
    auto lines = LinesOf(InvoiceType);
    auto line = Loaded(*lines, "<InvoiceLineRet><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Visit</Desc>"
                               "<Rate>40</Rate><Amount>40.00</Amount></InvoiceLineRet>");
    for (pwEnumFldTxn field : {pwFldTxnItem, pwFldTxnQuantity, pwFldTxnDescription, pwFldTxnCost, pwFldTxnServiceDate,
                               pwFldTxnClass, pwFldTxnAmount, pwFldTxnTax}) {
        EXPECT_FALSE(Update(*line, field, line->FieldDisplayString(field))) << field;
    }
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
    EXPECT_TRUE(owner.heard.empty());
    // A field number outside the table changes nothing and answers True.
    EXPECT_TRUE(Update(*line, static_cast<pwEnumFldTxn>(12), "x"));
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
}

// Quantity has a value and a separate mark that it was given. An untouched line counts as 1 but
// shows and writes nothing; typing "1" keeps the same number, yet makes it appear in both places.
TEST_F(ItemLineTest, QuantityShowsOnceTypedAndTheInvoiceWritesIt) {
    auto lines = LinesOf(InvoiceType);
    auto line = lines->Add("Consult");
    EXPECT_EQ(line->FieldDisplayString(pwFldTxnQuantity), "");
    EXPECT_EQ(OwnerBody(*lines, "InvoiceAdd", false, false).find("<Quantity>"), std::string::npos);
    EXPECT_TRUE(Update(*line, pwFldTxnQuantity, "1"));
    EXPECT_EQ(line->FieldDisplayString(pwFldTxnQuantity), "1");
    // The quantity is written with seven digits before the point and five after it, so 1 becomes
    // 0000001.00000.
    EXPECT_NE(OwnerBody(*lines, "InvoiceAdd", false, false).find("<Quantity>0000001.00000</Quantity>"), std::string::npos);
    // An empty text puts Quantity back to 1, not typed.
    EXPECT_TRUE(Update(*line, pwFldTxnQuantity, ""));
    EXPECT_EQ(line->Quantity(), 1.0f);
    EXPECT_EQ(line->FieldDisplayString(pwFldTxnQuantity), "");
}

TEST_F(ItemLineTest, APercentRateLosesItsSignAndABillRefusesIt) {
    auto line = LinesOf(InvoiceType)->Add("Consult");
    pwEnumFldTxn field = pwFldTxnCost;
    std::string typed = "10%";
    // Called directly and not through Update, whose copy would hide that the percent sign is cut
    // from the caller's string.
    EXPECT_TRUE(line->FieldUpdate(field, typed));
    EXPECT_EQ(typed, "10");
    EXPECT_TRUE(line->CostIsPercent());
    EXPECT_EQ(line->Cost(), 10.0f);
    auto bill = LinesOf(pwObjectTypeBill)->Add("Consult");
    // The first call left "10" in the string, so the percent sign has to be put back before the
    // bill is tried.
    typed = "10%";
    EXPECT_EQ(RaisedBy([&] { bill->FieldUpdate(field, typed); }).number, comNumber(0x800407D8));
    EXPECT_FALSE(bill->CostIsPercent());
}

struct UpdateCase {
    const char* name;
    pwEnumFldTxn field;
    const char* typed;
    std::int32_t number;  // the error, 0 for none
};

class BadTypedText : public ItemLineTest, public ::testing::WithParamInterface<UpdateCase> {};

// The line starts at 2 times 40, that is 80.00. All four values are checked whichever field was
// typed, so a refusal that had already changed another field would fail too. The quantity is 2
// because an emptied field falls back to 1, and such a reset would then be noticed.
TEST_P(BadTypedText, IsRefusedAndTheLineKeepsItsValue) {
    const UpdateCase& c = GetParam();
    auto line = LinesOf(InvoiceType)->Add("Consult", 2.0f, "", "", "", *qv::DateValue::fromParts(2006, 1, 2));
    Raised raised = RaisedBy([&] { Update(*line, c.field, c.typed); });
    EXPECT_EQ(raised.number, c.number);
    EXPECT_EQ(line->Quantity(), 2.0f);
    EXPECT_EQ(line->Cost(), 40.0f);
    EXPECT_EQ(line->Amount(), Cents(8000));
    EXPECT_EQ(line->ServiceDate(), *qv::DateValue::fromParts(2006, 1, 2));
}

// Texts that are not numbers give 13, and so does a percent sign on a quantity, although the rate
// field accepts one. A month of 13 and a word give the same date error. 1e60 is well formed but
// far above the largest float, about 3.4e38, and has an error of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadTypedText,
    ::testing::Values(UpdateCase{"QuantityWord", pwFldTxnQuantity, "two", 13},
                      UpdateCase{"QuantityPercent", pwFldTxnQuantity, "2%", 13},
                      UpdateCase{"CostWord", pwFldTxnCost, "forty", 13},
                      UpdateCase{"CostTwoPoints", pwFldTxnCost, "4.0.1", 13},
                      UpdateCase{"MonthThirteen", pwFldTxnServiceDate, "13/01/2006", comNumber(0x800403FC)},
                      UpdateCase{"NoDate", pwFldTxnServiceDate, "soon", comNumber(0x800403FC)},
                      UpdateCase{"HugeQuantity", pwFldTxnQuantity, "1e60", 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemLineTest, ARateOfZeroZeroesTheAmountAndAnEmptyDateClearsIt) {
    auto line = LinesOf(InvoiceType)->Add("Consult", 2.0f, "", "", "", *qv::DateValue::fromParts(2006, 1, 2));
    // "0" is a typed value and not an empty text, so the amount drops from 80.00 to 0 instead of
    // staying as it was.
    EXPECT_TRUE(Update(*line, pwFldTxnCost, "0"));
    EXPECT_EQ(line->Cost(), 0.0f);
    EXPECT_EQ(line->Amount(), Cents(0));
    // An empty text clears the date to the null date, whereas a text that is no date, such as
    // "soon", raises an error.
    EXPECT_TRUE(Update(*line, pwFldTxnServiceDate, ""));
    EXPECT_TRUE(ModConvertDtypes::IsNullDate(line->ServiceDate()));
}

// The raw amount counts ten-thousandths, so 12.5 is 125000.
struct LeadingCase {
    const char* typed;
    std::int64_t amountRaw;
};

class LeadingNumber : public ItemLineTest, public ::testing::WithParamInterface<LeadingCase> {};

// Unlike quantity and rate, the amount field does not refuse odd text: it takes the number at the
// start and ignores the rest, and text without a number gives 0.
TEST_P(LeadingNumber, TheAmountFieldReadsTheNumberAtTheStart) {
    auto line = LinesOf(InvoiceType)->Add("Consult");
    Update(*line, pwFldTxnAmount, GetParam().typed);
    EXPECT_EQ(line->Amount().raw(), GetParam().amountRaw) << GetParam().typed;
}

// Blanks are skipped, so " 1 2 3" reads as 123, but a comma ends the number, so "1,234.50" reads
// as 1. Halves go to the even neighbour: 0.00005 is half a unit and becomes 0, 0.00015 is one and
// a half and becomes 2. An exponent is understood: 1.5e2 is 150.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumber,
                         ::testing::Values(LeadingCase{"12.5 dollars", 125000}, LeadingCase{" 1 2 3", 1230000},
                                           LeadingCase{"1,234.50", 10000}, LeadingCase{"-7.25", -72500},
                                           LeadingCase{"abc", 0}, LeadingCase{"0.00005", 0},
                                           LeadingCase{"0.00015", 2}, LeadingCase{"1.5e2", 1500000},
                                           LeadingCase{".5", 5000}));

// The base is 2 times 40, or 80.00. A markup of 15% adds 12.00 and gives 92.00. "5 each" then
// replaces the percentage and is read as 5; it is added once to the line and not per unit, so the
// result is 85.00 and not 90.00.
TEST_F(ItemLineTest, TheMarkupFieldTakesAPercentOrAnAmount) {
    auto line = LinesOf(pwObjectTypeEstimate)->Add("Consult", 2.0f);
    EXPECT_TRUE(Update(*line, pwFldTxnMarkup, "15%"));
    EXPECT_TRUE(line->MarkupIsPercent());
    EXPECT_EQ(line->Amount(), Cents(9200));
    EXPECT_TRUE(Update(*line, pwFldTxnMarkup, "5 each"));
    EXPECT_FALSE(line->MarkupIsPercent());
    EXPECT_EQ(line->Amount(), Cents(8500));
}

// QvLink's calls: a service line per claim line, a payment line per payment.
struct QvLinkCase {
    const char* name;
    const char* item;
    // A vector and not a map, because the calls are made in the order listed and each works on the
    // line the one before it left.
    std::vector<std::pair<pwEnumFldTxn, const char*>> calls;
    float quantity, cost;
    // Whole cents, unlike the ten-thousandths of LeadingCase: 7500 means 75.00.
    std::int64_t amountCents;
    const char* description;
    bool writesQuantity;  // payment lines write none
};

class QvLinkLines : public ItemLineTest, public ::testing::WithParamInterface<QvLinkCase> {};

// Class and date are fixed here and not in the table, so a new case must type West and 2 January
// 2006 as well. The line must also pass ValidateLine once filled.
TEST_P(QvLinkLines, FillTheInvoiceLineFieldByField) {
    const QvLinkCase& c = GetParam();
    auto lines = LinesOf(InvoiceType);
    auto line = lines->Add(c.item);
    for (const auto& [field, typed] : c.calls) Update(*line, field, typed);
    EXPECT_EQ(line->Quantity(), c.quantity);
    EXPECT_EQ(line->Cost(), c.cost);
    EXPECT_EQ(line->Amount(), Cents(c.amountCents));
    EXPECT_EQ(line->Description(), c.description);
    EXPECT_EQ(line->Class(), "West");
    EXPECT_EQ(line->ServiceDate(), *qv::DateValue::fromParts(2006, 1, 2));
    EXPECT_TRUE(line->ValidateLine());
    // Compares presence with expectation, so the test fails both when a quantity is missing and
    // when a payment line writes one.
    EXPECT_EQ(OwnerBody(*lines, "InvoiceAdd", false, false).find("<Quantity>") != std::string::npos, c.writesQuantity);
}

// Service gives 3 times 25, or 75.00, and its date without leading zeros reads the same as the
// padded one. In RatePerDay, 3 times 33.3333333333333 is 99.9999999999999, which rounds to 100.00,
// while Cost() returns the nearest float, 33.333332. Payment types a quantity of 1 and a rate of
// -50, giving -50.00, and still writes no quantity.
INSTANTIATE_TEST_SUITE_P(
    Calls, QvLinkLines,
    ::testing::Values(
        QvLinkCase{"Service",
                   "Consult",
                   {{pwFldTxnQuantity, "3"}, {pwFldTxnDescription, "Office visit"}, {pwFldTxnServiceDate, "1/2/2006"},
                    {pwFldTxnCost, "25"}, {pwFldTxnClass, "West"}},
                   3.0f,
                   25.0f,
                   7500,
                   "Office visit",
                   true},
        // 100 over 3 days: the rate has many decimals, the amount is their exact product.
        QvLinkCase{"RatePerDay",
                   "Consult",
                   {{pwFldTxnQuantity, "3"}, {pwFldTxnDescription, "Stay"}, {pwFldTxnServiceDate, "01/02/2006"},
                    {pwFldTxnCost, "33.3333333333333"}, {pwFldTxnClass, "West"}},
                   3.0f,
                   33.333332f,
                   10000,
                   "Stay",
                   true},
        QvLinkCase{"Payment",
                   "Paid",
                   {{pwFldTxnQuantity, "1"}, {pwFldTxnDescription, "01/02/2006 - Check 100"},
                    {pwFldTxnServiceDate, "01/02/2006"}, {pwFldTxnCost, "-50"}, {pwFldTxnClass, "West"}},
                   1.0f,
                   -50.0f,
                   -5000,
                   "01/02/2006 - Check 100",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plimbex::test
