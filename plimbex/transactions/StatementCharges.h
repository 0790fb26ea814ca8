// The company's collection of statement charges: the transaction frame with the charges' row,
// their Add, and the queries as charges take them (no line items, no reference numbers, no void;
// linked transactions only on the list-wide and single-name queries).
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/StatementCharge.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PLIMBEX_API StatementCharges : public plimbex::TxnCollectionOf<StatementCharge> {
public:
    StatementCharges();

    // A New charge set through its lets in this order: Customer; ARAccount when given (else the
    // company's receivable account); Item, Description, Quantity, Rate, Amount when not empty or
    // 0; BalanceRemaining, BilledDate, Class, DueDate, RefNumber always; TxnDate when given. A
    // let that raises ends Add and nothing is added.
    std::shared_ptr<StatementCharge> Add(const std::string& ARAccount = {}, const std::string& Customer = {},
                                         const std::string& RefNumber = {}, const std::string& Item = {},
                                         const std::string& Description = {}, qv::Currency Rate = {},
                                         qv::Currency Amount = {}, float Quantity = 0,
                                         const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                         const qv::DateValue& BilledDate = ModConvertDtypes::NullDate(),
                                         const qv::DateValue& DueDate = ModConvertDtypes::NullDate(),
                                         qv::Currency BalanceRemaining = {}, const std::string& Class = {});

    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateMacro(DateMacro, false, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByDateSpan(FromDate, ToDate, UseModifiedDate, false, MaxReturned, qbPaidStatusAll,
                                            sMDBPath);
    }
    // MaxReturned is taken and not sent.
    std::int32_t GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                             std::int32_t /*MaxReturned*/ = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByEntity(EntityList, WithChildren, false, 0, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                              std::int32_t /*MaxReturned*/ = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetByAccount(AccountList, WithChildren, false, 0, qbPaidStatusAll, sMDBPath);
    }
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) {
        return TxnCollection::GetAll(false, MaxReturned, qbPaidStatusAll, sMDBPath);
    }
    void GetMultiple(const std::optional<std::vector<std::string>>& TxnIds, const std::string& sMDBPath = {}) {
        TxnCollection::GetMultiple(TxnIds, false, sMDBPath);
    }
    std::shared_ptr<StatementCharge> GetByTxnID(const std::string& TxnId, const std::string& sMDBPath = {}) {
        return TxnCollectionOf::GetByTxnID(TxnId, false, sMDBPath);
    }
    // Return 0.
    std::int32_t GetBySingleEntity(const std::string& Entity, bool WithChildren, const std::string& sMDBPath = {}) {
        TxnCollection::GetBySingleEntity(Entity, WithChildren, false, sMDBPath);
        return 0;
    }
    std::int32_t GetBySingleAccount(const std::string& Account, bool WithChildren, const std::string& sMDBPath = {}) {
        TxnCollection::GetBySingleAccount(Account, WithChildren, false, sMDBPath);
        return 0;
    }
    // Charges are neither voided nor queried by reference number.
    std::int32_t Void(const std::string&, bool = true) = delete;
    std::int32_t GetByRefNumber(const std::string&, const std::string&, bool = true, std::int32_t = 0,
                                qbEnumPaidStatus = qbPaidStatusAll, const std::string& = {}) = delete;
    std::int32_t GetByRefNumberMatch(const std::string&, qbEnumMatchType, bool = true, std::int32_t = 0,
                                     qbEnumPaidStatus = qbPaidStatusAll, const std::string& = {}) = delete;
};
