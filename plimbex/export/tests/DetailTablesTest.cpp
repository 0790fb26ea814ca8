// The detail tables of child aggregates: lines with their line groups, a bill's shared line
// tables, payroll information with its nested rows, custom-field rows, references as columns
// and as rows of a sales-tax group; the value rules and what a missing column or table costs.
#include "plimbex/export/DetailTables.h"

#include "DetailTablesFixture.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/export/DeferredUpdates.h"
#include "plimbex/export/ExportRun.h"

#include <pugixml.hpp>

using namespace modAccess;
using namespace detailtables;
using qv::ColumnType;

namespace {

// The test classes derived from this one pass on the same schema name, so they share one template
// file. CreateTables runs when that file is first needed, and each test then works on its own
// copy; a changed column here affects all of them.
class DetailTablesTest : public ExportDatabaseTest {
protected:
    DetailTablesTest() : ExportDatabaseTest("detail-tables") {}

    void CreateTables() override {
        // The three key columns come first in line tables. Tests that read with "SELECT *" depend
        // on this order, so new columns belong at the end.
        const auto lineColumns = [](std::vector<qv::ColumnDef> more) {
            std::vector<qv::ColumnDef> columns = {text("IDKey"), text("GroupIDKey"), text("TxnLineID")};
            columns.insert(columns.end(), more.begin(), more.end());
            return columns;
        };
        CreateTable("invoicelinedetail", lineColumns({text("ItemRef_ListID", 20), text("ItemRef_FullName"),
                                                      text("Desc", 40), typed("Quantity", ColumnType::Double),
                                                      typed("Amount", ColumnType::Currency),
                                                      typed("ServiceDate", ColumnType::Date)}));
        CreateTable("invoicelinegroupdetail",
                    {text("IDKey"), text("TxnLineID"), text("ItemGroupRef_ListID"), text("ItemGroupRef_FullName"),
                     text("Desc"), typed("TotalAmount", ColumnType::Currency)});
        // These three tables take a bill's lines. Their names carry the "txn" prefix that
        // WriteLines puts before the element names.
        CreateTable("txnitemlinedetail", lineColumns({text("ItemRef_ListID"), text("ItemRef_FullName"),
                                                      typed("Amount", ColumnType::Currency)}));
        CreateTable("txnexpenselinedetail", {text("IDKey"), text("TxnLineID"), text("AccountRef_ListID"),
                                             text("AccountRef_FullName"), typed("Amount", ColumnType::Currency)});
        CreateTable("txnitemgrouplinedetail",
                    {text("IDKey"), text("TxnLineID"), text("ItemGroupRef_ListID"), text("ItemGroupRef_FullName")});
        CreateTable("itemgrouplinedetail",
                    {text("IDKey"), text("ItemRef_ListID"), text("ItemRef_FullName"), typed("Quantity", ColumnType::Double)});
        // The full name is held to 10 characters on purpose: "Outpatient clinic" has to be cut
        // there, while "Clinic" fits.
        CreateTable("employeepayrollinfodetail",
                    {text("IDKey"), text("PayPeriod"), text("ClassRef_ListID"), text("ClassRef_FullName", 10)});
        CreateTable("earningsdetail", {text("IDKey"), text("PayrollItemWageRef_ListID"),
                                       text("PayrollItemWageRef_FullName"), typed("Rate", ColumnType::Double)});
        for (const char* hours : {"sickhoursdetail", "vacationhoursdetail"})
            CreateTable(hours, {text("IDKey"), text("HoursAvailable"), typed("AccrualStartDate", ColumnType::Date)});
        CreateTable("linkedtxndetail", {text("IDKey"), text("TxnID"), text("TxnType"), text("RefNumber")});
        CreateTable("dataextdetail", {text("IDKey"), text("OwnerType"), text("OwnerID"), text("DataExtName"),
                                      text("DataExtType"), text("DataExtValue")});
        CreateTable("itemsalestaxgrouplinedetail",
                    {text("IDKey"), text("ItemSalesTaxRef_ListID", 10), text("ItemSalesTaxRef_FullName")});
        // The widths are what the value cases measure: 40 for an ordinary cut, 255 for the column
        // where the two writers differ, and 4 for a value that is refused.
        CreateTable("valuedetail", {text("IDKey"), text("Short", 40), text("Long", 255), text("Tiny", 4),
                                    typed("Amount", ColumnType::Currency), typed("Rate", ColumnType::Double),
                                    typed("TimeModified", ColumnType::Date)});
        // The ListID column is narrow enough to cut a long key. The full name is a memo column
        // given no size, so the cut at 255 in the reference cases cannot come from a declared
        // width.
        CreateTable("invoice",
                    {text("TxnID"), text("CustomerRef_ListID", 10), typed("CustomerRef_FullName", ColumnType::Memo)});
    }

