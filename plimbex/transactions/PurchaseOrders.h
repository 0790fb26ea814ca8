// The company's collection of purchase orders: the transaction frame with the orders' row, their Add and
// the automatic numbering.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/PurchaseOrder.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>

// Binds the generic transaction collection to PurchaseOrder and adds what is particular to orders:
// the numbering switch, which passes straight through to the frame, and two forms of Add. The
// short Add supplies an unset date and calls the long one, so every order added here takes the
// same path. The long form needs a date variable from the caller, because it writes the date it
// settled on back into it.
class PLIMBEX_API PurchaseOrders : public plimbex::TxnCollectionOf<PurchaseOrder> {
public:
    // Defined in the .cpp because the row it passes to the frame is local to that file.
    PurchaseOrders();

    // As the invoices' numbering: on above qbXML 2.1, through the auxiliary session.
    void AutoGeneratePONumbers(bool value) { SetNumbering(value); }
    // Shares its name with the let above; a call without an argument reads, a call with a bool
    // sets.
    bool AutoGeneratePONumbers() const { return Numbering(); }

    // A New order; a TxnDate not given becomes now, written back into the caller's date. The
    // address arguments always replace what the vendor and ship-to entity gave.
    std::shared_ptr<PurchaseOrder> Add(const std::string& Vendor,
                                       const std::string& Class,
                                       qv::DateValue& TxnDate,
                                       const std::string& RefNumber = {},
                                       const std::string& ShipToEntity = {},
                                       const std::string& ShipMethod = {},
                                       const qv::DateValue& DueDate = ModConvertDtypes::NullDate(),
                                       const qv::DateValue& ExpectedDate = ModConvertDtypes::NullDate(),
                                       const std::string& VendorMessage = {},
                                       const std::string& Memo = {},
                                       const std::string& Terms = {},
                                       const std::string& FOB = {},
                                       bool IsToBePrinted = false,
                                       const std::string& VendorAddressLine1 = {},
                                       const std::string& VendorAddressLine2 = {},
                                       const std::string& VendorAddressLine3 = {},
                                       const std::string& VendorAddressCity = {},
                                       const std::string& VendorAddressState = {},
                                       const std::string& VendorAddressPostalCode = {},
                                       const std::string& VendorAddressCountry = {},
                                       const std::string& ShippingAddressLine1 = {},
                                       const std::string& ShippingAddressLine2 = {},
                                       const std::string& ShippingAddressLine3 = {},
                                       const std::string& ShippingAddressCity = {},
                                       const std::string& ShippingAddressState = {},
                                       const std::string& ShippingAddressPostalCode = {},
                                       const std::string& ShippingAddressCountry = {});
    // Calls with up to two arguments land here, as the long form has no default for TxnDate. With
    // both left out the order gets an empty class and no vendor let. The address arguments keep
    // their empty defaults and are still applied after the vendor.
    std::shared_ptr<PurchaseOrder> Add(const std::string& Vendor = {}, const std::string& Class = {}) {
        // The long form takes TxnDate by non-const reference, so a named variable is needed; a
        // temporary would not bind. The date filled in is lost with this local, and callers read
        // it from the returned order.
        qv::DateValue date = ModConvertDtypes::NullDate();
        // Three arguments select the long overload, so this does not call itself.
        return Add(Vendor, Class, date);
    }
};
