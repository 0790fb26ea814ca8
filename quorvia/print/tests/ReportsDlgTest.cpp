/*
 * Drives the Reports window as a clerk would: choose a report, set groups, dates and procedure,
 * run it, then compare the criteria, the messages and the text of the exported PDF. The fixture
 * fills a copy of an installed database with a few patients and claims whose dates and codes
 * decide which rows each test may see. Report files lie in the same temporary folder, which the
 * program state names as the database folder. Since the window reads profile settings and files
 * when it opens, a test prepares them before OnInitDialog, and queues the answer to a parameter
 * prompt before the run that asks for it.
 */
#include "ReportWindowFixture.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/print/ReportParamsDlg.h"
#include "quorvia/print/ReportPreviewDlg.h"
#include "quorvia/print/ReportsDlg.h"
#include "quorvia/print/form/ReportCriteria.h"
#include "quorvia/print/form/ReportParameters.h"

#include "platform/ui/ControlId.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>

namespace {

// Adds the data, report files and settings that the Reports window needs to the recorded user and
// security state of the base fixture.
class ReportsDlgTest : public ReportWindowFixture {
protected:
    void SetUp() override {
        ReportWindowFixture::SetUp();
        openInstalledDatabase();
        // Patient 8 is inactive. Claims 101 and 102 have their service in March 2005 and claim 103
        // on April 2, so a March range must leave out 103. Contract 3 has one active patient, and
        // contract 5 one active and one inactive.
        SharedDatabase().execute(
            "INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (3, 'North'), (5, 'South');"
            "INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"ContractID\", "
            "\"Active\") VALUES (7, 'O''Brien', 'Bob', 3, 1), (8, 'Able', 'Ann', 5, 0), (9, 'Cole', 'Cy', 5, 1);"
            "INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"ClaimStatus\") VALUES "
            "(101, 7, 3, 'Submitted'), (102, 8, 5, 'Unbilled'), (103, 9, 5, 'Unbilled');"
            "INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\") VALUES "
            "(101, 7, '2005-03-04', '99213'), (102, 8, '2005-03-20', '99214'), (103, 9, '2005-04-02', '99213');");
        // Program() is shared by the whole process, so it is copied before the changes below and
        // restored in TearDown.
        saved = Program();
        Program().databaseFolder = folder.path().string() + "/";
        Program().currentContract = "-1";
        // The same report serves twice: as the listed Claims report and, under the name
        // submit.rpt, as the file behind Submission Reports.
        std::filesystem::copy_file(std::string(QV_TEST_DATA) + "/reports/Claims.v7.rpt", folder / "Claims.v7.rpt");
        std::filesystem::copy_file(folder / "Claims.v7.rpt", folder / "submit.rpt");
        for (const char* name : {"Aging.v6.rpt", "Notes.Special.v7.rpt"}) folder.write(name, "<report/>");
        // A run stores its report's name under this key, so it is reset before each test;
        // otherwise the window could open on the report of an earlier one.
        WriteProfileString("Defaults", "LastReportRun", "NONE");
        WriteProfileInt("Defaults", "ReportsUseDateRange", 0);
    }
    void TearDown() override {
        Program() = saved;
        ReportWindowFixture::TearDown();
    }
    template <class T>
    T* control(QWidget& dialog, int id) {
        return qv::ui::findControl<T>(&dialog, id);
    }
    // Selects the report by its exact list text, which makes the window load its description and
    // range sources. ASSERT_EQ needs a void function and leaves only this helper, not the calling
    // test.
    void choose(CReportsDlg& dialog, const char* report) {
        auto* list = control<QListWidget>(dialog, CReportsDlg::IDC_REPORTS);
        const auto found = list->findItems(report, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << report;
        list->setCurrentItem(found.front());
    }
    // Answers every report parameter prompt with the text.
    void answerPrompts(const QString& text) {
        // The zero timer fires in the next event loop to run, which is the prompt's own modal
        // loop, so this must be called before the run that blocks in it. One call serves one
        // prompt, and the text is captured by value because the lambda outlives this function.
        QTimer::singleShot(0, [text] {
            if (auto* prompt = qobject_cast<CReportParamsDlg*>(QApplication::activeModalWidget())) {
                qv::ui::findControl<QLineEdit>(prompt, CReportParamsDlg::IDC_VALUE)->setText(text);
                prompt->accept();
            }
        });
    }
    // Runs the chosen report into out.pdf and returns its text. With -layout the columns of a row
    // stay on one line, which is why the tests match them with patterns such as 101 +O'Brien.
    QString exported(CReportsDlg& dialog) {
        const QString pdf = QString::fromStdString((folder / "out.pdf").string());
        dialog.SetExportPath(pdf);
        dialog.RunSelectedReport(CReportsDlg::Export);
        QProcess process;
        process.start("pdftotext", {"-layout", pdf, "-"});
        process.waitForFinished(-1);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    ProgramState saved;
};

TEST_F(ReportsDlgTest, TheDownloadLinkShowsOnlyAWebAddressFromTheSettings) {
    struct Case {
        const char* address;
        bool shown;
    };
    // Only the http and https addresses are shown; an empty one and the file and javascript
    // schemes leave the link hidden.
    const Case cases[] = {{"", false}, {"https://reports.example.org/more?a=1&b=\"x\"", true}, {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false}, {"http://reports.example.org", true}};
    for (const Case& c : cases) {
        WriteProfileString("Defaults", "ReportsDownloadAddress", c.address);
        CReportsDlg dialog;
        dialog.OnInitDialog();
        auto* link = control<QLabel>(dialog, CReportsDlg::IDC_DOWNLOADS);
        // isHidden reads the label's own flag. isVisible would be false in every case, because the
        // dialog itself is not shown here.
        EXPECT_EQ(!link->isHidden(), c.shown) << c.address;
        EXPECT_EQ(link->text().contains("Additional Downloadable Reports"), c.shown) << c.address;
        // The second address holds double quotes, which must not reach the label's text as they
        // are, since a raw quote can end an attribute in markup.
        EXPECT_FALSE(link->text().contains("\"x\"")) << c.address;
    }
    // SetUp does not reset this key, so the test empties it itself.
    WriteProfileString("Defaults", "ReportsDownloadAddress", "");
}

TEST_F(ReportsDlgTest, ListsTheReportsAndDescribesTheChosenOne) {
    CReportsDlg dialog;
    dialog.OnInitDialog();
    auto* list = control<QListWidget>(dialog, CReportsDlg::IDC_REPORTS);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    // Claims.v7.rpt is listed without its .v7 ending, while Aging.v6.rpt keeps .v6 in its name.
    EXPECT_TRUE(texts.contains("Claims"));
    EXPECT_TRUE(texts.contains("Aging.v6"));
    EXPECT_TRUE(texts.contains("Submission Reports"));
    EXPECT_FALSE(texts.contains("Notes.Special"));
    choose(dialog, "Claims");
    EXPECT_EQ(dialog.windowTitle(), "Reports - Claims");
    EXPECT_EQ(control<QLabel>(dialog, CReportsDlg::IDC_DESCRIPTION)->text(), "Every claim with its patient.");
    auto* sources = control<QComboBox>(dialog, CReportsDlg::IDC_RANGE_SOURCE);
    EXPECT_EQ(sources->count(), 5);
    EXPECT_EQ(sources->currentText(), "Date of Service");
    EXPECT_TRUE(control<QCheckBox>(dialog, CReportsDlg::IDC_CURRENT_CLAIM)->isHidden());
}

TEST_F(ReportsDlgTest, GroupsNarrowThePatientsAndBecomeTheirCriterion) {
    CReportsDlg dialog;
    dialog.OnInitDialog();
    auto* groups = control<QListWidget>(dialog, CReportsDlg::IDC_GROUPS);
    auto* patients = control<QComboBox>(dialog, CReportsDlg::IDC_PATIENT);
    // Three fixed entries come before the patients, so the first patient stands at index 3.
    EXPECT_EQ(patients->count(), 3 + 2);   // the inactive patient left out
    EXPECT_EQ(patients->currentText(), "All Patients");

    // Without dates the formula holds the group criterion alone and can be compared as a whole.
    control<QCheckBox>(dialog, CReportsDlg::IDC_NO_DATES)->setChecked(true);
    const int north = groups->row(groups->findItems("North", Qt::MatchExactly).front());
    const int south = groups->row(groups->findItems("South", Qt::MatchExactly).front());
    // Choosing one group must drop the selection of row 0, All Groups. Of South's two patients
    // only Cole is active, which leaves 3 + 1 entries.
    groups->setCurrentRow(south);   // South alone
    groups->item(south)->setSelected(true);
    EXPECT_FALSE(groups->item(0)->isSelected());
    EXPECT_EQ(patients->count(), 3 + 1);
    EXPECT_EQ(patients->itemText(3), "Cole, Cy");
    EXPECT_EQ(BuildReportCriteria(dialog.Criteria("")).formula, "({Patient Table.ContractID}=5) ");

    groups->setCurrentRow(north);
    groups->item(north)->setSelected(true);
    // The argument goes in front of the table name in each field. Two groups are joined with "or"
    // inside an outer pair of brackets, and North comes first although South was selected first.
    const ReportCriteria both = BuildReportCriteria(dialog.Criteria("All Data"));
    EXPECT_EQ(both.formula, "(({All Data.Patient Table.ContractID}=3) or ({All Data.Patient Table.ContractID}=5)) ");
    EXPECT_EQ(both.comments, "Report Criteria: Patient Group is 'North' or 'South' ");

    // All Groups excludes the single groups: it clears both and leaves no criterion at all.
    groups->setCurrentRow(0);   // "All Groups" clicked
    groups->item(0)->setSelected(true);
    EXPECT_EQ(groups->selectedItems().size(), 1);
    EXPECT_TRUE(BuildReportCriteria(dialog.Criteria("")).formula.empty());
}

TEST_F(ReportsDlgTest, ExportRunsTheCriteriaParametersAndCommentsIntoTheFile) {
    CReportsDlg dialog;
    dialog.OnInitDialog();
    choose(dialog, "Claims");
    control<QCheckBox>(dialog, CReportsDlg::IDC_NO_DATES)->setChecked(false);
    control<QLineEdit>(dialog, CReportsDlg::IDC_FROM)->setText("03/01/2005");
    control<QLineEdit>(dialog, CReportsDlg::IDC_TO)->setText("03/31/2005");
    // The question mark stands for one character, so 9921? matches 99213 and 99214. Claim 103 has
    // a matching code too, and only its April date keeps it out.
    control<QLineEdit>(dialog, CReportsDlg::IDC_PROCEDURE)->setText("9921?");
    answerPrompts("March \"visits\"");
    const QString text = exported(dialog);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Export is complete!"});
    EXPECT_TRUE(text.contains("March visits")) << text.toStdString();   // the quotes stored and shown as blanks
    EXPECT_FALSE(text.contains("\"visits\""));
    EXPECT_TRUE(text.contains("Report Criteria: Procedure Code is 9921? and Service Date between 03/01/2005 and 03/31/2005"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("101 +O'Brien +99213"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("102 +Able +99214"))) << text.toStdString();
    EXPECT_FALSE(text.contains("103"));
    // Each double quote was replaced by one blank, hence two blanks before visits and one after
    // it.
    EXPECT_EQ(ReadParameterValues(SharedDatabase(), "Param_Str_Heading"), std::vector<std::string>{"March  visits "});
    EXPECT_EQ(GetProfileString("Defaults", "LastReportRun", ""), "Claims");
    EXPECT_EQ(GetProfileString("Defaults", "LastRangeSource", ""), "Date of Service");
}

TEST_F(ReportsDlgTest, MissingDatesAndMissingSubmitReportStopTheRun) {
    struct Case {
        const char* report;
        const char* from;
        const char* to;
        std::vector<std::string> messages;
    };
    const std::string reprint = "Reprinting Submission Reports should only be done at the time of exporting";
    // An impossible date such as 13/45/2005 counts as missing. For Submission Reports the date is
    // checked before the reprint warning, so that warning is not among the messages.
    const Case cases[] = {
        {"Claims", "", "03/31/2005", {"Please enter a 'From' date"}},
        {"Claims", "03/01/2005", "13/45/2005", {"Please enter a 'To' date"}},
        {"Submission Reports", "", "03/31/2005", {"Please enter a 'From' date"}},
    };
    for (const Case& c : cases) {
        user = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(user);
        CReportsDlg dialog;
        dialog.OnInitDialog();
        choose(dialog, c.report);
        control<QLineEdit>(dialog, CReportsDlg::IDC_FROM)->setText(c.from);
        control<QLineEdit>(dialog, CReportsDlg::IDC_TO)->setText(c.to);
        dialog.RunSelectedReport(CReportsDlg::Preview);
        EXPECT_EQ(shownTexts(), c.messages) << c.report << " " << c.from;
        EXPECT_EQ(dialog.LastRun(), nullptr);
    }
    // The reprint: the warning, the picked batch (a value: its quote selects nothing else), the report.
    SharedDatabase().execute("UPDATE \"Claim Form Table\" SET \"strBatchNumber\" = 'B''7' WHERE \"ClaimID\" = 102");
    {
        CReportsDlg dialog;
        // Stands in for the clerk's choice of a submission. The UPDATE doubles the quote only for
        // SQL, so the stored batch is B'7, and claim 102 is the only one that has it.
        dialog.SetSubmissionPicker([](const std::string&) { return CReportsDlg::Submission{"claims.837", "B'7"}; });
        dialog.OnInitDialog();
        choose(dialog, "Submission Reports");
        answerPrompts("Batch");
        const QString text = exported(dialog);
        EXPECT_TRUE(text.contains(QRegularExpression("102 +Able"))) << text.toStdString();
        EXPECT_FALSE(text.contains("101"));
        EXPECT_FALSE(text.contains("103"));
    }
    std::filesystem::remove(folder / "submit.rpt");
    // The export above was a run too, so the last report is reset; the messages counted below
    // should come from the one choice made here.
    WriteProfileString("Defaults", "LastReportRun", "NONE");
    user = std::make_shared<qv::RecordingMessageService>();
    qv::installMessageService(user);
    CReportsDlg dialog;
    std::string askedGroup;
    dialog.SetSubmissionPicker([&](const std::string& group) {
        askedGroup = group;
        return CReportsDlg::Submission{"claims.837", "B'7"};
    });
    dialog.OnInitDialog();
    choose(dialog, "Submission Reports");
    dialog.RunSelectedReport(CReportsDlg::Export);
    // An assertion, because the lines below index the three messages in the order they were shown.
    ASSERT_EQ(shownTexts().size(), 3u);
    EXPECT_EQ(shownTexts()[0], "File not found.");   // its summary, read when it was chosen
    EXPECT_EQ(shownTexts()[1].rfind(reprint, 0), 0u);
    EXPECT_EQ(shownTexts()[2], "Could not find the exported claims report (submit.rpt)!\nIt should be located in the same "
                               "directory as the database (QvData.mdb).");
    // The same value that SetUp gave currentContract.
    EXPECT_EQ(askedGroup, "-1");
}

TEST_F(ReportsDlgTest, ThePreviewOpensInFrontOfTheModalReportsWindow) {
    CReportsDlg dialog;
    dialog.OnInitDialog();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The native window must exist before the preview opens, since its handle is compared as the
    // transient parent below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    choose(dialog, "Claims");
    control<QCheckBox>(dialog, CReportsDlg::IDC_NO_DATES)->setChecked(false);
    control<QLineEdit>(dialog, CReportsDlg::IDC_FROM)->setText("03/01/2005");
    control<QLineEdit>(dialog, CReportsDlg::IDC_TO)->setText("03/31/2005");
    answerPrompts("March");
    dialog.RunSelectedReport(CReportsDlg::Preview);
    CReportPreviewDlg* preview = dialog.LastRun();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    ASSERT_NE(preview->windowHandle(), nullptr);
    EXPECT_EQ(preview->windowHandle()->transientParent(), dialog.windowHandle()) << "kept above the Reports window";
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    EXPECT_EQ(QApplication::activeWindow(), preview);
}

// The range reads the forms every date field reads: completed when the field is left, and read
// as typed when the report runs straight from the field.
TEST_F(ReportsDlgTest, RangeDatesTakeTheFormsTheClaimGridTakes) {
    CReportsDlg dialog;
    dialog.OnInitDialog();
    dialog.show();
    // Key presses and the loss of focus need an active window; the Tab key then leaves the field,
    // which turns 030105 into 3/1/2005.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* from = control<QLineEdit>(dialog, CReportsDlg::IDC_FROM);
    auto* to = control<QLineEdit>(dialog, CReportsDlg::IDC_TO);
    from->clear();
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(from, "030105");
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(from->text(), "3/1/2005");
    // setText does not leave the field, so the eight digits stay as typed and Criteria has to read
    // them itself.
    to->setText("03312005");
    const ReportCriteriaInput range = dialog.Criteria("Claims");
    EXPECT_EQ(range.to.m_Month + "/" + range.to.m_Day + "/" + range.to.m_Year4, "03/31/2005");

    // The month step reads typed digits as well: 040105 is April 1, 2005, so the next month runs
    // from May 1 to May 31.
    from->setText("040105");
    dialog.OnNextMonth();
    EXPECT_EQ(from->text() + " " + to->text(), "05/01/2005 05/31/2005");
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(ReportsDlgTest, MonthStepsGiveWholeMonths) {
    CReportsDlg dialog;
    dialog.OnInitDialog();
    auto* from = control<QLineEdit>(dialog, CReportsDlg::IDC_FROM);
    auto* to = control<QLineEdit>(dialog, CReportsDlg::IDC_TO);
    // The step starts from the month of the From date and ignores its day: March 15, 2004 goes
    // back to February, which has 29 days in that leap year.
    from->setText("03/15/2004");
    dialog.OnPrevMonth();
    EXPECT_EQ(from->text() + " " + to->text(), "02/01/2004 02/29/2004");
    // To still holds 02/29/2004 from the step before, yet the result is January 1901, so From
    // alone decides.
    from->setText("12/05/1900");
    dialog.OnNextMonth();
    EXPECT_EQ(from->text() + " " + to->text(), "01/01/1901 01/31/1901");
    // 1900 is divisible by 100 but not by 400, so it is no leap year and February ends on the
    // 28th.
    from->setText("01/05/1900");
    dialog.OnNextMonth();
    EXPECT_EQ(from->text() + " " + to->text(), "02/01/1900 02/28/1900");
}

}  // namespace

namespace {

// Two payments, each dated on the other side of the range from its line's service: the report
// by payment date shows the one paid in March only; by date of service, the other one only.
TEST_F(ReportsDlgTest, ThePaymentsReportSelectsByPaymentDateUnlessAnotherSourceIsPicked) {
    std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/Payments.v7.rpt", folder / "Payments.v7.rpt");
    SharedDatabase().execute(
        "INSERT INTO \"Billing Item Table\" (\"BillingItemID\", \"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\") VALUES "
        "(601, 101, 7, '2005-01-04', '99215'), (602, 101, 7, '2005-03-10', '97110');"
        "INSERT INTO \"Billing Item Payments Table\" (\"BillingItemFID\", \"ClaimFID\", \"PatientFID\", \"PaymentDate\", "
        "\"PaymentAmount\", \"PaymentClass\", \"PaymentRef1\") VALUES "
        "(601, 101, 7, '2005-03-20', 500000, 'Insurance Pmt', 'PAID-IN-MARCH'), "
        "(601, 101, 7, '2005-03-31', 100000, 'Insurance Pmt', 'PAID-ON-THE-31ST'), "
        "(602, 101, 7, '2005-04-01', 200000, 'Insurance Pmt', 'PAID-IN-APRIL');");
    CReportsDlg dialog;
    dialog.OnInitDialog();
    auto* source = control<QComboBox>(dialog, CReportsDlg::IDC_RANGE_SOURCE);
    // The clerk passes another report on the way, which proposes its date of service.
    choose(dialog, "Claims");
    EXPECT_EQ(source->currentText().toStdString(), "Date of Service");
    // The source that Claims proposed was not picked by the clerk, so it must give way to the one
    // Payments proposes.
    choose(dialog, "Payments");
    EXPECT_EQ(source->currentText().toStdString(), "Payment Date");
    control<QCheckBox>(dialog, CReportsDlg::IDC_NO_DATES)->setChecked(false);
    control<QLineEdit>(dialog, CReportsDlg::IDC_FROM)->setText("03/01/2005");
    control<QLineEdit>(dialog, CReportsDlg::IDC_TO)->setText("03/31/2005");
    QString text = exported(dialog);
    EXPECT_TRUE(text.contains("Report Criteria: Payment Date between 03/01/2005 and 03/31/2005")) << text.toStdString();
    // Amounts are stored in ten-thousandths: 500000 prints as 50.00.
    EXPECT_TRUE(text.contains(QRegularExpression("03/20/2005 +O'Brien, Bob +99215 +01/04/2005 +PAID-IN-MARCH +50.00")))
        << text.toStdString();
    // The last day of the range belongs to it.
    EXPECT_TRUE(text.contains("PAID-ON-THE-31ST")) << text.toStdString();
    EXPECT_FALSE(text.contains("PAID-IN-APRIL")) << text.toStdString();
    EXPECT_EQ(GetProfileString("Defaults", "LastRangeSource", ""), "Payment Date");

    // A source the clerk picks stays with the next reports that offer it.
    source->setFocus();
    while (source->currentText() != "Date of Service") QTest::keyClick(source, Qt::Key_Up);
    // Payments proposed Payment Date earlier; after a pick made with the keyboard, passing through
    // Claims must not bring that proposal back.
    choose(dialog, "Claims");
    choose(dialog, "Payments");
    EXPECT_EQ(source->currentText().toStdString(), "Date of Service");
    text = exported(dialog);
    EXPECT_TRUE(text.contains("Report Criteria: Service Date between 03/01/2005 and 03/31/2005")) << text.toStdString();
    EXPECT_TRUE(text.contains("PAID-IN-APRIL")) << text.toStdString();
    EXPECT_FALSE(text.contains("PAID-IN-MARCH")) << text.toStdString();

    // The next opening proposes the source of the last run for its report.
    CReportsDlg again;
    // The last run was Payments by date of service, which differs from that report's own proposal,
    // so the value must come from the stored settings.
    again.OnInitDialog();
    EXPECT_EQ(control<QComboBox>(again, CReportsDlg::IDC_RANGE_SOURCE)->currentText().toStdString(), "Date of Service");
}

}  // namespace
