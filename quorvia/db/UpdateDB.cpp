// The schema upgrade's frame: level test, messages, progress, backup, exclusive open, the
// steps in order, and what a failure leaves behind.
#include "quorvia/db/UpdateDB.h"

#include "platform/db/ConnectionSetting.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/NewerSchema.h"
#include "quorvia/db/CoreTablesUpgrade.h"
#include "quorvia/db/PayerAndProgramTablesUpgrade.h"
#include "quorvia/db/ProviderAndQueryUpgrade.h"
#include "quorvia/db/TemplateAndReceiverUpgrade.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>

namespace {

const std::string IntroText =
    "The database is about to be updated for this release.  This process could take a while depending on the "
    "number of claims in your system.  Please click OK to continue.\n\nAnother message will appear when the update "
    "is complete.";
const std::string NoBackupQuestion =
    "Quorvia could not make a backup of your database.\n\nContinue with database update?";
const std::string OtherUsersText =
    "Other users are currently in the Quorvia program and the database needs to be updated.\n\nPlease have other "
    "users exit the program.\n\nError Code Description:\n";
const std::string OpenFailedText = "UpdateDB Open Database: ";
const std::string DoneText = "The database was successfully updated.\n\nClick OK to continue opening the program.";
const std::string DoneWithBackupText =
    "The database was successfully updated.  A backup of the database was stored in ";
const std::string DoneWithBackupTail = "\n\nClick OK to continue opening the program.";

// The bar moves once before each of these steps and once after the last: 21 moves in all.
constexpr int AdvanceBefore[] = {5, 6, 8, 11, 12, 17, 21, 26, 34, 41, 44, 45, 47, 48, 50, 62, 79};
constexpr std::int64_t ProgressRange = 21;

// The payment move that runs between steps 53 and 54 has no name of its own in the schema;
// a failure there is reported and stops the run like a failed step, under this name.
const std::string PaymentMigrationName = "UpdateDB Migrate Payment History";
constexpr int PaymentMigrationAfter = 53;

// The progress window of the run. Its cancel answer is never asked for: the upgrade cannot be
// interrupted.
class UpgradeProgress {
public:
    UpgradeProgress() : window_(qv::messages().beginProgress("Progress", false)) { window_->setRange(ProgressRange); }
    void text(const std::string& status) { window_->setStatus(status); }
    void advance() { window_->setPosition(++position_); }
    void close() { window_.reset(); }

private:
    std::unique_ptr<qv::Progress> window_;
    std::int64_t position_ = 0;
};

// The level the file says it is at; nullopt when the file cannot be read now (the exclusive
// open later says why).
std::optional<int> storedLevel(const UpdateDBSettings& settings) {
    try {
        qv::OpenOptions options;
        options.readOnly = true;
        options.password = settings.databasePassword;
        options.busyTimeout = settings.exclusiveWait;
        qv::Database db;
        db.open(settings.databasePath, options);
        qv::SchemaEditor schema(db);
        return schema.storedSchemaLevel();
    } catch (const qv::DbError&) {
        return std::nullopt;
    }
}

// Opens the file for the run, keeping every other connection out; the message to show when
// that is refused.
std::optional<std::string> openExclusively(qv::Database& db, const UpdateDBSettings& settings) {
    qv::OpenOptions options;
    options.exclusive = true;
    options.password = settings.databasePassword;
    options.busyTimeout = settings.exclusiveWait;
    try {
        db.open(settings.databasePath, options);
        return std::nullopt;
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::InUseByOthers) return OtherUsersText + error.description();
        return OpenFailedText + error.description();
    }
}

// Why a run stopped: the message to show, empty when the step has told the user itself.
struct Stop {
    std::string message;
};

Stop failureIn(const std::string& name, const std::exception& error) {
    const auto* dbError = dynamic_cast<const qv::DbError*>(&error);
    return Stop{"OnNewDocument, " + name + ": " + (dbError != nullptr ? dbError->description() : error.what())};
}

