// The checks collection.
#include "plimbex/transactions/Checks.h"

#include "plimbex/core/Address.h"

namespace {

// Sets fewer fields than the bills' row: the linked-transaction and line-cleaning settings are not
// named and keep their defaults.
const plimbex::TxnKind kChecks{.className = "Check", .objectType = pwObjectTypeCheck, .queryName = "CheckQueryRq",
                               .make = &plimbex::TxnCollectionOf<Check>::Make,
                               .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

Checks::Checks() : TxnCollectionOfShortDates<Check>(kChecks) {}

std::shared_ptr<Check> Checks::Add(const std::string& Account,
    const std::string& PayeeEntity,
    qv::DateValue& TxnDate,
    const std::string& RefNumber,
    bool IsToBePrinted,
    const std::string& Memo,
    const std::string& AddressLine1,
    const std::string& AddressLine2,
    const std::string& AddressLine3,
    const std::string& AddressCity,
    const std::string& AddressState,
    const std::string& AddressPostalCode,
    const std::string& AddressCountry) {
    auto check = StartAddOf();
    plimbex::defaultToToday(TxnDate, true);
    // The test is needed because the Account setter raises on an empty name; without it, Add with
    // no arguments would fail.
    if (!Account.empty()) check->Account(Account);
    if (!RefNumber.empty()) check->RefNumber(RefNumber);
    // The parameter defaults to true, so a caller who passes a RefNumber must also pass false, or
    // AccountAndNumberChecks records an error.
    check->IsToBePrinted(IsToBePrinted);
    check->Memo(Memo);
    check->PayeeEntity(PayeeEntity);
    check->TxnDate(TxnDate);
    // Fills the address object the check already owns instead of replacing it.
    plimbex::setAddress(*check->Address(), AddressLine1, AddressLine2, AddressLine3,
                        AddressCity, AddressState, AddressPostalCode, AddressCountry);
    // Reached only when no setter raised, so a check with a rejected account is not appended.
    AppendAdded(check, false);
    return check;
}
