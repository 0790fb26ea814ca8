// The options dialog: the claim, report and analyzer folders, the Java launcher, the transfer tool and the
// server.
#include "portava/ui/frmOptions.h"

#include "platform/messages/MessageService.h"
#include "portava/core/Utilities.h"
#include "portava/ui/UiUtilities.h"
#include "portava/ui/frmLoginSetup.h"
#include "shared/ui/FileDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user edit the program's settings and writes them back only on Save and Close. The
// constructor builds the controls, wires the buttons and copies the current settings from
// m_options into the boxes, which from then on hold the pending values. A Browse button changes
// nothing but the text of its box. Saving passes the claims and reports folders through
// EnsureFolder and checks the server address before the first setter runs. The options object is
// held by reference, so it must outlive the dialog.
frmOptions::frmOptions(CProgramOptions& options, QWidget* parent) : QDialog(parent), m_options(options) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Portava Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each caption's letter goes to its box; the five Browse buttons take the letters of "Browse"
    // that no caption holds, one each.
    auto addRow = [&](const char* label, const char* boxName, const char* buttonName, const char* browseText) {
        auto* caption = new QLabel(QString::fromLatin1(label), this);
        // Each call takes two grid rows: the caption on one, across both columns, then the box and
        // its button on the next. The first call fills rows 0 and 1, the sixth rows 10 and 11.
        grid->addWidget(caption, row++, 0, 1, 2);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setMinimumWidth(320);
        caption->setBuddy(box);
        grid->addWidget(box, row, 0);
        // A null button name gives a row without a button, and the null pointer goes back in the
        // pair, as for the server row below.
        QPushButton* browse = buttonName ? portava::ui::NamedButton(this, buttonName, browseText) : nullptr;
        if (browse) grid->addWidget(browse, row, 1);
        ++row;
        return std::pair{box, browse};
    };
    auto [claims, claimsButton] = addRow("&Claims Directory", "txtClaimsDir", "cmdBrowseClaimsDir", "&Browse...");
    auto [reports, reportsButton] = addRow("Re&ports Directory", "txtReportsDir", "cmdBrowseReportsDir", "B&rowse...");
    auto [quorvia, quorviaButton] = addRow("&Quorvia Ediscope Directory", "txtQuorviaDir", "Command1", "Br&owse...");
    auto [java, javaButton] = addRow("&Java executable (optional)", "txtJavaExecutable", "cmdBrowseForJava", "Bro&wse...");
    auto [jar, jarButton] = addRow("&FileTransfer.jar file location (optional)", "txtFileTransferJarLocation",
                                   "cmdBrowseForFileTransfer", "Brows&e...");
    auto [server, noButton] = addRow("MedAvant's SFT Server A&ddress:", "txtServerAddress", nullptr, nullptr);
    // The click handlers below capture only this, so they reach the boxes through the members.
    txtClaimsDir = claims;
    txtReportsDir = reports;
    txtQuorviaDir = quorvia;
    txtJavaExecutable = java;
    txtFileTransferJarLocation = jar;
    txtServerAddress = server;
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    QPushButton* cmdLoginSetup = portava::ui::NamedButton(this, "cmdLoginSetup", "&Set User ID and Password");
    left->addWidget(cmdLoginSetup);
    chkShowJavaWindow = new QCheckBox(QStringLiteral("Show Java Command Window"), this);
    chkShowJavaWindow->setObjectName(QStringLiteral("chkShowJavaWindow"));
    chkShowJavaWindow->setVisible(false);
    left->addWidget(chkShowJavaWindow);
    bottom->addLayout(left);
    bottom->addStretch();
    QPushButton* cmdCancel = portava::ui::NamedButton(this, "cmdCancel", "Cancel");
    QPushButton* cmdSaveAndClose = portava::ui::NamedButton(this, "cmdSaveAndClose", "Save and Close");
    cmdSaveAndClose->setDefault(true);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdSaveAndClose);
    layout->addLayout(bottom);

    // The options class has a getter and a setter under one name; the parameter type of
    // BrowseFolder picks the const getter here.
    connect(claimsButton, &QPushButton::clicked, this,
            [this] { BrowseFolder(txtClaimsDir, "Select Claims Folder", &CProgramOptions::ClaimsPath); });
    connect(reportsButton, &QPushButton::clicked, this,
            [this] { BrowseFolder(txtReportsDir, "Select Reports Folder", &CProgramOptions::ReportsPath); });
    connect(quorviaButton, &QPushButton::clicked, this,
            [this] { BrowseFolder(txtQuorviaDir, "Select Quorvia Folder", &CProgramOptions::QuorviaDir); });
    connect(javaButton, &QPushButton::clicked, this, [this] {
        BrowseFile(txtJavaExecutable, "", "Java executable", "Executable files (*)|*|All Files (*.*)|*.*");
    });
    connect(jarButton, &QPushButton::clicked, this, [this] {
        BrowseFile(txtFileTransferJarLocation, ".jar", "FileTransfer.jar location",
                   "Java files (*.jar)|*.jar|All Files (*.*)|*.*");
    });
    // The log-in dialog gets the same options object and stores into it on its own save, so Cancel
    // here does not take back a changed user ID or password.
    connect(cmdLoginSetup, &QPushButton::clicked, this, [this] {
        frmLoginSetup login(m_options, this);
        login.exec();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSaveAndClose, &QPushButton::clicked, this, &frmOptions::cmdSaveAndClose_Click);

    txtClaimsDir->setText(QString::fromStdString(m_options.ClaimsPath()));
    txtReportsDir->setText(QString::fromStdString(m_options.ReportsPath()));
    txtServerAddress->setText(QString::fromStdString(m_options.SFTServer()));
    txtQuorviaDir->setText(QString::fromStdString(m_options.QuorviaDir()));
    txtJavaExecutable->setText(QString::fromStdString(m_options.JavaExecutable()));
    txtFileTransferJarLocation->setText(QString::fromStdString(m_options.FileTransferLocation()));
    // The number is kept apart from the box so that a value outside 0 to 2 also survives a save.
    // The range test keeps the cast within Qt's three check states: with 5, the box stays
    // unchecked and the save still hands back 5.
    m_showJavaWindow = m_options.ShowJavaWindow();
    if (m_showJavaWindow >= 0 && m_showJavaWindow <= 2) {
        chkShowJavaWindow->setTristate(m_showJavaWindow == 2);
        chkShowJavaWindow->setCheckState(static_cast<Qt::CheckState>(m_showJavaWindow));
    }
}

