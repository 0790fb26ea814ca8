// CTipOfDayDlg over tips files of its own in a private folder with a private profile: skipped
// lines, going round, continuing where the last showing stopped, a changed file, the start-up
// setting, and the files it cannot use.
#include "platform/shell/ProgramFolder.h"
#include "quorvia/controls/TipOfDayDlg.h"

#include "ControlTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qv::ui::findControl;

// Checks CTipOfDayDlg by writing small tips files, building dialogs over them and comparing the
// shown tip, the stored Tip settings and the buttons. The constructor points QV_USER_SETTINGS_DIR
// into the temporary folder before a test body can build a dialog or touch the profile, and the
// destructor puts the earlier environment back. What one dialog stores is what the next one in the
// same test starts from, so several tests end a first dialog in an inner block before they go on.
// The parameterized start-up tests reuse the same fixture.
class TipOfDayDlgTest : public ::testing::Test {
protected:
    TipOfDayDlgTest() {
        // The text is copied at once, because the pointer from getenv may no longer be valid after
        // the setenv below.
        const char* previous = std::getenv("QV_USER_SETTINGS_DIR");
        if (previous) previousSettings = previous;
        // Kept apart from the text, since a variable set to an empty text is not the same as one
        // that was not set.
        hadSettings = previous != nullptr;
        // A profile of this test only: ctest may run tests side by side.
        setenv("QV_USER_SETTINGS_DIR", (folder / "settings").c_str(), 1);
        tips = folder / "tips.txt";
    }

    ~TipOfDayDlgTest() override {
        if (hadSettings) {
            setenv("QV_USER_SETTINGS_DIR", previousSettings.c_str(), 1);
        } else {
            unsetenv("QV_USER_SETTINGS_DIR");
        }
    }

