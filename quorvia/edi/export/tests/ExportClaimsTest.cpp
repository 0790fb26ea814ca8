// The export run as the dialog starts it: what is asked and shown, what is written, copied,
// reported and sent, and what an analysis leaves alone.
#include "quorvia/edi/export/ExportClaims.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "platform/zip/Zip.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/OriginalReference.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/export/ExportRun.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/export/tests/ExportFixture.h"
#include "shared/PortavaFolders.h"
#include "platform/testing/FileBytes.h"
#include "platform/db/tests/SchemaSnapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Claims 10 and 11 have one service line each and can be exported. Claim 12 has no line and no
// diagnosis, and serves as the blank claim. All three belong to patient 1, so a change to that
// patient or to payer 1 affects each of them.
const char* const Fixture[] = {
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientRel", "PrimaryPayerFKey",
        "BillingProviderFID", "InsuredIDNo", "InsuredDOB", "PatientBirthDate", "AcceptAssignment")
        VALUES (1, 'Lee', 'Kim', 1, 1, 1, 'W1', '1980-02-03', '1980-02-03', 1))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "bBillSecondary")
        VALUES (10, 1, 'Unbilled', '7242', 0), (11, 1, 'Unbilled', '7242', 0), (12, 1, 'Unbilled', NULL, 0))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Charges", "fDays", "PrintLineItem")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-01', '11', '97110', 500000, 1, '-1'),
               (110, 11, 1, '2024-03-02', '2024-03-02', '11', '97110', 500000, 1, '-1'))",
};


// Runs ExportClaims against a test database with the outside world replaced by recorders:
// messages, report requests and the dialog's callbacks are collected in members that the tests
// then compare. Answers to questions have to be queued before the call.
class ExportClaimsTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        // The base set-up runs before the first use of db, and the shared base rows go in before
        // this file's own.
        qvtest::BillingDatabaseTest::SetUp();
        for (const char* sql : exporttest::BaseRows) db.execute(sql);
        for (const char* sql : Fixture) db.execute(sql);
        // The service and viewer that were installed before are kept so that TearDown can put them
        // back for the next test.
        previousMessages = qv::installMessageService(recorder);
        previousViewer = qv::InstallReportViewer([this](const qv::ReportRequest& r) { reports.push_back(r); });
        // The proposed path is recorded even when the answer is Cancel, so a test can check what
        // was offered without writing a file.
        ui.saveAs = [this](const fs::path& initial) -> std::optional<fs::path> {
            offered.push_back(initial);
            if (!chosen) return std::nullopt;
            return *chosen;
        };
        ui.copyToClipboard = [this](const std::string& text) { clipboard.push_back(text); };
        ui.sendExportedClaims = [this](const fs::path& file) { sent.push_back(file); };
        ui.openTextEditor = [this](const fs::path& file) { edited.push_back(file); };
        // An exported claims report is there from the start, in the database's folder. Tests about
        // a missing report remove it first.
        std::ofstream(folder.file("submit.rpt")) << "report";
    }
    void TearDown() override {
        // The viewer refers to this fixture through its captured pointer, so it must leave the
        // slot before the fixture is destroyed.
        qv::InstallReportViewer(previousViewer);
        qv::installMessageService(previousMessages);
    }
    ExportClaimsRequest request(const std::string& format = "ANSI 837 w/~") {
        ExportClaimsRequest r;
        r.format = format;
        r.databasePath = path();
        r.programFolder = programs.path();
        // The fixed start makes results predictable: the batch number is "20240315090507" and
        // dated file names begin with "031524".
        r.start = *qv::DateValue::fromParts(2024, 3, 15, 9, 5, 7);
        return r;
    }
    // Claim 11 sorts before claim 10 by its Export Sort text; claim 12 has no lines.
    std::vector<ExportListRow> rows(bool withBlank = false) {
        // The rows are given as 10, 11 while their sort texts end in 1B and 1A, so a result in the
        // order 11, 10 shows that the export sorted them.
        std::vector<ExportListRow> list{{10, "Lee, Kim", "03/01/2024", "000000000000001B", true},
                                        {11, "Lee, Kim", "03/02/2024", "000000000000001A", true}};
        if (withBlank) list.push_back({12, "Lee, Kim", "", "000000000000001C", true});
        return list;
    }
    std::vector<std::string> texts() const {
        // Reads whichever recorder is current, so after a test installs a new one the earlier
        // messages no longer count.
        std::vector<std::string> all;
        for (const qv::Message& m : recorder->shown()) all.push_back(m.text);
        return all;
    }
    std::string marked() {
        // Gives the marked claims joined by commas, such as "10,11". The tests compare with an
        // empty text when no claim has a batch number.
        return scalar(R"(SELECT group_concat("ClaimID") FROM "Claim Form Table" WHERE "strBatchNumber" IS NOT NULL)");
    }

    // Tests that loop over cases replace this with a fresh recorder for each case, so that
    // messages and queued answers don't carry over.
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previousMessages;
    qv::ReportViewer previousViewer;
    std::vector<qv::ReportRequest> reports;
    // The claim files go to a folder of their own, apart from the database's and the program
    // folder, so a test can tell which of the three a file was found in or written to.
    qv::test::TempFolder out;
    qv::test::TempFolder programs;
    // Left empty, the Save As callback acts as if the user pressed Cancel.
    std::optional<fs::path> chosen;
    std::vector<fs::path> offered, sent, edited;
    std::vector<std::string> clipboard;
    ExportClaimsUi ui;
};

