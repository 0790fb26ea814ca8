// What the library dialogs share: telling and asking the user through the program's message
// service, and their report buttons.
#pragma once

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"

#include <QString>

#include <string>

class QPushButton;
class QWidget;

namespace libraryui {

void Tell(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Warning);
// The operation's prefix and the engine's text.
void TellDbError(const std::string& prefix, const qv::DbError& error);
bool AskYesNo(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Question);
// A report button: greyed while no report viewer is installed.
QPushButton* ReportButton(const QString& text, int id, QWidget* parent);
// Runs the report file from the database's folder, with a selection formula or none.
void RunReport(const std::string& file, const std::string& selection = {});
// The extension of a chosen file name as written, without its dot.
std::string ExtensionOf(const QString& path);

}  // namespace libraryui
