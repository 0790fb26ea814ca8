// What the customer list adds to the frame: its queries text for text (balance filter, field
// list, paging, many ListIDs or names), the version gates, replies read by attribute name,
// Rename, the long Add, the change event inside Commit, re-keying, and the accounting transfer
// program's find-or-add flow.
#include "plimbex/lists/Customers.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// Attributes and body are spliced in as given, so a test decides on the order and presence of
// attributes, and has to escape special characters itself.
std::string Response(const std::string& element, const std::string& attributes, const std::string& body = {}) {
    return "<" + element + " " + attributes + ">" + body + "</" + element + ">";
}

// The defaults describe a successful query, and an empty body then means that nothing matched.
// Look-ups that fail pass another status code and message.
std::string CustomerQueryRs(const std::string& body, const std::string& code = "0", const std::string& message = "Status OK") {
    return Reply(Response("CustomerQueryRs", "requestID=\"1\" statusCode=\"" + code +
                                                 "\" statusSeverity=\"Info\" statusMessage=\"" + message + "\"",
                          body));
}

// With a parent the full name is "parent:name", so ("C", "Clinic", "Region") gives
// "Region:Clinic". Sublevel is fixed at 1, which suits parents that are themselves at the top
// level.
std::string CustomerRet(const std::string& listId, const std::string& name, const std::string& parent = {}) {
    std::string full = parent.empty() ? name : parent + ":" + name;
    std::string ret = "<CustomerRet><ListID>" + listId + "</ListID><EditSequence>1</EditSequence><Name>" + name +
                      "</Name><FullName>" + full + "</FullName><IsActive>true</IsActive>";
    if (!parent.empty()) ret += "<ParentRef><FullName>" + parent + "</FullName></ParentRef><Sublevel>1</Sublevel>";
    return ret + "</CustomerRet>";
}

// Not wrapped by Reply, unlike CustomerQueryRs, so that a test can put several answers into one
// batch. The id ties the answer to its request and must be the one the commit sent.
std::string AddRs(std::int32_t id, const std::string& code, const std::string& body = {}) {
    return Response("CustomerAddRs", "requestID=\"" + std::to_string(id) + "\" statusCode=\"" + code +
                                         "\" statusSeverity=\"Info\" statusMessage=\"msg\"",
                    body);
}

class CustomerList : public EntityTest {
protected:
    // Starts as an ordinary collection. Tests that add customers make it the master first, since
    // Add refuses otherwise.
    Customers list;
};

