// The recordset machinery. A dynaset or table recordset keeps only the keys of its rows (the
// engine's row numbers, rowid) and reads the rows a page at a time, with statements that finish
// at once: nothing holds the database's read lock between two moves, so other workstations can
// always write. A snapshot reads its rows once.
#include "quorvia/db/RecordsetBase.h"

#include "platform/db/DbError.h"
#include "platform/types/UserLocale.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The engine's numbers for the misuses of a recordset.
constexpr int NoCurrentIndex = 3019;
constexpr int UpdateWithoutEdit = 3020;
constexpr int InvalidBookmark = 3159;
constexpr int RecordIsDeleted = 3167;
constexpr int InvalidOperation = 3219;
constexpr int NotSupported = 3251;
constexpr int NotUpdatable = 3027;
constexpr int NumericOverflow = 3349;
constexpr int ConversionError = 3421;
constexpr int SyntaxError = 3075;

// Rows read in one statement. Large enough that a scan costs little more than the engine's own
// reading, small enough that a page is never far out of date.
constexpr std::size_t PageRows = 256;

// A scan has its pages read ahead once it has read this many pages in order with the file
// unchanged and has at least MinRowsToReadAhead rows still to go: a screen's short list never
// starts the threads.
constexpr int QuietPagesBeforeReadAhead = 2;
constexpr std::size_t MinRowsToReadAhead = 8 * PageRows;
// Pages queued ahead of the current one, and the threads that read them.
constexpr std::size_t ReadAheadPages = 12;
constexpr unsigned MaxReadAheadWorkers = 4;
constexpr std::chrono::milliseconds ReadAheadBusyTimeout(200);

qv::DbError recordsetError(int code, std::string description) {
    return qv::DbError(code, description, description);
}

std::mutex locationMutex;
std::function<DatabaseLocation()>& locationSource() {
    static std::function<DatabaseLocation()> source;
    return source;
}

DatabaseLocation currentLocation() {
    std::lock_guard lock(locationMutex);
    return locationSource() ? locationSource()() : DatabaseLocation{};
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "[Name]" -> "Name"; other names unchanged.
std::string_view withoutBrackets(std::string_view name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
    return name;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

[[noreturn]] void conversionFailed(std::string_view column, const std::string& what) {
    throw qv::DbError(ConversionError, "Data type conversion error.",
                      "the field '" + std::string(column) + "' cannot take " + what);
}

[[noreturn]] void overflow(std::string_view column, long long value) {
    throw qv::DbError(NumericOverflow, "Numeric field overflow.",
                      "the value " + std::to_string(value) + " does not fit the field '" + std::string(column) + "'");
}

template <typename Integer>
Integer narrowed(std::string_view column, long long value) {
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
        overflow(column, value);
    }
    return static_cast<Integer>(value);
}

// A whole number as text, blanks around it allowed.
std::optional<long long> wholeNumber(std::string_view text) {
    const std::string clean = trimmed(text);
    std::string_view digits = clean;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> realNumber(std::string_view text) {
    const std::string clean = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (clean.empty() || error != std::errc() || end != clean.data() + clean.size()) return std::nullopt;
    return value;
}

std::optional<bool> flagText(std::string_view text) {
    const std::string word = upper(trimmed(text));
    if (word == "TRUE" || word == "YES" || word == "ON") return true;
    if (word == "FALSE" || word == "NO" || word == "OFF") return false;
    if (auto number = realNumber(word)) return *number != 0;
    return std::nullopt;
}

// A value as a whole number, for the integer fields; money and reals are rounded as the engine
// rounds them (half away from zero).
long long asWholeNumber(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [&](std::monostate) -> long long { return 0; },
                          [](bool flag) -> long long { return flag ? -1 : 0; },
                          [](std::uint8_t number) -> long long { return number; },
                          [](std::int16_t number) -> long long { return number; },
                          [](std::int32_t number) -> long long { return number; },
                          [&](float number) -> long long {
                              const double rounded = std::round(static_cast<double>(number));
                              if (!(std::fabs(rounded) < 9.2e18)) conversionFailed(column, "that number");
                              return static_cast<long long>(rounded);
                          },
                          [&](double number) -> long long {
                              const double rounded = std::round(number);
                              if (!(std::fabs(rounded) < 9.2e18)) conversionFailed(column, "that number");
                              return static_cast<long long>(rounded);
                          },
                          [](const qv::Currency& money) -> long long {
                              const long long whole = money.raw() / qv::Currency::Scale;
                              const long long rest = money.raw() % qv::Currency::Scale;
                              if (rest >= qv::Currency::Scale / 2) return whole + 1;
                              if (rest <= -qv::Currency::Scale / 2) return whole - 1;
                              return whole;
                          },
                          [&](const qv::DateValue&) -> long long { conversionFailed(column, "a date"); },
                          [&](const std::string& text) -> long long {
                              if (auto number = wholeNumber(text)) return *number;
                              if (auto real = realNumber(text); real && std::fabs(*real) < 9.2e18) {
                                  return static_cast<long long>(std::round(*real));
                              }
                              conversionFailed(column, "the text '" + text + "'");
                          },
                      },
                      value);
}

qv::Currency moneyFromReal(std::string_view column, double number) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.4f", number);
    try {
        return qv::parsePlainNumber(buffer);
    } catch (const qv::InvalidMoney&) {
        conversionFailed(column, "that number");
    }
}

qv::Currency asMoney(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return qv::Currency(); },
                          [](const qv::Currency& money) { return money; },
                          [&](const std::string& text) {
                              if (auto money = qv::locale::parseMoney(text)) return *money;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const qv::DateValue&) -> qv::Currency { conversionFailed(column, "a date"); },
                          [&](float number) { return moneyFromReal(column, number); },
                          [&](double number) { return moneyFromReal(column, number); },
                          [&](const auto& whole) {
                              const long long units = asWholeNumber(column, whole);
                              if (units > std::numeric_limits<std::int64_t>::max() / qv::Currency::Scale ||
                                  units < std::numeric_limits<std::int64_t>::min() / qv::Currency::Scale) {
                                  overflow(column, units);
                              }
                              return qv::Currency::fromRaw(units * qv::Currency::Scale);
                          },
                      },
                      value);
}

double asReal(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](float number) { return static_cast<double>(number); },
                          [](double number) { return number; },
                          [](const qv::Currency& money) {
                              return static_cast<double>(money.raw()) / static_cast<double>(qv::Currency::Scale);
                          },
                          [&](const std::string& text) {
                              if (auto number = realNumber(text)) return *number;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const qv::DateValue&) -> double { conversionFailed(column, "a date"); },
                          [&](const auto& whole) { return static_cast<double>(asWholeNumber(column, whole)); },
                      },
                      value);
}

std::optional<qv::DateValue> asDate(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<qv::DateValue> { return std::nullopt; },
                          [](const qv::DateValue& date) -> std::optional<qv::DateValue> { return date; },
                          [&](const std::string& text) -> std::optional<qv::DateValue> {
                              if (auto date = qv::locale::parseDateTime(text)) return date;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const auto&) -> std::optional<qv::DateValue> { conversionFailed(column, "a number"); },
                      },
                      value);
}