// One step's work in a transaction of its own (a savepoint inside the run's): a failure rolls
// back everything the step did and nothing before it.
template <typename Work>
std::optional<Stop> inOwnTransaction(qv::Database& db, const std::string& name, Work&& work) {
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        work();
        transaction.commit();
        return std::nullopt;
    } catch (const UpgradeStopped&) {
        return Stop{};
    } catch (const std::exception& error) {
        return failureIn(name, error);
    }
}

// Runs the steps in order, the payment move between steps 53 and 54, and writes the schema
// level into the file together with the last of them. advance moves the progress bar.
// The steps share one transaction, each in a savepoint of its own, so that the file is written
// and synced to disk once rather than after every step. A failed step is rolled back alone and
// the steps before it are committed, as if each had been committed by itself; a run cut short
// leaves the file as it was, and the next run does those steps again.
template <typename Advance>
std::optional<Stop> runSteps(qv::Database& db, std::span<const UpgradeStep> steps, Advance&& advance,
                             bool schemaOnly = false) {
    qv::SchemaEditor schema(db);
    UpgradeRun run(db, schema, schemaOnly);
    // The steps rebuild whole tables and columns: the pages they free held the same rows in
    // their older shape.
    const qv::ConnectionSetting fastDelete = qv::ConnectionSetting::fastSecureDelete(db);

    struct Unit {
        std::string name;
        int number;                // the advances before it: those up to this number
        const UpgradeStep* step;   // null for the payment move
    };
    std::vector<Unit> units;
    bool paymentMovePlaced = false;
    for (const UpgradeStep& step : steps) {
        if (step.number > PaymentMigrationAfter && !paymentMovePlaced) {
            units.push_back({PaymentMigrationName, PaymentMigrationAfter, nullptr});
            paymentMovePlaced = true;
        }
        units.push_back({step.name, step.number, &step});
    }
    if (!paymentMovePlaced) units.push_back({PaymentMigrationName, PaymentMigrationAfter, nullptr});

    std::optional<qv::Transaction> whole;
    try {
        whole.emplace(db, qv::TransactionMode::Immediate);
    } catch (const std::exception& error) {
        return failureIn(units.front().name, error);
    }
    // What the steps that ran did is kept, also when a later one failed.
    auto keep = [&](const std::string& name) -> std::optional<Stop> {
        try {
            whole->commit();
            return std::nullopt;
        } catch (const std::exception& error) {
            return failureIn(name, error);
        }
    };

    std::size_t advanced = 0;
    auto advanceTo = [&](int number) {
        while (advanced < std::size(AdvanceBefore) && AdvanceBefore[advanced] <= number) {
            advance();
            ++advanced;
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        advanceTo(unit.number);
        const bool last = i + 1 == units.size();
        auto stop = inOwnTransaction(db, unit.name, [&] {
            if (unit.step != nullptr) {
                unit.step->run(run);
            } else if (run.flag(RunFlag::bPaymentsTableCreated)) {
                migratePaymentHistory(run);
                run.clear(RunFlag::bPaymentsTableCreated);
            }
            if (last && schema.storedSchemaLevel() < CurrentSchemaLevel) {
                schema.setStoredSchemaLevel(CurrentSchemaLevel);
            }
        });
        if (stop) {
            keep(unit.name);   // the step's own failure is the one to report
            return stop;
        }
    }
    if (auto failed = keep(units.back().name)) return failed;
    advanceTo(AdvanceBefore[std::size(AdvanceBefore) - 1]);
    advance();   // after the last step: the bar is full
    return std::nullopt;
}

}  // namespace

std::vector<UpgradeStep> allUpgradeSteps() {
    std::vector<UpgradeStep> steps;
    for (const auto group : {coreTablesUpgradeSteps(), payerAndProgramTablesUpgradeSteps(),
                             templateAndReceiverUpgradeSteps(), providerAndQueryUpgradeSteps()}) {
        steps.insert(steps.end(), group.begin(), group.end());
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const UpgradeStep& a, const UpgradeStep& b) { return a.number < b.number; });
    return steps;
}

bool UpdateDB(const UpdateDBSettings& settings) {
    const std::vector<UpgradeStep> steps = allUpgradeSteps();
    return UpdateDB(settings, steps);
}

