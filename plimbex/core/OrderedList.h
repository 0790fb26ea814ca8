// The small ordered lists of the subscription objects (menu items, menu conditions, data-event
// descriptors): entries addressed by 1-based position, and the list state rule they share.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"

#include <cstdint>
#include <utility>

namespace plimbex {

template <class T>
class OrderedList {
public:
    // New from creation; Append, Remove and Clear make a list that is not New Dirty. Nothing reads
    // these lists back from a reply, so in practice they stay New.
    pwEnumObjectState ObjectState() const { return state_; }
    void Clear() {
        Changed();
        items_.Clear();
    }
    // A position that names no entry raises error 5.
    const T& Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position) {
        Changed();
        items_.Remove(position);
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    void Append(T item) {
        Changed();
        items_.Add(std::move(item));
    }

private:
    void Changed() {
        if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
    }

    KeyedCollection<T> items_;
    pwEnumObjectState state_ = pwObjectStateNew;
};

}  // namespace plimbex
