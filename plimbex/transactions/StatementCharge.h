// One statement charge: one item charged to a customer's receivable account, with quantity, rate
// and amount kept in step, billing and due dates. Saved charges take changes in sessions above
// qbXML 2.0; every let of the charge's data is such a change.
#pragma once

#include "plimbex/transactions/TxnEntity.h"

struct StatementChargeFields;

class PLIMBEX_API StatementCharge : public TxnEntity {
public:
    StatementCharge();

    bool IsPaid() const { return isPaid_; }
    void IsPaid(bool value);
    // Checked; an empty name changes nothing (0x800407E2 for a name not found).
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value);
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    // A sales item takes its price (0 for a percentage) and sales description and the quantity
    // becomes 1 when it was 0; discount, payment, subtotal and tax items are refused, groups,
    // assemblies and fixed assets are not taken; the amount is recomputed either way.
    std::string Item() const { return item_.FullName(); }
    void Item(const std::string& value);
    // Quantity and Rate recompute Amount; Amount recomputes Rate (Quantity 1 when it was 0).
    qv::Currency Quantity() const { return quantity_; }
    void Quantity(qv::Currency value);
    qv::Currency Rate() const { return rate_; }
    void Rate(qv::Currency value);
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    qv::Currency BalanceRemaining() const { return balanceRemaining_; }
    void BalanceRemaining(qv::Currency value);
    const std::string& Description() const { return description_; }
    void Description(const std::string& value);
    // Must name a receivable account.
    std::string ARAccount() const { return arAccount_.FullName(); }
    void ARAccount(const std::string& value);
    // Empty clears the class.
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value);
    const qv::DateValue& BilledDate() const { return billedDate_; }
    void BilledDate(const qv::DateValue& value);
    const qv::DateValue& DueDate() const { return dueDate_; }
    void DueDate(const qv::DateValue& value);
    // qbXML 3.0; taken without a look-up.
    std::string OverrideItemAccount() const { return overrideItemAccount_.FullName(); }
    void OverrideItemAccount(const std::string& value);

    // Internal (the collection's Add): the company's receivable account, unchecked and unmarked.
    void SetDefaultARAccount(const std::string& fullName) { arAccount_.SetFullName(fullName); }
    // Reading a record also keys the charge by its TxnID.
    std::int32_t LoadFromDom(pugi::xml_node node) override;
    // A charge has no image of its own.
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }

private:
    friend struct ::StatementChargeFields;
    // Rate x Quantity, computed before anything is stored.
    void StoreWithAmount(qv::Currency rate, qv::Currency quantity);

    bool isPaid_ = false;
    bool refNumberSet_ = false;  // RefNumber was let on this object: it is written
    std::string refNumber_, description_;
    pxListObjectRef customer_{pwListCustomers}, item_{pwListItems}, arAccount_{pwListAccounts},
        class_{pwListClasses}, overrideItemAccount_{pwListAccounts};
    qv::Currency quantity_, rate_, amount_, balanceRemaining_;
    qv::DateValue billedDate_ = ModConvertDtypes::NullDate();
    qv::DateValue dueDate_ = ModConvertDtypes::NullDate();
};
