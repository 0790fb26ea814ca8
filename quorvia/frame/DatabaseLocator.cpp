// Finding the database at start-up with the program's windows, the location log's viewer and the
// restore of the last printer.
#include "quorvia/frame/DatabaseLocator.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/shell/DesktopOpen.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/ProgramLogs.h"

#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>

namespace {

// Finds a usable database file, asking the user when the expected one can't be reached, and hands
// the path to the verification step through a locate hook. The questions sit in one shared
// DatabaseLocatorUi, made with the real windows on first use and replaced through
// SetDatabaseLocatorUi, so a replacement must be in place before GetDatabasePath runs.
// OpenAndVerifyDatabase goes through that search, while OpenAndVerifyProgramDatabase takes the
// path already in memory. The log viewer and the printer restore stand apart from this path.
DatabaseLocatorUi& currentLocatorUi() {
    static DatabaseLocatorUi ui = DefaultDatabaseLocatorUi();
    return ui;
}

// The error_code overload makes an unreachable share count as "not there" instead of throwing. A
// folder of that name is also false.
bool fileExists(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

DatabaseLocatorUi DefaultDatabaseLocatorUi() {
    DatabaseLocatorUi ui;
    ui.askChangeLocation = [](const std::string& text) {
        const int result = ExtMessageBox(nullptr, QString::fromStdString(text), QStringLiteral("Access Database"),
                                         MB_OK | MB_ICONQUESTION | EMB_CHANGE_DB_LOCATION);
        // The result carries the tick box as a flag beside the button, so it is masked out. OK
        // without the tick gives false, which ends the search.
        return (result & EMB_CHANGE_DB_LOCATION) != 0;
    };
    ui.chooseFile = []() -> std::optional<std::string> {
        QFileDialog dialog(nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile lets the user type a name that does not exist; the loop in GetDatabasePath
        // checks the choice again.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("mdb"));
        dialog.setNameFilter(QStringLiteral("Access Files (*.mdb)"));
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    };
    return ui;
}

DatabaseLocatorUi SetDatabaseLocatorUi(DatabaseLocatorUi ui) {
    // After the swap the parameter holds the former questions, so a caller can put them back
    // later.
    std::swap(ui, currentLocatorUi());
    return ui;
}

std::string GetDatabasePath() {
    const std::string fallback = qv::defaultBillingDatabasePath().string();
    // A first run makes its database where the default points, as an installation did.
    if (!qv::configuredBillingDatabasePath() && !fileExists(fallback)) CreateDefaultDatabase(fallback);
    // start keeps the path this search began with, while path moves on with each choice.
    const std::string start = GetProfileString("Defaults", "Database", fallback);
    std::string path = start;
    // Ends with an existing file or with an empty string when the user declines. If A is missing
    // and the user picks B, A is recorded as the last different database, B is set, and the next
    // pass tests B; if B is missing too, the question comes again naming B.
    for (;;) {
        if (fileExists(path)) {
            SetDatabasePathInMemory(path);
            return path;
        }
        char text[4096];
        std::snprintf(text, sizeof text,
                      "Could not access the Quorvia database located at:\n%s\n\nThe most likely cause is the network "
                      "or server is down.\n\nPlease contact your computer administrator to re-establish access to the "
                      "database.\n\nWARNING: Do not change the database location unless you know what you are doing.",
                      path.c_str());
        const DatabaseLocatorUi& ui = currentLocatorUi();
        // An unset function counts as a refusal, so a partly filled DatabaseLocatorUi ends the
        // search instead of throwing.
        if (!ui.askChangeLocation || !ui.askChangeLocation(text)) return {};
        const std::optional<std::string> chosen = ui.chooseFile ? ui.chooseFile() : std::nullopt;
        if (!chosen) return {};
        path = *chosen;
        const std::string lastDifferent = GetProfileString("Defaults", "LastDifferentDatabase", "");
        // Skips the write when the entry already names start or when the user picked the same file
        // again. The About box shows this entry as the previous database.
        if (start != lastDifferent && start != path) WriteProfileString("Defaults", "LastDifferentDatabase", start);
        SetDatabasePath(path);
    }
}

namespace {

bool openAndVerifyFound(std::function<std::string()> locate) {
    DatabaseVerifyHooks hooks;
    hooks.locate = std::move(locate);
    return OpenAndVerifyDatabase(hooks);
}

}  // namespace

bool OpenAndVerifyDatabase() {
    return openAndVerifyFound([] { return GetDatabasePath(); });
}

bool OpenAndVerifyProgramDatabase() {
    // Program() is read when the hook runs, not when it is made, and no "Could not access"
    // question is asked on this route.
    return openAndVerifyFound([] { return Program().databasePath; });
}

void ShowDBLocationLog() {
    // No check of the result: a missing viewer is the desktop's to report.
    (void)qv::openWithDesktop(DBLocationLogPath().string());
}

// device is assigned only on success; for an unknown name it keeps what the caller had.
bool GetPrinterDevice(const std::string& name, QPrinterInfo& device) {
    const QPrinterInfo found = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (found.isNull()) return false;
    device = found;
    return true;
}

void RestoreLastPrinter(const std::string& name, QPrinter& printer) {
    // "Error" is the marker written below, so a name read back after an unfinished restore is not
    // tried again.
    if (name.empty() || name == "Error") return;
    // The marker stays behind when the restore does not finish.
    WriteProfileString("Defaults", "Last Printer", "Error");
    QPrinterInfo device;
    // Returning here leaves the marker in the profile, as an unknown printer counts as an
    // unfinished restore.
    if (!GetPrinterDevice(name, device)) return;
    printer.setPrinterName(device.printerName());
    // Written only after the printer has taken the name, which clears the marker.
    WriteProfileString("Defaults", "Last Printer", name);
}
