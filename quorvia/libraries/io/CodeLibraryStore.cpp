// Reads, finds and writes the rows of [Code Libraries] with bound values, and matches keywords as
// the database's LIKE does.
#include "quorvia/libraries/io/CodeLibraryStore.h"

#include "quorvia/db/PatientFind.h"

#include "platform/db/PassingScan.h"
#include "platform/db/Transaction.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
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
// The group is read only when the scope is one group's. Most rows spell their kind as asked.
bool inScope(std::span<const qv::CellValue> kindAndGroup, const CodeScope& scope) {
    const qv::CellValue& kind = kindAndGroup[0];
    if (kind.kind != qv::CellValue::Kind::Text) return false;
    if (kind.text != scope.kind && !qv::textscan::equalsIgnoringCase(kind.text, scope.kind)) return false;
    if (scope.shared) return true;
    const qv::CellValue& group = kindAndGroup[1];
    return group.kind == qv::CellValue::Kind::Integer && group.integer == scope.contractId;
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

namespace {

// The codes of a kind are first read through the kind's index, this many of them: a short list
// (modifiers, places of service) is read whole that way. A kind whose codes lie close together
// in the table (a list of diagnoses, most of the table) is read on in the table's own order, each
// row's kind compared here: the index would cost a look-up of the row for every code.
constexpr int FirstCodesByIndex = 1024;

// A code of the scope as read: NULL texts are none (they sort before any text).
struct ReadCode {
    std::int64_t id = 0;
    std::optional<std::string_view> description, code, productCode;
};

// A text column's value: no value is none; a value of another type is refused, as the getters do.
std::optional<std::string_view> codeText(const qv::CellValue& cell) {
    if (cell.kind == qv::CellValue::Kind::Null) return std::nullopt;
    if (cell.kind != qv::CellValue::Kind::Text)
        throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {}, "a code library column holds a value that is not text");
    return cell.text;
}

// Hands every code of the scope to `take`, in no particular order (each with its row number).
// The texts are the engine's own, good until `take` returns. Reads in one transaction when none
// is open, so that the queries see the same file.
template <class Take>
void readScope(qv::Database& db, const CodeScope& scope, Take&& take) {
    // Each page is read once: the diagnoses alone are over a thousand of them.
    const qv::PassingScan passing(db);
    std::optional<qv::Transaction> reading;
    if (!db.inTransaction()) reading.emplace(db);
    // Cells: id, description, code, product code; and kind and group where the query reads them.
    const auto hand = [&](std::span<const qv::CellValue> cells) {
        take(ReadCode{cells[0].integer, codeText(cells[1]), codeText(cells[2]), codeText(cells[3])});
    };
    std::vector<std::string> columns{"\"LibID\"", "\"LibDescription\"", "\"LibCode\"", "\"LibProductCode\""};
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
    qv::Statement first = db.prepare("SELECT " + list + " FROM \"Code Libraries\"" + scopeWhere(scope) +
                                     " ORDER BY \"LibID\" LIMIT " + std::to_string(FirstCodesByIndex));
    bindScope(first, scope);
    qv::CellValue cells[4];
    int count = 0;
    std::int64_t firstId = 0, lastId = 0;
    while (first.step()) {
        first.readCells(0, cells);
        lastId = cells[0].integer;
        if (count++ == 0) firstId = lastId;
        hand(cells);
    }
    if (count == FirstCodesByIndex) {
        // The rest in one run of the engine: a step and the column calls for each of tens of
        // thousands of codes would cost more than reading them.
        if (lastId - firstId < 2 * std::int64_t{FirstCodesByIndex}) {
            columns.push_back("\"LibField\"");
            if (!scope.shared) columns.push_back("\"ContractID\"");
            qv::Statement rest = db.prepare("SELECT " + qv::collectedRows(columns) +
                                            " FROM \"Code Libraries\" WHERE \"LibID\" > ?1");
            rest.bind(1, lastId);
            auto inScopeOnly = [&](std::span<const qv::CellValue> row) {
                if (inScope(row.subspan(4), scope)) hand(row);
            };
            qv::RowsTo reader(inScopeOnly);
            rest.collectRows(reader);
        } else {
            qv::Statement rest = db.prepare("SELECT " + qv::collectedRows(columns) + " FROM \"Code Libraries\"" +
                                            scopeWhere(scope) + " AND \"LibID\" > ?3");
            bindScope(rest, scope);
            rest.bind(3, lastId);
            qv::RowsTo reader(hand);
            rest.collectRows(reader);
        }
    }
    if (reading) reading->commit();
}

// The codes a search finds, gathered as they are offered and then put in the order asked.
class FoundCodes {
public:
    FoundCodes(std::string_view keyword, int sortColumn) : keyword_(keyword), matcher_(keyword), sortColumn_(sortColumn) {}

    // A code as the engine hands it over: its texts lie apart. The keyword is looked for in
    // description, code and product code run together: what is not found in the description
    // alone lies in its last bytes and the codes after them.
    void offer(const ReadCode& code) {
        if (!keyword_.empty()) {
            const std::string_view description = code.description.value_or("");
            if (!matcher_.foundIn(description)) {
                const std::string_view parts[] = {
                    description.substr(description.size() - std::min(description.size(), keyword_.size() - 1)),
                    code.code.value_or(""), code.productCode.value_or("")};
                window_.clear();
                for (const std::string_view part : parts) window_.insert(window_.end(), part.begin(), part.end());
                if (!matcher_.foundIn(std::string_view(window_.data(), window_.size()))) return;
            }
        }
        add(code);
    }

    // A kept code, whose texts lie one after another as the search runs them together.
    void offer(const ReadCode& code, std::string_view together) {
        if (matcher_.foundIn(together)) add(code);
    }

    std::vector<CodeRow> ordered(bool ascending) {
        const auto key = [&](const Found& each) -> std::string_view {
            return sortColumn_ == 1 ? each.row.description : each.row.code;
        };
        // The database's NOCASE order: none before any text, bytes compared folded, a text before
        // a longer one it begins; equals in the order they were added.
        std::sort(found_.begin(), found_.end(), [&](const Found& a, const Found& b) {
            const Found& low = ascending ? a : b;
            const Found& high = ascending ? b : a;
            if (low.noKey != high.noKey) return low.noKey;
            if (!low.noKey && qv::textscan::lessIgnoringCase(key(low), key(high))) return true;
            if (!low.noKey && qv::textscan::lessIgnoringCase(key(high), key(low))) return false;
            return a.id < b.id;
        });
        std::vector<CodeRow> rows;
        rows.reserve(found_.size());
        for (Found& each : found_) rows.push_back(std::move(each.row));
        return rows;
    }

private:
    // What was found, with whether its sort text is none (NULL) and its row number.
    struct Found {
        CodeRow row;
        bool noKey;
        std::int64_t id;
    };

    void add(const ReadCode& code) {
        found_.push_back({CodeRow{std::string(code.code.value_or("")), std::string(code.description.value_or(""))},
                          !(sortColumn_ == 1 ? code.description : code.code), code.id});
    }

    std::string_view keyword_;
    FoldedMatcher matcher_;
    int sortColumn_;
    std::vector<Found> found_;
    std::vector<char> window_;
};

}  // namespace

