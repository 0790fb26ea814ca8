#include "quorvia/claims/engine/Recurring.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/RowCopy.h"
#include "quorvia/db/WorkstationSessions.h"

#include <cstdio>
#include <stdexcept>

namespace claims {

namespace {

[[noreturn]] void gone() {
    throw qv::DbError(qv::DbError::NoCurrentRecord, "No current record.");
}

void run(qv::Database& db, const char* sql, long id) {
    db.prepare(sql).bind(1, static_cast<std::int64_t>(id)).exec();
}

// The rows not entered yet with their patient and source claim; the claim or patient may be gone.
constexpr const char* ListSelect =
    R"(SELECT p."PatientLastName", p."PatientFirstName", r."dtmDateToEnter", c."dtmFirstClaimDate", r."ClaimFID",
              r."RecurringID"
       FROM "Recurring Claims" AS r
       LEFT JOIN "Claim Form Table" AS c ON c."ClaimID" = r."ClaimFID"
       LEFT JOIN "Patient Table" AS p ON p."PatientID" = c."PatientID"
       WHERE r."ClaimNewFID" = 0)";
constexpr const char* ListOrder =
    R"( ORDER BY p."PatientLastName", p."PatientFirstName", r."dtmDateToEnter", c."dtmFirstClaimDate")";

}  // namespace

