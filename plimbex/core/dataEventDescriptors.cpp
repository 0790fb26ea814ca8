// The descriptor list of a data-event subscription.
#include "plimbex/core/dataEventDescriptors.h"

void dataEventDescriptors::Changed() {
    if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
}

void dataEventDescriptors::Clear() {
    Changed();
    items_.Clear();
}

std::shared_ptr<dataEventDescriptor> dataEventDescriptors::Add(pwEnumListObjectType ObjectType, bool TrackAdd,
                                                               bool TrackModify, bool TrackDelete, bool TrackMerge) {
    Changed();
    auto descriptor = std::make_shared<dataEventDescriptor>();
    descriptor->ObjectType(ObjectType);
    descriptor->TrackAdd(TrackAdd);
    descriptor->TrackModify(TrackModify);
    descriptor->TrackDelete(TrackDelete);
    descriptor->TrackMerge(TrackMerge);
    items_.Add(descriptor);
    return descriptor;
}

void dataEventDescriptors::Remove(std::int32_t position) {
    Changed();
    items_.Remove(position);
}
