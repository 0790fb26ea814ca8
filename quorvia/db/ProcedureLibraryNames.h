// The names of the procedure code libraries a patient can be given: those of one patient group,
// or of every group when the office shares its codes.
#pragma once

#include "platform/db/Database.h"

#include <string>
#include <vector>

// Distinct library names in order; allGroups ignores contractId.
std::vector<std::string> QueryProcedureLibraryNames(qv::Database& db, bool allGroups, long contractId);
