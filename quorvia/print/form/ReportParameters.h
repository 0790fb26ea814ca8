// The values a user gave a report's "Param_" formulas, kept in [Report Parameters] so they can be
// picked again by any report with a formula of the same name. Every name and value is bound.
#pragma once

#include "platform/db/Database.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kParameterPrefix = "Param_";

// The values stored for the formula, in order; DbError to the caller.
std::vector<std::string> ReadParameterValues(qv::Database& db, const std::string& name);
// Stores the pair once (a pair already there is no error); DbError for anything else.
void StoreParameterValue(qv::Database& db, const std::string& name, const std::string& value);
// Forgets the pair. DbError to the caller.
void DeleteParameterValue(qv::Database& db, const std::string& name, const std::string& value);

// The value the formula is set to for the user's answer: "Str_" formulas the answer, "Dtm_" ones
// the answer as an ISO date when it is a date; nullopt leaves the formula as the report has it.
std::optional<std::string> ParameterFormulaValue(const std::string& name, const std::string& answer);
