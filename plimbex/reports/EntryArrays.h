// The arrays of the two entry queries: the field codes a host gives (its array may start at any
// index, only positions 1 to the upper bound count) and the texts read, positions by entries.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PLIMBEX_API FieldCodeArray {
public:
    FieldCodeArray(std::vector<pwFields> codes, std::int32_t lowerBound) : codes_(std::move(codes)), lowerBound_(lowerBound) {}

    const std::vector<pwFields>& Codes() const { return codes_; }
    std::int32_t LowerBound() const { return lowerBound_; }
    std::int32_t UpperBound() const { return lowerBound_ + static_cast<std::int32_t>(codes_.size()) - 1; }
    // The queries read positions 1 to the upper bound: error 9 (subscript out of range) when the
    // array lacks position 1.
    void CheckPositions() const;
    // The code at a position from 1 to the upper bound.
    pwFields At(std::int32_t position) const { return codes_[static_cast<std::size_t>(position - lowerBound_)]; }

private:
    std::vector<pwFields> codes_;
    std::int32_t lowerBound_;
};

class PLIMBEX_API FieldValueArray {
public:
    // An array not yet made has no bounds.
    bool IsAllocated() const { return fields_ > 0; }
    // Dimension 1 runs over the field positions, 2 over the entries; error 9 for another
    // dimension or an array not made.
    std::int32_t LBound(std::int32_t dimension) const;
    std::int32_t UBound(std::int32_t dimension) const;
    // Error 9 outside the bounds.
    const std::string& Item(std::int32_t position, std::int32_t entry) const;

    // Library-internal. Make gives positions 1 to fields by entries first to last, all empty.
    void Make(std::int32_t fields, std::int32_t firstEntry, std::int32_t lastEntry);
    // One more entry of empty texts, keeping the others (no copy of them: growing one entry at
    // a time stays linear).
    void AddEntry();
    void Erase();
    std::string& Cell(std::int32_t position, std::int32_t entry);

private:
    std::size_t Index(std::int32_t position, std::int32_t entry) const {
        return static_cast<std::size_t>(entry - firstEntry_) * static_cast<std::size_t>(fields_) +
               static_cast<std::size_t>(position - 1);
    }

    std::int32_t fields_ = 0;
    std::int32_t firstEntry_ = 1;
    std::int32_t lastEntry_ = 0;
    std::vector<std::string> cells_;  // entry by entry
};
