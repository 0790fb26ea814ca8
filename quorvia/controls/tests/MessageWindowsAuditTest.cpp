// The message box and the progress window every program shows, audited offscreen with long texts
// on the offscreen screen (800 pixels wide, narrower than any desk's): no text is cut, nothing
// overlaps, and Tab goes along the buttons.
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/controls/ProgressDlg.h"

#include "platform/uitesting/WindowAudit.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The text holds both long sentences that must wrap and a blank line that must be kept.
const QString kLongMessage = QStringLiteral(
    "The claim file could not be sent because the clearinghouse refused the log-in for this practice. "
    "Check the user ID and password in Program Options, then send the claims again. The claims stay "
    "marked as not sent, and nothing in the billing database was changed.\n\n"
    "Do you want to open Program Options now?");
const QString kLongPath = QStringLiteral(
    "/home/front-desk/Documents/Remittances/2026/December/acme-insurance-835-remittance-advice-batch-000123456789.x12");

// No hyphen or space to wrap at.
const QString kUnbrokenPath =
    QStringLiteral("/home/frontdesk/Remittances/AcmeInsuranceRemittanceAdviceBatch000123456789/december.x12");

// The name serves twice, as the label of the findings and as the ending of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct BoxCase {
    const char* name;
    QString text;
    unsigned int style;
};

class MessageBoxAudit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxAudit, ShowsTheWholeTextAndEveryButton) {
    // The style goes in as one number, with the standard button and icon bits and the EMB_ extras
    // joined by OR.
    auto box = CreateExtMessageBox(nullptr, GetParam().text, QStringLiteral("Quorvia"), GetParam().style);
    const QStringList findings = qv::ui::auditEveryCheck(box.get(), QString::fromLatin1(GetParam().name));
    // An empty list means a pass; otherwise the findings are printed one to a line.
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// The cases pair long texts with different button rows and icons, from a single OK to six buttons'
// worth of style bits, and include a box with no icon beside the text.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxAudit,
    ::testing::Values(BoxCase{"Question", kLongMessage, MB_YESNOCANCEL | MB_ICONQUESTION | EMB_DONT_ASK_AGAIN},
                      BoxCase{"Path", QStringLiteral("The following file can not be found:\n\n") + kLongPath,
                              MB_OK | MB_ICONEXCLAMATION},
                      BoxCase{"ManyButtons", kLongMessage,
                              MB_YESNO | MB_ICONINFORMATION | EMB_YES_TO_ALL | EMB_NO_TO_ALL | MB_HELP | EMB_DONT_TELL_AGAIN},
                      BoxCase{"NoIcon", kLongMessage + QStringLiteral("\n") + kLongPath, MB_RETRYCANCEL},
                      BoxCase{"UnbrokenPath", QStringLiteral("Cannot write ") + kUnbrokenPath, MB_OK | MB_ICONSTOP}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A line wider than the window widens it; one wider than the screen shows its two ends.
TEST(ProgressWindowAudit, ShowsItsStatusLinesWholeAsFarAsTheScreenAllows) {
    CProgressDlg dialog(nullptr, QStringLiteral("Backing up the billing database"));
    ASSERT_NE(dialog.Window(), nullptr);
    // The label is looked up once and read again after later calls of SetText, so the dialog has
    // to keep this same label for its whole life.
    auto* status = dialog.Window()->findChild<QLabel*>();
    const QString wide = QStringLiteral("Copying the billing database to\n") + kUnbrokenPath;
    dialog.SetText(wide);
    // Layout and resize requests wait in the event queue; without this the window would be
    // measured before it has grown.
    QApplication::processEvents();
    EXPECT_EQ(status->text(), wide);
    // The margin of 20 shows that the text widened the window, not a small difference in its frame
    // or borders.
    EXPECT_GT(dialog.Window()->width(), CProgressDlg::kWidth + 20);
    // These findings are kept and joined with those of the second text, so one check at the end
    // reports both states.
    QStringList findings = qv::ui::auditWindow(dialog.Window());

    // The path is put twice in a row to make a line that the screen cannot hold.
    const QString tooWide = QStringLiteral("Copying\n") + kLongPath + kLongPath;
    dialog.SetText(tooWide);
    QApplication::processEvents();
    // The frame is counted too, since a window whose inside fits could still reach past the
    // screen's edge.
    EXPECT_LE(dialog.Window()->frameGeometry().width(), dialog.Window()->screen()->availableGeometry().width());
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Copying\n/home/front-desk/")));
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("000123456789.x12")));
    // U+2026 is the ellipsis. With the start and the end checked above, it must stand for the
    // middle of the path.
    EXPECT_TRUE(status->text().contains(QChar(0x2026)));
    findings << qv::ui::auditWindow(dialog.Window());
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
