// The line against a fake modem on a pseudo-terminal: settings text, opening, dialling,
// waiting, hanging up, the connection state and lrzsz transfers both ways.
#include "platform/comm/Comm.h"
#include "platform/comm/testing/FakeModem.h"

#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv::comm {
namespace {

using test::BoardStep;
using test::FakeClock;
using test::FakeModem;
using test::FakeTransfer;

using Board = std::vector<BoardStep>;

// The defaults let a plain dialogue step be written with two texts; only a step in which the far
// end sends a file needs the last two.
BoardStep step(std::string expect, std::string say, FakeTransfer transfer = FakeTransfer::None,
               std::string fileName = {}, std::string fileBytes = {}) {
    return {std::move(expect), std::move(say), transfer, std::move(fileName), std::move(fileBytes)};
}

struct SettingsCase {
    const char* text;
    bool valid;
    const char* stored;   // the text written back, when valid
};

class ParseSettings : public ::testing::TestWithParam<SettingsCase> {};

// A valid text is compared after parsing and writing it back, so the expected value is the normal
// form and not the input. A refused text must be quoted in its error.
TEST_P(ParseSettings, ReadsOurConfigText) {
    const ParsedSettings parsed = parseLineSettings(GetParam().text);
    ASSERT_EQ(parsed.settings.has_value(), GetParam().valid) << parsed.error;
    if (parsed.settings) {
        EXPECT_EQ(lineSettingsText(*parsed.settings), GetParam().stored);
        EXPECT_TRUE(parsed.error.empty());
    } else {
        EXPECT_NE(parsed.error.find(GetParam().text), std::string::npos);
    }
}

// The second row shows the tolerance: blanks around fields are dropped, "e" becomes "E" and
// "Software" becomes "software". The refused rows with five fields each break one of them, in
// order: speed, data bits, parity, stop bits, flow. The last two have too few fields.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSettings,
    ::testing::Values(SettingsCase{"", true, "57600,8,N,1,hardware"},
                      SettingsCase{" 9600, 7 ,e,2,Software ", true, "9600,7,E,2,software"},
                      SettingsCase{"115200,8,o,1,NONE", true, "115200,8,O,1,none"},
                      SettingsCase{"9601,8,N,1,none", false, ""}, SettingsCase{"9600,9,N,1,none", false, ""},
                      SettingsCase{"9600,8,X,1,none", false, ""}, SettingsCase{"9600,8,N,3,none", false, ""},
                      SettingsCase{"9600,8,N,1,xon", false, ""}, SettingsCase{"9600,8,N,1", false, ""},
                      SettingsCase{"fast", false, ""}));

TEST(SerialPortOpen, SaysWhyAPortCannotBeUsed) {
    qv::test::TempFolder folder;
    const auto plain = folder.write("not-a-port", "x");
    FakeModem modem;
    SerialPort first;
    // Held open through the loop below, so that the modem's port is busy. The lock belongs to each
    // separate open, so a second SerialPort is refused even within this one process.
    ASSERT_EQ(first.open(modem.port(), {}), "");
    struct Case {
        std::filesystem::path path;
        const char* says;
    };
    // The cases stop open() at different points: the system's open, the isatty check, the lock and
    // the empty path.
    for (const Case& c : {Case{folder / "missing-port", "could not be opened"},
                          Case{plain, "is not a communication port"}, Case{modem.port(), "in use by another program"},
                          Case{"", "No communication port is set"}}) {
        SerialPort port;
        const std::string why = port.open(c.path, {});
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_FALSE(port.isOpen());
    }
    // Closing gives up the lock, which is what lets the next open succeed.
    first.close();
    SerialPort again;
    EXPECT_EQ(again.open(modem.port(), {}), "") << "a closed port is free again";
    EXPECT_EQ(again.carrierDetect(), std::nullopt) << "a pseudo-terminal has no modem lines";
}

