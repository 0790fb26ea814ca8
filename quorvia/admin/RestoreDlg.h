// The Restore Data dialog: the user picks a backup archive and a folder, and the billing
// database with its template files is brought back from the archive into that folder.
// Runs while the document's database is closed; the caller reopens and upgrades it.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;

class CRestoreDlg : public QDialog {
    Q_OBJECT

public:
    // Control identifiers of the dialog.
    static constexpr int kProgress = 1004;
    static constexpr int kFolderBrowse = 1378;
    static constexpr int kFolder = 1379;
    static constexpr int kHint = 1382;
    static constexpr int kFileBrowse = 1383;
    static constexpr int kFileName = 1384;
    static constexpr int kRestoreNow = 1;   // IDOK
    static constexpr int kCancel = 2;       // IDCANCEL

    explicit CRestoreDlg(QWidget* parent = nullptr);

    // The target folder (edit 1379), the hint (static 1382) and the archive (edit 1384).
    QString m_strFolder;
    QString m_strHint;
    QString m_strFileName;
    // The restored database's path: empty until a restore put a database in place and the
    // program switched to it. Read by the caller.
    QString m_strRestoredDatabase;

public slots:
    // "Restore Now".
    void accept() override;

protected:
    // The folder browser and the Open file question; empty when the user cancelled.
    // Tests replace them.
    virtual QString askFolder(const QString& startFolder);
    virtual QString askOpenFileName(const QString& startFolder);

private slots:
    void OnBrowseFolder();
    void OnBrowseFile();

private:
    QProgressBar* m_progress;
    QLineEdit* m_folderEdit;
    QLabel* m_hintLabel;
    QLineEdit* m_fileEdit;
};
