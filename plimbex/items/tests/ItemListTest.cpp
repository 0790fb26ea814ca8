// The item list: its queries text for text (one kind or every kind, the owner tags), replies read
// into each kind's class with the children linked, refused kinds, look-ups, the commit of new and
// changed items under their positions, the delete by kind, every Add method, the typed cast,
// Rename, AddExisting, and the transfer program's find-or-add of a service item.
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

#include "plimbex/core/Company.h"
#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace plimbex::test {
namespace {

// Wraps reply elements in one query response with request number "1" and status "0", the status of
// success. An empty body therefore means a query that worked and matched nothing, which is a
// different case from a refusing status.
std::string QueryRs(const std::string& body, const std::string& element = "ItemQueryRs") {
    return Reply(StatusResponse(element, "1", "0", body));
}

// An element of a reply: kind "Service" gives ItemServiceRet.
std::string Ret(const std::string& kind, const std::string& listId, const std::string& name,
                const std::string& parent = {}) {
    const std::string element = "Item" + kind + "Ret";
    std::string ret = "<" + element + "><ListID>" + listId + "</ListID><EditSequence>1</EditSequence><Name>" + name +
                      "</Name><FullName>" + (parent.empty() ? name : parent + ":" + name) + "</FullName>";
    // FullName is the parent's full name, a colon and the name, so "Visit" under "KService" reads
    // "KService:Visit". Sublevel is fixed at 1, so pass only a top-level name as the parent, or
    // the element contradicts itself.
    if (!parent.empty()) ret += "<ParentRef><FullName>" + parent + "</FullName></ParentRef><Sublevel>1</Sublevel>";
    return ret + "</" + element + ">";
}

// Works on the master item list that the base fixture sets up. Queue a reply before each call that
// sends a request: the base TearDown fails the test if a queued reply is left over, so the number
// of replies also checks the number of requests.
class ItemList : public ItemTest {
protected:
    // The body of the last request, between the message set's tags.
    std::string LastBody() const { return processor->LastBody(); }
    // Loads through a real GetAll, so the item goes through the same reading as in use. GetAll
    // empties the list first: a second call drops the earlier item from the collection, though a
    // pointer kept by the test still holds it. Tests that need several items in the list together
    // put them in one reply.
    std::shared_ptr<pxItem> Loaded(const std::string& ret) {
        processor->QueueReply(QueryRs(ret));
        items->GetAll();
        return std::dynamic_pointer_cast<pxItem>(items->Item(items->Count()));
    }
};

// Compares whole request bodies, so element order, escaping and even the spaces around the equals
// sign in requestID = "1" are part of what is pinned. The status queries carry a requestID, while
// the name, ListID and date queries here carry none.
TEST_F(ItemList, QueriesTextForText) {
    const qv::DateValue day = *qv::DateValue::fromParts(2024, 5, 6);
    struct Case {
        const char* what;
        std::function<void()> query;
        std::string body;
    };
    // The rows run in order on one collection. Among the rules they hold: "&" is sent as "&amp;",
    // ListIDs keep the caller's order, a limit goes out as MaxReturned ahead of the filter, an
    // empty end of a name range is sent as an empty tag, and a null date becomes "None".
    const Case cases[] = {
        {"all of every kind", [&] { items->GetAll(); },
         "<ItemQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemQueryRq>"},
        {"active services", [&] { items->GetActive(qbItemService, 5); },
         "<ItemServiceQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></ItemServiceQueryRq>"},
        {"assemblies", [&] { items->GetAll(qbItemAssembly); },
         "<ItemInventoryAssemblyQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemInventoryAssemblyQueryRq>"},
        {"full name", [&] { items->GetByFullName("Labs & X-Rays", ""); },
         "<ItemQueryRq><FullName>Labs &amp; X-Rays</FullName></ItemQueryRq>"},
        {"ListID", [&] { items->GetByListID("80-1", ""); }, "<ItemQueryRq><ListID>80-1</ListID></ItemQueryRq>"},
        {"three ListIDs", [&] { EXPECT_EQ(items->GetByListIDs({"3", "1", "2"}), 0); },
         "<ItemQueryRq><ListID>3</ListID><ListID>1</ListID><ListID>2</ListID></ItemQueryRq>"},
        {"no ListIDs", [&] { items->GetByListIDs({}); }, "<ItemQueryRq></ItemQueryRq>"},
        {"name range, 25", [&] { items->GetByNameRange("A", "", 25); },
         "<ItemQueryRq><MaxReturned>25</MaxReturned><NameRangeFilter><FromName>A</FromName><ToName></ToName>"
         "</NameRangeFilter></ItemQueryRq>"},
        {"discounts containing", [&] { items->GetByNameMatch("off", qbMatchContains, 0, "", qbItemDiscount); },
         "<ItemDiscountQueryRq><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>off</Name></NameFilter>"
         "</ItemDiscountQueryRq>"},
        {"groups by date", [&] { items->GetByDateSpan(ModConvertDtypes::NullDate(), day, 3, "", qbItemGroup); },
         "<ItemGroupQueryRq><MaxReturned>3</MaxReturned><ActiveStatus>All</ActiveStatus><FromModifiedDate>None"
         "</FromModifiedDate><ToModifiedDate>2024-05-06T00:00:00</ToModifiedDate></ItemGroupQueryRq>"},
    };
    // Each query is answered with no items, so the list stays empty between rows. That matters for
    // the full name and ListID rows, since a held item would be returned without any request and
    // LastBody would still show the row before.
    for (const auto& c : cases) {
        processor->QueueReply(QueryRs(""));
        c.query();
        EXPECT_EQ(LastBody(), c.body) << c.what;
    }
    // The many-ListID query asks for every kind whatever the last typed query selected.
    processor->QueueReply(QueryRs(""));
    items->GetByListIDs({"9"});
    EXPECT_EQ(LastBody(), "<ItemQueryRq><ListID>9</ListID></ItemQueryRq>");
    // The typed queries above changed the kind asked for, but the list type of the collection
    // itself must not follow them.
    EXPECT_EQ(items->ListType(), pwListItems);
}

TEST_F(ItemList, EveryQueryAsksForCustomFieldsWhenIncluded) {
    UseSession("2.0");
    // The switch depends on the session version: it is refused under 1.1 and accepted under 2.0.
    // The version is lowered inside the callable, so it has to be set back to 2.0 before the flag
    // can be turned on.
    EXPECT_EQ(RaisedBy([&] {
                  UseSession("1.1");
                  items->IncludeDataExtensions(true);
              }).number,
              comNumber(0x800403ED));
    // The refused call must leave the flag off, not set it and then raise.
    EXPECT_FALSE(items->IncludeDataExtensions());
    UseSession("2.0");
    items->IncludeDataExtensions(true);
    const std::function<void()> queries[] = {
        [&] { items->GetAll(); },
        [&] { items->GetByFullName("A", ""); },
        [&] { items->GetByListIDs({"1"}); },
        [&] { items->GetByNameRange("A", "B"); },
        [&] { items->GetByNameMatch("A", qbMatchStartsWith); },
        [&] { items->GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate()); },
    };
    for (const auto& query : queries) {
        processor->QueueReply(QueryRs(""));
        query();
        const std::string body = LastBody();
        // The search text runs on into the start of the closing tag, so it proves that the owner
        // tag is the last child of the query. A tag placed before a filter would be found by a
        // looser search but not by this one.
        EXPECT_NE(body.find("<OwnerID>0</OwnerID></Item"), std::string::npos) << body;
    }
}

