#include "quorvia/libraries/io/CodeLibraryStore.h"

#include "quorvia/db/PatientFind.h"
#include "quorvia/libraries/io/CodeFile.h"

#include <utility>

namespace {

// The scope's WHERE clause over ?1 (kind) and ?2 (group, only when not shared).
std::string scopeWhere(const CodeScope& scope) {
    return scope.shared ? std::string(" WHERE \"LibField\" = ?1") : std::string(" WHERE \"LibField\" = ?1 AND \"ContractID\" = ?2");
}

void bindScope(qv::Statement& query, const CodeScope& scope) {
    query.bind(1, scope.kind);
    if (!scope.shared) query.bind(2, scope.contractId);
}

std::vector<CodeRow> readCodeRows(qv::Statement& query) {
    std::vector<CodeRow> rows;
    while (query.step()) rows.push_back({query.getText(0), query.getText(1)});
    return rows;
}

// The first stored row of the code, by its rowid.
std::optional<std::int64_t> findRow(qv::Database& db, const CodeScope& scope, std::string_view code) {
    qv::Statement query = db.prepare("SELECT \"LibID\" FROM \"Code Libraries\"" + scopeWhere(scope) +
                                     " AND \"LibCode\" = ?3 ORDER BY \"LibID\" LIMIT 1");
    bindScope(query, scope);
    query.bind(3, std::string(code));
    if (!query.step()) return std::nullopt;
    return query.getInt64(0);
}

}  // namespace

std::string LikeContains(std::string_view text) {
    if (text.find_first_of("%_") == std::string_view::npos) return "%" + std::string(text) + "%";
    return "%" + LikePrefix(text);
}

const char* LikeEscapeClause(std::string_view text) {
    // The engine compares without an escape character at half the cost; only a keyword with a
    // wildcard in it needs one.
    return text.find_first_of("%_") == std::string_view::npos ? "" : " ESCAPE '\\'";
}

void AddOrModifyCode(qv::Database& db, const CodeScope& scope, std::string_view code, std::string_view description) {
    CodeLibraryWriter(db, scope).AddOrModify(code, description);
}

CodeLibraryWriter::CodeLibraryWriter(qv::Database& db, CodeScope scope)
    : db_(db),
      scope_(std::move(scope)),
      find_(db.prepare("SELECT \"LibID\" FROM \"Code Libraries\"" + scopeWhere(scope_) +
                       " AND \"LibCode\" = ?3 ORDER BY \"LibID\" LIMIT 1")),
      update_(db.prepare("UPDATE \"Code Libraries\" SET \"ContractID\" = ?1, \"LibraryName\" = ?2, \"LibField\" = ?3, "
                         "\"LibCode\" = ?4, \"LibDescription\" = ?5 WHERE \"LibID\" = ?6")),
      insert_(db.prepare("INSERT INTO \"Code Libraries\" (\"ContractID\", \"LibraryName\", \"LibField\", \"LibCode\", "
                         "\"LibDescription\") VALUES (?1, ?2, ?3, ?4, ?5)")) {
    bindScope(find_, scope_);
    const std::int64_t contract = scope_.shared ? 0 : scope_.contractId;
    for (qv::Statement* write : {&update_, &insert_}) write->bind(1, contract).bind(2, scope_.libraryName).bind(3, scope_.kind);
}

void CodeLibraryWriter::AddOrModify(std::string_view code, std::string_view description) {
    // Found as it will be stored, so adding or importing again changes the row instead of adding a twin.
    const std::string stored = CutToCharacters(code, LibCodeLength);
    const std::string text = CutToCharacters(description, LibDescriptionLength);
    find_.bind(3, stored);
    const bool found = find_.step();
    const std::int64_t row = found ? find_.getInt64(0) : 0;
    find_.reset();
    qv::Statement& write = found ? update_ : insert_;
    write.bind(4, stored).bind(5, text);
    if (found) write.bind(6, row);
    write.exec();
}

std::vector<CodeRow> ListCodes(qv::Database& db, const CodeScope& scope, int sortColumn, bool ascending) {
    std::string order;
    switch (sortColumn) {
    case -1: case 0: order = "\"LibCode\""; break;
    case 1: order = "\"LibCharge\""; break;
    case 2: order = "\"LibAllowed\""; break;
    case 3: order = "\"LibAdjust\""; break;
    case 5: order = "\"LibDescription\""; break;
    default: break;
    }
    std::string sql = "SELECT \"LibCode\", \"LibDescription\" FROM \"Code Libraries\"" + scopeWhere(scope) + " ORDER BY ";
    if (!order.empty()) sql += order + (ascending ? "" : " DESC") + ", ";
    sql += "\"LibID\"";
    qv::Statement query = db.prepare(sql);
    bindScope(query, scope);
    return readCodeRows(query);
}

