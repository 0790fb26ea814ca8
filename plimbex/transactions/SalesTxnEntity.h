// The header the four sales kinds (invoice, sales receipt, credit memo, estimate) share: the
// customer and the defaults it brings, the two addresses, the sales-tax item and the customer's
// tax codes, and the subtotal and sales tax that follow from the lines. A kind states in its
// SalesShape how it answers a line that asks for a tax item the header already holds.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/transactions/TxnEntity.h"

class Customer;
class pxItemTax;

namespace plimbex {

struct SalesShape {
    // A line asking for a tax item the header holds: raise 0x800407E0 from the handler (true),
    // or empty the parameter so that the line refuses the item itself (false).
    bool raisesOnHeaderTax;
    // The customer let takes the customer's terms too.
    bool customerTerms;
};

}  // namespace plimbex

class PLIMBEX_API SalesTxnEntity : public TxnEntity {
public:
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

protected:
    SalesTxnEntity(const plimbex::TxnShape& shape, const plimbex::SalesShape& sales);

    // The company's preferences a new object takes: the default taxable code and tax item through
    // their lets (a name the company does not resolve leaves the field empty).
    void TakeTaxPreferences();
    // Subtotal from the lines, the sales tax, then the kind's own figures.
    void RecalcTotals();
    void RecalcSalesTax();
    // The line events: 1 recomputes the totals, 2 answers a tax item the header holds.
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;
    // What the kind computes after the subtotal and the sales tax.
    virtual void AfterTotals() {}
    // The terms let of the kinds that have terms (the customer let hands the customer's terms on).
    virtual void TakeCustomerTerms(const std::string&) {}
    // Dirty when a Clean object's address or item lines report Dirty.
    pwEnumObjectState GatheredState() const;
    void CheckTaxItem(std::string& name);

    pxListObjectRef customer_{pwListCustomers};
    pxListObjectRef salesTaxItem_{pwListItems};
    pxListObjectRef salesTaxCode_{pwListSalesTaxCodes};
    pxListObjectRef cdnTaxCode_{pwListTaxCodes};
    std::shared_ptr<Address> billTo_, shipTo_;
    bool taxCodeIsTaxable_ = false;
    qv::Currency salesTaxPercentage_, subtotal_, salesTaxTotal_;

private:
    void StoreSalesTaxCode(pxListObjectRef found, const std::shared_ptr<pxListObject>& code);

    const plimbex::SalesShape& sales_;
    // The tax item RecalcSalesTax resolved; the owner keeps it alive while the item is held.
    std::shared_ptr<pxListObject> taxItemObject_;
    pxItemTax* taxItem_ = nullptr;
};
