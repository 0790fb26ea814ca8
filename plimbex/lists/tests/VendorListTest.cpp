// What the vendor list adds to the frame: the balance filter and the many-name fetches text for
// text, Rename (checked before anything changes), the modify of a vendor whose address changed,
// the long Add, and the custom-field names of vendors.
#include "plimbex/lists/Vendors.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/Company.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// A saved vendor as the processor returns it. The address is included so that a test can change
// the city of a vendor that was read.
std::string VendorRet(const std::string& listId, const std::string& name) {
    return "<VendorRet><ListID>" + listId + "</ListID><EditSequence>1</EditSequence><Name>" + name +
           "</Name><IsActive>true</IsActive><VendorAddress><City>Here</City></VendorAddress></VendorRet>";
}

class VendorList : public EntityTest {
protected:
    // Queues one successful query reply; it must be called before the query that is to use it.
    void QueueQuery(const std::string& body) { processor->QueueReply(Reply(StatusResponse("VendorQueryRs", "1", "0", body))); }
    Vendors list;
};

TEST_F(VendorList, QueriesTextForText) {
    UseSession("2.0");
    const std::string q = "VendorQueryRq";
    const qv::DateValue day = *qv::DateValue::fromParts(2024, 3, 4);
    struct Case {
        const char* what;
        std::function<void()> query;
        std::string body;
    };
    // Two neighbouring cases differ only in the operator. With -1 no balance filter is written,
    // while qbEqual with a zero amount does write one, so the operator and not the amount decides.
    // A limit of 0 leaves out MaxReturned. An empty name in a list is kept as an empty element,
    // and the ampersand is escaped.
    const Case cases[] = {
        {"all over 1000", [&] { list.GetAll(0, qbGreaterThan, qv::Currency::fromRaw(10000000)); },
         "<" + q + "><ActiveStatus>All</ActiveStatus><TotalBalanceFilter><Operator>GreaterThan</Operator>"
                   "<Amount>1000.00</Amount></TotalBalanceFilter></" + q + ">"},
        {"active, 25", [&] { list.GetActive(25); },
         "<" + q + "><MaxReturned>25</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus></" + q + ">"},
        {"date span, operator -1 writes no filter", [&] { list.GetByDateSpan(day, day, 0, static_cast<qbEnumOperator>(-1)); },
         "<" + q + "><ActiveStatus>All</ActiveStatus><FromModifiedDate>2024-03-04T00:00:00</FromModifiedDate>"
                   "<ToModifiedDate>2024-03-04T00:00:00</ToModifiedDate></" + q + ">"},
        {"date span, equal", [&] { list.GetByDateSpan(day, day, 0, qbEqual, qv::Currency()); },
         "<" + q + "><ActiveStatus>All</ActiveStatus><TotalBalanceFilter><Operator>Equal</Operator><Amount>0.00</Amount>"
                   "</TotalBalanceFilter><FromModifiedDate>2024-03-04T00:00:00</FromModifiedDate>"
                   "<ToModifiedDate>2024-03-04T00:00:00</ToModifiedDate></" + q + ">"},
        {"three names", [&] { list.GetMultiple({"A & Co", "", "C"}); },
         "<" + q + "><FullName>A &amp; Co</FullName><FullName></FullName><FullName>C</FullName></" + q + ">"},
        {"by full name", [&] { list.GetByFullName("Acme"); }, "<" + q + "><FullName>Acme</FullName></" + q + ">"},
    };
    for (const auto& c : cases) {
        QueueQuery("");
        c.query();
        EXPECT_EQ(LastBody(), c.body) << c.what;
    }
    // With custom fields asked for, every query ends with the owner tags.
    list.IncludeDataExtensions(true);
    QueueQuery("");
    list.GetByListIDs({"L1", "L2"});
    EXPECT_EQ(LastBody(), "<" + q + "><ListID>L1</ListID><ListID>L2</ListID><OwnerID>0</OwnerID></" + q + ">");
    const auto sent = processor->requests.size();
    // The operator -1 that a date span accepts as "no filter" is refused by the name range, and
    // before sending, so the request count must not move.
    EXPECT_EQ(RaisedBy([&] { list.GetByNameRange("A", "B", 0, static_cast<qbEnumOperator>(-1)); }).number,
              comNumber(0x800403EF));
    EXPECT_EQ(processor->requests.size(), sent);
}

