// The account record of the core.
#include "plimbex/core/Account.h"

#include <string_view>

Account::Account() : ListRecord("Account", pwObjectTypeAccount, pwListAccounts, true) {}

bool Account::ReadField(pugi::xml_node field) {
    if (std::string_view(field.name()) != "AccountType") return false;
    accountType_ = field.child_value();
    return true;
}
