// The item line: what each item kind brings on each side, the tax query, warnings and short
// inventory, group expansion, the tax-code evaluation, the owner checks of its lets and the
// amount recalculation.
#include "plimbex/core/DataExtensions.h"
#include "plimbex/transactions/tests/ItemLineTestSupport.h"

namespace plimbex::test {
namespace {

// Short names for the owner types used in the tables below; the bill and invoice types come in
// under names of their own.
constexpr auto Estimate = pwObjectTypeEstimate;
constexpr auto SalesOrder = pwObjectTypeSalesOrder;
// Zero cast to the enum stands for a line whose owner type is unknown. Setting an item on such a
// line is refused with 0x800403EB and the text "Unknown Transaction Type".
constexpr auto NoOwner = static_cast<pwEnumListObjectType>(0);

// One row per item and owner type. Refused rows stop after the third member, because the test
// returns before it reads the rest.
struct TakenCase {
    pwEnumListObjectType owner;
    const char* item;
    std::uint32_t refused;  // 0: taken
    // A taken row must fill this and salesTaxCode, with "" where nothing is expected: the test
    // compares the line's text with them, and a null pointer is no string.
    const char* description = nullptr;
    float cost = 0;
    bool costIsPercent = false;
    float quantity = 0;
    // Whole cents keep the expected money exact: 4000 stands for 40.00.
    std::int64_t amountCents = 0;
    const char* salesTaxCode = nullptr;
    bool isTaxable = false;
};

class ItemTaken : public ItemLineTest, public ::testing::WithParamInterface<TakenCase> {};

// Runs one item let on a fresh line and checks either that it was refused with nothing changed, or
// every value the item brought along with the events the owner heard.
TEST_P(ItemTaken, TheItemsKindAndTheOwnersSideDecideWhatTheLineTakes) {
    const TakenCase& c = GetParam();
    auto lines = LinesOf(c.owner);
    auto line = lines->Add();
    ASSERT_TRUE(line);
    // Add has already been heard by the owner. Without the clear its events would mix with those
    // of the let under test.
    owner.heard.clear();
    // The let looks the name up, so the not-found answer has to be queued before it runs. The
    // empty name is refused with the same code, 0x800407D1, with no answer queued for it.
    if (std::string(c.item) == "Nothing") QueueNotFound("ItemQueryRs");
    Raised raised = RaisedBy([&] { line->Item(c.item); });
    // Checked ahead of the branch so that it covers both outcomes: a let that left the sink
    // disabled after a refusal would silence every later event of the line.
    EXPECT_FALSE(owner.sink->Disabled());
    if (c.refused != 0) {
        EXPECT_EQ(raised.number, comNumber(c.refused));
        EXPECT_EQ(line->Item(), "");
        EXPECT_EQ(line->Description(), "");
        // One is the quantity a new line starts with, so this shows an untouched line, not one set
        // by the item.
        EXPECT_EQ(line->Quantity(), 1.0f);
        EXPECT_TRUE(owner.heard.empty());
        return;
    }
    ASSERT_EQ(raised.number, 0) << raised.text;
    EXPECT_EQ(line->Item(), c.item);
    EXPECT_EQ(line->Description(), c.description);
    EXPECT_EQ(line->Cost(), c.cost);
    EXPECT_EQ(line->CostIsPercent(), c.costIsPercent);
    EXPECT_EQ(line->Quantity(), c.quantity);
    EXPECT_EQ(line->Amount(), Cents(c.amountCents));
    EXPECT_EQ(line->SalesTaxCode(), c.salesTaxCode);
    EXPECT_EQ(line->IsTaxable(), c.isTaxable);
    // The owner hears one amount change (after the tax query of a sales-tax item); the lets
    // inside are not heard.
    const bool taxItem = std::string(c.item) == "State" || std::string(c.item) == "Both";
    // Each entry is the event number, a colon and the event's text parameter. State therefore
    // gives "2:State" for the tax query and then "1:" for the amount change, whose parameter is
    // empty.
    const std::vector<std::string> heard =
        taxItem ? std::vector<std::string>{std::string("2:") + c.item, "1:"} : std::vector<std::string>{"1:"};
    EXPECT_EQ(owner.heard, heard);
}

// The amount is cost times quantity even when the cost is a percentage: Both carries 7.5 percent
// with quantity 1 and gives 750 cents. Widget shows the two sides of one item, 10.00 with its
// sales text on an invoice and 6.00 with its purchase text on a bill. On the bill rows IsTaxable
// stays false although the code reads "Tax".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemTaken,
    ::testing::Values(TakenCase{InvoiceType, "Consult", 0, "Consulting", 40.0f, false, 1.0f, 4000, "Tax", true},
                      TakenCase{InvoiceType, "Labor", 0, "Labor", 12.5f, false, 1.0f, 1250, "Non", false},
                      TakenCase{InvoiceType, "Sub", 0, "Subtotal", 0.0f, false, 1.0f, 0, "", false},
                      TakenCase{InvoiceType, "Off10", 0, "Ten off", 10.0f, true, 1.0f, 1000, "Tax", true},
                      TakenCase{InvoiceType, "Off5", 0, "Five off", 5.0f, false, 1.0f, 500, "Non", false},
                      TakenCase{InvoiceType, "Paid", 0, "", 0.0f, false, 1.0f, 0, "", false},
                      TakenCase{InvoiceType, "State", 0, "State tax", 5.0f, true, 1.0f, 500, "", false},
                      TakenCase{InvoiceType, "Both", 0, "State and city", 7.5f, true, 1.0f, 750, "", false},
                      TakenCase{InvoiceType, "Widget", 0, "Widget sold", 10.0f, false, 1.0f, 1000, "Tax", true},
                      TakenCase{InvoiceType, "Truck", 0, "Old truck", 900.0f, false, 1.0f, 90000, "", false},
                      TakenCase{Estimate, "Fee", 0, "Handling", 10.0f, true, 1.0f, 1000, "Tax", true},
                      // The tax code is evaluated on either side; only sales forms write it.
                      TakenCase{BillType, "Widget", 0, "Widget bought", 6.0f, false, 1.0f, 600, "Tax", false},
                      TakenCase{BillType, "Consult", 0, "Consulting", 40.0f, false, 1.0f, 4000, "Tax", false},
                      TakenCase{BillType, "Sub", 0, "Subtotal", 0.0f, false, 1.0f, 0, "", false},
                      TakenCase{BillType, "Off10", 0x800407D2},
                      TakenCase{BillType, "Paid", 0x800407D2},
                      TakenCase{BillType, "State", 0x800407D2},
                      TakenCase{BillType, "Both", 0x800407D2},
                      TakenCase{BillType, "Fee", 0x800407D5},
                      TakenCase{Estimate, "Paid", 0x800407D2},
                      TakenCase{InvoiceType, "Nothing", 0x800407D1},
                      TakenCase{InvoiceType, "", 0x800407D1},
                      TakenCase{NoOwner, "Consult", 0x800403EB}));

// Callers can see these strings, so they are compared to the letter, and the same unknown owner
// gives different texts for Item and for Markup.
TEST_F(ItemLineTest, ErrorsNameTheirSources) {
    // The test keeps only the line and no handle on its collection, so the owner type has to be
    // known to the line by itself.
    auto line = LinesOf(NoOwner)->Add();
    Raised unknown = RaisedBy([&] { line->Item("Consult"); });
    // The blank after the colon belongs to this source; the refusal by item kind further down has
    // none.
    EXPECT_EQ(unknown.source, "Plimbex: txnItemLine");
    EXPECT_EQ(unknown.text, "Unknown Transaction Type");
    EXPECT_EQ(RaisedBy([&] { line->Markup(1.0f); }).text, "Unknown owner transaction type");
    Raised refused = RaisedBy([&] { LinesOf(BillType)->Add()->Item("Off10"); });
    EXPECT_EQ(refused.source, "Plimbex:txnItemLine");
    EXPECT_EQ(refused.text, "Unsupported item type for this transaction");
}

// Setting an item empties the members of a group line, so every check has to be finished before
// the first change. A let that emptied first would lose the saved members on a refusal.
TEST_F(ItemLineTest, ARefusedItemLeavesASavedGroupLineAsItWas) {
    auto lines = LinesOf(BillType);
    auto line = Loaded(*lines,
                       "<ItemGroupLineRet><TxnLineID>G-1</TxnLineID><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef>"
                       "<ItemLineRet><ItemRef><FullName>Consult</FullName></ItemRef><Quantity>2</Quantity></ItemLineRet>"
                       "<ItemLineRet><ItemRef><FullName>Labor</FullName></ItemRef><Quantity>3</Quantity></ItemLineRet>"
                       "</ItemGroupLineRet>",
                       true);
    // Fixes the starting point: without it, the count of two after each refusal would prove
    // nothing.
    ASSERT_EQ(line->GroupLines()->Count(), 2);
    // The items fail for different reasons: Off10 and Fee exist but are not taken on a bill, and
    // each has its own error number, while Nothing is not found at all. All three run on the same
    // line, so each refusal starts from what the one before left behind.
    for (const char* item : {"Off10", "Fee", "Nothing"}) {
        if (std::string(item) == "Nothing") QueueNotFound("ItemQueryRs");
        EXPECT_NE(RaisedBy([&] { line->Item(item); }).number, 0) << item;
        // A clean state shows that the line was not marked as changed before the refusal;
        // otherwise an unchanged line would count as edited.
        EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
        EXPECT_EQ(line->Item(), "Kit");
        EXPECT_TRUE(line->IsGroup());
        EXPECT_EQ(line->GroupLines()->Count(), 2);
    }
}

// The owner gets the tax item's name by reference and has two ways to refuse it: empty the name,
// which makes the line raise its own error, or throw, which passes the owner's error on.
TEST_F(ItemLineTest, TheTaxQueryLetsTheOwnerRefuseByEmptyingOrRaising) {
    auto lines = LinesOf(InvoiceType);
    auto line = lines->Add("Consult");
    // The clear drops what adding Consult caused, so that only the tax query remains to be
    // compared.
    owner.heard.clear();
    owner.answer = [](pwEnumEventTypes& id, std::string& param) {
        // The handler sees every event, so it has to test the number first; clearing the parameter
        // of other events would have no meaning here.
        if (id == pwEventItemTaxCodeQuery) param.clear();
    };
    Raised emptied = RaisedBy([&] { line->Item("State"); });
    EXPECT_EQ(emptied.number, comNumber(0x800407E0));
    EXPECT_EQ(emptied.text, "Tax item is already included in the transaction header");
    // The name is recorded as it was sent, before the answer empties it. No "1:" follows, because
    // a refused item changes no amount.
    EXPECT_EQ(owner.heard, std::vector<std::string>{"2:State"});
    EXPECT_EQ(line->Item(), "Consult");
    EXPECT_EQ(line->Amount(), Cents(4000));
    EXPECT_FALSE(owner.sink->Disabled());

    owner.answer = [](pwEnumEventTypes& id, std::string&) {
        // The exception leaves through the line's own code while events are held back, which is
        // why the sink is checked again afterwards.
        if (id == pwEventItemTaxCodeQuery) throw ComError(0x800407E0, "Invoice", "Tax item is already included");
    };
    Raised raised = RaisedBy([&] { line->Item("Both"); });
    // The source is still "Invoice", so the line does not replace the owner's error with one of
    // its own.
    EXPECT_EQ(raised.source, "Invoice");
    EXPECT_EQ(line->Item(), "Consult");
    EXPECT_FALSE(owner.sink->Disabled());

    // With no answer set the owner lets the query pass. The clear removes the entries of the
    // refused attempts.
    owner.answer = nullptr;
    owner.heard.clear();
    // The same item was refused a moment ago and is now taken, so a refusal leaves nothing behind
    // that blocks a second try.
    line->Item("Both");
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"2:Both", "1:"}));
}

