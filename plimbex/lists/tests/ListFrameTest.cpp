// The list collection frame run on every simple list collection from its row of constants: the
// status queries and filters text for text, a reply read into members or into Errors, a look-up
// that finds nothing, the commit of new, invalid and refused members under their positions with
// ErrorMode on and off, the master-only operations and the delete. Then what the trees add:
// full-name keys and children linked on Add and after a query.
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/Classes.h"
#include "plimbex/lists/CustomerMessages.h"
#include "plimbex/lists/CustomerTypes.h"
#include "plimbex/lists/Employees.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/lists/JobTypes.h"
#include "plimbex/lists/OtherNames.h"
#include "plimbex/lists/PaymentMethods.h"
#include "plimbex/lists/SalesReps.h"
#include "plimbex/lists/SalesTaxCodes.h"
#include "plimbex/lists/ShipMethods.h"
#include "plimbex/lists/ToDoList.h"
#include "plimbex/lists/VendorTypes.h"
#include "plimbex/lists/Vendors.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

using Adder = std::function<std::shared_ptr<pxListObject>(plimbex::ListCollection&, const std::string&)>;

// Wraps the typed Add of C in the one signature the rows share, leaving its other arguments at
// their defaults. A row that names the wrong class fails with std::bad_cast at the first add.
template <class C>
Adder adder() {
    return [](plimbex::ListCollection& list, const std::string& name) -> std::shared_ptr<pxListObject> {
        return dynamic_cast<C&>(list).Add(name);
    };
}

// Rows store this function itself as make<C>, without calling it, whereas adder<C>() is called to
// get its lambda.
template <class C>
std::shared_ptr<plimbex::ListCollection> make() {
    return std::make_shared<C>();
}

// What a customer or vendor made by Add with only a name sends: Add sets every argument, the
// address fields too.
constexpr const char* kCustomerAddAfterName =
    "<IsActive>1</IsActive><BillAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></Ci"
    "ty><State></State><PostalCode></PostalCode><Country></Country></BillAddress>"
    "<ShipAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></Ci"
    "ty><State></State><PostalCode></PostalCode><Country></Country></ShipAddress><CreditLimit>0.00</CreditLimit>";

// Ann and Lee come from the Add call in the employee row, so the two must change together. This
// text follows the opening of the add element directly, as that row sends no Name.
constexpr const char* kEmployeeAddAfterName =
    "<IsActive>1</IsActive><FirstName>Ann</FirstName><LastName>Lee</LastName><EmployeePayrollInfo><SickHours>"
    "<HoursAvailable>PT0H0M0S</HoursAvailable><HoursAccrued>PT0H0M0S</HoursAccrued><MaximumHours>PT0H0M0S"
    "</MaximumHours><IsResettingHoursEachNewYear>0</IsResettingHoursEachNewYear></SickHours><VacationHours>"
    "<HoursAvailable>PT0H0M0S</HoursAvailable><HoursAccrued>PT0H0M0S</HoursAccrued><MaximumHours>PT0H0M0S"
    "</MaximumHours><IsResettingHoursEachNewYear>0</IsResettingHoursEachNewYear></VacationHours>"
    "</EmployeePayrollInfo>";
// IsActive is written here as the word true, where the other rows send 1. The request is compared
// as text, so the two spellings are not interchangeable.
constexpr const char* kOtherNameAddAfterName =
    "<IsActive>true</IsActive><OtherNameAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></Ci"
    "ty><State></State><PostalCode></PostalCode><Country></Country></OtherNameAddress>";
// A vendor has a single address block under its own element name, and ends with the 1099 flag
// where a customer ends with the credit limit.
constexpr const char* kVendorAddAfterName =
    "<IsActive>1</IsActive><VendorAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></Ci"
    "ty><State></State><PostalCode></PostalCode><Country></Country></VendorAddress>"
    "<IsVendorEligibleFor1099>0</IsVendorEligibleFor1099>";

// What differs between the simple lists is kept here as data, so that each test is written once.
// The flags default to the plain behaviour, and a row states only those up to the last one it
// changes.
struct FrameRow {
    const char* collection;
    std::function<std::shared_ptr<plimbex::ListCollection>()> make;
    // Takes just a name; the row's function supplies whatever else the class needs for the member
    // to pass validation.
    Adder add;
    // ShipMethod, for instance, gives ShipMethodQueryRq, ShipMethodAddRs and ShipMethodRet, and is
    // the source of the errors raised.
    const char* stem;      // of the request and response elements, and the errors' source
    // Compared character for character, including the order of elements and the empty ones.
    const char* afterName;  // what a New member sends after its name inside its add element
    pwEnumListType listType;
    // Asks a company for its own collection of this kind; make above builds an unattached one
    // instead.
    std::function<std::shared_ptr<plimbex::ListCollection>(Company&)> master;
    // Constants of the customer and vendor lists: queries without a requestID; new members under
    // pending keys until their add succeeds; (customers) refusals under "QuickBooks response: "
    // with the message whole.
    bool bareQueries = false;
    // Also means that two new members may share a name, since the names are not their keys yet.
    bool pendingKeys = false;
    bool wholeMessage = false;
    // Look-ups by full name or ListID without a requestID (other names too).
    bool bareLookups = false;
    // An employee's add names it by its first and last names only.
    bool nameInAdd = true;
    // The account list's status queries carry MaxReturned, and a refused one keeps the members.
    bool statusMaxReturned = false;
    // After a refused status query the members read earlier stay in the list; in the other rows
    // the list ends up empty.
    bool refusalKeepsMembers = false;
};

