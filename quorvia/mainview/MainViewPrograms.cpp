// The main view's commands that start another program or open a web page. Programs are started
// by argument vector from the program folder; only the administration program is waited for.
#include "quorvia/mainview/MainView.h"

#include "platform/shell/ChildProcess.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/GlobalOptions.h"
#include "quorvia/db/ProgramLogs.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/mainview/ViewMessages.h"

#include <unistd.h>

using mainview::tell;

namespace {

const char* const ExclusiveNeeded =
    "Additional users are editing records in the patient group.  This feature requires exclusive access to the patient "
    "group.  Please have other users move to another group or exit Quorvia.\n\nClick OK to return.";

std::string notInProgramFolder(const std::filesystem::path& program) {
    return "Error: Could not find '" + program.string() + "'.  Normally found in the same directory as the Quorvia.exe file.";
}

// A program that is there to be run; one that is not is told before anything is closed for it.
bool runnable(const std::filesystem::path& program) {
    std::error_code error;
    return std::filesystem::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0;
}

std::string site(const char* key, const char* fallback) {
    std::string host = GetProfileString("Defaults", key, fallback);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

std::string webSite() {
    return site("WebSite", "https://www.quorvia.com");
}

}  // namespace

std::filesystem::path CMainView::outsideProgram(const std::string& relative) const {
    return (programFolder_.empty() ? qv::programFolder() : programFolder_) / relative;
}

bool CMainView::startOutsideProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The started program runs on its own; nobody waits for it.
    return qv::startProcess(command, program.parent_path(), {}, SuiteProgramEnvironment()).started();
}

void CMainView::OnQvLink() {
    if (!UserSecurity().Allows(UserPermission::AccountingTransfer)) {
        tell("You do not have permission to transfer claims to QuickBooks.");
        return;
    }
    // The exclusive test closes the open patient: a transfer program that cannot be started must
    // not cost the clerk the patient on screen.
    const std::filesystem::path program = outsideProgram("qvlink");
    if (!runnable(program)) {
        tell(notInProgramFolder(program));
        return;
    }
    switch (ExclusiveTest()) {
    case Exclusive::Refused: return;
    case Exclusive::PatientsOpenElsewhere: tell(ExclusiveNeeded); return;
    case Exclusive::Alone: break;
    }
    if (!startOutsideProgram(program, {})) {
        tell(notInProgramFolder(program));
        return;
    }
    requeryPatients_ = true;
}

void CMainView::OnGlobalOptions() {
    switch (ExclusiveTest()) {
    case Exclusive::Refused: return;
    case Exclusive::PatientsOpenElsewhere: tell(ExclusiveNeeded); return;
    case Exclusive::Alone: break;
    }
    const std::filesystem::path program = outsideProgram("QvAdmin");
    {
        qv::ui::WaitCursor wait;
        qv::StartResult started = qv::startProcess({program.string()}, program.parent_path(), {}, SuiteProgramEnvironment());
        if (!started.started()) {
            tell(notInProgramFolder(program));
            return;
        }
        // The options may change under us: nothing else runs until the program ends.
        while (!started.process.waitForExit(std::chrono::hours(1))) {
        }
        if (!started.process.exitCode()) tell("GetExitCodeProcess() failed\n");
    }
    const bool before = Program().options.accessLog;
    ReadGlobalOptions(SharedDatabase());
    const bool after = Program().options.accessLog;
    if (before == after) return;
    // The switch-off is the log's last line, written although the option is now off.
    Program().options.accessLog = true;
    WriteAccessLog(Program().logonName, Program().programUserName, after ? "Access Log Enabled." : "Access Log Disabled.");
    Program().options.accessLog = after;
}

void CMainView::OnAvaility() {
    if (!SaveCurrentView()) return;
    if (currentPage_ != PageClaim) {
        tell("Please select a claim to send.");
        return;
    }
    const long claim = SelectedClaimID();
    if (claim <= 0) {
        tell("Please enter a claim to send.");
        return;
    }
    const std::filesystem::path program = outsideProgram(GetProfileString("Defaults", "AvailityProgram", "availity-rt"));
    if (!startOutsideProgram(program, {std::to_string(claim)})) tell(notInProgramFolder(program));
}

void CMainView::OnEdiscope() {
    const std::filesystem::path program = outsideProgram("ediscope");
    if (!startOutsideProgram(program, {})) tell(notInProgramFolder(program));
}

void CMainView::openWebPage(const std::string& address, bool fullStop) {
    if (!qv::openWithDesktop(address).started()) {
        tell("WARNING: Unable to open the web page \n\n" + address + (fullStop ? "." : ""));
    }
}

void CMainView::OnAnsi837Reference() {
    openWebPage(webSite() + "/support/ANSI837Map.asp", true);
}

void CMainView::OnOnlineKnowledgeBase() {
    openWebPage(site("SupportWebSite", "https://support.quorvia.com") + "/kb", true);
}

void CMainView::OnOnlineTutorials() {
    openWebPage(webSite() + "/tutorials", true);
}

void CMainView::OnCheckForUpdates() {
    openWebPage(webSite() + "/updates.asp?Ver=0007139", true);
}

void CMainView::OnMakerHomePage() {
    openWebPage(webSite() + "/", false);
}
