// QvLink's start-up with its windows: splash, settings, billing database, then the main window.
#include "qvlink/ui/QvLinkStartup.h"

#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"
#include "qvlink/ui/frmSplash.h"

#include <QPointer>

std::unique_ptr<frmMain> StartQvLink(const modUtilities::WaitClock& clock) {
    gDatabase().close();
    // The splash closes itself on a key or a click; start-up goes on regardless.
    QPointer<frmSplash> splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    auto closeSplash = [&splash] {
        if (splash) splash->close();
    };
    modMain::InitProgramSettingsReg();
    if (modMain::FindBillingDatabase() != modMain::DatabaseCheck::Ready) {
        closeSplash();
        return nullptr;
    }
    modUtilities::WaitSeconds(2, clock);
    closeSplash();
    auto window = std::make_unique<frmMain>();
    window->SetCompanyFileText(gQBSettings().ReadEntry("CompanyFile", ""));
    window->show();
    window->setWindowTitle(QString::fromStdString(modMain::MainCaption()));
    return window;
}
