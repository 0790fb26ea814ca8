// The update modes' refresh: each entry replaces its row by its key with progress and cancel, an
// empty table written as an overwrite export that gives the caller's mode back, the history and
// Items rows, and the rows of entries deleted in the company file since the last export.
#include "plimbex/export/ExportHistory.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/modAccess.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "platform/types/DateValue.h"

#include "UpdateModeFixture.h"

using namespace modAccess;
using namespace modAccess::test;

namespace {

using Lines = std::vector<std::string>;

// Drives a refresh through RefreshDatabase or GenMakeDBRecs and checks three things: the tables,
// the progress calls, and the requests sent to the processor. The progress handler set in SetUp
// writes each call to progress and can cancel at a chosen one. Replies to deleted-entries queries
// are queued beforehand by the tests that expect such a query.
class ExportHistoryTest : public UpdateModeTest {
protected:
    void SetUp() override {
        UpdateModeTest::SetUp();
        plimbex::session().qbXMLVersion = "3.0";
        plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(3);
        RegisterDatabaseExport();
        Table("history", {"TableName:T50", "ModifiedDate:D", "QBWFile:T255"});
        Table("items", {"ListID:T20", "FullName:T159", "TableName:T30"});
        Table("customer", {"ListID:T20", "Name:T41", "FullName:T41", "IsActive:B"});
        Table("invoice", {"TxnID:T20", "RefNumber:T11"});
        for (const char* detail : {"invoicelinedetail", "invoicelinegroupdetail", "linkedtxndetail"})
            Table(detail, {"IDKey:T20", "TxnLineID:T20"});
        PlimbexGlobals().QBConnection()->RecordProcessed2 = [this](std::int32_t current, std::int32_t total,
                                                                    bool& cancel) {
            progress.push_back(std::to_string(current) + "/" + std::to_string(total));
            // The call is already counted when the comparison is made, so the size is at least 1
            // and the default cancelAt of 0 never cancels. With 2, the second call does.
            cancel = static_cast<std::int32_t>(progress.size()) == cancelAt;
        };
    }

    // table is taken by value, so a name rewritten during the refresh does not reach the test.
    std::int32_t Refresh(const std::string& entries, std::string table = "Customer") {
        ExportRun run(path, table);
        return RefreshDatabase(run, Response(entries), table);
    }
    // The deleted-entries reply for transactions of these ids.
    static std::string DeletedTxns(const Lines& ids) {
        std::string rets;
        for (const std::string& id : ids)
            rets += "<TxnDeletedRet><TxnDelType>Invoice</TxnDelType><TxnID>" + id +
                    "</TxnID><TimeDeleted>2026-01-02T10:00:00</TimeDeleted></TxnDeletedRet>";
        return plimbex::test::Reply("<TxnDeletedQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                    "statusMessage=\"Status OK\">" + rets + "</TxnDeletedQueryRs>");
    }

    Lines progress;
    std::int32_t cancelAt = 0;
};

TEST_F(ExportHistoryTest, TableNamesGiveTheirObjectTypes) {
    // Case does not matter and square brackets are ignored, so [check] gives 27 like check, but
    // backquotes are not removed. A name without an object type, the empty one included, gives -1.
    // Both bill payment tables share the type 42.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"INVOICE", 36}, {"invoice", 36}, {"Invoice", 36}, {"[check]", 27}, {"check", 27}, {"customermsg", -1},
        {"billpaymentcheck", 42}, {"BillPaymentCreditCard", 42}, {"receivepaymenttodeposit", 43}, {"Charge", 48},
        {"pricelevel", 64}, {"ItemReceipt", 59}, {"PayrollItemNonWage", 60}, {"ItemFixedAsset", 61},
        {"Template", 56}, {"`check`", -1}, {"", -1}};
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(ObjectTypeOfTable(name), code) << name;
    }
}

