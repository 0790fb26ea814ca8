// The company's chart of accounts: the list collection of accounts, and the query of the
// accounts of one type that the company's default accounts use.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API Accounts : public plimbex::ListCollection {
public:
    Accounts();

    // Adds every account of the type to the collection, in the accounting program's order, and
    // returns the member count; a refused query is recorded in Errors and loads nothing.
    std::int32_t GetByAccountType(qbEnumAccountType AccountType, std::int32_t MaxReturned = 0,
                                  const std::string& sMDBPath = {});

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    std::string ResponseField() const override { return "QuickBooks response: "; }
};