void frmOptions::BrowseFolder(QLineEdit* box, const char* title, std::string (CProgramOptions::*stored)() const) {
    // The stored setting, not the text in the box, goes in as the default, and BrowseForFolder
    // returns that default on cancel. Text typed but not saved is therefore replaced either way.
    box->setText(QString::fromStdString(modShellFileDisk::BrowseForFolder(this, title, (m_options.*stored)())));
}

void frmOptions::BrowseFile(QLineEdit* box, const char* ext, const char* title, const char* filter) {
    CFileDialog dialog;
    dialog.DefaultExt = ext;
    dialog.DialogTitle = title;
    dialog.Filter = filter;
    dialog.Flags = CFileDialog::FileMustExist;
    dialog.MaxFileSize = 255;
    if (dialog.Show(true)) box->setText(QString::fromStdString(dialog.FileName));
}

bool frmOptions::EnsureFolder(const QString& folder) {
    // The folder is tested again after each creation, so true is returned only once DirExists has
    // confirmed it. If creation ends without an exception and the folder is still not there, the
    // question comes up again.
    while (!Utilities::DirExists(folder.toStdString())) {
        const std::string text = "The following path does not exist\n\n" + folder.toStdString() +
                                 "\n\nDo you want to create the directory?";
        if (!qv::messages().askYesNo(text, "Create Directory?")) return false;
        try {
            Utilities::CreateDirectoryPath(folder.toStdString());
        } catch (const std::exception& error) {
            qv::messages().inform("The directory could not be created.\n\n" + std::string(error.what()), "Portava",
                                  qv::MessageIcon::Error);
            return false;
        }
    }
    return true;
}

void frmOptions::cmdSaveAndClose_Click() {
    // The checks stop at the first failure: refusing the claims folder means the reports folder is
    // not asked about. A folder made here stays on disk even when a later check keeps the dialog
    // open.
    if (!EnsureFolder(txtClaimsDir->text()) || !EnsureFolder(txtReportsDir->text())) return;
    if (txtServerAddress->text().isEmpty()) {
        qv::messages().inform("You must enter a server address.", "Portava", qv::MessageIcon::None);
        txtServerAddress->setFocus();
        return;
    }
    // The chain stops at the first setter that returns false. Setters before it have already taken
    // their values and those after it do not run: if SFTServer refuses, both paths are changed and
    // the four settings after it are not.
    const bool stored = m_options.ClaimsPath(txtClaimsDir->text().toStdString()) &&
                        m_options.ReportsPath(txtReportsDir->text().toStdString()) &&
                        m_options.SFTServer(txtServerAddress->text().toStdString()) &&
                        m_options.QuorviaDir(txtQuorviaDir->text().toStdString()) &&
                        m_options.JavaExecutable(txtJavaExecutable->text().toStdString()) &&
                        m_options.FileTransferLocation(txtFileTransferJarLocation->text().toStdString()) &&
                        m_options.ShowJavaWindow(m_showJavaWindow);
    if (!stored) {
        qv::messages().inform("The options could not be saved in the settings.", "Portava", qv::MessageIcon::Error);
        return;
    }
    accept();
}
