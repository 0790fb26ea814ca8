// The Claim List to Print window: filters from the profile, selection handed back in list order,
// sorting by column, and groups another workstation works in refused; the Print command on a
// claim page without lines; the print dialog's file, fresh for each document and never replaced
// unasked.
#include "quorvia/print/PrintClaimsDlg.h"

#include "platform/db/tests/SchemaSnapshot.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/print/ClaimFormCommands.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/OriginalReference.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/print/form/tests/ClaimFormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using qv::ui::findControl;

// Sets up five claims for the window to choose from: 21 and 22 for Doe, 23 for Able and 24 for
// Zane in group 0, and 25 for Able in group 3. Claim 22 has a printed date, which keeps it out of
// the first list. The tests' expected orders all follow from these rows.
class PrintClaimsDlgTest : public ClaimFormFixture {
protected:
    void SetUp() override {
        ClaimFormFixture::SetUp();
        // The old groups go first, so that the group box holds just Main Office and Annex and the
        // fixed IDs 0 and 3 cannot collide with rows already there.
        db.execute("DELETE FROM \"Contract Table\"; INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") "
                   "VALUES (0, 'Main Office'), (3, 'Annex');"
                   "INSERT INTO \"Patient Table\" (\"PatientID\", \"ContractID\", \"PatientLastName\", \"PatientFirstName\") "
                   "VALUES (8, 0, 'Able', 'Ann'), (9, 0, 'Zane', 'Zoe');");
        addClaim(21, ", \"Paid\"", ", 'Not Paid'");
        addClaim(22, ", \"Paid\", \"dtmPrinted\"", ", 'Not Paid', '2007-01-02'");
        db.execute("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"Paid\") VALUES "
                   "(23, 8, 0, 'Not Paid'), (24, 9, 0, 'Not Paid'), (25, 8, 3, 'Not Paid');");
        // The window and the print commands are not handed a database, so the shared one is opened
        // on the test's file after the rows are in.
        SharedDatabase().open(folder / "QvData.mdb");
        // Keeps a copy of the program state, taken before the current group is changed, for
        // TearDown to put back.
        program = Program();
        Program().currentContract = "0";
    }
    // Undoes SetUp in reverse: the shared database is closed before the base fixture clears up
    // what it made.
    void TearDown() override {
        SharedDatabase().close();
        Program() = program;
        ClaimFormFixture::TearDown();
    }
    // Reads the claim IDs from top to bottom as the list shows them. Each row keeps its ID as user
    // data on column 0, so the result does not depend on the texts displayed.
    static std::vector<long> listed(const CPrintClaimsDlg& dialog) {
        auto* list = findControl<QTreeWidget>(&dialog, CPrintClaimsDlg::kList);
        std::vector<long> ids;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            ids.push_back(static_cast<long>(list->topLevelItem(r)->data(0, Qt::UserRole).toLongLong()));
        }
        return ids;
    }
    // The day in ISO form, as in 2026-01-05, which is how it stands in the names of the files
    // offered.
    static std::string today() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }
    // As a member it exists before SetUp runs and until after TearDown, so it covers all that a
    // test does with the profile.
    qv::test::SettingsSandbox sandbox;
    ProgramState program;
};

// Grants the right to print claims for as long as the object lives. The member initializer copies
// the old rights before the constructor's body changes them, and the destructor restores them even
// when an assertion leaves the test early.
struct PrintRight {
    CUserSecurity before = UserSecurity();
    PrintRight() { UserSecurity().bPrintClaims = true; }
    ~PrintRight() { UserSecurity() = before; }
};

// Answers the print dialogs to come, in order, keeping the file each offered: OK with a file typed
// over it (an empty path: as offered), or Cancel for nullopt.
class PrintDialogAnswers {
public:
    explicit PrintDialogAnswers(std::vector<std::optional<std::filesystem::path>> answers) : answers_(std::move(answers)) {
        // A timer of zero ticks whenever an event loop is idle. The print dialog blocks the test's
        // own code, but its modal loop keeps the timer running, and so the dialog is answered from
        // inside. The timer is declared last and destroyed first, so no tick finds the other
        // members gone.
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerNext(); });
        timer_.start(0);
    }
    // The file entry's text for each dialog met, recorded before it is answered; its size also
    // tells which answer comes next.
    std::vector<std::string> offered;

