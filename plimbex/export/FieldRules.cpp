// What each child element of an exported entry becomes: a column, a set of columns, detail rows, or
// nothing.
#include "plimbex/export/FieldRules.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/CustomFieldColumns.h"
#include "plimbex/export/DetailTables.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/TableClearing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

using qv::textscan::asciiLowered;
using qv::textscan::asciiUppered;
using qv::textscan::equalsIgnoringCase;

namespace modAccess {

namespace {

constexpr std::size_t kLongestListText = 255;

// The last count characters of a UTF-8 text.
std::string lastChars(std::string_view text, std::size_t count) {
    const std::size_t length = CharCount(text);
    if (length <= count) return std::string(text);
    return std::string(text.substr(FirstChars(text, length - count).size()));
}

bool customFieldsOn() { return plimbex::session().qbXMLVersionNumber >= plimbex::qbVersion(2); }

std::vector<pugi::xml_node> namedChildren(pugi::xml_node element) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element && !BaseName(child).empty()) children.push_back(child);
    return children;
}

// The text fitted to a column's defined size when the size is over 4 and the text longer.
void fitToColumn(ExportRow& row, const std::string& column, std::string& text) {
    const int size = row.DefinedSize(column);
    if (size > 4 && static_cast<std::size_t>(size) < CharCount(text)) text = FirstChars(text, size);
}

}  // namespace

std::string BaseName(pugi::xml_node element) {
    std::string name = element.name();
    if (const auto colon = name.find(':'); colon != std::string::npos) name.erase(0, colon + 1);
    return name;
}

std::string ElementText(pugi::xml_node element) {
    if (element.type() == pugi::node_pcdata || element.type() == pugi::node_cdata) return element.value();
    std::string text;
    bool first = true;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element && child.type() != pugi::node_pcdata &&
            child.type() != pugi::node_cdata)
            continue;
        const std::string part = ElementText(child);
        if (part.empty() && child.type() == pugi::node_element) continue;
        if (!first) text += ' ';
        text += part;
        first = false;
    }
    return text;
}

bool IsOrdinaryAggregate(std::string_view name) {
    return name.ends_with("Ret") || name.ends_with("Line") || name == "SalesOrPurchase" ||
           name == "SalesAndPurchase" || name == "LinkedTxn" || name == "EmployeePayrollInfo";
}

bool IsPolymorphicAggregate(std::string_view name) {
    return IsOrdinaryAggregate(name) || name == "FixedAssetSalesInfo";
}

bool IsDateName(std::string_view name) {
    static constexpr std::array<std::string_view, 2> times{"TimeCreated", "TimeModified"};
    return name.ends_with("Date") || std::find(times.begin(), times.end(), name) != times.end();
}

std::string MaskedCardNumber(std::string_view number) {
    const std::size_t length = CharCount(number);
    if (length <= 4) return std::string(number);
    return std::string(length - 4, '*') + lastChars(number, 4);
}

bool RunStatement(ExportRun& run, const std::function<void()>& statement) {
    plimbex::ComError error(0, "", "");
    try {
        statement();
        return true;
    } catch (const plimbex::ComError& failure) {
        error = failure;
    } catch (const std::exception& failure) {
        error = AsExportError(failure);
    }
    if (error.number() != kColumnMissing && error.number() != kValueRefused) throw error;
    // The entry's name stays out of the log: it may be a patient's.
    LogDBError(error, "GenMakeDBRecs: ", run.tableName, run.currentElement, run.entryId);
    return false;
}

void FieldRules::EmptyOnce(const std::string& table) {
    std::string name = asciiLowered(table);
    if (!asked_.insert(name).second) return;
    // A copy: the clearing upper-cases the path it is given, and a file path must keep its case.
    std::string path = run_.databasePath;
    GenDeleteTable(run_, path, name);
}