// Sends one element of each listed kind plus one child, 12 + 1 = 13 items, and checks class, state
// and parent link. Items keep the order of the reply, which lets the loop match position n with
// row n of the table.
TEST_F(ItemList, AReplyBecomesItemsOfTheirOwnKindsWithTheirChildrenLinked) {
    const std::pair<const char*, qbEnumItemType> kinds[] = {
        {"Service", qbItemService},     {"Inventory", qbItemInventory},     {"NonInventory", qbItemNonInventory},
        {"OtherCharge", qbItemOtherCharge}, {"Subtotal", qbItemSubtotal},   {"Group", qbItemGroup},
        {"Discount", qbItemDiscount},   {"Payment", qbItemPayment},         {"SalesTax", qbItemSalesTax},
        {"SalesTaxGroup", qbItemSalesTaxGroup}, {"InventoryAssembly", qbItemAssembly},
        {"FixedAsset", qbItemFixedAsset}};
    std::string body;
    int n = 0;
    for (const auto& [kind, type] : kinds) body += Ret(kind, std::to_string(++n), std::string("K") + kind);
    // The child follows its parent in the same reply and names it by full name, which is all the
    // link is made from here.
    body += Ret("Service", "S", "Visit", "KService");
    processor->QueueReply(QueryRs(body));
    ASSERT_EQ(items->GetAll(), 13);
    n = 0;
    for (const auto& [kind, type] : kinds) {
        auto item = std::dynamic_pointer_cast<pxItem>(items->Item(++n));
        ASSERT_TRUE(item) << kind;
        EXPECT_EQ(item->ItemType(), type) << kind;
        EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
    }
    // The string_view picks the look-up by key instead of by position, and the lower-case spelling
    // shows that keys ignore case.
    auto parent = items->Item(std::string_view("kservice"));
    ASSERT_EQ(parent->Children()->Count(), 1);
    EXPECT_EQ(parent->Children()->Item(1)->FullName(), "KService:Visit");
    EXPECT_EQ(parent->Children()->Item(1)->List(), pwListItems);
    // The same through a name filter: linked once, the query succeeds.
    processor->QueueReply(QueryRs(Ret("Service", "1", "KService") + Ret("Service", "S", "Visit", "KService")));
    EXPECT_EQ(items->GetByNameRange("K", "L"), 2);
    EXPECT_EQ(items->Item(1)->Children()->Count(), 1);
}

