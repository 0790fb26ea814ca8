// The purchaseOrders collection.
#include "plimbex/transactions/PurchaseOrders.h"

#include "plimbex/core/Address.h"

namespace {

// Supplies the purchase order row that configures the shared collection frame, and the long Add
// that builds one order. Add takes a new order from StartAddOf, lets the arguments into it one
// after another, then hands it to AppendAdded and returns it. The sequence carries meaning,
// because the vendor, ship-to entity and terms lets also change other fields of the order. A let
// that raises ends Add before the append.
const plimbex::TxnKind kPurchaseOrders{.className = "PurchaseOrder", .objectType = pwObjectTypePurchaseOrder, .queryName = "PurchaseOrderQueryRq",
                                       .make = &plimbex::TxnCollectionOf<PurchaseOrder>::Make,
                                       .linkedTxns = plimbex::LinkedTxns::Gated30,
                                       .reloadLinked = plimbex::ReloadLinked::WhenFlag,
                                       .cleanLinesModify = true, .numbering = true,
                                       .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

PurchaseOrders::PurchaseOrders() : TxnCollectionOf<PurchaseOrder>(kPurchaseOrders) {}

std::shared_ptr<PurchaseOrder> PurchaseOrders::Add(const std::string& Vendor,
    const std::string& Class,
    qv::DateValue& TxnDate,
    const std::string& RefNumber,
    const std::string& ShipToEntity,
    const std::string& ShipMethod,
    const qv::DateValue& DueDate,
    const qv::DateValue& ExpectedDate,
    const std::string& VendorMessage,
    const std::string& Memo,
    const std::string& Terms,
    const std::string& FOB,
    bool IsToBePrinted,
    const std::string& VendorAddressLine1,
    const std::string& VendorAddressLine2,
    const std::string& VendorAddressLine3,
    const std::string& VendorAddressCity,
    const std::string& VendorAddressState,
    const std::string& VendorAddressPostalCode,
    const std::string& VendorAddressCountry,
    const std::string& ShippingAddressLine1,
    const std::string& ShippingAddressLine2,
    const std::string& ShippingAddressLine3,
    const std::string& ShippingAddressCity,
    const std::string& ShippingAddressState,
    const std::string& ShippingAddressPostalCode,
    const std::string& ShippingAddressCountry) {
    auto order = StartAddOf();
    // Must run before the TxnDate let below, which copies the date into the order.
    plimbex::defaultToToday(TxnDate, true);
    // The Vendor let raises on an empty name, so an order without a vendor skips it.
    if (!Vendor.empty()) order->Vendor(Vendor);
    order->Class(Class);
    order->TxnDate(TxnDate);
    // The RefNumber let marks the number as assigned, and an assigned number is sent; skipping an
    // empty one leaves it unassigned.
    if (!RefNumber.empty()) order->RefNumber(RefNumber);
    order->ShipToEntity(ShipToEntity);
    order->ShipMethod(ShipMethod);
    order->DueDate(DueDate);
    order->ExpectedDate(ExpectedDate);
    order->VendorMessage(VendorMessage);
    order->Memo(Memo);
    // Comes after TxnDate because accepted terms work out the due date from it; that result then
    // stands in place of the DueDate let in above.
    order->Terms(Terms);
    order->FOB(FOB);
    order->IsToBePrinted(IsToBePrinted);
    // Both addresses are filled after the Vendor and ShipToEntity lets, since those bring in
    // addresses of their own that would otherwise overwrite the arguments.
    plimbex::setAddress(*order->VendorAddress(), VendorAddressLine1, VendorAddressLine2, VendorAddressLine3,
                        VendorAddressCity, VendorAddressState, VendorAddressPostalCode, VendorAddressCountry);
    plimbex::setAddress(*order->ShipTo(), ShippingAddressLine1, ShippingAddressLine2, ShippingAddressLine3,
                        ShippingAddressCity, ShippingAddressState, ShippingAddressPostalCode, ShippingAddressCountry);
    AppendAdded(order, false);
    return order;
}