// The name that was not found raises nothing; it is simply absent from the count of 2. The member
// loaded before, Old, is gone although the new query never mentioned it.
TEST_F(VendorList, GetMultipleReplacesTheMembersByTheReply) {
    QueueQuery(VendorRet("L0", "Old"));
    list.GetAll();
    QueueQuery(VendorRet("L1", "Acme") + VendorRet("L2", "Bolt"));
    EXPECT_EQ(list.GetMultiple({"Acme", "Bolt", "Gone"}), 2);
    EXPECT_FALSE(list.ItemExists(std::string_view("Old")));
    EXPECT_EQ(list.Item(2)->Name(), "Bolt");
}

// Rename treats members by state. A saved vendor is keyed by its name and has to be re-keyed,
// while a New one has a pending key that does not depend on its name.
TEST_F(VendorList, RenameKeysByStateAndAClashChangesNothing) {
    list.IsMaster(true);
    QueueQuery(VendorRet("L1", "Acme") + VendorRet("L2", "Bolt") + VendorRet("L3", "Cogs"));
    list.GetAll();
    auto acme = std::dynamic_pointer_cast<Vendor>(list.Item("Acme"));
    auto bolt = std::dynamic_pointer_cast<Vendor>(list.Item("Bolt"));
    auto fresh = list.Add("Fresh");
    // The key is taken before the rename so that the table can show that it survives it.
    const std::string pending = fresh->CollectionKey();
    struct Case {
        const char* what;
        std::shared_ptr<Vendor> vendor;
        std::string newName;
        std::int32_t raised;  // 0: Rename answers renamed
        bool renamed;
        std::string name;  // afterwards
        std::string key;
    };
    // The order of the rows matters: the clash needs a member still called Acme, so Bolt has to
    // try "ACME" before Acme itself becomes Anvil. The clash is found regardless of case. A null
    // vendor gives false instead of raising.
    const Case cases[] = {
        {"none", nullptr, "X", 0, false, "", ""},
        {"a New vendor keeps its pending key", fresh, "Fresher", 0, true, "Fresher", pending},
        {"another member's name: nothing changes", bolt, "ACME", plimbex::kDuplicateKey, false, "Bolt", "Bolt"},
        {"a saved vendor moves to its new name", acme, "Anvil", 0, true, "Anvil", "Anvil"},
    };
    for (const auto& c : cases) {
        if (c.raised != 0) {
            EXPECT_EQ(RaisedBy([&] { list.Rename(c.vendor, c.newName); }).number, c.raised) << c.what;
        } else {
            EXPECT_EQ(list.Rename(c.vendor, c.newName), c.renamed) << c.what;
        }
        // The null row has no vendor whose name or key could be checked.
        if (!c.vendor) continue;
        EXPECT_EQ(c.vendor->Name(), c.name) << c.what;
        EXPECT_EQ(list.Item(c.key), c.vendor) << c.what;
    }
    // The refused rename must not mark Bolt as changed, or the next commit would send it.
    EXPECT_EQ(bolt->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(acme->ObjectState(), pwObjectStateDirty);
    // Re-keying puts the vendor at the end: Acme, Bolt, Cogs, Fresh becomes Bolt, Cogs, Fresh,
    // Anvil. Positions held from before a rename may therefore point to another vendor.
    EXPECT_EQ(list.IndexOf(acme), list.Count());
    // Not a member: refused, the name kept.
    auto stranger = std::make_shared<Vendor>();
    stranger->FromDom(Element(VendorRet("S", "Stranger")).node());
    EXPECT_EQ(RaisedBy([&] { list.Rename(stranger, "Other"); }).number, plimbex::kInvalidProcedureCall);
    EXPECT_EQ(stranger->Name(), "Stranger");
}

// The first commit sends nothing, so the only request so far is the query.
TEST_F(VendorList, ACleanVendorIsSentAsAModifyOnlyWhenItsAddressChanged) {
    list.IsMaster(true);
    QueueQuery(VendorRet("L1", "Acme") + VendorRet("L2", "Bolt"));
    list.GetAll();
    EXPECT_EQ(list.Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), 1u);
    // The change is made on the address object and not through a setter of the vendor, and the
    // commit still has to notice it.
    std::dynamic_pointer_cast<Vendor>(list.Item("Bolt"))->Address()->City("There");
    processor->QueueReply(Reply(StatusResponse("VendorModRs", "2", "0", VendorRet("L2", "Bolt"))));
    EXPECT_EQ(list.Commit2(), 0);
    // Position 0 means that the body starts with the modify. Its request id 2 matches Bolt's place
    // in the list, and the queued reply carries the same id.
    EXPECT_EQ(LastBody().find("<VendorModRq requestID = \"2\"><VendorMod><ListID>L2</ListID>"), 0u);
    EXPECT_EQ(LastBody().find("Acme"), std::string::npos);
}

