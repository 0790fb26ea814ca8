// The claim page's template controls offscreen: Save As Claim Template through its dialog, the
// choice in the "Template:" combo, the label that applies the template again, delete and print.
#include "quorvia/admin/SaveTemplateDlg.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/claims/tests/ClaimPageFixture.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace claims;

// Follows one claim template through its life on the page: saved from a claim, offered in the
// combo, applied to a new claim, printed and deleted. The modal save dialog is answered by a timer
// queued before the click, and the delete question by an answer queued in the message recorder.
// The name holds an apostrophe and a double quote, so a step that pasted it unescaped into a
// quoted SQL text would break.
const QString Name = QStringLiteral("O'Brien 5\"");

class ClaimPageTemplatesTest : public claimspagetest::ClaimPageFixture {
protected:
    // Answers the Save As Claim Template dialog when it opens: the name, or Cancel with an empty one.
    void answerSaveDialog(const QString& name) {
        // The click that opens the dialog does not return until the dialog closes, so the answer
        // has to be queued first. The zero timer then fires inside the dialog's own event loop,
        // where it is the active modal widget.
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<CSaveTemplateDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            qv::ui::findControl<QLineEdit>(dialog, CSaveTemplateDlg::kName)->setText(name);
            dialog->accept();
        });
    }
    QStringList templateChoices() {
        QComboBox* combo = control<QComboBox>(ids::Template);
        QStringList all;
        for (int i = 0; i < combo->count(); ++i) all << combo->itemText(i);
        return all;
    }

};

TEST_F(ClaimPageTemplatesTest, SavedTemplateIsOfferedChosenAppliedAgainAndDeleted) {
    EXPECT_EQ(templateChoices(), (QStringList{"<Use Default Values>", "<Use Previous Claim>"}));
    page->CalendarDate(QStringLiteral("3/1/2024"), 3, true, false);
    control<QLineEdit>(ids::Diagnosis1)->setText("J45.909");
    answerSaveDialog(Name);
    QTest::mouseClick(control<QPushButton>(ids::TemplateSave), Qt::LeftButton);
    // A saved template is listed after the two fixed choices, which makes its index 2.
    EXPECT_EQ(templateChoices(), (QStringList{"<Use Default Values>", "<Use Previous Claim>", Name}));
    EXPECT_EQ(control<QComboBox>(ids::Template)->currentText(), Name);
    EXPECT_EQ(page->Entry().templateName, Name.toStdString());

    // A new claim: choosing the template greys the default-values row; the label adds its lines.
    page->LoadClaim(9, -1, true);
    QComboBox* combo = control<QComboBox>(ids::Template);
    combo->setCurrentIndex(2);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test sends the
    // signal itself.
    emit combo->activated(2);
    EXPECT_FALSE(control<QLineEdit>(ids::DefaultCode)->isEnabled());
    QTest::mouseClick(control<QLabel>(1915), Qt::LeftButton);
    EXPECT_FALSE(control<QLineEdit>(ids::DefaultCode)->isEnabled()) << "still greyed after the page's refresh";
    // The template's one line plus the empty entry row.
    EXPECT_EQ(page->LineGrid()->GetRows(), 2);
    EXPECT_EQ(page->LineGrid()->GetTextMatrix(0, ColCode), "99213");
    EXPECT_EQ(control<QLineEdit>(ids::Diagnosis1)->text(), "J45.909");

    // The template reaches the report as a value.
    std::vector<qv::ReportRequest> asked;
    // The viewer writes into the local vector asked, so the former viewer is put back right after
    // the click, before asked goes out of scope.
    const qv::ReportViewer before = qv::InstallReportViewer([&asked](const qv::ReportRequest& r) { asked.push_back(r); });
    QTest::mouseClick(control<QPushButton>(ids::TemplatePreview), Qt::LeftButton);
    qv::InstallReportViewer(before);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].selection.empty());
    EXPECT_EQ(asked[0].values, (std::vector<std::pair<std::string, std::string>>{{"ClaimLibraryName", Name.toStdString()}}));

    // Deleting asks for confirmation first; the Yes must be waiting before the click.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    QTest::mouseClick(control<QPushButton>(ids::TemplateDelete), Qt::LeftButton);
    EXPECT_EQ(templateChoices(), (QStringList{"<Use Default Values>", "<Use Previous Claim>"}));
    EXPECT_EQ(page->Entry().templateName, ClaimEntry::UseDefaultValues);
    // The delete must take the template's line rows with it, not just its name in the combo.
    EXPECT_EQ(count("Billing Item Library Table"), 0);
}

TEST_F(ClaimPageTemplatesTest, CancelledSaveDialogWritesNothing) {
    page->CalendarDate(QStringLiteral("3/1/2024"), 3, true, false);
    // An empty name makes the helper reject the dialog.
    answerSaveDialog(QString());
    QTest::mouseClick(control<QPushButton>(ids::TemplateSave), Qt::LeftButton);
    EXPECT_EQ(count("Claim Form Library Table"), 0);
    EXPECT_TRUE(recorder->shown().empty());
}

}  // namespace
