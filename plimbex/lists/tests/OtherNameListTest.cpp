// What the other-name list adds to the frame: custom fields asked for in its queries, the modify
// of a changed name, Add emptying the errors, and the accounting transfer program's flow for a
// missing sales rep's name.
#include "plimbex/lists/OtherNames.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

std::string OtherNameRet(const std::string& listId, const std::string& name) {
    return "<OtherNameRet><ListID>" + listId + "</ListID><EditSequence>1</EditSequence><Name>" + name +
           "</Name><IsActive>true</IsActive></OtherNameRet>";
}

class OtherNameList : public EntityTest {
protected:
    void QueueQuery(const std::string& body) {
        processor->QueueReply(Reply(StatusResponse("OtherNameQueryRs", "1", "0", body)));
    }
    OtherNames list;
};

TEST_F(OtherNameList, CustomFieldsAreAskedForWhereTheListSaysSo) {
    UseSession("2.0");
    list.IncludeDataExtensions(true);
    const std::string q = "OtherNameQueryRq";
    const qv::DateValue day = *qv::DateValue::fromParts(2024, 3, 4);
    struct Case {
        const char* what;
        std::function<void()> query;
        std::string body;
    };
    const Case cases[] = {
        {"all", [&] { list.GetAll(5); },
         "<" + q + " requestID = \"1\"><ActiveStatus>All</ActiveStatus><OwnerID>0</OwnerID></" + q + ">"},
        {"by full name", [&] { list.GetByFullName("Pat"); },
         "<" + q + "><FullName>Pat</FullName><OwnerID>0</OwnerID></" + q + ">"},
        {"by ListID", [&] { list.GetByListID("O-1"); }, "<" + q + "><ListID>O-1</ListID><OwnerID>0</OwnerID></" + q + ">"},
        {"name range", [&] { list.GetByNameRange("A", "B"); },
         "<" + q + "><NameRangeFilter><FromName>A</FromName><ToName>B</ToName></NameRangeFilter><OwnerID>0</OwnerID></" +
             q + ">"},
        {"date span carries none", [&] { list.GetByDateSpan(day, day); },
         "<" + q + "><FromModifiedDate>2024-03-04T00:00:00</FromModifiedDate><ToModifiedDate>2024-03-04T00:00:00"
                   "</ToModifiedDate></" + q + ">"},
    };
    for (const auto& c : cases) {
        QueueQuery("");
        c.query();
        EXPECT_EQ(LastBody(), c.body) << c.what;
    }
}

TEST_F(OtherNameList, AChangedNameIsSentAsAModify) {
    list.IsMaster(true);
    QueueQuery(OtherNameRet("O1", "Pat") + OtherNameRet("O2", "Sam"));
    list.GetAll();
    std::dynamic_pointer_cast<OtherName>(list.Item("Sam"))->CompanyName("Sam & Co");
    processor->QueueReply(Reply(StatusResponse("OtherNameModRs", "2", "0", OtherNameRet("O2", "Sam"))));
    EXPECT_EQ(list.Commit2(), 0);
    EXPECT_EQ(LastBody().find("<OtherNameModRq requestID = \"2\"><OtherNameMod><ListID>O2</ListID>"), 0u);
    EXPECT_EQ(list.Item("Sam")->ObjectState(), pwObjectStateClean);
}

// The transfer program's flow for a sales rep whose name the company lacks: the look-up finds
// nothing and raises nothing, the list is cleared, the name added and committed alone.
TEST_F(OtherNameList, AMissingSalesRepNameIsAddedAndCommitted) {
    list.IsMaster(true);
    list.Errors()->Add(1, "", "earlier");
    processor->QueueReply(Reply(StatusResponse("OtherNameQueryRs", "1", "1", "", "A query request did not find a matching "
                                                                         "object in QuickBooks")));
    std::shared_ptr<pxListObject> found;
    EXPECT_NO_THROW(found = list.GetByFullName("J Smith"));
    EXPECT_EQ(found, nullptr);
    list.Clear();
    auto rep = list.Add("J Smith", "", "", "", "", "", "", "", "", "", "J Smith");
    EXPECT_EQ(list.Errors()->Count(), 0);
    processor->QueueReply(Reply(StatusResponse("OtherNameAddRs", "1", "0", OtherNameRet("O9", "J Smith"))));
    EXPECT_EQ(list.Commit(), 0);
    EXPECT_EQ(LastBody().find("<OtherNameAddRq requestID = \"1\"><OtherNameAdd><Name>J Smith</Name><IsActive>true"
                              "</IsActive>"),
              0u);
    EXPECT_NE(LastBody().find("<LastName>J Smith</LastName>"), std::string::npos);
    EXPECT_EQ(rep->ListID(), "O9");
    EXPECT_EQ(list.Item("j smith"), rep);
    // A second Add of the held name is refused and adds nothing; Add emptied the errors first.
    list.Errors()->Add(1, "", "earlier");
    EXPECT_EQ(RaisedBy([&] { list.Add("J SMITH"); }).number, plimbex::kDuplicateKey);
    EXPECT_EQ(list.Errors()->Count(), 0);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
