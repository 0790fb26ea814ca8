// Reads and writes the submitter values a patient group keeps: pay-to provider and clearinghouse codes.
#include "quorvia/db/SubmitterInfo.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "quorvia/base/TextHelpers.h"

#include <algorithm>
#include <limits>

namespace {

// Six digits at most, matching the length check in ParseSubmissionNumberCommand; a higher limit
// means changing both.
constexpr long HighestSubmissionNumber = 999'999;

// An empty text is stored as null, as every field setter of the program does.
std::optional<std::string_view> textOrNull(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<SubmitterValues> ReadSubmitterValues(qv::Database& db, std::int32_t group) {
    qv::Statement read = db.prepare(R"(SELECT "SubID", "SenderID", "SenderCode", "SubName", "SubTelephone", )"
                                    R"("DfltPayToProviderFID" FROM "Contract Table" WHERE "ContractID" = ?1)");
    read.bind(1, group);
    if (!read.step()) return std::nullopt;
    SubmitterValues values;
    values.subId = read.getText(0);
    values.senderId = read.getText(1);
    values.senderCode = read.getText(2);
    values.subName = read.getText(3);
    values.subTelephone = read.getText(4);
    values.payToProviderId = static_cast<std::int32_t>(read.getOptionalInt64(5).value_or(0));
    return values;
}

// The highest number is read and the new row inserted under one write lock, so two callers at the
// same time cannot arrive at the same number.
std::int32_t AddSubmitterGroupRow(qv::Database& db, std::string_view subId) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    qv::Statement highest = db.prepare(R"(SELECT MAX("ContractID") FROM "Contract Table")");
    // MAX over no rows still yields one row, holding null, so the step needs no test and the null
    // becomes 0.
    highest.step();
    const std::int64_t top = highest.getOptionalInt64(0).value_or(0);
    highest.reset();
    // One above 2147483647 would not fit the 32-bit group number, so the call throws before
    // anything is inserted.
    if (top >= std::numeric_limits<std::int32_t>::max()) {
        throw qv::DbError::fromCode(qv::DbError::ReservedError, {}, "there is no group number left");
    }
    // Numbering starts at 1 even when the highest number is negative: a top of 41 gives 42, a top
    // of -7 gives 1.
    const auto added = static_cast<std::int32_t>(std::max<std::int64_t>(top, 0) + 1);
    db.prepare(R"(INSERT INTO "Contract Table" ("ContractID", "SubID") VALUES (?1, ?2))")
        .bind(1, added)
        .bind(2, textOrNull(subId))
        .exec();
    transaction.commit();
    return added;
}

void SaveSubmitterValues(qv::Database& db, std::int32_t group, const SubmitterValues& values) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    qv::Statement find = db.prepare(R"(SELECT COUNT(*) FROM "Contract Table" WHERE "ContractID" = ?1)");
    find.bind(1, group);
    find.step();
    const bool exists = find.getInt64(0) > 0;
    find.reset();
    // A new row first gets its key alone, so the one UPDATE below serves new and existing groups
    // alike.
    if (!exists) {
        db.prepare(R"(INSERT INTO "Contract Table" ("ContractID") VALUES (?1))").bind(1, group).exec();
    }
    db.prepare(R"(UPDATE "Contract Table" SET "SubID" = ?2, "SenderID" = ?3, "SenderCode" = ?4, "SubName" = ?5, )"
               R"("SubTelephone" = ?6, "DfltPayToProviderFID" = ?7 WHERE "ContractID" = ?1)")
        .bind(1, group)
        .bind(2, textOrNull(values.subId))
        .bind(3, textOrNull(values.senderId))
        .bind(4, textOrNull(values.senderCode))
        .bind(5, textOrNull(values.subName))
        .bind(6, textOrNull(values.subTelephone))
        .bind(7, values.payToProviderId)
        .exec();
    transaction.commit();
}

SubmissionNumberCommand ParseSubmissionNumberCommand(std::string_view clientCode) {
    SubmissionNumberCommand command;
    if (clientCode.substr(0, 3) != "ZQX") return command;
    command.typed = KeepNumericText(clientCode);
    if (command.typed.empty()) return command;
    // Invalid is set before the checks, so each early return below refuses the text without
    // setting it again.
    command.kind = SubmissionNumberCommand::Kind::Invalid;
    // Only a whole number within the counter's range; signs, points and overlong texts are refused.
    const std::string& digits = command.typed;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return command;
    // Leading zeros do not count toward the length: "000123" has first 3 and gives 123. In a text
    // of zeros alone no other digit is found, min turns that into the full length, and the
    // resulting 0 is refused by the range test.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    // This keeps std::stol from overflowing: "1234567" has seven digits left and is refused before
    // the conversion.
    if (digits.size() - first > 6) return command;
    const long number = digits.size() == first ? 0 : std::stol(digits.substr(first));
    if (number < 1 || number > HighestSubmissionNumber) return command;
    command.kind = SubmissionNumberCommand::Kind::Number;
    command.number = number;
    return command;
}

// Without a WHERE the statement sets each row the table holds. The range is not tested here;
// ParseSubmissionNumberCommand does that for a typed number.
void SetSubmissionNumber(qv::Database& db, long number) {
    db.prepare(R"(UPDATE "Reg Table" SET "SubmissionNumber" = ?1)").bind(1, static_cast<std::int64_t>(number)).exec();
}
