// The creditMemos collection.
#include "plimbex/transactions/CreditMemos.h"

#include "plimbex/transactions/SalesFormAdd.h"

namespace {

const plimbex::TxnKind kCreditMemos{.className = "CreditMemo", .objectType = pwObjectTypeCreditMemo, .queryName = "CreditMemoQueryRq",
                                    .make = &plimbex::TxnCollectionOf<CreditMemo>::Make,
                                    .linkedTxns = plimbex::LinkedTxns::Ungated,
                                    .reloadLinked = plimbex::ReloadLinked::Never,
                                    .loadedKey = plimbex::MemberKey::CollectionKey, .keysByPosition = false,
                                    .cleanLinesModify = true, .failFieldIsRequestId = true};

}  // namespace

CreditMemos::CreditMemos() : TxnCollectionOfShortDates<CreditMemo>(kCreditMemos) {}

std::shared_ptr<CreditMemo> CreditMemos::Add(const std::string& Customer, const std::string& RefNumber,
                                             const qv::DateValue& TxnDate, const std::string& ARAccount,
                                             const std::string& BillAddressLine1, const std::string& BillAddressLine2,
                                             const std::string& BillAddressLine3, const std::string& BillAddressCity,
                                             const std::string& BillAddressState,
                                             const std::string& BillAddressPostalCode,
                                             const std::string& BillAddressCountry, const std::string& ShipAddressLine1,
                                             const std::string& ShipAddressLine2, const std::string& ShipAddressLine3,
                                             const std::string& ShipAddressCity, const std::string& ShipAddressState,
                                             const std::string& ShipAddressPostalCode,
                                             const std::string& ShipAddressCountry, const std::string& Class,
                                             const std::string& CustomerMessage, const qv::DateValue& DueDate,
                                             const std::string& FOB, bool IsPending, bool IsToBePrinted,
                                             const std::string& Memo, const std::string& PONumber,
                                             const std::string& SalesRep, const qv::DateValue& ShipDate,
                                             const std::string& ShipMethod) {
    auto memo = StartAddOf();
    if (!ARAccount.empty()) memo->ARAccount(ARAccount);
    if (!Customer.empty()) memo->Customer(Customer);
    plimbex::setSalesForm(*memo, {RefNumber, TxnDate,
                                  {BillAddressLine1, BillAddressLine2, BillAddressLine3, BillAddressCity, BillAddressState,
                                   BillAddressPostalCode, BillAddressCountry},
                                  plimbex::AddressArgs{ShipAddressLine1, ShipAddressLine2, ShipAddressLine3, ShipAddressCity,
                                                       ShipAddressState, ShipAddressPostalCode, ShipAddressCountry},
                                  Class, CustomerMessage, DueDate, FOB, IsPending, IsToBePrinted, Memo, &PONumber, SalesRep,
                                  &ShipDate, &ShipMethod});
    memo->SetTxnId(plimbex::NextProvisionalTxnId("CreditMemo"));
    AppendAdded(memo, true);
    return memo;
}
