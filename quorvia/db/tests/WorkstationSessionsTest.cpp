// Workstation rows and patient locks on one workstation, with other workstations' rows written
// straight into the tables; and between real processes: a small helper program acts as a second
// workstation on the same database file.
#include "RecordsetTestSupport.h"

#include "platform/shell/ChildProcess.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/WaitForFile.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "platform/testing/Regex.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace {

using Lock = std::pair<int, std::string>;   // patient number, holder
using qv::test::TempFolder;

// The identifier under which tests insert another workstation's rows by hand; registration here
// works with a different one, which me() reads back.
const std::string Other = "{11111111-2222-4333-8444-555555555555}";

// Every test works on the shared connection, as the program does, and starts with fresh
// process-wide settings.
class SessionTest : public qvtest::BillingDatabaseTest {
protected:
    // The reset has to come before the contract is set, because assigning a new ProgramState would
    // wipe it again. Group "0" matches the default group of addLock(), so hand-written rows and
    // locks taken by the functions under test fall into the same group.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "0";
        SharedDatabase().open(path());
    }
    // The shared connection and the settings belong to the process, not to the fixture object, so
    // a held patient or an open file would otherwise reach the next test.
    void TearDown() override {
        SharedDatabase().close();
        Program() = ProgramState{};
    }

    // Writes the row without going through the locking functions, so Program().heldPatient doesn't
    // change. That lets a test set up a lock of another workstation, or an own lock this run knows
    // nothing about.
    void addLock(int patient, const std::string& holder, int group = 0) {
        db.prepare(R"(INSERT INTO "Record Lock Table" ("lngPatientFID", "strUserName", "lngContractFID") VALUES (?1, ?2, ?3))")
            .bind(1, patient)
            .bind(2, holder)
            .bind(3, group)
            .exec();
    }
    // The two flags tell which program uses the row: by default the main program runs and the
    // scheduler does not.
    void addWorkstation(const std::string& identifier, int quorvia = 1, int scheduler = 0) {
        db.prepare(R"(INSERT INTO "User Table" ("ProgID", "ComputerName", "ComputerID", "bQuorvia", "bScheduler") )"
                   R"(VALUES ('QuorviaPL', 'OTHER', ?1, ?2, ?3))")
            .bind(1, identifier)
            .bind(2, quorvia)
            .bind(3, scheduler)
            .exec();
    }
    // Sorted by patient number, so expected lists must be written in ascending order with the
    // pseudo lock -3 first.
    std::vector<Lock> locks() {
        std::vector<Lock> rows;
        qv::Statement query =
            db.prepare(R"(SELECT "lngPatientFID", "strUserName" FROM "Record Lock Table" ORDER BY "lngPatientFID")");
        while (query.step()) rows.emplace_back(query.getInt(0), query.getText(1));
        return rows;
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const qv::Message& message : shown()) texts.push_back(message.text);
        return texts;
    }
    // Read from the profile at each call, so it gives an empty text until an identifier has been
    // stored there, and follows a test that writes its own.
    std::string me() const { return GetProfileString("Defaults", "GUID", ""); }
};

