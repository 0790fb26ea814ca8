// The Claim List to Export dialog offscreen, driven by control ids.
#include "quorvia/edi/ui/tests/EdiDialogFixture.h"
#include "quorvia/edi/ui/tests/TerminalWatch.h"

#include "platform/testing/TempFolder.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/edi/export/tests/ExportFixture.h"
#include "quorvia/edi/ui/ExportClaimsDlg.h"
#include "quorvia/edi/ui/BbsLoginDlg.h"
#include "platform/comm/testing/FakeModem.h"

#include <QApplication>
#include <QLineEdit>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Runs the export dialog and the BBS login dialog against a small database, with hooks in place of
// the file chooser, the Ctrl key and the sending step. These rows give two unbilled claims, 10 for
// Lee and 11 for Able, and three receivers with different formats. A test sets the profile first,
// opens the dialog, works its controls by id, then checks the list, the database, the profile and
// the recorded messages. Settings the dialog reads on opening must be written before open().
const char* const Fixture[] = {
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientRel", "PrimaryPayerFKey",
        "BillingProviderFID", "InsuredIDNo", "Active", "ContractID", "ProviderCode", "PatientAccountNo", "InsuredDOB",
        "PatientBirthDate", "AcceptAssignment")
        VALUES (1, 'Lee', 'Kim', 1, 1, 1, 'W1', 1, 0, 'PC9', 'A12', '1980-02-03', '1980-02-03', 1),
               (2, 'Able', 'Ann', 1, 1, 1, 'W2', 1, 0, 'PC9', 'B7', '1975-06-07', '1975-06-07', 1))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "ClaimStatus", "Diagnosis1", "bBillSecondary",
        "bReadyForExport", "dtmFirstClaimDate", "Paid")
        VALUES (10, 1, 0, 'Unbilled', '7242', 0, 1, '2024-03-01', 'Not Paid'),
               (11, 2, 0, 'Unbilled', '7242', 0, 1, '2024-03-02', 'Not Paid'))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Charges", "fDays", "PrintLineItem")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-01', '11', '97110', 500000, 1, '-1'),
               (110, 11, 2, '2024-03-02', '2024-03-02', '11', '97110', 500000, 1, '-1'))",
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "RecLibExportFormat", "ZipFile",
        "SubmitterName_NM103", "SubmitterID_NM109", "SubmitterTelephone_PER04")
        VALUES (3, 'Zeta', 'Quorvia EDI', 1, 'Riverside Billing', 'RB100', '614-555-0100'),
               (4, 'Acme', 'IN BCBS 837', 0, 'Riverside Billing', 'RB100', '614-555-0100'),
               (5, 'Medicare Part A', 'ANSI 837 Institutional', 0, 'Riverside Billing', 'RB100', '614-555-0100'))",
};

class ExportClaimsDlgTest : public editest::EdiDialogTest {
protected:
    void SetUp() override {
        EdiDialogTest::SetUp();
        // The base rows go in first: the patients below point at payer 1 and billing provider 1,
        // which Fixture does not insert.
        for (const char* sql : exporttest::BaseRows) db.execute(sql);
        for (const char* sql : Fixture) db.execute(sql);
    }
    // The hooks are set before OnInitDialog, as the program's own would be needed from the start.
    // They read the test's members at the moment of the call, so a test can change ctrl or chosen
    // after the dialog is open.
    void open(CExportClaimsDlg& dialog) {
        CExportClaimsDlg::Hooks hooks;
        hooks.ctrlHeld = [this] { return ctrl; };
        hooks.saveAs = [this](const fs::path&) -> std::optional<fs::path> { return chosen; };
        hooks.sendExportedClaims = [this](const fs::path& file) { sent.push_back(file); };
        dialog.SetHooks(hooks);
        dialog.OnInitDialog();
    }
    void chooseFormat(CExportClaimsDlg& dialog, const char* format) {
        auto* box = control<QComboBox>(&dialog, CExportClaimsDlg::IDC_FORMAT);
        // Looked up by the item's data, not its text, because the text of an entry changes to the
        // chosen receiver's format.
        box->setCurrentIndex(box->findData(QString::fromUtf8(format)));
        // Qt emits activated only for a user's choice, so setCurrentIndex alone would leave the
        // dialog's handler uncalled.
        emit box->activated(box->currentIndex());
    }
    void chooseReceiver(CExportClaimsDlg& dialog, const char* name) {
        auto* box = control<QComboBox>(&dialog, CExportClaimsDlg::IDC_RECEIVER);
        box->setCurrentIndex(box->findText(QString::fromUtf8(name)));
        emit box->activated(box->currentIndex());
    }
    // Most tests never show the dialog, and isVisible() would then be false for every control;
    // isHidden() tells whether the control itself was hidden.
    static bool shown(const QWidget* w) { return !w->isHidden(); }

