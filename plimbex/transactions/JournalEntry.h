// A journal entry as its collection needs it: New until committed, its reference number, memo
// and date fixed once saved, the provisional TxnID that keys a new entry, its debit and credit
// lines, the add request, and the reader of a returned entry.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/JournalEntryLine.h"
#include "plimbex/transactions/TxnEntity.h"

#include <memory>
#include <string>

class PLIMBEX_API JournalEntry : public TxnEntity {
public:
    JournalEntry();

    // The key the collection gave, or the TxnID while there is none.
    const std::string& CollectionKey() const override;
    // Only while New (0x800403EA, source "Journal Entry").
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    // The debit and credit lines; an entry read without them is read again first.
    std::shared_ptr<JournalEntryLines> Lines();

    // Internal (the collection): the provisional TxnID, which also keys an entry without a key.
    void SetTxnId(const std::string& text);
    // A saved entry is not modified through this library ("ModRq not supported").
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    bool LinesDirty() override { return false; }

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    bool IsItemLineElement(std::string_view, bool&) const override { return false; }
    void BeginLoad() override;
    void WriteBody(xmlBldr& builder, bool isModify) override;
    void WriteRetFields(xmlBldr& builder) override;
    // Every line passes its own checks, and an entry has at least one.
    void LineChecks() override;

private:
    std::string refNumber_, memo_;
    std::shared_ptr<JournalEntryLines> lines_;
};
