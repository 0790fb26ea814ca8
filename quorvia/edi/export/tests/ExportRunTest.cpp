/*
 * Runs the 837 export against a prepared database and checks that a claim file and the marks on
 * its claims appear together or not at all. The fixture loads the shared base rows and two claims,
 * and `request` asks for both under one fixed start time, which gives the batch number the tests
 * look for. Failures are provoked with an update trigger, folders that cannot take the file, and
 * child processes killed at a chosen step, after which the parent calls `RecoverClaimFiles` and
 * inspects what is left. A forked child opens its own database connection and leaves through
 * `_exit`, so it neither uses the parent's connection nor runs the parent's cleanup.
 */
#include "quorvia/edi/export/ExportRun.h"

#include "platform/db/Transaction.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/export/tests/ExportFixture.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// These rows refer to payer 1 and provider 1, so they go in after the base rows. The claims start
// with different statuses because a first export turns Unbilled into Submitted, while a claim
// already Submitted becomes Resubmitted.
const char* const RunFixture[] = {
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientRel", "PrimaryPayerFKey",
        "BillingProviderFID", "InsuredIDNo") VALUES (1, 'Lee', 'Kim', 1, 1, 1, 'W1'))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "bBillSecondary")
        VALUES (10, 1, 'Unbilled', '7242', 0), (11, 1, 'Submitted', '7242', 0))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Charges", "fDays", "PrintLineItem")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-01', '11', '97110', 500000, 1, '-1'),
               (110, 11, 1, '2024-03-02', '2024-03-02', '11', '97110', 500000, 1, '-1'))",
};

class ExportRunTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        qvtest::BillingDatabaseTest::SetUp();
        for (const char* sql : exporttest::BaseRows) db.execute(sql);
        for (const char* sql : RunFixture) db.execute(sql);
    }
    ExportRequest request(const std::filesystem::path& path, const std::string& format = "ANSI 837 w/~") {
        ExportRequest r;
        r.format = format;
        r.claims = {{10, "000001A"}, {11, "000001B"}};
        r.path = path;
        // This start gives batch number 20240315090507 as well as the date 20240315 and time 0905
        // in the file's group header.
        r.start = *qv::DateValue::fromParts(2024, 3, 15, 9, 5, 7);
        return r;
    }
    // Names beginning with a dot are included, so a forgotten temporary shows up. Sorting is
    // needed because a directory is listed in no fixed order.
    std::vector<std::string> folderNames(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ExportRunTest, WritesTheFileAndMarksTheClaimsTogether) {
    qv::test::TempFolder out;
    const ExportResult result = RunExport837(db, request(out.file("claims.txt")));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.written, (std::vector<long>{10, 11}));
    EXPECT_EQ(folderNames(out.path()), std::vector<std::string>{"claims.txt"});
    EXPECT_NE(qv::test::readFileBytes(out.file("claims.txt")).find("ISA*"), std::string::npos);
    // The record of a file on its way is gone once the run has ended well.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim File Table")"), "0");
    // The base rows set the counters to 100 and 200, so the first file carries 101 and 201.
    // Joining with || gives NULL if one part is NULL, and group_concat skips NULL, so a claim
    // lacking any of these marks would vanish from the text.
    EXPECT_EQ(scalar(R"(SELECT group_concat("ClaimStatus" || '/' || "strBatchNumber" || '/' || "strFileName" || '/' ||
                        "ExportSubmissionNumber" || '/' || "ExportFunctionalGroupNum" || '/' || "bReadyForExport", ';')
                        FROM "Claim Form Table")"),
              "Submitted/20240315090507/claims.txt/101/201/0;Resubmitted/20240315090507/claims.txt/101/201/0");
}

