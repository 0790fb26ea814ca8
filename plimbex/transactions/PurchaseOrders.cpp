// The purchaseOrders collection.
#include "plimbex/transactions/PurchaseOrders.h"

#include "plimbex/core/Address.h"

namespace {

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
    plimbex::defaultToToday(TxnDate, true);
    if (!Vendor.empty()) order->Vendor(Vendor);
    order->Class(Class);
    order->TxnDate(TxnDate);
    if (!RefNumber.empty()) order->RefNumber(RefNumber);
    order->ShipToEntity(ShipToEntity);
    order->ShipMethod(ShipMethod);
    order->DueDate(DueDate);
    order->ExpectedDate(ExpectedDate);
    order->VendorMessage(VendorMessage);
    order->Memo(Memo);
    order->Terms(Terms);
    order->FOB(FOB);
    order->IsToBePrinted(IsToBePrinted);
    {
        auto address = order->VendorAddress();
        address->Line1(VendorAddressLine1);
        address->Line2(VendorAddressLine2);
        address->Line3(VendorAddressLine3);
        address->City(VendorAddressCity);
        address->State(VendorAddressState);
        address->PostalCode(VendorAddressPostalCode);
        address->Country(VendorAddressCountry);
    }
    {
        auto address = order->ShipTo();
        address->Line1(ShippingAddressLine1);
        address->Line2(ShippingAddressLine2);
        address->Line3(ShippingAddressLine3);
        address->City(ShippingAddressCity);
        address->State(ShippingAddressState);
        address->PostalCode(ShippingAddressPostalCode);
        address->Country(ShippingAddressCountry);
    }
    AppendAdded(order, false);
    return order;
}
