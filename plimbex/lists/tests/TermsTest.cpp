// Both kinds of terms: due and discount dates with the day-overflow rule, their bodies text for
// text, the reader, the only-while-New setters and the refused modify.
#include "plimbex/lists/DateDrivenTerm.h"
#include "plimbex/lists/ShipMethod.h"
#include "plimbex/lists/StandardTerm.h"
#include "plimbex/lists/Terms.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/ModConvertDtypes.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// One row of the due-date table: the two term settings, the posting date, and the due date they
// must give. The day may be 0 or larger than the month is long; both are valid input with a
// defined result.
struct DueCase {
    std::int16_t dayDue, nextMonthDays;
    qv::DateValue posted, due;
};
class DateDrivenDue : public ::testing::TestWithParam<DueCase> {};

// This month's due day stands as long as the posting date is no later than that day plus
// DueNextMonthDays; after that the due day of the next month applies. With day 10 and 5 extra days
// the limit is the 15th: posting on March 15 still gives March 10, a due date before the posting
// itself, and March 16 gives April 10.
TEST_P(DateDrivenDue, FromThisMonthsDueDayForwardToThePostingDate) {
    DateDrivenTerm t;
    t.DayOfMonthDue(GetParam().dayDue);
    t.DueNextMonthDays(GetParam().nextMonthDays);
    EXPECT_EQ(t.CalculateDueDate(GetParam().posted), GetParam().due) << GetParam().posted.toIso();
}

// A day the month lacks runs over into the following month instead of being cut to the last day.
// Day 31 in April is May 1. Day 30 posted on January 31 has passed for January, and February 30
// becomes March 2 in 2005 but March 1 in the leap year 2004. Day 0 is the day before the 1st: for
// March that is February 28, already passed, so April's day 0 gives March 31. The last row posts
// at 15:30 on the due day; the time must neither push the date to April nor show up in the result.
INSTANTIATE_TEST_SUITE_P(
    Days, DateDrivenDue,
    ::testing::Values(DueCase{10, 0, day(2005, 3, 5), day(2005, 3, 10)}, DueCase{10, 0, day(2005, 3, 10), day(2005, 3, 10)},
                      DueCase{10, 0, day(2005, 3, 11), day(2005, 4, 10)}, DueCase{10, 5, day(2005, 3, 7), day(2005, 3, 10)},
                      DueCase{10, 5, day(2005, 3, 15), day(2005, 3, 10)}, DueCase{10, 5, day(2005, 3, 16), day(2005, 4, 10)},
                      DueCase{15, 0, day(2005, 12, 20), day(2006, 1, 15)}, DueCase{31, 0, day(2005, 4, 10), day(2005, 5, 1)},
                      DueCase{30, 0, day(2005, 1, 31), day(2005, 3, 2)}, DueCase{30, 0, day(2004, 1, 31), day(2004, 3, 1)},
                      DueCase{0, 0, day(2005, 3, 5), day(2005, 3, 31)},
                      DueCase{10, 0, *qv::DateValue::fromParts(2005, 3, 10, 15, 30, 0), day(2005, 3, 10)}));

// The discount day itself still counts, whatever the time of day, and the result is a plain date:
// 9:00 on March 10 gives March 10 at midnight. One day later it moves to April 10, and from
// December it moves into January of the next year.
TEST(DateDrivenDiscount, ThisMonthsDayUntilItHasPassed) {
    DateDrivenTerm t;
    t.DiscountDayOfMonth(10);
    EXPECT_EQ(t.CalculateDiscountDate(day(2005, 3, 10)), day(2005, 3, 10));
    EXPECT_EQ(t.CalculateDiscountDate(*qv::DateValue::fromParts(2005, 3, 10, 9, 0, 0)), day(2005, 3, 10));
    EXPECT_EQ(t.CalculateDiscountDate(day(2005, 3, 11)), day(2005, 4, 10));
    EXPECT_EQ(t.CalculateDiscountDate(day(2005, 12, 20)), day(2006, 1, 10));
    DateDrivenTerm lastDay;
    lastDay.DiscountDayOfMonth(31);
    // April has no 31st, so the discount date overflows to May 1, just as a due date does.
    EXPECT_EQ(lastDay.CalculateDiscountDate(day(2005, 4, 2)), day(2005, 5, 1));
}