TEST_F(ItemLineTest, AnItemWithAnExpenseAccountAndNoSalesRecordWarnsOnTheSalesSide) {
    LinesOf(InvoiceType)->Add()->Item("Crate");
    // Nothing is cleared between Add and Item, so the first "1:" comes from Add and the last from
    // the item. The warning, event 3, falls between them, ahead of the item's amount change.
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"1:", "3:1", "1:"}));
    owner.heard.clear();
    LinesOf(BillType)->Add()->Item("Crate");
    // On a bill the same item brings the two amount changes and no warning.
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"1:", "1:"}));
}

// A row gives the version and owner type that decide whether stock is checked at all, the quantity
// to set, and whether a shortage is expected.
struct StockCase {
    const char* version;
    pwEnumListObjectType owner;
    float quantity;
    bool short_;
};

class ShortStock : public ItemLineTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(ShortStock, AQuantityAboveWhatIsAvailableIsReported) {
    const StockCase& c = GetParam();
    UseSession(c.version);
    // The session version is set before the line is made, and the item is in place before the
    // quantity changes, so that the let has an inventory item to check.
    auto line = LinesOf(c.owner)->Add("Widget");
    std::vector<std::string> callbacks;
    // A shortage is reported in two ways, through this callback on the line and through the
    // owner's event 4; the test follows both.
    line->InsuficientQuantity([&](const std::shared_ptr<ItemInventory>& item) { callbacks.push_back(item->FullName()); });
    owner.heard.clear();
    line->Quantity(c.quantity);
    // Five on hand, two on sales orders.
    EXPECT_EQ(callbacks, c.short_ ? std::vector<std::string>{"Widget"} : std::vector<std::string>{});
    // The shortage is heard before the amount change, and the amount change still comes: the
    // report does not stop the let.
    EXPECT_EQ(owner.heard, c.short_ ? (std::vector<std::string>{"4:Widget", "1:"}) : std::vector<std::string>{"1:"});
    EXPECT_FALSE(owner.sink->Disabled());
}