bool asFlag(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](bool flag) { return flag; },
                          [&](const std::string& text) {
                              if (auto flag = flagText(text)) return *flag;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const qv::DateValue&) -> bool { conversionFailed(column, "a date"); },
                          [&](const auto& number) { return asReal(column, number) != 0; },
                      },
                      value);
}

// A value put into a text field: the engine's own text of it, as the column would give it back.
std::string asText(const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](const std::string& text) { return text; },
                          [](bool flag) { return std::string(flag ? "1" : "0"); },
                          [](std::uint8_t number) { return std::to_string(number); },
                          [](std::int16_t number) { return std::to_string(number); },
                          [](std::int32_t number) { return std::to_string(number); },
                          [](float number) {
                              char buffer[64];
                              std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(number));
                              return std::string(buffer);
                          },
                          [](double number) {
                              char buffer[64];
                              std::snprintf(buffer, sizeof buffer, "%.15g", number);
                              return std::string(buffer);
                          },
                          [](const qv::Currency& money) { return money.toShortText(); },
                          [](const qv::DateValue& date) { return date.toIso(); },
                      },
                      value);
}

// Stores a null or a value of the member's own type; false for any other value.
template <typename Member>
bool showSame(Member* member, const FieldValue& value) {
    using Stored = std::conditional_t<std::is_same_v<Member, std::optional<qv::DateValue>>, qv::DateValue, Member>;
    if (const auto* same = std::get_if<Stored>(&value)) {
        *member = *same;
        return true;
    }
    if (!std::holds_alternative<std::monostate>(value)) return false;
    if constexpr (std::is_same_v<Member, std::string>) {
        member->clear();
    } else {
        *member = Member{};
    }
    return true;
}

}  // namespace

void SetDatabaseLocationSource(std::function<DatabaseLocation()> source) {
    std::lock_guard lock(locationMutex);
    locationSource() = std::move(source);
}

std::filesystem::path GetDefaultDBName() {
    return currentLocation().path;
}

qv::Database& SharedDatabase() {
    static qv::Database shared;
    return shared;
}

RecordsetBase::RecordsetBase(qv::Database* database, std::string source, RecordsetType defaultType, ConnectionUse use)
    : database_(database), source_(std::move(source)), defaultType_(defaultType), use_(use) {
    if (database_ == nullptr) {
        if (use_ == ConnectionUse::Private) {
            privateDatabase_ = std::make_unique<qv::Database>();
        } else {
            database_ = &SharedDatabase();
        }
    }
}

RecordsetBase::~RecordsetBase() {
    readAhead_.reset();
}

void RecordsetBase::addBinding(std::string column, MemberRef member) {
    Binding binding{std::move(column), member, {}};
    std::visit(Overloaded{
                   [&](std::string* text) {
                       if (!text->empty()) binding.initial = *text;
                   },
                   [&](std::optional<qv::DateValue>* date) {
                       if (*date) binding.initial = **date;
                   },
                   [&](auto* plain) { binding.initial = *plain; },
               },
               member);
    bindings_.push_back(std::move(binding));
    current_.emplace_back();
    marks_.push_back(Marked::No);
}

void RecordsetBase::bind(std::string column, std::string& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, bool& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, std::int16_t& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, std::int32_t& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, qv::Currency& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, float& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, double& member) { addBinding(std::move(column), &member); }
void RecordsetBase::bind(std::string column, std::optional<qv::DateValue>& member) {
    addBinding(std::move(column), &member);
}

qv::Database& RecordsetBase::connection() const {
    return privateDatabase_ ? *privateDatabase_ : *database_;
}

qv::Database& RecordsetBase::GetDatabase() const {
    return connection();
}

std::string RecordsetBase::GetDefaultSQL() const {
    return "[" + source_ + "]";
}

std::string RecordsetBase::GetFieldName(int index) const {
    if (index < 0 || index >= GetFieldCount()) {
        throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {}, "there is no field " + std::to_string(index));
    }
    return bindings_[static_cast<std::size_t>(index)].column;
}

void RecordsetBase::openConnectionIfClosed() {
    qv::Database& db = connection();
    if (db.isOpen()) return;
    const DatabaseLocation location = currentLocation();
    qv::OpenOptions options;
    if (use_ == ConnectionUse::SharedWithPassword) options.password = location.password;
    db.open(location.path, options);
}

bool RecordsetBase::IsOpen() const {
    return open_ && connection().isOpen();
}

void RecordsetBase::requireOpen() const {
    if (!IsOpen()) {
        throw qv::DbError::fromCode(qv::DbError::ObjectClosed, {}, "the recordset on " + GetDefaultSQL() + " is not open");
    }
}

void RecordsetBase::requireUpdatable() const {
    requireOpen();
    if (readOnly_) {
        throw qv::DbError(NotUpdatable, "Cannot update. Database or object is read-only.",
                          "the recordset on " + GetDefaultSQL() + " is read-only");
    }
}

void RecordsetBase::requireCurrent() const {
    requireOpen();
    if (position_ < 0 || static_cast<std::size_t>(position_) >= keys_.size()) {
        throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "there is no current row");
    }
    if (removed_[static_cast<std::size_t>(position_)]) throw recordsetError(RecordIsDeleted, "Record is deleted.");
}

bool RecordsetBase::CanUpdate() const {
    return IsOpen() && !readOnly_;
}

void RecordsetBase::SetFilter(std::string condition, SqlValues values) {
    filter_ = std::move(condition);
    filterValues_ = std::move(values);
}

void RecordsetBase::SetSort(std::string order) {
    sort_ = std::move(order);
}

std::size_t RecordsetBase::fieldIndex(std::string_view column) const {
    const std::string_view name = withoutBrackets(column);
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (sameName(bindings_[i].column, name)) return i;
    }
    throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                "the recordset on " + GetDefaultSQL() + " has no field '" + std::string(name) + "'");
}

// The bound columns, text ones read as text whatever the engine stored. A table column
// declared as text holds nothing else and is read as it is; the others (and every column of
// a saved query, whose parts may differ in type) are converted by the engine.
void RecordsetBase::makeSelectList(const std::vector<qv::ColumnInfo>& columns) {
    auto declaredText = [&](const std::string& column) {
        if (!isTable_) return false;
        for (const qv::ColumnInfo& info : columns) {
            if (!sameName(info.name, column)) continue;
            const std::string type = upper(info.declaredType);
            if (type.find("INT") != std::string::npos) return false;
            return type.find("TEXT") != std::string::npos || type.find("CHAR") != std::string::npos ||
                   type.find("CLOB") != std::string::npos;
        }
        return false;
    };
    std::string list;
    for (const Binding& binding : bindings_) {
        if (!list.empty()) list += ", ";
        const std::string name = qv::quoteIdentifier(binding.column);
        const bool cast = std::holds_alternative<std::string*>(binding.member) && !declaredText(binding.column);
        list += cast ? "CAST(" + name + " AS TEXT)" : name;
    }
    selectList_ = std::move(list);
}

