// The header the four sales kinds (invoice, sales receipt, credit memo, estimate) share: the
// customer and the defaults it brings, the two addresses, the sales-tax item and the customer's
// tax codes, and the subtotal and sales tax that follow from the lines. A kind states in its
// SalesShape how it answers a line that asks for a tax item the header already holds.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/transactions/TxnEntity.h"

#include <functional>

class Customer;
class pxItemTax;
class pxTerm;

namespace plimbex {

struct SalesShape {
    // A line asking for a tax item the header holds: raise 0x800407E0 from the handler (true),
    // or empty the parameter so that the line refuses the item itself (false).
    bool raisesOnHeaderTax;
    // The customer let takes the customer's terms too.
    bool customerTerms;
    // The customer let takes the non-US tax code outside the US and the sales-tax code and item
    // in the US (true), or the sales-tax code and item in every edition (false).
    bool customerCodesByEdition;
    // The customer let copies the ship-to address too.
    bool customerShipTo;
    // A line's warning reaches the caller's Warning handler.
    bool raisesWarnings;
};

}  // namespace plimbex

class PLIMBEX_API SalesTxnEntity : public TxnEntity {
public:
    // The Warning event: a line's warning, its code and text.
    using WarningHandler = std::function<void(pwEnumWarning& Code, const std::string& Message)>;
    void OnWarning(WarningHandler handler) { warning_ = std::move(handler); }

    // Checked: the customer's defaults follow (terms where the kind has them, the tax codes of the
    // edition, both addresses); an error of one of them stops there, what was done stays done.
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value);
    // A sales-tax item or group; refused when a line already holds a tax item it contains.
    std::string SalesTaxItem() const { return salesTaxItem_.FullName(); }
    void SalesTaxItem(const std::string& value);
    // The customer's sales-tax code; the lines are told and re-evaluate their taxability.
    std::string SalesTaxCode() const { return salesTaxCode_.FullName(); }
    void SalesTaxCode(const std::string& value);
    // Non-US editions only (0x80040408 for the let).
    std::string CDNCustomerTaxCode() const { return cdnTaxCode_.FullName(); }
    void CDNCustomerTaxCode(const std::string& value);
    std::shared_ptr<Address> BillTo();
    std::shared_ptr<Address> ShipTo();
    qv::Currency Subtotal() const { return subtotal_; }
    qv::Currency SalesTaxPercentage() const { return salesTaxPercentage_; }
    qv::Currency SalesTaxTotal() const { return salesTaxTotal_; }
    // Whether the code last set through SalesTaxCode is taxable.
    bool TaxCodeIsTaxable() const { return taxCodeIsTaxable_; }

    // The header fields the sales kinds share.
    // qbXML 6.0 for the lets (0x800403ED).
    bool IsToBeEmailed() const { return isToBeEmailed_; }
    void IsToBeEmailed(bool value);
    const std::string& Other() const { return other_; }
    void Other(const std::string& value);
    bool AmountIncludesVAT() const { return amountIncludesVAT_; }
    void AmountIncludesVAT(bool value);
    float ExchangeRate() const { return exchangeRate_; }
    // Non-US editions only, get and let (0x80040408); sent once assigned.
    qv::Currency Tax1TotalTotal() const;
    void Tax1TotalTotal(qv::Currency value);
    qv::Currency Tax2TotalTotal() const;
    void Tax2TotalTotal(qv::Currency value);
    std::string Template() const { return template_.FullName(); }
    void Template(const std::string& value) { SetFreeRef(template_, value); }
    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    std::shared_ptr<txnItemLines> ItemLines() { return ItemLinesOf(); }
    // Sent once assigned.
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& FOB() const { return fob_; }
    void FOB(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value) { SetFreeRef(class_, value); }
    bool IsPending() const { return isPending_; }
    void IsPending(bool value);
    bool IsToBePrinted() const { return isToBePrinted_; }
    void IsToBePrinted(bool value);
    std::string ShipMethod() const { return shipMethod_.FullName(); }
    void ShipMethod(const std::string& value) { SetFreeRef(shipMethod_, value); }
    std::string SalesRep() const { return salesRep_.FullName(); }
    void SalesRep(const std::string& value) { SetFreeRef(salesRep_, value); }
    std::string CustomerMessage() const { return customerMessage_.FullName(); }
    void CustomerMessage(const std::string& value) { SetFreeRef(customerMessage_, value); }
    const qv::DateValue& DueDate() const { return dueDate_; }
    void DueDate(const qv::DateValue& value);
    const qv::DateValue& ShipDate() const { return shipDate_; }
    void ShipDate(const qv::DateValue& value);

