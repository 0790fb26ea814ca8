// One export run: its database and transaction, the tables' columns read once, and rows inserted through
// kept statements.
#include "plimbex/export/ExportRun.h"

#include "platform/db/DbError.h"
#include "platform/types/Currency.h"
#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/ExportHelpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

using qv::textscan::asciiLowered;
using qv::textscan::equalsIgnoringCase;

namespace modAccess {

namespace {

constexpr const char* kDatabaseSource = "PlimbexDB";

bool isRefusal(int code) {
    return code == qv::DbError::FieldTooSmall || code == qv::DbError::RequiredFieldNull ||
           code == qv::DbError::ZeroLengthString || code == qv::DbError::TypeMismatch ||
           code == qv::DbError::IndexNullValue;
}

[[noreturn]] void refuse(std::string_view table, std::string_view column, std::string_view why) {
    throw plimbex::ComError(kValueRefused, kDatabaseSource,
                            "The field '" + std::string(table) + "." + std::string(column) + "' " + std::string(why));
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    double real = 0;
    const auto [realEnd, realError] = std::from_chars(first, text.data() + text.size(), real);
    if (realError != std::errc() || realEnd != text.data() + text.size() || !std::isfinite(real)) return std::nullopt;
    if (std::fabs(real) > 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(real));
}

std::optional<double> realNumber(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The first column's value as text, whether the database holds it as text or as a number
// (a count, an amount).
std::string cellText(const qv::Statement& statement) {
    try {
        return statement.getText(0);
    } catch (const qv::DbError&) {
    }
    try {
        return std::to_string(statement.getInt64(0));
    } catch (const qv::DbError&) {
    }
    std::ostringstream number;
    number.precision(17);
    number << statement.getDouble(0);
    return number.str();
}

}  // namespace

plimbex::ComError AsExportError(const std::exception& error) {
    if (const auto* com = dynamic_cast<const plimbex::ComError*>(&error)) return *com;
    if (const auto* db = dynamic_cast<const qv::DbError*>(&error)) {
        if (db->code() == qv::DbError::ItemNotFound) return {kColumnMissing, kDatabaseSource, db->description()};
        if (db->code() == qv::DbError::TableNotFound) return {kTableMissing, kDatabaseSource, db->description()};
        return {isRefusal(db->code()) ? kValueRefused : kDatabaseFailed, kDatabaseSource, db->description()};
    }
    return {kDatabaseFailed, kDatabaseSource, error.what()};
}

std::string PlainTableName(std::string_view name) {
    const std::string folded = asciiLowered(name);
    if (folded == "[check]" || folded == "`check`") return "check";
    return std::string(name);
}

std::optional<qv::DateValue> ExportDate(std::string_view text) {
    if (text.size() < 10) return std::nullopt;
    return qv::DateValue::fromIso(text.substr(0, 10));
}

// ExportTable ----------------------------------------------------------------------------------

ExportTable::ExportTable(qv::Database& database, std::string name, std::vector<ExportColumn> columns)
    : database_(database), name_(std::move(name)), columns_(std::move(columns)) {}

std::optional<std::size_t> ExportTable::Find(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (equalsIgnoringCase(columns_[i].name, column)) return i;
    return std::nullopt;
}

std::size_t ExportTable::Position(std::string_view column) const {
    if (auto position = Find(column)) return *position;
    throw plimbex::ComError(kColumnMissing, "ADODB.Fields",
                            "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

const ExportColumn& ExportTable::Column(std::string_view column) const { return columns_[Position(column)]; }

void ExportTable::Insert(const std::vector<std::optional<StoredValue>>& values) {
    std::vector<bool> given(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) given[i] = values[i].has_value();
    try {
        auto found = inserts_.find(given);
        if (found == inserts_.end()) {
            std::string names;
            std::string marks;
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (!given[i]) continue;
                if (!names.empty()) {
                    names += ", ";
                    marks += ", ";
                }
                names += qv::quoteIdentifier(columns_[i].name);
                marks += "?";
            }
            const std::string sql = names.empty()
                                        ? "INSERT INTO " + qv::quoteIdentifier(name_) + " DEFAULT VALUES"
                                        : "INSERT INTO " + qv::quoteIdentifier(name_) + " (" + names + ") VALUES (" +
                                              marks + ")";
            found = inserts_.emplace(given, database_.prepare(sql)).first;
        }
        qv::Statement& insert = found->second;
        insert.reset();
        int position = 1;
        for (const auto& value : values) {
            if (!value) continue;
            std::visit([&](const auto& held) { insert.bind(position, held); }, *value);
            ++position;
        }
        insert.step();
        insert.reset();
    } catch (const plimbex::ComError&) {
        throw;
    } catch (const std::exception& error) {
        throw AsExportError(error);
    }
}

// ExportRow ------------------------------------------------------------------------------------

ExportRow::ExportRow(ExportTable& table)
    : table_(&table), values_(table.Columns().size()), texts_(table.Columns().size()) {}

void ExportRow::Set(std::string_view column, std::string_view text) {
    const std::size_t position = table_->Position(column);
    const ExportColumn& target = table_->Columns()[position];
    if (text.empty()) {
        values_[position].reset();
        texts_[position].reset();
        return;
    }
    StoredValue value;
    switch (target.type) {
    case qv::ColumnType::YesNo: {
        const std::string folded = asciiLowered(text);
        if (folded == "true" || folded == "1" || folded == "-1")
            value = std::int64_t{1};
        else if (folded == "false" || folded == "0")
            value = std::int64_t{0};
        else
            refuse(table_->Name(), target.name, "takes only true or false.");
        break;
    }
    case qv::ColumnType::Byte:
    case qv::ColumnType::Integer:
    case qv::ColumnType::Long:
    case qv::ColumnType::AutoNumber: {
        const auto number = wholeNumber(text);
        std::int64_t low = std::numeric_limits<std::int32_t>::min();
        std::int64_t high = std::numeric_limits<std::int32_t>::max();
        if (target.type == qv::ColumnType::Byte) low = 0, high = 255;
        if (target.type == qv::ColumnType::Integer) low = -32768, high = 32767;
        if (!number || *number < low || *number > high) refuse(table_->Name(), target.name, "takes only whole numbers.");
        value = *number;
        break;
    }
    case qv::ColumnType::Currency:
        try {
            value = qv::parsePlainNumber(text).raw();
        } catch (const std::exception&) {
            refuse(table_->Name(), target.name, "takes only amounts.");
        }
        break;
    case qv::ColumnType::Single:
    case qv::ColumnType::Double: {
        const auto number = realNumber(text);
        if (!number) refuse(table_->Name(), target.name, "takes only numbers.");
        value = *number;
        break;
    }
    case qv::ColumnType::Date: {
        const auto date = ExportDate(text);
        if (!date) refuse(table_->Name(), target.name, "takes only dates.");
        value = date->toIsoDate();
        break;
    }
    case qv::ColumnType::Text:
        if (target.definedSize > 0 && CharCount(text) > static_cast<std::size_t>(target.definedSize))
            refuse(table_->Name(), target.name, "is too small to accept the amount of data.");
        value = std::string(text);
        break;
    case qv::ColumnType::Memo:
    case qv::ColumnType::Guid: value = std::string(text); break;
    }
    values_[position] = std::move(value);
    texts_[position] = std::string(text);
}

void ExportRow::SetDate(std::string_view column, const qv::DateValue& date) {
    const std::size_t position = table_->Position(column);
    values_[position] = date.toIsoDate();
    texts_[position] = date.toIsoDate();
}

std::optional<std::string> ExportRow::Text(std::string_view column) const {
    const auto position = table_->Find(column);
    if (!position) return std::nullopt;
    return texts_[*position];
}

bool ExportRow::Empty() const {
    return std::none_of(values_.begin(), values_.end(), [](const auto& value) { return value.has_value(); });
}

void ExportRow::Save() {
    const auto& columns = table_->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].required && columns[i].type != qv::ColumnType::AutoNumber && !values_[i])
            refuse(table_->Name(), columns[i].name, "cannot contain a Null value.");
    }
    std::vector<std::optional<StoredValue>> values(columns.size());
    values.swap(values_);
    std::fill(texts_.begin(), texts_.end(), std::nullopt);
    table_->Insert(values);
}

