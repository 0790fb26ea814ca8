// The ordered descriptors of a data-event subscription, addressed by 1-based position.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/dataEventDescriptor.h"

#include <cstdint>
#include <memory>

class PLIMBEX_API dataEventDescriptors {
public:
    // New for the list's whole life: nothing reads it back, so it is never Clean.
    pwEnumObjectState ObjectState() const { return state_; }
    void Clear();
    std::shared_ptr<dataEventDescriptor> Add(pwEnumListObjectType ObjectType, bool TrackAdd, bool TrackModify,
                                             bool TrackDelete, bool TrackMerge);
    // A position that names no descriptor raises error 5.
    std::shared_ptr<dataEventDescriptor> Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Changed();

    plimbex::KeyedCollection<std::shared_ptr<dataEventDescriptor>> items_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
