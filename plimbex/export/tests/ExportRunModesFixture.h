// The export run's tests: an export database made per test with the tables the cases write, replies
// written inline, the run driven directly or through DBInterface, and what it wrote read back.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/SchemaSnapshot.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/modAccess.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace exporttest {

// Columns written "Name:T41" (text of 41 characters), ":C" currency, ":B" yes/no, ":D" date,
// ":M" memo, ":L" long, ":F" double.
inline void CreateTable(qv::SchemaEditor& schema, const std::string& table, const std::vector<std::string>& columns) {
    // One letter per column type. at() below throws std::out_of_range for a letter that is not
    // listed, so a mistyped column stops the setup.
    static const std::map<char, qv::ColumnType> types = {
        {'T', qv::ColumnType::Text}, {'C', qv::ColumnType::Currency}, {'B', qv::ColumnType::YesNo},
        {'D', qv::ColumnType::Date}, {'M', qv::ColumnType::Memo},     {'L', qv::ColumnType::Long},
        {'F', qv::ColumnType::Double}};
    std::vector<qv::ColumnDef> defs;
    for (const std::string& written : columns) {
        // Each entry needs its colon: without one, npos + 1 wraps round to 0 and the first letter
        // of the name would be read as the type.
        const auto colon = written.find(':');
        qv::ColumnDef def;
        def.name = written.substr(0, colon);
        def.type = types.at(written[colon + 1]);
        // "Name:T41" has its colon at 4, so the letter is at 5 and the size starts at 6. The other
        // types carry no digits, and stoi would throw on the empty rest.
        if (def.type == qv::ColumnType::Text) def.size = std::stoi(written.substr(colon + 2));
        defs.push_back(def);
    }
    schema.createTable(table, defs);
}

// The tables of a host's export database that the cases touch.
inline void CreateExportTables(qv::Database& db) {
    qv::SchemaEditor schema(db);
    CreateTable(schema, "history", {"TableName:T50", "ModifiedDate:D", "QBWFile:T255"});
    CreateTable(schema, "dataextdetail", {"IDKey:T20", "OwnerType:T30", "DataExtName:T31", "DataExtValue:M"});
    // The widths and gaps matter to the cases: CompanyName takes 10 characters so that a name of
    // 12 has to be cut, and Phone is left out so that exporting one is logged as missing.
    CreateTable(schema, "customer",
                {"ListID:T20", "Name:T41", "FullName:T41", "CompanyName:T10", "Balance:C", "IsActive:B",
                 "TimeModified:D", "Notes:M", "BillAddress_Addr1:T41", "BillAddress_City:T31",
                 "BillAddress_Province:T21", "CreditCardNumber:T25", "NameOnCard:T41", "ExpirationYear:L",
                 "SalesTaxCodeRef_ListID:T20", "SalesTaxCodeRef_FullName:T41", "TaxLineInfo:T41", "TaxLineID:L",
                 "Rate:F"});
    CreateTable(schema, "vendor", {"ListID:T20", "Name:T41", "Notes:M"});
    // entity, items and terms are main tables: TableName says which kind table holds the entry
    // under the same ListID.
    CreateTable(schema, "entity", {"ListID:T20", "FullName:T41", "TableName:T30", "Notes:M"});
    CreateTable(schema, "items", {"ListID:T20", "FullName:T159", "TableName:T30"});
    CreateTable(schema, "itemservice",
                {"ListID:T20", "Name:T41", "FullName:T159", "Desc:M", "Notes:M", "SalesTaxCodeRef_ListID:T20",
                 "SalesTaxCodeRef_FullName:T41", "Price:C", "TimeModified:D", "CreditCardNumber:T25"});
    CreateTable(schema, "iteminventory", {"ListID:T20", "Name:T41", "FullName:T159", "QuantityOnHand:F"});
    CreateTable(schema, "itemsalestaxgroup", {"ListID:T20", "Name:T41"});
    CreateTable(schema, "itemsalestaxgrouplinedetail",
                {"IDKey:T20", "ItemSalesTaxRef_ListID:T20", "ItemSalesTaxRef_FullName:T41"});
    CreateTable(schema, "salesandpurchasedetail", {"IDKey:T20"});
    CreateTable(schema, "salesorpurchasedetail", {"IDKey:T20"});
    CreateTable(schema, "terms", {"ListID:T20", "FullName:T31", "TableName:T30", "Notes:M"});
    CreateTable(schema, "standardterms", {"ListID:T20", "Name:T31", "StdDueDays:L", "Notes:M"});
    CreateTable(schema, "datedriventerms", {"ListID:T20", "Name:T31", "DayOfMonthDue:L", "Notes:M"});
    CreateTable(schema, "invoice", {"TxnID:T20", "RefNumber:T11", "TxnDate:D", "Subtotal:C"});
    CreateTable(schema, "invoicelinedetail", {"IDKey:T20", "TxnLineID:T20", "Desc:M", "Amount:C"});
    CreateTable(schema, "invoicelinegroupdetail", {"IDKey:T20", "TxnLineID:T20"});
    CreateTable(schema, "linkedtxndetail", {"IDKey:T20", "TxnID:T20"});
    for (const char* lines : {"txnitemlinedetail", "txnexpenselinedetail", "txnitemgrouplinedetail"})
        CreateTable(schema, lines, {"IDKey:T20"});
}

