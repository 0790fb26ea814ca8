#include "quorvia/edi/ui/ElectronicClaims.h"

#include "quorvia/edi/ui/ExportClaimsDlg.h"

std::optional<ClaimToShow> RunElectronicClaims(QWidget* parent) {
    CExportClaimsDlg dialog(parent);
    dialog.OnInitDialog();
    dialog.exec();
    if (!dialog.OpenClaim()) return std::nullopt;
    return ClaimToShow{dialog.SelectedClaimId(), dialog.SelectedPatientId()};
}