// A line on a fake modem with the test's clock.
struct Line {
    // The modem is attached before Open, so that it gets its turn in any wait Comm makes on the
    // clock. A constructor cannot use ASSERT_EQ to stop a test, hence the exception.
    explicit Line(std::vector<BoardStep> board = {}, std::string dialResult = "CONNECT 28800")
        : modem(std::move(board), std::move(dialResult)), comm(clock) {
        modem.attach(clock);
        const std::string why = comm.Open(modem.port(), {});
        if (!why.empty()) throw std::runtime_error(why);
    }
    // The order matters: members are built from top to bottom and comm needs the clock. They are
    // destroyed in reverse, so comm goes while the modem and the clock still exist.
    FakeClock clock;
    FakeModem modem;
    Comm comm;
};

struct DialCase {
    const char* result;   // the modem's answer; "" none at all
    bool connects;
};

class Dialling : public ::testing::TestWithParam<DialCase> {};

// The number must reach the modem exactly as given, with its blanks and brackets.
TEST_P(Dialling, ConnectsOnlyOnConnect) {
    Line line({}, GetParam().result);
    EXPECT_EQ(line.comm.Dial("1 (317) 555-0100"), GetParam().connects);
    EXPECT_EQ(line.modem.dialled(), std::vector<std::string>{"1 (317) 555-0100"});
    EXPECT_EQ(line.comm.ConnectionState(), GetParam().connects ? "Connected" : "Disconnected");
    // A silent modem leaves only the time-out to end the call. It passes in fake time, so the test
    // does not really wait that long.
    if (*GetParam().result == '\0') {
        EXPECT_GE(line.clock.now().count(), Comm::DialTimeout);
    }
}

INSTANTIATE_TEST_SUITE_P(Results, Dialling,
                         ::testing::Values(DialCase{"CONNECT 28800", true}, DialCase{"CONNECT", true},
                                           DialCase{"BUSY", false}, DialCase{"NO CARRIER", false},
                                           DialCase{"NO DIALTONE", false}, DialCase{"ERROR", false},
                                           DialCase{"", false}));

// The modem ends a command at a carriage return, so "5550100\rATZ" would arrive as a dial command
// followed by ATZ. The empty dialled() shows that the refusal comes before anything is dialled.
// The parameterised tests run as Results/Dialling, so this plain test can share the name.
TEST(Dialling, RefusesANumberThatCarriesOtherCommands) {
    for (const char* number : {"5550100\rATZ", "555;ATH", "", "5550100\n"}) {
        Line line;
        EXPECT_FALSE(line.comm.Dial(number)) << number;
        EXPECT_TRUE(line.modem.dialled().empty());
    }
}

TEST(WaitFor, ReturnsTheFirstTextToArriveOrNothingAtTheTimeOut) {
    // The first step has no expect text and plays as soon as the modem connects; the second waits
    // for "ann\r".
    Line line(Board{step("", "Welcome\r\nlogin: "), step("ann\r", "password: ")});
    ASSERT_TRUE(line.comm.Dial("5550100"));
    // "password:" is listed first, but the board has not sent it yet, so the order of the list
    // does not decide.
    EXPECT_EQ(line.comm.WaitFor({"password:", "login:"}), "login:");
    line.comm.Send("ann\r");
    line.comm.Timeout(7000);
    EXPECT_EQ(line.comm.WaitFor({"login:", "password:"}), "password:");
    const auto before = line.clock.now();
    EXPECT_EQ(line.comm.WaitFor({"AECN: START"}), "");
    // Fake time moves only while the line is idle, by whole slices, so the wait can be checked to
    // the exact millisecond.
    EXPECT_EQ((line.clock.now() - before).count(), 7000);
    // heard() also holds the modem commands sent before, so only the last four characters are
    // compared.
    EXPECT_EQ(line.modem.heard().substr(line.modem.heard().size() - 4), "ann\r");
}

TEST(WaitFor, LooksForTenTextsAtMostAndSkipsEmptyOnes) {
    Line line(Board{step("", "eleven")});
    ASSERT_TRUE(line.comm.Dial("5550100"));
    line.comm.Timeout(1000);
    // Ten empty texts fill places 0 to 9 and push "eleven" to place 10, beyond the limit. Moved to
    // place 9, the last one looked at, it is found. The board says it only once, so the wait that
    // failed must not have thrown it away.
    std::vector<std::string> texts(10, "");
    texts.push_back("eleven");
    EXPECT_EQ(line.comm.WaitFor(texts), "");
    texts[9] = "eleven";
    EXPECT_EQ(line.comm.WaitFor(texts), "eleven");
}

