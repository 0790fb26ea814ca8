// The sales orders collection.
#include "plimbex/transactions/SalesOrders.h"

#include "plimbex/core/Address.h"

namespace {

// The shared transaction frame learns what a sales order is from this row: the query to send, the
// factory for new objects and the switches. Designated initializers must follow the declaration
// order of TxnKind, so a member moved there has to move here too, and a member not named here
// keeps its default.
const plimbex::TxnKind kSalesOrders{.className = "SalesOrder",
                                    .objectType = pwObjectTypeSalesOrder,
                                    .queryName = "SalesOrderQueryRq",
                                    .make = &plimbex::TxnCollectionOf<SalesOrder>::Make,
                                    .linkedTxns = plimbex::LinkedTxns::Ungated,
                                    .reloadLinked = plimbex::ReloadLinked::Never,
                                    .loadedKey = plimbex::MemberKey::TxnId,
                                    .multipleDataExtensions = false,
                                    .multipleLinkedTxns = false,
                                    .cleanLinesModify = true,
                                    .failFieldIsRequestId = true,
                                    .numbering = true};

}  // namespace

SalesOrders::SalesOrders() : TxnCollectionOf<SalesOrder>(kSalesOrders) {}

std::shared_ptr<SalesOrder> SalesOrders::Add(
    const std::string& Customer, const std::string& RefNumber, const qv::DateValue& TxnDate,
    const std::string& BillAddressLine1, const std::string& BillAddressLine2, const std::string& BillAddressLine3,
    const std::string& BillAddressCity, const std::string& BillAddressState, const std::string& BillAddressPostalCode,
    const std::string& BillAddressCountry, const std::string& ShipAddressLine1, const std::string& ShipAddressLine2,
    const std::string& ShipAddressLine3, const std::string& ShipAddressCity, const std::string& ShipAddressState,
    const std::string& ShipAddressPostalCode, const std::string& ShipAddressCountry, const std::string& Class,
    const std::string& CustomerMessage, const qv::DateValue& DueDate, const std::string& FOB, bool IsToBePrinted,
    const std::string& Memo, const std::string& PONumber, const std::string& SalesRep, const qv::DateValue& ShipDate,
    const std::string& ShipMethod) {
    auto order = StartAddOf();
    // The customer goes first because its setter copies the customer's tax settings and bill-to
    // address into the order. Run later, it would overwrite the address arguments.
    if (!Customer.empty()) order->Customer(Customer);
    // Skipped when empty, so that an omitted argument does not count as an assigned number.
    if (!RefNumber.empty()) order->RefNumber(RefNumber);
    if (!plimbex::noDate(TxnDate)) order->TxnDate(TxnDate);
    plimbex::setAddress(*order->BillTo(), BillAddressLine1, BillAddressLine2, BillAddressLine3, BillAddressCity,
                        BillAddressState, BillAddressPostalCode, BillAddressCountry);
    plimbex::setAddress(*order->ShipTo(), ShipAddressLine1, ShipAddressLine2, ShipAddressLine3, ShipAddressCity,
                        ShipAddressState, ShipAddressPostalCode, ShipAddressCountry);
    order->Class(Class);
    order->CustomerMessage(CustomerMessage);
    // An explicit due date is applied after the customer, whose terms may already have set one. A
    // null date leaves that earlier value in place.
    if (!plimbex::noDate(DueDate)) order->DueDate(DueDate);
    // FOB and ShipMethod can already hold company defaults in a new order. They are passed on only
    // when given, since an empty text would erase the default.
    if (!FOB.empty()) order->FOB(FOB);
    order->IsToBePrinted(IsToBePrinted);
    order->Memo(Memo);
    order->PONumber(PONumber);
    order->SalesRep(SalesRep);
    if (!plimbex::noDate(ShipDate)) order->ShipDate(ShipDate);
    if (!ShipMethod.empty()) order->ShipMethod(ShipMethod);
    AppendAdded(order, false);
    return order;
}
