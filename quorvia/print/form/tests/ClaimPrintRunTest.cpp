/*
 * Runs whole print jobs, single claims, batches and the patient sheet, against a job that records
 * its pages and can be told to fail. The rule behind most tests is the order of work: check the
 * claims, draw the pages, end the job, and only then mark the claims printed in the database. The
 * tests therefore compare three things after a run: the recorded pages, the claim's columns as
 * read back, and the messages the user was shown. Locks are produced with a second connection to
 * the same database file.
 */
#include "ClaimFormFixture.h"

#include "quorvia/base/OriginalReference.h"
#include "quorvia/print/form/ClaimPrintRun.h"

#include <cstdlib>
#include <fstream>

namespace {

// A job that keeps every page's canvas and can be told to fail at a step.
class RecordingJob : public ClaimPrintJob {
public:
    // The resolution is passed on to each page's canvas, so a test can print at 600 dots an inch
    // as well as at 300.
    explicit RecordingJob(int dpi = 300) : dpi_(dpi) {}
    bool startDoc(const std::string& name) override {
        documentName = name;
        return !failStartDoc;
    }
    bool startPage() override {
        // The page about to start has the number of pages so far plus one. Pages count from 1, so
        // a failAtPage of 0 never matches and no page fails.
        if (failAtPage == static_cast<int>(pages.size()) + 1) return false;
        // Adding a page may move the earlier canvases in memory, so a reference from canvas()
        // holds only until the next page starts.
        pages.emplace_back(dpi_);
        return true;
    }
    // Before the first page there is no recorded canvas; the idle one is handed out, and what is
    // drawn on it does not appear among the pages.
    ClaimCanvas& canvas() override { return pages.empty() ? idle_ : pages.back(); }
    void endPage() override {}
    bool endDoc() override {
        ended = true;
        return !failEndDoc;
    }
    void abortDoc() override { aborted = true; }

