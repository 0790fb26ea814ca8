// Runs the start-up of Fennick or Brenlow (the exclusive open of the database the main
// program's settings name) and, given two keys, one merge with delete as Find and Replace does,
// for the end-to-end tests: the programs themselves are windows only. Messages go to the error
// stream. Exit status 0 when done.
#include "platform/db/DbError.h"
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "utilities/merge/core/MergeDatabase.h"
#include "utilities/merge/core/MergeKinds.h"

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    // A protected database's password, as the program takes it; a driver asks nobody.
    qv::takeDatabasePasswordFromEnvironment();
    const std::string program = argc >= 2 ? argv[1] : "";
    if ((program != "Fennick" && program != "Brenlow") || (argc != 2 && argc != 4)) {
        std::cerr << "Usage: merge_driver Fennick|Brenlow [<duplicate> <replacement>]\n";
        return 2;
    }
    if (!merge::Main(program)) return 1;
    if (argc == 4) {
        const merge::MergeKind& kind = program == "Fennick" ? merge::PayerMerge() : merge::PhysicianMerge();
        try {
            merge::MergeEntry(merge::gDatabase(), kind, std::stoll(argv[2]), std::stoll(argv[3]), true);
        } catch (const qv::DbError& error) {
            std::cerr << error.description() << "\n";
            return 1;
        }
    }
    merge::CloseDB();
    return 0;
}