TEST_F(CustomerList, QueriesTextForText) {
    // Counting and paging are refused in a 3.0 session, so the table below needs a later one.
    UseSession("5.0");
    const std::string q = "CustomerQueryRq";
    const qv::DateValue from = *qv::DateValue::fromParts(2024, 1, 2), to = *qv::DateValue::fromParts(2024, 12, 31);
    struct Case {
        const char* what;
        std::function<void()> query;
        std::string body;
    };
    // Details the table pins down: raw 125 is 0.0125 and is sent as 0.01; a value-initialised
    // operator leaves the balance filter out; a limit of 0 drops MaxReturned from GetAll but is
    // written as 0 by GetFirst; names and ListIDs are escaped.
    const Case cases[] = {
        {"active, balance over 100", [&] { list.GetActive(5, qbGreaterThan, qv::Currency::fromRaw(1000000)); },
         "<" + q + "><MaxReturned>5</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus><TotalBalanceFilter>"
                   "<Operator>GreaterThan</Operator><Amount>100.00</Amount></TotalBalanceFilter></" + q + ">"},
        {"all, no filter", [&] { list.GetAll(0, qbEnumOperator{}, qv::Currency()); },
         "<" + q + "><ActiveStatus>All</ActiveStatus></" + q + ">"},
        {"name range, balance", [&] { list.GetByNameRange("A", "", 0, qbLessThanOrEqual, qv::Currency::fromRaw(125)); },
         "<" + q + "><NameRangeFilter><FromName>A</FromName><ToName></ToName></NameRangeFilter><TotalBalanceFilter>"
                   "<Operator>LessThanEqual</Operator><Amount>0.01</Amount></TotalBalanceFilter></" + q + ">"},
        {"name match", [&] { list.GetByNameMatch("<Co>", qbMatchContains, 3); },
         "<" + q + "><MaxReturned>3</MaxReturned><NameFilter><MatchCriterion>Contains</MatchCriterion>"
                   "<Name>&lt;Co&gt;</Name></NameFilter></" + q + ">"},
        {"date span", [&] { list.GetByDateSpan(from, to); },
         "<" + q + "><ActiveStatus>All</ActiveStatus><FromModifiedDate>2024-01-02T00:00:00</FromModifiedDate>"
                   "<ToModifiedDate>2024-12-31T00:00:00</ToModifiedDate></" + q + ">"},
        {"many ListIDs", [&] { list.GetByListIDs({"L1", "L&2"}); },
         "<" + q + "><ListID>L1</ListID><ListID>L&amp;2</ListID></" + q + ">"},
        {"by ListID", [&] { list.GetByListID("L9"); }, "<" + q + "><ListID>L9</ListID></" + q + ">"},
        {"count", [&] { list.GetCount(); },
         "<" + q + " metaData=\"MetaDataOnly\" iterator=\"Start\" ><MaxReturned>2147483647</MaxReturned></" + q + ">"},
        {"first page", [&] { list.GetFirst(0); },
         "<" + q + " metaData=\"MetaDataAndResponseData\" iterator=\"Start\" ><MaxReturned>0</MaxReturned></" + q + ">"},
    };
    for (const auto& c : cases) {
        // An empty answer keeps the collection empty. A customer already held is found without a
        // request, so GetByListID could otherwise have nothing to compare.
        processor->QueueReply(CustomerQueryRs(""));
        c.query();
        EXPECT_EQ(LastBody(), c.body) << c.what;
    }
}

TEST_F(CustomerList, TheFieldListGoesWhereItBelongs) {
    UseSession("4.0");
    const std::string q = "CustomerQueryRq";
    struct Case {
        std::vector<pwFields> fields;
        // Index of the first field in the caller's array. With 1 both fields are asked for; with 0
        // Name sits at index 0 and is skipped, which leaves Balance.
        std::int32_t lowerBound;
        std::string asked;
    };
    // FullName and ParentRef lead in each case, whatever the caller chose. A field with no
    // customer element, such as pwFldTxnId, still produces an element, an empty one.
    const Case cases[] = {
        {{pwFldName, pwFldCustBalance}, 1,
         "<IncludeRetElement>FullName</IncludeRetElement><IncludeRetElement>ParentRef</IncludeRetElement>"
         "<IncludeRetElement>Name</IncludeRetElement><IncludeRetElement>Balance</IncludeRetElement>"},
        // The host's element at index 0 is never asked for.
        {{pwFldName, pwFldCustBalance}, 0,
         "<IncludeRetElement>FullName</IncludeRetElement><IncludeRetElement>ParentRef</IncludeRetElement>"
         "<IncludeRetElement>Balance</IncludeRetElement>"},
        {{pwFldTxnId}, 1,
         "<IncludeRetElement>FullName</IncludeRetElement><IncludeRetElement>ParentRef</IncludeRetElement>"
         "<IncludeRetElement></IncludeRetElement>"},
    };
    // Before a field list is set the query carries no IncludeRetElement, not even the two fixed
    // ones.
    processor->QueueReply(CustomerQueryRs(""));
    list.GetAll();
    EXPECT_EQ(LastBody(), "<" + q + "><ActiveStatus>All</ActiveStatus></" + q + ">");
    for (const auto& c : cases) {
        list.Fields(c.fields, c.lowerBound);
        // The list is handed back as it was given, including the entry at index 0 that the queries
        // leave out.
        EXPECT_EQ(list.Fields(), c.fields);
        processor->QueueReply(CustomerQueryRs(""));
        list.GetAll();
        EXPECT_EQ(LastBody(), "<" + q + "><ActiveStatus>All</ActiveStatus>" + c.asked + "</" + q + ">");
        // A look-up by several names carries the same fields, placed after the names.
        processor->QueueReply(CustomerQueryRs(""));
        list.GetByFullNames({"Ann", "Bob"});
        EXPECT_EQ(LastBody(), "<" + q + "><FullName>Ann</FullName><FullName>Bob</FullName>" + c.asked + "</" + q + ">");
        // The filtered queries never ask for it.
        processor->QueueReply(CustomerQueryRs(""));
        list.GetByNameMatch("A", qbMatchStartsWith);
        EXPECT_EQ(LastBody().find("IncludeRetElement"), std::string::npos);
    }
    // With custom fields asked for, the field list comes first.
    list.IncludeDataExtensions(true);
    processor->QueueReply(CustomerQueryRs(""));
    list.GetActive();
    const std::string body = LastBody();
    EXPECT_LT(body.find("<IncludeRetElement></IncludeRetElement>"), body.find("<OwnerID>0</OwnerID>"));
}