// The flags are positional. Vendors ends in true, true, false, true: bare queries, pending keys,
// no whole message, bare look-ups, and defaults for the rest. A new flag therefore belongs at the
// end of FrameRow, or the rows below change meaning.
const FrameRow kRows[] = {
    {"ShipMethods", make<ShipMethods>, adder<ShipMethods>(), "ShipMethod",
     "<IsActive>1</IsActive>", pwListShipMethods,
     [](Company& c) { return c.ShipMethods(); }},
    {"SalesTaxCodes", make<SalesTaxCodes>, adder<SalesTaxCodes>(), "SalesTaxCode",
     "<IsActive>1</IsActive><IsTaxable>0</IsTaxable><Desc></Desc>", pwListSalesTaxCodes,
     [](Company& c) { return c.SalesTaxCodes(); }},
    {"VendorTypes", make<VendorTypes>, adder<VendorTypes>(), "VendorType",
     "<IsActive>1</IsActive>", pwListVendorTypes, [](Company& c) { return c.VendorTypes(); }},
    {"JobTypes", make<JobTypes>, adder<JobTypes>(), "JobType", "<IsActive>1</IsActive>",
     pwListJobTypes, [](Company& c) { return c.JobTypes(); }},
    {"CustomerMessages", make<CustomerMessages>, adder<CustomerMessages>(), "CustomerMsg",
     "<IsActive>1</IsActive>", pwListCustomerMessages,
     [](Company& c) { return c.CustomerMessages(); }},
    {"CustomerTypes", make<CustomerTypes>, adder<CustomerTypes>(), "CustomerType",
     "<IsActive>1</IsActive>", pwListCustomerTypes,
     [](Company& c) { return c.CustomerTypes(); }},
    {"Classes", make<Classes>, adder<Classes>(), "Class", "<IsActive>1</IsActive>",
     pwListClasses, [](Company& c) { return c.Classes(); }},
    {"PaymentMethods", make<PaymentMethods>, adder<PaymentMethods>(), "PaymentMethod",
     "<IsActive>1</IsActive>", pwListPaymentMethods,
     [](Company& c) { return c.PaymentMethods(); }},
    {"Customers", make<Customers>, adder<Customers>(), "Customer", kCustomerAddAfterName, pwListCustomers,
     [](Company& c) { return c.Customers(); }, true, true, true, true},
    {"Vendors", make<Vendors>, adder<Vendors>(), "Vendor", kVendorAddAfterName, pwListVendors,
     [](Company& c) { return c.Vendors(); }, true, true, false, true},
    {"OtherNames", make<OtherNames>, adder<OtherNames>(), "OtherName", kOtherNameAddAfterName, pwListOtherNames,
     [](Company& c) { return c.OtherNames(); }, false, false, false, true},
    // An employee needs a first and a last name that differ to pass its checks.
    {"Employees", make<Employees>,
     [](plimbex::ListCollection& list, const std::string& name) -> std::shared_ptr<pxListObject> {
         // The name is still the member's key in the list although the add request leaves it out,
         // so two employees called Ann Lee can be held side by side under different names.
         return dynamic_cast<Employees&>(list).Add(name, true, "", "Ann", "", "Lee");
     },
     "Employee", kEmployeeAddAfterName, pwListEmployees,
     [](Company& c) { return c.Employees(); }, true, false, false, true, false},
    {"Accounts", make<Accounts>,
     [](plimbex::ListCollection& list, const std::string& name) -> std::shared_ptr<pxListObject> {
         // An account's Add takes the type before the name, so the generic adder does not fit.
         return dynamic_cast<Accounts&>(list).Add(qbBank, name);
     },
     "Account",
     "<IsActive>1</IsActive><AccountType>Bank</AccountType><AccountNumber></AccountNumber><BankNumber></BankNumber>"
     "<Desc></Desc>",
     pwListAccounts, [](Company& c) { return c.Accounts(); }, false, false, true, true, true, true, true},
};

// The key a member is held under and named by in errors: a pending key while a customer is New.
std::string KeyOf(const std::shared_ptr<pxListObject>& member) {
    // The cast gives null for members that are not entities, and those go by their full name. An
    // entity's key can change when its add succeeds, so a test that needs the pending key must ask
    // before the commit.
    if (auto* entity = dynamic_cast<ListEntity*>(member.get())) return entity->CollectionKey();
    return member->FullName();
}

