// The windowed program's install points.
#include "ediscope/ui/AnalyzerWindows.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modUtilities.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/ui/EngineReportRunner.h"
#include "ediscope/ui/WindowSupport.h"
#include "ediscope/ui/frm837RulesList.h"
#include "ediscope/ui/frmANSI278Data.h"
#include "ediscope/ui/frmANSI835Data.h"
#include "ediscope/ui/frmFileFormats.h"
#include "ediscope/ui/frmMain.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/QtMessageService.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace ediscope::ui {

namespace {

void withMessageBoxes(const std::function<void()>& show) {
    const std::shared_ptr<qv::MessageService> console =
        qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    show();
    qv::installMessageService(console);
}

}  // namespace

void InstallAnalyzerWindows(bool withMainWindow) {
    if (withMainWindow) {
        modUtilities::SetFileFormatChooser([](const std::string&) { return frmFileFormats::Choose(dialogOwner()); });
        SetResultWindows([](const modAnalyze::RunState& run) { frmANSI835Data::ShowModal(run); },
                         [](const modAnalyze::RunState&) { frmANSI278Data::ShowModal(); });
        InstallRuleSetChooser();
        modMain::SetMainWindow([] {
            frmMain window;
            window.show();
            return QApplication::exec();
        });
    } else {
        // A command line asks nothing in a window and tells on the error stream; the result
        // window it opens is a person's to work in, so its own messages are boxes while it is open.
        SetResultWindows(
            [](const modAnalyze::RunState& run) { withMessageBoxes([&run] { frmANSI835Data::ShowModal(run); }); },
            [](const modAnalyze::RunState&) { withMessageBoxes(&frmANSI278Data::ShowModal); });
    }
    frmANSI278Data::SetAuthorizationImport([] { return modWriteToDB::Write278Records(); });
    InstallReportRunner(std::make_shared<EngineReportRunner>(QCoreApplication::applicationDirPath().toStdString()));
}

}  // namespace ediscope::ui
