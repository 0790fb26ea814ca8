// Vaultry's Database Password dialog: the old password (when the database has one) and the new
// one twice; an empty new password removes it. It ends on a change made, or on Cancel.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include <string>

class CDatabasePasswordDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOldPassword = 1031;
    static constexpr int kNewPassword = 1032;
    static constexpr int kConfirmation = 1033;

    // hasPassword: the database at path has one now, so its old password is asked.
    CDatabasePasswordDlg(const std::string& path, bool hasPassword, QWidget* parent = nullptr);

public slots:
    // Makes the change, tells what was done or why not, and ends the dialog when it was done.
    void accept() override;

private:
    QLineEdit* passwordEdit(int id);

    std::string path_;
    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
};