bool UpdateDB(const UpdateDBSettings& settings, std::span<const UpgradeStep> steps) {
    // The file says what was done to it, wherever that was: a current file needs nothing, also on
    // a workstation that never ran the upgrade (a second one joining the shared database). The
    // workstation's own level asks for a pass over a current file only where something wrote 0
    // there on purpose: the start-up checks that found part of the schema missing, or a failed
    // open of the program's database.
    const bool forcedHere = GetProfileInt("Defaults", "DBUpdated", -1) == 0;
    const std::optional<int> fileLevel = storedLevel(settings);
    if (fileLevel && IsNewerSchemaLevel(*fileLevel)) return true;   // never taken back
    if (!forcedHere && fileLevel && *fileLevel >= CurrentSchemaLevel) return true;

    qv::MessageService& user = qv::messages();
    user.inform(IntroText, ProgramCaption);
    UpgradeProgress progress;
    qv::Database db;
    // The rollback is done by the time a message is shown; the file is closed first so that a
    // message left open keeps no other workstation out.
    auto stopWith = [&](const std::string& message) {
        db.close();
        progress.close();
        if (!message.empty()) user.inform(message, ProgramCaption, qv::MessageIcon::Error);
        return false;
    };

    progress.text("Opening Database...");
    progress.advance();
    if (auto refused = openExclusively(db, settings)) return stopWith(*refused);
    progress.advance();
    progress.text("Backing up Current Database...");
    db.close();

    std::string archiveName;
    const bool backedUp = settings.backupDatabaseToZip && settings.backupDatabaseToZip(archiveName);
    if (!backedUp) {
        if (!user.askYesNo(NoBackupQuestion, ProgramCaption)) return stopWith({});
        archiveName.clear();
    }

    if (auto refused = openExclusively(db, settings)) return stopWith(*refused);
    progress.text("Database update in progress...");
    progress.advance();
    if (auto stop = runSteps(db, steps, [&] { progress.advance(); })) return stopWith(stop->message);

    WriteProfileInt("Defaults", "DBUpdated", CurrentSchemaLevel);
    db.close();
    progress.close();
    user.inform(archiveName.empty() ? DoneText : DoneWithBackupText + archiveName + DoneWithBackupTail, ProgramCaption);
    return true;
}

void UpgradeDatabaseFile(const std::filesystem::path& path, const std::string& password) {
    qv::Database db;
    qv::OpenOptions options;
    options.exclusive = true;
    options.password = password;
    db.open(path, options);
    const std::vector<UpgradeStep> steps = allUpgradeSteps();
    if (auto stop = runSteps(db, steps, [] {})) {
        const std::string description =
            stop->message.empty() ? "It could not be brought to the current schema." : stop->message;
        throw qv::DbError(qv::DbError::ReservedError, description, description);
    }
}

namespace {

// The base tables an installation made, then every upgrade step.
void install(qv::Database& db, bool schemaOnly) {
    {
        qv::SchemaEditor schema(db);
        qv::Transaction transaction(db);
        createInstalledBaseTables(schema);
        transaction.commit();
    }
    const std::vector<UpgradeStep> steps = allUpgradeSteps();
    if (auto stop = runSteps(db, steps, [] {}, schemaOnly)) {
        const std::string description =
            stop->message.empty() ? "The new database could not be brought to the current schema." : stop->message;
        throw qv::DbError(qv::DbError::ReservedError, description, description);
    }
}

}  // namespace

void CreateCurrentSchema(qv::Database& db) {
    install(db, true);
}

void CreateInstalledDatabase(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        const std::string description = "The database file '" + path.string() + "' already exists.";
        throw qv::DbError(qv::DbError::ReservedError, description, description);
    }
    try {
        qv::Database db;
        qv::OpenOptions options;
        options.create = true;
        options.exclusive = true;
        db.open(path, options);
        install(db, false);
        db.close();
    } catch (...) {
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(path.string() + "-journal", ignored);
        throw;
    }
}

bool UpgradeCurrentDatabase() {
    UpdateDBSettings settings;
    settings.databasePath = Program().databasePath;
    settings.databasePassword = Program().databasePassword;
    settings.backupDatabaseToZip = [](std::string& name) { return BackupDatabaseToZip(name); };
    return UpdateDB(settings);
}
