// Runs the clearinghouse's transfer tool by an argument vector, never a shell, into an owner-only log.
#include "portava/core/TransferToolRunner.h"

#include "platform/shell/ChildProcess.h"
#include "platform/shell/ProgramFolder.h"
#include "portava/core/Utilities.h"

#include <chrono>
#include <csignal>
#include <fstream>

namespace {

constexpr const char* LogName = "javalog.txt";

// Clears the running mark on every way out.
class RunningMark {
public:
    RunningMark(bool& running, TransferWindow& window) : m_running(running), m_window(window) {
        m_running = true;
        m_window.SetToolRunning(true);
    }
    ~RunningMark() {
        m_running = false;
        m_window.SetToolRunning(false);
    }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& m_running;
    TransferWindow& m_window;
};

// The texts of `watched` that occur in the file, read in pieces so that any length will do.
std::vector<std::string> textsIn(const std::filesystem::path& file, const std::vector<std::string>& watched) {
    std::vector<std::string> found;
    std::size_t longest = 0;
    for (const std::string& text : watched) longest = std::max(longest, text.size());
    std::ifstream in(file, std::ios::binary);
    std::string window;
    std::vector<char> piece(1 << 16);
    while (in && found.size() < watched.size()) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        window.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        for (const std::string& text : watched) {
            if (!text.empty() && window.find(text) != std::string::npos &&
                std::find(found.begin(), found.end(), text) == found.end()) {
                found.push_back(text);
            }
        }
        // Keep enough of the end for a text that straddles two pieces.
        if (window.size() > longest) window.erase(0, window.size() - longest);
    }
    return found;
}

}  // namespace

bool TransferToolRunner::LastLogHad(const std::string& text) const {
    return std::find(m_found.begin(), m_found.end(), text) != m_found.end();
}

TransferToolRunner::TransferToolRunner(const CProgramOptions& options, TransferWindow& window,
                                       const std::string& tempFolder)
    : m_options(options), m_window(window), m_folder(tempFolder, "portava-") {}

std::filesystem::path TransferToolRunner::LogFile() const {
    return m_folder.made() ? m_folder.path() / LogName : std::filesystem::path();
}

bool TransferToolRunner::RunJavaCommand(const std::vector<std::string>& arguments, Capture capture, bool bShowLog,
                                        const std::vector<std::string>& masked) {
    if (m_running) return false;
    RunningMark mark(m_running, m_window);
    m_found.clear();
    m_window.SetActivityLog({});
    if (!m_folder.made()) {
        if (bShowLog) m_window.SetActivityLog("The transfer tool's log folder could not be made in the temporary folder.");
        return false;
    }
    const std::filesystem::path log = LogFile();
    std::error_code ignored;
    std::filesystem::remove(log, ignored);

    const std::string launcher = m_options.JavaExecutable();
    std::vector<std::string> command{launcher.empty() ? std::string("java") : launcher};
    command.insert(command.end(), arguments.begin(), arguments.end());
    qv::StandardStreams streams;
    (capture == Capture::Output ? streams.output : streams.error) = log;

    qv::StartResult start = qv::startProcess(command, qv::programFolder(), streams);
    if (!start.started()) {
        if (bShowLog) {
            m_window.SetActivityLog("The transfer tool could not be started: " + start.reason +
                                    ".  Check the Java executable in 'Program Options'.");
        }
        return false;
    }
    // The tool is judged by its whole log only, so the wait has no bound; the window stays live
    // and the user may stop the tool.
    while (!start.process.waitForExit(std::chrono::milliseconds(50))) {
        m_window.Idle();
        if (m_window.StopRequested()) {
            ::kill(start.process.pid(), SIGTERM);
            if (!start.process.waitForExit(std::chrono::seconds(5))) ::kill(start.process.pid(), SIGKILL);
            start.process.waitForExit(std::chrono::seconds(5));
            std::error_code ignored;
            std::filesystem::remove(log, ignored);
            if (bShowLog) m_window.SetActivityLog("The transfer tool was stopped before it finished.");
            return false;
        }
    }

    m_found = textsIn(log, m_watched);
    if (bShowLog) {
        std::string text;
        if (Utilities::TextBoxFromDisk(text, log, masked)) m_window.SetActivityLog(text);
        // The log may echo the password: it lives no longer than needed.
        std::filesystem::remove(log, ignored);
    }
    return true;
}

std::string TransferToolRunner::ShowJavaVersion() {
    if (!RunJavaCommand({"-version"}, Capture::Error, false)) return "Java Version Unknown";
    std::string text;
    Utilities::TextBoxFromDisk(text, LogFile());
    return text;
}