TEST_F(ExportClaimsTest, AnExportWritesMarksReportsCopiesAndCloses) {
    chosen = out.file("claims.txt");
    // The path last used for the format is stored in the profile, and the first check below
    // expects it to be offered unchanged.
    WriteProfileString("Defaults", "ANSI 837 w/~", "/old/place/last.txt");
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // print the exported claims report
    ExportClaimsRequest r = request();
    r.receiverText = "Acme";
    const ExportClaimsOutcome outcome = ExportClaims(db, r, rows(true), ui);

    EXPECT_EQ(offered, std::vector<fs::path>{"/old/place/last.txt"});
    // The first message is about claim 12, which has no service lines. The second gives the count,
    // which is 2 although three rows were selected.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_NE(texts()[0].find("has a claim with no service items"), std::string::npos);
    EXPECT_EQ(texts()[1], ExportedCountMessage(2, chosen->string()));
    EXPECT_EQ(marked(), "10,11");
    EXPECT_NE(qv::test::readFileBytes(*chosen).find("ISA*"), std::string::npos);
    // The list is in Export Sort order and the exported rows are no longer selected.
    ASSERT_EQ(outcome.rows.size(), 3u);
    EXPECT_EQ(outcome.rows[0].claimId, 11);
    EXPECT_TRUE(outcome.sortedByExportSort);
    // This includes claim 12: a blank claim loses its selection along with the exported ones,
    // whereas a claim with errors keeps it.
    for (const ExportListRow& row : outcome.rows) {
        EXPECT_FALSE(row.selected) << row.claimId;
    }
    EXPECT_TRUE(outcome.closeDialog);
    // What is copied is the full path as text, not the content of the file.
    EXPECT_EQ(clipboard, std::vector<std::string>{chosen->string()});
    // The request didn't ask for sending, so the send callback must stay untouched.
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportFile, folder.file("submit.rpt").string());
    EXPECT_EQ(reports[0].selection, "{Claim Form Table.strBatchNumber} = \"20240315090507\" ");
    // The report gets the file's name without its folder, in quotes of its own.
    EXPECT_EQ(reports[0].values, (std::vector<std::pair<std::string, std::string>>{{"FileName", "\"claims.txt\""}}));
    EXPECT_EQ(reports[0].destination, qv::ReportRequest::Destination::Printer);
    // The chosen path replaces the old one in the profile and so becomes the basis of the next
    // proposal for this format.
    EXPECT_EQ(GetProfileString("Defaults", "ANSI 837 w/~", ""), chosen->string());
    EXPECT_EQ(GetProfileString("ANSI 837", "ReceiverName", ""), "Acme");
}

// Claim 11 gets a rendering provider stored without a name or an NPI.
void giveClaim11AnUnnamedRenderingProvider(qv::Database& db) {
    db.execute(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType") VALUES (2, '1'))");
    // Claim 10 keeps its provider, so exactly one of the two exportable claims has errors.
    db.execute(R"(UPDATE "Claim Form Table" SET "RenderingPhyFID" = 2 WHERE "ClaimID" = 11)");
}