// The program's row of a new database holds no counter yet: the first file is number 1.
TEST_F(ExportRunTest, TheFirstFileOfANewDatabaseIsNumberOne) {
    db.execute(R"(UPDATE "Reg Table" SET "SubmissionNumber" = NULL, "FunctionalGroupNo" = NULL)");
    const std::filesystem::path path = folder.file("claims.txt");
    ASSERT_TRUE(RunExport837(db, request(path)).ok);
    const std::string file = qv::test::readFileBytes(path);
    // The ISA segment has fixed-width fields, which puts the nine digits of the interchange
    // control number at offset 90. The group number in the next check is written without leading
    // zeros.
    EXPECT_EQ(file.substr(90, 9), "000000001") << file.substr(0, 120);
    EXPECT_NE(file.find("*20240315*0905*1*X*004010X098A1~"), std::string::npos) << file.substr(0, 200);
    EXPECT_NE(file.find("~BHT*0019*00*2*"), std::string::npos) << file.substr(0, 300);
    // The closing IEA segment has to repeat the interchange number of the ISA segment, zeros
    // included.
    EXPECT_NE(file.find("~IEA*1*000000001~"), std::string::npos);
}

// Each claim is marked on the export date of the payer it was billed to; the one-claim-per-line
// writer leaves the control numbers as they were.
TEST_F(ExportRunTest, EachClaimIsMarkedForItsOwnPayerAndWriter) {
    struct Case {
        const char* format;
        const char* marked;   // per claim: primary date/secondary date/submission number
    };
    // In the first text, claim 10 has only the primary date, claim 11 only the secondary one, and
    // both have number 101. A dash stands for a submission number that is still NULL.
    const Case cases[] = {
        {"ANSI 837 w/~", "10:1/0/101;11:0/1/101"},
        {"Ohio MACSIS 837", "10:1/0/-;11:0/1/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        db.execute(R"(UPDATE "Patient Table" SET "SecondaryPayerFKey" = 1, "OtherInsuredIDNo" = 'S1')");
        // The comparison yields 1 for claim 11 and 0 for claim 10, so only the former is billed to
        // the secondary payer. The dates and numbers are cleared because both formats run on the
        // same rows, and marks from the first would pass for marks of the second.
        db.execute(R"(UPDATE "Claim Form Table" SET "bBillSecondary" = ("ClaimID" = 11), "dtmExported" = NULL,
                      "dtmSecExported" = NULL, "ExportSubmissionNumber" = NULL)");
        qv::test::TempFolder out;
        const ExportResult result = RunExport837(db, request(out.file("claims.txt"), c.format));
        ASSERT_TRUE(result.ok) << result.error;
        ASSERT_EQ(result.written, (std::vector<long>{10, 11}));
        // The sorted subquery hands the rows over by ClaimID. Dates are reduced to 1 or 0, since
        // only which column was filled matters here.
        EXPECT_EQ(scalar(R"(SELECT group_concat("ClaimID" || ':' || ("dtmExported" IS NOT NULL) || '/' ||
                            ("dtmSecExported" IS NOT NULL) || '/' || COALESCE("ExportSubmissionNumber", '-'), ';')
                            FROM (SELECT * FROM "Claim Form Table" ORDER BY "ClaimID"))"),
                  c.marked);
    }
}

TEST_F(ExportRunTest, AnAnalysisWritesTheFileAndMarksNothing) {
    qv::test::TempFolder out;
    ExportRequest r = request(out.file("validate.txt"));
    r.analysis = true;
    ASSERT_TRUE(RunExport837(db, r).ok);
    // The fixture leaves strBatchNumber empty, so a filled one is the sign of a marked claim; the
    // failure tests below count on the same.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" IS NOT NULL)"), "0");
}

