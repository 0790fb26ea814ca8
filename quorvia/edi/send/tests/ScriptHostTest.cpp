// The login-script host: a sandbox that reaches nothing but Comm, results read as 16 bits,
// errors and runaway scripts reported, and the shipped scripts.txt against a fake board.
#include "quorvia/edi/send/ScriptHost.h"

#include "platform/comm/testing/FakeModem.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using qv::comm::test::BoardStep;
using qv::comm::test::FakeClock;
using qv::comm::test::FakeModem;

// Runs small Lua scripts through a ScriptHost whose Comm sits on a fake modem and clock, then
// checks the result, the line traffic and the message shown. ScriptRig opens the port, swaps in a
// recording message service and writes the script to scripts.txt before a call, so several runs in
// one test share the host, its limits and the message history. A failed run comes back as -1,
// which a script can also return itself, so the failure tests read the last message as well.
class ScriptRig {
public:
    explicit ScriptRig(std::vector<BoardStep> board = {}) : modem(std::move(board)), comm(clock), host(comm) {
        modem.attach(clock);
        // A throw here skips the destructor, so the message service is swapped only after the port
        // has opened.
        if (!comm.Open(modem.port(), {}).empty()) throw std::runtime_error("no port");
        previous = qv::installMessageService(messages);
    }
    ~ScriptRig() { qv::installMessageService(previous); }

    std::int16_t run(const std::string& script, const std::string& function = "Run",
                     const std::vector<std::string>& arguments = {}) {
        // A run replaces the one scripts.txt, and tests that run twice on a rig rely on Call
        // picking up the new text.
        folder.write("scripts.txt", script);
        return host.Call(folder / "scripts.txt", function, arguments);
    }
    std::string lastMessage() const {
        const auto shown = messages->shown();
        return shown.empty() ? std::string() : shown.back().text;
    }

    qv::test::TempFolder folder;
    // Members are built in declared order: comm takes clock and host takes comm, so these must
    // keep their places.
    FakeClock clock;
    FakeModem modem;
    qv::comm::Comm comm;
    ScriptHost host;
    std::shared_ptr<qv::RecordingMessageService> messages = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};

struct ResultCase {
    const char* returned;
    int expected;
};

class ScriptResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ScriptResult, IsReadAsItsLow16Bits) {
    ScriptRig rig;
    EXPECT_EQ(rig.run(std::string("function Run() return ") + GetParam().returned + " end"), GetParam().expected);
    EXPECT_TRUE(rig.messages->shown().empty()) << rig.lastMessage();
}

// 65537 is 0x10001 and keeps 1; 32768 is 0x8000 and reads as -32768; 70000.4 loses its fraction
// and 70000 - 65536 leaves 4464. A text that holds a number counts as that number, true is -1 and
// nil is 0.
INSTANTIATE_TEST_SUITE_P(Values, ScriptResult,
                         ::testing::Values(ResultCase{"0", 0}, ResultCase{"5", 5}, ResultCase{"-1", -1},
                                           ResultCase{"65537", 1}, ResultCase{"32768", -32768},
                                           ResultCase{"70000.4", 4464}, ResultCase{"'3'", 3}, ResultCase{"true", -1},
                                           ResultCase{"nil", 0}));

struct RefusedCase {
    const char* name;
    const char* body;   // of function Run
    const char* says;   // in the message
};

