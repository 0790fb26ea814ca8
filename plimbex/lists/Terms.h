// The company's terms: standard and date-driven terms in one list collection. The status and name
// queries take the kind of terms to ask for; the look-ups and the date span ask for both kinds.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/DateDrivenTerm.h"
#include "plimbex/lists/StandardTerm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class PLIMBEX_API Terms : public plimbex::ListCollection {
public:
    Terms();

    using TermObject = std::variant<std::shared_ptr<StandardTerm>, std::shared_ptr<DateDrivenTerm>>;
    // The term as its own class; 0x80042710 (source "Terms:CastObject") for anything else.
    static TermObject CastObject(const std::shared_ptr<pxListObject>& Term);

    // Both clear the collection's errors, then only on the master collection (0x800403FD); a name
    // already held raises 457.
    std::shared_ptr<StandardTerm> AddStandard(const std::string& Name = {}, bool IsActive = true, std::int16_t DueDays = 0,
                                              std::int16_t DiscountDays = 0, qv::Currency DiscountPercent = {});
    std::shared_ptr<DateDrivenTerm> AddDateDriven(const std::string& Name = {}, std::int16_t DayOfMonthDue = 0,
                                                  bool IsActive = true, std::int16_t DiscountDayOfMonth = 0,
                                                  qv::Currency DiscountPercent = {}, std::int16_t DueNextMonthDays = 0);
    // TermType 1 or 2 (0x8004076C otherwise, before anything is looked up or sent).
    std::int32_t Delete(const std::string& ListID, qbEnumTermsType TermType, bool bRemove = true);

    // A kind other than 0-2 raises "Bad type in GetByType" (0x800403EB) and sends nothing; the
    // status queries have emptied the members by then.
    std::int32_t GetAll(qbEnumTermsType TermsType = qbTerms, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    std::int32_t GetActive(qbEnumTermsType TermsType = qbTerms, std::int32_t MaxReturned = 0,
                           const std::string& sMDBPath = {});
    std::int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, qbEnumTermsType TermsType = qbTerms,
                                std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    std::int32_t GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                qbEnumTermsType TermsType = qbTerms, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {});
    // Always both kinds: TermsType has no effect here.
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t MaxReturned = 0,
                               const std::string& sMDBPath = {}, qbEnumTermsType TermsType = qbTerms);

    // pxList: both kinds.
    std::int32_t GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) override;
    std::int32_t GetActive(std::int32_t MaxReturned, const std::string& sMDBPath) override;

protected:
    // "StandardTermsRet" or "DateDrivenTermsRet"; any other element raises "Unknown Term".
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;

private:
    template <class Query>
    std::int32_t Typed(qbEnumTermsType kind, Query query);
};