    // The first element of a reply fragment; the document lives as long as the test.
    pugi::xml_node Parse(const std::string& xml) {
        // A node is a handle into its document, so the document must outlive it. Holding documents
        // by pointer keeps them in place when the vector grows, and several parsed fragments can
        // be used side by side.
        documents.emplace_back(std::make_unique<pugi::xml_document>());
        EXPECT_TRUE(documents.back()->load_string(xml.c_str()));
        return documents.back()->document_element();
    }

    // Each child of an entry as the field rules hand a child aggregate to DoLineItemUpdate.
    void WriteLines(ExportRun& run, pugi::xml_node entry, const std::string& key) {
        // Plain fields such as TxnID are passed over: a child is written if its name ends in
        // "Ret", which is cut off, or if it is a LinkedTxn, which has no such ending.
        for (pugi::xml_node child : entry.children()) {
            std::string name = child.name();
            if (name.size() > 3 && name.substr(name.size() - 3) == "Ret")
                name.resize(name.size() - 3);
            else if (name != "LinkedTxn")
                continue;
            // A bill's lines live in the shared transaction tables, so "ItemLineRet" becomes
            // "TxnItemLine" and ends in txnitemlinedetail. Without the prefix, "ItemGroupLine"
            // would name itemgrouplinedetail, the table for the members of an item group.
            if (name == "ItemLine" || name == "ExpenseLine" || name == "ItemGroupLine") name = "Txn" + name;
            DoLineItemUpdate(run, child, name, key);
        }
    }