    std::string documentName;
    std::vector<RecordingClaimCanvas> pages;
    bool failStartDoc = false;
    bool failEndDoc = false;
    int failAtPage = 0;
    bool ended = false;
    bool aborted = false;

private:
    // Must stay declared before idle_, which is built from it; members are initialised in the
    // order of declaration.
    int dpi_;
    RecordingClaimCanvas idle_{dpi_};
};

class ClaimPrintRunTest : public ClaimFormFixture {
protected:
    // The columns that marking may change, as text. A date that is not set shows as an empty
    // string.
    struct Marks {
        std::string printed, secPrinted, billDate, secBillDate, status;
        long chargesLocked = 0;
    };
    Marks marks(long claimId) {
        qv::Statement read = db.prepare(
            "SELECT \"Printed\", \"dtmPrinted\", \"dtmSecPrinted\", \"dtmBillDate\", \"dtmSecBillDate\", \"ClaimStatus\", "
            "\"ChargesLocked\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
        read.bind(1, claimId);
        EXPECT_TRUE(read.step());
        Marks m;
        // Flag and print date are joined with a bar: "Printed|2007-06-01 09:30:00" after a primary
        // claim is marked, "Printed|" when only the flag is set, and "|" when neither is.
        m.printed = read.getText(0) + "|" + read.getText(1);
        m.secPrinted = read.getText(2);
        m.billDate = read.getText(3);
        m.secBillDate = read.getText(4);
        m.status = read.getText(5);
        // A null lock counts as 0, so the tests need not tell unset from unlocked.
        m.chargesLocked = static_cast<long>(read.getOptionalInt64(6).value_or(0));
        return m;
    }
    // The program folder is only named here. Tests that need a form image create it first; in the
    // others no image can be found.
    ClaimFormFolders folders() const { return {folder / "program", folder.path()}; }
};

struct StatusCase {
    const char* before;
    const char* after;
};

// Only the exact text "Unbilled" becomes "Submitted". Any other status tried here, including the
// same word in lower case and a missing one, becomes "Resubmitted".
TEST_F(ClaimPrintRunTest, MarkingAdvancesTheStatusAndStampsThePayerBilled) {
    const StatusCase cases[] = {{"Unbilled", "Submitted"}, {"unbilled", "Resubmitted"}, {"Accepted", "Resubmitted"},
                                {"", "Resubmitted"},       {"Submitted", "Resubmitted"}};
    const qv::DateValue now = *qv::DateValue::fromParts(2007, 6, 1, 9, 30, 0);
    long claimId = 800;
    for (const StatusCase& c : cases) {
        // An empty status in the table of cases stands for a null column.
        const std::string status = *c.before ? std::string("'") + c.before + "'" : "NULL";
        addClaim(++claimId, ", \"ClaimStatus\", \"dtmBillDate\"", ", " + status + ", NULL");
        ASSERT_EQ(MarkClaimPrinted(db, claimId, now, false, "X: "), ClaimMark::Marked);
        const Marks m = marks(claimId);
        EXPECT_EQ(m.status, c.after) << c.before;
        EXPECT_EQ(m.printed, "Printed|2007-06-01 09:30:00");
        // The bill date was null, so marking fills it in, as a date without the time that the
        // print stamp carries.
        EXPECT_EQ(m.billDate, "2007-06-01");
        EXPECT_EQ(m.chargesLocked, 0);
    }
    // The secondary payer billed: its own dates; a bill date already there stays.
    addClaim(900, ", \"bBillSecondary\", \"dtmBillDate\", \"dtmSecBillDate\"", ", 1, '2001-01-01', '2002-02-02'");
    // Billing the secondary payer sets the flag and that payer's print date, leaves the primary
    // print date empty and locks the charges.
    ASSERT_EQ(MarkClaimPrinted(db, 900, now, true, "X: "), ClaimMark::Marked);
    const Marks m = marks(900);
    EXPECT_EQ(m.printed, "Printed|");
    EXPECT_EQ(m.secPrinted, "2007-06-01 09:30:00");
    EXPECT_EQ(m.billDate, "2001-01-01");
    EXPECT_EQ(m.secBillDate, "2002-02-02");
    EXPECT_EQ(m.chargesLocked, 1);
}

TEST_F(ClaimPrintRunTest, AClaimHeldByAnotherWorkstationStaysUnmarked) {
    addClaim(801, ", \"ClaimStatus\"", ", 'Unbilled'");
    qv::Database other;
    other.open(folder / "QvData.mdb");
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the marking below cannot write until
    // the rollback.
    other.execute("BEGIN IMMEDIATE; UPDATE \"Claim Form Table\" SET \"ClaimReserved19\" = 'x' WHERE \"ClaimID\" = 801;");
    EXPECT_EQ(MarkClaimPrinted(db, 801, qv::DateValue::now(), false, "X: "), ClaimMark::Locked);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kClaimLockedWarning});
    other.execute("ROLLBACK");
    EXPECT_EQ(marks(801).status, "Unbilled");
    // The lock is gone by now. A claim that does not exist is a failure of another kind than a
    // lock, and the caller can tell the two apart.
    EXPECT_EQ(MarkClaimPrinted(db, 999, qv::DateValue::now(), false, "X: "), ClaimMark::Failed);
}

