// "Available Rule Sets": the 837 rule sets beside the analyzer, one to pick before an 837 is
// checked. The window starts nothing: whoever shows it reads the pick.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

class frm837RulesList : public QDialog {
    Q_OBJECT

public:
    explicit frm837RulesList(QWidget* parent = nullptr);

    // The picked entry as listed ("Acme 837 Rules"); empty until a pick is confirmed, and after
    // the window was closed by its title bar.
    std::string m_SpecFileName;

    // The rule set name of the pick, for the analysis: the entry without its " Rules". Empty
    // (the generic set) when nothing was picked.
    std::string RuleSetName() const;

private:
    void Form_Load();
    void cmdOK_Click();
    void lstRuleSets_DblClick();
    void confirm();

    QLabel* Label1_;
    QListWidget* lstRuleSets_;
    QPushButton* cmdOK_;
};

// Makes the window the analysis's rule set chooser (window use): it is shown, modal, over the
// analyzer's window whenever an 837 is analyzed without a rule set.
void InstallRuleSetChooser();
