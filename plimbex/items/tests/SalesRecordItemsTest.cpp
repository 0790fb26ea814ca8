// The service, non-inventory and other-charge items: their bodies text for text at the versions
// and editions that change them, their reader and record switch, the state a changed record
// shows, the let gates, the checks and the expense-account answer.
#include "plimbex/items/ItemNonInventory.h"
#include "plimbex/items/ItemOtherCharge.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

enum class Kind { Service, NonInventory, OtherCharge };

// Call this after UseSession, because the session in force when an item is made decides which tax
// codes it has. The default branch serves OtherCharge and ensures that every path returns an item.
std::shared_ptr<ItemWithSalesRecord> Make(Kind kind) {
    switch (kind) {
    case Kind::Service: return std::make_shared<ItemService>();
    case Kind::NonInventory: return std::make_shared<ItemNonInventory>();
    default: return std::make_shared<ItemOtherCharge>();
    }
}

// The lets every kind has, through its own class.
template <class F>
void Let(ItemWithSalesRecord& item, F&& let) {
    // The callable is compiled for all three classes, whichever one is found at run time, so its
    // body may use only members that each of them has. An item of a fourth class would end in
    // std::bad_cast at the last branch.
    if (auto* s = dynamic_cast<ItemService*>(&item)) let(*s);
    else if (auto* n = dynamic_cast<ItemNonInventory*>(&item)) let(*n);
    else let(dynamic_cast<ItemOtherCharge&>(item));
}

// The stem of all element names of a kind: ItemService, for example, gives ItemServiceRet and
// ItemServiceAddRq.
std::string Prefix(Kind kind) {
    return kind == Kind::Service ? "ItemService" : kind == Kind::NonInventory ? "ItemNonInventory" : "ItemOtherCharge";
}

// One reply text serves the three kinds and both editions, so it holds SalesTaxCodeRef as well as
// TaxCodeForSaleRef, and each item takes what it has a place for. Most references carry both a
// ListID and a FullName, which lets the tests show which of the two is written back.
std::string SavedReply(Kind kind) {
    return "<" + Prefix(kind) + "Ret><ListID>S1</ListID><TimeCreated>2005-01-02T10:00:00</TimeCreated>"
           "<TimeModified>2005-02-03</TimeModified><EditSequence>7</EditSequence><Name>Consulting</Name>"
           "<FullName>Services:Consulting</FullName><IsActive>true</IsActive><ParentRef><ListID>P1</ListID>"
           "<FullName>Services</FullName></ParentRef><Sublevel>1</Sublevel><SalesTaxCodeRef><ListID>T1</ListID>"
           "<FullName>Tax</FullName></SalesTaxCodeRef><UnitOfMeasureSetRef><FullName>Hours</FullName>"
           "</UnitOfMeasureSetRef><TaxCodeForSaleRef><FullName>G</FullName></TaxCodeForSaleRef><SalesOrPurchase>"
           "<Desc>Hourly</Desc><PricePercent>12.5%</PricePercent><AccountRef><ListID>A-Sales</ListID>"
           "<FullName>Sales</FullName></AccountRef></SalesOrPurchase><UserData>note</UserData></" +
           Prefix(kind) + "Ret>";
}

class SalesRecordItems : public ItemTest {
protected:
    // Makes the item under the current session and reads the saved reply into it, which leaves it
    // Clean. The parsed document ends with this call while the item lives on.
    std::shared_ptr<ItemWithSalesRecord> Saved(Kind kind) {
        auto item = Make(kind);
        Element ret(SavedReply(kind));
        item->FromDom(ret.node());
        return item;
    }
};

// The tax code fragment is the only part of the expected add body that depends on the edition.
struct AddCase {
    Kind kind;
    const char* session;
    const char* taxCodes;
};
class SalesRecordItemAdd : public SalesRecordItems, public ::testing::WithParamInterface<AddCase> {};

