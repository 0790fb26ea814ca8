// The sales and purchase records an item that is bought or sold without stock carries: either one
// account, description and amount (itemSalesOrPurchase) or income and expense accounts, a vendor
// and both prices and descriptions (itemSalesAndPurchase). Each has its own state and errors; the
// owning item reads, writes and checks it inside its own requests. Accounts are set only while
// New, and references are written ListID first.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <any>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class pxErrors;
class xmlBldr;

namespace plimbex {

// What both records share: state, errors, UserData and the new-only and marking lets.
class PLIMBEX_API ItemSalesRecord {
public:
    virtual ~ItemSalesRecord();

    pwEnumObjectState ObjectState() const { return state_; }
    std::shared_ptr<pxErrors> Errors();
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }

    // Internal members of the owning item.
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    virtual void LoadFromDom(pugi::xml_node node) = 0;
    virtual void WriteAddXml(xmlBldr& builder) = 0;
    virtual void WriteModXml(xmlBldr& builder) = 0;
    // Clears Errors; a Clean record passes at once.
    virtual bool Validate() = 0;

protected:
    explicit ItemSalesRecord(const char* className);
    // An account let: refused once the record is saved; the new full name drops the old ListID.
    void SetAccount(pxListObjectRef& ref, const std::string& fullName);
    // Any other let: a saved record becomes Dirty.
    void Mark();
    void SetReference(pxListObjectRef& ref, const std::string& fullName);
    static void WriteRef(const pxListObjectRef& ref, xmlBldr& builder, std::string tag);
    bool StartValidate();

    const char* className_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::shared_ptr<pxErrors> errors_;
    std::any userData_;
};

}  // namespace plimbex

class PLIMBEX_API itemSalesOrPurchase : public plimbex::ItemSalesRecord {
public:
    itemSalesOrPurchase();

    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value) { SetAccount(account_, value); }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) {
        Mark();
        description_ = value;
    }
    float Amount() const { return amount_; }
    void Amount(float value) {
        Mark();
        amount_ = value;
    }
    bool AmountIsPercent() const { return amountIsPercent_; }
    void AmountIsPercent(bool value) {
        Mark();
        amountIsPercent_ = value;
    }

    void LoadFromDom(pugi::xml_node node) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    bool Validate() override;
    bool ValidateRecord() { return Validate(); }

private:
    void WriteAmount(xmlBldr& builder) const;

    pxListObjectRef account_{pwListAccounts};
    std::string description_;
    float amount_ = 0.0f;
    bool amountIsPercent_ = false;
};

class PLIMBEX_API itemSalesAndPurchase : public plimbex::ItemSalesRecord {
public:
    itemSalesAndPurchase();

    std::string IncomeAccount() const { return incomeAccount_.FullName(); }
    void IncomeAccount(const std::string& value) { SetAccount(incomeAccount_, value); }
    std::string ExpenseAccount() const { return expenseAccount_.FullName(); }
    void ExpenseAccount(const std::string& value) { SetAccount(expenseAccount_, value); }
    std::string Vendor() const { return vendor_.FullName(); }
    void Vendor(const std::string& value) { SetReference(vendor_, value); }
    const std::string& SalesDescription() const { return salesDescription_; }
    void SalesDescription(const std::string& value) {
        Mark();
        salesDescription_ = value;
    }
    float SalesPrice() const { return salesPrice_; }
    void SalesPrice(float value) {
        Mark();
        salesPrice_ = value;
    }
    const std::string& PurchaseDescription() const { return purchaseDescription_; }
    void PurchaseDescription(const std::string& value) {
        Mark();
        purchaseDescription_ = value;
    }
    float PurchaseCost() const { return purchaseCost_; }
    void PurchaseCost(float value) {
        Mark();
        purchaseCost_ = value;
    }

    void LoadFromDom(pugi::xml_node node) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    bool Validate() override;

private:
    pxListObjectRef incomeAccount_{pwListAccounts};
    pxListObjectRef expenseAccount_{pwListAccounts};
    pxListObjectRef vendor_{pwListVendors};
    std::string salesDescription_;
    float salesPrice_ = 0.0f;
    std::string purchaseDescription_;
    float purchaseCost_ = 0.0f;
};
