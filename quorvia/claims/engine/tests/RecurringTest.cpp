// Recurring claims: the due list, the copy entered for a schedule row (one transaction), the
// schedule's series and save, and the lock that lets one workstation at a time run them.
#include "quorvia/claims/engine/Recurring.h"

#include "platform/db/DbError.h"
#include "platform/shell/ChildProcess.h"
#include "platform/testing/WaitForFile.h"
#include "platform/types/Currency.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <chrono>
#include <set>

namespace {

using claims::ScheduleDateText;
using qv::DateValue;

// The parse result is dereferenced unchecked, so pass only a valid MM/DD/YYYY date. Tests of
// unreadable dates call ParseScheduleDate themselves.
DateValue day(const char* mdy) { return *claims::ParseScheduleDate(mdy); }

class RecurringTest : public qvtest::BillingDatabaseTest {
protected:
    // Patient 10 sorts before patient 9 by name, so a list ordered by ID shows up as wrong. The
    // quote in O'Brien has to survive the statements that handle the name.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID")
                      VALUES (9, 'O''Brien', 'Ann', 0), (10, 'Adams', 'Bea', 0))");
    }

    // Every column that a copy must reset gets a telling value here, so a column carried over by
    // mistake is visible in the copy. A null firstDate stores NULL as the first claim date.
    long claim(long patient, const char* firstDate) {
        // A source that was exported, printed, answered by the payer and archived.
        db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "dtmFirstClaimDate", "Printed", "Paid",
                        "dtmPrinted", "RecurringTimeFrame", "ClaimStatus", "ClaimNote", "bReadyForExport",
                        "dtmExported", "dtmBillDate", "strBatchNumber", "strFileName", "ExportFunctionalGroupNum",
                        "ExportSubmissionNumber", "ClaimStatusReasonCode", "ChargesLocked", "bArchived")
                      VALUES (?1, 0, ?2, 'Printed', 'Paid', '2026-01-09', 'Recur every 1 Month(s) until 12/31/2026',
                        'Submitted', 'Keep this note', 0, '2026-01-08 10:00:00', '2026-01-08', '12', 'C0108.837', 7,
                        123456789, 'A1', 1, 1))")
            .bind(1, static_cast<std::int64_t>(patient))
            .bind(2, firstDate ? std::optional<DateValue>(day(firstDate)) : std::nullopt)
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // The claim must exist, since the line takes its patient from it. CurrencyCol3 receives the
    // contract part, CurrencyCol1 the other payments, and AmountPaid their sum: 20.00 and 30.00
    // give 50.00. Every line gets the same LineItemGUID, so a copy that kept its source's GUID can
    // be recognised.
    long line(long claimId, const char* from, const char* to, const char* charge, const char* contract = "0",
              const char* paid = "0") {
        db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Charges",
                        "CurrencyCol3", "CurrencyCol1", "AmountPaid", "TextCol1", "ResponsibleParty", "LineItemGUID")
                      VALUES (?1, (SELECT "PatientID" FROM "Claim Form Table" WHERE "ClaimID" = ?1), ?2, ?3, ?4, ?5,
                        ?6, ?7, 'CHK 1', 2, '{00000000-0000-0000-0000-00000000000A}'))")
            .bind(1, static_cast<std::int64_t>(claimId))
            .bind(2, day(from))
            .bind(3, day(to))
            .bind(4, qv::parseCurrency(charge))
            .bind(5, qv::parseCurrency(contract))
            .bind(6, qv::parseCurrency(paid))
            .bind(7, qv::parseCurrency(contract) + qv::parseCurrency(paid))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // The claim and patient IDs are read from the line, so an unknown lineId inserts nothing. The
    // line's own totals are not changed: pass matching amounts to line() when a test depends on
    // them.
    void payment(long lineId, const char* kind, const char* amount) {
        db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID",
                        "PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1")
                      SELECT "BillingItemID", "ClaimID", "PatientID", ?2, 'Adjustment', ?3, '2026-01-10', 'O''Ref'
                      FROM "Billing Item Table" WHERE "BillingItemID" = ?1)")
            .bind(1, static_cast<std::int64_t>(lineId))
            .bind(2, kind)
            .bind(3, qv::parseCurrency(amount))
            .exec();
    }
    // An entered value of 0 means the date is still to be entered; any other value stands for the
    // ID of the claim made for it. Nothing here checks for a second row of the same date, which
    // several tests rely on.
    long schedule(long claimId, const DateValue& date, long entered = 0) {
        db.prepare(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, ?3))")
            .bind(1, static_cast<std::int64_t>(claimId))
            .bind(2, date)
            .bind(3, static_cast<std::int64_t>(entered))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // Enters the claim's row of the target date, scheduled first when it has none.
    long enter(long claimId, const char* target, bool adjustments) {
        // Only a row not entered yet is looked up. For a date already entered this would schedule
        // another row, and the entry of that row is then refused.
        qv::Statement row = db.prepare(R"(SELECT "RecurringID" FROM "Recurring Claims"
                                          WHERE "ClaimFID" = ?1 AND "dtmDateToEnter" = ?2 AND "ClaimNewFID" = 0)");
        row.bind(1, static_cast<std::int64_t>(claimId)).bind(2, day(target));
        const long id = row.step() ? static_cast<long>(row.getInt64(0)) : schedule(claimId, day(target));
        const claims::RecurringEntry entry = claims::EnterRecurringClaim(db, id, adjustments);
        // A refusal fails the test but does not stop it, because a fatal assertion cannot be used
        // in a function that returns a value.
        EXPECT_EQ(entry.refusal, "");
        return entry.newClaimId;
    }
    // Every row of the claim, as RecurringID:date:ClaimNewFID:dtmEnteredDate.
    std::string rows(long claimId) {
        std::string all;
        // In SQL, joining NULL to a text gives NULL, so without the coalesce a row with no entered
        // date would lose its whole text.
        qv::Statement query = db.prepare(R"(SELECT "RecurringID" || ':' || "dtmDateToEnter" || ':' || "ClaimNewFID" || ':' ||
                                               coalesce("dtmEnteredDate", '-') FROM "Recurring Claims"
                                            WHERE "ClaimFID" = ?1 ORDER BY "RecurringID")");
        query.bind(1, static_cast<std::int64_t>(claimId));
        while (query.step()) all += (all.empty() ? "" : " ") + query.getText(0);
        return all;
    }
    std::string lineDates(long claimId) {
        std::string all;
        // Ordering by ID gives the lines in the order they were inserted, so the expected texts
        // can list them in the order of the test's line() calls.
        qv::Statement query = db.prepare(
            R"(SELECT "FromDate", "ToDate" FROM "Billing Item Table" WHERE "ClaimID" = ?1 ORDER BY "BillingItemID")");
        query.bind(1, static_cast<std::int64_t>(claimId));
        while (query.step()) {
            all += (all.empty() ? "" : " ") + ScheduleDateText(query.getDate(0)) + "-" + ScheduleDateText(query.getDate(1));
        }
        return all;
    }
    // A column name cannot be a bound parameter, so it is put into the statement as text. Pass
    // only names written in the tests. Where NULL must be told from an empty text, a test writes
    // its own query with coalesce.
    std::string claimColumn(long claimId, const char* column) {
        return scalar("SELECT \"" + std::string(column) + "\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = " +
                      std::to_string(claimId));
    }
};

