// The certificate form picker.
#include "quorvia/claims/claimpage/AttachCmnDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/app/ProgramBox.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/app/ProgramState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct CmnForm {
    const char* text;
    const char* code;     // null: the separator
    const char* report;   // null: no report here
};
constexpr CmnForm Forms[] = {
    {"Enteral And Parenteral Nutrition DMERC 10.03", "1003", nullptr},
    {"External Infusion Pumps DMERC 09.03", "0903", nullptr},
    {"Osteogenesis Stimulators DMERC 04.04C", "0404C", nullptr},
    {"Oxygen DMERC 484.03", "48403", nullptr},
    {"Pneumatic Compression Devices DMERC 04.04B", "0404B", nullptr},
    {"Seat Lift Mechanism DMERC 07.03A", "0703A", nullptr},
    {"TENS DMERC 06.03B", "0603B", nullptr},
    {"--------------------------------------------", nullptr, nullptr},
    {"CPAP DMERC 03.02", "0302", "CPAP.cmn.rpt"},
    {"Enteral Nutrition DMERC 10.02B", "1002B", "Enteral Nutrition.cmn.rpt"},
    {"External Infusion Pump DMERC 09.02", "0902", "External Infusion Pump.cmn.rpt"},
    {"Hospital Beds DMERC 01.02A", "0102A", "Hospital Beds.cmn.rpt"},
    {"Immunosuppressive Drugs DMERC 08.02", "0802", nullptr},
    {"Lymphedema Pumps DMERC 04.03B", "0403B", "Lymphedema Pumps.cmn.rpt"},
    {"Manual Wheelchairs DMERC 02.03B", "0203B", "Manual Wheelchairs.cmn.rpt"},
    {"Motorized Wheelchairs DMERC 02.03A", "0203A", "Motorized Wheelchairs.cmn.rpt"},
    {"Osteogenesis Stimulators DMERC 04.03C", "0403C", "Osteogenesis Stimulators.cmn.rpt"},
    {"Oxygen DMERC 484.2", "4842", "Oxygen.cmn.rpt"},
    {"Parenteral Nutrition DMERC 10.02A", "1002A", "Parenteral Nutrition.cmn.rpt"},
    {"Power Operated Vehicle (POV) DMERC 07.02B", "0702B", "POV.cmn.rpt"},
    {"Seat Lift Mechanism DMERC 07.02A", "0702A", "Seat Lift Mechanism.cmn.rpt"},
    {"Support Surfaces DMERC 01.02B", "0102B", "Support Surfaces.cmn.rpt"},
    {"TENS DMERC 06.02B", "0602B", "TENS.cmn.rpt"},
};

const CmnForm* formOf(const QString& text) {
    for (const CmnForm& form : Forms)
        if (text == QString::fromUtf8(form.text)) return &form;
    return nullptr;
}

}  // namespace

CAttachCmnDlg::CAttachCmnDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Attach CMN Data to Claim"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the CMN Form to attach to this claim:"), this));
    list_ = new QListWidget(this);
    qv::ui::setControlId(list_, kList);
    for (const CmnForm& form : Forms) list_->addItem(QString::fromUtf8(form.text));
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    ok->setDefault(true);
    qv::ui::setControlId(ok, 1);
    qv::ui::setControlId(cancel, 2);
    qv::ui::setControlId(print, kPrint);
    for (QPushButton* button : {ok, cancel, print}) buttons->addWidget(button);
    connect(ok, &QPushButton::clicked, this, &CAttachCmnDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &CAttachCmnDlg::OnPrint);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CAttachCmnDlg::accept);
}

void CAttachCmnDlg::accept() {
    const QListWidgetItem* item = list_->currentItem();
    const CmnForm* form = item != nullptr && item->isSelected() ? formOf(item->text()) : nullptr;
    m_strFormCode = form != nullptr && form->code != nullptr ? QString::fromUtf8(form->code) : QString();
    QDialog::accept();
}

void CAttachCmnDlg::OnPrint() {
    const QListWidgetItem* item = list_->currentItem();
    const CmnForm* form = item != nullptr && item->isSelected() ? formOf(item->text()) : nullptr;
    if (form == nullptr) return;
    if (QString::fromUtf8(form->text) == QStringLiteral("Immunosuppressive Drugs DMERC 08.02")) {
        ProgramBox("This CMN is not available for printing");
        return;
    }
    if (form->report == nullptr || m_nClaimID == -1) return;
    qv::ReportRequest request;
    request.reportFile = Program().databaseFolder + form->report;
    request.selection = "{Claim Form Table.ClaimID}=" + std::to_string(m_nClaimID);
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}
