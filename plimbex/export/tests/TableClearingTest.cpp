// What an export removes before it writes: the tables it empties once per run, the shared detail
// tables emptied owner by owner, and one entry's detail rows by its kind and id.
#include "plimbex/export/TableClearing.h"

#include "DetailTablesFixture.h"
#include "platform/types/TextScan.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/export/ExportRun.h"

#include <map>

using namespace modAccess;
using namespace detailtables;

namespace {

// Owner tables keyed by TxnID or ListID, detail tables by IDKey; each row's key is its id.
const std::vector<std::pair<const char*, const char*>> kOwnerTables = {
    {"invoice", "TxnID"},        {"estimate", "TxnID"},         {"bill", "TxnID"},
    {"check", "TxnID"},          {"receivepayment", "TxnID"},   {"billpaymentcheck", "TxnID"},
    {"customer", "ListID"},      {"employee", "ListID"},        {"itemservice", "ListID"},
    {"itemdiscount", "ListID"},  {"itemfixedasset", "ListID"},
};
const std::vector<const char*> kDetailTables = {
    "invoicelinedetail",      "invoicelinegroupdetail",  "linkedtxndetail",         "appliedtotxndetail",
    "txnitemlinedetail",      "txnexpenselinedetail",    "txnitemgrouplinedetail",  "salesandpurchasedetail",
    "salesorpurchasedetail",  "employeepayrollinfodetail", "earningsdetail",        "sickhoursdetail",
    "vacationhoursdetail",    "journaldebitlinedetail",  "journalcreditlinedetail", "pricelevelperitemdetail",
    "creditcardinfodetail",   "fixedassetsalesinfodetail", "dataextdetail"};
// The rows before each case: "table:id" ("dataextdetail:id/owner type").
const std::vector<std::string> kRows = {
    "invoice:I'1", "estimate:ES1", "bill:B1", "check:C1", "receivepayment:P1", "billpaymentcheck:BP1",
    "customer:K1", "employee:E1", "itemservice:S1", "itemdiscount:D1", "itemfixedasset:F1",
    "invoicelinedetail:I'1", "invoicelinegroupdetail:I'1", "linkedtxndetail:I'1", "linkedtxndetail:ES1",
    "linkedtxndetail:B1", "linkedtxndetail:SO1", "appliedtotxndetail:P1", "appliedtotxndetail:BP1",
    "txnitemlinedetail:B1", "txnitemlinedetail:C1", "txnexpenselinedetail:B1", "txnexpenselinedetail:C1",
    "txnitemgrouplinedetail:B1", "salesandpurchasedetail:S1", "salesandpurchasedetail:Q1",
    "salesorpurchasedetail:S1", "employeepayrollinfodetail:E1", "earningsdetail:E1", "sickhoursdetail:E1",
    "vacationhoursdetail:E1", "journaldebitlinedetail:J1", "journalcreditlinedetail:J1",
    "pricelevelperitemdetail:PL1", "creditcardinfodetail:K1", "fixedassetsalesinfodetail:F1",
    "dataextdetail:K1/customer", "dataextdetail:V1/vendor", "dataextdetail:E1/employee", "dataextdetail:S1/itemservice"};

class TableClearingTest : public ExportDatabaseTest {
protected:
    TableClearingTest() : ExportDatabaseTest("table-clearing") {}

    void SetUp() override {
        ExportDatabaseTest::SetUp();
        before = Contents();
    }

    void CreateTables() override {
        for (const auto& [table, key] : kOwnerTables) CreateTable(table, {text(key), text("Name")});
        for (const char* table : kDetailTables)
            CreateTable(table, std::string(table) == "dataextdetail"
                                   ? std::vector<qv::ColumnDef>{text("IDKey"), text("OwnerType")}
                                   : std::vector<qv::ColumnDef>{text("IDKey")});
        for (const std::string& row : kRows) {
            const auto colon = row.find(':');
            const std::string table = row.substr(0, colon);
            std::string id = row.substr(colon + 1);
            std::string owner;
            if (const auto slash = id.find('/'); slash != std::string::npos) owner = id.substr(slash + 1), id.resize(slash);
            std::string key = "IDKey";
            for (const auto& [name, column] : kOwnerTables)
                if (table == name) key = column;
            auto insert = db.prepare("INSERT INTO " + qv::quoteIdentifier(table) + " (" + key +
                                     (owner.empty() ? ") VALUES (?)" : ", OwnerType) VALUES (?, ?)"));
            insert.bind(1, id);
            if (!owner.empty()) insert.bind(2, owner);
            insert.step();
        }
    }

