// The price level list: its status queries, its look-ups and the refused commit.
#include "plimbex/items/PriceLevels.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"

namespace {

constexpr plimbex::ListKind kPriceLevelsKind{static_cast<pwEnumListType>(0), pwListPriceLevels, "PriceLevel",
                                  pwObjectTypePriceLevel, "PriceLevelQueryRq", false};

}  // namespace

PriceLevels::PriceLevels() : ListCollection(kPriceLevelsKind) {}

std::int32_t PriceLevels::GetAll(std::int32_t, const std::string& sMDBPath) {
    return QueryActiveStatus("All", sMDBPath);
}

std::int32_t PriceLevels::GetActive(std::int32_t, const std::string& sMDBPath) {
    return QueryActiveStatus("ActiveOnly", sMDBPath);
}

std::shared_ptr<pxListObject> PriceLevels::NotFound(std::shared_ptr<pxListObject> found, const std::string& what) {
    // A reply that names no price level is an answer, not a failure: the caller learns it here.
    if (!found && Errors()->Count() == 0) Errors()->Add(500, "", "No price level was found for " + what);
    return found;
}

std::shared_ptr<pxListObject> PriceLevels::GetByFullName(const std::string& sFullName) {
    if (sFullName.empty()) return nullptr;
    return NotFound(ListCollection::GetByFullName(sFullName), "the name \"" + sFullName + "\"");
}

std::shared_ptr<pxListObject> PriceLevels::GetByListID(const std::string& sListID) {
    if (sListID.empty()) return nullptr;
    return NotFound(ListCollection::GetByListID(sListID), "the ListID \"" + sListID + "\"");
}

std::int32_t PriceLevels::Commit() {
    throw plimbex::ComError(0x800403FD, "PriceLevel", "This operation is only permitted on the master collection");
}