// Copies the program's condition, checking and quoting every name it gives in brackets or
// double quotes. Text in single quotes is a literal and passes unchanged.
std::string RecordsetBase::translateCondition(std::string_view condition) const {
    auto knownName = [&](std::string_view name) {
        if (sameName(name, source_)) return true;
        return std::any_of(sourceColumns_.begin(), sourceColumns_.end(),
                           [&](const std::string& column) { return sameName(column, name); });
    };
    auto syntaxError = [&](const std::string& why) {
        return qv::DbError(SyntaxError, "Syntax error in query expression '" + std::string(condition) + "'.", why);
    };
    std::string sql;
    std::size_t at = 0;
    while (at < condition.size()) {
        const char c = condition[at];
        if (c == '\'') {
            std::size_t end = at + 1;
            while (true) {
                end = condition.find('\'', end);
                if (end == std::string_view::npos) throw syntaxError("a text in quotes is not closed");
                if (end + 1 < condition.size() && condition[end + 1] == '\'') {
                    end += 2;
                    continue;
                }
                break;
            }
            sql.append(condition.substr(at, end + 1 - at));
            at = end + 1;
        } else if (c == '[' || c == '"') {
            const char close = c == '[' ? ']' : '"';
            std::string name;
            std::size_t end = at + 1;
            while (true) {
                if (end >= condition.size()) throw syntaxError("a name is not closed");
                if (condition[end] == close) {
                    if (close == '"' && end + 1 < condition.size() && condition[end + 1] == '"') {
                        name += '"';
                        end += 2;
                        continue;
                    }
                    break;
                }
                name += condition[end++];
            }
            if (!knownName(name)) {
                throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                            GetDefaultSQL() + " has no column '" + name + "'");
            }
            sql += qv::quoteIdentifier(name);
            at = end + 1;
        } else if (c == ';') {
            throw syntaxError("a condition is one expression");
        } else {
            sql += c;
            ++at;
        }
    }
    return sql;
}

std::string RecordsetBase::translateSort(std::string_view order) const {
    std::string sql;
    std::size_t at = 0;
    while (at <= order.size()) {
        std::size_t comma = order.find(',', at);
        if (comma == std::string_view::npos) comma = order.size();
        std::string item = trimmed(order.substr(at, comma - at));
        at = comma + 1;
        if (item.empty()) {
            if (comma == order.size() && sql.empty()) break;
            throw qv::DbError(SyntaxError, "Syntax error in ORDER BY clause.", "an empty sort item in '" + std::string(order) + "'");
        }
        std::string direction;
        const auto blank = item.find_last_of(" \t");
        if (blank != std::string::npos) {
            const std::string word = upper(item.substr(blank + 1));
            if (word == "ASC" || word == "DESC") {
                direction = " " + word;
                item = trimmed(std::string_view(item).substr(0, blank));
            }
        }
        std::string name = item;
        if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"'))) {
            name = name.substr(1, name.size() - 2);
        }
        const auto known = std::find_if(sourceColumns_.begin(), sourceColumns_.end(),
                                        [&](const std::string& column) { return sameName(column, name); });
        if (known == sourceColumns_.end()) {
            throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {}, GetDefaultSQL() + " has no column '" + name + "'");
        }
        if (!sql.empty()) sql += ", ";
        sql += qv::quoteIdentifier(*known) + direction;
        if (comma == order.size()) break;
    }
    return sql;
}

void RecordsetBase::Open(RecordsetType type, unsigned options) {
    if (open_) Close();
    openConnectionIfClosed();
    qv::Database& db = connection();
    try {
        const RecordsetType wanted = type == RecordsetType::Default ? defaultType_ : type;
        const std::vector<qv::ColumnInfo> columns = db.columns(source_);
        isTable_ = db.hasTable(source_);
        sourceColumns_.clear();
        for (const qv::ColumnInfo& column : columns) sourceColumns_.push_back(column.name);
        for (const Binding& binding : bindings_) {
            if (std::none_of(sourceColumns_.begin(), sourceColumns_.end(),
                             [&](const std::string& name) { return sameName(name, binding.column); })) {
                throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                            GetDefaultSQL() + " has no column '" + binding.column + "'");
            }
        }
        makeSelectList(columns);
        autoKeyField_.reset();
        if (isTable_) {
            const auto keyCount = std::count_if(columns.begin(), columns.end(),
                                                [](const qv::ColumnInfo& column) { return column.primaryKey; });
            for (const qv::ColumnInfo& column : columns) {
                if (keyCount != 1 || !column.primaryKey || upper(column.declaredType) != "INTEGER") continue;
                for (std::size_t i = 0; i < bindings_.size(); ++i) {
                    if (sameName(bindings_[i].column, column.name)) autoKeyField_ = i;
                }
            }
        } else if (wanted == RecordsetType::Table) {
            throw recordsetError(InvalidOperation, "Invalid operation.");
        }
        if (wanted == RecordsetType::Table && (!filter_.empty() || !sort_.empty())) {
            throw qv::DbError(NotSupported, "Operation is not supported for this type of object.",
                              "a table recordset takes no filter or sort; it follows its current index");
        }
        // A saved query is read through once, as a snapshot: the engine cannot change rows
        // through it.
        type_ = isTable_ ? wanted : RecordsetType::Snapshot;
        readOnly_ = (options & ReadOnly) != 0 || type_ == RecordsetType::Snapshot;
        currentIndex_.clear();
        indexColumns_.clear();
        editMode_ = EditMode::None;
        lastModified_.reset();
        if (type_ == RecordsetType::Snapshot) {
            loadSnapshot();
        } else {
            const std::string select =
                "SELECT rowid, " + selectList() + " FROM " + qv::quoteIdentifier(source_) + " WHERE rowid ";
            std::string list;
            for (std::size_t i = 1; i <= PageRows; ++i) list += (i > 1 ? ", ?" : "?") + std::to_string(i);
            listSql_ = select + "IN (" + list + ")";
            rangeSql_ = select + "BETWEEN ?1 AND ?2 ORDER BY rowid";
            listQuery_ = db.prepare(listSql_);
            rangeQuery_ = db.prepare(rangeSql_);
            loadKeys();
        }
        open_ = true;
        MoveFirst();
    } catch (...) {
        Close();
        throw;
    }
}

void RecordsetBase::Close() {
    // The read-ahead's threads end and its connections close with the recordset.
    readAhead_.reset();
    readAheadRefused_ = false;
    open_ = false;
    editMode_ = EditMode::None;
    keys_.clear();
    removed_.clear();
    removedCount_ = 0;
    rows_.clear();
    page_.clear();
    pageStart_ = 0;
    listQuery_ = qv::Statement();
    rangeQuery_ = qv::Statement();
    position_ = -1;
    showInitial();
}

