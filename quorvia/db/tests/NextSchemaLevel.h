// Test helper: the schema level one above this release's, the nearest a newer release can be, so
// that a check letting "one level newer" through fails its test.
#pragma once

#include "quorvia/db/UpdateDB.h"

namespace qv::test {

inline constexpr int NextSchemaLevel = CurrentSchemaLevel + 1;

}  // namespace qv::test
