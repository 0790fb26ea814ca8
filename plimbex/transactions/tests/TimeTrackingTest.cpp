// The time entry: its duration text both ways, its silent and checked references, the gate of
// an entry that is only ever added, its add request at both billable forms, its reply and its
// validation.
#include "plimbex/transactions/TimeTracking.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Tests a single time entry without its collection. An entry is either built empty, which makes it
// New, or loaded by Read from a reply element, which makes it Clean, and many of the rules tested
// depend on that difference. Lets that take a name look it up in the lists set up by AddTimeLists,
// and QueueNotFound supplies the answer for a name that is not there. AddRequest, ModRequest and
// RetResponse turn the entry into text, and the session version in force at that moment decides
// the form.
class TimeTrackingTest : public InvoiceTest {
public:
    void SetUp() override {
        InvoiceTest::SetUp();
        AddTimeLists();
    }
    // Puts the children after a fixed TxnID and EditSequence and loads the result through FromDom.
    // Tests that need a Clean entry get it here.
    std::shared_ptr<::TimeTracking> Read(const std::string& children) {
        auto entry = std::make_shared<::TimeTracking>();
        Element element("<TimeTrackingRet><TxnID>TT-1</TxnID><EditSequence>7</EditSequence>" + children +
                        "</TimeTrackingRet>");
        entry->FromDom(element.node());
        return entry;
    }
};

struct DurationCase {
    const char* text;
    std::int16_t hours, minutes;
    // Can differ from the text read, since the output has just hours and minutes: PT1H30M0S comes
    // back as PT1H30M.
    const char* written;
};

class TimeTrackingDuration : public TimeTrackingTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(TimeTrackingDuration, IsReadFromEveryFormAndWrittenAsHoursAndMinutes) {
    const DurationCase& c = GetParam();
    ::TimeTracking set;
    // The same text goes through the let here and through a loaded reply below, and both must give
    // the same hours and minutes.
    set.Duration(c.text);
    EXPECT_EQ(set.Hours(), c.hours);
    EXPECT_EQ(set.Minutes(), c.minutes);
    EXPECT_EQ(set.Duration(), c.written);
    EXPECT_EQ(set.ObjectState(), pwObjectStateNew);
    auto read = Read(std::string("<Duration>") + c.text + "</Duration>");
    EXPECT_EQ(read->Hours(), c.hours);
    EXPECT_EQ(read->Minutes(), c.minutes);
}

// Days are folded into hours, so P1DT2H gives 24 + 2 = 26. A missing part counts as 0 and is still
// written, so PT8H becomes PT8H0M. The sign belongs to each part, as in PT-1H-15M.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeTrackingDuration,
    ::testing::Values(DurationCase{"PT1H30M", 1, 30, "PT1H30M"}, DurationCase{"PT2H5M", 2, 5, "PT2H5M"},
                      DurationCase{"PT0H0M", 0, 0, "PT0H0M"}, DurationCase{"PT-1H-15M", -1, -15, "PT-1H-15M"},
                      // Forms the accounting program sends too: seconds, no hours part, a day.
                      DurationCase{"PT1H30M0S", 1, 30, "PT1H30M"}, DurationCase{"PT45M", 0, 45, "PT0H45M"},
                      DurationCase{"PT8H", 8, 0, "PT8H0M"}, DurationCase{"P1DT2H", 26, 0, "PT26H0M"}));

TEST_F(TimeTrackingTest, ADurationBeyondSixteenBitsOverflowsAndChangesNothing) {
    ::TimeTracking entry;
    // A known value to fall back on. The largest signed 16-bit number is 32767, so 40000 hours and
    // 70000 minutes both overflow. The second text has a valid hour part of 1, and the unchanged
    // value shows that neither part is stored until both have been converted.
    entry.Duration("PT2H5M");
    EXPECT_EQ(RaisedBy([&] { entry.Duration("PT40000H0M"); }).number, 6);
    EXPECT_EQ(RaisedBy([&] { entry.Duration("PT1H70000M"); }).number, 6);
    EXPECT_EQ(entry.Duration(), "PT2H5M");
}