private:
    void answerNext() {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // Other modal windows are left alone, and a dialog already answered is not answered again
        // while it closes. Once the answers are used up a further dialog stays open, so a test
        // must supply one for each it expects.
        if (dialog == nullptr || dialog == answered_.data() || offered.size() >= answers_.size()) return;
        answered_ = dialog;
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        offered.push_back(file != nullptr ? file->text().toStdString() : "(no file entry)");
        // The offer has just been added, so the index is one less than the size: the first dialog
        // takes answer 0.
        const std::optional<std::filesystem::path>& answer = answers_[offered.size() - 1];
        // A dialog without a file entry is cancelled whatever the answer, and the text recorded
        // above makes the comparison fail readably.
        if (file == nullptr || !answer) return dialog->reject();
        if (!answer->empty()) file->setText(QString::fromStdString(answer->string()));
        dialog->accept();
    }
    std::vector<std::optional<std::filesystem::path>> answers_;
    // A QPointer goes null when its dialog is deleted, so a later dialog created at the same
    // address is not mistaken for the one already answered.
    QPointer<QPrintDialog> answered_;
    QTimer timer_;
};

TEST_F(PrintClaimsDlgTest, FirstOpeningShowsTheGroupsClaimsNotPrintedExportedOrPaid) {
    std::vector<std::uint32_t> ids;
    CPrintClaimsDlg dialog(&ids);
    EXPECT_TRUE(findControl<QCheckBox>(&dialog, CPrintClaimsDlg::kNotPrinted)->isChecked());
    // Claim 22 is missing for its printed date and 25 because it belongs to Annex.
    EXPECT_EQ(listed(dialog), (std::vector<long>{23, 21, 24}));   // by name: Able, Doe, Zane
    // Nothing is selected yet, so there is nothing to print.
    EXPECT_FALSE(findControl<QPushButton>(&dialog, CPrintClaimsDlg::kPrint)->isEnabled());
    auto* combo = findControl<QComboBox>(&dialog, CPrintClaimsDlg::kGroup);
    EXPECT_EQ(combo->currentText(), "Main Office");
    EXPECT_EQ(combo->itemText(0), "All Groups");
    EXPECT_EQ(combo->itemText(1), "Annex");
    // With the filter off, claim 22 joins 21 under Doe; 25 stays out because the group is still
    // Main Office.
    findControl<QCheckBox>(&dialog, CPrintClaimsDlg::kNotPrinted)->click();
    EXPECT_EQ(listed(dialog), (std::vector<long>{23, 21, 22, 24}));
}

TEST_F(PrintClaimsDlgTest, PrintHandsBackTheSelectedClaimsInListOrder) {
    std::vector<std::uint32_t> ids;
    {
        CPrintClaimsDlg dialog(&ids);
        auto* list = findControl<QTreeWidget>(&dialog, CPrintClaimsDlg::kList);
        // The rows are selected from the bottom up, 24 and then 23. The result 23, 24 therefore
        // shows list order and not the order of selection.
        list->topLevelItem(2)->setSelected(true);
        list->topLevelItem(0)->setSelected(true);
        EXPECT_EQ(findControl<QLabel>(&dialog, CPrintClaimsDlg::kCount)->text(), "2 Items Selected");
        findControl<QCheckBox>(&dialog, CPrintClaimsDlg::kPrintForm)->setChecked(true);
        findControl<QCheckBox>(&dialog, CPrintClaimsDlg::kNotPaid)->setChecked(false);
        findControl<QPushButton>(&dialog, CPrintClaimsDlg::kPrint)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.GetPrintForm());
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{23, 24}));
    // Each default is the opposite of the value expected, so a setting that was never saved fails
    // here.
    EXPECT_EQ(GetProfileInt("Defaults", "PrintForm", 0), 1);
    EXPECT_EQ(GetProfileInt("User Settings", "Select List Not Paid Only", 1), 0);
}

