// The item list of a menu extension.
#include "plimbex/core/mnuItems.h"

void mnuItems::Changed() {
    if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
}

void mnuItems::Clear() {
    Changed();
    items_.Clear();
}

std::shared_ptr<mnuItem> mnuItems::Add() {
    Changed();
    auto item = std::make_shared<mnuItem>();
    items_.Add(item);
    return item;
}

void mnuItems::Remove(std::int32_t position) {
    Changed();
    items_.Remove(position);
}

void mnuItems::ToXML(xmlBldr& bldr) {
    for (const auto& item : items_) item->ToXML(bldr);
}
