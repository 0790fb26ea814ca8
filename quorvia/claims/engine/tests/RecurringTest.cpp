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

DateValue day(const char* mdy) { return *claims::ParseScheduleDate(mdy); }

class RecurringTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID")
                      VALUES (9, 'O''Brien', 'Ann', 0), (10, 'Adams', 'Bea', 0))");
    }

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
    long schedule(long claimId, const DateValue& date, long entered = 0) {
        db.prepare(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, ?3))")
            .bind(1, static_cast<std::int64_t>(claimId))
            .bind(2, date)
            .bind(3, static_cast<std::int64_t>(entered))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    long enter(long claimId, const char* source, const char* target, bool adjustments) {
        return claims::EnterRecurringClaim(db, claimId, day(source), day(target), adjustments);
    }
    std::string lineDates(long claimId) {
        std::string all;
        qv::Statement query = db.prepare(
            R"(SELECT "FromDate", "ToDate" FROM "Billing Item Table" WHERE "ClaimID" = ?1 ORDER BY "BillingItemID")");
        query.bind(1, static_cast<std::int64_t>(claimId));
        while (query.step()) {
            all += (all.empty() ? "" : " ") + ScheduleDateText(query.getDate(0)) + "-" + ScheduleDateText(query.getDate(1));
        }
        return all;
    }
    std::string claimColumn(long claimId, const char* column) {
        return scalar("SELECT \"" + std::string(column) + "\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = " +
                      std::to_string(claimId));
    }
};

TEST_F(RecurringTest, TheCopyIsMovedByTheDaysBetweenTheDates) {
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "40.00");
    line(source, "01/07/2026", "01/08/2026", "10.00");
    schedule(source, day("02/05/2026"));
    const long copy = enter(source, "01/05/2026", "02/05/2026", false);
    EXPECT_EQ(lineDates(copy), "02/05/2026-02/05/2026 02/07/2026-02/08/2026");
    EXPECT_EQ(claimColumn(copy, "dtmFirstClaimDate"), "2026-02-05");
    EXPECT_EQ(lineDates(source), "01/05/2026-01/05/2026 01/07/2026-01/08/2026");
}

TEST_F(RecurringTest, AFirstLineOfOneMonthGivesEveryLineTheNewMonth) {
    const long source = claim(9, "01/01/2026");
    line(source, "01/01/2026", "01/31/2026", "100.00");
    line(source, "01/10/2026", "01/12/2026", "5.00");
    const long copy = enter(source, "01/01/2026", "03/01/2026", false);
    EXPECT_EQ(lineDates(copy), "03/01/2026-03/31/2026 03/01/2026-03/31/2026");
    const long february = enter(source, "01/01/2026", "01/31/2026", false);
    EXPECT_EQ(lineDates(february), "01/31/2026-02/27/2026 01/31/2026-02/27/2026");
}

TEST_F(RecurringTest, ContractAdjustmentsAreCopiedOnlyWhenAsked) {
    struct Case {
        bool adjustments;
        const char* contract;
        const char* paid;
        const char* balance;
        const char* copiedPayments;
    };
    for (const Case c : {Case{true, "200000", "200000", "1000000", "1"}, Case{false, "0", "0", "1200000", "0"}}) {
        const long source = claim(9, "01/05/2026");
        const long sourceLine = line(source, "01/05/2026", "01/05/2026", "120.00", "20.00", "30.00");
        payment(sourceLine, "Contract Adj", "20.00");
        payment(sourceLine, "Insurance", "30.00");
        const long copy = enter(source, "01/05/2026", "02/05/2026", c.adjustments);
        const std::string where = " FROM \"Billing Item Table\" WHERE \"ClaimID\" = " + std::to_string(copy);
        EXPECT_EQ(scalar("SELECT \"CurrencyCol3\"" + where), c.contract);
        EXPECT_EQ(scalar("SELECT \"AmountPaid\"" + where), c.paid);
        EXPECT_EQ(scalar("SELECT \"CurrencyCol1\"" + where), "0");
        EXPECT_EQ(scalar("SELECT coalesce(\"TextCol1\", 'null')" + where), "null");
        EXPECT_EQ(scalar("SELECT \"ResponsibleParty\"" + where), "1");
        EXPECT_EQ(claimColumn(copy, "BalanceDue"), c.balance);
        const std::string payments = " FROM \"Billing Item Payments Table\" WHERE \"ClaimFID\" = " + std::to_string(copy);
        EXPECT_EQ(scalar("SELECT count(*)" + payments), c.copiedPayments);
        if (c.adjustments) {
            EXPECT_EQ(scalar("SELECT \"PaymentClass\" || '|' || \"PaymentDate\" || '|' || \"PaymentAmount\" || '|' || "
                             "\"PaymentRef1\" || '|' || (\"BillingItemFID\" = (SELECT \"BillingItemID\"" + where +
                             ")) || '|' || (\"BillingItemGUID\" = (SELECT \"LineItemGUID\"" + where + "))" + payments),
                      "Contract Adj|2026-02-05|200000|O'Ref|1|1");
        }
    }
}

