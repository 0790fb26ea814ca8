// What the vendor-side transactions with expense lines share (bill, vendor credit): the vendor,
// the payable account, reference and memo, the tax totals of non-US editions, the expense lines
// beside the item lines, and the amount that follows from both.
#pragma once

#include "plimbex/transactions/TxnEntity.h"
#include "plimbex/transactions/txnExpenseLine.h"

class Vendor;

namespace plimbex {

struct VendorShape {
    // The vendor let hands the vendor's terms on.
    bool vendorTerms;
    // Validation keeps an item line for its linked transaction too, and linked transactions
    // count as lines.
    bool linkedTxnsCount;
};

}  // namespace plimbex

class PLIMBEX_API VendorTxnEntity : public TxnEntity {
public:
    // Written in UK and Australian editions only.
    bool AmountIncludesVAT() const { return amountIncludesVAT_; }
    void AmountIncludesVAT(bool value);
    // Non-US editions only, get and let (0x80040408); sent once assigned.
    qv::Currency Tax1TotalTotal() const;
    void Tax1TotalTotal(qv::Currency value);
    qv::Currency Tax2TotalTotal() const;
    void Tax2TotalTotal(qv::Currency value);
    std::shared_ptr<txnItemLines> ItemLines() { return ItemLinesOf(); }
    // Read again first while the object holds a reply without its lines.
    std::shared_ptr<txnExpenseLines> ExpenseLines();
    // The item lines, then the expense lines: both are read, each reloading as it needs.
    bool LinesDirty() override;
    // qbXML 2.0 (0x800403ED), get and let; only an accounts-payable account.
    std::string APAccount() const;
    void APAccount(const std::string& value);
    // A name (also empty) that does not resolve to a vendor raises.
    std::string Vendor() const { return vendor_.FullName(); }
    void Vendor(const std::string& value);
    // Sent once assigned.
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    qv::Currency OpenAmount() const { return openAmount_; }

protected:
    VendorTxnEntity(const plimbex::TxnShape& shape, const plimbex::VendorShape& vendor);

    // The kind's terms let (the vendor let hands the vendor's terms on).
    virtual void TakeVendorTerms(const std::string&) {}
    void BeginLoad() override;
    // Reads an expense line, else the kind's field table.
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    bool IsItemLineElement(std::string_view name, bool& group) const override;
    void FieldChecks() override;
    void LineChecks() override;
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;
    std::shared_ptr<txnExpenseLines> ExpenseLinesHeld();

    pxListObjectRef vendor_{pwListVendors}, apAccount_{pwListAccounts};
    std::string refNumber_, memo_;
    bool refNumberSet_ = false, amountIncludesVAT_ = false, tax1Set_ = false, tax2Set_ = false;
    qv::Currency amount_, openAmount_, tax1Total_, tax2Total_;

private:
    const plimbex::VendorShape& vendorShape_;
    std::shared_ptr<txnExpenseLines> expenseLines_;
};