TEST_F(SessionTest, RegisteringMakesTheIdentifierOnceAndOneWorkstationRow) {
    // The blanks around the name must be trimmed before it reaches the settings and the table.
    WriteProfileString("Defaults", "ComputerName", "  Front Desk  ");
    ASSERT_TRUE(RegisterComputer());
    const std::string identifier = me();
    EXPECT_TRUE(std::regex_match(identifier, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << identifier;
    EXPECT_EQ(Program().workstationId, identifier);
    EXPECT_EQ(Program().workstationName, "Front Desk");
    // Joining with || gives NULL as soon as one part is NULL, so this comparison also proves that
    // each of the joined columns was filled. The last 1 is the result of the IS NOT NULL test, as
    // the start time itself can't be predicted.
    EXPECT_EQ(scalar(R"(SELECT "ProgID" || '|' || "ComputerName" || '|' || "ComputerID" || '|' || "bQuorvia" || '|' || )"
                     R"(("SessionStart" IS NOT NULL) FROM "User Table")"),
              "QuorviaPL|Front Desk|" + identifier + "|1|1");

    // The next start (or a second registration) finds the row and only sets its flag again.
    db.execute(R"(UPDATE "User Table" SET "bQuorvia" = 0)");
    // Stands for a new process: the remembered identifier is gone, and the profile and the
    // database are what carries over.
    Program() = ProgramState{};
    ASSERT_TRUE(RegisterComputer());
    EXPECT_EQ(me(), identifier) << "the identifier stays from run to run";
    EXPECT_EQ(count("User Table"), 1);
    EXPECT_EQ(scalar(R"(SELECT "bQuorvia" FROM "User Table")"), "1");
    EXPECT_TRUE(shown().empty());
}

TEST_F(SessionTest, WithoutAProfileNameTheHostNameNamesTheWorkstation) {
    char host[256] = {};
    // One byte less than the buffer is offered, so the last zero stays and the name is terminated
    // even if the system cuts it off.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // The name is limited to 50 characters: a host name of 60 would be stored as its first 50.
    const std::string expected = host[0] != '\0' ? std::string(host).substr(0, 50) : std::string("UNKNOWN");
    // A name made of blanks counts as no name at all.
    WriteProfileString("Defaults", "ComputerName", "   ");
    ASSERT_TRUE(RegisterComputer());
    EXPECT_EQ(Program().workstationName, expected);
    EXPECT_EQ(scalar(R"(SELECT "ComputerName" FROM "User Table")"), expected);
}

TEST_F(SessionTest, RegisteringOnAnEmptyUserTableDeletesEveryLeftOverLock) {
    addLock(12, Other);
    addLock(-3, Other);
    ASSERT_TRUE(RegisterComputer());
    EXPECT_TRUE(locks().empty());

    // While another workstation runs its locks are real and stay.
    db.execute(R"(DELETE FROM "User Table")");
    addWorkstation(Other);
    addLock(12, Other);
    ASSERT_TRUE(RegisterComputer());
    EXPECT_EQ(locks(), (std::vector<Lock>{{12, Other}}));
    EXPECT_EQ(count("User Table"), 2);
}

// The previous run of this workstation crashed: its row still says the main program runs.
TEST_F(SessionTest, TheFirstRegistrationAfterACrashDropsThisWorkstationsLeftOverLocks) {
    struct Case {
        int quorvia;   // the row as the earlier run left it
        bool crashed;
    };
    // With the flag still 1 the earlier run never unregistered, so its locks 12 and -3 are dropped
    // and 20 of the other workstation stays. With the flag 0 and the scheduler flag 1 the row
    // looks as a normal end leaves it, and all three locks stay.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        db.execute(R"(DELETE FROM "User Table")");
        db.execute(R"(DELETE FROM "Record Lock Table")");
        const std::string mine = "{22222222-2222-4333-8444-555555555555}";
        // Storing the identifier before registering makes RegisterComputer() find the prepared row
        // instead of making a new identifier and a third row.
        WriteProfileString("Defaults", "GUID", mine);
        addWorkstation(mine, c.quorvia, c.quorvia == 0 ? 1 : 0);
        addWorkstation(Other);
        addLock(12, mine);
        addLock(-3, mine);
        addLock(20, Other);
        // Fresh settings make the next call the first registration of a run, the one that may drop
        // own locks.
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        ASSERT_TRUE(RegisterComputer());
        const std::vector<Lock> left = c.crashed ? std::vector<Lock>{{20, Other}}
                                                       : std::vector<Lock>{{-3, mine}, {12, mine}, {20, Other}};
        EXPECT_EQ(locks(), left) << c.quorvia;
        EXPECT_EQ(count("User Table"), 2);

        // Registering again in the same run (after a backup) keeps what this run holds.
        addLock(30, mine);
        ASSERT_TRUE(RegisterComputer());
        // In the crashed case a second dropping would bring the table back to just lock 20, which
        // equals the earlier list. Lock 30 surviving is what makes the two differ.
        EXPECT_NE(locks(), left);
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(SessionTest, OpeningAnotherPatientGivesUpThePreviousOne) {
    ASSERT_TRUE(RegisterComputer());
    // False means the patient was free and is now locked; true means it must not be opened.
    // LockPatientIfAvailable() answers the other way round.
    EXPECT_FALSE(CheckAndLockPatient(12));
    EXPECT_FALSE(CheckAndLockPatient(15));
    EXPECT_EQ(locks(), (std::vector<Lock>{{15, me()}}));
    EXPECT_EQ(Program().heldPatient, 15);

    const std::string lockedAt = scalar(R"(SELECT "dtmLocked" FROM "Record Lock Table")");
    EXPECT_FALSE(lockedAt.empty()) << "the engine notes the time of locking";
    // A second call for the patient already held must neither refuse it nor add a second row.
    EXPECT_FALSE(CheckAndLockPatient(15)) << "the patient it holds is its own";
    EXPECT_EQ(locks(), (std::vector<Lock>{{15, me()}}));

    addLock(20, Other);
    // The check of the wanted patient has to come before the old one is given up. If 15 were
    // released first, a refusal of 20 would leave this workstation editing a patient it no longer
    // holds.
    EXPECT_TRUE(CheckAndLockPatient(20)) << "held by another workstation";
    EXPECT_EQ(Program().heldPatient, 15);
    EXPECT_EQ(locks(), (std::vector<Lock>{{15, me()}, {20, Other}})) << "this workstation keeps its patient";
}

TEST_F(SessionTest, ALockTakenOverAfterAClearingBelongsToTheOtherWorkstation) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(12));
    // Someone clears the table and another workstation opens patient 12.
    ASSERT_TRUE(ClearLockTable());
    addLock(12, Other);

    // Ownership must be read from the row in the table, since this process opened 12 earlier and
    // could otherwise take it for its own.
    EXPECT_TRUE(CheckAndLockPatient(12)) << "two workstations must never edit one patient";
    // Moving on to 30 gives up 12, and that deletion must match the holder as well as the number,
    // or it would remove the other workstation's row.
    EXPECT_FALSE(CheckAndLockPatient(30));
    EXPECT_EQ(locks(), (std::vector<Lock>{{12, Other}, {30, me()}})) << "giving up 12 leaves the other's lock";
}

TEST_F(SessionTest, AnOwnRowLeftFromAnEarlierRunIsTakenBack) {
    ASSERT_TRUE(RegisterComputer());
    addLock(12, me());
    addLock(40, me());
    // The rows were inserted directly, so no patient is held yet as far as the settings know. The
    // holder matches this workstation, so the call accepts the existing row and records 12 as
    // held.
    EXPECT_FALSE(CheckAndLockPatient(12));
    EXPECT_EQ(Program().heldPatient, 12);
    // From here it is an ordinary change of patient: 12 is given up and the row already there for
    // 40 is kept, not doubled.
    EXPECT_FALSE(CheckAndLockPatient(40));
    EXPECT_EQ(locks(), (std::vector<Lock>{{40, me()}}));
}

TEST_F(SessionTest, ReleasingAllDeletesEveryOwnRowAndKeepsTheHeldNumber) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(12));
    ASSERT_TRUE(LockPatientIfAvailable(RecurringClaimsLock));
    addLock(20, Other);

    // With this special argument the result true does not mean a refused patient. The rows are
    // chosen by holder, so the pseudo lock goes together with patient 12.
    EXPECT_TRUE(CheckAndLockPatient(ReleaseAllLocks));
    EXPECT_EQ(locks(), (std::vector<Lock>{{20, Other}}));
    EXPECT_EQ(Program().heldPatient, 12);
    // The held number is still 12 although its row is gone. The call therefore can't rely on that
    // number alone and has to write the row again, as the next check shows.
    EXPECT_FALSE(CheckAndLockPatient(12)) << "the patient can be opened again";
    EXPECT_EQ(locks(), (std::vector<Lock>{{12, me()}, {20, Other}}));
}

