// Opens QvLink's claim list window on the billing database of the main program's settings, as
// its main window does once connected, for the end-to-end tests: the start-up checks, then the
// window with its saved filters, and the rows it lists on the output, one a line
// ("<claim id>|<name>|<type>"). The window needs no accounting company to list claims.
//   qvlink_list_driver
#include "platform/messages/ConsoleMessageService.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"
#include "qvlink/ui/frmInvoices.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    modMain::InitProgramSettingsReg();
    if (modMain::FindBillingDatabase() != modMain::DatabaseCheck::Ready) return 1;
    int rows = 0;
    {
        frmInvoices window;
        for (const qvlink::ClaimListRow& row : window.CurrentList().rows) {
            std::printf("%s|%s|%s\n", row.tag.c_str(), row.text.c_str(), row.Value("Trans Type").value_or("").c_str());
            ++rows;
        }
    }
    std::printf("rows: %d\n", rows);
    return 0;
}
