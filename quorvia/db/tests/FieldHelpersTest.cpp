// The field helpers and counters: setters from text, one-statement queries, the envelope counters
// (also drawn by two processes at once), follow-up dates, the audit copy of deleted lines, tab-
// separated fields and raw printing.
#include "RecordsetTestSupport.h"

#include "platform/db/Transaction.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientSet.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <set>

namespace {

using qv::DbError;
using qvtest::errorCode;

// Runs the field helpers on a billing database and reads the stored rows back with plain SQL, so a
// helper's result is judged apart from the helper. The fixture supplies insert(), whose returned
// keys link patients, claims, payers and lines, and shownTexts(), which lists the messages a
// helper reported. The counter, follow-up and deleted-line fixtures build on it. Tests of a busy
// database hold a lock through a second connection and cut the wait to 50 milliseconds. The last
// two fixtures, for splitting text and for printing, use no database.
class FieldHelpersTest : public qvtest::BillingDatabaseTest {
protected:
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const qv::Message& message : shown()) texts.push_back(message.text);
        return texts;
    }
    // Binds the values to ?1, ?2 and so on in their order. For a statement that adds several rows
    // the result is the key of the last one only, so callers that need each key insert row by row.
    std::int64_t insert(const std::string& sql, const SqlValues& values = {}) {
        qv::Statement statement = db.prepare(sql);
        BindFieldValues(statement, values);
        statement.exec();
        return db.lastInsertId();
    }
};

TEST_F(FieldHelpersTest, StringSetterNullsEmptyTextConvertsAndReportsWhatItCannotStore) {
    CPatientSet patients(&db);
    patients.Open();
    patients.AddNew();
    SetStringFieldValue(patients, "PatientLastName", "Smith \"Jr\"");
    SetStringFieldValue(patients, "DefaultCharge", "12.50");
    SetStringFieldValue(patients, "PatientBirthDate", "2/3/2001");
    SetStringFieldValue(patients, "PatientFirstName", "");
    // The field already holds 12.50, so the failed conversion can be told from one that clears it.
    // The old amount stays and reads back with four decimals as 12.5000.
    SetStringFieldValue(patients, "DefaultCharge", "twelve");
    // An unknown column is reported as a message here and not thrown, so the call returns normally
    // and the checks below still run.
    SetStringFieldValue(patients, "NoSuchColumn", "x");
    EXPECT_EQ(patients.m_PatientLastName, "Smith \"Jr\"");
    EXPECT_EQ(patients.m_DefaultCharge.toText(), "12.5000") << "a value it cannot take leaves the field";
    EXPECT_EQ(patients.m_PatientBirthDate, qv::DateValue::fromParts(2001, 2, 3));
    EXPECT_TRUE(patients.IsFieldNull("PatientFirstName"));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"SetStringFieldValue: Data type conversion error.",
                                                      "SetStringFieldValue: Item not found in this collection."}));
    EXPECT_EQ(shown()[0].caption, "Quorvia");
}

TEST_F(FieldHelpersTest, DateSetterKeepsTheFieldForATextThatIsNoDate) {
    CPatientSet patients(&db);
    patients.Open();
    patients.AddNew();
    SetDateFieldValue(patients, "PatientBirthDate", "1/2/2003");
    // Dates are read month first: 1/2/2003 is January 2, while 13/45/2003 has neither a valid
    // month nor a valid day. Such text keeps the old date; only empty text makes the field null.
    SetDateFieldValue(patients, "PatientBirthDate", "13/45/2003");
    EXPECT_EQ(patients.m_PatientBirthDate, qv::DateValue::fromParts(2003, 1, 2));
    SetDateFieldValue(patients, "PatientBirthDate", "");
    EXPECT_TRUE(patients.IsFieldNull("PatientBirthDate"));
    // Unlike SetStringFieldValue, the date setter throws for an unknown column and shows no
    // message, so a caller has to catch the error.
    EXPECT_EQ(errorCode([&] { SetDateFieldValue(patients, "NoSuchColumn", "1/2/2003"); }), DbError::ItemNotFound);
    EXPECT_TRUE(shown().empty());
}

