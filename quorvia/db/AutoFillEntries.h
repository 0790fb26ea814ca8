// The entries of one auto-fill category as the Auto Fill Libraries dialog edits them, and the
// import of the lists older releases kept in files beside the program. An entry is one text,
// its fields joined by tabs; its first field names it within the category (in any case).
// Values travel as bound parameters; database errors are passed on as qv::DbError.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Database;
}

// The categories the dialog offers, in its order.
const std::vector<std::string>& AutoFillCategories();
// The lists start-up imports, in order; only some of them ever had a file.
const std::vector<std::string>& LegacyAutoFillLists();
// The legacy file name of a category ("CSZ.DAT"), or "" for one that had none.
std::string LegacyAutoFillFile(std::string_view category);

struct AutoFillEntry {
    // Field 1, then a tab and each of fields 2 to 5 that is not empty: what the list shows.
    std::string text;
    // All five fields joined by tabs, empty ones kept in their places.
    std::string fields;
};
// Every row of the category, in the order they were added.
std::vector<AutoFillEntry> ListAutoFillEntries(qv::Database& db, std::string_view category);
// Stores the text (its first five tab-separated fields, empty ones as Null) in the row of the
// category with the same first field, or in a new row. Nothing happens for an empty category
// or an empty first field; false then.
bool StoreAutoFillEntry(qv::Database& db, std::string_view category, std::string_view text);
// Deletes the category's row named by the text's first field; false when there was none.
bool DeleteAutoFillEntry(qv::Database& db, std::string_view category, std::string_view text);

// Reads a legacy list file (a counted list of archived strings) and stores each text of it
// into the category in list order, all in one transaction. Returns the number of texts.
// std::system_error when the file cannot be read, ArchivedTextError when it is damaged,
// DbError when a row is refused: in each case nothing is stored.
std::size_t ImportLegacyAutoFillFile(qv::Database& db, std::string_view category, const std::filesystem::path& file);