TEST_P(SalesRecordItemAdd, WritesNameParentTheEditionsTaxCodesAndTheRecord) {
    // The session must be chosen before Make, which fixes the item's tax codes.
    UseSession(GetParam().session);
    auto item = Make(GetParam().kind);
    item->SetName("Consulting & Co");
    item->SetParent("Services");
    Let(*item, [](auto& i) {
        i.SalesTaxCode("Tax");
        // Outside a non-US session these lets raise 0x80040408, so they are made only where they
        // are allowed. SalesTaxCode is accepted in both editions, but the non-US add body does not
        // contain it.
        if (plimbex::session().isNonUS) {
            i.TaxCodeForSale("G");
            i.TaxCodeForPurchase("P");
        }
    });
    item->SalesOrPurchase()->Account("Sales");
    item->SalesOrPurchase()->Description("Hourly");
    // The nearest float to 1234.56 is about 1234.56006, so the expected 0001234.56000 shows that
    // the amount is not printed straight from its binary value. The form is seven digits, a point
    // and five decimals.
    item->SalesOrPurchase()->Amount(1234.56f);
    const std::string kind = Prefix(GetParam().kind);
    // The ampersand in the name must come out escaped, and a new item is active without being told
    // so. Parent and account were given by name, so their references hold only a FullName.
    EXPECT_EQ(AddRequest(*item), "<" + kind + "AddRq requestID = \"1\"><" + kind +
                                     "Add><Name>Consulting &amp; Co</Name><IsActive>true</IsActive><ParentRef>"
                                     "<FullName>Services</FullName></ParentRef>" + GetParam().taxCodes +
                                     "<SalesOrPurchase><Desc>Hourly</Desc><Price>0001234.56000</Price><AccountRef>"
                                     "<FullName>Sales</FullName></AccountRef></SalesOrPurchase></" + kind + "Add></" +
                                     kind + "AddRq>");
    // Writing the request does not change the state; the item is still New afterwards.
    EXPECT_EQ(item->ObjectState(), pwObjectStateNew);
}

const char* const kUSTax = "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>";
// The purchase code is written before the sale code, the reverse of the order in which the test
// sets them.
const char* const kNonUSTax =
    "<TaxCodeForPurchaseRef><FullName>P</FullName></TaxCodeForPurchaseRef><TaxCodeForSaleRef><FullName>G</FullName>"
    "</TaxCodeForSaleRef>";

// Each kind runs once in a US and once in a non-US session; the CA, UK and AU prefixes all select
// the non-US tax codes.
INSTANTIATE_TEST_SUITE_P(KindsAndEditions, SalesRecordItemAdd,
                         ::testing::Values(AddCase{Kind::Service, "1.1", kUSTax}, AddCase{Kind::Service, "CA3.0", kNonUSTax},
                                           AddCase{Kind::NonInventory, "4.0", kUSTax},
                                           AddCase{Kind::NonInventory, "UK2.0", kNonUSTax},
                                           AddCase{Kind::OtherCharge, "2.0", kUSTax},
                                           AddCase{Kind::OtherCharge, "AU3.0", kNonUSTax}));

// The text is the tax code fragment expected in the modify body, so one field tells both whether
// the session permits the request and how the code is written.
struct ModCase {
    Kind kind;
    const char* session;
    const char* text;  // empty: refused with 0x800403ED
};
class SalesRecordItemMod : public SalesRecordItems, public ::testing::WithParamInterface<ModCase> {};

TEST_P(SalesRecordItemMod, SendsTheChangedRecordFromItsMinimumVersion) {
    UseSession(GetParam().session);
    auto item = Saved(GetParam().kind);
    // Only the record is touched, not the item's own fields, so the assertions below can tell the
    // two states apart.
    item->SalesOrPurchase()->Description("");
    EXPECT_EQ(item->ObjectState(), pwObjectStateDirty);
    // The answer depends on the type through which the item is seen: ItemWithSalesRecord counts a
    // changed record as a change of the item, while pxItem looks at the item alone. Code that
    // holds a pxItem reference therefore sees Clean here.
    EXPECT_EQ(static_cast<pxItem&>(*item).ObjectState(), pwObjectStateClean);
    if (*GetParam().text == '\0') {
        Raised raised = RaisedBy([&] { (void)ModRequest(*item); });
        EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403ED));
        return;
    }
    const std::string kind = Prefix(GetParam().kind);
    // The emptied description is left out instead of being sent as an empty element, and the
    // account is absent because a modify never carries it. The parent goes by FullName although
    // its ListID was read as well, and 12.5% is written as 0000012.50000.
    EXPECT_EQ(ModRequest(*item), "<" + kind + "ModRq requestID = \"1\"><" + kind +
                                     "Mod><ListID>S1</ListID><EditSequence>7</EditSequence><Name>Consulting</Name>"
                                     "<IsActive>true</IsActive><ParentRef><FullName>Services</FullName></ParentRef>" +
                                     GetParam().text +
                                     "<SalesOrPurchaseMod><PricePercent>0000012.50000</PricePercent>"
                                     "</SalesOrPurchaseMod></" + kind + "Mod></" + kind + "ModRq>");
}

