#include "quorvia/admin/OptionsSheet.h"

#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/admin/DataEntryDlg.h"
#include "quorvia/admin/DataEntryGeneralDlg.h"
#include "quorvia/admin/MySheet.h"
#include "quorvia/admin/SecurityPage.h"
#include "quorvia/app/ProgramState.h"
#include "quorvia/print/PrintOptionsPropPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A page whose window comes with a later release: its tab says so.
QWidget* notAvailablePage(const char* title, const char* text) {
    auto* page = new QWidget;
    page->setWindowTitle(QString::fromUtf8(title));
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

}  // namespace

std::unique_ptr<CMySheet> CreateOptionsSheet(QWidget* parent) {
    auto sheet = std::make_unique<CMySheet>(QStringLiteral("Quorvia"), parent);
    auto* company = new CCompanyPropPage;
    sheet->AddPage(company, {{}, [company] { company->OnOK(); }});
    auto* serviceLines = new CDataEntryDlg;
    sheet->AddPage(serviceLines, {[serviceLines] { return serviceLines->OnKillActive(); },
                                  [serviceLines] { serviceLines->OnOK(); }});
    auto* general = new CDataEntryGeneralDlg;
    sheet->AddPage(general, {{}, [general] { general->OnOK(); }});
    auto* print = new CPrintOptionsPropPage;
    sheet->AddPage(print, {{}, [print] { print->OnOK(); }});
    sheet->AddPage(notAvailablePage("Submitter Information",
                                    "The submitter information is not available yet.  It comes with a later "
                                    "release, together with the electronic claim submitter setup."));
    auto* security = new CSecurityPropPage;
    sheet->AddPage(security, {{}, [security] { security->OnOK(); }});
    return sheet;
}

bool RunOptionsSheet(QWidget* parent) {
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(parent);
    const bool ok = sheet->exec() == QDialog::Accepted;
    if (auto* company = sheet->findChild<CCompanyPropPage*>()) Program().currentContractName = company->GetCompanyName();
    return ok;
}
