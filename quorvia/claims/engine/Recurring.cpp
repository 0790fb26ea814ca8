// The recurring claims' due list, the entry of a due claim as a copy of its source claim, and the
// schedule's series of dates and its text.
#include "quorvia/claims/engine/Recurring.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/RowCopy.h"
#include "quorvia/db/WorkstationSessions.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>

namespace claims {

namespace {

// Raised both when a lookup finds no row and when MarkEntered's update matches none. Within
// EnterRecurringClaim the throw passes over the commit, so the half-made copy is not kept.
[[noreturn]] void gone() {
    throw qv::DbError(qv::DbError::NoCurrentRecord, "No current record.");
}

// The rows not entered yet with their patient and source claim (the claim or patient may be
// gone), and the copy of an entered row of the same claim and date, if there is one: the first
// such row by RecurringID. A join, not a subquery a row, so that the claim's index is searched
// with the cursors the query keeps open; the row itself, never entered, is passed over on the
// index alone.
constexpr const char* ListSelect =
    R"(SELECT p."PatientLastName", p."PatientFirstName", r."dtmDateToEnter", c."dtmFirstClaimDate", r."ClaimFID",
              r."RecurringID", e."ClaimNewFID", p."PatientMI"
       FROM "Recurring Claims" AS r
       LEFT JOIN "Claim Form Table" AS c ON c."ClaimID" = r."ClaimFID"
       LEFT JOIN "Patient Table" AS p ON p."PatientID" = c."PatientID"
       LEFT JOIN "Recurring Claims" AS e
         ON e."ClaimFID" = r."ClaimFID" AND e."RecurringID" <> r."RecurringID"
            AND e."dtmDateToEnter" = r."dtmDateToEnter" AND e."ClaimNewFID" <> 0
            AND NOT EXISTS (SELECT 1 FROM "Recurring Claims" AS f
                            WHERE f."ClaimFID" = e."ClaimFID" AND f."RecurringID" < e."RecurringID"
                                  AND f."dtmDateToEnter" = e."dtmDateToEnter" AND f."ClaimNewFID" <> 0)
       WHERE r."ClaimNewFID" = 0)";
// Kept apart from ListSelect because LoadRecurringList may put a date condition between the two;
// ListSelect therefore ends inside its WHERE clause, ready for a further AND.
constexpr const char* ListOrder =
    R"( ORDER BY p."PatientLastName", p."PatientFirstName", r."dtmDateToEnter", c."dtmFirstClaimDate")";

// The schedule row being entered, with its source claim's first date of service.
struct DueRow {
    long sourceClaimId = 0;
    qv::DateValue serviceDate;
    // 0 while the row is not entered, else the ClaimID of the copy made from it.
    long enteredAs = 0;
    // Empty when the source claim has no first date; CopyLines then has nothing to measure the
    // move from.
    std::optional<qv::DateValue> sourceDate;
};

// The inner join means that a row whose source claim was deleted is reported as gone, although the
// list, with its LEFT JOIN, still shows it.
DueRow ReadDueRow(qv::Database& db, long recurringId) {
    qv::Statement row = db.prepare(
        R"(SELECT r."ClaimFID", r."dtmDateToEnter", r."ClaimNewFID", c."dtmFirstClaimDate"
           FROM "Recurring Claims" AS r JOIN "Claim Form Table" AS c ON c."ClaimID" = r."ClaimFID"
           WHERE r."RecurringID" = ?1)");
    row.bind(1, static_cast<std::int64_t>(recurringId));
    if (!row.step()) gone();
    return {static_cast<long>(row.getInt64(0)), row.getDate(1).dateOnly(),
            static_cast<long>(row.getOptionalInt64(2).value_or(0)), row.getOptionalDate(3)};
}

// The refusal when the row, or another row of its claim and date, was entered already; "" when not.
std::string EnteredAlready(qv::Database& db, const DueRow& due) {
    // Both refusals begin with this text and differ in the claim they name: the row's own copy, or
    // the copy made from another row of the same date.
    const std::string entered = "Claim ID " + std::to_string(due.sourceClaimId) + ": its recurring claim of " +
                                ScheduleDateText(due.serviceDate) + " was entered already, as Claim ID ";
    if (due.enteredAs != 0) return entered + std::to_string(due.enteredAs) + ".";
    // A date is billed once, whatever rows the table holds for it.
    for (const ScheduleDate& stored : LoadSchedule(db, due.sourceClaimId)) {
        // With rows 5 and 8 both dated 03/01/2024 and row 5 entered as claim 900, entering row 8
        // stops here and names claim 900. LoadSchedule leaves row 8 out of its result but keeps
        // row 5, which is the one this test needs.
        if (stored.entered() && stored.date == due.serviceDate)
            return entered + std::to_string(stored.newClaimId) +
                   ". This second row of that date is not entered: check it and delete it with "
                   "\"Delete Selected Entries\".";
    }
    return {};
}

// The new claim row, a copy of the source's; its ClaimID.
long CopyClaimRow(qv::Database& db, long sourceClaimId) {
    CClaimSet source(&db);
    CClaimSet copy(&db);
    StartClaimCopy(source, copy, sourceClaimId);
    copy.Update();
    // The AutoNumber key is the row's own number: the new row need not be read back for it.
    return static_cast<long>(copy.GetLastModifiedBookmark());
}

// A first line spanning one month from its first day makes every copied line span the month from
// the new date.
std::optional<std::pair<qv::DateValue, qv::DateValue>> MonthlyPeriod(const CBillingItemsSet& firstLine,
                                                                     const qv::DateValue& serviceDate) {
    // Reads the set's current record, so it has to be called before the loop in CopyLines moves
    // on. An empty set or a missing date means no monthly period.
    if (firstLine.IsEOF() || !firstLine.m_FromDate || !firstLine.m_ToDate) return std::nullopt;
    const qv::DateValue from = firstLine.m_FromDate->dateOnly();
    try {
        // A line from 01/01/2024 to 01/31/2024 qualifies, since 02/01 less a day is 01/31. The
        // start need not be the 1st of a month: 01/15 to 02/14 qualifies too. For a service date
        // of 02/01/2024 the result is 02/01 to 02/29, where a move by 31 days would have ended on
        // 03/02.
        if (from.addMonths(1).addDays(-1) == firstLine.m_ToDate->dateOnly())
            return std::pair(serviceDate, serviceDate.addMonths(1).addDays(-1));
    } catch (const std::out_of_range&) {
        // A month beyond the calendar: not a monthly period.
    }
    return std::nullopt;
}

// The source's lines under the new claim, moved to its date, each with a fresh GUID; with
// copyAdjustments, each line's contract adjustments dated on the new date.
void CopyLines(qv::Database& db, const DueRow& due, long newClaim, bool copyAdjustments) {
    // The whole days between the source's first date and the due date. From 01/10/2024 to
    // 02/10/2024 that is 31, so a line of 01/12 moves to 02/12 and the gaps between lines stay as
    // they were. Without a source date the offset is 0.
    const int offset = due.sourceDate ? due.sourceDate->dateOnly().daysUntil(due.serviceDate) : 0;
    // The source lines are only read, once, in order: a snapshot reads them in one query.
    CBillingItemsSet lines(&db);
    lines.SetFilter("[ClaimID] = ?1", {static_cast<std::int32_t>(due.sourceClaimId)});
    // The order decides which line MonthlyPeriod looks at, the earliest by FromDate, and so how
    // every line of the copy is dated.
    lines.SetSort("[FromDate], [ToDate], [BillingItemID]");
    lines.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
    const auto monthlyPeriod = MonthlyPeriod(lines, due.serviceDate);
    auto moved = [offset](const std::optional<qv::DateValue>& date) -> FieldValue {
        // A line without a date stays without one in the copy.
        if (!date) return std::monostate{};
        try {
            return date->addDays(offset);
        } catch (const std::out_of_range&) {
            // Turned into a DbError, the kind of error this code uses for its other failures; it
            // leaves EnterRecurringClaim before the commit.
            throw qv::DbError(qv::DbError::TypeMismatch, "A service date moves beyond the calendar.");
        }
    };
    CBillingItemsSet newLines(&db);
    // This set is used only to add rows, so it asks for id 0 instead of loading stored lines.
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
        // Has to come before the SetFieldValue calls below: it brings over the source's values,
        // and the new dates, claim and GUID must then replace them. After them it would put the
        // source's values back.
        CopyFieldsByPosition(lines, newLines);
        if (monthlyPeriod) {
            newLines.SetFieldValue("FromDate", monthlyPeriod->first);
            newLines.SetFieldValue("ToDate", monthlyPeriod->second);
        } else {
            newLines.SetFieldValue("FromDate", moved(lines.m_FromDate));
            newLines.SetFieldValue("ToDate", moved(lines.m_ToDate));
        }
        // The same GUID goes into the line and into its copied adjustments, so payment code that
        // looks rows up by GUID finds them as well as code that goes by the line's id.
        const std::string guid = LineGuidToStore({});
        newLines.SetFieldValue("ClaimID", static_cast<std::int32_t>(newClaim));
        newLines.SetFieldValue("LineItemGUID", guid);
        newLines.Update();
        if (copyAdjustments) {
            // The copy keeps the source line's patient; its key is the new row's number.
            adjustments.bind(1, newLines.GetLastModifiedBookmark())
                .bind(2, static_cast<std::int64_t>(newClaim))
                .bind(3, static_cast<std::int64_t>(lines.m_PatientID))
                .bind(4, due.serviceDate)
                .bind(5, now)
                .bind(6, guid)
                .bind(7, static_cast<std::int64_t>(lines.m_BillingItemID))
                .exec();
            adjustments.reset();
        }
    }
}