// Services and non-inventory items can be modified from 2.0, other charges only from 3.0, hence
// the refused row just below each minimum. Other charges also send the tax code by ListID where
// the first two send its name, and they keep SalesTaxCodeRef even in the CA3.0 session.
INSTANTIATE_TEST_SUITE_P(
    KindsAndVersions, SalesRecordItemMod,
    ::testing::Values(ModCase{Kind::Service, "1.1", ""}, ModCase{Kind::Service, "2.0", kUSTax},
                      ModCase{Kind::NonInventory, "1.1", ""}, ModCase{Kind::NonInventory, "2.0", kUSTax},
                      ModCase{Kind::OtherCharge, "2.0", ""},
                      ModCase{Kind::OtherCharge, "3.0", "<SalesTaxCodeRef><ListID>T1</ListID></SalesTaxCodeRef>"},
                      ModCase{Kind::OtherCharge, "CA3.0", "<SalesTaxCodeRef><ListID>T1</ListID></SalesTaxCodeRef>"}));

// Here too the fragment is all that varies between cases, but it depends on the kind as well as on
// the edition.
struct RetCase {
    Kind kind;
    const char* session;
    const char* taxCodes;
};
class SalesRecordItemRet : public SalesRecordItems, public ::testing::WithParamInterface<RetCase> {};

TEST_P(SalesRecordItemRet, WritesTheReadFieldsBackWithEachKindsTaxCodeForm) {
    UseSession(GetParam().session);
    auto item = Saved(GetParam().kind);
    const std::string kind = Prefix(GetParam().kind);
    // This is no plain echo of the reply. The creation time 2005-01-02T10:00:00 is cut to its
    // date, the parent loses its ListID, the account keeps only its ListID, and the unit of
    // measure set is not written at all.
    EXPECT_EQ(RetResponse(*item),
              "<" + kind + "QueryRs requestID = \"1\"><" + kind +
                  "Ret><ListID>S1</ListID><TimeCreated>2005-01-02</TimeCreated><TimeModified>2005-02-03"
                  "</TimeModified><EditSequence>7</EditSequence><Name>Consulting</Name><FullName>Services:Consulting"
                  "</FullName><IsActive>true</IsActive><ParentRef><FullName>Services</FullName></ParentRef><Sublevel>1"
                  "</Sublevel>" + GetParam().taxCodes +
                  "<SalesOrPurchase><Desc>Hourly</Desc><PricePercent>0000012.50000</PricePercent><AccountRef><ListID>"
                  "A-Sales</ListID></AccountRef></SalesOrPurchase><UserData>note</UserData></" + kind + "Ret></" + kind +
                  "QueryRs>");
}

// The edition alone does not settle the form: in CA3.0 a non-inventory item still writes
// SalesTaxCodeRef, while an other charge writes TaxCodeForSaleRef. In the US sessions the service
// goes by ListID and the other charge by name.
INSTANTIATE_TEST_SUITE_P(
    KindsAndEditions, SalesRecordItemRet,
    ::testing::Values(RetCase{Kind::Service, "4.0", "<SalesTaxCodeRef><ListID>T1</ListID></SalesTaxCodeRef>"},
                      RetCase{Kind::NonInventory, "CA3.0", kUSTax}, RetCase{Kind::OtherCharge, "4.0", kUSTax},
                      RetCase{Kind::OtherCharge, "CA3.0", "<TaxCodeForSaleRef><FullName>G</FullName></TaxCodeForSaleRef>"}));

TEST_F(SalesRecordItems, ReadsTheReplyAndLeavesUnknownAndUSOnlyAbsentElementsAlone) {
    auto item = Saved(Kind::Service);
    auto& service = dynamic_cast<ItemService&>(*item);
    EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(item->FullName(), "Services:Consulting");
    // The collection key is the full name with its parent path, not the short name Consulting.
    EXPECT_EQ(item->CollectionKey(), "Services:Consulting");
    EXPECT_EQ(item->Sublevel(), 1);
    EXPECT_EQ(item->SalesTaxCode(), "Tax");
    // The item was made in a US session: it has no non-US tax codes, so the element went nowhere.
    EXPECT_EQ(service.TaxCodeForSale(), "");
    EXPECT_FALSE(item->HasSalesAndPurchase());
    // With the single record in place, the item's sales and purchase getters both answer from it:
    // the percentage serves as the sales cost, and the one description also as the purchase
    // description.
    EXPECT_TRUE(item->SalesCostIsPercent());
    EXPECT_FLOAT_EQ(item->SalesCost(), 12.5f);
    EXPECT_EQ(item->PurchaseDescription(), "Hourly");
    EXPECT_EQ(item->SalesOrPurchase()->ObjectState(), pwObjectStateClean);

    // The same reply gives a different result only because a new item is made after the session
    // changes.
    UseSession("CA3.0");
    auto nonUS = Saved(Kind::Service);
    EXPECT_EQ(dynamic_cast<ItemService&>(*nonUS).TaxCodeForSale(), "G");
}

