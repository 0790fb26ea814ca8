// One object type of a data-event subscription and which of its changes the host hears about.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API dataEventDescriptor {
public:
    pwEnumListObjectType ObjectType() const { return objectType_; }
    void ObjectType(pwEnumListObjectType value) { objectType_ = value; }
    bool TrackAdd() const { return trackAdd_; }
    void TrackAdd(bool value) { trackAdd_ = value; }
    bool TrackModify() const { return trackModify_; }
    void TrackModify(bool value) { trackModify_ = value; }
    bool TrackDelete() const { return trackDelete_; }
    void TrackDelete(bool value) { trackDelete_ = value; }
    // Kept for the host; no request carries it.
    bool TrackMerge() const { return trackMerge_; }
    void TrackMerge(bool value) { trackMerge_ = value; }

private:
    pwEnumListObjectType objectType_ = static_cast<pwEnumListObjectType>(0);
    bool trackAdd_ = false;
    bool trackModify_ = false;
    bool trackDelete_ = false;
    bool trackMerge_ = false;
};