    std::vector<std::unique_ptr<pugi::xml_document>> documents;
};

TEST_F(DetailTablesTest, AnInvoicesLinesAndLineGroupGoToTheirTablesWithTheGroupsKey) {
    ExportRun run(path, "Invoice");
    WriteLines(run, Parse(R"(<InvoiceRet><TxnID>T-1</TxnID>
        <InvoiceLineRet><TxnLineID>L1</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Visit</FullName></ItemRef>
          <Desc>First</Desc><Quantity>2</Quantity><Amount>50.00</Amount><ServiceDate>2026-03-01</ServiceDate></InvoiceLineRet>
        <InvoiceLineRet><TxnLineID>L2</TxnLineID><Desc>Second</Desc><Amount>10.50</Amount></InvoiceLineRet>
        <InvoiceLineGroupRet><TxnLineID>G1</TxnLineID>
          <ItemGroupRef><ListID>IG</ListID><FullName>Panel</FullName></ItemGroupRef><Desc>Group</Desc>
          <TotalAmount>30.00</TotalAmount>
          <InvoiceLineRet><TxnLineID>G1a</TxnLineID><Amount>10</Amount></InvoiceLineRet>
          <InvoiceLineRet><TxnLineID>G1b</TxnLineID><ItemRef><ListID>I2</ListID></ItemRef><Amount>10</Amount></InvoiceLineRet>
          <InvoiceLineRet><TxnLineID>G1c</TxnLineID><Amount>10</Amount></InvoiceLineRet>
        </InvoiceLineGroupRet></InvoiceRet>)"),
               "T-1");
    // Reading by rowid shows the order of writing. Currency is stored in ten-thousandths, so 50.00
    // reads back as 500000 and 10.50 as 105000. The lines inside the group carry its TxnLineID,
    // G1, in GroupIDKey, the others hold NULL there, and all five keep the invoice's key T-1.
    EXPECT_EQ(Rows("SELECT IDKey, GroupIDKey, TxnLineID, ItemRef_ListID, ItemRef_FullName, Desc, Quantity, Amount, "
                   "ServiceDate FROM invoicelinedetail ORDER BY rowid"),
              (std::vector<std::string>{"'T-1'|NULL|'L1'|'I1'|'Visit'|'First'|2|500000|'2026-03-01'",
                                        "'T-1'|NULL|'L2'|NULL|NULL|'Second'|NULL|105000|NULL",
                                        "'T-1'|'G1'|'G1a'|NULL|NULL|NULL|NULL|100000|NULL",
                                        "'T-1'|'G1'|'G1b'|'I2'|NULL|NULL|NULL|100000|NULL",
                                        "'T-1'|'G1'|'G1c'|NULL|NULL|NULL|NULL|100000|NULL"}));
    // The group itself gives one row in its own table, with the total of 30.00 stored as 300000;
    // its three lines are not repeated here.
    EXPECT_EQ(Rows("SELECT * FROM invoicelinegroupdetail"),
              std::vector<std::string>{"'T-1'|'G1'|'IG'|'Panel'|'Group'|300000"});
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DetailTablesTest, ABillsItemExpenseAndItemGroupLinesShareTheTransactionLineTables) {
    ExportRun run(path, "Bill");
    WriteLines(run, Parse(R"(<BillRet><TxnID>B-1</TxnID>
        <ExpenseLineRet><TxnLineID>E1</TxnLineID><AccountRef><ListID>A1</ListID><FullName>Accounts Payable</FullName></AccountRef><Amount>5</Amount></ExpenseLineRet>
        <ItemLineRet><TxnLineID>L1</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Gauze</FullName></ItemRef><Amount>7</Amount></ItemLineRet>
        <ItemGroupLineRet><TxnLineID>G1</TxnLineID><ItemGroupRef><ListID>IG</ListID><FullName>Kit</FullName></ItemGroupRef>
          <ItemLineRet><TxnLineID>G1a</TxnLineID><Amount>1</Amount></ItemLineRet>
          <ItemLineRet><TxnLineID>G1b</TxnLineID><Amount>2</Amount></ItemLineRet>
        </ItemGroupLineRet></BillRet>)"),
               "B-1");
    EXPECT_EQ(Rows("SELECT * FROM txnexpenselinedetail"),
              std::vector<std::string>{"'B-1'|'E1'|'A1'|'Accounts Payable'|50000"});
    // Lines inside the item group go to the same table as the bill's direct item lines and differ
    // from them by GroupIDKey alone.
    EXPECT_EQ(Rows("SELECT * FROM txnitemlinedetail ORDER BY rowid"),
              (std::vector<std::string>{"'B-1'|NULL|'L1'|'I1'|'Gauze'|70000", "'B-1'|'G1'|'G1a'|NULL|NULL|10000",
                                        "'B-1'|'G1'|'G1b'|NULL|NULL|20000"}));
    EXPECT_EQ(Rows("SELECT * FROM txnitemgrouplinedetail"), std::vector<std::string>{"'B-1'|'G1'|'IG'|'Kit'"});
}

using PayrollWriter = void (*)(ExportRun&, pugi::xml_node, const std::string&);
// Both writers accept a payroll aggregate and must produce the same rows, so one test body runs
// once for each of them.
class PayrollInfoRows : public DetailTablesTest, public ::testing::WithParamInterface<PayrollWriter> {};

TEST_P(PayrollInfoRows, AnEmployeesPayrollInfoGivesARowAndOneNestedRowPerHoursOrEarnings) {
    ExportRun run(path, "Employee");
    const pugi::xml_node info = Parse(R"(<EmployeePayrollInfo><PayPeriod>Weekly</PayPeriod>
        <ClassRef><ListID>C1</ListID><FullName>Clinic</FullName></ClassRef>
        <Earnings><PayrollItemWageRef><ListID>W1</ListID><FullName>Salary</FullName></PayrollItemWageRef><Rate>20.5</Rate></Earnings>
        <Earnings><PayrollItemWageRef><ListID>W2</ListID><FullName>Overtime</FullName></PayrollItemWageRef><Rate>30</Rate></Earnings>
        <SickHours><HoursAvailable>PT8H</HoursAvailable><AccrualStartDate>2026-01-01</AccrualStartDate></SickHours>
        <VacationHours><HoursAvailable>PT40H</HoursAvailable></VacationHours></EmployeePayrollInfo>)");
    GetParam()(run, info, "E-1");
    EXPECT_EQ(Rows("SELECT * FROM employeepayrollinfodetail"), std::vector<std::string>{"'E-1'|'Weekly'|'C1'|'Clinic'"});
    // Nested rows are tied to the employee by the key passed in, E-1, and not by a key of the
    // payroll row. The rate is a double and is stored unscaled, unlike the currency columns.
    EXPECT_EQ(Rows("SELECT * FROM earningsdetail ORDER BY rowid"),
              (std::vector<std::string>{"'E-1'|'W1'|'Salary'|20.5", "'E-1'|'W2'|'Overtime'|30"}));
    EXPECT_EQ(Rows("SELECT * FROM sickhoursdetail"), std::vector<std::string>{"'E-1'|'PT8H'|'2026-01-01'"});
    // The element has no AccrualStartDate, and the column stays NULL instead of getting an empty
    // text.
    EXPECT_EQ(Rows("SELECT * FROM vacationhoursdetail"), std::vector<std::string>{"'E-1'|'PT40H'|NULL"});
}

// The plus sign turns each lambda into a plain function pointer, so both values have the type
// PayrollWriter. The lambdas also hide a difference in the calls: DoChildDetail takes the owner's
// table name as well, whereas DoLineItemUpdate does without it.
INSTANTIATE_TEST_SUITE_P(
    Writers, PayrollInfoRows,
    ::testing::Values(
        +[](ExportRun& run, pugi::xml_node info, const std::string& key) {
            DoChildDetail(run, info, "EmployeePayrollInfo", key, "employee");
        },
        +[](ExportRun& run, pugi::xml_node info, const std::string& key) {
            DoLineItemUpdate(run, info, "EmployeePayrollInfo", key);
        }));

enum class Writer { Line, Child };

// The stored text is written as the read-back prints it: texts and dates in quotes, numbers bare.
struct ValueCase {
    Writer writer;
    const char* column;
    std::string text;
    std::string stored;
};

class ValueRules : public DetailTablesTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueRules, TextsAreFittedInCharactersDatesKeepTheDayNumbersAreNeverCut) {
    const ValueCase& test = GetParam();
    ExportRun run(path, "Value");
    // The value is put into the markup unescaped, and the column's name doubles as the element's
    // name, which is how a value finds its column.
    const pugi::xml_node element =
        Parse("<ValueRet><" + std::string(test.column) + ">" + test.text + "</" + test.column + "></ValueRet>");
    if (test.writer == Writer::Line)
        DoLineItemUpdate(run, element, "Value", "K");
    else
        DoChildDetail(run, element, "Value", "K", "items");
    // The list of one row also shows that the value did not cause a second row.
    EXPECT_EQ(Rows("SELECT IDKey, " + std::string(test.column) + " FROM valuedetail"),
              std::vector<std::string>{"'K'|" + test.stored});
}

