// The company's price levels: a query-only list. It queries by active status (one filter, never
// a MaxReturned), name range or match and modification dates, answers look-ups from its members
// first, and never adds or commits, whatever its master flag says. A look-up that finds nothing
// answers none with an entry in Errors.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/PriceLevel.h"

#include <memory>
#include <string>

class PLIMBEX_API PriceLevels : public plimbex::ListCollection {
public:
    PriceLevels();

    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    using ListCollection::GetByFullName;
    using ListCollection::GetByListID;
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) override;
    std::shared_ptr<pxListObject> GetByListID(const std::string& sListID) override;
    // 0x800403FD: price levels are never committed from here.
    std::int32_t Commit() override;

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node) override { return std::make_shared<PriceLevel>(); }

private:
    std::shared_ptr<pxListObject> NotFound(std::shared_ptr<pxListObject> found, const std::string& what);
};
