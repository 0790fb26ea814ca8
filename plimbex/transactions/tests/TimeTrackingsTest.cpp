// The time entries collection's own members: its queries (requests compared whole), its Add,
// the refusals of GetByEntity, and the commit and validation fields named by CollectionKey.
#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/transactions/TimeTrackings.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Tests the time entries collection through the requests it writes and the members it holds
// afterwards. The helpers build replies: Ret makes one record, QueueRecords wraps records as a
// query answer, and AddRs answers one add request by its ID. Replies are queued before the call
// that needs them, and entries() is the company's own collection. The queries share one table and
// one test body, while Add, the refused lists and the commits have tests of their own.
class TimeTrackingsTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        AddTimeLists();
    }
    ::TimeTrackings& entries() { return *session().company->TimeTrackings(); }
    static std::string Ret(const std::string& txnId) {
        return "<TimeTrackingRet><TxnID>" + txnId + "</TxnID><EditSequence>1</EditSequence><EntityRef><FullName>Eve"
               "</FullName></EntityRef><Duration>PT1H0M</Duration></TimeTrackingRet>";
    }
    // An empty string queues a successful answer with no records, which loads nothing.
    void QueueRecords(const std::string& records) {
        processor->QueueReply(Reply("<TimeTrackingQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                    "statusMessage=\"OK\">" + records + "</TimeTrackingQueryRs>"));
    }
    // The message is the same for any code, so it is the code that decides whether the add failed.
    // The escaped ampersand must come back as a plain one in the error text.
    static std::string AddRs(const std::string& id, const std::string& code, const std::string& ret) {
        return "<TimeTrackingAddRs requestID=\"" + id + "\" statusCode=\"" + code +
               "\" statusSeverity=\"Info\" statusMessage=\"Refused &amp; kept\">" + ret + "</TimeTrackingAddRs>";
    }
};

TEST_F(TimeTrackingsTest, TheCompanysInstanceIsTheMaster) {
    ASSERT_NE(session().company->TimeTrackings(), nullptr);
    EXPECT_TRUE(entries().IsMasterCollection());
    ::TimeTrackings own;
    // A collection created on its own is not the master, so Add refuses and leaves it empty.
    const Raised refused = RaisedBy([&] { own.Add(1, 0, "Eve"); });
    EXPECT_EQ(refused.number, comNumber(0x800403FD));
    EXPECT_EQ(refused.source, "TimeTracking");
    EXPECT_EQ(own.Count(), 0);
}

struct QueryCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    std::function<std::int32_t(::TimeTrackings&)> run;
    const char* request;  // the request element, whole
};

class TimeTrackingsQuery : public TimeTrackingsTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(TimeTrackingsQuery, WritesTheEntriesOwnElementsAndLoadsWithoutKeys) {
    // The queries all get the same two records, so the cases differ only in the request they
    // write.
    QueueRecords(Ret("TT-1") + Ret("TT-2"));
    EXPECT_EQ(GetParam().run(entries()), 2);
    EXPECT_EQ(processor->LastBody(), GetParam().request);
    ASSERT_EQ(entries().Count(), 2);
    EXPECT_EQ(entries().Item(2)->TxnId(), "TT-2");
    // Members are reached by position, as Item(2) above; looking one up by its TxnID finds
    // nothing.
    EXPECT_FALSE(entries().ItemExists("TT-1"));
    EXPECT_EQ(entries().Errors()->Count(), 0);
}

