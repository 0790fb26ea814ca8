// One payment line waiting in the undeposited-funds account: the TxnID and line id a deposit line
// names it by, its amount and the descriptive fields. Read-only: only UserData can be set, and
// nothing sends it back.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/pxTxnEntity.h"

#include <any>
#include <memory>
#include <string>

struct UndepositedFundFields;

class PLIMBEX_API UndepositedFund : public pxTxnEntity {
public:
    const std::string& CollectionKey() const override { return txnId_; }
    pwEnumObjectState ObjectState() const override { return state_; }
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeUndepositedFund; }
    std::shared_ptr<pxErrors> Errors() override;
    // An object is held by reference (a shared_ptr), any other value as a copy.
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    const std::string& TxnId() const override { return txnId_; }
    const qv::DateValue& TxnDate() const { return txnDate_; }
    const std::string& RefNumber() const { return refNumber_; }
    std::string Customer() const { return customer_.FullName(); }
    qv::Currency Amount() const { return amount_; }
    qbEnumTxnType TxnType() const { return static_cast<qbEnumTxnType>(txnType_); }
    const std::string& PaymentMethod() const { return paymentMethod_; }
    const std::string& TxnLineId() const { return txnLineId_; }
    // No checks: true while Errors is empty.
    bool Validate() override;

    // pxBase: nothing to add or show; the modify is refused ("ModRq not supported").
    std::int32_t FromDom(pugi::xml_node obj) override { return LoadFromDom(obj); }
    std::int32_t XMLInsert(xmlBldr&) override { return 0; }
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

    // Internal (the collection). A TxnType text outside the transaction-type table raises 0x800403F0.
    std::int32_t LoadFromDom(pugi::xml_node node) override;
    void SetRefNumber(const std::string& value) { refNumber_ = value; }
    void SetPaymentMethod(const std::string& value) { paymentMethod_ = value; }
    void CollectionKey(const std::string&) override {}
    void SetObjectState(pwEnumObjectState state) override { state_ = state; }
    bool LinesDirty() override { return false; }
    bool SaveDataExtensions(const std::string&) override { return false; }

private:
    friend struct ::UndepositedFundFields;

    std::string txnId_, txnLineId_, refNumber_, paymentMethod_;
    std::int32_t txnType_ = 0;
    pxListObjectRef customer_{pwListCustomers};
    qv::DateValue txnDate_ = ModConvertDtypes::NullDate();
    qv::Currency amount_;
    std::any userData_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::shared_ptr<pxErrors> errors_;
};