// Standard terms count days from the posting date, so January 31 plus 30 days is March 2 in 2005.
// Unlike date-driven terms they keep the time of day: a posting at 8:15 is due at 8:15.
TEST(StandardTermDates, CalendarDaysKeepingTheTime) {
    StandardTerm t;
    // The day counts are set and read back as text, which is why the setter has to convert and can
    // fail.
    t.DueDays("30");
    t.DiscountDays("10");
    EXPECT_EQ(t.CalculateDueDate(day(2005, 1, 31)), day(2005, 3, 2));
    EXPECT_EQ(t.CalculateDiscountDate(day(2005, 1, 31)), day(2005, 2, 10));
    auto withTime = *qv::DateValue::fromParts(2005, 1, 31, 8, 15, 0);
    EXPECT_EQ(t.CalculateDueDate(withTime), *qv::DateValue::fromParts(2005, 3, 2, 8, 15, 0));
    StandardTerm none;
    // A negative count is accepted and goes backwards: two days before January 1, 2005 is December
    // 30, 2004.
    none.DueDays("-2");
    EXPECT_EQ(none.CalculateDueDate(day(2005, 1, 1)), day(2004, 12, 30));
    // Discount days that were never set give the null date, not the posting date.
    EXPECT_EQ(none.CalculateDiscountDate(day(2005, 1, 1)), ModConvertDtypes::NullDate());
    EXPECT_FALSE(none.IsDateDriven());
    EXPECT_EQ(none.DueDays(), "-2");
    // Text that is no number and a number that is too large are told apart by the error number;
    // 40000 is above 32767, the largest signed 16-bit value. Neither failed call may touch the
    // stored count, so it still reads -2.
    EXPECT_EQ(RaisedBy([&] { none.DueDays("many"); }).number, 13);
    EXPECT_EQ(RaisedBy([&] { none.DueDays("40000"); }).number, 6);
    EXPECT_EQ(none.DueDays(), "-2");
}

class TermsTest : public EntityTest {};

// The bodies are compared as whole strings, so element order and spacing matter, down to the
// blanks around the equals sign of requestID. Each kind is written twice, first with only a name
// and status, then with its day and discount fields filled in.
TEST_F(TermsTest, AddBodies) {
    StandardTerm s;
    s.SetName("Net 30");
    // Days and percentage that were never set leave no element behind, instead of an empty or zero
    // one.
    EXPECT_EQ(AddRequest(s), "<StandardTermsAddRq requestID = \"1\"><StandardTermsAdd><Name>Net 30</Name>"
                             "<IsActive>true</IsActive></StandardTermsAdd></StandardTermsAddRq>");
    s.DueDays("30");
    s.DiscountDays("10");
    // Raw currency values count ten-thousandths, so 20000 is written as 2.00.
    s.DiscountPercent(qv::Currency::fromRaw(20000));
    EXPECT_EQ(AddRequest(s), "<StandardTermsAddRq requestID = \"1\"><StandardTermsAdd><Name>Net 30</Name>"
                             "<IsActive>true</IsActive><StdDueDays>30</StdDueDays><StdDiscountDays>10</StdDiscountDays>"
                             "<DiscountPct>2.00</DiscountPct></StandardTermsAdd></StandardTermsAddRq>");
    DateDrivenTerm d;
    d.SetName("10th");
    // The active flag is written as "true" while it is untouched, but as "0" once it has been set
    // to false. The expected text must keep both spellings.
    d.SetIsActive(false);
    EXPECT_EQ(AddRequest(d), "<DateDrivenTermsAddRq requestID = \"1\"><DateDrivenTermsAdd><Name>10th</Name>"
                             "<IsActive>0</IsActive></DateDrivenTermsAdd></DateDrivenTermsAddRq>");
    d.DayOfMonthDue(10);
    d.DueNextMonthDays(5);
    d.DiscountDayOfMonth(1);
    d.DiscountPercent(qv::Currency::fromRaw(15000));
    EXPECT_EQ(AddRequest(d), "<DateDrivenTermsAddRq requestID = \"1\"><DateDrivenTermsAdd><Name>10th</Name>"
                             "<IsActive>0</IsActive><DayOfMonthDue>10</DayOfMonthDue><DueNextMonthDays>5"
                             "</DueNextMonthDays><DiscountDayOfMonth>1</DiscountDayOfMonth><DiscountPct>1.50"
                             "</DiscountPct></DateDrivenTermsAdd></DateDrivenTermsAddRq>");
}

