// An employee's accrued hours.
#include "plimbex/lists/empAccruedTime.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Holds one employee accrual and moves it between XML and typed fields: three durations, a period
// and a yearly reset flag. The durations are created by a shared helper on first use, so
// accessors, reading and writing work on the same objects and a caller's change shows up in the
// next write. Reading ends by marking the accrual Clean, after which the period setter refuses.
// The durations and the reset flag are changed without touching that state.
std::shared_ptr<pxTimeInterval>& made(std::shared_ptr<pxTimeInterval>& interval) {
    if (!interval) interval = std::make_shared<pxTimeInterval>();
    return interval;
}

}  // namespace

std::shared_ptr<pxTimeInterval> empAccruedTime::TimeAvailable() { return made(timeAvailable_); }
std::shared_ptr<pxTimeInterval> empAccruedTime::TimeAccrued() { return made(timeAccrued_); }
std::shared_ptr<pxTimeInterval> empAccruedTime::MaximumTime() { return made(maximumTime_); }

// The state check comes first, so a refused call leaves the period as it was.
void empAccruedTime::AccraulPeriod(qbPayrollAccrualPeriodType value) {
    modQBObjLib::MarkDirtyNewOnly(state_, true, "empAccruedTime");
    accrualPeriod_ = value;
}

// Fields whose element is absent keep their earlier value, because nothing is reset before the
// loop.
void empAccruedTime::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Whitespace text and comments between the elements would otherwise be logged as unknown
        // fields.
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        std::string text = modQBObjLib::detail::NodeText(child);
        if (name == "HoursAvailable") TimeAvailable()->FromString(text);
        else if (name == "HoursAccrued") TimeAccrued()->FromString(text);
        else if (name == "MaximumHours") MaximumTime()->FromString(text);
        else if (name == "AccrualPeriod")
            accrualPeriod_ = static_cast<qbPayrollAccrualPeriodType>(
                modQBObjLib::EnumCodeByKey(text, pwePayrollAccrualPeriod));
        else if (name == "IsResettingHoursEachNewYear") resetEachYear_ = ModConvertDtypes::StrToBool(text);
        else modQBObjLib::LogUnknownField("empAccruedTime", "Unknown Field: " + std::string(name));
    }
    // Set last: a duration beyond the 32-bit range raises error 6 out of the loop and leaves the
    // state unchanged.
    state_ = pwObjectStateClean;
}

// Not const, because asking for an interval may create it; one that was never touched is written
// as "PT0H0M0S".
void empAccruedTime::WriteXml(xmlBldr& builder, std::string_view tag) {
    builder.OpenAggregateOnly(tag);
    builder.CreateElement("HoursAvailable", TimeAvailable()->ToQBString());
    // 0 is the initial value and stands for no period, so the element is left out instead of being
    // sent without a valid name.
    if (accrualPeriod_ != 0)
        builder.CreateElement("AccrualPeriod", modQBObjLib::EnumXMLTag(accrualPeriod_, pwePayrollAccrualPeriod));
    builder.CreateElement("HoursAccrued", TimeAccrued()->ToQBString());
    builder.CreateElement("MaximumHours", MaximumTime()->ToQBString());
    builder.CreateElement("IsResettingHoursEachNewYear", ModConvertDtypes::BoolToStr(resetEachYear_));
    builder.EndAggregate(tag);
}