TEST_F(ExportRunTest, AFolderThatCannotBeWrittenMarksNothingAndNamesTheFile) {
    qv::test::TempFolder out;
    // Root writes anywhere: the run then goes to a child that has become nobody, with the
    // database opened before it gave up its rights.
    const bool asRoot = ::geteuid() == 0;
    const passwd* nobody = asRoot ? ::getpwnam("nobody") : nullptr;
    if (asRoot) {
        ASSERT_NE(nobody, nullptr) << "running as root needs the user nobody to drop to";
        // The permissions set next are for the owner only, so nobody has to own the folder to be
        // able to enter it at all.
        ASSERT_EQ(::chown(out.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // Reading and entering stay allowed but creating a file does not, so the run fails at writing
    // and not at finding the folder.
    std::filesystem::permissions(out.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string target = out.file("claims.txt").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An SQLite connection must not be carried across a fork, so the child opens the same
        // database by its path.
        qv::Database own;
        own.open(path());
        // The groups go first and the user last: once the user id has been given up, the process
        // may no longer change its groups.
        if (asRoot && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
            ::_exit(2);
        const ExportResult result = RunExport837(own, request(target));
        if (result.ok) ::_exit(1);
        ::_exit(result.error.find(target) != std::string::npos ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code below means something only if the child ended by exiting and not by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "the run ended abnormally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the run succeeded; 2: the child could not become nobody; 3: the message "
                                         "does not name the file";
    EXPECT_TRUE(folderNames(out.path()).empty());
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" IS NOT NULL)"), "0");
}

TEST_F(ExportRunTest, AVanishedFolderLeavesNoFileAndMarksNothing) {
    qv::test::TempFolder out;
    // The folder "gone" is never created, and the run is expected to report that instead of making
    // it.
    const ExportResult result = RunExport837(db, request(out.file("gone/claims.txt")));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("gone/claims.txt"), std::string::npos);
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" IS NOT NULL)"), "0");
}

TEST_F(ExportRunTest, AFailedMarkingPutsBackTheFileItReplacedAndMarksNothing) {
    qv::test::TempFolder out;
    std::ofstream(out.file("claims.txt")) << "earlier batch";
    // The second claim's row refuses the update, after the first one was changed.
    db.execute(R"(CREATE TRIGGER refuse BEFORE UPDATE ON "Claim Form Table" WHEN OLD."ClaimID" = 11
                  BEGIN SELECT RAISE(ABORT, 'the row is damaged'); END)");
    const ExportResult result = RunExport837(db, request(out.file("claims.txt")));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the row is damaged"), std::string::npos) << result.error;
    EXPECT_EQ(qv::test::readFileBytes(out.file("claims.txt")), "earlier batch");
    EXPECT_EQ(folderNames(out.path()), std::vector<std::string>{"claims.txt"});
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" IS NOT NULL)"), "0");
    // The numbers drawn for the failed file stay used.
    EXPECT_EQ(scalar(R"(SELECT "SubmissionNumber" FROM "Reg Table")"), "103");
}

// The run stopped dead at each step of its commit, then started again as the next export would:
// every marked claim is in the file in place, no new file is in place without its marks, and
// no record or temporary is left over.
TEST_F(ExportRunTest, ARunKilledAtAnyStepLeavesTheFileAndItsMarksTogether) {
    struct Case {
        ClaimFileStep step;
        const char* name;
        bool marked;
    };
    // The commit is the dividing line. Before it the earlier file and the unmarked claims must
    // survive; from it on the marks stand, and recovery has to finish putting the new file in
    // place.
    const Case cases[] = {
        {ClaimFileStep::Written, "file written", false},
        {ClaimFileStep::Marked, "claims marked, not committed", false},
        {ClaimFileStep::Committed, "marks and record committed", true},
        {ClaimFileStep::Installed, "file in place, record not removed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rounds that reach the commit leave marks behind, which would spoil the count of the next
        // round.
        db.execute(R"(UPDATE "Claim Form Table" SET "strBatchNumber" = NULL, "strFileName" = NULL)");
        qv::test::TempFolder out;
        const std::filesystem::path target = out.file("claims.txt");
        std::ofstream(target) << "earlier batch";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            qv::Database own;
            own.open(path());
            // Set in the child only, so the parent's later run passes through the same steps
            // unharmed. SIGKILL cannot be caught, so no destructor or handler gets to tidy up, as
            // in a real sudden stop.
            SetClaimFileStepHook([&](ClaimFileStep step) {
                if (step == c.step) ::raise(SIGKILL);
            });
            RunExport837(own, request(target));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // If the step were never reached, the child would exit with 0 and the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not stopped at its step";

        // Has to run before the checks: after a stop at the commit the new file is still waiting
        // under its temporary name. An empty result means no problem was found.
        EXPECT_TRUE(RecoverClaimFiles(db).empty());
        const std::string marked =
            scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" = '20240315090507')");
        const std::string file = qv::test::readFileBytes(target);
        if (c.marked) {
            EXPECT_EQ(marked, "2");
            EXPECT_NE(file.find("CLM*10-"), std::string::npos);
            EXPECT_NE(file.find("CLM*11-"), std::string::npos);
        } else {
            EXPECT_EQ(marked, "0");
            EXPECT_EQ(file, "earlier batch");
        }
        EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim File Table")"), "0");

        // The next run in the folder takes away what the stopped one left.
        ExportRequest next = request(out.file("next.txt"));
        // An analysis writes a file and clears the folder without marking the claims again.
        next.analysis = true;
        ASSERT_TRUE(RunExport837(db, next).ok);
        EXPECT_EQ(folderNames(out.path()), (std::vector<std::string>{"claims.txt", "next.txt"}));
    }
}