    void write(const std::string& content, const fs::path& file) {
        // Binary mode keeps the bytes as given, which the tests with \r\n and with multi-byte
        // letters rely on. Truncating lets a test replace its file with a shorter one.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    void write(const std::string& content) { write(content, tips); }

    // Gives the file the modification time, seconds since 1970.
    void touch(std::time_t when) {
        // The first entry is the access time and the second the modification time; both get the
        // same value.
        timeval times[2] = {{when, 0}, {when, 0}};
        // A failed ASSERT here returns from touch, not from the calling test, which then goes on
        // with the failure recorded.
        ASSERT_EQ(utimes(tips.c_str(), times), 0);
    }

    static QString shownTip(const CTipOfDayDlg& dialog) {
        return findControl<QLabel>(&dialog, CTipOfDayDlg::kTipText)->text();
    }
    static void nextTip(CTipOfDayDlg& dialog) { findControl<QPushButton>(&dialog, CTipOfDayDlg::kNextTip)->click(); }

    // Declared before tips, and destroyed after the destructor body has restored the environment.
    qv::test::TempFolder folder{"tips"};
    fs::path tips;
    std::string previousSettings;
    bool hadSettings = false;
};

// Three of the eight lines are tips. The others cover each reason for skipping: a semicolon in
// front, an empty line, and a leading space or tab.
const char* const kThreeTips =
    "; Tips for the test\n"
    "First tip.\n"
    "\n"
    "  indented, skipped\n"
    "\tTabbed, skipped\n"
    ";Second comment\n"
    "Second tip.\n"
    "Third tip.\n";

TEST_F(TipOfDayDlgTest, ShowsTheTipLinesInOrderAndGoesRoundAfterTheLast) {
    write(kThreeTips);
    CTipOfDayDlg dialog(nullptr, tips);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tip of the Day"));
    // The line end belongs to the tip text, so the expected texts carry it too.
    EXPECT_EQ(dialog.m_strTip, QStringLiteral("First tip.\n"));
    EXPECT_EQ(shownTip(dialog), QStringLiteral("First tip.\n"));
    EXPECT_TRUE(findControl<QPushButton>(&dialog, CTipOfDayDlg::kNextTip)->isEnabled());
    nextTip(dialog);
    EXPECT_EQ(shownTip(dialog), QStringLiteral("Second tip.\n"));
    nextTip(dialog);
    EXPECT_EQ(shownTip(dialog), QStringLiteral("Third tip.\n"));
    // The third tip is the last line, so this click has to go back to the top and pass over the
    // leading comment again.
    nextTip(dialog);
    EXPECT_EQ(shownTip(dialog), QStringLiteral("First tip.\n"));
}

TEST_F(TipOfDayDlgTest, TheNextShowingContinuesWithTheFollowingTip) {
    write(kThreeTips);
    {
        // The block ends this dialog before the second one is built, so the position after the
        // second tip has been stored by then.
        CTipOfDayDlg first(nullptr, tips);
        nextTip(first);
        EXPECT_EQ(first.m_strTip, QStringLiteral("Second tip.\n"));
    }
    CTipOfDayDlg second(nullptr, tips);
    EXPECT_EQ(second.m_strTip, QStringLiteral("Third tip.\n"));
}

TEST_F(TipOfDayDlgTest, AChangedFileStartsAgainAtItsFirstTip) {
    write(kThreeTips);
    // Fixed times a minute apart make the two versions differ for certain; two quick writes could
    // fall in the same second, and the stored stamp counts whole seconds.
    touch(1000000000);
    {
        CTipOfDayDlg first(nullptr, tips);
        nextTip(first);
    }
    // The new file has 34 bytes, while the second tip of the old one ends at byte 97. A byte
    // position carried over would lie past the end instead of giving the first tip.
    write("New first.\nNew second.\nNew third.\n");
    touch(1000000060);
    CTipOfDayDlg second(nullptr, tips);
    EXPECT_EQ(second.m_strTip, QStringLiteral("New first.\n"));
}

TEST_F(TipOfDayDlgTest, TheTimeStampIsTheFilesTimeInTheFixedEnglishForm) {
    const char* previousZone = std::getenv("TZ");
    const std::string savedZone = previousZone ? previousZone : "";
    // The expected stamp is in local time, so the zone is fixed. tzset makes the C library take up
    // the change.
    setenv("TZ", "UTC", 1);
    tzset();
    write(kThreeTips);
    touch(315627835);  // 1980-01-02 02:23:55 UTC, a Wednesday
    { CTipOfDayDlg dialog(nullptr, tips); }
    // The day is padded to two places, hence the two spaces before the 2.
    EXPECT_EQ(GetProfileString("Tip", "TimeStamp"), "Wed Jan  2 02:23:55 1980");
    if (previousZone) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // Needed after the restore as well, or later tests in this process would still run in UTC.
    tzset();
}

TEST_F(TipOfDayDlgTest, AMissingFileSaysSoDisablesNextTipAndKeepsThePosition) {
    // A position stored beforehand shows whether the dialog overwrites it when there is no file to
    // read.
    WriteProfileInt("Tip", "FilePos", 7);
    {
        CTipOfDayDlg dialog(nullptr, folder / "absent.txt");
        EXPECT_EQ(shownTip(dialog), QStringLiteral("Tips file does not exist in the prescribed directory"));
        EXPECT_FALSE(findControl<QPushButton>(&dialog, CTipOfDayDlg::kNextTip)->isEnabled());
    }
    EXPECT_EQ(GetProfileInt("Tip", "FilePos", -1), 7);
}

TEST_F(TipOfDayDlgTest, AFileWithoutTipLinesEndsTheSearchAndSaysSo) {
    // One file is empty and one has nothing but skipped lines. In both, a search that goes round
    // at the end of the file must still stop.
    for (const char* content : {"", "; only comments\n\n   \n\tindented\n"}) {
        write(content);
        CTipOfDayDlg dialog(nullptr, tips);
        EXPECT_EQ(shownTip(dialog), QStringLiteral("Trouble reading the tips file")) << content;
        EXPECT_FALSE(findControl<QPushButton>(&dialog, CTipOfDayDlg::kNextTip)->isEnabled());
    }
}

TEST_F(TipOfDayDlgTest, ABadStoredPositionIsReported) {
    // Created before the dialogs, so that it is in place when the second one reports its trouble.
    RecordedMessages messages;
    write(kThreeTips);
    { CTipOfDayDlg first(nullptr, tips); }  // stores the file's time stamp
    // The stamp stored by the first dialog still matches the file here. With a differing stamp the
    // dialog would start at the first tip and the -5 would not be put to use.
    WriteProfileInt("Tip", "FilePos", -5);
    CTipOfDayDlg second(nullptr, tips);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Trouble reading the tips file"});
}

TEST_F(TipOfDayDlgTest, LongLinesGiveSeveralTipsWithoutSplittingACharacter) {
    // 998 letters and a two-byte letter: the first piece cannot hold the whole character.
    const std::string line = std::string(998, 'a') + "\xc3\xa9" + "nd\n";
    write(line);
    CTipOfDayDlg dialog(nullptr, tips);
    // The whole line has 1003 bytes. The first tip stops after 998, before the two-byte letter,
    // and has no line end because the line goes on.
    EXPECT_EQ(dialog.m_strTip, QString(998, QLatin1Char('a')));
    nextTip(dialog);
    // The remaining five bytes count as a tip of their own, beginning with the letter that did not
    // fit.
    EXPECT_EQ(dialog.m_strTip, QString::fromUtf8("\xc3\xa9nd\n"));
}

TEST_F(TipOfDayDlgTest, WindowsLineEndsShowAsPlainLineEnds) {
    // The second line holds nothing but its \r\n and must be skipped like an empty one.
    write("; comment\r\n\r\nOne.\r\nTwo.\r\n");
    CTipOfDayDlg dialog(nullptr, tips);
    EXPECT_EQ(dialog.m_strTip, QStringLiteral("One.\n"));
    nextTip(dialog);
    EXPECT_EQ(dialog.m_strTip, QStringLiteral("Two.\n"));
    nextTip(dialog);
    EXPECT_EQ(dialog.m_strTip, QStringLiteral("One.\n"));
}

// One way of ending the dialog: what the profile holds before, what the user does, and what it
// must hold afterwards. The value -1 stands for a missing entry, because 0 and 1 are real ones.
struct StartUpCase {
    const char* name;
    int stored;          // StartUp before the dialog; -1: none
    bool ticked;         // the check box when the dialog ends
    bool closeButton;    // ended with Close, else with Escape
    int expected;        // StartUp afterwards; -1: none
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes.
void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }


class TipOfDayStartUp : public TipOfDayDlgTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(TipOfDayStartUp, OnlyCloseStoresTheOppositeOfTheCheckBox) {
    const StartUpCase& c = GetParam();
    write(kThreeTips);
    // For -1 nothing is written, so the dialog meets a profile without the entry.
    if (c.stored >= 0) WriteProfileInt("Tip", "StartUp", c.stored);
    CTipOfDayDlg dialog(nullptr, tips);
    auto* box = findControl<QCheckBox>(&dialog, CTipOfDayDlg::kShowAtStartup);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("&Show Tips on StartUp"));
    // StartUp is stored the other way round from the box: a missing entry or 0 gives a ticked box,
    // 1 an unticked one.
    EXPECT_EQ(dialog.m_bStartup, c.stored <= 0);
    EXPECT_EQ(box->isChecked(), c.stored <= 0);
    // The dialog has to be visible first, or the check at the end that it is hidden would prove
    // nothing.
    dialog.show();
    box->setChecked(c.ticked);
    if (c.closeButton) {
        auto* close = findControl<QPushButton>(&dialog, CTipOfDayDlg::kClose);
        EXPECT_EQ(close->text(), QStringLiteral("&Close"));
        close->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(dialog.isVisible());
    // The default -1 tells a missing entry from a stored 0. For example, CloseUntickedStoresOne
    // starts without an entry, clears the box, clicks Close and finds 1; the same steps with
    // Escape still find -1.
    EXPECT_EQ(GetProfileInt("Tip", "StartUp", -1), c.expected);
}

// The lambda puts the case name into the test name, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Endings, TipOfDayStartUp,
    ::testing::Values(StartUpCase{"CloseTickedStoresZero", 1, true, true, 0},
                      StartUpCase{"CloseUntickedStoresOne", -1, false, true, 1},
                      StartUpCase{"EscapeLeavesItUnset", -1, false, false, -1},
                      StartUpCase{"EscapeLeavesItAsItWas", 1, true, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TipOfDayDlgTest, TheProgramReadsTipsTxtFromItsOwnFolder) {
    const fs::path beside = qv::programFolder() / "tips.txt";
    // Never overwrite a tips file that someone put beside the test program.
    if (fs::exists(beside)) GTEST_SKIP() << "a tips.txt lies beside the test program: " << beside;
    write("Beside the program.\n", beside);
    {
        CTipOfDayDlg dialog;
        EXPECT_EQ(dialog.m_strTip, QStringLiteral("Beside the program.\n"));
    }
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::error_code ignored;
    fs::remove(beside, ignored);
}

TEST_F(TipOfDayDlgTest, TheHeadingAndTheTipAreOnWhite) {
    write(kThreeTips);
    CTipOfDayDlg dialog(nullptr, tips);
    dialog.show();
    QWidget* heading = findControl(&dialog, CTipOfDayDlg::kHeading);
    ASSERT_NE(heading, nullptr);
    const QImage picture = heading->grab().toImage();
    // Two pixels in from the lower right corner, to read the background rather than the text.
    EXPECT_EQ(picture.pixelColor(heading->width() - 2, heading->height() - 2), QColor(Qt::white));
    auto* tip = findControl<QLabel>(&dialog, CTipOfDayDlg::kTipText);
    EXPECT_EQ(tip->grab().toImage().pixelColor(tip->width() - 2, tip->height() - 2), QColor(Qt::white));
}

}  // namespace
