#include "qvimpexp/core/JetData.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/messages/MessageService.h"

#include <algorithm>
#include <stdexcept>

namespace {

void ShowFailure(const char* member, const std::exception& error) {
    if (const auto* db = dynamic_cast<const qv::DbError*>(&error)) {
        qv::messages().show({"Error: " + std::to_string(db->code()) + ". " + db->description(), member,
                             qv::MessageButtons::Ok, qv::MessageIcon::None});
    } else {
        qv::showMemberError(member, error);
    }
}

template <typename Result, typename Body>
Result Guarded(CJetData* self, const char* member, Result fallback, Body body) {
    self->NoteError(nullptr);
    try {
        return body();
    } catch (const std::exception& error) {
        self->NoteError(&error);
        ShowFailure(member, error);
        return fallback;
    }
}

JetValue CellToValue(const qv::Statement& statement, int column) {
    qv::CellValue cell;
    statement.readCells(column, std::span<qv::CellValue>(&cell, 1));
    switch (cell.kind) {
    case qv::CellValue::Kind::Integer: return cell.integer;
    case qv::CellValue::Kind::Real: return cell.real;
    case qv::CellValue::Kind::Text:
    case qv::CellValue::Kind::Binary: return std::string(cell.text);
    default: return JetNull{};
    }
}

}  // namespace

CJetData::CJetData() = default;
CJetData::~CJetData() = default;
CJetData::CJetData(CJetData&&) noexcept = default;
CJetData& CJetData::operator=(CJetData&&) noexcept = default;

bool CJetData::OpenDB(const std::string& strDatabaseName, bool fExclusive, bool fReadOnly) {
    return Guarded(this, "OpenDB", false, [&] {
        CloseDB();
        auto database = std::make_unique<qv::Database>();
        database->open(strDatabaseName, {.exclusive = fExclusive, .readOnly = fReadOnly});
        owned_ = std::move(database);
        database_ = owned_.get();
        return true;
    });
}

void CJetData::NoteError(const std::exception* error) {
    if (error == nullptr) {
        lastErrorNumber_ = 0;
        lastErrorDescription_.clear();
    } else if (const auto* db = dynamic_cast<const qv::DbError*>(error)) {
        lastErrorNumber_ = db->code();
        lastErrorDescription_ = db->description();
    } else {
        // Faults that are no engine error count as the engine's reserved error.
        lastErrorNumber_ = qv::DbError::ReservedError;
        lastErrorDescription_ = error->what();
    }
}

void CJetData::CloseDB() {
    if (owned_ && database_ == owned_.get()) database_ = nullptr;
    owned_.reset();
}

