// Running a report against the scripted processor: the request sent, the retry on 3151, the
// answer read into headers and rows, and the row levels and group paths of both methods.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/reports/Report.h"
#include "plimbex/reports/tests/EntriesSession.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;

// Puts the body into a summary report response with the given status. The severity stays "Info"
// for refusal codes too, so the cases differ only in code, message and body. The message goes into
// the attribute as it is, so it must hold no quotes, ampersands or angle brackets.
std::string ReportReply(const std::string& code, const std::string& message, const std::string& body) {
    return Reply("<GeneralSummaryReportQueryRs requestID=\"1\" statusMessage=\"" + message +
                 "\" statusSeverity=\"Info\" statusCode=\"" + code + "\">" + body + "</GeneralSummaryReportQueryRs>");
}

// The caption is not escaped. The rowNumber is 1 for every row made by these helpers, so a test
// that uses them has to tell rows apart by their place in the answer.
std::string Text(const std::string& caption) { return "<TextRow rowNumber=\"1\" value=\"" + caption + "\"/>"; }
// The kind names both the opening and the closing tag, and the caption becomes the single cell:
// Cells("DataRow", "Sales") gives a DataRow holding one ColData with colID 1 and value "Sales".
std::string Cells(const char* kind, const std::string& caption) {
    return std::string("<") + kind + " rowNumber=\"1\"><ColData colID=\"1\" value=\"" + caption + "\"/></" + kind + ">";
}
std::string Data(const std::string& caption) { return Cells("DataRow", caption); }
std::string Total(const std::string& caption) { return Cells("TotalRow", caption); }
std::string Subtotal(const std::string& caption) { return Cells("SubtotalRow", caption); }
// A data row that carries its place in the outline as RowData, with levels parted by colons. Its
// cell is a fixed "x", so a level that differs between two such rows can only come from the path.
std::string PathRow(const std::string& path) {
    return "<DataRow rowNumber=\"1\"><RowData rowType=\"name\" value=\"" + path + "\"/><ColData colID=\"1\" value=\"x\"/></DataRow>";
}

// Starts each test with a fresh report of base type 52 at version 2.1. Tests that need another
// base type set it again before they refresh.
class ReportRun : public plimbex::test::EntriesSession {
protected:
    void SetUp() override {
        // The inherited set-up runs before Version and the report are used, because the session
        // they work in comes from that base class.
        EntriesSession::SetUp();
        Version(2, 1);
        // The request test below expects type 52 to be written as ProfitAndLossStandard.
        report.SetBaseReport(static_cast<qbEnumReports>(52));
    }
    // Queues one successful answer holding only report data. It has to be called before Refresh,
    // since the scripted processor replies from what is already queued.
    void Answer(const std::string& rows) { processor->QueueReply(ReportReply("0", "Status OK", "<ReportRet><ReportData>" + rows + "</ReportData></ReportRet>")); }

    Report report;
};