TEST_F(ExportClaimsTest, AClaimWithErrorsIsNamedAndLeftOutWhenTheUserSaysYes) {
    giveClaim11AnUnnamedRenderingProvider(db);
    chosen = out.file("claims.txt");
    // The answers are used up in the order they were queued: first the question about the claims
    // with errors, then the one about the report.
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // leave claim 11 out
    recorder->queueAnswer(qv::MessageAnswer::No);    // no exported claims report
    const ExportClaimsOutcome outcome = ExportClaims(db, request(), rows(), ui);

    ASSERT_EQ(texts().size(), 2u);
    const std::string question = texts()[0];
    // The empty name and the empty identifier are both expected in the one question, so the user
    // can correct them in a single visit to the library.
    EXPECT_NE(question.find(" for Lee, Kim: Rendering Provider: the last or organization name is empty (NM103); "
                            "enter it in Libraries, Physician/Facility Library.\n"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find(" for Lee, Kim: Rendering Provider: the identifier (NPI or ID) is empty (NM109); "
                            "enter it in Libraries, Physician/Facility Library.\n"),
              std::string::npos)
        << question;
    EXPECT_EQ(question.find("03/01/2024"), std::string::npos) << "the claim without errors is not listed";
    EXPECT_EQ(texts()[1], ExportedCountMessage(1, chosen->string()));
    EXPECT_EQ(marked(), "10");
    const std::string file = qv::test::readFileBytes(*chosen);
    // The hyphen ends the claim number in the search text, so "CLM*10-" can't match a claim number
    // that merely begins with 10.
    EXPECT_NE(file.find("CLM*10-"), std::string::npos);
    EXPECT_EQ(file.find("CLM*11-"), std::string::npos);
    for (const ExportListRow& row : outcome.rows) {
        // Claim 11 stays selected, ready to be exported again after its correction, while the
        // exported claim 10 does not.
        EXPECT_EQ(row.selected, row.claimId == 11) << row.claimId;
    }
}

TEST_F(ExportClaimsTest, NoStopsTheExportBeforeAnythingIsWrittenAndNoClaimLeftWritesNothing) {
    giveClaim11AnUnnamedRenderingProvider(db);
    chosen = out.file("claims.txt");
    struct Case {
        const char* name;
        bool onlyTheRefused;   // only claim 11 selected: nothing is asked, nothing can go
        std::size_t messages;
    };
    // Both cases end with one message, but of different kinds: a question that gets No, and a
    // plain refusal for which no answer is queued.
    for (const Case& c : {Case{"No to leaving it out", false, 1}, Case{"only refused claims", true, 1}}) {
        SCOPED_TRACE(c.name);
        // Without a new recorder the second case would also count the message of the first.
        recorder = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(recorder);
        std::vector<ExportListRow> list = rows();
        // The first row is claim 10, the one without errors. With it deselected, claim 11 is all
        // that is left.
        if (c.onlyTheRefused) list[0].selected = false;
        else recorder->queueAnswer(qv::MessageAnswer::No);
        const ExportClaimsOutcome outcome = ExportClaims(db, request(), list, ui);
        ASSERT_EQ(texts().size(), c.messages);
        EXPECT_NE(texts()[0].find("Rendering Provider: the identifier (NPI or ID) is empty (NM109)"), std::string::npos);
        if (c.onlyTheRefused) {
            EXPECT_NE(texts()[0].find("Nothing was written."), std::string::npos) << texts()[0];
        }
        // The list is not cleared between the cases, so this also shows that the earlier case
        // offered no file.
        EXPECT_TRUE(offered.empty()) << "no file is chosen for a run that stops";
        EXPECT_FALSE(fs::exists(*chosen));
        EXPECT_EQ(marked(), "");
        EXPECT_FALSE(outcome.closeDialog);
        for (const ExportListRow& row : outcome.rows) {
            // After the No both rows are still selected, as they were before. In the second case
            // claim 10 gives false || false, so it must stay deselected, and claim 11 gives true.
            EXPECT_EQ(row.selected, row.claimId == 11 || !c.onlyTheRefused);
        }
    }
}

// The Payer Library took "CI" as the other payer's insurance type, a claim filing indicator the
// guide does not allow in SBR05: the export names the claim, the entry, the field and the value,
// and writes, marks and numbers nothing.
TEST_F(ExportClaimsTest, AnInsuranceTypeTheGuideDoesNotAllowIsNamedAndNothingIsWritten) {
    db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID", "PayerRecCode")
                  VALUES (2, 'Buckeye Supplemental', 'BS22', 'CI'))");
    // Both claims belong to patient 1, so this one change makes each of them refused and leaves
    // nothing to export.
    db.execute(R"(UPDATE "Patient Table" SET "SecondaryPayerFKey" = 2 WHERE "PatientID" = 1)");
    chosen = out.file("claims.txt");
    const ExportClaimsOutcome outcome = ExportClaims(db, request(), rows(), ui);

    // One message covers both claims, and no answer is queued because there is nothing left to
    // ask.
    ASSERT_EQ(texts().size(), 1u) << testing::PrintToString(texts());
    const std::string message = texts()[0];
    // This opening belongs to the case where no claim can go. With some claims left, the user
    // would be asked whether to leave the others out.
    EXPECT_TRUE(message.starts_with("None of the selected claims can be exported")) << message;
    for (const char* claim : {"The claim number 10", "The claim number 11"})
        EXPECT_NE(message.find(std::string(claim) + " for Lee, Kim: the \"Ins. Type Code:\" of the Payer Library entry "
                                                   "\"Buckeye Supplemental\" is \"CI\", which is not an insurance type "
                                                   "code the 4010A1 guide allows in SBR05 (AP, C1, "),
                  std::string::npos)
            << message;
    EXPECT_NE(message.find("Nothing was written."), std::string::npos) << message;
    EXPECT_TRUE(offered.empty());
    EXPECT_FALSE(fs::exists(*chosen));
    EXPECT_EQ(marked(), "");
    // The submission and functional group counters still hold 100 and 200, so a refused run uses
    // up no number.
    EXPECT_EQ(scalar(R"(SELECT "SubmissionNumber" || '/' || "FunctionalGroupNo" FROM "Reg Table")"), "100/200");
    for (const ExportListRow& row : outcome.rows) {
        EXPECT_TRUE(row.selected) << row.claimId;
    }
}

// A claim of a practice or supplier sent with the receiver of a hospital's claims is told as
// that, not as a list of the type of bill and revenue codes only a hospital's claim has; a
// hospital's claim beside it is not.
TEST_F(ExportClaimsTest, AProfessionalClaimForAnInstitutionalReceiverIsNamedAsSuch) {
    // The receiver's format is the same as the one requested below, so the mismatch lies in claim
    // 10 and not in the choice of receiver.
    db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", "SubmitterID_NM109",
                    "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109", "RecLibExportFormat", "StripChars")
                  VALUES (2, 'Medicare Part A', 'Acme Billing', 'S100', '614-555-0100', 'Medicare A', 'MA01',
                          'ANSI 837 Institutional', 1))");
    // The type of bill here and the revenue code set next make claim 11 institutional. Claim 10
    // has neither and stays professional.
    db.execute(R"(INSERT INTO "UB92 Table" ("UB92ClaimFID", "UB92TypeOfBill") VALUES (11, '131'))");
    db.execute(R"(UPDATE "Billing Item Table" SET "ReservedLarge" = '0420' WHERE "ClaimID" = 11)");
    chosen = out.file("claims.txt");
    recorder->queueAnswer(qv::MessageAnswer::No);   // stop rather than leave claim 10 out
    ExportClaimsRequest r = request("ANSI 837 Institutional");
    // Selects the receiver added above, whose name the message must quote.
    r.receiverId = 2;
    const ExportClaimsOutcome outcome = ExportClaims(db, r, rows(), ui);

    ASSERT_EQ(texts().size(), 1u) << testing::PrintToString(texts());
    const std::string message = texts()[0];
    EXPECT_NE(message.find("The claim number 10 for Lee, Kim is a professional claim (it has no type of bill and no "
                           "revenue code), and the Submitter/Receiver \"Medicare Part A\" takes institutional claims "
                           "(ANSI 837 Institutional)"),
              std::string::npos)
        << message;
    // The next two checks make sure that claim 10 is not also told about the missing codes one by
    // one, which would send the user after data that a professional claim doesn't have.
    EXPECT_EQ(message.find("claim number 10 for Lee, Kim has no type of bill"), std::string::npos) << message;
    EXPECT_EQ(message.find("no revenue code."), std::string::npos) << message;
    // Claim 11 fits the receiver and must not be described as professional.
    EXPECT_EQ(message.find("claim number 11 for Lee, Kim is a professional claim"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(*chosen));
    EXPECT_EQ(marked(), "");
    // Stopping keeps both rows selected, including claim 11, which could have been exported.
    for (const ExportListRow& row : outcome.rows) EXPECT_TRUE(row.selected) << row.claimId;
}

