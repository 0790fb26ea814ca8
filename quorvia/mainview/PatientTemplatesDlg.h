// Patient templates: the group's template patients (last name "QVTEMPLATE", named by their first
// name, inactive) to start a new patient from or to fill an existing one (dialog 208), and the
// prompt for a new template's name (dialog 209).
#pragma once

#include "quorvia/mainview/NameInputDlg.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

class CPatientTemplatesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 208;
    static constexpr int IDC_LIST = 1426;
    static constexpr int IDC_OK = 1424;
    static constexpr int IDC_CANCEL = 1425;
    static constexpr int IDC_NEW = 1435;
    static constexpr int IDC_EDIT = 1437;
    static constexpr int IDC_DELETE = 1436;
    static constexpr int IDC_OVERWRITE = 1893;
    // The chosen template's special values.
    static constexpr long NoneChosen = -1;
    static constexpr long NoTemplates = -2;
    static constexpr long NewChosen = -3;
    static constexpr const char* Marker = "QVTEMPLATE";

    explicit CPatientTemplatesDlg(QWidget* parent = nullptr);
    void SetShownPatient(long patientId) { shownPatient_ = patientId; }
    void SetOfferOverwrite(bool offer) { offerOverwrite_ = offer; }
    // Fills the list; false when the group has no template (the chosen ID is then NoTemplates and
    // the dialog need not be shown).
    bool Prepare();
    long ChosenTemplate() const { return chosen_; }
    bool Overwrite() const { return overwrite_; }
    QListWidget* List() const { return list_; }

    void accept() override;
    void OnNew();
    void OnEdit();
    void OnDelete();

private:
    int FillList();

    long shownPatient_ = -1;
    bool offerOverwrite_ = false;
    long chosen_ = NoneChosen;
    bool overwrite_ = false;
    QListWidget* list_ = nullptr;
    QCheckBox* overwriteBox_ = nullptr;
};

// "Make a new patient template": the name prompt with its own identifiers.
class CTemplateNameDlg : public CNameInputDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 209;
    static constexpr int IDC_NAME = 1433;

    explicit CTemplateNameDlg(QWidget* parent = nullptr);
};