TEST_F(SalesRecordItems, AReplyWithTheOtherRecordSwitchesTheItemToIt) {
    auto item = Make(Kind::NonInventory);
    // Gives the first record some content, so that the read below has to replace a record in use
    // and not merely an untouched one.
    item->SalesOrPurchase()->Account("Freight");
    Element ret("<ItemNonInventoryRet><Name>Box</Name><SalesAndPurchase><SalesDesc>Box</SalesDesc><SalesPrice>3</SalesPrice>"
                "<PurchaseCost>1.25</PurchaseCost><ExpenseAccountRef><FullName>Freight</FullName></ExpenseAccountRef>"
                "</SalesAndPurchase></ItemNonInventoryRet>");
    item->FromDom(ret.node());
    EXPECT_TRUE(item->HasSalesAndPurchase());
    // An item holds one record at a time. After the switch the other getter returns null, so
    // callers should ask HasSalesAndPurchase before they use either.
    EXPECT_EQ(item->SalesOrPurchase(), nullptr);
    EXPECT_EQ(item->SalesAndPurchase()->ObjectState(), pwObjectStateClean);
    EXPECT_FLOAT_EQ(item->PurchaseCost(), 1.25f);
    EXPECT_FALSE(item->SalesCostIsPercent());
    EXPECT_FALSE(item->ContainsExpenseAccount());
    EXPECT_EQ(item->ObjectState(), pwObjectStateClean);
}

TEST_F(SalesRecordItems, TheOtherChargeSwitchMarksTheItemAndDemandsTheNewRecordsAccounts) {
    UseSession("3.0");
    // The saved item's parent is Services. An other charge of that name has to be on hand so that
    // Validate can find a parent of the same kind without a queued reply.
    Held<ItemOtherCharge>("<ItemOtherChargeRet><Name>Services</Name></ItemOtherChargeRet>");
    auto item = std::dynamic_pointer_cast<ItemOtherCharge>(Saved(Kind::OtherCharge));
    // The switch puts an empty new record in place of the one that was read, so the account
    // A-Sales is gone and both accounts of the new record have to be given.
    item->HasSalesAndPurchase(true);
    EXPECT_EQ(item->ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(item->SalesOrPurchase(), nullptr);
    EXPECT_FALSE(item->Validate());
    EXPECT_EQ(ErrorLines(*item->Errors()),
              (std::vector<std::string>{"800403F6|IncomeAccount|Invalid account specified",
                                        "800403F6|ExpenseAccount|Invalid account specified"}));
    // These lets are accepted because the new record is still New, although the item itself was
    // saved. A record read from a reply would refuse them.
    item->SalesAndPurchase()->IncomeAccount("Sales");
    item->SalesAndPurchase()->ExpenseAccount("Freight");
    EXPECT_TRUE(item->Validate());
    // Both accounts were needed to pass the checks, yet the modify body leaves them out. An empty
    // purchase description is written as an empty element, an empty sales description is not
    // written, and unset prices go out as zeros.
    EXPECT_EQ(ModRequest(*item),
              "<ItemOtherChargeModRq requestID = \"1\"><ItemOtherChargeMod><ListID>S1</ListID><EditSequence>7"
              "</EditSequence><Name>Consulting</Name><IsActive>true</IsActive><ParentRef><FullName>Services</FullName>"
              "</ParentRef><SalesTaxCodeRef><ListID>T1</ListID></SalesTaxCodeRef><SalesAndPurchaseMod><SalesPrice>"
              "0000000.00000</SalesPrice><PurchaseDesc></PurchaseDesc><PurchaseCost>0000000.00000</PurchaseCost>"
              "</SalesAndPurchaseMod></ItemOtherChargeMod></ItemOtherChargeModRq>");
}

TEST_F(SalesRecordItems, ASalesTaxCodeChangedByNameIsSentByThatName) {
    UseSession("3.0");
    auto item = std::dynamic_pointer_cast<ItemOtherCharge>(Saved(Kind::OtherCharge));
    item->SalesTaxCode("Exempt");
    // The reply had given the code the ListID T1. Sending that after the change would name the old
    // code, so the new name has to take its place.
    EXPECT_NE(ModRequest(*item).find("<SalesTaxCodeRef><FullName>Exempt</FullName></SalesTaxCodeRef>"),
              std::string::npos);
}

// The code is unsigned so that the table can show it in hex as it stands; the signed number that
// was raised is cast to match.
struct GateCase {
    Kind kind;
    const char* let;
    const char* session;
    std::uint32_t raised;  // 0: accepted and the saved item turns Dirty
};
class SalesRecordItemGate : public SalesRecordItems, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SalesRecordItemGate, ASavedItemTakesALetFromItsMinimumOnly) {
    UseSession(GetParam().session);
    auto item = Saved(GetParam().kind);
    const std::string let = GetParam().let;
    // When nothing is raised the number is 0, so accepted and refused lets can share one
    // comparison.
    Raised raised = RaisedBy([&] {
        Let(*item, [&](auto& i) {
            // The let is picked by its text at run time. Any text other than the first two falls
            // through to TaxCodeForSale, so a misspelt name in the table would test that let
            // instead.
            if (let == "IsActive") i.IsActive(false);
            else if (let == "SalesTaxCode") i.SalesTaxCode("Other");
            else i.TaxCodeForSale("G2");
        });
    });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), GetParam().raised);
    EXPECT_EQ(item->ObjectState(), GetParam().raised == 0 ? pwObjectStateDirty : pwObjectStateClean);
    // A refused let must leave no trace: the values from the reply stay and the item remains
    // Clean.
    if (GetParam().raised != 0) {
        EXPECT_TRUE(item->IsActive());
        EXPECT_EQ(item->SalesTaxCode(), "Tax");
    }
}

