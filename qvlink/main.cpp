// qvlink: links billing patients and payers to the customers of the accounting company file and
// copies them between the two. Exit status 0 when the main window was closed normally, 1 when
// start-up refused to go on (no billing database, one that cannot be opened or is too old).
#include "platform/ui/QtMessageService.h"
#include "qvlink/ui/QvLinkStartup.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: qvlink\n\n"
                        "Links the Quorvia billing database's patients and payers to the customers of the\n"
                        "QuickBooks company file, and copies them between the two.\n"
                        "The billing database is the one Quorvia uses (its \"Database\" setting).\n\n"
                        "Exit status: 0 when the main window was closed, 1 when start-up ended the program\n"
                        "(no billing database, one that cannot be opened, or one too old for QvLink).\n");
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QvLink"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    auto window = StartQvLink(modUtilities::SystemClock([] { QApplication::processEvents(); }));
    if (!window) return 1;
    return application.exec();
}
