// Custom-field values into numbered columns: the company's public custom fields of customers,
// vendors, employees and items by their position among the definitions, "Other", "Other1" and
// "Other2" into fixed columns.
#pragma once

#include <pugixml.hpp>

#include <span>
#include <string>

namespace modAccess {

class ExportRow;
class ExportRun;

// The four name lists from the company's custom-field definitions.
void LoadCustomFieldNames();
// The name into the list's first free slot; dropped when none is free.
void AddCustomFieldName(std::span<std::string> list, const std::string& name);
// One DataExtRet (its element) into the row, the list chosen by the run's table name as passed.
void UpdateCustomFields(ExportRun& run, pugi::xml_node dataExt, ExportRow& row);
void UpdateNameCustomFields(std::span<const std::string> list, pugi::xml_node dataExt, ExportRow& row);
// One DataExtRet of an item or an item line into the row.
void UpdateItemCustomFields(pugi::xml_node dataExt, ExportRow& row);

}  // namespace modAccess
