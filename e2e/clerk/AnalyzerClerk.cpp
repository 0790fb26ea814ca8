// A billing clerk at the windows of the built main program and analyzer, the programs that ship,
// for the end-to-end test in which Quorvia starts the analyzer: Qt loads this into each program as
// an input plugin (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=analyzer_clerk), the way it loads an
// input device's. In quorvia it closes the tip of the day, chooses Tools, Ediscope Analyzer, and
// ends the program with F10 at the main window once <QV_CLERK_FOLDER>/done exists. In
// ediscope, once the main window is up, it writes the process id to <QV_CLERK_FOLDER>/ready and
// waits for <QV_CLERK_FOLDER>/go (the test reads the process's environment meanwhile); then it
// types the file QV_CLERK_REMITTANCE names, Analyze, Apply Payments into Quorvia, writes the run's
// closing message to <QV_CLERK_FOLDER>/told.txt, closes the windows and writes
// <QV_CLERK_FOLDER>/done. In any other program it does nothing.
#include "e2e/WindowScript.h"

#include <QApplication>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMessageBox>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace e2e;

// The window in front when it is of the program's class of that name: the plugin links none of
// the programs' code, so their windows are known by their class names.
QWidget* shownWindowOfClass(const char* className) {
    QWidget* window = frontWindow();
    return window != nullptr && window->isVisible() && qstrcmp(window->metaObject()->className(), className) == 0
               ? window
               : nullptr;
}

WindowScript::Step inWindow(const char* className, std::function<void(QWidget*)> work) {
    return [className, work] {
        QWidget* window = shownWindowOfClass(className);
        if (window == nullptr) return false;
        work(window);
        return true;
    };
}

// The main program's main window, shown with nothing modal over it.
QMainWindow* mainWindowInFront() {
    if (QApplication::activeModalWidget() != nullptr) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(window); main != nullptr && main->isVisible()) return main;
    }
    return nullptr;
}

void startMainProgramClerk(WindowScript& script, const std::filesystem::path& folder) {
    script
        // The tip shows at every start until the clerk turns it off: start-up ends with it. Esc
        // again while it shows: the first may reach the main window's field before the tip has
        // the focus.
        .then("the tip of the day closed",
              [seen = false]() mutable {
                  if (shownWindowOfClass("CTipOfDayDlg") != nullptr) {
                      seen = true;
                      press(QKeySequence(Qt::Key_Escape));
                      return false;
                  }
                  return seen && mainWindowInFront() != nullptr;
              })
        .then("Tools, Ediscope Analyzer",
              [] { return chooseMenuItem(mainWindowInFront(), QStringLiteral("Tools"), QStringLiteral("Ediscope Analyzer...")); })
        .then("the analyzer done", [folder] { return std::filesystem::exists(folder / "done"); })
        .then("F10 at the main window", [] {
            if (mainWindowInFront() == nullptr) return false;
            press(QKeySequence(Qt::Key_F10));
            return true;
        });
    script.start([] {});
}

void startAnalyzerClerk(WindowScript& script, const std::filesystem::path& folder, const QString& remittance) {
    script
        .then("the main window up, the process id told",
              inWindow("frmMain", [folder](QWidget*) {
                  // Renamed into place whole: the test reads the id as soon as the file is there.
                  std::ofstream(folder / "ready.part") << ::getpid() << "\n";
                  std::filesystem::rename(folder / "ready.part", folder / "ready");
              }))
        .then("the test done with the environment", [folder] { return std::filesystem::exists(folder / "go"); })
        .then("the 835 file typed, Analyze", inWindow("frmMain", [remittance](QWidget* window) {
                  fill(named(window, "txtFileName"), remittance);
                  press(QKeySequence(Qt::ALT | Qt::Key_A));
              }))
        .then("Apply Payments into Quorvia",
              inWindow("frmANSI835Data", [](QWidget*) { press(QKeySequence(Qt::ALT | Qt::Key_A)); }))
        .then("the end of the posting run told",
              [folder] {
                  QMessageBox* box = messageShowing(QStringLiteral("Claims posted: "));
                  if (box == nullptr) return false;
                  std::ofstream(folder / "told.txt") << box->text().toStdString() << "\n";
                  press(QKeySequence(Qt::Key_Return));
                  return true;
              })
        .then("the 835 window closed",
              inWindow("frmANSI835Data", [](QWidget*) { press(QKeySequence(Qt::ALT | Qt::Key_C)); }))
        .then("the program closed", inWindow("frmMain", [](QWidget*) { press(QKeySequence(Qt::ALT | Qt::Key_C)); }));
    script.start([folder] { std::ofstream(folder / "done") << "done\n"; });
}

class AnalyzerClerkPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "AnalyzerClerk.json")

public:
    QObject* create(const QString&, const QString&) override {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).filename();
        const char* folder = std::getenv("QV_CLERK_FOLDER");
        const char* remittance = std::getenv("QV_CLERK_REMITTANCE");
        if (folder == nullptr || remittance == nullptr || (program != "quorvia" && program != "ediscope")) return new QObject;
        auto* script = new WindowScript;
        if (program == "quorvia") {
            startMainProgramClerk(*script, folder);
        } else {
            startAnalyzerClerk(*script, folder, QString::fromLocal8Bit(remittance));
        }
        return script;
    }
};

}  // namespace

#include "AnalyzerClerk.moc"
