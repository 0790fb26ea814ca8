// The terminal without its window: the line, arriving files, transfers and the login-script host the dial-
// up calls share.
#include "quorvia/edi/send/TerminalSession.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/ChildProcess.h"
#include "platform/shell/DesktopOpen.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"

#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

// A private, empty folder beside the database for one receive, so that the far end's program
// writes nowhere else and a finished file moves into place by rename.
class PrivateFolder {
public:
    // mkdtemp fills in the six X's inside pattern itself and creates the folder for this user
    // alone. On failure path_ stays empty, the sign ReceiveFile checks before it starts a
    // transfer.
    explicit PrivateFolder(const fs::path& beside) {
        std::string pattern = (beside / ".qv-receive-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~PrivateFolder() {
        // The error_code overload keeps a failed removal from throwing out of a destructor. A file
        // that was not moved out by then is deleted with the folder.
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

// comm_ is declared before scripts_, so the script host binds to a line that is already built and
// that outlives it.
TerminalSession::TerminalSession(qv::comm::CommClock& clock, const fs::path& databasePath,
                                 const fs::path& programFolder)
    : comm_(clock), scripts_(comm_), receive_(DatabaseReceiveFolder(databasePath)), programFolder_(programFolder) {}

std::string TerminalSession::OpenProfilePort() {
    const qv::comm::ParsedSettings settings = qv::comm::parseLineSettings(GetProfileString("Terminal", "Config"));
    if (!settings.settings) return settings.error;
    return comm_.Open(GetProfileString("Terminal", "Port"), *settings.settings);
}

int TerminalSession::SendFile(const fs::path& file) {
    // The name is recorded before the transfer, so it stands even when the returned status is a
    // failure. It does not join received_, so an upload is not offered for analysis.
    lastReceived_ = file.string();
    const int status = comm_.SendFile(file);
    return status;
}

int TerminalSession::ReceiveFile() {
    PrivateFolder folder(receive_.folder);
    if (folder.path().empty()) return qv::comm::TransferFailed;
    const qv::comm::ReceiveOutcome outcome = comm_.ReceiveFile(folder.path());
    // The files are handled whatever the status says, so those that arrived before a transfer
    // broke off are still kept. The status goes back to the caller at the end.
    for (const fs::path& arrived : outcome.files) {
        const fs::path target =
            ReceivedFilePath(receive_, arrived.filename().string(), reportMode, qv::DateValue::now());
        std::error_code error;
        // The rename replaces a file already at the target. If it fails, the message is shown, the
        // arrival stays in the private folder and the loop goes on with the next one.
        fs::rename(arrived, target, error);
        if (error) {
            qv::messages().inform("The received file " + target.string() + " could not be kept: " + error.message(),
                                  "", qv::MessageIcon::Error);
            continue;
        }
        lastReceived_ = target.string();
        if (collect) received_.push_back(target.string());
        if (onTransferDone) onTransferDone(target.string());
    }
    if (reportMode && !outcome.files.empty()) {
        // The loop reads received_, so a file is opened here only if collect was on when it
        // arrived.
        for (const std::string& path : received_) {
            if (!qv::openWithDesktop(path).started()) {
                qv::messages().inform("There was an error opening '" + path + "' with notepad.", "",
                                      qv::MessageIcon::None);
            }
        }
    }
    return outcome.status;
}

void TerminalSession::DropLastReceivedFile() {
    // Only the list entry goes; the file on disk and lastReceived_ stay as they are.
    if (!received_.empty()) received_.pop_back();
}

void TerminalSession::OfferAnalysis() {
    for (const std::string& path : received_) {
        // The length test comes first because size() - 8 would wrap around for a shorter path.
        // "DAY.PRINTACT" matches on its last eight characters and is skipped; the comparison is
        // case-sensitive.
        if (path.size() >= 8 && path.compare(path.size() - 8, 8, "PRINTACT") == 0) continue;
        qv::Message question;
        question.text = "The following file has been download successfully.\n\n" + path +
                        "\n\nDo you want to analyze the file with Quorvia's EDI Analyzer?";
        question.buttons = qv::MessageButtons::YesNo;
        question.icon = qv::MessageIcon::Question;
        if (qv::messages().show(question) != qv::MessageAnswer::Yes) continue;
        if (!qv::startProcess({(programFolder_ / "ediscope").string(), path}, {}, {}, SuiteProgramEnvironment()).started()) {
            qv::messages().inform("There was an error opening the ediscope.  The file will be opened with Notepad.", "",
                                  qv::MessageIcon::None);
            (void)qv::openWithDesktop(path);
        }
    }
    received_.clear();
}

std::int16_t TerminalSession::RunScript(const std::string& function, const std::vector<std::string>& arguments) {
    return scripts_.Call(receive_.folder / "scripts.txt", function, arguments);
}

void TerminalSession::stop() {
    scripts_.stop();
}
