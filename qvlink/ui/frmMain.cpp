// QvLink's main window: the accounting company file, the connection, and the buttons to the working
// windows.
#include "qvlink/ui/frmMain.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/WaitCursor.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/ui/FormUtilities.h"
#include "qvlink/ui/frmCustomers.h"
#include "qvlink/ui/frmInvoices.h"
#include "qvlink/ui/frmOptions.h"
#include "shared/ui/FileDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// Every handler reports its own failure and ends; the program goes on.
void Guarded(const char* owner, const char* procedure, const std::function<void()>& body) {
    // The body runs synchronously. An exception derived from std::exception ends the body at the
    // point it was thrown, so the steps after it are skipped and whatever was done before stays
    // done. The caller then carries on after Guarded and gets no sign of the failure.
    try {
        body();
    } catch (const std::exception& error) {
        // The text reads owner, procedure, cause: a failure while activating shows as "frmMain:
        // Form_Activate: " followed by the exception's own words.
        qv::messages().inform(std::string(owner) + ": " + procedure + ": " + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
    }
}

}  // namespace

namespace modMain {

// Has its own try block because Guarded cannot hand back a value. A check that throws is reported
// and counts as false, so SetButtonStatus treats it as not connected and Form_Unload leaves the
// saved setting alone.
bool CheckQBCompanyFile(const frmMain& window) {
    try {
        return modUtilities::FileExists(window.CompanyFileText());
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("modMain: CheckQBCompanyFile: ") + error.what(), qvlink::ProgramTitle,
                              qv::MessageIcon::None);
        return false;
    }
}

// Sets the first four buttons and the status line from one reading of the state; Exit is left
// alone and stays enabled. It catches its own failures, so a handler calling it from inside its
// own Guarded continues normally afterwards.
void SetButtonStatus(frmMain& window) {
    Guarded("modMain", "SetButtonStatus", [&] {
        window.SetFileStatus("Trying to connect to the QB company file, please wait.");
        // Connected needs both a connection object and an existing file named in the box. With a
        // connection held but the box naming a missing file, this is false: button 0 is enabled
        // and 1 to 3 are disabled.
        const bool connected = gQBConnection() != nullptr && CheckQBCompanyFile(window);
        // The database path is looked at only once connected is true, so database can never be
        // true without it.
        const bool database = connected && modUtilities::FileExists(gDatabasePath());
        window.cmdButton_[0]->setEnabled(!connected);
        window.cmdButton_[1]->setEnabled(database);
        window.cmdButton_[2]->setEnabled(database);
        window.cmdButton_[3]->setEnabled(database);
        if (!connected) {
            // An empty box asks the user to browse; a box with text, even a path that does not
            // exist, gets the could-not-connect message.
            window.SetFileStatus(!window.CompanyFileText().empty()
                                     ? "Could not connect to the company file!  Please start QuickBooks and try again "
                                       "or select another company file."
                                     : "Please click the Browse button to select a QuickBooks company file.");
        } else if (database) {
            window.SetFileStatus("Connected to QuickBooks Company File.  Ready to Proceed.");
        } else {
            window.SetFileStatus("Please select an Quorvia database file (QvData.mdb).");
        }
    });
}

}  // namespace modMain

// Only builds the window; no connection is tried here. The first show queues that.
frmMain::frmMain(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("QvLink: Quorvia to QuickBooks Transfer Program"));
    setStyleSheet(QStringLiteral("QDialog#frmMain { background: rgb(0, 128, 0); }"));
    auto* layout = new QGridLayout(this);
    QLabel* fileCaption = WhiteLabel("lblQuickBooksFile", QStringLiteral("Current QuickBooks Company &File:"), this);
    layout->addWidget(fileCaption, 0, 0, 1, 2);
    txtCompanyFile_ = new QLineEdit(this);
    txtCompanyFile_->setObjectName(QStringLiteral("txtCompanyFile"));
    // The buddy makes Alt+F, from the caption's ampersand, move the focus to the box.
    fileCaption->setBuddy(txtCompanyFile_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtCompanyFile_, 1);
    cmdBrowse_ = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse0"));
    fileRow->addWidget(cmdBrowse_);
    layout->addLayout(fileRow, 1, 0, 1, 2);
    lblFileStatus_ = WhiteLabel("lblFileStatus", QStringLiteral("Trying to connect to the QB company file, please wait."), this);
    layout->addWidget(lblFileStatus_, 2, 0, 1, 2);
    // "c" is Establish Connection's: Copy/Link takes "l".
    const char* captions[5] = {"Establish &Connection to QuickBooks", "Copy/&Link Patient and Payer Records",
                               "Set &Options", "&Transfer Invoices to QuickBooks", "E&xit"};
    // The index ties together the caption, the object name, the slot in cmdButton_ and the case in
    // cmdButton_Click, so a reordering must change all of them and SetButtonStatus too. The
    // mnemonics C, L, O, T and X must also stay clear of F and B above.
    for (int index = 0; index < 5; ++index) {
        auto* button = new QPushButton(QString::fromLatin1(captions[index]), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(index));
        button->setMinimumHeight(37);
        // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter
        // presses none of these five.
        button->setAutoDefault(false);
        // Until SetButtonStatus has run, only connecting and leaving are possible.
        button->setEnabled(index == 0 || index == 4);
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdButton_Click(index); });
        cmdButton_[index] = button;
    }
    // Design order: connect and options on the first row, copy/link and transfer on the second.
    layout->addWidget(cmdButton_[0], 3, 0);
    layout->addWidget(cmdButton_[2], 3, 1);
    layout->addWidget(cmdButton_[1], 4, 0);
    layout->addWidget(cmdButton_[3], 4, 1);
    layout->addWidget(cmdButton_[4], 5, 0, 1, 2);
    // Tab follows the rows as laid out.
    for (const auto& [from, to] : {std::pair{0, 2}, {2, 1}, {1, 3}, {3, 4}}) QWidget::setTabOrder(cmdButton_[from], cmdButton_[to]);
    connect(cmdBrowse_, &QPushButton::clicked, this, [this] { cmdBrowse_Click(0); });
    connect(txtCompanyFile_, &QLineEdit::editingFinished, this, [this] { txtCompanyFile_Validate(); });
    resize(559, 212);
}