// Each test takes what is particular to a list from GetParam and runs once for every row of kRows.
class ListFrame : public EntityTest, public ::testing::WithParamInterface<FrameRow> {
protected:
    std::string Stem() const { return GetParam().stem; }
    // The name goes into the XML as it is, so callers write it escaped, as in A&amp;B. There is no
    // FullName element; the members are nevertheless found by full name, which for these is the
    // plain name.
    std::string Ret(const std::string& listId, const std::string& name) const {
        return "<" + Stem() + "Ret><ListID>" + listId + "</ListID><Name>" + name + "</Name><IsActive>true</IsActive></" +
               Stem() + "Ret>";
    }
    // The response always carries requestID 1, even in rows whose queries send none; those lists
    // read it all the same.
    std::string QueryRs(const std::string& body, const std::string& code = "0",
                        const std::string& message = "Status OK") const {
        return Reply(StatusResponse(Stem() + "QueryRs", "1", code, body, message));
    }
    // Add and Commit are refused on any other instance, so tests that change a list start here.
    // Queries and Delete work without it.
    std::shared_ptr<plimbex::ListCollection> Master() {
        auto list = GetParam().make();
        list->IsMaster(true);
        return list;
    }
};

// Pins the exact text of each query, down to the spaces around the equals sign of requestID.
TEST_P(ListFrame, QueriesTextForText) {
    auto list = GetParam().make();
    const std::string q = Stem() + "QueryRq";
    const std::string open = GetParam().bareQueries ? "<" + q + ">" : "<" + q + " requestID = \"1\">";
    // The limit of 2 given to GetAll reaches the request only in some rows: ShipMethods drops it
    // and sends just ActiveStatus. The name filters carry the limit and no requestID in every row,
    // and an open end of a range is sent as an empty ToName.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { list->GetAll(2); },
         open + (GetParam().bareQueries || GetParam().statusMaxReturned ? "<MaxReturned>2</MaxReturned>" : "") +
             "<ActiveStatus>All</ActiveStatus></" + q + ">"},
        {[&] { list->GetActive(); }, open + "<ActiveStatus>ActiveOnly</ActiveStatus></" + q + ">"},
        {[&] { list->GetByFullName("Ann & Co"); },
         (GetParam().bareLookups ? "<" + q + ">" : open) + "<FullName>Ann &amp; Co</FullName></" + q + ">"},
        {[&] { list->GetByNameMatch("Co", qbMatchEndsWith, 2); },
         "<" + q + "><MaxReturned>2</MaxReturned><NameFilter><MatchCriterion>EndsWith</MatchCriterion><Name>Co</Name>"
                   "</NameFilter></" + q + ">"},
        {[&] { list->GetByNameRange("A", ""); },
         "<" + q + "><NameRangeFilter><FromName>A</FromName><ToName></ToName></NameRangeFilter></" + q + ">"},
    };
    for (const auto& [query, body] : cases) {
        // An empty answer keeps the list without members, so the later look-up by name has to send
        // its request and cannot be answered from what is held.
        processor->QueueReply(QueryRs(""));
        query();
        EXPECT_EQ(LastBody(), body);
    }
    EXPECT_EQ(list->ListType(), GetParam().listType);
}

// Follows one list through a good answer, look-ups on what it now holds, and a refusal.
TEST_P(ListFrame, AReplyBecomesMembersAndARefusalAnError) {
    auto list = GetParam().make();
    // The bytes C3 89 are a capital E with an acute accent in UTF-8. The look-up below uses C3 A9,
    // its small form, so it passes only if case is ignored beyond ASCII.
    processor->QueueReply(QueryRs(Ret("L1", "Zed") + Ret("L2", "alpha &amp; \xC3\x89tude")));
    EXPECT_EQ(list->GetAll(), 2);
    EXPECT_EQ(list->Item("ZED")->Name(), "Zed");
    EXPECT_EQ(list->Item(std::string_view("ALPHA & \xC3\xA9TUDE")), list->Item(2));
    // Members read from a reply count as unchanged, so a commit has nothing to send for them.
    EXPECT_EQ(list->Item(2)->ObjectState(), pwObjectStateClean);
    // A held ListID answers without a request; one differing in case is asked for.
    EXPECT_EQ(list->GetByListID("L2")->Name(), "alpha & \xC3\x89tude");
    processor->QueueReply(QueryRs(""));
    EXPECT_EQ(list->GetByListID("l2"), nullptr);
    // One request for GetAll and one for l2; the look-up of L2 added none. Names ignore case, but
    // ListIDs do not.
    EXPECT_EQ(processor->requests.size(), 2u);
    processor->QueueReply(QueryRs("", "3120", "Object &quot;X&quot; not found."));
    // GetAll returns the number of members held afterwards, not the number just read: accounts
    // still report 2 after the refusal.
    EXPECT_EQ(list->GetAll(), GetParam().refusalKeepsMembers ? 2 : 0);
    // Status 3120 is C30 in hexadecimal, which gives 00000C30. The refusal of a query is recorded
    // with an empty source and the decoded message, and is not raised.
    EXPECT_EQ(ErrorLines(*list->Errors()), std::vector<std::string>{"00000C30||Object \"X\" not found."});
}