    bool ctrl = false;
    // Empty stands for a file chooser that was cancelled; a test that exports sets a path first.
    std::optional<fs::path> chosen;
    std::vector<fs::path> sent;
    qv::test::TempFolder out;
};

TEST_F(ExportClaimsDlgTest, ListsTheClaimsAndCountsTheSelection) {
    CExportClaimsDlg dialog;
    open(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Export Claims for Electronic Billing");
    ASSERT_EQ(dialog.List()->rowCount(), 2);
    // Claim 11 was inserted second but comes first, since the list opens sorted by name: Able
    // before Lee.
    EXPECT_EQ(dialog.List()->item(0, 0)->text().trimmed(), "Able, Ann");
    EXPECT_EQ(dialog.List()->item(0, 6)->text(), "11");
    EXPECT_EQ(dialog.List()->item(0, 7)->text(), "Yes");
    EXPECT_TRUE(dialog.List()->isColumnHidden(CExportClaimsDlg::ExportSortColumn));
    auto* count = control<QLabel>(&dialog, CExportClaimsDlg::IDC_COUNT);
    control(&dialog, CExportClaimsDlg::IDC_SELECT_ALL)->click();
    EXPECT_EQ(count->text(), "2 Items Selected");
    EXPECT_TRUE(control(&dialog, 1)->isEnabled());
    control(&dialog, CExportClaimsDlg::IDC_DESELECT_ALL)->click();
    EXPECT_EQ(count->text(), "0 Items Selected");
    // Id 1 is the main button, whose caption depends on the format. With nothing selected, none of
    // the three may start an export or a transfer.
    for (int id : {1, CExportClaimsDlg::IDC_EXPORT_AND_SEND, CExportClaimsDlg::IDC_SEND})
        EXPECT_FALSE(control(&dialog, id)->isEnabled()) << id;
}

// Selected rows draw every heading in bold: each stays whole, and so does every cell, a payer's
// long name and an NPI among them.
TEST_F(ExportClaimsDlgTest, TheListReadsWholeWithItsRowsSelected) {
    db.execute(R"(UPDATE "Payer Table" SET "PayerName" = 'Blue Cross and Blue Shield of Texas' WHERE "PayerKey" = 1)");
    CExportClaimsDlg dialog;
    open(dialog);
    dialog.show();
    control(&dialog, CExportClaimsDlg::IDC_SELECT_ALL)->click();
    // Layout and painting wait in the event queue, so the events are run before the audit measures
    // headings and cells.
    QApplication::processEvents();
    QStringList findings;
    for (const QString& finding : qv::ui::auditWindow(&dialog)) {
        // The list's own findings: its headings and its cells.
        if (finding.startsWith(QStringLiteral("QHeaderView")) || finding.startsWith(QStringLiteral("QTableWidget"))) findings << finding;
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// A claim a desk payment settled before it was ever sent has nothing left to bill: "Ready for
// EDI" does not offer it, whatever its mark; the whole list, the box cleared, still shows it.
TEST_F(ExportClaimsDlgTest, AClaimSettledBeforeItWasSentIsNotOfferedAsReady) {
    db.execute(R"(UPDATE "Claim Form Table" SET "Paid" = 'Paid', "AmountPaid" = 500000, "BalanceDue" = 0,
                  "dtmPaidDate" = '2024-03-02' WHERE "ClaimID" = 10)");
    CExportClaimsDlg dialog;
    open(dialog);
    // Joins the claim ids of column 6 after sorting them, so the comparison does not depend on the
    // order of the rows.
    auto ids = [&] {
        QStringList listed;
        for (int row = 0; row < dialog.List()->rowCount(); ++row) listed << dialog.List()->item(row, 6)->text();
        listed.sort();
        return listed.join(QLatin1Char(',')).toStdString();
    };
    // The first expectation rests on the box being checked when the dialog opens; the click then
    // clears it and lists again.
    auto* ready = control<QCheckBox>(&dialog, CExportClaimsDlg::IDC_READY);
    ASSERT_TRUE(ready->isChecked());
    EXPECT_EQ(ids(), "11");
    ready->click();
    EXPECT_EQ(ids(), "10,11");
}

// However wide its list would have it, the dialog opens whole on its screen, borders and all,
// over the main window as the program opens it.
TEST_F(ExportClaimsDlgTest, OpensWithinItsScreen) {
    QWidget mainWindow;
    mainWindow.setGeometry(64, 40, 1152, 720);
    mainWindow.show();
    // Long payer, physician and patient names make the columns ask for more width than usual, so
    // the limit is really reached.
    db.execute(R"(UPDATE "Payer Table" SET "PayerName" = 'Blue Cross Blue Shield of the Northern Plains WWW')");
    db.execute(R"(UPDATE "Physician Library Table" SET "PhyName" = 'Riverside Family Practice and Sports Medicine WWW')");
    db.execute(R"(UPDATE "Patient Table" SET "PatientLastName" = 'Wolfeschlegelsteinhausenbergerdorff')");
    CExportClaimsDlg dialog(&mainWindow);
    open(dialog);
    dialog.show();
    QApplication::processEvents();
    const QRect screen = dialog.screen()->availableGeometry();
    // The limits below are meant for a 1280 by 800 screen. On another size the test stops here
    // rather than pass or fail for the wrong reason.
    ASSERT_EQ(screen.size(), QSize(1280, 800)) << "the test runs on the desk screen";
    const QRect frame = dialog.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                        << " client " << dialog.width();
    // Staying on the screen is not enough, as a dialog that never grew would pass too. The width
    // must lie above 1000 and within the 1280 of the screen.
    EXPECT_GT(frame.width(), 1000) << "it widened for its list";
}

TEST_F(ExportClaimsDlgTest, TheFirstClickOnNameSortsDescending) {
    CExportClaimsDlg dialog;
    open(dialog);
    // The list already stands in ascending order by name, so the first click turns it round to Lee
    // and the second brings Able back.
    dialog.OnHeaderClick(0);
    EXPECT_EQ(dialog.List()->item(0, 0)->text().trimmed(), "Lee, Kim");
    dialog.OnHeaderClick(0);
    EXPECT_EQ(dialog.List()->item(0, 0)->text().trimmed(), "Able, Ann");
}

// One row of the table below: a format, the main button's caption, and whether each of five
// controls is shown. The flags are positional, so a new one must be added in the same place in
// every row.
struct ButtonCase {
    const char* format;
    const char* caption;
    bool checkMail, modem, login, exportAndSend, receiver;
};

// GoogleTest finds this by the argument's type and prints the format's name for a failed case;
// without it the struct would be dumped as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.format; }

// Joins the dialog fixture with the parameter, so each format gets a fresh database and dialog.
class SendButtons : public ExportClaimsDlgTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SendButtons, EachFormatShowsItsButtons) {
    const ButtonCase& c = GetParam();
    CExportClaimsDlg dialog;
    open(dialog);
    chooseFormat(dialog, c.format);
    EXPECT_EQ(control(&dialog, 1)->text().toStdString(), c.caption);
    EXPECT_EQ(shown(control(&dialog, CExportClaimsDlg::IDC_CHECK_MAIL)), c.checkMail);
    EXPECT_EQ(shown(control(&dialog, CExportClaimsDlg::IDC_MODEM_SETUP)), c.modem);
    EXPECT_EQ(shown(control(&dialog, CExportClaimsDlg::IDC_LOGIN_SETUP)), c.login);
    EXPECT_EQ(shown(control(&dialog, CExportClaimsDlg::IDC_EXPORT_AND_SEND)), c.exportAndSend);
    EXPECT_EQ(shown(control<QComboBox>(&dialog, CExportClaimsDlg::IDC_RECEIVER)), c.receiver);
    // Hidden for every format in the table, so it is checked here rather than carried as a column.
    EXPECT_FALSE(shown(control(&dialog, CExportClaimsDlg::IDC_SEND)));
}

// The last two rows differ only in the receiver box: "Print Image" hides it and "ANSI 837" shows
// it. A caption's ampersand marks its shortcut key, and is part of the text compared.
INSTANTIATE_TEST_SUITE_P(
    Formats, SendButtons,
    ::testing::Values(ButtonCase{"MedAvant", "&Send", true, false, false, false, false},
                      ButtonCase{"Portava", "&Send", true, true, false, false, false},
                      ButtonCase{"Portava 837", "&Send", true, true, false, false, true},
                      ButtonCase{"Print Image", "E&xport (Create Batch)", false, false, false, true, false},
                      ButtonCase{"ANSI 837", "E&xport (Create Batch)", false, false, false, true, true}));

TEST_F(ExportClaimsDlgTest, AReceiverGivesTheFormatAndTheZipChoice) {
    CExportClaimsDlg dialog;
    open(dialog);
    chooseFormat(dialog, "ANSI 837");
    chooseReceiver(dialog, "Zeta");
    // Zeta's library row holds "Quorvia EDI", which the dialog turns into the format "ANSI 837
    // w/~"; its ZipFile of 1 ticks the box. Acme's format is used as it stands, and its ZipFile of
    // 0 clears the box again.
    EXPECT_EQ(dialog.EffectiveFormat(), "ANSI 837 w/~");
    EXPECT_TRUE(control(&dialog, CExportClaimsDlg::IDC_ZIP)->isChecked());
    chooseReceiver(dialog, "Acme");
    EXPECT_EQ(dialog.EffectiveFormat(), "IN BCBS 837");
    EXPECT_FALSE(control(&dialog, CExportClaimsDlg::IDC_ZIP)->isChecked());
    EXPECT_EQ(control(&dialog, 1)->text(), "&Send");
    // The modem setup button serves a second purpose for this format, with another caption, so its
    // id alone does not tell what it offers.
    EXPECT_EQ(control(&dialog, CExportClaimsDlg::IDC_MODEM_SETUP)->text(), "Get &Payment Rpts");
}

// A receiver made in the library (here the first of a new practice) is the one the box shows when
// the library closes; a library closed with nothing made keeps the receiver chosen before.
TEST_F(ExportClaimsDlgTest, TheReceiverJustMadeInTheLibraryIsChosen) {
    db.execute(R"(DELETE FROM "Receiver Library Table")");
    CExportClaimsDlg dialog;
    CExportClaimsDlg::Hooks hooks;
    bool make = true;
    // Runs inside the click on the library button and plays the user's part: it adds an entry
    // while make is true, and otherwise closes with nothing done.
    hooks.receiverLibrary = [&](long) {
        if (make) {
            db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "RecLibExportFormat", "ZipFile") )"
                       R"(VALUES (8, 'Availity', 'ANSI 837', 0))");
        }
    };
    dialog.SetHooks(hooks);
    dialog.OnInitDialog();
    chooseFormat(dialog, "ANSI 837");
    auto* receiver = control<QComboBox>(&dialog, CExportClaimsDlg::IDC_RECEIVER);
    ASSERT_EQ(receiver->count(), 0);
    control(&dialog, CExportClaimsDlg::IDC_LIBRARY_DOTS)->click();
    EXPECT_EQ(receiver->currentText(), "Availity");
    EXPECT_EQ(dialog.EffectiveFormat(), "ANSI 837");
    make = false;
    // Added behind the dialog's back, so the box does not list it yet. Its ID of 2 is lower than
    // Availity's 8, which shows that a new entry is known by its absence from the box, not by
    // having the highest ID.
    db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "RecLibExportFormat", "ZipFile") )"
               R"(VALUES (2, 'Aardvark', 'ANSI 837', 0))");
    chooseReceiver(dialog, "Availity");
    control(&dialog, CExportClaimsDlg::IDC_LIBRARY_DOTS)->click();
    EXPECT_EQ(receiver->currentText(), "Aardvark") << "listed since the last look: made meanwhile";
    chooseReceiver(dialog, "Availity");
    // Both entries are listed by now, so nothing counts as new and the choice of Availity survives
    // the refill.
    control(&dialog, CExportClaimsDlg::IDC_LIBRARY_DOTS)->click();
    EXPECT_EQ(receiver->currentText(), "Availity") << "nothing made: the choice stays";
}

