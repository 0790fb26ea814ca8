// "QvTerminal": the terminal window over a TerminalSession, with dialing, transfers, printing and its
// profile settings.
#include "quorvia/edi/ui/TerminalDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/edi/ui/TerminalScreen.h"
#include "quorvia/edi/ui/TerminalSetupDlg.h"
#include "quorvia/print/PrintFileName.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often an idle window looks at the line.
constexpr int LinePollMs = 30;

}  // namespace

CTerminalDlg::CTerminalDlg(QWidget* parent) : CTerminalDlg(parent, Hooks{}) {}

// The session has to exist before build(), which hooks the window onto its line, and build() has
// to come before openPort(), which writes to the status label. ownClock_ is declared ahead of
// ownSession_, so the session is destroyed before the clock it was given.
CTerminalDlg::CTerminalDlg(QWidget* parent, Hooks hooks) : QDialog(parent), hooks_(std::move(hooks)) {
    qv::comm::CommClock* clock = hooks_.clock;
    if (clock == nullptr) {
        ownClock_ = std::make_unique<qv::comm::SystemCommClock>();
        clock = ownClock_.get();
    }
    const std::filesystem::path programFolder =
        hooks_.programFolder.empty() ? qv::programFolder() : hooks_.programFolder;
    ownSession_ = std::make_unique<TerminalSession>(*clock, Program().databasePath, programFolder);
    session_ = ownSession_.get();
    build();
    openPort();
    lineTimer_ = new QTimer(this);
    connect(lineTimer_, &QTimer::timeout, this, &CTerminalDlg::pollLine);
    lineTimer_->start(LinePollMs);
    UpdateMenu();
}

// Here ownSession_, ownClock_ and lineTimer_ stay null. busy_ is set and never cleared, which
// turns off the line commands, typed keys and polling in one stroke; emulation, printing and Exit
// still work.
CTerminalDlg::CTerminalDlg(QWidget* parent, TerminalSession& driven)
    : QDialog(parent), session_(&driven) {
    build();
    // The call runs every command and offers what arrived itself.
    busy_ = true;
    offerOnClose = false;
    UpdateMenu();
}

// Needs session_ to be set already, as it installs callbacks on the session's line.
void CTerminalDlg::build() {
    setWindowTitle(QStringLiteral("QvTerminal"));
    qv::ui::setControlId(this, IDD);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    // Each action is filed in actions_ under its id. UpdateMenu indexes that map directly, so an
    // id it uses must be added here first.
    auto add = [this](QMenu* menu, int id, const char* text, void (CTerminalDlg::*slot)()) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setData(id);
        actions_[id] = action;
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* commands = menus->addMenu(QStringLiteral("&Terminal"));
    add(commands, ID_CONNECT, "&Connect", &CTerminalDlg::OnConnect);
    add(commands, ID_HANG_UP, "&Hang Up", &CTerminalDlg::OnHangUp);
    add(commands, ID_SEND_FILE, "&Send File", &CTerminalDlg::OnSendFile);
    add(commands, ID_RECEIVE_FILE, "&Receive File", &CTerminalDlg::OnReceiveFile);
    add(commands, ID_SETUP, "Se&tup", &CTerminalDlg::OnSetup);
    QMenu* emulations = commands->addMenu(QStringLiteral("&Emulation"));
    const std::pair<int, const char*> choices[] = {{ID_VT100, "VT 100"}, {ID_PC_ANSI, "PC ANSI"}, {ID_NO_EMULATION, "No Emulation"}};
    for (const auto& [id, text] : choices) {
        QAction* action = emulations->addAction(QString::fromUtf8(text));
        action->setData(id);
        action->setCheckable(true);
        actions_[id] = action;
        const int emulation = id == ID_VT100 ? CTerminalScreen::Vt100
                              : id == ID_PC_ANSI ? CTerminalScreen::PcAnsi
                                                 : CTerminalScreen::NoEmulation;
        connect(action, &QAction::triggered, this, [this, emulation] { OnEmulation(emulation); });
    }
    add(commands, ID_PRINT_SCREEN, "&Print Screen", &CTerminalDlg::OnPrintScreen);
    add(commands, ID_EXIT, "E&xit", &CTerminalDlg::OnExit);

    screen_ = new CTerminalScreen(this);
    qv::ui::setControlId(screen_, IDC_SCREEN);
    // The host draws a whole 80 by 24 screen: a smaller window would cut it.
    screen_->setMinimumSize(screen_->sizeHint());
    layout->addWidget(screen_, 1);
    // The status bar keeps the line's state clear of the corner's size grip.
    auto* bar = new QStatusBar(this);
    status_ = new QLabel(bar);
    bar->addWidget(status_, 1);
    layout->addWidget(bar);

    qv::comm::Comm& comm = session_->comm();
    // These callbacks capture this window, and a driven session lives longer than the window, so
    // the destructor has to take every one of them off again.
    comm.onReceived = [this](std::string_view bytes) { screen_->feed(bytes); };
    comm.onStatus = [this](const std::string& text) { status_->setText(QString::fromStdString(text).trimmed()); };
    // Events run in the middle of a wait or transfer, so the user can press Exit or pick a command
    // while another is still on the stack. busy_ and ended_ exist for that re-entry.
    comm.keepAlive = [] { QCoreApplication::processEvents(); };
    screen_->onKeys = [this](const std::string& bytes) {
        // Keys pressed while a command owns the line are dropped, not queued, so they cannot mix
        // into a transfer. This window does not draw typed keys itself.
        if (!busy_ && session_->comm().isOpen()) session_->comm().Send(bytes);
    };
    // The name of a file that arrived goes on the clipboard; uploads do not come here.
    session_->onTransferDone = [](const std::string& name) {
        QApplication::clipboard()->setText(QString::fromStdString(name));
    };

    screen_->setEmulation(GetProfileInt("Terminal", "Emulation", CTerminalScreen::Vt100));
    screen_->setFocus();
}