TEST_F(SessionTest, APseudoLockIsTakenOnlyOnceAndClearedWhoeverHoldsIt) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(12));
    // True means the lock was taken here, the opposite of CheckAndLockPatient().
    EXPECT_TRUE(LockPatientIfAvailable(RecurringClaimsLock));
    EXPECT_FALSE(LockPatientIfAvailable(RecurringClaimsLock)) << "also when this workstation holds it";
    // A pseudo lock is held beside the open patient: it neither replaces the held number nor gives
    // up row 12.
    EXPECT_EQ(Program().heldPatient, 12);
    EXPECT_EQ(locks(), (std::vector<Lock>{{-3, me()}, {12, me()}}));

    EXPECT_TRUE(ClearPatientLock(RecurringClaimsLock));
    addLock(-3, Other);
    EXPECT_FALSE(LockPatientIfAvailable(RecurringClaimsLock));
    // Clearing goes by the lock number alone, so it removes the other workstation's row too.
    // Callers must know that the lock is no longer needed.
    EXPECT_TRUE(ClearPatientLock(RecurringClaimsLock));
    EXPECT_TRUE(ClearPatientLock(99)) << "nothing to clear is no failure";
    EXPECT_EQ(locks(), (std::vector<Lock>{{12, me()}}));
}

TEST_F(SessionTest, HeldPatientsAreThoseAnyWorkstationHoldsAndNothingIsTaken) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(12));
    addLock(20, Other);
    // Of the five numbers 30 is free and drops out, 12 is held here, and 20 is held elsewhere and
    // comes back twice because it was asked twice. 5000000000 does not fit in 32 bits; cut down it
    // would become 705032704 and could match a patient nobody asked about.
    EXPECT_EQ(HeldPatients({30, 12, 20, 5000000000L, 20}), (std::vector<long>{12, 20, 20}))
        << "held by this workstation or by another, in the order asked; a number no lock can hold is free";
    EXPECT_EQ(locks(), (std::vector<Lock>{{12, me()}, {20, Other}}));
}

