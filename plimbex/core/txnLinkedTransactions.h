// The transactions linked to another one, as the vendor's open bills and credits list them: one
// line per "BillToPay" or credit-to-apply aggregate. The full linked-transaction lines come with
// the transaction lines' subsystem; these hold what such an aggregate tells.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class PLIMBEX_API txnLinkedTransaction {
public:
    const std::string& TxnID() const { return txnId_; }
    const std::string& TxnType() const { return txnType_; }
    const std::string& RefNumber() const { return refNumber_; }
    const qv::DateValue& TxnDate() const { return txnDate_; }
    const qv::DateValue& DueDate() const { return dueDate_; }
    // What is still open: the bill's AmountDue, or the credit's CreditRemaining.
    qv::Currency Amount() const { return amount_; }
    const std::string& APAccount() const { return apAccount_; }

    void LoadFromDom(pugi::xml_node node);

private:
    std::string txnId_, txnType_, refNumber_, apAccount_;
    qv::DateValue txnDate_ = ModConvertDtypes::NullDate();
    qv::DateValue dueDate_ = ModConvertDtypes::NullDate();
    qv::Currency amount_;
};

class PLIMBEX_API txnLinkedTransactions {
public:
    // Internal: one line from the aggregate, keyed by its TxnID (unkeyed without one); the
    // collection is Clean afterwards.
    void AddFromDom(pugi::xml_node node);
    std::int32_t Count() const { return lines_.Count(); }
    std::shared_ptr<txnLinkedTransaction> Item(std::int32_t position) const { return lines_.Item(position); }
    std::shared_ptr<txnLinkedTransaction> Item(std::string_view key) const { return lines_.Item(key); }
    pwEnumObjectState ObjectState() const { return state_; }

    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    plimbex::KeyedCollection<std::shared_ptr<txnLinkedTransaction>> lines_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