// Follows one report through a whole run: settings into the request, then the answer into the
// title fields, the column headers and the rows. The answer's row numbers, column ids and
// positions all differ, so a mix-up between them shows.
TEST_F(ReportRun, SendsTheRequestAndReadsTheAnswer) {
    report.SetDateMacro(DateMacroLastMonth);
    report.SetBasis("Accrual");
    // Adding a header by hand sets the UserSet flag checked further down. The expected request has
    // no element for this column.
    report.ColumnHeaders().Add(8);
    // The answer holds several edge cases: a basis in lower case, a ColTitle without a value, an
    // unknown element before the data, a cell without a value and a total row without a number.
    processor->QueueReply(ReportReply(
        "0", "Status OK",
        "<ReportRet><ReportTitle>Profit &amp; Loss</ReportTitle><ReportSubtitle>January 2003</ReportSubtitle>"
        "<ReportBasis>cash</ReportBasis><NumRows>3</NumRows><NumColumns>2</NumColumns><NumColTitleRows>2</NumColTitleRows>"
        "<ColDesc colID=\"1\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\"/><ColType>Label</ColType></ColDesc>"
        "<ColDesc colID=\"3\" dataType=\"AMTTYPE\"><ColTitle titleRow=\"1\" value=\"Jan\"/>"
        "<ColTitle titleRow=\"2\" value=\"2003\"/><ColType>Amount</ColType></ColDesc>"
        "<Unknown/><ReportData><TextRow rowNumber=\"9\" value=\"Income\"/>"
        "<DataRow rowNumber=\"7\"><RowData rowType=\"account\" value=\"Sales\"/><ColData colID=\"1\" value=\"Sales\"/>"
        "<ColData colID=\"3\" value=\"120.00\" dataType=\"AMTTYPE\"/><ColData colID=\"4\"/></DataRow>"
        "<TotalRow><ColData colID=\"1\" value=\"Total Income\"/></TotalRow></ReportData></ReportRet>"));
    std::string replyText;
    EXPECT_EQ(report.Refresh2(replyText), 0);

    ASSERT_EQ(processor->requests.size(), 1u);
    // The body is compared whole, so an extra element or another order fails as well as a missing
    // one.
    EXPECT_EQ(processor->LastBody(),
              "<GeneralSummaryReportQueryRq><GeneralSummaryReportType>ProfitAndLossStandard</GeneralSummaryReportType>"
              "<ReportDateMacro>LastMonth</ReportDateMacro><ReportBasis>Accrual</ReportBasis>"
              "</GeneralSummaryReportQueryRq>");
    // The reply text is handed back as received, with the ampersand still escaped, while Title on
    // the next line gives it decoded.
    EXPECT_NE(replyText.find("<ReportTitle>Profit &amp; Loss</ReportTitle>"), std::string::npos);
    EXPECT_EQ(report.Title(), "Profit & Loss");
    EXPECT_EQ(report.Subtitle(), "January 2003");
    EXPECT_EQ(report.Basis(), "Cash");
    EXPECT_EQ(report.MaxRows(), 3);
    EXPECT_EQ(report.MaxColumns(), 2);
    EXPECT_EQ(report.ColumnTitleRows(), 2);

    rptColumnHeaders& headers = report.ColumnHeaders();
    EXPECT_TRUE(headers.UserSet());  // the answer replaces the headers, not the flag
    // One header was added before the run and the answer describes two columns, so a count of 2
    // shows that the old header was dropped and not kept in front.
    ASSERT_EQ(headers.Count(), 2);
    // Item counts from 1 by position, so the column with colID 3 is item 2.
    const auto amount = headers.Item(2);
    EXPECT_EQ(amount->ID(), 3);
    // The dataType text is turned into a number: AMTTYPE gives 6 here, and STRTYPE gives 8 for the
    // first column below.
    EXPECT_EQ(amount->DataType(), 6);
    EXPECT_EQ(amount->TitleLines(), 2);
    EXPECT_EQ(amount->TitleText(1), "Jan");
    EXPECT_EQ(amount->TitleText(2), "2003");
    // Of several title lines, Title gives the last one: "Jan" and "2003" yield "2003".
    EXPECT_EQ(amount->Title(), "2003");
    EXPECT_EQ(amount->Field(), 8);
    EXPECT_EQ(headers.Item(1)->DataType(), 8);

    rptRows& rows = report.ReportRows();
    ASSERT_EQ(rows.Count(), 3);
    const auto data = rows.Item(2);
    EXPECT_EQ(data->RowType(), qbrptRowTypeData);
    // RowNumber is the attribute from the answer, 7, while CollectionIndex is the place among the
    // rows read, 2.
    EXPECT_EQ(data->RowNumber(), 7);
    EXPECT_EQ(data->CollectionIndex(), 2);
    EXPECT_EQ(data->RowDataType(), "account");
    EXPECT_EQ(data->RowDataValue(), "Sales");
    // The cell without a value is counted too. Cells are taken by position, so item 2 is the one
    // with colID 3.
    ASSERT_EQ(data->Columns().Count(), 3);
    EXPECT_EQ(data->Columns().Item(2)->Text(), "120.00");
    EXPECT_EQ(data->Columns().Item(2)->DataType(), "AMTTYPE");
    EXPECT_EQ(rows.Item(1)->Text(), "Income");
    // A text row keeps its caption in Text and has no cells.
    EXPECT_EQ(rows.Item(1)->Columns().Count(), 0);
    EXPECT_EQ(rows.Item(3)->CollectionIndex(), 3);
    // The text row "Income" opened a group at level 0, so the data row under it is at level 1 and
    // its path is the group's name and its own, both in upper case.
    EXPECT_EQ(data->IndentLevel(), 1);
    EXPECT_EQ(data->FullName(), "INCOME:SALES");
}