TEST_F(SessionTest, LocksCountForTheGroupThatWasCurrentWhenTaken) {
    ASSERT_TRUE(RegisterComputer());
    // The lock row takes its group from the current contract at this moment, so 12 is stored under
    // group 2 and keeps it when the contract changes below.
    Program().currentContract = "2";
    ASSERT_FALSE(CheckAndLockPatient(12));
    addLock(20, Other, 5);
    Program().currentContract = "0";

    struct GroupCase {
        bool allGroups;
        const char* group;
        bool empty;
    };
    // Patient 12 is in group 2, patient 20 in group 5, and the current group is 0. A blank group
    // stands for the current one, which has no locks, and 7 has none either; asking for all groups
    // ignores the group text and finds both rows.
    for (const GroupCase& c : {GroupCase{false, "", true}, GroupCase{false, "2", false}, GroupCase{false, "5", false},
                               GroupCase{false, "7", true}, GroupCase{true, "", false}}) {
        EXPECT_EQ(IsLockTableEmpty(c.allGroups, c.group), c.empty) << c.allGroups << " '" << c.group << "'";
    }
    EXPECT_EQ(CountRecordLocks(false), 0);
    EXPECT_EQ(CountRecordLocks(true), 2);
    // The same table now counts 1, as only the group asked about has changed.
    Program().currentContract = "2";
    EXPECT_EQ(CountRecordLocks(false), 1);
    EXPECT_FALSE(IsLockTableEmpty(false));
}

TEST_F(SessionTest, UnregisteringRemovesTheRowAndTheLocksUnlessTheSchedulerUsesTheRow) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(12));
    ASSERT_TRUE(LockPatientIfAvailable(RecurringClaimsLock));
    addWorkstation(Other);
    addLock(20, Other);
    UnRegisterComputer();
    EXPECT_EQ(locks(), (std::vector<Lock>{{20, Other}}));
    // group_concat joins the identifiers of all rows, so equality with one identifier proves that
    // a single row is left and whose it is.
    EXPECT_EQ(scalar(R"(SELECT group_concat("ComputerID") FROM "User Table")"), Other);
    EXPECT_FALSE(IsUserTableEmpty());

    ASSERT_TRUE(RegisterComputer());
    // Marks the row as shared with the scheduler. Unregistering may then clear only the main
    // program's flag, because deleting the row would make a running scheduler disappear from the
    // table.
    db.prepare(R"(UPDATE "User Table" SET "bScheduler" = 1 WHERE "ComputerID" = ?1)").bind(1, me()).exec();
    UnRegisterComputer();
    EXPECT_EQ(scalar(R"(SELECT "bQuorvia" || '|' || "bScheduler" FROM "User Table" WHERE "ComputerID" = ')" + me() + "'"),
              "0|1");

    db.execute(R"(DELETE FROM "User Table")");
    EXPECT_TRUE(IsUserTableEmpty());
    EXPECT_TRUE(shown().empty());
}