TEST_F(RecurringTest, TheCopyIsMovedByTheDaysBetweenTheDates) {
    // From 01/05 to 02/05 is 31 days, and each line moves by that distance: 01/07-01/08 becomes
    // 02/07-02/08. The length of a line and its distance from the first line are kept.
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "40.00");
    line(source, "01/07/2026", "01/08/2026", "10.00");
    schedule(source, day("02/05/2026"));
    const long copy = enter(source, "02/05/2026", false);
    EXPECT_EQ(lineDates(copy), "02/05/2026-02/05/2026 02/07/2026-02/08/2026");
    EXPECT_EQ(claimColumn(copy, "dtmFirstClaimDate"), "2026-02-05");
    // The entry must write to the copy alone; the source keeps its dates.
    EXPECT_EQ(lineDates(source), "01/05/2026-01/05/2026 01/07/2026-01/08/2026");
}

// When the first line spans one whole month, lines are not moved by days. Each gets the target
// date as its start and the day before the same day of the next month as its end.
TEST_F(RecurringTest, AFirstLineOfOneMonthGivesEveryLineTheNewMonth) {
    const long source = claim(9, "01/01/2026");
    line(source, "01/01/2026", "01/31/2026", "100.00");
    // This short line tells the two rules apart. Moved by the 59 days from 01/01 to 03/01 it would
    // become 03/10-03/12; under the month rule it becomes 03/01-03/31 like the first.
    line(source, "01/10/2026", "01/12/2026", "5.00");
    const long copy = enter(source, "03/01/2026", false);
    EXPECT_EQ(lineDates(copy), "03/01/2026-03/31/2026 03/01/2026-03/31/2026");
    // One month after 01/31 is cut to the end of February, 02/28, and the day before that is
    // 02/27. A move by 30 days would have ended the first line on 03/02 instead.
    const long february = enter(source, "01/31/2026", false);
    EXPECT_EQ(lineDates(february), "01/31/2026-02/27/2026 01/31/2026-02/27/2026");
}

TEST_F(RecurringTest, ContractAdjustmentsAreCopiedOnlyWhenAsked) {
    // The amounts are the stored ten-thousandths as text: 200000 is 20.00 and 1200000 is 120.00.
    struct Case {
        bool adjustments;
        const char* contract;
        const char* paid;
        const char* balance;
        const char* copiedPayments;
    };
    // With adjustments the copy keeps the 20.00 contract part, so 120.00 leaves a balance of
    // 100.00. Without them nothing counts as paid and the balance is the full 120.00. The
    // insurance payment of 30.00 is left behind in both cases.
    for (const Case c : {Case{true, "200000", "200000", "1000000", "1"}, Case{false, "0", "0", "1200000", "0"}}) {
        const long source = claim(9, "01/05/2026");
        const long sourceLine = line(source, "01/05/2026", "01/05/2026", "120.00", "20.00", "30.00");
        payment(sourceLine, "Contract Adj", "20.00");
        payment(sourceLine, "Insurance", "30.00");
        const long copy = enter(source, "02/05/2026", c.adjustments);
        const std::string where = " FROM \"Billing Item Table\" WHERE \"ClaimID\" = " + std::to_string(copy);
        EXPECT_EQ(scalar("SELECT \"CurrencyCol3\"" + where), c.contract);
        EXPECT_EQ(scalar("SELECT \"AmountPaid\"" + where), c.paid);
        // CurrencyCol1, the check text and the responsible party are reset whichever way the
        // adjustments go: they belong to the payments of the source.
        EXPECT_EQ(scalar("SELECT \"CurrencyCol1\"" + where), "0");
        EXPECT_EQ(scalar("SELECT coalesce(\"TextCol1\", 'null')" + where), "null");
        EXPECT_EQ(scalar("SELECT \"ResponsibleParty\"" + where), "1");
        EXPECT_EQ(claimColumn(copy, "BalanceDue"), c.balance);
        const std::string payments = " FROM \"Billing Item Payments Table\" WHERE \"ClaimFID\" = " + std::to_string(copy);
        EXPECT_EQ(scalar("SELECT count(*)" + payments), c.copiedPayments);
        if (c.adjustments) {
            // The copied payment takes the target date, not the 2026-01-10 of its source. The two
            // closing 1s are comparisons: the payment must point to the copied line by its ID and
            // also carry that line's new GUID. O'Ref shows that a quote in a reference survives
            // the copy.
            EXPECT_EQ(scalar("SELECT \"PaymentClass\" || '|' || \"PaymentDate\" || '|' || \"PaymentAmount\" || '|' || "
                             "\"PaymentRef1\" || '|' || (\"BillingItemFID\" = (SELECT \"BillingItemID\"" + where +
                             ")) || '|' || (\"BillingItemGUID\" = (SELECT \"LineItemGUID\"" + where + "))" + payments),
                      "Contract Adj|2026-02-05|200000|O'Ref|1|1");
        }
    }
}

