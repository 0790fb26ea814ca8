/*
 * Drives the terminal window against a scripted modem, from the bytes it draws to the files it
 * receives, sends, prints and hands on. A test lists what the board expects and says;
 * TerminalDlgTest::open then puts the modem on the test's clock, writes its port to the profile
 * and builds a window whose choices of file, printer and setup come from the fixture. Commands are
 * then triggered by id, and pauses on the session let the traffic run. The last tests start whole
 * dial-up calls, which open and remove a terminal window by themselves. In both ways the port must
 * be in the profile before anything dials.
 */
#include "quorvia/edi/ui/TerminalDlg.h"

#include "EdiDialogFixture.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/edi/ui/tests/TerminalWatch.h"

#include "platform/comm/LineSettings.h"
#include "platform/comm/testing/FakeModem.h"
#include "platform/shell/tests/ScriptFolder.h"
#include "quorvia/base/Profile.h"
#include "quorvia/edi/ui/TerminalScreen.h"
#include "quorvia/edi/ui/TerminalSetupDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using qv::comm::test::BoardStep;
using qv::comm::test::FakeClock;
using qv::comm::test::FakeModem;
using qv::comm::test::FakeTransfer;

// The values fill BoardStep by position, so their order here must match its members. An empty
// expect is used where the board speaks unasked, as with a greeting, while "rz\r" is a text it
// waits for.
BoardStep step(std::string expect, std::string say, FakeTransfer transfer = FakeTransfer::None,
               std::string fileName = {}, std::string fileBytes = {}) {
    return {std::move(expect), std::move(say), transfer, std::move(fileName), std::move(fileBytes)};
}

struct ScreenCase {
    const char* name;
    int emulation;
    const char* bytes;
    const char* shown;
};

class TerminalScreenText : public ::testing::TestWithParam<ScreenCase> {};

// The emulation is set before the bytes are fed, because it decides how they are read.
TEST_P(TerminalScreenText, ShowsTheLineAsTheEmulationDraws) {
    CTerminalScreen screen;
    screen.setEmulation(GetParam().emulation);
    screen.feed(GetParam().bytes);
    EXPECT_EQ(screen.text(), GetParam().shown);
}