// The same claim goes through three jobs in turn, a preview, one that fails at its end and one
// that succeeds. It must still be "Unbilled" after the first two, or the last check would prove
// nothing.
TEST_F(ClaimPrintRunTest, PrintingMarksOnlyAfterAJobThatEndedWellAndNeverAPreview) {
    addClaim(802, ", \"ClaimStatus\"", ", 'Unbilled'");
    for (int day = 1; day <= 7; ++day) addLine(802, "2007-04-0" + std::to_string(day), 1000);
    ASSERT_EQ(PrepareClaimPrint(db, 802, ClaimFormSettings{}), 2);

    RecordingJob preview;
    // The range 1 to 0 prints from the first page through the last: both pages are recorded.
    ASSERT_TRUE(PrintSavedClaim(preview, db, {802, 1, 0, true, false}, ClaimFormSettings{}, layout, folders()));
    EXPECT_EQ(preview.pages.size(), 2u);
    EXPECT_EQ(marks(802).status, "Unbilled");

    RecordingJob failing;
    // Every page was drawn before this failure, so the pages alone must not be enough to mark the
    // claim.
    failing.failEndDoc = true;
    EXPECT_FALSE(PrintSavedClaim(failing, db, {802}, ClaimFormSettings{}, layout, folders()));
    EXPECT_EQ(marks(802).status, "Unbilled");

    RecordingJob printed;
    // The range 2 to 2 prints the second page alone, and a part of the claim printed this way
    // still marks it.
    ASSERT_TRUE(PrintSavedClaim(printed, db, {802, 2, 2}, ClaimFormSettings{}, layout, folders()));
    ASSERT_EQ(printed.pages.size(), 1u);   // page 2 alone
    EXPECT_EQ(marks(802).status, "Submitted");
    // The data lie under the page origin (92, 444) and the font is the claim form's.
    const auto line = printed.pages[0].find("04 07 07");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->x, 130 + 92);
    EXPECT_EQ(line->y, 1800 + 444);
    EXPECT_EQ(line->font, (ClaimFont{"Courier New", 120}));
}

TEST_F(ClaimPrintRunTest, PrepareNamesWhyAClaimCannotPrint) {
    addClaim(803);
    // The claim has a line, but one flagged not to print, and that counts as having none.
    db.execute("INSERT INTO \"Billing Item Table\" (\"PatientID\", \"ClaimID\", \"PrintLineItem\") VALUES (7, 803, '0')");
    EXPECT_FALSE(PrepareClaimPrint(db, 803, ClaimFormSettings{}));
    EXPECT_FALSE(PrepareClaimPrint(db, 12345, ClaimFormSettings{}));
    const std::vector<std::string> shown = shownTexts();
    ASSERT_EQ(shown.size(), 2u);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // message and leaves the rest open.
    EXPECT_EQ(shown[0].rfind("There are no line items to print!  Make sure", 0), 0u);
    EXPECT_EQ(shown[1], "Could not find the claim.\n\nOnPreparePrinting 1\n\nClose and reopen Quorvia and try again.");
}

// One form setting and where box 2 must start. The three terms of expectedX are the adjustment or
// the image's offset, the page origin and the box's own x.
struct AdjustmentCase {
    const char* name;
    int horizontalAdj;
    long printForm;
    bool image;
    int expectedX;   // of box 2 at 600 dots an inch
};

// An adjustment of 50 moves the data 300 dots at 600 dots an inch, half an inch, so its unit is a
// hundredth of an inch. Pre-printed forms give 300 + 184 + 10 = 494. With the image the adjustment
// is ignored and the image's offset counts instead: -110 + 184 + 10 = 84. A missing image is
// treated like a pre-printed form.
TEST_F(ClaimPrintRunTest, AdjustmentsMoveTheDataOnlyWithoutTheFormImage) {
    std::filesystem::create_directories(folder / "program");
    addClaim(804);
    addLine(804, "2007-04-01", 1000);
    const AdjustmentCase cases[] = {
        {"pre-printed forms", 50, 0, false, 300 + 92 * 2 + 5 * 2},
        {"form image", 50, 1, true, -55 * 2 + 92 * 2 + 5 * 2},   // with the image, wherever it lies
        {"form image missing", 50, 1, false, 300 + 92 * 2 + 5 * 2},
    };
    for (const AdjustmentCase& c : cases) {
        // The folder is shared by the cases, so an image left by the one before must go first, or
        // the missing-image case would find it.
        std::filesystem::remove(folder / "program" / kClaimFormImageName);
        if (c.image) std::ofstream(folder / "program" / kClaimFormImageName) << "<svg/>";
        db.execute("UPDATE \"Patient Table\" SET \"PrintHCFAForm\" = " + std::to_string(c.printForm));
        ClaimFormSettings settings;
        settings.horizontalAdj = c.horizontalAdj;
        // At 600 dots an inch the layout's positions are doubled, which shows that the offsets are
        // scaled with the data.
        RecordingJob job(600);
        ASSERT_TRUE(PrintSavedClaim(job, db, {804, 1, 0, true}, settings, layout, folders()));
        const auto name = job.pages.at(0).find("Doe Jane Q");
        ASSERT_TRUE(name) << c.name;
        EXPECT_EQ(name->x, c.expectedX) << c.name;
        EXPECT_EQ(job.pages[0].pictures().size(), c.image ? 1u : 0u) << c.name;
    }
    // The missing image is named once, for the one page that wanted it.
    const std::vector<std::string> shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Could not find the 1500-05.svg file to print the 1500 form.  Only the data will print.", 0), 0u);
}

