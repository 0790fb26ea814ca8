#include "plimbex/transactions/JournalEntry.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/TxnFields.h"

namespace {

// The entry owns its lines itself; the frame's item lines only carry the mark of a reply read
// without lines, which the debit and credit rows clear.
const plimbex::TxnShape kJournalEntry{"Journal Entry", pwObjectTypeJournalEntry, plimbex::ChangeGate::FixedAfterCreation,
                                      {}, true, true, true, false, false,
                                      &plimbex::CompanyMaster<::JournalEntries, &::Company::JournalEntries>, false};

}  // namespace

JournalEntry::JournalEntry() : TxnEntity(kJournalEntry), lines_(std::make_shared<JournalEntryLines>()) {
    txnDate_ = ModConvertDtypes::NullDate();
}

const std::string& JournalEntry::CollectionKey() const {
    const std::string& key = TxnEntity::CollectionKey();
    return key.empty() ? txnId_ : key;
}

void JournalEntry::SetTxnId(const std::string& text) {
    txnId_ = text;
    if (TxnEntity::CollectionKey().empty()) TxnEntity::CollectionKey(text);
}

void JournalEntry::RefNumber(const std::string& value) {
    MarkDirty(true);
    refNumber_ = value;
}

void JournalEntry::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

std::shared_ptr<JournalEntryLines> JournalEntry::Lines() {
    ReloadIfNeeded();
    return lines_;
}

std::int32_t JournalEntry::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("Journal Entry", "ModRq not supported"); }

void JournalEntry::BeginLoad() {
    lines_->ClearForReading();
    refNumber_.clear();
    memo_.clear();
}

bool JournalEntry::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "JournalDebitLine" || name == "JournalCreditLine") {
        lines_->AddFromDom(name == "JournalDebitLine", element);
        LinesRead();
        return true;
    }
    if (name == "RefNumber") refNumber_ = element.text().get();
    else if (name == "Memo") memo_ = element.text().get();
    else return false;
    return true;
}

void JournalEntry::WriteBody(xmlBldr& builder, bool /*isModify*/) {
    if (!ModConvertDtypes::IsNullDate(txnDate_)) builder.CreateElement("TxnDate", ModConvertDtypes::DateToStr(txnDate_));
    if (!refNumber_.empty()) builder.CreateElement("RefNumber", refNumber_);
    if (!memo_.empty()) builder.CreateElement("Memo", memo_);
    for (std::int32_t i = 1; i <= lines_->Count(); ++i) lines_->Item(i)->WriteXml(builder);
}

void JournalEntry::WriteRetFields(xmlBldr& builder) {
    builder.CreateElement("TxnDate", ModConvertDtypes::DateToStr(txnDate_));
    builder.CreateElement("RefNumber", refNumber_);
    builder.CreateElement("Memo", memo_);
    for (std::int32_t i = 1; i <= lines_->Count(); ++i) lines_->Item(i)->WriteXml(builder);
}

void JournalEntry::LineChecks() {
    for (std::int32_t i = 1; i <= lines_->Count(); ++i)
        if (!lines_->Item(i)->ValidateLine()) Errors()->Add(0x800403F3, std::to_string(i), kLineFailed);
    if (lines_->Count() == 0) Errors()->Add(0x800407E6, "0", "Transactions must have at least one line item");
}
