// Makes the database an installation makes, once for a whole test run (the fixture test
// quorvia_installed_database): the test programs copy it instead of each making its own.
//
//   quorvia_db_installed_database <file>
//
// An older file there is replaced. The new one is made beside it under the same name in a folder
// of its own and moved into place when whole, so that no test ever copies half a database.
// Exit status 0 when it is made, 1 (with the reason on standard error) when not.
#include "quorvia/db/tests/InstalledDatabase.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 1;
    }
    try {
        const std::filesystem::path file = std::filesystem::absolute(argv[1]);
        const std::filesystem::path making = file.parent_path() / (file.filename().string() + ".making");
        std::filesystem::remove_all(making);
        std::filesystem::remove(file);
        std::filesystem::create_directories(making);
        qv::test::makeInstalledDatabase(making / file.filename());
        std::filesystem::rename(making / file.filename(), file);
        std::filesystem::remove_all(making);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