// Three refusals are told apart. 0x80040408 means the let does not belong to the edition, however
// high the version, as in 4.0. 0x800403EA is the non-US let below its 3.0 minimum, and 0x800403ED
// a non-inventory item below 2.0. A let can also open before the modify does: an other charge
// takes IsActive at 1.1, though its modify starts at 3.0.
INSTANTIATE_TEST_SUITE_P(
    Lets, SalesRecordItemGate,
    ::testing::Values(GateCase{Kind::Service, "IsActive", "1.0", 0}, GateCase{Kind::Service, "SalesTaxCode", "1.1", 0},
                      GateCase{Kind::Service, "TaxCodeForSale", "4.0", 0x80040408},
                      GateCase{Kind::Service, "TaxCodeForSale", "CA2.0", 0x800403EA},
                      GateCase{Kind::Service, "TaxCodeForSale", "CA3.0", 0},
                      GateCase{Kind::NonInventory, "IsActive", "1.1", 0x800403ED},
                      GateCase{Kind::NonInventory, "SalesTaxCode", "1.1", 0x800403ED},
                      GateCase{Kind::NonInventory, "IsActive", "2.0", 0},
                      GateCase{Kind::OtherCharge, "IsActive", "1.1", 0},
                      GateCase{Kind::OtherCharge, "TaxCodeForSale", "UK3.0", 0}));

TEST_F(SalesRecordItems, ANewItemTakesEveryLetAndStaysNew) {
    UseSession("1.0");
    // Version minimums do not hold back a New item: the non-inventory lets accepted here at 1.0
    // are refused at 1.1 once the item is saved. The edition still counts, so the non-US let
    // raises even on a New item.
    for (Kind kind : {Kind::Service, Kind::NonInventory, Kind::OtherCharge}) {
        auto item = Make(kind);
        Let(*item, [](auto& i) {
            i.IsActive(false);
            i.SalesTaxCode("Tax");
        });
        EXPECT_EQ(item->ObjectState(), pwObjectStateNew);
        EXPECT_EQ(RaisedBy([&] { Let(*item, [](auto& i) { i.TaxCodeForPurchase("P"); }); }).number,
                  static_cast<std::int32_t>(0x80040408));
    }
}