// The source's claim row is inserted without totals, so the totals expected here can only come
// from the copied lines: 40.00 and 60.00 make 1000000. The 15.00 paid on the first line is not
// carried over.
TEST_F(RecurringTest, TheCopyStartsUnbilledWithTotalsOfItsLinesAndKeepsTheRest) {
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "40.00", "0", "15.00");
    line(source, "01/05/2026", "01/05/2026", "60.00");
    const long copy = enter(source, "02/05/2026", false);
    // The last two pairs are the counterpart of the resets: columns that do not describe billing,
    // such as the note and the patient, must come over unchanged.
    const char* expected[][2] = {
        {"TotalCharge", "1000000"},       {"AmountPaid", "0"},         {"BalanceDue", "1000000"},
        {"Printed", "Not Printed"},       {"Paid", "Not Paid"},        {"bReadyForExport", "1"},
        {"dtmPrinted", ""},               {"RecurringTimeFrame", ""},  {"ClaimStatus", "Unbilled"},
        {"dtmExported", ""},              {"dtmBillDate", ""},         {"strBatchNumber", ""},
        {"strFileName", ""},              {"ExportFunctionalGroupNum", ""}, {"ExportSubmissionNumber", ""},
        {"ClaimStatusReasonCode", ""},    {"ChargesLocked", "0"},      {"bArchived", "0"},
        {"ClaimNote", "Keep this note"},  {"PatientID", "9"},
    };
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(claimColumn(copy, column), value) << column;
    }
    // Resetting the copy must not reach back to the claim it was made from.
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Printed", "Printed"}, {"ClaimStatus", "Submitted"}, {"ExportSubmissionNumber", "123456789"}}) {
        EXPECT_EQ(claimColumn(source, column), value) << "the source keeps " << column;
    }
}

// A SQL sum over no rows is NULL, not zero. The copy must still hold 0 in its totals, even when
// adjustments are asked for and there is no line to take them from.
TEST_F(RecurringTest, AClaimWithoutLinesTotalsZero) {
    const long source = claim(9, "01/05/2026");
    const long copy = enter(source, "02/05/2026", true);
    for (const char* column : {"TotalCharge", "AmountPaid", "BalanceDue"}) {
        EXPECT_EQ(claimColumn(copy, column), "0");
    }
}

TEST_F(RecurringTest, TwoDatesOfOneSourceGiveTwoClaimsAndMarkTheirRows) {
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "40.00");
    const long first = schedule(source, day("02/05/2026"));
    const long second = schedule(source, day("03/05/2026"));
    // Both rows exist already, so enter() finds them by date and adds none; the row IDs kept above
    // are the ones being marked.
    const long a = enter(source, "02/05/2026", false);
    const long b = enter(source, "03/05/2026", false);
    EXPECT_NE(a, b);
    // A set drops repeats, so a size of two proves that the copies have different GUIDs. The check
    // after it proves that neither is the GUID of the source line.
    std::set<std::string> guids;
    for (long copy : {a, b}) {
        guids.insert(scalar("SELECT \"LineItemGUID\" FROM \"Billing Item Table\" WHERE \"ClaimID\" = " + std::to_string(copy)));
    }
    EXPECT_EQ(guids.size(), 2u);
    EXPECT_EQ(guids.count("{00000000-0000-0000-0000-00000000000A}"), 0u);
    const std::string today = DateValue::today().toIsoDate();
    // The row is marked with the ID of its new claim and the day of entry, which is today and not
    // the scheduled date.
    EXPECT_EQ(scalar("SELECT \"ClaimNewFID\" || '|' || \"dtmEnteredDate\" FROM \"Recurring Claims\" WHERE \"RecurringID\" = " +
                     std::to_string(first)),
              std::to_string(a) + "|" + today);
    EXPECT_EQ(scalar("SELECT \"ClaimNewFID\" FROM \"Recurring Claims\" WHERE \"RecurringID\" = " + std::to_string(second)),
              std::to_string(b));
}

// Two rows of one date, as an older save could leave them: the entry marks the one row it
// entered, and the second is refused, named, and left as it is, whatever the list shows of it.
TEST_F(RecurringTest, AnEnteredDateIsNeverEnteredAgainWhateverRowsTheTableHolds) {
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "250.00");
    const long first = schedule(source, day("02/05/2026"));
    const long second = schedule(source, day("02/05/2026"));
    const long later = schedule(source, day("03/05/2026"));
    // The row is entered directly by its ID, because enter() looks rows up by date and could not
    // tell these two apart.
    const claims::RecurringEntry entered = claims::EnterRecurringClaim(db, first, false);
    ASSERT_EQ(entered.refusal, "");
    const std::string today = DateValue::today().toIsoDate();
    // Only the first row gets a claim ID and a date of entry. The second row of the same date
    // stays at 0 with no date, as does the later one.
    const std::string afterEntry = std::to_string(first) + ":2026-02-05:" + std::to_string(entered.newClaimId) + ":" +
                                   today + " " + std::to_string(second) + ":2026-02-05:0:- " + std::to_string(later) +
                                   ":2026-03-05:0:-";
    EXPECT_EQ(rows(source), afterEntry);

    // The true argument includes dates still to come. The leftover row stays in the list, but its
    // enteredAs names the claim that its date already has; 0 means that the date is still free.
    const auto listed = claims::LoadRecurringList(db, true);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].recurringId, second);
    EXPECT_EQ(listed[0].enteredAs, entered.newClaimId);
    EXPECT_EQ(listed[1].enteredAs, 0);

    // This variable has the name of the namespace. The claims:: calls below still compile, because
    // a name before :: is looked up among namespaces and types only.
    const int claims = count("Claim Form Table");
    const std::string named = "Claim ID " + std::to_string(source) + ": its recurring claim of 02/05/2026 was entered "
                              "already, as Claim ID " + std::to_string(entered.newClaimId) + ".";
    // Both rows are refused with the same opening text: the one left over, because its date has a
    // copy, and the first, because it is the row that was entered. A refusal is a returned text
    // with a claim ID of 0, not an exception.
    for (const long row : {second, first}) {
        const claims::RecurringEntry again = claims::EnterRecurringClaim(db, row, false);
        EXPECT_EQ(again.newClaimId, 0) << row;
        // Finding the text at position 0 makes this a check of the beginning only, so the advice
        // that follows may differ.
        EXPECT_EQ(again.refusal.rfind(named, 0), 0u) << again.refusal;
    }
    EXPECT_NE(claims::EnterRecurringClaim(db, second, false).refusal.find("Delete Selected Entries"), std::string::npos);
    // The refused calls must neither create a claim nor change a row, so the claim count and the
    // row text are compared with those taken before.
    EXPECT_EQ(count("Claim Form Table"), claims);
    EXPECT_EQ(rows(source), afterEntry);
    // Nor does the schedule list it as a date to come.
    std::string schedule;
    // The two rows of 02/05 come back as one date, and the entered one wins. From here on the
    // local text hides the schedule() helper.
    for (const claims::ScheduleDate& row : claims::LoadSchedule(db, source))
        schedule += ScheduleDateText(row.date) + (row.entered() ? "* " : " ");
    EXPECT_EQ(schedule, "02/05/2026* 03/05/2026 ");
}