void RecordsetBase::loadKeys() {
    stopReadAhead();
    qv::Database& db = connection();
    std::string sql = "SELECT rowid FROM " + qv::quoteIdentifier(source_);
    if (!filter_.empty()) sql += " WHERE (" + translateCondition(filter_) + ")";
    std::string order = sort_.empty() ? std::string() : translateSort(sort_);
    for (const std::string& column : indexColumns_) {
        order += (order.empty() ? "" : ", ") + qv::quoteIdentifier(column);
    }
    sql += " ORDER BY " + (order.empty() ? std::string() : order + ", ") + "rowid";
    qv::Statement query = db.prepare(sql);
    if (!filter_.empty()) BindFieldValues(query, filterValues_);
    keys_.clear();
    while (query.step()) keys_.push_back(query.getInt64(0));
    removed_.assign(keys_.size(), 0);
    removedCount_ = 0;
    page_.clear();
    pageStart_ = 0;
    nextPageStart_ = 0;
}

void RecordsetBase::loadSnapshot() {
    std::string sql = "SELECT " + selectList() + " FROM " + qv::quoteIdentifier(source_);
    if (!filter_.empty()) sql += " WHERE (" + translateCondition(filter_) + ")";
    if (!sort_.empty()) sql += " ORDER BY " + translateSort(sort_);
    qv::Statement query = connection().prepare(sql);
    if (!filter_.empty()) BindFieldValues(query, filterValues_);
    rows_.clear();
    keys_.clear();
    while (query.step()) {
        rows_.emplace_back();
        readRow(bindings_, query, 0, cells_, rows_.back());
        keys_.push_back(static_cast<Bookmark>(keys_.size()));
    }
    removed_.assign(keys_.size(), 0);
    removedCount_ = 0;
}

void RecordsetBase::readRow(const std::vector<Binding>& bindings, const qv::Statement& statement, int firstColumn,
                            std::vector<qv::CellValue>& cells, std::vector<FieldValue>& values) {
    values.resize(bindings.size());
    cells.resize(bindings.size());
    statement.readCells(firstColumn, cells);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const qv::CellValue& cell = cells[i];
        FieldValue& value = values[i];
        using Kind = qv::CellValue::Kind;
        if (cell.kind == Kind::Null) {
            value = std::monostate();
            continue;
        }
        // The values each member type expects are taken here at once; anything else goes the
        // long way, which converts or refuses it with the getters' own errors.
        bool done = true;
        std::visit(Overloaded{
                       [&](std::string*) {
                           if (cell.kind != Kind::Text && cell.kind != Kind::Binary) {
                               done = false;
                           } else if (cell.text.empty()) {
                               // The billing tables keep no empty text: an empty one is a null.
                               value = std::monostate();
                           } else if (auto* text = std::get_if<std::string>(&value)) {
                               text->assign(cell.text);
                           } else {
                               value.emplace<std::string>(cell.text);
                           }
                       },
                       [&](std::optional<qv::DateValue>*) {
                           if (cell.kind != Kind::Text) {
                               done = false;
                           } else if (cell.text.empty()) {
                               value = std::monostate();
                           } else if (auto date = qv::DateValue::fromIso(cell.text)) {
                               value = *date;
                           } else {
                               done = false;
                           }
                       },
                       [&](auto* number) {
                           using Member = std::remove_pointer_t<decltype(number)>;
                           if constexpr (std::is_floating_point_v<Member>) {
                               if (cell.kind == Kind::Real) {
                                   value = static_cast<Member>(cell.real);
                               } else if (cell.kind == Kind::Integer) {
                                   value = static_cast<Member>(static_cast<double>(cell.integer));
                               } else {
                                   done = false;
                               }
                           } else if (cell.kind != Kind::Integer) {
                               done = false;
                           } else if constexpr (std::is_same_v<Member, bool>) {
                               value = cell.integer != 0;
                           } else if constexpr (std::is_same_v<Member, qv::Currency>) {
                               value = qv::Currency::fromRaw(cell.integer);
                           } else {
                               value = narrowed<Member>(bindings[i].column, cell.integer);
                           }
                       },
                   },
                   bindings[i].member);
        if (!done) readValue(bindings[i], statement, firstColumn + static_cast<int>(i), value);
    }
}

void RecordsetBase::readValue(const Binding& binding, const qv::Statement& statement, int column, FieldValue& value) {
    const std::string& name = binding.column;
    std::visit(Overloaded{
                   [&](std::string*) {
                       std::string text = statement.getText(column);
                       if (text.empty()) {
                           value = std::monostate();
                       } else {
                           value = std::move(text);
                       }
                   },
                   [&](std::optional<qv::DateValue>*) {
                       const std::string text = statement.getText(column);
                       if (text.empty()) {
                           value = std::monostate();
                       } else if (auto date = qv::DateValue::fromIso(text)) {
                           value = *date;
                       } else {
                           throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {},
                                                       "the field '" + name + "' holds '" + text + "', not a date");
                       }
                   },
                   [&](auto* number) {
                       using Member = std::remove_pointer_t<decltype(number)>;
                       if (statement.isNull(column)) {
                           value = std::monostate();
                       } else if constexpr (std::is_same_v<Member, bool>) {
                           value = statement.getInt64(column) != 0;
                       } else if constexpr (std::is_same_v<Member, qv::Currency>) {
                           value = statement.getCurrency(column);
                       } else if constexpr (std::is_floating_point_v<Member>) {
                           value = static_cast<Member>(statement.getDouble(column));
                       } else {
                           value = narrowed<Member>(name, statement.getInt64(column));
                       }
                   },
               },
               binding.member);
}

// The row at position, read with its page when it is not at hand; null for a row that another
// workstation deleted since the keys were read.
const std::vector<FieldValue>* RecordsetBase::rowValues(std::size_t position) {
    if (type_ == RecordsetType::Snapshot) return &rows_[position];
    if (position < pageStart_ || position >= pageStart_ + page_.size() || page_[position - pageStart_].taken) {
        readPage(position);
    }
    const Row& row = page_[position - pageStart_];
    return row.present ? &row.values : nullptr;
}

// Reads the rows of count keys, one row for each key in the same order; the row of a key
// whose row is gone is not present. Keys that follow each other closely (a scan in the
// table's own order) are read as one range; others one by one through a list.
void RecordsetBase::readRows(const std::vector<Binding>& bindings, qv::Statement& rangeQuery, qv::Statement& listQuery,
                             const Bookmark* keys, std::size_t count, std::vector<qv::CellValue>& cells,
                             std::vector<Row>& rows) {
    std::vector<std::pair<Bookmark, std::size_t>> wanted;
    wanted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) wanted.emplace_back(keys[i], i);
    const bool ascending = std::is_sorted(wanted.begin(), wanted.end());
    const Bookmark low = wanted.front().first;
    const Bookmark high = wanted.back().first;
    qv::Statement* query = &listQuery;
    if (ascending && high - low < static_cast<Bookmark>(2 * PageRows)) {
        query = &rangeQuery;
        query->bind(1, low).bind(2, high);
    } else {
        for (std::size_t i = 0; i < PageRows; ++i) {
            if (i < count) {
                listQuery.bind(static_cast<int>(i + 1), keys[i]);
            } else {
                listQuery.bindNull(static_cast<int>(i + 1));
            }
        }
        std::sort(wanted.begin(), wanted.end());
    }

    rows.resize(count);
    for (Row& row : rows) {
        row.present = false;
        row.taken = false;
    }
    try {
        while (query->step()) {
            const Bookmark key = query->getInt64(0);
            const auto found = std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(key, std::size_t{0}));
            if (found == wanted.end() || found->first != key) continue;
            Row& row = rows[found->second];
            readRow(bindings, *query, 1, cells, row.values);
            row.present = true;
        }
    } catch (...) {
        query->reset();
        throw;
    }
}