// Three are available, so 4 is short and exactly 3 is not. The 3.5 row shows that fractions count.
// Version 2.0 stays silent where 2.1 reports, and a bill is not checked even at 40.
INSTANTIATE_TEST_SUITE_P(Stock, ShortStock,
                         ::testing::Values(StockCase{"6.0", InvoiceType, 4.0f, true}, StockCase{"6.0", InvoiceType, 3.0f, false},
                                           StockCase{"2.1", SalesOrder, 3.5f, true}, StockCase{"2.0", InvoiceType, 4.0f, false},
                                           StockCase{"6.0", BillType, 40.0f, false}));

// Follows one group line from expansion through rescaling to the loss of its members when the item
// changes.
TEST_F(ItemLineTest, AGroupItemExpandsIntoMembersTheGroupRescales) {
    auto lines = LinesOf(InvoiceType);
    auto line = lines->Add("Kit");
    EXPECT_TRUE(line->IsGroup());
    EXPECT_FALSE(line->IsGroupMemberLine());
    EXPECT_EQ(line->Description(), "Kit of two");
    auto members = line->GroupLines();
    ASSERT_EQ(members->Count(), 2);
    EXPECT_EQ(members->Item(1)->Item(), "Consult");
    EXPECT_EQ(members->Item(1)->Quantity(), 2.0f);
    EXPECT_EQ(members->Item(1)->Cost(), 40.0f);
    EXPECT_EQ(members->Item(2)->Description(), "Labor");
    EXPECT_EQ(members->Item(2)->Quantity(), 3.0f);
    EXPECT_TRUE(members->Item(2)->IsGroupMemberLine());
    // The members keep their proportion to the group: 2 and 3 for one Kit become 8 and 12 for
    // four.
    line->Quantity(4.0f);
    EXPECT_EQ(members->Item(1)->Quantity(), 8.0f);
    EXPECT_EQ(members->Item(2)->Quantity(), 12.0f);
    // Members change only with their group.
    EXPECT_EQ(RaisedBy([&] { members->Add("Labor"); }).number, comNumber(0x800407D0));
    Raised removed = RaisedBy([&] { members->Remove(1); });
    EXPECT_EQ(removed.number, comNumber(0x800407D0));
    EXPECT_EQ(removed.source, "Plimbex:txnItemLines");
    // Both refusals came before any change: no third member was added and the first was not
    // removed.
    EXPECT_EQ(members->Count(), 2);
    EXPECT_EQ(members->ObjectState(), pwObjectStateNew);
    // A new item empties the members.
    line->Item("Labor");
    EXPECT_FALSE(line->IsGroup());
    // The handle was taken before the item changed and now reads zero, so the old collection
    // itself is emptied, not merely replaced by another.
    EXPECT_EQ(members->Count(), 0);
    // Here GroupLines still hands out a collection, one that holds nothing.
    EXPECT_EQ(LinesOf(InvoiceType)->Add("Empty")->GroupLines()->Count(), 0);
}

