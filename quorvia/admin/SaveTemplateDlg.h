// "Save As Claim Template": the name under which the claim page stores its service lines as a
// claim template, and whether diagnoses and provider entries go with it (kept in the profile).
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

class CSaveTemplateDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 158;
    static constexpr int kName = 1189;
    static constexpr int kSaveDiags = 1757;
    static constexpr int kSavePhy = 1759;
    static constexpr int kHelp = 1297;
    // The template library keeps names of up to 255 characters.
    static constexpr int kMaxName = 255;

    // The two boxes start from the profile.
    explicit CSaveTemplateDlg(QWidget* parent = nullptr);
    // The name shown when the dialog opens.
    void SetTemplateName(const QString& name);

    QString m_strName;
    int m_nSaveDiags = 1;
    int m_nSavePhy = 0;
    // Free for the caller's use.
    QString m_strNote;

public slots:
    // "Save": an empty name keeps the dialog open; otherwise the boxes are stored in the profile.
    void accept() override;

private:
    QLineEdit* m_nameEdit;
    QCheckBox* m_saveDiags;
    QCheckBox* m_savePhy;
};