TEST_F(ClaimPrintRunTest, ANullFormFlagIsStoredAsZero) {
    db.execute("UPDATE \"Patient Table\" SET \"PrintHCFAForm\" = NULL");
    addClaim(805);
    addLine(805, "2007-04-01", 1000);
    RecordingJob job;
    ASSERT_TRUE(PrintSavedClaim(job, db, {805, 1, 0, true}, ClaimFormSettings{}, layout, folders()));
    qv::Statement read = db.prepare("SELECT \"PrintHCFAForm\" FROM \"Patient Table\" WHERE \"PatientID\" = 7");
    ASSERT_TRUE(read.step());
    // An empty optional does not equal 0, so this passes only if printing wrote the 0 back to the
    // patient.
    EXPECT_EQ(read.getOptionalInt64(0), 0);
}

// Claims 812 and 814 have no lines and are skipped. Claim 813 takes one page and claim 811, with
// seven lines, two, which makes the three pages in the order of the list and not of the claim
// numbers.
TEST_F(ClaimPrintRunTest, BatchPrintsInListOrderSkipsClaimsWithoutLinesAndMarksAfterTheJob) {
    addClaim(811, ", \"ClaimStatus\"", ", 'Unbilled'");
    for (int day = 1; day <= 7; ++day) addLine(811, "2007-04-0" + std::to_string(day), 1000);
    addClaim(812, ", \"ClaimStatus\"", ", 'Unbilled'");
    addClaim(813, ", \"ClaimStatus\"", ", 'Unbilled'");
    addLine(813, "2007-05-01", 2000);
    addClaim(814, ", \"ClaimStatus\"", ", 'Unbilled'");

    RecordingJob job;
    const ClaimBatchResult result = PrintClaimBatch(job, db, {813, 812, 811, 814}, false, ClaimFormSettings{}, layout, folders());
    EXPECT_EQ(job.documentName, "Claim Forms");
    ASSERT_EQ(job.pages.size(), 3u);
    EXPECT_TRUE(job.pages[0].find("05 01 07"));
    const auto firstPageTotal = job.pages[1].find("60");   // six lines of 10.00 on claim 811's first page
    ASSERT_TRUE(firstPageTotal);
    EXPECT_EQ(firstPageTotal->x, 1710 + 92);
    EXPECT_EQ(firstPageTotal->y, 2390 + 444);
    EXPECT_EQ(result.printed, (std::vector<long>{813, 811}));
    EXPECT_EQ(result.marked, (std::vector<long>{813, 811}));
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"2 Claims were skipped because there were no line items to print."});
    EXPECT_EQ(marks(813).status, "Submitted");
    // Both strings include the print time to the second, so they agree because the run takes its
    // time once.
    EXPECT_EQ(marks(813).printed, marks(811).printed);   // one timestamp for the run
    EXPECT_EQ(marks(812).status, "Unbilled");
}