// Null and the empty string are separate cases: null skips the call that hands over a customer
// code, while "" hands over a reference with an empty name.
struct TaxCodeCase {
    const char* item;
    const char* customerCode;  // nullptr: the owner handed none
    const char* lineCode;
};

class TaxCodeEvaluation : public ItemLineTest, public ::testing::WithParamInterface<TaxCodeCase> {};

TEST_P(TaxCodeEvaluation, TheItemsCodeAndTheCustomersDecide) {
    const TaxCodeCase& c = GetParam();
    // The code is added before any line is made, so that the rows naming it find it among the
    // company's codes.
    AddCode("Out", false);
    auto lines = LinesOf(InvoiceType);
    if (c.customerCode) lines->SetCustomerTaxCode(std::make_shared<pxListObjectRef>(pwListSalesTaxCodes, c.customerCode));
    auto line = lines->Add(c.item);
    EXPECT_EQ(line->SalesTaxCode(), c.lineCode);
    // A later customer code is handed to the lines already there.
    lines->SetCustomerTaxCode(nullptr);
    // The fresh line belongs to a collection that was never given a customer code. Equality with
    // it shows that taking the code away brings back the item's own one: Labor goes from "Out"
    // back to "Non".
    auto fresh = LinesOf(InvoiceType)->Add(c.item);
    EXPECT_EQ(line->SalesTaxCode(), fresh->SalesTaxCode());
}