TEST_F(FieldHelpersTest, NumberAndZeroSettersStoreTheTextOfTheirValue) {
    CContractSet groups(&db);
    groups.Open();
    groups.Edit();
    SetContractLongFieldValue(groups, "DfltPhySigOnFile", 0);
    SetLongFieldValue(groups, "DfltBillingPhyFID", 123456);
    SetLongFieldValue(groups, "SubID", 42);
    SetTextOrZeroFieldValue(groups, "Box31Date", "");
    // The refusal is thrown as error 3349 before Update(), and the record stays open for editing:
    // Update() still stores the four fields set above.
    EXPECT_EQ(errorCode([&] { SetContractLongFieldValue(groups, "DfltAnotherPlan", 70000); }), 3349);
    groups.Update();
    // In SQL, joining text with a null gives null, so this one string also shows that none of the
    // four columns is null: the 0 and the empty text were both stored as 0.
    EXPECT_EQ(scalar("SELECT \"DfltPhySigOnFile\" || ',' || \"DfltBillingPhyFID\" || ',' || \"SubID\" || ',' || "
                     "\"Box31Date\" FROM \"Contract Table\""),
              "0,123456,42,0");
}

TEST_F(FieldHelpersTest, ExecuteQueryBindsItsValuesAndCountsTheRows) {
    // Starting at -1 shows that the helper wrote the count itself; a 0 left over from the start
    // could pass for a result.
    long rows = -1;
    // Bound values need no quoting: the apostrophe in O'Brien goes in as it is, while the literal
    // in the query below has to double it.
    EXPECT_TRUE(ExecuteQuery(db, "INSERT INTO \"Payer Table\" (\"PayerName\") VALUES (?1), (?2)",
                             {std::string("O'Brien"), std::string("Smith \"Jr\"")}, &rows));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(ExecuteQuery(db, "UPDATE \"Payer Table\" SET \"PayerFollowupDays\" = ?1", {std::int32_t{30}}));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Payer Table\" WHERE \"PayerFollowupDays\" = 30 AND "
                     "\"PayerName\" IN ('O''Brien', 'Smith \"Jr\"')"),
              "2");
    EXPECT_TRUE(shown().empty());
}

TEST_F(FieldHelpersTest, ExecuteQueryChangesNothingWhenARowFailsAndReportsTheStatement) {
    // Each row's name becomes its state: IL fits the column and ILL does not. A change to the
    // first row must therefore be undone when the second fails, which leaves WI in both and a row
    // count of 0.
    insert("INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerState\") VALUES ('IL', 'WI'), ('ILL', 'WI')");
    const std::string sql = "UPDATE \"Payer Table\" SET \"PayerState\" = \"PayerName\"";
    long rows = -1;
    EXPECT_FALSE(ExecuteQuery(db, sql, {}, &rows));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(scalar("SELECT group_concat(\"PayerState\") FROM \"Payer Table\""), "WI,WI");
    const auto messages = shown();
    ASSERT_EQ(messages.size(), 1u);
    // The message joins the helper's name, the error text and, after a blank line, the whole SQL
    // statement, so a change to any of these parts breaks this comparison.
    EXPECT_EQ(messages[0].text, "Global::ExecuteQuery::The field is too small to accept the amount of data you attempted "
                                "to add.\n\n" + sql);
    EXPECT_EQ(messages[0].caption, "Quorvia");
    EXPECT_EQ(messages[0].icon, qv::MessageIcon::None);
}

// One draw from a counter: functionalGroup picks which of the two, stored is the value beforehand,
// with nullopt for a null column, and drawn is both the number returned and the number left in the
// table.
struct CounterCase {
    bool functionalGroup;
    std::optional<long> stored;
    long drawn;
};

// GoogleTest finds this function by its name and parameter type and uses it to describe a case, so
// it has to stay in the namespace of CounterCase.
void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << (c.functionalGroup ? "group " : "submission ") << (c.stored ? std::to_string(*c.stored) : "null");
}