// The copy is a new claim: unbilled, unpaid, unprinted, dated on its service date, with no
// schedule of its own and none of the source's submission or accounting-link history.
void StartBillingAfresh(qv::Database& db, long newClaim, const qv::DateValue& serviceDate, bool copyAdjustments) {
    // Receives copyAdjustments too, because CopyLines may just have written contract adjustments
    // for these lines.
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
}

// This one row marked entered today, unless another workstation entered it meanwhile.
void MarkEntered(qv::Database& db, long recurringId, long newClaim) {
    // The test for 0 is part of the update itself, so a row that already carries a claim's number
    // is never overwritten with another.
    qv::Statement mark = db.prepare(R"(UPDATE "Recurring Claims" SET "ClaimNewFID" = ?1, "dtmEnteredDate" = ?2
                                       WHERE "RecurringID" = ?3 AND "ClaimNewFID" = 0)");
    mark.bind(1, static_cast<std::int64_t>(newClaim))
        .bind(2, qv::DateValue::today())
        .bind(3, static_cast<std::int64_t>(recurringId))
        .exec();
    // No changed row means it was deleted or entered by someone else. Throwing here keeps the
    // caller from committing a claim that no schedule row points to.
    if (db.changes() != 1) gone();
}

}  // namespace

// The lock is held for as long as the work runs, including any dialog it shows. True means that
// the work was run, not that it succeeded; false means it was not started and the user was told.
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
    // The check is on unless the setting is 0, and a switched-off check does not even try for the
    // lock, so it can give no busy message.
    if (GetProfileInt("Defaults", "CheckForRecurringOnStartup", 1) == 0) return;
    WithRecurringClaimsLock([&] {
        long due = 0;
        // Only the count is guarded: a failure there is shown and startup goes on. Errors thrown
        // by showDue are not caught here.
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
    // The parameter exists only when the date condition was added, so the binding follows the same
    // test.
    if (!showAll) query.bind(1, qv::DateValue::today());
    std::vector<RecurringRow> rows;
    while (query.step()) {
        std::optional<qv::DateValue> original;
        if (const auto stored = query.getOptionalDate(3)) original = stored->dateOnly();
        // The middle initial is column 7, at the end of the select list, though it belongs to the
        // name. The last value is 0 unless another row of the same claim and date was entered, and
        // then it is that copy's ClaimID.
        RecurringRow row{qv::DisplayPersonName(query.getText(0), query.getText(1), query.getText(7)), original,
                         query.getDate(2).dateOnly(), static_cast<long>(query.getInt64(4)),
                         static_cast<long>(query.getInt64(5)), static_cast<long>(query.getOptionalInt64(6).value_or(0))};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Counts under the same two conditions as LoadRecurringList without showAll: not entered, and due
// today or earlier. Second rows of a date already entered count as well, as they are also listed.
long CountDueRecurringClaims(qv::Database& db) {
    qv::Statement query =
        db.prepare(R"(SELECT count(*) FROM "Recurring Claims" WHERE "ClaimNewFID" = 0 AND "dtmDateToEnter" <= ?1)");
    query.bind(1, qv::DateValue::today());
    query.step();
    return static_cast<long>(query.getInt64(0));
}

// The Immediate transaction takes the write lock before the row is read, so the check for an
// earlier entry still holds when the copy is written. The claim row comes first because the lines
// need its id, and the mark comes last because it needs the finished claim's number. A refusal
// returns id 0 with the text, before anything is written.
RecurringEntry EnterRecurringClaim(qv::Database& db, long recurringId, bool copyAdjustments) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    const DueRow due = ReadDueRow(db, recurringId);
    if (std::string refusal = EnteredAlready(db, due); !refusal.empty()) return {0, refusal};
    const long newClaim = CopyClaimRow(db, due.sourceClaimId);
    CopyLines(db, due, newClaim, copyAdjustments);
    StartBillingAfresh(db, newClaim, due.serviceDate, copyAdjustments);
    MarkEntered(db, recurringId, newClaim);
    transaction.commit();
    return {newClaim, {}};
}

bool DeleteRecurringEntry(qv::Database& db, long recurringId, long claimId) {
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        const std::int32_t claim = static_cast<std::int32_t>(claimId);
        // The row goes by its id alone, entered or not; a claim already made from it is left as it
        // is.
        if (!ExecuteQuery(db, R"(DELETE FROM "Recurring Claims" WHERE "RecurringID" = ?1)",
                          {static_cast<std::int32_t>(recurringId)}))
            return false;
        // The time frame is first cleared and then set again only if the claim still has rows.
        // Deleting one row of three leaves CustomSchedule, since the old rule no longer describes
        // the list; deleting the last one leaves NULL. Each early return passes over the commit,
        // so the steps take effect together or not at all.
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

// The first date itself is not in the result, because counting starts at one step after it. First
// 01/10/2024, every 2, unit "Weeks", until 02/10/2024 gives 01/24 and 02/07; the next, 02/21, is
// past the end. A date equal to the end is included. Without a first or last date the result is
// empty.
std::vector<qv::DateValue> ScheduleSeries(const std::optional<qv::DateValue>& first, int every, std::string_view unit,
                                          const std::optional<qv::DateValue>& until) {
    std::vector<qv::DateValue> dates;
    if (!first || !until) return dates;
    // An interval of 0 counts as 1; otherwise the date would never advance and the loop would not
    // end.
    const long step = every == 0 ? 1 : every;
    // Only the first letter counts, and it must be a capital. An empty or unknown unit means
    // months.
    const char kind = unit.empty() ? 'M' : unit.front();
    const qv::DateValue start = first->dateOnly();
    const qv::DateValue last = until->dateOnly();
    for (long k = 1;; ++k) {
        // Each date is worked out from the start, not from the one before, so the result of one
        // step never shifts the later ones.
        qv::DateValue next = start;
        try {
            switch (kind) {
            case 'Y': next = start.addYears(static_cast<int>(k * step)); break;
            case 'D': next = start.addDays(static_cast<int>(k * step)); break;
            case 'W': next = start.addDays(static_cast<int>(k * step * 7)); break;
            default: next = start.addMonths(static_cast<int>(k * step)); break;
            }
        } catch (const std::out_of_range&) {
            // Leaves the loop, unlike the breaks inside the switch, and keeps the dates found so
            // far.
            break;
        }
        // A negative interval would move away from the end date and never pass it, so it stops
        // here with no dates.
        if (last < next || step < 0) break;
        dates.push_back(next);
    }
    return dates;
}

std::string ScheduleText(int every, std::string_view unit, std::string_view until) {
    char text[64];
    // The lengths are passed along because a string_view need not end in a null character.
    // snprintf cuts the text to the buffer, and the result is then held to 50 characters.
    std::snprintf(text, sizeof text, "Recur every %d %.*s until %.*s", every, static_cast<int>(unit.size()),
                  unit.data(), static_cast<int>(until.size()), until.data());
    return std::string(text).substr(0, 50);
}

// Reverses ScheduleText: "Recur every 2 Weeks until 02/10/2024" gives 2, "Weeks" and that date.
// Text of another form, such as a time frame that is not a rule, gives nullopt. The unit is
// returned as written, without a check.
std::optional<ScheduleRule> ParseScheduleText(std::string_view text) {
    constexpr std::string_view prefix = "Recur every ";
    constexpr std::string_view untilWord = " until ";
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    text.remove_prefix(prefix.size());
    int every = 0;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 4 && qv::textscan::isDigit(text[digits])) every = every * 10 + (text[digits++] - '0');
    // At most four digits were read, so the number cannot overflow: 1000 is read whole and fails
    // the limit of 999. The space after the number is required.
    if (digits == 0 || every < 1 || every > 999 || digits >= text.size() || text[digits] != ' ') return std::nullopt;
    text.remove_prefix(digits + 1);
    // Searched from the end, so the date is what follows the last " until ". An empty unit written
    // by ScheduleText leaves two spaces and still parses, as an empty unit.
    const std::size_t until = text.rfind(untilWord);
    if (until == std::string_view::npos) return std::nullopt;
    const std::optional<qv::DateValue> last = ParseScheduleDate(text.substr(until + untilWord.size()));
    if (!last) return std::nullopt;
    return ScheduleRule{every, std::string(text.substr(0, until)), *last};
}

std::string ScheduleDateText(const qv::DateValue& date) {
    return date.toUsDate();
}

std::optional<qv::DateValue> ParseScheduleDate(std::string_view text) {
    return ReadTypedDate(text);
}

// Rows without a date are skipped. Several rows of one date that are all not entered are all kept,
// so callers must not take dates as unique.
std::vector<ScheduleDate> LoadSchedule(qv::Database& db, long claimId) {
    qv::Statement query = db.prepare(
        R"(SELECT "dtmDateToEnter", "ClaimNewFID", "RecurringID" FROM "Recurring Claims" WHERE "ClaimFID" = ?1
           ORDER BY "dtmDateToEnter", "RecurringID")");
    query.bind(1, static_cast<std::int64_t>(claimId));
    std::vector<ScheduleDate> rows;
    std::set<qv::DateValue> entered;
    while (query.step()) {
        if (const auto date = query.getOptionalDate(0)) {
            rows.push_back({date->dateOnly(), static_cast<long>(query.getOptionalInt64(1).value_or(0)),
                            static_cast<long>(query.getInt64(2))});
            if (rows.back().entered()) entered.insert(rows.back().date);
        }
    }
    // Needs a second pass: rows of one date are sorted by id, so one not entered may be read
    // before the entered one that makes it superfluous.
    std::erase_if(rows, [&](const ScheduleDate& row) { return !row.entered() && entered.count(row.date) != 0; });
    return rows;
}

// With 03/01 entered, 04/01 and 05/01 stored, and 03/01, 04/01 and 06/01 pending, the plan adds
// 06/01 and removes 05/01. Entered dates take no part on either side, so they are neither added
// again nor removed. Nothing is written here.
ScheduleChange PlanScheduleChange(qv::Database& db, long claimId, const std::vector<qv::DateValue>& pending) {
    std::set<qv::DateValue> entered;
    std::set<qv::DateValue> stored;
    for (const ScheduleDate& row : LoadSchedule(db, claimId)) (row.entered() ? entered : stored).insert(row.date);
    std::set<qv::DateValue> wanted;
    for (const qv::DateValue& date : pending) {
        if (!entered.count(date.dateOnly())) wanted.insert(date.dateOnly());
    }
    ScheduleChange change;
    // set_difference needs sorted input, which the sets provide; they also reduce a date listed
    // twice to one.
    std::set_difference(wanted.begin(), wanted.end(), stored.begin(), stored.end(), std::back_inserter(change.added));
    std::set_difference(stored.begin(), stored.end(), wanted.begin(), wanted.end(), std::back_inserter(change.removed));
    change.emptied = wanted.empty() && !stored.empty();
    change.enteredListed = !entered.empty();
    return change;
}

bool ConfirmScheduleChange(const ScheduleChange& change) {
    // Adding dates needs no question; only removal does.
    if (change.removed.empty()) return true;
    // Named one by one, up to a number a message can show.
    constexpr std::size_t named = 24;
    std::string dates;
    for (std::size_t i = 0; i < change.removed.size() && i < named; ++i)
        dates += (i == 0 ? "" : ", ") + ScheduleDateText(change.removed[i]);
    // With 30 dates to remove, 24 are named and the text ends in "and 6 more".
    if (change.removed.size() > named) dates += " and " + std::to_string(change.removed.size() - named) + " more";
    const bool one = change.removed.size() == 1;
    const std::string count = (one ? "the 1 date" : "the " + std::to_string(change.removed.size()) + " dates") +
                              " of this claim's recurring schedule that " + (one ? "is" : "are") +
                              " not entered yet (" + dates + ").\n\n";
    const std::string removeThem = one ? "Remove it?" : "Remove them?";
    std::string text;
    if (!change.emptied) {
        text = "Saving this list removes " + count + removeThem;
    } else if (change.enteredListed) {
        text = "Every date left in the list was entered already: saving it removes " + count + removeThem;
    } else {
        text = "The list is empty: saving it removes " + count + "Remove the whole schedule?";
    }
    return qv::messages().show({text, "Quorvia", qv::MessageButtons::YesNo, qv::MessageIcon::Question, 1}) ==
           qv::MessageAnswer::Yes;
}

void SaveSchedule(qv::Database& db, long claimId, const ScheduleChange& change, const std::string& timeFrame) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    // Read again under the write lock: another workstation may have entered or added a row.
    const std::vector<ScheduleDate> rows = LoadSchedule(db, claimId);
    const std::set<qv::DateValue> removed(change.removed.begin(), change.removed.end());
    std::set<qv::DateValue> held;
    qv::Statement remove =
        db.prepare(R"(DELETE FROM "Recurring Claims" WHERE "RecurringID" = ?1 AND "ClaimNewFID" = 0)");
    // Of the rows read, those that stay put their date in held. A date planned for removal but
    // entered in the meantime falls there too and keeps its row.
    for (const ScheduleDate& row : rows) {
        if (!row.entered() && removed.count(row.date)) {
            remove.bind(1, static_cast<std::int64_t>(row.recurringId)).exec();
            remove.reset();
        } else {
            held.insert(row.date);
        }
    }
    qv::Statement insert =
        db.prepare(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, 0))");
    for (const qv::DateValue& date : change.added) {
        // If another workstation has added 06/01 since the plan was made, that date is in held and
        // gets no second row.
        if (held.count(date.dateOnly())) continue;
        insert.bind(1, static_cast<std::int64_t>(claimId)).bind(2, date.dateOnly()).exec();
        insert.reset();
    }
    // Written even when no date changed, as the rule's text can change on its own; an empty text
    // is stored as NULL.
    db.prepare(R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = ?2 WHERE "ClaimID" = ?1)")
        .bind(1, static_cast<std::int64_t>(claimId))
        .bind(2, timeFrame.empty() ? std::optional<std::string>() : std::optional<std::string>(timeFrame))
        .exec();
    transaction.commit();
}

ClaimSchedule ReadClaimSchedule(qv::Database& db, long claimId) {
    qv::Statement query =
        db.prepare(R"(SELECT "dtmFirstClaimDate", "RecurringTimeFrame" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    query.bind(1, static_cast<std::int64_t>(claimId));
    // A missing claim is an error, while a claim without a first date is not: firstDate then stays
    // empty.
    if (!query.step()) gone();
    ClaimSchedule schedule;
    if (const auto first = query.getOptionalDate(0)) schedule.firstDate = first->dateOnly();
    schedule.timeFrame = query.getText(1);
    return schedule;
}

}  // namespace claims