// In the first case the cursor goes to row 1, column 3, counted from 1, where X replaces the first
// l of Hello; it then goes to row 2, column 4, and the rest of World is erased, leaving Wor. ESC(0
// switches to line drawing, so l, q and k become a corner, a bar and a corner. In the PC ANSI
// cases bytes from 0x80 are code page 437. The text after \x9c is a separate literal because the 5
// would otherwise be read as part of the hex number. Without emulation, control characters vanish
// but the rest of a sequence stays.
INSTANTIATE_TEST_SUITE_P(
    Emulations, TerminalScreenText,
    ::testing::Values(
        ScreenCase{"Vt100CursorAndErase", CTerminalScreen::Vt100, "Hello\r\nWorld\x1b[1;3HX\x1b[2;4H\x1b[K", "HeXlo\r\nWor"},
        ScreenCase{"Vt100ClearScreen", CTerminalScreen::Vt100, "old text\x1b[2J\x1b[HNew", "New"},
        ScreenCase{"Vt100AttributesAreNotText", CTerminalScreen::Vt100, "\x1b[1;7mBold\x1b[0m plain", "Bold plain"},
        ScreenCase{"Vt100LineDrawing", CTerminalScreen::Vt100, "\x1b(0lqk\x1b(B", "\u250c\u2500\u2510"},
        ScreenCase{"PcAnsiBoxGlyphs", CTerminalScreen::PcAnsi, "\xc9\xcd\xbb\r\n\xba\xb0\xba\r\n\xc8\xcd\xbc",
                   "\u2554\u2550\u2557\r\n\u2551\u2591\u2551\r\n\u255a\u2550\u255d"},
        ScreenCase{"PcAnsiColoursAndLetters", CTerminalScreen::PcAnsi, "\x1b[1;33;44m\x82t\x82\x1b[0m \x9c" "5",
                   "\u00e9t\u00e9 \u00a35"},
        ScreenCase{"NoEmulationShowsSequencesAsText", CTerminalScreen::NoEmulation, "\x1b[2JA\x01\r\nB", "[2JA\r\nB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tests both ends of the upper half and one byte inside it. 0x7F is a control character in ASCII,
// but code page 437 draws a small house for it.
TEST(Cp437, UpperHalfAndDeleteHaveGlyphsAsciiStaysItself) {
    EXPECT_EQ(Cp437Glyph('A'), U'A');
    EXPECT_EQ(Cp437Glyph(0x7F), U'\u2302');
    EXPECT_EQ(Cp437Glyph(0x80), U'\u00c7');
    EXPECT_EQ(Cp437Glyph(0xDB), U'\u2588');
    EXPECT_EQ(Cp437Glyph(0xFF), U'\u00a0');
}

class TerminalDlgTest : public editest::EdiDialogTest {
protected:
    void SetUp() override {
        EdiDialogTest::SetUp();
        // No phone number is stored, so a test that wants Connect to dial must call SetPhoneNumber
        // first. An empty Config leaves the line settings at their default.
        WriteProfileString("Terminal", "Config", "");
        WriteProfileString("Terminal", "PhoneNumber", "");
        WriteProfileInt("Terminal", "Emulation", CTerminalScreen::Vt100);
    }

    // A window on the fake modem's line; Setup and the print dialog answered by the test.
    std::unique_ptr<CTerminalDlg> open(FakeModem& modem, fs::path programFolder = {}) {
        // The modem is only borrowed. Tests declare it before the window, so that it is destroyed
        // after the window that uses its line.
        modem.attach(clock);
        WriteProfileString("Terminal", "Port", modem.port().string());
        CTerminalDlg::Hooks hooks;
        hooks.clock = &clock;
        // A test that names no folder gets the script folder, where it can place its own ediscope
        // program.
        hooks.programFolder = programFolder.empty() ? scripts.path() : programFolder;
        // Counts the call and returns false, as if the user had cancelled Setup.
        hooks.setup = [this] {
            ++setupsShown;
            return false;
        };
        // printer is read here, so a test must set it before calling open. printTarget and
        // fileToSend are read when their command runs, so those may be set afterwards.
        if (!printer) hooks.choosePrinter = [this] { return printTarget; };
        hooks.printer = printer;
        hooks.chooseFileToSend = [this] { return fileToSend; };
        return std::make_unique<CTerminalDlg>(nullptr, hooks);
    }
    static void trigger(CTerminalDlg& dialog, int id) {
        QAction* action = dialog.commandAction(id);
        ASSERT_NE(action, nullptr) << id;
        // Triggering a disabled action does nothing and reports nothing, so it is checked first. A
        // failed assertion leaves only this helper.
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    // Files in the database folder other than the database.
    std::vector<std::string> receivedNames() const {
        std::vector<std::string> names;
        // Looks at the folder itself and not at folders inside it. path() is the database file, so
        // its parent is where received files are expected.
        for (const auto& entry : fs::directory_iterator(path().parent_path())) {
            if (entry.path() != path() && entry.is_regular_file()) names.push_back(entry.path().filename().string());
        }
        return names;
    }

    FakeClock clock;
    qv::testing::ScriptFolder scripts;
    int setupsShown = 0;
    // Left empty, it acts as a print dialog that the user cancelled.
    std::optional<CTerminalDlg::PrintTarget> printTarget;
    QPrinter* printer = nullptr;   // the system's print dialog on this printer instead of printTarget
    std::string fileToSend;
};

TEST_F(TerminalDlgTest, ConnectShowsTheBoardAndTypedKeysGoDownTheLine) {
    // Replaces the VT100 that SetUp stored, and must come before open, since the window takes its
    // emulation from the profile.
    WriteProfileInt("Terminal", "Emulation", CTerminalScreen::PcAnsi);
    FakeModem modem({step("", "\x1b[2J\x1b[H\xc9\xcd\xbb Welcome\r\nName? ")});
    auto dialog = open(modem);
    EXPECT_TRUE(dialog->commandAction(CTerminalDlg::ID_PC_ANSI)->isChecked());
    EXPECT_FALSE(dialog->commandAction(CTerminalDlg::ID_HANG_UP)->isEnabled());
    dialog->SetPhoneNumber("5550100");
    trigger(*dialog, CTerminalDlg::ID_CONNECT);
    EXPECT_EQ(modem.dialled(), std::vector<std::string>{"5550100"});
    EXPECT_EQ(setupsShown, 0);
    // Gives the session time to read the greeting from the line before the screen is examined.
    dialog->session().comm().Pause(100);
    // The board sent a blank after the question mark. The screen's text leaves out blanks at the
    // end of a line.
    EXPECT_EQ(dialog->screen()->text(), "\u2554\u2550\u2557 Welcome\r\nName?");
    EXPECT_TRUE(dialog->commandAction(CTerminalDlg::ID_HANG_UP)->isEnabled());
    EXPECT_FALSE(dialog->commandAction(CTerminalDlg::ID_CONNECT)->isEnabled());

    QTest::keyClicks(dialog->screen(), "Ann");
    QTest::keyClick(dialog->screen(), Qt::Key_Return);
    QTest::keyClick(dialog->screen(), Qt::Key_Up);
    // Ctrl+C must go to the board as a control character and not act as a copy command.
    QTest::keyClick(dialog->screen(), Qt::Key_C, Qt::ControlModifier);
    dialog->session().comm().Pause(100);
    const std::string heard = modem.heard();
    // Return is sent as a carriage return, the Up key as ESC [ A and Ctrl+C as byte 3, in the
    // order typed and with nothing between them.
    EXPECT_NE(heard.find("Ann\r\x1b[A\x03"), std::string::npos) << heard;

    trigger(*dialog, CTerminalDlg::ID_HANG_UP);
    EXPECT_TRUE(modem.hungUpByNearEnd());
    EXPECT_TRUE(dialog->commandAction(CTerminalDlg::ID_CONNECT)->isEnabled());
}

// The setup hook returns false, so no number is supplied and the command must end without
// dialling.
TEST_F(TerminalDlgTest, ConnectWithoutANumberRunsSetupFirst) {
    FakeModem modem;
    auto dialog = open(modem);
    trigger(*dialog, CTerminalDlg::ID_CONNECT);
    EXPECT_EQ(setupsShown, 1);
    EXPECT_TRUE(modem.dialled().empty());
}

TEST_F(TerminalDlgTest, SetupStoresPortLineAndNumberButRefusesLineSettingsItCannotRead) {
    WriteProfileString("Terminal", "Port", "/dev/ttyS0");
    WriteProfileString("Terminal", "Config", "");
    CTerminalSetupDlg setup;
    auto* config = control<QLineEdit>(&setup, CTerminalSetupDlg::IDC_CONFIG);
    EXPECT_EQ(config->text(), "57600,8,N,1,hardware");
    EXPECT_EQ(control<QComboBox>(&setup, CTerminalSetupDlg::IDC_PORT)->currentText(), "/dev/ttyS0");
    control<QComboBox>(&setup, CTerminalSetupDlg::IDC_PORT)->setEditText("/dev/ttyUSB1");
    control<QLineEdit>(&setup, CTerminalSetupDlg::IDC_NUMBER)->setText("1-555-0100");
    // Nine data bits are outside the range that the message names, so this text must be refused.
    config->setText("57600,9,N,1,none");
    setup.accept();
    EXPECT_EQ(setup.result(), QDialog::Rejected);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("data bits are 5 to 8."), std::string::npos) << texts()[0];
    // The port typed above was acceptable in itself, yet it is not stored: one unreadable setting
    // keeps the whole form out of the profile.
    EXPECT_EQ(GetProfileString("Terminal", "Port"), "/dev/ttyS0");
    config->setText("9600,7,e,1,software");
    setup.accept();
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    EXPECT_EQ(GetProfileString("Terminal", "Port"), "/dev/ttyUSB1");
    EXPECT_EQ(GetProfileString("Terminal", "PhoneNumber"), "1-555-0100");
    // The typed text had a small e. What is stored is the settings written out again in their
    // standard form, so the expected value is built by the same two functions.
    EXPECT_EQ(GetProfileString("Terminal", "Config"), qv::comm::lineSettingsText(*qv::comm::parseLineSettings("9600,7,E,1,software").settings));
}

TEST_F(TerminalDlgTest, EmulationChoiceIsKeptAndChecked) {
    FakeModem modem;
    auto dialog = open(modem);
    // SetUp starts the window on VT100, so with VT100 last each trigger is a real change of
    // emulation.
    const std::pair<int, int> choices[] = {{CTerminalDlg::ID_NO_EMULATION, CTerminalScreen::NoEmulation},
                                           {CTerminalDlg::ID_PC_ANSI, CTerminalScreen::PcAnsi},
                                           {CTerminalDlg::ID_VT100, CTerminalScreen::Vt100}};
    for (const auto& [id, emulation] : choices) {
        trigger(*dialog, id);
        EXPECT_EQ(GetProfileInt("Terminal", "Emulation", -1), emulation);
        EXPECT_EQ(dialog->screen()->emulation(), emulation);
        // Exactly the chosen command may be checked after each change, so the other two are looked
        // at as well.
        for (const auto& [other, unused] : choices) {
            EXPECT_EQ(dialog->commandAction(other)->isChecked(), other == id) << id << " " << other;
        }
    }
}

TEST_F(TerminalDlgTest, AReceivedUntitledFileIsNamedKeptAndPutOnTheClipboard) {
    // The second step sends the file as soon as the board gets to it, without waiting for any text
    // from this end.
    FakeModem modem({step("", "Ready\r\n"), step("", "", FakeTransfer::SendZmodem, "untitled.dat", "REPORT 1\r\n")});
    auto dialog = open(modem);
    dialog->SetPhoneNumber("5550100");
    trigger(*dialog, CTerminalDlg::ID_CONNECT);
    trigger(*dialog, CTerminalDlg::ID_RECEIVE_FILE);
    const std::vector<std::string> names = receivedNames();
    ASSERT_EQ(names.size(), 1u);
    const std::string& name = names.front();
    // The name grows from 12 characters to 30: the name that was sent, 14 characters that keep it
    // apart from other files, and .txt at the end.
    ASSERT_EQ(name.size(), std::string("untitled.dat").size() + 14 + 4) << name;
    EXPECT_EQ(name.substr(0, 12), "untitled.dat");
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    const fs::path kept = path().parent_path() / name;
    // Compared as bytes, so a changed line ending would be noticed.
    EXPECT_EQ(qv::test::readFileBytes(kept), "REPORT 1\r\n");
    EXPECT_EQ(dialog->session().GetLastReceivedFile(), kept.string());
    EXPECT_EQ(dialog->session().receivedFiles(), std::vector<std::string>{kept.string()});
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kept.string());
}

TEST_F(TerminalDlgTest, SendingAFileLeavesTheClipboardAndTheReceivedListAlone) {
    // A ZMODEM sender opens with "rz" and a carriage return, which is the text this step waits for
    // before it takes the file.
    FakeModem modem({step("rz\r", "", FakeTransfer::ReceiveZmodem)});
    auto dialog = open(modem);
    // A known text is put on the clipboard first, so that leaving it alone can be told from
    // clearing it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    fileToSend = scripts.write("claims.txt", "CLAIMS").string();
    dialog->SetPhoneNumber("5550100");
    trigger(*dialog, CTerminalDlg::ID_CONNECT);
    trigger(*dialog, CTerminalDlg::ID_SEND_FILE);
    dialog->session().comm().Pause(100);
    ASSERT_EQ(modem.received().size(), 1u);
    EXPECT_EQ(modem.received().front().bytes, "CLAIMS");
    EXPECT_TRUE(dialog->session().receivedFiles().empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(TerminalDlgTest, PrintScreenSendsTheScreenTextOrNothingOnCancel) {
    FakeModem modem;
    auto dialog = open(modem);
    dialog->screen()->feed("\x1b[2J\x1b[HAUDIT\r\n  line 2");
    const fs::path output = scripts / "screen.prn";
    // printTarget is still empty, so this first attempt is the cancelled one and must leave no
    // file.
    trigger(*dialog, CTerminalDlg::ID_PRINT_SCREEN);
    EXPECT_FALSE(fs::exists(output));
    printTarget = CTerminalDlg::PrintTarget{"Office Laser", output.string()};
    trigger(*dialog, CTerminalDlg::ID_PRINT_SCREEN);
    // The screen goes out as plain text: the blanks at the start of the second line are kept, and
    // no line end is added after the last.
    EXPECT_EQ(qv::test::readFileBytes(output), "AUDIT\r\n  line 2");
    EXPECT_TRUE(texts().empty());
}

// The program's printer printed into a file before: the screen goes into a fresh file beside it.
TEST_F(TerminalDlgTest, PrintScreenIntoAFileIsOfferedAFreshFileBesideTheLast) {
    const fs::path earlier = scripts / "Claim Forms.pdf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything else looks at it.
    std::ofstream(earlier, std::ios::binary) << "earlier";
    QPrinter program;
    program.setOutputFormat(QPrinter::PdfFormat);
    program.setOutputFileName(QString::fromStdString(earlier.string()));
    printer = &program;
    FakeModem modem;
    auto dialog = open(modem);
    dialog->screen()->feed("\x1b[2J\x1b[HAUDIT");
    // The print dialog is modal and holds up the trigger below until it closes. The timer must
    // therefore be set beforehand; it fires inside the dialog's own event loop and accepts what is
    // offered.
    QTimer::singleShot(0, [] {
        if (auto* chooser = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) chooser->accept();
    });
    trigger(*dialog, CTerminalDlg::ID_PRINT_SCREEN);
    const fs::path fresh = scripts / ("Terminal Screen " + QDate::currentDate().toString(Qt::ISODate).toStdString() + ".pdf");
    EXPECT_EQ(qv::test::readFileBytes(fresh), "AUDIT");
    // The printer was still set to this file when the command ran, so its old content shows that
    // the output was directed elsewhere.
    EXPECT_EQ(qv::test::readFileBytes(earlier), "earlier");
    EXPECT_TRUE(texts().empty());
}

TEST_F(TerminalDlgTest, ClosingOffersReceivedFilesToTheAnalyzerButNotPrintact) {
    scripts.argumentRecorder("ediscope", "analyzed.txt");
    FakeModem modem;
    auto dialog = open(modem);
    const std::string report = (path().parent_path() / "R1.txt").string();
    // The list is filled directly, without a transfer. The PRINTACT file comes first, to show that
    // it is skipped and does not end the offer.
    dialog->session().receivedFiles() = {(path().parent_path() / "DAY.PRINTACT").string(), report};
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    trigger(*dialog, CTerminalDlg::ID_EXIT);
    EXPECT_EQ(texts(), std::vector<std::string>{"The following file has been download successfully.\n\n" + report +
                                                "\n\nDo you want to analyze the file with Quorvia's EDI Analyzer?"});
    // The analyzer runs as a process of its own, so its output has to be waited for.
    ASSERT_TRUE(scripts.waitFor("analyzed.txt"));
    EXPECT_EQ(scripts.lines("analyzed.txt"), std::vector<std::string>{report});
    EXPECT_TRUE(dialog->session().receivedFiles().empty());
}

TEST_F(TerminalDlgTest, AnAnalyzerThatCannotStartHandsTheFileToTheDesktopViewer) {
    // Names the program to use as the desktop viewer for the length of this test; here it is a
    // script that records the file it is given.
    qv::testing::ScopedEnvironment opener("QV_DESKTOP_OPEN", scripts.argumentRecorder("opener", "opened.txt").string());
    FakeModem modem;
    // This folder does not exist, so the analyzer cannot be found there and its start fails.
    auto dialog = open(modem, scripts / "no-program-here");
    const std::string report = (path().parent_path() / "R1.txt").string();
    dialog->session().receivedFiles() = {report};
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    // Closing the window itself must lead to the same offer as the Exit command.
    dialog->close();
    // The first message is the offer to analyze, and the second tells of the failed start.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[1], "There was an error opening the ediscope.  The file will be opened with Notepad.");
    ASSERT_TRUE(scripts.waitFor("opened.txt"));
    EXPECT_EQ(scripts.lines("opened.txt"), std::vector<std::string>{report});
}

TEST_F(TerminalDlgTest, ReportModeOpensTheReceivedFileInTheDesktopViewerAndOffersNothing) {
    qv::testing::ScopedEnvironment opener("QV_DESKTOP_OPEN", scripts.argumentRecorder("opener", "opened.txt").string());
    scripts.argumentRecorder("ediscope", "analyzed.txt");
    FakeModem modem({step("", "", FakeTransfer::SendZmodem, "REPORT.TXT", "R")});
    auto dialog = open(modem);
    // Set before the transfer, because in this mode the viewer opens as soon as the file is in and
    // not when the window closes.
    dialog->session().reportMode = true;
    dialog->SetPhoneNumber("5550100");
    trigger(*dialog, CTerminalDlg::ID_CONNECT);
    trigger(*dialog, CTerminalDlg::ID_RECEIVE_FILE);
    const std::string kept = (path().parent_path() / "REPORT.TXT").string();
    EXPECT_EQ(qv::test::readFileBytes(kept), "R");
    ASSERT_TRUE(scripts.waitFor("opened.txt"));
    EXPECT_EQ(scripts.lines("opened.txt"), std::vector<std::string>{kept});
    trigger(*dialog, CTerminalDlg::ID_EXIT);
    EXPECT_TRUE(texts().empty());
}



TEST_F(TerminalDlgTest, ClosingACallsWindowEndsTheCallsWaitAtOnce) {
    ASSERT_TRUE(WriteBbsLogin("IN BCBS 837", {"5550100", "ann", "pw"}));
    // This modem has no steps, so the login prompt never comes and the call is left waiting for
    // it.
    FakeModem modem;
    modem.attach(clock);
    WriteProfileString("Terminal", "Port", modem.port().string());
    QWidget opener;
    DialUpEnvironment environment;
    environment.clock = &clock;
    environment.databasePath = path();
    environment.programFolder = scripts.path();
    ShowCallsInTerminal(environment, &opener);
    // Runs whenever the call waits. It moves the modem on first, then closes the window once the
    // line is up and the window is showing, so the close falls in the middle of the wait.
    clock.onIdle = [&](bool nearEndWaitsOnLine) {
        modem.step(nearEndWaitsOnLine);
        const QList<CTerminalDlg*> windows = opener.findChildren<CTerminalDlg*>();
        if (modem.connected() && !windows.isEmpty() && windows.front()->isVisible()) windows.front()->close();
    };
    GetInBcbsReports(environment);
    // To the call, a closed window looks like a prompt that never came, and it reports just that.
    EXPECT_EQ(texts(), std::vector<std::string>{"Did not receive login prompt.  Please try again later."});
    // The login prompt's wait would have run ten seconds.
    EXPECT_LT(clock.now(), std::chrono::milliseconds(10000));
    EXPECT_TRUE(opener.findChildren<CTerminalDlg*>().isEmpty());
}

// A dial-up call shown in the terminal window: up while the call runs, with the board's text on
// its screen and its commands left to the call, and gone however the call ends.
struct CallCase {
    const char* name;
    std::vector<BoardStep> board;
    // A plain function pointer, so each row can name the call that it runs.
    void (*call)(const DialUpEnvironment&);
    bool throws;
    const char* told;
    const char* onScreen;
};

class CallWindow : public TerminalDlgTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallWindow, ShowsTheCallAndIsGoneWhenItEnds) {
    const CallCase& c = GetParam();
    // Logins for both boards are stored, since the rows call different ones and each looks up its
    // own name.
    ASSERT_TRUE(WriteBbsLogin("IN BCBS 837", {"5550100", "ann", "pw"}));
    ASSERT_TRUE(WriteBbsLogin("GA BCBS 837", {"5550100", "ANN01", "pw5"}));
    // SetUp stored VT100, so a checked PC ANSI command shows that the call's window took its
    // emulation from the profile.
    WriteProfileInt("Terminal", "Emulation", CTerminalScreen::PcAnsi);
    FakeModem modem(c.board);
    modem.attach(clock);
    WriteProfileString("Terminal", "Port", modem.port().string());
    QWidget opener;
    // The window is gone by the time the call returns, so its state has to be noted while the
    // call's message is being shown. This service does that in place of the fixture's recorder.
    auto watch = std::make_shared<editest::TerminalWatch>(&opener);
    watch->throwAtMessage = c.throws;
    qv::installMessageService(watch);
    DialUpEnvironment environment;
    environment.clock = &clock;
    environment.databasePath = path();
    environment.programFolder = scripts.path();
    ShowCallsInTerminal(environment, &opener);

    if (c.throws) {
        EXPECT_THROW(c.call(environment), std::runtime_error);
    } else {
        c.call(environment);
    }
    ASSERT_EQ(watch->seen.size(), 1u);
    const editest::TerminalWatch::Seen& seen = watch->seen.front();
    EXPECT_EQ(seen.message, c.told);
    EXPECT_EQ(seen.windows, 1);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.pcAnsiChecked);
    EXPECT_FALSE(seen.connectEnabled);
    EXPECT_NE(seen.screen.find(c.onScreen), std::string::npos) << seen.screen;
    // The pointer turns null when its window is destroyed. This must also hold in the throwing
    // case, where the exception passes through the call on its way out.
    EXPECT_TRUE(seen.window.isNull());
    EXPECT_TRUE(opener.findChildren<CTerminalDlg*>().isEmpty());
    // The window did not keep the call from dialling.
    EXPECT_EQ(modem.dialled().size(), 1u);
}

// Fails and Throws use the same board, which asks for a login and then falls silent, so the wait
// for the password prompt runs out in both. They differ only in whether showing the message
// throws.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallWindow,
    ::testing::Values(
        CallCase{"EndsWell", {step("", "GA GATEWAY READY\r\n"), step("ZMDD BCS20\r", "Z")}, GetGaBcbsReports, false,
                 "Report retrieval complete", "GA GATEWAY READY"},
        CallCase{"Fails", {step("", "Welcome to the board\r\nlogin: ")}, GetInBcbsReports, false,
                 "Did not receive password prompt.  Please try again later.", "Welcome to the board"},
        CallCase{"Throws", {step("", "Welcome to the board\r\nlogin: ")}, GetInBcbsReports, true,
                 "Did not receive password prompt.  Please try again later.", "Welcome to the board"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
