// The export run: modes, the lists of several kinds, progress and cancel, failures that leave
// the database as it was, the log lines, and the public entry class.
#include "plimbex/export/DBInterface.h"
#include "plimbex/export/FieldRules.h"
#include "plimbex/export/tests/ExportRunModesFixture.h"

#include "plimbex/core/ComError.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/testing/EntityTestHelpers.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <thread>
#include <utility>

using namespace exporttest;

namespace {

// Runs the action and hands back the ComError it threw. With no throw the result has number 0 and
// empty texts, so a case that expects a failure fails on its number. Exceptions of other types
// pass through to the test framework.
plimbex::ComError Failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const plimbex::ComError& error) {
        return error;
    }
    return plimbex::ComError(0, "", "");
}

using Lines = std::vector<std::string>;

class ExportRunModesTest : public ExportRunFixture {};

// The prefilled table holds one id that the reply lacks (0-9) and one that it brings again (1-1),
// which tells the modes apart: modes 0 and 1 leave neither old row, mode 2 keeps both and so ends
// with 1-1 twice, modes 3 and 4 swap 1-1 for the new row and keep 0-9.
TEST_F(ExportRunModesTest, EachModeEmptiesKeepsOrReplacesRows) {
    const std::string old = "INSERT INTO customer (ListID, Name) VALUES ('0-9', 'Old'), ('1-1', 'Before')";
    const std::string customers = "SELECT ListID, Name FROM customer ORDER BY ListID";
    const std::string service = "<ItemServiceRet><ListID>2-1</ListID><Name>Visit</Name></ItemServiceRet>";
    struct Case {
        const char* name;
        int mode;
        std::string table;
        std::string prefill;
        std::string entries;
        std::string sql;
        Lines rows;
        // The tables expected to have a history row afterwards. Modes 1 and 2 write one even when
        // the reply has no entries.
        Lines history;
    };
    // The items case prefills itemservice but not items, so the untouched 2-0 finds no partner
    // there and reads NULL, while the replaced 2-1 gets its row. The history then names the kind
    // table alone.
    const Case cases[] = {
        {"overwrite", 1, "Customer", old, CustomerEntries(2), customers, {"'1-1'|'C1'", "'1-2'|'C2'"}, {"'customer'"}},
        {"no mode set", 0, "Customer", old, CustomerEntries(2), customers, {"'1-1'|'C1'", "'1-2'|'C2'"},
         {"'customer'"}},
        {"append", 2, "Customer", old, CustomerEntries(2), customers,
         {"'0-9'|'Old'", "'1-1'|'Before'", "'1-1'|'C1'", "'1-2'|'C2'"}, {"'customer'"}},
        {"overwrite without entries", 1, "Customer", old, "", customers, {}, {"'customer'"}},
        {"append without entries", 2, "Customer", old, "", customers, {"'0-9'|'Old'", "'1-1'|'Before'"},
         {"'customer'"}},
        {"update replaces by id", 3, "Customer", old, CustomerEntries(2), customers,
         {"'0-9'|'Old'", "'1-1'|'C1'", "'1-2'|'C2'"}, {"'customer'"}},
        {"update fills an empty table", 3, "Customer", "", CustomerEntries(2), customers, {"'1-1'|'C1'", "'1-2'|'C2'"},
         {"'customer'"}},
        {"resync writes no history", 4, "Customer", old, CustomerEntries(2), customers,
         {"'0-9'|'Old'", "'1-1'|'C1'", "'1-2'|'C2'"}, {}},
        {"update of items, one by one", 3, "Items",
         "INSERT INTO itemservice (ListID, Name) VALUES ('2-1', 'Before'), ('2-0', 'Other')", service,
         "SELECT s.ListID, s.Name, i.TableName FROM itemservice s LEFT JOIN items i ON i.ListID = s.ListID "
         "ORDER BY 1",
         {"'2-0'|'Other'|NULL", "'2-1'|'Visit'|'itemservice'"}, {"'itemservice'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp swaps in a new file and puts the mode back to 1, so both the prefill and the mode
        // of the case have to follow it.
        SetUp();
        if (!c.prefill.empty()) Fill(c.prefill);
        plimbex::session().databaseMode = c.mode;
        // The items case goes out under CustomerQueryRs as well: the tables written follow from
        // the table name and the entries, not from the name of the response element.
        Export(c.table, c.entries, "CustomerQueryRs");
        EXPECT_EQ(Rows(c.sql), c.rows);
        EXPECT_EQ(Rows("SELECT TableName FROM history"), c.history);
        // The host's mode has to come out of the run as it went in.
        EXPECT_EQ(plimbex::session().databaseMode, c.mode);
        EXPECT_EQ(LogLines(), Lines{});
    }
}

// In mode 3 the handler must be called for entry 2, which the rhythm of one report in ten would
// pass over. The cancel stops the run before that entry is written: 0-9 stays, 1-1 is in, 1-2 and
// 1-3 are not.
TEST_F(ExportRunModesTest, ACancelDuringARefreshIsReportedAndClearedPerCall) {
    Fill("INSERT INTO customer (ListID, Name) VALUES ('0-9', 'Old')");
    plimbex::session().databaseMode = 3;
    int cancelAt = 2;
    Connection().RecordProcessed2 = [&](std::int32_t current, std::int32_t, bool& cancel) {
        if (current == cancelAt) cancel = true;
    };
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Reply(CustomerEntries(3)).c_str()));
    bool cancelled = false;
    DBInterface().SendOutputToDB(doc, path, "Customer", 0, 0, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Rows("SELECT ListID FROM customer ORDER BY 1"), (Lines{"'0-9'", "'1-1'"}));
    // Entries count from 1, so 0 matches none; the handler sees the change because it captured
    // cancelAt by reference. cancelled still holds true from the first call, and the second has to
    // clear it. 1-1 is replaced and so appears once.
    cancelAt = 0;
    DBInterface().SendOutputToDB(doc, path, "Customer", 0, 0, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Rows("SELECT ListID FROM customer ORDER BY 1"), (Lines{"'0-9'", "'1-1'", "'1-2'", "'1-3'"}));
}

