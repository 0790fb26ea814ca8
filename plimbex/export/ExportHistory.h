// The update modes: each entry of a reply replaces its row by its key, the tables' export
// history, the Items table of ids, and the rows of entries deleted in the company file since
// the table's last export.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace modAccess {

class ExportRun;

// The history row (TableName, ModifiedDate, QBWFile) of the table; nothing in resync mode.
// TableName is lower-cased in the caller's variable.
void UpdateHistory(ExportRun& run, std::string& TableName);
// Replaces the rows of every entry of the reply (an empty table is written as an overwrite
// export), then removes deleted entries and writes the history row.
std::int32_t RefreshDatabase(ExportRun& run, pugi::xml_node XmlDom, std::string& TableName);
// Replaces the row of the entry at that position of the reply and its Items row.
void ReplaceItemRecord(ExportRun& run, pugi::xml_node XmlDom, const std::string& TableName, int index);
// The Items row of a ListID: its table and full name.
void UpdateItemsTable(ExportRun& run, const std::string& listID, const std::string& TableName);
// "true" or "false" of the four Yes/No fields becomes the run's current value.
void CheckBooleanValue(ExportRun& run, const std::string& field, const std::string& value);
// Deletes the rows of entries deleted in the company file since the table's last history time;
// key is "ListID" or "TxnID" (set here when empty).
void DoDeleteQuery(ExportRun& run, const std::string& TableName, std::string& key);
// The object type the deleted-entries query takes for a table name; -1 for none.
std::int32_t ObjectTypeOfTable(std::string_view name);

}  // namespace modAccess
