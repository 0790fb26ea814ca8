// The account record of the core.
#include "plimbex/core/Account.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"

#include <string_view>

Account::Account() : ListRecord("Account", pwObjectTypeAccount, pwListAccounts, true) {}

bool Account::ReadField(pugi::xml_node field) {
    if (std::string_view(field.name()) == "CurrencyRef") {
        currency_.LoadFromDom(field);
        return true;
    }
    if (std::string_view(field.name()) != "AccountType") return false;
    try {
        // "OtherExpense" finds the entry "Other Expense": keys compare without blanks and case.
        accountType_ = static_cast<qbEnumAccountType>(modQBObjLib::EnumCodeByKey(field.child_value(), pweAccountType));
    } catch (const plimbex::ComError&) {
        // A type a newer accounting program added: the account still reads, with no known type.
        accountType_ = static_cast<qbEnumAccountType>(0);
    }
    return true;
}
