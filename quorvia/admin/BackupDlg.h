// The Backup Data dialog: the user names a zip archive and the billing database, with its
// template files, is written into it. Runs while the document's database is closed.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QProgressBar;

class CBackupDlg : public QDialog {
    Q_OBJECT

public:
    // Control identifiers of the dialog.
    static constexpr int kProgress = 1004;
    static constexpr int kFileName = 1380;
    static constexpr int kBrowse = 1381;
    static constexpr int kBackupNow = 1;   // IDOK
    static constexpr int kCancel = 2;      // IDCANCEL

    explicit CBackupDlg(QWidget* parent = nullptr);

    // Accepted only when an archive was written and found on disk.
    QString GetFileName() const { return m_strFileName; }

    // The archive file name (bound to edit 1380) and the copy the Browse button fills.
    QString m_strFileName;
    QString m_strBrowseName;

public slots:
    // "Backup Now".
    void accept() override;

protected:
    // The Save As question of "&Browse"; empty when the user cancelled. Tests replace it.
    virtual QString askSaveFileName(const QString& startFolder);

private slots:
    void OnBrowse();

private:
    QProgressBar* m_progress;
    QLineEdit* m_fileEdit;
};