class CounterTest : public FieldHelpersTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, DrawsTheNextNumberAndStoresItInEveryRow) {
    const CounterCase& c = GetParam();
    const std::string column = c.functionalGroup ? "FunctionalGroupNo" : "SubmissionNumber";
    // Two rows start with the same value, and one draw must set both: a stored 41 gives 42 and
    // leaves 42,42, not 42,43.
    for (const char* program : {"QuorviaPL", "Ediscope"}) {
        insert("INSERT INTO \"Reg Table\" (\"ProgID\", " + qv::quoteIdentifier(column) + ") VALUES (?1, ?2)",
               {std::string(program), c.stored ? FieldValue(static_cast<std::int32_t>(*c.stored)) : FieldValue()});
    }
    const auto drawn = c.functionalGroup ? GetFunctionalGroupNumber(db) : GetSubmissionNumber(db);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(*drawn, c.drawn);
    EXPECT_EQ(scalar("SELECT group_concat(" + qv::quoteIdentifier(column) + ") FROM \"Reg Table\""),
              std::to_string(c.drawn) + "," + std::to_string(c.drawn));
}

// A null counter starts at 0. Submission numbers run to 999,999 and then go back to 1, not 0;
// functional group numbers pass that point, to 1,000,000, and go back to 1 only after 999,999,999.
INSTANTIATE_TEST_SUITE_P(Wraps, CounterTest,
                         ::testing::Values(CounterCase{false, std::nullopt, 0}, CounterCase{false, 0, 1},
                                           CounterCase{false, 41, 42}, CounterCase{false, 999'998, 999'999},
                                           CounterCase{false, 999'999, 1}, CounterCase{true, std::nullopt, 0},
                                           CounterCase{true, 999'999, 1'000'000},
                                           CounterCase{true, 999'999'998, 999'999'999},
                                           CounterCase{true, 999'999'999, 1}));

TEST_F(FieldHelpersTest, CountersOfAnEmptyRegTableGiveZeroAndStoreNothing) {
    // An empty table gives a 0 that holds a value, unlike the nullopt of a failed draw, so callers
    // can tell the two apart. No row is added to keep the number.
    EXPECT_EQ(GetSubmissionNumber(db), 0);
    EXPECT_EQ(GetFunctionalGroupNumber(db), 0);
    EXPECT_EQ(count("Reg Table"), 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(FieldHelpersTest, ACounterThatCannotBeDrawnReportsFailureAndIsNotAdvanced) {
    insert("INSERT INTO \"Reg Table\" (\"ProgID\", \"SubmissionNumber\", \"FunctionalGroupNo\") VALUES ('QuorviaPL', 7, 7)");
    qv::Database other;
    other.open(path());
    db.setBusyTimeout(std::chrono::milliseconds(50));
    {
        // An immediate transaction takes SQLite's write lock at its start, so the draws cannot
        // store anything. It is never committed; leaving the block ends it and frees the lock for
        // the last draw.
        qv::Transaction busy(other, qv::TransactionMode::Immediate);
        EXPECT_EQ(GetSubmissionNumber(db), std::nullopt);
        EXPECT_EQ(GetFunctionalGroupNumber(db), std::nullopt);
    }
    const std::string advice =
        "\n\nAnother program kept the billing database busy for longer than it waits.  Nothing was numbered: try "
        "again once that program's work (a posting, an import, a backup or a compact) has finished.";
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"GetSubmissionNumber: Could not update; currently locked." + advice,
                                                      "GetFunctionalGroupNumber: Could not update; currently locked." +
                                                          advice}));
    EXPECT_EQ(scalar("SELECT \"SubmissionNumber\" || ',' || \"FunctionalGroupNo\" FROM \"Reg Table\""), "7,7");
    // The next draw gives 8, directly after the stored 7, so the two failed draws used up no
    // number.
    EXPECT_EQ(GetSubmissionNumber(db), 8);
}

// Two processes each drawing `draws` numbers at once, without pauses: every number each drew, or
// a failure of a child (a draw that failed ends it with status 3).
class TwoDrawingProcesses : public FieldHelpersTest {
protected:
    // A multiset keeps a number as often as it was drawn; a plain set would hide one that both
    // processes got.
    struct Drawn {
        std::multiset<long> submissions, groups;
    };
    Drawn drawAtOnce(int draws, bool groupsToo) {
        insert("INSERT INTO \"Reg Table\" (\"ProgID\", \"SubmissionNumber\", \"FunctionalGroupNo\") VALUES ('QuorviaPL', 100, 100)");
        // An open SQLite connection must not be carried across fork(), so the parent closes its
        // own first and each child opens a new one.
        db.close();
        int start[2];
        EXPECT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int child = 0; child < 2; ++child) {
            const pid_t pid = fork();
            EXPECT_GE(pid, 0);
            if (pid == 0) {
                close(start[1]);
                char go = 0;
                // Each child blocks here until the parent, having started both, writes two bytes;
                // each takes one, so they begin drawing at nearly the same time. A read that
                // brings no byte ends the child with status 2.
                if (read(start[0], &go, 1) != 1) _exit(2);
                std::ofstream out(folder.file("drawn-" + std::to_string(child)));
                qv::Database mine;
                mine.open(path());
                for (int i = 0; i < draws; ++i) {
                    const auto submission = GetSubmissionNumber(mine);
                    // Without group numbers a 0 stands in, so the failure check passes and each
                    // line of the file still has the two columns that the parent reads.
                    const auto group = groupsToo ? GetFunctionalGroupNumber(mine) : std::optional<long>(0);
                    if (!submission || !group) _exit(3);
                    out << *submission << ' ' << *group << '\n';
                }
                // _exit() runs no destructors, so the stream must be closed here for its buffered
                // lines to reach the file. If writing or closing failed, the stream tests false
                // and the child ends with status 4.
                out.close();
                _exit(out ? 0 : 4);
            }
            children.push_back(pid);
        }
        // The parent only writes. Both children were started before this, so each has its own copy
        // of the reading end.
        close(start[0]);
        EXPECT_EQ(write(start[1], "gg", 2), 2);
        close(start[1]);
        for (const pid_t pid : children) {
            int status = 0;
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        }
        Drawn drawn;
        for (int child = 0; child < 2; ++child) {
            std::ifstream in(folder.file("drawn-" + std::to_string(child)));
            long submission = 0, group = 0;
            while (in >> submission >> group) {
                drawn.submissions.insert(submission);
                if (groupsToo) drawn.groups.insert(group);
            }
        }
        return drawn;
    }
    // The counters start at 100, so the first draw gives 101. For 300 draws the set is 101 to 400,
    // each number once.
    static std::multiset<long> numbersAfter100(int count) {
        std::multiset<long> expected;
        for (long number = 101; number <= 100 + count; ++number) expected.insert(number);
        return expected;
    }
};