// Pages of a scan read ahead by worker threads, each on a read-only connection of its own.
// The recordset asks for one page at a time, in order; a page nobody has begun yet is handed
// back for the recordset to read itself rather than waited for. A run of pages belongs to
// one content mark of the file: the recordset uses a page only while the file is unchanged
// since the run began, so a page read ahead holds exactly what reading it now would give.
class RecordsetBase::ReadAhead {
public:
    ReadAhead(const qv::ReadOnlyPeer& peer, const std::vector<Binding>& bindings, std::string rangeSql,
              std::string listSql, unsigned workers)
        : peer_(peer), bindings_(bindings), rangeSql_(std::move(rangeSql)), listSql_(std::move(listSql)),
          alive_(workers) {
        try {
            for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still read ahead; none, and the recordset reads alone.
            std::lock_guard lock(mutex_);
            alive_ -= workers - static_cast<unsigned>(threads_.size());
        }
    }

    ~ReadAhead() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Whether any worker is, or may yet be, reading: none when no connection could be opened.
    bool usable() {
        std::lock_guard lock(mutex_);
        return alive_ > 0;
    }
    bool running() const { return running_; }
    std::uint64_t version() const { return version_; }
    std::size_t queuedEnd() const { return queuedEnd_; }

    // A new run of pages from start, for the file as it is at version.
    void begin(std::uint64_t version, std::size_t start) {
        end();
        running_ = true;
        version_ = version;
        queuedEnd_ = start;
    }

    // Drops the run: pages queued or read are let go, pages being read are dropped when done.
    void end() {
        running_ = false;
        std::lock_guard lock(mutex_);
        ++generation_;
        jobs_.clear();
        for (auto& [start, result] : results_) keepSpare(std::move(result.rows));
        results_.clear();
    }

    void enqueue(std::size_t start, const Bookmark* keys, std::size_t count) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(Job{start, std::vector<Bookmark>(keys, keys + count)});
        }
        queuedEnd_ = start + count;
        wake_.notify_one();
    }

    // The rows of the page at start, when a worker read them in this run for the same keys.
    std::optional<std::vector<Row>> take(std::size_t start, const Bookmark* keys, std::size_t count) {
        std::unique_lock lock(mutex_);
        const auto queued =
            std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.start == start; });
        if (queued != jobs_.end()) {
            jobs_.erase(queued);
            return std::nullopt;
        }
        done_.wait(lock, [&] {
            return std::find(reading_.begin(), reading_.end(), std::make_pair(generation_, start)) == reading_.end();
        });
        // Pages before this one were passed by without being wanted.
        for (auto passed = results_.begin(); passed != results_.end() && passed->first < start;) {
            keepSpare(std::move(passed->second.rows));
            passed = results_.erase(passed);
        }
        const auto found = results_.find(start);
        if (found == results_.end()) return std::nullopt;
        Result result = std::move(found->second);
        results_.erase(found);
        if (!result.read || !std::equal(keys, keys + count, result.keys.begin(), result.keys.end())) {
            keepSpare(std::move(result.rows));
            return std::nullopt;
        }
        return std::move(result.rows);
    }

    // A page the recordset is done with, for a worker to read into again.
    void recycle(std::vector<Row>&& rows) {
        if (rows.empty()) return;
        std::lock_guard lock(mutex_);
        keepSpare(std::move(rows));
    }

private:
    struct Job {
        std::size_t start;
        std::vector<Bookmark> keys;
    };
    struct Result {
        std::vector<Bookmark> keys;
        std::vector<Row> rows;
        bool read = false;   // false: the worker failed; the recordset reads the page and meets the error itself
    };

    // Called with the mutex held.
    void keepSpare(std::vector<Row>&& rows) {
        if (spare_.size() < SparePages) spare_.push_back(std::move(rows));
    }

    void work() {
        std::optional<qv::Database> database;
        qv::Statement rangeQuery;
        qv::Statement listQuery;
        try {
            database.emplace(peer_.open());
            rangeQuery = database->prepare(rangeSql_);
            listQuery = database->prepare(listSql_);
        } catch (...) {
            std::lock_guard lock(mutex_);
            --alive_;
            return;
        }
        std::vector<qv::CellValue> cells;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
            if (quit_) break;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            const std::uint64_t generation = generation_;
            reading_.emplace_back(generation, job.start);
            std::vector<Row> rows;
            if (!spare_.empty()) {
                rows = std::move(spare_.back());
                spare_.pop_back();
            }
            lock.unlock();
            bool read = true;
            try {
                readRows(bindings_, rangeQuery, listQuery, job.keys.data(), job.keys.size(), cells, rows);
            } catch (...) {
                read = false;
            }
            lock.lock();
            reading_.erase(std::find(reading_.begin(), reading_.end(), std::make_pair(generation, job.start)));
            if (generation == generation_) {
                results_[job.start] = Result{std::move(job.keys), std::move(rows), read};
            } else {
                keepSpare(std::move(rows));
            }
            done_.notify_all();
        }
    }

    static constexpr std::size_t SparePages = 8;

    const qv::ReadOnlyPeer peer_;
    const std::vector<Binding> bindings_;
    const std::string rangeSql_;
    const std::string listSql_;

    std::mutex mutex_;
    std::condition_variable wake_;   // a job was queued, or the workers are to stop
    std::condition_variable done_;   // a worker finished a page
    std::deque<Job> jobs_;
    std::vector<std::pair<std::uint64_t, std::size_t>> reading_;   // generation and start of pages being read
    std::map<std::size_t, Result> results_;
    std::vector<std::vector<Row>> spare_;
    std::uint64_t generation_ = 0;
    unsigned alive_;
    bool quit_ = false;
    std::vector<std::thread> threads_;

    // The recordset's side only.
    bool running_ = false;
    std::uint64_t version_ = 0;
    std::size_t queuedEnd_ = 0;
};