bool WithRecurringClaimsLock(const std::function<void()>& work) {
    PatientLockHold lock(RecurringClaimsLock);
    if (!lock.held()) {
        qv::messages().inform(RecurringBusy, "Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    work();
    return true;
}

void CheckRecurringClaimsAtStartup(qv::Database& db, const std::function<void()>& showDue) {
    if (GetProfileInt("Defaults", "CheckForRecurringOnStartup", 1) == 0) return;
    WithRecurringClaimsLock([&] {
        long due = 0;
        try {
            due = CountDueRecurringClaims(db);
        } catch (const qv::DbError& error) {
            qv::messages().inform("Quorvia: Check for recurring claims: " + error.description(), "Quorvia",
                                  qv::MessageIcon::Warning);
            return;
        }
        if (due > 0) showDue();
    });
}

std::vector<RecurringRow> LoadRecurringList(qv::Database& db, bool showAll) {
    std::string sql = ListSelect;
    if (!showAll) sql += R"( AND r."dtmDateToEnter" <= ?1)";
    sql += ListOrder;
    qv::Statement query = db.prepare(sql);
    if (!showAll) query.bind(1, qv::DateValue::today());
    std::vector<RecurringRow> rows;
    while (query.step()) {
        std::optional<qv::DateValue> original;
        if (const auto stored = query.getOptionalDate(3)) original = stored->dateOnly();
        RecurringRow row{qv::DisplayPersonName(query.getText(0), query.getText(1)), original,
                         query.getDate(2).dateOnly(), static_cast<long>(query.getInt64(4)),
                         static_cast<long>(query.getInt64(5))};
        rows.push_back(std::move(row));
    }
    return rows;
}

long CountDueRecurringClaims(qv::Database& db) {
    qv::Statement query =
        db.prepare(R"(SELECT count(*) FROM "Recurring Claims" WHERE "ClaimNewFID" = 0 AND "dtmDateToEnter" <= ?1)");
    query.bind(1, qv::DateValue::today());
    query.step();
    return static_cast<long>(query.getInt64(0));
}

long EnterRecurringClaim(qv::Database& db, long sourceClaimId, const std::optional<qv::DateValue>& sourceDate,
                         const qv::DateValue& newDate, bool copyAdjustments) {
    const qv::DateValue serviceDate = newDate.dateOnly();
    const int offset = sourceDate ? sourceDate->dateOnly().daysUntil(serviceDate) : 0;
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);

    CClaimSet source(&db);
    CClaimSet copy(&db);
    StartClaimCopy(source, copy, sourceClaimId);
    copy.Update();
    // The AutoNumber key is the row's own number: the new row need not be read back for it.
    const long newClaim = static_cast<long>(copy.GetLastModifiedBookmark());

    // The source lines are only read, once, in order: a snapshot reads them in one query.
    CBillingItemsSet lines(&db);
    lines.SetFilter("[ClaimID] = ?1", {static_cast<std::int32_t>(sourceClaimId)});
    lines.SetSort("[FromDate], [ToDate], [BillingItemID]");
    lines.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
    // A first line spanning one month from its first day makes every copied line span the month
    // from the new date.
    std::optional<std::pair<qv::DateValue, qv::DateValue>> monthlyPeriod;
    if (!lines.IsEOF() && lines.m_FromDate && lines.m_ToDate) {
        const qv::DateValue from = lines.m_FromDate->dateOnly();
        try {
            if (from.addMonths(1).addDays(-1) == lines.m_ToDate->dateOnly())
                monthlyPeriod.emplace(serviceDate, serviceDate.addMonths(1).addDays(-1));
        } catch (const std::out_of_range&) {
            // A month beyond the calendar: not a monthly period.
        }
    }
    auto moved = [offset](const std::optional<qv::DateValue>& date) -> FieldValue {
        if (!date) return std::monostate{};
        try {
            return date->addDays(offset);
        } catch (const std::out_of_range&) {
            throw qv::DbError(qv::DbError::TypeMismatch, "A service date moves beyond the calendar.");
        }
    };
    CBillingItemsSet newLines(&db);
    newLines.SetFilter("[BillingItemID] = 0");
    newLines.Open();
    qv::Statement adjustments = db.prepare(
        R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass",
             "PaymentType", "PaymentAmount", "PaymentDate", "PaymentCode1", "PaymentRef1", "PaymentRef2", "PaymentNote",
             "PaymentCreatedDate", "PaymentLastModifiedDate", "BillingItemGUID")
           SELECT ?1, ?2, ?3, "PaymentClass", "PaymentType", "PaymentAmount", ?4, "PaymentCode1", "PaymentRef1",
             "PaymentRef2", "PaymentNote", ?5, ?5, ?6
           FROM "Billing Item Payments Table"
           WHERE "PaymentClass" = 'Contract Adj' AND "BillingItemFID" = ?7 ORDER BY "PaymentID")");
    const qv::DateValue now = qv::DateValue::now();
    for (; !lines.IsEOF(); lines.MoveNext()) {
        newLines.AddNew();
        CopyFieldsByPosition(lines, newLines);
        if (monthlyPeriod) {
            newLines.SetFieldValue("FromDate", monthlyPeriod->first);
            newLines.SetFieldValue("ToDate", monthlyPeriod->second);
        } else {
            newLines.SetFieldValue("FromDate", moved(lines.m_FromDate));
            newLines.SetFieldValue("ToDate", moved(lines.m_ToDate));
        }
        const std::string guid = LineGuidToStore({});
        newLines.SetFieldValue("ClaimID", static_cast<std::int32_t>(newClaim));
        newLines.SetFieldValue("LineItemGUID", guid);
        newLines.Update();
        if (copyAdjustments) {
            // The copy keeps the source line's patient; its key is the new row's number.
            adjustments.bind(1, newLines.GetLastModifiedBookmark())
                .bind(2, static_cast<std::int64_t>(newClaim))
                .bind(3, static_cast<std::int64_t>(lines.m_PatientID))
                .bind(4, serviceDate)
                .bind(5, now)
                .bind(6, guid)
                .bind(7, static_cast<std::int64_t>(lines.m_BillingItemID))
                .exec();
            adjustments.reset();
        }
    }

    ClearCopiedPayments(db, newClaim, copyAdjustments);
    db.prepare(R"(UPDATE "Claim Form Table" SET "dtmFirstClaimDate" = ?2, "Printed" = 'Not Printed', "Paid" = 'Not Paid', "bReadyForExport" = 1,
             "bBillSecondary" = 0, "bArchived" = 0, "ChargesLocked" = 0, "dtmSecExported" = NULL,
             "dtmSecPrinted" = NULL, "dtmExported" = NULL, "dtmPrinted" = NULL, "dtmPaidDate" = NULL,
             "dtmBillDate" = NULL, "dtmSecBillDate" = NULL, "strBatchNumber" = NULL, "strFileName" = NULL,
             "dtmRecurUntil" = NULL, "RecurringTimeFrame" = NULL, "OriginalRefNo" = NULL,
             "MedicaidResubmissionCode" = NULL, "ClaimQBTransferred" = NULL, "ClaimQBInvoiceNumber" = NULL,
             "ClaimQBTxnID" = NULL, "ClaimStatus" = 'Unbilled', "ClaimStatusReasonCode" = NULL,
             "ExportFunctionalGroupNum" = NULL, "ExportSubmissionNumber" = NULL
           WHERE "ClaimID" = ?1)")
        .bind(1, static_cast<std::int64_t>(newClaim))
        .bind(2, serviceDate)
        .exec();
    db.prepare(R"(UPDATE "Recurring Claims" SET "ClaimNewFID" = ?1, "dtmEnteredDate" = ?2
                  WHERE "ClaimFID" = ?3 AND "dtmDateToEnter" = ?4)")
        .bind(1, static_cast<std::int64_t>(newClaim))
        .bind(2, qv::DateValue::today())
        .bind(3, static_cast<std::int64_t>(sourceClaimId))
        .bind(4, serviceDate)
        .exec();
    transaction.commit();
    return newClaim;
}

