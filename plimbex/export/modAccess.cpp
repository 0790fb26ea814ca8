// The export run's entry: one query reply written as rows of the database's tables in the mode the
// connection names.
#include "plimbex/export/modAccess.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/CustomFieldColumns.h"
#include "plimbex/export/EntryUpdate.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportHistory.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/FieldRules.h"
#include "plimbex/export/TableClearing.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <vector>

using qv::textscan::asciiLowered;

namespace modAccess {

namespace {

using plimbex::ComError;

constexpr const char* kProcedure = "GenMakeDBRecs: ";
constexpr int kProgressStep = 10;

bool isBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool isPolymorphic(const std::string& table) { return table == "items" || table == "terms" || table == "entity"; }

std::vector<pugi::xml_node> entriesOf(pugi::xml_node response) {
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node child : response.children())
        if (child.type() == pugi::node_element) entries.push_back(child);
    return entries;
}

// The table of a polymorphic entry: its element's name without "Ret".
std::string kindTableOf(pugi::xml_node entry) {
    const std::string name = BaseName(entry);
    return name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
}

// The error as the caller receives it: the description tells where the run stopped.
ComError whereItStopped(const ComError& error, const std::string& kindTable, const std::string& element,
                        const std::string& table) {
    return ComError(error.number(), error.source(),
                    error.description() + ": " + kindTable + " " + element + " in table " + table);
}

void emptyTable(ExportRun& run, const std::string& table) {
    // Copies: the clearing upper-cases the path it is given, and a file path must keep its case.
    std::string path = run.databasePath;
    std::string name = table;
    GenDeleteTable(run, path, name);
}

void writeHistory(ExportRun& run, const std::string& table) {
    std::string name = table;
    UpdateHistory(run, name);
}

// The update modes: each entry replaces the row of its id.
void updateEntries(ExportRun& run, pugi::xml_node response, std::string& TableName) {
    const std::string table = asciiLowered(TableName);
    const auto entries = entriesOf(response);
    if (table == "items") {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string kind = kindTableOf(entries[i]);
            run.kindTable = kind;
            UpdateHistory(run, kind);
            ReplaceItemRecord(run, response, kind, static_cast<int>(i));
        }
        return;
    }
    if (table == "terms" || table == "entity") {
        if (entries.empty()) return;
        if (!run.historyWritten) {
            writeHistory(run, table);
            run.historyWritten = true;
        }
        std::string kind = kindTableOf(entries.front());
        run.kindTable = kind;
        RefreshDatabase(run, response, kind);
        return;
    }
    RefreshDatabase(run, response, TableName);
}

// The overwrite and append modes: every entry inserted, the tables emptied first (but in append
// mode). False when the host cancelled.
bool insertEntries(ExportRun& run, pugi::xml_node response, std::string& TableName) {
    auto& state = exportState();
    run.cleared = {};
    run.ownerTableName = run.tableNameAsPassed;
    TableName = asciiLowered(TableName);
    if (TableName == "check") TableName = "[check]";
    run.tableName = TableName;
    if (!run.mainTableCleared) emptyTable(run, TableName);

    ExportTable& mainTable = run.Table(TableName);
    const bool polymorphic = isPolymorphic(TableName);
    const auto entries = entriesOf(response);
    const auto count = static_cast<std::int32_t>(entries.size());
    const auto connection = PlimbexGlobals().QBConnection();
    FieldRules rules(run);
    ExportTable* kindTable = nullptr;
    std::string previousElement;
    std::set<std::string> kindsSeen;
    state.CancelRequested = false;

    for (std::int32_t i = 0; i < count; ++i) {
        if (i % kProgressStep == 0) {
            // A local flag: an export the handler starts has its own and cannot clear this one.
            bool cancel = false;
            if (state.TotalRecords != 0)
                connection->RaiseProgress(i + 1 + state.RecordOffset, state.TotalRecords, cancel);
            else
                connection->RaiseProgress(i + 1, count, cancel);
            state.CancelRequested = cancel;
        }
        if (state.CancelRequested) return false;

        const pugi::xml_node entry = entries[static_cast<std::size_t>(i)];
        run.entryId.clear();
        run.entryReference.clear();
        run.currentName.clear();
        run.currentElement.clear();
        run.currentValue.clear();
        if (!polymorphic) {
            ExportRow row(mainTable);
            for (pugi::xml_node child : entry.children())
                if (child.type() == pugi::node_element) rules.Ordinary(child, row);
            run.currentElement.clear();
            RunStatement(run, [&] { row.Save(); });
            continue;
        }

        if (!run.historyWritten) {
            writeHistory(run, TableName);
            run.historyWritten = true;
        }
        const std::string element = BaseName(entry);
        if (!kindTable || element != previousElement) {
            if (!run.kindTable.empty()) writeHistory(run, run.kindTable);
            previousElement = element;
            run.kindTable = asciiLowered(kindTableOf(entry));
            // Each kind is emptied once per run, however often the reply returns to it.
            if (kindsSeen.insert(run.kindTable).second) {
                run.cleared.LineDetailsCleared = false;
                emptyTable(run, run.kindTable);
            }
            kindTable = &run.Table(run.kindTable);
        }
        ExportRow kindRow(*kindTable);
        ExportRow mainRow(mainTable);
        for (pugi::xml_node child : entry.children())
            if (child.type() == pugi::node_element) rules.Polymorphic(child, kindRow, mainRow);
        run.currentElement.clear();
        RunStatement(run, [&] { kindRow.Save(); });
        const std::pair<const char*, std::string> mainColumns[] = {
            {"ListID", run.entryId}, {"FullName", run.currentName}, {"TableName", run.kindTable}};
        for (const auto& [column, value] : mainColumns) {
            if (isBlank(value)) continue;
            run.currentElement = column;
            RunStatement(run, [&, column = column, &value = value] { mainRow.Set(column, value); });
        }
        run.currentElement.clear();
        RunStatement(run, [&] { mainRow.Save(); });
    }
    run.currentElement.clear();
    writeHistory(run, polymorphic && !run.kindTable.empty() ? run.kindTable : TableName);
    return true;
}

}  // namespace

