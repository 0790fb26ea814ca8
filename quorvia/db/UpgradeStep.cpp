// The run flags of the schema upgrade, kept as marks in the database file so that they
// commit and roll back with the step that raised them.
#include "quorvia/db/UpgradeStep.h"

namespace {

const char* markName(RunFlag which) {
    switch (which) {
    case RunFlag::bPrimaryKeyCreated: return "bPrimaryKeyCreated";
    case RunFlag::bPaymentsTableCreated: return "bPaymentsTableCreated";
    case RunFlag::bMigrateProviderText: return "bMigrateProviderText";
    case RunFlag::bContractProvidersAdded: return "bContractProvidersAdded";
    }
    return "unknown";
}

}  // namespace

bool UpgradeRun::flag(RunFlag which) {
    return schema.upgradeMark(markName(which));
}

void UpgradeRun::raise(RunFlag which) {
    schema.setUpgradeMark(markName(which), true);
}

void UpgradeRun::clear(RunFlag which) {
    schema.setUpgradeMark(markName(which), false);
}
