// Puts the library dialogs behind the main view's commands and the payer page's choose-payer buttons.
#include "quorvia/libraries/LibraryHooks.h"

#include "quorvia/libraries/CodeLibrariesDlg.h"
#include "quorvia/libraries/PayerLibraryDlg.h"
#include "quorvia/libraries/PhyLibraryDlg.h"
#include "quorvia/libraries/ProcCodeLibDlg.h"
#include "quorvia/libraries/SelectPayerDlg.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/PatientPayerPropPage.h"

// Fills the main view's hooks with handlers that each open one library dialog modally. They hold
// only the view's pointer, so the view must outlive them. After the two code dialogs the library
// names are loaded again however the dialog was closed, since exec's result is not read there.
void AddLibraryHooks(CMainView::Hooks& hooks, CMainView* view) {
    hooks.commands[CMainView::ID_PAYER_LIBRARY] = [view] { CPayerLibraryDlg(view).exec(); };
    hooks.commands[CMainView::ID_OTHER_CODE_LIBRARIES] = [view] {
        CCodeLibrariesDlg(view).exec();
        view->PayersPage()->MiscPage()->LoadLibraryNames();
    };
    hooks.commands[CMainView::ID_PROCEDURE_LIBRARY] = [view] {
        CProcCodeLibDlg(view).exec();
        view->PayersPage()->MiscPage()->LoadLibraryNames();
    };
    hooks.commands[CMainView::ID_PHYSICIAN_LIBRARY] = [view] {
        // A false from SaveCurrentView ends the command before the dialog opens.
        if (!view->SaveCurrentView()) return;
        CPhyLibraryDlg(view).exec();
    };
    hooks.selectPayer = [view]() -> std::optional<long> {
        CSelectPayerDlg dialog(view);
        // A cancelled dialog and an accepted one with key -1 both give no payer.
        if (dialog.exec() != QDialog::Accepted || dialog.ChosenKey() == -1) return std::nullopt;
        return static_cast<long>(dialog.ChosenKey());
    };
}
