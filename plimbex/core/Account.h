// An account of the chart of accounts as the core reads it: the common list fields and the
// account type. The full account record is built with its own subsystem.
#pragma once

#include "plimbex/core/ListRecord.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <string>

class PLIMBEX_API Account : public ListRecord {
public:
    Account();
    // The account type as its code; 0 when the reply named none or a type the library does not know.
    qbEnumAccountType AccountType() const { return accountType_; }
    // The full name of the account's currency.
    std::string CurrencyType() const { return currency_.FullName(); }

protected:
    bool ReadField(pugi::xml_node field) override;

private:
    qbEnumAccountType accountType_ = static_cast<qbEnumAccountType>(0);
    pxListObjectRef currency_{pwListCurrencies};
};
