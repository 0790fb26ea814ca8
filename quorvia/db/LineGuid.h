// The GUIDs that tie payments to service lines. Lines and payments store one form, that of
// qv::NewGuidText ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case); older rows, templates
// and grid cells also hold "{guid {...}}" and lower-case forms, so every reader goes through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The stored form of a GUID given as "{guid {...}}", "{...}" or bare, in any letter case and with
// blanks around it. nullopt for an empty text, the all-zero GUID (which means "no GUID") and
// anything that is not a GUID.
std::optional<std::string> ReadGuid(std::string_view text);

// True when the text names no line: empty, blank or the all-zero GUID in any form.
bool IsNoGuid(std::string_view text);

// Two GUID texts naming the same GUID, whatever their forms and letter case; "no GUID" matches nothing.
bool SameGuid(std::string_view first, std::string_view second);

// What a line stores for its GUID cell: the stored form of a GUID, a new GUID for an empty cell or
// the all-zero GUID, and any other text unchanged (it is not ours to repair).
std::string LineGuidToStore(std::string_view cell);

// The line item control number an 837 sends for a line (REF*6R): the GUID without blanks, dashes
// and braces, less its first six characters (26 for a GUID of the stored form), or the last 20 of
// those for receivers that take no more. Payers send it back on the line's payment.
std::string LineItemControlNumber(std::string_view guid, bool lastTwenty);
// The same into `id`, whose room is used again: made for every line a remittance names.
void LineItemControlNumber(std::string_view guid, bool lastTwenty, std::string& id);
