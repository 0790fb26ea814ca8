// Start-up's database services: the global options, the two logs, the verification's upgrade
// markers and password rules, and the repair of a damaged file.
#include "platform/db/DatabaseRepair.h"
#include "platform/db/SchemaEditor.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/UserFolders.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/CleanExit.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/DatabaseRepair.h"
#include "quorvia/db/GlobalOptions.h"
#include "quorvia/db/ProgramLogs.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "platform/testing/Regex.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives the start-up services against a private copy of the database by setting options, profile
// values and passwords, then reads back what they stored and which messages they showed.
// StartupDatabase points the program at the copy and resets the program state, the held password
// and the password prompt, because these belong to the process and outlive a fixture.
// OpenAndVerifyDatabase gets its path from the locate hook and opens the file itself, so the tests
// close db before calling it. DamagedDatabase adds a file with one page overwritten, and its tests
// queue the answer to the repair question before the call that asks it.
qv::RecordingMessageService& recorder() {
    return dynamic_cast<qv::RecordingMessageService&>(qv::messages());
}

class StartupDatabase : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        // The state is reset before the path is set; in the other order the fresh ProgramState
        // would wipe out a path kept in it.
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
    }
    void TearDown() override {
        Program() = ProgramState{};
        qv::holdDatabasePassword({});
        // The prompt installed by answerPromptWith holds a pointer to this fixture, so it has to
        // be taken out before the fixture is destroyed.
        qv::installDatabasePasswordPrompt({});
    }

    // Replacing on conflict lets a test set the same option again with another value, as the tests
    // of the global options do.
    void setOption(const std::string& name, const std::string& value) {
        db.prepare("INSERT OR REPLACE INTO \"Global Options\" (\"GlobalOptionName\", \"GlobalOptionValue\") "
                   "VALUES (?1, ?2)")
            .bind(1, name)
            .bind(2, value)
            .exec();
    }

    DatabaseVerifyHooks hooks() {
        DatabaseVerifyHooks h;
        const std::string where = path().string();
        // The path is captured by value because the hook is returned and runs after this
        // function's locals are gone.
        h.locate = [where] {
            SetDatabasePathInMemory(where);
            return where;
        };
        return h;
    }

    // The program's password prompt, answering from `typed` in turn (nullopt: Cancel) and keeping
    // each question as the Enter Password dialog words it.
    void answerPromptWith(std::vector<std::optional<std::string>> typed) {
        qv::installDatabasePasswordPrompt([this, typed](const fs::path& database, bool refusedBefore) {
            // The question is recorded first, so the number of prompts picks the answer: the first
            // question makes the size 1 and takes typed[0]. Once the answers run out each further
            // question is cancelled, so a loop of retries ends. Clear prompts before installing a
            // new list, or the count starts too far on.
            prompts.push_back(qv::databasePasswordQuestion(database, refusedBefore));
            return prompts.size() <= typed.size() ? typed[prompts.size() - 1] : std::nullopt;
        });
    }

    std::vector<std::string> prompts;
};

TEST_F(StartupDatabase, GlobalOptionsTakeOnlyTheExactTrue) {
    setOption("Save Deleted Line Items", "True");
    setOption("Enable Access Log", "true");
    setOption("Enable Q-V Schedule Connection", "True");
    setOption("Enable Second Opinion Connection", "TRUE");
    ReadGlobalOptions(db);
    const GlobalOptions& options = Program().options;
    EXPECT_TRUE(options.saveDeletedLineItems);
    // The row says "true" in lower case; only the spelling "True" turns an option on, and "TRUE"
    // fails in the same way below.
    EXPECT_FALSE(options.accessLog);
    EXPECT_TRUE(options.scheduler);
    EXPECT_FALSE(options.documentManager);
    EXPECT_FALSE(options.turboDoc);

    // A "False" row never clears the deleted-lines switch; the others are assigned.
    setOption("Save Deleted Line Items", "False");
    setOption("Enable Q-V Schedule Connection", "False");
    ReadGlobalOptions(db);
    EXPECT_TRUE(options.saveDeletedLineItems);
    EXPECT_FALSE(options.scheduler);
}