TEST_F(ExportHistoryTest, OnlyTheFourYesNoFieldsTakeTrueOrFalseAsTheCurrentValue) {
    struct Case {
        const char* field;
        const char* value;
        const char* current;
    };
    const Case cases[] = {{"IsActive", "True", "before"}, {"IsPending", "false", "false"},
                          {"IsToBePrinted", "true", "true"}, {"IsFinanceCharge", "false", "false"},
                          {"IsActive", "yes", "before"},  {"IsPaid", "true", "before"}};
    ExportRun run(path, "Customer");
    for (const Case& c : cases) {
        // A marker that no case passes as a value: if it is still there afterwards, the call left
        // the current value alone, as for IsActive and IsPaid. Where the value is taken, its text
        // is kept as it came.
        run.currentValue = "before";
        CheckBooleanValue(run, c.field, c.value);
        EXPECT_EQ(run.currentValue, c.current) << c.field << " " << c.value;
    }
}

TEST_F(ExportHistoryTest, HistoryAndItemsRowsAreUpdatedInPlace) {
    ExportRun run(path, "Customer");
    std::string table = "Customer";
    // The name is passed by reference and comes back in lower case. That is why the later call
    // with CUSTOMER finds the row of the first one instead of adding a second.
    UpdateHistory(run, table);
    EXPECT_EQ(table, "customer");
    table = "CUSTOMER";
    UpdateHistory(run, table);
    // A length of 19 means that date and time are both stored, as in 2026-01-02 00:10:00.
    const Lines history = Rows("SELECT TableName, length(ModifiedDate), QBWFile FROM history");
    EXPECT_EQ(history, Lines{"'customer'|19|NULL"});

    // In this mode UpdateHistory writes no row, so the count stays at the one customer row and
    // invoice is not added.
    plimbex::session().databaseMode = pwDBReSynch;
    table = "Invoice";
    UpdateHistory(run, table);
    EXPECT_EQ(Rows("SELECT count(*) FROM history"), Lines{"1"});

    // The name stored in the Items row comes from run.currentName, not from an argument, so it has
    // to be set before each call. I'1 is written twice and ends with the second name and table,
    // while I2 keeps Bolt.
    run.currentName = "Bolt";
    UpdateItemsTable(run, "I'1", "ItemInventory");
    UpdateItemsTable(run, "I2", "ItemService");
    run.currentName = "Bolt 2";
    UpdateItemsTable(run, "I'1", "ItemNonInventory");
    EXPECT_EQ(Rows("SELECT ListID, FullName, TableName FROM items ORDER BY ListID"),
              (Lines{"'I'1'|'Bolt 2'|'ItemNonInventory'", "'I2'|'Bolt'|'ItemService'"}));
}

TEST_F(ExportHistoryTest, ARefreshReplacesEachEntrysRowWithProgressAndWritesTheHistory) {
    Execute("INSERT INTO customer (ListID, Name) VALUES ('C''1', 'Old'), ('C2', 'Kept')");
    // Progress counts on from the offset and against the total set here, not against the three
    // entries of this reply: the first entry is 200 + 1 of 500.
    exportState().RecordOffset = 200;
    exportState().TotalRecords = 500;
    EXPECT_EQ(Refresh("<CustomerRet><ListID>C'1</ListID><Name>New</Name><IsActive>true</IsActive></CustomerRet>"
                      "<CustomerRet><Name>No id first</Name><ListID>C9</ListID></CustomerRet>"
                      "<CustomerRet><ListID>C3</ListID><Name>Added</Name></CustomerRet>"),
              0);
    // The middle entry is not stored, because its first child is not the ListID, but it still uses
    // up a progress step, 202. C2 is not in the reply and keeps its row: a refresh replaces rows
    // by key and does not empty the table.
    EXPECT_EQ(Rows("SELECT ListID, Name, IsActive FROM customer ORDER BY ListID"),
              (Lines{"'C'1'|'New'|1", "'C2'|'Kept'|NULL", "'C3'|'Added'|NULL"}));
    EXPECT_EQ(progress, (Lines{"201/500", "202/500", "203/500"}));
    EXPECT_EQ(Rows("SELECT TableName FROM history"), Lines{"'customer'"});
    EXPECT_TRUE(processor->requests.empty());  // no history before: no deleted-entries query
}

