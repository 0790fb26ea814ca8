// Writes the detail tables of child aggregates: transaction lines, linked transactions, item and payroll
// details, custom fields.
#include "plimbex/export/DetailTables.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/CustomFieldColumns.h"
#include "plimbex/export/DeferredUpdates.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/FieldRules.h"
#include "plimbex/export/TableClearing.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

using qv::textscan::endsWithIgnoringCase;
using qv::textscan::equalsIgnoringCase;

namespace modAccess {

namespace {

bool isNestedRow(std::string_view name) {
    return equalsIgnoringCase(name, "VACATIONHOURS") || equalsIgnoringCase(name, "SICKHOURS") ||
           equalsIgnoringCase(name, "EARNINGS");
}

enum class Fit { Plain, TypeTest, LineLength };

// A text fitted to its column: cut to the defined size (counted in characters) when that is
// over 4. Currency and double columns are never cut; line columns of 255 characters or more
// keep 20 characters in hand.
std::string fitted(ExportRow& row, const std::string& column, std::string text, Fit fit) {
    if (fit != Fit::Plain) {
        const qv::ColumnType type = row.Type(column);
        if (type == qv::ColumnType::Double || type == qv::ColumnType::Currency) return text;
    }
    const int size = row.DefinedSize(column);
    if (size <= 4) return text;
    const std::size_t length = fit == Fit::LineLength && size >= 255 ? size - 20 : size;
    if (CharCount(text) > length) text = FirstChars(text, length);
    return text;
}

// A date element's value: its first ten characters as the date they name.
void setDate(ExportRow& row, const std::string& column, std::string_view text) {
    const std::string day = FirstChars(text, 10);
    if (const auto date = ExportDate(day))
        row.SetDate(column, *date);
    else
        row.Set(column, day);   // empty leaves the column without a value; anything else a date column refuses
}

// A reference element as its _ListID and _FullName columns: each child names a column R_child;
// only those ending in ID or FullName are written. storeBack puts a cut text back into the reply.
void referenceColumns(ExportRow& row, pugi::xml_node reference, const std::string& refName, Fit fit, bool storeBack) {
    for (pugi::xml_node part : ElementChildren(reference)) {
        const std::string name = BaseName(part);
        if (name.empty()) continue;
        const std::string column = refName + "_" + name;
        const std::string text = part.child_value();
        const std::string cut = fitted(row, column, text, fit);
        if (storeBack && cut.size() != text.size()) part.text().set(cut.c_str());
        if (column.ends_with("ID") || column.ends_with("FullName")) row.Set(column, Trimmed(cut));
    }
}

// An Earnings, SickHours or VacationHours element as its own row, keyed by the employee.
void nestedRow(ExportRun& run, pugi::xml_node element, const std::string& key) {
    ExportRow row(run.Table(BaseName(element) + "detail"));
    for (pugi::xml_node child : ElementChildren(element)) {
        const std::string name = BaseName(child);
        if (name.ends_with("Ref"))
            referenceColumns(row, child, name, Fit::TypeTest, true);
        else if (IsDateName(name))
            setDate(row, name, ElementText(child));
        else
            row.Set(name, fitted(row, name, ElementText(child), Fit::TypeTest));
    }
    row.Set("IDKey", key);
    row.Save();
}

// The lines of a line group from lines[first] on, saved together once all were filled.
void groupLines(ExportRun& run, const std::vector<pugi::xml_node>& lines, std::size_t first, const std::string& key,
                const std::string& groupKey) {
    std::string name = BaseName(lines[first]);
    name.resize(name.size() - 3);   // "Ret"
    if (name == "ItemLine") name = "TxnItemLine";
    ExportTable& table = run.Table(name + "detail");
    std::vector<ExportRow> pending;
    for (std::size_t at = first; at < lines.size(); ++at) {
        if (!BaseName(lines[at]).ends_with("LineRet")) continue;
        pending.emplace_back(table);
        DoGroupLineRow(run, lines[at], pending.back(), key, groupKey);
    }
    for (ExportRow& row : pending) row.Save();
}

}  // namespace

void DoLineItemUpdate(ExportRun& run, pugi::xml_node line, const std::string& lineName, std::string key) {
    std::string childName;
    const auto logged = [&](const std::exception& failure) {
        plimbex::ComError error = AsExportError(failure);
        LogDBError(error, "DoLineItemUpdate", lineName, childName, key);
        return error;
    };

    ExportTable* table = nullptr;
    try {
        table = &run.Table(lineName + "detail");
    } catch (const std::exception& failure) {
        throw logged(failure);
    }
    ExportRow row(*table);
    const bool itemGroupLine = equalsIgnoringCase(lineName, "itemgroupline");
    const bool groupLine = endsWithIgnoringCase(lineName, "linegroup") || endsWithIgnoringCase(lineName, "groupline");
    const std::vector<pugi::xml_node> children = ElementChildren(line);
    std::string groupKey;
    bool keyWritten = false;

    for (std::size_t at = 0; at < children.size(); ++at) {
        const pugi::xml_node child = children[at];
        childName = BaseName(child);
        try {
            if (itemGroupLine) {
                // An item group's line: only its item reference is kept, untrimmed.
                for (pugi::xml_node part : ElementChildren(child)) {
                    const std::string name = BaseName(part);
                    if (name.empty()) continue;
                    const std::string column = "ItemRef_" + name;
                    const std::string text = part.child_value();
                    const std::string cut = fitted(row, column, text, Fit::Plain);
                    if (cut.size() != text.size()) part.text().set(cut.c_str());
                    if (!column.ends_with("ID") && !column.ends_with("FullName")) continue;
                    row.Set(column, cut);
                    if (!keyWritten) {
                        keyWritten = true;
                        row.Set("IDKey", key);
                    }
                }
            } else if (childName.ends_with("Ref")) {
                DoLineRefColumns(run, childName, child, row);
                AddRefKey(lineName, childName, child);
            } else if (childName == "DataExtRet") {
                UpdateItemCustomFields(child, row);
            } else if (childName == "OwnerID") {
                // A custom field that belongs to another entry: nothing of this element is kept.
                return;
            } else if (isNestedRow(childName)) {
                nestedRow(run, child, key);
            } else {
                std::string value = ElementText(child);
                if (!keyWritten) {
                    keyWritten = true;
                    row.Set("IDKey", key);
                    if (lineName == "DataExt") row.Set("OwnerType", run.ownerTableName);
                }
                if (lineName == "LinkedTxn" && childName == "TxnID")
                    AddLinkedTxn(value, at + 1 < children.size() ? ElementText(children[at + 1]) : std::string());
                if (groupLine && childName == "TxnLineID") groupKey = value;
                if (groupLine && childName.ends_with("LineRet")) {
                    groupLines(run, children, at, key, groupKey);
                    break;
                }
                if (IsDateName(childName))
                    setDate(row, childName, value);
                else
                    row.Set(childName, CleanDBText(value = fitted(row, childName, value, Fit::LineLength)));
            }
        } catch (const std::exception& failure) {
            plimbex::ComError error = logged(failure);
            // A missing column costs only what the child had not written yet.
            if (error.number() == kColumnMissing) continue;
            throw error;
        }
    }
    try {
        row.Save();
    } catch (const std::exception& failure) {
        throw logged(failure);
    }
}

void DoGroupLineRow(ExportRun& run, pugi::xml_node line, ExportRow& groupLines, const std::string& key,
                    const std::string& groupKey) {
    groupLines.Set("IDKey", key);
    if (!groupKey.empty()) groupLines.Set("GroupIDKey", groupKey);
    for (pugi::xml_node child : ElementChildren(line)) {
        const std::string name = BaseName(child);
        if (name == "DataExtRet") {
            // Custom fields came with version 2.0 of the requests.
            if (plimbex::session().qbXMLVersionNumber >= plimbex::qbVersion(2)) UpdateItemCustomFields(child, groupLines);
        } else if (name.ends_with("Ref")) {
            DoLineRefColumns(run, name, child, groupLines);
        } else if (IsDateName(name)) {
            setDate(groupLines, name, ElementText(child));
        } else {
            std::string value = fitted(groupLines, name, ElementText(child), Fit::TypeTest);
            groupLines.Set(name, CleanDBText(value));
        }
    }
}

void DoChildDetail(ExportRun& run, pugi::xml_node element, const std::string& name, const std::string& key,
                   const std::string& ownerTable) {
    ExportTable& table = run.Table(name + "detail");
    const std::vector<pugi::xml_node> children = ElementChildren(element);
    if (children.empty()) return;
    ExportRow row(table);
    row.Set("IDKey", key);
    if (name == "DataExt") row.Set("OwnerType", ownerTable);
    for (pugi::xml_node child : children) {
        const std::string childName = BaseName(child);
        if (childName.ends_with("Ref"))
            referenceColumns(row, child, childName, Fit::TypeTest, true);
        else if (isNestedRow(childName))
            nestedRow(run, child, key);
        else if (IsDateName(childName))
            setDate(row, childName, ElementText(child));
        else
            row.Set(childName, Trimmed(fitted(row, childName, ElementText(child), Fit::TypeTest)));
    }
    row.Save();
}

void DoRefColumns(ExportRun& run, pugi::xml_node reference, const std::string& entryKind, const std::string& refName,
                  std::string key, ExportRow& row, bool deleteFirst) {
    const std::string& value = run.currentValue;
    if (value.empty()) return;
    const auto blank = value.find(' ');
    const std::string listId = value.substr(0, blank);
    const std::string fullName = blank == std::string::npos ? std::string() : value.substr(blank + 1);

    // A member row of a sales-tax group fits its full name to the column; an entry's own row
    // takes up to 255 characters of it, and nothing when the text has no blank.
    const auto fill = [&](ExportRow& target, bool memberRow) {
        for (pugi::xml_node part : ElementChildren(reference)) {
            const std::string name = BaseName(part);
            if (name.empty()) continue;
            if (name.ends_with("ID")) {
                const std::string column = refName + "_ListID";
                target.Set(column, Trimmed(fitted(target, column, listId, Fit::Plain)));
            } else if (name.ends_with("FullName") && memberRow) {
                const std::string column = refName + "_FullName";
                target.Set(column, Trimmed(fitted(target, column, fullName, Fit::Plain)));
            } else if (name.ends_with("FullName") && blank != std::string::npos) {
                target.Set(refName + "_FullName", FirstChars(Trimmed(fullName), 255));
            }
        }
    };
    if (!equalsIgnoringCase(entryKind, "ItemSalesTaxGroup")) {
        fill(row, false);
        return;
    }
    // Each tax item of a sales-tax group is a row of its own.
    const std::string table = "itemsalestaxgrouplinedetail";
    if (deleteFirst) {
        run.Execute("DELETE FROM " + run.Quoted(table) + " WHERE " + run.Quoted(table, "IDKey") + " = ?", {key});
    } else if (!run.cleared.LineDetailsCleared) {
        // Copies: the clearing upper-cases the path, and a file path must keep its case.
        std::string path = run.databasePath;
        std::string tableName = table;
        GenDeleteTable(run, path, tableName);
    }
    ExportRow member(run.Table(table));
    fill(member, true);
    member.Set("IDKey", key);
    member.Save();
}

void DoLineRefColumns(ExportRun&, const std::string& refName, pugi::xml_node reference, ExportRow& row) {
    referenceColumns(row, reference, refName, Fit::Plain, false);
}

}  // namespace modAccess
