// Puts the exchange with the outside programs behind the main view: link files after a save, imports at
// first display.
#include "quorvia/frame/ExchangeHooks.h"

#include "quorvia/admin/automation/DocumentAutomation.h"
#include "quorvia/admin/exchange/PatientLinkFiles.h"
#include "quorvia/admin/exchange/SchedulerImport.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/frame/PellimarDoc.h"
#include "quorvia/mainview/ConfirmPatientDlg.h"

#include <QGuiApplication>

#include <cstdlib>

// Fills the main view's hooks so that saving a patient writes its link file and the first display
// runs the bulk export and then the scheduler's imports. The hooks work on the patient set they
// are given and read folder, contract and options from Program() at the time of the call, so later
// changes of settings are seen. Database errors from the exports and the requery are shown in a
// box and go no further. AddDocumentAutomation adds two further hooks that lead to an automation
// object owned by the document.
void AddExchangeHooks(CMainView::Hooks& hooks) {
    hooks.exportPatientRecord = [](CPatientSet& patients, const std::string& target) {
        try {
            ExportPatientRecord(patients, Program().databaseFolder, target);
        } catch (const qv::DbError& error) {
            // The code could not be stored: the row goes back to what was saved, still in edit mode.
            if (patients.GetEditMode() != EditMode::None) patients.CancelUpdate();
            ProgramBox("ExportPatientRecord: " + error.description());
            try {
                // CancelUpdate ended the edit, so it is opened again for the view, which expects
                // to go on editing the row.
                patients.Edit();
            } catch (const qv::DbError&) {
                // The next save reports the row's state itself.
            }
        }
    };
    hooks.firstDisplay = [](CPatientSet& patients) {
        const ProgramState& program = Program();
        // Asks for the keys as they are held now; keyboardModifiers() would give the state of the
        // last event received, which may be out of date at first display.
        const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
        const bool keysHeld = keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::ShiftModifier);
        try {
            ExportAllPatientRecords(patients.GetDatabase(), program.databaseFolder,
                                    {program.options.turboDoc, program.options.scheduler},
                                    static_cast<std::int32_t>(std::atol(program.currentContract.c_str())), keysHeld);
        } catch (const qv::DbError& error) {
            // A failed export is reported but does not stop the imports below.
            ProgramBox("ExportPatientRecord: " + error.description());
        }
        if (!program.options.scheduler) return;
        ImportQvSchedulePatientRecords(patients.GetDatabase(), program.databaseFolder, program.currentContract);
        try {
            // Runs after the patient import so that the open set includes the rows it added, and
            // before the appointments.
            if (patients.IsOpen()) patients.Requery();
        } catch (const qv::DbError& error) {
            ProgramBox("ImportQvSchedulePatientRecords: " + error.description());
        }
        ImportQvScheduleApptRecords(patients.GetDatabase(), program.databaseFolder);
    };
}

// Wraps the frame and view in callbacks, gives them to a new automation object and points two
// hooks at it. The callbacks hold plain pointers, so frame and view must live as long as the
// automation can be called.
void AddDocumentAutomation(CMainView::Hooks& hooks, CPellimarDoc& document, CMainFrame* frame, CMainView* view) {
    AutomationSide side;
    // The view is made with the frame at start-up, before any call can arrive.
    side.viewStarted = [] { return true; };
    side.createView = [] {};
    side.showMainWindow = [frame] {
        // Shows the window without taking the focus from the calling program. The attribute is
        // cleared again so that a later show activates as usual.
        frame->setAttribute(Qt::WA_ShowWithoutActivating, true);
        frame->show();
        frame->setAttribute(Qt::WA_ShowWithoutActivating, false);
    };
    side.hideMainWindow = [frame] { frame->hide(); };
    side.bringToForeground = [frame] { frame->raise(); };
    // Goes further than bringToForeground: showNormal also restores a minimized window, and
    // activateWindow asks for the focus.
    side.activateMainWindow = [frame] {
        frame->showNormal();
        frame->raise();
        frame->activateWindow();
    };
    side.setExitCaptionOK = [view] { view->SetExitCaption(QStringLiteral("OK")); };
    side.addPatient = [view] { view->OnAddPatient(); };
    side.openPatient = [view](const std::string& folderId) { return view->SOOpenPatient(folderId); };
    side.confirmPatient = [frame](PatientConfirmation& values) {
        CConfirmPatientDlg dialog(frame);
        dialog.SetTexts(QString::fromStdString(values.accountNo), QString::fromStdString(values.lastName),
                        QString::fromStdString(values.firstName), QString::fromStdString(values.middleInitial));
        if (dialog.exec() != QDialog::Accepted) return false;
        // The braces fill the fields by position, here first name, last name, middle initial,
        // account number, while SetTexts takes the account number first. On Cancel values stays
        // untouched.
        values = {dialog.FirstName().toStdString(), dialog.LastName().toStdString(), dialog.MI().toStdString(),
                  dialog.AccountNo().toStdString()};
        return true;
    };
    side.checkAndLockPatient = [](long patientId) { return CheckAndLockPatient(patientId); };
    // side is moved from here, so every callback must be set before this line.
    document.m_Automation = std::make_unique<CDocumentAutomation>(document.m_PatientSet, std::move(side));
    // The hooks below keep this plain pointer, so they may be called only while the document holds
    // this same object.
    CDocumentAutomation* automation = document.m_Automation.get();
    hooks.showPatientFolder = [automation](const std::string& folderId, bool offerToCreate) {
        automation->ShowPatientFolder(folderId, offerToCreate);
    };
    // Returns true only when a manager is connected and the window was hidden in place of an exit;
    // false means nothing was done.
    hooks.managerExit = [automation] {
        if (!automation->IsManagerConnected()) return false;
        automation->HideMainWindow();
        return true;
    };
}