// Two copies recorded for one date, as older data can hold: a row left of that date names the
// first copy by its row, and another date's copy counts for nothing.
TEST_F(RecurringTest, ARowOfADateEnteredTwiceNamesTheFirstCopy) {
    const long source = claim(9, "01/05/2026");
    // 702 is recorded before 701, so the first row and the lowest claim ID disagree. The expected
    // 702 shows that the row decides. No claims with these numbers exist; they are only recorded
    // in the rows.
    schedule(source, day("02/05/2026"), 702);
    schedule(source, day("02/05/2026"), 701);
    const long pending = schedule(source, day("02/05/2026"));
    const long later = schedule(source, day("03/05/2026"));
    // This row is entered, so it is not listed, and its 703 must not appear as the copy of another
    // date.
    schedule(source, day("04/05/2026"), 703);
    const auto listed = claims::LoadRecurringList(db, true);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].recurringId, pending);
    EXPECT_EQ(listed[0].enteredAs, 702);
    EXPECT_EQ(listed[1].recurringId, later);
    EXPECT_EQ(listed[1].enteredAs, 0);
}

// The entry is all or nothing. If the claim, line and payment stayed after the schedule row failed
// to be marked, the date would still look open and a second try would bill it twice.
TEST_F(RecurringTest, AFailureAtTheLastStepLeavesNothing) {
    const long source = claim(9, "01/05/2026");
    const long sourceLine = line(source, "01/05/2026", "01/05/2026", "40.00", "20.00");
    payment(sourceLine, "Contract Adj", "20.00");
    schedule(source, day("02/05/2026"));
    // The trigger refuses any update of a schedule row, which is how an entry marks it. Inserting
    // and reading rows still work, so the test's own helpers are not affected.
    db.execute(R"(CREATE TRIGGER refuse BEFORE UPDATE ON "Recurring Claims" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    const std::string before = scalar(R"(SELECT (SELECT count(*) FROM "Claim Form Table") || '|' ||
        (SELECT count(*) FROM "Billing Item Table") || '|' || (SELECT count(*) FROM "Billing Item Payments Table"))");
    EXPECT_THROW(enter(source, "02/05/2026", true), qv::DbError);
    EXPECT_EQ(scalar(R"(SELECT (SELECT count(*) FROM "Claim Form Table") || '|' ||
        (SELECT count(*) FROM "Billing Item Table") || '|' || (SELECT count(*) FROM "Billing Item Payments Table"))"),
              before);
    // With the trigger gone the same row can be entered, so the failure left no transaction open
    // and no mark. The final count of 0 shows that no other row was needed.
    db.execute("DROP TRIGGER refuse");
    EXPECT_GT(enter(source, "02/05/2026", true), source);
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Recurring Claims" WHERE "ClaimNewFID" = 0)"), "0");
}

// An ID with no row throws, unlike a date already entered, which is refused by text. Neither
// leaves a claim behind.
TEST_F(RecurringTest, AMissingRowIsAnError) {
    EXPECT_THROW(claims::EnterRecurringClaim(db, 999, false), qv::DbError);
    EXPECT_EQ(count("Claim Form Table"), 0);
}

TEST_F(RecurringTest, TheListShowsRowsNotEnteredDueOrAllByName) {
    const DateValue today = DateValue::today();
    const long obrien = claim(9, "01/05/2026");
    const long adams = claim(10, nullptr);
    // Today is inserted before the earlier date, so the expected order, by name and then by date,
    // cannot come from the order of insertion. Today counts as due; tomorrow does not.
    schedule(obrien, today);
    schedule(obrien, today.addDays(-3));
    schedule(obrien, today.addDays(1));
    schedule(adams, today.addDays(-1));
    schedule(adams, today.addDays(-10), obrien);   // entered already
    const auto due = claims::LoadRecurringList(db, false);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].name, "Adams, Bea");
    // The Adams claim has no first claim date, and the list must give an empty date for it rather
    // than drop the row.
    EXPECT_FALSE(due[0].originalDate);
    EXPECT_EQ(due[1].name, "O'Brien, Ann");
    EXPECT_EQ(due[1].newDate, today.addDays(-3));
    EXPECT_EQ(due[1].originalDate, day("01/05/2026"));
    EXPECT_EQ(due[2].newDate, today);
    EXPECT_EQ(due[2].claimId, obrien);
    // Asking for all rows adds only tomorrow's. The row entered already is in neither list.
    EXPECT_EQ(claims::LoadRecurringList(db, true).size(), 4u);
    // The count must follow the same rule as the due list: it decides whether that list is shown
    // at start-up.
    EXPECT_EQ(claims::CountDueRecurringClaims(db), 3);
}