TEST_F(PrintClaimsDlgTest, ClicksOnAHeadingSortUpThenDown) {
    std::vector<std::uint32_t> ids;
    CPrintClaimsDlg dialog(&ids);
    // The first click sorts upwards, which is the order the window opened in; only the second
    // click changes what is seen.
    dialog.OnColumnClick(0);
    EXPECT_EQ(listed(dialog), (std::vector<long>{23, 21, 24}));
    dialog.OnColumnClick(0);
    EXPECT_EQ(listed(dialog), (std::vector<long>{24, 21, 23}));
    dialog.OnColumnClick(0);   // the shared state goes on alternating
    EXPECT_EQ(listed(dialog), (std::vector<long>{23, 21, 24}));
}

TEST_F(PrintClaimsDlgTest, AGroupAnotherWorkstationWorksInIsRefused) {
    // A lock row of another user in group 3. It stands in the way of Annex and also of All Groups,
    // which includes Annex.
    db.execute("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"lngContractFID\", \"strUserName\") "
               "VALUES (25, 3, '{other}')");
    std::vector<std::uint32_t> ids;
    CPrintClaimsDlg dialog(&ids);
    auto* combo = findControl<QComboBox>(&dialog, CPrintClaimsDlg::kGroup);
    const int annex = combo->findText("Annex");
    // The box is moved first, as a user's choice would do, so that the test can see the refusal
    // move it back to Main Office.
    combo->setCurrentIndex(annex);
    dialog.OnGroupChanged(annex);
    EXPECT_EQ(combo->currentText(), "Main Office");
    EXPECT_EQ(dialog.group(), 0);
    ASSERT_FALSE(user->shown().empty());
    // A search that may match only at position 0 checks how the message begins and leaves the rest
    // of its wording open.
    EXPECT_EQ(user->shown().back().text.rfind("Additional users are editing records in the patient group.", 0), 0u);
    const int all = combo->findText("All Groups");
    dialog.OnGroupChanged(all);
    EXPECT_EQ(user->shown().back().text.rfind("Additional users are still in the system", 0), 0u);
    // After both refusals the list still shows the claims of Main Office.
    EXPECT_EQ(listed(dialog), (std::vector<long>{23, 21, 24}));
}

// A machine without a printer prints the batch to a PDF file, chosen in the print dialog as for
// one claim: the list is answered with two claims, the print dialog with its file entry.
TEST_F(PrintClaimsDlgTest, TheBatchPrintsToAPdfFileChosenInThePrintDialog) {
    addLine(21, "2026-01-05", 7500);
    // Claim 23 belongs to patient 8, so its line is inserted here with that patient's ID. Both
    // selected claims need a line to print.
    db.execute("INSERT INTO \"Billing Item Table\" (\"PatientID\", \"ClaimID\", \"PrintLineItem\", \"FromDate\", "
               "\"ToDate\", \"CPT\", \"Charges\", \"fDays\") VALUES (8, 23, '-1', '2026-01-06', '2026-01-06', '99214', "
               "1200000, 1)");
    PrintRight right;
    // The printer printed into a file before: the batch is offered a file of its own beside it.
    const std::filesystem::path before = folder / "claim.pdf";
    const std::filesystem::path pdf = folder / ("Claim Forms " + today() + ".pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Only the name is set and no file is made. The check at the end that it does not exist shows
    // that the batch did not print into the printer's former file.
    printer.setOutputFileName(QString::fromStdString(before.string()));

    QString chosenEntry;
    // Has to be queued before the call below, which does not return until its windows are closed.
    // It runs in the list window's event loop.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<CPrintClaimsDlg*>(QApplication::activeModalWidget());
        if (list == nullptr) return;
        // The two top rows are claims 23 and 21, Able and Doe.
        findControl<QTreeWidget>(list, CPrintClaimsDlg::kList)->topLevelItem(0)->setSelected(true);
        findControl<QTreeWidget>(list, CPrintClaimsDlg::kList)->topLevelItem(1)->setSelected(true);
        // Queued before Print is clicked, so it is already waiting when the print dialog starts
        // its own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // The box that has the PDF entry is the one that chooses the printer. If none has it,
            // chosenEntry stays empty and the check below fails.
            for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
                if (box->findText("Print to File (PDF)") >= 0) chosenEntry = box->currentText();
            }
            dialog->accept();
        });
        findControl<QPushButton>(list, CPrintClaimsDlg::kPrint)->click();
    });
    const bool printed =
        RunSelectClaimsToPrint(nullptr, printer, BatchPrintSteps{[] { return true; }, [] {}});

    EXPECT_EQ(chosenEntry, "Print to File (PDF)") << "the print dialog offers the file and has it chosen";
    EXPECT_TRUE(printed);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    EXPECT_FALSE(std::filesystem::exists(before));
    // The inner query sorts the claims so that the joined text is in ID order. Just 21 and 23 are
    // marked; 22, though it has a printed date, and 24 are not.
    qv::Statement marked = db.prepare(R"(SELECT group_concat("ClaimID", ' ') FROM
                                           (SELECT "ClaimID" FROM "Claim Form Table" WHERE "Printed" = 'Printed' ORDER BY "ClaimID"))");
    ASSERT_TRUE(marked.step());
    EXPECT_EQ(marked.getOptionalText(0).value_or(""), "21 23");
}

