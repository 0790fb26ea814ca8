// The company's list of sales tax codes: the list collection frame with its row of constants.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API SalesTaxCodes : public SimpleListCollection<SalesTaxCode> {
public:
    SalesTaxCodes();

    // Only on the master collection (0x800403FD); a name already held raises 457. The limits of
    // name and description are checked when the code validates.
    std::shared_ptr<SalesTaxCode> Add(const std::string& Name = {}, const std::string& Description = {}, bool IsTaxable = false,
                                      bool IsActive = true);
};
