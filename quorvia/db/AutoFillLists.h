// The auto-fill lists of the patient page (city/state/ZIP, employer or school, insurance plan):
// one [AutoFill Table] row per entry, its fields joined by tabs into the entry's text.
// Categories and keys match in any case, as the lists always did.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Empties the list, then appends the entry text of every row of the category. A database error
// is shown ("LoadListFromDB: " and the engine's text); the list keeps what was read until then.
void LoadListFromDB(std::string_view category, std::vector<std::string>& list);
// Stores the tab-separated entry (at most five parts): updates fields 2 to 5 of the category's
// row whose first field equals the first part; when there is none, adds a row with the category
// and the first part only. An empty category or entry stores nothing. Errors are shown by
// ExecuteQuery.
void SaveAutoFillEntry(std::string_view category, std::string_view entryText);
// Puts text (upper-cased) as part partIndex of a tab-separated entry and saves the result into
// the category's list when that part was empty; a filled part stays. The entry as it now stands,
// or "" for a part index above 5.
std::string SetAutoFillPart(const std::string& text, int partIndex, const std::string& entry, std::string_view category);
// The index of the first entry whose first part equals key in any case. The walk stops at an
// entry with an empty first part. A key not found is added in upper case to the list and to the
// category's rows, and nothing is answered; so is an empty key, which adds nothing.
std::optional<std::size_t> FindAutoFillEntry(std::string_view key, std::vector<std::string>& list,
                                             std::string_view category);
