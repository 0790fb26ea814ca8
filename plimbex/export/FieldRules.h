// What each child element of an exported entry becomes: a column value of the entry's row, a set
// of columns, rows of a detail table, a request to empty a detail table, or nothing. One rule set
// for ordinary tables (the entry's row is a row of the main table) and one for the lists of
// several kinds, items, terms and entity (the entry's row is a row of its kind table, and its id
// and name also feed the main table's row).
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace modAccess {

class ExportRow;
class ExportRun;

// An element's name without its namespace prefix.
std::string BaseName(pugi::xml_node element);
// An element's text as the rules read it: the texts inside it joined by single blanks.
std::string ElementText(pugi::xml_node element);
// Child aggregates (their content goes to detail tables) of the ordinary and polymorphic rules.
bool IsOrdinaryAggregate(std::string_view name);
bool IsPolymorphicAggregate(std::string_view name);
bool IsDateName(std::string_view name);
// A card number as stored: every character before the last four masked.
std::string MaskedCardNumber(std::string_view number);

// Runs one statement of the export. A missing column (3265) or a value its column refuses
// (0x80040E21) is logged and passed over, so the next statement still runs; false then. Every
// other error goes on to the caller.
bool RunStatement(ExportRun& run, const std::function<void()>& statement);

// The rules of one run: they remember which detail tables they already asked to empty.
class FieldRules {
public:
    explicit FieldRules(ExportRun& run) : run_(run) {}

    // One child element of an ordinary table's entry into its row.
    void Ordinary(pugi::xml_node element, ExportRow& row);
    // One child element of an items, terms or entity entry into its kind row (and the Notes of
    // the main row); the entry's ListID and full name are kept on the run for the main row.
    void Polymorphic(pugi::xml_node element, ExportRow& kindRow, ExportRow& mainRow);

private:
    void EmptyOnce(const std::string& table);
    // Addresses, address blocks, card details and dates, alike in both rule sets; false for
    // any other element.
    bool SharedColumns(pugi::xml_node element, const std::string& name, const std::string& value, ExportRow& row);
    void CardColumns(pugi::xml_node element, ExportRow& row);
    void ReferenceColumns(pugi::xml_node element, const std::string& name, ExportRow& row);
    void SalesTaxGroupLine(pugi::xml_node element, const std::string& name);

    ExportRun& run_;
    std::set<std::string> asked_;   // detail tables already asked to empty, lower case
};

}  // namespace modAccess
