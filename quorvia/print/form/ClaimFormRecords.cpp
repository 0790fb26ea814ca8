// Reads a saved claim as the claim form needs it: claim, patient, printable lines and their look-ups.
#include "quorvia/print/form/ClaimFormRecords.h"

#include <array>
#include <cmath>
#include <cstdio>

// Copies a whole result row into a record that no longer depends on the statement. The caller must
// have stepped onto a row first, as firstRow() and the loop in ClaimFormReader::claim() do.
RecordValues RecordValues::fromRow(const qv::Statement& row) {
    RecordValues values;
    const int count = row.columnCount();
    std::vector<qv::CellValue> cells(static_cast<std::size_t>(count));
    row.readCells(0, cells);
    for (int i = 0; i < count; ++i) {
        const qv::CellValue& cell = cells[static_cast<std::size_t>(i)];
        Cell value;
        switch (cell.kind) {
        case qv::CellValue::Kind::Integer: value = cell.integer; break;
        case qv::CellValue::Kind::Real: value = cell.real; break;
        case qv::CellValue::Kind::Text:
        // Text and binary cells both become an owned string, so text() reads them alike and the
        // record can outlive the row.
        case qv::CellValue::Kind::Binary: value = std::string(cell.text); break;
        // The value stays std::monostate: the column is stored but holds nothing, which isNull()
        // treats like a missing column.
        case qv::CellValue::Kind::Null: break;
        }
        // If two columns share a name, ignoring case, the later one in the row wins.
        values.cells_.insert_or_assign(row.columnName(i), std::move(value));
    }
    return values;
}

void RecordValues::set(std::string_view column, Cell value) {
    cells_.insert_or_assign(std::string(column), std::move(value));
}

// The pointer leads into the record's own map, so it must not be kept once the record is gone. A
// null cell still gives a pointer, so callers must also test the type it holds.
const RecordValues::Cell* RecordValues::find(std::string_view column) const {
    const auto it = cells_.find(column);
    return it == cells_.end() ? nullptr : &it->second;
}

bool RecordValues::isNull(std::string_view column) const {
    const Cell* cell = find(column);
    return cell == nullptr || std::holds_alternative<std::monostate>(*cell);
}

std::string RecordValues::text(std::string_view column) const {
    const Cell* cell = find(column);
    if (cell == nullptr) return {};
    if (const auto* s = std::get_if<std::string>(cell)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(cell)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(cell)) {
        char buffer[32];
        // %g drops trailing zeros, so a stored 2.0 reads as "2" and 2.50 as "2.5".
        std::snprintf(buffer, sizeof buffer, "%g", *d);
        return buffer;
    }
    return {};
}

long RecordValues::integer(std::string_view column) const {
    const Cell* cell = find(column);
    if (cell == nullptr) return 0;
    if (const auto* i = std::get_if<std::int64_t>(cell)) return static_cast<long>(*i);
    // The cast cuts the fraction off towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(cell)) return static_cast<long>(*d);
    return 0;
}

std::optional<double> RecordValues::number(std::string_view column) const {
    const Cell* cell = find(column);
    if (cell == nullptr) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(cell)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(cell)) return *d;
    return std::nullopt;
}

// The stored number is taken as Currency's raw units without scaling, so a cell of 1250 becomes
// fromRaw(1250). Text gives nullopt, as null does.
std::optional<qv::Currency> RecordValues::optionalCurrency(std::string_view column) const {
    const Cell* cell = find(column);
    if (cell == nullptr) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(cell)) return qv::Currency::fromRaw(*i);
    // Rounds to the nearest raw unit, halves away from zero: 1250.5 becomes 1251, where a plain
    // cast would give 1250.
    if (const auto* d = std::get_if<double>(cell)) return qv::Currency::fromRaw(static_cast<std::int64_t>(std::llround(*d)));
    return std::nullopt;
}

qv::Currency RecordValues::currency(std::string_view column) const {
    return optionalCurrency(column).value_or(qv::Currency());
}

// Only text cells are parsed, as ISO dates; a numeric cell gives nullopt.
std::optional<qv::DateValue> RecordValues::date(std::string_view column) const {
    const Cell* cell = find(column);
    if (cell == nullptr) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(cell)) return qv::DateValue::fromIso(*s);
    return std::nullopt;
}