bool DeleteRecurringEntry(qv::Database& db, long recurringId, long claimId) {
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        const std::int32_t claim = static_cast<std::int32_t>(claimId);
        if (!ExecuteQuery(db, R"(DELETE FROM "Recurring Claims" WHERE "RecurringID" = ?1)",
                          {static_cast<std::int32_t>(recurringId)}))
            return false;
        if (!ExecuteQuery(db, R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = NULL WHERE "ClaimID" = ?1)", {claim}))
            return false;
        if (!ExecuteQuery(db,
                          R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = ?2 WHERE "ClaimID" = ?1
                             AND EXISTS (SELECT 1 FROM "Recurring Claims" WHERE "ClaimFID" = ?1))",
                          {claim, std::string(CustomSchedule)}))
            return false;
        transaction.commit();
        return true;
    } catch (const qv::DbError& error) {
        // The transaction itself failed to begin or commit; the statements report their own errors.
        qv::messages().show({"Global::ExecuteQuery::" + error.description(), "Quorvia"});
        return false;
    }
}

std::vector<qv::DateValue> ScheduleSeries(const std::optional<qv::DateValue>& first, int every, std::string_view unit,
                                          const std::optional<qv::DateValue>& until) {
    std::vector<qv::DateValue> dates;
    if (!first || !until) return dates;
    const long step = every == 0 ? 1 : every;
    const char kind = unit.empty() ? 'M' : unit.front();
    const qv::DateValue start = first->dateOnly();
    const qv::DateValue last = until->dateOnly();
    for (long k = 1;; ++k) {
        qv::DateValue next = start;
        try {
            switch (kind) {
            case 'Y': next = start.addYears(static_cast<int>(k * step)); break;
            case 'D': next = start.addDays(static_cast<int>(k * step)); break;
            case 'W': next = start.addDays(static_cast<int>(k * step * 7)); break;
            default: next = start.addMonths(static_cast<int>(k * step)); break;
            }
        } catch (const std::out_of_range&) {
            break;
        }
        if (last < next || step < 0) break;
        dates.push_back(next);
    }
    return dates;
}

std::string ScheduleText(int every, std::string_view unit, std::string_view until) {
    char text[64];
    std::snprintf(text, sizeof text, "Recur every %d %.*s until %.*s", every, static_cast<int>(unit.size()),
                  unit.data(), static_cast<int>(until.size()), until.data());
    return std::string(text).substr(0, 50);
}

std::string ScheduleDateText(const qv::DateValue& date) {
    return date.toUsDate();
}

std::optional<qv::DateValue> ParseScheduleDate(std::string_view text) {
    return ReadTypedDate(text);
}

std::vector<ScheduleDate> LoadSchedule(qv::Database& db, long claimId) {
    qv::Statement query = db.prepare(
        R"(SELECT "dtmDateToEnter", "ClaimNewFID" FROM "Recurring Claims" WHERE "ClaimFID" = ?1 ORDER BY "dtmDateToEnter")");
    query.bind(1, static_cast<std::int64_t>(claimId));
    std::vector<ScheduleDate> dates;
    while (query.step()) {
        if (const auto date = query.getOptionalDate(0))
            dates.push_back({date->dateOnly(), query.getOptionalInt64(1).value_or(0) != 0});
    }
    return dates;
}

bool ConfirmScheduleReplacement(qv::Database& db, long claimId, const std::vector<qv::DateValue>& dates) {
    if (!dates.empty()) return true;
    std::size_t pending = 0;
    for (const ScheduleDate& stored : LoadSchedule(db, claimId)) pending += stored.entered ? 0 : 1;
    if (pending == 0) return true;
    const std::string count = pending == 1 ? "the 1 date" : "the " + std::to_string(pending) + " dates";
    return qv::messages().show({"The list is empty: saving it removes " + count +
                                    " of this claim's recurring schedule that are not entered yet.\n\n"
                                    "Remove the whole schedule?",
                                "Quorvia", qv::MessageButtons::YesNo, qv::MessageIcon::Question, 1}) ==
           qv::MessageAnswer::Yes;
}

void SaveSchedule(qv::Database& db, long claimId, const std::vector<qv::DateValue>& dates) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    run(db, R"(DELETE FROM "Recurring Claims" WHERE "ClaimFID" = ?1 AND "ClaimNewFID" = 0)", claimId);
    qv::Statement insert =
        db.prepare(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, 0))");
    for (const qv::DateValue& date : dates) {
        insert.bind(1, static_cast<std::int64_t>(claimId)).bind(2, date.dateOnly()).exec();
        insert.reset();
    }
    transaction.commit();
}

ClaimSchedule ReadClaimSchedule(qv::Database& db, long claimId) {
    qv::Statement query =
        db.prepare(R"(SELECT "dtmFirstClaimDate", "RecurringTimeFrame" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    query.bind(1, static_cast<std::int64_t>(claimId));
    if (!query.step()) gone();
    ClaimSchedule schedule;
    if (const auto first = query.getOptionalDate(0)) schedule.firstDate = first->dateOnly();
    schedule.timeFrame = query.getText(1);
    return schedule;
}

void SetRecurringTimeFrame(qv::Database& db, long claimId, const std::string& text) {
    db.prepare(R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = ?2 WHERE "ClaimID" = ?1)")
        .bind(1, static_cast<std::int64_t>(claimId))
        .bind(2, text.empty() ? std::optional<std::string>() : std::optional<std::string>(text))
        .exec();
}

}  // namespace claims