// The unknown element is the second of three. A count of 1 afterwards shows that items are filed
// as they are read: the first is not rolled back, and the third is never reached.
TEST_F(ItemList, AnElementOfNoKindStopsTheLoadAndKeepsWhatWasRead) {
    processor->QueueReply(QueryRs(Ret("Service", "1", "First") + "<ItemMysteryRet><Name>X</Name></ItemMysteryRet>" +
                                  Ret("Service", "2", "Third")));
    Raised raised = RaisedBy([&] { items->GetAll(); });
    // A bad kind passed to a query raises this same number, so the text is what tells the two
    // failures apart.
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: Items");
    EXPECT_EQ(raised.text, "Unknown Item");
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(items->Item(1)->Name(), "First");
}

TEST_F(ItemList, ARefusedKindRaisesAndLeavesWhatItsQueryPromises) {
    processor->QueueReply(QueryRs(Ret("Service", "1", "Kept")));
    items->GetAll();
    // This entry is a marker: it survives a query that refuses before clearing anything, and is
    // gone after one that clears first.
    items->Errors()->Add(1, "", "earlier");
    // A filter refuses before anything changes.
    Raised raised = RaisedBy([&] { items->GetByNameRange("A", "B", 0, "", static_cast<qbEnumItemType>(13)); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: Items");
    EXPECT_EQ(raised.text, "Bad type in GetByType");
    EXPECT_EQ(items->Count(), 1);
    EXPECT_EQ(items->Errors()->Count(), 1);
    // A status query has emptied the members and the errors first.
    EXPECT_EQ(RaisedBy([&] { items->GetAll(qbItemEmpty); }).text, "Bad type in GetByType");
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(items->Errors()->Count(), 0);
    // Just the opening GetAll reached the processor. Both refusals came before a request was built
    // and sent.
    EXPECT_EQ(processor->requests.size(), 1u);
}

TEST_F(ItemList, LookUpsAnswerHeldItemsInAnyCaseAndNothingFoundIsNone) {
    Loaded(Ret("Service", "L1", "Visit"));
    // No reply is queued for the next three look-ups, and the request count must not move: the
    // held item answers by name and by ListID, and an empty name gives null without asking.
    const std::size_t sent = processor->requests.size();
    EXPECT_EQ(items->GetByFullName("VISIT", "")->ListID(), "L1");
    EXPECT_EQ(items->GetByListID("L1", "")->Name(), "Visit");
    EXPECT_EQ(items->GetByFullName("", ""), nullptr);
    EXPECT_EQ(processor->requests.size(), sent);
    processor->QueueReply(QueryRs(""));
    std::shared_ptr<pxItem> none;
    EXPECT_NO_THROW(none = items->GetByFullName("Nobody", ""));
    EXPECT_EQ(none, nullptr);
    // A name that nobody has is an ordinary answer: the caller gets null, nothing is raised and
    // nothing is recorded in Errors.
    EXPECT_EQ(items->Errors()->Count(), 0);
    // Found in the company file: it joins the collection.
    processor->QueueReply(QueryRs(Ret("NonInventory", "L2", "Gauze")));
    // The item found is appended after "Visit", and the caller receives the very object the
    // collection holds, not a second copy.
    auto gauze = items->GetByFullName("Gauze");
    ASSERT_TRUE(gauze);
    EXPECT_EQ(items->Item(2), gauze);
}

TEST_F(ItemList, DeleteSendsTheKindsTypeAndRefusesOtherKinds) {
    Loaded(Ret("Service", "L1", "Visit"));
    const std::size_t sent = processor->requests.size();
    // Assemblies and fixed assets can be queried and added, yet Delete refuses them just as it
    // refuses values that are no kind at all.
    for (auto type : {qbItemAssembly, qbItemFixedAsset, qbItemEmpty, static_cast<qbEnumItemType>(0)}) {
        Raised raised = RaisedBy([&] { items->Delete("L1", type); });
        EXPECT_EQ(raised.number, comNumber(0x8004044D));
        EXPECT_EQ(raised.source, "Item");
        EXPECT_EQ(raised.text, "Invalid item type specified");
    }
    // With a valid kind, an empty ListID is refused too, under a different number, and still
    // nothing is sent.
    EXPECT_EQ(RaisedBy([&] { items->Delete("", qbItemService); }).number, kInvalidProcedureCall);
    EXPECT_EQ(processor->requests.size(), sent);
    // The member leaves the collection only after the company file confirms. A refusing status
    // raises and leaves the count at 1; the repeat with status "0" returns 0 and brings the count
    // to 0.
    processor->QueueReply(Reply(StatusResponse("ListDelRs", "1", "3170", "", "In use.")));
    EXPECT_EQ(RaisedBy([&] { items->Delete("L1", qbItemService); }).number, comNumber(0x80040402));
    EXPECT_EQ(LastBody(), "<ListDelRq requestID = \"1\"><ListDelType>ItemService</ListDelType><ListID>L1</ListID>"
                          "</ListDelRq>");
    EXPECT_EQ(items->Count(), 1);
    processor->QueueReply(Reply(StatusResponse("ListDelRs", "1", "0")));
    EXPECT_EQ(items->Delete("L1", qbItemService), 0);
    EXPECT_EQ(items->Count(), 0);
}

TEST_F(ItemList, CommitAddsTheNewAndModifiesTheChangedInOneBatch) {
    auto saved = Loaded(Ret("Service", "L1", "Visit"));
    std::shared_ptr<pxItem> renamed = saved;
    // Rename asks the company file whether the new name is taken. An empty reply means it is free.
    processor->QueueReply(QueryRs(""));
    ASSERT_TRUE(items->Rename(renamed, "Consult"));
    auto added = items->AddSubTotal("Total");
    // The request numbers are positions in the list. The renamed item was moved to the end of a
    // one-item list, so it is 1, and the subtotal added after it is 2. The replies must carry the
    // same numbers to reach their items.
    processor->QueueReply(Reply(StatusResponse("ItemServiceModRs", "1", "0", Ret("Service", "L1", "Consult")) +
                                StatusResponse("ItemSubtotalAddRs", "2", "0", Ret("Subtotal", "L2", "Total"))));
    EXPECT_EQ(items->Commit2(), 0);
    const std::string body = LastBody();
    EXPECT_EQ(body.find("<ItemServiceModRq requestID = \"1\">"), 0u) << body;
    EXPECT_NE(body.find("<ItemSubtotalAddRq requestID = \"2\">"), std::string::npos) << body;
    EXPECT_EQ(saved->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(added->ObjectState(), pwObjectStateClean);
    // The new item takes its ListID from the reply to its own request, so after the commit it can
    // be found and changed as a saved one.
    EXPECT_EQ(added->ListID(), "L2");
}

// Follows two failures through one commit: an item that never leaves because its own checks fail,
// and one that the company file refuses. Both stay in the list as New, so a caller can correct
// them and commit again.
TEST_F(ItemList, ARefusedNameAndAnInvalidItemAreReportedAndKept) {
    auto bad = items->AddGroup("");  // no name: fails its checks and is not sent
    auto taken = items->AddSubTotal("Total");
    // Only one request goes out, but it is numbered "2": the number is the item's position, and
    // the invalid group at position 1 leaves a gap instead of shifting the rest.
    processor->QueueReply(Reply(StatusResponse("ItemSubtotalAddRs", "2", "3180", "", "QuickBooks error message: in use")));
    Raised raised = RaisedBy([&] { items->Commit(); });
    EXPECT_EQ(raised.number, comNumber(0x800403FF));
    EXPECT_EQ(raised.source, "Item");
    // For status 3180 the item gets a fixed explanation in place of the message from the reply.
    EXPECT_EQ(ErrorLines(*taken->Errors()),
              std::vector<std::string>{"80040400|QuickBooks|There was an error when saving this Items list.  The name "
                                       "of this list element is already in use."});
    // The list records one summary line per failed item, with the item's name in the middle field.
    // That field is blank for the first line because the group has no name; the details are in
    // each item's own Errors.
    EXPECT_EQ(ErrorLines(*items->Errors()),
              (std::vector<std::string>{
                  "800403F3||Indicated object failed validation.  Check object's errors for details.",
                  "800403FA|Total|Indicated object failed commit.  Check object's errors for details."}));
    EXPECT_EQ(taken->ObjectState(), pwObjectStateNew);
    // Another status keeps the message whole; with ErrorMode off it is counted, not raised.
    session().errorMode = false;
    // Taking out the invalid group moves the subtotal from position 2 to 1, which is why the next
    // reply is numbered "1" and why the commit counts one failure, not two.
    items->Remove(1);
    processor->QueueReply(Reply(StatusResponse("ItemSubtotalAddRs", "1", "3200", "", "Other: QuickBooks error message: x")));
    EXPECT_EQ(items->Commit(), 1);
    // One line, not two: the error from the first commit was cleared before this attempt.
    EXPECT_EQ(ErrorLines(*taken->Errors()),
              std::vector<std::string>{"800403E9|QuickBooks response: |Other: QuickBooks error message: x"});
    EXPECT_EQ(bad->ObjectState(), pwObjectStateNew);
}

// The name query leaves a failed status behind without raising. An empty commit must report 0 from
// its own work and not pick up that old status, and the request count of 1 shows that it sent
// nothing.
TEST_F(ItemList, ACommitThatSendsNothingRaisesNoEarlierStatus) {
    processor->QueueReply(Reply(StatusResponse("ItemQueryRs", "1", "3120", "", "Not found")));
    items->GetByNameRange("A", "B");
    EXPECT_EQ(items->Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), 1u);
    // A list made here is not a master, since SetUp marks only the fixture's lists. Commit refuses
    // it with the number the Add methods use.
    Items own;
    EXPECT_EQ(RaisedBy([&] { own.Commit(); }).number, comNumber(0x800403FD));
}

// The table has one row per Add method, so a new Add method needs a row here. Each call gives just
// a name, because the refusal must come before the other arguments matter.
TEST_F(ItemList, EveryAddIsOnlyForTheMasterAndLeavesNothingBehind) {
    Items own;
    const std::pair<const char*, std::function<void()>> adds[] = {
        {"Discount", [&] { own.AddDiscount("A"); }},
        {"Group", [&] { own.AddGroup("A"); }},
        {"Inventory", [&] { own.AddInventory("A"); }},
        {"Assembly", [&] { own.AddAssembly("A"); }},
        {"NonInventory or", [&] { own.AddNonInventoryWithSalesOrPurchase("A"); }},
        {"NonInventory and", [&] { own.AddNonInventoryWithSalesAndPurchase("A"); }},
        {"OtherCharge or", [&] { own.AddOtherChargeWithSalesOrPurchase("A"); }},
        {"OtherCharge and", [&] { own.AddOtherChargeWithSalesAndPurchase("A"); }},
        {"Service or", [&] { own.AddServiceWithSalesOrPurchase("A"); }},
        {"Service and", [&] { own.AddServiceWithSalesAndPurchase("A"); }},
        {"Payment", [&] { own.AddPayment("A"); }},
        {"SalesTax", [&] { own.AddSalesTax("A"); }},
        {"SalesTaxGroup", [&] { own.AddSalesTaxGroup("A"); }},
        {"SubTotal", [&] { own.AddSubTotal("A"); }},
        {"FixedAsset", [&] { own.AddFixedAsset("A"); }},
    };
    for (const auto& [what, add] : adds) {
        own.Errors()->Add(1, "", "earlier");
        Raised raised = RaisedBy(add);
        EXPECT_EQ(raised.number, comNumber(0x800403FD)) << what;
        EXPECT_EQ(raised.source, "Item") << what;
        EXPECT_EQ(raised.text, "This operation is only permitted on the master collection") << what;
        // The discount checks before it clears the errors.
        EXPECT_EQ(own.Errors()->Count(), std::string(what) == "Discount" ? 1 : 0) << what;
        // Removes the marker that the discount row leaves, so every round starts with exactly one
        // earlier error.
        own.Errors()->Clear();
    }
    EXPECT_EQ(own.Count(), 0);
}

TEST_F(ItemList, AddsKeyUnderTheParentWithItsSublevel) {
    struct Case {
        const char* parent;
        const char* key;
        std::int16_t sublevel;
    };
    // The key is the parent's full name, a colon and the name, and the sublevel is the number of
    // colons in it: "Office:Main" with "Visit" gives "Office:Main:Visit" and 2. None of these
    // parents is held in the list, so an Add does not need the parent to be there.
    const Case cases[] = {{"", "Visit", 0}, {"Office", "Office:Visit", 1}, {"Office:Main", "Office:Main:Visit", 2}};
    for (const auto& c : cases) {
        auto item = items->AddServiceWithSalesOrPurchase("Visit", c.parent, "", 40, "Sales");
        EXPECT_EQ(items->Item(std::string_view(c.key)), item) << c.key;
        EXPECT_EQ(item->Sublevel(), c.sublevel) << c.key;
        EXPECT_EQ(item->ObjectState(), pwObjectStateNew);
        EXPECT_FALSE(item->SalesOrPurchase()->AmountIsPercent());
    }
    // Keys are shared by all kinds and ignore case, so a subtotal "visit" collides with the
    // top-level service "Visit". The failed Add must leave the count at 3.
    EXPECT_EQ(RaisedBy([&] { items->AddSubTotal("visit"); }).number, kDuplicateKey);
    EXPECT_EQ(items->Count(), 3);
    // The flag after the amount decides how 1.5 is read: true makes it a percentage. The service
    // method above takes no such flag and always gave a plain amount.
    auto charge = items->AddOtherChargeWithSalesOrPurchase("Fee", "", "Late", 1.5f, true, "Sales");
    EXPECT_TRUE(charge->SalesOrPurchase()->AmountIsPercent());
    EXPECT_FALSE(charge->HasSalesAndPurchase());
    auto both = items->AddOtherChargeWithSalesAndPurchase("Ship", "", "", "Freight", "Sales", 2, "in", 3, "out", "Acme");
    EXPECT_TRUE(both->HasSalesAndPurchase());
    EXPECT_EQ(both->SalesAndPurchase()->Vendor(), "Acme");
    EXPECT_EQ(both->ObjectState(), pwObjectStateNew);
}

TEST_F(ItemList, StockPointsAndTheFixedAssetsExpenseConvert) {
    auto none = items->AddInventory("Gauze", "Sales", "Cost of Goods", "Stock");
    auto five = items->AddInventory("Tape", "Sales", "Cost of Goods", "Stock", "", 0, "", 0, "", 5);
    // A reorder point that was not given is left out of the request altogether, not sent as zero.
    // A given 5 goes out padded to seven digits before the point and five after.
    EXPECT_EQ(AddRequest(*none).find("ReorderPoint"), std::string::npos);
    EXPECT_NE(AddRequest(*five).find("<ReorderPoint>0000005.00000</ReorderPoint>"), std::string::npos);
    // Raw currency counts ten-thousandths, so 2.5 is 25000. The last row pins the rounding:
    // 1.23456 is 12345.6 ten-thousandths and must become 12346, where cutting off would give
    // 12345.
    const std::pair<float, std::int64_t> points[] = {{0.0f, 0}, {2.5f, 25000}, {1.23456f, 12346}};
    int n = 0;
    for (const auto& [point, raw] : points) {
        // Each kit gets its own number in the name, Kit1 to Kit3, because a repeated name would be
        // a duplicate key.
        auto kit = items->AddAssembly("Kit" + std::to_string(++n), "Sales", "Cost of Goods", "Stock", "", 0, "", 0,
                                      "", point);
        EXPECT_EQ(kit->BuildPoint(), qv::Currency::fromRaw(raw)) << point;
    }
    auto asset = items->AddFixedAsset("Scanner", true, "Stock", "", "", 0, "", "", "", 0, ModConvertDtypes::NullDate(),
                                      "", ModConvertDtypes::NullDate(), "", qv::Currency::fromRaw(12500));
    // The same scale the other way round: 12500 ten-thousandths come back as the float 1.25.
    EXPECT_EQ(asset->SalesExpense(), 1.25f);
    EXPECT_TRUE(asset->IsActive());
    EXPECT_EQ(asset->Parent(), "");
}

TEST_F(ItemList, CastObjectGivesTheKindsClassAndNothingOutsideTheKinds) {
    // The second load empties the list, so from then on this pointer keeps the service alive.
    auto service = Loaded(Ret("Service", "1", "S"));
    auto assembly = Loaded(Ret("InventoryAssembly", "2", "A"));
    // std::get throws if the variant holds another class, so the line checks the chosen class as
    // well as that the result is the same object and not a copy.
    EXPECT_EQ(std::get<std::shared_ptr<ItemAssembly>>(Items::CastObject(assembly)).get(),
              dynamic_cast<ItemAssembly*>(assembly.get()));
    EXPECT_EQ(std::get<std::shared_ptr<ItemService>>(Items::ScriptCastObject(std::dynamic_pointer_cast<pxListObject>(service))).get(),
              dynamic_cast<ItemService*>(service.get()));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Items::CastObject(nullptr)));
    // A list object that is no item is a type mismatch.
    auto account = accounts->Item(1);
    EXPECT_EQ(RaisedBy([&] { Items::ScriptCastObject(account); }).number, 13);
}