// One run against scripted statuses: the answers to queue, in order, and what must hold
// afterwards.
struct StatusCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> answers;  // code, message
    bool raises;
    // Compared only when raises is true.
    std::int32_t number;
    // The number of requests sent in all, so 2 means that one retry took place.
    std::size_t requests;
    qbEnumReportReturnRowCol returnRowsAfter;
    const char* basisAfter;
};

// GoogleTest finds this by its name and prints the case name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ReportStatus : public ReportRun, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ReportStatus, RetriesOnceAndRaisesTheRest) {
    // Both settings start with a value, so the test can see which of the two a retry has cleared.
    report.SetReturnRows(static_cast<qbEnumReportReturnRowCol>(2));
    report.SetBasis("Cash");
    // Only a reply with status 0 gets a report; the others have an empty body.
    for (const auto& [code, message] : GetParam().answers)
        processor->QueueReply(ReportReply(code, message, code == "0" ? "<ReportRet><ReportTitle>T</ReportTitle></ReportRet>" : ""));
    if (GetParam().raises) {
        try {
            report.Refresh();
            // FAIL leaves the test at once, so the checks after the branches are then skipped.
            FAIL() << "no error";
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), GetParam().number);
            EXPECT_EQ(e.source(), "Plimbex:Reports");
            // The description comes from the last answer: with two refusals it is "Still bad", not
            // "Bad basis".
            EXPECT_EQ(e.description(), GetParam().answers.back().second);
        }
    } else {
        EXPECT_EQ(report.Refresh(), 0);
        EXPECT_EQ(report.Title(), "T");
    }
    // These checks hold for both outcomes, so a setting cleared for the retry is expected to stay
    // cleared even when the retry fails.
    EXPECT_EQ(processor->requests.size(), GetParam().requests);
    EXPECT_EQ(report.ReturnRows(), GetParam().returnRowsAfter);
    EXPECT_EQ(report.Basis(), GetParam().basisAfter);
}

const auto kNoRows = static_cast<qbEnumReportReturnRowCol>(0);
// The same value that the test sets before the run, so in the table it means that ReturnRows was
// left alone.
const auto kNonZero = static_cast<qbEnumReportReturnRowCol>(2);