CTerminalDlg::~CTerminalDlg() {
    // Work under way is stopped while the callbacks are still in place, and only then are they
    // removed. Deleting the window without closing it skips ending(), so arrived files are not
    // offered on that path.
    session_->stop();
    session_->comm().cancel();
    session_->comm().onReceived = nullptr;
    session_->comm().onStatus = nullptr;
    session_->comm().keepAlive = nullptr;
    session_->onTransferDone = nullptr;
}

QAction* CTerminalDlg::commandAction(int id) const {
    // Looks up with find, since operator[] would add a null action for an unknown id.
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CTerminalDlg::openPort() {
    if (GetProfileString("Terminal", "Port").empty()) {
        status_->setText(QStringLiteral("No port is set up.  Choose Setup."));
        return;
    }
    // The returned text is only for display; callers judge success by isOpen().
    const std::string why = session_->OpenProfilePort();
    status_->setText(QString::fromStdString(why));
}

void CTerminalDlg::UpdateMenu() {
    qv::comm::Comm& comm = session_->comm();
    const bool open = comm.isOpen();
    // The state is asked for only on an open line that no command holds. With an idle open port
    // Connect, Send and Receive are enabled and Hang Up is grey; in a call Connect turns grey and
    // Hang Up is enabled. Connect also stays enabled on a closed port, because OnConnect tries to
    // open it.
    const bool connected = open && !busy_ && comm.ConnectionState() == "Connected";
    actions_[ID_CONNECT]->setEnabled(!busy_ && !connected);
    actions_[ID_HANG_UP]->setEnabled(connected);
    actions_[ID_SEND_FILE]->setEnabled(open && !busy_);
    actions_[ID_RECEIVE_FILE]->setEnabled(open && !busy_);
    actions_[ID_SETUP]->setEnabled(!busy_);
    const int emulation = GetProfileInt("Terminal", "Emulation", CTerminalScreen::Vt100);
    actions_[ID_VT100]->setChecked(emulation == CTerminalScreen::Vt100);
    actions_[ID_PC_ANSI]->setChecked(emulation == CTerminalScreen::PcAnsi);
    actions_[ID_NO_EMULATION]->setChecked(emulation == CTerminalScreen::NoEmulation);
}

void CTerminalDlg::pollLine() {
    if (busy_ || ended_ || !session_->comm().isOpen()) return;
    // A zero pause takes in what is already waiting, which reaches the screen through onReceived,
    // and does not hold up the event loop.
    session_->comm().Pause(0);
}

void CTerminalDlg::busy(const std::function<void()>& command) {
    // A command started from inside another one is dropped, not run later.
    if (busy_) return;
    busy_ = true;
    UpdateMenu();
    command();
    busy_ = false;
    // The window may have ended while the command ran its events; the menu is then left alone.
    if (!ended_) UpdateMenu();
}

void CTerminalDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // A window can be shown more than once, but dialing starts only the first time. The zero timer
    // lets this event finish before OnConnect occupies the line.
    if (connectOnShow) QTimer::singleShot(0, this, &CTerminalDlg::OnConnect);
}

void CTerminalDlg::OnConnect() {
    if (givenNumber_.empty()) OnSetup();
    if (!session_->comm().isOpen()) {
        openPort();
        if (!session_->comm().isOpen()) {
            // openPort() has just put its reason in the status label, so the message repeats that
            // text.
            qv::messages().inform(status_->text().toStdString(), "", qv::MessageIcon::Warning);
            UpdateMenu();
            return;
        }
    }
    // The number given by the opener (or chosen in Setup) is the one dialled.
    const std::string number = givenNumber_;
    // Capturing by reference is sound because busy() runs the command before it returns.
    busy([&] {
        session_->comm().Status("Dialing " + number);
        const bool connected = session_->comm().Dial(number);
        session_->comm().Status(connected ? "Connected" : "No connection to " + number);
    });
}

void CTerminalDlg::OnHangUp() {
    busy([this] {
        session_->comm().HangUp();
        session_->comm().Status("Disconnected");
    });
}

