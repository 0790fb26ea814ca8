// The discount, subtotal, group and payment items: their bodies text for text, their readers,
// the lets a saved item refuses (nothing of theirs is ever modified), the group's lines, and
// their checks.
#include "plimbex/items/ItemDiscount.h"
#include "plimbex/items/ItemGroup.h"
#include "plimbex/items/ItemInventory.h"
#include "plimbex/items/ItemPayment.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/ItemSubtotal.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

// Plain tests use this fixture directly, while the parameterised suites and GroupItems derive from
// it, so a change to ItemTest's set-up reaches every test here.
class AddOnlyItems : public ItemTest {};

// One amount with its percent flag, and the exact element it must produce. An empty rate means the
// body carries no rate element at all.
struct DiscountCase {
    std::int64_t amount;  // ten-thousandths
    bool percent;
    const char* rate;
};
class DiscountAdd : public AddOnlyItems, public ::testing::WithParamInterface<DiscountCase> {};

// The expected body is compared as one string, so the order of elements counts as much as their
// text: parent, description, tax code, rate, account. ItemDesc was not set and is still written,
// empty. The references carry a FullName alone, because they were set by name.
TEST_P(DiscountAdd, WritesTheRateElementOfTheFlagOnlyForAnAmount) {
    ItemDiscount item;
    item.SetName("Ten");
    item.SetParent("Discounts");
    item.SalesTaxCode("Tax");
    item.Account("Sales");
    item.Amount(qv::Currency::fromRaw(GetParam().amount));
    item.AmountIsPercent(GetParam().percent);
    EXPECT_EQ(AddRequest(item), std::string("<ItemDiscountAddRq requestID = \"1\"><ItemDiscountAdd><Name>Ten</Name>"
                                            "<IsActive>1</IsActive><ParentRef><FullName>Discounts</FullName></ParentRef>"
                                            "<ItemDesc></ItemDesc><SalesTaxCodeRef><FullName>Tax</FullName>"
                                            "</SalesTaxCodeRef>") + GetParam().rate +
                                    "<AccountRef><FullName>Sales</FullName></AccountRef></ItemDiscountAdd>"
                                    "</ItemDiscountAddRq>");
}

// The flag picks the element and the amount decides whether there is one. Raw 105000 is 10.5 and
// becomes 0000010.50000 under DiscountRatePercent; raw 123456700 is 12345.67 under DiscountRate;
// raw 1 is 0.0001, the smallest step, and survives as 0000000.00010. Zero writes nothing, even
// with the flag set.
INSTANTIATE_TEST_SUITE_P(Amounts, DiscountAdd,
                         ::testing::Values(DiscountCase{105000, true, "<DiscountRatePercent>0000010.50000</DiscountRatePercent>"},
                                           DiscountCase{123456700, false, "<DiscountRate>0012345.67000</DiscountRate>"},
                                           DiscountCase{1, false, "<DiscountRate>0000000.00010</DiscountRate>"},
                                           DiscountCase{0, true, ""}));

// Both rate elements are present on purpose, the percentage first, so that a reader has to choose
// between them. TaxCodeRef is here for the session that reads it, and the account has a ListID to
// show which half of a reference is written back.
const char* const kDiscountReply =
    "<ItemDiscountRet><ListID>D1</ListID><EditSequence>2</EditSequence><Name>Ten</Name><IsActive>true</IsActive>"
    "<Sublevel>1</Sublevel><ParentRef><FullName>Discounts</FullName></ParentRef><ItemDesc>Loyal</ItemDesc>"
    "<DiscountRatePercent>10%</DiscountRatePercent><DiscountRate>12345.67</DiscountRate><TaxCodeRef><FullName>Z"
    "</FullName></TaxCodeRef><AccountRef><ListID>A-Sales</ListID><FullName>Sales</FullName></AccountRef>"
    "</ItemDiscountRet>";

