// The report request texts, compared whole, for the ten kinds at qbXML 2.0, 2.1 and 3.0; the
// setter checks, the date macros on a set clock, and the saved form read back.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/rptDescriptor.h"
#include "plimbex/reports/Report.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using plimbex::ComError;
using plimbex::comNumber;

// The version lives in the shared session, not in the Report, so it affects setters and request
// building from this call on.
void UseVersion(int major, int minor) {
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(major, minor);
}

// The result of fromParts is dereferenced without a check, so pass only real calendar dates.
// Leaving out the time gives midnight.
qv::DateValue AtTime(int y, int m, int d, int h = 0, int mi = 0) { return *qv::DateValue::fromParts(y, m, d, h, mi); }

// The session and the report clock are shared by the whole process, so this fixture resets them
// around each test to keep one test's version or date out of the next.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        modQBObjLib::EnsureStarted();
        // The session is replaced before the version is set; the other way round, the fresh state
        // would wipe out 3.0.
        plimbex::session() = plimbex::SessionState{};
        UseVersion(3, 0);
    }
    void TearDown() override {
        // SetClock is static, so a clock installed by one test would otherwise go on answering for
        // later ones.
        Report::SetClock(nullptr);
        plimbex::session() = plimbex::SessionState{};
    }
};

// One request test: the qbXML version, the calls that fill a new Report, and the complete text
// expected from SaveToXml. Because the text is compared whole, an element that should be left out
// is checked as strictly as one that should appear.
struct Case {
    const char* name;
    int major;
    int minor;
    std::function<void(Report&)> setUp;
    std::string request;
};

// GoogleTest finds this overload by argument lookup and prints the case name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReportRequest : public ReportTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReportRequest, IsWrittenExactly) {
    // This replaces the fixture's 3.0 and has to come before setUp, because some setters check the
    // version when they are called.
    UseVersion(GetParam().major, GetParam().minor);
    Report report;
    GetParam().setUp(report);
    EXPECT_EQ(report.SaveToXml(), GetParam().request);
}

