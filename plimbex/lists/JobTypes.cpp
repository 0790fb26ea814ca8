// The job types collection.
#include "plimbex/lists/JobTypes.h"

namespace {
constexpr plimbex::ListKind kJobTypesKind{.listType = pwListJobTypes,
                                  .recordListType = pwListJobTypes,
                                  .className = "JobType",
                                  .objectType = pwObjectTypeJobType,
                                  .queryName = "JobTypeQueryRq",
                                  .hierarchical = true,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true};
}  // namespace

JobTypes::JobTypes() : SimpleListCollection(kJobTypesKind) {}

std::shared_ptr<JobType> JobTypes::Add(const std::string& Name, bool IsActive, const std::string& ParentFullName) {
    return AddEntry(Name, IsActive, ParentFullName);
}
