// The schema upgrade's frame: decides whether the billing database needs bringing up to this
// release's schema and, when it does, tells the user, backs the file up, opens it exclusively
// and runs the numbered steps of every group, each in its own transaction.
#pragma once

#include "quorvia/db/UpgradeStep.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The level a completed upgrade of this release writes to the profile (Defaults/DBUpdated)
// and into the database file itself.
constexpr int CurrentSchemaLevel = 13;

// What the application object hands the upgrade.
struct UpdateDBSettings {
    std::filesystem::path databasePath;
    std::string databasePassword;
    // BackupDatabaseToZip: fills in the archive's name and says whether the backup was made.
    // When none is given the backup counts as failed, and the user is asked whether to go on.
    std::function<bool(std::string& archiveName)> backupDatabaseToZip;
    // How long the exclusive open waits for another connection to finish before it is refused.
    std::chrono::milliseconds exclusiveWait = std::chrono::seconds(1);
};

// Brings the database up to CurrentSchemaLevel. True when it is current: it already was (the file
// says so, and this workstation's Defaults/DBUpdated is not a 0 written to force a pass), or the
// upgrade completed. False when the upgrade did not complete; the user has then been told why. A
// file of a newer release is left alone here (the verification before refuses it).
bool UpdateDB(const UpdateDBSettings& settings);
// UpdateDB for the database the program holds (its path and password in memory), backed up
// first by BackupDatabaseToZip.
bool UpgradeCurrentDatabase();
// The same frame over the given steps, which must be in number order.
bool UpdateDB(const UpdateDBSettings& settings, std::span<const UpgradeStep> steps);

// The steps of every group of tables, in number order.
std::vector<UpgradeStep> allUpgradeSteps();

// Brings the database file at path to CurrentSchemaLevel without the frame's messages, progress
// or backup, for a copy nobody else has open (a restore's extracted file): every step runs as
// at start-up, on one exclusive connection. Throws qv::DbError when the file cannot be opened
// or a step fails.
void UpgradeDatabaseFile(const std::filesystem::path& path, const std::string& password);

// Makes a new billing database the way an installation did: the base tables, then every
// upgrade step, then the schema level. The frame itself shows nothing and does not touch
// Defaults/DBUpdated; the steps do what they do on any run (a step may note a profile value
// or report a claim template file it refuses). Throws qv::DbError when the file already exists
// or a step fails; a failure leaves no file behind.
void CreateInstalledDatabase(const std::filesystem::path& path);
// The same schema made in db, an empty database the caller holds (one in memory), to compare
// other files with: the steps only shape it, and leave the profile, the template files and the
// user alone. Throws qv::DbError when a step fails.
void CreateCurrentSchema(qv::Database& db);