// The due list names the patient as every list does: with the middle initial.
TEST_F(RecurringTest, TheListNamesThePatientWithTheMiddleInitial) {
    db.execute(R"(UPDATE "Patient Table" SET "PatientMI" = 'M' WHERE "PatientID" = 9)");
    schedule(claim(9, "01/05/2026"), DateValue::today());
    const auto due = claims::LoadRecurringList(db, false);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].name, "O'Brien, Ann M");
}

// The claim starts with the text of a monthly rule. Once a date is deleted the rows no longer
// follow that rule, so the text becomes the custom one. With the last row gone the claim has no
// schedule and the text becomes NULL.
TEST_F(RecurringTest, DeletingEntriesLeavesTheCustomTextOnlyWhileRowsRemain) {
    const long source = claim(9, "01/05/2026");
    const long first = schedule(source, day("02/05/2026"));
    const long second = schedule(source, day("03/05/2026"));
    EXPECT_TRUE(claims::DeleteRecurringEntry(db, first, source));
    EXPECT_EQ(claimColumn(source, "RecurringTimeFrame"), "Custom recurring schedule");
    EXPECT_TRUE(claims::DeleteRecurringEntry(db, second, source));
    // No claim is named because the test has only one. The coalesce tells NULL from an empty text.
    EXPECT_EQ(scalar("SELECT coalesce(\"RecurringTimeFrame\", 'null') FROM \"Claim Form Table\""), "null");
    EXPECT_EQ(count("Recurring Claims"), 0);
}

// The inputs are as typed, so unreadable dates can be cases too. The expected dates are joined by
// spaces, and an empty text means no dates.
struct SeriesCase {
    const char* first;
    int every;
    const char* unit;
    const char* until;
    const char* dates;
};

class ScheduleSeriesCases : public ::testing::TestWithParam<SeriesCase> {};

// Each date is the first date plus a multiple of the step, not the previous date plus one step.
// From 01/31 the series goes to 02/28 and back to 03/31; stepping from 02/28 would stay on the
// 28th. The first date itself is not part of the series.
TEST_P(ScheduleSeriesCases, CountsEachDateFromTheFirst) {
    const SeriesCase& c = GetParam();
    std::string all;
    for (const DateValue& date :
         claims::ScheduleSeries(claims::ParseScheduleDate(c.first), c.every, c.unit, claims::ParseScheduleDate(c.until))) {
        all += (all.empty() ? "" : " ") + ScheduleDateText(date);
    }
    EXPECT_EQ(all, c.dates);
}

// The end date is included when the series lands on it. A unit that is not recognised, such as
// weeks or an empty text, counts as months, and a step of 0 counts as 1. A missing or impossible
// date, such as 02/30, gives no series. The last case must stop at 12/31/9999 instead of stepping
// into year 10000.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScheduleSeriesCases,
    ::testing::Values(
        SeriesCase{"01/31/2026", 1, "Month(s)", "06/30/2026", "02/28/2026 03/31/2026 04/30/2026 05/31/2026 06/30/2026"},
        SeriesCase{"03/01/2026", 2, "Week(s)", "03/29/2026", "03/15/2026 03/29/2026"},
        SeriesCase{"02/29/2024", 1, "Year(s)", "03/01/2028", "02/28/2025 02/28/2026 02/28/2027 02/29/2028"},
        SeriesCase{"01/01/2026", 10, "Days(s)", "01/31/2026", "01/11/2026 01/21/2026 01/31/2026"},
        SeriesCase{"01/15/2026", 1, "weeks", "03/20/2026", "02/15/2026 03/15/2026"},
        SeriesCase{"01/15/2026", 0, "Month(s)", "03/15/2026", "02/15/2026 03/15/2026"},
        SeriesCase{"01/15/2026", 1, "", "02/15/2026", "02/15/2026"},
        SeriesCase{"01/15/2026", 1, "Month(s)", "", ""},
        SeriesCase{"01/15/2026", 1, "Month(s)", "not a date", ""},
        SeriesCase{"01/15/2026", 1, "Month(s)", "02/30/2026", ""},
        SeriesCase{"", 1, "Month(s)", "02/15/2026", ""},
        SeriesCase{"01/15/2026", 1, "Month(s)", "01/15/2026", ""},
        SeriesCase{"12/31/9998", 1, "Year(s)", "12/31/9999", "12/31/9999"}));

// The first text has 39 characters and stays whole. The second is cut inside the word until and so
// loses its end date; the parser below gives no rule for such a text.
TEST(ScheduleTexts, RuleTextIsCutToFiftyCharacters) {
    EXPECT_EQ(claims::ScheduleText(1, "Month(s)", "12/31/2026"), "Recur every 1 Month(s) until 12/31/2026");
    EXPECT_EQ(claims::ScheduleText(999, "Month(s) and a long unit text", "12/31/2026"),
              "Recur every 999 Month(s) and a long unit text unti");
}

// The parts are joined with a bar, so one comparison covers the step, the unit and the end date.
struct RuleCase {
    const char* text;
    const char* rule;   // every|unit|until, or "" for none
};

class ScheduleTextRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ScheduleTextRules, GiveBackTheRuleTheTextWasMadeOf) {
    const auto rule = claims::ParseScheduleText(GetParam().text);
    EXPECT_EQ(rule ? std::to_string(rule->every) + "|" + rule->unit + "|" + ScheduleDateText(rule->until) : "",
              GetParam().rule);
}

