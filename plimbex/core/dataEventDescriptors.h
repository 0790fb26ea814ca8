// The ordered descriptors of a data-event subscription, addressed by 1-based position.
#pragma once

#include "plimbex/core/OrderedList.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/dataEventDescriptor.h"

#include <memory>

class PLIMBEX_API dataEventDescriptors : public plimbex::OrderedList<std::shared_ptr<dataEventDescriptor>> {
public:
    // Appends a descriptor with the five values and returns it.
    std::shared_ptr<dataEventDescriptor> Add(pwEnumListObjectType ObjectType, bool TrackAdd, bool TrackModify,
                                             bool TrackDelete, bool TrackMerge) {
        auto descriptor = std::make_shared<dataEventDescriptor>();
        descriptor->ObjectType(ObjectType);
        descriptor->TrackAdd(TrackAdd);
        descriptor->TrackModify(TrackModify);
        descriptor->TrackDelete(TrackDelete);
        descriptor->TrackMerge(TrackMerge);
        Append(descriptor);
        return descriptor;
    }
};
