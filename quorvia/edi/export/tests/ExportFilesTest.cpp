/*
 * Tests the steps around a claims export: zipping the finished file, choosing the next batch name,
 * wording the result messages, remembering the run's choices and running the external analyzer
 * over the file. The functions under test pass state through real files, the profile and a test
 * database, so tests write the profile keys or empty the table they depend on before calling them.
 * External programs are replaced by small shell scripts placed in a temporary folder, which is
 * handed over as the program directory. Questions to the user arrive as callbacks, so a test plays
 * the user by returning true or false.
 */
#include "quorvia/edi/export/ExportFiles.h"

#include "platform/testing/TempFolder.h"
#include "platform/zip/Zip.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "shared/PortavaFolders.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as given, and the stream closes on return, so the file is
// complete before the code under test opens it.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}


// Returns the content of the archive's single member, or a bracketed marker such as "<2 members>",
// so that a failed comparison shows what went wrong. The name is set only when there is exactly
// one member. Extraction goes to a folder of its own, so callers can still count the files beside
// the archive.
std::string unzipOnly(const fs::path& archive, std::string& name) {
    qv::zip::Reader reader;
    if (!reader.open(archive)) return "<no archive>";
    const auto members = reader.members();
    if (members.size() != 1) return "<" + std::to_string(members.size()) + " members>";
    name = members[0].name;
    qv::test::TempFolder out;
    std::uint64_t total = 0;
    if (!reader.extract(members[0], out.file("m"), total, 1 << 20, false).ok()) return "<unreadable>";
    return qv::test::readFileBytes(out.file("m"));
}

}  // namespace

TEST(ZipClaimFile, ZipsTheFileAloneAndReplacesAnOldArchiveWhole) {
    qv::test::TempFolder folder;
    writeText(folder.file("claims.txt"), "ISA*00*~GS*HC~");
    // The old content is not a zip at all, so the archive can only read back properly if it was
    // replaced rather than added to.
    writeText(folder.file("claims.zip"), "an older archive");
    const ZipClaimResult zipped = ZipClaimFile(folder.file("claims.txt"), folder.file("claims.zip"));
    ASSERT_TRUE(zipped.ok) << zipped.message;
    std::string name;
    EXPECT_EQ(unzipOnly(folder.file("claims.zip"), name), "ISA*00*~GS*HC~");
    EXPECT_EQ(name, "claims.txt");
    // Two entries are claims.txt and claims.zip; a working file left behind would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(ZipClaimFile, AFailureNamesTheFilesAndLeavesTheOldArchive) {
    qv::test::TempFolder folder;
    writeText(folder.file("claims.zip"), "an older archive");
    const ZipClaimResult missing = ZipClaimFile(folder.file("gone.txt"), folder.file("claims.zip"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("gone.txt"), std::string::npos) << missing.message;
    EXPECT_EQ(qv::test::readFileBytes(folder.file("claims.zip")), "an older archive");
    // Only the old archive may remain: a failed run leaves no partial file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    writeText(folder.file("claims.txt"), "ISA~");
    // The source is readable this time and the folder "none" does not exist, so the failure comes
    // from the destination and the message has to name that path.
    const ZipClaimResult noFolder = ZipClaimFile(folder.file("claims.txt"), folder.file("none/claims.zip"));
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.message.find("none/claims.zip"), std::string::npos) << noFolder.message;
}