TEST_F(ExportClaimsDlgTest, AStoredFormatOfEarlierReleasesIsMapped) {
    // The first three stored names come back under another name; the last one is unchanged, which
    // shows that a current name passes through the mapping untouched.
    for (const auto& [stored, shown] : {std::pair{"ProxyMed", "MedAvant"}, std::pair{"ProxyMed 837", "ANSI 837"},
                                        std::pair{"Print Image w/Desc", "Print Image"}, std::pair{"EClaims 837", "EClaims 837"}}) {
        WriteProfileString("Defaults", "EDIExportFormat", stored);
        // A new dialog for each pair, because the stored format is read when the dialog opens.
        CExportClaimsDlg dialog;
        open(dialog);
        EXPECT_EQ(control<QComboBox>(&dialog, CExportClaimsDlg::IDC_FORMAT)->currentText().toStdString(), shown) << stored;
    }
}

TEST_F(ExportClaimsDlgTest, AStoredReceiverVariantComesBackThroughItsReceiver) {
    WriteProfileString("Defaults", "EDIExportFormat", "MI BCBS 837");
    WriteProfileString("ANSI 837", "ReceiverName", "Zeta");
    CExportClaimsDlg dialog;
    open(dialog);
    // The stored format belongs to a receiver and is not used as it stands: the stored receiver
    // decides, and Zeta's format is the one shown.
    EXPECT_EQ(control<QComboBox>(&dialog, CExportClaimsDlg::IDC_FORMAT)->currentText(), "ANSI 837 w/~");
    EXPECT_EQ(dialog.EffectiveFormat(), "ANSI 837 w/~");
}