// ExportRun ------------------------------------------------------------------------------------

ExportRun::ExportRun(const std::string& path, const std::string& table)
    : databasePath(path), tableNameAsPassed(table) {
    auto& session = plimbex::session();
    const auto openFile = [&](const std::string& file) {
        auto database = std::make_shared<qv::Database>();
        database->open(file);
        return database;
    };
    if (path == "ADOCON") {
        if (session.adoConnection && session.adoConnection->isOpen()) {
            database_ = session.adoConnection;
        } else if (!session.adoConnStr.empty()) {
            try {
                if (!std::filesystem::is_regular_file(session.adoConnStr)) throw std::runtime_error("missing");
                database_ = openFile(session.adoConnStr);
            } catch (const std::exception&) {
                throw plimbex::ComError(plimbex::comNumber(0x800403E9), "Plimbex", "Unable to open database connection.");
            }
        } else {
            throw plimbex::ComError(
                plimbex::comNumber(0x800403E9), "Plimbex",
                "Not a valid connection.If you are trying to populate SQL Server database, then please set the \r\n"
                "ADOConnection property of the Connection object to your SQL database connection and then try again.");
        }
    } else {
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error))
            throw plimbex::ComError(plimbex::comNumber(0x800403F3), table,
                                    "Could not find the database file specified. Make sure you typed the path and "
                                    "filename correctly.");
        try {
            database_ = openFile(path);
        } catch (const std::exception& failure) {
            throw AsExportError(failure);
        }
    }
}