TEST_F(ItemList, RenameChecksTheNewFullNameFirst) {
    processor->QueueReply(QueryRs(Ret("Service", "1", "Office") + Ret("Service", "2", "Visit", "Office") +
                                  Ret("Service", "3", "Lab", "Office") + Ret("Service", "4", "Top")));
    // The positions used below are Office 1, Visit 2, Lab 3 and Top 4.
    items->GetAll();
    std::shared_ptr<pxItem> visit = std::dynamic_pointer_cast<pxItem>(items->Item(2));
    // A sibling's name: refused before anything changes.
    EXPECT_FALSE(items->Rename(visit, "LAB"));
    EXPECT_EQ(visit->FullName(), "Office:Visit");
    EXPECT_EQ(items->Item(2).get(), dynamic_cast<pxListObject*>(visit.get()));
    // A name known only to the company file: refused, and that item joins the collection.
    processor->QueueReply(QueryRs(Ret("Service", "9", "Xray", "Office")));
    EXPECT_FALSE(items->Rename(visit, "Xray"));
    EXPECT_EQ(items->Count(), 5);
    // The same top-level name in another case finds the item itself.
    std::shared_ptr<pxItem> top = std::dynamic_pointer_cast<pxItem>(items->Item(4));
    // The consequence is that a change of case alone is refused for a top-level item, and again
    // without a request.
    EXPECT_FALSE(items->Rename(top, "TOP"));
    std::shared_ptr<pxItem> nothing;
    processor->QueueReply(QueryRs(""));
    // The queued reply has to be used up, so Rename looks the name up before it finds that there
    // is no item to rename.
    EXPECT_FALSE(items->Rename(nothing, "Free"));
    // A free name: a saved item moves to the end under its new key and is Dirty.
    processor->QueueReply(QueryRs(""));
    EXPECT_TRUE(items->Rename(visit, "Consult"));
    EXPECT_EQ(items->Item(items->Count()).get(), dynamic_cast<pxListObject*>(visit.get()));
    EXPECT_FALSE(items->ItemExists(std::string_view("Office:Visit")));
    // Dirty is what makes the next commit send a modify request for this item.
    EXPECT_EQ(visit->ObjectState(), pwObjectStateDirty);
    // A New item keeps its key.
    std::shared_ptr<pxItem> fresh = items->AddSubTotal("Sum");
    processor->QueueReply(QueryRs(""));
    EXPECT_TRUE(items->Rename(fresh, "Total"));
    EXPECT_EQ(fresh->Name(), "Total");
    // The name and the key now differ: until something files the item anew, it is found under
    // "Sum", not "Total".
    EXPECT_EQ(items->Item(std::string_view("Sum")).get(), dynamic_cast<pxListObject*>(fresh.get()));
}