std::string CJetData::Path() const {
    if (database_ == nullptr) return {};
    const std::string name = database_->path().string();
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

namespace {

qv::Database& Open(qv::Database* database) {
    if (database == nullptr || !database->isOpen()) throw qv::DbError::fromCode(qv::DbError::ObjectClosed);
    return *database;
}

// A table or saved query of the database, by its exact name, quoted.
std::string CheckedDomain(qv::Database& database, const std::string& name) {
    const auto tables = database.tables();
    const auto views = database.views();
    if (std::find(tables.begin(), tables.end(), name) == tables.end() &&
        std::find(views.begin(), views.end(), name) == views.end()) {
        throw qv::DbError::fromCode(qv::DbError::TableNotFound, name);
    }
    return qv::quoteIdentifier(name);
}

std::string CheckedColumn(qv::Database& database, const std::string& domain, const std::string& column) {
    for (const qv::ColumnInfo& info : database.columns(domain)) {
        if (info.name == column) return qv::quoteIdentifier(column);
    }
    throw qv::DbError::fromCode(qv::DbError::ItemNotFound, column);
}

void BindCriteria(qv::Statement& statement, const JetCriteria& criteria) {
    int position = 1;
    for (const auto& value : criteria.Values) {
        std::visit([&](const auto& v) { statement.bind(position, v); }, value);
        ++position;
    }
}

}  // namespace

// whichRow: 0 the only row of an aggregate, 1 the first row, 2 the last row.
JetValue CJetData::Aggregate(const char* member, const std::string& function, const std::string& field,
                             const std::string& domain, const JetCriteria& criteria, int whichRow) {
    const JetValue fallback = std::string(member) == "DomainMin" ? JetValue(JetNull{}) : JetValue(JetEmpty{});
    return Guarded(this, member, fallback, [&]() -> JetValue {
        qv::Database& database = Open(database_);
        const std::string table = CheckedDomain(database, domain);
        const std::string column = CheckedColumn(database, domain, field);
        const std::string selected = function.empty() ? column : function + "(" + column + ")";
        std::string sql = "SELECT " + selected + " FROM " + table;
        if (!criteria.Condition.empty()) sql += " WHERE " + criteria.Condition;
        qv::Statement statement = database.prepare(sql);
        BindCriteria(statement, criteria);
        JetValue result = JetNull{};
        while (statement.step()) {
            result = CellToValue(statement, 0);
            if (whichRow != 2) break;
        }
        return result;
    });
}

JetValue CJetData::DomainAverage(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainAverage", "Avg", f, d, c, 0);
}
std::int32_t CJetData::DomainCount(const std::string& f, const std::string& d, const JetCriteria& c) {
    const JetValue count = Aggregate("DomainCount", "Count", f, d, c, 0);
    const auto* number = std::get_if<std::int64_t>(&count);
    return number == nullptr ? 0 : static_cast<std::int32_t>(*number);
}
JetValue CJetData::DomainFirst(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainFirst", "First", f, d, c, 0);
}
JetValue CJetData::DomainLast(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainLast", "", f, d, c, 2);
}
JetValue CJetData::DomainLookup(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainLookup", "", f, d, c, 1);
}
JetValue CJetData::DomainMax(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainMax", "Max", f, d, c, 0);
}
JetValue CJetData::DomainMin(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainMin", "Min", f, d, c, 0);
}
JetValue CJetData::DomainStDev(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainStDev", "StDev", f, d, c, 0);
}
JetValue CJetData::DomainSum(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainSum", "Sum", f, d, c, 0);
}
JetValue CJetData::DomainVar(const std::string& f, const std::string& d, const JetCriteria& c) {
    return Aggregate("DomainVar", "Var", f, d, c, 0);
}

std::int32_t CJetData::RecordCount(const std::string& strTableQuery) {
    return Guarded(this, "RecordCount", std::int32_t{0}, [&] {
        qv::Database& database = Open(database_);
        qv::Statement statement = database.prepare("SELECT COUNT(*) FROM " + CheckedDomain(database, strTableQuery));
        statement.step();
        return static_cast<std::int32_t>(statement.getInt64(0));
    });
}

bool CJetData::IsTableEmpty(const std::string& strTable) {
    return Guarded(this, "IsTableEmpty", false, [&] {
        qv::Database& database = Open(database_);
        return !database.prepare("SELECT 1 FROM " + CheckedDomain(database, strTable) + " LIMIT 1").step();
    });
}

bool CJetData::EmptyTable(const std::string& strTableName) {
    return Guarded(this, "EmptyTable", false, [&] {
        qv::Database& database = Open(database_);
        const auto tables = database.tables();
        if (std::find(tables.begin(), tables.end(), strTableName) == tables.end()) {
            throw qv::DbError::fromCode(qv::DbError::TableNotFound, strTableName);
        }
        database.prepare("DELETE FROM " + qv::quoteIdentifier(strTableName)).exec();
        return true;
    });
}

JetValue CJetData::GetTableSummary(std::int32_t eCalcType, const std::string& strTable, const std::string& strField) {
    static const char* const functions[] = {"Avg", "Count", "First", "Max", "Min", "Last", "StDev", "Sum", "Var"};
    if (eCalcType < 0 || eCalcType > 8) {
        ShowFailure("GetTableSummary", std::out_of_range("Invalid procedure call or argument"));
        return JetEmpty{};
    }
    return Aggregate("GetTableSummary", functions[eCalcType], strField, strTable, {}, 0);
}

bool CJetData::SeekLinkedTable(const std::string&, const std::string&, const std::string&) {
    return false;
}
