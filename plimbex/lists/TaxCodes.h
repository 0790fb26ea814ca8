// The tax codes of a non-US edition: read whole with one full-table query or one by name, and
// deleted by ListID. Codes cannot be added or changed; the list type is 0.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/TaxCode.h"

#include <memory>
#include <string>

class PLIMBEX_API TaxCodes : public plimbex::ListCollection {
public:
    TaxCodes();

    // The full-table query; MaxReturned has no effect and inactive codes are included.
    std::int32_t GetAll(std::int32_t = 0, const std::string& sMDBPath = {}) override { return QueryFullTable(sMDBPath); }
    std::int32_t GetActive(std::int32_t = 0, const std::string& sMDBPath = {}) override {
        return QueryFullTable(sMDBPath);
    }
    // Tax codes are not looked up by ListID.
    std::shared_ptr<pxListObject> GetByListID(const std::string&) override { return nullptr; }
    std::int32_t Commit() override { return 0; }
    bool Validate() override { return false; }

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node) override { return std::make_shared<TaxCode>(); }
    // A deleted code leaves the members when one held has that ListID.
    std::shared_ptr<pxListObject> FindForDelete(const std::string& ListID) override { return HeldByListID(ListID); }
};