// The zip holds the claims as the claim file does, and the claims folder the run makes is the
// user's own: neither is opened to other accounts by a wide umask.
TEST(ClaimFileModes, TheZipAndTheClaimsFolderAreOwnerOnlyWhateverTheUmask) {
    qv::test::TempFolder folder;
    writeText(folder.file("claims.txt"), "ISA~");
    // A data folder of the test's own, so that the claims folder is made fresh.
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because changing the variable may invalidate the text getenv
    // returned. After that the pointer is only tested for null.
    const std::string previousDataHome = dataHome ? dataHome : "";
    ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
    // With an empty entry the last file falls back to the claims folder, so the choice below lands
    // there and not in a folder remembered by another test.
    WriteProfileString("Defaults", "Portava 837", "");
    // Under 022 a file created with the usual 0666 ends up 0644 and a folder created with 0777
    // ends up 0755, so 0600 and 0700 below must come from the code itself. The umask belongs to
    // the whole process and is put back before the first ASSERT, which would leave the test on
    // failure.
    const mode_t previous = ::umask(022);
    const ZipClaimResult zipped = ZipClaimFile(folder.file("claims.txt"), folder.file("claims.zip"));
    qv::test::TempFolder programs;
    const PortavaChoice choice = ChoosePortavaFile("Portava 837", *qv::DateValue::fromParts(2026, 12, 13),
                                                   programs.path(), [](const std::string&) { return false; });
    ::umask(previous);

    ASSERT_TRUE(zipped.ok) << zipped.message;
    // Gives the permission bits alone, without the file type. A path that cannot be read yields
    // 0777, which matches neither expected mode, so a missing file fails the check.
    auto mode = [](const fs::path& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0777u;
    };
    EXPECT_EQ(mode(folder.file("claims.zip")), 0600u);
    // The claims folder is looked up from the environment, so these checks have to come before
    // XDG_DATA_HOME is put back.
    EXPECT_EQ(choice.path.parent_path(), PortavaClaimsFolder());
    EXPECT_EQ(mode(PortavaClaimsFolder()), 0700u);
    EXPECT_EQ(mode(PortavaClaimsFolder().parent_path()), 0700u);
    // The saved text is empty both for an unset and for an empty variable; the pointer tells them
    // apart, so an unset variable is removed again and not left empty.
    if (dataHome) {
        ::setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

// A batch name is month, day and two-digit year followed by one letter: 13 December 2026 gives
// 121326A, then 121326B. The folder is taken over from the last file.
TEST(PortavaNames, NextNameTakesTheNextLetterOfTheSameDayOnly) {
    const qv::DateValue today = *qv::DateValue::fromParts(2026, 12, 13);
    struct Case {
        const char* last;
        const char* next;
    } cases[] = {
        {"/c/claims/121326A.txt", "/c/claims/121326B.txt"},
        {"/c/claims/121326Y.txt", "/c/claims/121326Z.txt"},
        {"/c/claims/121326Z.txt", "/c/claims/121326A.txt"},   // past Z starts again
        {"/c/claims/121226C.txt", "/c/claims/121326A.txt"},   // another day
        {"/c/claims/claimdat.txt", "/c/claims/121326A.txt"},
        {"/c/claims/121326a.txt", "/c/claims/121326A.txt"},   // letters are upper case only
        {"/c/claims/121326", "/c/claims/121326A.txt"},        // too short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextPortavaName(c.last, today), fs::path(c.next)) << c.last;
    }
    // Month and day are padded to two digits: 2 January 2026 gives 010226, so C is followed by D
    // on the same day.
    EXPECT_EQ(NextPortavaName("/c/010226C.txt", *qv::DateValue::fromParts(2026, 1, 2)), fs::path("/c/010226D.txt"));
}

TEST(PortavaNames, LastFileComesFromTheProfileOrTheClaimsFolder) {
    ASSERT_FALSE(PortavaClaimsFolder().empty());
    WriteProfileString("Defaults", "Portava 837", "");
    EXPECT_EQ(PortavaLastFile("Portava 837"), PortavaClaimsFolder() / "claimdat.txt");
    WriteProfileString("Defaults", "Portava 837", "/srv/claims/121326A.txt");
    EXPECT_EQ(PortavaLastFile("Portava 837"), fs::path("/srv/claims/121326A.txt"));
    // Format names are matched with case: the lower-case spelling is not a Portava format.
    EXPECT_TRUE(IsPortavaFormat("Portava DMERC 837"));
    EXPECT_FALSE(IsPortavaFormat("portava 837"));
}

TEST(ExportTexts, CountMessageByNumber) {
    EXPECT_EQ(ExportedCountMessage(0, "/x/c.txt"),
              "No Claims were successfully exported.  An exported claims report will not print.");
    EXPECT_EQ(ExportedCountMessage(1, "/x/c.txt"),
              "1 Claim exported to:\n\n/x/c.txt\n\nTHIS IS THE PATH AND FILENAME OF YOUR EXPORTED CLAIMS.\n\nWould "
              "you like to print an exported claims report?");
    // The path holds %s to show that it is inserted as plain text and never read as a format
    // string. The first 31 characters end just inside the file extension.
    EXPECT_EQ(ExportedCountMessage(12, "/x/%s.txt").substr(0, 31), "12 Claims exported to:\n\n/x/%s.t");
    EXPECT_EQ(BlankClaimMessage("Lee, Kim").substr(0, 46), "Lee, Kim has a claim with no service items.  T");
}

// The path is stored under a key that is the format name itself. The fallbacks "" and -1 differ
// from the expected values, so a key that was never written fails the test.
TEST(ExportProfile, ARunRemembersPathFormatAndZipChoice) {
    RememberExport("ANSI 837 w/~", "/srv/out/claims.txt", true);
    EXPECT_EQ(GetProfileString("Defaults", "ANSI 837 w/~", ""), "/srv/out/claims.txt");
    EXPECT_EQ(GetProfileString("Defaults", "EDIExportFormat", ""), "ANSI 837 w/~");
    EXPECT_EQ(GetProfileInt("Defaults", "ZipAfterExport", -1), 1);
    // The second run must turn the stored 1 into 0, which shows that a false choice is written too
    // and not merely left out.
    RememberExport("ANSI 837 w/~", "/srv/out/other.txt", false);
    EXPECT_EQ(GetProfileInt("Defaults", "ZipAfterExport", -1), 0);
}

TEST(ExportProfile, FileModeReadsOpenFileParamsOfTheOhioFormatOnly) {
    struct Case {
        const char* format;
        const char* stored;   // nullptr: not set
        // Three outcomes: true for text, false for binary, and no value when the stored mode is
        // refused.
        std::optional<bool> textMode;
    } cases[] = {
        {"ANSI 837 w/~", "w", false},   // only the Ohio format reads the value
        {"Ohio MACSIS 837", nullptr, true},
        {"Ohio MACSIS 837", "w", true},
        {"Ohio MACSIS 837", "wb", false},
        {"Ohio MACSIS 837", "wt", true},
        {"Ohio MACSIS 837", "r", std::nullopt},
        {"Ohio MACSIS 837", "a", std::nullopt},
        {"Ohio MACSIS 837", "w+x", std::nullopt},
    };
    for (const Case& c : cases) {
        WriteProfileString(c.format, "OpenFileParams", c.stored ? c.stored : "");
        if (!c.stored) WriteProfileString(c.format, "OpenFileParams", "w");
        const FileModeChoice choice = ExportFileMode(c.format);
        EXPECT_EQ(choice.textMode, c.textMode) << c.format << " " << (c.stored ? c.stored : "-");
        // A message and a mode exclude each other: the message is empty exactly when a mode was
        // chosen.
        EXPECT_EQ(choice.message.empty(), c.textMode.has_value()) << choice.message;
        if (!c.textMode) {
            // A refused value is quoted in the message. A row that expects no mode must therefore
            // have a stored text, since a null pointer cannot be appended here.
            EXPECT_NE(choice.message.find(std::string("\"") + c.stored + "\""), std::string::npos);
        }
    }
}

// Fixture for RunAnalyzer. The base class supplies the database and its path; the programs folder
// plays the program directory, and a test calls writeStandIn before a run that should find an
// analyzer there.
class AnalyzerTest : public qvtest::BillingDatabaseTest {
protected:
    // The stand-in analyzer: records its arguments one per line, waits for a go file when
    // asked to, and writes one finding into the database when told to.
    void writeStandIn(bool waitForGo, bool addFinding, int exitStatus = 0) {
        const fs::path script = programs.file("ediscope");
        // Each argument gets a line of its own, so one containing spaces stays recognizable as a
        // single argument. The redirection overwrites the file, so it holds the latest run only.
        std::string text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + programs.file("args.txt").string() + "'\n";
        // It also ends once it is itself gone: a test that stopped waiting for it may end first,
        // and its folder may outlive the removal when the stand-in writes its arguments during it.
        if (waitForGo)
            text += "while [ ! -f '" + programs.file("go").string() + "' ] && [ -f '" + script.string() +
                    "' ]; do :; done\n";
        // The finding is inserted by a separate process through the same database file. If that
        // fails the script ends with 3, so it cannot pass for a run that ended well.
        if (addFinding) {
            text += "sqlite3 '" + path().string() +
                    "' 'INSERT INTO \"Claim Response Table\" (\"ClaimResponseID\") VALUES (1)' || exit 3\n";
        }
        text += "exit " + std::to_string(exitStatus) + "\n";
        writeText(script, text);
        ::chmod(script.c_str(), 0755);
    }
    // Splits at line ends, so it restores the arguments faithfully only while none of them
    // contains a line break.
    std::vector<std::string> recordedArguments() {
        std::vector<std::string> lines;
        std::istringstream in(qv::test::readFileBytes(programs.file("args.txt")));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool haveSqliteShell() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

    qv::test::TempFolder programs;
    // For runs that should end before any question is due. ADD_FAILURE marks the test failed
    // without leaving it, and returning false then ends the waiting.
    std::function<bool(const std::string&)> neverAsked = [](const std::string&) {
        ADD_FAILURE() << "asked to wait";
        return false;
    };
};

TEST_F(AnalyzerTest, StartsByArgumentVectorAndReadsTheFindings) {
    if (!haveSqliteShell()) GTEST_SKIP() << "the stand-in needs the sqlite3 shell";
    db.execute(R"(DELETE FROM "Claim Response Table")");
    writeStandIn(false, true);
    const fs::path file = programs.file("my \"claims\"; rm -rf x.txt");
    const AnalyzerOutcome outcome = RunAnalyzer(db, programs.path(), file, "ANSI 837 w/~", false, neverAsked);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.findings, AnalyzerOutcome::Findings::Some) << outcome.message;
    EXPECT_EQ(recordedArguments(),
              (std::vector<std::string>{"/File", file.string(), "/Spec", "ANSI 837 w/~", "/Detail", "Database"}));
}

TEST_F(AnalyzerTest, NoFindingsGiveTheNoErrorsTextAndTheFullReportReadsNothing) {
    db.execute(R"(DELETE FROM "Claim Response Table")");
    writeStandIn(false, false);
    const AnalyzerOutcome clean =
        RunAnalyzer(db, programs.path(), programs.file("c.txt"), "ANSI 837", false, neverAsked);
    EXPECT_EQ(clean.findings, AnalyzerOutcome::Findings::None);
    EXPECT_EQ(clean.message, kAnalyzerNoErrors);

    // The full report drops "/Detail Database" from the arguments, and the table is not read
    // afterwards, hence NotRead rather than None.
    const AnalyzerOutcome full = RunAnalyzer(db, programs.path(), programs.file("c.txt"), "ANSI 837", true, neverAsked);
    EXPECT_TRUE(full.started);
    EXPECT_EQ(full.findings, AnalyzerOutcome::Findings::NotRead);
    EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"/File", programs.file("c.txt").string(), "/Spec", "ANSI 837"}));
}

