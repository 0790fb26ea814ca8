// "Authorizations" (dialog 284): the library of every patient's prior authorizations, one grid
// row each, edited in place and written together on OK.
#pragma once

#include "quorvia/claims/engine/Authorizations.h"

#include <QDialog>

#include <functional>
#include <vector>

class CVSFlexGrid;

namespace qv {
class Database;
}

class CAuthorizationsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 284;
    static constexpr int kGrid = 1778;
    static constexpr int kGotoNew = 1790;
    static constexpr int kDelete = 1791;
    static constexpr int kReport = 1795;

    // The dialog reads and writes database, which must outlive it.
    explicit CAuthorizationsDlg(qv::Database& database, QWidget* parent = nullptr);

    // The patient pick of the name column: the chosen PatientID, or -1. Without it the column
    // cannot be changed.
    void SetPatientChooser(std::function<long()> chooser) { choosePatient_ = std::move(chooser); }

    void OnInitDialog();
    void LoadData();
    void OnGotoNewRecord();
    void OnAuthReport();
    // Asks "Delete Record?" for a data row; a saved row is hidden until OK, a new one removed.
    void DeleteRow(long row);
    // Sorts by a column; the same column again reverses the order.
    void SortByColumn(long col);
    void PickPatient(long row);
    CVSFlexGrid* Grid() const { return grid_; }
    const std::vector<claims::AuthorizationRow>& Rows() const { return rows_; }

public slots:
    void accept() override;

private:
    void showRows();
    void onCellEdited(long row, long col);
    void markCurrentCell(long oldRow, long oldCol, long row, long col);

    qv::Database& database_;
    CVSFlexGrid* grid_;
    std::vector<claims::AuthorizationRow> rows_;
    std::function<long()> choosePatient_;
    bool filling_ = false;
};
