// Setting, changing and removing the database password: what each asks, what it refuses (a
// wrong old password, a confirmation that differs, a database someone else has open) with the
// file left as it was byte for byte, and the command line's passwords on standard input.
#include "utilities/vaultry/core/DatabasePasswordChange.h"

#include "platform/db/Database.h"
#include "platform/db/tests/HeldDatabase.h"
#include "platform/db/tests/StoppedWrite.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the password change on real database files in a sandbox, both directly and through the
// command line's input, and checks the outcome three ways: the text given, the password this
// process then holds, and which passwords open the file. Each case gets a new file, as
// makeDatabase numbers them, so no case sees another's change. The held password is shared by the
// whole process, so the tests set it on purpose before a run and the fixture clears it afterwards.
// A last test goes through recovery after an unfinished write.
class PasswordChange : public ::testing::Test {
protected:
    void TearDown() override { qv::holdDatabasePassword({}); }

    // A database with a patient and, when `workstations`, a workstation Quorvia registered.
    fs::path makeDatabase(const std::string& password, bool workstations = false) {
        const fs::path path = sandbox_.folder() / ("QvData-" + std::to_string(++made_) + ".mdb");
        qv::Database database;
        database.open(path, {.create = true});
        database.execute("CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"Name\" TEXT);"
                         "INSERT INTO \"Patient Table\" VALUES (1, 'Quill');"
                         "CREATE TABLE \"User Table\" (\"ComputerID\" TEXT PRIMARY KEY, \"ComputerName\" TEXT);");
        // One row is enough to make the database count as open in Quorvia on 1 workstation.
        if (workstations) database.execute("INSERT INTO \"User Table\" VALUES ('AB12', 'desk')");
        // Set last, when the tables are in place; the empty first argument is the old password of
        // a file that has none.
        if (!password.empty()) database.setPassword("", password);
        return path;
    }
    // Whether the file opens with that password (any opens a file without one).
    static bool opensWith(const fs::path& path, const std::string& password) {
        try {
            qv::Database database;
            database.open(path, {.readOnly = true, .password = password});
            return true;
        } catch (const qv::DbError& error) {
            // Only a wrong password counts as "does not open". Any other failure is thrown on, so
            // that a held or broken file fails the test and is not taken for a refused password.
            if (error.code() != qv::DbError::NotValidPassword) throw;
            return false;
        }
    }

    qv::test::SettingsSandbox sandbox_;
    int made_ = 0;
};