void FieldRules::CardColumns(pugi::xml_node element, ExportRow& row) {
    for (pugi::xml_node child : namedChildren(element)) {
        const std::string column = BaseName(child);
        const bool number = equalsIgnoringCase(column, "CreditCardNumber");
        std::string text = ElementText(child);
        if (number) text = MaskedCardNumber(text);
        RunStatement(run_, [&] {
            const int size = row.DefinedSize(column);
            if (size <= 4 || static_cast<std::size_t>(size) >= CharCount(text)) return;
            // A masked number keeps its visible last digits when cut.
            text = number ? lastChars(text, size) : FirstChars(text, size);
        });
        RunStatement(run_, [&] { row.Set(column, text); });
    }
}

void FieldRules::ReferenceColumns(pugi::xml_node element, const std::string& name, ExportRow& row) {
    // The reference's text is its ListID and full name joined by a blank; a full name with
    // blanks of its own comes back whole when the words after the first are joined again.
    const std::string text = ElementText(element);
    const auto blank = text.find(' ');
    const std::string listId = text.substr(0, blank);
    const bool hasName = blank != std::string::npos;
    const std::string fullName = hasName ? FirstChars(text.substr(blank + 1), kLongestListText) : std::string();
    for (pugi::xml_node child : namedChildren(element)) {
        const std::string childKey = name + "_" + BaseName(child);
        if (childKey.ends_with("ID")) {
            const std::string column = name + "_ListID";
            std::string value = listId;
            RunStatement(run_, [&] { fitToColumn(row, column, value); });
            RunStatement(run_, [&] { row.Set(column, value); });
        } else if (childKey.ends_with("FullName") && hasName) {
            RunStatement(run_, [&] { row.Set(name + "_FullName", fullName); });
        }
    }
}

void FieldRules::SalesTaxGroupLine(pugi::xml_node element, const std::string& name) {
    static const std::string table = "itemsalestaxgrouplinedetail";
    if (!run_.cleared.LineDetailsCleared) EmptyOnce(table);
    ExportRow line(run_.Table(table));
    ReferenceColumns(element, name, line);
    RunStatement(run_, [&] { line.Set("IDKey", run_.entryId); });
    RunStatement(run_, [&] { line.Save(); });
}

bool FieldRules::SharedColumns(pugi::xml_node element, const std::string& name, const std::string& value,
                               ExportRow& row) {
    const std::string folded = asciiUppered(name);
    if (folded.ends_with("ADDRESS")) {
        RunStatement(run_, [&] { DoAddressColumns(element, name, row); });
        return true;
    }
    if (folded.ends_with("ADDRESSBLOCK")) return true;
    if (folded == "CREDITCARDINFO") {
        CardColumns(element, row);
        return true;
    }
    if (IsDateName(name)) {
        // A date and time keeps only its date.
        RunStatement(run_, [&] { row.Set(name, FirstChars(value, 10)); });
        return true;
    }
    return false;
}

