// One inventory adjustment: on a date, against an adjustment account, optionally for a customer
// and a class, one line per inventory item changing its quantity or value on hand. It is added
// and read, never modified: its restricted lets work only while it is New.
#pragma once

#include "plimbex/transactions/TxnEntity.h"
#include "plimbex/transactions/invAdjLine.h"

#include <memory>

struct InventoryAdjustmentFields;

class PLIMBEX_API InventoryAdjustment : public TxnEntity {
public:
    InventoryAdjustment();

    // Free in any state.
    using TxnEntity::TxnNumber;
    void TxnNumber(std::int32_t value) { txnNumber_ = value; }
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value) { memo_ = value; }
    // Only while New (0x800403EA, source "InventoryAdjustment").
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    // Looked up first: an empty name changes nothing, one not found raises 0x800407E2.
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value);
    // Must name an account (0x800407E3, an empty name too).
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value);
    // Empty clears the class.
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value);
    std::shared_ptr<invAdjLines> Lines();

    // Reading a record also keys the adjustment by its TxnID.
    std::int32_t LoadFromDom(pugi::xml_node node) override;
    // A saved adjustment is not modified through this library ("ModRq not supported").
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    // An adjustment has no image of its own.
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }

protected:
    // Its lines, else the field table.
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void BeginLoad() override;
    // At least one line, each passing its own check; a saved adjustment is not checked again.
    void FieldChecks() override;

private:
    friend struct ::InventoryAdjustmentFields;

    std::string refNumber_, memo_;
    pxListObjectRef customer_{pwListCustomers}, account_{pwListAccounts}, class_{pwListClasses};
    std::shared_ptr<invAdjLines> lines_;
};
