// The terminal's setup: the port, the line settings (the `Config` text) and the number to dial,
// kept in the profile's Terminal section.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;

class CTerminalSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_PORT = 1001;
    static constexpr int IDC_CONFIG = 1002;
    static constexpr int IDC_NUMBER = 1003;

    explicit CTerminalSetupDlg(QWidget* parent = nullptr);
    // Line settings that cannot be read keep the dialog open with the reason; else the three
    // values are stored and the dialog closes.
    void accept() override;

private:
    QComboBox* port_ = nullptr;
    QLineEdit* config_ = nullptr;
    QLineEdit* number_ = nullptr;
};