TEST_F(CustomerList, VersionAndEnumerationChecksComeBeforeAnythingIsSent) {
    UseSession("3.0");
    struct Case {
        const char* what;
        std::function<void()> action;
        std::int32_t number;
    };
    // The version refusals stand first on purpose: they must find the loaded member still there,
    // and the two bad operators after them empty the collection.
    const Case cases[] = {
        {"field list", [&] { list.Fields({pwFldName}); }, comNumber(0x800403ED)},
        {"count", [&] { list.GetCount(); }, comNumber(0x800403ED)},
        {"first", [&] { list.GetFirst(10); }, comNumber(0x800403ED)},
        {"next", [&] { list.GetNext(); }, comNumber(0x800403ED)},
        {"operator 9", [&] { list.GetAll(0, static_cast<qbEnumOperator>(9), qv::Currency()); }, comNumber(0x800403EF)},
        {"operator 6", [&] { list.GetByNameRange("A", "B", 0, static_cast<qbEnumOperator>(6)); }, comNumber(0x800403EF)},
    };
    // One member and the number of requests so far are the baseline for showing what a refused
    // call leaves untouched.
    processor->QueueReply(CustomerQueryRs(CustomerRet("L1", "Ann")));
    list.GetAll();
    const auto sent = processor->requests.size();
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedBy(c.action).number, c.number) << c.what;
        // A refused version leaves the members; a bad operator has emptied them as the status
        // queries do before they build anything.
        if (c.number == comNumber(0x800403ED)) {
            EXPECT_EQ(list.Count(), 1) << c.what;
        }
    }
    // Neither kind of refusal reached the processor, though the calls with a bad operator did
    // empty the members.
    EXPECT_EQ(processor->requests.size(), sent);
    // The refused assignment of a field list did not take effect either.
    EXPECT_TRUE(list.Fields().empty());
}

