// One sale on account: the customer and the receivable account it is booked to, terms with the
// due date and early-payment discount they give, addresses, shipping details, item lines, the
// sales tax and the totals that follow. Saved invoices take changes from qbXML 2.1 on.
#pragma once

#include "plimbex/transactions/SalesTxnEntity.h"

#include <functional>

class pxItem;
class pxTerm;
struct InvoiceFields;

class PLIMBEX_API Invoice : public SalesTxnEntity {
public:
    Invoice();

    // Events: a line's warning, and an inventory item short of the line's quantity.
    using WarningHandler = std::function<void(pwEnumWarning& Code, const std::string& Message)>;
    using NoQuantityHandler = std::function<void(std::shared_ptr<pxItem>& Item)>;
    void OnWarning(WarningHandler handler) { warning_ = std::move(handler); }
    void OnNoQuantity(NoQuantityHandler handler) { noQuantity_ = std::move(handler); }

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
    // A Clean invoice reports Dirty while an address or its item lines do.
    pwEnumObjectState ObjectState() const override { return GatheredState(); }
    std::shared_ptr<txnItemLines> ItemLines() { return ItemLinesOf(); }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    // Sent once assigned.
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& FOB() const { return fob_; }
    void FOB(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value) { SetFreeRef(class_, value); }
    // Checked; accepted terms set the due date and the discount.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    bool IsPending() const { return isPending_; }
    void IsPending(bool value);
    // qbXML 2.0 (0x800403ED).
    bool IsPaid() const;
    bool IsFinanceCharge() const { return isFinanceCharge_; }
    bool IsToBePrinted() const { return isToBePrinted_; }
    void IsToBePrinted(bool value);
    std::string ShipMethod() const { return shipMethod_.FullName(); }
    void ShipMethod(const std::string& value) { SetFreeRef(shipMethod_, value); }
    // Only an accounts-receivable account; a name (also empty) that does not resolve raises.
    std::string ARAccount() const { return arAccount_.FullName(); }
    void ARAccount(const std::string& value);
    std::string SalesRep() const { return salesRep_.FullName(); }
    void SalesRep(const std::string& value) { SetFreeRef(salesRep_, value); }
    std::string CustomerMessage() const { return customerMessage_.FullName(); }
    void CustomerMessage(const std::string& value) { SetFreeRef(customerMessage_, value); }
    const std::string& PONumber() const { return poNumber_; }
    void PONumber(const std::string& value);
    const qv::DateValue& DueDate() const { return dueDate_; }
    void DueDate(const qv::DateValue& value);
    const qv::DateValue& ShipDate() const { return shipDate_; }
    void ShipDate(const qv::DateValue& value);
    qv::Currency AppliedAmount() const { return appliedAmount_; }
    qv::Currency BalanceRemaining() const { return balanceRemaining_; }
    qv::Currency SuggestedDiscountAmount() const { return suggestedDiscountAmount_; }
    const qv::DateValue& SuggestedDiscountDate() const { return suggestedDiscountDate_; }
    // One offline reply file: the invoice's terms (request 1, left out when they do not
    // resolve), the company as a vendor (2) and the invoice (3); the file is replaced whole.
    std::int32_t SaveAsTessaly(const std::string& FilePath);

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    bool IsItemLineElement(std::string_view name, bool& group) const override;
    void WriteBody(xmlBldr& builder, bool isModify) override;
    void WriteRetFields(xmlBldr& builder) override;
    void FieldChecks() override;
    void AlwaysChecks() override;
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;
    void AfterTotals() override;
    void TakeCustomerTerms(const std::string& terms) override { Terms(terms); }

private:
    friend struct ::InvoiceFields;
    void ApplyTerms(const pxTerm& terms);

    std::string refNumber_, poNumber_, fob_, memo_, other_;
    bool isPending_ = false, isFinanceCharge_ = false, isToBePrinted_ = false, isPaid_ = false;
    bool isToBeEmailed_ = false, amountIncludesVAT_ = false;
    bool refNumberSet_ = false, tax1Set_ = false, tax2Set_ = false;
    bool writingModify_ = false;  // while WriteBody writes a modify request
    qv::DateValue dueDate_ = qv::DateValue::today();
    qv::DateValue shipDate_ = qv::DateValue::today();
    qv::DateValue suggestedDiscountDate_ = ModConvertDtypes::NullDate();
    qv::Currency appliedAmount_, balanceRemaining_, suggestedDiscountAmount_, tax1Total_, tax2Total_;
    float exchangeRate_ = 0.0f;
    pxListObjectRef class_{pwListClasses}, arAccount_{pwListAccounts}, terms_{pwListTerms};
    pxListObjectRef salesRep_{pwListSalesRep}, shipMethod_{pwListShipMethods};
    pxListObjectRef customerMessage_{pwListCustomerMessages}, template_{pwListTemplates};
    WarningHandler warning_;
    NoQuantityHandler noQuantity_;
};
