// What the library dialogs share: telling and asking the user through the program's message
// service, and their report buttons.
#pragma once

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "quorvia/libraries/io/CodeImport.h"

#include <QString>

#include <functional>
#include <string>

class QPushButton;
class QWidget;

namespace libraryui {

void Tell(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Warning);
// The operation's prefix and the engine's text.
void TellDbError(const std::string& prefix, const qv::DbError& error);
bool AskYesNo(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Question);
// A question whose Yes changes or removes what is stored: Enter answers No.
bool AskBeforeChanging(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Question);
// A button that Enter does not press.
QPushButton* Button(const QString& text, int id, QWidget* parent);
// A report button: greyed while no report viewer is installed.
QPushButton* ReportButton(const QString& text, int id, QWidget* parent);
// Runs the report file from the database's folder, with a selection formula or none.
void RunReport(const std::string& file, const std::string& selection = {});
// The extension of a chosen file name as written, without its dot.
std::string ExtensionOf(const QString& path);

// The import command after its file dialog: runs `import` with the form the extension chooses
// and tells the outcome ("Import Complete!  %d Codes added or updated." after `reload`).
void ImportAndTell(const QString& path, const std::function<ImportResult(CodeFileForm)>& import,
                   const std::function<void()>& reload);
// The export command after its file dialog: runs `write` and tells its count or what failed.
void ExportAndTell(const std::function<long()>& write);
// The two file dialogs of the commands: the chosen path, empty on Cancel. The export's gets
// ".txt" when it was typed without an extension.
QString ChooseImportFile(QWidget* parent);
QString ChooseExportFile(QWidget* parent);

}  // namespace libraryui