// Reading a term from a reply ends its New state, and with it the right to set its day fields. The
// test reads each kind, tries a setter afterwards, and finally reads an element that fails
// halfway.
TEST_F(TermsTest, ReadAndWrittenOfflineThenSetOnlyWhileNew) {
    StandardTerm s;
    // DayOfMonthDue belongs to the other kind of term. The reader has to pass over it without an
    // error, and it must not come back when the term is written out below. The percent sign in
    // "2%" is dropped on reading, giving raw 20000.
    Element ret("<StandardTermsRet><ListID>T1</ListID><Name>2% 10 Net 30</Name><IsActive>true</IsActive>"
                "<StdDueDays>30</StdDueDays><StdDiscountDays>10</StdDiscountDays><DiscountPct>2%</DiscountPct>"
                "<DayOfMonthDue>4</DayOfMonthDue></StandardTermsRet>");
    s.FromDom(ret.node());
    EXPECT_EQ(s.FullName(), "2% 10 Net 30");
    EXPECT_EQ(s.DiscountPercent(), qv::Currency::fromRaw(20000));
    // Written back, the missing times appear as "None", the missing edit sequence as an empty
    // element, and the active flag that was read as "true" as "1".
    EXPECT_EQ(RetResponse(s), "<StandardTermsQueryRs requestID = \"1\"><StandardTermsRet><ListID>T1</ListID>"
                              "<TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
                              "</EditSequence><Name>2% 10 Net 30</Name><IsActive>1</IsActive><StdDueDays>30</StdDueDays>"
                              "<StdDiscountDays>10</StdDiscountDays><DiscountPct>2.00</DiscountPct></StandardTermsRet>"
                              "</StandardTermsQueryRs>");
    // The refused setter raises before it stores anything, so the count that was read, 30, is
    // still there.
    Raised raised = RaisedBy([&] { s.DueDays("60"); });
    EXPECT_EQ(raised.number, plimbex::comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "StandardTerms");
    EXPECT_EQ(s.DueDays(), "30");
    // Setting the name does not raise as the day setter does, but the term stays Clean, so its
    // state shows no pending change.
    s.SetName("Renamed");
    EXPECT_EQ(s.ObjectState(), pwObjectStateClean);
    xmlBldr builder;
    // The source carries the "Plimbex: " prefix here, while the refused setter above reports the
    // bare class name.
    Raised modify = RaisedBy([&] { s.XMLModify(builder); });
    EXPECT_EQ(modify.source, "Plimbex: StandardTerms");
    EXPECT_EQ(modify.text, "XMLModify not supported");

    DateDrivenTerm d;
    // The counterpart of the stray element above: StdDueDays inside a date-driven term is skipped
    // as well.
    Element dateRet("<DateDrivenTermsRet><Name>EOM</Name><DayOfMonthDue>31</DayOfMonthDue><DueNextMonthDays>3"
                    "</DueNextMonthDays><StdDueDays>9</StdDueDays></DateDrivenTermsRet>");
    d.FromDom(dateRet.node());
    EXPECT_EQ(d.DayOfMonthDue(), 31);
    EXPECT_EQ(d.DueNextMonthDays(), 3);
    EXPECT_EQ(RaisedBy([&] { d.DiscountDayOfMonth(2); }).source, "DateDrivenTerms");
    EXPECT_TRUE(d.IsDateDriven());
    EXPECT_FALSE(d.SupportsChildren());
    EXPECT_EQ(d.Parent(), "");

    // Reading is not all or nothing. The name comes before the bad day and is already stored when
    // the conversion raises, but the state stays New because the read never finished.
    Element bad("<DateDrivenTermsRet><Name>X</Name><DayOfMonthDue>soon</DayOfMonthDue></DateDrivenTermsRet>");
    DateDrivenTerm fresh;
    EXPECT_EQ(RaisedBy([&] { fresh.FromDom(bad.node()); }).number, 13);
    EXPECT_EQ(fresh.Name(), "X");
    EXPECT_EQ(fresh.ObjectState(), pwObjectStateNew);
}