// Counts pieces, not bytes: a piece of two bytes repeated 45 times gives 90 bytes but 45
// characters.
std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The pairs show where the writers part. For a line, surrounding blanks are kept and a question
// mark becomes a blank; a child aggregate is trimmed and keeps the question mark. In the column of
// 255, a text of 300 characters leaves 235 for a line and 255 for a child aggregate. Amounts keep
// all their digits, so 123456789.1234 is stored as 1234567891234. A time is dropped along with its
// offset, without moving the day.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRules,
    ::testing::Values(
        ValueCase{Writer::Line, "Short", repeated("a", 60), "'" + repeated("a", 40) + "'"},
        ValueCase{Writer::Child, "Short", repeated("a", 60), "'" + repeated("a", 40) + "'"},
        // Characters, not bytes.
        ValueCase{Writer::Line, "Short", repeated("\xC3\xA9", 45), "'" + repeated("\xC3\xA9", 40) + "'"},
        // A line's column of 255 characters keeps 20 in hand; a child aggregate's does not.
        ValueCase{Writer::Line, "Long", repeated("b", 300), "'" + repeated("b", 235) + "'"},
        ValueCase{Writer::Child, "Long", repeated("b", 300), "'" + repeated("b", 255) + "'"},
        ValueCase{Writer::Line, "Short", "  padded  ", "'  padded  '"},
        ValueCase{Writer::Child, "Short", "  padded  ", "'padded'"},
        ValueCase{Writer::Line, "Short", "Is it?", "'Is it '"},
        ValueCase{Writer::Child, "Short", "Is it?", "'Is it?'"},
        ValueCase{Writer::Line, "Amount", "123456789.1234", "1234567891234"},
        ValueCase{Writer::Line, "Rate", "2.5", "2.5"},
        ValueCase{Writer::Line, "TimeModified", "2026-03-04T10:11:12-05:00", "'2026-03-04'"},
        ValueCase{Writer::Child, "TimeModified", "2026-03-04T23:59:59", "'2026-03-04'"}));

