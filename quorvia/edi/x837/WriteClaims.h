// The order in which a run drives the 837 writer: one interchange, one transaction set per run of
// consecutive claims of one billing-provider group, each claim under its billing provider's level
// (a new one when the claim's payer knows the provider by other identifiers) and its own
// subscriber level.
#pragma once

#include "quorvia/edi/x837/Export837.h"

#include <string>
#include <vector>

struct SelectedClaim {
    long claimId = 0;
    std::string exportSort;   // its first 15 characters name the billing-provider group
};

// Writes the claims in the order given; returns the ids of the claims written (a claim that
// cannot be loaded is skipped with the writer's message). When none loads, nothing is written
// and no control number is drawn. Throws X837SetupError, before anything is written, when the
// submitter's name, ID or contact number is empty.
std::vector<long> WriteClaims837(CExport837& writer, const std::vector<SelectedClaim>& claims, const std::string& format,
                                 const std::string& fileName, X837Output& output);
