// The options form: the transfer options against the connected company's accounts, items and
// terms, with the rules between the options; nothing is stored before "Save and Close".
#pragma once

#include <QDialog>

#include <map>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Fills the lists from the company, loads the stored options and applies the rules.
    void Form_Load();
    void LoadDefaults();
    void SetControlStatus();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdResetOptions_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A tab of the form (added in the order shown) and its fields, each found later by its object name.
    QGroupBox* addTab(int index, const char* tab, const char* caption);
    QComboBox* addList(QFormLayout* form, const char* name, const char* label);
    QCheckBox* addCheck(QFormLayout* form, const char* name, const char* caption, bool indented = false);
    QRadioButton* addOption(QFormLayout* form, std::vector<QRadioButton*>& group, const char* name, int index,
                            const char* caption);
    void buildGeneralTab();
    void buildInvoiceClassTab();
    void buildItemCodesTab();
    void buildPaymentsTab();
    void buildHiddenOptions();
    void connectRules();
    QHBoxLayout* buildCommandButtons();

    QComboBox* List(const char* name);
    QCheckBox* Check(const char* name);
    QRadioButton* Option(const char* name, int index);
    // An option button group where none or one is selected: setting one clears the others.
    void SetOption(std::vector<QRadioButton*>& group, int index, bool value);
    void OptionClicked(std::vector<QRadioButton*>& group, int index);
    void FillLists();
    // The value Save writes for a control: its own, or the stored one when its list could not be
    // read or LoadDefaults did not reach it.
    std::string ListValue(const char* control, const char* key) const;
    std::string CheckValue(const char* control, const char* key) const;
    std::string ChoiceValue(const QRadioButton* button, const char* control, const char* key) const;
    bool Kept(const char* control) const;

    QTabWidget* tabOptions_ = nullptr;
    std::map<std::string, QComboBox*> lists_;
    std::map<std::string, QCheckBox*> checks_;
    std::vector<QRadioButton*> chkDoctorAsClass_;
    std::vector<QRadioButton*> optUseProcedureCode_;
    std::vector<QRadioButton*> optPaymentTrans_;
    QLineEdit* txtCodePrefix_ = nullptr;
    QLineEdit* txtStartInvoiceNumber_ = nullptr;
    std::set<std::string> unreadLists_;
    std::set<std::string> loaded_;
    bool loadComplete_ = false;
};