TEST_F(AddOnlyItems, ADiscountReadsTheLaterRateAndItsTaxCodeOnlyWhereItHasOne) {
    auto item = Read<ItemDiscount>(kDiscountReply);
    // The elements are taken in document order and each rate overwrites the last: 10% sets the
    // amount and the flag, then DiscountRate replaces them with 12345.67 and clears the flag.
    EXPECT_EQ(item->Amount(), qv::Currency::fromRaw(123456700));
    EXPECT_FALSE(item->AmountIsPercent());
    EXPECT_EQ(item->TaxCode(), "");
    EXPECT_EQ(item->FullName(), "Discounts:Ten");
    // The offline reply is built from what was read, not copied: one rate remains, in padded form,
    // the tax code is absent under this session, missing times read None, and the account loses
    // its ListID.
    EXPECT_EQ(RetResponse(*item),
              "<ItemDiscountQueryRs requestID = \"1\"><ItemDiscountRet><ListID>D1</ListID><TimeCreated>None</TimeCreated>"
              "<TimeModified>None</TimeModified><EditSequence>2</EditSequence><Name>Ten</Name><IsActive>true</IsActive>"
              "<ParentRef><FullName>Discounts</FullName></ParentRef><Sublevel>1</Sublevel><ItemDesc>Loyal</ItemDesc>"
              "<DiscountRate>0012345.67000</DiscountRate><AccountRef><FullName>Sales</FullName></AccountRef>"
              "</ItemDiscountRet></ItemDiscountQueryRs>");
    // The session has to change before the read, since the tax code is picked up or passed over
    // while the reply is being read. The same text now yields Z.
    UseSession("CA3.0");
    EXPECT_EQ(Read<ItemDiscount>(kDiscountReply)->TaxCode(), "Z");
}

TEST_F(AddOnlyItems, ASavedDiscountRefusesEveryEditAndEveryModify) {
    auto item = Read<ItemDiscount>(kDiscountReply);
    // Every let here acts on an item read from a reply, which is therefore Clean. Putting them in
    // a list holds them to one error number and one source.
    const std::vector<std::function<void()>> edits{
        [&] { item->Description("x"); }, [&] { item->Amount(qv::Currency::fromRaw(1)); },
        [&] { item->AmountIsPercent(true); }, [&] { item->Account("Freight"); }, [&] { item->SalesTaxCode("Tax"); }};
    for (const auto& edit : edits) {
        Raised raised = RaisedBy(edit);
        // The hexadecimal literal does not fit a signed 32-bit integer, so the cast turns it into
        // the negative number that the raised error carries.
        EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403EA));
        EXPECT_EQ(raised.source, "ItemDiscount");
    }
    // The refusal has to come before the value is stored. A let that stored first and raised
    // afterwards would pass the loop above and fail here.
    EXPECT_EQ(item->Description(), "Loyal");
    EXPECT_EQ(item->Account(), "Sales");
    EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
    // The lets refuse a saved discount, so Dirty is forced by hand to reach the modify writer. Its
    // refusal has another number than theirs, and its source carries the "Plimbex: " prefix.
    item->SetObjectState(pwObjectStateDirty);
    Raised raised = RaisedBy([&] { (void)ModRequest(*item); });
    EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: ItemDiscount");
    EXPECT_EQ(raised.text, "Modify not allowed");
}

TEST_F(AddOnlyItems, ADiscountNeedsAnAccountAndAKnownTaxCode) {
    ItemDiscount item;
    item.SetName("Ten");
    item.SalesTaxCode("Nowhere");
    // Validate looks the tax code up, and this queued reply answers that query with nothing found.
    // It must be queued before Validate runs.
    QueueNotFound("SalesTaxCodeQueryRs");
    EXPECT_FALSE(item.Validate());
    // The checks go on after a failure, so both errors are collected, the tax code's ahead of the
    // account's. The account fails simply because none was set. Each line reads as hexadecimal
    // number, field and text.
    EXPECT_EQ(ErrorLines(*item.Errors()),
              (std::vector<std::string>{"800403F7|ItemDiscount.SalesTaxCode|Invalid sales tax code specified",
                                        "800403F6|Account|Invalid account specified"}));
}