// A check that failed stored no findings or only some: it must never read as a clean file.
TEST_F(AnalyzerTest, ACheckThatDidNotFinishIsSaidNotTakenForNoErrors) {
    db.execute(R"(DELETE FROM "Claim Response Table")");
    // The table is empty as after a faultless check, so the exit status is all that separates the
    // two. Findings is None in both cases; a caller has to show the message to tell them apart.
    writeStandIn(false, false, 1);
    const AnalyzerOutcome failed =
        RunAnalyzer(db, programs.path(), programs.file("c.txt"), "ANSI 837", false, neverAsked);
    EXPECT_EQ(failed.findings, AnalyzerOutcome::Findings::None);
    EXPECT_EQ(failed.message, "The check of " + programs.file("c.txt").string() +
                                  " did not finish: the analyzer ended with status 1, and its findings may be missing.  "
                                  "Open the file in the analyzer to see why.");
}

TEST_F(AnalyzerTest, AsksWhileItRunsAndReadsAfterYes) {
    db.execute(R"(DELETE FROM "Claim Response Table")");
    writeStandIn(true, false);
    int asked = 0;
    const auto letItFinish = [&](const std::string& question) {
        EXPECT_EQ(question, kAnalyzerWaitQuestion);
        if (++asked == 2) writeText(programs.file("go"), "");
        return true;
    };
    const AnalyzerOutcome outcome = RunAnalyzer(db, programs.path(), programs.file("c.txt"), "ANSI 837", false,
                                                letItFinish, std::chrono::milliseconds(1));
    EXPECT_GE(asked, 2);
    EXPECT_EQ(outcome.findings, AnalyzerOutcome::Findings::None);
}

