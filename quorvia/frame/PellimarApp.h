// The main program's application object: start-up in its fixed order (profile, single instance,
// database, log-in, workstation, document and frame, start-up chores), shut-down, and the four
// application-wide commands (About, Tip of the Day, Print Setup, New).
#pragma once

#include "quorvia/app/ProgramReports.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class CMainFrame;
class CMainView;
class CPellimarDoc;
class QPrinter;
class QWidget;
class SingleInstance;

// The command line: the database password's switch (the suite's one reader,
// qv::takeDatabasePasswordFromArguments, which here also takes "DBPassword <password>") and
// "CheckDatabase".
class CPellimarCommandLineInfo {
public:
    // Every account on the machine can read a program's command line; the password variable
    // (qv::kDatabasePasswordVariable) and "DBPassword -" (the first line of standard input) keep
    // the password out of it.

    // Called once per parameter left after the password's switch, left to right; a leading '/'
    // or '-' is already removed from a switch.
    void ParseParam(const std::string& param, bool isFlag, bool isLast);
    // Runs ParseParam over an argument vector (without the program's name) the way the framework
    // does; the password found lands in Program().databasePassword. The password variable, when
    // set, is taken first (and removed, so that programs started later do not inherit it); a
    // password on the command line wins over it. "DBPassword" followed by "-" reads the first
    // line of `standardInput`.
    static void ParseArguments(const QStringList& arguments, std::istream& standardInput);

public:
    // Whether "Embedding" or "Automation" (any case) was given as a switch.
    static bool HasAutomationSwitch(const QStringList& arguments);
};

// The windows start-up asks through, replaceable so that tests drive start-up without blocking.
struct StartupUi {
    // The User Login dialog: user name and password, or nullopt on Cancel.
    std::function<std::optional<std::pair<std::string, std::string>>()> userLogin;
    // The Enter Password dialog with the prompt: the text, or nullopt on Cancel.
    std::function<std::optional<std::string>(const std::string& prompt)> askPassword;
    // The follow-up question (ExtMessageBox with "Don't ask me again"): its result.
    std::function<int(const std::string& text)> followupQuestion;
    // The width of the screen in pixels.
    std::function<int()> screenWidth;
    // The start-up Tip of the Day: shown when its own setting says so.
    std::function<void(QWidget* parent)> tipAtStartup;
    // The first run's setup wizard (Program Setup, then Provider Information of the current group).
    std::function<void(QWidget* parent)> programSetup;
    // The report window, installed as the program's report viewer; it prints on the given printer.
    std::function<void(const qv::ReportRequest& request, QPrinter* printer)> reportPreview;
};
// The real windows.
StartupUi DefaultStartupUi();
// Replaces the windows; returns the ones replaced.
StartupUi SetStartupUi(StartupUi ui);

// The screen-width test of start-up: narrower than 700 pixels is refused.
bool ScreenWideEnough(int width);

class CPellimarApp : public QObject {
    Q_OBJECT
public:
    // The program's arguments, without the program's own name.
    explicit CPellimarApp(QStringList arguments);
    ~CPellimarApp() override;

    // True when start-up completed and the event loop is to run. Whatever the result,
    // ExitInstance must run afterwards.
    bool InitInstance();
    // Saves the settings of the run, writes "Quorvia closed." and ends the workstation's session.
    int ExitInstance();

    // Help for a dialog: command 1 with the dialog's id in the low 16 bits opens its topic.
    void WinHelp(unsigned long data, unsigned command);

    // Puts text (upper-cased) as part partIndex of a tab-separated auto-fill entry and saves the
    // result into the list when that part was empty.
    std::string SetAutoFillPart(const std::string& text, int partIndex, const std::string& entry,
                                const std::string& listName);

    // The application-wide commands.
    void OnAppAbout();
    void OnTipOfTheDay();
    void OnFilePrintSetup();
    void OnFileNew();

    CMainFrame* mainFrame() const { return frame_.get(); }
    CPellimarDoc* document() const { return document_.get(); }
    // The program's printer selection.
    QPrinter& printer();

    friend bool IsFirstInstance();

    // The Windows log-on name of the user (the process's effective user).
    const std::string& logonName() const { return logonName_; }

protected:
    // Closes the splash window on the first key or mouse event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool runStartup();
    // The steps of runStartup, in its order.
    void installProgramHooks();
    bool becomeTheOnlyCopy();
    bool openAndUpgradeDatabase();
    bool identifyUser();
    bool openSharedConnection();
    bool showMainWindow();
    void runStartupChores();
    bool logIn();
    // The view's commands that open windows of other folders.
    void installViewHooks(CMainView* view);
    bool checkProgramPassword();
    void importLegacyAutoFill();
    void firstRunSetup();
    void followupReminder();
    void recurringClaimsCheck();

    QStringList arguments_;
    std::string logonName_;
    std::unique_ptr<SingleInstance> instance_;
    bool classRegistered_ = false;
    bool databaseFound_ = false;
    bool contractSet_ = false;
    bool printerRestored_ = false;
    bool reportViewerInstalled_ = false;
    std::unique_ptr<CPellimarDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<QPrinter> printer_;
};

// The one application object of the process, or nullptr before it exists.
CPellimarApp* PellimarApp();

// False when another copy runs for this user; that copy is asked to come to the front. The
// application object's guard then holds the lock for the rest of the run.
bool IsFirstInstance();
// Shows the Tip of the Day when due and no automation switch was given.
void ShowTipAtStartup(const QStringList& arguments);
