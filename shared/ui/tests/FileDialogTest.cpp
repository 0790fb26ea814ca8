// The file dialog class: its buffer trimming, its filters and a real modal run.
#include "shared/ui/FileDialog.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests CFileDialog at two levels: its static text helpers are called directly on literal input,
// while Show runs against a live modal QFileDialog. The Show tests go through withModalDialog,
// which queues an action for the dialog and then makes the blocking call. Results are read back
// from the CFileDialog object, whose fields serve both as the preset input and as the output.
struct TrimCase {
    std::string buffer;
    std::string trimmed;
};
class TrimNulls : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimNulls, CutsAtTheFirstPairOfNuls) { EXPECT_EQ(CFileDialog::TrimNulls(GetParam().buffer), GetParam().trimmed); }

// The explicit lengths keep the embedded nuls, which a plain literal would lose from the first one
// on. Single nuls ahead of the pair become spaces, so the third buffer gives "/in x.txt y.txt". A
// pair at the start gives an empty string, but a buffer that ends right after its pair comes back
// whole, nuls included.
INSTANTIATE_TEST_SUITE_P(Buffers, TrimNulls,
                         ::testing::Values(TrimCase{"plain", "plain"},
                                           TrimCase{std::string("/b/c.qbw\0\0\0\0", 12), "/b/c.qbw"},
                                           TrimCase{std::string("/in\0x.txt\0y.txt\0\0\0", 18), "/in x.txt y.txt"},
                                           TrimCase{std::string("\0\0abc", 5), ""},
                                           TrimCase{std::string("ab\0\0", 4), std::string("ab\0\0", 4)}));

TEST(FileDialogFilters, BecomeQtNameFilters) {
    // Descriptions and patterns alternate between the bars. Qt wants both in one entry, the
    // patterns in brackets and parted by spaces, so "*.a;*.b" turns into "(*.a *.b)" and "*.*"
    // into "*".
    EXPECT_EQ(CFileDialog::NameFilters("Backup Files (*.zip)|*.zip|All Files (*.*)|*.*"),
              (QStringList{"Backup Files (*.zip)", "All Files (*)"}));
    EXPECT_EQ(CFileDialog::NameFilters("A|*.a;*.b"), QStringList{"A (*.a *.b)"});
    EXPECT_TRUE(CFileDialog::NameFilters("").isEmpty());
}

// Runs `act` on the modal file dialog once it is up.
bool withModalDialog(const std::function<void(QFileDialog&)>& act, const std::function<bool()>& run, bool& result) {
    // Kept apart from result: a cancelled dialog and a refused Show both give false there, and
    // only this flag tells whether a dialog came up.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            act(*dialog);
        }
    });
    result = run();
    return seen;
}

TEST(FileDialogShow, GivesTheChosenPathAndNameOrKeepsThemOnCancel) {
    qv::test::TempFolder folder("qv-filedialog");
    folder.write("Company.qbw", "x");
    CFileDialog dialog;
    dialog.DialogTitle = "QuickBooks Company File";
    dialog.Filter = "QuickBooks (*.qbw)|*.qbw|All Files (*.*)|*.*";
    dialog.Flags = CFileDialog::FileMustExist;
    dialog.InitialDir = folder.path().string();
    dialog.MaxFileSize = 255;
    bool chosen = false;
    QString title;
    ASSERT_TRUE(withModalDialog(
        [&](QFileDialog& d) {
            title = d.windowTitle();
            d.selectFile(QString::fromStdString((folder / "Company.qbw").string()));
            static_cast<QDialog&>(d).accept();
        },
        [&] { return dialog.Show(true); }, chosen));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(title, QStringLiteral("QuickBooks Company File"));
    EXPECT_EQ(dialog.FileName, (folder / "Company.qbw").string());
    EXPECT_EQ(dialog.FileTitle, "Company.qbw");

    // The same object is shown again, so FileName still holds the path of the first run and a
    // cancel must leave it alone.
    ASSERT_TRUE(withModalDialog([](QFileDialog& d) { d.reject(); }, [&] { return dialog.Show(true); }, chosen));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dialog.FileName, (folder / "Company.qbw").string());
}

TEST(FileDialogShow, SaveAddsTheDefaultExtension) {
    qv::test::TempFolder folder("qv-filedialog");
    CFileDialog dialog;
    dialog.DefaultExt = ".zip";
    // The action only accepts, so this preset supplies the name. DefaultExt carries its own dot,
    // and the result must still have just one before "zip".
    dialog.FileName = (folder / "20260307-EDIReports").string();
    bool chosen = false;
    ASSERT_TRUE(withModalDialog([](QFileDialog& d) { static_cast<QDialog&>(d).accept(); }, [&] { return dialog.Show(false); }, chosen));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName, (folder / "20260307-EDIReports.zip").string());
}

TEST(FileDialogShow, PresetNameLongerThanTheBufferIsRefusedWithoutADialog) {
    auto recorder = std::make_shared<qv::RecordingMessageService>();
    auto previous = qv::installMessageService(recorder);
    CFileDialog dialog;
    // MaxFileSize is not set here, so these 300 characters are measured against the class's own
    // default.
    dialog.FileName = std::string(300, 'a');
    // Starts as true so that the false expected below can only come from Show.
    bool chosen = true;
    EXPECT_FALSE(withModalDialog([](QFileDialog& d) { d.reject(); }, [&] { return dialog.Show(true); }, chosen));
    EXPECT_FALSE(chosen);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].caption, "Show");
    EXPECT_EQ(dialog.FileName, std::string(300, 'a'));
    qv::installMessageService(previous);
}

}  // namespace
