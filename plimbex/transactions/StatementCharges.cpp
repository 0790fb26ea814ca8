// The statement charges collection.
#include "plimbex/transactions/StatementCharges.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/Session.h"
#include "plimbex/transactions/LineArithmetic.h"

namespace {

// These settings go with the header, which deletes Void and passes fixed values for line items and
// paid status. A change here needs the matching change there.
const plimbex::TxnKind kStatementCharges{.className = "Charge",
                                         .objectType = pwObjectTypeStatementCharge,
                                         .queryName = "ChargeQueryRq",
                                         .make = &plimbex::TxnCollectionOf<StatementCharge>::Make,
                                         .linkedTxns = plimbex::LinkedTxns::Gated30,
                                         .reloadLinked = plimbex::ReloadLinked::WhenFlag,
                                         .hasVoid = false,
                                         .paidStatus = false,
                                         .lineItems = false,
                                         .filteredLinkedTxns = false,
                                         .savesDataExtensions = false};

}  // namespace

StatementCharges::StatementCharges() : TxnCollectionOf<StatementCharge>(kStatementCharges) {}

std::shared_ptr<StatementCharge> StatementCharges::Add(const std::string& ARAccount, const std::string& Customer,
                                                       const std::string& RefNumber, const std::string& Item,
                                                       const std::string& Description, qv::Currency Rate,
                                                       qv::Currency Amount, float Quantity,
                                                       const qv::DateValue& TxnDate, const qv::DateValue& BilledDate,
                                                       const qv::DateValue& DueDate, qv::Currency BalanceRemaining,
                                                       const std::string& Class) {
    auto charge = StartAddOf();
    charge->Customer(Customer);
    // A named account goes through the checked let. The company's default is stored without a
    // look-up, and with no company in the session the account stays empty.
    if (!ARAccount.empty())
        charge->ARAccount(ARAccount);
    else if (const auto& company = plimbex::session().company)
        charge->SetDefaultARAccount(company->DefaultARAccount());
    // Item must come before Description and Rate, because it overwrites both from the item's own
    // data. Set afterwards, the caller's values win.
    if (!Item.empty()) charge->Item(Item);
    if (!Description.empty()) charge->Description(Description);
    // 0 counts as not given, so the quantity of 1 that a sales item brings stays in place.
    if (Quantity != 0) charge->Quantity(plimbex::ExactNumber::Of(Quantity).ToCurrency());
    if (Rate != qv::Currency()) charge->Rate(Rate);
    // Amount comes last of the figures and therefore decides: with Quantity 3, Rate 10 and Amount
    // 25, the amount stays 25 and the rate becomes 8.3333.
    if (Amount != qv::Currency()) charge->Amount(Amount);
    charge->BalanceRemaining(BalanceRemaining);
    charge->BilledDate(BilledDate);
    charge->Class(Class);
    charge->DueDate(DueDate);
    // Called for an empty number as well, so an added charge always counts as having its RefNumber
    // set.
    charge->RefNumber(RefNumber);
    // Without a date the charge keeps the one it started with.
    if (!plimbex::noDate(TxnDate)) charge->TxnDate(TxnDate);
    AppendAdded(charge, false);
    return charge;
}