TEST_F(AddOnlyItems, ASubtotalWritesItsThreeBodiesAndNeverMarksItself) {
    auto item = Read<ItemSubtotal>("<ItemSubtotalRet><ListID>U1</ListID><EditSequence>4</EditSequence><Name>Sub</Name>"
                                   "<IsActive>false</IsActive><ParentRef><FullName>X</FullName></ParentRef>"
                                   "</ItemSubtotalRet>");
    // The ParentRef in the reply is ignored: a subtotal reports no parent and level 0, although it
    // answers that it supports children.
    EXPECT_EQ(item->Parent(), "");
    EXPECT_EQ(item->Sublevel(), 0);
    EXPECT_TRUE(item->SupportsChildren());
    // Unlike a discount, a saved subtotal accepts a new description, yet the let leaves it Clean.
    // Code that looks for Dirty items will not notice this edit.
    item->Description("Total <A>");
    EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
    // The add carries name, active flag and description, with false written as 0 and the markup
    // characters escaped. The modify below carries ListID and EditSequence instead, and leaves out
    // the name and the flag.
    EXPECT_EQ(AddRequest(*item), "<ItemSubtotalAddRq requestID = \"1\"><ItemSubtotalAdd><Name>Sub</Name><IsActive>0"
                                 "</IsActive><ItemDesc>Total &lt;A&gt;</ItemDesc></ItemSubtotalAdd></ItemSubtotalAddRq>");
    EXPECT_EQ(ModRequest(*item), "<ItemSubtotalModRq requestID = \"1\"><ItemSubtotalMod><ListID>U1</ListID>"
                                 "<EditSequence>4</EditSequence><ItemDesc>Total &lt;A&gt;</ItemDesc></ItemSubtotalMod>"
                                 "</ItemSubtotalModRq>");
    // An empty description drops ItemDesc from the modify, so clearing the text sends no element
    // that would clear it on the other side.
    item->Description("");
    EXPECT_EQ(ModRequest(*item), "<ItemSubtotalModRq requestID = \"1\"><ItemSubtotalMod><ListID>U1</ListID>"
                                 "<EditSequence>4</EditSequence></ItemSubtotalMod></ItemSubtotalModRq>");
}

// An empty error string marks a valid name; otherwise it is the whole expected error line.
struct SubtotalNameCase {
    std::size_t length;
    const char* error;
};
class SubtotalName : public AddOnlyItems, public ::testing::WithParamInterface<SubtotalNameCase> {};

TEST_P(SubtotalName, HasItsOwnNumberAndWords) {
    ItemSubtotal item;
    item.SetName(std::string(GetParam().length, 's'));
    // One comparison serves both outcomes: Validate must return true exactly when the case expects
    // no error.
    EXPECT_EQ(item.Validate(), *GetParam().error == '\0');
    if (*GetParam().error == '\0') return;
    // This has to be an assertion that stops the test, because the last check dereferences the
    // first error and an empty collection has none.
    ASSERT_EQ(item.Errors()->Count(), 1);
    EXPECT_EQ(ErrorLines(*item.Errors()), std::vector<std::string>{GetParam().error});
    EXPECT_EQ((*item.Errors()->begin())->Key(), "0");
}

// The lengths sit on the limits: 0 is refused as missing, 31 is the longest accepted, and 32 is
// the first that is too long. Both errors have the number zero, so the words alone tell them
// apart.
INSTANTIATE_TEST_SUITE_P(Lengths, SubtotalName,
                         ::testing::Values(SubtotalNameCase{0, "00000000|Name|Name must be entered"},
                                           SubtotalNameCase{31, ""},
                                           SubtotalNameCase{32, "00000000|Name|Name length cannot exceed 31"}));