// The longest valid name has 31 characters; 32 and 0 each give one error. Every case also sets a
// due day of -400, which must add no error, because validation looks at the name and not at the
// day.
TEST_F(TermsTest, NameChecksOnly) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {std::string(31, 't'), {}},
        {std::string(32, 't'), {"800403F5|Name|Name cannot exceed 31 characters"}},
        {"", {"800403F4|Name|Name cannot be null"}},
    };
    // Validate answers true exactly when it leaves no errors, so the expected list also decides
    // the expected result. Each error line reads number, field and text, separated by bars.
    for (const auto& [name, errors] : cases) {
        DateDrivenTerm d;
        d.SetName(name);
        d.DayOfMonthDue(-400);
        EXPECT_EQ(d.Validate(), errors.empty());
        EXPECT_EQ(ErrorLines(*d.Errors()), errors);
    }
}

// The collection ------------------------------------------------------------------------------

class TermsList : public EntityTest {
protected:
    // Builds one response element. The id matters for commits, where several responses in one
    // reply have to find the right member; queries can use the default of 1.
    static std::string Rs(const std::string& element, const std::string& body, const std::string& code = "0",
                          const std::string& id = "1") {
        return "<" + element + " requestID=\"" + id + "\" statusCode=\"" + code +
               "\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" + body + "</" + element + ">";
    }
    // The query element and its first child of the last request.
    std::string LastQuery() const {
        // The marker continueOnError"> is 17 characters long, hence the 17 in the substring. The
        // cut ends before the first closing tag, leaving for example the opening query tag
        // followed by <ActiveStatus>All. At least one request must have been sent, since back()
        // needs a non-empty list.
        const std::string& text = processor->requests.back();
        auto from = text.find("continueOnError\">");
        auto to = text.find("</", from);
        return text.substr(from + 17, to - from - 17);
    }
    Terms terms;
};

// Without a kind the query asks for both, and the members keep the order of the reply. Positions
// start at 1 and names are found regardless of case. std::get throws if CastObject yields the
// other kind, so these lines check the type too.
TEST_F(TermsList, EachKindItsOwnQueryAndBothReadTogether) {
    processor->QueueReply(Reply(Rs("TermsQueryRs", "<DateDrivenTermsRet><ListID>D1</ListID><Name>EOM</Name>"
                                                   "<DayOfMonthDue>31</DayOfMonthDue></DateDrivenTermsRet>"
                                                   "<StandardTermsRet><ListID>S1</ListID><Name>Net 30</Name>"
                                                   "<StdDueDays>30</StdDueDays></StandardTermsRet>")));
    EXPECT_EQ(terms.GetAll(), 2);
    EXPECT_EQ(LastQuery(), "<TermsQueryRq requestID = \"1\"><ActiveStatus>All");
    EXPECT_EQ(std::get<std::shared_ptr<DateDrivenTerm>>(Terms::CastObject(terms.Item(1)))->DayOfMonthDue(), 31);
    EXPECT_EQ(std::get<std::shared_ptr<StandardTerm>>(Terms::CastObject(terms.Item("net 30")))->DueDays(), "30");
    // The calls are wrapped in lambdas so that a reply can be queued before each one runs. The
    // kind selects the query element, a limit is written first as MaxReturned, and null dates are
    // written as "None".
    const std::pair<std::function<void()>, std::string> typed[] = {
        {[&] { terms.GetActive(qbDateDrivenTerms); }, "<DateDrivenTermsQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly"},
        {[&] { terms.GetByNameRange("A", "B", qbStandardTerms, 5); }, "<StandardTermsQueryRq><MaxReturned>5"},
        {[&] { terms.GetByFullName("Net 60"); }, "<TermsQueryRq requestID = \"1\"><FullName>Net 60"},
        {[&] { terms.GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), 0, {}, qbStandardTerms); },
         "<TermsQueryRq><FromModifiedDate>None"},
    };
    for (const auto& [query, request] : typed) {
        processor->QueueReply(Reply(Rs("TermsQueryRs", "")));
        query();
        EXPECT_EQ(LastQuery(), request);
    }
    auto ship = std::make_shared<ShipMethod>();
    Raised cast = RaisedBy([&] { Terms::CastObject(ship); });
    EXPECT_EQ(cast.number, comNumber(0x80042710));
    EXPECT_EQ(cast.source, "Terms:CastObject");
    EXPECT_EQ(RaisedBy([&] { Terms::CastObject(nullptr); }).text, "Object specified is not a Term class");
}

