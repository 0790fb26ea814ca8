// The detail tables of child aggregates: a transaction's lines and line groups, linked and
// applied-to transactions, an item's lines and sales and purchase information, an employee's
// payroll information, custom-field values and the tax items of a sales-tax group, each row
// keyed by its owner's id (IDKey); and references as the _ListID and _FullName columns of the
// row that holds them.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace modAccess {

class ExportRow;
class ExportRun;

// One line element (its children) as a row of lineName + "detail", with the lines of a line
// group and nested hours and earnings rows.
void DoLineItemUpdate(ExportRun& run, pugi::xml_node line, const std::string& lineName, std::string key);
// One line inside a line group as a row of the group lines' table.
void DoGroupLineRow(ExportRun& run, pugi::xml_node line, ExportRow& groupLines, const std::string& key,
                    const std::string& groupKey);
// One child aggregate of an entry of the items, terms or entity lists.
void DoChildDetail(ExportRun& run, pugi::xml_node element, const std::string& name, const std::string& key,
                   const std::string& ownerTable);
// One reference element into the caller's row, or for a sales-tax group one row of
// itemsalestaxgrouplinedetail (deleteFirst: the group's rows there are deleted first).
void DoRefColumns(ExportRun& run, pugi::xml_node reference, const std::string& entryKind, const std::string& refName,
                  std::string key, ExportRow& row, bool deleteFirst);
// One reference element of a line into the line's row.
void DoLineRefColumns(ExportRun& run, const std::string& refName, pugi::xml_node reference, ExportRow& row);

}  // namespace modAccess