// The Format box names the format the file will be written in: the chosen receiver's, not the
// entry it was reached through; the setting kept is still that entry.
TEST_F(ExportClaimsDlgTest, TheFormatBoxShowsTheChosenReceiversFormat) {
    CExportClaimsDlg dialog;
    open(dialog);
    auto* format = control<QComboBox>(&dialog, CExportClaimsDlg::IDC_FORMAT);
    chooseFormat(dialog, "ANSI 837");
    EXPECT_EQ(format->currentText(), "ANSI 837") << "no receiver chosen yet";
    for (const auto& [receiver, shown] : {std::pair{"Medicare Part A", "ANSI 837 Institutional"},
                                          std::pair{"Acme", "IN BCBS 837"}, std::pair{"Zeta", "ANSI 837 w/~"}}) {
        chooseReceiver(dialog, receiver);
        EXPECT_EQ(format->currentText().toStdString(), shown) << receiver;
        EXPECT_EQ(dialog.EffectiveFormat(), shown) << receiver;
    }
    chooseReceiver(dialog, "Medicare Part A");
    chooseFormat(dialog, "Print Image");
    // With another format chosen, the entry gets its own name back, while its data has been "ANSI
    // 837" throughout.
    EXPECT_EQ(format->itemText(format->findData(QStringLiteral("ANSI 837"))), "ANSI 837");
    chooseFormat(dialog, "ANSI 837");
    // The receiver is remembered across the change of format, so its format shows again without a
    // new choice.
    EXPECT_EQ(format->currentText(), "ANSI 837 Institutional");
    dialog.reject();
    // Closing without an export stores the entry's data, not the text on display, which was "ANSI
    // 837 Institutional".
    EXPECT_EQ(GetProfileString("Defaults", "EDIExportFormat", ""), "ANSI 837");
}