    // Each table's ids, in a fixed order.
    std::map<std::string, std::string> Contents() {
        std::map<std::string, std::string> contents;
        const auto read = [&](const std::string& table, const std::string& key) {
            std::string ids;
            for (const std::string& id : Rows("SELECT " + key + " FROM " + qv::quoteIdentifier(table) + " ORDER BY rowid"))
                ids += (ids.empty() ? "" : ",") + id.substr(1, id.size() - 2);
            contents[table] = ids;
        };
        for (const auto& [table, key] : kOwnerTables) read(table, key);
        for (const char* table : kDetailTables)
            read(table, std::string(table) == "dataextdetail" ? "IDKey || '/' || OwnerType" : "IDKey");
        return contents;
    }

    // The tables whose rows changed since SetUp, as "table=ids" joined by blanks.
    std::string Changes() {
        std::string changes;
        for (const auto& [table, ids] : Contents())
            if (ids != before[table]) changes += (changes.empty() ? "" : " ") + table + "=" + ids;
        return changes;
    }

    std::map<std::string, std::string> before;
};

struct ClearingCase {
    const char* name;
    std::vector<std::string> tables;   // GenDeleteTable's calls in one run, in order
    const char* changes;
    bool mainTableCleared = true;      // after the last call
    std::int32_t mode = pwDBOverwrite;
    const char* ownerTable = "";
};

class GenDeleteTableCases : public TableClearingTest, public ::testing::WithParamInterface<ClearingCase> {};

TEST_P(GenDeleteTableCases, EmptiesEachFamilyOnceAndSharedTablesOwnerByOwner) {
    const ClearingCase& test = GetParam();
    plimbex::session().databaseMode = test.mode;
    std::string databasePath = path;
    ExportRun run(databasePath, test.tables.front());
    run.ownerTableName = test.ownerTable;
    for (std::string table : test.tables) GenDeleteTable(run, databasePath, table);
    EXPECT_EQ(Changes(), test.changes);
    EXPECT_EQ(run.mainTableCleared, test.mainTableCleared);
    EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Families, GenDeleteTableCases,
    ::testing::Values(
        // An apostrophe in an owner's id is only a value.
        ClearingCase{"InvoiceTakesItsLinkedRowsOwnerByOwner", {"Invoice"}, "invoice= linkedtxndetail=ES1,B1,SO1"},
        ClearingCase{"LineFamilyEmptiedOnce",
                     {"invoicelinedetail", "invoicelinegroupdetail"},
                     "invoicelinedetail="},
        ClearingCase{"LinkedTxnsOnlyForTheFirstTransactionTable",
                     {"invoice", "estimate"},
                     "estimate= invoice= linkedtxndetail=ES1,B1,SO1"},
        ClearingCase{"BillTakesLinkedAndSharedLineRowsOfItsOwners",
                     {"bill"},
                     "bill= linkedtxndetail=I'1,ES1,SO1 txnexpenselinedetail=C1 txnitemgrouplinedetail= "
                     "txnitemlinedetail=C1"},
        // After shared rows went owner by owner, no table of the general kind is emptied.
        ClearingCase{"NothingGeneralAfterSharedLines",
                     {"bill", "txnitemlinedetail", "customer"},
                     "bill= linkedtxndetail=I'1,ES1,SO1 txnexpenselinedetail=C1 txnitemgrouplinedetail= "
                     "txnitemlinedetail=C1"},
        ClearingCase{"CheckInBrackets", {"[check]"}, "check= txnexpenselinedetail=B1 txnitemlinedetail=B1"},
        ClearingCase{"SharedTxnTableNeverWhole", {"txnitemlinedetail"}, "", false},
        ClearingCase{"AppliedToAndLinkedNeverWhole", {"appliedtotxndetail", "linkedtxndetail"}, "", false},
        ClearingCase{"PaymentTablesOnceWithTheirAppliedToRows",
                     {"receivepayment", "billpaymentcheck"},
                     "appliedtotxndetail=BP1 receivepayment="},
        ClearingCase{"EmployeeWithPayrollRowsAndCustomFields",
                     {"employee"},
                     "dataextdetail=K1/customer,V1/vendor,S1/itemservice earningsdetail= employee= "
                     "employeepayrollinfodetail= sickhoursdetail= vacationhoursdetail="},
        ClearingCase{"ItemWithSalesAndPurchaseRows",
                     {"ItemService"},
                     "dataextdetail=K1/customer,V1/vendor,E1/employee itemservice= salesandpurchasedetail=Q1 "
                     "salesorpurchasedetail="},
        ClearingCase{"ItemWithoutSalesAndPurchaseRows", {"itemdiscount"}, "itemdiscount="},
        ClearingCase{"CustomerWithItsCustomFields",
                     {"customer"},
                     "customer= dataextdetail=V1/vendor,E1/employee,S1/itemservice"},
        ClearingCase{"CustomFieldRowsOfTheOwnerOnlyAndOnce",
                     {"dataextdetail", "dataextdetail"},
                     "dataextdetail=V1/vendor,E1/employee,S1/itemservice",
                     true,
                     pwDBOverwrite,
                     "customer"},
        ClearingCase{"FixedAssetsWithTheirSalesInfo", {"itemfixedasset"}, "fixedassetsalesinfodetail= itemfixedasset="},
        ClearingCase{"OwnedDetailTablesNeverAlone",
                     {"creditcardinfodetail", "employeepayrollinfodetail"},
                     "",
                     false},
        ClearingCase{"DebitAndCreditLinesAreFamiliesOfTheirOwn",
                     {"journaldebitlinedetail", "journalcreditlinedetail", "invoicelinedetail"},
                     "invoicelinedetail= journalcreditlinedetail= journaldebitlinedetail="},
        ClearingCase{"AppendEmptiesNothing", {"invoice", "customer"}, "", false, pwDBappend}),
    [](const ::testing::TestParamInfo<ClearingCase>& info) { return std::string(info.param.name); });

TEST_F(TableClearingTest, NamesAreFoldedInTheCallersVariablesAndPathOnlyOutsideAppend) {
    for (const std::int32_t mode : {pwDBOverwrite, pwDBappend}) {
        plimbex::session().databaseMode = mode;
        ExportRun run(path, "Invoice");
        std::string databasePath = path;
        std::string table = "ItemDiscount";
        const std::string given = databasePath;
        GenDeleteTable(run, databasePath, table);
        EXPECT_EQ(table, "itemdiscount");
        EXPECT_EQ(databasePath, mode == pwDBappend ? given : qv::textscan::asciiUppered(given));
    }
}

TEST_F(TableClearingTest, AFailedClearingIsLoggedAndTheRunGoesOn) {
    std::string databasePath = path;
    {
        ExportRun run(path, "Vendor");
        std::string table = "Vendor";
        GenDeleteTable(run, databasePath, table);
        EXPECT_FALSE(run.mainTableCleared);
    }
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 7), "ERROR: ");
    EXPECT_NE(lines[0].find("(GenDeleteTable  in table vendor  )"), std::string::npos) << lines[0];

    // A missing detail table ends the clearing; what was removed and remembered before it stays.
    db.execute("DROP TABLE txnitemgrouplinedetail");
    ExportRun run(path, "Bill");
    std::string table = "bill";
    GenDeleteTable(run, databasePath, table);
    EXPECT_TRUE(run.cleared.LinkedTxnsCleared);
    EXPECT_TRUE(run.cleared.TxnRowsCleared);
    EXPECT_FALSE(run.mainTableCleared);
    EXPECT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(Rows("SELECT TxnID FROM bill"), std::vector<std::string>{"'B1'"});
    EXPECT_EQ(Rows("SELECT IDKey FROM linkedtxndetail"), (std::vector<std::string>{"'I'1'", "'ES1'", "'SO1'"}));
}