// The twelve columns, in order, that a custom detail report writes when the caller has added none.
// The counts of 12 in the later tests refer to this list.
const std::string kDefaultColumns =
    "<IncludeColumn>TxnType</IncludeColumn><IncludeColumn>Date</IncludeColumn><IncludeColumn>TxnNumber</IncludeColumn>"
    "<IncludeColumn>Name</IncludeColumn><IncludeColumn>Memo</IncludeColumn><IncludeColumn>Account</IncludeColumn>"
    "<IncludeColumn>Class</IncludeColumn><IncludeColumn>ClearedStatus</IncludeColumn>"
    "<IncludeColumn>SplitAccount</IncludeColumn><IncludeColumn>Debit</IncludeColumn><IncludeColumn>Credit</IncludeColumn>"
    "<IncludeColumn>OpenBalance</IncludeColumn>";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReportRequest,
    ::testing::Values(
        Case{"ProfitAndLossLastMonth21", 2, 1,
                    [](Report& r) {
                        // The report code decides two things at once: 52 selects the
                        // GeneralSummary request element and the word ProfitAndLossStandard inside
                        // it.
                        r.SetBaseReport(static_cast<qbEnumReports>(52));
                        r.SetDateMacro(DateMacroLastMonth);
                        r.SetBasis("Accrual");
                    },
                    "<GeneralSummaryReportQueryRq><GeneralSummaryReportType>ProfitAndLossStandard</GeneralSummaryReportType>"
                    "<ReportDateMacro>LastMonth</ReportDateMacro><ReportBasis>Accrual</ReportBasis>"
                    "</GeneralSummaryReportQueryRq>"},
        Case{"NoBasisBelow21", 2, 0,
                    [](Report& r) {
                        r.SetBaseReport(static_cast<qbEnumReports>(52));
                        r.SetDateMacro(DateMacroLastMonth);
                        // The setter accepts a basis at 2.0, but the writer leaves ReportBasis out
                        // below 2.1, so the expected text ends after the date macro.
                        r.SetBasis("cash");
                    },
                    "<GeneralSummaryReportQueryRq><GeneralSummaryReportType>ProfitAndLossStandard</GeneralSummaryReportType>"
                    "<ReportDateMacro>LastMonth</ReportDateMacro></GeneralSummaryReportQueryRq>"},
        Case{"BudgetWritesOnlyItsOwnFields", 3, 0,
                    [](Report& r) {
                        // A budget report has its own short set of fields. The basis, date macro,
                        // account option and class filter set below are accepted by the Report but
                        // never reach the text. FiscalYear is written as 2003 although no year is
                        // set here.
                        r.SetBaseReport(static_cast<qbEnumReports>(75));
                        // This flag is written as 1, whereas the job report's subcolumn flag is
                        // written as the word true.
                        r.SetDisplayReport(true);
                        r.SetBudgetCriterion(static_cast<qbEnumReportBudgetCriterion>(2));
                        r.SetBudgetSummarizeRowsBy(static_cast<qbEnumReportBudgetSummarizeRowsBy>(3));
                        r.SetBasis("Cash");
                        r.SetDateMacro(DateMacroThisWeek);
                        r.SetInUseAccountsOnly(true);
                        r.Filters().ClassFilter().FullNames().Add("East");
                    },
                    "<BudgetSummaryReportQueryRq><BudgetSummaryReportType>ProfitAndLossBudgetOverview"
                    "</BudgetSummaryReportType><DisplayReport>1</DisplayReport><FiscalYear>2003</FiscalYear>"
                    "<BudgetCriterion>AccountsAndClasses</BudgetCriterion><SummarizeBudgetRowsBy>Customer"
                    "</SummarizeBudgetRowsBy></BudgetSummaryReportQueryRq>"},
        Case{"BudgetYearAndColumns", 2, 0,
                    [](Report& r) {
                        r.SetBaseReport(static_cast<qbEnumReports>(73));
                        // A year that has been set replaces the 2003 seen in the previous case.
                        // Summarizing by columns is written here, and the row element is absent
                        // because no row choice was made.
                        r.SetBudgetFiscalYear(2005);
                        r.SetBudgetSummarizeColumnsBy(static_cast<qbEnumReportBudgetSummarizeColsBy>(1));
                    },
                    "<BudgetSummaryReportQueryRq><BudgetSummaryReportType>BalanceSheetBudgetOverview"
                    "</BudgetSummaryReportType><FiscalYear>2005</FiscalYear><SummarizeBudgetColumnsBy>Date"
                    "</SummarizeBudgetColumnsBy></BudgetSummaryReportQueryRq>"},
        Case{"CustomDetailDefaults30", 3, 0,
                    [](Report& r) {
                        // With no row summary and no columns chosen, the writer fills in TotalOnly
                        // and the twelve default columns. ACCRUAL comes out as Accrual because the
                        // setter stores one fixed spelling. The calendar is not written for this
                        // kind.
                        r.SetBaseReport(static_cast<qbEnumReports>(88));
                        r.SetDetailLevelFilter(static_cast<qbEnumReportDetailLevelFilter>(2));
                        r.SetPostingStatusFilter(static_cast<qbEnumReportPostingStatusFilter>(3));
                        r.SetBasis("ACCRUAL");
                        r.SetReportCalendar(static_cast<qbEnumReportCalendar>(1));
                    },
                    ("<CustomDetailReportQueryRq><CustomDetailReportType>CustomTxnDetail</CustomDetailReportType>"
                     "<ReportDetailLevelFilter>SummaryOnly</ReportDetailLevelFilter>"
                     "<ReportPostingStatusFilter>Posting</ReportPostingStatusFilter>"
                     "<SummarizeRowsBy>TotalOnly</SummarizeRowsBy>" +
                     kDefaultColumns + "<ReportBasis>Accrual</ReportBasis></CustomDetailReportQueryRq>")},
        Case{"CustomSummaryDefaults", 2, 1,
                    [](Report& r) { r.SetBaseReport(static_cast<qbEnumReports>(89)); },
                    "<CustomSummaryReportQueryRq><CustomSummaryReportType>CustomSummary</CustomSummaryReportType>"
                    "<SummarizeColumnsBy>TotalOnly</SummarizeColumnsBy><SummarizeRowsBy>IncomeStatement"
                    "</SummarizeRowsBy></CustomSummaryReportQueryRq>"},
        Case{"AgingPeriodAndOptions", 3, 0,
                    [](Report& r) {
                        // Aging reports write the account option and the open balance date but
                        // skip the basis, row choice and subcolumns set here.
                        r.SetBaseReport(static_cast<qbEnumReports>(35));
                        r.SetEndDate(AtTime(2003, 1, 31));
                        // The custom macro makes the writer use a ReportPeriod with explicit dates
                        // instead of a ReportDateMacro element. No start date was set, so the from
                        // side is written as None.
                        r.SetDateMacro(DateMacroCustom);
                        r.SetInUseAccountsOnly(true);
                        r.SetBalanceAsOfReportEndDate(true);
                        r.SetBasis("Cash");
                        r.SetReturnRows(static_cast<qbEnumReportReturnRowCol>(1));
                        r.SetIncludeSubColumns(true);
                    },
                    "<AgingReportQueryRq><AgingReportType>ARAgingDetail</AgingReportType><ReportPeriod>"
                    "<FromReportDate>None</FromReportDate><ToReportDate>2003-01-31</ToReportDate></ReportPeriod>"
                    "<IncludeAccounts>InUse</IncludeAccounts><ReportOpenBalanceAsOf>ReportEndDate"
                    "</ReportOpenBalanceAsOf></AgingReportQueryRq>"},
        Case{"JobSummaryOptions", 3, 0,
                    [](Report& r) {
                        // Job reports take the column summary, subcolumns, calendar, and the row
                        // and column choices. The row summary, posting status, account option and
                        // basis are set too, to show that they are dropped.
                        r.SetBaseReport(static_cast<qbEnumReports>(64));
                        r.SetDateMacro(DateMacroAll);
                        // Code 23 is written as TotalOnly, the same code that the custom detail
                        // report later reports as its default row summary.
                        r.SetSummarizeColumnsBy(static_cast<qbEnumReportColSortFields>(23));
                        r.SetSummarizeRowsBy(static_cast<qbEnumReportColSortFields>(10));
                        r.SetIncludeSubColumns(true);
                        r.SetReportCalendar(static_cast<qbEnumReportCalendar>(2));
                        r.SetReturnRows(static_cast<qbEnumReportReturnRowCol>(2));
                        r.SetReturnColumns(static_cast<qbEnumReportReturnRowCol>(3));
                        r.SetPostingStatusFilter(static_cast<qbEnumReportPostingStatusFilter>(1));
                        r.SetInUseAccountsOnly(true);
                        r.SetBasis("Accrual");
                    },
                    "<JobReportQueryRq><JobReportType>JobEstimatesVsActualsSummary</JobReportType>"
                    "<ReportDateMacro>All</ReportDateMacro><SummarizeColumnsBy>TotalOnly</SummarizeColumnsBy>"
                    "<IncludeSubcolumns>true</IncludeSubcolumns><ReportCalendar>CalendarYear</ReportCalendar>"
                    "<ReturnRows>NonZero</ReturnRows><ReturnCols>All</ReturnCols></JobReportQueryRq>"},
        Case{"NoDateAllowed", 2, 1,
                    [](Report& r) {
                        // This report takes no date at all, so the macro set on the next line
                        // leaves no trace in the request.
                        r.SetBaseReport(static_cast<qbEnumReports>(48));
                        r.SetDateMacro(DateMacroToday);
                    },
                    "<GeneralSummaryReportQueryRq><GeneralSummaryReportType>PhysicalInventoryWorksheet"
                    "</GeneralSummaryReportType></GeneralSummaryReportQueryRq>"},
        Case{"TimeAndPayroll", 2, 1,
                    [](Report& r) {
                        // At 2.1 a time report does write the basis, unlike the two payroll cases
                        // that follow, which drop it even at 3.0.
                        r.SetBaseReport(static_cast<qbEnumReports>(69));
                        r.SetBasis("Cash");
                    },
                    "<TimeReportQueryRq><TimeReportType>TimeByItem</TimeReportType><ReportBasis>Cash</ReportBasis>"
                    "</TimeReportQueryRq>"},
        Case{"PayrollDetailNoBasis", 3, 0,
                    [](Report& r) {
                        r.SetBaseReport(static_cast<qbEnumReports>(81));
                        r.SetBasis("Cash");
                        // Two columns are added but a single IncludeColumn is expected. A column
                        // that does not fit this payroll report is passed over silently, while the
                        // UnsupportedColumn case below expects an error for code 0 on a custom
                        // detail report.
                        r.ColumnHeaders().Add(11);
                        r.ColumnHeaders().Add(8);
                    },
                    "<PayrollDetailReportQueryRq><PayrollDetailReportType>PayrollTransactionDetail"
                    "</PayrollDetailReportType><IncludeColumn>Amount</IncludeColumn></PayrollDetailReportQueryRq>"},
        Case{"PayrollSummary", 3, 0,
                    [](Report& r) {
                        // As in the payroll detail case, the basis is accepted by the setter and
                        // left out of the text.
                        r.SetBaseReport(static_cast<qbEnumReports>(85));
                        r.SetBasis("Cash");
                    },
                    "<PayrollSummaryReportQueryRq><PayrollSummaryReportType>PayrollSummary</PayrollSummaryReportType>"
                    "</PayrollSummaryReportQueryRq>"},
        Case{"FiltersInOrder", 2, 0,
                    [](Report& r) {
                        // The filters are written in a fixed order: account, entity, item, class,
                        // transaction types. Each also has rules of its own, which the calls below
                        // bring out.
                        r.SetBaseReport(static_cast<qbEnumReports>(9));
                        rptFilters& f = r.Filters();
                        // A type filter wins over names: Checking is added on the next line, yet
                        // only AccountTypeFilter is written.
                        f.AccountFilter().SetTypeFilter(1);
                        f.AccountFilter().FullNames().Add("Checking");
                        // The flag changes the element names to FullNameWithChildren and
                        // ListIDWithChildren. One full name and one id together are accepted,
                        // whereas two ids are refused in the TwoNamesWithChildren case. The
                        // ampersand in the name is escaped on writing.
                        f.EntityFilter().SetWithChildren(true);
                        f.EntityFilter().FullNames().Add("Smith & Sons");
                        f.EntityFilter().ListIds().Add("80-1");
                        f.ItemFilter().SetTypeFilter(1);
                        // Without the children flag several names are allowed. They keep the order
                        // in which they were added, with full names written before ids.
                        f.ClassFilter().FullNames().Add("East");
                        f.ClassFilter().FullNames().Add("West");
                        f.ClassFilter().ListIds().Add("20-1");
                        // A repeated transaction type is written twice, not merged.
                        f.TxnTypes().Add(3);
                        f.TxnTypes().Add(3);
                    },
                    "<GeneralDetailReportQueryRq><GeneralDetailReportType>GeneralLedger</GeneralDetailReportType>"
                    "<ReportAccountFilter><AccountTypeFilter>AccountsPayable</AccountTypeFilter></ReportAccountFilter>"
                    "<ReportEntityFilter><FullNameWithChildren>Smith &amp; Sons</FullNameWithChildren>"
                    "<ListIDWithChildren>80-1</ListIDWithChildren></ReportEntityFilter><ReportItemFilter>"
                    "<ItemTypeFilter>Service</ItemTypeFilter></ReportItemFilter><ReportClassFilter><FullName>East"
                    "</FullName><FullName>West</FullName><ListID>20-1</ListID></ReportClassFilter>"
                    "<ReportTxnTypeFilter><TxnTypeFilter>BillPaymentCheck</TxnTypeFilter><TxnTypeFilter>"
                    "BillPaymentCheck</TxnTypeFilter></ReportTxnTypeFilter></GeneralDetailReportQueryRq>"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// SaveToXml is not a pure read. It clears the row limit and the result rows, and it stores in the
// Report the defaults it picked.
TEST_F(ReportTest, BuildingResetsTheCountsAndKeepsTheDefaultsItChose) {
    Report report;
    report.SetBaseReport(static_cast<qbEnumReports>(88));
    report.SetMaxRows(5);
    report.ReportRows().Add();
    const std::string first = report.SaveToXml();
    EXPECT_EQ(report.MaxRows(), 0);
    EXPECT_EQ(report.ReportRows().Count(), 0);
    // The defaults count as user-set columns once they are added. The second SaveToXml therefore
    // finds twelve columns already chosen and returns the same text instead of adding twelve more.
    EXPECT_TRUE(report.ColumnHeaders().UserSet());
    EXPECT_EQ(report.ColumnHeaders().Count(), 12);
    EXPECT_EQ(report.SummarizeRowsBy(), 23);
    EXPECT_EQ(report.SaveToXml(), first);  // the defaults are added once
    EXPECT_EQ(report.ColumnHeaders().Count(), 12);
}

// One refused use: the calls to make, the error number expected, and its description. An empty
// description means that only the number is compared.
struct FailureCase {
    const char* name;
    std::function<void(Report&)> act;
    std::uint32_t number;
    const char* description;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReportFailure : public ReportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReportFailure, IsRaisedWithItsNumber) {
    Report report;
    try {
        GetParam().act(report);
        // Reached only when act raises nothing. An exception of another type passes the catch
        // below and is reported by GoogleTest as a failure of its own.
        FAIL() << "no error";
    } catch (const ComError& e) {
        // The full 32-bit value is compared, so a case may expect a COM-style code such as
        // 0x80040A29 or a small plain number such as 5 or 91.
        EXPECT_EQ(e.hresult(), GetParam().number);
        if (*GetParam().description) {
            EXPECT_EQ(e.description(), GetParam().description);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFailure,
    ::testing::Values(
        FailureCase{"NoBaseReport", [](Report& r) { r.SaveToXml(); }, 0x80040A29u, "Invalid BaseReport property."},
        FailureCase{"BeyondTheCatalogue",
                    [](Report& r) {
                        // Code 90 has no catalogue entry, so it gives error 5, which differs from
                        // the error for a report that was never chosen.
                        r.SetBaseReport(static_cast<qbEnumReports>(90));
                        r.SaveToXml();
                    },
                    5u, ""},
        FailureCase{"TwoNamesWithChildren",
                    [](Report& r) {
                        r.SetBaseReport(static_cast<qbEnumReports>(9));
                        // The flag permits one id per filter. Adding the second is allowed, and
                        // the conflict surfaces only when the request is built.
                        r.Filters().AccountFilter().SetWithChildren(true);
                        r.Filters().AccountFilter().ListIds().Add("1");
                        r.Filters().AccountFilter().ListIds().Add("2");
                        r.SaveToXml();
                    },
                    0x80040640u, "If WithChildren is specified only one name is allowed"},
        FailureCase{"UnknownMacro",
                    [](Report& r) {
                        r.SetBaseReport(static_cast<qbEnumReports>(52));
                        // The setter stores 26 without complaint, as
                        // MacrosWithoutArithmeticKeepTheDates also shows. The error comes from
                        // SaveToXml, which has no word to write for it.
                        r.SetDateMacro(static_cast<qbEnumReportDateMacro>(26));
                        r.SaveToXml();
                    },
                    0x800403EFu, "An invalid enumeration value was supplied."},
        FailureCase{"UnsupportedColumn",
                    [](Report& r) {
                        r.SetBaseReport(static_cast<qbEnumReports>(88));
                        r.ColumnHeaders().Add(0);
                        r.SaveToXml();
                    },
                    0x800403EFu, ""},
        FailureCase{"LowerCaseNone", [](Report& r) { r.SetBasis("none"); }, 0x80040A2Au,
                    "Basis must be Cash or Accural"},
        FailureCase{"DetailLevelBelow30",
                    [](Report& r) {
                        // The fixture starts each test at 3.0, so the version is lowered here,
                        // before the setter that checks it.
                        UseVersion(2, 1);
                        r.SetDetailLevelFilter(static_cast<qbEnumReportDetailLevelFilter>(1));
                    },
                    0x800403EDu, "The version of QuickBooks you are running does not support this feature."},
        FailureCase{"SavedUnknownMacro", [](Report& r) { r.LoadFromXml("<X><ReportDateMacro>Soon</ReportDateMacro></X>"); },
                    0x800403F0u, "An invalid enumeration string was supplied."},
        FailureCase{"SavedUnknownReport",
                    [](Report& r) {
                        // An unknown word in saved text gives 0x800403F0, one above the 0x800403EF
                        // used for an unknown numeric code.
                        r.LoadFromXml("<X><CustomDetailReportType>TransactionDetail</CustomDetailReportType></X>");
                    },
                    0x800403F0u, ""},
        FailureCase{"SavedTextNotXml", [](Report& r) { r.LoadFromXml("<X><Y></X>"); }, 91u, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, BasisSetterStoresTheTwoSpellingsAndKeepsItsValueOnRefusal) {
    Report report;
    // Cash and Accrual are accepted in other letter cases and stored in one spelling. None and the
    // empty string both clear the basis. None itself must match exactly: the LowerCaseNone case
    // shows that none is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"cash", "Cash"}, {"ACCRUAL", "Accrual"}, {"None", ""}, {"Cash", "Cash"}, {"", ""}};
    for (const auto& [given, stored] : cases) {
        report.SetBasis(given);
        EXPECT_EQ(report.Basis(), stored) << given;
    }
    report.SetBasis("Cash");
    // The check runs before the assignment, so a refused word leaves the earlier Cash in place.
    EXPECT_THROW(report.SetBasis("Both"), ComError);
    EXPECT_EQ(report.Basis(), "Cash");
    // The version check likewise comes before the store: at 2.0 the call raises an error and the
    // filter stays 0.
    UseVersion(2, 0);
    EXPECT_THROW(report.SetPostingStatusFilter(static_cast<qbEnumReportPostingStatusFilter>(2)), ComError);
    EXPECT_EQ(report.PostingStatusFilter(), 0);
}

// One date macro on one day. The table below covers codes 2 to 24, with extra rows where a month,
// quarter or year boundary changes the result.
struct MacroCase {
    qv::DateValue now;
    int macro;
    // Weeks run from Sunday to Saturday, so Wednesday 15 January gives a start of 12 January for
    // macro 3, while Sunday 19 January starts its own week.
    qv::DateValue start;
    // The to-date macros end at the clock's own moment. Macro 5 ends on the last day of the month
    // instead, for example 28 February when the clock says 10 February.
    qv::DateValue end;
};

void PrintTo(const MacroCase& c, std::ostream* os) { *os << "macro " << c.macro << " on " << c.now.toIso(); }

class DateMacro : public ReportTest, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(DateMacro, SetsThePeriodFromTheClock) {
    const qv::DateValue now = GetParam().now;
    // The clock has to be in place before SetDateMacro, because the period is worked out inside
    // that setter and not when the dates are read.
    Report::SetClock([now] { return now; });
    Report report;
    report.SetDateMacro(static_cast<qbEnumReportDateMacro>(GetParam().macro));
    EXPECT_EQ(report.DateMacro(), GetParam().macro);
    EXPECT_EQ(report.StartDate().toIso(), GetParam().start.toIso());
    EXPECT_EQ(report.EndDate().toIso(), GetParam().end.toIso());
}

// 15 January 2003 is a Wednesday; 19 January 2003 a Sunday.
const qv::DateValue kWed = AtTime(2003, 1, 15, 10, 30);

// Stepping across a boundary must carry or shorten. Macro 16 in January gives October to December
// of the year before, and macro 23 in November gives the first quarter of 2004. Macro 14 on 31
// March gives 1 to 28 February, though February has no 31st. Macro 21 runs from tomorrow to 29
// days ahead: 15 + 29 = 44, less January's 31 days, is 13 February.
INSTANTIATE_TEST_SUITE_P(
    Macros, DateMacro,
    ::testing::Values(
        MacroCase{kWed, 2, kWed, kWed},
        MacroCase{kWed, 3, AtTime(2003, 1, 12, 10, 30), AtTime(2003, 1, 18, 10, 30)},
        MacroCase{AtTime(2003, 1, 19, 8, 0), 3, AtTime(2003, 1, 19, 8, 0), AtTime(2003, 1, 25, 8, 0)},
        MacroCase{kWed, 4, AtTime(2003, 1, 12, 10, 30), kWed},
        MacroCase{kWed, 5, AtTime(2003, 1, 1), AtTime(2003, 1, 31)},
        MacroCase{AtTime(2003, 2, 10), 5, AtTime(2003, 2, 1), AtTime(2003, 2, 28)},
        MacroCase{kWed, 6, AtTime(2003, 1, 1), kWed},
        MacroCase{AtTime(2003, 8, 20), 7, AtTime(2003, 7, 1), AtTime(2003, 9, 30)},
        MacroCase{AtTime(2003, 8, 20, 9, 0), 8, AtTime(2003, 7, 1), AtTime(2003, 8, 20, 9, 0)},
        MacroCase{kWed, 9, AtTime(2003, 1, 1), AtTime(2003, 12, 31)},
        MacroCase{kWed, 10, AtTime(2003, 1, 1), kWed},
        MacroCase{kWed, 11, AtTime(2003, 1, 14, 10, 30), AtTime(2003, 1, 14, 10, 30)},
        MacroCase{kWed, 12, AtTime(2003, 1, 5, 10, 30), AtTime(2003, 1, 11, 10, 30)},
        MacroCase{kWed, 13, AtTime(2003, 1, 5, 10, 30), kWed},
        MacroCase{kWed, 14, AtTime(2002, 12, 1, 10, 30), AtTime(2002, 12, 31, 10, 30)},
        MacroCase{AtTime(2003, 3, 31), 14, AtTime(2003, 2, 1), AtTime(2003, 2, 28)},
        MacroCase{kWed, 15, AtTime(2002, 12, 1, 10, 30), kWed},
        MacroCase{kWed, 16, AtTime(2002, 10, 1), AtTime(2002, 12, 31)},
        MacroCase{AtTime(2003, 5, 2), 16, AtTime(2003, 1, 1), AtTime(2003, 3, 31)},
        MacroCase{kWed, 17, AtTime(2002, 10, 1), kWed},
        MacroCase{kWed, 18, AtTime(2002, 1, 1), AtTime(2002, 12, 31)},
        MacroCase{kWed, 19, AtTime(2002, 1, 1), kWed},
        MacroCase{kWed, 20, AtTime(2003, 1, 19, 10, 30), AtTime(2003, 1, 25, 10, 30)},
        MacroCase{kWed, 21, AtTime(2003, 1, 16, 10, 30), AtTime(2003, 2, 13, 10, 30)},
        MacroCase{AtTime(2003, 1, 31), 22, AtTime(2003, 2, 1), AtTime(2003, 2, 28)},
        MacroCase{kWed, 23, AtTime(2003, 4, 1), AtTime(2003, 6, 30)},
        MacroCase{AtTime(2003, 11, 5), 23, AtTime(2004, 1, 1), AtTime(2004, 3, 31)},
        MacroCase{kWed, 24, AtTime(2004, 1, 1), AtTime(2004, 12, 31)}));

TEST_F(ReportTest, MacrosWithoutArithmeticKeepTheDates) {
    Report::SetClock([] { return kWed; });
    // Code 25 and the values outside the table, 0, 1, 26 and -1, go through the setter without an
    // error and without touching the period.
    for (int macro : {0, 1, 25, 26, -1}) {
        Report report;
        // The dates are set before the macro; set afterwards, they would hide any change the macro
        // made.
        report.SetStartDate(AtTime(2001, 5, 6));
        report.SetEndDate(AtTime(2001, 6, 7));
        report.SetDateMacro(static_cast<qbEnumReportDateMacro>(macro));
        EXPECT_EQ(report.StartDate(), AtTime(2001, 5, 6)) << macro;
        EXPECT_EQ(report.EndDate(), AtTime(2001, 6, 7)) << macro;
    }
}

// A round trip: a filled report is saved, loaded into another report that already holds other
// values, and saved again to the same text.
TEST_F(ReportTest, SavedRequestRestoresTheFieldsItNames) {
    Report::SetClock([] { return kWed; });
    Report saved;
    saved.SetBaseReport(static_cast<qbEnumReports>(88));
    saved.SetStartDate(AtTime(2003, 1, 1));
    saved.SetEndDate(AtTime(2003, 3, 31));
    // The custom macro keeps the two dates above and has them saved as an explicit period, so
    // loading does not depend on the clock.
    saved.SetDateMacro(DateMacroCustom);
    saved.Filters().AccountFilter().SetWithChildren(true);
    saved.Filters().AccountFilter().ListIds().Add("10-1");
    saved.Filters().EntityFilter().SetTypeFilter(4);
    saved.Filters().TxnTypes().Add(2);
    saved.SetPostingStatusFilter(static_cast<qbEnumReportPostingStatusFilter>(3));
    saved.SetInUseAccountsOnly(true);
    saved.SetBalanceAsOfReportEndDate(true);
    saved.SetBasis("Cash");
    const std::string text = saved.SaveToXml();

    // The saved text is tried bare, after an XML declaration and after a comment, since the loader
    // must still find the request element behind whatever leads it.
    for (const std::string& lead : {std::string(), std::string("<?xml version=\"1.0\" ?>"), std::string("<!-- saved -->")}) {
        Report loaded;
        // These values are planted to tell apart what loading clears from what it leaves alone.
        loaded.SetDisplayReport(true);
        loaded.SetReportCalendar(static_cast<qbEnumReportCalendar>(3));
        loaded.Filters().ClassFilter().FullNames().Add("Old");
        loaded.LoadFromXml(lead + text);
        // Loading empties the filters first, so the old class name goes even though the saved text
        // has no class filter.
        EXPECT_EQ(loaded.Filters().ClassFilter().FullNames().Count(), 0);
        EXPECT_EQ(loaded.BaseReport(), 88);
        EXPECT_EQ(loaded.DateMacro(), DateMacroCustom);
        EXPECT_EQ(loaded.StartDate(), AtTime(2003, 1, 1));
        EXPECT_EQ(loaded.EndDate(), AtTime(2003, 3, 31));
        EXPECT_TRUE(loaded.Filters().AccountFilter().WithChildren());
        EXPECT_EQ(loaded.Filters().AccountFilter().ListIds().Item(1), "10-1");
        EXPECT_EQ(loaded.Filters().EntityFilter().TypeFilter(), 4);
        EXPECT_EQ(loaded.Filters().TxnTypes().Count(), 1);
        EXPECT_EQ(loaded.PostingStatusFilter(), 3);
        // No row summary was set before saving. The 23 and the twelve columns are the defaults
        // that SaveToXml wrote out, now read back as ordinary choices.
        EXPECT_EQ(loaded.SummarizeRowsBy(), 23);
        EXPECT_EQ(loaded.ColumnHeaders().Count(), 12);
        EXPECT_TRUE(loaded.ColumnHeaders().UserSet());
        EXPECT_TRUE(loaded.InUseAccountsOnly());
        EXPECT_TRUE(loaded.BalanceAsOfReportEndDate());
        EXPECT_EQ(loaded.Basis(), "Cash");
        EXPECT_TRUE(loaded.DisplayReport());       // not part of the saved form
        EXPECT_EQ(loaded.ReportCalendar(), 3);
        // A true DisplayReport would add an element and break the comparison. The calendar can
        // stay at 3 because custom detail reports do not write it.
        loaded.SetDisplayReport(false);
        EXPECT_EQ(loaded.SaveToXml(), text) << lead;
    }
}

// A saved macro is stored as a word, not as dates, so the period is worked out again from the
// clock when the text is loaded.
TEST_F(ReportTest, SavedMacroIsComputedOnTheDayOfLoading) {
    Report::SetClock([] { return kWed; });
    Report loaded;
    loaded.LoadFromXml(
        "<GeneralSummaryReportQueryRq><GeneralSummaryReportType>TrialBalance</GeneralSummaryReportType>"
        "<ReportDateMacro>ThisMonth</ReportDateMacro><ReturnRows>All</ReturnRows>"
        "<IncludeAccounts>All</IncludeAccounts><ReportBasis>Both</ReportBasis></GeneralSummaryReportQueryRq>");
    EXPECT_EQ(loaded.BaseReport(), 61);
    EXPECT_EQ(loaded.DateMacro(), DateMacroThisMonth);
    // ThisMonth on 15 January 2003 starts on 1 January, although the text itself names no date.
    EXPECT_EQ(loaded.StartDate(), AtTime(2003, 1, 1));
    // The word All is read per element: for ReturnRows it becomes code 3, while for
    // IncludeAccounts it leaves the in-use flag off.
    EXPECT_EQ(loaded.ReturnRows(), 3);
    EXPECT_FALSE(loaded.InUseAccountsOnly());
    EXPECT_EQ(loaded.Basis(), "Both");  // loaded without the setter's check, written unchanged
}

// Saving needs the word for a code and loading needs the code for a word, so each pair is checked
// in both directions.
TEST_F(ReportTest, CatalogueWordsMapBothWays) {
    const auto table = modQBObjLib::EnumTable(pweReport);
    const std::tuple<int, const char*> cases[] = {{17, "OpenPOs"}, {52, "ProfitAndLossStandard"}, {88, "CustomTxnDetail"},
                                                  {61, "TrialBalance"}};
    for (const auto& [code, word] : cases) {
        // The table hands out entries by a more general type; the cast reaches the report
        // descriptor, which holds the word.
        auto entry = std::dynamic_pointer_cast<const rptDescriptor>(table->Item(code));
        // ASSERT leaves the test at once when the cast fails, so the next line never goes through
        // a null pointer.
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->ReportTypeTag(), word);
        EXPECT_EQ(modQBObjLib::EnumCodeByXMLTag(word, pweReport), code);
    }
}

}  // namespace