TEST_F(PasswordChange, SetChangedAndRemovedSaysWhatItDidAndHoldsTheNewOne) {
    const struct {
        const char* name;
        const char* before;
        const char* old;
        const char* after;
        const char* said;
    } cases[] = {{"set", "", "", "Secret 1", "The database password has been set."},
                 {"changed", "Secret 1", "Secret 1", "Other 2", "The database password has been changed."},
                 {"removed", "Secret 1", "Secret 1", "", "The database password has been removed."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = makeDatabase(c.before);
        // The first character tells whether the case starts with a password: '\0' means an empty
        // text, so false is expected.
        EXPECT_EQ(vaultry::DatabaseHasPassword(path.string()), std::optional<bool>(*c.before != '\0'));
        const vaultry::PasswordChangeOutcome outcome = vaultry::ChangeDatabasePassword(path.string(), c.old, c.after, c.after);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(outcome.message, std::string(c.said) + "\n\nDatabase File: " + path.string());
        // For "removed" this is the empty text, so the old password must not stay held.
        EXPECT_EQ(qv::heldDatabasePassword(), c.after);
        EXPECT_TRUE(opensWith(path, c.after));
        // A wrong password opens the file exactly when it has none: true after "removed", false
        // after "set" and "changed".
        EXPECT_EQ(opensWith(path, "anything else"), *c.after == '\0');
        EXPECT_EQ(vaultry::DatabaseHasPassword(path.string()), std::optional<bool>(*c.after != '\0'));
    }
}

TEST_F(PasswordChange, RefusedChangesNothing) {
    // Keeps the exclusive hold of the last case alive across the call; it stays empty for the
    // others.
    std::optional<qv::Database> holder;
    const struct {
        const char* name;
        const char* before;
        const char* old;
        const char* after;
        const char* confirmation;
        bool workstation;
        bool held;
        const char* said;
    } cases[] = {
        {"wrong old password", "Secret 1", "secret 1", "Other 2", "Other 2", false, false,
         "The old password is not the database password.  The database password was not changed."},
        {"confirmation differs", "Secret 1", "Secret 1", "Other 2", "Other 3", false, false,
         "The new password and its confirmation are not the same.  The database password was not changed."},
        {"longer than the prompt takes", "", "", "0123456789abcdef", "0123456789abcdef", false, false,
         "The new password is longer than 15 characters, the most the Enter Password dialog takes.  The database "
         "password was not changed."},
        {"nothing to remove", "", "", "", "", false, false, "The database has no password to remove."},
        {"open in Quorvia", "Secret 1", "Secret 1", "Other 2", "Other 2", true, false,
         "Changing the database password:\nThe database is open in Quorvia on 1 workstation."},
        {"held by another program", "", "", "Other 2", "Other 2", false, true,
         "Changing the database password:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = makeDatabase(c.before, c.workstation);
        // Read before the hold: closing any file of this process drops its locks there.
        const std::string bytes = qv::test::readFileBytes(path);
        if (c.held) holder = qvtest::holdExclusively(path);
        // A value that fits none of the cases, so the last check shows that a refused change
        // leaves the held password alone. It also shows that the old password is taken from the
        // argument, not from what is held.
        qv::holdDatabasePassword("held before");
        const vaultry::PasswordChangeOutcome outcome =
            vaultry::ChangeDatabasePassword(path.string(), c.old, c.after, c.confirmation);
        // The hold must end before the bytes are read again, as that read opens and closes the
        // same file.
        holder.reset();
        EXPECT_FALSE(outcome.done);
        // Looks for a part of the message, as some cases give only its beginning, such as the one
        // held by another program, where the engine's reason follows.
        EXPECT_NE(outcome.message.find(c.said), std::string::npos) << outcome.message;
        EXPECT_EQ(qv::test::readFileBytes(path), bytes);
        EXPECT_EQ(qv::heldDatabasePassword(), "held before");
    }
}

// The command line reads the old password only when the database has one and the run holds
// none, then the new one twice; too few lines change nothing.
TEST_F(PasswordChange, TheCommandLineTakesThePasswordsFromItsInput) {
    // The "changed" case ends its lines in "\r\n": the "\r" must be dropped, or "Secret 1\r" would
    // be refused as the old password. In "old one held", the input "\n\n" is two empty lines, a
    // new password that is empty and confirmed, which removes the present one.
    const struct {
        const char* name;
        const char* before;
        const char* held;
        const char* input;
        std::vector<std::string> asked;
        bool done;
        const char* after;
    } cases[] = {
        {"set", "", "", "Secret 1\nSecret 1\n", {"New password (empty to remove it): ", "New password again: "}, true,
         "Secret 1"},
        {"changed", "Secret 1", "", "Secret 1\r\nOther 2\r\nOther 2\r\n",
         {"Old password: ", "New password (empty to remove it): ", "New password again: "}, true, "Other 2"},
        {"old one held", "Secret 1", "Secret 1", "\n\n", {"New password (empty to remove it): ", "New password again: "},
         true, ""},
        {"too few lines", "Secret 1", "", "Secret 1\nOther 2\n",
         {"Old password: ", "New password (empty to remove it): ", "New password again: "}, false, "Secret 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = makeDatabase(c.before);
        // Decides whether the old password is asked: with "Secret 1" held the first input line is
        // already the new one.
        qv::holdDatabasePassword(c.held);
        std::istringstream input(c.input);
        std::ostringstream out;
        std::ostringstream err;
        std::vector<std::string> asked;
        EXPECT_EQ(vaultry::ChangeDatabasePasswordFromInput(path.string(), input,
                                                           [&](const std::string& what) { asked.push_back(what); },
                                                           out, err),
                  c.done);
        // Compares the questions in order, so an extra, missing or misplaced one fails the case.
        EXPECT_EQ(asked, c.asked);
        // Exactly one stream is written: `out` when the change was done, `err` when it was
        // refused.
        EXPECT_EQ(out.str().empty(), !c.done) << out.str();
        EXPECT_EQ(err.str().empty(), c.done) << err.str();
        EXPECT_TRUE(opensWith(path, c.after));
        EXPECT_EQ(opensWith(path, "anything else"), *c.after == '\0');
    }
}

// A change killed part-way leaves its journal: the retry names that unfinished write with the
// step that helps, not the file's permissions, and after that step the change goes through.
TEST_F(PasswordChange, AfterAKilledChangeTheRetryNamesTheUnfinishedWriteAndTheStepThatHelps) {
    const fs::path path = makeDatabase("Secret 1");
    // Leaves a journal beside the database, as a killed write does. The protected file's password
    // is passed along so that the write can be made.
    ASSERT_TRUE(qvtest::leaveUnfinishedWrite(path, {}, "Secret 1"));
    const auto retry = [&] {
        // New streams for each call, as the first run may use up its input. The same three lines
        // must fail before the journal is rolled back and succeed after it.
        std::istringstream input("Secret 1\nOther 2\nOther 2\n");
        std::ostringstream out, err;
        return vaultry::ChangeDatabasePasswordFromInput(path.string(), input, [](const std::string&) {}, out, err);
    };
    EXPECT_FALSE(retry());
    ASSERT_FALSE(sandbox_.shownMessages().empty());
    // Read from the shown messages and not from `err`. The text names the journal, the database
    // path with "-journal" added, and the step that clears it.
    EXPECT_EQ(sandbox_.shownMessages().back().text,
              "Database File: " + path.string() + "\n\nChanging the database password:\nThe database " + path.string() +
                  " holds the unfinished write of a program that stopped before its end (in " + path.string() +
                  "-journal).  Open the database in Quorvia, which rolls that write back, close Quorvia again, and then "
                  "try again.");
    {
        qv::Database quorvia;   // opens the file for writing, as Quorvia does, and closes it again
        quorvia.open(path, {.password = "Secret 1"});
    }
    // Nothing differs from the first try but the rollback in between, so the journal alone was
    // what stood in the way.
    EXPECT_TRUE(retry());
    EXPECT_TRUE(opensWith(path, "Other 2"));
}

}  // namespace
