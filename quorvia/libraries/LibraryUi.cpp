#include "quorvia/libraries/LibraryUi.h"

#include "platform/ui/ControlId.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/app/ProgramState.h"

#include <QFileInfo>
#include <QPushButton>

#include <filesystem>

namespace libraryui {

void Tell(const std::string& text, qv::MessageIcon icon) { qv::messages().inform(text, "Quorvia", icon); }

void TellDbError(const std::string& prefix, const qv::DbError& error) { Tell(prefix + error.description()); }

bool AskYesNo(const std::string& text, qv::MessageIcon icon) {
    qv::Message message;
    message.text = text;
    message.caption = "Quorvia";
    message.buttons = qv::MessageButtons::YesNo;
    message.icon = icon;
    return qv::messages().show(message) == qv::MessageAnswer::Yes;
}

QPushButton* ReportButton(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    qv::ui::setControlId(button, id);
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

}  // namespace libraryui
