#include "qvimpexp/core/ImportRun.h"

#include "qvimpexp/core/FormatList.h"
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/modUtilities.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"

#include <optional>

namespace {

const char* const kCrLf = "\r\n";
const char* const kErrorTitle = "QvImport Error";
// The engine's data type conversion error, which a column write raises for a value it cannot take.
constexpr int kDataTypeConversion = 3421;

void ShowError(const std::string& text) {
    qv::messages().show({text, kErrorTitle, qv::MessageButtons::Ok, qv::MessageIcon::Error});
}

std::string CountLines(const std::string& verb, const ImportCounts& counts) {
    return verb + std::to_string(counts.PatientsAdded) + " Patients" + kCrLf + verb +
           std::to_string(counts.ClaimsAdded) + " Claims" + kCrLf + verb + std::to_string(counts.ServicesAdded) +
           " Services";
}

void ShowCanceled() {
    qv::messages().inform("Import was canceled.", "Import Results", qv::MessageIcon::Information);
}

}  // namespace

ImportResult RunImport(const ImportRequest& request, const ImportTargetFactory& makeTarget) {
    const std::string browse = std::string(kCrLf) + kCrLf + "Click the Browse button to locate the file.";
    if (request.DatabasePath.empty()) {
        qv::messages().inform("Please supply a file name for the Quorvia database." + browse, "Missing Database",
                              qv::MessageIcon::Warning);
        return ImportResult::NotCommitted;
    }
    if (request.ImportFileName.empty()) {
        qv::messages().inform("Please supply a file name for the File to Import" + browse,
                              "Missing Filename To Import", qv::MessageIcon::Warning);
        return ImportResult::NotCommitted;
    }

    ImportFormat format;
    qv::Database database;
    try {
        const auto formatFile = FormatFile(request.FormatFolder, request.FormatName, ".qvi");
        if (!formatFile) {
            throw ImportError(ImportErrorNumber::FileNotFound, "RunImport",
                              "There is no import format named '" + request.FormatName + "'.");
        }
        format.ReadFormat(*formatFile);
        if (!std::filesystem::is_regular_file(request.DatabasePath)) {
            throw qv::DbError::fromCode(qv::DbError::FileNotFound, request.DatabasePath.string());
        }
        database.open(request.DatabasePath);
        if (!modUtilities::IsObjectInDB(database, "Table", "Billing Item Payments Table")) {
            qv::messages().show({"This program needs a release of the billing program that has the Billing Item "
                                 "Payments Table. Please update the billing program, then import again.",
                                 "", qv::MessageButtons::Ok, qv::MessageIcon::None});
            return ImportResult::NotCommitted;
        }
    } catch (const ImportError& error) {
        ShowError(error.what());
        return ImportResult::NotCommitted;
    } catch (const qv::DbError& error) {
        ShowError(error.description());
        return ImportResult::NotCommitted;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return ImportResult::NotCommitted;
    }

    // Taking the write lock at once keeps other writers out until the commit, also while the
    // confirmation question is open.
    std::optional<ImportRecords> records;
    ImportCounts counts;
    try {
        qv::Transaction transaction(database, qv::TransactionMode::Immediate);
        std::unique_ptr<ImportTarget> target = makeTarget(database);
        ImportFile file(request.ImportFileName);
        records.emplace(format, file, *target);
        auto progress = qv::messages().beginProgress("Importing " + request.ImportFileName.filename().string(), true);
        records->Run(progress.get());
        progress.reset();
        counts = target->Counts();
        qv::MessageAnswer answer = qv::MessageAnswer::Yes;
        if (!request.Silent) {
            answer = qv::messages().show({"You are about to import the following data" + std::string(kCrLf) + kCrLf +
                                              CountLines("Adding ", counts) + kCrLf + kCrLf + "Do you want to continue?",
                                          "Import Confirm", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question});
        }
        if (answer != qv::MessageAnswer::Yes) {
            transaction.rollback();
            ShowCanceled();
            return ImportResult::NotCommitted;
        }
        transaction.commit();
    } catch (const ImportError& error) {
        if (error.Number() == ImportErrorNumber::Canceled) {
            ShowCanceled();
            return ImportResult::NotCommitted;
        }
        if (error.EndsProgram()) {
            qv::messages().show({error.what(), "", qv::MessageButtons::Ok, qv::MessageIcon::None});
            return ImportResult::EndProgram;
        }
        ShowError(error.what());
        return ImportResult::NotCommitted;
    } catch (const qv::DbError& error) {
        if (error.code() == kDataTypeConversion) {
            ShowError(error.description() + kCrLf + kCrLf +
                      "The following import record is not formatted correctly.  The most common reason is a ';' in "
                      "the notes field.  Please correct the record, re-export, and try again." +
                      kCrLf + kCrLf + (records ? records->CurrentLine() : std::string()));
            return ImportResult::EndProgram;
        }
        ShowError(error.description());
        return ImportResult::NotCommitted;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return ImportResult::NotCommitted;
    }

    try {
        if (request.RenameImportFile) {
            std::filesystem::path renamed = request.ImportFileName;
            renamed += "bak";
            // An earlier backup of the same name is kept, as the user may still need it.
            if (std::filesystem::exists(renamed)) {
                throw ImportError(ImportErrorNumber::FileExists, "RunImport",
                                  "File already exists: " + renamed.string());
            }
            std::filesystem::rename(request.ImportFileName, renamed);
        }
    } catch (const std::exception& error) {
        ShowError(error.what());
        return ImportResult::NotCommitted;
    }
    if (!request.Silent) {
        qv::messages().inform("Import is complete!" + std::string(kCrLf) + kCrLf + CountLines("Added ", counts),
                              "Import Results", qv::MessageIcon::Information);
    }
    return ImportResult::Committed;
}
