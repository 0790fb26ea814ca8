// An employee's earnings lines, in the order added, keyed by the wage item's full name.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/empEarningsType.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class xmlBldr;

class PLIMBEX_API empEarningsTypes {
public:
    // Dirty once a line of a Clean collection is no longer Clean.
    pwEnumObjectState ObjectState();
    // An unknown wage item raises 0x80040B0E and adds nothing.
    std::shared_ptr<empEarningsType> Add(const std::string& WageItem = {}, qv::Currency Rate = {},
                                         bool RateIsPercent = false);
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    bool ItemExists(std::string_view key) const { return lines_.Exists(key); }
    std::shared_ptr<empEarningsType> Item(std::int32_t position) const { return lines_.Item(position); }
    std::shared_ptr<empEarningsType> Item(std::string_view key) const { return lines_.Item(key); }
    std::int32_t Count() const { return lines_.Count(); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    // Empties the lines without a check and without changing the state.
    void Clear() { lines_.Clear(); }
    // Only while New (0x800403EA afterwards).
    void Remove(std::int32_t position);
    void Remove(std::string_view key);

    // Internal members of the employee.
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    // A second line for a wage item already held raises 457.
    void AddFromDom(pugi::xml_node node);
    // One "Earnings" aggregate per line; nothing for no lines.
    void WriteXml(xmlBldr& builder);

private:
    plimbex::KeyedCollection<std::shared_ptr<empEarningsType>> lines_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
