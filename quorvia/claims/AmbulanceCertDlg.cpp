// "Ambulance Information": the claim's ambulance transport data, with the office's defaults for a new one.
#include "quorvia/claims/AmbulanceCertDlg.h"

#include <QPushButton>

CAmbulanceCertDlg::CAmbulanceCertDlg(qv::Database& database, QWidget* parent)
    : CSupplementDlg(database, claims::AmbulanceSupplement, IDD, kDelete, kCopyPrevious, parent) {
    setWindowTitle(QStringLiteral("Ambulance Information"));
    connect(setDefaults_, &QPushButton::clicked, this, &CAmbulanceCertDlg::OnSetDefaults);
}

void CAmbulanceCertDlg::OnCopyprevious() {
    copyPrevious();
}

void CAmbulanceCertDlg::OnSetDefaults() {
    readFields();
    supplement_.SetDefaults();
}