TEST_F(RecurringTest, TheCopyStartsUnbilledWithTotalsOfItsLinesAndKeepsTheRest) {
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "40.00", "0", "15.00");
    line(source, "01/05/2026", "01/05/2026", "60.00");
    const long copy = enter(source, "01/05/2026", "02/05/2026", false);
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
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Printed", "Printed"}, {"ClaimStatus", "Submitted"}, {"ExportSubmissionNumber", "123456789"}}) {
        EXPECT_EQ(claimColumn(source, column), value) << "the source keeps " << column;
    }
}

TEST_F(RecurringTest, AClaimWithoutLinesTotalsZero) {
    const long source = claim(9, "01/05/2026");
    const long copy = enter(source, "01/05/2026", "02/05/2026", true);
    for (const char* column : {"TotalCharge", "AmountPaid", "BalanceDue"}) {
        EXPECT_EQ(claimColumn(copy, column), "0");
    }
}

TEST_F(RecurringTest, TwoDatesOfOneSourceGiveTwoClaimsAndMarkTheirRows) {
    const long source = claim(9, "01/05/2026");
    line(source, "01/05/2026", "01/05/2026", "40.00");
    const long first = schedule(source, day("02/05/2026"));
    const long second = schedule(source, day("03/05/2026"));
    const long a = enter(source, "01/05/2026", "02/05/2026", false);
    const long b = enter(source, "01/05/2026", "03/05/2026", false);
    EXPECT_NE(a, b);
    std::set<std::string> guids;
    for (long copy : {a, b}) {
        guids.insert(scalar("SELECT \"LineItemGUID\" FROM \"Billing Item Table\" WHERE \"ClaimID\" = " + std::to_string(copy)));
    }
    EXPECT_EQ(guids.size(), 2u);
    EXPECT_EQ(guids.count("{00000000-0000-0000-0000-00000000000A}"), 0u);
    const std::string today = DateValue::today().toIsoDate();
    EXPECT_EQ(scalar("SELECT \"ClaimNewFID\" || '|' || \"dtmEnteredDate\" FROM \"Recurring Claims\" WHERE \"RecurringID\" = " +
                     std::to_string(first)),
              std::to_string(a) + "|" + today);
    EXPECT_EQ(scalar("SELECT \"ClaimNewFID\" FROM \"Recurring Claims\" WHERE \"RecurringID\" = " + std::to_string(second)),
              std::to_string(b));
}