TEST_F(ExportHistoryTest, ACancelEndsTheRefreshBeforeTheNextEntryAndIsReported) {
    // The table must hold a row, or the refresh would take the overwrite path for empty tables.
    Execute("INSERT INTO customer (ListID, Name) VALUES ('C0', 'Kept')");
    cancelAt = 2;
    Refresh("<CustomerRet><ListID>C1</ListID><Name>One</Name></CustomerRet>"
            "<CustomerRet><ListID>C2</ListID><Name>Two</Name></CustomerRet>");
    // Progress is reported before an entry is written, so the second call is made but C2 is not
    // stored. C1 stays. No history row is written, so an unfinished refresh does not count as an
    // export.
    EXPECT_EQ(progress, (Lines{"1/2", "2/2"}));
    EXPECT_EQ(Rows("SELECT ListID FROM customer ORDER BY ListID"), (Lines{"'C0'", "'C1'"}));
    EXPECT_EQ(Rows("SELECT count(*) FROM history"), Lines{"0"});
    EXPECT_TRUE(exportState().CancelRequested);
}

TEST_F(ExportHistoryTest, EachItemReplacesItsRowInTheTableOfItsKindAndItsItemsRow) {
    Table("itemservice", {"ListID:T20", "Name:T41", "FullName:T159"});
    Table("itemdiscount", {"ListID:T20", "Name:T41", "FullName:T159"});
    Execute("INSERT INTO itemservice (ListID, Name) VALUES ('I1', 'Old'), ('I2', 'Kept')");
    Execute("INSERT INTO items VALUES ('I1', 'Old', 'ItemService')");
    // The key is the first ListID anywhere in the entry.
    Response("<ItemServiceRet><Name>Labour</Name><ListID>I1</ListID><FullName>Labour</FullName></ItemServiceRet>"
             "<ItemDiscountRet><ListID>D1</ListID><Name>Promo</Name><FullName>Promo</FullName></ItemDiscountRet>");
    std::string into = path;
    std::string table = "Items";
    GenMakeDBRecs(reply.first_child(), into, table);
    EXPECT_EQ(Rows("SELECT ListID, Name FROM itemservice ORDER BY ListID"), (Lines{"'I1'|'Labour'", "'I2'|'Kept'"}));
    EXPECT_EQ(Rows("SELECT ListID, Name FROM itemdiscount"), Lines{"'D1'|'Promo'"});
    EXPECT_EQ(Rows("SELECT ListID, FullName, TableName FROM items ORDER BY ListID"),
              (Lines{"'D1'|'Promo'|'itemdiscount'", "'I1'|'Labour'|'itemservice'"}));
    // The history gets a row for each kind's table and none for Items itself.
    EXPECT_EQ(Rows("SELECT TableName FROM history ORDER BY TableName"), (Lines{"'itemdiscount'", "'itemservice'"}));
    EXPECT_TRUE(progress.empty());
}

TEST_F(ExportHistoryTest, AFailedRefreshLeavesTheTableAsItWas) {
    Table("vendor", {"ListID:T20", "Name:T41", "Balance:C"});
    Execute("INSERT INTO vendor (ListID, Name) VALUES ('V1', 'Old one'), ('V2', 'Old two')");
    // V1 is valid and comes first, so its row has been replaced by the time the balance of V2 is
    // refused. Both old names must still be there afterwards, which holds only if the whole
    // refresh is undone together.
    Response("<VendorRet><ListID>V1</ListID><Name>New one</Name></VendorRet>"
             "<VendorRet><ListID>V2</ListID><Name>New two</Name><Balance>lots</Balance></VendorRet>");
    std::string into = path;
    std::string table = "Vendor";
    EXPECT_EQ(errorNumber([&] { GenMakeDBRecs(reply.first_child(), into, table); }), kValueRefused);
    EXPECT_EQ(Rows("SELECT ListID, Name FROM vendor ORDER BY ListID"), (Lines{"'V1'|'Old one'", "'V2'|'Old two'"}));
    EXPECT_EQ(Rows("SELECT count(*) FROM history"), Lines{"0"});
}

TEST_F(ExportHistoryTest, AnEmptyTableIsWrittenAsAnOverwriteExportAndTheCallersModeComesBack) {
    for (const std::int32_t mode : {pwDBUpdate, pwDBReSynch}) {
        // Needed on each pass, since the first one leaves C1 behind and the second would then no
        // longer start from an empty table.
        Execute("DELETE FROM customer");
        plimbex::session().databaseMode = mode;
        Refresh("<CustomerRet><ListID>C1</ListID><Name>One</Name></CustomerRet>");
        EXPECT_EQ(Rows("SELECT ListID, Name FROM customer"), Lines{"'C1'|'One'"}) << mode;
        // The overwrite export changes the session's mode while it runs. Without the change back,
        // later exports in the same session would run in the wrong mode.
        EXPECT_EQ(plimbex::session().databaseMode, mode);
    }
}