// A replacement or void whose box 22 would lack the payer's claim number is named before anything
// prints, all such claims in one question whose Enter answers No; the others are not named.
TEST_F(ClaimPrintRunTest, AReplacementOrVoidWithoutItsNumberIsNamedBeforePrinting) {
    // Only codes 7 and 8 need the payer's number, and a reference of spaces counts as none. That
    // leaves 821 and 822 to be named: 823 has its number, and 824 and 825 are neither replacement
    // nor void.
    const char* const cases[][3] = {
        // claim id, resubmission code, original reference
        {"821", "'7'", "NULL"}, {"822", "'8'", "'  '"},  {"823", "'7'", "'2024031500123'"},
        {"824", "'1'", "NULL"}, {"825", "NULL", "NULL"}, {"826", "'8'", "NULL"},
    };
    for (const auto& c : cases) {
        addClaim(std::atol(c[0]), ", \"MedicaidResubmissionCode\", \"OriginalRefNo\", \"dtmFirstClaimDate\"",
                 std::string(", ") + c[1] + ", " + c[2] + ", '2026-01-04'");
        // Claim 826 has no line to print: it is not printed, so not named.
        if (std::string(c[0]) != "826") addLine(std::atol(c[0]), "2026-01-04", 1000);
    }
    const std::vector<long> claims{821, 822, 823, 824, 825, 826};
    // The patient as every list names her, middle initial and all.
    const std::string replacement = "The claim dated 1/4/2026 for Doe, Jane Q" + MissingOriginalReference("7", "") + "\n";
    const std::string question = replacement + "The claim dated 1/4/2026 for Doe, Jane Q" + MissingOriginalReference("8", "") +
                                 "\n\nTheir box 22 would print without the payer's claim number. Print them anyway?";
    for (const qv::MessageAnswer answer : {qv::MessageAnswer::No, qv::MessageAnswer::Yes}) {
        // The answer has to be queued before the question is asked, and each pass uses up one.
        user->queueAnswer(answer);
        EXPECT_EQ(ConfirmEmptyBox22(db, claims), answer == qv::MessageAnswer::Yes);
    }
    ASSERT_EQ(user->shown().size(), 2u);
    for (const qv::Message& shown : user->shown()) {
        EXPECT_EQ(shown.text, question);
        EXPECT_EQ(shown.buttons, qv::MessageButtons::YesNo);
        // Buttons count from 0, so 1 is the No of a Yes and No question.
        EXPECT_EQ(shown.defaultButton, 1) << "Enter prints nothing";
    }
    user->queueAnswer(qv::MessageAnswer::Yes);
    EXPECT_TRUE(ConfirmEmptyBox22(db, {821}));
    // A single claim is asked about in the singular, and the list and the question are again
    // separated by an empty line.
    EXPECT_EQ(user->shown().back().text, replacement + "\nIts box 22 would print without the payer's claim number. Print it anyway?");
    // Nothing to say: nothing asked.
    EXPECT_TRUE(ConfirmEmptyBox22(db, {823, 824, 825, 826}));
    // Still three questions: the last call returned true without asking one.
    EXPECT_EQ(user->shown().size(), 3u);
    EXPECT_EQ(user->pendingAnswers(), 0u);

    // A long batch names ten, so that the question still shows its buttons, and counts the others.
    std::vector<long> many;
    // Twelve claims, 831 to 842, so ten are named, up to 840, and two are only counted. They have
    // no first claim date, and the text then falls back to the claim number.
    for (long id = 831; id <= 842; ++id) {
        addClaim(id, ", \"MedicaidResubmissionCode\"", ", '7'");
        addLine(id, "2026-01-04", 1000);
        many.push_back(id);
    }
    user->queueAnswer(qv::MessageAnswer::Yes);
    EXPECT_TRUE(ConfirmEmptyBox22(db, many));
    const std::string listed = user->shown().back().text;
    EXPECT_NE(listed.find("The claim number 840 for Doe, Jane Q is a replacement (7)"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("The claim number 841 "), std::string::npos) << listed;
    EXPECT_NE(listed.find("\nand 2 more claims like them\n\nTheir box 22"), std::string::npos) << listed;
}

// One way for the job to fail, and the message it shows; a null message means that none is
// expected.
struct BatchFault {
    const char* name;
    bool failEndDoc;
    int failAtPage;
    bool failStartDoc;
    const char* message;
};

// Three failures at different points of the job, with the same two claims. Because none of them
// may mark a claim, both are still "Unbilled" when the next case starts.
TEST_F(ClaimPrintRunTest, ABatchWhoseJobFailsMarksNothing) {
    addClaim(821, ", \"ClaimStatus\"", ", 'Unbilled'");
    addLine(821, "2007-04-01", 1000);
    addClaim(822, ", \"ClaimStatus\"", ", 'Unbilled'");
    addLine(822, "2007-04-01", 1000);
    const BatchFault faults[] = {
        {"the job fails at its end", true, 0, false, nullptr},
        {"the second page cannot start", false, 2, false, "Could not start page"},
        {"the printer will not start", false, 0, true, "Printer would not initalize"},
    };
    for (const BatchFault& f : faults) {
        // Messages add up over the cases, so the count taken here marks where this case's own
        // messages begin.
        const std::size_t before = user->shown().size();
        RecordingJob job;
        job.failEndDoc = f.failEndDoc;
        job.failAtPage = f.failAtPage;
        job.failStartDoc = f.failStartDoc;
        const ClaimBatchResult result = PrintClaimBatch(job, db, {821, 822}, false, ClaimFormSettings{}, layout, folders());
        EXPECT_TRUE(result.marked.empty()) << f.name;
        EXPECT_EQ(marks(821).status, "Unbilled") << f.name;
        EXPECT_EQ(marks(822).status, "Unbilled") << f.name;
        // Only the page that cannot start leads to an abort. A document that never started is not
        // aborted, and neither is one that failed at its end.
        EXPECT_EQ(job.aborted, f.failAtPage != 0) << f.name;
        const std::vector<std::string> shown = shownTexts();
        const std::vector<std::string> now(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end());
        EXPECT_EQ(now, f.message ? std::vector<std::string>{f.message} : std::vector<std::string>{}) << f.name;
    }
}

TEST_F(ClaimPrintRunTest, AClaimThatCannotBeMarkedEndsTheMarkingAndTheClaimsBeforeItStayMarked) {
    for (long id : {851, 852, 853}) {
        addClaim(id, ", \"ClaimStatus\"", ", 'Unbilled'");
        addLine(id, "2007-04-01", 1000);
    }
    // Makes the database refuse the update of "Printed" for claim 852 alone. ABORT undoes just the
    // failing statement, so changes made by earlier statements for the same claim stay unless they
    // are rolled back separately.
    db.execute("CREATE TRIGGER \"refuse 852\" BEFORE UPDATE OF \"Printed\" ON \"Claim Form Table\" "
               "WHEN OLD.\"ClaimID\" = 852 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    RecordingJob job;
    const ClaimBatchResult result = PrintClaimBatch(job, db, {851, 852, 853}, false, ClaimFormSettings{}, layout, folders());
    // Printed and marked are separate lists: all three claims are on paper, but marking stops at
    // the refused one, and 853 is not tried.
    EXPECT_EQ(result.printed, (std::vector<long>{851, 852, 853}));
    EXPECT_EQ(result.marked, std::vector<long>{851});
    EXPECT_EQ(marks(851).status, "Submitted");
    EXPECT_EQ(marks(851).printed.substr(0, 8), "Printed|");
    // The refused claim's follow-up and status changes went back with its own savepoint.
    EXPECT_EQ(marks(852).status, "Unbilled");
    EXPECT_EQ(marks(852).printed, "|");
    EXPECT_EQ(marks(853).status, "Unbilled");
    const std::vector<std::string> shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    // The message starts with the name of the step; the text after it is left open here.
    EXPECT_EQ(shown[0].rfind("OnFileSelectClaimsToPrint2: ", 0), 0u) << shown[0];
}

TEST_F(ClaimPrintRunTest, ABatchWhileAnotherWorkstationWritesMarksNothing) {
    addClaim(861, ", \"ClaimStatus\"", ", 'Unbilled'");
    addLine(861, "2007-04-01", 1000);
    qv::Database other;
    other.open(folder / "QvData.mdb");
    // The second connection holds the write lock without changing anything. The batch can still
    // read and print its claim, and is stopped only when it comes to marking.
    other.execute("BEGIN IMMEDIATE");
    RecordingJob job;
    const ClaimBatchResult result = PrintClaimBatch(job, db, {861}, false, ClaimFormSettings{}, layout, folders());
    other.execute("ROLLBACK");
    // The job itself succeeded, so jobEnded is true while nothing is marked, and the caller can
    // tell this from a failed print.
    EXPECT_TRUE(result.jobEnded);
    EXPECT_TRUE(result.marked.empty());
    EXPECT_EQ(marks(861).status, "Unbilled");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kClaimLockedWarning});
}

