// QvMonitor's window: workstations and their locks in a tree a timer rebuilds, and the table row counts.
#include "utilities/qvmonitor/ui/frmMain.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/WaitCursor.h"
#include "utilities/qvmonitor/core/DatabaseStats.h"
#include "utilities/qvmonitor/core/MonitorTree.h"
#include "utilities/qvmonitor/core/RefreshRate.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace {

// Shows who has the billing database open, which patients they hold locked, and how many rows the
// tables have. The constructor builds the controls, applies the stored rate, starts the timer and
// loads once; after that the timer, F5 and the Refresh button all go through the same tree load.
// Two flags steer that load: one drops a call made while another is running, the other marks a
// refused password and keeps the timer stopped until a load succeeds. The rate box is applied when
// it loses focus, which Enter brings about by moving the focus on.
constexpr const char* kCaption = "Quorvia Multi-User Monitor";
constexpr const char* kVersion = "5.0.0";

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // It lists the workstations and their locks: it grows with the screen.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(kCaption));

    lblStatus = new QLabel(QStringLiteral("Last Refresh:"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    auto* cmdExit = new QPushButton(QStringLiteral("E&xit - F10"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* cmdRefresh = new QPushButton(QStringLiteral("&Refresh - F5"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    auto* Label1 = new QLabel(QStringLiteral("Refresh R&ate (sec):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtRefreshRate = new QLineEdit(this);
    txtRefreshRate->setObjectName(QStringLiteral("txtRefreshRate"));
    // Without this the box's key releases and focus loss do not reach eventFilter, and a typed
    // rate is not applied.
    txtRefreshRate->installEventFilter(this);
    Label1->setBuddy(txtRefreshRate);
    lblDatabase = new QLabel(this);
    lblDatabase->setObjectName(QStringLiteral("lblDatabase"));
    txtDatabaseStats = new QPlainTextEdit(this);
    txtDatabaseStats->setObjectName(QStringLiteral("txtDatabaseStats"));
    txtDatabaseStats->setReadOnly(true);
    RefreshTimer = new QTimer(this);
    RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    // Replaced by SetRefreshInterval below before the timer starts.
    RefreshTimer->setInterval(10000);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblStatus, 0, 0);
    layout->addWidget(TreeView1, 1, 0, 5, 1);
    // The rate above the two commands: Enter in it moves on to Exit, and Tab goes the same way.
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(txtRefreshRate, 1, 1);
    layout->addWidget(cmdExit, 2, 1);
    layout->addWidget(cmdRefresh, 3, 1);
    layout->setRowStretch(4, 1);
    layout->addWidget(lblDatabase, 6, 0, 1, 2);
    layout->addWidget(txtDatabaseStats, 7, 0, 1, 2);
    // Qt's default order is that of creation, which would lead from the rate box to
    // txtDatabaseStats. focusNextChild in eventFilter follows the order set here, so Enter depends
    // on it too.
    setTabOrder(TreeView1, txtRefreshRate);
    setTabOrder(txtRefreshRate, cmdExit);
    setTabOrder(cmdExit, cmdRefresh);
    setTabOrder(cmdRefresh, txtDatabaseStats);

    // Exit ends the program at once: nothing is saved or asked.
    const auto exitNow = [this] {
        close();
        // Makes exec() return 0 even if another window is still open.
        QCoreApplication::exit(0);
    };
    connect(cmdExit, &QPushButton::clicked, this, exitNow);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmMain::LoadTreeView);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, &frmMain::LoadTreeView);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, exitNow);
    connect(RefreshTimer, &QTimer::timeout, this, &frmMain::onTimer);

    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral(" - ") + QString::fromUtf8(kVersion));
    lblDatabase->setText(QStringLiteral("Database: ") + QString::fromStdString(qv::billingDatabasePath().string()));
    // The text must be in the box before SetRefreshInterval, which reads it from there. With no
    // stored rate this is "10", which is then written to the settings.
    txtRefreshRate->setText(QString::fromStdString(qvmonitor::ReadRefreshRate()));
    SetRefreshInterval();
    // Started before the first load, because a refused password stops the timer in there; starting
    // it afterwards would undo that.
    RefreshTimer->start();
    LoadTreeView();
    // Another error, such as a missing file, does not skip the counts, so it is reported once for
    // the tree and once for them.
    if (!passwordRefused_) LoadDatabaseStats();
}

void frmMain::tell(const std::string& part, const qv::DbError& error) {
    // The refusal names the file and how to give the password: nothing is to be added.
    const std::string text =
        error.code() == qv::DbError::NotValidPassword ? error.description() : "frmMain: " + part + ": " + error.description();
    qv::messages().inform(text, "QvMonitor", qv::MessageIcon::None);
}

void frmMain::LoadTreeView() {
    // F5 and the button meet this guard as well: a call during a running load is dropped, not
    // queued.
    if (refreshing_) return;
    refreshing_ = true;
    qv::ui::WaitCursor wait;
    // Cleared before the read, so a failed load leaves an empty tree instead of old locks, while
    // lblStatus still shows the time of the last load that worked.
    TreeView1->clear();
    try {
        const auto tree = qvmonitor::LoadMonitorTree(qv::billingDatabasePath());
        TreeView1->setUpdatesEnabled(false);
        for (const qvmonitor::TreeItem& top : tree) {
            auto* item = new QTreeWidgetItem(TreeView1, QStringList{QString::fromStdString(top.text)});
            item->setData(0, Qt::UserRole, QString::fromStdString(top.key));
            for (const qvmonitor::TreeItem& child : top.children) {
                auto* lock = new QTreeWidgetItem(item, QStringList{QString::fromStdString(child.text)});
                lock->setData(0, Qt::UserRole, QString::fromStdString(child.key));
            }
        }
        TreeView1->expandAll();
        TreeView1->setUpdatesEnabled(true);
        lblStatus->setText(QStringLiteral("Last Refresh: ") +
                           QString::fromStdString(qv::locale::formatDateTime(qv::DateValue::now())));
        // Reaching this point after a refusal means the database has now opened. The counts were
        // skipped when it refused, so they are read here.
        if (passwordRefused_) {
            passwordRefused_ = false;
            RefreshTimer->start();
            LoadDatabaseStats();
        }
    } catch (const qv::DbError& error) {
        // The exception may have come after updates were turned off; left off, the tree would stop
        // repainting.
        TreeView1->setUpdatesEnabled(true);
        if (error.code() == qv::DbError::NotValidPassword) {
            passwordRefused_ = true;
            // Stopped before the message is shown, so no tick falls due while it is open.
            RefreshTimer->stop();
        }
        tell("LoadTreeView", error);
    }
    // Reset after tell has returned, which is what keeps ticks out while its message is open.
    refreshing_ = false;
}

void frmMain::onTimer() {
    LoadTreeView();
}

// Takes the rate from the box, corrects the box and sets the timer. "65" gives 64000 ms, shows
// "64" and stores it; "soon" gives 10000 ms and shows "10", but the stored rate stays as it was.
void frmMain::SetRefreshInterval() {
    const qvmonitor::RefreshRate rate = qvmonitor::ApplyRefreshRate(txtRefreshRate->text().toStdString());
    // setText moves the cursor and clears the undo history, so it is left out when the text
    // already fits.
    if (txtRefreshRate->text().toStdString() != rate.boxText) txtRefreshRate->setText(QString::fromStdString(rate.boxText));
    if (rate.save) qvmonitor::StoreRefreshRate(rate.boxText);
    // On a running timer this starts the wait anew; a timer stopped by a refused password stays
    // stopped.
    RefreshTimer->setInterval(rate.intervalMilliseconds);
}

// Runs at load and after a refusal is overcome, not at each tick, so the counts can be older than
// the tree. On an error the old text stays.
void frmMain::LoadDatabaseStats() {
    try {
        txtDatabaseStats->setPlainText(
            QString::fromStdString(qvmonitor::LoadDatabaseStats(qv::billingDatabasePath(), qv::DateValue::now())));
    } catch (const qv::DbError& error) {
        tell("Form_Load", error);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRefreshRate) {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Moving the focus raises the FocusOut handled below, so Enter, Tab and a click
            // elsewhere apply the rate by the same path.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) focusNextChild();
        } else if (event->type() == QEvent::FocusOut) {
            SetRefreshInterval();
        }
    }
    return QWidget::eventFilter(watched, event);
}