// The last until separates the unit from the date, so a unit may contain the word itself. The step
// must be from 1 to 999 and the date must exist. A custom, cut or empty text gives no rule, and
// the caller has to handle that.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScheduleTextRules,
    ::testing::Values(RuleCase{"Recur every 1 Month(s) until 12/31/2026", "1|Month(s)|12/31/2026"},
                      RuleCase{"Recur every 999 Days(s) until 01/05/2027", "999|Days(s)|01/05/2027"},
                      RuleCase{"Recur every 2 weeks until now until 03/29/2026", "2|weeks until now|03/29/2026"},
                      RuleCase{"Custom recurring schedule", ""}, RuleCase{"", ""},
                      RuleCase{"Recur every 999 Month(s) and a long unit text unti", ""},
                      RuleCase{"Recur every 0 Month(s) until 12/31/2026", ""},
                      RuleCase{"Recur every 1000 Month(s) until 12/31/2026", ""},
                      RuleCase{"Recur every 1 Month(s) until 02/30/2026", ""}));

// The way back works only for a text that fits into the fifty characters, as this one does.
TEST(ScheduleTexts, ARuleReadsBackFromTheTextItMakes) {
    const std::string text = claims::ScheduleText(3, "Week(s)", "06/01/2027");
    const auto rule = claims::ParseScheduleText(text);
    ASSERT_TRUE(rule) << text;
    EXPECT_EQ(claims::ScheduleText(rule->every, rule->unit, ScheduleDateText(rule->until)), text);
}

// A claim whose January was entered, with February to June to come, given another list.
struct ChangeCase {
    const char* name;
    std::vector<const char*> listed;
    const char* added;
    const char* removed;
    bool emptied;
};

// The fixture is a test class already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class ScheduleChanges : public RecurringTest, public ::testing::WithParamInterface<ChangeCase> {};

std::string joinedDates(const std::vector<DateValue>& dates) {
    std::string all;
    for (const DateValue& date : dates) all += (all.empty() ? "" : " ") + ScheduleDateText(date);
    return all;
}

// The plan is compared first and the stored rows after the save, so a wrong plan and a wrong save
// can be told apart. Each case starts from the same rows: January entered, February to June open,
// and one more open row for January.
TEST_P(ScheduleChanges, NeverAddAnEnteredDateNorTouchAnEnteredRow) {
    const ChangeCase& c = GetParam();
    const long source = claim(9, "12/01/2026");
    // January has to be entered before its second row is added, so that the entry marks this first
    // row.
    const long january = schedule(source, day("01/01/2027"));
    const claims::RecurringEntry entry = claims::EnterRecurringClaim(db, january, false);
    for (const char* month : {"02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027", "06/01/2027"})
        schedule(source, day(month));
    // A second row of the entered date is left for the due list.
    const long second = schedule(source, day("01/01/2027"));
    std::vector<DateValue> listed;
    for (const char* date : c.listed) listed.push_back(day(date));
    // The open second row of January must not show up as removed: its date is entered, so the plan
    // leaves it alone.
    const claims::ScheduleChange change = claims::PlanScheduleChange(db, source, listed);
    EXPECT_EQ(joinedDates(change.added), c.added);
    EXPECT_EQ(joinedDates(change.removed), c.removed);
    EXPECT_EQ(change.emptied, c.emptied);
    // This is true in every case, also where the list passed in leaves January out. It follows
    // from the claim having an entered date, not from the caller listing it.
    EXPECT_TRUE(change.enteredListed);

    // Read before the save and compared after it. Only January has a claim ID, so the query gives
    // one row.
    const std::string entered = scalar(R"(SELECT "RecurringID" || ' ' || "ClaimNewFID" || ' ' || "dtmEnteredDate"
                                          FROM "Recurring Claims" WHERE "ClaimNewFID" <> 0)");
    // February and March are in every list but the empty one. Comparing row IDs catches a save
    // that deletes all rows and inserts them again, which would leave the same dates under new
    // IDs.
    const std::string keptRows = R"(SELECT group_concat("RecurringID") FROM "Recurring Claims" WHERE "ClaimNewFID" = 0
                                    AND "dtmDateToEnter" IN ('2027-02-01', '2027-03-01'))";
    const std::string kept = scalar(keptRows);
    claims::SaveSchedule(db, source, change, "Custom recurring schedule");
    EXPECT_EQ(entered, std::to_string(january) + " " + std::to_string(entry.newClaimId) + " " +
                           DateValue::today().toIsoDate());
    EXPECT_EQ(scalar(R"(SELECT "RecurringID" || ' ' || "ClaimNewFID" || ' ' || "dtmEnteredDate"
                        FROM "Recurring Claims" WHERE "ClaimNewFID" <> 0)"),
              entered);
    EXPECT_EQ(scalar("SELECT \"ClaimNewFID\" FROM \"Recurring Claims\" WHERE \"RecurringID\" = " + std::to_string(second)),
              "0");
    // A date kept keeps its row.
    if (!c.emptied) {
        EXPECT_EQ(scalar(keptRows), kept);
    }
    std::string stored;
    for (const claims::ScheduleDate& row : claims::LoadSchedule(db, source))
        stored += (stored.empty() ? "" : " ") + ScheduleDateText(row.date) + (row.entered() ? "*" : "");
    // January once, entered, and each other date listed once.
    std::set<std::string> later(c.listed.begin(), c.listed.end());
    later.erase("01/01/2027");
    std::string expected = "01/01/2027*";
    for (const std::string& date : later) expected += " " + date;
    EXPECT_EQ(stored, expected);
    // The text passed to the save is stored as given, even when no open date is left.
    EXPECT_EQ(claimColumn(source, "RecurringTimeFrame"), "Custom recurring schedule");
}

