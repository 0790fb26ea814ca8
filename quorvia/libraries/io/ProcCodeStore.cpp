// Reading and writing the procedure code library per library name and group.
#include "quorvia/libraries/io/ProcCodeStore.h"

#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/libraries/io/CodeLibraryStore.h"

#include <algorithm>

namespace {

// readProcRows reads these columns by position, 0 for ProcID up to 12 for ProcCoPayReq, so a
// column added or moved here must be matched there. The text stops before the WHERE so that
// scopeWhere can follow it directly.
constexpr const char* ProcColumns =
    "SELECT \"ProcID\", \"ProcCode\", \"ProcModifier\", \"ProcCharge\", \"ProcAllowed\", \"ProcAdjust\", "
    "\"ProcProductCode\", \"ProcNDCCode\", \"ProcDescription\", \"ProcCategory\", \"ProcSubCategory\", \"ProcCMNReq\", "
    "\"ProcCoPayReq\" FROM \"Procedure Code Library\"";

// WHERE over ?1 (library) and ?2 (group, only when not shared).
std::string scopeWhere(const ProcScope& scope) {
    // The numbers ?1 and ?2 belong to the scope in both forms, so callers number their own
    // parameters from ?3. In a shared scope ProcContractID is not tested at all, and rows stored
    // under a group's number are found too.
    return scope.shared ? std::string(" WHERE \"ProcLibraryName\" = ?1")
                        : std::string(" WHERE \"ProcLibraryName\" = ?1 AND \"ProcContractID\" = ?2");
}

void bindScope(qv::Statement& query, const ProcScope& scope) {
    query.bind(1, scope.library);
    // ?2 is missing from the shared WHERE, so binding it there would address a parameter the list
    // query does not have.
    if (!scope.shared) query.bind(2, scope.contractId);
}

std::vector<ProcRow> readProcRows(qv::Statement& query) {
    std::vector<ProcRow> rows;
    while (query.step()) {
        ProcRow row;
        row.id = query.getInt64(0);
        row.code = query.getText(1);
        row.modifier = query.getText(2);
        // The amounts stay optional, which keeps a NULL column apart from a stored 0.
        row.charge = query.getOptionalCurrency(3);
        row.allowed = query.getOptionalCurrency(4);
        row.adjust = query.getOptionalCurrency(5);
        row.productCode = query.getText(6);
        row.ndcCode = query.getText(7);
        row.description = query.getText(8);
        row.category = query.getText(9);
        row.subCategory = query.getText(10);
        // The two flags have no such third state: NULL and 0 both read as false, and another
        // number as true.
        row.cmn = query.getOptionalInt64(11).value_or(0) != 0;
        row.coPay = query.getOptionalInt64(12).value_or(0) != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Separates two cases the UPDATE treats differently: empty text is parsed as "0" and overwrites
// the column, while text that is not money gives no value and is bound as NULL.
std::optional<qv::Currency> amount(std::string_view text) {
    return qv::locale::parseMoney(text.empty() ? std::string_view("0") : text);
}

}  // namespace

std::string StoredProductCode(std::string_view code, std::string_view productCode) {
    // The cut comes first, and the replacement swaps one byte for one byte, so the 50-character
    // limit still holds. "P/1" becomes "P 1"; an empty product code with code "99213" becomes
    // "99213".
    std::string stored = qv::utf8::firstCharacters(productCode.empty() ? code : productCode, 50);
    std::replace(stored.begin(), stored.end(), '/', ' ');
    return stored;
}

void AddOrModifyProcCode(qv::Database& db, const ProcScope& scope, const ProcCodeValues& values) {
    // Found by the stored forms, so adding or importing again changes the row instead of adding a twin.
    const std::string code = qv::utf8::firstCharacters(values.code, 20);
    // Takes the code as typed, not the form cut to 20. A code of 21 characters thus gets a
    // ProcCode of 20 but a product code of all 21, and two long codes differing in the last
    // character keep separate rows.
    const std::string product = StoredProductCode(values.code, values.productCode);
    qv::Statement find = db.prepare("SELECT \"ProcID\" FROM \"Procedure Code Library\"" + scopeWhere(scope) +
                                    " AND \"ProcCode\" = ?3 AND \"ProcProductCode\" = ?4 ORDER BY \"ProcID\" LIMIT 1");
    bindScope(find, scope);
    find.bind(3, code).bind(4, product);
    std::optional<std::int64_t> id;
    if (find.step()) id = find.getInt64(0);
    // Ends the SELECT before the same table is written; the ID has already been copied out.
    find.reset();

    const auto charge = amount(values.charge);
    const auto allowed = amount(values.allowed);
    const auto adjust = amount(values.adjustment);
    // A shared scope writes group 0. As its search ignores the group, a row found under another
    // group's number is moved to 0 by the UPDATE.
    const std::int64_t contract = scope.shared ? 0 : scope.contractId;
    // The INSERT supplies just the key columns. The UPDATE below then fills new and found rows
    // alike, so the remaining columns are written in one place.
    if (!id) {
        db.prepare("INSERT INTO \"Procedure Code Library\" (\"ProcCode\", \"ProcProductCode\", \"ProcLibraryName\", "
                   "\"ProcContractID\") VALUES (?1, ?2, ?3, ?4)")
            .bind(1, code).bind(2, product).bind(3, scope.library).bind(4, contract)
            .exec();
        id = db.lastInsertId();
    }
    // COALESCE lets a NULL amount keep what is stored: charge "abc" on a row holding 75 leaves 75.
    // The text columns have no such guard, so an empty category or description replaces the old
    // one.
    db.prepare("UPDATE \"Procedure Code Library\" SET \"ProcContractID\" = ?1, \"ProcLibraryName\" = ?2, \"ProcCode\" = ?3, "
               "\"ProcCharge\" = COALESCE(?4, \"ProcCharge\"), \"ProcAllowed\" = COALESCE(?5, \"ProcAllowed\"), "
               "\"ProcAdjust\" = COALESCE(?6, \"ProcAdjust\"), \"ProcProductCode\" = ?7, \"ProcNDCCode\" = ?8, "
               "\"ProcDescription\" = ?9, \"ProcModifier\" = ?10, \"ProcCategory\" = ?11, \"ProcSubCategory\" = ?12, "
               "\"ProcCoPayReq\" = ?13, \"ProcCMNReq\" = ?14 WHERE \"ProcID\" = ?15")
        .bind(1, contract).bind(2, scope.library).bind(3, code)
        .bind(4, charge).bind(5, allowed).bind(6, adjust)
        .bind(7, product).bind(8, qv::utf8::firstCharacters(values.ndcCode, 80))
        .bind(9, qv::utf8::firstCharacters(values.description, 255)).bind(10, qv::utf8::firstCharacters(values.modifier, 20))
        .bind(11, qv::utf8::firstCharacters(values.category, 50)).bind(12, qv::utf8::firstCharacters(values.subCategory, 50))
        .bind(13, values.coPay ? 1 : 0).bind(14, values.cmn ? 1 : 0).bind(15, *id)
        .exec();
}

std::vector<ProcRow> ListProcCodes(qv::Database& db, const ProcScope& scope, int sortColumn, bool ascending) {
    // DESC is appended after the whole entry and so reaches its last key alone: column 8
    // descending lists categories from A to Z, with the codes inside a category from Z to A.
    static const char* const Orders[] = {"\"ProcCode\"", "\"ProcModifier\"", "\"ProcCharge\"", "\"ProcAllowed\"",
                                         "\"ProcAdjust\"", "\"ProcProductCode\"", "\"ProcNDCCode\"", "\"ProcDescription\"",
                                         "\"ProcCategory\", \"ProcCode\"",
                                         "\"ProcSubCategory\", \"ProcCategory\", \"ProcCode\""};
    const int column = sortColumn >= 0 && sortColumn <= 9 ? sortColumn : 0;
    // Descending applies to the last key, as the list always ordered it.
    const std::string sql = std::string(ProcColumns) + scopeWhere(scope) + " ORDER BY " + Orders[column] +
                            (ascending ? "" : " DESC") + ", \"ProcID\"";
    qv::Statement query = db.prepare(sql);
    bindScope(query, scope);
    return readProcRows(query);
}

std::optional<ProcRow> FindProcCode(qv::Database& db, const ProcScope& scope, std::string_view code,
                                    std::string_view productCode) {
    // The parentheses matter because AND binds tighter than OR; without them a row lacking a
    // product code would match from any library. Both codes are compared as given, so a product
    // code must be passed in its stored form, "P 1" rather than "P/1".
    qv::Statement query = db.prepare(std::string(ProcColumns) + scopeWhere(scope) +
                                     " AND \"ProcCode\" = ?3 AND (\"ProcProductCode\" = ?4 OR \"ProcProductCode\" IS NULL) "
                                     "ORDER BY \"ProcID\" LIMIT 1");
    bindScope(query, scope);
    query.bind(3, std::string(code)).bind(4, std::string(productCode));
    auto rows = readProcRows(query);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

bool DeleteProcCode(qv::Database& db, std::int64_t procId) {
    // False means that no row had this ID, for instance because it was deleted before.
    return db.prepare("DELETE FROM \"Procedure Code Library\" WHERE \"ProcID\" = ?1").bind(1, procId).exec() > 0;
}

std::vector<std::string> ProcCategories(qv::Database& db, bool subCategories) {
    const std::string column = subCategories ? "\"ProcSubCategory\"" : "\"ProcCategory\"";
    qv::Statement query = db.prepare("SELECT " + column + " FROM \"Procedure Code Library\" WHERE " + column +
                                     " IS NOT NULL GROUP BY " + column + " ORDER BY " + column);
    std::vector<std::string> names;
    while (query.step()) names.push_back(query.getText(0));
    return names;
}

std::vector<ProcRow> LookupProcCodes(qv::Database& db, const ProcScope& scope, std::string& keyword, int sortColumn,
                                     bool ascending) {
    auto search = [&](bool withKeyword) {
        std::string sql = std::string(ProcColumns) + scopeWhere(scope);
        // In SQL, joining with NULL gives NULL, which LIKE never matches, so without COALESCE a
        // row with no description could not be found by its code. The three texts are searched as
        // one, description first.
        if (withKeyword)
            sql += " AND (COALESCE(\"ProcDescription\", '') || COALESCE(\"ProcCode\", '') || "
                   "COALESCE(\"ProcProductCode\", '')) LIKE ?3" + std::string(LikeEscapeClause(keyword));
        static const char* const Orders[] = {"\"ProcCode\"", "\"ProcModifier\"", "\"ProcCharge\"", "\"ProcProductCode\"",
                                             "\"ProcDescription\""};
        sql += std::string(" ORDER BY ") + Orders[sortColumn >= 1 && sortColumn <= 4 ? sortColumn : 0];
        if (!ascending) sql += " DESC";
        sql += ", \"ProcID\"";
        qv::Statement query = db.prepare(sql);
        bindScope(query, scope);
        if (withKeyword) query.bind(3, LikeContains(keyword));
        return readProcRows(query);
    };
    std::vector<ProcRow> rows = search(!keyword.empty());
    // Looks at the first row in the current sort order, so an exact code further down does not
    // trigger the full list. The empty test must come first, as front() needs a row.
    if (!keyword.empty() && (rows.empty() || rows.front().code == keyword)) {
        keyword.clear();
        rows = search(false);
    }
    return rows;
}