TEST_F(AnalyzerTest, NoStopsWaitingAndAMissingProgramIsNamed) {
    writeStandIn(true, false);
    const auto stop = [&](const std::string&) {
        writeText(programs.file("go"), "");   // lets the stand-in end on its own later
        return false;
    };
    const AnalyzerOutcome stopped =
        RunAnalyzer(db, programs.path(), programs.file("c.txt"), "ANSI 837", true, stop, std::chrono::milliseconds(0));
    // Giving up the wait does not undo the start: the analyzer was launched and may still be
    // running.
    EXPECT_TRUE(stopped.started);

    qv::test::TempFolder empty;
    const AnalyzerOutcome missing = RunAnalyzer(db, empty.path(), programs.file("c.txt"), "ANSI 837", false, neverAsked);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.message, "Error: Could not find '" + (empty.path() / "ediscope").string() +
                                   "'.  Normally found in the same directory as the Quorvia.exe file.");
}

TEST(PortavaNames, AnUnsentBatchIsSentOnYesAndReplacedOnNo) {
    qv::test::TempFolder programs;
    const qv::DateValue today = *qv::DateValue::fromParts(2026, 12, 13);
    const fs::path folder = PortavaClaimsFolder();
    fs::create_directories(folder);
    const fs::path pending = folder / "121326A.txt";
    writeText(pending, "unsent");
    // A batch counts as unsent while the file remembered in the profile still exists on disk.
    WriteProfileString("Defaults", "Portava", pending.string());

    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + programs.file("args.txt").string() + "'\n";
    writeText(programs.file("portava.tmp"), script);
    ::chmod(programs.file("portava.tmp").c_str(), 0755);
    // The script takes its final name only once it is completely written and executable, so it is
    // never found half ready.
    fs::rename(programs.file("portava.tmp"), programs.file("portava"));
    std::string asked;
    const PortavaChoice sent = ChoosePortavaFile("Portava", today, programs.path(), [&](const std::string& q) {
        asked = q;
        return true;
    });
    EXPECT_EQ(asked, kPortavaPendingQuestion);
    // An empty path with an empty message means there is nothing to export to and no error to
    // show.
    EXPECT_TRUE(sent.path.empty());
    EXPECT_TRUE(sent.message.empty()) << sent.message;
    EXPECT_EQ(qv::test::readFileBytes(pending), "unsent");

    const PortavaChoice replaced = ChoosePortavaFile("Portava", today, programs.path(), [](const std::string&) { return false; });
    // No gives back the same name, 121326A, and not the next letter, so the new batch takes the
    // place of the old one.
    EXPECT_EQ(replaced.path, pending);
    EXPECT_EQ(qv::test::readFileBytes(pending), "unsent");   // kept until the new batch is whole

    // With the remembered file gone no batch is pending. The callback would answer yes, which
    // would give an empty path, yet the next name comes back: A is still remembered, so B follows.
    fs::remove(pending);
    EXPECT_EQ(ChoosePortavaFile("Portava", today, programs.path(), [](const std::string&) { return true; }).path,
              folder / "121326B.txt");

    writeText(pending, "unsent");
    qv::test::TempFolder empty;
    // The path is empty as after a sent batch; here the message is what marks the failure.
    const PortavaChoice missing = ChoosePortavaFile("Portava", today, empty.path(), [](const std::string&) { return true; });
    EXPECT_TRUE(missing.path.empty());
    EXPECT_EQ(missing.message, "Could not find Portava.exe program.  Make sure it exists in the Quorvia directory.");
}
