// The schema upgrade of the core billing tables (patients, claims, service lines, line
// payments and payment categories), the tables a newly installed database starts with,
// and the one-off move of the payments older releases kept on the service lines.
#pragma once

#include "platform/db/SchemaEditor.h"
#include "quorvia/db/UpgradeStep.h"

#include <span>

// Steps 1 to 7 of the upgrade, in number order.
std::span<const UpgradeStep> coreTablesUpgradeSteps();

// Creates the tables an installed database comes with, holding only their base columns:
// [Patient Table], [Claim Form Table] and [Billing Item Table]. Tables that already exist
// are left alone. The upgrade steps then bring them to the current columns.
void createInstalledBaseTables(qv::SchemaEditor& schema);

// Turns every filled payment slot of every service line into a row of
// [Billing Item Payments Table]. Runs only while the mark bPaymentsTableCreated is raised
// (the table was made by an upgrade that has not yet moved the payments) and clears it,
// so a failed attempt is retried by the next run and a finished one never repeats.
void migratePaymentHistory(UpgradeRun& run);