namespace {

std::optional<RecordValues> firstRow(qv::Statement& statement) {
    if (!statement.step()) return std::nullopt;
    // The row is copied before the reset, because the reset ends the statement's current row.
    RecordValues row = RecordValues::fromRow(statement);
    statement.reset();
    return row;
}

constexpr const char* kPatientSql = "SELECT * FROM \"Patient Table\" WHERE \"PatientID\" = ?1";

std::optional<RecordValues> patientRow(qv::Database& db, long patientId) {
    qv::Statement patient = db.prepare(kPatientSql);
    patient.bind(1, patientId);
    return firstRow(patient);
}

// The SQL is used only on the first call, so each statement member must always be passed the same
// text.
qv::Statement& prepared(qv::Database& db, std::optional<qv::Statement>& statement, const char* sql) {
    if (!statement) statement = db.prepare(sql);
    // An earlier run may have left the statement stepped, as firstRow() does when it finds no row;
    // it has to start again before new values are bound.
    statement->reset();
    return *statement;
}

}  // namespace

std::optional<ClaimFormData> ClaimFormReader::claim(long claimId) {
    qv::Statement& claim = prepared(db_, claim_, "SELECT * FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
    claim.bind(1, claimId);
    std::optional<RecordValues> claimRow = firstRow(claim);
    if (!claimRow) return std::nullopt;
    ClaimFormData data;
    data.claim = std::move(*claimRow);
    qv::Statement& patient = prepared(db_, patient_, kPatientSql);
    // A null PatientID is bound as 0. When no row matches, data.patient stays empty and its
    // columns read as null.
    patient.bind(1, data.claim.integer("PatientID"));
    if (std::optional<RecordValues> row = firstRow(patient)) data.patient = std::move(*row);
    // BillingItemID settles the order of lines with equal dates, so they come out the same way on
    // each read.
    qv::Statement& lines = prepared(db_, lines_,
                                    "SELECT * FROM \"Billing Items Summary\" WHERE \"ClaimID\" = ?1 ORDER BY \"FromDate\", "
                                    "\"ToDate\", \"BillingItemID\"");
    lines.bind(1, claimId);
    while (lines.step()) data.lines.push_back(RecordValues::fromRow(lines));
    lines.reset();
    return data;
}

std::optional<ClaimFormData> ReadClaimFormData(qv::Database& db, long claimId) {
    return ClaimFormReader(db).claim(claimId);
}

// The claim and the lines stay empty, so claim columns read as null, 0 or empty text.
std::optional<ClaimFormData> ReadPatientFormData(qv::Database& db, long patientId) {
    std::optional<RecordValues> row = patientRow(db, patientId);
    if (!row) return std::nullopt;
    ClaimFormData data;
    data.patient = std::move(*row);
    return data;
}

// Shared by the four look-ups, each with its own statement member, since the SQL counts only when
// that member is first filled. Pass second exactly when the SQL has a ?2.
std::optional<RecordValues> ClaimFormLookups::first(std::optional<qv::Statement>& statement, std::string_view sql,
                                                    long key, std::optional<long> second) {
    if (!statement) statement = db_.prepare(sql);
    statement->reset();
    statement->bind(1, key);
    if (second) statement->bind(2, *second);
    return firstRow(*statement);
}

std::optional<RecordValues> ClaimFormLookups::physician(long phyRecId) {
    const auto known = physicians_.find(phyRecId);
    if (known != physicians_.end()) return known->second;
    // A provider that isn't found is remembered too, as nullopt, and not queried again. The right
    // side runs before the map entry is made, so a DbError leaves no entry and the next call tries
    // again.
    return physicians_[phyRecId] =
               first(physicianQuery_, "SELECT * FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1", phyRecId);
}

std::optional<RecordValues> ClaimFormLookups::otherId(long phyRecId, long payerKey) {
    const auto known = otherIds_.find({phyRecId, payerKey});
    if (known != otherIds_.end()) return known->second;
    // The descending order puts a payer's own row before the general one: for payer 7 with rows 7
    // and 0, row 7 comes first and is the only one read. The pair of keys keeps one provider's
    // results for different payers apart.
    return otherIds_[{phyRecId, payerKey}] =
               first(otherIdQuery_,
                     "SELECT * FROM \"Physician ID Table\" WHERE \"PhyRecFID\" = ?1 AND (\"PhyIDPayerFID\" = 0 OR "
                     "\"PhyIDPayerFID\" = ?2) ORDER BY \"PhyIDPayerFID\" DESC",
                     phyRecId, payerKey);
}

// Not kept in a map: each call queries again, though on the same prepared statement.
std::optional<RecordValues> ClaimFormLookups::ambulance(long claimId) {
    return first(ambulanceQuery_, "SELECT * FROM \"Ambulance Table\" WHERE \"AmbClaimFID\" = ?1", claimId);
}

std::optional<RecordValues> ClaimFormLookups::payer(long payerKey) {
    const auto known = payers_.find(payerKey);
    if (known != payers_.end()) return known->second;
    // Keeps hits and misses for the life of this object, so a payer changed in the database
    // meanwhile still reads as it was first found.
    return payers_[payerKey] = first(payerQuery_, "SELECT * FROM \"Payer Table\" WHERE \"PayerKey\" = ?1", payerKey);
}