// Reads the page holding position: the rows after it when moving forward, the rows before it
// when moving back. A scan in order that goes on for a few pages with the file unchanged has
// its next pages read ahead (see ReadAhead); outside a transaction only, where this
// connection sees the same rows as any other.
void RecordsetBase::readPage(std::size_t position) {
    std::size_t start = position;
    if (position < pageStart_) start = position + 1 >= PageRows ? position + 1 - PageRows : 0;
    const std::size_t count = std::min(PageRows, keys_.size() - start);
    const Bookmark* keys = keys_.data() + start;
    qv::Database& db = connection();

    const bool onward = start == nextPageStart_;
    std::optional<std::uint64_t> version;
    if (onward && !db.inTransaction()) version = db.contentVersion();
    if (readAhead_ && readAhead_->running()) {
        if (onward && version && *version == readAhead_->version()) {
            if (auto rows = readAhead_->take(start, keys, count)) {
                readAhead_->recycle(std::move(page_));
                page_ = std::move(*rows);
                pageStart_ = start;
                nextPageStart_ = start + count;
                lastVersion_ = version;
                queueReadAhead();
                return;
            }
        } else if (onward) {
            stopReadAhead();
        }
    }
    quietPages_ = onward && version && lastVersion_ && *version == *lastVersion_ ? quietPages_ + 1 : 0;
    lastVersion_ = version;

    pageStart_ = start;
    try {
        readRows(bindings_, rangeQuery_, listQuery_, keys, count, cells_, page_);
    } catch (...) {
        page_.clear();
        pageStart_ = 0;
        nextPageStart_ = 0;
        stopReadAhead();
        throw;
    }
    nextPageStart_ = start + count;
    if (!onward || !version) return;
    if (readAhead_ && readAhead_->running()) {
        // The workers' page was not at hand (not begun yet, failed, or read for other keys):
        // their run starts again after this page.
        readAhead_->begin(*version, nextPageStart_);
        queueReadAhead();
    } else if (quietPages_ >= QuietPagesBeforeReadAhead && keys_.size() - nextPageStart_ >= MinRowsToReadAhead) {
        startReadAhead(*version);
    }
}

void RecordsetBase::startReadAhead(std::uint64_t version) {
    if (readAheadRefused_) return;
    if (!readAhead_) {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned workers = std::min(cores > 1 ? cores - 1 : 0u, MaxReadAheadWorkers);
        try {
            if (workers == 0) throw qv::DbError::fromCode(qv::DbError::ReservedError, {}, "one core only");
            qv::ReadOnlyPeer peer = connection().readOnlyPeer();
            // A reader that meets another program's lock gives up soon: the recordset then reads
            // that page itself, waiting as long as it always does, and closing never waits long.
            peer.setBusyTimeout(ReadAheadBusyTimeout);
            readAhead_ = std::make_unique<ReadAhead>(peer, bindings_, rangeSql_, listSql_, workers);
        } catch (const qv::DbError&) {
            readAheadRefused_ = true;
            return;
        }
    }
    if (!readAhead_->usable()) {
        readAhead_.reset();
        readAheadRefused_ = true;
        return;
    }
    readAhead_->begin(version, nextPageStart_);
    queueReadAhead();
}

// Keeps the pages after the current one queued, a few more than there are workers.
void RecordsetBase::queueReadAhead() {
    const std::size_t limit = std::min(keys_.size(), nextPageStart_ + ReadAheadPages * PageRows);
    for (std::size_t start = std::max(readAhead_->queuedEnd(), nextPageStart_); start < limit;) {
        const std::size_t count = std::min(PageRows, keys_.size() - start);
        readAhead_->enqueue(start, keys_.data() + start, count);
        start += count;
    }
}

void RecordsetBase::stopReadAhead() {
    if (readAhead_) readAhead_->end();
    quietPages_ = 0;
    lastVersion_.reset();
}

std::optional<std::vector<FieldValue>> RecordsetBase::fetchFresh(Bookmark key) {
    qv::Statement query = connection().prepare("SELECT " + selectList() + " FROM " + qv::quoteIdentifier(source_) +
                                               " WHERE rowid = ?1");
    query.bind(1, key);
    if (!query.step()) return std::nullopt;
    std::vector<FieldValue> values;
    readRow(bindings_, query, 0, cells_, values);
    query.reset();
    return values;
}

// Moves from position in direction (+1 or -1) to the first row that is still there.
void RecordsetBase::settle(std::size_t position, int direction) {
    const auto size = static_cast<std::ptrdiff_t>(keys_.size());
    for (auto at = static_cast<std::ptrdiff_t>(position); at >= 0 && at < size; at += direction) {
        if (removed_[static_cast<std::size_t>(at)]) continue;
        const std::vector<FieldValue>* values = rowValues(static_cast<std::size_t>(at));
        if (values == nullptr) continue;
        position_ = at;
        if (direction > 0 && type_ != RecordsetType::Snapshot) {
            // Moving on, the row is rarely wanted again: its values move instead of being
            // copied, and a move back reads it afresh.
            Row& row = page_[static_cast<std::size_t>(at) - pageStart_];
            current_.swap(row.values);
            row.taken = true;
            showRow(current_);
        } else {
            showRow(*values);
        }
        return;
    }
    position_ = direction > 0 ? size : -1;
    showInitial();
}

void RecordsetBase::showRow(const std::vector<FieldValue>& values) {
    if (&values != &current_) current_ = values;
    // Held in locals: the stores through the members would otherwise make the compiler read
    // both vectors' bounds again for every field.
    const Binding* const bindings = bindings_.data();
    const FieldValue* const row = current_.data();
    const std::size_t count = bindings_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const FieldValue& value = row[i];
        const MemberRef& member = bindings[i].member;
        // A value read from the row is null or of the member's own type: stored at once, row
        // after row of a scan, by a switch the compiler sees through. Anything else is
        // converted by setMember.
        bool shown = false;
        switch (member.index()) {
        case 0: shown = showSame(*std::get_if<0>(&member), value); break;
        case 1: shown = showSame(*std::get_if<1>(&member), value); break;
        case 2: shown = showSame(*std::get_if<2>(&member), value); break;
        case 3: shown = showSame(*std::get_if<3>(&member), value); break;
        case 4: shown = showSame(*std::get_if<4>(&member), value); break;
        case 5: shown = showSame(*std::get_if<5>(&member), value); break;
        case 6: shown = showSame(*std::get_if<6>(&member), value); break;
        case 7: shown = showSame(*std::get_if<7>(&member), value); break;
        default: break;
        }
        static_assert(std::variant_size_v<MemberRef> == 8, "every member type has its case above");
        if (!shown) setMember(i, value);
    }
    clearMarks();
}

void RecordsetBase::showInitial() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        current_[i] = std::monostate();
        setMember(i, bindings_[i].initial);
    }
    clearMarks();
}

// Puts back the current row's values after an add or edit ended.
void RecordsetBase::restoreCurrent() {
    if (position_ >= 0 && static_cast<std::size_t>(position_) < keys_.size() && !removed_[static_cast<std::size_t>(position_)]) {
        showRow(current_);
    } else {
        showInitial();
    }
}

void RecordsetBase::clearMarks() {
    std::fill(marks_.begin(), marks_.end(), Marked::No);
}

void RecordsetBase::MoveFirst() {
    requireOpen();
    editMode_ = EditMode::None;
    settle(0, +1);
}

void RecordsetBase::MoveLast() {
    requireOpen();
    editMode_ = EditMode::None;
    if (keys_.empty()) {
        position_ = 0;
        showInitial();
        return;
    }
    settle(keys_.size() - 1, -1);
}