// The old error is gone even though this Add is refused, so the errors are emptied before the
// check for a master list.
TEST_F(VendorList, AddEmptiesTheErrorsFirstAndSetsEveryArgument) {
    list.Errors()->Add(1, "", "earlier");
    EXPECT_EQ(RaisedBy([&] { list.Add("X"); }).number, comNumber(0x800403FD));
    EXPECT_EQ(list.Errors()->Count(), 0);
    list.IsMaster(true);
    // The arguments are positional and mostly strings, so two swapped ones would still compile.
    // Distinct values make such a swap show up in the table below. The last two are the 1099 flag
    // and the active flag.
    auto v = list.Add("Paper Supply", "Paper Inc", "Supplies", "Paper Supply Inc", "Net 30", qv::Currency::fromRaw(10000),
                      "12-345", qv::Currency(), ModConvertDtypes::NullDate(), "A-1", "Alt", "555-2", "Cont", "p@s",
                      "555-3", "Pat", "Q", "Sands", "555-1", "Mr", "L1", "L2", "L3", "City", "ST", "12345", "US", true,
                      false);
    // Every value is turned into text so that one loop can compare them all, and some fields are
    // joined to share a row: PatQSands is first, middle and last name.
    const std::pair<std::string, std::string> fields[] = {
        {v->Name(), "Paper Supply"},      {v->CompanyName(), "Paper Inc"},  {v->VendorType(), "Supplies"},
        {v->NameOnCheck(), "Paper Supply Inc"}, {v->Terms(), "Net 30"},    {v->TaxId(), "12-345"},
        {v->AccountNumber(), "A-1"},      {v->AltContact(), "Alt"},         {v->AltPhone(), "555-2"},
        {v->Contact(), "Cont"},           {v->Email(), "p@s"},              {v->Fax(), "555-3"},
        {v->FirstName() + v->MiddleName() + v->LastName(), "PatQSands"},    {v->Phone(), "555-1"},
        {v->Salutation(), "Mr"},
        {v->Address()->Line1() + v->Address()->Line2() + v->Address()->Line3(), "L1L2L3"},
        {v->Address()->City() + v->Address()->State() + v->Address()->PostalCode() + v->Address()->Country(),
         "CityST12345US"},
        {std::to_string(v->CreditLimit().raw()), "10000"},
        {v->EligibleFor1099() ? "1099" : "-", "1099"},
        {v->IsActive() ? "active" : "inactive", "inactive"},
    };
    for (const auto& [got, expected] : fields) {
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(v->ObjectState(), pwObjectStateNew);
    // Until it is saved, a new vendor is found by its pending key and not by its name.
    EXPECT_FALSE(list.ItemExists(std::string_view("Paper Supply")));
    EXPECT_EQ(list.Item(v->CollectionKey()), v);
}

// Definitions come for all kinds of objects in one reply, and only those assigned to vendors
// count. V1 to V8 name Customer first and Vendor second, so every assignment has to be looked at,
// not just the first. The names keep the order of the reply.
TEST_F(VendorList, CustomFieldNamesHoldEveryVendorDefinitionOnceRead) {
    plimbex::session().company = std::make_shared<Company>();
    std::string definitions;
    auto definition = [](const std::string& name, const std::string& assigned) {
        return "<DataExtDefRet><OwnerID>0</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>STR255TYPE"
               "</DataExtType>" + assigned + "</DataExtDefRet>";
    };
    for (int i = 1; i <= 8; ++i)
        definitions += definition("V" + std::to_string(i), "<AssignToObject>Customer</AssignToObject>"
                                                           "<AssignToObject>Vendor</AssignToObject>");
    definitions += definition("OnlyCustomers", "<AssignToObject>Customer</AssignToObject>");
    processor->QueueReply(Reply(StatusResponse("DataExtDefQueryRs", "1", "0", definitions)));
    const std::vector<std::string> expected{"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8"};
    EXPECT_EQ(list.CustomFieldNames(), expected);
    // Read once: a second read asks nothing.
    EXPECT_EQ(list.CustomFieldNames(), expected);
    EXPECT_EQ(processor->requests.size(), 1u);
    // The session outlives this test, so the company is taken off it again.
    plimbex::session().company.reset();
}

}  // namespace