// In the shortened case the list ends in April, so May and June are removed. The case that lists
// January again and June twice must add nothing: neither an entered date nor a repeated one gets a
// new row. The names become parts of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScheduleChanges,
    ::testing::Values(
        ChangeCase{"Unchanged", {"02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027", "06/01/2027"}, "", "", false},
        ChangeCase{"Shortened", {"02/01/2027", "03/01/2027", "04/01/2027"}, "", "05/01/2027 06/01/2027", false},
        ChangeCase{"Lengthened",
                   {"02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027", "06/01/2027", "07/01/2027", "08/01/2027"},
                   "07/01/2027 08/01/2027", "", false},
        ChangeCase{"EnteredDateListedAgain", {"01/01/2027", "02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027",
                                              "06/01/2027", "06/01/2027"}, "", "", false},
        ChangeCase{"Emptied", {}, "", "02/01/2027 03/01/2027 04/01/2027 05/01/2027 06/01/2027", true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(RecurringTest, RemovingDatesAsksNamingThemAndNoKeepsThem) {
    claims::ScheduleChange change;
    // Only removing dates needs a question. An empty change and one that only adds are confirmed
    // at once, with no message shown.
    EXPECT_TRUE(claims::ConfirmScheduleChange(change));
    change.added = {day("07/01/2027")};
    EXPECT_TRUE(claims::ConfirmScheduleChange(change));
    EXPECT_TRUE(shown().empty());
    change.removed = {day("05/01/2027"), day("06/01/2027")};
    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    sandbox.queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(claims::ConfirmScheduleChange(change));
    sandbox.queueAnswer(qv::MessageAnswer::Yes);
    EXPECT_TRUE(claims::ConfirmScheduleChange(change));
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].text, "Saving this list removes the 2 dates of this claim's recurring schedule that are not "
                               "entered yet (05/01/2027, 06/01/2027).\n\nRemove them?");
    EXPECT_EQ(shown()[0].defaultButton, 1);
    // Many dates: the first are named and the rest counted.
    change = {};
    // The 30 dates run from 01/02 to 01/31. The first 24, up to 01/25, are named and the other 6
    // are only counted, which keeps the message to a readable length.
    for (int k = 1; k <= 30; ++k) change.removed.push_back(day("01/01/2027").addDays(k));
    change.emptied = true;
    sandbox.queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(claims::ConfirmScheduleChange(change));
    EXPECT_EQ(shown().back().text.rfind("The list is empty: saving it removes the 30 dates of this claim's recurring "
                                        "schedule that are not entered yet (01/02/2027, 01/03/2027, ", 0),
              0u);
    EXPECT_NE(shown().back().text.find("01/25/2027 and 6 more).\n\nRemove the whole schedule?"), std::string::npos)
        << shown().back().text;
    // Dates entered already stay listed: the list is not empty, only nothing in it is left to enter.
    change = {};
    change.removed = {day("05/01/2027")};
    change.emptied = true;
    // This flag changes the opening of the message although emptied is set as well, since the user
    // still sees entered dates in the list. A single date also switches the wording to the
    // singular.
    change.enteredListed = true;
    sandbox.queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(claims::ConfirmScheduleChange(change));
    EXPECT_EQ(shown().back().text, "Every date left in the list was entered already: saving it removes the 1 date of "
                                   "this claim's recurring schedule that is not entered yet (05/01/2027).\n\nRemove it?");
}

TEST_F(RecurringTest, AFailingSaveKeepsTheRowsAndTheText) {
    const long source = claim(9, "01/05/2026");
    // This date counts as entered, as claim 77, so the plan may not remove it; only 03/05 is open
    // and missing from the new list.
    schedule(source, day("02/05/2026"), 77);
    schedule(source, day("03/05/2026"));
    const long other = claim(10, "01/05/2026");
    schedule(other, day("03/05/2026"));
    // Dates are stored as year-month-day text, so comparing texts compares dates. 05/15 can be
    // inserted and 07/05 is refused, so the save fails with part of its work possible.
    db.execute(R"(CREATE TRIGGER refuse BEFORE INSERT ON "Recurring Claims" WHEN NEW."dtmDateToEnter" > '2026-06-01'
                  BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    const claims::ScheduleChange change = claims::PlanScheduleChange(db, source, {day("05/15/2026"), day("07/05/2026")});
    EXPECT_EQ(joinedDates(change.removed), "03/05/2026");
    EXPECT_THROW(claims::SaveSchedule(db, source, change, "Custom recurring schedule"), qv::DbError);
    // Both rows are back, including 03/05 that the plan removes, and the claim keeps its old rule
    // text: rows and text are saved together or not at all.
    EXPECT_EQ(claims::LoadSchedule(db, source).size(), 2u);
    EXPECT_EQ(claimColumn(source, "RecurringTimeFrame"), "Recur every 1 Month(s) until 12/31/2026");
    // The other claim has a row on the same 03/05, which would be lost if the removal went by date
    // alone.
    EXPECT_EQ(claims::LoadSchedule(db, other).size(), 1u);
}

// Another workstation, on its own connection to the same file, schedules and enters dates after this
// one planned its list and before it saves: no date gets a second row, and no entered row goes.
TEST_F(RecurringTest, ASaveKeepsWhatAnotherWorkstationDidAfterThePlan) {
    const long source = claim(9, "01/05/2026");
    const long february = schedule(source, day("02/05/2026"));
    schedule(source, day("03/05/2026"));
    // The list drops February and adds April and May.
    const claims::ScheduleChange change =
        claims::PlanScheduleChange(db, source, {day("03/05/2026"), day("04/05/2026"), day("05/05/2026")});
    ASSERT_EQ(joinedDates(change.added), "04/05/2026 05/05/2026");
    ASSERT_EQ(joinedDates(change.removed), "02/05/2026");

    // A second connection to the same file makes its changes without this one's plan knowing, so
    // the plan is out of date when it is saved.
    qv::Database other;
    other.open(path());
    auto scheduleThere = [&](const char* date) {
        other.prepare(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, 0))")
            .bind(1, static_cast<std::int64_t>(source))
            .bind(2, day(date))
            .exec();
        return static_cast<long>(other.lastInsertId());
    };
    const long april = scheduleThere("04/05/2026");
    scheduleThere("05/05/2026");
    // After this February, which the plan removes, is entered, and so is April, which the plan
    // adds. May is only scheduled.
    for (const long row : {february, april}) EXPECT_EQ(claims::EnterRecurringClaim(other, row, false).refusal, "");
    other.close();

    claims::SaveSchedule(db, source, change, "Custom recurring schedule");
    // The save has to check the rows as they are now. February stays because it was entered, and
    // April and May keep their single rows. The table is read directly because LoadSchedule gives
    // a date once and would hide a second row.
    EXPECT_EQ(scalar(R"(SELECT group_concat(entry, ' ') FROM (SELECT "dtmDateToEnter" || CASE WHEN "ClaimNewFID" <> 0
                          THEN '*' ELSE '' END AS entry FROM "Recurring Claims" WHERE "ClaimFID" = )" +
                     std::to_string(source) + R"( ORDER BY "dtmDateToEnter", "RecurringID"))"),
              "2026-02-05* 2026-03-05 2026-04-05* 2026-05-05");
}

