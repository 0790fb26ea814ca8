// What the employee list adds to the frame: the long Add (dates only when given), custom fields in
// every query, and the modify of an employee whose address or earnings changed.
#include "plimbex/lists/Employees.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

std::string EmployeeRet(const std::string& listId, const std::string& name) {
    return "<EmployeeRet><ListID>" + listId + "</ListID><EditSequence>1</EditSequence><Name>" + name +
           "</Name><IsActive>true</IsActive><FirstName>A</FirstName><LastName>B</LastName>"
           "<EmployeeAddress><City>Here</City></EmployeeAddress></EmployeeRet>";
}

class EmployeeList : public EntityTest {
protected:
    void QueueQuery(const std::string& body) { processor->QueueReply(Reply(StatusResponse("EmployeeQueryRs", "1", "0", body))); }
    Employees list;
};

TEST_F(EmployeeList, EveryQueryAsksForCustomFieldsWhenToldTo) {
    UseSession("2.0");
    const std::string q = "EmployeeQueryRq";
    const qv::DateValue day = *qv::DateValue::fromParts(2024, 3, 4);
    struct Case {
        const char* what;
        std::function<void()> query;
        std::string body;  // without the owner tags
    };
    const Case cases[] = {
        {"active, 5", [&] { list.GetActive(5); },
         "<" + q + "><MaxReturned>5</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus>"},
        {"date span", [&] { list.GetByDateSpan(day, day); },
         "<" + q + "><ActiveStatus>All</ActiveStatus><FromModifiedDate>2024-03-04T00:00:00</FromModifiedDate>"
                   "<ToModifiedDate>2024-03-04T00:00:00</ToModifiedDate>"},
        {"name match", [&] { list.GetByNameMatch("A", qbMatchStartsWith); },
         "<" + q + "><NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>A</Name></NameFilter>"},
        {"by ListID", [&] { list.GetByListID("E-1"); }, "<" + q + "><ListID>E-1</ListID>"},
    };
    for (bool custom : {false, true}) {
        list.IncludeDataExtensions(custom);
        for (const auto& c : cases) {
            QueueQuery("");
            c.query();
            EXPECT_EQ(LastBody(), c.body + (custom ? "<OwnerID>0</OwnerID>" : "") + "</" + q + ">") << c.what;
        }
    }
}

TEST_F(EmployeeList, AddSetsEveryArgumentAndTheDatesOnlyWhenGiven) {
    Raised refused = RaisedBy([&] { list.Add("X"); });
    EXPECT_EQ(refused.number, comNumber(0x800403FD));
    EXPECT_EQ(refused.source, "Employee");
    list.IsMaster(true);
    const qv::DateValue hired = *qv::DateValue::fromParts(2020, 5, 6);
    auto ann = list.Add("Ann Lee", false, "Ms", "Ann", "Q", "Lee", "L1", "L2", "L3", "City", "ST", "12345", "US", "A Lee",
                        "555-0100", "555-0199", "123-45-6789", "a@l", qbOfficer, Female, hired,
                        ModConvertDtypes::NullDate(), "E-7");
    const std::pair<std::string, std::string> fields[] = {
        {ann->Name(), "Ann Lee"},
        {ann->IsActive() ? "active" : "inactive", "inactive"},
        {ann->Salutation() + "|" + ann->FirstName() + "|" + ann->MiddleName() + "|" + ann->LastName(), "Ms|Ann|Q|Lee"},
        {ann->Address()->Line1() + ann->Address()->Line2() + ann->Address()->Line3(), "L1L2L3"},
        {ann->Address()->City() + ann->Address()->State() + ann->Address()->PostalCode() + ann->Address()->Country(),
         "CityST12345US"},
        {ann->PrintAs(), "A Lee"},
        {ann->Phone() + "|" + ann->AltPhone(), "555-0100|555-0199"},
        {ann->Email(), "a@l"},
        {std::to_string(ann->EmployeeType()) + "|" + std::to_string(ann->Gender()), "2|2"},
        {ann->AccountNumber(), "E-7"},
        {ann->HiredDate().toIso(), "2020-05-06"},
        {ModConvertDtypes::IsNullDate(ann->ReleasedDate()) ? "unset" : "set", "unset"},
    };
    for (const auto& [got, expected] : fields) {
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(ann->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(list.Item("ann lee"), ann);
    EXPECT_EQ(RaisedBy([&] { list.Add("ANN LEE"); }).number, plimbex::kDuplicateKey);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(EmployeeList, ACleanEmployeeIsAModifyOnlyWhenItsAddressOrEarningsChanged) {
    list.IsMaster(true);
    QueueQuery(EmployeeRet("E1", "Ann") + EmployeeRet("E2", "Bob"));
    list.GetAll();
    EXPECT_EQ(list.Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), 1u);
    std::dynamic_pointer_cast<Employee>(list.Item("Bob"))->Address()->City("There");
    processor->QueueReply(Reply(StatusResponse("EmployeeModRs", "2", "0", EmployeeRet("E2", "Bob"))));
    EXPECT_EQ(list.Commit2(), 0);
    EXPECT_EQ(LastBody().find("<EmployeeModRq requestID = \"2\"><EmployeeMod><ListID>E2</ListID>"), 0u);
    EXPECT_EQ(LastBody().find("E1"), std::string::npos);
}

}  // namespace