TEST_F(ExportClaimsDlgTest, SwitchingTheListingGroupRelistsWithTheOtherColumns) {
    CExportClaimsDlg dialog;
    open(dialog);
    chooseFormat(dialog, "Portava");
    // Row 0 is Able, whose provider code is PC9: eleven zeros and the code fill 14 places, and the
    // id 1 follows as the fifteenth character.
    EXPECT_EQ(dialog.List()->item(0, 12)->text().left(15), "00000000000PC91");   // the print provider code and id
    chooseFormat(dialog, "Portava 837");
    // Another format group lays out the columns anew, so a column number means something only
    // together with the format in use.
    EXPECT_EQ(dialog.List()->item(0, 2)->text(), "1234567893");                  // the billing NPI
}

TEST_F(ExportClaimsDlgTest, DialUpFormatsNeedTheirLoginUnlessCtrlIsHeld) {
    WriteProfileString("Defaults", "EDIExportFormat", "ANSI 837");
    WriteProfileString("ANSI 837", "ReceiverName", "Acme");
    chosen = out.file("claims.txt");
    CExportClaimsDlg dialog;
    open(dialog);
    ASSERT_EQ(dialog.EffectiveFormat(), "IN BCBS 837");
    control(&dialog, CExportClaimsDlg::IDC_SELECT_ALL)->click();
    control(&dialog, 1)->click();
    // The refusal comes before the file chooser's path is used, so the next check finds no file.
    EXPECT_EQ(texts(), std::vector<std::string>{"The login information has not been set.  Please click the 'Login Setup' "
                                                "button and fill in the information before clicking 'Send'."});
    EXPECT_FALSE(fs::exists(*chosen));

    // The hook reads this member on each call, so the open dialog sees Ctrl as held from the next
    // click on.
    ctrl = true;
    // Queued before the click, because the question is asked while the click is still being
    // handled.
    recorder->queueAnswer(qv::MessageAnswer::No);   // no report
    control(&dialog, 1)->click();
    EXPECT_TRUE(fs::exists(*chosen));
    // With Ctrl held the file is written and the dialog closes as accepted, but nothing is handed
    // on for sending.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An accepted export stores the format actually written, where closing by reject() keeps the
    // entry it was reached through.
    EXPECT_EQ(GetProfileString("Defaults", "EDIExportFormat", ""), "IN BCBS 837");
}

