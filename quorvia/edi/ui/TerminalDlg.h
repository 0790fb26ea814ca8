// "QvTerminal" (dialog 211): the program's terminal. It shows a TerminalSession's line on a
// VT 100 / PC ANSI / plain screen, dials and hangs up, sends and receives files, keeps its
// settings in the profile's Terminal section, prints the screen, and when it closes offers the
// files that arrived to the analyzer. Waits and transfers keep its events flowing.
#pragma once

#include "quorvia/edi/send/DialUpCalls.h"
#include "quorvia/edi/send/TerminalSession.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CTerminalScreen;
class QAction;
class QPrinter;
class QLabel;
class QTimer;

class CTerminalDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 211;
    static constexpr int IDC_SCREEN = 1000;
    static constexpr int ID_CONNECT = 32782;
    static constexpr int ID_HANG_UP = 32783;
    static constexpr int ID_SEND_FILE = 32779;
    static constexpr int ID_RECEIVE_FILE = 32780;
    static constexpr int ID_SETUP = 32781;
    static constexpr int ID_VT100 = 32878;
    static constexpr int ID_PC_ANSI = 32879;
    static constexpr int ID_NO_EMULATION = 32880;
    static constexpr int ID_PRINT_SCREEN = 32830;
    static constexpr int ID_EXIT = 32776;

    struct PrintTarget {
        std::string printerName;
        std::string outputFile;   // printing to a file when not empty
    };
    struct Hooks {
        qv::comm::CommClock* clock = nullptr;      // the system's clock when none
        std::filesystem::path programFolder;       // where ediscope is; the program's folder when empty
        // The setup dialog: true on OK (the profile then holds the values). Without it CTerminalSetupDlg.
        std::function<bool()> setup;
        // The print dialog: the chosen printer, nothing on Cancel. Without it the system's dialog.
        std::function<std::optional<PrintTarget>()> choosePrinter;
        // The program's printer for the system's dialog: it knows the file printed into last, so
        // that each print into a file is offered a fresh one. One of the window's own when none.
        QPrinter* printer = nullptr;
        // The file to send, empty on Cancel. Without it a file dialog.
        std::function<std::string()> chooseFileToSend;
    };

    explicit CTerminalDlg(QWidget* parent = nullptr);
    CTerminalDlg(QWidget* parent, Hooks hooks);
    // A window that shows a dial-up call's session: the call owns the line (the window neither
    // opens it nor reads it nor takes commands), its text and status show here, and closing the
    // window stops the call. The session must outlive the window.
    CTerminalDlg(QWidget* parent, TerminalSession& driven);
    ~CTerminalDlg() override;

    void SetPhoneNumber(const std::string& number) { givenNumber_ = number; }
    bool connectOnShow = false;
    bool offerOnClose = true;

    TerminalSession& session() { return *session_; }
    CTerminalScreen* screen() const { return screen_; }
    QAction* commandAction(int id) const;

    void UpdateMenu();
    // Reads what waits on the line onto the screen, unless a call, wait or transfer owns it.
    void pollLine();

    void OnConnect();
    void OnHangUp();
    void OnSendFile();
    void OnReceiveFile();
    void OnSetup();
    void OnEmulation(int emulation);
    void OnPrintScreen();
    void OnExit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Runs a command that owns the line, with the menu greyed and the line's own reading paused.
    void busy(const std::function<void()>& command);
    void build();
    void openPort();
    void ending();

    Hooks hooks_;
    std::unique_ptr<qv::comm::CommClock> ownClock_;
    std::unique_ptr<TerminalSession> ownSession_;
    TerminalSession* session_ = nullptr;
    CTerminalScreen* screen_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* lineTimer_ = nullptr;
    std::map<int, QAction*> actions_;
    std::string givenNumber_;
    bool busy_ = false;
    bool shownOnce_ = false;
    bool ended_ = false;
};

// The main view's Terminal Program: the window given Defaults\PhoneNumber and the program's
// printer, run modally.
void RunTerminalProgram(QWidget* parent, QPrinter& printer);

// Shows each dial-up call made with `environment` in a terminal window over `parent`: made and
// shown as the call starts, minimized and deleted as it ends, whether it ends well, fails or
// throws. The window's own event processing keeps the program's windows painted meanwhile.
void ShowCallsInTerminal(DialUpEnvironment& environment, QWidget* parent);