TEST_F(RecurringTest, AFailureAtTheLastStepLeavesNothing) {
    const long source = claim(9, "01/05/2026");
    const long sourceLine = line(source, "01/05/2026", "01/05/2026", "40.00", "20.00");
    payment(sourceLine, "Contract Adj", "20.00");
    schedule(source, day("02/05/2026"));
    db.execute(R"(CREATE TRIGGER refuse BEFORE UPDATE ON "Recurring Claims" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    const std::string before = scalar(R"(SELECT (SELECT count(*) FROM "Claim Form Table") || '|' ||
        (SELECT count(*) FROM "Billing Item Table") || '|' || (SELECT count(*) FROM "Billing Item Payments Table"))");
    EXPECT_THROW(enter(source, "01/05/2026", "02/05/2026", true), qv::DbError);
    EXPECT_EQ(scalar(R"(SELECT (SELECT count(*) FROM "Claim Form Table") || '|' ||
        (SELECT count(*) FROM "Billing Item Table") || '|' || (SELECT count(*) FROM "Billing Item Payments Table"))"),
              before);
    db.execute("DROP TRIGGER refuse");
    EXPECT_GT(enter(source, "01/05/2026", "02/05/2026", true), source);
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Recurring Claims" WHERE "ClaimNewFID" = 0)"), "0");
}

TEST_F(RecurringTest, AMissingSourceClaimIsAnError) {
    EXPECT_THROW(claims::EnterRecurringClaim(db, 999, std::nullopt, day("02/05/2026"), false), qv::DbError);
    EXPECT_EQ(count("Claim Form Table"), 0);
}

TEST_F(RecurringTest, TheListShowsRowsNotEnteredDueOrAllByName) {
    const DateValue today = DateValue::today();
    const long obrien = claim(9, "01/05/2026");
    const long adams = claim(10, nullptr);
    schedule(obrien, today);
    schedule(obrien, today.addDays(-3));
    schedule(obrien, today.addDays(1));
    schedule(adams, today.addDays(-1));
    schedule(adams, today.addDays(-10), obrien);   // entered already
    const auto due = claims::LoadRecurringList(db, false);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].name, "Adams, Bea");
    EXPECT_FALSE(due[0].originalDate);
    EXPECT_EQ(due[1].name, "O'Brien, Ann");
    EXPECT_EQ(due[1].newDate, today.addDays(-3));
    EXPECT_EQ(due[1].originalDate, day("01/05/2026"));
    EXPECT_EQ(due[2].newDate, today);
    EXPECT_EQ(due[2].claimId, obrien);
    EXPECT_EQ(claims::LoadRecurringList(db, true).size(), 4u);
    EXPECT_EQ(claims::CountDueRecurringClaims(db), 3);
}

TEST_F(RecurringTest, DeletingEntriesLeavesTheCustomTextOnlyWhileRowsRemain) {
    const long source = claim(9, "01/05/2026");
    const long first = schedule(source, day("02/05/2026"));
    const long second = schedule(source, day("03/05/2026"));
    EXPECT_TRUE(claims::DeleteRecurringEntry(db, first, source));
    EXPECT_EQ(claimColumn(source, "RecurringTimeFrame"), "Custom recurring schedule");
    EXPECT_TRUE(claims::DeleteRecurringEntry(db, second, source));
    EXPECT_EQ(scalar("SELECT coalesce(\"RecurringTimeFrame\", 'null') FROM \"Claim Form Table\""), "null");
    EXPECT_EQ(count("Recurring Claims"), 0);
}

struct SeriesCase {
    const char* first;
    int every;
    const char* unit;
    const char* until;
    const char* dates;
};

class ScheduleSeriesCases : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(ScheduleSeriesCases, CountsEachDateFromTheFirst) {
    const SeriesCase& c = GetParam();
    std::string all;
    for (const DateValue& date :
         claims::ScheduleSeries(claims::ParseScheduleDate(c.first), c.every, c.unit, claims::ParseScheduleDate(c.until))) {
        all += (all.empty() ? "" : " ") + ScheduleDateText(date);
    }
    EXPECT_EQ(all, c.dates);
}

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

TEST(ScheduleTexts, RuleTextIsCutToFiftyCharacters) {
    EXPECT_EQ(claims::ScheduleText(1, "Month(s)", "12/31/2026"), "Recur every 1 Month(s) until 12/31/2026");
    EXPECT_EQ(claims::ScheduleText(999, "Month(s) and a long unit text", "12/31/2026"),
              "Recur every 999 Month(s) and a long unit text unti");
}