// One member is loaded first to show which refusals leave the collection alone. The requests are
// then cleared, so the later emptiness check covers the refused calls only.
TEST_F(TermsList, BadKindsSendNothing) {
    processor->QueueReply(Reply(Rs("TermsQueryRs", "<StandardTermsRet><Name>Net 30</Name></StandardTermsRet>")));
    terms.GetAll();
    processor->requests.clear();
    EXPECT_EQ(RaisedBy([&] { terms.GetByNameRange("A", "B", static_cast<qbEnumTermsType>(3)); }).text,
              "Bad type in GetByType");
    // The two refusals differ: the name range checks the kind before it drops the members, while
    // GetAll has already emptied the collection when it raises.
    EXPECT_EQ(terms.Count(), 1);
    EXPECT_EQ(RaisedBy([&] { terms.GetAll(static_cast<qbEnumTermsType>(3)); }).number, comNumber(0x800403EB));
    EXPECT_EQ(terms.Count(), 0);
    // Deleting needs one definite kind; qbTerms, which stands for both, is refused before anything
    // is sent.
    Raised kind = RaisedBy([&] { terms.Delete("S1", qbTerms); });
    EXPECT_EQ(kind.number, comNumber(0x8004076C));
    EXPECT_EQ(kind.text, "Invalid terms type specified");
    EXPECT_TRUE(processor->requests.empty());
    // Replies are used in the order they are queued: the query's first, then the deletion's. The
    // deletion must be the last request sent.
    processor->QueueReply(Reply(Rs("TermsQueryRs", "")));
    processor->QueueReply(Reply(Rs("ListDelRs", "")));
    EXPECT_EQ(terms.Delete("S1", qbStandardTerms), 0);
    EXPECT_NE(processor->requests.back().find("<ListDelType>StandardTerms</ListDelType><ListID>S1</ListID>"),
              std::string::npos);
    processor->QueueReply(Reply(Rs("TermsQueryRs", "<ItemRet><Name>X</Name></ItemRet>")));
    EXPECT_EQ(RaisedBy([&] { terms.GetAll(); }).text, "Unknown Term");
}

TEST_F(TermsList, AddedTermsAndAnInvalidOneBeforeAValidOneIsStillReported) {
    // Adding is allowed only on a master collection; before IsMaster(true) it raises.
    EXPECT_EQ(RaisedBy([&] { terms.AddStandard("Net 30"); }).number, comNumber(0x800403FD));
    terms.IsMaster(true);
    // Adding does not validate, so the nameless term becomes a member and only the commit turns it
    // down.
    auto bad = terms.AddStandard("", true, 30);
    auto net = terms.AddStandard("Net 30", true, 30);
    EXPECT_EQ(net->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(net->DueDays(), "30");
    EXPECT_EQ(net->DiscountDays(), "0");
    // A pending member is found by name, regardless of case, without asking the processor; the
    // empty request list below confirms it.
    EXPECT_EQ(terms.GetByFullName("NET 30"), net);
    auto eom = terms.AddDateDriven("EOM", 31, false, 10, qv::Currency::fromRaw(20000), 5);
    EXPECT_EQ(eom->DueNextMonthDays(), 5);
    EXPECT_FALSE(eom->IsActive());
    EXPECT_TRUE(processor->requests.empty());
    plimbex::session().errorMode = false;
    // The reply ids are 2 and 3 because the nameless term is the first member. Each sent term
    // takes its ListID from the response with its own number.
    processor->QueueReply(Reply(Rs("StandardTermsAddRs", "<StandardTermsRet><ListID>S1</ListID><Name>Net 30</Name>"
                                                         "</StandardTermsRet>", "0", "2") +
                                Rs("DateDrivenTermsAddRs", "<DateDrivenTermsRet><ListID>D1</ListID><Name>EOM</Name>"
                                                           "</DateDrivenTermsRet>", "0", "3")));
    // The member without a name was not sent, and the commit says so.
    EXPECT_EQ(terms.Commit2(), 1);
    EXPECT_EQ(ErrorLines(*terms.Errors()),
              std::vector<std::string>{"800403F3||Indicated object failed validation.  Check object's errors for details."});
    EXPECT_EQ(bad->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(net->ListID(), "S1");
    EXPECT_EQ(eom->ListID(), "D1");
}

}  // namespace