// On 3151 the message goes with what the retry drops: "ReturnRows is not valid" ends with
// ReturnRows at 0 and the basis kept, "Bad basis" with an empty basis and ReturnRows kept. A
// second 3151 raises after two requests. Other codes raise after one, and that includes status 1,
// although its severity is only "Info".
INSTANTIATE_TEST_SUITE_P(
    Answers, ReportStatus,
    ::testing::Values(
        StatusCase{"Success", {{"0", "Status OK"}}, false, 0, 1, kNonZero, "Cash"},
        StatusCase{"RetryWithoutReturnRows", {{"3151", "ReturnRows is not valid"}, {"0", "Status OK"}}, false, 0, 2, kNoRows, "Cash"},
        StatusCase{"RetryWithoutBasis", {{"3151", "Bad basis"}, {"0", "Status OK"}}, false, 0, 2, kNonZero, ""},
        StatusCase{"TwoRefusals", {{"3151", "Bad basis"}, {"3151", "Still bad"}}, true, 3151, 2, kNonZero, ""},
        StatusCase{"OtherStatus", {{"3120", "Object not found"}}, true, 3120, 1, kNonZero, "Cash"},
        StatusCase{"StatusOne", {{"1", "Warning"}}, true, 1, 1, kNonZero, "Cash"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// With DisplayReport set, a refusal does not raise and Refresh2 still returns 0, so a caller
// learns of it only from the reply text.
TEST_F(ReportRun, DisplayedReportIsNeitherCheckedNorRead) {
    report.SetDisplayReport(true);
    report.SetMaxRows(4);
    processor->QueueReply(ReportReply("3120", "Refused", ""));
    std::string replyText;
    EXPECT_EQ(report.Refresh2(replyText), 0);
    EXPECT_NE(replyText.find("statusCode=\"3120\""), std::string::npos);
    // The 4 given before the run is not kept for a displayed report.
    EXPECT_EQ(report.MaxRows(), 0);
    EXPECT_NE(processor->LastBody().find("<DisplayReport>1</DisplayReport>"), std::string::npos);
}

// Status 0 without a ReportRet is no error. The title set before the run stays, but the header
// added by hand is gone.
TEST_F(ReportRun, AnswerWithoutReportKeepsTheFieldsAndEmptiesTheHeaders) {
    report.SetTitle("Before");
    report.ColumnHeaders().Add(8);
    processor->QueueReply(ReportReply("0", "Status OK", ""));
    EXPECT_EQ(report.Refresh(), 0);
    EXPECT_EQ(report.Title(), "Before");
    EXPECT_EQ(report.ColumnHeaders().Count(), 0);
    EXPECT_EQ(report.ReportRows().Count(), 0);
}

// Each body puts a good title before the bad part, so the title "A" afterwards shows that values
// read before the error are not rolled back.
TEST_F(ReportRun, BadAnswersRaiseAndKeepWhatWasRead) {
    // The four faults are a row count that is not a number, an unknown basis, an unknown column
    // type and a column description without its attributes. The expected numbers are signed, which
    // is why the two hexadecimal ones go through comNumber.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"<ReportRet><ReportTitle>A</ReportTitle><NumRows>many</NumRows></ReportRet>", 13},
        {"<ReportRet><ReportTitle>A</ReportTitle><ReportBasis>Both</ReportBasis></ReportRet>", plimbex::comNumber(0x80040A2A)},
        {"<ReportRet><ReportTitle>A</ReportTitle><ColDesc colID=\"1\"><ColType>Colour</ColType></ColDesc></ReportRet>",
         plimbex::comNumber(0x800403F0)},
        {"<ReportRet><ReportTitle>A</ReportTitle><ColDesc><ColTitle value=\"x\"/></ColDesc></ReportRet>", 9},
    };
    for (const auto& [body, number] : cases) {
        // A new report for each body, so the title "A" cannot be left over from the case before.
        Report run;
        run.SetBaseReport(static_cast<qbEnumReports>(52));
        processor->QueueReply(ReportReply("0", "Status OK", body));
        try {
            run.Refresh();
            // ADD_FAILURE records the failure and lets the remaining bodies run, where FAIL would
            // end the test.
            ADD_FAILURE() << body;
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), number) << body;
        }
        EXPECT_EQ(run.Title(), "A") << body;
    }
    // Here there is no response element at all, so there is not even a status to check.
    processor->QueueReply("<?xml version=\"1.0\" ?><QBXML/>");
    EXPECT_THROW(report.Refresh(), ComError);
}

// The rows of one answer and the level and path expected for each. The three lists run in
// parallel: paths needs as many entries as levels, because the test loop indexes both by the same
// row.
struct LevelCase {
    const char* name;
    // Decides how levels are found: the cases with 52 follow text and total rows, those with 27
    // the paths in the data rows.
    int baseReport;
    std::vector<std::string> rows;
    std::vector<int> levels;
    std::vector<std::string> paths;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class RowLevels : public ReportRun, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RowLevels, FollowTheOutline) {
    report.SetBaseReport(static_cast<qbEnumReports>(GetParam().baseReport));
    std::string rows;
    for (const auto& row : GetParam().rows) rows += row;
    Answer(rows);
    report.Refresh();
    const rptRows& read = report.ReportRows();
    // An ASSERT, so the loop below does not index the expected values with a wrong row count.
    ASSERT_EQ(read.Count(), static_cast<std::int32_t>(GetParam().levels.size()));
    for (std::int32_t i = 1; i <= read.Count(); ++i) {
        // Rows are counted from 1 and the vectors from 0, hence i - 1.
        EXPECT_EQ(read.Item(i)->IndentLevel(), GetParam().levels[i - 1]) << "row " << i;
        EXPECT_EQ(read.Item(i)->FullName(), GetParam().paths[i - 1]) << "row " << i;
    }
}