// "Out" replaces the item's code on Consult and Labor and fills the missing one on Crate, but the
// customer code "Tax" does not lift Labor from "Non". State and Truck stay without a code whatever
// the customer has.
INSTANTIATE_TEST_SUITE_P(
    Codes, TaxCodeEvaluation,
    ::testing::Values(TaxCodeCase{"Consult", nullptr, "Tax"}, TaxCodeCase{"Consult", "", "Tax"},
                      TaxCodeCase{"Consult", "Out", "Out"}, TaxCodeCase{"Labor", nullptr, "Non"},
                      TaxCodeCase{"Labor", "Tax", "Non"}, TaxCodeCase{"Labor", "Out", "Out"},
                      TaxCodeCase{"Crate", "Out", "Out"}, TaxCodeCase{"Crate", nullptr, ""},
                      TaxCodeCase{"State", "Out", ""}, TaxCodeCase{"Truck", "Out", ""}));

// The group line has no tax code of its own, so the customer's code must reach the members through
// it; stopping at the group would leave them with their old codes.
TEST_F(ItemLineTest, AGroupLinePassesTheCustomerCodeToItsMembers) {
    auto lines = LinesOf(InvoiceType);
    auto line = lines->Add("Kit");
    AddCode("Out", false);
    lines->SetCustomerTaxCode(std::make_shared<pxListObjectRef>(pwListSalesTaxCodes, "Out"));
    EXPECT_EQ(line->SalesTaxCode(), "");
    EXPECT_EQ(line->GroupLines()->Item(1)->SalesTaxCode(), "Out");
}

// The name does two jobs: it labels the test and tells the body which not-found answer to queue.
struct LetCase {
    const char* name;
    pwEnumListObjectType owner;
    const char* version;
    std::function<void(txnItemLine&)> let;
    std::uint32_t number;
    const char* text;
};

class OwnerChecks : public ItemLineTest, public ::testing::WithParamInterface<LetCase> {};

// A saved line refuses without being marked, and keeps what it had.
TEST_P(OwnerChecks, ALetTheOwnerDoesNotTakeIsRefusedBeforeAnythingChanges) {
    // The version is set first, as it decides some of the refusals. The line is loaded, not added,
    // so that it starts clean and any early marking would show.
    const LetCase& c = GetParam();
    UseSession(c.version);
    auto lines = LinesOf(c.owner);
    auto line = Loaded(*lines, "<ItemLineRet><ItemRef><FullName>Sub</FullName></ItemRef><Desc>kept</Desc>"
                               "<Amount>7.00</Amount></ItemLineRet>");
    owner.heard.clear();
    // These names must match the rows below. After renaming a row its look-up would no longer have
    // the not-found answer waiting.
    if (std::string(c.name) == "UnknownCustomer") QueueNotFound("CustomerQueryRs");
    if (std::string(c.name) == "UnknownSalesTaxCode") QueueNotFound("SalesTaxCodeQueryRs");
    Raised raised = RaisedBy([&] { c.let(*line); });
    EXPECT_EQ(raised.number, comNumber(c.number));
    EXPECT_EQ(raised.text, c.text);
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
    // The loaded 7.00 must survive, which also rules out a recalculation before the refusal.
    EXPECT_EQ(line->Amount(), Cents(700));
    EXPECT_EQ(line->Customer(), "");
    EXPECT_EQ(line->SalesTaxCode(), "");
    EXPECT_TRUE(owner.heard.empty());
}

