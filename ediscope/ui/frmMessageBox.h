// A plain window that shows one long text.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

class frmMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMessageBox(QWidget* parent = nullptr);
    // Call before the window is shown.
    void SetMessage(const std::string& strMsg);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string m_message;
    QLineEdit* txtMessage_ = nullptr;
};