TEST(WaitFor, TextBeforeASendIsNoAnswerToIt) {
    Line line(Board{step("", "N"), step("/SLRON", "Y")});
    ASSERT_TRUE(line.comm.Dial("5550100"));
    // The far end acts only while the near end waits. The pause lets "N" arrive before the send;
    // without it, nothing would be there to discard.
    line.comm.Pause(100);
    line.comm.Send("/SLRON\r");
    // "N" is listed first and did arrive, yet only text that came after the send may match.
    EXPECT_EQ(line.comm.WaitFor({"N", "Y"}), "Y");
}

TEST(ConnectionState, FollowsNoCarrierAndADroppedLine) {
    {
        // The board says "NO CAR" on connecting and "RIER" only after it hears "x". Half a result
        // code must not count as a disconnection, but the half already read must be remembered.
        Line line(Board{step("", "bye\r\nNO CAR"), step("x", "RIER\r\n")});
        ASSERT_TRUE(line.comm.Dial("5550100"));
        EXPECT_EQ(line.comm.ConnectionState(), "Connected");
        line.comm.Send("x");
        line.comm.Pause(200);
        EXPECT_EQ(line.comm.ConnectionState(), "Disconnected") << "a result code split over two reads";
    }
    {
        // DropLine closes the modem's end of the pseudo-terminal, so the near end sees a hang-up
        // and no result code.
        Line line(Board{step("bye\r", "", FakeTransfer::DropLine)});
        ASSERT_TRUE(line.comm.Dial("5550100"));
        line.comm.Send("bye\r");
        line.comm.Pause(100);
        EXPECT_EQ(line.comm.ConnectionState(), "Disconnected");
        EXPECT_EQ(line.comm.WaitFor({"login:"}), "") << "no waiting on a dropped line";
    }
}

// Without modem lines DTR cannot be dropped, which leaves "+++" and then ATH. The fake modem
// treats what it hears while connected as board input until the escape arrives, so
// hungUpByNearEnd() proves that both came, in that order.
TEST(HangUp, UsesTheEscapeAndAthWhereThereIsNoDtr) {
    Line line;
    ASSERT_TRUE(line.comm.Dial("5550100"));
    EXPECT_TRUE(line.comm.HangUp());
    EXPECT_TRUE(line.modem.hungUpByNearEnd());
    EXPECT_FALSE(line.modem.connected());
    EXPECT_EQ(line.comm.ConnectionState(), "Disconnected");
}

TEST(Cancel, EndsWaitsAndPausesAtOnce) {
    Line line;
    ASSERT_TRUE(line.comm.Dial("5550100"));
    line.comm.cancel();
    line.comm.Timeout(30000);
    EXPECT_EQ(line.comm.WaitFor({"never"}), "");
    line.comm.Pause(30000);
    // The time-out and the pause ask for 60000 ms together; staying under 1000 shows that neither
    // ran. The refused Dial below shows that a cancel stays in force for later calls.
    EXPECT_LT(line.clock.now().count(), 1000);
    EXPECT_FALSE(line.comm.Dial("5550100"));
}

struct TransferCase {
    const char* name;
    int protocol;
    FakeTransfer farEnd;
};

class Transfers : public ::testing::TestWithParam<TransferCase> {};

