// The earnings lines of an employee.
#include "plimbex/lists/empEarningsTypes.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

// Keeps an employee's earnings lines under their wage item names and writes them out in the order
// added. Lines arrive through a checked add or from XML, and the latter marks the collection
// Clean. Asking for the state is not a pure read: a Clean collection looks through its lines and
// turns Dirty, lastingly, when one is no longer Clean.
pwEnumObjectState empEarningsTypes::ObjectState() {
    if (state_ == pwObjectStateClean) {
        for (const auto& line : lines_)
            if (line->ObjectState() != pwObjectStateClean) state_ = pwObjectStateDirty;
    }
    return state_;
}

std::shared_ptr<empEarningsType> empEarningsTypes::Add(const std::string& WageItem, qv::Currency Rate,
                                                       bool RateIsPercent) {
    modQBObjLib::MarkDirtyNewOnly(state_, false, "empEarningsTypes");
    auto line = std::make_shared<empEarningsType>();
    // The line is filled before it joins the collection, so an exception from a setter adds
    // nothing.
    line->WageItem(WageItem);
    line->Rate(Rate);
    line->RateIsPercent(RateIsPercent);
    lines_.Add(line, WageItem);
    return line;
}

void empEarningsTypes::Remove(std::int32_t position) {
    modQBObjLib::MarkDirtyNewOnly(state_, true, "empEarningsTypes");
    lines_.Remove(position);
}

void empEarningsTypes::Remove(std::string_view key) {
    modQBObjLib::MarkDirtyNewOnly(state_, true, "empEarningsTypes");
    lines_.Remove(key);
}

void empEarningsTypes::AddFromDom(pugi::xml_node node) {
    auto line = std::make_shared<empEarningsType>();
    line->LoadFromDom(node);
    state_ = pwObjectStateClean;
    // Copied before the call, since the line pointer is moved from in the same argument list as
    // the key.
    std::string key = line->WageItem();
    lines_.Add(std::move(line), key);
}

void empEarningsTypes::WriteXml(xmlBldr& builder) {
    for (const auto& line : lines_) {
        builder.OpenAggregateOnly("Earnings");
        line->WriteXml(builder);
        builder.EndAggregate("Earnings");
    }
}