// The company file box loses its focus while the dialog deletes it, and says its editing has
// finished: by then this window is gone, so nothing may answer.
frmMain::~frmMain() {
    disconnect(txtCompanyFile_, nullptr, this, nullptr);
}

std::string frmMain::CompanyFileText() const {
    return txtCompanyFile_->text().toStdString();
}

// Setting the text from code clears the box's modified flag, so a path put in here does not set
// off txtCompanyFile_Validate.
void frmMain::SetCompanyFileText(const std::string& text) {
    txtCompanyFile_->setText(QString::fromStdString(text));
}

void frmMain::SetFileStatus(const std::string& text) {
    lblFileStatus_->setText(QString::fromStdString(text));
}

void frmMain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // The first activation connects once the window is on screen.
    QMetaObject::invokeMethod(this, &frmMain::Form_Activate, Qt::QueuedConnection);
}

// Runs after the first show and again after each window opened through ShowModal. When ConnectToQB
// returns false, the button states are not recomputed here.
void frmMain::Form_Activate() {
    Guarded("frmMain", "Form_Activate", [&] {
        qv::ui::WaitCursor wait;
        std::string file;
        if (modUtilities::ConnectToQB(file, *this)) modMain::SetButtonStatus(*this);
    });
}

void frmMain::txtCompanyFile_Validate() {
    // Only a file typed since: the box also loses its focus to the failed connection's own
    // message box, which would otherwise try again and tell the same thing twice.
    if (!txtCompanyFile_->isModified()) return;
    // Cleared before connecting: a message box raised during the attempt takes the focus and
    // brings this handler in again, which must then find the flag down.
    txtCompanyFile_->setModified(false);
    Guarded("frmMain", "txtCompanyFile_Validate", [&] {
        std::string file;
        if (modUtilities::ConnectToQB(file, *this)) modMain::SetButtonStatus(*this);
    });
}

void frmMain::cmdBrowse_Click(int index) {
    Guarded("frmMain", "cmdBrowse_Click", [&] {
        if (index == 0) {
            CFileDialog dialog;
            dialog.DefaultExt = "qbw";
            dialog.DialogTitle = "QuickBooks Company File";
            dialog.Filter = "QuickBooks (*.qbw)|*.qbw|All Files (*.*)|*.*";
            dialog.FilterIndex = 0;
            dialog.Flags = CFileDialog::FileMustExist;
            dialog.hWndParent = this;
            dialog.MaxFileSize = 255;
            if (dialog.Show(true)) {
                SetCompanyFileText(dialog.FileName);
                // Saved at once; a path typed by hand is saved only in Form_Unload.
                gQBSettings().WriteEntry("CompanyFile", dialog.FileName);
            }
        }
        // Reached after a cancelled dialog as well.
        modMain::SetButtonStatus(*this);
    });
}

// Returns only when the window has closed. The caller's window object is still alive while
// Form_Activate reconnects, and is destroyed after that.
void frmMain::ShowModal(QDialog& window) {
    window.setWindowModality(Qt::WindowModal);
    window.exec();
    // Coming back from a modal window is an activation of this one.
    Form_Activate();
}

void frmMain::cmdButton_Click(int index) {
    Guarded("frmMain", "cmdButton_Click", [&] {
        qv::ui::WaitCursor wait;
        switch (index) {
        case 0: {
            std::string file;
            modUtilities::ConnectToQB(file, *this);
            // Refreshes whether or not the connection succeeded, unlike Form_Activate.
            modMain::SetButtonStatus(*this);
            break;
        }
        case 1: {
            // A local with a parent is fine here: it is destroyed at the end of the case and takes
            // itself off this window's children.
            frmCustomers customers(this);
            ShowModal(customers);
            break;
        }
        case 2: {
            frmOptions options(this);
            ShowModal(options);
            break;
        }
        case 3: {
            frmInvoices invoices(this);
            ShowModal(invoices);
            break;
        }
        case 4:
            close();
            break;
        default:
            break;
        }
    });
}

void frmMain::Form_Unload() {
    if (unloaded_) return;
    // Set before the work, so a failure is reported once and not tried again by the next closing
    // call.
    unloaded_ = true;
    Guarded("frmMain", "Form_Unload", [&] {
        // A path that does not exist is not written, so the setting keeps its earlier value.
        if (modMain::CheckQBCompanyFile(*this)) gQBSettings().WriteEntry("CompanyFile", CompanyFileText());
        gQBConnection().reset();
    });
}

// For a visible dialog the base handler calls reject(), which comes to Form_Unload a second time;
// the unloaded_ flag makes that call do nothing.
void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmMain::reject() {
    // Escape closes the window as its close box does.
    Form_Unload();
    QDialog::reject();
}
