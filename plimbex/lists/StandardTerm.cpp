// Standard terms: their field tables, setters and dates.
#include "plimbex/lists/StandardTerm.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/lists/TermDates.h"

using namespace plimbex::fields;
using namespace plimbex::terms;

namespace {
// The class word names the requests and is the source of the term's errors.
constexpr SimpleListEntity::Simple kStandard{
    {"StandardTerms", pwObjectTypeStandardTerms, pwListTerms, false, false}, false, "XMLModify not supported", false};
}  // namespace

// SetName and SetIsActive work in any state for this class, because its settings pass false for
// settersOnlyWhileNew.
StandardTerm::StandardTerm() : SimpleListEntity(kStandard) {}

void StandardTerm::DueDays(const std::string& value) {
    // Called directly because Allow would do nothing for this class. It also runs before the
    // conversion, so a saved record is refused before the text is looked at.
    MarkDirtyNewOnly(true);
    // When the text does not convert, the error leaves dueDays_ at its old value.
    dueDays_ = ModConvertDtypes::StrToInt16(value);
}

void StandardTerm::DiscountDays(const std::string& value) {
    MarkDirtyNewOnly(true);
    discountDays_ = ModConvertDtypes::StrToInt16(value);
}

void StandardTerm::DiscountPercent(qv::Currency value) {
    MarkDirtyNewOnly(true);
    discountPercent_ = value;
}

// With 30 due days, 15 January 2024 gives 14 February 2024; a result outside the calendar raises
// error 6 in plusDays.
qv::DateValue StandardTerm::CalculateDueDate(const qv::DateValue& PostDate) const { return plusDays(PostDate, dueDays_); }

qv::DateValue StandardTerm::CalculateDiscountDate(const qv::DateValue& PostDate) const {
    // Zero stands for no discount; without this test the posting date itself would come back as
    // the discount date.
    if (discountDays_ == 0) return ModConvertDtypes::NullDate();
    return plusDays(PostDate, discountDays_);
}

bool StandardTerm::ReadElement(std::string_view name, pugi::xml_node element) {
    using T = StandardTerm;
    static const Reader<T> reader{
        {"StdDueDays", Conv::Int16, &T::dueDays_},
        {"StdDiscountDays", Conv::Int16, &T::discountDays_},
        {"DiscountPct", Conv::Amount, &T::discountPercent_},
    };
    // The common elements are reached only when the term's own table does not know the name.
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}

void StandardTerm::WriteAddXml(xmlBldr& builder) {
    using T = StandardTerm;
    // Replaces the shared add body, which would write IsActive as Bool10 and leave out the days
    // and the percentage.
    Write<T>(*this, builder, {
        {"Name", Form::Text, &T::name_},
        {"IsActive", Form::BoolTF, &T::isActive_},
        {"StdDueDays", Form::Int, &T::dueDays_, When::Positive},
        {"StdDiscountDays", Form::Int, &T::discountDays_, When::Positive},
        {"DiscountPct", Form::Amount, &T::discountPercent_, When::Positive},
    });
}

void StandardTerm::WriteRetFields(xmlBldr& builder) {
    using T = StandardTerm;
    // There is no When::Positive here, so zero values are not held back as they are in the add
    // body.
    Write<T>(*this, builder, {
        {"StdDueDays", Form::Int, &T::dueDays_},
        {"StdDiscountDays", Form::Int, &T::discountDays_},
        {"DiscountPct", Form::Amount, &T::discountPercent_},
    });
}
