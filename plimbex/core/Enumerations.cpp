// The enumeration registry.
#include "plimbex/core/Enumerations.h"

#include <utility>

// Refuses a null table with error 5 before storing it, so Item returns a real table or raises.
void Enumerations::AddObject(std::shared_ptr<PXEnum> NewObject, const std::string& Key) {
    if (!NewObject) plimbex::raiseInvalidProcedureCall();
    tables_.Add(std::move(NewObject), Key);
}

std::shared_ptr<const PXEnum> Enumerations::Item(std::int32_t EnumCode) const { return tables_.Item(EnumCode); }