// One customer (or service item) whose one element goes through the field rules.
TEST_F(ExportRunModesTest, FieldRulesFitEachElementToItsColumns) {
    // Against a column of 41 these sixty characters show that the two paths cut differently: a
    // customer's name keeps 21 of them, an item's name 41. Lengths are counted in characters and
    // not bytes: "Müller Söh" is 10 characters although both umlauts take two bytes in UTF-8.
    const std::string sixty(60, 'x');
    // Longer than 255, the length at which an item's memo is cut; a customer's memo keeps all 300.
    const std::string threeHundred(300, 'y');
    struct Case {
        const char* name;
        std::string table;
        std::string entry;
        std::string sql;
        // One string per row. NULL stands for a column left unwritten, as for a reference with a
        // one-word name alone, where neither the id nor the name is stored.
        Lines expected;
    };
    // Currency is read in ten-thousandths, so 1234.5 becomes 12345000. A masked card number keeps
    // its length: 19 characters with blanks give 15 stars and the last four digits, 16 without
    // blanks give 12 stars. The County of an address lands in the Province column.
    const Case cases[] = {
        {"ordinary texts are trimmed", "Customer", "<CustomerRet><Name>  Ann Lee  </Name></CustomerRet>",
         "SELECT Name FROM customer", {"'Ann Lee'"}},
        {"list texts keep their blanks", "Items", "<ItemServiceRet><Name>  Ann  </Name></ItemServiceRet>",
         "SELECT Name FROM itemservice", {"'  Ann  '"}},
        {"ordinary: 60 characters into 41 keep 21", "Customer", "<CustomerRet><Name>" + sixty + "</Name></CustomerRet>",
         "SELECT length(Name) FROM customer", {"21"}},
        {"lists: 60 characters into 41 keep 41", "Items", "<ItemServiceRet><Name>" + sixty + "</Name></ItemServiceRet>",
         "SELECT length(Name) FROM itemservice", {"41"}},
        {"ordinary: 12 characters into 10 keep 10", "Customer",
         "<CustomerRet><CompanyName>Müller Söhne</CompanyName></CustomerRet>", "SELECT CompanyName FROM customer",
         {"'Müller Söh'"}},
        {"lists: a memo keeps 255", "Items", "<ItemServiceRet><Desc>" + threeHundred + "</Desc></ItemServiceRet>",
         "SELECT length(Desc) FROM itemservice", {"255"}},
        {"ordinary memo is not cut", "Customer", "<CustomerRet><Notes>" + threeHundred + "</Notes></CustomerRet>",
         "SELECT length(Notes) FROM customer", {"300"}},
        {"a date and time keeps its date", "Customer",
         "<CustomerRet><TimeModified>2026-03-04T10:11:12-08:00</TimeModified></CustomerRet>",
         "SELECT TimeModified FROM customer", {"'2026-03-04'"}},
        {"list dates too", "Items",
         "<ItemServiceRet><TimeModified>2026-03-04T10:11:12-08:00</TimeModified></ItemServiceRet>",
         "SELECT TimeModified FROM itemservice", {"'2026-03-04'"}},
        {"currency, yes/no, long and double by type", "Customer",
         "<CustomerRet><Balance>1234.5</Balance><IsActive>true</IsActive><ExpirationYear>2029</ExpirationYear>"
         "<Rate>0.125</Rate></CustomerRet>",
         "SELECT Balance, IsActive, ExpirationYear, Rate FROM customer", {"12345000|1|2029|0.125"}},
        {"an address as one column per part", "Customer",
         "<CustomerRet><BillAddress><Addr1>1 Main St</Addr1><City>Springfield</City><County>Kent</County>"
         "</BillAddress></CustomerRet>",
         "SELECT BillAddress_Addr1, BillAddress_City, BillAddress_Province FROM customer",
         {"'1 Main St'|'Springfield'|'Kent'"}},
        {"an address block writes nothing", "Customer",
         "<CustomerRet><ListID>1-1</ListID><BillAddressBlock><Addr1>1 Main St</Addr1></BillAddressBlock></CustomerRet>",
         "SELECT ListID, BillAddress_Addr1 FROM customer", {"'1-1'|NULL"}},
        {"card numbers keep only their last four digits", "Customer",
         "<CustomerRet><CreditCardInfo><CreditCardNumber>4111 1111 1111 1234</CreditCardNumber>"
         "<NameOnCard>Ann Lee</NameOnCard><ExpirationYear>2029</ExpirationYear></CreditCardInfo></CustomerRet>",
         "SELECT CreditCardNumber, NameOnCard, ExpirationYear FROM customer", {"'***************1234'|'Ann Lee'|2029"}},
        {"list card numbers too", "Items",
         "<ItemServiceRet><CreditCardInfo><CreditCardNumber>4111111111111234</CreditCardNumber></CreditCardInfo>"
         "</ItemServiceRet>",
         "SELECT CreditCardNumber FROM itemservice", {"'************1234'"}},
        {"tax line information as columns", "Customer",
         "<CustomerRet><TaxLineInfoRet><TaxLineID>12</TaxLineID><TaxLineName>Gross receipts</TaxLineName>"
         "</TaxLineInfoRet></CustomerRet>",
         "SELECT TaxLineID, TaxLineInfo FROM customer", {"12|'Gross receipts'"}},
        {"a list reference: its id and whole full name", "Items",
         "<ItemServiceRet><SalesTaxCodeRef><ListID>8-1</ListID><FullName>Tax  Exempt Goods</FullName>"
         "</SalesTaxCodeRef></ItemServiceRet>",
         "SELECT SalesTaxCodeRef_ListID, SalesTaxCodeRef_FullName FROM itemservice", {"'8-1'|'Tax  Exempt Goods'"}},
        {"a list reference with its id alone", "Items",
         "<ItemServiceRet><SalesTaxCodeRef><ListID>8-1</ListID></SalesTaxCodeRef></ItemServiceRet>",
         "SELECT SalesTaxCodeRef_ListID, SalesTaxCodeRef_FullName FROM itemservice", {"'8-1'|NULL"}},
        {"a list reference with a one-word name alone writes nothing", "Items",
         "<ItemServiceRet><ListID>2-1</ListID><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
         "</ItemServiceRet>",
         "SELECT ListID, SalesTaxCodeRef_ListID, SalesTaxCodeRef_FullName FROM itemservice", {"'2-1'|NULL|NULL"}},
        {"a sales-tax group's items as rows of their own", "Items",
         "<ItemSalesTaxGroupRet><ListID>5-1</ListID><Name>County</Name>"
         "<ItemSalesTaxRef><ListID>6-1</ListID><FullName>City tax</FullName></ItemSalesTaxRef>"
         "<ItemSalesTaxRef><ListID>6-2</ListID><FullName>State tax</FullName></ItemSalesTaxRef>"
         "</ItemSalesTaxGroupRet>",
         "SELECT g.Name, d.IDKey, d.ItemSalesTaxRef_ListID, d.ItemSalesTaxRef_FullName FROM itemsalestaxgroup g "
         "JOIN itemsalestaxgrouplinedetail d ON d.IDKey = g.ListID ORDER BY 3",
         {"'County'|'5-1'|'6-1'|'City tax'", "'County'|'5-1'|'6-2'|'State tax'"}},
        {"list notes of items stay with the item", "Items",
         "<ItemServiceRet><ListID>2-1</ListID><Notes>call first</Notes></ItemServiceRet>",
         "SELECT s.Notes, i.ListID FROM itemservice s, items i", {"'call first'|'2-1'"}},
        {"ids with an apostrophe are plain values", "Customer",
         "<CustomerRet><ListID>1'1</ListID><Name>O'Hara</Name></CustomerRet>", "SELECT ListID, Name FROM customer",
         {"'1'1'|'O'Hara'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new database per case lets the queries do without a WHERE clause: the tables hold
        // nothing but what this one entry wrote.
        SetUp();
        Export(c.table, c.entry);
        EXPECT_EQ(Rows(c.sql), c.expected);
        EXPECT_EQ(LogLines(), Lines{});
    }
}

TEST_F(ExportRunModesTest, ListsOfSeveralKindsFillTheirKindTablesAndTheMainTable) {
    struct Case {
        // The host's name of the list. The main table has the same name in lower case, while the
        // kind tables take theirs from the entry elements: ItemServiceRet goes to itemservice.
        std::string table;
        std::string response;
        std::string entries;
        // ListID, FullName and TableName from the main table. An entry without a FullName is
        // listed there under its Name, as Gauze and Net 30 are.
        Lines main;
        // The last part of the terms and entity queries looks for Notes in the main table: the
        // note of a standard term is expected there, while a customer's note must stay out of
        // entity and be found in customer.
        std::string kindSql;
        Lines kindRows;
        // These runs overwrite, and the main table gets a history row beside those of the kind
        // tables that were filled.
        Lines history;
    };
    const Case cases[] = {
        {"Items", "ItemQueryRs",
         "<ItemServiceRet><ListID>2-1</ListID><Name>Visit</Name><FullName>Care:Visit</FullName></ItemServiceRet>"
         "<ItemInventoryRet><ListID>3-1</ListID><Name>Gauze</Name><QuantityOnHand>4</QuantityOnHand></ItemInventoryRet>"
         "<ItemServiceRet><ListID>2-2</ListID><FullName>Lab</FullName></ItemServiceRet>",
         {"'2-1'|'Care:Visit'|'itemservice'", "'2-2'|'Lab'|'itemservice'", "'3-1'|'Gauze'|'iteminventory'"},
         "SELECT ListID FROM itemservice UNION ALL SELECT ListID || '/' || QuantityOnHand FROM iteminventory",
         {"'2-1'", "'2-2'", "'3-1/4.0'"},
         {"'iteminventory'", "'items'", "'itemservice'"}},
        {"Terms", "TermsQueryRs",
         "<StandardTermsRet><ListID>4-1</ListID><Name>Net 30</Name><StdDueDays>30</StdDueDays>"
         "<Notes>usual</Notes></StandardTermsRet>"
         "<DateDrivenTermsRet><ListID>4-2</ListID><Name>15th</Name><DayOfMonthDue>15</DayOfMonthDue>"
         "</DateDrivenTermsRet>",
         {"'4-1'|'Net 30'|'standardterms'", "'4-2'|'15th'|'datedriventerms'"},
         "SELECT Name || '/' || StdDueDays FROM standardterms UNION ALL SELECT Name || '/' || DayOfMonthDue FROM "
         "datedriventerms UNION ALL SELECT Notes FROM terms WHERE Notes IS NOT NULL",
         {"'Net 30/30'", "'15th/15'", "'usual'"},
         {"'datedriventerms'", "'standardterms'", "'terms'"}},
        {"Entity", "EntityQueryRs",
         "<CustomerRet><ListID>1-1</ListID><Name>Ann</Name><Notes>private</Notes></CustomerRet>"
         "<VendorRet><ListID>7-1</ListID><Name>Supply Co</Name></VendorRet>",
         {"'1-1'|'Ann'|'customer'", "'7-1'|'Supply Co'|'vendor'"},
         "SELECT Name || '/' || Notes FROM customer UNION ALL SELECT Name FROM vendor UNION ALL "
         "SELECT Notes FROM entity WHERE Notes IS NOT NULL",
         {"'Ann/private'", "'Supply Co'"},
         {"'customer'", "'entity'", "'vendor'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        SetUp();
        // Leftover rows that the Items run has to clear from both the main table and the kind
        // table. For Terms and Entity they lie in tables that the queries do not read.
        Fill("INSERT INTO itemservice (ListID) VALUES ('old'); INSERT INTO items (ListID) VALUES ('old')");
        const std::string main = Export(c.table, c.entries, c.response);
        EXPECT_EQ(Rows("SELECT ListID, FullName, TableName FROM " + main + " ORDER BY ListID"), c.main);
        EXPECT_EQ(Rows(c.kindSql), c.kindRows);
        EXPECT_EQ(Rows("SELECT TableName FROM history ORDER BY TableName"), c.history);
        EXPECT_EQ(LogLines(), Lines{});
    }
}

// The first of each ten entries is reported, before it is written: 25 entries give 1, 11 and 21. A
// cancel at 11 therefore leaves 10 rows and a cancel at the first leaves none. The rows written so
// far stay, but a cancelled run adds no history row.
TEST_F(ExportRunModesTest, ProgressEveryTenthEntryAndACancelKeepsWhatWasWritten) {
    struct Case {
        const char* name;
        bool throughInterface;
        // With a total given, the host counts over more than this reply: total 100 and offset 40
        // turn entry 1 into 41 of 100. With a total of 0 the offset is dropped as well, and the
        // reply's own 25 is reported.
        std::int32_t total;
        std::int32_t offset;
        std::int32_t cancelAt;   // 0: never
        // Pairs of current and total in the order of the calls. The list ends with the cancelling
        // call, so a further report after it fails the case.
        std::vector<std::pair<int, int>> events;
        std::size_t rows;
        bool history;
    };
    const Case cases[] = {
        {"own numbers", false, 0, 0, 0, {{1, 25}, {11, 25}, {21, 25}}, 25, true},
        {"host's numbers", true, 100, 40, 0, {{41, 100}, {51, 100}, {61, 100}}, 25, true},
        {"host gives no total", true, 0, 40, 0, {{1, 25}, {11, 25}, {21, 25}}, 25, true},
        {"cancel at entry 11", false, 0, 0, 11, {{1, 25}, {11, 25}}, 10, false},
        {"cancel at the host's 51", true, 100, 40, 51, {{41, 100}, {51, 100}}, 10, false},
        {"cancel at the first", true, 100, 40, 41, {{41, 100}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<std::pair<int, int>> events;
        // Installed after SetUp, which clears the handler. The list it captures belongs to this
        // round of the loop, and the next SetUp drops the handler before another export can call
        // it.
        Connection().RecordProcessed2 = [&](std::int32_t current, std::int32_t total, bool& cancel) {
            events.emplace_back(current, total);
            if (current == c.cancelAt) cancel = true;
        };
        bool cancelled = false;
        if (c.throughInterface) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(Reply(CustomerEntries(25)).c_str()));
            cancelled = true;   // must be cleared by the call when nothing cancels
            DBInterface().SendOutputToDB(doc, path, "Customer", c.total, c.offset, cancelled);
            // The host's total must not stay behind in the state, where the next run would start
            // with it.
            EXPECT_EQ(modAccess::exportState().TotalRecords, 0);
        } else {
            Export("Customer", CustomerEntries(25));
            // A direct run has no argument that carries the cancel back, so the flag is read from
            // the state it leaves.
            cancelled = modAccess::exportState().CancelRequested;
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(cancelled, c.cancelAt != 0);
        EXPECT_EQ(Rows("SELECT count(*) FROM customer"), Lines{std::to_string(c.rows)});
        EXPECT_EQ(Rows("SELECT count(*) FROM history"), Lines{c.history ? "1" : "0"});
    }
}

TEST_F(ExportRunModesTest, AFailedRunLeavesTheDatabaseAsItWas) {
    struct Case {
        const char* name;
        std::string table;
        // Where two entries are given, the first is valid and the second fails, so the error does
        // not come at the very start of the reply.
        std::string entries;
        std::int32_t number;
        // Compared with the end of the text alone. For the refused row this leaves the engine's
        // own wording in front of it open.
        std::string description;
    };
    const Case cases[] = {
        {"a kind without a table", "Items",
         "<ItemServiceRet><ListID>2-1</ListID></ItemServiceRet><ItemFooRet><ListID>9-1</ListID></ItemFooRet>",
         modAccess::kTableMissing,
         "The database engine cannot find the input table or query 'itemfoo'.: itemfoo  in table items"},
        {"a table that is not there", "Cust'omer", CustomerEntries(1), modAccess::kTableMissing,
         "The database engine cannot find the input table or query 'cust'omer'.:   in table cust'omer"},
        // Any other database failure is no longer a quiet end with the transaction left open.
        {"a row the database refuses", "Customer",
         "<CustomerRet><ListID>1-1</ListID></CustomerRet><CustomerRet><ListID>1-1</ListID></CustomerRet>",
         modAccess::kDatabaseFailed, ":   in table customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The unique index is what makes a second customer 1-1 fail; the template has none, since
        // the append case needs the same id twice. The snapshot has to be taken after this, or the
        // new index would itself count as a difference.
        Fill("INSERT INTO items (ListID, TableName) VALUES ('2-0', 'itemservice');"
             "INSERT INTO itemservice (ListID) VALUES ('2-0');"
             "INSERT INTO customer (ListID) VALUES ('1-0');"
             "CREATE UNIQUE INDEX OneRowPerId ON customer (ListID)");
        const std::string before = Snapshot();
        const plimbex::ComError error = Failure([&] { Export(c.table, c.entries, "ItemQueryRs"); });
        EXPECT_EQ(error.number(), c.number);
        EXPECT_TRUE(error.description().ends_with(c.description)) << error.description();
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ExportRunModesTest, RefusedValuesAndMissingColumnsAreLoggedWithoutValuesOrNames) {
    // One entry mixes columns that exist, two that do not (Phone and Nämé) and an amount that is
    // not a number. The bad elements cost the row just their own columns, and the export ends
    // without raising an error.
    Export("Customer",
           "<CustomerRet><ListID>1-7</ListID><Name>Ann Lee</Name><Phone>555-0100</Phone><Balance>lots</Balance>"
           "<Nämé>x</Nämé><FullName>Ann Lee</FullName></CustomerRet>");
    // The row has what its columns took.
    EXPECT_EQ(Rows("SELECT ListID, Name, FullName, Balance FROM customer"), Lines{"'1-7'|'Ann Lee'|'Ann Lee'|NULL"});
    // The lines identify the trouble by column, table and the id 1-7; the refused text and the
    // customer's name must not appear.
    const std::string missing = std::to_string(modAccess::kColumnMissing) +
                                "\tERROR: Item cannot be found in the collection corresponding to the requested name or "
                                "ordinal.(GenMakeDBRecs:  ";
    // The lines follow the order of the elements. A missing column gives the same line twice and a
    // refused value gives one, and the comparison holds the run to these counts.
    EXPECT_EQ(LogLines(), (Lines{
                              missing + "Phone in table customer  1-7)",
                              missing + "Phone in table customer  1-7)",
                              std::to_string(modAccess::kValueRefused) +
                                  "\tERROR: The field 'customer.Balance' takes only amounts.(GenMakeDBRecs:  Balance in "
                                  "table customer  1-7)",
                              missing + "Nämé in table customer  1-7)",
                              missing + "Nämé in table customer  1-7)",
                          }));
}

// ADOCON in capitals stands for the connection that the session holds or describes; in lower case
// it is already a file name. A failed connection and an absent file have different error numbers.
TEST_F(ExportRunModesTest, ConnectionFailuresAreRaisedAndNeverShowTheConnectionString) {
    struct Case {
        const char* name;
        std::string path;
        std::string connectionString;
        std::int32_t number;
        std::string start;
    };
    const Case cases[] = {
        {"no host connection", "ADOCON", "", plimbex::comNumber(0x800403E9), "Not a valid connection."},
        {"a connection string that does not open", "ADOCON", "/nowhere/secret=hunter2.db",
         plimbex::comNumber(0x800403E9), "Unable to open database connection."},
        {"the keyword in lower case is a file", "adocon", "", plimbex::comNumber(0x800403F3),
         "Could not find the database file specified."},
        {"a file is never created", "/nowhere/export.db", "", plimbex::comNumber(0x800403F3),
         "Could not find the database file specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set after SetUp, which empties the session. The second case puts a recognisable word in
        // the string, so that a leak into the error or the log can be searched for.
        plimbex::session().adoConnStr = c.connectionString;
        const plimbex::ComError error = Failure([&] { Export("Customer", CustomerEntries(1), "CustomerQueryRs", c.path); });
        EXPECT_EQ(error.number(), c.number);
        // rfind with position 0 tests the start of the text: it gives 0 when the description
        // begins with the expected words and npos otherwise.
        EXPECT_EQ(error.description().rfind(c.start, 0), 0u) << error.description();
        EXPECT_EQ(error.description().find("hunter2"), std::string::npos);
        for (const std::string& line : LogLines()) {
            EXPECT_EQ(line.find("hunter2"), std::string::npos);
        }
        // A failed opening must not leave a new file. For ADOCON and adocon this looks in the
        // working directory, where a relative name would land.
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

// The connection belongs to the host and is shared with the session, so the run has to write
// through it and leave it open. The check reads through the same object.
TEST_F(ExportRunModesTest, TheHostsOpenConnectionIsWrittenAsItStands) {
    auto host = std::make_shared<qv::Database>();
    host->open(path);
    plimbex::session().adoConnection = host;
    Export("Customer", CustomerEntries(2), "CustomerQueryRs", "ADOCON");
    EXPECT_EQ(qvtest::queryRows(*host, "SELECT ListID FROM customer ORDER BY 1"), (Lines{"'1-1'", "'1-2'"}));
    EXPECT_TRUE(host->isOpen());
}

// The handler starts a second export while the first is under way. With shared state the outer run
// could lose its place, its table or its database; it has to finish all 12 entries in its own
// file, with no history row there for the inner one.
TEST_F(ExportRunModesTest, AnExportStartedFromTheProgressHandlerRunsOnItsOwnState) {
    const std::string second = (folder.path() / "second.db").string();
    std::filesystem::copy_file(TemplateDatabase(), second);
    int nested = 0;
    Connection().RecordProcessed2 = [&](std::int32_t current, std::int32_t, bool&) {
        // At 11 the first call finds nested at 0, raises it to 1 and goes on. The inner export
        // calls this same handler for its single entry, but as number 1, and so returns at the
        // first test.
        if (current != 11 || nested++) return;
        Export("Items", "<ItemServiceRet><ListID>2-1</ListID><Name>Visit</Name></ItemServiceRet>", "ItemQueryRs",
               second);
    };
    Export("Customer", CustomerEntries(12));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Rows("SELECT count(*), max(Name) FROM customer"), Lines{"12|'C9'"});
    EXPECT_EQ(Rows("SELECT count(*) FROM itemservice"), Lines{"0"});
    EXPECT_EQ(Rows("SELECT Name FROM itemservice", second), Lines{"'Visit'"});
    EXPECT_EQ(Rows("SELECT count(*) FROM customer", second), Lines{"0"});
    EXPECT_EQ(Rows("SELECT TableName FROM history ORDER BY 1"), Lines{"'customer'"});
}

TEST_F(ExportRunModesTest, TheCheckTableIsNamedInBracketsForTheCaller) {
    // check is a reserved word in SQL, so the table is quoted here and its name comes back to the
    // caller in brackets. The template has no such table, which is why the test makes it.
    Fill("CREATE TABLE \"check\" (TxnID TEXT(20), RefNumber TEXT(11))");
    EXPECT_EQ(Export("Check", "<CheckRet><TxnID>9'1</TxnID><RefNumber>101</RefNumber></CheckRet>", "CheckQueryRs"),
              "[check]");
    EXPECT_EQ(Rows("SELECT TxnID, RefNumber FROM \"check\""), Lines{"'9'1'|'101'"});
}

TEST_F(ExportRunModesTest, AnInvoiceExportedAgainReplacesItsLines) {
    const std::string invoice =
        "<InvoiceRet><TxnID>5-1</TxnID><RefNumber>1001</RefNumber><TxnDate>2026-01-02</TxnDate>"
        "<InvoiceLineRet><TxnLineID>5-1-1</TxnLineID><Desc>Visit</Desc><Amount>80.00</Amount></InvoiceLineRet>"
        "<InvoiceLineRet><TxnLineID>5-1-2</TxnLineID><Desc>Lab</Desc><Amount>20.00</Amount></InvoiceLineRet>"
        "</InvoiceRet>";
    // Mode 2 appends, so the invoice itself is there twice after two runs. Its lines, which carry
    // the invoice's TxnID as IDKey, are replaced all the same: two rows remain and not four.
    plimbex::session().databaseMode = 2;
    Export("Invoice", invoice, "InvoiceQueryRs");
    Export("Invoice", invoice, "InvoiceQueryRs");
    EXPECT_EQ(Rows("SELECT count(*) FROM invoice"), Lines{"2"});
    EXPECT_EQ(Rows("SELECT IDKey, TxnLineID, Desc, Amount FROM invoicelinedetail ORDER BY 2"),
              (Lines{"'5-1'|'5-1-1'|'Visit'|800000", "'5-1'|'5-1-2'|'Lab'|200000"}));
}

TEST_F(ExportRunModesTest, ASalesTaxGroupExportedAgainKeepsOneRowPerMember) {
    // The service item clears its sales and purchase rows first, which keeps the general tables
    // from being emptied for the rest of the run: the group's own rows must still be replaced.
    const std::string items =
        "<ItemServiceRet><ListID>2-1</ListID><Name>Visit</Name></ItemServiceRet>"
        "<ItemSalesTaxGroupRet><ListID>9-1</ListID><Name>County</Name>"
        "<ItemSalesTaxRef><ListID>8-1</ListID><FullName>State Tax</FullName></ItemSalesTaxRef>"
        "<ItemSalesTaxRef><ListID>8-2</ListID><FullName>City Tax</FullName></ItemSalesTaxRef>"
        "</ItemSalesTaxGroupRet>";
    // Overwriting (1) and appending (2) must end alike, with two member rows after the second
    // export where plain adding would give four.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        plimbex::session().databaseMode = mode;
        Export("Items", items, "ItemQueryRs");
        Export("Items", items, "ItemQueryRs");
        EXPECT_EQ(Rows("SELECT IDKey, ItemSalesTaxRef_ListID, ItemSalesTaxRef_FullName FROM "
                       "itemsalestaxgrouplinedetail ORDER BY 2"),
                  (Lines{"'9-1'|'8-1'|'State Tax'", "'9-1'|'8-2'|'City Tax'"}));
    }
}

TEST_F(ExportRunModesTest, AReplyWithoutAResponseElementChangesNothing) {
    Fill("INSERT INTO customer (ListID) VALUES ('1-0')");
    const std::string before = Snapshot();
    pugi::xml_document doc;
    // Well-formed XML with the message element but no response in it, so the document loads and
    // the failure comes from the export call.
    ASSERT_TRUE(doc.load_string("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs/></QBXML>"));
    // Starts as true, and a total of 10 is passed below, to show that both the flag and the
    // state's total are cleared even when the call ends in an error.
    bool cancelled = true;
    const plimbex::ComError error =
        Failure([&] { DBInterface().SendOutputToDB(doc, path, "Customer", 10, 0, cancelled); });
    EXPECT_EQ(error.number(), plimbex::kInvalidProcedureCall);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(modAccess::exportState().TotalRecords, 0);
    EXPECT_EQ(Snapshot(), before);
}

// The switch belongs to the thread and not to the object: a new DBInterface on this thread sees it
// on, while another thread starts with it off.
TEST_F(ExportRunModesTest, TheRecursiveUpdatesSwitchIsPerThreadAndOffAtFirst) {
    DBInterface dbi;
    EXPECT_FALSE(dbi.DatabaseRecursiveUpdates());
    dbi.DatabaseRecursiveUpdates(true);
    EXPECT_TRUE(DBInterface().DatabaseRecursiveUpdates());
    // Starts as true so that a false can come just from the thread; join waits for its write
    // before the value is read.
    bool other = true;
    std::thread([&] { other = DBInterface().DatabaseRecursiveUpdates(); }).join();
    EXPECT_FALSE(other);
    dbi.DatabaseRecursiveUpdates(false);
    EXPECT_FALSE(dbi.DatabaseRecursiveUpdates());
    // Without the switch a run neither starts nor re-queries anything.
    dbi.DynUpdateInit();
    dbi.DynProcessUpdates();
    // The optional has to stay without a value, which is not the same as holding an empty
    // collection.
    EXPECT_FALSE(modAccess::exportState().DynEntityRefs.has_value());
}

TEST_F(ExportRunModesTest, TheCoresExportHookWritesThroughTheRun) {
    modAccess::RegisterDatabaseExport();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Reply(CustomerEntries(3)).c_str()));
    plimbex::ExportToDatabase(plimbex::FirstResponseElement(doc), path, "Customer", "Customers");
    EXPECT_EQ(Rows("SELECT count(*) FROM customer"), Lines{"3"});
    // The writer is held by the core and not by the fixture, and TearDown does not touch it, so it
    // is taken out here for the tests that follow.
    plimbex::SetDatabaseExportWriter(nullptr);
}

// These rules look at the element name alone, so neither a database nor the fixture is needed.
// HiredDate counts as a date and Dated does not, so containing the word is not enough, and
// TimeModified counts without having it.
TEST(FieldRuleNames, ChildAggregatesDatesAndMaskedNumbers) {
    struct Case {
        const char* name;
        bool ordinary;
        // FixedAssetSalesInfo shows that the two sets differ: it is an aggregate by this rule but
        // not by the ordinary one.
        bool polymorphic;
        bool date;
    };
    const Case cases[] = {
        {"InvoiceLineRet", true, true, false}, {"ExpenseLine", true, true, false},
        {"LinkedTxn", true, true, false},      {"FixedAssetSalesInfo", false, true, false},
        {"TimeModified", false, false, true},  {"HiredDate", false, false, true},
        {"Dated", false, false, false},        {"CustomerRef", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modAccess::IsOrdinaryAggregate(c.name), c.ordinary);
        EXPECT_EQ(modAccess::IsPolymorphicAggregate(c.name), c.polymorphic);
        EXPECT_EQ(modAccess::IsDateName(c.name), c.date);
    }
    // Stars take the place of what comes before the last four characters, so 16 digits give 12
    // stars. With four characters or none there is nothing to cover and the text comes back as it
    // is.
    EXPECT_EQ(modAccess::MaskedCardNumber("4111111111111234"), "************1234");
    EXPECT_EQ(modAccess::MaskedCardNumber("1234"), "1234");
    EXPECT_EQ(modAccess::MaskedCardNumber(""), "");
}

}  // namespace

namespace {

TEST_F(ExportRunModesTest, ACollectionsPathQueryWritesItsReplyThroughTheHook) {
    // Covers the whole way from a collection to the tables: GetAll sends its request to the
    // scripted processor, takes the queued reply and, having been given a path, has the registered
    // writer store it.
    modAccess::RegisterDatabaseExport();
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    plimbex::session().ticket = "{ticket}";
    plimbex::test::UseSession("2.0");
    processor->QueueReply(Reply("<CustomerRet><ListID>1-1</ListID><Name>Ann</Name><Balance>10.50</Balance>"
                                "</CustomerRet><CustomerRet><ListID>1-2</ListID><Name>Bo</Name></CustomerRet>"));
    Customers customers;
    customers.GetAll(0, path);
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(processor->LastBody(), "<CustomerQueryRq><ActiveStatus>All</ActiveStatus></CustomerQueryRq>");
    // 10.50 is read as 105000 ten-thousandths. The second customer has no Balance element, so its
    // column stays NULL.
    EXPECT_EQ(Rows("SELECT ListID, Name, Balance FROM customer ORDER BY 1"),
              (Lines{"'1-1'|'Ann'|105000", "'1-2'|'Bo'|NULL"}));
    EXPECT_EQ(Rows("SELECT TableName FROM history"), Lines{"'customer'"});
    plimbex::SetDatabaseExportWriter(nullptr);
}

}  // namespace
