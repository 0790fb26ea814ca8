// The expense lines of a purchase transaction: an amount posted to an account, with a memo, and
// optionally charged to a customer (billable or not) and a class; non-US editions add a tax code.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API txnExpenseLine : public TxnLine {
public:
    txnExpenseLine();

    // Non-US editions only (0x80040408); a line made in a US session holds no tax code and
    // answers empty.
    std::string TaxCode() const;
    void TaxCode(const std::string& value);
    using TxnLine::TxnLineId;
    // From qbXML 2.0 (0x800403ED).
    qbEnumBillableStatus BillableStatus() const;
    void BillableStatus(qbEnumBillableStatus value);
    using TxnLine::ObjectState;
    // Must name an account that posts (0x800403F6, 0x8004070F); empty clears it.
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value);
    // Must name a customer the company has (0x800407DC); empty clears it.
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value);
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value);
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    // Empty for 0, else with thousands separators and two decimals; set from any numeric text
    // (0x80040404 otherwise), without the mark-dirty step or an event.
    std::string AmountAsString() const;
    void AmountAsString(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    // Reads a reply's expense line; a reply it cannot read raises and leaves the line as it was.
    void FromDom(pugi::xml_node obj);

    // Internal: "ExpenseLineRet", "ExpenseLineMod" or "ExpenseLineAdd", whatever the owner.
    void WriteXml(xmlBldr& builder, bool bRet, bool bMod);

private:
    friend struct ExpenseLineFields;
    void SetReadFields(const txnExpenseLine& read);

    pxListObjectRef account_{pwListAccounts};
    qv::Currency amount_;
    std::string memo_;
    pxListObjectRef customer_{pwListCustomers};
    pxListObjectRef class_{pwListClasses};
    std::int32_t billableStatus_ = 0;
    std::unique_ptr<pxListObjectRef> taxCode_;
};

class PLIMBEX_API txnExpenseLines : public TxnLineCollection<txnExpenseLine> {
public:
    txnExpenseLines();

    // The line is set through its lets in the order Account, Amount, Class, Customer, Memo; a
    // refused account or customer adds nothing. Before (1-based) puts it ahead of that line.
    std::shared_ptr<txnExpenseLine> Add(const std::string& Account = {}, qv::Currency Amount = {},
                                        const std::string& Memo = {}, const std::string& Class = {},
                                        const std::string& Customer = {}, std::int16_t Before = 0);
    qv::Currency Total() const;

    // Internal: reads one reply line (no sink is handed) and ends Clean.
    void AddFromDom(pugi::xml_node node);
};