TEST_F(RecurringTest, SavingAScheduleReplacesOnlyRowsNotEntered) {
    const long source = claim(9, "01/05/2026");
    const long other = claim(10, "01/05/2026");
    schedule(source, day("02/05/2026"), 77);
    schedule(source, day("03/05/2026"));
    schedule(other, day("03/05/2026"));
    claims::SaveSchedule(db, source, {day("04/05/2026"), day("05/05/2026")});
    std::string stored;
    for (const claims::ScheduleDate& row : claims::LoadSchedule(db, source))
        stored += ScheduleDateText(row.date) + (row.entered ? "* " : " ");
    EXPECT_EQ(stored, "02/05/2026* 04/05/2026 05/05/2026 ");
    EXPECT_EQ(claims::LoadSchedule(db, other).size(), 1u);

    // A failing insert keeps the rows the save would have replaced.
    db.execute(R"(CREATE TRIGGER refuse BEFORE INSERT ON "Recurring Claims" WHEN NEW."dtmDateToEnter" > '2026-06-01'
                  BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    EXPECT_THROW(claims::SaveSchedule(db, source, {day("05/15/2026"), day("07/05/2026")}), qv::DbError);
    EXPECT_EQ(claims::LoadSchedule(db, source).size(), 3u);
}

// The lock is taken through the shared connection, as the program does, by this workstation.
class RecurringLockTest : public RecurringTest {
protected:
    void SetUp() override {
        RecurringTest::SetUp();
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "0";
        SharedDatabase().open(path());
        ASSERT_TRUE(RegisterComputer());
    }
    void TearDown() override {
        UnRegisterComputer();
        SharedDatabase().close();
        Program() = ProgramState{};
    }
    std::string lockRows() { return scalar(R"(SELECT count(*) FROM "Record Lock Table" WHERE "lngPatientFID" = -3)"); }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : shown()) all.push_back(message.text);
        return all;
    }
};

TEST_F(RecurringLockTest, TheLockIsHeldForTheWorkAndReleasedOnEveryPath) {
    std::string during;
    EXPECT_TRUE(claims::WithRecurringClaimsLock([&] { during = lockRows(); }));
    EXPECT_EQ(during, "1");
    EXPECT_EQ(lockRows(), "0");
    EXPECT_THROW(claims::WithRecurringClaimsLock([] { throw qv::DbError(qv::DbError::NoCurrentRecord, "gone"); }),
                 qv::DbError);
    EXPECT_EQ(lockRows(), "0");
    EXPECT_TRUE(texts().empty());
}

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
        EXPECT_EQ(lockRows(), "1");
    });
    EXPECT_EQ(shownLists, 1);
    WriteProfileInt("Defaults", "CheckForRecurringOnStartup", 0);
    claims::CheckRecurringClaimsAtStartup(db, [&] { ++shownLists; });
    EXPECT_EQ(shownLists, 1);
    EXPECT_EQ(lockRows(), "0");
}

TEST_F(RecurringLockTest, ADatabaseErrorAtStartUpIsShownAndTheLockReleased) {
    qv::Database closed;   // the count fails, the lock is taken on the shared connection
    bool listShown = false;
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
    qv::test::TempFolder handshake{"recurring-lock"};
    qv::StartResult started = qv::startProcess({QV_SECOND_WORKSTATION, "hold", path().string(), handshake.path().string()});
    ASSERT_TRUE(started.started()) << started.reason;
    qv::ChildProcess& second = started.process;
    ASSERT_TRUE(qv::test::waitForFile(handshake.file("ready"), &second)) << "the second workstation did not start";

    bool ran = false;
    claims::CheckRecurringClaimsAtStartup(db, [&] { ran = true; });
    EXPECT_FALSE(claims::WithRecurringClaimsLock([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(texts(), (std::vector<std::string>{claims::RecurringBusy, claims::RecurringBusy}));
    EXPECT_EQ(lockRows(), "1");

    handshake.write("quit", "");
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(second.exitCode(), 0);
    claims::CheckRecurringClaimsAtStartup(db, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(lockRows(), "0");
}

}  // namespace
