// A journal entry's debit and credit lines, and its add request (never modified).
#include "plimbex/transactions/JournalEntry.h"

#include "platform/types/UserLocale.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/TxnFields.h"

namespace {

// The entry owns its lines itself; the frame's item lines only carry the mark of a reply read
// without lines, which the debit and credit rows clear. It has no custom fields of its own.
const plimbex::TxnShape kJournalEntry{"Journal Entry", pwObjectTypeJournalEntry, plimbex::ChangeGate::FixedAfterCreation,
                                      {}, false, false, true, false, false,
                                      &plimbex::CompanyMaster<::JournalEntries, &::Company::JournalEntries>, false};

// Any text the locale parser cannot read raises error 13. The setters below assign only after this
// returns, so a refused text leaves the stored time as it was.
qv::DateValue userDate(const std::string& text) {
    auto date = qv::locale::parseDateTime(text);
    if (!date) throw plimbex::ComError(13, "Plimbex", "Type mismatch");
    return *date;
}

// One non-blank text or a nonzero amount is enough. The debit flag and the billable status do not
// count, so a row that only has IsDebit set is still blank.
bool filled(const JournalEntryLine& line) {
    return !line.Account().empty() || !line.Class().empty() || !line.Entity().empty() || !line.Memo().empty() ||
           line.Amount() != qv::Currency();
}

}  // namespace

// The line collection is created here, so the members below use lines_ without a null check.
JournalEntry::JournalEntry() : TxnEntity(kJournalEntry), lines_(std::make_shared<JournalEntryLines>()) {
    txnDate_ = ModConvertDtypes::NullDate();
}

const std::string& JournalEntry::CollectionKey() const {
    const std::string& key = TxnEntity::CollectionKey();
    return key.empty() ? txnId_ : key;
}

std::string JournalEntry::TimeCreated() const { return qv::locale::formatDateTime(timeCreated_); }

std::string JournalEntry::TimeModified() const { return qv::locale::formatDateTime(timeModified_); }

// The base key is filled only while it is empty. A later call with another id changes txnId_ but
// leaves the key that is already there.
void JournalEntry::SetTxnId(const std::string& text) {
    txnId_ = text;
    if (TxnEntity::CollectionKey().empty()) TxnEntity::CollectionKey(text);
}

void JournalEntry::SetTimeCreated(const std::string& text) { timeCreated_ = userDate(text); }

void JournalEntry::SetTimeModified(const std::string& text) { timeModified_ = userDate(text); }

// MarkDirty comes first because it is what refuses the change once the entry is no longer New; the
// old number then stays.
void JournalEntry::RefNumber(const std::string& value) {
    MarkDirty(true);
    refNumber_ = value;
}

void JournalEntry::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

// The reload has to come before the return, since a reply read without lines would otherwise look
// like an entry that has none.
std::shared_ptr<JournalEntryLines> JournalEntry::Lines() {
    ReloadIfNeeded();
    return lines_;
}

// Works on the lines held now and, unlike Lines, triggers no reload. A debit of 100 with a credit
// of 60 gives 40; a balanced entry gives 0.
qv::Currency JournalEntry::RemainingAmount() const {
    qv::Currency remaining;
    for (const auto& line : *lines_) {
        if (line->IsDebit())
            remaining += line->Amount();
        else
            remaining -= line->Amount();
    }
    return remaining;
}

std::int32_t JournalEntry::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("Journal Entry", "ModRq not supported"); }

std::int32_t JournalEntry::LoadFromDom(pugi::xml_node node) {
    TxnEntity::LoadFromDom(node);
    // AddFromDom does not touch the collection's state, so it is set once here, after the base has
    // read all rows. From then on the collection counts as read and takes no new row.
    lines_->SetObjectState(pwObjectStateClean);
    return 0;
}

// ReadElement only appends rows, so the collection is cleared before a reply is read; otherwise a
// second read would add to the rows of the first.
void JournalEntry::BeginLoad() { lines_->ClearForReading(); }

// Returns true for an element this class has dealt with and false for one it does not know.
// LinesRead clears the mark that would make Lines read the entry again.
bool JournalEntry::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "JournalDebitLine" || name == "JournalCreditLine") {
        lines_->AddFromDom(name == "JournalDebitLine", element);
        LinesRead();
        return true;
    }
    // ExchangeRate is recognised but its value is dropped; it has a branch of its own so that it
    // does not count as unknown.
    if (name == "RefNumber") refNumber_ = modQBObjLib::detail::NodeText(element);
    else if (name == "Memo") memo_ = modQBObjLib::detail::NodeText(element);
    else if (name == "ExchangeRate") {}
    else return false;
    return true;
}

// Two passes over the same collection group the rows without reordering it: credit A, debit B,
// credit C are written as B, A, C.
void JournalEntry::WriteLines(xmlBldr& builder) const {
    for (bool debit : {true, false})
        for (const auto& line : *lines_)
            if (line->IsDebit() == debit) line->WriteXml(builder);
}

void JournalEntry::WriteBody(xmlBldr& builder, bool /*isModify*/) {
    builder.CreateElement("TxnDate", ModConvertDtypes::DateToStr(txnDate_));
    builder.CreateElement("RefNumber", refNumber_);
    WriteLines(builder);
}

void JournalEntry::WriteRetFields(xmlBldr& builder) {
    builder.CreateElement("TxnDate", ModConvertDtypes::DateToStr(txnDate_));
    builder.CreateElement("RefNumber", refNumber_);
    builder.CreateElement("Memo", memo_);
    WriteLines(builder);
}

// Errors are collected, not raised, so both can be reported at once. The limits are inclusive: a
// memo of 4095 characters passes and one of 4096 does not.
void JournalEntry::FieldChecks() {
    if (plimbex::TextLength(memo_) > 4095) Errors()->Add(0x80040641, "Memo", "Memo length cannot exceed 4095 characters");
    if (plimbex::TextLength(refNumber_) > 11)
        Errors()->Add(0x80040708, "RefNumber", "EntryNumber cannot exceed 11 characters");
}

// Sums every line, validates the filled ones and then cuts the blank tail. The balance here is
// credits less debits, the opposite sign of RemainingAmount, but it is only compared with zero.
void JournalEntry::LineChecks() {
    qv::Currency balance;
    std::int32_t lastFilled = 0;
    for (std::int32_t i = 1; i <= lines_->Count(); ++i) {
        auto line = lines_->Item(i);
        if (line->IsDebit())
            balance -= line->Amount();
        else
            balance += line->Amount();
        // A blank line is not validated, as it would fail for its missing account. Skipping it
        // cannot hide an imbalance, because a line with a nonzero amount counts as filled.
        if (!filled(*line)) continue;
        if (!line->ValidateLine()) Errors()->Add(0x800403F3, std::to_string(i), kLineFailed);
        lastFilled = i;
    }
    if (balance != qv::Currency()) Errors()->Add(0x80040709, "TotalBalance", "Journal lines do not balance");
    if (lastFilled == 0) {
        Errors()->Add(0x800407E6, "JournalEntryLines", "Transactions must have at least one line item");
        return;
    }
    while (lines_->Count() > lastFilled) lines_->ClearAt(lines_->Count());
}