void CTerminalDlg::OnSendFile() {
    std::string file;
    if (hooks_.chooseFileToSend) {
        file = hooks_.chooseFileToSend();
    } else {
        // The file is chosen before busy() takes the line, so polling goes on behind the dialog
        // and host text still appears. Cancel gives an empty name and the line is never taken.
        file = QFileDialog::getOpenFileName(this, QStringLiteral("Send File")).toStdString();
    }
    if (file.empty()) return;
    busy([&] { session_->SendFile(file); });
}

void CTerminalDlg::OnReceiveFile() {
    busy([this] { session_->ReceiveFile(); });
}

void CTerminalDlg::OnSetup() {
    const bool chosen = hooks_.setup ? hooks_.setup() : CTerminalSetupDlg(this).exec() == QDialog::Accepted;
    if (!chosen) return;
    // Setup hands its values over through the profile, not through its result. The number read
    // here replaces one given with SetPhoneNumber; if it is blank, the next Connect opens Setup
    // again.
    givenNumber_ = GetProfileString("Terminal", "PhoneNumber");
    // New port or line settings take effect on a line that is not in a call.
    if (!busy_ && session_->comm().ConnectionState() != "Connected") {
        session_->comm().Close();
        openPort();
    }
    UpdateMenu();
}

void CTerminalDlg::OnEmulation(int emulation) {
    // The profile is written first because UpdateMenu takes the check marks from it. That also
    // restores the mark when the user picks the emulation already in use, which Qt has just
    // toggled off.
    WriteProfileInt("Terminal", "Emulation", emulation);
    screen_->setEmulation(emulation);
    UpdateMenu();
}

void CTerminalDlg::OnPrintScreen() {
    // The text is taken before the print dialog opens, since the line can go on changing the
    // screen while the dialog is up.
    const std::string text = screen_->text();
    std::optional<PrintTarget> target;
    if (hooks_.choosePrinter) {
        target = hooks_.choosePrinter();
    } else {
        QPrinter own;
        QPrinter& printer = hooks_.printer ? *hooks_.printer : own;
        const bool chosen = RunPrintDialog(this, printer, QStringLiteral("Terminal Screen"), [](QPrintDialog& dialog) {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        });
        // Only the names are kept, so the target stays valid after the local printer is gone.
        if (chosen) target = PrintTarget{printer.printerName().toStdString(), printer.outputFileName().toStdString()};
    }
    if (!target) return;
    if (!PrintRawText(text, target->printerName, target->outputFile)) {
        qv::messages().inform("The screen could not be printed on " +
                                  (target->outputFile.empty() ? target->printerName : target->outputFile) + ".",
                              "", qv::MessageIcon::Warning);
    }
}

void CTerminalDlg::ending() {
    // QDialog::closeEvent calls reject() on a visible dialog, so one close can arrive here twice;
    // the flag makes the second pass do nothing.
    if (ended_) return;
    // The offer comes before the session is stopped, and is left out in report mode.
    if (offerOnClose && !session_->reportMode) {
        session_->OfferAnalysis();
        offerOnClose = false;
    }
    ended_ = true;
    if (lineTimer_ != nullptr) lineTimer_->stop();
    // A wait, transfer or script under way ends with the window.
    session_->stop();
    session_->comm().cancel();
}

void CTerminalDlg::OnExit() {
    // done() does not go through reject(), so the ending has to be run here.
    ending();
    done(0);
}

void CTerminalDlg::reject() {
    ending();
    QDialog::reject();
}

void CTerminalDlg::closeEvent(QCloseEvent* event) {
    ending();
    QDialog::closeEvent(event);
}

void RunTerminalProgram(QWidget* parent, QPrinter& printer) {
    CTerminalDlg::Hooks hooks;
    // The hook keeps only the address; the printer must live until exec() returns.
    hooks.printer = &printer;
    CTerminalDlg terminal(parent, hooks);
    // connectOnShow stays false, so the number is only prepared and nothing is dialled until the
    // user chooses Connect.
    terminal.SetPhoneNumber(GetProfileString("Defaults", "PhoneNumber"));
    terminal.exec();
}

void ShowCallsInTerminal(DialUpEnvironment& environment, QWidget* parent) {
    // Both lambdas share this one pointer, so the end of a call finds the window its start made.
    // QPointer turns null if something else deletes the window first, which prevents a second
    // delete.
    auto window = std::make_shared<QPointer<CTerminalDlg>>();
    environment.sessionStarted = [parent, window](TerminalSession& session) {
        try {
            *window = new CTerminalDlg(parent, session);
        } catch (const std::exception&) {
            return false;
        }
        (*window)->show();
        return true;
    };
    environment.sessionEnded = [window] {
        CTerminalDlg* dialog = window->data();
        *window = nullptr;
        if (dialog == nullptr) return;
        dialog->showMinimized();
        // The destructor still reaches into the session to detach from it, so sessionEnded has to
        // be called while the session exists.
        delete dialog;
    };
}