// Besides the inputs, each case lists its error lines in full and in order; an empty list means
// that Validate must succeed.
struct CheckCase {
    Kind kind;
    const char* name;
    const char* parentReply;  // the parent item filed in the company, or empty: not found
    const char* salesTaxCode;
    const char* account;
    std::vector<std::string> errors;
};
class SalesRecordItemChecks : public SalesRecordItems, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SalesRecordItemChecks, ReportInTheOrderOfTheChecks) {
    const CheckCase& c = GetParam();
    if (*c.parentReply != '\0') {
        Element ret(c.parentReply);
        // The class of the parent comes from the element name in the case's reply, so the table
        // alone decides whether parent and child are of the same kind.
        auto parent = plimbex::MakeRecord(ret.node().name());
        parent->FromDom(ret.node());
        items->AddMember(parent);
    } else {
        // Not-found replies are queued for the parent, then the tax code, then the account, in
        // step with the order of the expected errors. A name problem needs no reply.
        QueueNotFound("ItemQueryRs");
    }
    auto item = Make(c.kind);
    item->SetName(c.name);
    item->SetParent("Parts");
    Let(*item, [&](auto& i) { i.SalesTaxCode(c.salesTaxCode); });
    if (std::string(c.salesTaxCode) == "Nowhere") QueueNotFound("SalesTaxCodeQueryRs");
    item->SalesOrPurchase()->Account(c.account);
    // An empty account is refused without being looked up, and Sales is already known, so only
    // another name needs a reply.
    if (*c.account != '\0' && std::string(c.account) != "Sales") QueueNotFound("AccountQueryRs");
    EXPECT_EQ(item->Validate(), c.errors.empty());
    EXPECT_EQ(ErrorLines(*item->Errors()), c.errors);
}

// Exactly the longest name allowed; the 32-character name in the table is one too long. It is a
// named constant because the case keeps only the pointer from c_str(), which needs a string that
// outlives it.
const std::string kName31(31, 'n');

// One failure does not stop the later checks, as the case with three errors shows. An empty tax
// code passes, but an empty account does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SalesRecordItemChecks,
    ::testing::Values(
        CheckCase{Kind::Service, "Fine", "<ItemServiceRet><Name>Parts</Name></ItemServiceRet>", "Tax", "Sales", {}},
        CheckCase{Kind::NonInventory, kName31.c_str(), "<ItemNonInventoryRet><Name>Parts</Name></ItemNonInventoryRet>",
                  "", "Sales", {}},
        CheckCase{Kind::Service, "", "<ItemServiceRet><Name>Parts</Name></ItemServiceRet>", "", "",
                  {"800403F4|Name|Name cannot be null", "800403F6|Account|Invalid account specified"}},
        CheckCase{Kind::OtherCharge, "12345678901234567890123456789012",
                  "<ItemNonInventoryRet><Name>Parts</Name></ItemNonInventoryRet>", "Nowhere", "Sales",
                  {"800403F5|Name|Name cannot exceed 31 characters",
                   "80040450|Parent|Parent item type must be the same as the child's",
                   "800403F7|SalesTaxCode|Invalid sales tax code specified"}},
        CheckCase{Kind::NonInventory, "Fine", "", "", "Gone",
                  {"800403F2|Parent|Invalid parent specified", "800403F6|Account|Invalid account specified"}}));

TEST_F(SalesRecordItems, ACleanItemPassesWithoutCheckingItsChangedRecord) {
    auto item = Saved(Kind::Service);
    item->SalesOrPurchase()->Description("changed");
    // On a New item an empty name gives 800403F4. That this item passes without an error shows
    // that the checks are skipped as a whole, for the name as well as for the changed record.
    item->SetName("");
    EXPECT_TRUE(item->Validate());
    EXPECT_EQ(item->Errors()->Count(), 0);
}

struct ExpenseCase {
    const char* account;
    bool expense;
};
class ExpenseAccountAnswer : public SalesRecordItems, public ::testing::WithParamInterface<ExpenseCase> {};

TEST_P(ExpenseAccountAnswer, LooksAtTheRecordsAccountType) {
    auto item = Make(Kind::Service);
    item->SalesOrPurchase()->Account(GetParam().account);
    // Only a name the company does not hold needs a reply; with no account there is nothing to
    // look up.
    if (std::string(GetParam().account) == "Gone") QueueNotFound("AccountQueryRs");
    EXPECT_EQ(static_cast<pxItem&>(*item).ContainsExpenseAccount(), GetParam().expense);
}

// An account that cannot be found and an account never set both answer false instead of raising.
INSTANTIATE_TEST_SUITE_P(Accounts, ExpenseAccountAnswer,
                         ::testing::Values(ExpenseCase{"Freight", true}, ExpenseCase{"Postage", true},
                                           ExpenseCase{"Sales", false}, ExpenseCase{"Gone", false},
                                           ExpenseCase{"", false}));

}  // namespace