// The 5 given to GetAll leaves no trace in its request, and neither does the last argument of the
// SingleEntity case. In the date queries the flag after the dates or macro moves the filter from
// the transaction date to the modification date. Names are escaped, and a letter outside ASCII
// becomes its code point, so U+00EB is written as 235.
const QueryCase kQueries[] = {
    {"GetAllTakesNoLimit", [](::TimeTrackings& c) { return c.GetAll(5); },
     "<TimeTrackingQueryRq requestID = \"1\"></TimeTrackingQueryRq>"},
    {"DateMacroOfTheTransaction", [](::TimeTrackings& c) { return c.GetByDateMacro(LastMonth); },
     "<TimeTrackingQueryRq><TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>"
     "</TimeTrackingQueryRq>"},
    {"DateMacroOfTheModification", [](::TimeTrackings& c) { return c.GetByDateMacro(LastWeek, true, 10); },
     "<TimeTrackingQueryRq><MaxReturned>10</MaxReturned><ModifiedDateRangeFilter><DateMacro>LastWeek</DateMacro>"
     "</ModifiedDateRangeFilter></TimeTrackingQueryRq>"},
    {"DateSpan",
     [](::TimeTrackings& c) { return c.GetByDateSpan(InvoiceTest::Day(2005, 3, 1), InvoiceTest::Day(2005, 3, 31)); },
     "<TimeTrackingQueryRq><TxnDateRangeFilter><FromTxnDate>2005-03-01</FromTxnDate><ToTxnDate>2005-03-31</ToTxnDate>"
     "</TxnDateRangeFilter></TimeTrackingQueryRq>"},
    {"ModifiedSince",
     [](::TimeTrackings& c) {
         // A null end date leaves out the closing element and so gives an open range. Modification
         // dates are written with a time of midnight, unlike transaction dates.
         return c.GetByDateSpan(InvoiceTest::Day(2005, 3, 1), ModConvertDtypes::NullDate(), true, 7);
     },
     "<TimeTrackingQueryRq><MaxReturned>7</MaxReturned><ModifiedDateRangeFilter><FromModifiedDate>2005-03-01T00:00:00"
     "</FromModifiedDate></ModifiedDateRangeFilter></TimeTrackingQueryRq>"},
    {"ThreeNames",
     [](::TimeTrackings& c) { return c.GetByEntity(std::vector<std::string>{"A & B", "Zo\xC3\xAB", "C"}, false); },
     "<TimeTrackingQueryRq><TimeTrackingEntityFilter><FullName>A &amp; B</FullName><FullName>Zo&#235;</FullName>"
     "<FullName>C</FullName></TimeTrackingEntityFilter></TimeTrackingQueryRq>"},
    {"OneNameWithChildren", [](::TimeTrackings& c) { return c.GetByEntity(std::vector<std::string>{"Eve"}, true); },
     "<TimeTrackingQueryRq><TimeTrackingEntityFilter><FullNameWithChildren>Eve</FullNameWithChildren>"
     "</TimeTrackingEntityFilter></TimeTrackingQueryRq>"},
    {"SingleEntity", [](::TimeTrackings& c) { return c.GetBySingleEntity("Ann \"Q\" <x>", false, true); },
     "<TimeTrackingQueryRq><TimeTrackingEntityFilter><FullName>Ann &quot;Q&quot; &lt;x&gt;</FullName>"
     "</TimeTrackingEntityFilter></TimeTrackingQueryRq>"},
    {"SingleEntityWithChildren", [](::TimeTrackings& c) { return c.GetBySingleEntity("Eve", true); },
     "<TimeTrackingQueryRq><TimeTrackingEntityFilter><FullNameWithChildren>Eve</FullNameWithChildren>"
     "</TimeTrackingEntityFilter></TimeTrackingQueryRq>"},
};

INSTANTIATE_TEST_SUITE_P(Queries, TimeTrackingsQuery, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTrackingsTest, TheFullRequestOfGetAllAndOfAFetchByTxnId) {
    // The version also appears in the DOCTYPE line of the full request compared below.
    UseSession("2.0");
    QueueRecords("");
    EXPECT_EQ(entries().GetAll(), 0);
    // The whole text is compared here, prolog included, where LastBody gives just the message
    // elements.
    EXPECT_EQ(processor->requests.back(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 2.0//EN' >"
              "<QBXML><QBXMLMsgsRq onError = \"continueOnError\"><TimeTrackingQueryRq requestID = \"1\">"
              "</TimeTrackingQueryRq></QBXMLMsgsRq></QBXML>");
    QueueRecords(Ret("TT-7"));
    // The true flag adds nothing to the request, which holds the TxnID alone.
    auto fetched = entries().GetByTxnID("TT-7", true);
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->Entity(), "Eve");
    EXPECT_EQ(processor->LastBody(), "<TimeTrackingQueryRq><TxnID>TT-7</TxnID></TimeTrackingQueryRq>");
}