void GenMakeDBRecs(ExportRun& run, pugi::xml_node XmlDom, std::string& TableName) {
    auto& session = plimbex::session();
    run.tableNameAsPassed = TableName;
    run.tableName = asciiLowered(TableName);
    run.kindTable.clear();
    run.currentElement.clear();
    run.currentValue.clear();
    run.entryId.clear();
    run.mainTableCleared = false;
    run.historyWritten = false;
    // A run inside another (a refresh filling an empty table) writes within the outer one's
    // transaction, which alone commits or rolls back.
    const bool ownTransaction = !run.InTransaction();
    try {
        if (!XmlDom) throw ComError(plimbex::kInvalidProcedureCall, TableName, "The reply holds no response element.");
        if (session.qbXMLVersionNumber >= plimbex::qbVersion(2)) LoadCustomFieldNames();
        // Begun before anything is deleted, so a failed run leaves the database as it was.
        if (ownTransaction) run.BeginTransaction();
        if (session.databaseMode == pwDBUpdate || session.databaseMode == pwDBReSynch) {
            updateEntries(run, XmlDom, TableName);
        } else if (!insertEntries(run, XmlDom, TableName)) {
            // Cancelled: what was written stays, and the caller's connection is let go.
            session.adoConnection.reset();
        }
        if (ownTransaction) run.CommitTransaction();
    } catch (const std::exception& failure) {
        const ComError error = AsExportError(failure);
        // The entry's name and the value stay out of the log: they may be a patient's.
        LogDBError(error, kProcedure, run.tableName, run.currentElement, run.entryId);
        if (ownTransaction) {
            try {
                run.RollbackTransaction();
            } catch (const std::exception&) {
                // The connection rolls back what it still holds when it closes.
            }
        }
        throw whereItStopped(error, run.kindTable, run.currentElement, run.tableName);
    }
}

void GenMakeDBRecs(pugi::xml_node XmlDom, std::string& DatabasePath, std::string& TableName) {
    std::unique_ptr<ExportRun> run;
    try {
        run = std::make_unique<ExportRun>(DatabasePath, TableName);
    } catch (const std::exception& failure) {
        const ComError error = AsExportError(failure);
        const std::string table = asciiLowered(TableName);
        LogDBError(error, kProcedure, table, "", "");
        throw whereItStopped(error, "", "", table);
    }
    exportState().ExportPath = DatabasePath;
    GenMakeDBRecs(*run, XmlDom, TableName);
}

void RegisterDatabaseExport() {
    plimbex::SetDatabaseExportWriter(
        [](pugi::xml_node response, const std::string& path, const std::string& tableName) {
            std::string DatabasePath = path;
            std::string TableName = tableName;
            GenMakeDBRecs(response, DatabasePath, TableName);
        });
}

}  // namespace modAccess