TEST_P(ListFrame, ALookUpThatFindsNothingGivesNoneAndRaisesNothing) {
    auto list = GetParam().make();
    processor->QueueReply(QueryRs(""));
    std::shared_ptr<pxListObject> found;
    EXPECT_NO_THROW(found = list->GetByFullName("Nobody"));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(list->Count(), 0);
    // An empty name gives none without asking: no reply is queued for it, and the count below
    // stays at one request.
    EXPECT_EQ(list->GetByFullName(""), nullptr);
    EXPECT_EQ(processor->requests.size(), 1u);
}

// Three members take positions 1, 2 and 3: one is accepted, one fails validation and one is
// refused. A failure of one does not hold back the others.
TEST_P(ListFrame, CommitSendsValidNewMembersUnderTheirPositions) {
    auto list = Master();
    auto ab = GetParam().add(*list, "A&B");
    auto unnamed = GetParam().add(*list, "");
    auto bob = GetParam().add(*list, "Bob");
    // Taken while Bob is New, as his key would be replaced by his name if his add succeeded.
    const std::string bobKey = KeyOf(bob);
    // The answers come in reverse order, 3 before 1, so the outcome can only be matched to its
    // member through the requestID.
    const std::string reply =
        Reply(StatusResponse(Stem() + "AddRs", "3", "3100", "", "There was an error.  QuickBooks error message: in use") +
              StatusResponse(Stem() + "AddRs", "1", "0", Ret("L1", "A&amp;B")));
    processor->QueueReply(reply);
    // The raise comes after all answers have been applied, so the checks below still find A&B
    // stored and each failure recorded on its object.
    Raised raised = RaisedBy([&] { list->Commit(); });
    EXPECT_EQ(raised.number, comNumber(0x800403FF));
    EXPECT_EQ(raised.source, Stem());
    EXPECT_EQ(raised.text, "Error(s) occurred during commit.  Check each object's Errors for details.");
    const std::string add = Stem() + "Add";
    // Expects the name already escaped. Employees ignore it, so their requests differ only by id.
    auto request = [&](const std::string& id, const std::string& name) {
        const std::string named = GetParam().nameInAdd ? "<Name>" + name + "</Name>" : "";
        return "<" + add + "Rq requestID = \"" + id + "\"><" + add + ">" + named + GetParam().afterName +
               "</" + add + "></" + add + "Rq>";
    };
    // The unnamed member at position 2 is left out, but the numbering keeps its gap: ids 1 and 3,
    // not 1 and 2.
    EXPECT_EQ(LastBody(), request("1", "A&amp;B") + request("3", "Bob"));
    EXPECT_EQ(ab->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(ab->ListID(), "L1");
    EXPECT_EQ(list->Item("a&b"), ab);  // under its full name now, whatever it was held under while New
    EXPECT_EQ(list->Item(bobKey), bob);
    // A refused member stays New under its old key, so the next commit sends it again.
    EXPECT_EQ(bob->ObjectState(), pwObjectStateNew);
    // Status 3100 becomes a fixed text about the name; the wording of the reply is not passed on.
    EXPECT_EQ(ErrorLines(*bob->Errors()), std::vector<std::string>{"800403F9|Name|Name specified already exists on file"});
    // The list's own errors name the failed members by key, the validation failure before the
    // refusal, and leave the details to each object's Errors.
    EXPECT_EQ(ErrorLines(*list->Errors()),
              (std::vector<std::string>{
                  "800403F3|" + KeyOf(unnamed) + "|Indicated object failed validation.  Check object's errors for details.",
                  "800403FA|" + bobKey + "|Indicated object failed commit.  Check object's errors for details."}));
    // With ErrorMode off the same outcome is counted, not raised.
    plimbex::session().errorMode = false;
    // Bob's request goes under his place now (a customer's re-key moved A&B to the end).
    processor->QueueReply(Reply(StatusResponse(Stem() + "AddRs", std::to_string(list->IndexOf(bob)), "3200", "",
                                         "Other: QuickBooks error message: it failed")));
    // Counts the unnamed member, which fails validation again, and Bob, who is refused again. Bob
    // answers to id 2 in the rows with pending keys, where A&B has moved behind him, and to id 3
    // in the others.
    EXPECT_EQ(list->Commit(), 2);
    // One line only: the error of the first commit is gone. Most rows keep just what follows
    // "QuickBooks error message: ", here "it failed"; rows with wholeMessage keep the message
    // uncut under a different prefix.
    EXPECT_EQ(ErrorLines(*bob->Errors()),
              std::vector<std::string>{GetParam().wholeMessage
                                           ? "800403E9|QuickBooks response: |Other: QuickBooks error message: it failed"
                                           : "800403E9|QuickBooks: |it failed"});
}

TEST_P(ListFrame, OnlyTheMasterAddsAndCommits) {
    auto list = GetParam().make();
    // Both calls must fail with the same number, source and text, even though the list is empty
    // and a commit would have nothing to do.
    for (const auto& action : std::vector<std::function<void()>>{[&] { GetParam().add(*list, "A"); },
                                                                 [&] { list->Commit(); }}) {
        Raised raised = RaisedBy(action);
        EXPECT_EQ(raised.number, comNumber(0x800403FD));
        EXPECT_EQ(raised.source, Stem());
        EXPECT_EQ(raised.text, "This operation is only permitted on the master collection");
    }
    EXPECT_EQ(list->Count(), 0);
    auto master = Master();
    GetParam().add(*master, "Ground");
    if (GetParam().pendingKeys) {
        // New customers are told apart by their pending keys; the accounting program judges the names.
        GetParam().add(*master, "GROUND");
        EXPECT_EQ(master->Count(), 2);
    } else {
        // Keys are compared without regard to case, so GROUND collides with Ground. The refused
        // add leaves the first member in place and the count at 1.
        EXPECT_EQ(RaisedBy([&] { GetParam().add(*master, "GROUND"); }).number, plimbex::kDuplicateKey);
        EXPECT_EQ(master->Count(), 1);
    }
    // A commit that sends nothing raises no status of an earlier query.
    master->Clear();
    // Leaves a refusal behind from a query, to show that the commit below judges only its own
    // work.
    processor->QueueReply(QueryRs("", "3120", "Object not found."));
    master->GetByNameRange("A", "B");
    // With no members nothing is sent, and the result is 0 failures. The single request counted
    // below is the query's.
    EXPECT_EQ(master->Commit(), 0);
    EXPECT_EQ(processor->requests.size(), 1u);
}

TEST_P(ListFrame, TheCompanyHoldsTheMasterFromTheMakers) {
    UseSession("4.0");
    Company company;
    auto list = GetParam().master(company);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsMasterCollection());
    // Asking twice must give the same object. Otherwise members added through one call would be
    // missing from the collection that a later call commits.
    EXPECT_EQ(list, GetParam().master(company));
}