struct KindCase {
    const char* kind;
    const char* id;
    const char* changes;
};

class DeleteDetailRowsCases : public TableClearingTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DeleteDetailRowsCases, RemovesTheEntrysRowsOfItsKindsTables) {
    ExportRun run(path, "x");
    DeleteDetailRows(run, GetParam().kind, GetParam().id);
    EXPECT_EQ(Changes(), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteDetailRowsCases,
    ::testing::Values(KindCase{"Invoice", "I'1", "invoicelinedetail= invoicelinegroupdetail= linkedtxndetail=ES1,B1,SO1"},
                      KindCase{"BILL", "B1",
                               "linkedtxndetail=I'1,ES1,SO1 txnexpenselinedetail=C1 txnitemgrouplinedetail= "
                               "txnitemlinedetail=C1"},
                      KindCase{"[check]", "C1", "txnexpenselinedetail=B1 txnitemlinedetail=B1"},
                      KindCase{"`CHECK`", "C1", "txnexpenselinedetail=B1 txnitemlinedetail=B1"},
                      KindCase{"Check", "C1", "txnexpenselinedetail=B1 txnitemlinedetail=B1"},
                      KindCase{"receivepayment", "P1", "appliedtotxndetail=BP1"},
                      KindCase{"JournalEntry", "J1", "journalcreditlinedetail= journaldebitlinedetail="},
                      KindCase{"Employee", "E1", "earningsdetail= sickhoursdetail= vacationhoursdetail="},
                      KindCase{"PriceLevel", "PL1", "pricelevelperitemdetail="},
                      KindCase{"Customer", "K1", ""},
                      KindCase{"Invoice", "other", ""}));

TEST_F(TableClearingTest, AKindsMissingDetailTableIsTheCallersError) {
    ExportRun run(path, "Estimate");
    EXPECT_EQ(errorNumber([&] { DeleteDetailRows(run, "Estimate", "ES1"); }), kTableMissing);
    EXPECT_EQ(Changes(), "");
    EXPECT_TRUE(LogLines().empty());
}

struct LineDetailsCase {
    const char* table;
    const char* kind;
    const char* changes;
    bool txnMark;
    bool itemMark;
};

class DeleteLineDetailsCases : public TableClearingTest, public ::testing::WithParamInterface<LineDetailsCase> {};

TEST_P(DeleteLineDetailsCases, ClearsByKindAndSetsItsMark) {
    ExportRun run(path, "x");
    std::string table = GetParam().table;
    std::string kind = GetParam().kind;
    DeleteLineDetails(run, table, kind);
    EXPECT_EQ(Changes(), GetParam().changes);
    EXPECT_EQ(run.cleared.TxnRowsCleared, GetParam().txnMark);
    EXPECT_EQ(run.cleared.ItemRowsCleared, GetParam().itemMark);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteLineDetailsCases,
    ::testing::Values(
        LineDetailsCase{"Bill", "Txn", "bill= txnexpenselinedetail=C1 txnitemgrouplinedetail= txnitemlinedetail=C1",
                        true, false},
        LineDetailsCase{"ItemService", "ITEM", "itemservice= salesandpurchasedetail=Q1 salesorpurchasedetail=", false,
                        true},
        LineDetailsCase{"itemdiscount", "item", "itemdiscount=", false, false},
        LineDetailsCase{"bill", "", "", false, false}));

TEST_F(TableClearingTest, OwnerTablesWithoutRowsStillEmptyTheirOwnTable) {
    db.execute("DELETE FROM receivepayment");
    ExportRun run(path, "receivepayment");
    DeleteAppliedToTxnDetails(run, "receivepayment");
    DeleteLinkedTxnDetails(run, "estimate");
    EXPECT_EQ(Changes(), "linkedtxndetail=I'1,B1,SO1 receivepayment=");
}

}  // namespace
