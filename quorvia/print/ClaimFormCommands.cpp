// The main view's Print and Print Preview commands: the claim form, or the patient sheet.
#include "quorvia/print/ClaimFormCommands.h"

#include "platform/report/ui/PrivateSaveFile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/print/ClaimFormPainting.h"
#include "quorvia/print/PrintClaimsDlg.h"
#include "quorvia/print/PrintFileName.h"
#include "quorvia/print/PrinterPropPage.h"
#include "quorvia/print/form/ClaimFormLayout.h"
#include "quorvia/print/form/ClaimPrintRun.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

namespace {

// Two commands print claims and one opens the printer settings page. The printing commands run
// their checks first and return false at the first one that stops them, so painting begins only
// when nothing is left to refuse. Both paint through a PaintedClaimJob on the caller's printer,
// with a freshly loaded layout and settings. The batch command also drives the main view: once the
// screen is saved it calls addPatient at the start, and again on each way out that follows the
// lock check.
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
    // Any other page number ends the command without a message. Patient and physician pages go on
    // to the same patient sheet and skip the claim checks.
    if (!claimPage && command.page != kPatientPage && command.page != kPhysicianPage) return false;
    if (claimPage && !command.claimHasLines) {
        ProgramBox("There are no line items to print!");
        return false;
    }
    ClaimFormLayout layout{};
    LoadClaimFormLayout(layout, Program().databaseFolder);
    const ClaimFormSettings settings = ReadClaimFormSettings();
    const ClaimFormFolders folders{QCoreApplication::applicationDirPath().toStdString(), Program().databaseFolder};
    qv::Database& db = SharedDatabase();

    // Feeds the print dialog only. The patient sheet keeps it at 1, while a claim takes the count
    // from its preparation; no count ends the command before any dialog opens.
    int pageCount = 1;
    if (claimPage) {
        const std::optional<int> pages = PrepareClaimPrint(db, command.claimId, settings);
        if (!pages) return false;
        pageCount = *pages;
        // A preview goes to no payer.
        if (!command.preview && !ConfirmEmptyBox22(db, {command.claimId})) return false;
    }
    // Preview and printing share this lambda, and each call builds its own job, because a preview
    // can ask for its pages again. It captures locals by reference, so it may run only while this
    // function does; the modal preview below keeps to that.
    auto print = [&](QPrinter& device, bool preview) {
        PaintedClaimJob job(device, false);
        if (!claimPage) return PrintPatientSheet(job, db, command.patientId, settings, layout, folders);
        SingleClaimPrint request;
        request.claimId = command.claimId;
        request.preview = preview;
        request.multiplyUnits = command.multiplyUnits;
        // The range counts only when printing and when the user picked one: pages 2 to 3 set
        // fromPage 2 and toPage 3. Otherwise the request keeps its defaults.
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
    const QString document = claimPage ? "Claim " + QString::number(command.claimId) : QStringLiteral("Patient Sheet");
    // A claim of 3 pages offers the range 1 to 3. A one-page claim or a patient sheet gets limits
    // of 1 to 1 and no range choice.
    const bool chosen = RunPrintDialog(parent, printer, document, [&](QPrintDialog& dialog) {
        dialog.setMinMax(1, pageCount);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, claimPage && pageCount > 1);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    });
    if (!chosen) return false;
    // The output file is known only once the dialog has closed, and it has to be prepared before
    // painting opens it. An empty answer means go on; any other text is the reason shown to the
    // user.
    if (const std::string refused = qv::report::PreparePrintFile(printer.outputFileName()); !refused.empty()) {
        ProgramBox(refused);
        return false;
    }
    return print(printer, false);
}

bool RunSelectClaimsToPrint(QWidget* parent, QPrinter& printer, const BatchPrintSteps& steps) {
    if (!UserSecurity().Allows(UserPermission::PrintClaims)) {
        ProgramBox("You do not have print permissions");
        return false;
    }
    // The order matters: the screen is saved while its patient is still open, addPatient then
    // leaves that patient, and locks are released before the lock table is tested.
    if (!steps.saveCurrentView()) return false;
    steps.addPatient();
    CheckAndLockPatient(ReleaseAllLocks);
    if (!IsLockTableEmpty(false, Program().currentContract)) {
        ProgramBox("Additional users are editing records in the patient group.  This feature requires exclusive access "
                   "to the patient group.  Please have other users move to another group or exit Quorvia.\n\nClick OK "
                   "to return.");
        return false;
    }
    std::vector<std::uint32_t> claimIds;
    bool printForm = false;
    {
        // The dialog fills claimIds through the pointer. Its own block destroys it before printing
        // starts, so printForm is read inside. Accepting with no claim chosen counts as a cancel.
        CPrintClaimsDlg list(&claimIds, parent);
        if (list.exec() != QDialog::Accepted || claimIds.empty()) {
            steps.addPatient();
            return false;
        }
        printForm = list.GetPrintForm();
    }
    if (!ConfirmEmptyBox22(SharedDatabase(), std::vector<long>(claimIds.begin(), claimIds.end()))) {
        steps.addPatient();
        return false;
    }
    ClaimFormLayout layout{};
    LoadClaimFormLayout(layout, Program().databaseFolder);
    const bool chosen = RunPrintDialog(parent, printer, QStringLiteral("Claim Forms"), [](QPrintDialog& dialog) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    });
    if (!chosen) {
        steps.addPatient();
        return false;
    }
    // A batch of claims is patient data as one claim is: its file is owner-only too.
    if (const std::string refused = qv::report::PreparePrintFile(printer.outputFileName()); !refused.empty()) {
        ProgramBox(refused);
        steps.addPatient();
        return false;
    }
    ClaimBatchResult result;
    {
        // The block ends the job, and with it the painter, before addPatient changes the screen;
        // the result is declared outside to outlive it.
        PaintedClaimJob job(printer, false);
        const ClaimFormFolders folders{QCoreApplication::applicationDirPath().toStdString(), Program().databaseFolder};
        result = PrintClaimBatch(job, SharedDatabase(), claimIds, printForm, ReadClaimFormSettings(), layout, folders);
    }
    steps.addPatient();
    return result.jobEnded;
}

// The layout, page and buttons belong to the sheet on the stack and are deleted with it, so OnOK
// has to be called before this function returns. Cancel or closing the window skips that call.
void RunPrinterAdjustment(QWidget* parent, QPrinter& printer) {
    QDialog sheet(parent);
    sheet.setWindowTitle("Printer Adjustment");
    auto* layout = new QVBoxLayout(&sheet);
    auto* page = new CPrinterPropPage(printer, &sheet);
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    if (sheet.exec() == QDialog::Accepted) page->OnOK();
}