// Delete needs no master collection, and unlike a query it raises its refusal and does not just
// record it.
TEST_P(ListFrame, DeleteSendsItsOwnRequestAndARefusalRaises) {
    auto list = GetParam().make();
    // An empty ListID is rejected before anything is sent.
    EXPECT_EQ(RaisedBy([&] { list->Delete(""); }).number, plimbex::kInvalidProcedureCall);
    EXPECT_TRUE(processor->requests.empty());
    processor->QueueReply(QueryRs(Ret("L1", "One")));
    list->GetAll();
    processor->QueueReply(Reply(StatusResponse("ListDelRs", "1", "3170", "", "The list element is in use.")));
    Raised raised = RaisedBy([&] { list->Delete("L1"); });
    EXPECT_EQ(raised.number, comNumber(0x80040402));
    EXPECT_EQ(raised.source, Stem());
    EXPECT_EQ(raised.text, "The list element is in use.");
    // The delete request carries a requestID in every row, including those whose queries go
    // without, and names the kind of object by the stem.
    EXPECT_EQ(LastBody(), "<ListDelRq requestID = \"1\"><ListDelType>" + Stem() +
                              "</ListDelType><ListID>L1</ListID></ListDelRq>");
    // The member is dropped only once the delete has been accepted; after the refusal it is still
    // held, and the second attempt removes it.
    EXPECT_EQ(list->Count(), 1);
    processor->QueueReply(Reply(StatusResponse("ListDelRs", "1", "0")));
    EXPECT_EQ(list->Delete("L1"), 0);
    EXPECT_EQ(list->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListFrame, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.collection); });

// The trees --------------------------------------------------------------------------------------

struct TreeRow {
    const char* collection;
    std::function<std::shared_ptr<plimbex::ListCollection>()> make;
    // The arguments are the name and then the parent's full name, empty for a member at the top.
    std::function<std::shared_ptr<pxListObject>(plimbex::ListCollection&, const std::string&, const std::string&)> add;
    const char* stem;
    pwEnumListType listType;
};

// The tree classes all take the parent as the third argument of Add, so one lambda serves them and
// a row needs only the class, its names and its type.
template <class C>
TreeRow tree(const char* collection, const char* stem, pwEnumListType type) {
    return {collection, make<C>,
            [](plimbex::ListCollection& list, const std::string& name, const std::string& parent)
                -> std::shared_ptr<pxListObject> { return dynamic_cast<C&>(list).Add(name, true, parent); },
            stem, type};
}

class ListTree : public EntityTest, public ::testing::WithParamInterface<TreeRow> {};

// No reply is queued: Add works out keys and links from the members already held and does not look
// parents up.
TEST_P(ListTree, AddKeysByFullNameAndLinksAHeldParent) {
    auto list = GetParam().make();
    list->IsMaster(true);
    auto region = GetParam().add(*list, "Region", "");
    // The key is built from the parent's full name and the member's own, giving Region:Clinic.
    auto clinic = GetParam().add(*list, "Clinic", "Region");
    // Retail is not in the list. The member is accepted and keyed under it anyway, but is linked
    // to nobody.
    auto orphan = GetParam().add(*list, "Walk-in", "Retail");
    EXPECT_EQ(list->Item("region:clinic"), clinic);
    EXPECT_EQ(list->Item("Retail:Walk-in"), orphan);
    // An assertion rather than an expectation, as the next lines read the first child and need it
    // to exist.
    ASSERT_EQ(region->Children()->Count(), 1);
    EXPECT_EQ(region->Children()->Item(1)->FullName(), "Region:Clinic");
    EXPECT_EQ(region->Children()->Item(1)->List(), GetParam().listType);
}

