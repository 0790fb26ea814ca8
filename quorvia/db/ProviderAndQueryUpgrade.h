// The upgrade steps of the provider library: its two tables, the move of the old provider,
// facility and payer text into library and payer rows, the saved queries the reports read,
// and the closing clean-up that ties patients, claims and service lines by relations.
#pragma once

#include "quorvia/db/UpgradeStep.h"

#include <span>

// Steps 40 to 46, 50 and 54 to 80, in number order.
std::span<const UpgradeStep> providerAndQueryUpgradeSteps();
