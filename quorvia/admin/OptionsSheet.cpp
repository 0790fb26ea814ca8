// Builds the Options sheet's pages in their order.
#include "quorvia/admin/OptionsSheet.h"

#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/admin/DataEntryDlg.h"
#include "quorvia/admin/DataEntryGeneralDlg.h"
#include "quorvia/admin/MySheet.h"
#include "quorvia/admin/SecurityPage.h"
#include "quorvia/admin/SubmitterInfoPage.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/print/PrintOptionsPropPage.h"

#include <utility>

// Pages are made without a parent and pass to the sheet through AddPage. The callbacks capture
// plain page pointers, which stay valid because the sheet owns both the pages and the callbacks.
std::unique_ptr<CMySheet> CreateOptionsSheet(QWidget* parent, std::function<void(QWidget*)> openReceiverLibrary) {
    auto sheet = std::make_unique<CMySheet>(QStringLiteral("Quorvia"), parent);
    auto* company = new CCompanyPropPage;
    // The billing provider's IDs are held to the first-run wizard's checks.
    sheet->AddPage(company, QStringLiteral("Pro&vider Information"), {[company] { return company->ValidateIds(); }, [company] { company->OnOK(); }});
    auto* serviceLines = new CDataEntryDlg;
    // OnKillActive runs when the user changes tabs and again on OK if this page is current; false
    // keeps the page on screen.
    sheet->AddPage(serviceLines, QStringLiteral("Data Entr&y - Service Lines"), {[serviceLines] { return serviceLines->OnKillActive(); },
                                  [serviceLines] { serviceLines->OnOK(); }});
    auto* general = new CDataEntryGeneralDlg;
    // The empty first call means the page can be left without a check. OnOK runs only if the page
    // was shown, so an unopened page writes nothing.
    sheet->AddPage(general, QStringLiteral("Data Entry - &General"), {{}, [general] { general->OnOK(); }});
    auto* print = new CPrintOptionsPropPage;
    sheet->AddPage(print, QStringLiteral("De&fault Print Options"), {{}, [print] { print->OnOK(); }});
    // The callback's last use here, so it is moved into the page.
    auto* submitter = new CSubmitterInfoPage(std::move(openReceiverLibrary));
    sheet->AddPage(submitter, QStringLiteral("Su&bmitter Information"), {{}, [submitter] { submitter->OnOK(); }});
    auto* security = new CSecurityPropPage;
    sheet->AddPage(security, QStringLiteral("Securi&ty"), {{}, [security] { security->OnOK(); }});
    return sheet;
}

bool RunOptionsSheet(QWidget* parent, std::function<void(QWidget*)> openReceiverLibrary) {
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(parent, std::move(openReceiverLibrary));
    const bool ok = sheet->exec() == QDialog::Accepted;
    // exec only hides the sheet, so its pages can still be read until `sheet` goes out of scope.
    // findChild searches all levels, which it must, as the page sits inside the tab widget.
    if (auto* company = sheet->findChild<CCompanyPropPage*>()) Program().currentContractName = company->GetCompanyName();
    return ok;
}