// Holds three items that group lines can name: Bolt, an inventory item; Off, a discount; and Haul,
// a service with one account. Lines naming Bolt or Off are checked without a query, which the
// cases further down rely on.
class GroupItems : public AddOnlyItems {
protected:
    void SetUp() override {
        // An override of SetUp replaces the inherited one, so the base has to be called, and
        // called first, because the held items are built on what it prepares.
        AddOnlyItems::SetUp();
        Held<ItemInventory>("<ItemInventoryRet><Name>Bolt</Name></ItemInventoryRet>");
        Held<ItemDiscount>("<ItemDiscountRet><Name>Off</Name></ItemDiscountRet>");
        Held<ItemService>("<ItemServiceRet><Name>Haul</Name><SalesOrPurchase><AccountRef><FullName>Freight</FullName>"
                          "</AccountRef></SalesOrPurchase></ItemServiceRet>");
    }
};

TEST_F(GroupItems, AGroupWritesItsLinesByFullNameOnly) {
    ItemGroup group;
    group.SetName("Kit");
    group.Description("Bolts & nuts");
    group.PrintItemsInGroup(true);
    // The three lines cover what a line may leave out. Quantity 2.5 with a name writes both
    // elements, quantity 0 writes the ItemRef alone, and an empty name writes the Quantity alone.
    // Naming the same item twice is accepted.
    group.GroupLines()->Add(2.5f, "Bolt");
    group.GroupLines()->Add(0.0f, "Bolt");
    group.GroupLines()->Add(1.0f, "");
    EXPECT_EQ(AddRequest(group),
              "<ItemGroupAddRq requestID = \"1\"><ItemGroupAdd><Name>Kit</Name><IsActive>1</IsActive><ItemDesc>Bolts "
              "&amp; nuts</ItemDesc><IsPrintItemsInGroup>1</IsPrintItemsInGroup><ItemGroupLine><ItemRef><FullName>Bolt"
              "</FullName></ItemRef><Quantity>0000002.50000</Quantity></ItemGroupLine><ItemGroupLine><ItemRef>"
              "<FullName>Bolt</FullName></ItemRef></ItemGroupLine><ItemGroupLine><Quantity>0000001.00000</Quantity>"
              "</ItemGroupLine></ItemGroupAdd></ItemGroupAddRq>");
    // Positions start at 1, so this is the line without an item. Writing the request does not
    // change its state.
    EXPECT_EQ(group.GroupLines()->Item(3)->ObjectState(), pwObjectStateNew);
}

TEST_F(GroupItems, TheReplyToAnAddReplacesTheLinesAndLocksThem) {
    ItemGroup group;
    group.SetName("Kit");
    group.GroupLines()->Add(1.0f, "Bolt");
    group.GroupLines()->Add(2.0f, "Off");
    // Keeps the first line alive across the reply, to show below that it has been detached from
    // the group.
    auto kept = group.GroupLines()->Item(1);
    Element reply("<ItemGroupRet><ListID>G1</ListID><Name>Kit</Name><IsPrintItemsInGroup>true</IsPrintItemsInGroup>"
                  "<ItemGroupLine><ItemRef><ListID>X</ListID><FullName>Bolt</FullName></ItemRef><Quantity>1</Quantity>"
                  "</ItemGroupLine><ItemGroupLine><ItemRef><FullName>Off</FullName></ItemRef><Quantity>2</Quantity>"
                  "</ItemGroupLine></ItemGroupRet>");
    group.FromDom(reply.node());
    // Two lines, not four: those in the reply take the place of the ones added before it.
    EXPECT_EQ(group.GroupLines()->Count(), 2);
    EXPECT_TRUE(group.PrintItemsInGroup());
    // The edits go through the group, its collection and single lines. Each is refused with the
    // group's own source, so a line must still reach its owner's state and name.
    const std::vector<std::function<void()>> edits{
        [&] { group.Description("x"); }, [&] { group.PrintItemsInGroup(false); },
        [&] { group.GroupLines()->Add(1.0f, "Bolt"); }, [&] { group.GroupLines()->Remove(1); },
        [&] { group.GroupLines()->Item(1)->Quantity(5.0f); }, [&] { group.GroupLines()->Item(2)->Item("Bolt"); }};
    for (const auto& edit : edits) {
        Raised raised = RaisedBy(edit);
        EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403EA));
        EXPECT_EQ(raised.source, "ItemGroup");
    }
    // The failed Add and Remove would have changed the count and the failed Quantity the value, so
    // these checks prove that the refusals come before any change.
    EXPECT_EQ(group.GroupLines()->Count(), 2);
    EXPECT_FLOAT_EQ(group.GroupLines()->Item(1)->Quantity(), 1.0f);
    EXPECT_EQ(group.ObjectState(), pwObjectStateClean);
    // A line the caller still holds from before the reply belongs to no group any more.
    kept->Quantity(3.0f);
    Raised raised = RaisedBy([&] { (void)ModRequest(group); });
    // The wording is the group's own and differs from the discount's "Modify not allowed", so the
    // two texts are not interchangeable.
    EXPECT_EQ(raised.text, "modify not supported");
    EXPECT_EQ(raised.source, "Plimbex: ItemGroup");
}

