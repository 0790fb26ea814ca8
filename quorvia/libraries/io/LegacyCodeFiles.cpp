// The one-time start-up import of the code files older releases kept beside the database.
#include "quorvia/libraries/io/LegacyCodeFiles.h"

#include "platform/messages/MessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/libraries/io/CodeImport.h"
#include "quorvia/libraries/io/LibraryOptions.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cctype>

using qv::textscan::equalsIgnoringCase;

namespace {

// Runs one file's import and keeps its trouble from the others: a file that is not there is passed
// over silently, and a CodeFileError becomes a warning, after which the caller goes on with the
// next file. An exception of another type passes through and ends the whole import.
template <typename Import>
void importOne(const std::filesystem::path& folder, std::string_view name, Import import) {
    const auto file = FindFileAnyCase(folder, name);
    if (!file) return;
    try {
        import(*file);
    } catch (const CodeFileError& error) {
        qv::messages().inform(error.what(), "Quorvia", qv::MessageIcon::Warning);
    }
}

}  // namespace

std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& folder, std::string_view name) {
    std::error_code error;
    // With the error_code forms, a folder that is missing or cannot be opened ends the loop at
    // once and gives nullopt instead of throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // If two names differ only in case, the first one the directory yields wins, and that
        // order is not specified.
        if (it->is_regular_file(error) && equalsIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

void ImportLegacyCodeFiles(qv::Database& db, const std::filesystem::path& folder) {
    const bool shared = UseSameCodesAllGroups();
    const std::int64_t contract = CurrentContractId();
    importOne(folder, "cpt.dat", [&](const std::filesystem::path& file) {
        ImportProcCodeFile(db, ProcScope{"Default", shared, contract}, file, CodeFileForm::Archived);
    });
    const std::pair<const char*, const char*> files[] = {{"diag.dat", "Diagnostic Code"},
                                                         {"modifier.dat", "Modifier"},
                                                         {"place.dat", "Place of Service"},
                                                         {"type.dat", "Type of Service"}};
    for (const auto& [name, kind] : files) {
        // Kind is a structured binding, which a lambda could not capture by name before C++20, so
        // it gets an initializer.
        importOne(folder, name, [&, kind = kind](const std::filesystem::path& file) {
            ImportCodeFile(db, CodeScope{kind, shared, contract, "Default"}, file, CodeFileForm::Archived);
        });
    }
}

void ImportLegacyCodeFilesOnce(qv::Database& db, const std::filesystem::path& folder) {
    const int updated = GetProfileInt("Defaults", "LibsUpdated", -1);
    if (updated == 1) return;
    // The test for -1 comes first, so the question is not shown when the value is missing.
    if (updated == -1 ||
        qv::messages().askYesNo("Do you want to import your current code libraries into the new library system?",
                                "Quorvia")) {
        ImportLegacyCodeFiles(db, folder);
    }
    // Reached after a "no" as well, so the question is not put again. An exception from the import
    // skips this line, and the next start tries once more.
    WriteProfileInt("Defaults", "LibsUpdated", 1);
}