TEST_P(Transfers, SendAFileThroughLrzsz) {
    qv::test::TempFolder folder;
    const std::string bytes = "ISA*00*claims\r\n" + std::string(3000, 'x') + "\r\n";
    const auto file = folder.write("claims.txt", bytes);
    // The second step has no expect text, so its transfer starts only when the near end waits for
    // its own transfer program. The third plays once both programs have ended.
    Line line(Board{step("", "ready\r\n"), step("", "", GetParam().farEnd), step("", "RECEIVED CLAIMS\r\n")});
    ASSERT_TRUE(line.comm.Dial("5550100"));
    ASSERT_EQ(line.comm.WaitFor({"ready"}), "ready");
    line.comm.Protocol(GetParam().protocol);
    EXPECT_EQ(line.comm.SendFile(file), TransferDone);
    EXPECT_EQ(line.comm.WaitFor({"RECEIVED CLAIMS"}), "RECEIVED CLAIMS");
    ASSERT_EQ(line.modem.received().size(), 1u);
    const std::string got = line.modem.received()[0].bytes;
    // Z-modem carries the file's name and exact length, so both can be compared. X-modem carries
    // neither.
    if (GetParam().protocol == ProtocolZmodem) {
        EXPECT_EQ(line.modem.received()[0].name, "claims.txt");
        EXPECT_EQ(got, bytes);
    } else {
        // X-modem fills the last block up to 128 bytes with Ctrl-Z.
        EXPECT_EQ(got.substr(0, bytes.size()), bytes);
        // The 3017 bytes sent need 24 blocks of 128, which makes 3072 with 55 bytes of filling.
        EXPECT_EQ(got.size() % 128, 0u);
    }
}

TEST_P(Transfers, ReceiveAFileIntoTheGivenFolder) {
    qv::test::TempFolder folder;
    // The parameter's farEnd is the receiving side for the send test, so the sending kind is
    // chosen from the protocol here.
    const FakeTransfer send =
        GetParam().protocol == ProtocolZmodem ? FakeTransfer::SendZmodem : FakeTransfer::SendXmodem;
    Line line(Board{step("", "AECN: SENDING REPORT/MAIL\r\n"), step("", "", send, "report.txt", "REPORT LINE 1\r\n")});
    ASSERT_TRUE(line.comm.Dial("5550100"));
    ASSERT_FALSE(line.comm.WaitFor({"AECN: SENDING REPORT/MAIL"}).empty());
    line.comm.Protocol(GetParam().protocol);
    const ReceiveOutcome outcome = line.comm.ReceiveFile(folder.path());
    EXPECT_EQ(outcome.status, TransferDone);
    ASSERT_EQ(outcome.files.size(), 1u);
    // X-modem sends no name, so the near end has to supply one.
    EXPECT_EQ(outcome.files[0].filename(), GetParam().protocol == ProtocolZmodem ? "report.txt" : "UNTITLED");
    // Only the 15 characters of the report are compared, because X-modem may leave filling after
    // them.
    EXPECT_EQ(qv::test::readFileBytes(outcome.files[0]).substr(0, 15), "REPORT LINE 1\r\n");
}

// The last argument names the tests after the protocol instead of by number.
INSTANTIATE_TEST_SUITE_P(Protocols, Transfers,
                         ::testing::Values(TransferCase{"Zmodem", ProtocolZmodem, FakeTransfer::ReceiveZmodem},
                                           TransferCase{"Xmodem", ProtocolXmodem, FakeTransfer::ReceiveXmodem}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Transfers, ALineDroppedAtTheTransferFails) {
    qv::test::TempFolder folder;
    const auto file = folder.write("claims.txt", std::string(50000, 'c'));
    // The Z-modem sender starts with "rz\r": the line drops as the transfer begins.
    Line line(Board{step("rz\r", "", FakeTransfer::DropLine)});
    ASSERT_TRUE(line.comm.Dial("5550100"));
    line.comm.Protocol(ProtocolZmodem);
    const int status = line.comm.SendFile(file);
    // The exact status is left open; it must only be neither success nor a cancellation by the
    // user.
    EXPECT_NE(status, TransferDone);
    EXPECT_NE(status, TransferCancelled);
    // The line is still down from the failed send, so receiving must fail as well.
    EXPECT_EQ(line.comm.ReceiveFile(folder / "nothing").status, TransferFailed);
}

// No call is dialled first: the missing file must give a failure even without a connection.
TEST(Transfers, AMissingFileIsNotSent) {
    Line line;
    EXPECT_EQ(line.comm.SendFile("/nonexistent/claims.txt"), TransferFailed);
}

}  // namespace
}  // namespace qv::comm
