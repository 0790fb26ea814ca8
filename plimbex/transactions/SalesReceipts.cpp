// The salesReceipts collection.
#include "plimbex/transactions/SalesReceipts.h"

#include "plimbex/transactions/SalesFormAdd.h"

namespace {

// Only what differs from the TxnKind defaults is named, so a default changed there also changes
// this collection. The named members must stay in the declaration order of TxnKind.
const plimbex::TxnKind kSalesReceipts{.className = "SalesReceipt", .objectType = pwObjectTypeSalesReceipt, .queryName = "SalesReceiptQueryRq",
                                      .make = &plimbex::TxnCollectionOf<SalesReceipt>::Make,
                                      .multipleDataExtensions = false};

}  // namespace

SalesReceipts::SalesReceipts() : TxnCollectionOf<SalesReceipt>(kSalesReceipts) {}

std::shared_ptr<SalesReceipt> SalesReceipts::Add(const std::string& Customer, const std::string& CheckNumber,
                                                 const std::string& RefNumber, const qv::DateValue& TxnDate,
                                                 const std::string& DepositToAccount, const std::string& PaymentMethod,
                                                 const std::string& BillAddressLine1,
                                                 const std::string& BillAddressLine2,
                                                 const std::string& BillAddressLine3,
                                                 const std::string& BillAddressCity,
                                                 const std::string& BillAddressState,
                                                 const std::string& BillAddressPostalCode,
                                                 const std::string& BillAddressCountry,
                                                 const std::string& ShipAddressLine1,
                                                 const std::string& ShipAddressLine2,
                                                 const std::string& ShipAddressLine3,
                                                 const std::string& ShipAddressCity,
                                                 const std::string& ShipAddressState,
                                                 const std::string& ShipAddressPostalCode,
                                                 const std::string& ShipAddressCountry, const std::string& Class,
                                                 const std::string& CustomerMessage, const qv::DateValue& DueDate,
                                                 const std::string& FOB, bool IsPending, bool IsToBePrinted,
                                                 const std::string& Memo, const std::string& SalesRep,
                                                 const qv::DateValue& ShipDate, const std::string& ShipMethod) {
    auto receipt = StartAddOf();
    // Must precede setSalesForm: the customer's setter fills the bill-to address and the tax
    // fields, and the address arguments are meant to replace what it gave.
    if (!Customer.empty()) receipt->Customer(Customer);
    receipt->CheckNumber(CheckNumber);
    // This setter stores the name without a look-up, so an unknown account does not end Add here,
    // whereas an unknown customer does.
    receipt->DepositToAccount(DepositToAccount);
    receipt->PaymentMethod(PaymentMethod);
    // The argument pack is positional. Neighbours of the same type, such as IsPending and
    // IsToBePrinted or the address lines, could be swapped without a compile error. The nullptr
    // fills the place of a field for which this Add has no parameter. ShipDate and ShipMethod go
    // by address, which is valid because the parameters outlive the call.
    plimbex::setSalesForm(*receipt, {RefNumber, TxnDate,
                                     {BillAddressLine1, BillAddressLine2, BillAddressLine3, BillAddressCity,
                                      BillAddressState, BillAddressPostalCode, BillAddressCountry},
                                     plimbex::AddressArgs{ShipAddressLine1, ShipAddressLine2, ShipAddressLine3,
                                                          ShipAddressCity, ShipAddressState, ShipAddressPostalCode,
                                                          ShipAddressCountry},
                                     Class, CustomerMessage, DueDate, FOB, IsPending, IsToBePrinted, Memo, nullptr,
                                     SalesRep, &ShipDate, &ShipMethod});
    // Appending comes last, so the collection never receives a half-filled receipt. Add takes no
    // item lines; the caller adds them through the returned pointer, which shares the object that
    // was handed to AppendAdded.
    AppendAdded(receipt, false);
    return receipt;
}