// A replacement or void without the payer's claim number, printed alone or in a batch: the clerk
// is asked before the print dialog; No prints nothing and leaves the claim as it was, Yes prints
// it and marks it.
struct EmptyBox22Case {
    // The resubmission code: "7" for a replacement, "8" for a void.
    const char* code;
    // True goes through the claim list window, false prints the claim by its own command.
    bool batch;
};

class EmptyBox22 : public PrintClaimsDlgTest, public ::testing::WithParamInterface<EmptyBox22Case> {};

TEST_P(EmptyBox22, TheClerkIsAskedAndMayGoOn) {
    const EmptyBox22Case& c = GetParam();
    // The claim gets a resubmission code but no original reference. The first claim date is what
    // the question shows as 1/5/2026.
    db.prepare("UPDATE \"Claim Form Table\" SET \"MedicaidResubmissionCode\" = ?1, \"dtmFirstClaimDate\" = '2026-01-05' "
               "WHERE \"ClaimID\" = 21")
        .bind(1, c.code)
        .exec();
    addLine(21, "2026-01-05", 7500);
    PrintRight right;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path pdf = folder / "box22.pdf";
    // Prints claim 21 in the way the case asks and returns that command's result, so that the
    // checks below are the same for both ways.
    auto print = [&] {
        if (!c.batch) {
            ClaimFormCommand command;
            command.page = 141;
            command.claimId = 21;
            command.claimHasLines = true;
            return RunClaimFormCommand(nullptr, printer, command);
        }
        // Queued ahead of the call that opens the list window, and run once that window is up.
        QTimer::singleShot(0, [&] {
            auto* list = qobject_cast<CPrintClaimsDlg*>(QApplication::activeModalWidget());
            if (list == nullptr) return;
            auto* tree = findControl<QTreeWidget>(list, CPrintClaimsDlg::kList);
            // Sets every row, not just the one wanted, so that claim 21 alone is selected whatever
            // was selected before.
            for (int r = 0; r < tree->topLevelItemCount(); ++r)
                tree->topLevelItem(r)->setSelected(tree->topLevelItem(r)->data(0, Qt::UserRole).toLongLong() == 21);
            findControl<QPushButton>(list, CPrintClaimsDlg::kPrint)->click();
        });
        return RunSelectClaimsToPrint(nullptr, printer, BatchPrintSteps{[] { return true; }, [] {}});
    };
    // The whole row is kept, so any column changed after No shows up, not just the printed mark.
    const std::vector<std::string> before = qvtest::queryRows(db, "SELECT * FROM \"Claim Form Table\" WHERE \"ClaimID\" = 21");
    {
        // The block ends the first set of dialog answers before the second is made. Two sets alive
        // together would both try to answer the same dialog.
        user->queueAnswer(qv::MessageAnswer::No);
        // No dialog is expected. Should one open all the same, it is cancelled and recorded, and
        // the test fails instead of waiting.
        PrintDialogAnswers answers({std::nullopt});
        EXPECT_FALSE(print());
        EXPECT_TRUE(answers.offered.empty()) << "no print dialog after No";
    }
    ASSERT_EQ(user->shown().size(), 1u);
    EXPECT_EQ(user->shown()[0].text,
              "The claim dated 1/5/2026 for Doe, Jane Q" + MissingOriginalReference(c.code, "") +
                  "\n\nIts box 22 would print without the payer's claim number. Print it anyway?");
    EXPECT_EQ(qvtest::queryRows(db, "SELECT * FROM \"Claim Form Table\" WHERE \"ClaimID\" = 21"), before);

    user->queueAnswer(qv::MessageAnswer::Yes);
    // The file is new, so the only question on this round is the one about box 22. That makes two
    // messages in all.
    PrintDialogAnswers answers({pdf});
    EXPECT_TRUE(print());
    EXPECT_EQ(answers.offered.size(), 1u);
    EXPECT_EQ(qv::test::readFileBytes(pdf).substr(0, 5), "%PDF-");
    qv::Statement marked = db.prepare("SELECT \"Printed\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = 21");
    ASSERT_TRUE(marked.step());
    EXPECT_EQ(marked.getText(0), "Printed");
    EXPECT_EQ(user->shown().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Prints, EmptyBox22,
                         ::testing::Values(EmptyBox22Case{"7", false}, EmptyBox22Case{"8", false},
                                           EmptyBox22Case{"7", true}, EmptyBox22Case{"8", true}),
                         [](const ::testing::TestParamInfo<EmptyBox22Case>& info) {
                             // Builds names such as ReplacementAlone and VoidInABatch. They have
                             // to differ from each other and hold only letters, digits and
                             // underscores for the test framework to accept them.
                             return std::string(info.param.code[0] == '7' ? "Replacement" : "Void") +
                                    (info.param.batch ? "InABatch" : "Alone");
                         });

// New Charges with nothing typed: the clerk is told there is nothing to print, before any print
// dialog and without the message for a claim lost from the database.
TEST_F(PrintClaimsDlgTest, PrintFromAClaimPageWithoutLinesSaysThereIsNothingToPrint) {
    PrintRight right;
    QPrinter printer;
    ClaimFormCommand command;
    command.page = 141;
    // A patient is given, but neither a claim ID nor lines, as on a page where nothing has been
    // saved.
    command.patientId = 8;
    // Preview and Print both have to refuse; each adds one message, so exactly two are expected.
    for (const bool preview : {false, true}) {
        command.preview = preview;
        EXPECT_FALSE(RunClaimFormCommand(nullptr, printer, command));
    }
    std::vector<std::string> shown;
    for (const auto& message : user->shown()) shown.push_back(message.text);
    EXPECT_EQ(shown, std::vector<std::string>(2, "There are no line items to print!"));
}

// The exported-claims report printed into a file last: Print on a claim offers a new file named
// for the claim and the day beside it, and the report stays as it was.
TEST_F(PrintClaimsDlgTest, PrintingAClaimOffersAFreshFileAndLeavesTheLastReport) {
    addLine(21, "2026-01-05", 7500);
    PrintRight right;
    const std::filesystem::path report = folder / "Exported Claims.pdf";
    // Plain text stands in for the report, so that the file can be compared whole afterwards.
    std::ofstream(report) << "the exported claims";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(report.string()));
    ClaimFormCommand command;
    command.page = 141;
    command.claimId = 21;
    command.claimHasLines = true;

    // The folder comes from the printer's last file, the name from the claim and the day, as in
    // "Claim 21 2026-01-05.pdf".
    const std::filesystem::path fresh = folder / ("Claim 21 " + today() + ".pdf");
    {
        // An empty path accepts the file as offered. It is not the same as nullopt, which cancels
        // the dialog.
        PrintDialogAnswers answers({std::filesystem::path()});
        ASSERT_TRUE(RunClaimFormCommand(nullptr, printer, command));
        EXPECT_EQ(answers.offered, std::vector<std::string>{fresh.string()});
    }
    EXPECT_EQ(qv::test::readFileBytes(fresh).substr(0, 5), "%PDF-");
    EXPECT_EQ(qv::test::readFileBytes(report), "the exported claims");
    EXPECT_TRUE(user->shown().empty());

    // The same claim again that day: the first print stays too.
    PrintDialogAnswers again({std::filesystem::path()});
    ASSERT_TRUE(RunClaimFormCommand(nullptr, printer, command));
    EXPECT_EQ(again.offered, std::vector<std::string>{(folder / ("Claim 21 " + today() + " (2).pdf")).string()});
}

