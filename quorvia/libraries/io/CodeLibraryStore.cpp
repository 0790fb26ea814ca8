#include "quorvia/libraries/io/CodeLibraryStore.h"

#include "quorvia/db/PatientFind.h"

#include "platform/db/Transaction.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <array>
#include <climits>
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

// The letters A to Z as a to z, and every other byte as it is: the database's LIKE and its
// NOCASE order fold no other letters.
unsigned char foldedByte(char c) { return static_cast<unsigned char>(qv::textscan::asciiLower(c)); }

// A keyword matched as the database's LIKE '%keyword%' does, A to Z without regard to case:
// the window is moved on by how far its last byte allows (Horspool), so a keyword of n bytes
// looks at about one byte in n of the codes' texts.
class FoldedMatcher {
public:
    explicit FoldedMatcher(std::string_view keyword) : wanted_(qv::textscan::asciiLowered(keyword)) {
        const std::size_t size = wanted_.size();
        shift_.fill(size);
        for (std::size_t i = 0; i + 1 < size; ++i) shift_[static_cast<unsigned char>(wanted_[i])] = size - 1 - i;
    }

    bool foundIn(std::string_view text) const {
        const std::size_t size = wanted_.size();
        if (size == 0) return true;
        for (std::size_t at = 0; at + size <= text.size();) {
            const unsigned char last = foldedByte(text[at + size - 1]);
            if (last == static_cast<unsigned char>(wanted_.back())) {
                std::size_t i = 0;
                while (i + 1 < size && foldedByte(text[at + i]) == static_cast<unsigned char>(wanted_[i])) ++i;
                if (i + 1 == size) return true;
            }
            at += shift_[last];
        }
        return false;
    }

private:
    std::string wanted_;
    std::array<std::size_t, 256> shift_{};
};

// Whether the kind (and group) stored in a row read in the table's order is the scope's: the
// database's "LibField" = ?1, compared without regard to case of A to Z as the column is.
bool inScope(const qv::CellValue& kind, const qv::CellValue& group, const CodeScope& scope) {
    if (kind.kind != qv::CellValue::Kind::Text || !qv::textscan::equalsIgnoringCase(kind.text, scope.kind)) return false;
    return scope.shared || (group.kind == qv::CellValue::Kind::Integer && group.integer == scope.contractId);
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
    const std::string stored = qv::utf8::firstCharacters(code, LibCodeLength);
    const std::string text = qv::utf8::firstCharacters(description, LibDescriptionLength);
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
    CodeSearch search;
    return search.Lookup(db, scope, keyword, sortColumn, ascending);
}

std::vector<CodeRow> CodeSearch::Lookup(qv::Database& db, const CodeScope& scope, std::string& keyword, int sortColumn,
                                        bool ascending) {
    if (!holds(db, scope)) load(db, scope);
    const auto description = [&](const Code& code) -> std::optional<std::string_view> {
        if (!code.hasDescription) return std::nullopt;
        return std::string_view(texts_).substr(code.at, code.descriptionSize);
    };
    const auto codeText = [&](const Code& code) -> std::optional<std::string_view> {
        if (!code.hasCode) return std::nullopt;
        return std::string_view(texts_).substr(std::size_t{code.at} + code.descriptionSize, code.codeSize);
    };
    auto search = [&](bool withKeyword) {
        const FoldedMatcher matcher(keyword);
        // What was found with the text it is ordered by: no text (NULL) comes before any text.
        struct Found {
            const Code* code;
            std::optional<std::string_view> key;
        };
        std::vector<Found> found;
        for (const Code& code : codes_) {
            const std::size_t size = std::size_t{code.descriptionSize} + code.codeSize + code.productCodeSize;
            if (withKeyword && !matcher.foundIn(std::string_view(texts_).substr(code.at, size))) continue;
            found.push_back({&code, sortColumn == 1 ? description(code) : codeText(code)});
        }
        // Equals stay in the order of adding.
        std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
            if (a.key.has_value() != b.key.has_value()) return ascending ? !a.key : !b.key;
            // The database's NOCASE order: bytes compared folded, a text before a longer one it begins.
            if (a.key && qv::textscan::lessIgnoringCase(*a.key, *b.key)) return ascending;
            if (a.key && qv::textscan::lessIgnoringCase(*b.key, *a.key)) return !ascending;
            return a.code->id < b.code->id;
        });
        std::vector<CodeRow> rows;
        rows.reserve(found.size());
        for (const Found& each : found)
            rows.push_back({std::string(codeText(*each.code).value_or("")),
                            std::string(description(*each.code).value_or(""))});
        return rows;
    };
    std::vector<CodeRow> rows = search(!keyword.empty());
    if (!keyword.empty() && !rows.empty() && rows.front().code == keyword) {
        keyword.clear();
        rows = search(false);
    }
    return rows;
}

