// What the company asks of an account list for its default accounts (receivables, payables,
// bank), without depending on the folder that builds the list.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>

class PLIMBEX_API pxAccountTypeQuery {
public:
    virtual ~pxAccountTypeQuery() = default;
    // Replaces the members by the accounts of that type; returns the member count.
    virtual std::int32_t GetByAccountType(qbEnumAccountType AccountType, std::int32_t MaxReturned = 0,
                                          const std::string& sMDBPath = {}) = 0;
};
