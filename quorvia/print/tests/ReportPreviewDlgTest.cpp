/*
 * Runs the report preview on a small report file and reads the outcome from the document it holds,
 * the messages the recorded user was shown and the text of the exported PDF. The fixture adds a
 * two-table database built from nothing, so the rows that a selection must find are known.
 */
#include "ReportWindowFixture.h"

#include <QRegularExpression>

namespace {

class ReportPreviewDlgTest : public ReportWindowFixture {
protected:
    void SetUp() override {
        ReportWindowFixture::SetUp();
        qv::OpenOptions options;
        options.create = true;
        SharedDatabase().open(folder / "QvData.mdb", options);
        // Claims 1 and 3 belong to Able and claim 2 to O'Brien, so a selection on O'Brien has
        // exactly one detail row. NOCASE makes comparisons on the last name ignore the case of
        // ASCII letters.
        SharedDatabase().execute(
            "CREATE TABLE \"Patient Table\" (PatientID INTEGER PRIMARY KEY, PatientLastName TEXT COLLATE NOCASE);"
            "CREATE TABLE \"Claim Form Table\" (ClaimID INTEGER PRIMARY KEY, PatientFID INTEGER);"
            "INSERT INTO \"Patient Table\" VALUES (1, 'Able'), (2, 'O''Brien');"
            "INSERT INTO \"Claim Form Table\" VALUES (1, 1), (2, 2), (3, 1);");
    }
    std::string report = std::string(QV_TEST_DATA) + "/claim-list.rpt";
};

TEST_F(ReportPreviewDlgTest, PreviewRunsTheSelectionWithItsValuesAndExportsThem) {
    CReportPreviewDlg dialog;
    dialog.SetReportFile(report);
    dialog.SetSelectionFormula("{Patient Table.PatientLastName} = {@Wanted}");
    // The wanted name differs in case from the stored one and holds a quote, and the heading holds
    // double quotes and an asterisk: all must arrive as plain text.
    dialog.m_formulaValues = {{"Wanted", "o'brien"}, {"Heading", "Claims of \"one\" patient*all"}};
    // The first message explains a failure; front() on an empty vector would be undefined, hence
    // the check.
    ASSERT_TRUE(dialog.RunReport()) << (shownTexts().empty() ? "" : shownTexts().front());
    ASSERT_NE(dialog.document(), nullptr);
    EXPECT_EQ(dialog.document()->detailRows, 1u);

    const QString text = pdfText(dialog);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Export is complete!"});
    EXPECT_TRUE(text.contains("Claims of \"one\" patient*all")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("2 +O'Brien"))) << text.toStdString();
    EXPECT_FALSE(text.contains("Able"));
}

TEST_F(ReportPreviewDlgTest, FailuresShowTheirCauseAndShowNoReport) {
    folder.write("damaged.rpt", "<report version=\"1\"><source table=");
    struct Case {
        std::string file;
        std::string selection;
        std::string message;
    };
    const Case cases[] = {
        {(folder / "damaged.rpt").string(), "", "The report " + (folder / "damaged.rpt").string() + " cannot be read"},
        {(folder / "missing.rpt").string(), "", "The report " + (folder / "missing.rpt").string() + " cannot be read: the file cannot be opened."},
        {report, "{Claim Form Table.Nothing} = 1", "The report claim-list.rpt has a formula error: Unknown field {Claim Form Table.Nothing}."},
        {report, "{Claim Form Table.ClaimID} = \"1", "The selection formula of claim-list.rpt is wrong: A text has no closing quote"},
    };
    for (const Case& c : cases) {
        // Each case gets its own recorder, so the count of one message below is not raised by the
        // cases before it.
        user = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(user);
        CReportPreviewDlg dialog;
        dialog.SetReportFile(c.file);
        dialog.SetSelectionFormula(c.selection);
        EXPECT_FALSE(dialog.RunReport()) << c.file;
        EXPECT_EQ(dialog.document(), nullptr);
        ASSERT_EQ(shownTexts().size(), 1u) << c.file;
        // rfind with position 0 matches only at the start, so the case gives just the beginning of
        // the message.
        EXPECT_EQ(shownTexts().front().rfind(c.message, 0), 0u) << shownTexts().front();
    }
}

TEST_F(ReportPreviewDlgTest, AUserWithoutTheReportsRightGetsNoReport) {
    UserSecurity().bSecurityEnabled = true;
    UserSecurity().bReports = false;
    CReportPreviewDlg dialog;
    dialog.SetReportFile(report);
    EXPECT_FALSE(dialog.RunReport());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"You do not have report printing permissions"});
    // The refusal must not stick: the same dialog runs once the right is given.
    UserSecurity().bReports = true;
    EXPECT_TRUE(dialog.RunReport());
}

}  // namespace
