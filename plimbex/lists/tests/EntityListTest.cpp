// The list of all names: reply elements become names of their own classes, a partial answer is
// read and reported, deletes go out by kind, and a commit never sends anything.
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/Employee.h"
#include "plimbex/lists/Entities.h"
#include "plimbex/lists/OtherName.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// One response element with an Info status around the body, without the reply's envelope.
std::string StatusElement(const std::string& element, const std::string& code, const std::string& body = {},
                          const std::string& message = "Status OK") {
    return "<" + element + " requestID=\"1\" statusCode=\"" + code + "\" statusSeverity=\"Info\" statusMessage=\"" +
           message + "\">" + body + "</" + element + ">";
}

// The name doubles as ListID, which lets tests look up by either. With a parent the element also
// gets a full name and one sublevel: "Job" under "Ann" becomes "Ann:Job".
std::string Name(const std::string& element, const std::string& name, const std::string& parent = {}) {
    std::string ret = "<" + element + "><ListID>" + name + "</ListID><EditSequence>1</EditSequence><Name>" + name + "</Name>";
    if (!parent.empty())
        ret += "<FullName>" + parent + ":" + name + "</FullName><ParentRef><FullName>" + parent +
               "</FullName></ParentRef><Sublevel>1</Sublevel>";
    return ret + "<IsActive>true</IsActive></" + element + ">";
}

class EntityList : public EntityTest {
protected:
    // The defaults describe a successful answer. A reply serves one request, so tests queue one
    // for each call that sends something.
    void QueueQuery(const std::string& body, const std::string& code = "0", const std::string& message = "Status OK") {
        processor->QueueReply(Reply(StatusElement("EntityQueryRs", code, body, message)));
    }
    Entities list;
};