// A hospital's claim sent with the receiver of professional claims is told as that and where to
// choose the receiver, not as a code of its payer that is right for the claim (Medicare Part A);
// a practice's claim beside it is not.
TEST_F(ExportClaimsTest, AnInstitutionalClaimForAProfessionalReceiverIsNamedAsSuch) {
    db.execute(R"(INSERT INTO "UB92 Table" ("UB92ClaimFID", "UB92TypeOfBill") VALUES (11, '131'))");
    db.execute(R"(UPDATE "Billing Item Table" SET "ReservedLarge" = '0420' WHERE "ClaimID" = 11)");
    // The code is set on payer 1, which both claims share. It suits the institutional claim 11, so
    // for that claim the message must speak of the receiver and not of this code.
    db.execute(R"(UPDATE "Payer Table" SET "PayerRecCode" = 'MA' WHERE "PayerKey" = 1)");
    chosen = out.file("claims.txt");
    ExportClaimsRequest r = request();
    r.receiverId = 1;
    ExportClaims(db, r, rows(), ui);

    // Only the first message is examined, and the number of messages is left open here.
    ASSERT_FALSE(texts().empty());
    const std::string message = texts()[0];
    EXPECT_NE(message.find("The claim number 11 for Lee, Kim is an institutional claim (it has the type of bill \"131\"), "
                           "and the Submitter/Receiver \"Acme Billing\" takes professional claims (ANSI 837 w/~): choose "
                           "the receiver of institutional claims (ANSI 837 Institutional) in the \"Submitter/Receiver:\" "
                           "list and export it again."),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("claim number 11 for Lee, Kim: the \"Ins. Type Code:\""), std::string::npos) << message;
    // The search text ends in "is", so it catches claim 10 being described as a kind of claim
    // while leaving room for other remarks about it.
    EXPECT_EQ(message.find("claim number 10 for Lee, Kim is"), std::string::npos) << message;
}

// A refusal names a patient without a first name by the last name alone, with no comma after it.
TEST_F(ExportClaimsTest, ARefusalNamesAPatientWithoutAFirstNameWhole) {
    // The missing Accept Assignment is what gets the claims refused. Without it there would be no
    // message in which to look at the patient's name.
    db.execute(R"(UPDATE "Patient Table" SET "PatientFirstName" = NULL, "AcceptAssignment" = NULL)");
    chosen = out.file("claims.txt");
    ExportClaims(db, request(), rows(), ui);
    ASSERT_FALSE(texts().empty());
    // The blank after "Lee" shows that the name ends there, and the next check rules out a
    // leftover comma.
    EXPECT_NE(texts()[0].find("The claim number 10 for Lee "), std::string::npos) << texts()[0];
    EXPECT_EQ(texts()[0].find("Lee,"), std::string::npos) << texts()[0];
}

// The guide allows A, B, C or P in CLM07: a patient whose Accept Assignment was never entered
// (an imported row) is named as missing data, as the other required fields are.
TEST_F(ExportClaimsTest, AnEmptyAcceptAssignmentIsNamedAsMissing) {
    // The update has no condition and so reaches the patient of both claims. Neither can go, and
    // one message is shown instead of a question.
    db.execute(R"(UPDATE "Patient Table" SET "AcceptAssignment" = NULL)");
    chosen = out.file("claims.txt");
    ExportClaims(db, request(), rows(), ui);
    ASSERT_EQ(texts().size(), 1u) << testing::PrintToString(texts());
    EXPECT_NE(texts()[0].find("The claim number 10 for Lee, Kim has no Accept Assignment (Physician/Diagnostic Info"),
              std::string::npos)
        << texts()[0];
    EXPECT_FALSE(fs::exists(*chosen));
    EXPECT_EQ(marked(), "");
}

