// Vaultry's compact and repair: the shared repair run with Vaultry's texts, and the file sizes.
#include "utilities/vaultry/core/CompactRepair.h"

#include "platform/db/DbError.h"
#include "platform/settings/DatabasePassword.h"
#include "quorvia/db/DatabaseRepair.h"
#include "quorvia/db/NewerSchema.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <filesystem>

namespace vaultry {

namespace {

const char* const kUnchanged = "\n\nYour current database has not been modified.";

}  // namespace

long FileSizeKB(const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<long>(bytes / 1000);
}

std::string FileSizeText(long kilobytes) {
    return "File Size: " + std::to_string(kilobytes) + " KB";
}

std::string CompactedText(long before, long after, bool repaired) {
    return "Before Compacting: " + std::to_string(before) + " KB\nAfter Compacting: " + std::to_string(after) +
           " KB\n\nDatabase has been successfully compacted" + (repaired ? " and repaired." : ".");
}

std::optional<long> CompactAndRepair(const std::string& path, const std::function<void(const std::string&)>& status) {
    if (path.empty()) {
        Tell("Please select a database and try again.");
        return std::nullopt;
    }
    const auto step = [&](RepairStep next) {
        switch (next) {
        case RepairStep::Hold:
            break;
        case RepairStep::Copy:
            status("Copying current database to temporary location");
            break;
        case RepairStep::Compact:
            status("Repairing/Compacting Database");
            break;
        case RepairStep::BackUp:
            status("Deleting temporary database");
            status("Backing up current database");
            break;
        case RepairStep::Replace:
            status("Copying repaired database to original location");
            break;
        case RepairStep::Clean:
            status("Deleting temporary database");
            break;
        }
    };
    if (const auto newer = NewerSchemaRefusalOfFile(path)) {
        Tell(*newer + kUnchanged);
        return std::nullopt;
    }
    // A protected file is compacted with its password, proved (or asked for) before anything is
    // copied; the compacted file keeps it.
    if (!ProveDatabasePassword(path)) return std::nullopt;
    // The private folder lies beside the database (the file a link leads to), so that the result
    // is renamed into place rather than copied there from another file system.
    const RepairRunResult run =
        RunDatabaseRepair(path, qv::heldDatabasePassword(), step, DatabaseFileBehind(path).parent_path());
    if (run.ok) return FileSizeKB(path);
    switch (run.failed) {
    case RepairStep::Hold:
        // Only when the file's password changed since it was proved.
        if (run.code == qv::DbError::NotValidPassword) {
            Tell(qv::databasePasswordRefusal(path, !qv::heldDatabasePassword().empty()));
            break;
        }
        Tell("The database file is currently in use:\n\n" + path + "\n\nPlease close all programs using the file and try again.");
        break;
    case RepairStep::Compact:
        Tell(run.description);
        Tell("Database File: " + path + "\n\nCould not repair/compact the database." + kUnchanged);
        break;
    case RepairStep::Copy:
        Tell("Could not copy database to " + run.copy.string() + "." + kUnchanged);
        break;
    case RepairStep::BackUp:
        Tell(std::string("Could not backup your current database.") + kUnchanged);
        break;
    case RepairStep::Replace:
    case RepairStep::Clean:
        Tell(std::string("Could not copy the compacted/repaired database to your current database location.") + kUnchanged);
        break;
    }
    return std::nullopt;
}

}  // namespace vaultry
