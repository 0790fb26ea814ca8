// The debit and credit rows of a journal entry: an account, an amount, a memo, an entity and a
// class. Rows raise no events and have no owner type; a row read from a reply keeps its
// references, and a collection read from a reply takes no new rows.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API JournalEntryLine : public TxnLine {
public:
    JournalEntryLine();

    // qbXML 3.0 (0x800403ED).
    qbEnumBillableStatus BillableStatus() const;
    void BillableStatus(qbEnumBillableStatus value);
    using TxnLine::TxnLineId;
    bool IsDebit() const { return isDebit_; }
    void IsDebit(bool value) { isDebit_ = value; }
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value) { amount_ = value; }
    // Only an empty text is kept; a number sets Amount (0x80040404 for anything else).
    const std::string& AmountAsString() const { return amountAsString_; }
    void AmountAsString(const std::string& value);
    // Must name an account (0x800403F6); empty clears it.
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value);
    // Must name a class (0x800407DD); empty clears it.
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value);
    // Must name a customer, vendor, employee or other name (0x800407DA); empty clears it.
    std::string Entity() const { return entity_.FullName(); }
    void Entity(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value) { memo_ = value; }

    // Internal members of the collection and the journal entry.
    // Reads a reply row (the caller sets IsDebit); a reply it cannot read raises and leaves the
    // row as it was.
    void LoadFromDom(pugi::xml_node node);
    // "JournalDebitLine" or "JournalCreditLine", in the add request and the reply form alike.
    void WriteXml(xmlBldr& builder);

private:
    friend struct JournalLineFields;
    void Checks() override;
    // A reference to a named object of the list that must exist, or an empty reference.
    pxListObjectRef Resolved(pwEnumListType list, const std::string& value, std::uint32_t number, const char* text) const;

    bool isDebit_ = false;
    qv::Currency amount_;
    std::string amountAsString_;
    std::string memo_;
    pxListObjectRef account_{pwListAccounts};
    pxListObjectRef class_{pwListClasses};
    pxListObjectRef entity_{pwListEntity};
    std::int32_t billableStatus_ = 0;
};

class PLIMBEX_API JournalEntryLines : public TxnLineCollection<JournalEntryLine> {
public:
    JournalEntryLines();

    // A collection read from a reply takes no new row (0x800403EA). The row is set through its
    // lets (Account when given, Amount, Class, Entity, IsDebit, Memo); a refused let adds nothing.
    std::shared_ptr<JournalEntryLine> Add(const std::string& Account = {}, qv::Currency Amount = {},
                                          bool IsDebit = false, const std::string& Class = {},
                                          const std::string& Entity = {}, const std::string& Memo = {},
                                          std::int16_t Before = 0);

    // Internal: one reply row, appended; the state stays (the journal entry sets it).
    void AddFromDom(bool IsDebit, pugi::xml_node node);
};