std::optional<CodeRow> FindCode(qv::Database& db, const CodeScope& scope, std::string_view code) {
    qv::Statement query = db.prepare("SELECT \"LibCode\", \"LibDescription\" FROM \"Code Libraries\"" + scopeWhere(scope) +
                                     " AND \"LibCode\" = ?3 ORDER BY \"LibID\" LIMIT 1");
    bindScope(query, scope);
    query.bind(3, std::string(code));
    auto rows = readCodeRows(query);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

bool DeleteCode(qv::Database& db, const CodeScope& scope, std::string_view code) {
    const auto row = findRow(db, scope, code);
    if (!row) return false;
    db.prepare("DELETE FROM \"Code Libraries\" WHERE \"LibID\" = ?1").bind(1, *row).exec();
    return true;
}

std::int64_t DeleteEmptyCodes(qv::Database& db, const CodeScope& scope) {
    qv::Statement remove = db.prepare("DELETE FROM \"Code Libraries\"" + scopeWhere(scope) + " AND \"LibCode\" IS NULL");
    bindScope(remove, scope);
    return remove.exec();
}

std::vector<std::string> CodeLibraryNames(qv::Database& db, bool shared, std::int64_t contractId) {
    qv::Statement query = db.prepare(shared ? "SELECT \"LibraryName\" FROM \"Code Libraries\" GROUP BY \"LibraryName\" "
                                              "ORDER BY \"LibraryName\""
                                            : "SELECT \"LibraryName\" FROM \"Code Libraries\" WHERE \"ContractID\" = ?1 "
                                              "GROUP BY \"LibraryName\" ORDER BY \"LibraryName\"");
    if (!shared) query.bind(1, contractId);
    std::vector<std::string> names;
    while (query.step()) names.push_back(query.getText(0));
    return names;
}

std::vector<CodeRow> LookupCodes(qv::Database& db, const CodeScope& scope, std::string& keyword, int sortColumn,
                                 bool ascending) {
    auto search = [&](bool withKeyword) {
        std::string sql = "SELECT \"LibCode\", \"LibDescription\" FROM \"Code Libraries\"" + scopeWhere(scope);
        if (withKeyword)
            sql += " AND (COALESCE(\"LibDescription\", '') || COALESCE(\"LibCode\", '') || COALESCE(\"LibProductCode\", '')) "
                   "LIKE ?3" + std::string(LikeEscapeClause(keyword));
        sql += sortColumn == 1 ? " ORDER BY \"LibDescription\"" : " ORDER BY \"LibCode\"";
        if (!ascending) sql += " DESC";
        sql += ", \"LibID\"";
        qv::Statement query = db.prepare(sql);
        bindScope(query, scope);
        if (withKeyword) query.bind(3, LikeContains(keyword));
        return readCodeRows(query);
    };
    std::vector<CodeRow> rows = search(!keyword.empty());
    if (!keyword.empty() && !rows.empty() && rows.front().code == keyword) {
        keyword.clear();
        rows = search(false);
    }
    return rows;
}

const std::vector<CodeRow>& BuiltInPlacesOfService() {
    static const std::vector<CodeRow> places = {
        {"11", "Office"},
        {"12", "Home"},
        {"21", "Inpatient Hospital"},
        {"22", "Outpatient Hospital"},
        {"23", "Emergency Room - Hospital"},
        {"24", "Ambulatory Surgical Center"},
        {"25", "Birthing Center"},
        {"26", "Military Treatment Facility"},
        {"31", "Skilled Nursing Facility"},
        {"32", "Nursing Facility"},
        {"33", "Custodial Care Facility"},
        {"34", "Hospice"},
        {"41", "Ambulance - Land"},
        {"42", "Ambulance - Air or Water"},
        {"51", "Inpatient Psychiatric Facility"},
        {"52", "Psychiatric Facility Partial Hospitalization"},
        {"53", "Community Mental Health Center"},
        {"54", "Intermediate Care Facility/Mentally Retarded"},
        {"55", "Residential Substance Abuse Treatment Facility"},
        {"56", "Psychiatric Residential Treatment Center"},
        {"50", "Federally Qualified Health Center"},
        {"60", "Mass Immunization Center"},
        {"61", "Comprehensive Inpatient Rehabilitation Facility"},
        {"62", "Comprehensive Outpatient Rehabilitation Facility"},
        {"65", "End Stage Renal Disease Treatment Facility"},
        {"71", "State or Local Public Health Clinic"},
        {"72", "Rural Health Clinic"},
        {"81", "Independent Laboratory"},
        {"99", "Other Unlisted Facility"},
    };
    return places;
}
