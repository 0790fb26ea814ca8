// The JobType record's place among the simple list records.
#include "plimbex/lists/JobType.h"

namespace {
constexpr SimpleListEntity::Simple kJobTypeSimple{{"JobType", pwObjectTypeJobType, pwListJobTypes, true, false}, true, "XMLModify not allowed", true};
}  // namespace

JobType::JobType() : SimpleListEntity(kJobTypeSimple) {}