TEST_F(StartupDatabase, TurboDocFollowsTheProfileWhenTheRowIsNotTrue) {
    setOption("Enable TurboDoc Connection", "False");
    // The table row stays "False" through both reads, so the profile value alone decides: 2 turns
    // the connection on and 0 turns it off.
    WriteProfileInt("Exports", "TurboDoc", 2);
    ReadGlobalOptions(db);
    EXPECT_TRUE(Program().options.turboDoc);
    WriteProfileInt("Exports", "TurboDoc", 0);
    ReadGlobalOptions(db);
    EXPECT_FALSE(Program().options.turboDoc);
}

TEST_F(StartupDatabase, AccessLogIsWrittenOnlyWhileTheOptionIsOn) {
    const fs::path log = folder.file("AccessLog.txt");
    WriteAccessLog("ann", "ANN", "Quorvia opened.");
    // With the option off the call does not even create an empty file.
    EXPECT_FALSE(fs::exists(log));

    Program().options.accessLog = true;
    WriteAccessLog("ann", "ANN", "Quorvia opened.");
    WriteAccessLog("ann", "UNKNOWN", "Quorvia closed.");
    // Read as bytes, so that the carriage return before each line feed is checked too. The log
    // lies in the folder of the database path, and the second call appends to it.
    const std::string text = qv::test::readFileBytes(log);
    const std::regex line(R"re("\d\d/\d\d/\d{4} \d\d:\d\d:\d\d","ann","ANN","Quorvia opened\."\r\n)re"
                          R"re("\d\d/\d\d/\d{4} \d\d:\d\d:\d\d","ann","UNKNOWN","Quorvia closed\."\r\n)re");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
}

TEST_F(StartupDatabase, AccessLogThatCannotBeOpenedIsReportedWithItsCause) {
    Program().options.accessLog = true;
    // The folder is never created, so opening the log fails with error 2, which is ENOENT. The
    // message names the log file and not the database.
    SetDatabasePathInMemory((folder.path() / "missing" / "QvData.mdb").string());
    WriteAccessLog("ann", "ANN", "Quorvia opened.");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "Can't open file " + (folder.path() / "missing" / "AccessLog.txt").string() +
                                   ", error = 2\n\nThe log file will not be generated.");
}

