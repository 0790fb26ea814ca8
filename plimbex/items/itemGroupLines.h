// The component lines of an item made of other items (group, sales-tax group, assembly): each
// line names one item by full name and a quantity. The list keeps its lines in the order they
// were added, by position only; the owner reads and writes them inside its own requests. An owner
// whose saved lines are never sent can lock them, so edits are refused instead of lost.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class pxErrors;
class xmlBldr;

namespace plimbex {

// Raises when the owner no longer takes changes to its lines; the owner holds it, the lines only
// look at it while the owner lives.
struct LineLock {
    std::function<void()> check;
};

}  // namespace plimbex

class PLIMBEX_API itemGroupLine {
public:
    itemGroupLine();

    pwEnumObjectState ObjectState() const { return state_; }
    std::shared_ptr<pxErrors> Errors();
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    float Quantity() const { return quantity_; }
    void Quantity(float value);
    pxListObjectRef& ItemRef() { return itemRef_; }
    std::string Item() const { return itemRef_.FullName(); }
    void Item(const std::string& value);

    // Internal: the lock of the owning list.
    void SetLock(std::weak_ptr<const plimbex::LineLock> lock) { lock_ = std::move(lock); }

private:
    void MarkDirty();

    pxListObjectRef itemRef_{pwListItems};
    float quantity_ = 0.0f;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::shared_ptr<pxErrors> errors_;
    std::any userData_;
    std::weak_ptr<const plimbex::LineLock> lock_;
};

class PLIMBEX_API itemGroupLines {
public:
    using Line = std::shared_ptr<itemGroupLine>;

    // Appends a new line with that quantity and item full name and returns it.
    Line Add(float Quantity, const std::string& ItemRef);
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    // Lines have no keys: a key finds nothing.
    bool ItemExists(std::string_view) const { return false; }
    // A position that is not held raises error 5.
    Line Item(std::int32_t position) const;
    Line Item(std::string_view key) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    // Empties the line's errors; lines have no checks of their own.
    bool Validate(itemGroupLine& cItemGroupLine);
    void Remove(std::int32_t position);
    void Remove(std::string_view key);

    // Internal members of the owners.
    static std::int32_t WriteLineXml(itemGroupLine& line, xmlBldr& builder, std::int32_t ownerItemType);
    static Line ReadLine(pugi::xml_node node);
    std::int32_t AppendLine(Line line);
    // Lines dropped from the list no longer answer to its owner.
    void Clear();
    void SetLock(std::weak_ptr<const plimbex::LineLock> lock) { lock_ = std::move(lock); }

private:
    void CheckLock() const;

    std::vector<Line> lines_;
    std::weak_ptr<const plimbex::LineLock> lock_;
};