class Sandbox : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Sandbox, RefusesWhatReachesBeyondComm) {
    ScriptRig rig;
    rig.folder.write("secret.txt", "x");
    EXPECT_EQ(rig.run(std::string("function Run()\n  ") + GetParam().body + "\n  return 0\nend\n"), -1);
    EXPECT_NE(rig.lastMessage().find(GetParam().says), std::string::npos) << rig.lastMessage();
    EXPECT_NE(rig.lastMessage().find("(Line: 2, Column: 0)"), std::string::npos) << rig.lastMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Reaches, Sandbox,
    ::testing::Values(RefusedCase{"Io", "io.open('secret.txt')", "io"}, RefusedCase{"Os", "os.execute('true')", "os"},
                      RefusedCase{"Require", "require('socket')", "require"},
                      RefusedCase{"Load", "load('return 1')()", "load"},
                      RefusedCase{"Dofile", "dofile('secret.txt')", "dofile"},
                      RefusedCase{"Dump", "string.dump(Run)", "dump"},
                      RefusedCase{"Debug", "debug.getinfo(1)", "debug"},
                      RefusedCase{"UnknownMember", "Comm.Format('c:')", "Format"},
                      RefusedCase{"SetMember", "Comm.Send = nil", "cannot be set"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptHost, SaysWhyAScriptDidNotRun) {
    ScriptRig rig;
    EXPECT_EQ(rig.run("function Run()\n  return 0\n\nif then\n"), -1);
    EXPECT_NE(rig.lastMessage().find("(Line: 4, Column: 0)"), std::string::npos) << rig.lastMessage();
    EXPECT_EQ(rig.run("function Other() return 0 end"), -1);
    EXPECT_NE(rig.lastMessage().find("no function Run"), std::string::npos);
    EXPECT_EQ(rig.run("function Run() return {} end"), -1);
    EXPECT_NE(rig.lastMessage().find("returned no number"), std::string::npos);
    // Precompiled chunks are refused: only text loads.
    EXPECT_EQ(rig.run("\x1bLua"), -1);
    EXPECT_EQ(rig.host.Call(rig.folder / "missing.txt", "Run", {}), -1);
    EXPECT_EQ(rig.lastMessage(), "Can't open file " + (rig.folder / "missing.txt").string() + ", error = 2\n");
}

TEST(ScriptHost, StopsARunawayScript) {
    ScriptRig rig;
    rig.host.instructionLimit = 1'000'000;
    EXPECT_EQ(rig.run("function Run() while true do end end"), -1);
    EXPECT_NE(rig.lastMessage().find("ran too long"), std::string::npos);
    // The instruction limit set above still holds. A stored text is over 100 bytes, so some 10,000
    // turns use up this 1 MiB.
    rig.host.memoryLimit = 1024 * 1024;
    EXPECT_EQ(rig.run("function Run() local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 100) .. i end end"), -1);
    EXPECT_NE(rig.lastMessage().find("memory"), std::string::npos) << rig.lastMessage();
    // stop comes before the run, so the request must last into the next Call and end a wait for
    // text that the empty board does not send.
    rig.host.stop();
    EXPECT_EQ(rig.run("function Run() Comm.WaitFor('x') return 0 end"), -1);
    EXPECT_NE(rig.lastMessage().find("stopped"), std::string::npos);
}

TEST(ScriptHost, ArgumentsArriveAsTextsNeverAsCode) {
    ScriptRig rig;
    // Pasted into source, this text would close a string and run os.exit(). Passed as a value it
    // must arrive whole, so the script returns its length, 15.
    const std::string tricky = "\") os.exit() (\"";
    EXPECT_EQ(rig.run("function Run(a, b) if a == b then return #a end return -2 end", "Run", {tricky, tricky}),
              static_cast<int>(tricky.size()));
}

TEST(ScriptHost, DrivesTheLineThroughComm) {
    ScriptRig rig({{"", "Client Code: "}, {"C1\r", "Command: "}});
    const std::string script = R"(
function Run(number, code)
  Comm.Timeout = 1234
  if Comm.Timeout ~= 1234 then return 9 end
  if not Comm:Dial(number) then return 1 end
  if Comm.WaitFor(nil, "Client Code:") == "" then return 2 end
  Comm.Send(code .. "\r")
  if Comm.WaitFor("Command:") ~= "Command:" then return 3 end
  Comm.HangUp()
  return 0
end)";
    // The script returns 9, 1, 2 or 3 depending on the step that failed, so a wrong value here
    // names the step.
    EXPECT_EQ(rig.run(script, "Run", {"5550100", "C1"}), 0) << rig.lastMessage();
    EXPECT_EQ(rig.modem.dialled(), std::vector<std::string>{"5550100"});
    EXPECT_TRUE(rig.modem.hungUpByNearEnd());
}

}  // namespace