// A clearinghouse file carries the patient group's submitter name and code (NM1*41, GS02): with
// either empty the run stops, naming the setting, and nothing is written or marked.
TEST_F(ExportClaimsTest, AClearinghouseFormatWithoutItsSubmitterSettingStopsAndNamesIt) {
    struct Case {
        const char* column;
        const char* named;
        const char* notNamed;
    };
    // Each case clears one column and expects the message to name that setting and not the other.
    for (const Case& c : {Case{"SubName", "\"Client Name:\"", "\"Client Code:\""},
                          Case{"SubID", "\"Client Code:\"", "\"Client Name:\""}}) {
        SCOPED_TRACE(c.column);
        recorder = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(recorder);
        // Both columns are filled again at the start of each case, so the one cleared in the case
        // before doesn't show up in the next message.
        db.execute(R"(UPDATE "Contract Table" SET "SubID" = 'S100', "SubName" = 'Acme Billing')");
        // A column name can't be bound as a parameter, so it is joined into the statement. It
        // comes from the constants of the table above.
        db.execute(std::string(R"(UPDATE "Contract Table" SET ")") + c.column + R"(" = NULL)");
        chosen = out.file("claims.txt");
        const ExportClaimsOutcome outcome = ExportClaims(db, request("EClaims 837"), rows(), ui);
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_NE(texts()[0].find(c.named), std::string::npos) << texts()[0];
        EXPECT_EQ(texts()[0].find(c.notNamed), std::string::npos) << texts()[0];
        EXPECT_NE(texts()[0].find("Submitter Information"), std::string::npos) << texts()[0];
        // The missing setting is found before Save As, so the user isn't asked for a file that
        // can't be written.
        EXPECT_TRUE(offered.empty());
        EXPECT_EQ(marked(), "");
        for (const ExportListRow& row : outcome.rows) {
            EXPECT_TRUE(row.selected);
        }
    }
}

// The other formats take the submitter from the receiver library: an entry without its name,
// or no entry at all, stops the run in the same way.
TEST_F(ExportClaimsTest, AReceiverFormatWithoutItsLibrarySubmitterStopsAndNamesIt) {
    struct Case {
        const char* change;
        const char* named;
    };
    // The cases share one database and the second builds on the first. In the other order the
    // update would find no row, and the missing entry would be reported both times.
    for (const Case& c : {Case{R"(UPDATE "Receiver Library Table" SET "SubmitterID_NM109" = NULL)", "\"Submitter ID:\""},
                          Case{R"(DELETE FROM "Receiver Library Table")", "no Submitter/Receiver Library entry"}}) {
        SCOPED_TRACE(c.change);
        recorder = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(recorder);
        db.execute(c.change);
        chosen = out.file("claims.txt");
        const ExportClaimsOutcome outcome = ExportClaims(db, request(), rows(), ui);
        ASSERT_EQ(texts().size(), 1u);
        // The message must say at its start that nothing was written or marked, before it goes on
        // to the cause.
        EXPECT_TRUE(texts()[0].starts_with("The claim file for ANSI 837 w/~ was not written, and no claim was marked"))
            << texts()[0];
        EXPECT_NE(texts()[0].find(c.named), std::string::npos) << texts()[0];
        EXPECT_TRUE(offered.empty());
        EXPECT_FALSE(fs::exists(*chosen));
        EXPECT_EQ(marked(), "");
        for (const ExportListRow& row : outcome.rows) {
            EXPECT_TRUE(row.selected);
        }
    }
}

TEST_F(ExportClaimsTest, OnlyBlankClaimsEndBeforeTheSaveAs) {
    std::vector<ExportListRow> list = rows(true);
    // These are claims 10 and 11, so claim 12 without service lines is the only selected row.
    list[0].selected = list[1].selected = false;
    const ExportClaimsOutcome outcome = ExportClaims(db, request(), list, ui);
    EXPECT_TRUE(offered.empty());
    // The one message is about the claim without service items. No count follows, since the run
    // ends there.
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_FALSE(outcome.closeDialog);
    EXPECT_TRUE(clipboard.empty());
}

TEST_F(ExportClaimsTest, ACancelledSaveAsWritesNothing) {
    // No file was chosen in this test, so the Save As callback returns nothing.
    const ExportClaimsOutcome outcome = ExportClaims(db, request(), rows(), ui);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(marked(), "");
    // Cancel is the user's own decision and ends the run without a message.
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(outcome.closeDialog);
    for (const ExportListRow& row : outcome.rows) {
        EXPECT_TRUE(row.selected);
    }
}

// A format's first claim file is proposed in the claims folder beside the database under the
// day's first free name, never as a fixed name in whatever folder the program was started from,
// nor in Portava's folder, whose every file Portava uploads.
TEST_F(ExportClaimsTest, AFormatsFirstSaveAsProposesADatedNameInTheClaimsFolder) {
    // An empty entry stands for a format that has not been exported yet, so there is no earlier
    // path to propose.
    WriteProfileString("Defaults", "ANSI 837 w/~", "");
    ExportClaims(db, request(), rows(), ui);
    ASSERT_EQ(offered.size(), 1u);
    // The name is made of month, day and two-digit year of the run's start, then a letter:
    // 3/15/2024 gives "031524" and the first free letter is A.
    EXPECT_EQ(offered[0], path().parent_path() / "Claims" / "031524A.txt");
    EXPECT_TRUE(fs::is_directory(offered[0].parent_path())) << "Save As opens in the folder it proposes";
    EXPECT_NE(offered[0].parent_path(), PortavaClaimsFolder());
    // Creating the proposed file takes the letter A, so the same request must now propose B. The
    // content of the file plays no part in this check.
    std::ofstream(offered[0]) << "ISA~";
    ExportClaims(db, request(), rows(), ui);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].filename(), "031524B.txt");
    EXPECT_EQ(marked(), "") << "both Save As were cancelled";
}

