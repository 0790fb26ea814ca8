// A general-journal entry: a date, an entry number, a memo and debit and credit lines that must
// balance. It is added and read, never modified: its lets work only while it is New, the modify
// writer refuses, and a reply without lines is read again when its lines are asked for.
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
    // The stored times in the user's date-and-time form.
    std::string TimeCreated() const;
    std::string TimeModified() const;
    // Only while New (0x800403EA, source "Journal Entry").
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    // The debit and credit lines in the order they were added; an entry read without them is
    // read again first.
    std::shared_ptr<JournalEntryLines> Lines();
    // The debits less the credits.
    qv::Currency RemainingAmount() const;

    // Internal (the collection): the provisional TxnID, which also keys an entry without a key.
    void SetTxnId(const std::string& text);
    // Internal: times in the user's form (13 for a text that is no date), the edit sequence.
    void SetTimeCreated(const std::string& text);
    void SetTimeModified(const std::string& text);
    void SetEditSequence(const std::string& text) { editSequence_ = text; }
    // A read entry's lines take no new line.
    std::int32_t LoadFromDom(pugi::xml_node node) override;
    // A saved entry is not modified through this library ("ModRq not supported").
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    bool LinesDirty() override { return false; }

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void BeginLoad() override;
    void WriteBody(xmlBldr& builder, bool isModify) override;
    void WriteRetFields(xmlBldr& builder) override;
    void FieldChecks() override;
    // Each filled line passes its own checks, debits and credits balance, trailing blank lines
    // go, and at least one line is filled.
    void LineChecks() override;

private:
    // Debit lines first, each kind in the order added.
    void WriteLines(xmlBldr& builder) const;

    std::string refNumber_, memo_;
    std::shared_ptr<JournalEntryLines> lines_;
};
