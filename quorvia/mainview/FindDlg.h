// The one-field find dialog (dialog 278): a caption, a prompt and the typed text.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

class CFindDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 278;
    static constexpr int IDC_TEXT = 1765;
    static constexpr int IDC_PROMPT = 1775;

    explicit CFindDlg(QWidget* parent = nullptr);
    void SetTitle(const QString& title) { setWindowTitle(title); }
    void SetPrompt(const QString& prompt);
    QString GetText() const;

private:
    QLabel* prompt_ = nullptr;
    QLineEdit* text_ = nullptr;
};
