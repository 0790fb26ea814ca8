// What an export removes before it writes: tables emptied on first write, owners' rows, one entry's detail
// rows.
#include "plimbex/export/TableClearing.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportRun.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

using qv::textscan::asciiLowered;
using qv::textscan::asciiUppered;

namespace modAccess {

namespace {

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

bool isCheckTable(std::string_view name) { return asciiLowered(PlainTableName(name)) == "check"; }

void deleteAll(ExportRun& run, std::string_view table) { run.Execute("DELETE FROM " + run.Quoted(table)); }

// The rows of a detail table whose owner is any row of the owner table. One statement instead of
// one per owner row: the same rows go, and an id with an apostrophe is an ordinary value.
void deleteOwnedRows(ExportRun& run, std::string_view detail, std::string_view owner, std::string_view ownerKey) {
    run.Execute("DELETE FROM " + run.Quoted(detail) + " WHERE " + run.Quoted(detail, "IDKey") + " IN (SELECT " +
                run.Quoted(owner, ownerKey) + " FROM " + run.Quoted(owner) + ")");
}

// The kinds of lists whose custom-field rows in dataextdetail go with their table.
constexpr std::array<std::string_view, 15> kCustomFieldOwners = {
    "customer",         "vendor",       "othername",    "employee",          "itemservice",
    "itemnoninventory", "itemothercharge", "itemsubtotal", "itemdiscount",   "itempayment",
    "itemsalestax",     "itemsalestaxgroup", "itemgroup", "iteminventory",    "iteminventoryassembly"};

bool isItemTable(std::string_view table) {
    return isOneOf(table, {"itemnoninventory", "itemservice", "itemothercharge", "iteminventoryassembly", "itemdiscount",
                           "iteminventory", "itempayment", "itemsalestax", "itemgroup", "itemsalestaxgroup",
                           "itemsubtotal"});
}

bool isPaymentTable(std::string_view table) {
    return isOneOf(table, {"billpaymentcheck", "receivepayment", "billpaymentcreditcard"});
}

// The detail tables of one entry's kind (upper case), in the order their rows are deleted.
const std::vector<std::string_view>& detailTablesOf(const std::string& kind) {
    using Tables = std::vector<std::string_view>;
    static const Tables none;
    static const Tables sharedTxnLines = {"linkedtxndetail", "txnitemlinedetail", "txnexpenselinedetail",
                                          "txnitemgrouplinedetail"};
    static const Tables cardLines = {"txnitemlinedetail", "txnexpenselinedetail", "txnitemgrouplinedetail"};
    static const Tables appliedTo = {"appliedtotxndetail"};
    static const std::unordered_map<std::string_view, Tables> byKind = {
        {"CHARGE", {"linkedtxndetail"}},
        {"INVOICE", {"invoicelinedetail", "invoicelinegroupdetail", "linkedtxndetail"}},
        {"CREDITMEMO", {"creditmemolinedetail", "creditmemolinegroupdetail", "linkedtxndetail"}},
        {"ESTIMATE", {"estimatelinedetail", "estimatelinegroupdetail", "linkedtxndetail"}},
        {"SALESORDER", {"salesorderlinedetail", "salesorderlinegroupdetail", "linkedtxndetail"}},
        {"PURCHASEORDER", {"purchaseorderlinedetail", "purchaseorderlinegroupdetail", "linkedtxndetail"}},
        {"SALESRECEIPT", {"salesreceiptlinedetail", "salesreceiptlinegroupdetail"}},
        {"BILL", sharedTxnLines},
        {"VENDORCREDIT", sharedTxnLines},
        {"ITEMRECEIPT", sharedTxnLines},
        {"CREDITCARDCREDIT", cardLines},
        {"CREDITCARDCHARGE", cardLines},
        {"ITEMGROUP", {"itemgrouplinedetail"}},
        {"ITEMINVENTORYASSEMBLY", {"iteminventoryassemblylinedetail"}},
        // A group's tax items: the table is not emptied whole once an item table's sales rows
        // were cleared in the run, so a group exported again would list its members twice.
        {"ITEMSALESTAXGROUP", {"itemsalestaxgrouplinedetail"}},
        {"RECEIVEPAYMENT", appliedTo},
        {"BILLPAYMENTCHECK", appliedTo},
        {"BILLPAYMENTCREDITCARD", appliedTo},
        {"JOURNALENTRY", {"journalcreditlinedetail", "journaldebitlinedetail"}},
        {"EMPLOYEE", {"earningsdetail", "sickhoursdetail", "vacationhoursdetail"}},
        {"PRICELEVEL", {"pricelevelperitemdetail"}},
    };
    if (const auto found = byKind.find(kind); found != byKind.end()) return found->second;
    // The check table in any of its spellings: bare, in brackets or in back quotes.
    if (isCheckTable(kind)) return sharedTxnLines;
    return none;
}

// Steps of GenDeleteTable that may end it early; false: the table is left as it is.
bool clearTable(ExportRun& run, std::string& table) {
    ClearedTables& cleared = run.cleared;
    if (table == "itemfixedasset") {
        deleteAll(run, table);
        deleteAll(run, "fixedassetsalesinfodetail");
    }
    // Emptied only with their owners.
    if (isOneOf(table, {"creditcardinfodetail", "employeepayrollinfodetail", "fixedassetsalesinfodetail"}))
        return false;

    // The memory: each family once per run, set before anything is deleted so that a failed
    // table is not tried again.
    const auto once = [](bool& flag) {
        if (flag) return false;
        flag = true;
        return true;
    };
    if (table.ends_with("debitlinedetail")) {
        if (!once(cleared.DebitLinesCleared)) return false;
    } else if (table.ends_with("creditlinedetail")) {
        if (!once(cleared.CreditLinesCleared)) return false;
    } else if (table.ends_with("linegroupdetail") || table.ends_with("linedetail")) {
        if (!once(cleared.LineDetailsCleared)) return false;
    } else if (table == "appliedtotxndetail" || table == "linkedtxndetail") {
        // Rows of several owners: only ever removed owner by owner.
        return false;
    } else if (isPaymentTable(table)) {
        if (!once(cleared.AppliedToCleared)) return false;
    } else if (table == "employee") {
        if (!once(cleared.EmployeeCleared)) return false;
    } else if (isOneOf(table, {"creditmemo", "invoice", "bill", "salesorder", "vendorcredit", "estimate"}) &&
               once(cleared.LinkedTxnsCleared)) {
        DeleteLinkedTxnDetails(run, table);
    }

    if (isCheckTable(table) ||
        isOneOf(table, {"bill", "itemreceipt", "vendorcredit", "creditcardcredit", "creditcardcharge"})) {
        std::string kind = "txn";
        DeleteLineDetails(run, table, kind);
    } else if (isItemTable(table)) {
        std::string kind = "item";
        DeleteLineDetails(run, table, kind);
    } else if (table == "employee") {
        for (std::string_view emptied :
             {"employee", "employeepayrollinfodetail", "earningsdetail", "sickhoursdetail", "vacationhoursdetail"})
            deleteAll(run, emptied);
    } else if (isPaymentTable(table)) {
        DeleteAppliedToTxnDetails(run, table);
    } else if (table == "dataextdetail") {
        if (!once(cleared.DataExtCleared)) return false;
        // Custom-field rows of other owners stay.
        run.Execute("DELETE FROM " + run.Quoted(table) + " WHERE " + run.Quoted(table, "OwnerType") + " = ?",
                    {run.ownerTableName});
    } else {
        // After a family was emptied owner by owner, its shared tables are never emptied whole.
        if (cleared.TxnRowsCleared || cleared.ItemRowsCleared || asciiUppered(table.substr(0, 3)) == "TXN") return false;
        deleteAll(run, table);
    }

    if (std::find(kCustomFieldOwners.begin(), kCustomFieldOwners.end(), table) != kCustomFieldOwners.end())
        run.Execute("DELETE FROM " + run.Quoted("dataextdetail") + " WHERE " + run.Quoted("dataextdetail", "OwnerType") +
                        " = ?",
                    {table});
    return true;
}

}  // namespace

void GenDeleteTable(ExportRun& run, std::string& DatabasePath, std::string& TableName) {
    TableName = asciiLowered(TableName);
    if (plimbex::session().databaseMode == pwDBappend) return;
    DatabasePath = asciiUppered(DatabasePath);
    try {
        if (clearTable(run, TableName)) run.mainTableCleared = true;
    } catch (const std::exception& failure) {
        LogDBError(AsExportError(failure), "GenDeleteTable", TableName, "", "");
    }
}

void DeleteDetailRows(ExportRun& run, const std::string& Kind, const std::string& ID) {
    for (std::string_view table : detailTablesOf(asciiUppered(Kind)))
        run.Execute("DELETE FROM " + run.Quoted(table) + " WHERE " + run.Quoted(table, "IDKey") + " = ?", {ID});
}

void DeleteLinkedTxnDetails(ExportRun& run, const std::string& table) {
    deleteOwnedRows(run, "linkedtxndetail", table, "TxnID");
}

void DeleteAppliedToTxnDetails(ExportRun& run, const std::string& table) {
    deleteOwnedRows(run, "appliedtotxndetail", table, "TxnID");
    deleteAll(run, table);
}

void DeleteLineDetails(ExportRun& run, std::string& table, std::string& kind) {
    table = asciiLowered(table);
    kind = asciiLowered(kind);
    if (kind == "item") {
        if (isOneOf(table, {"itemnoninventory", "itemothercharge", "itemservice"})) {
            run.cleared.ItemRowsCleared = true;
            deleteOwnedRows(run, "salesandpurchasedetail", table, "ListID");
            deleteOwnedRows(run, "salesorpurchasedetail", table, "ListID");
        }
        deleteAll(run, table);
    } else if (kind == "txn") {
        run.cleared.TxnRowsCleared = true;
        for (std::string_view lines : {"txnexpenselinedetail", "txnitemlinedetail", "txnitemgrouplinedetail"})
            deleteOwnedRows(run, lines, table, "TxnID");
        deleteAll(run, table);
    }
}

}  // namespace modAccess