TEST_F(ItemList, AddExistingIsForOtherInstancesAndHandsTheObjectBack) {
    auto made = Read<ItemService>(Ret("Service", "1", "Visit"));
    std::shared_ptr<pxListObject> object = made;
    // The fixture's list is the master, which refuses ready-made objects; the Add methods have the
    // opposite rule and work only there.
    EXPECT_EQ(RaisedBy([&] { items->AddExisting(object); }).number, comNumber(0x80040401));
    Items own;
    own.Errors()->Add(1, "", "earlier");
    EXPECT_EQ(own.AddExisting(object), 1);
    // The caller's pointer must still refer to the same object after the call, not to a
    // replacement or to nothing.
    EXPECT_EQ(object.get(), static_cast<pxListObject*>(made.get()));
    EXPECT_EQ(own.Errors()->Count(), 0);
    std::shared_ptr<pxListObject> account = accounts->Item(1);
    EXPECT_EQ(RaisedBy([&] { own.AddExisting(account); }).number, 13);
}

TEST_F(ItemList, CustomFieldNamesGiveTenPlacesAndHoldEveryItemDefinition) {
    session().company = std::make_shared<Company>();
    auto definition = [](const std::string& name, const std::string& assigned) {
        return "<DataExtDefRet><OwnerID>0</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>STR255TYPE"
               "</DataExtType>" + assigned + "</DataExtDefRet>";
    };
    // A definition assigned only to customers must not show up among the item names.
    std::string definitions = definition("OnlyCustomers", "<AssignToObject>Customer</AssignToObject>");
    std::vector<std::string> expected;
    // Eleven names is one more than the ten places, so the result has to grow instead of dropping
    // the last. Each is assigned to customers as well, which must not hide it from items.
    for (int i = 1; i <= 11; ++i) {
        expected.push_back("I" + std::to_string(i));
        definitions += definition(expected.back(), "<AssignToObject>Customer</AssignToObject>"
                                                   "<AssignToObject>Item</AssignToObject>");
    }
    processor->QueueReply(Reply(StatusResponse("DataExtDefQueryRs", "1", "0", definitions)));
    EXPECT_EQ(items->CustomFieldNames(), expected);
    // Read once: a second read asks nothing.
    EXPECT_EQ(items->CustomFieldNames(), expected);
    EXPECT_EQ(processor->requests.size(), 1u);
    // Without definitions: ten empty places.
    Items own;
    // A new company and a new list, so nothing read in the first half can answer the second.
    session().company = std::make_shared<Company>();
    processor->QueueReply(Reply(StatusResponse("DataExtDefQueryRs", "1", "0", "")));
    EXPECT_EQ(own.CustomFieldNames(), std::vector<std::string>(10));
    session().company.reset();
}