void RecordsetBase::MoveNext() {
    requireOpen();
    if (position_ >= static_cast<std::ptrdiff_t>(keys_.size())) {
        throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "moved past the last row");
    }
    editMode_ = EditMode::None;
    settle(static_cast<std::size_t>(position_ + 1), +1);
}

void RecordsetBase::MovePrev() {
    requireOpen();
    if (position_ < 0) throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "moved before the first row");
    editMode_ = EditMode::None;
    if (position_ == 0) {
        position_ = -1;
        showInitial();
        return;
    }
    settle(static_cast<std::size_t>(position_ - 1), -1);
}

bool RecordsetBase::IsBOF() const {
    requireOpen();
    return position_ < 0 || GetRecordCount() == 0;
}

bool RecordsetBase::IsEOF() const {
    requireOpen();
    return position_ >= static_cast<std::ptrdiff_t>(keys_.size()) || GetRecordCount() == 0;
}

bool RecordsetBase::IsDeleted() const {
    return IsOpen() && position_ >= 0 && static_cast<std::size_t>(position_) < keys_.size() &&
           removed_[static_cast<std::size_t>(position_)];
}

long RecordsetBase::GetRecordCount() const {
    requireOpen();
    return static_cast<long>(keys_.size() - removedCount_);
}

void RecordsetBase::Requery() {
    requireOpen();
    editMode_ = EditMode::None;
    if (type_ == RecordsetType::Snapshot) {
        loadSnapshot();
    } else {
        loadKeys();
    }
    MoveFirst();
}

std::optional<std::size_t> RecordsetBase::positionOf(Bookmark key) const {
    // Searched from the end: the row looked for is most often the one just added.
    for (std::size_t i = keys_.size(); i-- > 0;) {
        if (keys_[i] == key) return i;
    }
    return std::nullopt;
}

RecordsetBase::Bookmark RecordsetBase::GetBookmark() const {
    requireCurrent();
    return keys_[static_cast<std::size_t>(position_)];
}

void RecordsetBase::SetBookmark(Bookmark bookmark) {
    requireOpen();
    const auto position = positionOf(bookmark);
    if (!position) throw recordsetError(InvalidBookmark, "Not a valid bookmark.");
    if (removed_[*position]) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    const std::vector<FieldValue>* values = rowValues(*position);
    if (values == nullptr) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    editMode_ = EditMode::None;
    position_ = static_cast<std::ptrdiff_t>(*position);
    showRow(*values);
}

RecordsetBase::Bookmark RecordsetBase::GetLastModifiedBookmark() const {
    requireOpen();
    if (!lastModified_) throw recordsetError(InvalidBookmark, "Not a valid bookmark.");
    return *lastModified_;
}

void RecordsetBase::SetCurrentIndex(std::string_view index) {
    requireOpen();
    if (type_ != RecordsetType::Table) {
        throw recordsetError(NotSupported, "Operation is not supported for this type of object.");
    }
    const std::string engineName = source_ + "|" + std::string(index);
    for (const qv::IndexInfo& info : connection().indexes(source_)) {
        if (info.name != engineName && info.name != index) continue;
        currentIndex_ = std::string(index);
        indexColumns_ = info.columns;
        loadKeys();
        MoveFirst();
        return;
    }
    throw qv::DbError::fromCode(qv::DbError::ItemNotFound, {},
                                GetDefaultSQL() + " has no index '" + std::string(index) + "'");
}

bool RecordsetBase::Seek(std::string_view comparison, const SqlValues& key) {
    requireOpen();
    if (type_ != RecordsetType::Table) {
        throw recordsetError(NotSupported, "Operation is not supported for this type of object.");
    }
    if (currentIndex_.empty()) throw recordsetError(NoCurrentIndex, "Operation invalid without a current index.");
    const std::string op(comparison);
    if ((op != "=" && op != ">=" && op != ">" && op != "<=" && op != "<") || key.empty() ||
        key.size() > indexColumns_.size()) {
        throw recordsetError(InvalidOperation, "Invalid operation.");
    }
    editMode_ = EditMode::None;
    // A table recordset shows the table as it is now, also rows other workstations added.
    loadKeys();
    const bool backward = op[0] == '<';
    std::string left, right, order;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::string sep = i == 0 ? "" : ", ";
        left += sep + qv::quoteIdentifier(indexColumns_[i]);
        right += sep + "?" + std::to_string(i + 1);
    }
    for (const std::string& column : indexColumns_) {
        order += (order.empty() ? "" : ", ") + qv::quoteIdentifier(column) + (backward ? " DESC" : "");
    }
    const std::string condition = key.size() == 1 ? left + " " + op + " " + right : "(" + left + ") " + op + " (" + right + ")";
    qv::Statement find = connection().prepare("SELECT rowid FROM " + qv::quoteIdentifier(source_) + " WHERE " +
                                              condition + " ORDER BY " + order + ", rowid" + (backward ? " DESC" : "") +
                                              " LIMIT 1");
    BindFieldValues(find, key);
    std::optional<std::size_t> position;
    if (find.step()) position = positionOf(find.getInt64(0));
    find.reset();
    if (position) {
        if (const std::vector<FieldValue>* values = rowValues(*position)) {
            position_ = static_cast<std::ptrdiff_t>(*position);
            showRow(*values);
            return true;
        }
    }
    position_ = static_cast<std::ptrdiff_t>(keys_.size());
    showInitial();
    return false;
}

FieldValue RecordsetBase::memberValue(std::size_t index) const {
    return std::visit(Overloaded{
                          [](const std::string* text) -> FieldValue {
                              if (text->empty()) return std::monostate();
                              return *text;
                          },
                          [](const std::optional<qv::DateValue>* date) -> FieldValue {
                              if (!*date) return std::monostate();
                              return **date;
                          },
                          [](const auto* plain) -> FieldValue { return *plain; },
                      },
                      bindings_[index].member);
}

// Stores a value of any type in the member, converted to the member's type.
void RecordsetBase::setMember(std::size_t index, const FieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        // A null is the member's empty form: no text, no date, zero.
        std::visit(
            [](auto* member) {
                using Member = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<Member, std::string>) {
                    member->clear();
                } else {
                    *member = Member{};
                }
            },
            bindings_[index].member);
        return;
    }
    const std::string& column = bindings_[index].column;
    std::visit(Overloaded{
                   [&](std::string* text) {
                       if (const auto* stored = std::get_if<std::string>(&value)) {
                           *text = *stored;
                       } else {
                           *text = asText(value);
                       }
                   },
                   [&](std::optional<qv::DateValue>* date) { *date = asDate(column, value); },
                   [&](auto* plain) {
                       using Member = std::remove_pointer_t<decltype(plain)>;
                       if (const auto* same = std::get_if<Member>(&value)) {
                           *plain = *same;
                       } else if constexpr (std::is_same_v<Member, bool>) {
                           *plain = asFlag(column, value);
                       } else if constexpr (std::is_same_v<Member, qv::Currency>) {
                           *plain = asMoney(column, value);
                       } else if constexpr (std::is_floating_point_v<Member>) {
                           *plain = static_cast<Member>(asReal(column, value));
                       } else {
                           *plain = narrowed<Member>(column, asWholeNumber(column, value));
                       }
                   },
               },
               bindings_[index].member);
}

