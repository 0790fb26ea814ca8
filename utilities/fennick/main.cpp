// fennick: merges duplicate payers of the payer library.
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
            std::printf("Usage: fennick\n\n"
                        "Works on the billing database the main program uses (its Defaults/Database\n"
                        "setting), held for its use alone while the window is open: it\n"
                        "merges duplicate payers of the payer library: every patient's primary and\n"
                        "secondary payer and every provider-id row of a duplicate is pointed at the payer\n"
                        "that replaces it.\n");
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fennick"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    if (!merge::Main("Fennick")) return 1;
    frmMerge window(FennickWindow());
    window.show();
    window.SetDatabaseFile(merge::gDatabasePath());
    return QApplication::exec();
}