TEST_F(CustomerList, PagingReadsCountAndIteratorByNameAndSendsTheIteratorEscaped) {
    UseSession("5.0");
    // A member to lose: GetCount returns the figure of the reply, yet it also empties the
    // collection like other queries.
    processor->QueueReply(CustomerQueryRs(CustomerRet("L0", "Zed")));
    list.GetAll();
    // The attributes in another order than the accounting program's usual one.
    processor->QueueReply(Reply(Response("CustomerQueryRs", "iteratorID=\"x\" retCount=\"1234\" statusCode=\"0\" "
                                                            "statusSeverity=\"Info\" statusMessage=\"Status OK\"")));
    EXPECT_EQ(list.GetCount(), 1234);
    EXPECT_EQ(list.Count(), 0);
    // The iterator's value is {it&"1<} once the reply is parsed. Sending it back needs the
    // escaping again, which the next request is checked for.
    processor->QueueReply(Reply(Response("CustomerQueryRs",
                                         "iteratorRemainingCount=\"1\" iteratorID=\"{it&amp;&quot;1&lt;}\" "
                                         "statusMessage=\"Status OK\" statusCode=\"0\"",
                                         CustomerRet("L1", "Ann") + CustomerRet("L2", "Bob"))));
    EXPECT_EQ(list.GetFirst(50), 2);
    // This page answers with a different iteratorID, and the page after it must still ask with the
    // one from GetFirst.
    processor->QueueReply(Reply(Response("CustomerQueryRs", "statusCode=\"0\" iteratorID=\"other\"", CustomerRet("L3", "Cy"))));
    EXPECT_EQ(list.GetNext(), 1);
    // GetNext takes no size; the 50 given to GetFirst is remembered and sent again.
    EXPECT_EQ(LastBody(), "<CustomerQueryRq metaData=\"MetaDataAndResponseData\" iterator=\"Continue\" "
                          "iteratorID=\"{it&amp;&quot;1&lt;}\" ><MaxReturned>50</MaxReturned></CustomerQueryRq>");
    // A page replaces the members of the one before, so Cy is first and Ann and Bob are gone.
    EXPECT_EQ(list.Item(1)->Name(), "Cy");
    // The iterator stays the first page's.
    processor->QueueReply(CustomerQueryRs("", "3120", "Iterator gone"));
    EXPECT_EQ(list.GetNext(), 0);
    EXPECT_NE(LastBody().find("iteratorID=\"{it&amp;&quot;1&lt;}\""), std::string::npos);
    // The status code 3120 is shown in hexadecimal, C30. A failed page returns 0 and leaves its
    // message in the errors instead of raising.
    EXPECT_EQ(ErrorLines(*list.Errors()), std::vector<std::string>{"00000C30||Iterator gone"});
    processor->QueueReply(CustomerQueryRs("", "3120", "No count"));
    EXPECT_EQ(list.GetCount(), 0);
    // One error and not two: the errors of the page before were cleared when this query began.
    EXPECT_EQ(list.Errors()->Count(), 1);
}

TEST_F(CustomerList, FullNamesWithTheRawReplyLeaveTheCollectionAlone) {
    processor->QueueReply(CustomerQueryRs(CustomerRet("L1", "Ann")));
    list.GetAll();
    // An error put in beforehand shows whether the call clears the collection's errors.
    list.Errors()->Add(1, "", "earlier");
    const std::string reply = CustomerQueryRs(CustomerRet("L2", "Bob") + CustomerRet("L3", "Cy"));
    processor->QueueReply(reply);
    std::string raw;
    // With a place for the raw reply the text is handed over and not read into members, so Ann and
    // the earlier error stay.
    EXPECT_EQ(list.GetByFullNames({"Bob", "Cy"}, {}, &raw), 0);
    EXPECT_NE(raw.find("<Name>Bob</Name>"), std::string::npos);
    EXPECT_NE(raw.find("<Name>Cy</Name>"), std::string::npos);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Errors()->Count(), 1);
    processor->QueueReply(reply);
    // The same reply without the raw text does replace the members and clear the errors. The
    // return value is 0 here too, so it does not tell how many customers came in.
    EXPECT_EQ(list.GetByFullNames({"Bob", "Cy"}), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.ItemExists(std::string_view("Ann")));
    EXPECT_EQ(list.Errors()->Count(), 0);
}

TEST_F(CustomerList, AReplyWithKeysDifferingInCaseRaisesTheDuplicateAndKeepsTheFirst) {
    // Keys are compared without regard to case, so ANN collides with Ann. Reading stops there: Ann
    // stays, and Bob, who comes after the duplicate, is not taken in.
    processor->QueueReply(CustomerQueryRs(CustomerRet("L1", "Ann") + CustomerRet("L2", "ANN") + CustomerRet("L3", "Bob")));
    Raised raised = RaisedBy([&] { list.GetAll(); });
    EXPECT_EQ(raised.number, comNumber(0x800403F9));
    EXPECT_EQ(raised.source, "Customers:Getxxx");
    EXPECT_EQ(raised.text, "The Customer:Job: ANN is duplicated in the QuickBooks file.");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->ListID(), "L1");
}

TEST_F(CustomerList, AddExistingOnlyOutsideTheMaster) {
    auto ann = std::make_shared<Customer>();
    ann->SetName("Ann");
    EXPECT_EQ(list.AddExisting(ann), 1);
    Customers master;
    master.IsMaster(true);
    // The same customer was accepted a moment ago by the ordinary collection, so it is the master
    // setting that refuses it, and nothing is added.
    EXPECT_EQ(RaisedBy([&] { master.AddExisting(ann); }).number, comNumber(0x80040401));
    EXPECT_EQ(master.Count(), 0);
}