CodeSearch::~CodeSearch() {
    Room& spare = spareRoom();
    codes_.clear();
    texts_.clear();
    if (codes_.capacity() > spare.codes.capacity()) spare.codes.swap(codes_);
    if (texts_.capacity() > spare.texts.capacity()) spare.texts.swap(texts_);
}

CodeSearch::Room& CodeSearch::spareRoom() {
    thread_local Room room;
    return room;
}

bool CodeSearch::holds(qv::Database& db, const CodeScope& scope) {
    // Changes not yet committed leave the content mark as it was.
    if (!version_ || db.inTransaction() || db.path() != path_) return false;
    if (scope.kind != kind_ || scope.shared != shared_) return false;
    if (!scope.shared && scope.contractId != contractId_) return false;
    return db.contentVersion() == *version_;
}

namespace {

// The codes of a kind are first read through the kind's index, this many of them: a short list
// (modifiers, places of service) is read whole that way. A kind whose codes lie close together
// in the table (a list of diagnoses, most of the table) is read on in the table's own order, each
// row's kind compared here: the index would cost a look-up of the row for every code.
constexpr int FirstCodesByIndex = 1024;

}  // namespace

void CodeSearch::load(qv::Database& db, const CodeScope& scope) {
    version_.reset();
    codes_.clear();
    texts_.clear();
    Room& spare = spareRoom();
    if (spare.codes.capacity() > codes_.capacity()) codes_.swap(spare.codes);
    if (spare.texts.capacity() > texts_.capacity()) texts_.swap(spare.texts);
    // Marked before reading: a change committed meanwhile leaves the mark behind, and the next
    // search reads again. The reads share one transaction, so they see the same file.
    const bool own = !db.inTransaction();
    std::optional<qv::Transaction> reading;
    if (own) reading.emplace(db);
    const std::optional<std::uint64_t> version = own ? std::optional<std::uint64_t>(db.contentVersion()) : std::nullopt;

    const std::string columns = "SELECT \"LibID\", \"LibDescription\", \"LibCode\", \"LibProductCode\"";
    qv::Statement first = db.prepare(columns + " FROM \"Code Libraries\"" + scopeWhere(scope) +
                                     " ORDER BY \"LibID\" LIMIT " + std::to_string(FirstCodesByIndex));
    bindScope(first, scope);
    qv::CellValue cells[6];
    while (first.step()) keep(first, cells);
    if (codes_.size() == FirstCodesByIndex) {
        const std::int64_t last = codes_.back().id;
        const bool close = last - codes_.front().id < 2 * std::int64_t{FirstCodesByIndex};
        if (close) {
            qv::Statement rest = db.prepare(columns + ", \"LibField\", \"ContractID\" FROM \"Code Libraries\" "
                                                      "WHERE \"LibID\" > ?1 ORDER BY \"LibID\"");
            rest.bind(1, last);
            // The group is read only when the scope is one group's.
            const std::size_t scopeCells = scope.shared ? 1 : 2;
            while (rest.step()) {
                rest.readCells(4, std::span(cells + 4, scopeCells));
                if (inScope(cells[4], cells[5], scope)) keep(rest, cells);
            }
        } else {
            qv::Statement rest = db.prepare(columns + " FROM \"Code Libraries\"" + scopeWhere(scope) +
                                            " AND \"LibID\" > ?3 ORDER BY \"LibID\"");
            bindScope(rest, scope);
            rest.bind(3, last);
            while (rest.step()) keep(rest, cells);
        }
    }
    if (reading) reading->commit();
    version_ = version;
    path_ = db.path();
    kind_ = scope.kind;
    shared_ = scope.shared;
    contractId_ = scope.contractId;
}

// Adds the code of the query's current row (id, description, code, product code).
void CodeSearch::keep(qv::Statement& query, qv::CellValue* cells) {
    query.readCells(0, std::span(cells, 4));
    // Appends a text as the getters read it (no value is none; a value of another type is
    // refused) and gives its size.
    const auto append = [&](int column) -> std::uint32_t {
        if (cells[column].kind == qv::CellValue::Kind::Null) return 0;
        if (cells[column].kind != qv::CellValue::Kind::Text) query.getText(column);   // throws TypeMismatch
        texts_.append(cells[column].text);
        return static_cast<std::uint32_t>(cells[column].text.size());
    };
    Code code;
    code.id = cells[0].kind == qv::CellValue::Kind::Integer ? cells[0].integer : query.getInt64(0);
    code.at = static_cast<std::uint32_t>(texts_.size());
    code.hasDescription = cells[1].kind != qv::CellValue::Kind::Null;
    code.hasCode = cells[2].kind != qv::CellValue::Kind::Null;
    code.descriptionSize = append(1);
    code.codeSize = append(2);
    code.productCodeSize = append(3);
    // The pieces are counted in 32 bits.
    if (texts_.size() > UINT32_MAX)
        throw qv::DbError::fromCode(qv::DbError::ReservedError, {}, "The code library is too large to be searched.");
    codes_.push_back(code);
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
