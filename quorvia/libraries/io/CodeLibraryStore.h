// The short code lists of [Code Libraries] (diagnoses, modifiers, places and types of service,
// adjustment codes): the one place that reads and writes them, always with bound values.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which codes an operation sees: the kind (LibField) and, unless the office shares its codes
// among all patient groups, the patient group (ContractID).
struct CodeScope {
    std::string kind;
    bool shared = true;
    std::int64_t contractId = 0;
    // Written with every add or change; takes no part in finding a code.
    std::string libraryName = "Default";
};

struct CodeRow {
    std::string code;
    std::string description;
};

// The stored limits of LibCode and LibDescription, in characters.
inline constexpr std::size_t LibCodeLength = 20;
inline constexpr std::size_t LibDescriptionLength = 255;

// Adds the code or changes the description and library name of the first stored row with the
// same kind, code (as it will be stored, cut to 20 characters) and, when not shared, group.
// Throws qv::DbError.
void AddOrModifyCode(qv::Database& db, const CodeScope& scope, std::string_view code, std::string_view description);

// The same for many codes of one scope (an import): the statements are compiled once.
class CodeLibraryWriter {
public:
    CodeLibraryWriter(qv::Database& db, CodeScope scope);
    void AddOrModify(std::string_view code, std::string_view description);

private:
    qv::Database& db_;
    CodeScope scope_;
    qv::Statement find_, update_, insert_;
};

// The dialog's list. sortColumn: -1 or 0 code, 1 charge, 2 allowed, 3 adjustment, 5
// description; others leave the stored order.
std::vector<CodeRow> ListCodes(qv::Database& db, const CodeScope& scope, int sortColumn = -1, bool ascending = true);
std::optional<CodeRow> FindCode(qv::Database& db, const CodeScope& scope, std::string_view code);
// Removes the first row of the code; false when there is none.
bool DeleteCode(qv::Database& db, const CodeScope& scope, std::string_view code);
// Removes every row of the scope whose code is empty; returns how many.
std::int64_t DeleteEmptyCodes(qv::Database& db, const CodeScope& scope);
// Distinct library names in name order (of the group when not shared).
std::vector<std::string> CodeLibraryNames(qv::Database& db, bool shared, std::int64_t contractId);

// The code lookup's search. The keyword matches anywhere in description, code and product code
// run together, without regard to case (of the letters A to Z, as the database compares). sortColumn
// 1 orders by description, else by code, each without regard to case and then in the order the
// codes were added. When the first match's code equals the keyword, the keyword is emptied and
// the whole list of the kind is returned.
//
// A search reads the codes of the scope afresh, matching them as they are read and keeping only
// the matches, unless Keep has kept them: then it matches the kept codes. Keep is for a dialog
// that searches again and again, once its first search is shown: it keeps each code's
// description, code and product code one after another in one block of text, with its row number
// (about 60 bytes a code: 4 MB for 70,000 diagnoses), and they serve for as long as the file's
// content stays the same. A change any program commits, another scope or file, or a transaction
// open on the connection (whose changes are not yet committed) makes the search read afresh.
class CodeSearch {
public:
    std::vector<CodeRow> Lookup(qv::Database& db, const CodeScope& scope, std::string& keyword, int sortColumn,
                                bool ascending);
    // Reads and keeps the codes of the scope unless they are kept already; keeps nothing while a
    // transaction is open on the connection.
    void Keep(qv::Database& db, const CodeScope& scope);

private:
    // A kept code; its texts follow the previous code's in texts_.
    struct KeptCode {
        std::int64_t id = 0;
        std::uint32_t descriptionSize = 0, codeSize = 0, productCodeSize = 0;
        bool hasDescription = false, hasCode = false;   // false: NULL
    };
    bool holds(qv::Database& db, const CodeScope& scope);
    std::vector<CodeRow> search(qv::Database& db, const CodeScope& scope, std::string_view keyword, int sortColumn,
                                bool ascending, bool kept);

    std::vector<KeptCode> codes_;
    std::string texts_;
    std::optional<std::uint64_t> version_;   // the file's content mark when they were read
    std::filesystem::path path_;
    CodeScope scope_;
    // What the last search read of its scope: room made at once when they are kept.
    std::size_t readCodes_ = 0, readBytes_ = 0;
};

// The 29 place-of-service codes shown when the library holds none.
const std::vector<CodeRow>& BuiltInPlacesOfService();

// "%text%" for LIKE; when the text holds a wildcard ('%' or '_'), every wildcard and '\' is
// escaped by '\' and LikeEscapeClause gives the ESCAPE clause that must follow the LIKE.
std::string LikeContains(std::string_view text);
const char* LikeEscapeClause(std::string_view text);
