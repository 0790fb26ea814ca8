// "Chiropractic Information": the claim's chiropractic treatment data.
#include "quorvia/claims/ChiroCertDlg.h"

// Opens the shared supplement dialog with ChiropracticSupplement and this window's control ids;
// its one command hands over to copyPrevious.
CChiroCertDlg::CChiroCertDlg(qv::Database& database, QWidget* parent)
    : CSupplementDlg(database, claims::ChiropracticSupplement, IDD, kDelete, kCopyPrevious, parent) {
    setWindowTitle(QStringLiteral("Chiropractic Information"));
}

void CChiroCertDlg::OnChirocopyprev() {
    copyPrevious();
}