TEST_F(GroupItems, LinesAreReachedByPositionOnly) {
    ItemGroup group;
    auto lines = group.GroupLines();
    lines->Add(1.0f, "Bolt");
    lines->Add(1.0f, "Bolt");
    // With two lines the valid positions are 1 and 2, which makes 0 and 3 the nearest misses on
    // either side. An item name is no key, even when a line has that item, so Item and Remove
    // raise error 5 for such misses.
    EXPECT_FALSE(lines->ItemExists(0));
    EXPECT_FALSE(lines->ItemExists(3));
    EXPECT_FALSE(lines->ItemExists("Bolt"));
    EXPECT_EQ(RaisedBy([&] { (void)lines->Item(3); }).number, 5);
    EXPECT_EQ(RaisedBy([&] { lines->Remove("Bolt"); }).number, 5);
    auto second = lines->Item(2);
    // The planted error shows that validating a line clears its earlier errors first; otherwise a
    // corrected line would go on failing.
    second->Errors()->Add(1, "f", "t");
    EXPECT_TRUE(lines->Validate(*second));
    EXPECT_EQ(second->Errors()->Count(), 0);
    // Removing the first line moves the second down to position 1. The comparison is of pointers,
    // so it must be the same object and not a copy.
    lines->Remove(1);
    EXPECT_EQ(lines->Item(1), second);
}

// One line and the errors it must give its group. The queried flag says that checking the line
// sends an item query, which then needs a reply.
struct GroupCheckCase {
    const char* line;
    float quantity;
    bool queried;
    std::vector<std::string> errors;
};
class GroupChecks : public GroupItems, public ::testing::WithParamInterface<GroupCheckCase> {};

TEST_P(GroupChecks, LinesWithAQuantityNeedAnItemThatIsNoDiscount) {
    ItemGroup group;
    group.SetName("Kit");
    group.GroupLines()->Add(GetParam().quantity, GetParam().line);
    // The reply is queued just for the item that is not held. The other cases must manage without
    // one.
    if (GetParam().queried) QueueNotFound("ItemQueryRs");
    EXPECT_EQ(group.Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*group.Errors()), GetParam().errors);
}

// Quantity decides for the discount: Off passes with 0 and fails with 1. A line with quantity 3
// and no item passes as well, so an empty name is not checked. Gone is looked up, not found, and
// reported as invalid.
INSTANTIATE_TEST_SUITE_P(
    Lines, GroupChecks,
    ::testing::Values(GroupCheckCase{"Bolt", 1.0f, false, {}}, GroupCheckCase{"Off", 0.0f, false, {}},
                      GroupCheckCase{"", 3.0f, false, {}},
                      GroupCheckCase{"Off", 1.0f, false,
                                     {"80040451|GroupLine|Cannot specify Quanity if Item is of type Discount."}},
                      GroupCheckCase{"Gone", 1.0f, true, {"800407D1|GroupLine|Invalid item specified"}}));

