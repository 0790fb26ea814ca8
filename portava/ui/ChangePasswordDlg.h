// The new clearinghouse password, typed twice in masked fields.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

class ChangePasswordDlg : public QDialog {
    Q_OBJECT
public:
    ChangePasswordDlg(const std::string& prompt, QWidget* parent = nullptr);

    // Accepts when both fields agree, else says so and stays open.
    void OkClicked();
    std::string Answer() const;

    // Shows the dialog modally; nullopt when cancelled.
    static std::optional<std::string> Ask(const std::string& prompt, QWidget* parent);

private:
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmPassword;
};
