// What the library dialogs share: telling and asking through the message service, and their report
// buttons.
#include "quorvia/libraries/LibraryUi.h"

#include "platform/ui/ControlId.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramState.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <filesystem>

namespace libraryui {

// Carries the library dialogs' messages, questions, buttons, reports and file commands, so that
// they behave alike. The import and export functions take the dialog's own work as a callback, run
// it, and turn either its result or its database or file error into one message. Each dialog
// chooses a path first with the Choose functions and passes it on only when it is not empty.
// Nothing is kept here between calls.
void Tell(const std::string& text, qv::MessageIcon icon) { qv::messages().inform(text, "Quorvia", icon); }

void TellDbError(const std::string& prefix, const qv::DbError& error) { Tell(prefix + error.description()); }

namespace {

// The default button is counted from 0, so 0 is Yes and 1 is No. Any answer other than Yes counts
// as a refusal.
bool askYesNo(const std::string& text, qv::MessageIcon icon, int defaultButton) {
    qv::Message message;
    message.text = text;
    message.caption = "Quorvia";
    message.buttons = qv::MessageButtons::YesNo;
    message.icon = icon;
    message.defaultButton = defaultButton;
    return qv::messages().show(message) == qv::MessageAnswer::Yes;
}

}  // namespace

bool AskYesNo(const std::string& text, qv::MessageIcon icon) { return askYesNo(text, icon, 0); }

bool AskBeforeChanging(const std::string& text, qv::MessageIcon icon) { return askYesNo(text, icon, 1); }

QPushButton* Button(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    qv::ui::setControlId(button, id);
    // Qt makes push buttons in a dialog auto-default, and a focused one would then take Enter from
    // the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QPushButton* ReportButton(const QString& text, int id, QWidget* parent) {
    QPushButton* button = Button(text, id, parent);
    // Asked once, when the button is made; RunReport still handles a report that cannot be shown.
    button->setEnabled(qv::ReportsAvailable());
    return button;
}

void RunReport(const std::string& file, const std::string& selection) {
    qv::ReportRequest request;
    request.reportFile = (std::filesystem::path(Program().databaseFolder) / file).string();
    request.selection = selection;
    if (!qv::ShowReport(request)) Tell(qv::kReportsNotAvailable, qv::MessageIcon::Information);
}

std::string ExtensionOf(const QString& path) { return QFileInfo(path).suffix().toStdString(); }

void ImportAndTell(const QString& path, const std::function<ImportResult(CodeFileForm)>& import,
                   const std::function<void()>& reload) {
    ImportResult result;
    try {
        // The form is chosen inside the try as well, so a CodeFileError from the choice or from
        // the import ends in a message.
        result = import(CodeFileFormFor(ExtensionOf(path)));
    } catch (const CodeFileError& error) {
        Tell(error.what());
        return;
    } catch (const qv::DbError& error) {
        TellDbError("ImportCodeFile: ", error);
        return;
    }
    // Only Done goes on to the reload; the other two outcomes leave the dialog's list as it was.
    switch (result.status) {
    case ImportStatus::NotOpened: Tell("Could not open " + path.toStdString() + " for import!"); return;
    case ImportStatus::Cancelled:
        Tell("The import was cancelled.  No codes were added or updated.", qv::MessageIcon::Information);
        return;
    case ImportStatus::Done: break;
    }
    // This runs outside the try, so reload has to handle its own errors. It comes before the
    // message so that the list is already up to date while the count is being read.
    reload();
    Tell("Import Complete!  " + std::to_string(result.count) + " Codes added or updated.", qv::MessageIcon::Information);
}

void ExportAndTell(const std::function<long()>& write) {
    long count = 0;
    try {
        // The count is told only when write returns; an exception ends in its own message and no
        // "Export Complete!".
        count = write();
    } catch (const qv::DbError& error) {
        TellDbError("OnExportCodeDialog1: ", error);
        return;
    } catch (const CodeFileError& error) {
        Tell(error.what());
        return;
    }
    Tell("Export Complete!  " + std::to_string(count) + " Codes exported.", qv::MessageIcon::Information);
}

QString ChooseImportFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Text File (*.txt);;DAT File (*.dat)"));
}

QString ChooseExportFile(QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(parent, QString(), QString(), QStringLiteral("Text File (*.txt)"));
    // "codes" becomes "codes.txt", while "codes.csv" stays as typed. The empty path of a cancelled
    // dialog must stay empty, or it would turn into a file named ".txt".
    return path.isEmpty() || !QFileInfo(path).suffix().isEmpty() ? path : path + ".txt";
}

}  // namespace libraryui
