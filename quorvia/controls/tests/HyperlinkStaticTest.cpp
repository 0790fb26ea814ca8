// CHyperlinkStatic: text and target taken from each other, underline modes, colours, and a click
// that hands only web addresses to the desktop opener (a stand-in script here).
#include "quorvia/controls/HyperlinkStatic.h"

#include "ControlTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The colours of a link not yet opened, of one that has been opened, and of one under the mouse.
const QColor kLink(0, 0, 238);
const QColor kVisited(85, 26, 139);
const QColor kHover(255, 0, 0);

// Points the desktop opener at a script that writes its arguments, one a line, to a file.
class StandInOpener {
public:
    // Writes the script and points the environment variable at it, keeping the earlier value for
    // the destructor. An opener must therefore exist before a link is clicked.
    StandInOpener() {
        script_ = dir_.filePath(QStringLiteral("open.sh"));
        record_ = dir_.filePath(QStringLiteral("opened.txt"));
        QFile file(script_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes to a .part file and renames it when done. The record thus appears in
        // one step, and whoever sees it can read all of it. The single arg() call fills in every
        // %1.
        file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                       .arg(record_)
                       .toUtf8());
        file.close();
        // The file is started as a program, so it needs the execute permission as well.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const char* previous = std::getenv("QV_DESKTOP_OPEN");
        // The value is copied before setenv() below, which may make the pointer from getenv()
        // invalid. hadPrevious_ keeps an unset variable apart from one set to an empty value.
        if (previous != nullptr) previous_ = previous;
        hadPrevious_ = previous != nullptr;
        setenv("QV_DESKTOP_OPEN", script_.toLocal8Bit().constData(), 1);
    }
    // Puts the variable back as it was, or removes it if there was none. This runs before the
    // members go, so the variable no longer names the script when the temporary directory is
    // deleted.
    ~StandInOpener() {
        if (hadPrevious_) {
            setenv("QV_DESKTOP_OPEN", previous_.c_str(), 1);
        } else {
            unsetenv("QV_DESKTOP_OPEN");
        }
    }
    // Names a file that does not exist, so starting the opener fails. The destructor still
    // restores the first value.
    void breakOpener() { setenv("QV_DESKTOP_OPEN", dir_.filePath(QStringLiteral("missing")).toLocal8Bit().constData(), 1); }

    // The arguments the opener got, once it has written them.
    QStringList waitForArguments() const {
        // The opener is a separate process, so the record is polled for up to 500 * 10 ms, about 5
        // seconds, with events still being handled. If it never appears, the list is empty.
        QFile file(record_);
        for (int i = 0; i < 500 && !file.exists(); ++i) QTest::qWait(10);
        if (!file.open(QIODevice::ReadOnly)) return {};
        // The script ends every argument with a newline, which would leave an empty last entry;
        // SkipEmptyParts drops it.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool ran() const { return QFile::exists(record_); }

private:
    QTemporaryDir dir_;
    QString script_;
    QString record_;
    std::string previous_;
    bool hadPrevious_ = false;
};

class HyperlinkStaticTest : public ::testing::Test {
protected:
    HyperlinkStaticTest() { window.resize(400, 100); }

    // An empty url means SetURL is not called at all, which is how a test gets a link that has
    // only its text. The window owns the link.
    CHyperlinkStatic* addLink(const QString& text, const QString& url) {
        auto* link = new CHyperlinkStatic(text, &window);
        link->move(10, 10);
        if (!url.isEmpty()) link->SetURL(url);
        window.show();
        link->show();
        return link;
    }
    // A left-aligned link shrinks to its text, so the click goes close to the corner, where even a
    // short link has room.
    void click(CHyperlinkStatic* link) { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2)); }

    RecordedMessages messages;
    StandInOpener opener;
    QWidget window;
};

