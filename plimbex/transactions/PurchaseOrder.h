// A purchase order to a vendor: the vendor and its address, the ship-to address and the entity
// it ships to, terms with a due date, an expected date, a vendor message and item lines. Saved
// purchase orders take changes from qbXML 2.1 on.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/transactions/TxnEntity.h"

struct PurchaseOrderFields;

class PLIMBEX_API PurchaseOrder : public TxnEntity {
public:
    // The ship-to address starts as the company's address (empty without a company).
    PurchaseOrder();

    // qbXML 6.0 for the lets (0x800403ED).
    bool IsToBeEmailed() const { return isToBeEmailed_; }
    void IsToBeEmailed(bool value);
    const std::string& Other1() const { return other1_; }
    void Other1(const std::string& value);
    const std::string& Other2() const { return other2_; }
    void Other2(const std::string& value);
    // Written in UK and Australian editions only.
    bool AmountIncludesVAT() const { return amountIncludesVAT_; }
    void AmountIncludesVAT(bool value);
    float ExchangeRate() const { return 0.0f; }
    // Non-US editions only, get and let (0x80040408); sent once assigned.
    qv::Currency Tax1TotalTotal() const;
    void Tax1TotalTotal(qv::Currency value);
    qv::Currency Tax2TotalTotal() const;
    void Tax2TotalTotal(qv::Currency value);
    std::string Template() const { return template_.FullName(); }
    void Template(const std::string& value) { SetFreeRef(template_, value); }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    // A Clean purchase order reports Dirty while an address or its item lines do.
    pwEnumObjectState ObjectState() const override;
    std::shared_ptr<txnItemLines> ItemLines() { return ItemLinesOf(); }
    // Sent once assigned.
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    // Not sent: the due and expected dates serve the caller and the image.
    const qv::DateValue& DueDate() const { return dueDate_; }
    void DueDate(const qv::DateValue& value);
    const qv::DateValue& ExpectedDate() const { return expectedDate_; }
    void ExpectedDate(const qv::DateValue& value);
    const std::string& FOB() const { return fob_; }
    void FOB(const std::string& value);
    qv::Currency TotalAmount() const { return totalAmount_; }
    const std::string& VendorMessage() const { return vendorMessage_; }
    void VendorMessage(const std::string& value);
    bool IsToBePrinted() const { return isToBePrinted_; }
    void IsToBePrinted(bool value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    std::shared_ptr<Address> VendorAddress();
    std::shared_ptr<Address> ShipTo();
    // A name (also empty) that does not resolve raises; the vendor's terms and address follow.
    std::string Vendor() const { return vendor_.FullName(); }
    void Vendor(const std::string& value);
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value) { SetFreeRef(class_, value); }
    // Checked; accepted terms set the due date from the transaction date.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    // A customer, vendor or other name, whose address becomes the ship-to address; empty clears.
    std::string ShipToEntity() const { return shipToEntity_.FullName(); }
    void ShipToEntity(const std::string& value);
    std::string ShipMethod() const { return shipMethod_.FullName(); }
    void ShipMethod(const std::string& value) { SetFreeRef(shipMethod_, value); }
    // Not sent.
    bool IsManuallyClosed() const { return isManuallyClosed_; }
    void IsManuallyClosed(bool value);
    bool IsFullyReceived() const { return isFullyReceived_; }
    void IsFullyReceived(bool value);

protected:
    bool IsItemLineElement(std::string_view name, bool& group) const override { return IsOwnLineElement(name, group); }
    void FieldChecks() override;
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;

private:
    friend struct ::PurchaseOrderFields;

    std::string refNumber_, fob_, memo_, vendorMessage_, other1_, other2_;
    bool isToBePrinted_ = false, isToBeEmailed_ = false, isManuallyClosed_ = false, isFullyReceived_ = false;
    bool amountIncludesVAT_ = false, refNumberSet_ = false, tax1Set_ = false, tax2Set_ = false;
    qv::DateValue dueDate_ = ModConvertDtypes::NullDate();
    qv::DateValue expectedDate_ = ModConvertDtypes::NullDate();
    qv::Currency totalAmount_, tax1Total_, tax2Total_;
    pxListObjectRef vendor_{pwListVendors}, class_{pwListClasses}, shipToEntity_{pwListEntity};
    pxListObjectRef terms_{pwListTerms}, shipMethod_{pwListShipMethods}, template_{pwListTemplates};
    std::shared_ptr<Address> vendorAddress_, shipTo_;
};