TEST_F(TwoDrawingProcesses, NeverShareANumberNorSkipOne) {
    constexpr int Draws = 150;
    const Drawn drawn = drawAtOnce(Draws, true);
    // Comparing whole multisets checks both rules at once: a shared number would appear twice, and
    // a skipped one would be absent with a number above 400 in its place.
    EXPECT_EQ(drawn.submissions, numbersAfter100(2 * Draws));
    EXPECT_EQ(drawn.groups, numbersAfter100(2 * Draws));
}

// Drawing without pauses, each process takes the lock again the moment it has let it go: the
// other's wait must still get its turn within the busy time, every time.
TEST_F(TwoDrawingProcesses, ThousandsOfDrawsWithoutPausesNeverFail) {
    // The two processes together must draw 101 to 6100. Group numbers are left out, so all the
    // contention is over a single counter.
    constexpr int Draws = 3000;
    EXPECT_EQ(drawAtOnce(Draws, false).submissions, numbersAfter100(2 * Draws));
}

class FollowupTest : public FieldHelpersTest {
protected:
    // A claim of a patient whose payers give primaryDays and secondaryDays (none for -1).
    std::int32_t claimWithPayers(int primaryDays, int secondaryDays) {
        auto payer = [&](int days) -> FieldValue {
            // A negative count makes no payer and gives the key 0. Zero days still makes a payer
            // row, so a missing payer and a payer without days are separate cases.
            if (days < 0) return std::int32_t{0};
            return static_cast<std::int32_t>(
                insert("INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerFollowupDays\") VALUES ('P', ?1)", {days}));
        };
        const auto patient = insert("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\", "
                                    "\"PrimaryPayerFKey\", \"SecondaryPayerFKey\") VALUES ('Doe', 0, ?1, ?2)",
                                    {payer(primaryDays), payer(secondaryDays)});
        return static_cast<std::int32_t>(insert(
            "INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\") VALUES (?1, 0)",
            {static_cast<std::int32_t>(patient)}));
    }
};