// The day's second export proposes the next free dated name beside the first, not the file
// already sent; a dated name of another day is followed by the first free one of today.
TEST_F(ExportClaimsTest, ASecondExportOfTheDayProposesTheNextFreeDatedName) {
    const fs::path claims = path().parent_path() / "Claims";
    // The first run really writes its file here, and the profile then remembers it. The runs after
    // it are cancelled.
    chosen = claims / "031524A.txt";
    WriteProfileString("Defaults", "ANSI 837 w/~", "");
    recorder->queueAnswer(qv::MessageAnswer::No);   // no exported claims report
    ExportClaims(db, request(), rows(), ui);
    ASSERT_TRUE(fs::exists(claims / "031524A.txt"));
    ASSERT_EQ(GetProfileString("Defaults", "ANSI 837 w/~", ""), (claims / "031524A.txt").string());

    // From here on Save As is cancelled, so the following runs only show what they would propose
    // and leave the profile alone.
    chosen.reset();
    ExportClaims(db, request(), rows(), ui);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], claims / "031524B.txt");

    std::ofstream(claims / "031524B.txt") << "ISA~";
    // The remembered name has the letter C of the day before. The new proposal keeps its folder
    // but takes today's date and looks for a free letter from A on, so it ends at C because A and
    // B exist, not because of the old C.
    WriteProfileString("Defaults", "ANSI 837 w/~", (claims / "031424C.txt").string());
    ExportClaims(db, request(), rows(), ui);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[2], claims / "031524C.txt") << "today's A and B are taken";
}

TEST_F(ExportClaimsTest, WithoutAReportViewerTheYesSaysReportsAreNotAvailable) {
    // Removes the viewer that SetUp installed. TearDown puts the original one back regardless.
    qv::InstallReportViewer(nullptr);
    chosen = out.file("claims.txt");
    // The Yes asks for the report, so the missing viewer comes to light after the export itself,
    // and its message is the last one.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    ExportClaims(db, request(), rows(), ui);
    EXPECT_EQ(texts().back(), qv::kReportsNotAvailable);
}

TEST_F(ExportClaimsTest, AMissingSubmissionReportIsNamed) {
    // The program folder of this test is empty, so with this copy gone the report is in neither
    // place.
    fs::remove(folder.file("submit.rpt"));
    chosen = out.file("claims.txt");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    ExportClaims(db, request(), rows(), ui);
    EXPECT_EQ(texts().back(), "Could not find the exported claims report (submit.rpt)!\nIt should be located in the same "
                              "directory as the database (QvData.mdb).");
    EXPECT_TRUE(reports.empty());
}

// The report ships beside the programs; a copy in the database's folder, in any letter case,
// comes first.
TEST_F(ExportClaimsTest, TheSubmissionReportIsFoundInTheDatabaseFolderThenTheProgramFolder) {
    // SetUp put a copy in the database's folder, which would be found first and hide the one in
    // the program folder.
    fs::remove(folder.file("submit.rpt"));
    std::ofstream(programs.file("submit.rpt")) << "report";
    const struct {
        const char* ownCopy;   // in the database's folder, or none
        // The program folder's copy stays in place for the second case, so finding "Submit.RPT"
        // there shows that the database's folder has precedence and that letter case is ignored.
        fs::path found;
    } cases[] = {{nullptr, programs.file("submit.rpt")}, {"Submit.RPT", folder.file("Submit.RPT")}};
    for (const auto& c : cases) {
        if (c.ownCopy != nullptr) std::ofstream(folder.file(c.ownCopy)) << "report";
        reports.clear();
        // Takes back the marks of the case before, so both cases start from claims that were not
        // exported yet.
        db.execute(R"(UPDATE "Claim Form Table" SET "strBatchNumber" = NULL, "dtmExported" = NULL)");
        chosen = out.file("claims.txt");
        recorder->queueAnswer(qv::MessageAnswer::Yes);
        ExportClaims(db, request(), rows(), ui);
        ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(texts());
        EXPECT_EQ(reports[0].reportFile, c.found.string());
    }
}

TEST_F(ExportClaimsTest, TheZipIsWhatIsCopiedAndSentWhileTheReportNamesTheClaimFile) {
    chosen = out.file("claims.txt");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    ExportClaimsRequest r = request();
    r.zipChecked = true;
    r.sendAfterExport = true;
    ExportClaims(db, r, rows(), ui);
    // The archive lies beside the claim file and has the same name with the ending ".zip".
    EXPECT_EQ(clipboard, std::vector<std::string>{out.file("claims.zip").string()});
    EXPECT_EQ(sent, std::vector<fs::path>{out.file("claims.zip")});
    qv::zip::Reader archive;
    ASSERT_TRUE(archive.open(out.file("claims.zip")));
    ASSERT_EQ(archive.members().size(), 1u);
    // The member is stored by its bare name, without the folder it came from.
    EXPECT_EQ(archive.members()[0].name, "claims.txt");
    ASSERT_EQ(reports.size(), 1u);
    // The report is about the claim file, so its name must not change to that of the archive.
    EXPECT_EQ(reports[0].values[0].second, "\"claims.txt\"");
    // The zip choice is kept in the profile for the next time.
    EXPECT_EQ(GetProfileInt("Defaults", "ZipAfterExport", 0), 1);
}

TEST_F(ExportClaimsTest, AFailedFileIsNeitherCountedAsExportedNorSent) {
    // The folder "gone" doesn't exist, so the claim file can't be created there.
    chosen = out.file("gone/claims.txt");
    ExportClaimsRequest r = request();
    r.sendAfterExport = true;
    const ExportClaimsOutcome outcome = ExportClaims(db, r, rows(), ui);
    // The first message names the path that failed. The second is the usual count, here with 0.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_NE(texts()[0].find(chosen->string()), std::string::npos);
    EXPECT_EQ(texts()[1], ExportedCountMessage(0, chosen->string()));
    EXPECT_TRUE(sent.empty());
    // An empty path tells the caller that there is no file to go on with. Sending was requested,
    // but there is nothing to send.
    EXPECT_TRUE(outcome.claimFile.empty());
    EXPECT_EQ(marked(), "");
    for (const ExportListRow& row : outcome.rows) {
        EXPECT_TRUE(row.selected);
    }
}

