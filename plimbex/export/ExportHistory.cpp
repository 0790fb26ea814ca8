// The update modes' bookkeeping: rows replaced by key, each table's export history, and rows of entries
// deleted since.
#include "plimbex/export/ExportHistory.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/EntryUpdate.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/TableClearing.h"
#include "plimbex/export/modAccess.h"
#include "plimbex/reports/DeletedItems.h"

#include <array>
#include <utility>

using qv::textscan::asciiLowered;

namespace modAccess {

namespace {

// The deleted-entries delete names a column the table lacks: the key is tried again as TxnID.
constexpr std::int32_t kParameterMissing = plimbex::comNumber(0x80040E10);
// The deleted-entries query does not support the table's object type.
constexpr std::int32_t kTypeNotSupported = plimbex::comNumber(0x80040406);

// The company file of this thread's connection, which the history rows name.
std::string CompanyPath() { return PlimbexGlobals().QBConnection()->CompanyPath(); }

bool RemovesDeletedEntries() { return plimbex::session().qbXMLVersionNumber > plimbex::qbVersion(2); }

pugi::xml_node FirstElement(pugi::xml_node parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

// Deletes the rows of the table whose key column holds the id.
void DeleteEntryRow(ExportRun& run, const std::string& table, const std::string& key, const std::string& id) {
    run.Execute("DELETE FROM " + run.Quoted(table) + " WHERE " + run.Quoted(table, key) + " = ?", {id});
}

// The table's history row or the Items row of a ListID: updated where it is, else added.
void WriteKeyedRow(ExportRun& run, const std::string& table, const std::string& keyColumn, const std::string& keyValue,
                   bool keyIgnoresCase, const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string quotedTable = run.Quoted(table);
    const std::string quotedKey = run.Quoted(table, keyColumn);
    const std::string where = keyIgnoresCase ? "lower(" + quotedKey + ") = lower(?)" : quotedKey + " = ?";
    const auto count = run.Select("SELECT CAST(count(*) AS TEXT) FROM " + quotedTable + " WHERE " + where, {keyValue});
    std::vector<std::string> bound;
    std::string sql;
    if (!count.empty() && count.front() && *count.front() != "0") {
        sql = "UPDATE " + quotedTable + " SET ";
        for (std::size_t i = 0; i < values.size(); ++i) {
            sql += (i ? ", " : "") + run.Quoted(table, values[i].first) + " = ?";
            bound.push_back(values[i].second);
        }
        sql += " WHERE " + where;
        bound.push_back(keyValue);
    } else {
        std::string columns;
        std::string marks;
        for (std::size_t i = 0; i < values.size(); ++i) {
            columns += (i ? ", " : "") + run.Quoted(table, values[i].first);
            marks += i ? ", ?" : "?";
            bound.push_back(values[i].second);
        }
        sql = "INSERT INTO " + quotedTable + " (" + columns + ") VALUES (" + marks + ")";
    }
    run.Execute(sql, bound);
}

// Gives the caller's database mode back however the nested export ends: an empty-table refresh
// that left overwrite mode behind made every later export of the session empty its tables.
class ModeKept {
public:
    ModeKept() : mode_(plimbex::session().databaseMode) {}
    ~ModeKept() { plimbex::session().databaseMode = mode_; }
    ModeKept(const ModeKept&) = delete;
    ModeKept& operator=(const ModeKept&) = delete;

private:
    std::int32_t mode_;
};

// The span start: the history time less 30 minutes.
qv::DateValue HalfHourBefore(const qv::DateValue& time) {
    int minutes = time.hour() * 60 + time.minute() - 30;
    qv::DateValue day = time.dateOnly();
    if (minutes < 0) {
        minutes += 24 * 60;
        day = day.addDays(-1);
    }
    return *qv::DateValue::fromParts(day.year(), day.month(), day.day(), minutes / 60, minutes % 60, time.second());
}

}  // namespace

void UpdateHistory(ExportRun& run, std::string& TableName) {
    if (plimbex::session().databaseMode == pwDBReSynch) return;
    TableName = asciiLowered(TableName);
    WriteKeyedRow(run, "history", "TableName", TableName, true,
                  {{"TableName", TableName}, {"ModifiedDate", qv::DateValue::now().toIsoDateTime()},
                   {"QBWFile", CompanyPath()}});
}

std::int32_t RefreshDatabase(ExportRun& run, pugi::xml_node XmlDom, std::string& TableName) {
    TableName = asciiLowered(TableName);
    if (TableName == "check") TableName = "[check]";
    std::string key;
    std::string keyText;
    const auto handled = [&](const std::exception& failure) {
        const plimbex::ComError error = AsExportError(failure);
        LogDBError(error, "RefreshDatabase", TableName, key, keyText);
        if (error.number() == kColumnMissing) return;
        throw plimbex::ComError(error.number(), error.source(),
                                error.description() + " err#:" + std::to_string(error.number()) + " field:" + key);
    };
    const auto finish = [&] {
        try {
            if (RemovesDeletedEntries()) DoDeleteQuery(run, TableName, key);
        } catch (const std::exception& failure) {
            handled(failure);
        }
        try {
            UpdateHistory(run, TableName);
        } catch (const std::exception& failure) {
            handled(failure);
        }
    };

    const std::vector<pugi::xml_node> entries = ElementChildren(XmlDom);
    if (entries.empty()) {
        finish();
        return 0;
    }

    std::optional<std::string> rows;
    try {
        const auto count = run.Select("SELECT CAST(count(*) AS TEXT) FROM " + run.Quoted(TableName));
        if (!count.empty()) rows = count.front();
    } catch (const std::exception& failure) {
        handled(failure);
    }
    if (rows && *rows == "0") {
        // An empty table is written whole as an overwrite export, within this run and its
        // transaction.
        try {
            ModeKept mode;
            plimbex::session().databaseMode = pwDBOverwrite;
            std::string table = TableName;
            GenMakeDBRecs(run, XmlDom, table);
        } catch (const std::exception& failure) {
            handled(failure);
        }
        return 0;
    }

    auto& state = exportState();
    const auto count = static_cast<std::int32_t>(entries.size());
    bool cancel = false;
    const auto connection = PlimbexGlobals().QBConnection();
    for (std::int32_t i = 0; i < count; ++i) {
        if (state.TotalRecords != 0)
            connection->RaiseProgress(state.RecordOffset + i + 1, state.TotalRecords, cancel);
        else
            connection->RaiseProgress(i + 1, count, cancel);
        if (cancel) {
            // The host hears of the cancel through the export's flag.
            state.CancelRequested = true;
            return 0;
        }
        const pugi::xml_node first = FirstElement(entries[i]);
        const std::string name = first.name();
        if (name != "ListID" && name != "TxnID") continue;
        if (key.empty()) key = name;
        keyText = first.text().get();
        try {
            DeleteEntryRow(run, TableName, name, keyText);
        } catch (const std::exception& failure) {
            handled(failure);
        }
        try {
            ExportRow row(run.Table(TableName));
            UpdateEntryDB(run, entries[i], row, TableName, keyText);
        } catch (const std::exception& failure) {
            handled(failure);
        }
    }
    if (state.DynUpdateRunning) return 0;
    finish();
    return 0;
}

void ReplaceItemRecord(ExportRun& run, pugi::xml_node XmlDom, const std::string& TableName, int index) {
    const std::vector<pugi::xml_node> entries = ElementChildren(XmlDom);
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    const pugi::xml_node entry = entries[index];
    if (!FirstElement(entry)) {
        if (RemovesDeletedEntries()) {
            std::string key;
            DoDeleteQuery(run, TableName, key);
        }
        return;
    }
    for (pugi::xml_node child : entry.children()) {
        if (child.type() != pugi::node_element) continue;
        run.currentValue = child.text().get();
        const std::string name = child.name();
        if (name != "TxnID" && name != "ListID") continue;
        const std::string id = child.text().get();
        DeleteEntryRow(run, TableName, name, id);
        ExportRow row(run.Table(TableName));
        UpdateEntryDB(run, entry, row, TableName, id);
        UpdateItemsTable(run, id, TableName);
        return;
    }
}

void UpdateItemsTable(ExportRun& run, const std::string& listID, const std::string& TableName) {
    WriteKeyedRow(run, "Items", "ListID", listID, false,
                  {{"TableName", TableName}, {"ListID", listID}, {"FullName", run.currentName}});
}

void CheckBooleanValue(ExportRun& run, const std::string& field, const std::string& value) {
    if (field != "IsActive" && field != "IsToBePrinted" && field != "IsFinanceCharge" && field != "IsPending") return;
    if (value == "true" || value == "false") run.currentValue = value;
}

void DoDeleteQuery(ExportRun& run, const std::string& TableName, std::string& key) {
    if (asciiLowered(TableName) == "template") return;
    std::string id;
    try {
        // Found by bound values: the company path and the table name go in as they are. An
        // empty company path is stored, and bound, as no value.
        const std::string history = run.Quoted("history");
        const auto times = run.Select("SELECT " + run.Quoted("history", "ModifiedDate") + " FROM " + history +
                                          " WHERE lower(" + run.Quoted("history", "TableName") +
                                          ") = lower(?) AND coalesce(" + run.Quoted("history", "QBWFile") +
                                          ", '') = coalesce(?, '')",
                                      {TableName, CompanyPath()});
        if (times.empty() || !times.front()) return;
        const auto modified = qv::DateValue::fromIso(*times.front());
        if (!modified)
            throw plimbex::ComError(kDatabaseFailed, "PlimbexDB",
                                    "The history time of the table is not a date: " + *times.front());

        DeletedItems deleted;
        deleted.GetByDateSpan(HalfHourBefore(*modified), qv::DateValue::now(), ObjectTypeOfTable(TableName));
        for (std::int32_t i = 1; i <= deleted.Count(); ++i) {
            id = deleted.Item(i)->ListOrTxnId();
            if (key.empty()) key = "ListID";
            for (;;) {
                try {
                    DeleteEntryRow(run, TableName, key, id);
                    break;
                } catch (const plimbex::ComError& error) {
                    // A transaction table has no ListID column: its key is TxnID.
                    if (error.number() != kColumnMissing) throw;
                    if (key == "TxnID") throw plimbex::ComError(kParameterMissing, error.source(), error.description());
                    key = "TxnID";
                }
            }
            DeleteDetailRows(run, TableName, id);
        }
    } catch (const std::exception& failure) {
        const plimbex::ComError error = AsExportError(failure);
        if (error.number() == kParameterMissing) throw error;
        LogDBError(error, "DoDeleteQuery", TableName, "", id);
        if (error.number() == kTypeNotSupported) return;
        throw error;
    }
}

std::int32_t ObjectTypeOfTable(std::string_view name) {
    struct Entry {
        std::string_view name;
        std::int32_t code;
    };
    static constexpr std::array<Entry, 59> kTypes = {{
        {"Account", 1}, {"SalesTaxCode", 2}, {"ItemService", 3}, {"ItemInventory", 4}, {"ItemNonInventory", 5},
        {"ItemOtherCharge", 6}, {"ItemSubtotal", 7}, {"ItemGroup", 8}, {"ItemDiscount", 9}, {"ItemPayment", 10},
        {"ItemSalesTax", 11}, {"ItemSalesTaxGroup", 12}, {"Class", 13}, {"Customer", 14}, {"PaymentMethod", 15},
        {"CustomerType", 16}, {"JobType", 17}, {"VendorType", 18}, {"ShipMethod", 19}, {"Vendor", 20},
        {"OtherName", 21}, {"JournalEntry", 22}, {"Bill", 23}, {"StandardTerms", 24}, {"DateDrivenTerms", 25},
        {"Employee", 26}, {"Check", 27}, {"SalesRep", 28}, {"PurchaseOrder", 29}, {"CustomerMessage", 30},
        {"ToDo", 31}, {"VendorCredit", 32}, {"CreditCardCharge", 33}, {"CreditCardCredit", 34},
        {"TimeTracking", 35}, {"Invoice", 36}, {"PayrollItemWage", 37}, {"SalesReceipt", 38}, {"CreditMemo", 39},
        {"Estimate", 40}, {"ReceivePayment", 41}, {"Deposit", 44}, {"Item", 45}, {"DataExtensionDefinition", 46},
        {"DataExtension", 47}, {"ItemAssembly", 49}, {"InventoryAdjustment", 50}, {"SalesTaxPaymentCheck", 51},
        {"SalesOrder", 52}, {"PriceLevel", 64},
        {"[Check]", 27}, {"BillPaymentCheck", 42}, {"BillPaymentCreditCard", 42}, {"receivepaymenttodeposit", 43},
        {"Charge", 48},
        // Their own object types, which the deleted-entries query does not take.
        {"ItemReceipt", 59}, {"PayrollItemNonWage", 60}, {"ItemFixedAsset", 61}, {"Template", 56},
    }};
    const std::string folded = asciiLowered(name);
    for (const Entry& entry : kTypes)
        if (asciiLowered(entry.name) == folded) return entry.code;
    return -1;
}

}  // namespace modAccess