TEST_F(TimeTrackingsTest, GetByEntityRefusesBadListsAfterEmptyingTheMembers) {
    struct Case {
        // Without a value it stands for an argument that was not given, which is reported
        // differently from a list with no names.
        std::optional<std::vector<std::string>> names;
        bool withChildren;
        std::uint32_t number;
        const char* field;
    };
    // With children the list must hold exactly one name: two names and none fail with the same
    // number. A missing list has its own number and names the method as the field.
    const Case cases[] = {
        {std::nullopt, false, 0x800403FB, "GetByEntity"},
        {std::vector<std::string>{"Eve", "Bare"}, true, 0x80040640, "TimeTracking"},
        {std::vector<std::string>{}, true, 0x80040640, "TimeTracking"},
    };
    for (const Case& c : cases) {
        // Loads one member first, so that a count of 0 afterwards shows the refused call has
        // emptied the collection.
        QueueRecords(Ret("TT-1"));
        entries().GetAll();
        // Taken after the load, so an unchanged size means that the refusal came before anything
        // was sent.
        const auto sent = processor->requests.size();
        // The error number is the return value here; nothing is raised.
        EXPECT_EQ(entries().GetByEntity(c.names, c.withChildren), comNumber(c.number)) << c.field;
        EXPECT_EQ(entries().Count(), 0);
        ASSERT_EQ(entries().Errors()->Count(), 1);
        EXPECT_EQ(entries().Errors()->Item(1)->Field(), c.field);
        EXPECT_EQ(processor->requests.size(), sent);
    }
}

