// Vaultry's main dialog: the active database with its Change button, the choice of operation
// and Next. Its life is the program's run. The About box is on the dialog's context menu, as
// a Linux window has no system menu to extend.
#pragma once

#include "utilities/vaultry/core/VaultryDatabase.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>

#include <string>

class CVaultryDlg : public QDialog {
    Q_OBJECT
public:
    explicit CVaultryDlg(vaultry::StartPaths paths, QWidget* parent = nullptr);

    // Changed by Change (and by the operation dialogs that may pick another file).
    const std::string& activeDatabasePath() const { return paths_.databasePath; }
    const std::string& autoFillFolder() const { return paths_.autoFillFolder; }

    void OnNext();
    void OnChangeDatabase();
    void OnAbout();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    vaultry::StartPaths paths_;
    QLineEdit* database_ = nullptr;
    QButtonGroup* operations_ = nullptr;
};
