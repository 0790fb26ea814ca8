// The credits applied together with one payment line: each names a credit transaction by its
// TxnID and the amount of it used. Sent, never read; a client may create a detail line itself.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/transactions/TxnLines.h"

#include <string>

class PLIMBEX_API txnDetailLine : public TxnLine {
public:
    txnDetailLine();

    // Every let only stores.
    const std::string& CreditTxnID() const { return creditTxnId_; }
    void CreditTxnID(const std::string& value) { creditTxnId_ = value; }
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value) { amount_ = value; }
    bool AsCredit() const { return asCredit_; }
    void AsCredit(bool value) { asCredit_ = value; }

    // Internal: one "SetCredit" aggregate, whatever bRet.
    void WriteXml(xmlBldr& builder, bool bRet);

private:
    std::string creditTxnId_;
    qv::Currency amount_;
    bool asCredit_ = false;
};

class PLIMBEX_API txnDetailLines : public TxnLineCollection<txnDetailLine> {
public:
    txnDetailLines();

    // Keyed by CreditTxnID: a TxnID the collection holds already raises 457 and adds nothing.
    std::shared_ptr<txnDetailLine> AddCredit(const std::string& CreditTxnID = {}, qv::Currency AppliedAmount = {});

    // Internal: every credit in the order of AddCredit.
    void WriteXml(xmlBldr& builder, bool bRet);
};