TEST_F(StartupDatabase, EveryChangeOfDatabaseAddsOneLocationLine) {
    // The log is shared with tests running at the same time: look for this test's own lines,
    // each once and in order.
    const std::string a = (folder.path() / "a" / "QvData.mdb").string();
    const std::string b = (folder.path() / "b" / "QvData.mdb").string();
    // Unlike SetDatabasePathInMemory, this call also writes the location log and the profile.
    // Neither file exists, so recording a location does not depend on a database being there.
    SetDatabasePath(a);
    SetDatabasePath(b);
    const std::string text = qv::test::readFileBytes(DBLocationLogPath());
    const std::regex line(R"re("\d\d/\d\d/\d{4} \d\d:\d\d:\d\d","([^"]*)"\r\n)re");
    std::vector<std::string> mine;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        // Both paths lie in this test's own temporary folder, so lines written by other tests
        // cannot match them.
        if ((*it)[1] == a || (*it)[1] == b) mine.push_back((*it)[1]);
    }
    EXPECT_EQ(mine, (std::vector<std::string>{a, b})) << text;
    // It names every database the user opened: kept in the user's own data folder, owner only.
    const fs::path log = DBLocationLogPath();
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // log's path begins with the user's data folder.
    EXPECT_EQ(log.string().rfind(qv::userDataFolder().string() + "/", 0), 0u) << log;
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(GetProfileString("Defaults", "Database"), b);
    EXPECT_EQ(Program().databaseFolder, (folder.path() / "b").string() + "/");
}

TEST_F(StartupDatabase, CurrentDatabaseVerifiesWithoutForcingTheUpgrade) {
    db.close();
    // An arbitrary marker: forcing the upgrade would set it to 0, as the test of old schema
    // markers shows, so finding 5 again means that it was left alone. The default of -1 would
    // reveal a missing entry.
    WriteProfileInt("Defaults", "DBUpdated", 5);
    EXPECT_TRUE(OpenAndVerifyDatabase(hooks()));
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", -1), 5);
    EXPECT_TRUE(shown().empty());
}

// A newer release may have added tables and columns this one knows nothing of: the file is
// refused before anything of this program writes into it.
TEST_F(StartupDatabase, NewerReleasesDatabaseIsRefusedNamingBothLevelsAndLeftByteForByte) {
    db.execute("CREATE TABLE \"Newer Table\" (\"Added\" TEXT)");
    db.execute("ALTER TABLE \"Patient Table\" ADD COLUMN \"NewerColumn\" TEXT");
    qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    db.close();
    // Read after the close, so that everything db wrote is in the file and any later difference
    // comes from the verification.
    const std::string before = qv::test::readFileBytes(path());

    EXPECT_FALSE(OpenAndVerifyDatabase(hooks()));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "The billing database " + path().string() +
                                   " was made by a newer release of the program (schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release "
                                   "knows levels up to " + std::to_string(CurrentSchemaLevel) +
                                   ").  Open it with that release or a later one: this release does not know its "
                                   "layout, and changes nothing in it.");
    EXPECT_EQ(shown()[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(qv::test::readFileBytes(path()), before);
}

TEST_F(StartupDatabase, OldSchemaMarkersForceTheUpgrade) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the database as their argument.
        void (*damage)(qv::Database&);
    };
    const Case cases[] = {
        {"narrow payer address",
         [](qv::Database& d) {
             qv::SchemaEditor schema(d);
             // The column is dropped and added again to give it a size of 30, the narrow width
             // that the verification has to notice; its mere presence is not enough.
             schema.dropColumn("Payer Table", "PayerAddr1");
             qv::ColumnDef column;
             column.name = "PayerAddr1";
             column.type = qv::ColumnType::Text;
             column.size = 30;
             schema.addColumn("Payer Table", column);
         }},
        {"no payer table", [](qv::Database& d) { d.execute("DROP TABLE \"Payer Table\""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.close();
        // Each case starts from a fresh copy. The connection is closed first, since on this
        // platform an open one would go on using the removed file.
        fs::remove(path());
        qv::test::copyInstalledDatabase(path());
        db.open(path());
        // With foreign keys enforced, SQLite deletes a table's rows before dropping it, and rows
        // that refer to them could make that fail. The setting belongs to the connection, so it is
        // repeated after each open.
        db.execute("PRAGMA foreign_keys = OFF");
        c.damage(db);
        db.close();
        WriteProfileInt("Defaults", "DBUpdated", 5);
        EXPECT_TRUE(OpenAndVerifyDatabase(hooks()));
        // The open still succeeds; the marker going from 5 to 0 is the sign that the upgrade is
        // forced.
        EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", -1), 0);
    }
}

TEST_F(StartupDatabase, PasswordFromTheSwitchOpensWithoutAPrompt) {
    db.setPassword("", "s3cret");
    db.close();
    SetDatabasePassword("s3cret");
    // With no answers a prompt would be both recorded and cancelled, so one that should not appear
    // fails both checks below.
    answerPromptWith({});
    EXPECT_TRUE(OpenAndVerifyDatabase(hooks()));
    EXPECT_TRUE(prompts.empty());
}

// A typing mistake is asked again, as every program of the suite asks; Cancel ends start-up with
// the protected box; the right password becomes the program's.
TEST_F(StartupDatabase, WrongPasswordAtThePromptIsAskedAgainUntilTheRightOneOrCancel) {
    db.setPassword("", "s3cret");
    db.close();
    WriteProfileString("Defaults", "Database", path().string());
    const std::string question = "The database is password protected.\nPlease enter the database password.";
    const std::string retry = "That is not the database password.\nPlease enter the database password.";
    const struct {
        const char* name;
        std::vector<std::optional<std::string>> typed;
        bool opened;
    } cases[] = {{"cancelled after a typing mistake", {"guess", std::nullopt}, false},
                 {"right after a typing mistake", {"guess", "s3cret"}, true},
                 {"given wrong on the command line, then typed", {"s3cret"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program() = ProgramState{};
        // The second case ends with the right password in the program's state; without these
        // resets it could open the file for the third case before any question was asked.
        qv::holdDatabasePassword({});
        // The case with a single typed answer is the one given a wrong password beforehand, and
        // the expected questions below depend on the same test.
        if (c.typed.size() == 1) SetDatabasePassword("wrong");
        const std::size_t shownBefore = shown().size();
        prompts.clear();
        answerPromptWith(c.typed);
        EXPECT_EQ(OpenAndVerifyDatabase(hooks()), c.opened);
        // A password supplied beforehand has already been refused when the first question comes,
        // so that question uses the wording for a retry. Otherwise the plain question comes first
        // and the retry follows the wrong guess.
        const std::vector<std::string> asked =
            c.typed.size() == 1 ? std::vector<std::string>{retry} : std::vector<std::string>{question, retry};
        EXPECT_EQ(prompts, asked);
        if (c.opened) {
            EXPECT_EQ(shown().size(), shownBefore);
            EXPECT_EQ(Program().databasePassword, "s3cret");
            continue;
        }
        ASSERT_EQ(shown().size(), shownBefore + 1);
        EXPECT_EQ(shown().back().text, "The Quorvia database is password protected.  Please supply the correct password "
                                       "to open the database.\n\nDatabase File: " + path().string());
        EXPECT_EQ(shown().back().caption, "Quorvia");
        // The guess typed before Cancel must not stay behind as the program's password.
        EXPECT_EQ(Program().databasePassword, "");
    }
}

TEST_F(StartupDatabase, NoPathGivesFalseWithoutAMessage) {
    db.close();
    DatabaseVerifyHooks h;
    // An empty path from the hook means that there is no database to open. It ends quietly here,
    // whereas RepairDatabase shows a message for an empty path.
    h.locate = [] { return std::string(); };
    EXPECT_FALSE(OpenAndVerifyDatabase(h));
    EXPECT_TRUE(Program().databasePath.empty());
    EXPECT_TRUE(shown().empty());
}

// A database with enough patients to fill many pages, damaged in the middle of the patient rows.
class DamagedDatabase : public StartupDatabase {
protected:
    void SetUp() override {
        StartupDatabase::SetUp();
        db.execute("BEGIN");
        qv::Statement add = db.prepare(
            "INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"ContractID\") VALUES (?1, ?2, 0)");
        for (int i = 0; i < 3000; ++i) add.bind(1, "Name" + std::to_string(i)).bind(2, "First").exec();
        db.execute("COMMIT");
        // Counted while the file is still whole; the repair test uses it as the upper limit for
        // the rows recovered.
        before = count("Patient Table");
        db.close();
        // Garbage over one page in the middle of the file, header and schema left alone.
        const auto size = fs::file_size(path());
        // Opened for reading as well as writing, because writing alone would empty the file.
        std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
        // Dividing and multiplying by 4096 rounds the middle down to a multiple of the block size:
        // a file of 1,000,000 bytes gives 500,000, then 122 whole blocks, then offset 499,712. The
        // garbage so covers one aligned block and does not straddle two.
        file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
        const std::string garbage(4096, '\x5A');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    std::int64_t before = 0;
};

TEST_F(DamagedDatabase, RepairRebuildsTheReadableRowsAndKeepsTheDamagedFile) {
    qv::test::TempFolder temp;
    // Sends the repair's temporary copies to a folder of this test's own, so that the check for
    // leftovers sees nothing from other programs.
    sandbox.setEnvironment("TMPDIR", temp.path().string());   // put back when the test ends
    const std::string damagedBytes = qv::test::readFileBytes(path());
    recorder().queueAnswer(qv::MessageAnswer::Yes);
    WriteProfileInt("Defaults", "DBUpdated", 5);

    EXPECT_TRUE(OpenAndVerifyDatabase(hooks()));

    const auto texts = shown();
    // The three are the question, the request to close the program elsewhere and the result; only
    // the question has an answer queued.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "The Quorvia database file has been damaged.\n\nAttempt to repair database?");
    EXPECT_EQ(texts[1].text, "Make sure ALL other users have closed Quorvia then click OK.");
    EXPECT_EQ(texts[2].text, "Database file successfully repaired!");
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", -1), 0);

    // The backup has a fixed name in the database's folder; it is not formed from billing.db.
    const fs::path backup = folder.file("QvData.bak");
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(qv::test::readFileBytes(backup), damagedBytes);
    struct stat info {};
    ASSERT_EQ(::stat(backup.c_str(), &info), 0);
    // The mask drops the file type bits from the mode, leaving the permissions: the backup holds
    // the same patient data, so only its owner may read it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The temporary copies are gone.
    EXPECT_TRUE(fs::is_empty(temp.path()));

    qv::Database repaired;
    repaired.open(path());
    EXPECT_NO_THROW(qv::checkIntegrity(repaired));
    qv::Statement rows = repaired.prepare("SELECT count(*) FROM \"Patient Table\"");
    ASSERT_TRUE(rows.step());
    // Rows on the overwritten page may be lost, so no exact count is expected. More than half
    // shows that the rows on both sides of the damage were reached, and the upper limit would
    // catch rows recovered twice.
    EXPECT_GT(rows.getInt64(0), before / 2);
    EXPECT_LE(rows.getInt64(0), before);
    // The schema came along: the installed tables are all there.
    EXPECT_TRUE(repaired.hasTable("Claim Form Table"));
    EXPECT_TRUE(repaired.hasTable("Global Options"));
}

// Whether the open ran the full check shows in whether it found the damage. Each case starts from
// a clean end recorded with the file already damaged, as if the damage had come unseen; then a
// run of the program in a child process ends cleanly or is killed, or the file is touched, or the
// user asks for the check.
TEST_F(DamagedDatabase, TheFullCheckRunsAtOpenOnlyWhenTheFileIsInDoubt) {
    const std::string file = path().string();
    // Opens the database in a child process as start-up does; then the child ends cleanly or is
    // killed with SIGKILL while it has the database open.
    auto runInChild = [&](bool endCleanly) {
        // Carries one byte from the child once its open has returned, so that the kill cannot come
        // before the child has the database open.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        // The child leaves only through _exit or the kill. Returning into GoogleTest would run the
        // rest of the tests twice, and its destructors would remove the folder that the parent
        // still uses.
        if (child == 0) {
            ::close(ready[0]);
            const char opened = OpenAndVerifyDatabase(hooks()) ? '1' : '0';
            if (endCleanly) {
                // Recorded after the open, as at the end of an ordinary run; the killed child
                // never gets this far, which leaves the file in doubt.
                MarkCleanExit(file);
                ::_exit(opened == '1' ? 0 : 1);
            }
            if (::write(ready[1], &opened, 1) != 1) ::_exit(1);
            // pause returns when a signal handler has run, so the loop keeps the child alive, with
            // the database open, until SIGKILL.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char opened = '0';
        if (!endCleanly) {
            // Blocks until the child reports. The parent has closed its own writing end, so if the
            // child dies early the read returns 0 and the check fails instead of waiting for ever.
            EXPECT_EQ(::read(ready[0], &opened, 1), 1);
            ::kill(child, SIGKILL);
        }
        ::close(ready[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (endCleanly) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's open failed";
        } else {
            // The child's open succeeds although the file is damaged, because a clean end was
            // recorded just before and the full check is left out.
            EXPECT_EQ(opened, '1') << "the child's open failed";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
    };
    struct Case {
        const char* since;
        std::function<void()> happen;
        bool checked;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a run that ended cleanly", [&] { runInChild(true); }, false},
        {"a run killed with SIGKILL", [&] { runInChild(false); }, true},
        {"the file's time changed",
         [&] {
             // UTIME_OMIT leaves the access time alone; only the modification time is moved, to a
             // fixed moment, and no byte of the content changes.
             const timespec times[2] = {{0, UTIME_OMIT}, {1577836800, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         },
         true},
        {"nothing, with the check asked for on the command line", [] { Program().checkDatabase = true; }, true},
    };
    const std::string damaged = "The Quorvia database file has been damaged.\n\nAttempt to repair database?";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        Program().checkDatabase = false;
        // Recorded on the damaged file before the event, so whatever happens next is the only
        // reason for doubt.
        MarkCleanExit(file);
        c.happen();
        const std::size_t before = shown().size();
        // Queued only when the question is expected, since an unused answer could be taken by a
        // question in a later case.
        if (c.checked) recorder().queueAnswer(qv::MessageAnswer::No);
        EXPECT_EQ(OpenAndVerifyDatabase(hooks()), !c.checked);
        const auto texts = shown();
        // Messages pile up over the cases, so exactly one more than before is required. Those of a
        // child process stay in its own memory and do not count here.
        const bool found = texts.size() == before + 1 && texts.back().text == damaged;
        EXPECT_EQ(found, c.checked);
        if (!c.checked) {
            EXPECT_EQ(texts.size(), before);
        }
    }
}

TEST_F(DamagedDatabase, DecliningTheRepairLeavesTheFileAlone) {
    const std::string damagedBytes = qv::test::readFileBytes(path());
    recorder().queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(OpenAndVerifyDatabase(hooks()));
    EXPECT_EQ(qv::test::readFileBytes(path()), damagedBytes);
    // No backup appears either: it is made only once the repair has been agreed to.
    EXPECT_FALSE(fs::exists(folder.file("QvData.bak")));
}

TEST_F(StartupDatabase, RepairOfAFileThatIsNoDatabaseFailsAndChangesNothing) {
    db.close();
    {
        std::ofstream out(path(), std::ios::binary | std::ios::trunc);
        // Two blocks of one letter lack the header that SQLite expects at the start of a file, so
        // there is nothing to recover.
        out << std::string(8192, 'x');
    }
    qv::test::TempFolder temp;
    // The second argument names the folder for the working copies, which has to be empty again
    // after a failure too.
    EXPECT_FALSE(RepairDatabase(path().string(), temp.path()));
    EXPECT_EQ(qv::test::readFileBytes(path()), std::string(8192, 'x'));
    EXPECT_FALSE(fs::exists(folder.file("QvData.bak")));
    EXPECT_TRUE(fs::is_empty(temp.path()));
    const auto texts = shown();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "Database File: " + path().string() +
                                 "\n\nCould not repair the database.\n\nYour current database has not been modified.");
}

TEST_F(StartupDatabase, EmptyPathIsNotRepaired) {
    EXPECT_FALSE(RepairDatabase(""));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "No database location specified, exiting program.");
}

// Uses no fixture, since a database already copied and open would defeat a first run; it has a
// settings sandbox of its own.
TEST(DefaultDatabase, FirstRunMakesAnOwnerOnlyFolderAndAnInstalledDatabase) {
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder data;
    // Has to be set before the default path is asked for, as the path is built from it; otherwise
    // the test would work in the user's real data folder.
    sandbox.setEnvironment("XDG_DATA_HOME", data.path().string());
    const fs::path path = qv::defaultBillingDatabasePath();
    EXPECT_EQ(path, data.path() / "orvel-suite" / "Quorvia" / "QvData.mdb");
    ASSERT_TRUE(CreateDefaultDatabase(path));
    EXPECT_EQ(GetProfileString("Defaults", "Database"), path.string()) << "named for the other programs";
    EXPECT_EQ(qv::billingDatabasePath(), path);
    struct stat info {};
    ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
    // The folder is made by CreateDefaultDatabase and is closed to other users, as the file in it
    // will hold patient data.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A new database is marked with the current level at once; the marker 0 would force an upgrade
    // at the next start.
    EXPECT_EQ(GetProfileInt("Defaults", "DBUpdated", -1), CurrentSchemaLevel);
    qv::Database made;
    made.open(path);
    EXPECT_TRUE(made.hasTable("Patient Table"));
}

}  // namespace