TEST_P(ListTree, AQueryLinksTheChildrenItRead) {
    auto list = GetParam().make();
    const std::string ret = std::string(GetParam().stem) + "Ret";
    // Uses the name as the ListID too, and writes the parent both into the full name and into
    // ParentRef, the way a nested record arrives.
    auto child = [&](const std::string& name, const std::string& parent) {
        return "<" + ret + "><ListID>" + name + "</ListID><Name>" + name + "</Name><FullName>" + parent + ":" + name +
               "</FullName><ParentRef><FullName>" + parent + "</FullName></ParentRef><Sublevel>1</Sublevel></" + ret + ">";
    };
    // One parent, one child of it, and Lab, whose parent is not in the answer.
    processor->QueueReply(Reply(StatusResponse(std::string(GetParam().stem) + "QueryRs", "1", "0",
                                         "<" + ret + "><ListID>R</ListID><Name>Region</Name></" + ret + ">" +
                                             child("Clinic", "Region") + child("Lab", "Missing"))));
    EXPECT_EQ(list->GetAll(), 3);
    auto region = list->Item("Region");
    // Only Clinic is linked. Lab is still held under Missing:Lab, so an absent parent costs the
    // link and not the member.
    ASSERT_EQ(region->Children()->Count(), 1);
    EXPECT_EQ(region->Children()->Item(1)->FullName(), "Region:Clinic");
    EXPECT_TRUE(list->ItemExists(std::string_view("Missing:Lab")));
}

INSTANTIATE_TEST_SUITE_P(Lists, ListTree,
                         ::testing::Values(tree<VendorTypes>("VendorTypes", "VendorType", pwListVendorTypes),
                                           tree<JobTypes>("JobTypes", "JobType", pwListJobTypes),
                                           tree<CustomerTypes>("CustomerTypes", "CustomerType", pwListCustomerTypes),
                                           tree<Classes>("Classes", "Class", pwListClasses)),
                         [](const auto& info) { return std::string(info.param.collection); });

// Add's own rules --------------------------------------------------------------------------------

TEST_F(EntityTest, CustomerMessagesAddClearsTheErrorsTheOthersKeepThem) {
    CustomerMessages messages;
    ShipMethods methods;
    messages.IsMaster(true);
    methods.IsMaster(true);
    // The casts give both pointers the same type, without which the braced list has no common
    // element type.
    for (plimbex::ListCollection* list : {static_cast<plimbex::ListCollection*>(&messages),
                                          static_cast<plimbex::ListCollection*>(&methods)}) {
        // Planted so that the two Adds can be told apart: one list starts clean on Add, the other
        // keeps what it had.
        list->Errors()->Add(1, "", "earlier");
    }
    messages.Add("Thanks");
    methods.Add("Ground");
    EXPECT_EQ(messages.Errors()->Count(), 0);
    EXPECT_EQ(methods.Errors()->Count(), 1);
}

TEST_F(EntityTest, SalesTaxCodesAddTakesDescriptionAndTaxableAndChecksLimitsAtValidation) {
    SalesTaxCodes codes;
    codes.IsMaster(true);
    auto tax = codes.Add("Tax");
    EXPECT_EQ(tax->Description(), "");
    EXPECT_FALSE(tax->IsTaxable());
    EXPECT_TRUE(tax->IsActive());
    // The order is name, description, taxable, active. Add accepts the four-letter code without
    // complaint; Validate is what rejects it, while the three-letter Tax passes and leaves no
    // error line.
    auto wide = codes.Add("Wide", "Too", true, false);
    EXPECT_TRUE(wide->IsTaxable());
    EXPECT_FALSE(wide->IsActive());
    EXPECT_FALSE(codes.Validate());
    EXPECT_EQ(ErrorLines(*codes.Errors()),
              std::vector<std::string>{"800403F3|Wide|Indicated object failed validation.  Check object's errors for details."});
}

// A missing sales rep, as the accounting transfer program finds and adds it --------------------

