// One bank deposit: money put into one account, made of lines that each take in a payment waiting
// for deposit or bring an amount from an account, with an optional cash-back part. Deposits are
// added and read, never modified: every let but CashBackTotal and UserData works only while New.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/DepositLine.h"
#include "plimbex/transactions/TxnEntity.h"

#include <memory>
#include <string>

struct DepositFields;

class PLIMBEX_API Deposit : public TxnEntity {
public:
    Deposit();

    // The deposit's key is its TxnID, the provisional one while it is new.
    const std::string& CollectionKey() const override { return txnId_; }
    void CollectionKey(const std::string&) override {}
    pwEnumTxnState TxnState() const { return static_cast<pwEnumTxnState>(0); }
    // A name that resolves to an account (0x800407E3 otherwise); an empty name changes nothing.
    std::string DepositToAccount() const { return depositTo_.FullName(); }
    void DepositToAccount(const std::string& value) { SetAccount(depositTo_, value); }
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    // The sum of the lines' amounts, or the reply's DepositTotal until a line changes.
    qv::Currency Total() const { return total_; }
    std::string CashBackAccount() const { return cashBack_.FullName(); }
    void CashBackAccount(const std::string& value) { SetAccount(cashBack_, value); }
    const std::string& CashBackMemo() const { return cashBackMemo_; }
    void CashBackMemo(const std::string& value);
    // Stored in any state; the deposit stays as it is.
    qv::Currency CashBackTotal() const { return cashBackTotal_; }
    void CashBackTotal(qv::Currency value) { cashBackTotal_ = value; }
    std::shared_ptr<::DepositLines> DepositLines() const { return lines_; }

    // Internal (the collection): the TxnID, also the key.
    void SetTxnId(const std::string& text) { txnId_ = text; }
    // A deposit is never modified ("ModRq not supported") and has no Ret image.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void BeginLoad() override;
    void WriteBody(xmlBldr& builder, bool isModify) override;
    void WriteRetFields(xmlBldr&) override {}
    // The lines' checks and trimming, then at least one line.
    void FieldChecks() override;
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;

private:
    friend struct ::DepositFields;
    void SetAccount(pxListObjectRef& ref, const std::string& value);
    void ReadCashBack(pugi::xml_node element);

    pxListObjectRef depositTo_{pwListAccounts}, cashBack_{pwListAccounts};
    std::string memo_, cashBackMemo_;
    qv::Currency total_, cashBackTotal_;
    std::shared_ptr<::DepositLines> lines_;
};