TEST_F(SessionTest, WithoutADatabasePathUnregisteringDoesNothing) {
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(12));
    // The shared connection stays open and the tables are intact, so the path setting alone is
    // what holds the unregistering back.
    SetDatabasePathInMemory("");
    UnRegisterComputer();
    EXPECT_EQ(count("User Table"), 1);
    EXPECT_EQ(locks().size(), 1u);
}

// A database without the two tables: each operation shows its prefix and gives its error result.
TEST_F(SessionTest, DatabaseErrorsAreShownWithTheOperationsPrefix) {
    ASSERT_TRUE(RegisterComputer());
    db.execute(R"(DROP TABLE "Record Lock Table")");
    const std::string missing = "The table or query 'Record Lock Table' does not exist.";

    // The operations return a bool, a count or nothing, so each is wrapped to give a long and one
    // loop can run them all.
    struct ErrorCase {
        const char* prefix;
        std::function<long()> run;
        long result;
    };
    // The error results matter to callers: a failed CheckAndLockPatient() gives 1, as for a
    // patient held elsewhere, so an unreadable table never lets a patient be opened. A failed
    // LockPatientIfAvailable() gives 0, not taken, and IsLockTableEmpty() gives 0, not empty.
    const ErrorCase cases[] = {
        {"CheckAndLockPatient: ", [] { return long{CheckAndLockPatient(12)}; }, 1},
        {"CheckAndLockPatient: ", [] { return long{CheckAndLockPatient(ReleaseAllLocks)}; }, 1},
        {"LockPatientIfAvailable: ", [] { return long{LockPatientIfAvailable(-3)}; }, 0},
        {"ClearPatientLock: ", [] { return long{ClearPatientLock(-3)}; }, 0},
        {"ClearLockTable: ", [] { return long{ClearLockTable()}; }, 0},
        {"Set Patient Record Lock Error:\n\n", [] { return long{IsLockTableEmpty(true)}; }, 0},
        {"Set Patient Record Lock Error:\n\n", [] { return CountRecordLocks(false); }, 0},
        {"UnRegisterComputer: ", [] { UnRegisterComputer(); return 0L; }, 0},
    };
    std::size_t before = shown().size();
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(c.run(), c.result) << c.prefix;
        const auto texts = shownTexts();
        // Exactly one more message per operation; this must hold before the last text can be taken
        // as the one this operation showed.
        ASSERT_EQ(texts.size(), before + 1) << c.prefix;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(texts.back().rfind(c.prefix, 0), 0u) << texts.back();
        EXPECT_NE(texts.back().find(missing), std::string::npos) << texts.back();
        before = texts.size();
    }
    // -1 is the held number while no patient is open.
    EXPECT_EQ(Program().heldPatient, -1) << "a failed check takes nothing";
    EXPECT_EQ(count("User Table"), 1) << "the failed unregistering left its row in place";

    db.execute(R"(DROP TABLE "User Table")");
    EXPECT_FALSE(RegisterComputer());
    EXPECT_EQ(shownTexts().back().rfind("RegisterComputer: ", 0), 0u);
    // Unlike the operations above, this one shows no message and lets the database error pass
    // through.
    EXPECT_EQ(qvtest::errorCode([] { IsUserTableEmpty(); }), qv::DbError::TableNotFound) << "left to the caller";
}

TEST(LeadingDecimalNumber, ReadsBlanksSignAndDigitsUpToTheFirstOtherCharacter) {
    // Reading stops at the first character that doesn't fit: "  7 apples" skips the blanks, reads
    // 7 and ends at the next blank. In "- 5" the sign is not followed by a digit, so the result is
    // 0. Numbers too large for a long stop at its limits instead of wrapping round.
    const std::pair<const char*, long> cases[] = {
        {"12", 12}, {"  7 apples", 7}, {"-3", -3}, {"+4x", 4}, {"", 0}, {"abc", 0}, {"- 5", 0},
        {"0012", 12}, {"99999999999999999999999", LONG_MAX}, {"-99999999999999999999999", LONG_MIN},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(LeadingDecimalNumber(text), number) << "'" << text << "'";
    }
}

