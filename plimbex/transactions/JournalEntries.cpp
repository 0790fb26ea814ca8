// The journal entries collection.
#include "plimbex/transactions/JournalEntries.h"

#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Creates journal entries and queries them by account and name together; the row below configures
// the base collection for the rest. Add gives each entry a provisional TxnID before appending it,
// because a new entry has no ID from QuickBooks yet and the collection needs one as its key.
const plimbex::TxnKind kJournalEntries{.className = "JournalEntry",
                                       .objectType = pwObjectTypeJournalEntry,
                                       .queryName = "JournalEntryQueryRq",
                                       .make = &plimbex::TxnCollectionOf<JournalEntry>::Make,
                                       .loadedKey = plimbex::MemberKey::CollectionKey,
                                       .paidStatus = false,
                                       .keysByPosition = false,
                                       .statusMarker = "QuickBooks error message: ",
                                       .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

JournalEntries::JournalEntries() : TxnCollectionOf<JournalEntry>(kJournalEntries) {}

std::shared_ptr<JournalEntry> JournalEntries::Add(qv::DateValue& TxnDate, const std::string& RefNumber,
                                                  const std::string& Memo) {
    CheckMaster();
    Errors()->Clear();
    auto entry = std::make_shared<JournalEntry>();
    entry->RefNumber(RefNumber);
    entry->Memo(Memo);
    // Has to run before the entry takes the date, since it fills in the caller's variable and the
    // next line reads that same variable.
    plimbex::defaultToToday(TxnDate, true);
    entry->TxnDate(TxnDate);
    // Must precede AppendAdded, which would otherwise have no provisional ID to hold the entry
    // under.
    entry->SetTxnId(plimbex::NextProvisionalTxnId("JournalEntry"));
    AppendAdded(entry, true);
    return entry;
}

// Each single name is wrapped in a one-element list, the form the filter writers take. The lambda
// captures the arguments by reference, so it may run only while this call is active.
std::int32_t JournalEntries::GetByAccountAndEntity(const std::string& Account, bool AccountWithChildren,
                                                   const std::string& Entity, bool EntityWithChildren,
                                                   bool IncludeLineItems, std::int32_t MaxReturned,
                                                   const std::string& sMDBPath) {
    return Query(
        [&](xmlBldr& b) {
            // The entity filter stays ahead of the account filter because qbXML fixes the order of
            // elements in a query.
            b.InsertEntityFilter({Entity}, EntityWithChildren);
            b.InsertAccountFilter({Account}, AccountWithChildren);
        },
        IncludeLineItems, MaxReturned, sMDBPath);
}