TEST_F(EntityTest, AMissingSalesRepIsFoundMissingThenAddedAndCommitted) {
    Company company;
    auto reps = company.SalesReps();
    reps->Clear();
    // Status 1 means that nothing matched. The look-up turns it into an empty result, so a caller
    // can test for null and go on to Add.
    processor->QueueReply(Reply(StatusResponse("SalesRepQueryRs", "1", "1", "", "A query request did not find a matching "
                                                                         "object in QuickBooks")));
    std::shared_ptr<pxListObject> found;
    EXPECT_NO_THROW(found = reps->GetByFullName("JS"));
    EXPECT_EQ(found, nullptr);
    reps->Clear();
    auto rep = reps->Add("JS", true, "JS");
    // A rep is held under its initials, again without regard to case.
    EXPECT_EQ(reps->Item("js"), rep);
    EXPECT_EQ(rep->Entity(), "JS");
    // The entity is looked up when the rep validates, then the add goes out under position 1.
    processor->QueueReply(Reply(StatusResponse("EntityQueryRs", "1", "0", "<OtherNameRet><Name>JS</Name></OtherNameRet>")));
    // Replies are used in the order they were queued, so the entity's answer has to stand before
    // the answer to the add.
    processor->QueueReply(Reply(StatusResponse("SalesRepAddRs", "1", "0",
                                         "<SalesRepRet><ListID>S9</ListID><Initial>JS</Initial><IsActive>true</IsActive>"
                                         "<SalesRepEntityRef><ListID>O1</ListID><FullName>JS</FullName>"
                                         "</SalesRepEntityRef></SalesRepRet>")));
    EXPECT_EQ(reps->Commit(), 0);
    // Only the start of the request is compared. The rep's entity is sent by full name, although
    // the answer also brings its ListID.
    EXPECT_NE(processor->requests.back().find("<SalesRepAddRq requestID = \"1\"><SalesRepAdd><Initial>JS</Initial>"
                                              "<IsActive>true</IsActive><SalesRepEntityRef><FullName>JS</FullName>"),
              std::string::npos);
    EXPECT_EQ(rep->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(rep->ListID(), "S9");
    // Initials too long keep the rep from being sent; the summary names them.
    reps->Add("ABCDEF", true, "JS");
    // Only the entity look-up gets an answer, since no add should follow it.
    processor->QueueReply(Reply(StatusResponse("EntityQueryRs", "1", "0", "<OtherNameRet><Name>JS</Name></OtherNameRet>")));
    // Commit2 raises the same summary error as Commit.
    Raised raised = RaisedBy([&] { reps->Commit2(); });
    EXPECT_EQ(raised.number, comNumber(0x800403FF));
    EXPECT_EQ(raised.source, "SalesRep");
    // JS was stored by the first commit and is unchanged, so it is neither checked nor reported
    // again; only the new rep appears.
    EXPECT_EQ(ErrorLines(*reps->Errors()),
              std::vector<std::string>{
                  "800403F3|ABCDEF|Indicated object failed validation.  Check object's errors for details."});
    // The initials do not occur in the last request, so it is not an add for this rep.
    EXPECT_EQ(processor->requests.back().find("ABCDEF"), std::string::npos);
}

// A claim's class the company file lacks, as the accounting transfer program finds and adds it.
TEST_F(EntityTest, AMissingClassIsFoundMissingThenAddedUnderItsParentAndCommitted) {
    Company company;
    // Replaces the fixture's source, which knows only customers, with the lists of this company,
    // so that the parent check sees its classes. TearDown takes the source away again.
    modQBObjLib::SetCompanyListsSource([&company] { return &company.Lists(); });
    auto classes = company.Classes();
    processor->QueueReply(Reply(StatusResponse("ClassQueryRs", "1", "1", "", "A query request did not find a matching object")));
    EXPECT_EQ(classes->GetByFullName("Region:Clinic"), nullptr);
    // A look-up that matched nothing leaves no trace in Errors, so a later check of the list is
    // not misled by it.
    EXPECT_EQ(classes->Errors()->Count(), 0);
    // Region is not held at this point. Add accepts that, and the parent's existence is settled
    // during validation.
    auto clinic = classes->Add("Clinic", true, "Region");
    // The parent is looked up while the class validates.
    processor->QueueReply(Reply(StatusResponse("ClassQueryRs", "1", "0", "<ClassRet><ListID>R1</ListID><Name>Region</Name></ClassRet>")));
    // Must be queued after the parent's answer, because the class is validated before its add is
    // sent.
    processor->QueueReply(Reply(StatusResponse("ClassAddRs", "1", "0",
                                         "<ClassRet><ListID>C7</ListID><Name>Clinic</Name><FullName>Region:Clinic"
                                         "</FullName><ParentRef><FullName>Region</FullName></ParentRef>"
                                         "<Sublevel>1</Sublevel></ClassRet>")));
    EXPECT_EQ(classes->Commit(), 0);
    EXPECT_NE(processor->requests.back().find("<ClassAddRq requestID = \"1\"><ClassAdd><Name>Clinic</Name>"),
              std::string::npos);
    EXPECT_EQ(clinic->ObjectState(), pwObjectStateClean);
    // The key built by Add and the full name in the answer agree, so the member is found under the
    // same key as before the commit.
    EXPECT_EQ(classes->Item("region:clinic"), clinic);
}

// The errors are cleared before the master check refuses the call, which is why the earlier error
// is gone even though nothing was added.
TEST_F(EntityTest, SalesRepsAddOnAnotherInstanceClearsTheErrorsAndAddsNothing) {
    SalesReps reps;
    reps.Errors()->Add(1, "", "earlier");
    Raised raised = RaisedBy([&] { reps.Add("JS"); });
    EXPECT_EQ(raised.number, comNumber(0x800403FD));
    EXPECT_EQ(raised.source, "SalesRep");
    EXPECT_EQ(reps.Errors()->Count(), 0);
    EXPECT_EQ(reps.Count(), 0);
}

// To-dos: held by their place in a reply, or without a key ---------------------------------------

class ToDos : public EntityTest {
protected:
    // A to-do has notes and no name, so nothing in the record can serve as a key.
    static std::string Ret(const std::string& id, const std::string& notes) {
        return "<ToDoRet><ListID>" + id + "</ListID><Notes>" + notes + "</Notes><IsActive>true</IsActive></ToDoRet>";
    }
    void QueueQuery(const std::string& body) { processor->QueueReply(Reply(StatusResponse("ToDoQueryRs", "1", "0", body))); }
    ToDoList list;
};

TEST_F(ToDos, AReplyIsKeyedByPlaceAndANewQueryNumbersAfresh) {
    QueueQuery(Ret("T1", "One") + Ret("T2", "Two") + Ret("T3", "Three"));
    EXPECT_EQ(list.GetAll(), 3);
    // The key is the place in the reply followed by a tilde, counted from 1: T2 is the second
    // record, hence 2~.
    EXPECT_EQ(list.Item("2~")->ListID(), "T2");
    EXPECT_FALSE(list.ItemExists(std::string_view("4~")));
    // The place key stands in for a full name here. This look-up and the one by ListID are
    // answered from what is held, which the request count below confirms.
    EXPECT_EQ(list.GetByFullName("3~")->ListID(), "T3");
    EXPECT_EQ(list.GetByListID("T1"), list.Item(1));
    EXPECT_EQ(processor->requests.size(), 1u);
    QueueQuery(Ret("T9", "Nine"));
    EXPECT_EQ(list.GetActive(), 1);
    // Numbering starts again with each query, so 1~ now means T9. A place key must not be kept
    // across queries.
    EXPECT_EQ(list.Item("1~")->ListID(), "T9");
}

TEST_F(ToDos, DoneStatusQuery) {
    // Leaving the limit out omits MaxReturned altogether; it is not sent as 0.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { list.GetByDoneStatus(qbDoneStatusNotDoneOnly, 10); },
         "<ToDoQueryRq><MaxReturned>10</MaxReturned><DoneStatus>NotDoneOnly</DoneStatus></ToDoQueryRq>"},
        {[&] { list.GetByDoneStatus(qbDoneStatusAll); }, "<ToDoQueryRq><DoneStatus>All</DoneStatus></ToDoQueryRq>"},
    };
    for (const auto& [query, request] : cases) {
        QueueQuery("");
        query();
        EXPECT_NE(processor->requests.back().find(request), std::string::npos) << request;
    }
    // Drops the requests of the cases above, so that the emptiness check further down speaks only
    // for the refused call.
    processor->requests.clear();
    list.Errors()->Add(1, "", "earlier");
    // 4 is not a known done status. The call fails while the code is being turned into text, so
    // the source is that of the type codes and nothing is sent; the earlier error has been cleared
    // by then.
    Raised raised = RaisedBy([&] { list.GetByDoneStatus(static_cast<qbEnumDoneStatus>(4)); });
    EXPECT_EQ(raised.text, "Unknown Code");
    EXPECT_EQ(raised.source, "Plimbex: TypeCodes");
    EXPECT_TRUE(processor->requests.empty());
    EXPECT_EQ(list.Errors()->Count(), 0);
}

