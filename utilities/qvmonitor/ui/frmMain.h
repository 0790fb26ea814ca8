// QvMonitor's one window: the open workstations and their locks in a tree rebuilt by a timer,
// Refresh (F5) and Exit (F10) from any control, the refresh rate, and the table row counts.
#pragma once

#include "platform/db/DbError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <string>

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    void LoadTreeView();
    void SetRefreshInterval();
    void LoadDatabaseStats();
    int refreshInterval() const { return RefreshTimer->interval(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTimer();
    // "frmMain: <part>: <description>"; a refused password by its own text alone.
    void tell(const std::string& part, const qv::DbError& error);

    QLabel* lblStatus = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLineEdit* txtRefreshRate = nullptr;
    QLabel* lblDatabase = nullptr;
    QPlainTextEdit* txtDatabaseStats = nullptr;
    QTimer* RefreshTimer = nullptr;
    // A tick while a refresh or its message is still open is skipped, not stacked.
    bool refreshing_ = false;
    // The database refused its password (none given, a wrong one, or the prompt cancelled): the
    // timer and the row counts wait for Refresh, rather than asking again at every tick.
    bool passwordRefused_ = false;
};
