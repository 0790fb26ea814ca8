// The transaction frame typed for one entity class: Item, GetByTxnID and the maker of fresh
// members hand out and make that class.
#pragma once

#include "plimbex/core/TxnCollection.h"
#include "plimbex/lists/AddressParts.h"

#include <memory>
#include <string>
#include <string_view>

namespace plimbex {

template <class Entity>
class TxnCollectionOf : public TxnCollection {
public:
    std::shared_ptr<Entity> Item(std::int32_t position) const { return std::static_pointer_cast<Entity>(ItemOf(position)); }
    std::shared_ptr<Entity> Item(std::string_view key) const { return std::static_pointer_cast<Entity>(ItemOf(key)); }
    std::shared_ptr<Entity> GetByTxnID(const std::string& TxnId, bool IncludeLineItems = true,
                                       const std::string& sMDBPath = {}) {
        return std::static_pointer_cast<Entity>(GetByTxnIDOf(TxnId, IncludeLineItems, sMDBPath));
    }

    static std::shared_ptr<pxTxnEntity> Make() { return std::make_shared<Entity>(); }

protected:
    explicit TxnCollectionOf(const TxnKind& kind) : TxnCollection(kind) {}
    // A fresh member for Add, after the master rule.
    std::shared_ptr<Entity> StartAddOf() { return std::static_pointer_cast<Entity>(StartAdd()); }
};

// "0" of the dates the Add members take: no date given.
inline bool noDate(const qv::DateValue& date) { return ModConvertDtypes::IsNullDate(date); }

}  // namespace plimbex

namespace plimbex {

// The kinds whose date queries take no entity filter.
template <class Entity>
class TxnCollectionOfShortDates : public TxnCollectionOf<Entity> {
public:
    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateMacro(DateMacro, IncludeLineItems, MaxReturned, PaidStatus, sMDBPath);
    }
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                               qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateSpan(FromDate, ToDate, UseModifiedDate, IncludeLineItems, MaxReturned, PaidStatus,
                                            sMDBPath);
    }

protected:
    explicit TxnCollectionOfShortDates(const TxnKind& kind) : TxnCollectionOf<Entity>(kind) {}
};

// Today as the Add members put it into a caller's date that was not given.
inline void defaultToToday(qv::DateValue& date, bool withTime) {
    if (!noDate(date)) return;
    date = withTime ? qv::DateValue::now() : qv::DateValue::today();
}

}  // namespace plimbex
