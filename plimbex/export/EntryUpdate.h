// The update modes' writing of one entry: the children of its element into its new row and the
// rows of its detail tables, replacing what an earlier export left for the same id.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace modAccess {

class ExportRow;
class ExportRun;

// Fills the new row from the entry's children and saves it. A missing column is logged and
// passed over; any other error is logged and raised again with the child's name added, and the
// row is not saved.
void UpdateEntryDB(ExportRun& run, pugi::xml_node entry, ExportRow& row, const std::string& TableName,
                   const std::string& IDKEY);
// The rows of one aggregate's detail table for the entry (and of its line table for a line group).
void DeleteAggregateRows(ExportRun& run, const std::string& aggregateName, const std::string& IDKEY);

}  // namespace modAccess