TEST_F(EntityList, EachElementBecomesANameOfItsOwnClass) {
    QueueQuery(Name("CustomerRet", "Ann") + Name("CustomerRet", "Job", "Ann") + Name("EmployeeRet", "Bob") +
               Name("OtherNameRet", "Cy") + Name("VendorRet", "Dee"));
    EXPECT_EQ(list.GetAll(2), 5);
    EXPECT_EQ(LastBody(), "<EntityQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></EntityQueryRq>");
    // Names are keyed by full name, so the job is found as "Ann:Job" and not as "Job".
    EXPECT_TRUE(std::dynamic_pointer_cast<Customer>(list.Item("Ann:Job")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Employee>(list.Item("Bob")));
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherName>(list.Item("Cy")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Vendor>(list.Item("Dee")));
    auto jobs = list.Item("Ann")->Children();
    ASSERT_EQ(jobs->Count(), 1);
    EXPECT_EQ(jobs->Item(1)->FullName(), "Ann:Job");
    EXPECT_EQ(jobs->Item(1)->List(), pwListEntity);
    // The kind follows the last element read, here the VendorRet at the end of the reply.
    EXPECT_EQ(list.LastEntityKind(), 4);
    // A held name answers without a request and leaves the kind as it was.
    EXPECT_EQ(list.GetByFullName("bob"), list.Item("Bob"));
    EXPECT_EQ(list.LastEntityKind(), 4);
    // An element of no known kind ends the load; the names read before it stay.
    QueueQuery(Name("VendorRet", "Eve") + "<ItemServiceRet><Name>X</Name></ItemServiceRet>");
    Raised raised = RaisedBy([&] { list.GetAll(); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: Entities");
    EXPECT_EQ(raised.text, "Unknown Entity");
}

TEST_F(EntityList, APartialAnswerIsReadAndReported) {
    struct Case {
        const char* what;
        std::string body;
        std::int32_t count;
        std::string error;
    };
    // The error number is the status code in hexadecimal: 3260 is 0xCBC, printed as 00000CBC. When
    // names came back the list reports its own text; with an empty answer it passes on the message
    // of the reply.
    const Case cases[] = {
        {"three customers", Name("CustomerRet", "A") + Name("CustomerRet", "B") + Name("CustomerRet", "C"), 3,
         "00000CBC||Insufficient permissions to fully perform requested operation. Only Customer and OtherNames "
         "returned."},
        {"no name", "", 0, "00000CBC||Not allowed"},
    };
    for (const auto& c : cases) {
        QueueQuery(c.body, "3260", "Not allowed");
        EXPECT_EQ(list.GetActive(), c.count) << c.what;
        EXPECT_EQ(ErrorLines(*list.Errors()), std::vector<std::string>{c.error}) << c.what;
        QueueQuery(c.body, "3260", "Not allowed");
        EXPECT_EQ(list.GetByNameRange("A", "Z"), c.count) << c.what;
    }
}

TEST_F(EntityList, ManyNamesAskForCustomFieldsTheLookUpsDoNot) {
    UseSession("2.0");
    list.IncludeDataExtensions(true);
    QueueQuery(Name("CustomerRet", "A"));
    // The result is 0 for success and not a count; the name that was read shows in Count. The
    // empty ID is sent as an empty element and not skipped.
    EXPECT_EQ(list.GetByListIDs({"A", ""}), 0);
    EXPECT_EQ(LastBody(), "<EntityQueryRq><ListID>A</ListID><ListID></ListID><OwnerID>0</OwnerID></EntityQueryRq>");
    EXPECT_EQ(list.Count(), 1);
    QueueQuery("");
    // Custom fields are still switched on, but a look-up of one name sends no OwnerID.
    list.GetByListID("Z");
    EXPECT_EQ(LastBody(), "<EntityQueryRq requestID = \"1\"><ListID>Z</ListID></EntityQueryRq>");
    std::string raw;
    QueueQuery(Name("VendorRet", "V"));
    // With a string to fill, the reply goes there as text and the list is not touched: the count
    // stays 1 and "V" is not in it.
    EXPECT_EQ(list.GetByFullNames({"V"}, {}, &raw), 0);
    EXPECT_NE(raw.find("<VendorRet>"), std::string::npos);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.ItemExists(std::string_view("V")));
}

TEST_F(EntityList, DeleteGoesOutByKind) {
    // O1 is not held yet, so Delete first queries for it and then sends the delete. The replies
    // must be queued in that order.
    processor->QueueReply(Reply(StatusElement("EntityQueryRs", "0", Name("OtherNameRet", "O1"))));
    processor->QueueReply(Reply(StatusElement("ListDelRs", "0")));
    EXPECT_EQ(list.Delete("O1", qbOtherName), 0);
    EXPECT_EQ(LastBody(), "<ListDelRq requestID = \"1\"><ListDelType>OtherName</ListDelType><ListID>O1</ListID></ListDelRq>");
    EXPECT_EQ(list.Count(), 0);
    const auto sent = processor->requests.size();
    // 5 is not an accepted kind. It is refused before anything is sent, which the unchanged
    // request count confirms.
    EXPECT_EQ(RaisedBy([&] { list.Delete("O1", static_cast<qbEnumEntityType>(5)); }).number, comNumber(0x800403EF));
    EXPECT_EQ(processor->requests.size(), sent);
}

TEST_F(EntityList, CommitSendsNothingAndRefusesChanges) {
    list.IsMaster(true);
    QueueQuery(Name("VendorRet", "Dee"));
    list.GetAll();
    QueueQuery("", "3120", "Not found");
    list.GetByNameMatch("Z", qbMatchStartsWith);
    // With nothing changed the commit succeeds, and the look-up that found nothing just before
    // does not get in its way.
    EXPECT_EQ(list.Commit(), 0);
    const auto sent = processor->requests.size();
    // Changing a loaded vendor is allowed; the refusal comes when the list is committed.
    std::dynamic_pointer_cast<Vendor>(list.Item("Dee"))->Phone("555");
    Raised raised = RaisedBy([&] { list.Commit(); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.text, "Modify not allowed");
    auto added = std::make_shared<OtherName>();
    added->SetName("New");
    // Clears away the changed vendor, which would otherwise raise "Modify not allowed" and hide
    // the insert case.
    list.Clear();
    list.AddObject(added);
    EXPECT_EQ(RaisedBy([&] { list.Commit(); }).text, "Insert not allowed");
    EXPECT_EQ(processor->requests.size(), sent);
}

}  // namespace
