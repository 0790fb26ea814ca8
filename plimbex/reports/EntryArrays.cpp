// The field-code and text arrays of the two entry queries, with the host's own lower bound.
#include "plimbex/reports/EntryArrays.h"

#include "plimbex/core/ComError.h"

namespace {

constexpr std::int32_t kSubscriptOutOfRange = 9;

[[noreturn]] void RaiseOutOfRange() {
    throw plimbex::ComError(kSubscriptOutOfRange, "Plimbex", "Subscript out of range");
}

}  // namespace

// At subtracts the lower bound unchecked, so this has to run first. Three codes from index 0 pass,
// with positions 1 and 2 used; one code from index 0 ends at 0 and fails.
void FieldCodeArray::CheckPositions() const {
    if (lowerBound_ > 1 || UpperBound() < 1) RaiseOutOfRange();
}

std::int32_t FieldValueArray::LBound(std::int32_t dimension) const {
    if (!IsAllocated() || (dimension != 1 && dimension != 2)) RaiseOutOfRange();
    return dimension == 1 ? 1 : firstEntry_;
}

std::int32_t FieldValueArray::UBound(std::int32_t dimension) const {
    if (!IsAllocated() || (dimension != 1 && dimension != 2)) RaiseOutOfRange();
    return dimension == 1 ? fields_ : lastEntry_;
}

const std::string& FieldValueArray::Item(std::int32_t position, std::int32_t entry) const {
    if (!IsAllocated() || position < 1 || position > fields_ || entry < firstEntry_ || entry > lastEntry_)
        RaiseOutOfRange();
    return cells_[Index(position, entry)];
}

// Both entry bounds are inclusive: 3 fields by entries 1 to 4 make 12 cells, and entries 0 to 0
// still make one row.
void FieldValueArray::Make(std::int32_t fields, std::int32_t firstEntry, std::int32_t lastEntry) {
    fields_ = fields;
    firstEntry_ = firstEntry;
    lastEntry_ = lastEntry;
    cells_.assign(static_cast<std::size_t>(fields) * static_cast<std::size_t>(lastEntry - firstEntry + 1), std::string());
}

// Cells lie entry by entry, so the new row goes at the end and existing indexes hold. References
// from Cell or Item may not survive the resize.
void FieldValueArray::AddEntry() {
    ++lastEntry_;
    cells_.resize(cells_.size() + static_cast<std::size_t>(fields_));
}

void FieldValueArray::Erase() {
    fields_ = 0;
    firstEntry_ = 1;
    lastEntry_ = 0;
    cells_.clear();
}

// An erased array has 0 fields, so every position fails here. With 3 fields and first entry 1,
// position 2 of entry 3 is cell 7.
std::string& FieldValueArray::Cell(std::int32_t position, std::int32_t entry) {
    if (position < 1 || position > fields_ || entry < firstEntry_ || entry > lastEntry_) RaiseOutOfRange();
    return cells_[Index(position, entry)];
}
