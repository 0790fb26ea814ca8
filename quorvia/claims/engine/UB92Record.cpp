// A claim's optional row of institutional (UB-92) data, exchanged as the texts the UB-92 dialog shows.
#include "quorvia/claims/engine/UB92Record.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/types/UserLocale.h"

#include <string_view>
#include <vector>

namespace claims {

namespace {

// The kind decides how a column passes between database and dialog. Text goes through as it is,
// while dates and amounts are formatted in the user's form by readRow and parsed back from it by
// SaveUB92.
enum class Kind { Text, Date, Amount };
struct ColumnSpec {
    const char* name;
    Kind kind;
};
// The order of these entries ties the functions below together. Entry i is result column i in
// selectList and readRow, and parameter i + 1 in SaveUB92. The attending id and the quantity are
// not listed, so they follow at the end by position: with 28 entries they are result columns 28
// and 29, and parameters 29 and 30.
constexpr ColumnSpec UB92Columns[] = {
    {"UB92TypeOfBill", Kind::Text},          {"UB92PatientStatus", Kind::Text},
    {"UB92ValueCode1", Kind::Text},          {"UB92ValueCode2", Kind::Text},
    {"UB92ValueCode3", Kind::Text},          {"UB92ValueCodeAmount1", Kind::Amount},
    {"UB92ValueCodeAmount2", Kind::Amount},  {"UB92ValueCodeAmount3", Kind::Amount},
    {"UB92AdmissionDate", Kind::Date},       {"UB92AdmissionHour", Kind::Text},
    {"UB92AdmissionType", Kind::Text},       {"UB92AdmissionSource", Kind::Text},
    {"UB92OccurrenceCode1", Kind::Text},     {"UB92OccurrenceCode2", Kind::Text},
    {"UB92OccurrenceCode3", Kind::Text},     {"UB92OccurrenceCode4", Kind::Text},
    {"UB92OccurrenceDate1", Kind::Date},     {"UB92OccurrenceDate2", Kind::Date},
    {"UB92OccurrenceDate3", Kind::Date},     {"UB92OccurrenceDate4", Kind::Date},
    {"UB92OccurrenceSpanCode1", Kind::Text}, {"UB92OccurrenceSpanFrom1", Kind::Date},
    {"UB92OccurrenceSpanTo1", Kind::Date},   {"UB92QtyQualifier", Kind::Text},
    {"UB92ConditionCode1", Kind::Text},      {"UB92ConditionCode2", Kind::Text},
    {"UB92ConditionCode3", Kind::Text},      {"UB92ConditionCode4", Kind::Text},
};
constexpr int ColumnCount = static_cast<int>(std::size(UB92Columns));

// The table argument is the alias used in the caller's FROM, so "u" yields u."UB92TypeOfBill" and
// so on. It goes into the SQL unquoted and must be a plain identifier. The last two columns have
// to stay in this order, because readRow fetches them by position.
std::string selectList(const char* table) {
    std::string list;
    for (const ColumnSpec& column : UB92Columns) list += std::string(table) + ".\"" + column.name + "\", ";
    return list + table + ".\"UB92AttendingPhyFID\", " + table + ".\"UB92QtyQuantity\"";
}

// Expects a statement that has already stepped onto a row and whose select list came from
// selectList.
UB92Values readRow(const qv::Statement& row) {
    UB92Values values;
    for (int i = 0; i < ColumnCount; ++i) {
        std::string text;
        switch (UB92Columns[i].kind) {
        case Kind::Text: text = row.getText(i); break;
        case Kind::Date:
            if (const auto date = row.getOptionalDate(i)) text = qv::locale::formatShortDate(*date);
            break;
        case Kind::Amount:
            if (const auto amount = row.getOptionalCurrency(i)) text = qv::locale::formatCurrency(*amount);
            break;
        }
        // A null date or amount ends up here as an empty text, which SaveUB92 turns back into no
        // value.
        values.text[UB92Columns[i].name] = text;
    }
    // A null id or quantity is read as 0. SaveUB92 writes that 0 as a number, so loading and
    // saving does not bring the null back.
    values.attendingId = static_cast<long>(row.getOptionalInt64(ColumnCount).value_or(0));
    values.quantity = row.getOptionalDouble(ColumnCount + 1).value_or(0);
    return values;
}

[[noreturn]] void notConvertible(const ColumnSpec& column, const std::string& text) {
    throw qv::DbError(qv::DbError::TypeMismatch,
                      std::string(column.kind == Kind::Date ? "Not a date" : "Not an amount") + " in " + column.name +
                          ": '" + text + "'.");
}

}  // namespace

// Looks up without inserting, so it works on a const object. The shared static empty string gives
// a missing column something to refer to after the call. A reference to a found text lasts as long
// as its map entry.
const std::string& UB92Values::get(const std::string& column) const {
    static const std::string empty;
    const auto found = text.find(column);
    return found == text.end() ? empty : found->second;
}

std::optional<UB92Values> LoadUB92(qv::Database& db, long claimId) {
    qv::Statement query = db.prepare("SELECT " + selectList("u") + " FROM \"UB92 Table\" AS u WHERE u.\"UB92ClaimFID\" = ?1");
    query.bind(1, static_cast<std::int64_t>(claimId));
    if (!query.step()) return std::nullopt;
    return readRow(query);
}

void SaveUB92(qv::Database& db, long claimId, const UB92Values& values) {
    // Every value is converted before anything is written.
    std::vector<std::optional<std::string>> texts;
    // The three vectors grow together, one slot in each per column, so the binding loop can use
    // the column's index in whichever one fits its kind.
    std::vector<std::optional<qv::DateValue>> dates;
    std::vector<std::optional<qv::Currency>> amounts;
    for (const ColumnSpec& column : UB92Columns) {
        const std::string& text = values.get(column.name);
        texts.emplace_back();
        dates.emplace_back();
        amounts.emplace_back();
        // An empty text leaves its three slots without a value and is not handed to the parsers,
        // which would otherwise have to refuse a cleared date or amount.
        if (text.empty()) continue;
        switch (column.kind) {
        case Kind::Text: texts.back() = text; break;
        case Kind::Date:
            dates.back() = qv::locale::parseDate(text);
            if (!dates.back()) notConvertible(column, text);
            break;
        case Kind::Amount:
            amounts.back() = qv::locale::parseMoney(text);
            if (!amounts.back()) notConvertible(column, text);
            break;
        }
    }
    // An immediate transaction takes the write lock before the lookup, so no other connection can
    // add or delete the claim's row between that lookup and the write chosen from it.
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    qv::Statement existing = db.prepare(R"(SELECT "UB92RecID" FROM "UB92 Table" WHERE "UB92ClaimFID" = ?1)");
    existing.bind(1, static_cast<std::int64_t>(claimId));
    const bool found = existing.step();
    // Only the fact that a row came back matters, so the select is ended before the table is
    // written.
    existing.reset();
    std::string sql;
    // Both statements number their parameters alike: the listed columns from 1, then the attending
    // id, the quantity and the claim id (29, 30 and 31 for 28 columns). That lets one block of
    // binds below serve the update and the insert.
    if (found) {
        sql = "UPDATE \"UB92 Table\" SET ";
        for (int i = 0; i < ColumnCount; ++i) sql += "\"" + std::string(UB92Columns[i].name) + "\" = ?" + std::to_string(i + 1) + ", ";
        sql += "\"UB92AttendingPhyFID\" = ?" + std::to_string(ColumnCount + 1) + ", \"UB92QtyQuantity\" = ?" +
               std::to_string(ColumnCount + 2) + " WHERE \"UB92ClaimFID\" = ?" + std::to_string(ColumnCount + 3);
    } else {
        sql = "INSERT INTO \"UB92 Table\" (";
        std::string placeholders;
        for (int i = 0; i < ColumnCount; ++i) {
            sql += "\"" + std::string(UB92Columns[i].name) + "\", ";
            placeholders += "?" + std::to_string(i + 1) + ", ";
        }
        sql += "\"UB92AttendingPhyFID\", \"UB92QtyQuantity\", \"UB92ClaimFID\") VALUES (" + placeholders + "?" +
               std::to_string(ColumnCount + 1) + ", ?" + std::to_string(ColumnCount + 2) + ", ?" +
               std::to_string(ColumnCount + 3) + ")";
    }
    qv::Statement write = db.prepare(sql);
    for (int i = 0; i < ColumnCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        switch (UB92Columns[i].kind) {
        case Kind::Text: write.bind(i + 1, texts[at]); break;
        case Kind::Date: write.bind(i + 1, dates[at]); break;
        case Kind::Amount: write.bind(i + 1, amounts[at]); break;
        }
    }
    write.bind(ColumnCount + 1, static_cast<std::int64_t>(values.attendingId))
        .bind(ColumnCount + 2, values.quantity)
        .bind(ColumnCount + 3, static_cast<std::int64_t>(claimId))
        .exec();
    transaction.commit();
}

void DeleteUB92(qv::Database& db, long claimId) {
    db.prepare(R"(DELETE FROM "UB92 Table" WHERE "UB92ClaimFID" = ?1)").bind(1, static_cast<std::int64_t>(claimId)).exec();
}

// The inner join passes over claims without a UB-92 row, so the result is from the latest claim
// that has one, which need not be the patient's latest claim. No claim is excluded, and between
// equal dates the choice is left open.
std::optional<UB92Values> PreviousUB92(qv::Database& db, long patientId) {
    qv::Statement query = db.prepare(
        "SELECT " + selectList("u") +
        R"( FROM "Claim Form Table" AS c INNER JOIN "UB92 Table" AS u ON c."ClaimID" = u."UB92ClaimFID"
            WHERE c."PatientID" = ?1 ORDER BY c."dtmFirstClaimDate" DESC LIMIT 1)");
    query.bind(1, static_cast<std::int64_t>(patientId));
    if (!query.step()) return std::nullopt;
    return readRow(query);
}

}  // namespace claims
