// Runs the clearinghouse's transfer tool, the one outside program that talks to its server:
// the launcher and the tool's arguments form an argument vector (no batch file, no shell), the
// chosen stream goes into javalog.txt in a private owner-only folder, and the window stays live
// while the tool runs. The log shown never holds a password.
#pragma once

#include "platform/zip/Zip.h"
#include "portava/core/ProgramOptions.h"
#include "portava/core/TransferWindow.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class TransferToolRunner {
public:
    enum class Capture { Output, Error };

    TransferToolRunner(const CProgramOptions& options, TransferWindow& window, const std::string& tempFolder);

    // Starts the launcher (JavaExecutable, else "java" from the search path) with `arguments`,
    // in Portava's own folder, and waits for it to end, however long it takes. The activity box
    // is emptied first; with bShowLog it then shows the log with every text of `masked` hidden.
    // False when the tool could not be started (the box then says why, when bShowLog), was
    // stopped at the window's request, or another run is still going on.
    bool RunJavaCommand(const std::vector<std::string>& arguments, Capture capture, bool bShowLog,
                        const std::vector<std::string>& masked = {});
    // The launcher's version lines, or "Java Version Unknown" when it could not be started.
    std::string ShowJavaVersion();

    // Texts looked for in the whole log of every run, however long the log is; the box shows
    // only its beginning.
    void WatchFor(std::vector<std::string> texts) { m_watched = std::move(texts); }
    // Whether the last run's whole log held the watched text; false when the tool could not
    // start or was stopped.
    bool LastLogHad(const std::string& text) const;

    bool Running() const { return m_running; }
    // The log file, for tests and for the window's own reading.
    std::filesystem::path LogFile() const;

private:
    const CProgramOptions& m_options;
    TransferWindow& m_window;
    qv::zip::PrivateFolder m_folder;
    bool m_running = false;
    std::vector<std::string> m_watched;
    std::vector<std::string> m_found;
};