TEST_F(TimeTrackingTest, TheDurationLetPassesNoGate) {
    auto entry = Read("<Duration>PT1H0M</Duration>");
    // The entry is loaded, and a loaded entry refuses the Hours and Minutes lets. The Duration let
    // goes through all the same and leaves the state Clean, so the change does not mark the entry
    // for saving.
    entry->Duration("PT3H15M");
    EXPECT_EQ(entry->Duration(), "PT3H15M");
    EXPECT_EQ(entry->ObjectState(), pwObjectStateClean);
}

TEST_F(TimeTrackingTest, SilentReferencesIgnoreNamesThatDoNotResolve) {
    ::TimeTracking entry;
    // Real values come first, so that an ignored name can be told from one that blanked the field.
    entry.Entity("Eve");
    entry.Customer("Ann & Co");
    entry.Class("Dept");
    entry.ItemService("Consult");
    // One reply for each failed lookup, in the order of the four lets below. Changing the order of
    // those lets would pair them with the wrong replies.
    for (const char* response : {"EntityQueryRs", "CustomerQueryRs", "ClassQueryRs", "ItemQueryRs"})
        QueueNotFound(response);
    entry.Entity("Nobody");
    entry.Customer("Nobody");
    entry.Class("Nobody");
    entry.ItemService("Nobody");
    // An empty name is ignored like an unknown one, so these two lets cannot clear the field.
    entry.Entity("");
    entry.Customer("");
    EXPECT_EQ(entry.Entity(), "Eve");
    EXPECT_EQ(entry.Customer(), "Ann & Co");
    EXPECT_EQ(entry.Class(), "Dept");
    EXPECT_EQ(entry.ItemService(), "Consult");
    // An item of another kind is refused before the gate.
    EXPECT_EQ(RaisedBy([&] { entry.ItemService("Widget"); }).number, 13);
    // The refused let leaves the previous item in place.
    EXPECT_EQ(entry.ItemService(), "Consult");
}

TEST_F(TimeTrackingTest, TheWageItemIsChecked) {
    ::TimeTracking entry;
    entry.PayrollItemWage("Regular");
    EXPECT_EQ(entry.PayrollItemWage(), "Regular");
    // Unlike the silent references, an unknown wage item raises an error.
    QueueNotFound("PayrollItemWageQueryRs");
    Raised raised = RaisedBy([&] { entry.PayrollItemWage("Overtime"); });
    EXPECT_EQ(raised.number, comNumber(0x800407DE));
    EXPECT_EQ(raised.source, "Plimbex:TimeTracking");
    EXPECT_EQ(raised.text, "Item code does not exist");
    EXPECT_EQ(entry.PayrollItemWage(), "Regular");
    // An empty name is accepted here and clears the field, with no reply queued for it.
    entry.PayrollItemWage("");
    EXPECT_EQ(entry.PayrollItemWage(), "");
}

struct TimeTrackingRefusedLet {
    const char* name;
    // Calls one property's let on the entry it is given, so that a single test body serves the
    // whole table.
    std::function<void(::TimeTracking&)> let;
};

class TimeTrackingFixed : public TimeTrackingTest, public ::testing::WithParamInterface<TimeTrackingRefusedLet> {};

TEST_P(TimeTrackingFixed, ALoadedEntryRefusesItsRestrictedFieldsInEveryVersion) {
    // Both versions must give the same error, so the refusal does not come from the version check
    // that IsBilled has.
    for (const char* version : {"2.0", "6.0"}) {
        UseSession(version);
        auto entry = Read("<EntityRef><FullName>Eve</FullName></EntityRef><Duration>PT1H0M</Duration>");
        Raised raised = RaisedBy([&] { GetParam().let(*entry); });
        EXPECT_EQ(raised.number, comNumber(0x800403EA)) << version;
        EXPECT_EQ(raised.source, "TimeTracking");
        EXPECT_EQ(raised.text, "Field cannot be modified");
        // A refused let must leave no trace: the state stays Clean and the loaded values stay as
        // they were.
        EXPECT_EQ(entry->ObjectState(), pwObjectStateClean);
        EXPECT_EQ(entry->Duration(), "PT1H0M");
        EXPECT_EQ(entry->Entity(), "Eve");
    }
}