TEST_F(TimeTrackingsTest, AddWithNothingGivenMakesAnEntryThatFailsValidation) {
    // With no arguments Add still makes a New entry dated today. The names are empty, so no lookup
    // is sent, as the empty request list at the end confirms.
    auto entry = entries().Add();
    EXPECT_EQ(entry->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(entry->Hours(), 0);
    EXPECT_EQ(entry->Minutes(), 0);
    EXPECT_EQ(entry->TxnDate(), qv::DateValue::today());
    EXPECT_FALSE(entry->IsBillable());
    EXPECT_EQ(entry->Entity(), "");
    EXPECT_EQ(entry->PayrollItemWage(), "");
    EXPECT_EQ(entries().Item(1), entry);
    EXPECT_FALSE(entries().ItemExists("1"));
    EXPECT_FALSE(entries().Validate());
    // The field between the bars is empty because the entry has no CollectionKey yet. The details
    // stay in the entry's own errors.
    EXPECT_EQ(ErrorLines(*entries().Errors()),
              std::vector<std::string>{"800403F3||Indicated object failed validation.  Check object's errors for details."});
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(TimeTrackingsTest, AddSetsEveryArgumentAndWritesTodayBackToTheCaller) {
    // A variable and not a temporary, because Add may write to the date it is given. A real date
    // comes back unchanged.
    qv::DateValue given = Day(2006, 3, 4);
    auto entry = entries().Add(1, 30, "Eve", given, "Ann & Co", "Consult", Cents(4000), "Dept", "Regular",
                               "Notes & \"more\"", true);
    EXPECT_EQ(given, Day(2006, 3, 4));
    EXPECT_EQ(entry->TxnDate(), given);
    EXPECT_EQ(entry->Duration(), "PT1H30M");
    EXPECT_EQ(entry->Entity(), "Eve");
    EXPECT_EQ(entry->Customer(), "Ann & Co");
    EXPECT_EQ(entry->ItemService(), "Consult");
    EXPECT_EQ(entry->Rate(), Cents(4000));
    EXPECT_EQ(entry->Class(), "Dept");
    EXPECT_EQ(entry->PayrollItemWage(), "Regular");
    EXPECT_EQ(entry->Notes(), "Notes & \"more\"");
    EXPECT_TRUE(entry->IsBillable());

    // A null date is replaced by today, both in the entry and in this variable.
    qv::DateValue missing = ModConvertDtypes::NullDate();
    // The customer lookup fails silently: the entry is still added, with an empty customer and no
    // error in the collection.
    QueueNotFound("CustomerQueryRs");
    auto second = entries().Add(0, 45, "Eve", missing, "Nobody");
    EXPECT_EQ(missing, qv::DateValue::today());
    EXPECT_EQ(second->TxnDate(), missing);
    EXPECT_EQ(second->Customer(), "");
    EXPECT_EQ(entries().Errors()->Count(), 0);
    EXPECT_EQ(entries().Count(), 2);
}

TEST_F(TimeTrackingsTest, AnUnknownWageItemEndsAddWithNothingAdded) {
    qv::DateValue date = ModConvertDtypes::NullDate();
    // Only the wage item is unknown. Unlike an unknown customer it raises an error out of Add, and
    // the entry is not kept.
    QueueNotFound("PayrollItemWageQueryRs");
    const Raised raised = RaisedBy([&] { entries().Add(1, 0, "Eve", date, "", "", {}, "", "Overtime"); });
    EXPECT_EQ(raised.number, comNumber(0x800407DE));
    EXPECT_EQ(raised.source, "Plimbex:TimeTracking");
    EXPECT_EQ(raised.text, "Item code does not exist");
    EXPECT_EQ(entries().Count(), 0);
    // The date was already written back when the wage item failed, so a caller's variable can
    // change even though nothing was added.
    EXPECT_EQ(date, qv::DateValue::today());
}

TEST_F(TimeTrackingsTest, ACommitNamesAFailureByCollectionKeyAndSavesNoCustomFields) {
    // The failure is then read from the return value and the Errors collections.
    session().errorMode = false;
    qv::DateValue date = Day(2006, 3, 4);
    auto first = entries().Add(1, 0, "Eve", date);
    auto second = entries().Add(2, 0, "Eve", date, "Ann & Co");
    // One reply holds both answers. The request IDs are the positions, so the first entry is
    // accepted and the second refused.
    processor->QueueReply(Reply(AddRs("1", "0", "<TimeTrackingRet><TxnID>TT-9</TxnID><EditSequence>1</EditSequence>"
                                                "<EntityRef><FullName>Eve</FullName></EntityRef><Duration>PT1H0M"
                                                "</Duration></TimeTrackingRet>") +
                                AddRs("2", "3000", "")));
    // The result is 1, with one of the two entries refused.
    EXPECT_EQ(entries().Commit2(), 1);
    // Both adds travel in a single request.
    ASSERT_EQ(processor->requests.size(), 1u);
    // The first entry has no customer and gets no CustomerRef, while its empty notes are still
    // written. The entity is written by name.
    EXPECT_EQ(processor->LastBody(),
              "<TimeTrackingAddRq requestID = \"1\"><TimeTrackingAdd><TxnDate>2006-03-04</TxnDate><EntityRef><FullName>"
              "Eve</FullName></EntityRef><Duration>PT1H0M</Duration><Notes></Notes><BillableStatus>NotBillable"
              "</BillableStatus></TimeTrackingAdd></TimeTrackingAddRq><TimeTrackingAddRq requestID = \"2\">"
              "<TimeTrackingAdd><TxnDate>2006-03-04</TxnDate><EntityRef><FullName>Eve</FullName></EntityRef>"
              "<CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef><Duration>PT2H0M</Duration><Notes></Notes>"
              "<BillableStatus>NotBillable</BillableStatus></TimeTrackingAdd></TimeTrackingAddRq>");
    // The accepted entry takes its TxnID from the reply and becomes Clean, although the other one
    // failed in the same commit.
    EXPECT_EQ(first->TxnId(), "TT-9");
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    // The 2 is the second entry's CollectionKey, here its position.
    EXPECT_EQ(ErrorLines(*entries().Errors()),
              std::vector<std::string>{"800403FA|2|Indicated object failed commit.  Check object's errors for details."});
    EXPECT_EQ(ErrorLines(*second->Errors()), std::vector<std::string>{"800403E9|QuickBooks: |Refused & kept"});

    // One member alone: the field is its CollectionKey, empty for an entry never committed with the rest.
    auto third = entries().Add(3, 0, "Eve", date);
    // The lone commit is answered under 3, the new entry's position. The second entry is still
    // unsaved but gets no answer, since only the entry passed to Commit is sent.
    processor->QueueReply(Reply(AddRs("3", "3000", "")));
    EXPECT_EQ(entries().Commit(third), 1);
    EXPECT_EQ(ErrorLines(*entries().Errors()),
              std::vector<std::string>{"800403FA||Indicated object failed commit.  Check object's errors for details."});
}

}  // namespace
}  // namespace plimbex::test