// For type 52 a text row opens a group and its total returns to the group's level and path: Income
// 0, Sales 1, Total Income 0. "Total income" closes "INCOME", so case is ignored. For type 27 the
// path "Smith:Kitchen" has two parts, which puts its data row at level 2 and the two text rows
// before it at 0 and 1, while the full names stay empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, RowLevels,
    ::testing::Values(
        LevelCase{"IncomeStatement", 52,
                  {Text("Income"), Data("Sales"), Data("Fees"), Total("Total Income"), Text("Expense"), Data("Rent"),
                   Total("Total Expense")},
                  {0, 1, 1, 0, 0, 1, 0},
                  {"INCOME", "INCOME:SALES", "INCOME:FEES", "INCOME", "EXPENSE", "EXPENSE:RENT", "EXPENSE"}},
        LevelCase{"NestedAndCaseFolded", 52,
                  {Text("INCOME"), Text("Sales"), Data("Retail"), Total("Total Sales"), Total("Total income")},
                  {0, 1, 2, 1, 0},
                  {"INCOME", "INCOME:SALES", "INCOME:SALES:RETAIL", "INCOME:SALES", "INCOME"}},
        LevelCase{"SubtotalForms", 52,
                  {Text("Ordinary Income"), Text("Cost of Goods Sold"), Data("Parts"), Total("Total COGS"),
                   Subtotal("Gross Profit"), Subtotal("Net Ordinary Income"), Total("Net Income")},
                  // Net Income pushes NET INCOME, which no text row closes; the second pass runs
                  // out of groups at the Net Ordinary Income subtotal and stops there.
                  {1, 2, 3, 2, 1, 1, 0},
                  {"ORDINARY INCOME", "ORDINARY INCOME:COST OF GOODS SOLD", "ORDINARY INCOME:COST OF GOODS SOLD:PARTS",
                   "ORDINARY INCOME:COST OF GOODS SOLD", "ORDINARY INCOME", "", ""}},
        LevelCase{"DataRowClosesItsGroup", 52,
                  {Data("Supplies"), Text("Office"), Data("Paper"), Total("Total Supplies")},
                  {0, 1, 1, 0},
                  {"SUPPLIES", "OFFICE", "OFFICE:PAPER", "OFFICE"}},
        LevelCase{"PathMethod", 27,
                  {Text("Smith"), Text("Kitchen"), PathRow("Smith:Kitchen"), Total("Total Kitchen"), PathRow(""),
                   Text("Jones")},
                  {0, 0, 0, 0, 0, 0},
                  {"", "", "", "", "", ""}},
        LevelCase{"PathMethodLevels", 27,
                  {Text("Smith"), Text("Kitchen"), PathRow("Smith:Kitchen"), Total("Total Kitchen"), Text("Other"),
                   PathRow("Jones")},
                  {0, 1, 2, 0, 0, 1},
                  {"", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// Checks the deepest nesting that still gets levels and paths. With 31 groups there are 62 rows:
// row 31 is G30 at level 30 and row 62 is the total of G0, back at level 0. With 32 groups even
// the first row has no path.
TEST_F(ReportRun, ThirtyOneGroupsWorkAndTheThirtySecondStopsTheWork) {
    for (int depth : {31, 32}) {
        std::string rows;
        for (int g = 0; g < depth; ++g) rows += Text("G" + std::to_string(g));
        // The totals come in reverse order, so each one closes the innermost group still open.
        for (int g = depth - 1; g >= 0; --g) rows += Total("Total G" + std::to_string(g));
        Report run;
        run.SetBaseReport(static_cast<qbEnumReports>(52));
        Answer(rows);
        run.Refresh();
        const rptRows& read = run.ReportRows();
        if (depth == 31) {
            EXPECT_EQ(read.Item(31)->IndentLevel(), 30);
            EXPECT_EQ(read.Item(62)->IndentLevel(), 0);
            EXPECT_EQ(read.Item(2)->FullName(), "G0:G1");
        } else {
            EXPECT_EQ(read.Item(1)->FullName(), "");  // the second pass never ran
            EXPECT_EQ(read.Item(1)->IndentLevel(), 0);
        }
    }
}

}  // namespace
