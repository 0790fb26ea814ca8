// UB-92 Information (292): the institutional data of one claim, kept in the claim's optional
// [UB92 Table] row: loaded on opening, saved by OK, deleted by "&Delete", and filled from the
// patient's latest claim by "&Copy Previous Values".
#pragma once

#include <QDialog>

#include <map>

class CMultiColumnComboBox;
class CPhysicianCombo;
class QLineEdit;

namespace claims {
struct UB92Values;
}
namespace qv {
class Database;
}

class CUB92Dlg : public QDialog {
public:
    static constexpr int IDD = 292;
    static constexpr int IDC_DELETE = 1833;
    static constexpr int IDC_COPY_PREVIOUS = 1562;
    static constexpr int IDC_ATTENDING = 1818;
    static constexpr int IDC_ATTENDING_ID = 1831;
    static constexpr int IDC_ADMISSION_SOURCE = 1849;
    static constexpr int IDC_QUANTITY_CODE = 1850;
    static constexpr int IDC_QUANTITY = 1917;
    static constexpr int IDC_ADMISSION_HOUR = 1828;
    static constexpr int IDC_TYPE_OF_BILL = 1826;
    static constexpr int IDC_PATIENT_STATUS = 1817;

    CUB92Dlg(qv::Database& database, QWidget* parent = nullptr);

    long m_lClaimID = 0;
    long m_lPatientID = 0;

    // The lists, then the claim's row into the controls.
    void OnInitDialog();
    void LoadFields();
    // OK: refuses a type of bill or an admission hour the claim file would not take, naming the
    // field and putting the cursor there; asks when type of bill and status are both empty; saves,
    // and closes only on success.
    void OnOK();
    // False after the message when there is no claim id or the database refused.
    bool SaveFields();
    void DeleteRecord();
    void OnUB92copyprev();

private:
    void createFields();
    void showValues(const claims::UB92Values& values);
    claims::UB92Values takeValues() const;
    // True after the message on the first field the claim file would not take.
    bool refuseWhatTheClaimFileWouldNot();

    qv::Database& database_;
    std::map<int, QLineEdit*> edits_;   // by control id
    CMultiColumnComboBox* source_ = nullptr;
    CMultiColumnComboBox* quantityCode_ = nullptr;
    CPhysicianCombo* attending_ = nullptr;
    QLineEdit* attendingId_ = nullptr;
};
