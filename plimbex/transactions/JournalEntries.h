// The company's collection of journal entries: the transaction frame with the entries' row, their
// Add (a provisional TxnID that keys the new entry) and the query by account and name.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/JournalEntry.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PLIMBEX_API JournalEntries : public plimbex::TxnCollectionOf<JournalEntry> {
public:
    JournalEntries();

    // The master rule first (Errors stay as they were); a TxnDate not given becomes now, written
    // back into the caller's date. The entry is held under "JournalEntry" + the session's counter.
    std::shared_ptr<JournalEntry> Add(qv::DateValue& TxnDate, const std::string& RefNumber = {},
                                      const std::string& Memo = {});
    std::shared_ptr<JournalEntry> Add() {
        qv::DateValue date = ModConvertDtypes::NullDate();
        return Add(date);
    }

    // The entries have no paid status and their date queries no entity filter.
    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateMacro(DateMacro, IncludeLineItems, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                               const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateSpan(FromDate, ToDate, UseModifiedDate, IncludeLineItems, MaxReturned,
                                            qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                             bool IncludeLineItems = true, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByEntity(EntityList, WithChildren, IncludeLineItems, MaxReturned, qbPaidStatusAll,
                                          sMDBPath);
    }
    std::int32_t GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                              bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                              const std::string& sMDBPath = {}) {
        return TxnCollection::GetByAccount(AccountList, WithChildren, IncludeLineItems, MaxReturned, qbPaidStatusAll,
                                           sMDBPath);
    }
    std::int32_t GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                                bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {}) {
        return TxnCollection::GetByRefNumber(FromRefNumber, ToRefNumber, IncludeLineItems, MaxReturned, qbPaidStatusAll,
                                             sMDBPath);
    }
    std::int32_t GetAll(bool IncludeLineItems = true, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetAll(IncludeLineItems, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
    // The entries that touch one account and one name: the entity filter (written also for an
    // empty name), then the account filter.
    std::int32_t GetByAccountAndEntity(const std::string& Account, bool AccountWithChildren, const std::string& Entity,
                                       bool EntityWithChildren, bool IncludeLineItems = true,
                                       std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    std::int32_t CommitAll() { return Commit(nullptr); }
};
