// The "Patient List" dialog (dialog 131): the patients of one group, of all groups, or those
// matching a typed prefix, to pick one or to work on several at once. The list is a model/view
// list, so a group of 100,000 patients opens at once; typing a name moves to it.
#pragma once

#include "quorvia/db/PatientList.h"

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QTableView;
class PatientListModel;

class CPatientListDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 131;
    static constexpr int IDC_GROUP = 1533;
    static constexpr int IDC_LIST = 1421;
    static constexpr int IDC_ACTIVE_ONLY = 1012;
    static constexpr int IDC_DELETE = 1222;
    static constexpr int IDC_MAKE_INACTIVE = 1282;
    static constexpr int IDC_MAKE_ACTIVE = 1283;
    static constexpr int IDC_MOVE = 1340;
    static constexpr int IDC_COPY = 1359;

    explicit CPatientListDlg(QWidget* parent = nullptr);
    ~CPatientListDlg() override;

    void SetTitle(const QString& title) { title_ = title; }
    void SetCurrentPatient(long patientId) { currentPatient_ = patientId; }
    void SetFilter(PatientListFilter filter) { filter_ = std::move(filter); }
    // The group chooser of Move and Copy ("Select New Group"): the chosen ContractID or nothing.
    // Without one the two buttons stay greyed.
    void SetGroupChooser(std::function<std::optional<long>()> chooser) { chooseGroup_ = std::move(chooser); }

    // Fills the list; false (after "No patients match that criteria.") when a filter matched
    // nothing: the caller then treats the dialog as cancelled.
    bool Prepare();
    long ChosenPatient() const { return chosen_; }
    // The chosen row's "Name" and "Insured's ID" texts, as the list showed them.
    const QString& ChosenName() const { return chosenName_; }
    const QString& ChosenInsuredId() const { return chosenInsuredId_; }
    bool PatientsChanged() const { return patientsChanged_; }
    // Sorts by a column as a click on its heading does: the same column again turns the direction.
    void SortByColumn(int column);
    QTableView* List() const { return list_; }

    void accept() override;

protected:
    // The pick-only list: dialog id, one row at a time, and no command that changes patients.
    struct PickOnly {};
    CPatientListDlg(PickOnly, QWidget* parent);

private:
    CPatientListDlg(int dialogId, bool commands, QWidget* parent);
    void connectList();

    bool LoadListBox(bool preselect, bool loadGroups);
    std::vector<long> selectedPatients() const;
    void onDelete();
    void onSetActive(bool active);
    void onMoveOrCopy(bool copy);

    QString title_ = QStringLiteral("Patient List");
    long currentPatient_ = -1;
    PatientListFilter filter_;
    std::function<std::optional<long>()> chooseGroup_;
    long group_ = 0;
    long chosen_ = -1;
    QString chosenName_;
    QString chosenInsuredId_;
    bool commands_ = true;
    bool patientsChanged_ = false;
    std::map<long, std::string> groupNames_;
    long unknownGroup_ = 1;
    QComboBox* groups_ = nullptr;
    QTableView* list_ = nullptr;
    QCheckBox* activeOnly_ = nullptr;
    PatientListModel* model_ = nullptr;
};

// The "Patient List" to choose one patient from (dialog 286), as the authorizations library asks
// for the patient an authorization belongs to: the patient list without its commands.
class CPatientSelectDlg : public CPatientListDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 286;
    explicit CPatientSelectDlg(QWidget* parent = nullptr) : CPatientListDlg(PickOnly{}, parent) {}
};
