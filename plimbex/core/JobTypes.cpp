// The job types collection.
#include "plimbex/core/JobTypes.h"

namespace {
constexpr plimbex::ListKind kKind{pwListJobTypes, pwListJobTypes, "JobType", pwObjectTypeJobType, "JobTypeQueryRq", true};
}  // namespace

JobTypes::JobTypes() : ListCollection(kKind) {}