// A reply of one response element holding the entries.
inline std::string Reply(const std::string& entries, const std::string& response = "CustomerQueryRs") {
    return "<?xml version=\"1.0\" ?>\n<QBXML><QBXMLMsgsRs><" + response +
           " requestID=\"0\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" + entries + "</" +
           response + "></QBXMLMsgsRs></QBXML>";
}

// count customers "C1".."Cn" with ids "1-1".."1-n".
inline std::string CustomerEntries(int count) {
    // As text these do not sort by number: "1-10" comes before "1-2", and "C9" is the greatest
    // name of twelve. A count of 0 gives an empty string.
    std::string entries;
    for (int i = 1; i <= count; ++i)
        entries += "<CustomerRet><ListID>1-" + std::to_string(i) + "</ListID><Name>C" + std::to_string(i) +
                   "</Name></CustomerRet>";
    return entries;
}

// Gives each test its own database file, log and session. The session, the export state and the
// connection are reached through global functions and outlive a test, so SetUp resets them and
// TearDown lets go of the handler and the session.
class ExportRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The cases of a table run SetUp again: each starts from a new database and log.
        std::filesystem::remove(path);
        std::filesystem::remove(logPath);
        modQBObjLib::EnsureStarted();
        // The whole session goes back to its defaults here, so a case that wants another mode or a
        // connection has to set it after SetUp.
        plimbex::session() = {};
        plimbex::session().dbUseTxns = true;
        plimbex::session().databaseMode = 1;
        auto log = std::make_shared<LogFile>();
        log->Source = "ModAccess";
        log->SetLogPath(logPath);
        plimbex::session().libraryLog = log;
        modAccess::exportState() = {};
        Connection().RecordProcessed2 = nullptr;
        // copy_file without options fails when the target exists, which is why the old file is
        // removed at the top.
        std::filesystem::copy_file(TemplateDatabase(), path);
    }

    // The export tables made once and copied for each test: making them takes longer than a copy.
    static const std::string& TemplateDatabase() {
        // Both statics live until the program ends, so the folder outlasts the last copy. It has
        // to come before the file name, whose initialiser uses it.
        static qv::test::TempFolder templateFolder;
        static const std::string made = [] {
            const std::string file = (templateFolder.path() / "template.db").string();
            qv::Database db;
            qv::OpenOptions options;
            options.create = true;
            db.open(file, options);
            CreateExportTables(db);
            return file;
        }();
        return made;
    }

    // A handler that a test installs captures locals of its body by reference, and these are gone
    // by now. Dropping the session also gives up its share of the log and of a host connection.
    void TearDown() override {
        Connection().RecordProcessed2 = nullptr;
        plimbex::session() = {};
    }

    static QBConnection& Connection() { return *PlimbexGlobals().QBConnection(); }

    // Exports the entries as the host's table; the caller's table name variable comes back.
    std::string Export(const std::string& table, const std::string& entries,
                       const std::string& response = "CustomerQueryRs", const std::string& database = {}) {
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
        // return.
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(Reply(entries, response).c_str()));
        // The run gets copies to write to, so the member path stays as it is. An empty database
        // argument stands for the test's own file.
        std::string databasePath = database.empty() ? path : database;
        std::string tableName = table;
        modAccess::GenMakeDBRecs(plimbex::FirstResponseElement(doc), databasePath, tableName);
        return tableName;
    }

    // Opens its own connection per call and so reads what the run left in the file. A row comes
    // back as one string, with texts in quotes, fields split by | and currency in ten-thousandths:
    // 80.00 reads 800000.
    std::vector<std::string> Rows(const std::string& sql, const std::string& database = {}) {
        qv::Database db;
        db.open(database.empty() ? path : database);
        return qvtest::queryRows(db, sql);
    }

    void Fill(const std::string& sql, const std::string& database = {}) {
        qv::Database db;
        db.open(database.empty() ? path : database);
        db.execute(sql);
    }

    std::string Snapshot() {
        qv::Database db;
        db.open(path);
        return qvtest::schemaSnapshot(db);
    }

    // The log's lines as "status<TAB>description".
    std::vector<std::string> LogLines() {
        // A log that was not written cannot be opened, getline fails at once and the result is
        // empty, which is what cases without errors expect.
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Keeps the second and the fourth field. In "a<TAB>b<TAB>c<TAB>d" status is 2, source
            // is 3 (the tab that ends b) and description is 6. A line without tabs gives 0, npos
            // and 0, and comes out whole on both sides of the tab.
            const auto status = line.find('\t') + 1;
            const auto source = line.find('\t', status);
            const auto description = line.find('\t', source + 1) + 1;
            lines.push_back(line.substr(status, source - status) + "\t" + line.substr(description));
        }
        return lines;
    }

    // Must stay first: members are initialised in the order of declaration, and both paths below
    // are built from it.
    qv::test::TempFolder folder;
    std::string path = (folder.path() / "export.db").string();
    std::string logPath = (folder.path() / "log" / "PlimbexDB.Log").string();
};

}  // namespace exporttest
