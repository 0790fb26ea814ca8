// Recurring claims: the schedule rows of [Recurring Claims] that are due, the copy of a source
// claim entered for one of them, and the schedule itself (a series of dates after the claim's
// first date of service). No windows: the dialogs of quorvia/claims/recurring show and ask.
// "Today" is the local date. Database errors are qv::DbError for the caller.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace claims {

inline constexpr const char* CustomSchedule = "Custom recurring schedule";

inline constexpr const char* RecurringBusy = "Another user is processing recurring claims.  Please try again later.";

// Runs work while this workstation holds the recurring-claims lock of [Record Lock Table], given
// up again on every path out of work. False, after the busy message, when another workstation
// holds it (or the lock could not be taken); work then does not run.
bool WithRecurringClaimsLock(const std::function<void()>& work);
// The start-up check, unless the profile's Defaults/CheckForRecurringOnStartup is 0: under the
// lock, showDue runs when a row is due. A database error is shown with "Quorvia: Check for
// recurring claims: " and skips the check.
void CheckRecurringClaimsAtStartup(qv::Database& db, const std::function<void()>& showDue);

// One schedule row not entered yet, as the due list shows it.
struct RecurringRow {
    std::string name;                               // "Last, First Middle"
    std::optional<qv::DateValue> originalDate;      // the source claim's first date of service
    qv::DateValue newDate;                          // the date the copy is due, its date of service
    long claimId = 0;
    long recurringId = 0;
    // The copy made for another row of the same claim and date, 0 when none: this row is then a
    // second one for a date entered already, never entered again.
    long enteredAs = 0;
};

// The rows not entered yet, due by today or all of them, by patient name, due date and source date.
std::vector<RecurringRow> LoadRecurringList(qv::Database& db, bool showAll);
// The number of rows due by today and not entered yet.
long CountDueRecurringClaims(qv::Database& db);

// What entering one schedule row came to: the new ClaimID, or a refusal to show (nothing written).
struct RecurringEntry {
    long newClaimId = 0;
    std::string refusal;
};
// Enters the copy of the row's source claim for the row's date, in one transaction: the claim row,
// its lines moved by the days between the source's first date of service and the row's date (or
// given the month from the row's date when the first line spans one month), with copyAdjustments
// the lines' contract adjustments dated on it, fresh billing state, totals, and this one row
// marked entered today. Without a source date the lines keep their dates. Refused when the row
// or another row of the same claim and date was entered already; on any error nothing stays.
RecurringEntry EnterRecurringClaim(qv::Database& db, long recurringId, bool copyAdjustments);

// Deletes one schedule row and sets the source claim's schedule text from what is left
// ("Custom recurring schedule", or none), in one transaction. False after the shown message.
bool DeleteRecurringEntry(qv::Database& db, long recurringId, long claimId);

// The dates of a schedule: the k-th is first + k x every units (k = 1, 2, ...), up to and with
// until. The unit's first character, letter case counting, chooses: "Y" years, "D" days, "W"
// weeks, anything else months; an every of 0 counts as 1. Month and year steps keep the day,
// pulled back to a shorter month's end. No first date or no until: no dates.
std::vector<qv::DateValue> ScheduleSeries(const std::optional<qv::DateValue>& first, int every, std::string_view unit,
                                          const std::optional<qv::DateValue>& until);
// "Recur every %d %s until %s", cut to 50 characters.
std::string ScheduleText(int every, std::string_view unit, std::string_view until);
// The rule a schedule text of that form holds; none for any other text (a custom schedule, a
// text cut short, an every outside 1 to 999, an Until that is no date).
struct ScheduleRule {
    int every = 1;
    std::string unit;
    qv::DateValue until;
};
std::optional<ScheduleRule> ParseScheduleText(std::string_view text);
// A schedule date as the dialogs show it: MM/DD/YYYY.
std::string ScheduleDateText(const qv::DateValue& date);
// A schedule date as typed, read as every date field reads it (ReadTypedDate).
std::optional<qv::DateValue> ParseScheduleDate(std::string_view text);

// A claim's stored schedule row: its date, and the copy entered for it (0: not entered yet).
struct ScheduleDate {
    qv::DateValue date;
    long newClaimId = 0;
    long recurringId = 0;
    bool entered() const { return newClaimId != 0; }
};
// The claim's rows by date, entered ones included. A row not entered of a date entered already is
// no date to come: it is left out here, for the due list to show.
std::vector<ScheduleDate> LoadSchedule(qv::Database& db, long claimId);

// What saving a list of dates not entered changes in a claim's schedule. A date entered already
// is never added; a row entered already is never touched.
struct ScheduleChange {
    std::vector<qv::DateValue> added;     // listed, with no row of that date
    std::vector<qv::DateValue> removed;   // dates of rows not entered yet that the list leaves out
    bool emptied = false;                 // no date not entered is left
    bool enteredListed = false;           // the claim has dates entered already: they stay in the list
};
ScheduleChange PlanScheduleChange(qv::Database& db, long claimId, const std::vector<qv::DateValue>& pending);
// Whether the change may be saved: one that removes dates needs the user's Yes to a question
// naming them (No is the default), which calls the list empty only when no entered date is left
// in it; any other may.
bool ConfirmScheduleChange(const ScheduleChange& change);
// Makes the change and stores the claim's schedule text (an empty text stores none), in one
// transaction. A row entered meanwhile stays; a date that has a row meanwhile is not added.
void SaveSchedule(qv::Database& db, long claimId, const ScheduleChange& change, const std::string& timeFrame);

// What the schedule commands read of a claim: its first date of service and its schedule text.
struct ClaimSchedule {
    std::optional<qv::DateValue> firstDate;
    std::string timeFrame;
};
// NoCurrentRecord when the claim is gone.
ClaimSchedule ReadClaimSchedule(qv::Database& db, long claimId);

}  // namespace claims
