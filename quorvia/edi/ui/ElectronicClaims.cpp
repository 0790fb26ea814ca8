// The main window's Electronic Claims command: the export dialog run modally, and the claim it asks to
// show.
#include "quorvia/edi/ui/ElectronicClaims.h"

#include "quorvia/edi/ui/ExportClaimsDlg.h"

std::optional<ClaimToShow> RunElectronicClaims(QWidget* parent, std::function<void(int dialogId)> help) {
    CExportClaimsDlg dialog(parent);
    CExportClaimsDlg::Hooks hooks;
    hooks.help = std::move(help);
    dialog.SetHooks(std::move(hooks));
    dialog.OnInitDialog();
    dialog.exec();
    if (!dialog.OpenClaim()) return std::nullopt;
    return ClaimToShow{dialog.SelectedClaimId(), dialog.SelectedPatientId()};
}
