// The log-in dialog: the clearinghouse user ID and password, stored when saved.
#pragma once

#include "portava/core/ProgramOptions.h"

#include <QDialog>

class QLineEdit;

class frmLoginSetup : public QDialog {
    Q_OBJECT
public:
    frmLoginSetup(CProgramOptions& options, QWidget* parent = nullptr);

    // Stores both values as typed (empty allowed) and closes; a password the store cannot
    // keep is told and nothing is stored.
    void cmdSaveAndClose_Click();

private:
    CProgramOptions& m_options;
    QLineEdit* txtUserID;
    QLineEdit* txtPassword;
};