// Duration is not in this table because its let succeeds on a loaded entry. IsBilled is missing
// too, since from 6.0 a loaded entry accepts it.
INSTANTIATE_TEST_SUITE_P(
    Lets, TimeTrackingFixed,
    ::testing::Values(TimeTrackingRefusedLet{"Hours", [](::TimeTracking& e) { e.Hours(2); }},
                      TimeTrackingRefusedLet{"Minutes", [](::TimeTracking& e) { e.Minutes(2); }},
                      TimeTrackingRefusedLet{"Notes", [](::TimeTracking& e) { e.Notes("x"); }},
                      TimeTrackingRefusedLet{"Rate", [](::TimeTracking& e) { e.Rate(Cents(100)); }},
                      TimeTrackingRefusedLet{"TxnDate", [](::TimeTracking& e) { e.TxnDate(InvoiceTest::Day(2007, 1, 2)); }},
                      TimeTrackingRefusedLet{"IsBillable", [](::TimeTracking& e) { e.IsBillable(true); }},
                      TimeTrackingRefusedLet{"Entity", [](::TimeTracking& e) { e.Entity("Supply Co"); }},
                      TimeTrackingRefusedLet{"Customer", [](::TimeTracking& e) { e.Customer("Smith"); }},
                      TimeTrackingRefusedLet{"Class", [](::TimeTracking& e) { e.Class("Dept"); }},
                      TimeTrackingRefusedLet{"ItemService", [](::TimeTracking& e) { e.ItemService("Labor"); }},
                      TimeTrackingRefusedLet{"PayrollItemWage", [](::TimeTracking& e) { e.PayrollItemWage("Regular"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTrackingTest, IsBilledNeedsSixAndARefusalLeavesTheEntryClean) {
    // Below 6.0 the let is refused for the version and changes neither the flag nor the state.
    // Under 6.0 the same entry takes it and becomes Dirty.
    UseSession("5.0");
    auto entry = Read("<Duration>PT1H0M</Duration>");
    Raised raised = RaisedBy([&] { entry->IsBilled(true); });
    EXPECT_EQ(raised.number, comNumber(0x800403ED));
    EXPECT_EQ(raised.text, "The version of QuickBooks you are running does not support this feature.");
    EXPECT_EQ(entry->ObjectState(), pwObjectStateClean);
    EXPECT_FALSE(entry->IsBilled());
    UseSession("6.0");
    entry->IsBilled(true);
    EXPECT_TRUE(entry->IsBilled());
    EXPECT_EQ(entry->ObjectState(), pwObjectStateDirty);
    // Being Dirty does not make the entry sendable: building a modify request raises an error even
    // under 6.0.
    raised = RaisedBy([&] { ModRequest(*entry); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: TimeTracking");
    EXPECT_EQ(raised.text, "Modify not allowed");
}

struct TimeTrackingAddCase {
    const char* version;
    bool billable, billed;
    const char* status;  // the billable element as written
};

class TimeTrackingAdd : public TimeTrackingTest, public ::testing::WithParamInterface<TimeTrackingAddCase> {};

TEST_P(TimeTrackingAdd, WritesTheBillableFormOfTheSession) {
    const TimeTrackingAddCase& c = GetParam();
    // The entry is filled under 6.0 because the IsBilled let is refused on a loaded entry under
    // 5.0. The switch to the tested version comes just before writing, so the billable form
    // follows the session at that time and not the one the entry was filled in.
    UseSession("6.0");
    ::TimeTracking entry;
    entry.TxnDate(Day(2006, 3, 4));
    entry.Entity("Eve");
    entry.Customer("Ann & Co");
    entry.ItemService("Consult");
    entry.Hours(1);
    entry.Minutes(30);
    entry.Class("Dept");
    entry.PayrollItemWage("Regular");
    // The two-byte UTF-8 letter is written as a numeric reference to its code point, U+00E9, which
    // is 233. Markup characters and quotes become named entities.
    entry.Notes("Call <urgent> & \"long\" \xC3\xA9t\xC3\xA9");
    // The expected request has no Rate element although a rate is set here.
    entry.Rate(Cents(4000));
    entry.IsBillable(c.billable);
    entry.IsBilled(c.billed);
    UseSession(c.version);
    // The entity's and customer's ListIDs are not known to a New entry: their names are written.
    EXPECT_EQ(AddRequest(entry),
              std::string("<TimeTrackingAddRq requestID = \"1\"><TimeTrackingAdd><TxnDate>2006-03-04</TxnDate>"
                          "<EntityRef><FullName>Eve</FullName></EntityRef><CustomerRef><FullName>Ann &amp; Co"
                          "</FullName></CustomerRef><ItemServiceRef><FullName>Consult</FullName></ItemServiceRef>"
                          "<Duration>PT1H30M</Duration><ClassRef><FullName>Dept</FullName></ClassRef>"
                          "<PayrollItemWageRef><FullName>Regular</FullName></PayrollItemWageRef><Notes>Call &lt;urgent"
                          "&gt; &amp; &quot;long&quot; &#233;t&#233;</Notes>") +
                  c.status + "</TimeTrackingAdd></TimeTrackingAddRq>");
}

INSTANTIATE_TEST_SUITE_P(
    Versions, TimeTrackingAdd,
    ::testing::Values(TimeTrackingAddCase{"1.1", true, false, "<IsBillable>true</IsBillable>"},
                      TimeTrackingAddCase{"5.0", true, true, "<IsBillable>true</IsBillable>"},
                      TimeTrackingAddCase{"5.0", false, false, "<IsBillable>false</IsBillable>"},
                      TimeTrackingAddCase{"6.0", true, true, "<BillableStatus>HasBeenBilled</BillableStatus>"},
                      TimeTrackingAddCase{"6.0", true, false, "<BillableStatus>Billable</BillableStatus>"},
                      TimeTrackingAddCase{"6.0", false, true, "<BillableStatus>NotBillable</BillableStatus>"},
                      TimeTrackingAddCase{"CA3.0", false, false, "<IsBillable>false</IsBillable>"}));

TEST_F(TimeTrackingTest, AnEmptyEntryWritesOnlyItsDateDurationAndNotes) {
    UseSession("2.0");
    ::TimeTracking entry;
    // A null date is written as the word None and its element is kept. Empty references get no
    // element at all, while empty notes still get one.
    entry.TxnDate(ModConvertDtypes::NullDate());
    EXPECT_EQ(AddRequest(entry), "<TimeTrackingAddRq requestID = \"1\"><TimeTrackingAdd><TxnDate>None</TxnDate>"
                                 "<Duration>PT0H0M</Duration><Notes></Notes><IsBillable>false</IsBillable>"
                                 "</TimeTrackingAdd></TimeTrackingAddRq>");
}

TEST_F(TimeTrackingTest, AReplyIsReadAndItsImageWrittenWithListIdsFirst) {
    // Mixes elements that the entry reads with custom fields and an unknown element, none of which
    // may stop the load.
    auto entry = Read("<TimeCreated>2006-01-02T10:00:00</TimeCreated><TxnNumber>0042</TxnNumber><TxnDate>2006-01-02"
                      "</TxnDate><EntityRef><ListID>E-1</ListID><FullName>Eve</FullName></EntityRef><CustomerRef>"
                      "<FullName>Ann &amp; Co</FullName></CustomerRef><Duration>PT1H30M0S</Duration><Rate>40.00</Rate>"
                      "<Notes>n</Notes><BillableStatus>HasBeenBilled</BillableStatus><IsBillable>false</IsBillable>"
                      "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName><DataExtValue>Red"
                      "</DataExtValue></DataExtRet><DataExtRet><OwnerID>{app}</OwnerID><DataExtName>Tag</DataExtName>"
                      "<DataExtValue>1</DataExtValue></DataExtRet><Surprise>1</Surprise>");
    EXPECT_EQ(entry->ObjectState(), pwObjectStateClean);
    // The leading zeros of 0042 are lost, so the number is not kept as the text that arrived.
    EXPECT_EQ(entry->TxnNumber(), "42");
    EXPECT_EQ(entry->Rate(), Cents(4000));
    // The IsBillable element follows the status and says false, while IsBilled still holds what
    // HasBeenBilled set.
    EXPECT_FALSE(entry->IsBillable());
    EXPECT_TRUE(entry->IsBilled());
    EXPECT_EQ(entry->Duration(), "PT1H30M");
    // A reference is written by its ListID when one was read, as for the entity, and by its name
    // otherwise, as for the customer. The creation time is cut to its date and the missing
    // modification time becomes None. The rate, the custom fields and the unknown element do not
    // appear.
    const std::string image =
        "<TimeTrackingQueryRs requestID = \"1\"><TimeTrackingRet><TxnID>TT-1</TxnID><TimeCreated>2006-01-02"
        "</TimeCreated><TimeModified>None</TimeModified><EditSequence>7</EditSequence><TxnNumber>42</TxnNumber>"
        "<TxnDate>2006-01-02</TxnDate><EntityRef><ListID>E-1</ListID></EntityRef><CustomerRef><FullName>Ann &amp; Co"
        "</FullName></CustomerRef><Duration>PT1H30M</Duration><Notes>n</Notes><IsBillable>false</IsBillable>"
        "<IsBilled>true</IsBilled></TimeTrackingRet></TimeTrackingQueryRs>";
    EXPECT_EQ(RetResponse(*entry), image);
    // An unknown status leaves both flags as they were.
    auto kept = Read("<IsBillable>true</IsBillable><BillableStatus>Unknown</BillableStatus>");
    EXPECT_TRUE(kept->IsBillable());
    // A reply without a number gives an empty string, not 0.
    EXPECT_EQ(kept->TxnNumber(), "");
}

TEST_F(TimeTrackingTest, ValidationNeedsAnEntityAndADurationInEveryState) {
    ::TimeTracking entry;
    // Both checks run, so one call reports the missing entity and the missing time together.
    EXPECT_FALSE(entry.Validate());
    EXPECT_EQ(ErrorLines(*entry.Errors()),
              (std::vector<std::string>{"800407DA|Entity|Entity does not exist",
                                        "800407EA|Hours/Minutes|Hours and/or minutes must be supplied for a "
                                        "TimeTracking item"}));
    entry.Entity("Eve");
    EXPECT_FALSE(entry.Validate());
    // One error and not three: each validation starts with an empty error list.
    EXPECT_EQ(entry.Errors()->Count(), 1);
    // Minutes alone are enough, with the hours still at 0.
    entry.Minutes(15);
    EXPECT_TRUE(entry.Validate());
    // A loaded entry goes through the same checks. The ListID alone satisfies the entity check,
    // and the zero duration is what fails.
    auto clean = Read("<EntityRef><ListID>E-1</ListID></EntityRef><Duration>PT0H0M</Duration>");
    EXPECT_FALSE(clean->Validate());
    EXPECT_EQ(ErrorLines(*clean->Errors()),
              std::vector<std::string>{"800407EA|Hours/Minutes|Hours and/or minutes must be supplied for a "
                                       "TimeTracking item"});
}

}  // namespace
}  // namespace plimbex::test