TEST_F(CustomerList, AddSetsEveryArgumentWhereItBelongsAndLinksAHeldParent) {
    list.IsMaster(true);
    processor->QueueReply(CustomerQueryRs(CustomerRet("R", "Region") + CustomerRet("C", "Clinic", "Region")));
    list.GetAll();
    // The arguments go by position and many are plain strings, so nearly each has a text of its
    // own and a swapped pair shows up. Null dates, a zero amount and a value-initialised status
    // stand for arguments with nothing to set.
    auto job = list.Add("Lab", "Region:Clinic", "Retail", "Net 30", "JS", "Tax", "State", "R-1", qv::Currency::fromRaw(50000),
                        qv::Currency(), ModConvertDtypes::NullDate(), qbEnumJobStatus{}, ModConvertDtypes::NullDate(),
                        ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), "Job", "Lab work", "A-7", "Alt",
                        "555-2", "Lab Inc", "Cont", "a@b", "555-3", "First", "Middle", "Last", false, "555-1", "Dr",
                        "B1", "B2", "B3", "Bcity", "BS", "B-zip", "BC", "S1", "S2", "S3", "Scity", "SS", "S-zip", "SC");
    const std::pair<std::string, std::string> fields[] = {
        {job->Name(), "Lab"},
        {job->Parent(), "Region:Clinic"},
        {job->FullName(), "Region:Clinic:Lab"},
        {std::to_string(job->Sublevel()), "2"},
        {job->CustomerType(), "Retail"},
        {job->Terms(), "Net 30"},
        {job->SalesRep(), "JS"},
        {job->SalesTaxCode(), "Tax"},
        {job->SalesTaxItem(), "State"},
        {job->ResaleNumber(), "R-1"},
        {std::to_string(job->CreditLimit().raw()), "50000"},
        {job->JobDescription(), "Job"},
        {job->JobType(), "Lab work"},
        {job->AccountNumber(), "A-7"},
        {job->AltContact(), "Alt"},
        {job->AltPhone(), "555-2"},
        {job->CompanyName(), "Lab Inc"},
        {job->Contact(), "Cont"},
        {job->Email(), "a@b"},
        {job->Fax(), "555-3"},
        {job->FirstName() + "|" + job->MiddleName() + "|" + job->LastName(), "First|Middle|Last"},
        {job->IsActive() ? "active" : "inactive", "inactive"},
        {job->Phone(), "555-1"},
        {job->Salutation(), "Dr"},
        {job->BillTo()->Line1() + job->BillTo()->Line2() + job->BillTo()->Line3(), "B1B2B3"},
        {job->BillTo()->City() + job->BillTo()->State() + job->BillTo()->PostalCode() + job->BillTo()->Country(),
         "BcityBSB-zipBC"},
        {job->ShipTo()->Line1() + job->ShipTo()->Line2() + job->ShipTo()->Line3(), "S1S2S3"},
        {job->ShipTo()->City() + job->ShipTo()->State() + job->ShipTo()->PostalCode() + job->ShipTo()->Country(),
         "ScitySSS-zipSC"},
    };
    for (const auto& [got, expected] : fields) {
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(job->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(job->BillTo()->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(job->ShipTo()->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(list.Item(job->CollectionKey()), job);
    // Until it is committed a new customer is held under a pending key, so look-ups in the list
    // have to use CollectionKey and not the full name.
    EXPECT_NE(job->CollectionKey(), job->FullName());
    auto clinic = list.Item("Region:Clinic");
    // Adding the job also enters it among the children of the parent the list holds. The assertion
    // is fatal so that Item(1) is not asked of an empty collection.
    ASSERT_EQ(clinic->Children()->Count(), 1);
    EXPECT_EQ(clinic->Children()->Item(1)->FullName(), "Region:Clinic:Lab");
    // A top-level customer and a parent the list lacks.
    EXPECT_EQ(list.Add("Solo")->Sublevel(), 0);
    // Retail is not in the list and no reply is queued. The level comes from the parent's path
    // alone, and the missing parent is no error.
    EXPECT_EQ(list.Add("Walk-in", "Retail")->Sublevel(), 1);
    Customers other;
    // This collection was not made the master, and new customers can be added just there.
    EXPECT_EQ(RaisedBy([&] { other.Add("X"); }).number, comNumber(0x800403FD));
}

TEST_F(CustomerList, RenameChecksTheNewFullNameAndKeysByState) {
    list.IsMaster(true);
    processor->QueueReply(CustomerQueryRs(CustomerRet("R", "Region") + CustomerRet("C", "Clinic", "Region") + CustomerRet("L", "Lab", "Region") +
                                  CustomerRet("T", "Top")));
    list.GetAll();
    auto clinic = std::dynamic_pointer_cast<Customer>(list.Item("Region:Clinic"));
    auto top = std::dynamic_pointer_cast<Customer>(list.Item("Top"));
    auto fresh = list.Add("Fresh");
    // Taken before the renames, because a New customer must still be found under this very key
    // afterwards.
    const std::string freshKey = fresh->CollectionKey();
    const auto sent = processor->requests.size();
    struct Case {
        const char* what;
        std::shared_ptr<Customer> cust;
        std::string newName;
        std::string reply;  // of the look-up of the new full name; empty when none is sent
        bool renamed;
        std::string key;  // the customer is held under afterwards
    };
    // The cases share one list and run in order. A name held under the same parent is refused
    // without a look-up; otherwise the new full name is asked for, and "no match" lets the rename
    // go ahead. Clinic becomes "Region:Top", which does not clash with the top-level "Top".
    const Case cases[] = {
        {"a sibling job holds the name", clinic, "Lab", "", false, "Region:Clinic"},
        {"a top-level name does not block a job", clinic, "Top", CustomerQueryRs("", "1", "No match"), true, "Region:Top"},
        {"the accounting program knows the name", top, "Known", CustomerQueryRs(CustomerRet("K", "Known")), false, "Top"},
        {"a New customer keeps its pending key", fresh, "Fresher", CustomerQueryRs("", "1", "No match"), true, freshKey},
        {"none", nullptr, "X", "", false, ""},
    };
    for (const auto& c : cases) {
        if (!c.reply.empty()) processor->QueueReply(c.reply);
        EXPECT_EQ(list.Rename(c.cust, c.newName), c.renamed) << c.what;
        if (c.cust) {
            EXPECT_EQ(list.Item(c.key), c.cust) << c.what;
        }
    }
    // Three of the five cases ask the accounting program; the sibling's name and the null customer
    // are settled without it.
    EXPECT_EQ(processor->requests.size(), sent + 3);
    EXPECT_EQ(clinic->Name(), "Top");
    EXPECT_EQ(clinic->ObjectState(), pwObjectStateDirty);
    // The list began as Region, Clinic, Lab, Top, Fresh. Re-keying takes Clinic out and appends
    // it, which makes it fifth, and Known came in sixth with the later look-up.
    EXPECT_EQ(list.IndexOf(clinic), 5);  // moved to the end, before the customer the look-up found
    EXPECT_EQ(fresh->Name(), "Fresher");
    EXPECT_TRUE(list.ItemExists(std::string_view("Known")));  // the customer found became a member
    // Not a member: refused, the name kept.
    auto stranger = std::make_shared<Customer>();
    stranger->FromDom(Element(CustomerRet("S", "Stranger")).node());
    // The new name is reported as free, so membership is the one thing left that can refuse the
    // rename.
    processor->QueueReply(CustomerQueryRs("", "1", "No match"));
    EXPECT_EQ(RaisedBy([&] { list.Rename(stranger, "Other"); }).number, plimbex::kInvalidProcedureCall);
    EXPECT_EQ(stranger->Name(), "Stranger");
}

// Records what the change event reports, one entry for each event, and lets a test run code of its
// own from inside the handler.
class CustomerCommit : public CustomerList {
protected:
    void SetUp() override {
        CustomerList::SetUp();
        // Add works on the master only, and the commits tested here start from added customers.
        list.IsMaster(true);
        list.OnCustomersChanged([this](Customers& changed) {
            // The names are copied out before callBack runs, because the callback may query the
            // master and replace its members.
            std::vector<std::string> keys;
            for (const auto& member : changed) keys.push_back(member->FullName());
            events.push_back(keys);
            // The handler gets a separate collection of the changed customers, not the master
            // itself.
            EXPECT_FALSE(changed.IsMasterCollection());
            // Most tests leave callBack empty, and calling an empty std::function would throw.
            if (callBack) callBack();
        });
    }
    // Full names for each event, in the order in which the handler met the members.
    std::vector<std::vector<std::string>> events;
    std::function<void()> callBack;
};

TEST_F(CustomerCommit, NewAndDirtyMembersAreAnsweredMovedToTheirFullNamesAndReported) {
    processor->QueueReply(CustomerQueryRs(CustomerRet("D", "Dirty")));
    list.GetAll();
    auto dirty = std::dynamic_pointer_cast<Customer>(list.Item("Dirty"));
    // Changing a field turns the loaded customer Dirty, so it goes out as a modify, while the two
    // added ones go out as adds.
    dirty->Phone("555");
    auto ann = list.Add("Ann");
    auto bob = list.Add("Bob");
    // The answers out of order; the modify's status message carries markup.
    processor->QueueReply(
        Reply(AddRs(3, "0", CustomerRet("B", "Bob")) +
              Response("CustomerModRs", "requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\"",
                       "<CustomerRet><ListID>D</ListID><EditSequence>2</EditSequence><Name>Dirty</Name>"
                       "<FullName>Dirty</FullName><Phone>555</Phone></CustomerRet>") +
              AddRs(2, "0", CustomerRet("A", "Ann"))));
    // Requests are numbered by place in the list: Dirty 1, Ann 2, Bob 3. The answers come as 3, 1,
    // 2, so they can be matched by requestID alone.
    EXPECT_EQ(list.Commit(), 0);
    EXPECT_NE(LastBody().find("<CustomerModRq requestID = \"1\">"), std::string::npos);
    for (const auto& member : {ann, bob, dirty}) {
        EXPECT_EQ(member->ObjectState(), pwObjectStateClean);
    }
    // Moved in the order of the answers, to the end.
    EXPECT_EQ(list.Item(1), dirty);
    // Dirty was already held under its full name and stays first. Bob is moved to the end when his
    // answer is read, then Ann behind him, which gives Dirty, Bob, Ann.
    EXPECT_EQ(list.Item(2), bob);
    EXPECT_EQ(list.Item(3), ann);
    // Once committed, Ann is found by her full name, in whatever case it is written.
    EXPECT_EQ(list.Item("ANN"), ann);
    ASSERT_EQ(events.size(), 1u);
    // The event lists the customers in the order of the answers, not in that of the list.
    EXPECT_EQ(events[0], (std::vector<std::string>{"Bob", "Dirty", "Ann"}));
    // Nothing succeeded, nothing reported.
    list.Add("Cy");
    // With errorMode off the refused add shows in Commit's return value, which is 1. Cy is fourth
    // in the list, so the answer carries id 4.
    plimbex::session().errorMode = false;
    processor->QueueReply(Reply(AddRs(4, "3100")));
    EXPECT_EQ(list.Commit(), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(CustomerCommit, TheEventMayCallBackIntoTheCollection) {
    auto ann = list.Add("Ann");
    // The reply for Zed is queued from inside the event, after the commit has used up its own.
    // Queued beforehand, the two could be mistaken for each other.
    callBack = [&] {
        // A query of the master inside the event replaces its members; the commit still ends soundly.
        processor->QueueReply(CustomerQueryRs(CustomerRet("Z", "Zed")));
        list.GetAll();
        list.Add("Late");
    };
    processor->QueueReply(Reply(AddRs(1, "0", CustomerRet("A", "Ann"))));
    EXPECT_EQ(list.Commit(), 0);
    ASSERT_EQ(events.size(), 1u);
    // The event had Ann's name although the callback then removed her from the master.
    EXPECT_EQ(events[0], std::vector<std::string>{"Ann"});
    // Zed from the query and Late from the Add; Ann was dropped when the query replaced the
    // members.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.ItemExists(std::string_view("Zed")));
    // A nested commit from the event: the late customer goes out in its own batch.
    callBack = nullptr;
    // Late stands second, behind Zed, hence id 2.
    processor->QueueReply(Reply(AddRs(2, "0", CustomerRet("L", "Late"))));
    EXPECT_EQ(list.Commit(), 0);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CustomerCommit, AFullNameAlreadyHeldStopsTheReKeyAndKeepsTheMember) {
    processor->QueueReply(CustomerQueryRs(CustomerRet("A", "Ann")));
    list.GetAll();
    // Accepted although Ann is held, because a new customer sits under its pending key. The clash
    // of the two names shows when the commit moves it to its full name.
    auto second = list.Add("ann");
    const std::string pending = second->CollectionKey();
    processor->QueueReply(Reply(AddRs(2, "0", CustomerRet("A2", "ann"))));
    Raised raised = RaisedBy([&] { list.Commit(); });
    EXPECT_EQ(raised.number, comNumber(0x800403F9));
    EXPECT_EQ(raised.source, "Customers:Getxxx");
    EXPECT_EQ(raised.text, "The Customer:Job: ann is duplicated in the QuickBooks file.");
    EXPECT_EQ(list.Count(), 2);
    // The failed move does not lose the customer: it is still a member and in its old place.
    EXPECT_EQ(list.IndexOf(second), 2);
    // The error is raised before the event is reached, so nothing is reported.
    EXPECT_TRUE(events.empty());
}

// The accounting transfer program's flow: look a customer up by ListID and by name, add it when
// the company lacks it, commit that one customer, find it under its name afterwards.
TEST_F(CustomerCommit, FindOrAddACustomerAsTheTransferProgramDoes) {
    // The list is empty, so both look-ups have to ask, and each needs an answer of its own. Status
    // 1 means no match: the result is null and no error is recorded.
    processor->QueueReply(CustomerQueryRs("", "1", "A query request did not find a matching object in QuickBooks"));
    EXPECT_EQ(list.GetByListID("8000-1"), nullptr);
    processor->QueueReply(CustomerQueryRs("", "1", "A query request did not find a matching object in QuickBooks"));
    EXPECT_EQ(list.GetByFullName("Smith, Ann"), nullptr);
    EXPECT_EQ(list.Errors()->Count(), 0);
    // The comma is an ordinary character of the name, which has no parent. The texts at the end
    // are first, middle and last name, with the middle one empty.
    auto ann = list.Add("Smith, Ann", "", "", "", "", "", "", "", qv::Currency(), qv::Currency(),
                        ModConvertDtypes::NullDate(), qbEnumJobStatus{}, ModConvertDtypes::NullDate(),
                        ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), "", "", "P-17", "", "", "", "", "",
                        "", "Ann", "", "Smith");
    processor->QueueReply(Reply(AddRs(1, "0", CustomerRet("8000-2", "Smith, Ann"))));
    // This form of Commit takes the one customer to send and returns 0 when it went through.
    EXPECT_EQ(list.Commit(ann), 0);
    // FirstName is followed directly by LastName, so the empty middle name is left out of the
    // request.
    EXPECT_NE(LastBody().find("<FirstName>Ann</FirstName><LastName>Smith</LastName>"), std::string::npos);
    EXPECT_NE(LastBody().find("<AccountNumber>P-17</AccountNumber>"), std::string::npos);
    const auto sent = processor->requests.size();
    // Both look-ups are now answered from the list, by name in another case and by the ListID that
    // came with the add's reply. The count of requests proves that nothing was sent.
    EXPECT_EQ(list.GetByFullName("smith, ann"), ann);
    EXPECT_EQ(list.GetByListID("8000-2"), ann);
    EXPECT_EQ(processor->requests.size(), sent);
    EXPECT_EQ(events, std::vector<std::vector<std::string>>{{"Smith, Ann"}});
}

}  // namespace
