// The non-wage payroll items: read-only, queried whole, active, by name, by ListID, by name range
// or match and by modification dates. Nothing is added, committed or deleted.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/PayrollItemNonWage.h"

#include <memory>
#include <string>

class PLIMBEX_API PayrollItemNonWages : public plimbex::ListCollection {
public:
    PayrollItemNonWages();

    // A single "ActiveStatus" filter; MaxReturned has no effect.
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    // Nothing of the list is ever sent.
    std::int32_t Commit() override { return 0; }
    bool Validate() override { return false; }
    // Non-wage items are never deleted through the library.
    std::int32_t Delete(const std::string& ListID, bool bRemove = true) = delete;

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node) override { return std::make_shared<PayrollItemNonWage>(); }
};