// Whether the member still holds what was read (a null read as the member's empty form).
bool RecordsetBase::memberMatches(std::size_t index, const FieldValue& stored) const {
    return std::visit(Overloaded{
                          [&](const std::string* text) {
                              if (IsNullValue(stored)) return text->empty();
                              const auto* value = std::get_if<std::string>(&stored);
                              return value != nullptr && *value == *text;
                          },
                          [&](const std::optional<qv::DateValue>* date) {
                              if (IsNullValue(stored)) return !date->has_value();
                              const auto* value = std::get_if<qv::DateValue>(&stored);
                              return value != nullptr && *date && **date == *value;
                          },
                          [&](const auto* plain) {
                              using Plain = std::decay_t<decltype(*plain)>;
                              if (IsNullValue(stored)) return *plain == Plain{};
                              const auto* value = std::get_if<Plain>(&stored);
                              return value != nullptr && *value == *plain;
                          },
                      },
                      bindings_[index].member);
}

FieldValue RecordsetBase::GetFieldValue(std::string_view column) const {
    const std::size_t index = fieldIndex(column);
    if (IsFieldNull(column)) return std::monostate();
    return memberValue(index);
}

void RecordsetBase::SetFieldValue(std::string_view column, const FieldValue& value) {
    const std::size_t index = fieldIndex(column);
    if (IsNullValue(value)) {
        SetFieldNull(column);
        return;
    }
    setMember(index, value);
    marks_[index] = Marked::Value;
}

bool RecordsetBase::IsFieldNull(std::string_view column) const {
    const std::size_t index = fieldIndex(column);
    if (marks_[index] != Marked::No) return marks_[index] == Marked::Null;
    const MemberRef& member = bindings_[index].member;
    if (const auto* text = std::get_if<std::string*>(&member)) return (*text)->empty();
    if (const auto* date = std::get_if<std::optional<qv::DateValue>*>(&member)) return !(*date)->has_value();
    if (editMode_ == EditMode::Add) return false;
    return IsNullValue(current_[index]) && memberMatches(index, current_[index]);
}

void RecordsetBase::SetFieldNull(std::string_view column) {
    const std::size_t index = fieldIndex(column);
    setMember(index, std::monostate());
    marks_[index] = Marked::Null;
}

void RecordsetBase::AddNew() {
    requireUpdatable();
    for (std::size_t i = 0; i < bindings_.size(); ++i) setMember(i, bindings_[i].initial);
    clearMarks();
    editMode_ = EditMode::Add;
}

void RecordsetBase::Edit() {
    requireUpdatable();
    requireCurrent();
    const Bookmark key = keys_[static_cast<std::size_t>(position_)];
    auto fresh = fetchFresh(key);
    if (!fresh) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    showRow(*fresh);
    if (static_cast<std::size_t>(position_) >= pageStart_ && static_cast<std::size_t>(position_) < pageStart_ + page_.size()) {
        Row& row = page_[static_cast<std::size_t>(position_) - pageStart_];
        row.values = current_;
        row.taken = false;
    }
    editMode_ = EditMode::InProgress;
}

void RecordsetBase::CancelUpdate() {
    requireOpen();
    if (editMode_ == EditMode::None) {
        throw recordsetError(UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    editMode_ = EditMode::None;
    restoreCurrent();
}

void RecordsetBase::Update() {
    requireUpdatable();
    if (editMode_ == EditMode::None) {
        throw recordsetError(UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    // The change makes every page read ahead out of date; readers would only hold up the write.
    stopReadAhead();
    qv::Database& db = connection();
    const std::string table = qv::quoteIdentifier(source_);
    std::vector<std::size_t> fields;
    SqlValues values;

    if (editMode_ == EditMode::Add) {
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            const FieldValue value = memberValue(i);
            bool write = true;
            if (marks_[i] == Marked::Null) {
                values.emplace_back(std::monostate());
                fields.push_back(i);
                continue;
            }
            if (marks_[i] == Marked::No) {
                // Empty texts and dates keep the column's default; the engine numbers an
                // AutoNumber key left at 0.
                if (IsNullValue(value)) write = false;
                if (autoKeyField_ == i && asWholeNumber(bindings_[i].column, value) == 0) write = false;
            }
            if (!write) continue;
            fields.push_back(i);
            values.push_back(value);
        }
        std::string sql = "INSERT INTO " + table;
        if (fields.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (std::size_t n = 0; n < fields.size(); ++n) {
                names += (n ? ", " : "") + qv::quoteIdentifier(bindings_[fields[n]].column);
                marks += (n ? ", ?" : "?") + std::to_string(n + 1);
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
        qv::Statement insert = db.prepare(sql);
        BindFieldValues(insert, values);
        insert.exec();
        const Bookmark key = db.lastInsertId();
        keys_.push_back(key);
        removed_.push_back(0);
        lastModified_ = key;
        editMode_ = EditMode::None;
        restoreCurrent();
        return;
    }

    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (marks_[i] == Marked::Null) {
            fields.push_back(i);
            values.emplace_back(std::monostate());
        } else if (marks_[i] == Marked::Value || !memberMatches(i, current_[i])) {
            fields.push_back(i);
            values.push_back(memberValue(i));
        }
    }
    const Bookmark key = keys_[static_cast<std::size_t>(position_)];
    if (!fields.empty()) {
        std::string assignments;
        for (std::size_t n = 0; n < fields.size(); ++n) {
            assignments += (n ? ", " : "") + qv::quoteIdentifier(bindings_[fields[n]].column) + " = ?" + std::to_string(n + 1);
        }
        qv::Statement update = db.prepare("UPDATE " + table + " SET " + assignments + " WHERE rowid = ?" +
                                          std::to_string(fields.size() + 1));
        BindFieldValues(update, values);
        update.bind(static_cast<int>(fields.size() + 1), key);
        if (update.exec() == 0) throw recordsetError(RecordIsDeleted, "Record is deleted.");
        for (std::size_t n = 0; n < fields.size(); ++n) current_[fields[n]] = values[n];
        if (static_cast<std::size_t>(position_) >= pageStart_ && static_cast<std::size_t>(position_) < pageStart_ + page_.size()) {
            Row& row = page_[static_cast<std::size_t>(position_) - pageStart_];
        row.values = current_;
        row.taken = false;
        }
    }
    lastModified_ = key;
    editMode_ = EditMode::None;
    clearMarks();
}

void RecordsetBase::Delete() {
    requireUpdatable();
    requireCurrent();
    if (editMode_ != EditMode::None) throw recordsetError(InvalidOperation, "Invalid operation.");
    const auto position = static_cast<std::size_t>(position_);
    stopReadAhead();
    qv::Statement remove = connection().prepare("DELETE FROM " + qv::quoteIdentifier(source_) + " WHERE rowid = ?1");
    remove.bind(1, keys_[position]);
    if (remove.exec() == 0) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    removed_[position] = 1;
    ++removedCount_;
    showInitial();
}
