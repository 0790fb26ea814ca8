// The upgrade steps 8 to 38: code libraries, payers and patient groups, record locks, the
// export and authorization tables, remittances and claim responses, program state and
// options, and the claim supplements.
#pragma once

#include "quorvia/db/UpgradeStep.h"

#include <span>

std::span<const UpgradeStep> payerAndProgramTablesUpgradeSteps();
