// A fixed asset: what the business owns, with its purchase data, its sales data once sold, its
// year-end depreciation figures and its asset account. It is flat (no parent, no children), most
// of its elements travel from qbXML 3.0, and an offline reply of it is empty.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/items/ItemEntity.h"

#include <string>

// Holds the data of one fixed asset and offers it both through its own properties and through the
// general pxItem answers. Most setters go through Set, which marks the item before it stores; the
// active flag and the asset account use a different gate. The protected overrides are the hooks
// for loading and checking, and the two request writers read the same members. Dates rely on the
// constructor for their null value, while numbers and texts start at zero or empty.
class PLIMBEX_API ItemFixedAsset : public ItemEntity {
public:
    ItemFixedAsset();

    bool IsActive() const { return isActive_; }
    void IsActive(bool value) {
        // This gate differs from the one in Set, so moving this setter to Set would change when
        // the call is accepted.
        modQBObjLib::CheckTxnModify(2, state_);
        isActive_ = value;
    }
    std::string AssetAccount() const { return assetAccount_.FullName(); }
    void AssetAccount(const std::string& value) {
        modQBObjLib::CheckTxnModify(2, state_);
        assetAccount_.SetFullName(value);
        // The old ListID belongs to the previous account and has to go when the name changes.
        assetAccount_.SetListID({});
    }
    bool AcquiredAsNew() const { return acquiredAsNew_; }
    void AcquiredAsNew(bool value) { Set(acquiredAsNew_, value); }
    const std::string& PurchaseDesc() const { return purchaseDesc_; }
    void PurchaseDesc(const std::string& value) { Set(purchaseDesc_, value); }
    const qv::DateValue& PurchaseDate() const { return purchaseDate_; }
    void PurchaseDate(const qv::DateValue& value) { Set(purchaseDate_, value); }
    // One getter serves as both the item's own property and the pxItem answer, so changing what it
    // returns affects callers of either.
    float PurchaseCost() const override { return purchaseCost_; }
    void PurchaseCost(float value) { Set(purchaseCost_, value); }
    const std::string& VendorOrPayeeName() const { return vendorOrPayeeName_; }
    void VendorOrPayeeName(const std::string& value) { Set(vendorOrPayeeName_, value); }
    const std::string& SalesDesc() const { return salesDesc_; }
    void SalesDesc(const std::string& value) { Set(salesDesc_, value); }
    const qv::DateValue& SalesDate() const { return salesDate_; }
    void SalesDate(const qv::DateValue& value) { Set(salesDate_, value); }
    float SalesPrice() const { return salesPrice_; }
    void SalesPrice(float value) { Set(salesPrice_, value); }
    float SalesExpense() const { return salesExpense_; }
    void SalesExpense(float value) { Set(salesExpense_, value); }
    const std::string& AssetDesc() const { return assetDesc_; }
    void AssetDesc(const std::string& value) { Set(assetDesc_, value); }
    const std::string& Location() const { return location_; }
    void Location(const std::string& value) { Set(location_, value); }
    const std::string& PONumber() const { return poNumber_; }
    void PONumber(const std::string& value) { Set(poNumber_, value); }
    const std::string& SerialNumber() const { return serialNumber_; }
    void SerialNumber(const std::string& value) { Set(serialNumber_, value); }
    const qv::DateValue& WarrantyExpDate() const { return warrantyExpDate_; }
    void WarrantyExpDate(const qv::DateValue& value) { Set(warrantyExpDate_, value); }
    const std::string& Notes() const { return notes_; }
    void Notes(const std::string& value) { Set(notes_, value); }
    const std::string& AssetNumber() const { return assetNumber_; }
    void AssetNumber(const std::string& value) { Set(assetNumber_, value); }
    float CostBasis() const { return costBasis_; }
    void CostBasis(float value) { Set(costBasis_, value); }
    // Held as Currency, so these year-end figures avoid the float rounding that the cost and price
    // fields can have.
    qv::Currency YearEndAccumulatedDepreciation() const { return yearEndAccumulatedDepreciation_; }
    void YearEndAccumulatedDepreciation(qv::Currency value) { Set(yearEndAccumulatedDepreciation_, value); }
    qv::Currency YearEndBookValue() const { return yearEndBookValue_; }
    void YearEndBookValue(qv::Currency value) { Set(yearEndBookValue_, value); }

    // pxItem
    std::string SalesDescription() const override { return salesDesc_; }
    std::string PurchaseDescription() const override { return purchaseDesc_; }
    // The general sales cost of this kind is the sales price; salesExpense_ is not part of it.
    float SalesCost() const override { return salesPrice_; }
    // True for every fixed asset, even one with no sales data yet, so it does not tell whether the
    // asset was sold.
    bool HasSalesAndPurchase() override { return true; }

    // Leaves the builder untouched and returns zero, in line with the empty WriteRetXml below.
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr&) override {}

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    using I = ItemFixedAsset;
    // T is deduced from both arguments, so the field and the value must have exactly the same
    // type: a float field with a double value does not compile.
    template <class T>
    void Set(T& field, const T& value) {
        // Marking comes before the assignment, so if it throws, the field keeps its old value. The
        // argument is false, where the setters limited to new items pass true.
        MarkDirtyNewOnly(false);
        field = value;
    }
    void ReadSalesInfo(pugi::xml_node node);
    void WriteSalesInfo(xmlBldr& builder);
    // Static and taking the item as a parameter, so that its address fits the predicate column of
    // the field tables.
    static bool hasSalesInfo(const I& i);

    // Bound to the accounts list, which is where a name set here is looked up.
    pxListObjectRef assetAccount_{pwListAccounts};
    // An item on which this is never set or read is written as "Old".
    bool acquiredAsNew_ = false;
    std::string purchaseDesc_;
    // Has no initializer here because the constructor gives it the null date, as it does for the
    // other two dates; a new date member needs the same.
    qv::DateValue purchaseDate_;
    // Zero is both the starting value and a valid cost, so the code cannot tell an unset number
    // from a real zero. The same holds for the other numeric members.
    float purchaseCost_ = 0.0f;
    std::string vendorOrPayeeName_;
    std::string salesDesc_;
    qv::DateValue salesDate_;
    float salesPrice_ = 0.0f;
    float salesExpense_ = 0.0f;
    std::string assetDesc_, location_, poNumber_, serialNumber_;
    // Optional, unlike the purchase date: Checks does not ask for it, and the request tables leave
    // it out while it is null.
    qv::DateValue warrantyExpDate_;
    std::string notes_, assetNumber_;
    float costBasis_ = 0.0f;
    qv::Currency yearEndAccumulatedDepreciation_;
    qv::Currency yearEndBookValue_;
};
