// The helpers every writer of the export shares: the one line it logs for an error it handles,
// an address element as one column per part, the clean-up of texts before they are stored, and
// texts measured and cut in characters (the database's sizes count characters, not bytes).
#pragma once

#include "plimbex/core/ComError.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace modAccess {

class ExportRow;

// One line to the export log (QBConnection.DBLog) with the error's number as status:
// "ERROR: " + description + "(" + ProcName + " " + FieldName + " in table " + TableName + " " +
// value + " " + ID + ")". The value slot is always left empty: values and entry names are
// patient data and card numbers, and the log keeps its form and the ids without them. Nothing
// is written when the log has no path; a failed write is not reported.
void LogDBError(const plimbex::ComError& error, const std::string& ProcName, const std::string& TableName,
                const std::string& FieldName, const std::string& ID);

// Each part of an address element into the column ElementName + "_" + the part's name ("County"
// writes "_Province"), cut to the column's defined size when that is over 4, through
// CleanDBText. The first failure ends it and goes to the caller.
void DoAddressColumns(pugi::xml_node address, const std::string& ElementName, ExportRow& row);

// Text gets an apostrophe for each Windows-1252 code 144, 145 or 180 (in the caller's variable);
// the result also has a blank for each "?" and each character Windows-1252 cannot hold.
std::string CleanDBText(std::string& Text);

// The number of characters of a UTF-8 text, and its first count characters.
std::size_t CharCount(std::string_view text);
std::string FirstChars(std::string_view text, std::size_t count);

// Without leading and trailing blanks (tabs and line breaks stay), as the reply's texts are trimmed.
std::string Trimmed(std::string_view text);
// The element children of a node, and the text of the one at that 0-based position (empty when
// there is none): references and custom fields are read by position.
std::vector<pugi::xml_node> ElementChildren(pugi::xml_node node);
std::string ChildText(pugi::xml_node node, std::size_t position);

}  // namespace modAccess