// Dates are given as days from today, so the cases hold whatever day the tests run.
struct FollowupCase {
    const char* name;
    int primaryDays;
    int secondaryDays;
    bool useSecondary;
    std::optional<int> followUpInDays;   // from today; nullopt: no date
    std::optional<int> expectedInDays;   // nullopt: no date
};

void PrintTo(const FollowupCase& c, std::ostream* out) { *out << c.name; }

class FollowupCases : public FollowupTest, public ::testing::WithParamInterface<FollowupCase> {};

TEST_P(FollowupCases, MovesTheDateByThePayersDaysUnlessItIsSoonEnough) {
    const FollowupCase& c = GetParam();
    const qv::DateValue today = qv::DateValue::today();
    std::optional<qv::DateValue> followUp;
    if (c.followUpInDays) followUp = today.addDays(*c.followUpInDays);
    // The helper changes followUp in place. A new date counts from today and not from the old one:
    // with 30 days, a date three days ago becomes today plus 30, not plus 27.
    SetFollowupDate(db, claimWithPayers(c.primaryDays, c.secondaryDays), followUp, c.useSecondary);
    if (c.expectedInDays) {
        ASSERT_TRUE(followUp.has_value());
        EXPECT_EQ(*followUp, today.addDays(*c.expectedInDays));
    } else {
        EXPECT_FALSE(followUp.has_value());
    }
    EXPECT_TRUE(shown().empty());
}

// A date after today and within ten months stays; a missing, past, present or more distant one
// becomes today plus the payer's days. At 335 days, about eleven months, it is too far ahead. The
// secondary payer counts only when asked for and when its days are not zero; with no days from
// either payer the date is left alone, even a past one.
INSTANTIATE_TEST_SUITE_P(
    Claims, FollowupCases,
    ::testing::Values(FollowupCase{"NextWeekStays", 30, 0, false, 7, 7},
                      FollowupCase{"PastDateMoves", 30, 0, false, -3, 30},
                      FollowupCase{"TodayHasPassedAndMoves", 30, 0, false, 0, 30},
                      FollowupCase{"NoDateGetsOne", 30, 0, false, std::nullopt, 30},
                      FollowupCase{"ElevenMonthsAheadMoves", 30, 0, false, 335, 30},
                      FollowupCase{"SecondaryOfZeroFallsBackToPrimary", 30, 0, true, std::nullopt, 30},
                      FollowupCase{"SecondaryDaysWhenAsked", 30, 60, true, std::nullopt, 60},
                      FollowupCase{"SecondaryDaysNotAsked", 30, 60, false, std::nullopt, 30},
                      FollowupCase{"NoDaysChangesNothing", 0, 0, true, std::nullopt, std::nullopt},
                      FollowupCase{"NoPayersChangesNothing", -1, -1, false, -3, -3}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is today plus ten months with the day kept inside the month: on the 31st it is the
// last day of a shorter month, never a day of the month after.
TEST_F(FollowupTest, ADateUpToTenMonthsAheadStaysAndTheDayAfterMoves) {
    const qv::DateValue today = qv::DateValue::today();
    // The limit itself still counts as soon enough. On April 30, 2003 it would be February 29,
    // 2004, which stays, while March 1 moves to May 30, 2003.
    const qv::DateValue limit = today.addMonths(10);
    std::optional<qv::DateValue> atLimit = limit;
    SetFollowupDate(db, claimWithPayers(30, 0), atLimit, false);
    EXPECT_EQ(atLimit, limit);
    std::optional<qv::DateValue> past = limit.addDays(1);
    SetFollowupDate(db, claimWithPayers(30, 0), past, false);
    EXPECT_EQ(past, today.addDays(30));
}

TEST_F(FollowupTest, AClaimOfNoPatientOrADatabaseErrorLeavesTheDate) {
    // A date five days past would be moved for any claim whose payer has days, so finding it
    // unchanged shows that the helper stopped early.
    std::optional<qv::DateValue> followUp = qv::DateValue::today().addDays(-5);
    const auto before = followUp;
    // No claim has been inserted yet, so 999 finds nothing. That is no error: the date stays and
    // no message is shown, unlike the locked database below.
    SetFollowupDate(db, 999, followUp, false);
    EXPECT_EQ(followUp, before);
    const auto claim = claimWithPayers(30, 0);
    qv::Database other;
    other.open(path());
    // In SQLite's rollback-journal mode an exclusive transaction keeps out readers too, so even
    // looking up the claim fails. The claim has to be inserted before this, since the lock would
    // stop that as well.
    other.execute("BEGIN EXCLUSIVE");
    db.setBusyTimeout(std::chrono::milliseconds(50));
    SetFollowupDate(db, claim, followUp, false);
    EXPECT_EQ(followUp, before);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"SetFollowupDate: Could not update; currently locked."});
    other.execute("ROLLBACK");
}

