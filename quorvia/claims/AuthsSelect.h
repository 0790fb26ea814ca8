// "Authorizations" (dialog 280): one patient's prior authorizations with the units still open on
// each, exhausted ones in red and the others in green; the one picked is returned.
#pragma once

#include "quorvia/claims/engine/Authorizations.h"

#include <QDialog>

#include <string>
#include <vector>

class CVSFlexGrid;

namespace qv {
class Database;
}

class AuthsSelect : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 280;
    static constexpr int kGrid = 1778;
    static constexpr int kReport = 1795;

    explicit AuthsSelect(qv::Database& database, QWidget* parent = nullptr);

    void SetPatient(long patientId, const std::string& patientName);
    void LoadData();
    void OnAuthReport();
    CVSFlexGrid* Grid() const { return grid_; }
    // The row taken on OK.
    const claims::AuthorizationChoice& Chosen() const { return chosen_; }

public slots:
    void accept() override;

private:
    void takeRow(long row);
    void colourRow(long row);

    qv::Database& database_;
    CVSFlexGrid* grid_;
    long patientId_ = 0;
    bool patientSet_ = false;
    std::string patientName_;
    std::vector<claims::AuthorizationChoice> choices_;
    claims::AuthorizationChoice chosen_;
};