TEST(CreateWorkstationGUID, GivesANewUpperCaseIdentifierInBraces) {
    const std::string first = CreateWorkstationGUID();
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(first.size(), 38u);
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\})"))) << first;
    EXPECT_NE(CreateWorkstationGUID(), first);
}

// ---- Two processes on one database file ------------------------------------------------------

constexpr int RacePatients = 200;

// The processes share the database file and a handshake folder. Files appearing in that folder
// tell either side how far the other has come, and carry the results back.
class TwoProcessTest : public SessionTest {
protected:
    // The second workstation is a program of its own (tests/helpers/SecondWorkstation.cpp).
    qv::ChildProcess startSecond(const std::string& action) {
        std::vector<std::string> arguments = {QV_SECOND_WORKSTATION, action, path().string(), handshake.path().string()};
        // The racers must try the same number of patients that the test counts afterwards, so the
        // constant is handed over instead of being repeated in the helper.
        if (action == "race") arguments.push_back(std::to_string(RacePatients));
        qv::StartResult started = qv::startProcess(arguments);
        // The ASSERT macros return without a value and can't be used in a function that returns
        // one, so a failed start is only recorded here.
        EXPECT_TRUE(started.started()) << started.reason;
        // The process is a member of a local result, not a local variable itself, so it would not
        // be moved without saying so.
        return std::move(started.process);
    }

    // A fixture member, so the folder outlives the process objects, which are local to the test
    // bodies.
    TempFolder handshake;
};

TEST_F(TwoProcessTest, APatientHeldByAnotherProcessCannotBeOpenedNorItsPseudoLockTaken) {
    qv::ChildProcess second = startSecond("hold");
    ASSERT_TRUE(qv::test::waitForFile(handshake.file("ready"), &second)) << "the second workstation did not start";
    // The ready file holds the helper's own identifier, which is later compared with the holder
    // column of its rows.
    const std::string theirs = qv::test::readFileBytes(handshake.file("ready"));

    ASSERT_TRUE(RegisterComputer());
    // With equal identifiers each process would take the other's locks for its own, and the checks
    // below would prove nothing.
    ASSERT_NE(me(), theirs);
    EXPECT_TRUE(CheckAndLockPatient(12));
    EXPECT_FALSE(LockPatientIfAvailable(RecurringClaimsLock));
    EXPECT_FALSE(CheckAndLockPatient(15));
    EXPECT_EQ(locks(), (std::vector<Lock>{{-3, theirs}, {12, theirs}, {15, me()}}));
    EXPECT_FALSE(IsLockTableEmpty(true));

    // The other workstation ends normally: its locks go with it.
    handshake.write("quit", "");
    // The locks may be read only after the process has ended, as it removes them on its way out.
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(locks(), (std::vector<Lock>{{15, me()}}));
    EXPECT_FALSE(CheckAndLockPatient(12));
    EXPECT_TRUE(LockPatientIfAvailable(RecurringClaimsLock));
    EXPECT_TRUE(shown().empty());
}

// How the rows of a crashed workstation are removed later.
enum class Clearing { LockClearingCommand, RegisteringOnEmptyUserTable };

// Runs the same crash once for each way of clearing, so only the last step differs between the two
// runs.
class CrashedProcessTest : public TwoProcessTest, public ::testing::WithParamInterface<Clearing> {};