TEST_F(ExportClaimsDlgTest, ExportAndSendHandsTheFileToTheSendDialog) {
    WriteProfileString("Defaults", "EDIExportFormat", "ANSI 837");
    WriteProfileString("ANSI 837", "ReceiverName", "Zeta");
    chosen = out.file("claims.txt");
    CExportClaimsDlg dialog;
    open(dialog);
    // Zeta's entry ticks the zip box. It is cleared so that the plain file at the chosen path is
    // the one handed over.
    control(&dialog, CExportClaimsDlg::IDC_ZIP)->setChecked(false);
    // Row 1 is Lee's claim 10, since Able's claim 11 sorts first.
    dialog.List()->selectRow(1);
    recorder->queueAnswer(qv::MessageAnswer::No);
    control(&dialog, CExportClaimsDlg::IDC_EXPORT_AND_SEND)->click();
    EXPECT_EQ(sent, std::vector<fs::path>{*chosen});
    // The database must agree with the selection: only claim 10 has a file name, and claim 11
    // stays unexported.
    EXPECT_EQ(scalar(R"(SELECT group_concat("ClaimID") FROM "Claim Form Table" WHERE "strFileName" IS NOT NULL)"), "10");
}

// An 837 format that takes its submitter from the library writes nothing until an entry is
// chosen, and says so; the generic clearinghouse format needs none.
TEST_F(ExportClaimsDlgTest, ExportWithoutAChosenReceiverSaysSoAndWritesNothing) {
    WriteProfileString("Defaults", "EDIExportFormat", "ANSI 837");
    chosen = out.file("claims.txt");
    CExportClaimsDlg dialog;
    open(dialog);
    // No receiver name was stored, so the box opens with no choice; the rest of the test depends
    // on it.
    ASSERT_EQ(control<QComboBox>(&dialog, CExportClaimsDlg::IDC_RECEIVER)->currentIndex(), -1);
    control(&dialog, CExportClaimsDlg::IDC_ZIP)->setChecked(false);
    dialog.List()->selectRow(1);
    control(&dialog, 1)->click();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts().front().find("Choose the Submitter/Receiver"), std::string::npos) << texts().front();
    EXPECT_FALSE(fs::exists(*chosen));
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strFileName" IS NOT NULL)"), "0");

    // The same dialog goes on after the refusal: the selected row still stands, and choosing a
    // receiver is enough for the export to run.
    chooseReceiver(dialog, "Zeta");
    recorder->queueAnswer(qv::MessageAnswer::No);   // no exported claims report
    control(&dialog, 1)->click();
    EXPECT_TRUE(fs::exists(*chosen));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The data-entry option that locks the charges of exported claims holds for the 837 export as
// it does for printing: with it on, every claim written is locked; with it off, none is touched.
TEST_F(ExportClaimsDlgTest, ExportLocksTheChargesOfTheWrittenClaimsOnlyWithTheOptionOn) {
    // The options are shared by the whole program, so the values found here are put back after the
    // loop.
    const DataEntryOptionValues before = DataEntryOptions::Current();
    for (const bool autoPerm : {false, true}) {
        SCOPED_TRACE(autoPerm ? "AutoPerm on" : "AutoPerm off");
        // Clears the marks the previous pass left on the claims. Otherwise claim 10 would count as
        // exported in the second pass and not be listed.
        db.execute(R"(UPDATE "Claim Form Table" SET "ChargesLocked" = NULL, "strFileName" = NULL,
                      "strBatchNumber" = NULL, "dtmExported" = NULL, "bReadyForExport" = 1, "ClaimStatus" = 'Unbilled')");
        // Starts from the saved values, so AutoPerm is the only option that differs between the
        // passes.
        DataEntryOptionValues options = before;
        options.AutoPerm = autoPerm;
        DataEntryOptions::Set(options);
        WriteProfileString("Defaults", "EDIExportFormat", "ANSI 837 w/~");
        WriteProfileString("ANSI 837", "ReceiverName", "Zeta");
        chosen = out.file(autoPerm ? "locked.txt" : "open.txt");
        CExportClaimsDlg dialog;
        open(dialog);
        control(&dialog, CExportClaimsDlg::IDC_ZIP)->setChecked(false);
        dialog.List()->selectRow(1);
        recorder->queueAnswer(qv::MessageAnswer::No);   // no exported claims report
        control(&dialog, 1)->click();
        // Each claim becomes its id and its lock, with a dash for NULL. With the option on,
        // "10:1,11:-" shows the written claim 10 locked and the unselected claim 11 left alone.
        EXPECT_EQ(scalar(R"(SELECT group_concat("ClaimID" || ':' || COALESCE("ChargesLocked", '-'))
                            FROM (SELECT * FROM "Claim Form Table" ORDER BY "ClaimID"))"),
                  autoPerm ? "10:1,11:-" : "10:-,11:-");
    }
    DataEntryOptions::Set(before);
}