void FieldRules::Ordinary(pugi::xml_node element, ExportRow& row) {
    std::string name = BaseName(element);
    std::string value = Trimmed(ElementText(element));
    run_.currentElement = name;
    run_.currentValue = value;
    if (name == "TxnID" || name == "ListID" || name == "TxnLineID") {
        run_.entryId = value;
        RunStatement(run_, [&] { DeleteDetailRows(run_, run_.tableName, value); });
    }
    if (IsOrdinaryAggregate(name)) {
        if (name.ends_with("Ret")) name.resize(name.size() - 3);
        if (name == "ItemSalesTax")
            name = "ItemSalesTaxGroupLine";
        else if (name == "ExpenseLine")
            name = "TxnExpenseLine";
        else if (name == "ItemLine")
            name = "TxnItemLine";
        else if (name == "ItemGroupLine" && PlainTableName(run_.tableName) != "itemgroup")
            name = "TxnItemGroupLine";
        if (name == "TaxLineInfo") {
            for (pugi::xml_node child : namedChildren(element)) {
                const std::string childName = BaseName(child);
                const std::string column = childName == "TaxLineName" ? "TaxLineInfo" : childName;
                std::string text = ElementText(child);
                RunStatement(run_, [&] { row.Set(column, CleanDBText(text)); });
            }
            return;
        }
        if (name != "PriceLevelPerItem") {
            EmptyOnce(name + "detail");
            if (customFieldsOn() && name == "DataExt")
                RunStatement(run_, [&] { UpdateCustomFields(run_, element, row); });
        }
        RunStatement(run_, [&] { DoLineItemUpdate(run_, element, name, run_.entryId); });
        return;
    }
    if (name.ends_with("Ref")) {
        RunStatement(run_, [&] { DoRefColumns(run_, element, run_.tableName, name, run_.entryId, row, false); });
        return;
    }
    if (SharedColumns(element, name, value, row) || name == "CreditCardTxnInfo") return;
    RunStatement(run_, [&] {
        const qv::ColumnType type = row.Type(name);
        const int size = row.DefinedSize(name);
        if (type == qv::ColumnType::Currency || type == qv::ColumnType::Double) return;
        if (size > 4 && CharCount(value) > static_cast<std::size_t>(size))
            value = FirstChars(value, size > 20 ? size - 20 : size);
    });
    if (name == "FullName" || name == "RefNumber") run_.entryReference = value;
    RunStatement(run_, [&] { row.Set(name, CleanDBText(value)); });
}

void FieldRules::Polymorphic(pugi::xml_node element, ExportRow& kindRow, ExportRow& mainRow) {
    std::string name = BaseName(element);
    std::string value = ElementText(element);
    run_.currentElement = name;
    run_.currentValue = value;
    if (name == "ListID") {
        run_.entryId = value;
        RunStatement(run_, [&] { DeleteDetailRows(run_, run_.kindTable, value); });
    } else if (name == "Notes") {
        if (equalsIgnoringCase(run_.tableNameAsPassed, "Items")) {
            RunStatement(run_, [&] {
                const int size = kindRow.DefinedSize("Notes");
                if (size > 0 && static_cast<std::size_t>(size) < CharCount(value)) value = FirstChars(value, size);
            });
            RunStatement(run_, [&] { kindRow.Set("Notes", value); });
        } else if (!equalsIgnoringCase(run_.tableNameAsPassed, "Entity")) {
            RunStatement(run_, [&] {
                const int size = mainRow.DefinedSize("Notes");
                if (size > 0 && static_cast<std::size_t>(size) < CharCount(value)) value = FirstChars(value, size);
            });
            RunStatement(run_, [&] { mainRow.Set("Notes", CleanDBText(value)); });
        }
    } else if (name == "FullName" || name == "Name") {
        run_.currentName = value;
    }
    if (IsPolymorphicAggregate(name)) {
        if (name == "DataExtRet") name = "DataExt";
        run_.ownerTableName = run_.kindTable;
        EmptyOnce(name + "detail");
        if (customFieldsOn() && name == "DataExt")
            RunStatement(run_, [&] { UpdateItemCustomFields(element, kindRow); });
        RunStatement(run_, [&] { DoChildDetail(run_, element, name, run_.entryId, run_.kindTable); });
        return;
    }
    if (name.ends_with("Ref")) {
        if (run_.kindTable == "itemsalestaxgroup")
            SalesTaxGroupLine(element, name);
        else
            ReferenceColumns(element, name, kindRow);
        return;
    }
    if (SharedColumns(element, name, value, kindRow)) return;
    RunStatement(run_, [&] {
        const qv::ColumnType type = kindRow.Type(name);
        if (type == qv::ColumnType::Currency || type == qv::ColumnType::Double) return;
        if (CharCount(value) > kLongestListText) value = FirstChars(value, kLongestListText);
        fitToColumn(kindRow, name, value);
    });
    RunStatement(run_, [&] { kindRow.Set(name, CleanDBText(value)); });
}

}  // namespace modAccess
