// The balance-filtered queries of the customer and vendor lists.
#include "plimbex/lists/BalanceFilteredList.h"

#include "plimbex/core/ListEntity.h"

std::string BalanceFilteredList::KeyOf(const pxListObject& member) const {
    if (const auto* entity = dynamic_cast<const ListEntity*>(&member)) return entity->CollectionKey();
    return member.CollectionKey();
}

std::int32_t BalanceFilteredList::StatusQuery(std::int32_t MaxReturned, bool all, qbEnumOperator BalanceFilter,
                                              qv::Currency Balance, const std::string& sMDBPath) {
    return QueryList(
        MaxReturned, all,
        [&](xmlBldr& b) {
            WriteBalanceFilter(b, BalanceFilter, Balance);
            WriteStatusExtras(b);
        },
        sMDBPath);
}

std::int32_t BalanceFilteredList::GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return StatusQuery(MaxReturned, true, qbEnumOperator{}, qv::Currency(), sMDBPath);
}

std::int32_t BalanceFilteredList::GetAll(std::int32_t MaxReturned, qbEnumOperator BalanceFilter, qv::Currency Balance,
                                         const std::string& sMDBPath) {
    return StatusQuery(MaxReturned, true, BalanceFilter, Balance, sMDBPath);
}

std::int32_t BalanceFilteredList::GetActive(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return StatusQuery(MaxReturned, false, qbEnumOperator{}, qv::Currency(), sMDBPath);
}

std::int32_t BalanceFilteredList::GetActive(std::int32_t MaxReturned, qbEnumOperator BalanceFilter,
                                            qv::Currency Balance, const std::string& sMDBPath) {
    return StatusQuery(MaxReturned, false, BalanceFilter, Balance, sMDBPath);
}

std::int32_t BalanceFilteredList::GetByNameRange(const std::string& FromName, const std::string& ToName,
                                                 std::int32_t MaxReturned, qbEnumOperator BalanceFilter,
                                                 qv::Currency Balance, const std::string& sMDBPath) {
    return NameRangeQuery(
        FromName, ToName, MaxReturned, [&](xmlBldr& b) { WriteBalanceFilter(b, BalanceFilter, Balance); }, sMDBPath);
}

std::int32_t BalanceFilteredList::GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                                 std::int32_t MaxReturned, qbEnumOperator BalanceFilter,
                                                 qv::Currency Balance, const std::string& sMDBPath) {
    return NameMatchQuery(
        MatchString, MatchType, MaxReturned, [&](xmlBldr& b) { WriteBalanceFilter(b, BalanceFilter, Balance); },
        sMDBPath);
}