class DeletedLinesTest : public FieldHelpersTest {
protected:
    // Makes one patient with two claims of two lines each: lines[0] and lines[1] belong to
    // claims[0], lines[2] and lines[3] to claims[1]. In each pair the first has CPT 99213 and the
    // second 99214.
    void SetUp() override {
        FieldHelpersTest::SetUp();
        qv::Transaction rows(db);
        patient = insert("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"InsuredIDNo\", "
                         "\"PatientAccountNo\", \"ContractID\") VALUES ('O''Brien', 'Smith \"Jr\"', 'ID1', 'ACC1', 0)");
        for (int claim = 0; claim < 2; ++claim) {
            claims.push_back(insert("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\") VALUES (?1, 0)",
                                    {static_cast<std::int32_t>(patient)}));
            for (const char* cpt : {"99213", "99214"}) {
                lines.push_back(insert("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"CPT\", "
                                       "\"Charges\", \"Place\", \"FromDate\") VALUES (?1, ?2, ?3, ?4, 'PLACE-TOO-LONG', "
                                       "'2003-01-02')",
                                       {static_cast<std::int32_t>(claims.back()), static_cast<std::int32_t>(patient),
                                        std::string(cpt), qv::parseCurrency("12.3456")}));
            }
        }
        // Without this commit the transaction would undo all the rows when it goes out of scope,
        // and the keys kept in the members would point at nothing.
        rows.commit();
    }
    // Joins one expression over all audit rows with a bar between them. The inner query sets the
    // order, since group_concat takes rows as they come. A result without a bar therefore also
    // shows that only one row was copied.
    std::string audit(const std::string& expression) {
        return scalar("SELECT group_concat(" + expression + ", '|') FROM (SELECT * FROM "
                      "\"Billing Item Table - Deleted Items\" ORDER BY \"DeletedBillingItemID\")");
    }

    std::int64_t patient = 0;
    std::vector<std::int64_t> claims, lines;
    DeletedLineAudit who{true, "FRONT-DESK", "Ann O'Hara"};
};

TEST_F(DeletedLinesTest, NothingIsCopiedWhileTheOptionIsOff) {
    who.saveDeletedLineItems = false;
    // With the option off the call still returns true, so true does not mean that a copy was made.
    EXPECT_TRUE(SaveDeletedLineItems(db, who, patient, claims[0], lines[0]));
    EXPECT_EQ(count("Billing Item Table - Deleted Items"), 0);
}

