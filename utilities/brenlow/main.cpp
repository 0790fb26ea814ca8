// brenlow: merges duplicate physicians, organizations and facilities of the physician library.
// Started by hand; it reads no command line but --help.
#include "platform/ui/QtMessageService.h"
#include "utilities/merge/core/MergeDatabase.h"
#include "utilities/merge/ui/frmMerge.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: brenlow\n\n"
                        "Works on the billing database the main program uses (its Defaults/Database\n"
                        "setting), held for its use alone while the window is open: it\n"
                        "merges duplicate physicians, organizations and facilities of the physician\n"
                        "library: every patient's, claim's and group's reference to a duplicate is pointed\n"
                        "at the entry that replaces it.\n");
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    if (!merge::Main("Brenlow")) return 1;
    frmMerge window(BrenlowWindow());
    window.show();
    window.SetDatabaseFile(merge::gDatabasePath());
    return QApplication::exec();
}