protected:
    SalesTxnEntity(const plimbex::TxnShape& shape, const plimbex::SalesShape& sales);

    // The company's preferences a new object takes: the default taxable code and tax item through
    // their lets (a name the company does not resolve leaves the field empty).
    void TakeTaxPreferences();
    // Subtotal from the lines, the sales tax, then the kind's own figures.
    void RecalcTotals();
    void RecalcSalesTax();
    bool IsItemLineElement(std::string_view name, bool& group) const override { return IsOwnLineElement(name, group); }
    // The line events: 1 recomputes the totals, 2 answers a tax item the header holds.
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;
    // What the kind computes after the subtotal and the sales tax, and after the sales tax alone.
    virtual void AfterTotals() {}
    virtual void AfterSalesTax() {}
    // What a new sales-tax item recomputes: the sales tax by default.
    virtual void AfterTaxItem() { RecalcSalesTax(); }
    // The terms let of the kinds that have terms (the customer let hands the customer's terms on).
    virtual void TakeCustomerTerms(const std::string&) {}
    // Dirty when a Clean object's address or item lines report Dirty.
    pwEnumObjectState GatheredState() const;
    void CheckTaxItem(std::string& name);
    // The checked terms let: the terms a name resolves to (null for an empty name, which changes
    // nothing); a name that does not resolve raises.
    const pxTerm* SetTerms(const std::string& value);
    // Only an accounts-receivable account; a name (also empty) that does not resolve raises.
    void SetReceivableAccount(const std::string& value);
    // The receivable-account and customer checks of the kinds that have both.
    void AccountAndCustomerChecks();
    // 0x800407E2 when no customer is named.
    void CustomerCheck();
    // What a new order or invoice takes from the company: due and ship dates of today, the tax
    // preferences, FOB, ship method and the print mark.
    void TakeOrderPreferences();
    void SetPONumber(const std::string& value);

    pxListObjectRef customer_{pwListCustomers};
    pxListObjectRef salesTaxItem_{pwListItems};
    pxListObjectRef salesTaxCode_{pwListSalesTaxCodes};
    pxListObjectRef cdnTaxCode_{pwListTaxCodes};
    std::shared_ptr<Address> billTo_, shipTo_;
    bool taxCodeIsTaxable_ = false;
    qv::Currency salesTaxPercentage_, subtotal_, salesTaxTotal_;
    std::string refNumber_, fob_, memo_, other_;
    bool isPending_ = false, isToBePrinted_ = false, isToBeEmailed_ = false, amountIncludesVAT_ = false;
    bool refNumberSet_ = false, tax1Set_ = false, tax2Set_ = false;
    qv::DateValue dueDate_ = ModConvertDtypes::NullDate();
    qv::DateValue shipDate_ = ModConvertDtypes::NullDate();
    qv::Currency tax1Total_, tax2Total_;
    float exchangeRate_ = 0.0f;
    pxListObjectRef class_{pwListClasses}, salesRep_{pwListSalesRep}, shipMethod_{pwListShipMethods};
    pxListObjectRef customerMessage_{pwListCustomerMessages}, template_{pwListTemplates};
    // Of the kinds that have them.
    std::string poNumber_;
    pxListObjectRef arAccount_{pwListAccounts}, terms_{pwListTerms};

private:
    void StoreSalesTaxCode(pxListObjectRef found, const std::shared_ptr<pxListObject>& code);

    const plimbex::SalesShape& sales_;
    WarningHandler warning_;
    // The tax item RecalcSalesTax resolved; the owner keeps it alive while the item is held.
    std::shared_ptr<pxListObject> taxItemObject_;
    pxItemTax* taxItem_ = nullptr;
};