// The first print of a run (the printer has printed into no file yet) is offered a fresh file too,
// not the one the dialog would make of the job's name, which a run before may have printed.
TEST_F(PrintClaimsDlgTest, TheFirstPrintOfARunOffersAFreshFile) {
    addLine(21, "2026-01-05", 7500);
    PrintRight right;
    // The printer has no file yet whose folder could be used, so the offer is expected in the home
    // folder.
    const std::filesystem::path home = QDir::homePath().toStdString();
    std::filesystem::create_directories(home);
    // Takes the very name a claim printed today would be offered, so the offer has to move on to
    // (2).
    std::ofstream(home / ("Claim 21 " + today() + ".pdf")) << "printed before the restart";
    QPrinter printer;
    ClaimFormCommand command;
    command.page = 141;
    command.claimId = 21;
    command.claimHasLines = true;
    PrintDialogAnswers answers({std::nullopt});
    EXPECT_FALSE(RunClaimFormCommand(nullptr, printer, command));
    ASSERT_EQ(answers.offered.size(), 1u);
    const std::filesystem::path offered = answers.offered[0];
    EXPECT_EQ(offered, home / ("Claim 21 " + today() + " (2).pdf"));
    // Offering a name must not create the file, and the cancelled dialog printed nothing into it.
    EXPECT_FALSE(std::filesystem::exists(offered));
    EXPECT_EQ(qv::test::readFileBytes(home / ("Claim 21 " + today() + ".pdf")), "printed before the restart");
}