// The unknown element stands between two known ones, so the test sees that writing goes on after
// it. The key contains an apostrophe, which must arrive unchanged in both the row and the log.
TEST_F(DetailTablesTest, ALinesMissingColumnCostsOnlyThatValueAndOneLogLine) {
    ExportRun run(path, "Invoice");
    DoLineItemUpdate(run,
                     Parse("<InvoiceLineRet><TxnLineID>L1</TxnLineID><Unknown>x</Unknown><Desc>Kept</Desc>"
                           "</InvoiceLineRet>"),
                     "InvoiceLine", "T'1");
    EXPECT_EQ(Rows("SELECT IDKey, TxnLineID, Desc FROM invoicelinedetail"),
              std::vector<std::string>{"'T'1'|'L1'|'Kept'"});
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 7), "ERROR: ");
    // The log names the element, the table without its "detail" ending and the key; the two blanks
    // before the key are part of the expected text.
    EXPECT_NE(lines[0].find("(DoLineItemUpdate Unknown in table InvoiceLine  T'1)"), std::string::npos) << lines[0];
}

// Not every long text is fitted: 60 characters are cut for a column of 40, but six characters for
// a column of four raise an error. The value set before it is lost too, because the row is saved
// only after its fields are done.
TEST_F(DetailTablesTest, AValueItsColumnRefusesIsLoggedAndRaisedAndTheLineIsNotSaved) {
    ExportRun run(path, "Value");
    EXPECT_EQ(errorNumber([&] {
                  DoLineItemUpdate(run, Parse("<ValueRet><Short>x</Short><Tiny>abcdef</Tiny></ValueRet>"), "Value", "K");
              }),
              kValueRefused);
    EXPECT_TRUE(Rows("SELECT * FROM valuedetail").empty());
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(DetailTablesTest, AMissingDetailTableIsLoggedByTheLineWriterAndPassedOnByBoth) {
    ExportRun run(path, "SalesOrder");
    const pugi::xml_node line = Parse("<SalesOrderLineRet><TxnLineID>L1</TxnLineID></SalesOrderLineRet>");
    // No table exists for sales order lines. The line writer logs the error and raises it all the
    // same, so the caller still learns that the line was not written.
    EXPECT_EQ(errorNumber([&] { DoLineItemUpdate(run, line, "SalesOrderLine", "S1"); }), kTableMissing);
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(errorNumber([&] { DoChildDetail(run, line, "SalesOrPurchase", "S1", "itemservice"); }), kTableMissing);
    // The count stays at one: DoChildDetail raises the same error but leaves the logging to its
    // caller.
    EXPECT_EQ(LogLines().size(), 1u);
}

// Unlike a line, a child aggregate fails as a whole on an unknown column. The order of the
// elements matters here: Earnings comes before Unknown, so its nested row is already saved when
// the error ends the outer row.
TEST_F(DetailTablesTest, AChildAggregateWithAMissingColumnLosesItsRowButKeepsNestedRowsSavedBefore) {
    ExportRun run(path, "Items");
    EXPECT_EQ(errorNumber([&] {
                  DoChildDetail(run,
                                Parse("<EmployeePayrollInfo><PayPeriod>Weekly</PayPeriod><Earnings><Rate>1</Rate>"
                                      "</Earnings><Unknown>x</Unknown></EmployeePayrollInfo>"),
                                "EmployeePayrollInfo", "E-1", "employee");
              }),
              kColumnMissing);
    EXPECT_TRUE(Rows("SELECT * FROM employeepayrollinfodetail").empty());
    EXPECT_EQ(Rows("SELECT IDKey, Rate FROM earningsdetail"), std::vector<std::string>{"'E-1'|1"});
    // The error is raised without a log entry, whereas the line writer logs the missing column and
    // carries on.
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DetailTablesTest, AChildAggregatesCutReferenceIsStoredBackALinesIsNot) {
    ExportRun run(path, "Employee");
    const pugi::xml_node info = Parse(
        "<EmployeePayrollInfo><ClassRef><ListID>C1</ListID><FullName>Outpatient clinic</FullName></ClassRef>"
        "</EmployeePayrollInfo>");
    DoChildDetail(run, info, "EmployeePayrollInfo", "E-1", "employee");
    EXPECT_EQ(Rows("SELECT ClassRef_FullName FROM employeepayrollinfodetail"), std::vector<std::string>{"'Outpatient'"});
    // The document itself has changed: the 17 characters of "Outpatient clinic" are now the 10
    // that fit. Whatever reads this element after the call sees the cut name.
    EXPECT_STREQ(info.child("ClassRef").child_value("FullName"), "Outpatient");

    const pugi::xml_node line = Parse(
        "<InvoiceLineRet><ItemRef><ListID>I1</ListID><FullName>" + repeated("n", 60) + "</FullName></ItemRef>"
        "<TxnLineID>L1</TxnLineID></InvoiceLineRet>");
    // The line writer cuts the name to 50 characters for the row alone; the element keeps its 60.
    DoLineItemUpdate(run, line, "InvoiceLine", "T1");
    EXPECT_EQ(Rows("SELECT ItemRef_FullName FROM invoicelinedetail"), std::vector<std::string>{"'" + repeated("n", 50) + "'"});
    EXPECT_EQ(std::string(line.child("ItemRef").child_value("FullName")), repeated("n", 60));
}

// The table has a Quantity column and the element a value for it, yet NULL is stored: for this
// table just the reference is taken over. The blank at the end of "Gauze " is kept.
TEST_F(DetailTablesTest, AnItemGroupsLineKeepsOnlyItsItemReference) {
    ExportRun run(path, "ItemGroup");
    DoLineItemUpdate(run,
                     Parse("<ItemGroupLine><ItemRef><ListID>I1</ListID><FullName>Gauze </FullName></ItemRef>"
                           "<Quantity>3</Quantity></ItemGroupLine>"),
                     "ItemGroupLine", "G1");
    EXPECT_EQ(Rows("SELECT * FROM itemgrouplinedetail"), std::vector<std::string>{"'G1'|'I1'|'Gauze '|NULL"});
}

struct CustomFieldCase {
    const char* name;
    bool childDetail;
    const char* dataExt;
    std::vector<std::string> rows;
};

class CustomFieldRows : public DetailTablesTest, public ::testing::WithParamInterface<CustomFieldCase> {};

TEST_P(CustomFieldRows, CarryTheirOwnerTypeUnlessAnotherEntryOwnsThem) {
    ExportRun run(path, "Invoice");
    // Set by hand because no outer export runs here. The line writer takes the OwnerType from this
    // field, while DoChildDetail takes it from its last argument, hence "invoice" in one case and
    // "customer" in the other.
    run.ownerTableName = "invoice";
    const pugi::xml_node dataExt = Parse(GetParam().dataExt);
    if (GetParam().childDetail)
        DoChildDetail(run, dataExt, "DataExt", "K1", "customer");
    else
        DoLineItemUpdate(run, dataExt, "DataExt", "T1");
    EXPECT_EQ(Rows("SELECT * FROM dataextdetail"), GetParam().rows);
}

// For the line writer an OwnerID element means that the field belongs to another entry, so no row
// is written; without one the row is written and its OwnerID stays NULL. For a list entry the
// OwnerID is an ordinary value, and the "0" is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomFieldRows,
    ::testing::Values(
        CustomFieldCase{"TransactionsOwnedElsewhere", false,
                        "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Plan</DataExtName></DataExtRet>",
                        {}},
        CustomFieldCase{"TransactionsOwn", false,
                        "<DataExtRet><DataExtName>Plan</DataExtName><DataExtType>STR255TYPE</DataExtType>"
                        "<DataExtValue>Gold</DataExtValue></DataExtRet>",
                        {"'T1'|'invoice'|NULL|'Plan'|'STR255TYPE'|'Gold'"}},
        CustomFieldCase{"ListEntry", true,
                        "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Plan</DataExtName>"
                        "<DataExtValue>Gold</DataExtValue></DataExtRet>",
                        {"'K1'|'customer'|'0'|'Plan'|NULL|'Gold'"}}),
    [](const ::testing::TestParamInfo<CustomFieldCase>& info) { return std::string(info.param.name); });

