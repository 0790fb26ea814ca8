#include "quorvia/print/ClaimFormCommands.h"

#include "quorvia/app/ProgramBox.h"
#include "quorvia/app/ProgramState.h"
#include "quorvia/app/UserSecurity.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/print/ClaimFormPainting.h"
#include "quorvia/print/form/ClaimFormLayout.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

namespace {

constexpr int kClaimPage = 141;
constexpr int kPatientPage = 142;
constexpr int kPhysicianPage = 143;

}  // namespace

bool RunClaimFormCommand(QWidget* parent, QPrinter& printer, const ClaimFormCommand& command) {
    if (!UserSecurity().Allows(UserPermission::PrintClaims)) {
        ProgramBox("You do not have print permissions");
        return false;
    }
    const bool claimPage = command.page == kClaimPage;
    if (!claimPage && command.page != kPatientPage && command.page != kPhysicianPage) return false;
    ClaimFormLayout layout{};
    LoadClaimFormLayout(layout, Program().databaseFolder);
    const ClaimFormSettings settings = ReadClaimFormSettings();
    const ClaimFormFolders folders{QCoreApplication::applicationDirPath().toStdString(), Program().databaseFolder};
    qv::Database& db = SharedDatabase();

    int pageCount = 1;
    if (claimPage) {
        const std::optional<int> pages = PrepareClaimPrint(db, command.claimId, settings);
        if (!pages) return false;
        pageCount = *pages;
    }
    auto print = [&](QPrinter& device, bool preview) {
        PaintedClaimJob job(device, false);
        if (!claimPage) return PrintPatientSheet(job, db, command.patientId, settings, layout, folders);
        SingleClaimPrint request;
        request.claimId = command.claimId;
        request.preview = preview;
        request.multiplyUnits = command.multiplyUnits;
        if (!preview && device.printRange() == QPrinter::PageRange) {
            request.fromPage = device.fromPage();
            request.toPage = device.toPage();
        }
        return PrintSavedClaim(job, db, request, settings, layout, folders);
    };

    if (command.preview) {
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle("Print Preview");
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* device) { print(*device, true); });
        preview.exec();
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, claimPage && pageCount > 1);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    return print(printer, false);
}
