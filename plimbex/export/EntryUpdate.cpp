// Writes one entry in the update modes, replacing its row and detail rows an earlier export left for the
// same id.
#include "plimbex/export/EntryUpdate.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/export/CustomFieldColumns.h"
#include "plimbex/export/DeferredUpdates.h"
#include "plimbex/export/DetailTables.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/FieldRules.h"
#include "plimbex/export/TableClearing.h"

#include <algorithm>
#include <array>
#include <string_view>

using qv::textscan::asciiLowered;
using qv::textscan::asciiUppered;

namespace modAccess {

namespace {

// Only an entry of one of the library's tables is written; the lookup raises 0x800403F0 for
// any other name.
void CheckTableName(const std::string& TableName) {
    const std::string folded = asciiLowered(TableName);
    std::string key = TableName;
    if (folded == "billpaymentcheck" || folded == "billpaymentcreditcard")
        key = "billpayment";
    else if (folded == "[check]" || folded == "`check`")
        key = "check";
    modQBObjLib::EnumCodeByKey(key, pweDataBaseTableName);
}

// The aggregate's detail table base name.
std::string AggregateName(std::string_view name, const std::string& TableName) {
    if (name.ends_with("Ret")) name.remove_suffix(3);
    if (name == "ItemSalesTax") return "ItemSalesTaxGroupLine";
    if (name == "ExpenseLine") return "TxnExpenseLine";
    if (name == "ItemLine") return "TxnItemLine";
    if (name == "ItemGroupLine") return asciiLowered(TableName) == "itemgroup" ? "ItemGroupLine" : "TxnItemGroupLine";
    return std::string(name);
}

// A text cut to size characters when the column holds fewer; sizes of 4 and under are not
// text sizes the export trusts.
std::string Fitted(ExportRow& row, std::string_view column, std::string text) {
    const int size = row.DefinedSize(column);
    if (size > 4 && CharCount(text) > static_cast<std::size_t>(size)) text = FirstChars(text, size);
    return text;
}

// A masked card number cut to its column keeps its visible last digits.
std::string FittedCardNumber(ExportRow& row, std::string_view column, const std::string& masked) {
    const int size = row.DefinedSize(column);
    const std::size_t length = CharCount(masked);
    if (size <= 4 || length <= static_cast<std::size_t>(size)) return masked;
    // The masked part is one byte a character, so the cut can count bytes there.
    return masked.substr(length - static_cast<std::size_t>(size));
}

// A date the export can read is stored as a date; any other text as its first ten characters.
void SetDateColumn(ExportRow& row, const std::string& childName, const std::string& text) {
    if (const auto date = ExportDate(text))
        row.SetDate(childName, *date);
    else
        row.Set(childName, FirstChars(text, 10));
}

void SetCreditCardColumns(pugi::xml_node child, ExportRow& row) {
    for (pugi::xml_node part : child.children()) {
        if (part.type() != pugi::node_element) continue;
        const std::string column(BaseName(part));
        // A card number is never stored whole.
        if (column == "CreditCardNumber")
            row.Set(column, FittedCardNumber(row, column, MaskedCardNumber(part.text().get())));
        else
            row.Set(column, Fitted(row, column, part.text().get()));
    }
}

void SetTaxLineColumns(pugi::xml_node child, ExportRow& row) {
    for (pugi::xml_node part : child.children()) {
        if (part.type() != pugi::node_element) continue;
        std::string value = part.text().get();
        const std::string name = BaseName(part);
        row.Set(name == "TaxLineName" ? std::string_view("TaxLineInfo") : name, CleanDBText(value));
    }
}

// A column of its own: a text cut to its column, an amount as it came.
void SetPlainColumn(ExportRow& row, const std::string& childName, const std::string& text) {
    const qv::ColumnType type = row.Type(childName);
    std::string value = text;
    if (type != qv::ColumnType::Currency && type != qv::ColumnType::Double)
        value = Fitted(row, childName, FirstChars(value, 255));
    row.Set(childName, CleanDBText(value));
}

}  // namespace

void UpdateEntryDB(ExportRun& run, pugi::xml_node entry, ExportRow& row, const std::string& TableName,
                   const std::string& IDKEY) {
    std::string childName;
    std::string id;
    bool aggregateCleared = false;
    bool taxGroupMemberWritten = false;
    const auto handled = [&](const std::exception& failure) {
        plimbex::ComError error = AsExportError(failure);
        LogDBError(error, "UpdateEntryDB", TableName, childName, id);
        if (error.number() == kColumnMissing) return;
        throw plimbex::ComError(error.number(), error.source(), error.description() + " " + childName);
    };

    try {
        CheckTableName(TableName);
    } catch (const std::exception& failure) {
        handled(failure);
    }

    for (pugi::xml_node child : entry.children()) {
        if (child.type() != pugi::node_element) continue;
        // An aggregate's text is its texts joined by blanks: the reference writer reads it.
        run.currentValue = ElementText(child);
        childName = BaseName(child);
        const std::string text = run.currentValue;
        try {
            if (childName == "TxnID" || childName == "ListID" || childName == "TxnLineID") {
                id = text;
                DeleteDetailRows(run, TableName, text);
            }
            if (childName == "FullName" || childName == "Name") run.currentName = text;
            const std::string folded = asciiUppered(childName);

            if (IsDateName(childName)) {
                SetDateColumn(row, childName, text);
            } else if (childName.ends_with("Ref")) {
                // A sales-tax group's member rows are removed once, before its first member, so
                // the group keeps every member and not only the last one. Later members neither
                // delete nor empty the table: marked as emptied, the reference writer leaves it.
                const bool deleteFirst = !taxGroupMemberWritten;
                if (!deleteFirst) run.cleared.LineDetailsCleared = true;
                DoRefColumns(run, child, TableName, childName, IDKEY, row, deleteFirst);
                if (asciiLowered(TableName) == "itemsalestaxgroup") taxGroupMemberWritten = true;
                AddRefKey(TableName, childName, child);
            } else if (folded.ends_with("ADDRESS")) {
                DoAddressColumns(child, childName, row);
            } else if (folded == "CREDITCARDINFO") {
                SetCreditCardColumns(child, row);
            } else if (folded.ends_with("ADDRESSBLOCK")) {
                // The block repeats the address columns as printed lines.
            } else if (IsOrdinaryAggregate(childName)) {
                const std::string aggregate = AggregateName(childName, TableName);
                if (aggregate == "AppliedToTxn") AddAppliedToTxn(TableName, child);
                if (aggregate == "TaxLineInfo") {
                    SetTaxLineColumns(child, row);
                    continue;
                }
                if (!aggregateCleared) {
                    DeleteAggregateRows(run, aggregate, IDKEY);
                    aggregateCleared = true;
                }
                if (aggregate == "DataExt") UpdateCustomFields(run, child, row);
                DoLineItemUpdate(run, child, aggregate, IDKEY);
            } else if (childName == "Notes") {
                std::string value = Fitted(row, childName, text);
                row.Set(childName, CleanDBText(value));
            } else if (childName == "ListID") {
                row.Set(childName, text);
            } else {
                SetPlainColumn(row, childName, text);
            }
        } catch (const std::exception& failure) {
            handled(failure);
        }
    }

    try {
        row.Save();
    } catch (const std::exception& failure) {
        handled(failure);
    }
}

void DeleteAggregateRows(ExportRun& run, const std::string& aggregateName, const std::string& IDKEY) {
    const std::string detail = aggregateName + "detail";
    run.Execute("DELETE FROM " + run.Quoted(detail) + " WHERE " + run.Quoted(detail, "IDKEY") + " = ?", {IDKEY});
    // A line group's table goes with the table of its lines.
    constexpr std::string_view kGroup = "LINEGROUPDETAIL";
    if (detail.size() > kGroup.size() && asciiUppered(detail).ends_with(kGroup)) {
        const std::string lines = detail.substr(0, detail.size() - kGroup.size()) + "linedetail";
        run.Execute("DELETE FROM " + run.Quoted(lines) + " WHERE " + run.Quoted(lines, "IDKEY") + " = ?", {IDKEY});
    }
}

}  // namespace modAccess