TEST_F(ExportClaimsDlgTest, APreviousBatchIsListedOnceAndADoubleClickAsksForTheClaim) {
    // Claim 10 now looks like one exported earlier, so at first the dialog lists only claim 11.
    db.execute(R"(UPDATE "Claim Form Table" SET "strBatchNumber" = '20240102030405', "strFileName" = 'a.txt',
                  "bReadyForExport" = 0 WHERE "ClaimID" = 10)");
    CExportClaimsDlg dialog;
    CExportClaimsDlg::Hooks hooks;
    std::vector<std::string> groups;
    hooks.previousBatch = [&](const std::string& group) -> std::optional<std::pair<std::string, std::string>> {
        groups.push_back(group);
        return std::make_pair(std::string("a.txt"), std::string("20240102030405"));
    };
    dialog.SetHooks(hooks);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.List()->rowCount(), 1);
    control(&dialog, CExportClaimsDlg::IDC_PREVIOUS_BATCH)->click();
    EXPECT_EQ(groups, std::vector<std::string>{"0"});
    // The chosen batch replaces the usual selection: claim 10 is listed although it is not marked
    // ready, and claim 11 is gone.
    ASSERT_EQ(dialog.List()->rowCount(), 1);
    EXPECT_EQ(dialog.List()->item(0, 6)->text(), "10");
    // The next refill uses the boxes again.
    control(&dialog, CExportClaimsDlg::IDC_NOT_PAID)->click();
    EXPECT_EQ(dialog.List()->item(0, 6)->text(), "11");

    // The signal is emitted directly. The dialog only records which claim and patient are wanted,
    // for its caller to open.
    emit dialog.List()->cellDoubleClicked(0, 0);
    EXPECT_TRUE(dialog.OpenClaim());
    EXPECT_EQ(dialog.SelectedClaimId(), 11);
    EXPECT_EQ(dialog.SelectedPatientId(), 2);
    EXPECT_EQ(GetProfileInt("User Settings", "EDI List Not Paid Only", 0), 1);
}

TEST_F(ExportClaimsDlgTest, HelpAsksForTheDialogsTopic) {
    CExportClaimsDlg dialog;
    // Without a help hook the button is disabled; SetHooks enables it, even though OnInitDialog
    // has not run.
    EXPECT_FALSE(control(&dialog, CExportClaimsDlg::IDC_HELP)->isEnabled());
    std::vector<int> asked;
    CExportClaimsDlg::Hooks hooks;
    hooks.help = [&](int id) { asked.push_back(id); };
    dialog.SetHooks(hooks);
    control(&dialog, CExportClaimsDlg::IDC_HELP)->click();
    EXPECT_EQ(asked, std::vector<int>{CExportClaimsDlg::IDD});
}

TEST_F(ExportClaimsDlgTest, WithoutTheRightToChangeDataTheLibraryStaysClosed) {
    // Set before the dialog is made, so the rights are in force when it opens. TearDown resets
    // them.
    UserSecurity().bSecurityEnabled = true;
    UserSecurity().bPatientData = false;
    CExportClaimsDlg dialog;
    open(dialog);
    EXPECT_FALSE(control(&dialog, CExportClaimsDlg::IDC_LIBRARY)->isEnabled());
    EXPECT_FALSE(control(&dialog, CExportClaimsDlg::IDC_LIBRARY_DOTS)->isEnabled());
}

}  // namespace