TEST_F(ToDos, AddedAndFetchedToDosAreHeldWithoutAKeyAndDeletedByIdentity) {
    EXPECT_EQ(RaisedBy([&] { list.Add("Call Ann"); }).source, "ToDo");
    list.IsMaster(true);
    auto call = list.Add("Call Ann");
    auto write = list.Add("Write Bob", true, true, *qv::DateValue::fromParts(2005, 3, 1));
    EXPECT_EQ(list.Count(), 2);
    // Without a key, a new to-do can be reached only by its position or through the pointer Add
    // returned.
    EXPECT_EQ(list.Item(2), write);
    EXPECT_TRUE(write->IsDone());
    EXPECT_EQ(call->ObjectState(), pwObjectStateNew);
    // Two to-dos fetched one by one are both held.
    processor->QueueReply(Reply(StatusResponse("ToDoQueryRs", "1", "0", Ret("T7", "Seven"))));
    // Each of these answers has its to-do in first place, so keys made from places would collide;
    // held without keys, both fit in beside the two new ones.
    processor->QueueReply(Reply(StatusResponse("ToDoQueryRs", "1", "0", Ret("T8", "Eight"))));
    auto seven = list.GetByListID("T7");
    auto eight = list.GetByListID("T8");
    ASSERT_TRUE(seven && eight);
    EXPECT_EQ(list.Count(), 4);
    processor->QueueReply(Reply(StatusResponse("ListDelRs", "1", "0")));
    // The member to remove is found by its ListID, as there is no key to remove it by.
    EXPECT_EQ(list.Delete("T7"), 0);
    EXPECT_EQ(list.Count(), 3);
    // Positions count from 1, and 0 means not held. Removing T7 from position 3 moves T8 from 4 to
    // 3.
    EXPECT_EQ(list.IndexOf(seven), 0);
    EXPECT_EQ(list.IndexOf(eight), 3);
}

}  // namespace
