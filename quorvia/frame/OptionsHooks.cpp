// Puts the Options sheet and the Auto Fill Libraries dialog behind the main view's commands.
#include "quorvia/frame/OptionsHooks.h"

#include "quorvia/admin/AutoFillDlg.h"
#include "quorvia/admin/OptionsSheet.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"
#include "quorvia/mainview/PatientInfoPropPage.h"

#include <string>

void AddOptionsHooks(CMainView::Hooks& hooks, CMainView* view, const CPatientSet* patients) {
    hooks.commands[CMainView::ID_OPTIONS] = [view, patients] {
        RunOptionsSheet(view->window(), [](QWidget* parent) {
            CReceiverLibraryDlg library(parent);
            library.OnInitDialog();
            library.exec();
        });
        // The group's name is in the title; the charges tabs' captions follow two of the options.
        view->UpdateTitle();
        if (!view->IsNewPatient() && view->SelectedClaimID() == 0) view->SetTabs(std::to_string(patients->m_PatientID));
    };
    hooks.commands[CMainView::ID_AUTOFILL_LIBRARIES] = [view] {
        CAutoFillDlg dialog(view->window());
        dialog.exec();
        if (CPatientInfoPropPage* page = view->PatientPage()) page->LoadAutoFillLists();
    };
}
