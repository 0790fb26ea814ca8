// The sales reps collection.
#include "plimbex/core/SalesReps.h"

namespace {
constexpr plimbex::ListKind kKind{pwListSalesRep, pwListSalesRep, "SalesRep", pwObjectTypeSalesRep, "SalesRepQueryRq", false};
}  // namespace

SalesReps::SalesReps() : ListCollection(kKind) {}