TEST_P(CrashedProcessTest, LeavesExactlyItsOwnRowsUntilTheyAreCleared) {
    qv::ChildProcess second = startSecond("hold");
    ASSERT_TRUE(qv::test::waitForFile(handshake.file("ready"), &second)) << "the second workstation did not start";
    const std::string theirs = qv::test::readFileBytes(handshake.file("ready"));
    ASSERT_TRUE(RegisterComputer());
    ASSERT_FALSE(CheckAndLockPatient(15));

    // SIGKILL can't be caught, so the helper has no chance to unregister and its rows stay as they
    // were.
    ASSERT_EQ(::kill(second.pid(), SIGKILL), 0);
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(120)));
    // A death by signal is reported as 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(second.exitCode(), 128 + SIGKILL);

    UnRegisterComputer();
    EXPECT_EQ(locks(), (std::vector<Lock>{{-3, theirs}, {12, theirs}})) << "only the crashed workstation's rows";
    EXPECT_EQ(scalar(R"(SELECT group_concat("ComputerID") FROM "User Table")"), theirs);
    // The crashed workstation's row keeps [User Table] from being empty, so this registration must
    // not clear the lock table.
    ASSERT_TRUE(RegisterComputer());
    EXPECT_TRUE(CheckAndLockPatient(12)) << "the crashed workstation's lock still holds";
    // Still -3 and 12: the refused attempt added no row of its own.
    EXPECT_EQ(locks().size(), 2u);

    if (GetParam() == Clearing::LockClearingCommand) {
        EXPECT_TRUE(ClearLockTable());
    } else {
        // The maintenance utility empties [User Table]; the next start clears the locks.
        db.execute(R"(DELETE FROM "User Table")");
        ASSERT_TRUE(RegisterComputer());
        EXPECT_EQ(count("User Table"), 1);
    }
    EXPECT_TRUE(locks().empty());
    EXPECT_FALSE(CheckAndLockPatient(12));
    EXPECT_TRUE(LockPatientIfAvailable(RecurringClaimsLock));
}

INSTANTIATE_TEST_SUITE_P(Clearing, CrashedProcessTest,
                         ::testing::Values(Clearing::LockClearingCommand, Clearing::RegisteringOnEmptyUserTable),
                         [](const auto& info) {
                             // Readable test names in place of the default indexes; they must be
                             // unique and may contain no blanks or punctuation.
                             return info.param == Clearing::LockClearingCommand ? "ClearLockTable"
                                                                                : "RegisterComputerOnEmptyUserTable";
                         });

TEST_F(TwoProcessTest, TwoProcessesTakingTheSameLocksAtOnceNeverBothGetOne) {
    // A registration on an empty [User Table] clears all locks, so a racer starting late could
    // wipe those the other had already taken, and both would get the same patient.
    ASSERT_TRUE(RegisterComputer());   // so that neither newcomer finds [User Table] empty
    std::vector<qv::ChildProcess> racers;
    racers.push_back(startSecond("race"));
    racers.push_back(startSecond("race"));
    // Given only after both processes were started, so that they compete for the locks instead of
    // running one after the other.
    handshake.write("go", "");
    for (qv::ChildProcess& racer : racers) {
        ASSERT_TRUE(racer.waitForExit(std::chrono::seconds(300)));
        EXPECT_EQ(racer.exitCode(), 0);
    }

    std::map<int, std::string> takenBy;
    int reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(handshake.path())) {
        // The folder also holds the handshake files, so only the racers' reports are read.
        if (entry.path().filename().string().rfind("taken-", 0) != 0) continue;
        ++reports;
        std::istringstream lines(qv::test::readFileBytes(entry.path()));
        std::string holder, line;
        // A report starts with the racer's identifier, followed by one line for each patient
        // number it took.
        std::getline(lines, holder);
        while (std::getline(lines, line)) {
            // A line of this kind is a message the racer showed, such as a database error. It must
            // stop the test here, before the text is read as a number.
            ASSERT_EQ(line.find("message: "), std::string::npos) << line;
            const int patient = std::stoi(line);
            // emplace() leaves an existing entry alone and returns false, which means that a
            // patient is listed a second time.
            EXPECT_TRUE(takenBy.emplace(patient, holder).second) << "patient " << patient << " was taken twice";
        }
    }
    EXPECT_EQ(reports, 2);
    // The check above rules out doubles and this one rules out gaps: 200 different patients, each
    // with one holder.
    EXPECT_EQ(takenBy.size(), static_cast<std::size_t>(RacePatients)) << "every lock was taken by one of them";
    std::vector<Lock> expected;
    // The map runs in ascending patient order, the same order locks() uses, so the lists compare
    // directly. This process took no lock itself, so the table must hold exactly the reported
    // rows.
    for (const auto& [patient, holder] : takenBy) expected.emplace_back(patient, holder);
    EXPECT_EQ(locks(), expected);
}

}  // namespace