TEST_F(ItemList, MoreListIDsThanSixteenBitPositionsAreRefusedUnsent) {
    // The largest 16-bit signed position is 32767, so 32768 is the smallest count that no longer
    // fits. Number 6 is the overflow error, raised before any request goes out.
    std::vector<std::string> ids(32768, "L");
    EXPECT_EQ(RaisedBy([&] { items->GetByListIDs(ids); }).number, 6);
    EXPECT_TRUE(processor->requests.empty());
}

// Walks through the order of calls the transfer depends on: look for the full name, then for the
// prefix, then add what is missing and commit once. The list is cleared between look-ups so that
// each one is answered by the company file.
TEST_F(ItemList, TheTransferProgramFindsOrAddsAServiceItemUnderItsPrefix) {
    items->Clear();
    processor->QueueReply(QueryRs(""));
    EXPECT_EQ(items->GetByFullName("PROC:99213", ""), nullptr);
    items->Clear();
    processor->QueueReply(QueryRs(""));
    const bool prefixFound = items->GetByFullName("PROC", "") != nullptr;
    items->Clear();
    ASSERT_FALSE(prefixFound);
    // The prefix is added before the item beneath it, so it goes out as request 1 and already
    // exists when request 2 names it as ParentRef.
    items->AddServiceWithSalesOrPurchase("PROC", "", "", 0, "Sales");
    items->AddServiceWithSalesOrPurchase("99213", "PROC", "Office visit", 75, "Sales");
    processor->QueueReply(Reply(StatusResponse("ItemServiceAddRs", "1", "0", Ret("Service", "P", "PROC")) +
                                StatusResponse("ItemServiceAddRs", "2", "0", Ret("Service", "C", "99213", "PROC"))));
    EXPECT_EQ(items->Commit(), 0);
    const std::string body = LastBody();
    EXPECT_NE(body.find("<ItemServiceAddRq requestID = \"1\"><ItemServiceAdd><Name>PROC</Name>"), std::string::npos)
        << body;
    EXPECT_NE(body.find("<Name>99213</Name>"), std::string::npos) << body;
    EXPECT_NE(body.find("<ParentRef><FullName>PROC</FullName></ParentRef>"), std::string::npos) << body;
    // The saved child is still found under the key it was added with, and it holds the ListID from
    // its own reply, not the prefix's "P".
    EXPECT_EQ(items->Item(std::string_view("PROC:99213"))->ListID(), "C");
    items->Clear();
    EXPECT_EQ(items->Count(), 0);
}

}  // namespace
}  // namespace plimbex::test
