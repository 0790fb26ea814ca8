// "Send Exported Claims" (dialog 202): after an export, three send-to programs or web
// addresses kept in the profile, and a telephone number to dial into the payer.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;

class CSendExportedClaimsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 202;
    static constexpr int IDC_PHONE = 1770;
    static constexpr int IDC_DIAL = 1461;
    // Per row: program edit, extra-parameters edit, Go button.
    static constexpr int RowIds[3][3] = {{1389, 1394, 1388}, {1390, 1395, 1391}, {1392, 1396, 1393}};

    explicit CSendExportedClaimsDlg(QWidget* parent = nullptr);
    void SetClaimFile(const std::filesystem::path& file) { claimFile_ = file; }
    // Row 1 to 3.
    void RunSendTo(int row);
    void OnDial();

    void accept() override {}   // Enter does not close it; Close does

    // Dial's terminal window given the number. Without it the terminal window runs modally
    // over this dialog and dials at once.
    std::function<void(const std::string& number)> openTerminal;

private:
    std::filesystem::path claimFile_;
    std::string phoneList_;
    QComboBox* phone_ = nullptr;
    QLineEdit* programs_[3] = {};
    QLineEdit* parameters_[3] = {};
};