namespace {

TEST_F(ExportClaimsDlgTest, BbsLoginSetupShowsAndStoresTheSectionsLogin) {
    ASSERT_TRUE(WriteBbsLogin("GA BCBS 837", {"5550100", "ANN01", "old"}));
    {
        CBbsLoginDlg dialog("GA BCBS 837");
        EXPECT_EQ(dialog.windowTitle(), "BBS Login Setup");
        EXPECT_EQ(control<QLineEdit>(&dialog, CBbsLoginDlg::IDC_PHONE)->text(), "5550100");
        EXPECT_EQ(control<QLineEdit>(&dialog, CBbsLoginDlg::IDC_LOGIN_ID)->text(), "ANN01");
        auto* password = control<QLineEdit>(&dialog, CBbsLoginDlg::IDC_PASSWORD);
        EXPECT_EQ(password->text(), "old");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        password->setText("new one");
        control(&dialog, 2)->click();
    }
    EXPECT_EQ(ReadBbsLogin("GA BCBS 837").password, "old") << "Cancel stores nothing";
    // The login id is not edited here; the dialog fills it from the stored login.
    CBbsLoginDlg dialog("GA BCBS 837");
    control<QLineEdit>(&dialog, CBbsLoginDlg::IDC_PASSWORD)->setText("new one");
    control<QLineEdit>(&dialog, CBbsLoginDlg::IDC_PHONE)->setText("1 404 555 0100");
    control(&dialog, 1)->click();
    const BbsLogin stored = ReadBbsLogin("GA BCBS 837");
    EXPECT_EQ(stored.password, "new one");
    EXPECT_EQ(stored.phoneNumber, "1 404 555 0100");
    // ReadBbsLogin gives the password back as typed, but the raw profile text must not contain it.
    EXPECT_EQ(GetProfileString("GA BCBS 837", "Password").find("new one"), std::string::npos);
}

// A report call runs with the dialog disabled, shown in a terminal window over it that stays
// usable, and gone when the call ends.
TEST_F(ExportClaimsDlgTest, AReportCallShowsInATerminalOverTheDisabledDialog) {
    // A stored login is needed first, as a call for this format is otherwise refused with a
    // message.
    ASSERT_TRUE(WriteBbsLogin("IN BCBS 837", {"5550100", "ANN01", "pw"}));
    qv::comm::test::FakeClock clock;
    // The modem's script ends at the login prompt and never asks for a password, which leads to
    // the message expected below.
    qv::comm::test::FakeModem modem({{"", "Welcome to the board\r\nlogin: ", qv::comm::test::FakeTransfer::None}});
    WriteProfileString("Terminal", "Port", modem.port().string());
    WriteProfileString("Terminal", "Config", "");
    CExportClaimsDlg dialog;
    open(dialog);
    CExportClaimsDlg::Hooks hooks;
    hooks.commClock = &clock;
    // Replaces the whole set of hooks given by open(), leaving only the clock; this test exports
    // nothing, so the others are not missed.
    dialog.SetHooks(hooks);
    chooseFormat(dialog, "ANSI 837");
    chooseReceiver(dialog, "Acme");
    ASSERT_EQ(dialog.EffectiveFormat(), "IN BCBS 837");
    std::vector<bool> enabledDuringCall;
    // The scripted modem moves on only when the call is idle, so each step is also a moment to
    // note whether the dialog is enabled.
    clock.onIdle = [&](bool nearEndWaitsOnLine) {
        enabledDuringCall.push_back(dialog.isEnabled());
        modem.step(nearEndWaitsOnLine);
    };
    auto watch = std::make_shared<editest::TerminalWatch>(&dialog);
    // Takes the recorder's place, in order to look at the terminal window at the moment a message
    // is shown. TearDown reinstalls the earlier service.
    qv::installMessageService(watch);
    control(&dialog, CExportClaimsDlg::IDC_CHECK_MAIL)->click();
    EXPECT_EQ(modem.dialled(), std::vector<std::string>{"5550100"});
    // Without this, a call that never went idle would leave an empty list, and the count of zero
    // below would prove nothing.
    ASSERT_FALSE(enabledDuringCall.empty());
    EXPECT_EQ(std::count(enabledDuringCall.begin(), enabledDuringCall.end(), true), 0);
    EXPECT_TRUE(dialog.isEnabled());
    ASSERT_EQ(watch->seen.size(), 1u);
    const editest::TerminalWatch::Seen& seen = watch->seen.front();
    EXPECT_EQ(seen.message, "Did not receive password prompt.  Please try again later.");
    EXPECT_EQ(seen.windows, 1);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.enabled);
    EXPECT_NE(seen.screen.find("Welcome to the board"), std::string::npos) << seen.screen;
    // The watch saw one window during the message; now that the call has ended, the dialog must
    // have none left.
    EXPECT_TRUE(dialog.findChildren<CTerminalDlg*>().isEmpty());
}

}  // namespace
