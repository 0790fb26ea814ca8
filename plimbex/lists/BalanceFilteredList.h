// The frame the customer and vendor lists share: their status and name queries take a
// total-balance filter after the filter of the query itself, and a member made here is held under
// its pending key while New.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>

class PLIMBEX_API BalanceFilteredList : public plimbex::ListCollection {
public:
    // The status queries, with a total-balance filter when BalanceFilter is not 0 (a code
    // outside 1 to 5 raises 0x800403EF before anything is sent).
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetAll(std::int32_t MaxReturned, qbEnumOperator BalanceFilter, qv::Currency Balance,
                        const std::string& sMDBPath = {});
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetActive(std::int32_t MaxReturned, qbEnumOperator BalanceFilter, qv::Currency Balance,
                           const std::string& sMDBPath = {});
    std::int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, std::int32_t MaxReturned = 0,
                                qbEnumOperator BalanceFilter = {}, qv::Currency Balance = {},
                                const std::string& sMDBPath = {});
    std::int32_t GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType, std::int32_t MaxReturned = 0,
                                qbEnumOperator BalanceFilter = {}, qv::Currency Balance = {},
                                const std::string& sMDBPath = {});

protected:
    explicit BalanceFilteredList(const plimbex::ListKind& kind) : ListCollection(kind) {}

    std::string KeyOf(const pxListObject& member) const override;

    // What a status query writes after the balance filter; nothing unless the list asks for more.
    virtual void WriteStatusExtras(xmlBldr& /*builder*/) const {}

private:
    std::int32_t StatusQuery(std::int32_t MaxReturned, bool all, qbEnumOperator BalanceFilter, qv::Currency Balance,
                             const std::string& sMDBPath);
};
