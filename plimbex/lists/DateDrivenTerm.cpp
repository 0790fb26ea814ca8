// Date-driven terms: their field tables, setters and dates.
#include "plimbex/lists/DateDrivenTerm.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/lists/TermDates.h"

using namespace plimbex::fields;
using namespace plimbex::terms;

namespace {
// The class word names the requests and is the source of the term's errors.
constexpr SimpleListEntity::Simple kDateDriven{
    {"DateDrivenTerms", pwObjectTypeDateDrivenTerms, pwListTerms, false, false}, false, "XMLModify not supported", false};
}  // namespace

DateDrivenTerm::DateDrivenTerm() : SimpleListEntity(kDateDriven) {}

void DateDrivenTerm::DayOfMonthDue(std::int16_t value) {
    MarkDirtyNewOnly(true);
    dayOfMonthDue_ = value;
}

void DateDrivenTerm::DueNextMonthDays(std::int16_t value) {
    MarkDirtyNewOnly(true);
    dueNextMonthDays_ = value;
}

void DateDrivenTerm::DiscountDayOfMonth(std::int16_t value) {
    MarkDirtyNewOnly(true);
    discountDayOfMonth_ = value;
}

void DateDrivenTerm::DiscountPercent(qv::Currency value) {
    MarkDirtyNewOnly(true);
    discountPercent_ = value;
}

qv::DateValue DateDrivenTerm::CalculateDueDate(const qv::DateValue& PostDate) const {
    int year = PostDate.year(), month = PostDate.month();
    qv::DateValue dueThisMonth = dayOfMonth(year, month, dayOfMonthDue_);
    if (dueThisMonth.daysUntil(PostDate) > dueNextMonthDays_) return dayOfMonth(year, month + 1, dayOfMonthDue_);
    return dueThisMonth;
}

qv::DateValue DateDrivenTerm::CalculateDiscountDate(const qv::DateValue& PostDate) const {
    int year = PostDate.year(), month = PostDate.month();
    qv::DateValue thisMonth = dayOfMonth(year, month, discountDayOfMonth_);
    if (PostDate.dateOnly() <= thisMonth) return thisMonth;
    return dayOfMonth(year, month + 1, discountDayOfMonth_);
}

bool DateDrivenTerm::ReadElement(std::string_view name, pugi::xml_node element) {
    using T = DateDrivenTerm;
    static const Reader<T> reader{
        {"DayOfMonthDue", Conv::Int16, &T::dayOfMonthDue_},
        {"DueNextMonthDays", Conv::Int16, &T::dueNextMonthDays_},
        {"DiscountDayOfMonth", Conv::Int16, &T::discountDayOfMonth_},
        {"DiscountPct", Conv::Amount, &T::discountPercent_},
    };
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}

void DateDrivenTerm::WriteAddXml(xmlBldr& builder) {
    using T = DateDrivenTerm;
    Write<T>(*this, builder, {
        {"Name", Form::Text, &T::name_},
        {"IsActive", Form::Bool10, &T::isActive_},
        {"DayOfMonthDue", Form::Int, &T::dayOfMonthDue_, When::Positive},
        {"DueNextMonthDays", Form::Int, &T::dueNextMonthDays_, When::Positive},
        {"DiscountDayOfMonth", Form::Int, &T::discountDayOfMonth_, When::Positive},
        {"DiscountPct", Form::Amount, &T::discountPercent_, When::Positive},
    });
}

void DateDrivenTerm::WriteRetFields(xmlBldr& builder) {
    using T = DateDrivenTerm;
    Write<T>(*this, builder, {
        {"DayOfMonthDue", Form::Int, &T::dayOfMonthDue_},
        {"DueNextMonthDays", Form::Int, &T::dueNextMonthDays_},
        {"DiscountDayOfMonth", Form::Int, &T::discountDayOfMonth_},
        {"DiscountPct", Form::Amount, &T::discountPercent_},
    });
}
