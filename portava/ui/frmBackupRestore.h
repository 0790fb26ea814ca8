// The report backup dialog: the whole reports folder into one zip, or a zip back into it.
#pragma once

#include "portava/core/ProgramOptions.h"

#include <QDialog>

class frmBackupRestore : public QDialog {
    Q_OBJECT
public:
    frmBackupRestore(CProgramOptions& options, QWidget* parent = nullptr);

    void cmdBackupReports_Click();
    void cmdRestoreReports_Click();

private:
    CProgramOptions& m_options;
};
