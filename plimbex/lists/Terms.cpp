// The terms collection.
#include "plimbex/lists/Terms.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"

#include <cstring>

namespace {
// Holds both kinds of terms in one collection and picks the query by the kind asked for. The typed
// queries go through Typed, which selects the request, runs the base class query and then puts the
// request for both kinds back. NewMember chooses the class of each member from the reply element's
// name, and CastObject recovers that class from a general list object. The Add methods build a
// term through its setters before it joins the collection.
constexpr const char* kAllTerms = "TermsQueryRq";
// Starts on the same request that Typed restores, so queries that select nothing ask for both
// kinds.
constexpr plimbex::ListKind kTermsKind{.listType = pwListTerms,
                                  .recordListType = pwListTerms,
                                  .className = "Terms",
                                  .objectType = pwObjectTypeTerm,
                                  .queryName = kAllTerms,
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true};

const char* queryOf(qbEnumTermsType kind) {
    switch (kind) {
    case qbTerms: return kAllTerms;
    case qbStandardTerms: return "StandardTermsQueryRq";
    case qbDateDrivenTerms: return "DateDrivenTermsQueryRq";
    }
    // Reached only by a number outside the enumerators, such as a 3 cast to the enum.
    modQBObjLib::RaiseObjectError("Terms", "Bad type in GetByType");
}

template <class T>
std::shared_ptr<T> added(Terms& terms, std::shared_ptr<T> term) {
    // A name already held raises here, so the caller gets no term and the state below is not set.
    terms.AddMember(term);
    term->SetObjectState(pwObjectStateNew);
    return term;
}
}  // namespace

Terms::Terms() : ListCollection(kTermsKind) {}

Terms::TermObject Terms::CastObject(const std::shared_ptr<pxListObject>& Term) {
    // A null pointer or an object that is no pxTerm gives null here, skips both branches and ends
    // at the throw.
    auto term = std::dynamic_pointer_cast<pxTerm>(Term);
    if (term && term->IsDateDriven()) {
        if (auto dateDriven = std::dynamic_pointer_cast<DateDrivenTerm>(Term)) return dateDriven;
    } else if (term) {
        if (auto standard = std::dynamic_pointer_cast<StandardTerm>(Term)) return standard;
    }
    throw plimbex::ComError(plimbex::comNumber(0x80042710), "Terms:CastObject", "Object specified is not a Term class");
}

std::shared_ptr<StandardTerm> Terms::AddStandard(const std::string& Name, bool IsActive, std::int16_t DueDays,
                                                 std::int16_t DiscountDays, qv::Currency DiscountPercent) {
    Errors()->Clear();
    CheckMaster();
    auto term = std::make_shared<StandardTerm>();
    term->SetName(Name);
    term->SetIsActive(IsActive);
    // The setter takes text, so the number goes through decimal form and back; each 16-bit value
    // survives the trip.
    term->DiscountDays(std::to_string(DiscountDays));
    term->DueDays(std::to_string(DueDays));
    term->DiscountPercent(DiscountPercent);
    return added(*this, term);
}

std::shared_ptr<DateDrivenTerm> Terms::AddDateDriven(const std::string& Name, std::int16_t DayOfMonthDue, bool IsActive,
                                                     std::int16_t DiscountDayOfMonth, qv::Currency DiscountPercent,
                                                     std::int16_t DueNextMonthDays) {
    Errors()->Clear();
    CheckMaster();
    auto term = std::make_shared<DateDrivenTerm>();
    term->SetName(Name);
    term->SetIsActive(IsActive);
    term->DayOfMonthDue(DayOfMonthDue);
    term->DiscountDayOfMonth(DiscountDayOfMonth);
    term->DiscountPercent(DiscountPercent);
    term->DueNextMonthDays(DueNextMonthDays);
    return added(*this, term);
}

std::int32_t Terms::Delete(const std::string& ListID, qbEnumTermsType TermType, bool bRemove) {
    // qbTerms is valid for queries but refused here, because a delete must name one object type.
    if (TermType != qbStandardTerms && TermType != qbDateDrivenTerms)
        throw plimbex::ComError(plimbex::comNumber(0x8004076C), "Terms", "Invalid terms type specified");
    return DeleteAs(ListID, TermType == qbStandardTerms ? pwObjectTypeStandardTerms : pwObjectTypeDateDrivenTerms, bRemove);
}

template <class Query>
std::int32_t Terms::Typed(qbEnumTermsType kind, Query query) {
    // The selected kind lasts for this query only: the look-ups and the date span ask for both.
    struct Restore {
        Terms& terms;
        ~Restore() { terms.SelectQuery(kAllTerms); }
    } restore{*this};
    // queryOf runs first, so a bad kind raises before another request is selected; the destructor
    // of restore runs on that path too, and when the query itself raises.
    SelectQuery(queryOf(kind));
    return ExportingAsQueryBase(query);
}

std::int32_t Terms::GetAll(qbEnumTermsType TermsType, std::int32_t MaxReturned, const std::string& sMDBPath) {
    Clear();
    // The base class must be named: a plain GetAll with these two arguments would pick the
    // override below, which calls this method again without end.
    return Typed(TermsType, [&] { return ListCollection::GetAll(MaxReturned, sMDBPath); });
}

std::int32_t Terms::GetActive(qbEnumTermsType TermsType, std::int32_t MaxReturned, const std::string& sMDBPath) {
    Clear();
    return Typed(TermsType, [&] { return ListCollection::GetActive(MaxReturned, sMDBPath); });
}

std::int32_t Terms::GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return GetAll(qbTerms, MaxReturned, sMDBPath);
}

std::int32_t Terms::GetActive(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return GetActive(qbTerms, MaxReturned, sMDBPath);
}

std::int32_t Terms::GetByNameRange(const std::string& FromName, const std::string& ToName, qbEnumTermsType TermsType,
                                   std::int32_t MaxReturned, const std::string& sMDBPath) {
    // Unlike GetAll and GetActive, this does not call Clear itself before the query.
    return Typed(TermsType,
                 [&] { return ListCollection::GetByNameRange(FromName, ToName, MaxReturned, sMDBPath); });
}

std::int32_t Terms::GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                   qbEnumTermsType TermsType, std::int32_t MaxReturned, const std::string& sMDBPath) {
    return Typed(TermsType,
                 [&] { return ListCollection::GetByNameMatch(MatchString, MatchType, MaxReturned, sMDBPath); });
}

std::int32_t Terms::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t MaxReturned,
                                  const std::string& sMDBPath, qbEnumTermsType) {
    // Bypasses Typed, so the request for both kinds stays selected and the kind passed in is
    // ignored.
    return ListCollection::GetByDateSpan(FromDate, ToDate, MaxReturned, sMDBPath);
}

std::shared_ptr<pxListObject> Terms::NewMember(pugi::xml_node ret) {
    // The name must match exactly, case included. A null node has an empty name in pugixml and so
    // ends at the error.
    if (std::strcmp(ret.name(), "StandardTermsRet") == 0) return std::make_shared<StandardTerm>();
    if (std::strcmp(ret.name(), "DateDrivenTermsRet") == 0) return std::make_shared<DateDrivenTerm>();
    modQBObjLib::RaiseObjectError("Terms", "Unknown Term");
}