// Expected texts shared by several rows; the rows keep only the pointers.
const char* const kNotValid = "This property is not valid for current transaction type";
const char* const kMarkup = "Markup property is only valid for estimates";

// Each row has one reason for refusal: owner type, session version, edition, an unknown name, or
// the item itself, as with the amount of the loaded Sub line. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lets, OwnerChecks,
    ::testing::Values(
        LetCase{"Markup", InvoiceType, "6.0", [](txnItemLine& l) { l.Markup(2.0f); }, 0x800407E7, kMarkup},
        LetCase{"MarkupIsPercent", InvoiceType, "6.0", [](txnItemLine& l) { l.MarkupIsPercent(true); }, 0x800407E7, kMarkup},
        LetCase{"CustomerOnSales", InvoiceType, "6.0", [](txnItemLine& l) { l.Customer("Smith"); }, 0x800407D8, kNotValid},
        LetCase{"UnknownCustomer", BillType, "6.0",
                [](txnItemLine& l) { l.Customer("Nobody"); }, 0x800407DC, "Customer code does not exist"},
        LetCase{"ServiceDate", BillType, "6.0", [](txnItemLine& l) { l.ServiceDate(*qv::DateValue::fromParts(2006, 1, 2)); },
                0x800407D8, kNotValid},
        LetCase{"Invoiced", InvoiceType, "6.0", [](txnItemLine& l) { l.Invoiced(Cents(100)); }, 0x800407D8, kNotValid},
        LetCase{"IsManuallyClosed", Estimate, "6.0", [](txnItemLine& l) { l.IsManuallyClosed(Cents(-100)); }, 0x800407D8,
                kNotValid},
        LetCase{"BillableStatus", InvoiceType, "6.0", [](txnItemLine& l) { l.BillableStatus(qbBillStatusBillable); },
                0x800407D8, kNotValid},
        LetCase{"BillableStatusBelow2", BillType, "1.1", [](txnItemLine& l) { l.BillableStatus(qbBillStatusBillable); },
                0x800403ED, "The version of QuickBooks you are running does not support this feature."},
        LetCase{"Other1Below6", InvoiceType, "5.0", [](txnItemLine& l) { l.Other1("x"); }, 0x800403ED,
                "The version of QuickBooks you are running does not support this feature."},
        LetCase{"TaxCodeInUS", InvoiceType, "6.0", [](txnItemLine& l) { l.TaxCode("G"); }, 0x80040408,
                "This property is only supported for non-US versions of QuickBooks."},
        LetCase{"CostIsPercentOnBill", BillType, "6.0", [](txnItemLine& l) { l.CostIsPercent(true); }, 0x800407D8, kNotValid},
        LetCase{"SalesTaxCodeOnBill", BillType, "6.0", [](txnItemLine& l) { l.SalesTaxCode("Tax"); }, 0x800407D8, kNotValid},
        LetCase{"UnknownSalesTaxCode", InvoiceType, "6.0", [](txnItemLine& l) { l.SalesTaxCode("Nope"); }, 0x800407DF,
                "Sales tax code does not exits"},
        LetCase{"AmountOfASubtotal", InvoiceType, "6.0", [](txnItemLine& l) { l.Amount(Cents(100)); }, 0x800407D6,
                "Amount cannot be modified"},
        LetCase{"FixedBelow21", InvoiceType, "2.0", [](txnItemLine& l) { l.Description("new"); }, 0x800403EA,
                "Field cannot be modified"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemLineTest, UnknownNamesAreLookedUpBeforeTheyAreRefused) {
    // The look-ups the table's lets make for names the company does not have.
    auto lines = LinesOf(BillType);
    auto line = lines->Add();
    // The answer is queued for the one unknown name only; the next let uses a customer that
    // exists.
    QueueNotFound("CustomerQueryRs");
    EXPECT_EQ(RaisedBy([&] { line->Customer("Nobody"); }).number, comNumber(0x800407DC));
    line->Customer("Smith");
    EXPECT_EQ(line->Customer(), "Smith");
    // An empty name clears the customer and is not treated as an unknown one.
    line->Customer("");
    EXPECT_EQ(line->Customer(), "");
}

// The lets run in the order written, and that order is part of the case, since an amount can set
// the cost and a cost can set the amount.
struct RecalcCase {
    const char* name;
    pwEnumListObjectType owner;
    std::function<void(txnItemLine&)> lets;
    std::int64_t amountCents;
    float cost, quantity;
};

class Recalculation : public ItemLineTest, public ::testing::WithParamInterface<RecalcCase> {};

TEST_P(Recalculation, TheAmountFollowsQuantityCostAndMarkup) {
    const RecalcCase& c = GetParam();
    auto line = LinesOf(c.owner)->Add();
    c.lets(*line);
    EXPECT_EQ(line->Amount(), Cents(c.amountCents));
    EXPECT_EQ(line->Cost(), c.cost);
    EXPECT_EQ(line->Quantity(), c.quantity);
}

// Cost and amount drive each other: 3 x 12.50 gives 37.50, and 100.00 over a quantity of 4 gives a
// cost of 25. With quantity zero a positive amount sets the quantity to 1, but a negative one
// leaves it at zero, so the amount ends as 0. Markup goes on top of cost times quantity, here
// 20.00: 15 percent gives 23.00, and a flat 15 is added once, not per unit, for 35.00.
INSTANTIATE_TEST_SUITE_P(
    Lets, Recalculation,
    ::testing::Values(
        RecalcCase{"QuantityThenCost", InvoiceType, [](txnItemLine& l) { l.Quantity(3.0f); l.Cost(12.5f); }, 3750, 12.5f, 3.0f},
        RecalcCase{"AmountOverQuantity", InvoiceType, [](txnItemLine& l) { l.Quantity(4.0f); l.Amount(Cents(10000)); }, 10000,
                   25.0f, 4.0f},
        RecalcCase{"AmountWithoutQuantity", InvoiceType, [](txnItemLine& l) { l.Quantity(0.0f); l.Amount(Cents(5000)); }, 5000,
                   50.0f, 1.0f},
        RecalcCase{"NegativeAmountWithoutQuantity", InvoiceType,
                   [](txnItemLine& l) { l.Quantity(0.0f); l.Amount(Cents(-5000)); }, 0, -50.0f, 0.0f},
        RecalcCase{"NegativeRate", InvoiceType, [](txnItemLine& l) { l.Quantity(2.0f); l.Cost(-12.25f); }, -2450, -12.25f, 2.0f},
        // 0.1f x 3 is a little above 0.3 in binary; the exact product rounds to 0.3000.
        RecalcCase{"ManyDecimals", InvoiceType, [](txnItemLine& l) { l.Quantity(3.0f); l.Cost(0.1f); }, 30, 0.1f, 3.0f},
        RecalcCase{"MarkupPercent", Estimate,
                   [](txnItemLine& l) { l.Cost(10.0f); l.Quantity(2.0f); l.Markup(15.0f); l.MarkupIsPercent(true); l.Cost(10.0f); },
                   2300, 10.0f, 2.0f},
        RecalcCase{"MarkupAmount", Estimate, [](txnItemLine& l) { l.Cost(10.0f); l.Quantity(2.0f); l.Markup(15.0f); }, 3500,
                   10.0f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// 3e38 still fits a float but is far beyond what Currency can hold, so the let has to notice the
// overflow and leave cost, amount and events as they were.
TEST_F(ItemLineTest, AnAmountBeyondCurrencyIsRefusedAndNothingChanges) {
    auto line = LinesOf(InvoiceType)->Add();
    line->Quantity(2.0f);
    line->Cost(3.0f);
    owner.heard.clear();
    // The number is the plain overflow error 6 and is compared without comNumber.
    EXPECT_EQ(RaisedBy([&] { line->Cost(3e38f); }).number, 6);
    EXPECT_EQ(line->Cost(), 3.0f);
    // Still 2 x 3.00.
    EXPECT_EQ(line->Amount(), Cents(600));
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(ItemLineTest, ALineWithAnAmountNeedsAnItem) {
    auto line = LinesOf(InvoiceType)->Add();
    // An empty line is valid; the item is demanded only once there is an amount.
    EXPECT_TRUE(line->ValidateLine());
    line->Amount(Cents(1000));
    EXPECT_FALSE(line->ValidateLine());
    ASSERT_EQ(line->Errors()->Count(), 1);
    EXPECT_EQ(line->Errors()->Item(1)->Field(), "Item");
    EXPECT_EQ(line->Errors()->Item(1)->Description(), "Transaction lines with amounts must have items");
    line->Item("Consult");
    EXPECT_TRUE(line->ValidateLine());
    // Validation starts from an empty error list, so the message of the failed run is gone after a
    // good one.
    EXPECT_EQ(line->Errors()->Count(), 0);
}

// Add runs the lets for the arguments it is given. A refusal must leave neither a half-filled line
// in the collection nor an event with the owner.
TEST_F(ItemLineTest, AddAppliesItsArgumentsAndAddsNothingWhenALetRefuses) {
    auto lines = LinesOf(InvoiceType);
    auto plain = lines->Add();
    EXPECT_EQ(plain->Quantity(), 1.0f);
    EXPECT_EQ(plain->Item(), "");
    // The empty customer is skipped, as naming a customer on an invoice is refused. The closing 1
    // is the position, which puts this line ahead of the plain one.
    auto line = lines->Add("Consult", 2.0f, "Two hours", "West", "", *qv::DateValue::fromParts(2006, 3, 4), 1);
    EXPECT_EQ(lines->Item(1), line);
    // The given text wins over the description that the item Consult brings, so it has to be
    // applied after the item.
    EXPECT_EQ(line->Description(), "Two hours");
    EXPECT_EQ(line->Class(), "West");
    // Two hours at the item's cost of 40.00.
    EXPECT_EQ(line->Amount(), Cents(8000));
    EXPECT_EQ(line->ServiceDate(), *qv::DateValue::fromParts(2006, 3, 4));
    owner.heard.clear();
    EXPECT_EQ(RaisedBy([&] { lines->Add("Consult", 1.0f, "", "", "Smith"); }).number, comNumber(0x800407D8));
    // The count stays at the two lines added above.
    EXPECT_EQ(lines->Count(), 2);
    EXPECT_TRUE(owner.heard.empty());
}

// The owner type of the custom fields follows the line's parent type, also when that changes after
// the fields were first asked for.
TEST_F(ItemLineTest, CustomFieldsBelongToTheLineOfItsOwner) {
    auto line = LinesOf(InvoiceType)->Add();
    EXPECT_EQ(line->CustomFields()->OwnerId(), "0");
    EXPECT_EQ(line->CustomFields()->OwnerType(), InvoiceType);
    line->SetParentObjectType(pwObjectTypeSalesReceipt);
    EXPECT_EQ(line->CustomFields()->OwnerType(), pwObjectTypeSalesReceipt);
}

// Refresh sends a company query that holds nothing about the line, so the loaded values and the
// clean state must come through it unchanged.
TEST_F(ItemLineTest, RefreshAsksTheCompanyAndLeavesTheLineAlone) {
    auto lines = LinesOf(InvoiceType);
    auto line = Loaded(*lines, "<InvoiceLineRet><Desc>kept</Desc><Quantity>3</Quantity></InvoiceLineRet>");
    // The answer must be waiting before Refresh sends its request.
    processor->QueueReply(CompanyReply());
    line->Refresh();
    EXPECT_NE(processor->requests.back().find("<CompanyQueryRq></CompanyQueryRq>"), std::string::npos);
    EXPECT_EQ(line->Quantity(), 3.0f);
    EXPECT_EQ(line->Description(), "kept");
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
    processor->QueueReply(StatusReply("CompanyQueryRs", "500", "Company file damaged"));
    Raised raised = RaisedBy([&] { line->Refresh(); });
    // The status code of the answer becomes the error number as it is, without comNumber, and the
    // status message becomes the text.
    EXPECT_EQ(raised.number, 500);
    EXPECT_EQ(raised.source, "Company:Refresh");
    EXPECT_EQ(raised.text, "Company file damaged");
}

}  // namespace
}  // namespace plimbex::test