// The reference's text is given apart from its children, because the two play different parts: the
// text supplies the values, and the children tell which parts are present.
struct ReferenceCase {
    const char* name;
    std::string currentValue;
    const char* children;
    std::string stored;   // CustomerRef_ListID|CustomerRef_FullName
};

class ReferenceColumns : public DetailTablesTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceColumns, SplitTheElementsTextIntoListIDAndFullName) {
    ExportRun run(path, "Invoice");
    // The split works on this text, so it must be set before the call; the children's own texts do
    // not supply the values.
    run.currentValue = GetParam().currentValue;
    ExportRow row(run.Table("invoice"));
    row.Set("TxnID", "T1");
    DoRefColumns(run, Parse(std::string("<CustomerRef>") + GetParam().children + "</CustomerRef>"), "invoice",
                 "CustomerRef", "T1", row, false);
    // DoRefColumns only fills the row it is given. Until Save is called nothing is in the table.
    row.Save();
    EXPECT_EQ(Rows("SELECT CustomerRef_ListID, CustomerRef_FullName FROM invoice"),
              std::vector<std::string>{GetParam().stored});
}

// The text is split at its first blank: "80-1 Accounts Payable" gives "80-1" and "Accounts
// Payable", and later blanks stay in the name. A lone "Smith" without a ListID sets neither
// column. In the last case the children say "x" and "y" but the text wins: the key is fitted to
// the column's 10 characters, and the name of 300 is cut to 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceColumns,
    ::testing::Values(
        ReferenceCase{"Both", "80-1 Accounts Payable", "<ListID>80-1</ListID><FullName>Accounts Payable</FullName>",
                      "'80-1'|'Accounts Payable'"},
        ReferenceCase{"OnlyListID", "80-1", "<ListID>80-1</ListID>", "'80-1'|NULL"},
        ReferenceCase{"OneWordFullNameOnly", "Smith", "<FullName>Smith</FullName>", "NULL|NULL"},
        ReferenceCase{"NoText", "", "<ListID></ListID><FullName></FullName>", "NULL|NULL"},
        ReferenceCase{"ListIDFittedFullNameCutAt255", "800000000001-17 " + repeated("z", 300),
                      "<ListID>x</ListID><FullName>y</FullName>", "'8000000000'|'" + repeated("z", 255) + "'"}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

// Here the reference becomes a row of its own instead of two columns of the group's row. The last
// argument decides what happens to older rows: with false the table is emptied once per run, with
// true the rows of the same group are replaced.
TEST_F(DetailTablesTest, ASalesTaxGroupsMembersAreRowsEmptiedOnceOrReplacedPerGroup) {
    db.execute("INSERT INTO itemsalestaxgrouplinedetail (IDKey, ItemSalesTaxRef_ListID) VALUES ('OLD', 'X')");
    ExportRun run(path, "ItemSalesTaxGroup");
    ExportRow group(run.Table("invoice"));
    const auto member = [&](const std::string& key, const std::string& listId, const std::string& name, bool first) {
        run.currentValue = listId + " " + name;
        DoRefColumns(run,
                     Parse("<ItemSalesTaxRef><ListID>" + listId + "</ListID><FullName>" + name +
                           "</FullName></ItemSalesTaxRef>"),
                     "itemsalestaxgroup", "ItemSalesTaxRef", key, group, first);
    };
    // The first call removes the OLD row and raises LineDetailsCleared. The flag keeps the
    // following calls from emptying the table again, which would lose S1 and S2.
    member("G1", "S1", "State tax", false);
    member("G1", "S2", "County", false);
    member("G2", "S3", "City tax", false);
    EXPECT_EQ(Rows("SELECT * FROM itemsalestaxgrouplinedetail ORDER BY rowid"),
              (std::vector<std::string>{"'G1'|'S1'|'State tax'", "'G1'|'S2'|'County'", "'G2'|'S3'|'City tax'"}));
    EXPECT_TRUE(run.cleared.LineDetailsCleared);
    // The group's row must stay untouched, since the members were written to their own table.
    EXPECT_TRUE(group.Empty());

    // The clearing upper-cases the path it is given, never the run's own.
    EXPECT_EQ(run.databasePath, path);

    // With the last argument true, both rows of G1 give way to S4, while G2's row remains and so
    // comes first by rowid.
    member("G1", "S4", "Town", true);
    EXPECT_EQ(Rows("SELECT * FROM itemsalestaxgrouplinedetail ORDER BY rowid"),
              (std::vector<std::string>{"'G2'|'S3'|'City tax'", "'G1'|'S4'|'Town'"}));
}

TEST_F(DetailTablesTest, LinkedTransactionsAndLineItemsAreNotedForTheFollowUp) {
    // Mode and switch must be set before InitDynUpdates, or no note sets are made and the writer
    // has nowhere to put its notes.
    plimbex::session().databaseMode = pwDBUpdate;
    plimbex::session().databaseRecursiveUpdates = true;
    InitDynUpdates();
    ExportRun run(path, "Invoice");
    WriteLines(run, Parse(R"(<InvoiceRet>
        <LinkedTxn><TxnID>SO'1</TxnID><TxnType>SalesOrder</TxnType><RefNumber>7</RefNumber></LinkedTxn>
        <InvoiceLineRet><TxnLineID>L1</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Visit</FullName></ItemRef></InvoiceLineRet>
        </InvoiceRet>)"),
               "T1");
    // Stops the test if a set is absent, because the lines below dereference both.
    ASSERT_TRUE(exportState().DynSalesOrders && exportState().DynItemRefs);
    EXPECT_EQ(exportState().DynSalesOrders->Items(), std::vector<std::string>{"SO'1"});
    EXPECT_EQ(exportState().DynItemRefs->Items(), std::vector<std::string>{"I1"});
    // Noting a linked transaction does not replace writing it: the row is stored as well, with the
    // apostrophe in its key unchanged.
    EXPECT_EQ(Rows("SELECT * FROM linkedtxndetail"), std::vector<std::string>{"'T1'|'SO'1'|'SalesOrder'|'7'"});
}

}  // namespace