ExportRun::~ExportRun() = default;

ExportTable& ExportRun::Table(std::string_view name) {
    const std::string plain = PlainTableName(name);
    const std::string key = asciiLowered(plain);
    if (auto found = tables_.find(key); found != tables_.end()) return *found->second;
    try {
        if (tableNames_.empty()) tableNames_ = database_->tables();
        for (const std::string& existing : tableNames_) {
            if (asciiLowered(existing) != key) continue;
            std::vector<ExportColumn> columns;
            for (const qv::ColumnInfo& info : database_->columns(existing)) {
                const qv::ColumnType type = qv::columnTypeOf(info);
                columns.push_back({info.name, type, type == qv::ColumnType::Text ? info.size : 0, info.notNull});
            }
            auto made = std::make_unique<ExportTable>(*database_, existing, std::move(columns));
            return *tables_.emplace(key, std::move(made)).first->second;
        }
    } catch (const plimbex::ComError&) {
        throw;
    } catch (const std::exception& error) {
        throw AsExportError(error);
    }
    throw plimbex::ComError(kTableMissing, kDatabaseSource,
                            "The database engine cannot find the input table or query '" + plain + "'.");
}

bool ExportRun::HasTable(std::string_view name) {
    try {
        Table(name);
        return true;
    } catch (const plimbex::ComError& error) {
        if (error.number() == kTableMissing) return false;
        throw;
    }
}

std::string ExportRun::Quoted(std::string_view table) { return qv::quoteIdentifier(Table(table).Name()); }

std::string ExportRun::Quoted(std::string_view table, std::string_view column) {
    return qv::quoteIdentifier(Table(table).Column(column).name);
}

qv::Statement& ExportRun::Prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) found = statements_.emplace(std::string(sql), database_->prepare(sql)).first;
    found->second.reset();
    return found->second;
}

void ExportRun::Execute(std::string_view sql, const std::vector<std::string>& values) {
    try {
        qv::Statement& statement = Prepared(sql);
        for (std::size_t i = 0; i < values.size(); ++i) statement.bind(static_cast<int>(i) + 1, values[i]);
        statement.step();
        statement.reset();
    } catch (const plimbex::ComError&) {
        throw;
    } catch (const std::exception& error) {
        throw AsExportError(error);
    }
}

std::vector<std::optional<std::string>> ExportRun::Select(std::string_view sql, const std::vector<std::string>& values) {
    std::vector<std::optional<std::string>> rows;
    try {
        qv::Statement& statement = Prepared(sql);
        for (std::size_t i = 0; i < values.size(); ++i) statement.bind(static_cast<int>(i) + 1, values[i]);
        while (statement.step()) {
            if (statement.isNull(0))
                rows.emplace_back();
            else
                rows.emplace_back(cellText(statement));
        }
        statement.reset();
    } catch (const plimbex::ComError&) {
        throw;
    } catch (const std::exception& error) {
        throw AsExportError(error);
    }
    return rows;
}

void ExportRun::BeginTransaction() {
    auto& session = plimbex::session();
    if (!session.dbUseTxns || transaction_) return;
    try {
        transaction_ = std::make_unique<qv::Transaction>(*database_);
    } catch (const std::exception&) {
        session.dbUseTxns = false;
    }
}

void ExportRun::CommitTransaction() {
    if (!transaction_) return;
    auto transaction = std::move(transaction_);
    try {
        transaction->commit();
    } catch (const std::exception& error) {
        throw AsExportError(error);
    }
}

void ExportRun::RollbackTransaction() {
    if (!transaction_) return;
    auto transaction = std::move(transaction_);
    transaction->rollback();
}

}  // namespace modAccess
