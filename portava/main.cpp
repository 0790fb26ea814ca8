// portava: uploads claim files to the clearinghouse and downloads its reports through the
// clearinghouse's transfer tool, and keeps the reports. Quorvia starts it with a switch after
// an export.
#include "platform/settings/DatabasePassword.h"
#include "platform/ui/QtMessageService.h"
#include "portava/core/AppVersion.h"
#include "portava/ui/frmMain.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Quorvia hands over the database password for the analyzer this program starts: it is
    // taken out of the environment at once, so the clearinghouse's transfer tool never inherits
    // it, and handed to the analyzer alone. "DBPassword -" gives it on standard input instead.
    qv::takeDatabasePasswordFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: portava [/UploadClaims | /DownloadReports] [DBPassword -]\n\n"
                        "Shows the claim files waiting for upload and the clearinghouse's reports.\n"
                        "  /UploadClaims     uploads the claim files once the window is up\n"
                        "  /DownloadReports  downloads the new reports once the window is up (wins over\n"
                        "                    /UploadClaims); both are written in exactly this letter case\n\n"
                        "The transfers run the clearinghouse's transfer tool with the Java launcher named\n"
                        "in 'Program Options'. %s\n%s",
                        portava::WindowTitle().c_str(), qv::kDatabasePasswordUsage);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (qv::takeDatabasePasswordFromArguments(arguments, std::cin) == qv::PasswordArgument::OnCommandLine) {
        return qv::refusePasswordOnCommandLine("portava");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Portava"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    QStringList switches;
    for (const std::string& argument : arguments) switches << QString::fromStdString(argument);
    frmMain window(switches);
    window.show();
    return QApplication::exec();
}
