// QvLink's main window: the accounting company file, its choice and the connection, and the
// buttons that open the working windows. Closing it ends the program.
#pragma once

#include "qvlink/core/modUtilities.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmMain;

namespace modMain {

// Buttons and status line by the connection, the company file and the billing database.
void SetButtonStatus(frmMain& window);
// True when the company file box names an existing file.
bool CheckQBCompanyFile(const frmMain& window);

}  // namespace modMain

class frmMain : public QDialog, public modUtilities::ConnectionView {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Connects when not connected yet; runs on the first show and when a modal window of this
    // one has closed.
    void Form_Activate();
    void cmdButton_Click(int index);
    void cmdBrowse_Click(int index);
    void txtCompanyFile_Validate();

    // ConnectionView
    std::string CompanyFileText() const override;
    void SetCompanyFileText(const std::string& text) override;
    void SetFileStatus(const std::string& text) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    friend void modMain::SetButtonStatus(frmMain& window);
    void Form_Unload();
    void ShowModal(QDialog& window);

    QLineEdit* txtCompanyFile_ = nullptr;
    QLabel* lblFileStatus_ = nullptr;
    QPushButton* cmdBrowse_ = nullptr;
    std::array<QPushButton*, 5> cmdButton_{};
    bool shown_ = false;
    bool unloaded_ = false;
};
