#include "quorvia/frame/ExchangeHooks.h"

#include "quorvia/admin/exchange/PatientLinkFiles.h"
#include "quorvia/admin/exchange/SchedulerImport.h"
#include "quorvia/app/ProgramBox.h"
#include "quorvia/app/ProgramState.h"
#include "quorvia/db/PatientSet.h"

#include <QGuiApplication>

#include <cstdlib>

void AddExchangeHooks(CMainView::Hooks& hooks) {
    hooks.exportPatientRecord = [](CPatientSet& patients, const std::string& target) {
        try {
            ExportPatientRecord(patients, Program().databaseFolder, target);
        } catch (const qv::DbError& error) {
            // The code could not be stored: the row goes back to what was saved, still in edit mode.
            if (patients.GetEditMode() != EditMode::None) patients.CancelUpdate();
            ProgramBox("ExportPatientRecord: " + error.description());
            try {
                patients.Edit();
            } catch (const qv::DbError&) {
                // The next save reports the row's state itself.
            }
        }
    };
    hooks.firstDisplay = [](CPatientSet& patients) {
        const ProgramState& program = Program();
        const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
        const bool keysHeld = keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::ShiftModifier);
        try {
            ExportAllPatientRecords(patients.GetDatabase(), program.databaseFolder,
                                    {program.options.turboDoc, program.options.scheduler},
                                    static_cast<std::int32_t>(std::atol(program.currentContract.c_str())), keysHeld);
        } catch (const qv::DbError& error) {
            ProgramBox("ExportPatientRecord: " + error.description());
        }
        if (!program.options.scheduler) return;
        ImportQvSchedulePatientRecords(patients.GetDatabase(), program.databaseFolder, program.currentContract);
        try {
            if (patients.IsOpen()) patients.Requery();
        } catch (const qv::DbError& error) {
            ProgramBox("ImportQvSchedulePatientRecords: " + error.description());
        }
        ImportQvScheduleApptRecords(patients.GetDatabase(), program.databaseFolder);
    };
}
