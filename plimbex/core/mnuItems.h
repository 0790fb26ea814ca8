// The ordered items of a menu extension, addressed by 1-based position.
#pragma once

#include "plimbex/core/OrderedList.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/mnuItem.h"

#include <memory>

class xmlBldr;

class PLIMBEX_API mnuItems : public plimbex::OrderedList<std::shared_ptr<mnuItem>> {
public:
    // Appends a new, empty item and returns it.
    std::shared_ptr<mnuItem> Add() {
        auto item = std::make_shared<mnuItem>();
        Append(item);
        return item;
    }
    // Every item's MenuItem aggregate, in list order.
    void ToXML(xmlBldr& bldr);
};