TEST_F(ExportHistoryTest, AReplyWithoutEntriesOnlyRemovesDeletedEntriesAndWritesTheHistory) {
    // The time is ten minutes past midnight, and the query below starts on the day before,
    // 2026-01-01. The range therefore begins earlier than the last export and ends today.
    Execute("INSERT INTO history VALUES ('invoice', '2026-01-02 00:10:00', NULL)");
    Execute("INSERT INTO invoice VALUES ('T''1', '1'), ('T2', '2'), ('T3', '3')");
    Execute("INSERT INTO invoicelinedetail VALUES ('T''1', 'L1'), ('T3', 'L3')");
    processor->QueueReply(DeletedTxns({"T'1", "T2"}));
    Refresh("", "Invoice");
    EXPECT_EQ(processor->LastBody(),
              "<TxnDeletedQueryRq><TxnDelType>Invoice</TxnDelType><DeletedDateRangeFilter><FromDeletedDate>2026-01-01"
              "</FromDeletedDate><ToDeletedDate>" + ModConvertDtypes::DateToStr(qv::DateValue::today()) +
              "</ToDeletedDate></DeletedDateRangeFilter></TxnDeletedQueryRq>");
    // The reply names T'1 and T2, so both invoices go, and the detail line of T'1 goes with its
    // invoice. T3 is not named and keeps its rows in both tables.
    EXPECT_EQ(Rows("SELECT TxnID FROM invoice"), Lines{"'T3'"});
    EXPECT_EQ(Rows("SELECT IDKey FROM invoicelinedetail"), Lines{"'T3'"});
    EXPECT_EQ(Rows("SELECT TableName, ModifiedDate > '2026-01-02' FROM history"), Lines{"'invoice'|1"});
}

TEST_F(ExportHistoryTest, DeletedEntriesAreAskedForOnlyWhereTheyCanBeFound) {
    struct Case {
        const char* what;
        const char* table;
        const char* companyFile;   // of the table's history row; none without
        qv::Currency version;
        bool asked;
    };
    // Version 2.1 is the lowest that is asked, and the table needs a history row that fits the
    // open company file; a row with NULL as its file fits here. Having an object type is not
    // enough: template and itemreceipt have one and are still not asked for.
    const Case cases[] = {
        {"version 2.0", "invoice", "", plimbex::qbVersion(2), false},
        {"version 2.1", "invoice", "", plimbex::qbVersion(2, 1), true},
        {"no history row", "invoice", nullptr, plimbex::qbVersion(3), false},
        {"another company file", "invoice", "other.QBW", plimbex::qbVersion(3), false},
        {"the templates", "template", "", plimbex::qbVersion(3), false},
        {"a type the query refuses", "customermsg", "", plimbex::qbVersion(3), false},
        {"a type of its own", "itemreceipt", "", plimbex::qbVersion(3), false},
    };
    for (const char* table : {"template", "customermsg", "itemreceipt"}) Table(table, {"ListID:T20"});
    for (const Case& c : cases) {
        Execute("DELETE FROM history");
        // A null pointer means no history row at all, while an empty string means a row whose
        // QBWFile is NULL.
        if (c.companyFile)
            Execute(std::string("INSERT INTO history VALUES ('") + c.table + "', '2026-01-02 10:00:00', " +
                    (*c.companyFile ? std::string("'") + c.companyFile + "'" : std::string("NULL")) + ")");
        plimbex::session().qbXMLVersionNumber = c.version;
        processor->requests.clear();
        // Queued just for the case that sends a query, so no unused reply is left for a later
        // case.
        if (c.asked) processor->QueueReply(DeletedTxns({}));
        Refresh("", c.table);
        EXPECT_EQ(processor->requests.size(), c.asked ? 1u : 0u) << c.what;
        // Whether or not the query was sent, the refresh ends with exactly one history row for the
        // table, even if there was none before or it named another company file.
        EXPECT_EQ(Rows("SELECT TableName FROM history"), Lines{std::string("'") + c.table + "'"}) << c.what;
    }
}

}  // namespace
