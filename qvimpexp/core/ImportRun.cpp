// One import run: each record in a savepoint of one write-locked transaction, the counts
// confirmed, the rows refused named, then commit or rollback and the file renamed.
#include "qvimpexp/core/ImportRun.h"

#include "qvimpexp/core/FormatList.h"
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/modUtilities.h"
#include "quorvia/db/NewerSchema.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PasswordOpen.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/PrivateWrite.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

namespace {

const char* const kLineBreak = "\r\n";
const char* const kErrorTitle = "QvImport Error";
// The engine's data type conversion error, which a column write raises for a value it cannot take.
constexpr int kDataTypeConversion = 3421;

void ShowError(const std::string& text) {
    qv::messages().show({text, kErrorTitle, qv::MessageButtons::Ok, qv::MessageIcon::Error});
}

std::string CountLines(const std::string& verb, const ImportCounts& counts) {
    return verb + std::to_string(counts.PatientsAdded) + " Patients" + kLineBreak + verb +
           std::to_string(counts.ClaimsAdded) + " Claims" + kLineBreak + verb + std::to_string(counts.ServicesAdded) +
           " Services";
}

void ShowCanceled() {
    qv::messages().inform("Import was canceled.", "Import Results", qv::MessageIcon::Information);
}

// Each record in a savepoint of the run's transaction, with the handling's state beside it.
class SavepointUnit : public RecordUnit {
public:
    SavepointUnit(qv::Database& database, ImportTarget& target) : database_(database), target_(target) {}
    void Begin() override {
        target_.MarkRecord();
        record_.emplace(database_);
    }
    void Keep() override {
        record_->commit();
        record_.reset();
    }
    void Drop() override {
        record_.reset();
        target_.ReturnToMark();
    }

private:
    qv::Database& database_;
    ImportTarget& target_;
    std::optional<qv::Transaction> record_;
};

// The rows named one a line. A question keeps its buttons in reach with a list cut at kShown
// rows and the number of the rows left out; the message that closes a run names every row.
constexpr std::size_t kShown = 20;
constexpr std::size_t kEveryRow = std::numeric_limits<std::size_t>::max();
std::string ProblemList(const std::vector<RowProblem>& problems, std::size_t shown) {
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < shown; ++i) text += kLineBreak + problems[i].Text();
    if (problems.size() > shown) {
        text += std::string(kLineBreak) + "... and " + std::to_string(problems.size() - shown) + " more rows.";
    }
    return text;
}

// "patients.csv" -> "patients-rejects.csv" beside it, so the file can be corrected and imported
// again with the same format.
std::filesystem::path RejectsFileFor(const std::filesystem::path& input) {
    return input.parent_path() / (input.stem().string() + "-rejects" + input.extension().string());
}

// The records passed over, as the input held them (its heading line first), written whole and
// owner-only: they hold patients' data.
void WriteRejects(const std::filesystem::path& target, const std::string& heading,
                  const std::vector<RowProblem>& problems) {
    std::string text = heading.empty() ? std::string() : heading + kLineBreak;
    for (const RowProblem& problem : problems) text += problem.Line + kLineBreak;
    if (const int error = qv::writePrivateFile(target, text)) {
        throw ImportError(ImportErrorNumber::UnreadableFile, "RunImport",
                          "The rejects file could not be written to " + target.string() + ": " +
                              qv::privateWriteProblem(error));
    }
}

// The heading line of a Delimited file that has one, for the rejects file.
std::string HeadingOf(const ImportFormat& format, const std::filesystem::path& input) {
    if (format.SkipFirstRow == 0) return {};
    ImportFile file(input);
    std::string heading;
    file.ReadLine(heading);
    return heading;
}

// Renames the imported file to its own name with "bak" appended (claims.txt -> claims.txtbak).
// A practice that imports a file of the same name every day has yesterday's backup there
// already: it is kept, as the clerk may still need it, and this one is numbered instead
// (claims (2).txtbak, claims (3).txtbak, ...). No name that holds a file is ever taken over.
// Empty when renamed, else what went wrong.
std::string RenameImportedFile(const std::filesystem::path& input) {
    const std::string stem = input.stem().string();
    const std::string extension = input.extension().string() + "bak";
    constexpr int kMostBackups = 1000;
    int error = 0;
    for (int n = 1; n <= kMostBackups; ++n) {
        const std::filesystem::path backup =
            input.parent_path() / (n == 1 ? input.filename().string() + "bak"
                                          : stem + " (" + std::to_string(n) + ")" + extension);
        error = qv::renameWithoutReplacing(input, backup);
        if (error == 0) return {};
        if (error != EEXIST) {
            return "the file " + input.string() + " could not be renamed to " + backup.string() + ": " +
                   std::strerror(error) + ".";
        }
    }
    return "the file " + input.string() + " could not be renamed: there are " + std::to_string(kMostBackups) +
           " backups of its name beside it already.";
}

