// The one-line name prompt (dialog 186): a new group's name, or a new code library's name with
// the caller's own title and label.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

class CNameInputDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 186;
    static constexpr int IDC_NAME = 1301;
    static constexpr int IDC_LABEL = 1508;
    static constexpr int MaxName = 50;

    explicit CNameInputDlg(QWidget* parent = nullptr);
    // The same prompt on another dialog's identifiers, for prompts of other names.
    CNameInputDlg(QWidget* parent, int dialogId, int nameId);
    void SetTitle(const QString& title);
    void SetLabel(const QString& label);
    QString GetName() const;

private:
    QLabel* label_ = nullptr;
    QLineEdit* name_ = nullptr;
};