// The lock is taken through the shared connection, as the program does, by this workstation.
class RecurringLockTest : public RecurringTest {
protected:
    // The program state is global and outlives a test, so it is reset first. The workstation
    // registers last, once the path is set and the shared connection is open. If that fails, the
    // fatal assertion keeps the test body from running.
    void SetUp() override {
        RecurringTest::SetUp();
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "0";
        SharedDatabase().open(path());
        ASSERT_TRUE(RegisterComputer());
    }
    // The steps of SetUp in reverse: the workstation signs off while the shared connection is
    // still open, and the state is cleared for the next test.
    void TearDown() override {
        UnRegisterComputer();
        SharedDatabase().close();
        Program() = ProgramState{};
    }
    // The lock is a row with -3 in the patient column, a value that no patient of these tests has.
    // The count comes back as text.
    std::string lockRows() { return scalar(R"(SELECT count(*) FROM "Record Lock Table" WHERE "lngPatientFID" = -3)"); }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : shown()) all.push_back(message.text);
        return all;
    }
};

TEST_F(RecurringLockTest, TheLockIsHeldForTheWorkAndReleasedOnEveryPath) {
    std::string during;
    // The result is true when the work was run. Counting inside the work shows that the lock is
    // held during it and not just taken and dropped before.
    EXPECT_TRUE(claims::WithRecurringClaimsLock([&] { during = lockRows(); }));
    EXPECT_EQ(during, "1");
    EXPECT_EQ(lockRows(), "0");
    // The exception reaches the caller, but the lock must be gone by then; a row left behind would
    // keep every workstation out of the recurring claims.
    EXPECT_THROW(claims::WithRecurringClaimsLock([] { throw qv::DbError(qv::DbError::NoCurrentRecord, "gone"); }),
                 qv::DbError);
    EXPECT_EQ(lockRows(), "0");
    EXPECT_TRUE(texts().empty());
}

// Each step changes one condition: no rows, a row for tomorrow, a row for today, then the check
// switched off. The list appears only in the third.
TEST_F(RecurringLockTest, StartUpShowsTheListOnlyWhenARowIsDueAndWhenAsked) {
    int shownLists = 0;
    claims::CheckRecurringClaimsAtStartup(db, [&] { ++shownLists; });
    EXPECT_EQ(shownLists, 0);
    const long source = claim(9, "01/05/2026");
    schedule(source, DateValue::today().addDays(1));
    claims::CheckRecurringClaimsAtStartup(db, [&] { ++shownLists; });
    EXPECT_EQ(shownLists, 0);
    schedule(source, DateValue::today());
    claims::CheckRecurringClaimsAtStartup(db, [&] {
        ++shownLists;
        // The lock must cover the time the list is open, since claims are entered from it.
        EXPECT_EQ(lockRows(), "1");
    });
    EXPECT_EQ(shownLists, 1);
    // Today's row is still due, so the setting alone keeps the list away.
    WriteProfileInt("Defaults", "CheckForRecurringOnStartup", 0);
    claims::CheckRecurringClaimsAtStartup(db, [&] { ++shownLists; });
    EXPECT_EQ(shownLists, 1);
    EXPECT_EQ(lockRows(), "0");
}

TEST_F(RecurringLockTest, ADatabaseErrorAtStartUpIsShownAndTheLockReleased) {
    qv::Database closed;   // the count fails, the lock is taken on the shared connection
    bool listShown = false;
    // Unlike WithRecurringClaimsLock, the start-up check does not pass the error on: it shows one
    // message and returns, so the program can go on starting.
    claims::CheckRecurringClaimsAtStartup(closed, [&] { listShown = true; });
    EXPECT_FALSE(listShown);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("Quorvia: Check for recurring claims: ", 0), 0u) << texts()[0];
    EXPECT_EQ(lockRows(), "0");
}

TEST_F(RecurringLockTest, AnotherWorkstationHoldingTheLockKeepsThisOneOut) {
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (12, 'Held', 0))");
    const long source = claim(9, "01/05/2026");
    schedule(source, DateValue::today());
    // The two processes signal through files in this folder: the second writes ready when it is
    // set up, and this test writes quit to let it end.
    qv::test::TempFolder handshake{"recurring-lock"};
    qv::StartResult started = qv::startProcess({QV_SECOND_WORKSTATION, "hold", path().string(), handshake.path().string()});
    ASSERT_TRUE(started.started()) << started.reason;
    qv::ChildProcess& second = started.process;
    // Without this wait the checks below could run before the other process holds the lock.
    ASSERT_TRUE(qv::test::waitForFile(handshake.file("ready"), &second)) << "the second workstation did not start";

    bool ran = false;
    claims::CheckRecurringClaimsAtStartup(db, [&] { ran = true; });
    EXPECT_FALSE(claims::WithRecurringClaimsLock([&] { ran = true; }));
    EXPECT_FALSE(ran);
    // One message for each of the two attempts. The start-up check reports the busy lock just as a
    // direct call does.
    EXPECT_EQ(texts(), (std::vector<std::string>{claims::RecurringBusy, claims::RecurringBusy}));
    // The row left is the other workstation's: a refused attempt neither adds one nor removes a
    // lock it does not hold.
    EXPECT_EQ(lockRows(), "1");

    handshake.write("quit", "");
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(second.exitCode(), 0);
    // The due row was not touched by the refused attempts, so once the other workstation has ended
    // the same check shows the list.
    claims::CheckRecurringClaimsAtStartup(db, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(lockRows(), "0");
}

}  // namespace
