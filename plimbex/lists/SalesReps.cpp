// The sales reps collection.
#include "plimbex/lists/SalesReps.h"

#include "plimbex/core/pxErrors.h"

namespace {
constexpr plimbex::ListKind kSalesRepsKind{.listType = pwListSalesRep,
                                  .recordListType = pwListSalesRep,
                                  .className = "SalesRep",
                                  .objectType = pwObjectTypeSalesRep,
                                  .queryName = "SalesRepQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true};
}  // namespace

SalesReps::SalesReps() : SimpleListCollection(kSalesRepsKind) {}

std::shared_ptr<SalesRep> SalesReps::Add(const std::string& Initial, bool IsActive, const std::string& EntityFullName) {
    Errors()->Clear();
    CheckMaster();
    auto rep = std::make_shared<SalesRep>();
    rep->SetInitial(Initial);
    rep->SetIsActive(IsActive);
    rep->Entity(EntityFullName);
    AddMember(rep);
    return rep;
}
