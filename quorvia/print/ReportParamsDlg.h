// "Report Parameters" (dialog 293): asks for the value of one "Param_" formula of a report, offering
// the values given before; a value confirmed with OK is kept for the next time.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

class CReportParamsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 293;
    enum : int { IDC_VALUES = 1839, IDC_VALUE = 1840, IDC_PROMPT = 1841, IDC_DELETE = 1842 };

    CReportParamsDlg();

    void SetParamName(const std::string& name) { m_strParamName = name; }
    void SetPrompt(const std::string& prompt) { m_strPrompt = prompt; }
    // The value confirmed with OK, or empty after Cancel. Kept for the next prompt of the run.
    const std::string& GetValue() const { return m_strValue; }

    // Shows the prompt and the value, and the values given before.
    void OnInitDialog();
    void FillPreviousValues();
    void OnSelchangeValues();
    void OnDelete();
    void accept() override;
    void reject() override;
    int exec() override;

private:
    std::string m_strValue;
    std::string m_strPrompt;
    std::string m_strParamName;
    QLabel* prompt_ = nullptr;
    QLineEdit* value_ = nullptr;
    QListWidget* values_ = nullptr;
};
