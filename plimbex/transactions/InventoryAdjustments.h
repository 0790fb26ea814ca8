// The company's collection of inventory adjustments: the transaction frame with the adjustments'
// row, their Add, and the queries as adjustments take them (no paid status, no reference
// numbers, no void).
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/InventoryAdjustment.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PLIMBEX_API InventoryAdjustments : public plimbex::TxnCollectionOf<InventoryAdjustment> {
public:
    InventoryAdjustments();

    // A New adjustment set through its lets: Account, Class, Customer, Memo, RefNumber; TxnDate
    // when given (else today); TxnNumber when given. A let that raises ends Add and nothing is added.
    std::shared_ptr<InventoryAdjustment> Add(const std::string& Account = {}, const std::string& Class = {},
                                             const std::string& Customer = {}, const std::string& Memo = {},
                                             const std::string& RefNumber = {},
                                             const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                             std::optional<std::int32_t> TxnNumber = std::nullopt);

    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, std::int32_t MaxReturned = 0, bool IncludeLineItems = true,
                                const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateMacro(DateMacro, IncludeLineItems, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               std::int32_t MaxReturned = 0, bool IncludeLineItems = true,
                               const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateSpan(FromDate, ToDate, UseModifiedDate, IncludeLineItems, MaxReturned,
                                            qbPaidStatusAll, sMDBPath);
    }
    // MaxReturned is taken and not sent.
    std::int32_t GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                             std::int32_t /*MaxReturned*/ = 0, bool IncludeLineItems = true,
                             const std::string& sMDBPath = {}) {
        return TxnCollection::GetByEntity(EntityList, WithChildren, IncludeLineItems, 0, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                              std::int32_t /*MaxReturned*/ = 0, bool IncludeLineItems = true,
                              const std::string& sMDBPath = {}) {
        return TxnCollection::GetByAccount(AccountList, WithChildren, IncludeLineItems, 0, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetAll(std::int32_t MaxReturned = 0, bool IncludeLineItems = true, const std::string& sMDBPath = {}) {
        return TxnCollection::GetAll(IncludeLineItems, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
    // Return 0.
    std::int32_t GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems = true,
                                   const std::string& sMDBPath = {}) {
        TxnCollection::GetBySingleEntity(Entity, WithChildren, IncludeLineItems, sMDBPath);
        return 0;
    }
    std::int32_t GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems = true,
                                    const std::string& sMDBPath = {}) {
        TxnCollection::GetBySingleAccount(Account, WithChildren, IncludeLineItems, sMDBPath);
        return 0;
    }
    // Adjustments are neither voided nor queried by reference number.
    std::int32_t Void(const std::string&, bool = true) = delete;
    std::int32_t GetByRefNumber(const std::string&, const std::string&, bool = true, std::int32_t = 0,
                                qbEnumPaidStatus = qbPaidStatusAll, const std::string& = {}) = delete;
    std::int32_t GetByRefNumberMatch(const std::string&, qbEnumMatchType, bool = true, std::int32_t = 0,
                                     qbEnumPaidStatus = qbPaidStatusAll, const std::string& = {}) = delete;
};
