// The claim page's "..." beside the prior authorization number: the patient's authorizations to
// pick from, and the picked one on the page.
#include "quorvia/claims/ClaimPage.h"

#include "quorvia/claims/AuthsSelect.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/controls/PhysicianCombo.h"

#include <QLineEdit>

void CClaimPage::OnAuthorizationPick() {
    AuthsSelect dialog(database_, this);
    dialog.SetPatient(entry_->patient.patientId, entry_->patient.displayName);
    if (dialog.exec() != QDialog::Accepted) return;
    UpdateData(true);
    const std::string byName = entry_->ApplyAuthorization(dialog.Chosen());
    UpdateData(false);
    if (!byName.empty()) {
        CPhysicianCombo* rendering = pickers_[claims::ids::Rendering];
        const int found = rendering->findText(QString::fromStdString(byName), Qt::MatchExactly);
        if (found >= 0) rendering->setCurrentIndex(found);
    }
}