// Both files named, else the user is told which one is missing.
bool NamesBothFiles(const ImportRequest& request) {
    const std::string browse = std::string(kLineBreak) + kLineBreak + "Click the Browse button to locate the file.";
    if (request.DatabasePath.empty()) {
        qv::messages().inform("Please supply a file name for the Quorvia database." + browse, "Missing Database",
                              qv::MessageIcon::Warning);
        return false;
    }
    if (request.ImportFileName.empty()) {
        qv::messages().inform("Please supply a file name for the File to Import" + browse,
                              "Missing Filename To Import", qv::MessageIcon::Warning);
        return false;
    }
    return true;
}

// Reads the format and opens the billing database; false, with the user told why, when the
// format is missing or unusable or the database cannot take the import.
bool OpenFormatAndDatabase(const ImportRequest& request, ImportFormat& format, qv::Database& database) {
    try {
        const auto formatFile = FormatFile(request.FormatFolder, request.FormatName, ".qvi");
        if (!formatFile) {
            throw ImportError(ImportErrorNumber::FileNotFound, "RunImport",
                              "There is no import format named '" + request.FormatName + "'.");
        }
        format.ReadFormat(*formatFile);
        format.RequireUsable(request.FormatName);
        if (!std::filesystem::is_regular_file(request.DatabasePath)) {
            throw qv::DbError::fromCode(qv::DbError::FileNotFound, request.DatabasePath.string());
        }
        qv::openAskingPassword(database, request.DatabasePath);
        if (const auto newer = NewerSchemaRefusal(database, request.DatabasePath.string())) {
            ShowError(*newer);
            return false;
        }
        if (!qv::modUtilities::IsObjectInDB(database, "Table", "Billing Item Payments Table")) {
            qv::messages().show({"This program needs a release of the billing program that has the Billing Item "
                                 "Payments Table. Please update the billing program, then import again.",
                                 "", qv::MessageButtons::Ok, qv::MessageIcon::None});
            return false;
        }
        return true;
    } catch (const ImportError& error) {
        ShowError(error.what());
    } catch (const qv::DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
    return false;
}

// What a committed import added, and its rows: those read, those imported and those named
// (every row read is one of the two).
struct ImportOutcome {
    ImportCounts counts;
    std::int64_t rowsRead = 0;
    std::int64_t rowsImported = 0;
    std::vector<RowProblem> named;
};

// Only a Delimited record stands alone; in the other layouts a record builds on the ones before
// it, so passing one over would change what the others mean. A record the user chose to pass
// over (its type has no definition) holds nothing the others build on.
bool RefusesTheRun(const ImportFormat& format, const std::vector<RowProblem>& problems) {
    if (format.SkipBadRows != 0 && format.FormatName == "Delimited") return false;
    return std::any_of(problems.begin(), problems.end(), [](const RowProblem& problem) { return !problem.PassedOver; });
}

void ShowRefusedRecords(const std::vector<RowProblem>& problems) {
    ShowError("Nothing was imported: " + std::to_string(problems.size()) +
              (problems.size() == 1 ? " record" : " records") + " of the file cannot be imported as " +
              (problems.size() == 1 ? "it stands" : "they stand") + "." + kLineBreak +
              ProblemList(problems, kEveryRow) + kLineBreak + kLineBreak +
              "Please correct the file and import it again.");
}

// The user's Yes to the counts (and the records passed over); a silent run needs none.
bool ConfirmImport(const ImportRequest& request, const ImportOutcome& outcome) {
    if (request.Silent) return true;
    const std::vector<RowProblem>& named = outcome.named;
    const std::string skipping =
        named.empty() ? std::string()
                      : std::string(kLineBreak) + "Skipping " + std::to_string(named.size()) + " Rows (written to " +
                            RejectsFileFor(request.ImportFileName).string() + "):" + ProblemList(named, kShown);
    return qv::messages().show({"You are about to import the following data" + std::string(kLineBreak) + kLineBreak +
                                    CountLines("Adding ", outcome.counts) + skipping + kLineBreak + kLineBreak +
                                    "Do you want to continue?",
                                "Import Confirm", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question}) ==
           qv::MessageAnswer::Yes;
}

// The records passed over are safe in their own file before the others are committed; a commit
// that fails takes that file away again.
void CommitKeepingRejects(qv::Transaction& transaction, const ImportRequest& request, const ImportFormat& format,
                          const std::vector<RowProblem>& problems) {
    const std::filesystem::path rejects = RejectsFileFor(request.ImportFileName);
    if (!problems.empty()) WriteRejects(rejects, HeadingOf(format, request.ImportFileName), problems);
    try {
        transaction.commit();
    } catch (...) {
        if (!problems.empty()) std::filesystem::remove(rejects);
        throw;
    }
}

// Runs every record in one transaction and commits it once the user confirms; nullopt when
// nothing was committed (the user was told why). Taking the write lock at once keeps other
// writers out until the commit, also while the confirmation question is open. records is the
// caller's, so that a failure can still name the record it stopped at.
std::optional<ImportOutcome> ImportAndCommit(const ImportRequest& request, ImportFormat& format,
                                             qv::Database& database, const ImportTargetFactory& makeTarget,
                                             std::optional<ImportRecords>& records) {
    qv::Transaction transaction(database, qv::TransactionMode::Immediate);
    std::unique_ptr<ImportTarget> target = makeTarget(database);
    ImportFile file(request.ImportFileName);
    records.emplace(format, file, *target);
    SavepointUnit unit(database, *target);
    auto progress = qv::messages().beginProgress("Importing " + request.ImportFileName.filename().string(), true);
    records->Run(progress.get(), &unit);
    progress.reset();
    const std::vector<RowProblem>& problems = records->Problems();
    if (RefusesTheRun(format, problems) || (records->RowsImported() == 0 && !problems.empty())) {
        transaction.rollback();
        ShowRefusedRecords(problems);
        return std::nullopt;
    }
    if (records->RowsImported() == 0) {
        // Nothing to commit is no import: the file keeps its name, and the status says so.
        transaction.rollback();
        ShowError("Nothing was imported: the file " + request.ImportFileName.string() + " holds no rows to import.");
        return std::nullopt;
    }
    const ImportOutcome outcome{target->Counts(), records->RowsRead(), records->RowsImported(), problems};
    if (!ConfirmImport(request, outcome)) {
        transaction.rollback();
        ShowCanceled();
        return std::nullopt;
    }
    CommitKeepingRejects(transaction, request, format, problems);
    return outcome;
}

ImportResult ImportFailed(const ImportError& error) {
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
}

// A value a column cannot take ends the program with the record it came in.
ImportResult ImportFailed(const qv::DbError& error, const std::string& currentLine) {
    if (error.code() == kDataTypeConversion) {
        ShowError(error.description() + kLineBreak + kLineBreak +
                  "The following import record is not formatted correctly.  The most common reason is a ';' in "
                  "the notes field.  Please correct the record, re-export, and try again." +
                  kLineBreak + kLineBreak + currentLine);
        return ImportResult::EndProgram;
    }
    ShowError(error.description());
    return ImportResult::NotCommitted;
}

// From here the rows are in the database: nothing below may report the run as failed.
ImportResult ReportCommitted(const ImportRequest& request, const ImportOutcome& outcome) {
    const std::string renameProblem = request.RenameImportFile ? RenameImportedFile(request.ImportFileName) : "";
    std::string text =
        "Import is complete!" + std::string(kLineBreak) + kLineBreak + CountLines("Added ", outcome.counts);
    if (!outcome.named.empty()) {
        text += std::string(kLineBreak) + kLineBreak + "Imported " + std::to_string(outcome.rowsImported) + " of " +
                std::to_string(outcome.rowsRead) + " Rows. Skipped " + std::to_string(outcome.named.size()) +
                " Rows (written to " + RejectsFileFor(request.ImportFileName).string() + "):" +
                ProblemList(outcome.named, kEveryRow);
    }
    if (!renameProblem.empty()) {
        text += std::string(kLineBreak) + kLineBreak + "But " + renameProblem + kLineBreak +
                "Rename or move it before the next import, or its rows are added again.";
    }
    // A run that passed rows over or left its file under its name says so also when silent.
    const bool warn = !outcome.named.empty() || !renameProblem.empty();
    if (warn || !request.Silent) {
        qv::messages().inform(text, "Import Results", warn ? qv::MessageIcon::Warning : qv::MessageIcon::Information);
    }
    return outcome.named.empty() ? ImportResult::Committed : ImportResult::CommittedSkippingRows;
}

}  // namespace

ImportResult RunImport(const ImportRequest& request, const ImportTargetFactory& makeTarget) {
    if (!NamesBothFiles(request)) return ImportResult::NotCommitted;
    ImportFormat format;
    qv::Database database;
    if (!OpenFormatAndDatabase(request, format, database)) return ImportResult::NotCommitted;
    std::optional<ImportRecords> records;
    std::optional<ImportOutcome> outcome;
    try {
        outcome = ImportAndCommit(request, format, database, makeTarget, records);
    } catch (const ImportError& error) {
        return ImportFailed(error);
    } catch (const qv::DbError& error) {
        return ImportFailed(error, records ? records->CurrentLine() : std::string());
    } catch (const std::exception& error) {
        ShowError(error.what());
        return ImportResult::NotCommitted;
    }
    if (!outcome) return ImportResult::NotCommitted;
    return ReportCommitted(request, *outcome);
}
