// A dial-up call's surroundings for tests: a fake modem and board on the profile's port, a
// database folder, the recorded messages and the status texts the call showed.
#pragma once

#include "platform/comm/testing/FakeModem.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/Profile.h"
#include "quorvia/edi/send/DialUpCalls.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sendtest {

namespace fs = std::filesystem;
using qv::comm::test::BoardStep;
using qv::comm::test::FakeClock;
using qv::comm::test::FakeModem;
using qv::comm::test::FakeTransfer;
using Board = std::vector<BoardStep>;

// Builds the surroundings in which a dial-up call can run without hardware or windows. A test
// hands CallRig the board's side of the conversation as a list of steps; the rig points the
// profile at the fake modem's port, fills the DialUpEnvironment and puts a recording message
// service in place of the current one. The call under test then gets the environment, and the test
// reads back the messages, statuses and received files. The rig's callbacks hold its address, so a
// rig must stay where it was built.
inline BoardStep step(std::string expect, std::string say, FakeTransfer transfer = FakeTransfer::None,
                      std::string fileName = {}, std::string fileBytes = {}) {
    return {std::move(expect), std::move(say), transfer, std::move(fileName), std::move(fileBytes)};
}

// X-modem fills its last block with Ctrl-Z.
inline std::string unpadded(std::string bytes) {
    while (!bytes.empty() && bytes.back() == '\x1a') bytes.pop_back();
    // Ctrl-Z bytes are cut only from the end: "ISA\x1a\x1a" becomes "ISA", one inside the text
    // stays, and a block of nothing else comes back empty.
    return bytes;
}

class CallRig {
public:
    explicit CallRig(Board board, const std::string& dialResult = "CONNECT 28800")
        : modem(std::move(board), dialResult) {
        modem.attach(clock);
        WriteProfileString("Terminal", "Port", modem.port().string());
        WriteProfileString("Terminal", "Config", "");
        environment.clock = &clock;
        environment.databasePath = folder / "QvData.db";
        environment.programFolder = folder / "program";
        environment.loginSetup = [this](const std::string& section) { setupShown.push_back(section); };
        // The statuses list fills only through this callback. A test that sets its own
        // sessionStarted records no statuses.
        environment.sessionStarted = [this](TerminalSession& session) {
            session.comm().onStatus = [this](const std::string& text) { statuses.push_back(text); };
            return true;
        };
        folder.write("QvData.db", "database");
        // The earlier service is kept so that the destructor can put it back, even if the test has
        // installed another one meanwhile.
        previous = qv::installMessageService(messages);
    }
    ~CallRig() { qv::installMessageService(previous); }

    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : messages->shown()) all.push_back(message.text);
        return all;
    }
    // The whole text must match, leading tabs and spaces included.
    bool hasStatus(const std::string& text) const {
        return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
    }
    // The files the board received, as sent.
    std::vector<std::string> receivedTexts() const {
        std::vector<std::string> all;
        for (const auto& file : modem.received()) all.push_back(unpadded(file.bytes));
        return all;
    }

    qv::test::TempFolder folder;
    // clock is declared before modem and environment, which both use it, so it is destroyed after
    // them.
    FakeClock clock;
    FakeModem modem;
    DialUpEnvironment environment;
    std::vector<std::string> setupShown;
    std::vector<std::string> statuses;
    std::shared_ptr<qv::RecordingMessageService> messages = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};

}  // namespace sendtest