TEST_F(DeletedLinesTest, TheLineWinsOverItsClaimAndThePatient) {
    // All three keys are given, yet only lines[1] is copied: a line key that is not 0 decides,
    // whatever claim and patient come with it.
    EXPECT_TRUE(SaveDeletedLineItems(db, who, patient, claims[0], lines[1]));
    EXPECT_EQ(audit("\"DeleteOperation\""), "LINE ITEM DELETE");
    EXPECT_EQ(audit("\"BillingItemID\""), std::to_string(lines[1]));
    // Charges are kept in ten-thousandths, so 12.3456 reads as 123456. The audit row holds just
    // the first five characters of the place.
    EXPECT_EQ(audit("\"CPT\" || ',' || \"Charges\" || ',' || \"Place\" || ',' || \"FromDate\""), "99214,123456,PLACE,2003-01-02");
    EXPECT_EQ(audit("\"ComputerName\" || ',' || \"UserName\""), "FRONT-DESK,Ann O'Hara");
    EXPECT_EQ(audit("\"PatientLastName\" || ',' || \"PatientFirstName\" || ',' || \"InsuredIDNo\" || ',' || "
                    "\"PatientAccountNo\""),
              "O'Brien,Smith \"Jr\",ID1,ACC1");
    EXPECT_EQ(audit("\"DeletedDate\" IS NOT NULL"), "1");
    // The helper only copies: all four lines are still in the billing table, and removing them is
    // left to the caller.
    EXPECT_EQ(count("Billing Item Table"), 4);
}

TEST_F(DeletedLinesTest, AClaimOrAPatientCopiesAllItsLines) {
    // A line key of 0 means the whole claim, and a claim key of 0 as well means the whole patient.
    // The first call copies two lines and the second four. The six rows show that lines copied
    // before are copied again.
    EXPECT_TRUE(SaveDeletedLineItems(db, who, patient, claims[1], 0));
    EXPECT_EQ(audit("\"DeleteOperation\""), "CLAIM DELETE|CLAIM DELETE");
    EXPECT_TRUE(SaveDeletedLineItems(db, who, patient, 0, 0));
    EXPECT_EQ(count("Billing Item Table - Deleted Items"), 6);
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Billing Item Table - Deleted Items\" WHERE \"DeleteOperation\" = "
                     "'PATIENT DELETE'"),
              "4");
}

TEST_F(DeletedLinesTest, MissingNamesBecomeUnknownAndLongOnesAreCut) {
    DeletedLineAudit nobody{true, "", std::string(60, 'u')};
    // The line key alone is enough here; patient and claim are both 0.
    EXPECT_TRUE(SaveDeletedLineItems(db, nobody, 0, 0, lines[0]));
    // The missing computer name is also replaced in the caller's own structure, so later calls
    // with it use UNKNOWN. The 60-character user name is cut to 50 in the audit row.
    EXPECT_EQ(nobody.computerName, "UNKNOWN");
    EXPECT_EQ(audit("\"ComputerName\" || ',' || length(\"UserName\")"), "UNKNOWN,50");
}

TEST_F(DeletedLinesTest, ACopyThatFailsIsReportedAndSaysSo) {
    qv::Database other;
    other.open(path());
    // An immediate transaction blocks writers but not readers, so the lines can still be read and
    // it is storing the copy that fails.
    other.execute("BEGIN IMMEDIATE");
    db.setBusyTimeout(std::chrono::milliseconds(50));
    EXPECT_FALSE(SaveDeletedLineItems(db, who, 0, 0, lines[0]));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"SaveDeletedLineItems: Could not update; currently locked."});
    other.execute("ROLLBACK");
    EXPECT_EQ(count("Billing Item Table - Deleted Items"), 0);
}

struct PartCase {
    const char* text;
    int index;
    const char* part;
};

void PrintTo(const PartCase& c, std::ostream* out) { *out << "field " << c.index; }

class DelimitedPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(DelimitedPart, SplitsAtTheFirstFiveTabs) {
    EXPECT_EQ(GetDelimitedPart(GetParam().text, GetParam().index), GetParam().part);
}