// Text and target fill in for each other: a link without text shows its address, and one without
// an address uses its text as the target.
TEST_F(HyperlinkStaticTest, EmptyTextShowsTheTargetAndAnEmptyTargetTakesTheText) {
    CHyperlinkStatic* bare = addLink(QString(), QStringLiteral("https://example.org/reports"));
    EXPECT_EQ(bare->text(), QStringLiteral("https://example.org/reports"));
    EXPECT_EQ(bare->toolTip(), QStringLiteral("https://example.org/reports"));

    CHyperlinkStatic* named = addLink(QStringLiteral("https://example.org/"), QString());
    EXPECT_EQ(named->GetURL(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(named->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(HyperlinkStaticTest, LeftAlignedLinkIsSizedToItsTextAndKeepsItsLeftEdge) {
    CHyperlinkStatic* link = addLink(QStringLiteral("Reports on the web"), QStringLiteral("https://example.org/"));
    QFont underlined = link->font();
    underlined.setUnderline(true);
    EXPECT_EQ(link->x(), 10);
    // The width is taken from the underlined font although the link is not underlined at rest, so
    // it has room for both looks and need not change size on hover.
    EXPECT_EQ(link->width(), QFontMetrics(underlined).size(0, link->text()).width());
}

TEST_F(HyperlinkStaticTest, AlwaysUnderlinedStaysUnderlinedAfterTheMouseLeaves) {
    CHyperlinkStatic* link = addLink(QStringLiteral("Look up"), QStringLiteral("https://example.org/"));
    // Mode 1 underlines at all times and mode 0 never does. With no call, the underline comes and
    // goes with the mouse.
    link->SetUnderline(1);
    EXPECT_TRUE(link->font().underline());
    QTest::mouseMove(link, QPoint(3, 3));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->CurrentTextColour(), kLink);
}

TEST_F(HyperlinkStaticTest, HoverUnderlinesAndColoursUntilTheMouseLeaves) {
    CHyperlinkStatic* link = addLink(QStringLiteral("Look up"), QStringLiteral("https://example.org/"));
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->CurrentTextColour(), kLink);
    QTest::mouseMove(&window, QPoint(300, 80));  // a move only counts when the mouse really moves
    QTest::mouseMove(link, QPoint(3, 3));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->CurrentTextColour(), kHover);
    // The palette must change too, since the label is painted from it and not from
    // CurrentTextColour().
    EXPECT_EQ(link->palette().color(QPalette::WindowText), kHover);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->CurrentTextColour(), kLink);

    link->SetUnderline(0);
    // The mouse goes to a new point because a repeated position would not count as a move. Under
    // mode 0 even a real hover leaves the font alone.
    QTest::mouseMove(link, QPoint(5, 4));
    EXPECT_FALSE(link->font().underline());
}

TEST_F(HyperlinkStaticTest, ClickOpensTheEncodedAddressAndMarksTheLinkVisited) {
    CHyperlinkStatic* link = addLink(QStringLiteral("NPI lookup"),
                                     QStringLiteral("https://example.org/search?last=O'Brien&first=Ann Marie"));
    click(link);
    const QStringList arguments = opener.waitForArguments();
    ASSERT_EQ(arguments.size(), 1);
    // Only the space is encoded, as %20. The apostrophe and the ampersand arrive unchanged, and
    // the whole address is one argument, not split at the space.
    EXPECT_EQ(arguments[0], QStringLiteral("https://example.org/search?last=O'Brien&first=Ann%20Marie"));
    EXPECT_EQ(link->CurrentTextColour(), kVisited);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HyperlinkStaticTest, AddressesOtherThanWebPagesAreRefusedWithTheMessage) {
    for (const char* target : {"file:///etc/passwd", "javascript:alert(1)", "-oProxyCommand=x", "www.example.org"}) {
        CHyperlinkStatic* link = addLink(QStringLiteral("link"), QString::fromLatin1(target));
        click(link);
        EXPECT_EQ(link->CurrentTextColour(), kLink) << target;
    }
    EXPECT_FALSE(opener.ran());
    const std::vector<qv::Message> shown = messages.shown();
    // The size is asserted before shown[0] is read. Four targets give four messages, one for each
    // click.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Unable to open hyperlink:\n\nThe operating system denied\naccess to the specified file.");
    EXPECT_EQ(shown[0].icon, qv::MessageIcon::Warning);
}

// The colour changes only after the opener has started. A failed start shows one message and
// leaves the link as it was, so it can be clicked again.
TEST_F(HyperlinkStaticTest, OpenerThatCannotStartLeavesTheLinkUnvisited) {
    opener.breakOpener();
    CHyperlinkStatic* link = addLink(QStringLiteral("link"), QStringLiteral("https://example.org/"));
    click(link);
    EXPECT_EQ(link->CurrentTextColour(), kLink);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open hyperlink:\n\nThere is no application "
                                                         "associated\nwith the given filename extension."});
}

// These functions are static and need no widget. An unknown code is put into the text as a number,
// and opening an empty address returns 2, the code whose text says that the file was not found.
TEST(HyperlinkStatic, ErrorTextsOfTheOpenResults) {
    EXPECT_EQ(CHyperlinkStatic::ErrorText(26), QStringLiteral("A sharing violation occurred. "));
    EXPECT_EQ(CHyperlinkStatic::ErrorText(2), QStringLiteral("The specified file was not found."));
    EXPECT_EQ(CHyperlinkStatic::ErrorText(99), QStringLiteral("Unknown Error (99) occurred."));
    EXPECT_EQ(CHyperlinkStatic::OpenLink(QString()), 2);
}

}  // namespace
