// The deposits collection.
#include "plimbex/payments/Deposits.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/Session.h"

namespace {

// Deposits have no reference number, linked transactions or paid status; their members keep the
// keys they were filed under, which are their TxnIDs.
const plimbex::TxnKind kDeposits{.className = "Deposit", .objectType = pwObjectTypeDeposit, .queryName = "DepositQueryRq",
                                 .make = &plimbex::TxnCollectionOf<Deposit>::Make,
                                 .loadedKey = plimbex::MemberKey::TxnId, .keysByPosition = false};

}  // namespace

Deposits::Deposits() : TxnCollectionOfShortDates<Deposit>(kDeposits) {}

// Values go through the deposit's own lets, and the deposit joins the collection only at the end.
// A let that raises, such as an unknown account name, therefore leaves the collection without it.
std::shared_ptr<Deposit> Deposits::Add(const std::string& DepositToAccount, const std::string& Memo,
                                       const qv::DateValue& TxnDate, const std::string& CashBackAccount,
                                       const std::string& CashBackMemo, qv::Currency CashBackTotal) {
    auto deposit = StartAddOf();
    const auto& company = plimbex::session().company;
    // The default is used only when the name is empty and a company is present. Without a company
    // the empty name is passed on, and the let ignores it.
    deposit->DepositToAccount(DepositToAccount.empty() && company ? company->DefaultBankAccount() : DepositToAccount);
    deposit->Memo(Memo);
    if (!plimbex::noDate(TxnDate)) deposit->TxnDate(TxnDate);
    deposit->CashBackAccount(CashBackAccount);
    deposit->CashBackMemo(CashBackMemo);
    deposit->CashBackTotal(CashBackTotal);
    // Must come before AppendAdded: the deposit's CollectionKey is its TxnID, so it needs the
    // provisional one before it is filed.
    deposit->SetTxnId(plimbex::NextProvisionalTxnId("Deposit"));
    AppendAdded(deposit, true);
    return deposit;
}