// Fields 0 to 4 end at a tab, and field 5 is the rest with its tabs kept: of 0 to 8 it gives 5, 6,
// 7 and 8 together. An index below 0, above 5 or past the last field gives empty text.
INSTANTIATE_TEST_SUITE_P(Entries, DelimitedPart,
                         ::testing::Values(PartCase{"a\tb\tc", 0, "a"}, PartCase{"a\tb\tc", 2, "c"},
                                           PartCase{"a\tb\tc", 3, ""}, PartCase{"a\t\tc", 1, ""},
                                           PartCase{"0\t1\t2\t3\t4\t5\t6\t7\t8", 5, "5\t6\t7\t8"},
                                           PartCase{"0\t1\t2\t3\t4\t5\t6\t7\t8", 4, "4"},
                                           PartCase{"a\tb", -1, ""}, PartCase{"a\tb", 6, ""}, PartCase{"", 0, ""}));

class RawPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in for the print command: refuses the printer "Missing", otherwise keeps the job
        // file and the arguments it was given.
        script = folder.file("lp");
        std::ofstream out(script);
        // The script writes its arguments one per line before it decides anything, so they are
        // kept for a refused printer too. The third argument is the printer name after -s and -d.
        // The empty loop leaves the last argument, the job file, in "last".
        out << "#!/bin/sh\n"
               "printf '%s\\n' \"$@\" > '"
            << folder.file("args").string()
            << "'\n"
               "for last; do :; done\n"
               "[ \"$3\" = Missing ] && exit 1\n"
               "cp \"$last\" '"
            << folder.file("job").string() << "'\n";
        // The stream must be closed before the script is used: text still in its buffer would be
        // missing from the file, and Linux refuses to run a file that is open for writing.
        out.close();
        ::chmod(script.c_str(), 0700);
        sandbox.setEnvironment("QV_PRINT_COMMAND", script.string());
    }

    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    std::filesystem::path script;
    // The zero byte is added as a character, because a string made from a plain literal would end
    // there. With it, the lone byte E9, the form feed and the CR LF pairs, a text conversion or a
    // C string on the way would change the result.
    const std::string report = std::string("AUDIT\r\n\tline \"1\" O'Brien\r\n\f") + '\0' + "\xE9";
};

TEST_F(RawPrintTest, HandsTheBytesUnchangedToTheNamedPrinter) {
    EXPECT_TRUE(PrintRawText(report, "Office Laser"));
    EXPECT_EQ(qv::test::readFileBytes(folder.file("job")), report);
    const std::string arguments = qv::test::readFileBytes(folder.file("args"));
    const std::string options = "-s\n-d\nOffice Laser\n-o\nraw\n-t\nAudit Report\n--\n";
    // This has to be an assertion that stops the test, because the substr() below throws if the
    // arguments are shorter than the options. It also shows that a printer name with a space stays
    // a single argument.
    ASSERT_EQ(arguments.substr(0, options.size()), options);
    // What follows the options is the path of the job file; the extra 1 drops the newline that the
    // script puts after the last argument.
    const std::string spooled = arguments.substr(options.size(), arguments.size() - options.size() - 1);
    EXPECT_FALSE(std::filesystem::exists(spooled)) << "the job's own copy is removed: " << spooled;
}

TEST_F(RawPrintTest, APrinterThatDoesNotExistGivesFalseAndNoOutput) {
    EXPECT_FALSE(PrintRawText(report, "Missing"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("job")));
    // The script refuses only the name Missing, so the false for an empty name comes from
    // PrintRawText itself.
    EXPECT_FALSE(PrintRawText(report, ""));
}

TEST_F(RawPrintTest, AnOutputFileReceivesTheBytes) {
    EXPECT_TRUE(PrintRawText(report, "Office Laser", folder.file("out.prn").string()));
    EXPECT_EQ(qv::test::readFileBytes(folder.file("out.prn")), report);
    // The folder of this path does not exist, so the file cannot be created. The call returns
    // false, even though a valid printer is named.
    EXPECT_FALSE(PrintRawText(report, "Office Laser", folder.file("no-folder/out.prn").string()));
}

}  // namespace