// A file that is there already is replaced only after Yes; No brings the dialog back with a fresh
// file offered, and cancelling it prints nothing.
TEST_F(PrintClaimsDlgTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    addLine(21, "2026-01-05", 7500);
    PrintRight right;
    const std::filesystem::path report = folder / "Payments.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // This name only gives the folder in which files are offered; the file itself is not created.
    printer.setOutputFileName(QString::fromStdString((folder / "last.pdf").string()));
    ClaimFormCommand command;
    command.page = 141;
    command.claimId = 21;
    command.claimHasLines = true;

    std::ofstream(report) << "the payments";
    const std::string fresh = (folder / ("Claim 21 " + today() + ".pdf")).string();
    {
        user->queueAnswer(qv::MessageAnswer::No);
        // The first dialog gets the existing file typed in, which raises the question answered No.
        // The second dialog is cancelled, and that ends the command with false.
        PrintDialogAnswers answers({report, std::nullopt});
        EXPECT_FALSE(RunClaimFormCommand(nullptr, printer, command));
        // The second offer is the fresh name again, not the refused file that was typed.
        EXPECT_EQ(answers.offered, (std::vector<std::string>{fresh, fresh}));
    }
    EXPECT_EQ(qv::test::readFileBytes(report), "the payments");
    ASSERT_EQ(user->shown().size(), 1u);
    EXPECT_EQ(user->shown()[0].text,
              report.string() + " is there already.\n\nDo you want to replace it with Claim 21?");
    EXPECT_EQ(user->shown()[0].defaultButton, 1) << "Enter keeps the file";

    user->queueAnswer(qv::MessageAnswer::Yes);
    // The same file is typed again, this time with Yes waiting. The PDF header in place of the old
    // text shows that it was replaced, after one further question.
    PrintDialogAnswers answers({report});
    ASSERT_TRUE(RunClaimFormCommand(nullptr, printer, command));
    EXPECT_EQ(qv::test::readFileBytes(report).substr(0, 5), "%PDF-");
    EXPECT_EQ(user->shown().size(), 2u);
}

}  // namespace
