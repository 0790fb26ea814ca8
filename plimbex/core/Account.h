// An account of the chart of accounts as the core reads it: the common list fields and the
// account type. The full account record is built with its own subsystem.
#pragma once

#include "plimbex/core/ListRecord.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

class PLIMBEX_API Account : public ListRecord {
public:
    Account();
    // The accountType text as the accounting program gave it ("AccountsReceivable").
    const std::string& AccountType() const { return accountType_; }

protected:
    bool ReadField(pugi::xml_node field) override;

private:
    std::string accountType_;
};