TEST_F(ExportClaimsTest, AnAnalysisWritesValidateMarksNothingAndKeepsTheDialog) {
    // A stand-in analyzer that finds nothing.
    std::ofstream(programs.file("ediscope")) << "#!/bin/sh\nexit 0\n";
    ::chmod(programs.file("ediscope").c_str(), 0755);
    // With no findings in this table the run must report that there are no errors. Any row left
    // there would bring up the analyzer's report instead.
    db.execute(R"(DELETE FROM "Claim Response Table")");
    ExportClaimsRequest r = request();
    r.analyze = true;
    // Zip is requested on purpose, to show that an analysis ignores it: the checks below expect
    // "validate.txt" and no "validate.zip".
    r.zipChecked = true;
    const ExportClaimsOutcome outcome = ExportClaims(db, r, rows(), ui);
    // An analysis has a fixed file name in the database's folder, so Save As isn't opened.
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(fs::exists(folder.file("validate.txt")));
    EXPECT_FALSE(fs::exists(folder.file("validate.zip")));
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(texts(), std::vector<std::string>{kAnalyzerNoErrors});
    EXPECT_EQ(clipboard, std::vector<std::string>{folder.file("validate.txt").string()});
    EXPECT_FALSE(outcome.closeDialog);
    for (const ExportListRow& row : outcome.rows) {
        EXPECT_TRUE(row.selected);
    }
    // The fallback text comes back, which shows that the analysis did not store its format in the
    // profile.
    EXPECT_EQ(GetProfileString("Defaults", "EDIExportFormat", "unset"), "unset");
}

TEST_F(ExportClaimsTest, FindingsArePreviewedThroughTheAnalyzerReport) {
    std::ofstream(folder.file("analyzer.special.rpt")) << "report";
    std::ofstream(programs.file("ediscope")) << "#!/bin/sh\nexit 0\n";
    ::chmod(programs.file("ediscope").c_str(), 0755);
    db.execute(R"(INSERT INTO "Claim Response Table" ("ClaimResponseID") VALUES (1))");
    ExportClaimsRequest r = request();
    r.analyze = true;
    ExportClaims(db, r, rows(), ui);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportFile, folder.file("analyzer.special.rpt").string());
    // An empty selection leaves the report open to all findings, unlike the submission report,
    // which is narrowed to one batch.
    EXPECT_TRUE(reports[0].selection.empty());
    EXPECT_EQ(reports[0].destination, qv::ReportRequest::Destination::Preview);
}

TEST_F(ExportClaimsTest, PrintImageFormatsWaitForTheirWriter) {
    // The writer slot is shared by the whole process, so the writer found in it is kept and put
    // back further down.
    const PrintImageWriter before = InstallPrintImageWriter(nullptr);
    chosen = out.file("claims.txt");
    const ExportClaimsOutcome outcome = ExportClaims(db, request("Print Image"), rows(), ui);
    EXPECT_EQ(texts(), std::vector<std::string>{kPrintImageLaterRelease});
    EXPECT_FALSE(fs::exists(*chosen));
    EXPECT_TRUE(clipboard.empty());
    EXPECT_FALSE(outcome.closeDialog);

    // An installed writer gets the selected claims in list order and its total is the count shown.
    std::vector<PrintImageRequest> jobs;
    InstallPrintImageWriter([&](qv::Database&, const PrintImageRequest& job) {
        jobs.push_back(job);
        std::ofstream(job.path) << "image";
        // The total of 5 differs on purpose from the two claims written, so the count in the
        // message shows which of the two numbers was used.
        return PrintImageResult{true, job.claims, 5, {}};
    });
    recorder->queueAnswer(qv::MessageAnswer::No);
    ExportClaims(db, request("Print Image"), rows(), ui);
    // The writer is put back before the ASSERT lines. A failed ASSERT leaves the test at once, and
    // the slot would keep a function that refers to the local list.
    InstallPrintImageWriter(before);
    ASSERT_EQ(jobs.size(), 1u);
    // The rows were handed over as 10, 11, so this is the order after sorting by the Export Sort
    // texts.
    EXPECT_EQ(jobs[0].claims, (std::vector<long>{11, 10}));
    EXPECT_EQ(texts().back(), ExportedCountMessage(5, chosen->string()));
}

// A replacement or void without the payer's number of the claim it replaces is refused before any
// file is chosen, on every route that writes claims: the claim row, the counters and the folder
// stay as they were, the claim stays selected, no writer or send route runs.
struct UnmatchedCase {
    // "7" is a replacement and "8" a void, as the test names built below spell out.
    const char* code;
    const char* format;
    bool send;   // Export and Send
};

// Takes over the whole fixture and adds the route as a parameter, so the same refusal is checked
// for the 837 and the print-image formats, with and without sending.
class UnmatchedResubmission : public ExportClaimsTest, public ::testing::WithParamInterface<UnmatchedCase> {};

