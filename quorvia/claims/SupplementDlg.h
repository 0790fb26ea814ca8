// What the ambulance and chiropractic dialogs share: one control per field of the supplement,
// laid out from the engine's table, and the load, save, delete and copy commands over it.
#pragma once

#include "quorvia/claims/engine/ClaimSupplement.h"

#include <QDialog>

#include <map>

class QPushButton;

namespace qv {
class Database;
}

class CSupplementDlg : public QDialog {
    Q_OBJECT
public:
    // Set by the caller before the dialog is shown; 0 until then.
    long m_nClaimID = 0;
    long m_nPatientID = 0;

    void LoadFields();
    // True when the row was stored (or nothing needed storing) and the dialog may close.
    bool SaveFields();
    void DeleteRecord();

public slots:
    // Saves first and closes only when the save succeeded: a failure keeps the entries on screen.
    void accept() override;

protected:
    CSupplementDlg(qv::Database& database, const claims::SupplementKind& kind, int dialogId, int deleteId, int copyId,
                   QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void copyPrevious();
    // Controls into the engine's fields, and back.
    void readFields();
    void showFields();

    claims::ClaimSupplement supplement_;
    std::map<int, QWidget*> controls_;
    QPushButton* setDefaults_ = nullptr;

private:
    bool loaded_ = false;
};
