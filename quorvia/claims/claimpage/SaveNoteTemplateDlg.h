// "Save Note Template" (dialog 226): names a note and writes it as a template file.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class CSaveNoteTemplateDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 226;
    static constexpr int kName = 1189;

    explicit CSaveNoteTemplateDlg(QWidget* parent = nullptr);

    // Set before the dialog runs.
    QString m_strNoteText;

public slots:
    // Writes the file and closes; stays open (with a message) when it cannot.
    void accept() override;

private:
    QLineEdit* name_;
};
