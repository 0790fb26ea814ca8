// The terminal as the dial-up calls and login scripts use it, without a window: the line, the
// status text, the collect flag and received-files list, the naming of arriving files, the
// transfers, the offer to the analyzer and the login-script host. A terminal window shows it.
#pragma once

#include "platform/comm/Comm.h"
#include "quorvia/edi/send/ReceivedFiles.h"
#include "quorvia/edi/send/ScriptHost.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TerminalSession {
public:
    TerminalSession(qv::comm::CommClock& clock, const std::filesystem::path& databasePath,
                    const std::filesystem::path& programFolder);

    qv::comm::Comm& comm() { return comm_; }
    // "" when the port of the profile's Terminal section is open, else why not.
    std::string OpenProfilePort();

    bool collect = true;
    bool reportMode = false;

    // The final transfer status; an upload also becomes the last received file.
    int SendFile(const std::filesystem::path& file);
    // Receives into a private folder, then names and moves each file into the database folder.
    int ReceiveFile();
    const std::string& GetLastReceivedFile() const { return lastReceived_; }
    void DropLastReceivedFile();
    std::vector<std::string>& receivedFiles() { return received_; }
    // Asks about each received file (but *PRINTACT) and starts the analyzer on it; empties the list.
    void OfferAnalysis();
    // Runs a function of scripts.txt in the database folder (the low 16 bits of its result).
    std::int16_t RunScript(const std::string& function, const std::vector<std::string>& arguments);
    // Stops a script, wait or transfer under way.
    void stop();

    // A transfer ended: the window puts the name on the clipboard.
    std::function<void(const std::string& name)> onTransferDone;

private:
    qv::comm::Comm comm_;
    ScriptHost scripts_;
    ReceiveFolder receive_;
    std::filesystem::path programFolder_;
    std::vector<std::string> received_;
    std::string lastReceived_;
};
