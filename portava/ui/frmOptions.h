// The options dialog: where claims and reports live, the analyzer's folder, the Java launcher,
// the transfer tool and the server; the log-in dialog opens from here.
#pragma once

#include "portava/core/ProgramOptions.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    frmOptions(CProgramOptions& options, QWidget* parent = nullptr);

    // Asks to create missing folders, insists on a server address, then stores every field
    // and closes. Refusing a folder, a folder that cannot be made, an empty server or a store
    // that refuses a value keep the dialog open.
    void cmdSaveAndClose_Click();
    // Folder buttons: the picked folder, or the stored setting back on cancel.
    void BrowseFolder(QLineEdit* box, const char* title, std::string (CProgramOptions::*stored)() const);
    // File buttons: the picked file; the box is left alone on cancel.
    void BrowseFile(QLineEdit* box, const char* ext, const char* title, const char* filter);

private:
    // False when the user refused to create it or it could not be made (told).
    bool EnsureFolder(const QString& folder);

    CProgramOptions& m_options;
    QLineEdit* txtClaimsDir;
    QLineEdit* txtReportsDir;
    QLineEdit* txtQuorviaDir;
    QLineEdit* txtJavaExecutable;
    QLineEdit* txtFileTransferJarLocation;
    QLineEdit* txtServerAddress;
    QCheckBox* chkShowJavaWindow;
    // Passed through as read: the box is never shown.
    std::int16_t m_showJavaWindow = 0;
};
