// The contract between the schema upgrade's frame and its numbered steps. Each group of
// tables offers its steps; the frame runs all of them in number order, each in its own
// transaction, and reports a failure with the step's name.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"

#include <span>
#include <stdexcept>

// What one step tells a later one. Kept in the database file inside the step's
// transaction, so a run that fails after the mark was made finds it again next time:
// a one-off migration is never lost because a later statement failed.
enum class RunFlag { bPrimaryKeyCreated, bPaymentsTableCreated, bMigrateProviderText, bContractProvidersAdded };

class UpgradeRun {
public:
    UpgradeRun(qv::Database& database, qv::SchemaEditor& editor, bool shapeOnly = false)
        : db(database), schema(editor), schemaOnly(shapeOnly) {}

    bool flag(RunFlag which);
    void raise(RunFlag which);
    void clear(RunFlag which);   // the step that acted on a mark clears it

    qv::Database& db;
    qv::SchemaEditor& schema;
    // The run only makes a schema to compare with: a step shapes the file and leaves the
    // profile, the template files and the user alone.
    const bool schemaOnly;
};

// Thrown by a step that has already told the user why it cannot go on: the frame rolls the
// step back and stops the upgrade without a message of its own.
class UpgradeStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UpgradeStep {
    int number;               // 1..81, the order of the run
    const char* name;         // as the failure message names it: "UpdateDB Patient Table"
    void (*run)(UpgradeRun&); // throws qv::DbError (or std::exception) on failure
};

// Each group of tables declares its steps in its own header as
//   std::span<const UpgradeStep> <group>UpgradeSteps();
// and the frame gathers them.
