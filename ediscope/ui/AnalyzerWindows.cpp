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

#include <QApplication>

namespace ediscope::ui {

namespace {

}  // namespace

void InstallAnalyzerWindows(bool withMainWindow) {
    modUtilities::SetFileFormatChooser([](const std::string&) { return frmFileFormats::Choose(dialogOwner()); });
    SetResultWindows([] { frmANSI835Data::ShowModal(); }, [] { frmANSI278Data::ShowModal(); });
    frmANSI278Data::SetAuthorizationImport([] { return modWriteToDB::Write278Records(); });
    InstallRuleSetChooser();
    InstallReportRunner(std::make_shared<EngineReportRunner>(QCoreApplication::applicationDirPath().toStdString()));
    if (withMainWindow) {
        modMain::SetMainWindow([] {
            frmMain window;
            window.show();
            return QApplication::exec();
        });
    }
}

}  // namespace ediscope::ui