TEST_P(UnmatchedResubmission, IsRefusedBeforeAnythingIsWritten) {
    const UnmatchedCase& c = GetParam();
    // The original reference is cleared to cause the refusal, and the first claim date is set
    // because the message identifies the claim by it.
    db.prepare(R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = ?, "OriginalRefNo" = NULL,
                  "dtmFirstClaimDate" = '2024-03-01' WHERE "ClaimID" = 10)")
        .bind(1, c.code)
        .exec();
    // The whole claim row and the counters are copied before the run and compared afterwards,
    // which also catches a change in a column that no check names.
    const std::vector<std::string> claimBefore = qvtest::queryRows(db, R"(SELECT * FROM "Claim Form Table" WHERE "ClaimID" = 10)");
    const std::vector<std::string> countersBefore = qvtest::queryRows(db, R"(SELECT * FROM "Reg Table")");
    chosen = out.file("claims.txt");
    std::vector<long> imageClaims;
    // This writer would note its claims and create a file. If a print-image route got past the
    // refusal, both the list and the output folder would show it.
    const PrintImageWriter before = InstallPrintImageWriter([&](qv::Database&, const PrintImageRequest& job) {
        imageClaims = job.claims;
        std::ofstream(job.path) << "image";
        return PrintImageResult{true, job.claims, 1, {}};
    });
    ExportClaimsRequest r = request(c.format);
    r.sendAfterExport = c.send;
    std::vector<ExportListRow> list = rows();
    // The second row is claim 11, which has no errors and would turn the refusal into a question.
    list[1].selected = false;   // claim 10 alone
    const ExportClaimsOutcome outcome = ExportClaims(db, r, list, ui);
    // Put back before the checks, since the installed function refers to a local list of this
    // test.
    InstallPrintImageWriter(before);

    EXPECT_EQ(texts(), std::vector<std::string>{
                           "None of the selected claims can be exported: each has errors a payer would reject.\n\n"
                           "The claim dated 3/1/2024 for Lee, Kim" + MissingOriginalReference(c.code, "") +
                           "\n\nCorrect them and export again. Nothing was written."});
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(imageClaims.empty());
    EXPECT_TRUE(sent.empty());
    // The folder must hold nothing at all, neither the claim file nor a temporary one.
    EXPECT_TRUE(fs::is_empty(out.path()));
    EXPECT_FALSE(fs::exists(folder.file("ims.clm")));
    EXPECT_TRUE(outcome.claimFile.empty());
    EXPECT_FALSE(outcome.closeDialog);
    for (const ExportListRow& row : outcome.rows) EXPECT_EQ(row.selected, row.claimId == 10) << row.claimId;
    EXPECT_EQ(qvtest::queryRows(db, R"(SELECT * FROM "Claim Form Table" WHERE "ClaimID" = 10)"), claimBefore);
    EXPECT_EQ(qvtest::queryRows(db, R"(SELECT * FROM "Reg Table")"), countersBefore);
    // No file was recorded either, so a later recovery has nothing to complete.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim File Table")"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Routes, UnmatchedResubmission,
    ::testing::Values(UnmatchedCase{"7", "ANSI 837 w/~", false}, UnmatchedCase{"8", "ANSI 837 w/~", false},
                      UnmatchedCase{"8", "ANSI 837 w/~", true}, UnmatchedCase{"7", "IN BCBS 837", true},
                      UnmatchedCase{"7", "Print Image", false}, UnmatchedCase{"8", "MedAvant", false}),
    [](const ::testing::TestParamInfo<UnmatchedCase>& info) {
        // Test names must be unique and made of letters, digits and underscores, so other
        // characters of the format are dropped: "7" with "IN BCBS 837" and sending gives
        // "Replacement_INBCBS837_AndSend". The suffix keeps apart the two cases that differ in
        // sending alone.
        std::string name = std::string(info.param.code[0] == '7' ? "Replacement" : "Void") + "_";
        for (const char* p = info.param.format; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name + (info.param.send ? "_AndSend" : "");
    });

// Pairs a format with what must happen after its export: the text of the last message, or a null
// pointer when the file is handed to the send callback.
struct SendCase {
    const char* format;
    const char* message;   // nullptr: the Send Exported Claims dialog
};

class SendRoutes : public ExportClaimsTest, public ::testing::WithParamInterface<SendCase> {};

// The export itself succeeds for each format, and the difference lies in what follows. A format
// with a route of its own must end with its message and must not open the send dialog as well.
TEST_P(SendRoutes, TheFileGoesToTheFormatsRoute) {
    chosen = out.file("claims.txt");
    // Declines the report, so that the last message recorded is the one from the send route.
    recorder->queueAnswer(qv::MessageAnswer::No);
    ExportClaimsRequest r = request(GetParam().format);
    r.sendAfterExport = true;
    ExportClaims(db, r, rows(), ui);
    if (GetParam().message) {
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(texts().back(), GetParam().message);
    } else {
        EXPECT_EQ(sent, std::vector<fs::path>{*chosen});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SendRoutes,
    ::testing::Values(SendCase{"ANSI 837 w/~", nullptr}, SendCase{"IN BCBS 837", kDialUpLaterRelease},
                      SendCase{"GA BCBS 837", kDialUpLaterRelease},
                      SendCase{"Portava 837", "Could not find Portava.exe program.  Make sure it exists in the Quorvia "
                                              "directory."}));

TEST(ExportClaimsValues, BatchNumberAndReceiverEntry) {
    // Each part is padded to its full width: 9 hours and 2 seconds become "09" and "02", which
    // keeps the number at 14 digits.
    EXPECT_EQ(BatchNumberOf(*qv::DateValue::fromParts(2026, 12, 13, 9, 45, 2)), "20261213094502");
    // The clearinghouse formats give -1 even though receiver 4 was chosen. Other formats pass the
    // choice through, including 0 for none.
    EXPECT_EQ(ReceiverEntryFor("Portava 837", 4), -1);
    EXPECT_EQ(ReceiverEntryFor("EClaims 837", 4), -1);
    EXPECT_EQ(ReceiverEntryFor("ANSI 837 w/~", 4), 4);
    EXPECT_EQ(ReceiverEntryFor("ANSI 837 w/~", 0), 0);
}

}  // namespace
