// The aggregates the billing programs' statements use beyond the engine's own: First, Last,
// StDev and Var, registered on every connection.
#pragma once

struct sqlite3;

namespace qv::detail {

void registerAggregates(sqlite3* handle);

}  // namespace qv::detail