// An unknown claim stops the batch, unlike a claim without lines, which is skipped. The job is
// still ended normally, so claim 831 is printed and marked, while 832, later in the list, is not
// reached.
TEST_F(ClaimPrintRunTest, AMissingClaimEndsTheBatchAndTheClaimsBeforeItStillPrint) {
    addClaim(831, ", \"ClaimStatus\"", ", 'Unbilled'");
    addLine(831, "2007-04-01", 1000);
    addClaim(832, ", \"ClaimStatus\"", ", 'Unbilled'");
    addLine(832, "2007-04-01", 1000);
    RecordingJob job;
    const ClaimBatchResult result = PrintClaimBatch(job, db, {831, 99999, 832}, false, ClaimFormSettings{}, layout, folders());
    EXPECT_EQ(result.marked, std::vector<long>{831});
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(marks(832).status, "Unbilled");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{
                                "Could not find the claim.\n\nOnSelectclaimstoprint 1\n\nClose and reopen Quorvia and try again."});
}

TEST_F(ClaimPrintRunTest, BatchPagesCarryTheFormImageAndTheSignatureInBox31Alike) {
    std::filesystem::create_directories(folder / "program");
    std::ofstream(folder / "program" / kClaimFormImageName) << "<svg/>";
    // The signature is looked for in the database folder under the number that box 25 prints.
    std::ofstream(folder / "31-1234567.bmp") << "BM";
    addClaim(841);
    for (int day = 1; day <= 7; ++day) addLine(841, "2007-04-0" + std::to_string(day), 1000);
    ClaimFormSettings settings;
    settings.horizontalAdj = 40;   // no effect with the form printed
    RecordingJob job(300);
    PrintClaimBatch(job, db, {841}, true, settings, layout, folders());
    ASSERT_EQ(job.pages.size(), 2u);
    // Both pages must carry the same two pictures, the form image drawn first and the signature
    // after it.
    for (const RecordingClaimCanvas& page : job.pages) {
        const auto& pictures = page.pictures();
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(pictures[0].x, -55);
        EXPECT_EQ(pictures[0].y, -28);
        EXPECT_EQ(pictures[0].width, 2568);
        EXPECT_EQ(pictures[0].height, 3321);
        // The signature at the top of box 31, which the image draws from (62, 2884).
        EXPECT_EQ(pictures[1].file.filename(), "31-1234567.bmp");
        // Taking the differences gives the signature's place within the form image, 92 and 2889,
        // so it starts 30 dots right of the box's corner and 5 below it.
        EXPECT_EQ(pictures[1].x - pictures[0].x, 92);
        EXPECT_EQ(pictures[1].y - pictures[0].y, 444 + 2445);
    }
    // The data move with the image: its offset of -55, the page origin of 92 and the box's own 5
    // give 42, without a trace of the adjustment of 40.
    EXPECT_EQ(job.pages[0].find("Doe Jane Q")->x, -55 + 92 + 5);
}

}  // namespace

namespace {

// The sheet is printed for a patient, not for a claim, and none is added here. Its texts are moved
// by the same page origin as those of a claim.
TEST_F(ClaimPrintRunTest, ThePatientSheetIsOnePageUnderThePageOrigin) {
    RecordingJob job;
    ASSERT_TRUE(PrintPatientSheet(job, db, 7, ClaimFormSettings{}, layout, folders()));
    ASSERT_EQ(job.pages.size(), 1u);
    const auto title = job.pages[0].find("Default Values");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, 5 + 92);
    EXPECT_EQ(title->y, 1800 + 444);
    RecordingJob none;
    // An unknown patient is refused before the first page starts, so no blank sheet comes out.
    EXPECT_FALSE(PrintPatientSheet(none, db, 4242, ClaimFormSettings{}, layout, folders()));
    EXPECT_TRUE(none.pages.empty());
}

}  // namespace