TEST_F(GroupItems, TheComponentAnswersReadThroughTheLinesItems) {
    ItemGroup group;
    // An empty group answers true to one question and false to the other: the first asks whether
    // no line stands against it, the second whether some line provides it.
    EXPECT_TRUE(group.HasSalesAndPurchase());
    EXPECT_FALSE(group.ContainsExpenseAccount());
    group.GroupLines()->Add(1.0f, "Bolt");
    EXPECT_TRUE(group.HasSalesAndPurchase());
    group.GroupLines()->Add(1.0f, "Gone");
    // Gone cannot be found, and a line whose item is missing does not turn the answer to false. A
    // fresh reply is queued before each later question too, because the missing item is asked for
    // again.
    QueueNotFound("ItemQueryRs");
    EXPECT_TRUE(group.HasSalesAndPurchase());
    group.GroupLines()->Add(1.0f, "Haul");
    QueueNotFound("ItemQueryRs");
    // Haul has a single account and amount instead of separate sales and purchase sides, and one
    // such line is enough to make the whole answer false.
    EXPECT_FALSE(group.HasSalesAndPurchase());
    QueueNotFound("ItemQueryRs");
    EXPECT_TRUE(group.ContainsExpenseAccount());
    EXPECT_FALSE(group.SupportsChildren());
}

TEST_F(AddOnlyItems, APaymentPrefersTheDepositAccountsListIDAndThePaymentMethodsName) {
    // Both references arrive with a ListID and a FullName, so the add further down shows which
    // half each prefers. The Extra element is unknown to the reader and is skipped.
    auto item = Read<ItemPayment>("<ItemPaymentRet><ListID>P1</ListID><Name>Check</Name><ItemDesc>By check</ItemDesc>"
                                  "<DepositToAccountRef><ListID>A-Bank</ListID><FullName>Bank</FullName>"
                                  "</DepositToAccountRef><PaymentMethodRef><ListID>M1</ListID><FullName>Cheque</FullName>"
                                  "</PaymentMethodRef><Extra/></ItemPaymentRet>");
    EXPECT_EQ(RaisedBy([&] { item->DepositToAccount("Cash"); }).source, "ItemPayment");
    EXPECT_EQ(RaisedBy([&] { item->PaymentMethod("Cash"); }).number, static_cast<std::int32_t>(0x800403EA));
    // The description is open on a saved payment while the two references are locked, and changing
    // it leaves the state Clean.
    item->Description("Paper check");
    EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
    // Back to New by hand, which also lifts the lock on the references for the let that follows.
    item->SetObjectState(pwObjectStateNew);
    // A payment writes its active flag as the word true, where the discount, group and subtotal
    // write 1 or 0.
    EXPECT_EQ(AddRequest(*item), "<ItemPaymentAddRq requestID = \"1\"><ItemPaymentAdd><Name>Check</Name><IsActive>true"
                                 "</IsActive><ItemDesc>Paper check</ItemDesc><DepositToAccountRef><ListID>A-Bank</ListID>"
                                 "</DepositToAccountRef><PaymentMethodRef><FullName>Cheque</FullName></PaymentMethodRef>"
                                 "</ItemPaymentAdd></ItemPaymentAddRq>");
    // Setting the name drops the ListID that was read. Were it kept, the add would still prefer
    // A-Bank and ignore the new account.
    item->DepositToAccount("Cash");
    EXPECT_NE(AddRequest(*item).find("<DepositToAccountRef><FullName>Cash</FullName></DepositToAccountRef>"),
              std::string::npos);
    item->SetObjectState(pwObjectStateDirty);
    EXPECT_EQ(RaisedBy([&] { (void)ModRequest(*item); }).text, "XMLModify not supported");
}

TEST_F(AddOnlyItems, ANewPaymentWithoutReferencesWritesNone) {
    ItemPayment item;
    item.SetName("Cash");
    // Unset references leave no empty elements behind, while the empty description is written.
    // Validation accepts the item without either reference.
    EXPECT_EQ(AddRequest(item), "<ItemPaymentAddRq requestID = \"1\"><ItemPaymentAdd><Name>Cash</Name><IsActive>true"
                                "</IsActive><ItemDesc></ItemDesc></ItemPaymentAdd></ItemPaymentAddRq>");
    EXPECT_TRUE(item.Validate());
    EXPECT_EQ(static_cast<pxItem&>(item).Sublevel(), 0);
}

}  // namespace
