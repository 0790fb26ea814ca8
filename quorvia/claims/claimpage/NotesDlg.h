// "Claim Notes" (dialog 210): the note of a claim or a patient, with the date and time inserted,
// note templates loaded and saved, and a print preview that stores the note first.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv {
class Database;
}

class CNotesDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 210;
    static constexpr int kNote = 1442, kPrintPreview = 1443, kName = 1445, kInsertDateTime = 1499,
                         kLoadTemplate = 1517, kSaveTemplate = 1518;

    // Print Preview stores the note in database.
    explicit CNotesDlg(qv::Database& database, QWidget* parent = nullptr);

    void SetNoteText(const QString& text);
    // Set before the dialog runs.
    QString m_strName;
    QString m_strCaption = QStringLiteral("Claim Notes");
    long m_nClaimID = -1;
    long m_nPatientID = -1;
    bool m_bReadOnly = false;
    // Read after the dialog: the note (lines end in CR LF), and whether Print Preview stored it,
    // in which case the caller keeps it even when the dialog was closed without saving.
    QString m_strNoteText;
    bool m_bStored = false;

    void OnInitDialog();
    void OnInsertDateTime();
    void OnLoadTemplate();
    void OnSaveTemplate();
    void OnPrintPreview();

public slots:
    void accept() override;

private:
    void closesNow();

    qv::Database& database_;
    QPlainTextEdit* note_;
    QLabel* name_;
    QPushButton* save_;
    QPushButton* cancel_;
};