TEST_F(ExportRunTest, ARecordedFileThatIsNotTheOneWrittenIsNamedAndNotPutInPlace) {
    qv::test::TempFolder out;
    const std::filesystem::path target = out.file("claims.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qv::Database own;
        own.open(path());
        // At this point the record is committed but the file is not yet in place, so the change
        // made below hits a file that recovery still has to install.
        SetClaimFileStepHook([](ClaimFileStep step) {
            if (step == ClaimFileStep::Committed) ::raise(SIGKILL);
        });
        RunExport837(own, request(target));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string temporary = scalar(R"(SELECT "TempFileName" FROM "Claim File Table")");
    ASSERT_FALSE(temporary.empty());
    // Appending makes the file differ from what the run wrote and recorded, while its name still
    // matches the record.
    std::ofstream(temporary, std::ios::app) << "tampered";

    const std::vector<std::string> problems = RecoverClaimFiles(db);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(target.string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("20240315090507"), std::string::npos) << problems[0];
    EXPECT_FALSE(std::filesystem::exists(target));
    // The record is kept, so the unfinished batch is not forgotten after the problem has been
    // reported.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim File Table")"), "1");
}

// Temporaries and set-aside files of earlier runs go; a file of another name stays.
TEST_F(ExportRunTest, LeftoversOfEarlierRunsAreRemovedByTheNextRun) {
    qv::test::TempFolder out;
    // The first two names have six characters after the prefix and end in .part or .old. The third
    // shares only the prefix, which must not be enough to delete it.
    for (const char* name : {".qv-claims-a1B2c3.part", ".qv-claims-Zz9y8X.old", ".qv-claims-notes.txt"})
        std::ofstream(out.file(name)) << "left";
    ASSERT_TRUE(RunExport837(db, request(out.file("claims.txt"))).ok);
    EXPECT_EQ(folderNames(out.path()), (std::vector<std::string>{".qv-claims-notes.txt", "claims.txt"}));
}

TEST_F(ExportRunTest, TheClaimFileIsOwnerOnlyWhateverTheUmaskAndALinkIsNeverFollowed) {
    qv::test::TempFolder out;
    // With this umask a file created in the ordinary way would get 0644, and the file being
    // replaced is given 0644 too, so 0600 can come from neither. The umask is put back before the
    // first ASSERT, which could leave the test early.
    const mode_t previous = ::umask(022);
    std::ofstream(out.file("claims.txt")) << "earlier";
    ::chmod(out.file("claims.txt").c_str(), 0644);
    const ExportResult replaced = RunExport837(db, request(out.file("claims.txt")));
    std::ofstream(out.file("theirs.txt")) << "another account's file";
    std::filesystem::create_symlink(out.file("theirs.txt"), out.file("link.txt"));
    const ExportResult linked = RunExport837(db, request(out.file("link.txt")));
    ::umask(previous);

    ASSERT_TRUE(replaced.ok) << replaced.error;
    struct stat status {};
    ASSERT_EQ(::stat(out.file("claims.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Writing through the link would have overwritten the file it points to, so the run must
    // refuse the name and leave that file's bytes alone.
    EXPECT_FALSE(linked.ok);
    EXPECT_NE(linked.error.find("symbolic link"), std::string::npos) << linked.error;
    EXPECT_EQ(qv::test::readFileBytes(out.file("theirs.txt")), "another account's file");
}

TEST_F(ExportRunTest, OhioMacsisEndsSegmentsWithCarriageReturnInTextModeOnly) {
    for (const bool text : {true, false}) {
        qv::test::TempFolder out;
        ExportRequest r = request(out.file("macsis.txt"), "Ohio MACSIS 837");
        r.analysis = true;
        r.textMode = text;
        ASSERT_TRUE(RunExport837(db, r).ok);
        const std::string bytes = qv::test::readFileBytes(out.file("macsis.txt"));
        EXPECT_EQ(bytes.find("\r\n") != std::string::npos, text);
        // In text mode the first GS segment sits right behind a carriage return and line feed. In
        // binary mode the second search finds nothing, and npos + 2 wraps round to 1, where no GS
        // segment can start because the file begins with ISA, so the comparison is false.
        EXPECT_EQ(bytes.find("GS*") == bytes.find("\r\nGS*") + 2, text);
    }
}

TEST(FileMode, TextAndBinaryModesAndNonsense) {
    EXPECT_EQ(TextModeOf("w"), true);
    EXPECT_EQ(TextModeOf("wb"), false);
    EXPECT_EQ(TextModeOf("w+b"), false);
    // A mode that does not write has no answer, and neither does one with an unknown letter; a b
    // counts wherever it stands after the w.
    EXPECT_EQ(TextModeOf("rb"), std::nullopt);
    EXPECT_EQ(TextModeOf("wz"), std::nullopt);
}

TEST_F(ExportRunTest, TwoProcessesExportingAtOnceNeverShareANumber) {
    qv::test::TempFolder out;
    const int runs = 2;
    std::vector<pid_t> children;
    // The children block on reading this pipe until the parent closes its ends. Each child first
    // closes its own copy of the write end, since an open copy would keep the end of file from
    // ever arriving.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    for (int i = 0; i < runs; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(gate[1]);
            char go;
            (void)::read(gate[0], &go, 1);
            // Opened only after the gate, so that opening the database is part of the race too.
            qv::Database own;
            own.open(path());
            ExportRequest r = request(out.file("run" + std::to_string(i) + ".txt"));
            // An analysis still draws numbers but marks no claims, so the two runs can export the
            // same claims without disturbing each other's marks.
            r.analysis = true;
            const ExportResult result = RunExport837(own, r);
            ::_exit(result.ok ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);   // both start together
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> numbers;
    for (int i = 0; i < runs; ++i) {
        const std::string bytes = qv::test::readFileBytes(out.file("run" + std::to_string(i) + ".txt"));
        // 106 is the full length of an ISA segment with its terminator; the fixed offset below
        // needs it to be there.
        ASSERT_GE(bytes.size(), 106u);
        const std::string isa13 = bytes.substr(90, 9);
        const std::size_t bht = bytes.find("BHT*0019*00*");
        // The search text is 12 characters long, so the number starts 12 after the match and runs
        // to the next star.
        const std::string bht03 = bytes.substr(bht + 12, bytes.find('*', bht + 12) - bht - 12);
        // Converting to a number drops the leading zeros, so 000000101 from one file and 101 from
        // the other would count as the same. Both kinds go into one set because they must not
        // collide with each other either.
        EXPECT_TRUE(numbers.insert(std::to_string(std::stol(isa13))).second) << isa13;
        EXPECT_TRUE(numbers.insert(bht03).second) << bht03;
    }
    // Two runs with two numbers each give four different ones.
    EXPECT_EQ(numbers.size(), 4u);
}

}  // namespace