std::vector<CodeRow> CodeSearch::Lookup(qv::Database& db, const CodeScope& scope, std::string& keyword, int sortColumn,
                                        bool ascending) {
    const bool kept = holds(db, scope);
    std::vector<CodeRow> rows = search(db, scope, keyword, sortColumn, ascending, kept);
    if (!keyword.empty() && !rows.empty() && rows.front().code == keyword) {
        keyword.clear();
        rows = search(db, scope, keyword, sortColumn, ascending, kept);
    }
    return rows;
}

std::vector<CodeRow> CodeSearch::search(qv::Database& db, const CodeScope& scope, std::string_view keyword,
                                        int sortColumn, bool ascending, bool kept) {
    FoundCodes found(keyword, sortColumn);
    if (kept) {
        std::size_t at = 0;
        for (const KeptCode& code : codes_) {
            const std::string_view description(texts_.data() + at, code.descriptionSize);
            const std::string_view codeText(description.data() + description.size(), code.codeSize);
            const std::string_view productCode(codeText.data() + codeText.size(), code.productCodeSize);
            const std::size_t size = std::size_t{code.descriptionSize} + code.codeSize + code.productCodeSize;
            ReadCode read{code.id, std::nullopt, std::nullopt, productCode};
            if (code.hasDescription) read.description = description;
            if (code.hasCode) read.code = codeText;
            found.offer(read, std::string_view(texts_.data() + at, size));
            at += size;
        }
    } else {
        std::size_t codes = 0, bytes = 0;
        readScope(db, scope, [&](const ReadCode& code) {
            found.offer(code);
            ++codes;
            bytes += code.description.value_or("").size() + code.code.value_or("").size() +
                     code.productCode.value_or("").size();
        });
        readCodes_ = codes;
        readBytes_ = bytes;
    }
    return found.ordered(ascending);
}

void CodeSearch::Keep(qv::Database& db, const CodeScope& scope) {
    if (holds(db, scope) || db.inTransaction()) return;
    codes_.clear();
    texts_.clear();
    // Marked before the codes are read: a commit in between reads them afresh at the next search.
    const std::uint64_t version = db.contentVersion();
    codes_.reserve(readCodes_);
    texts_.reserve(readBytes_);
    readScope(db, scope, [&](const ReadCode& code) {
        KeptCode kept;
        kept.id = code.id;
        kept.hasDescription = code.description.has_value();
        kept.hasCode = code.code.has_value();
        for (const auto& [text, size] : {std::pair{code.description, &kept.descriptionSize},
                                         std::pair{code.code, &kept.codeSize},
                                         std::pair{code.productCode, &kept.productCodeSize}}) {
            const std::string_view value = text.value_or("");
            texts_.append(value);
            *size = static_cast<std::uint32_t>(value.size());
        }
        codes_.push_back(kept);
    });
    version_ = version;
    path_ = db.path();
    scope_ = scope;
}

bool CodeSearch::holds(qv::Database& db, const CodeScope& scope) {
    if (!version_) return false;
    if (!db.inTransaction() && db.path() == path_ && scope.kind == scope_.kind && scope.shared == scope_.shared &&
        (scope.shared || scope.contractId == scope_.contractId) && db.contentVersion() == *version_) {
        return true;
    }
    // Out of date or of another scope: the room goes back.
    codes_ = {};
    texts_ = {};
    version_.reset();
    return false;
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
