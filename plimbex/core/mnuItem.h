// One item a menu extension adds: its text, the tag its menu event carries, and its conditions.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/mnuDisplayCondition.h"

#include <memory>
#include <string>

class xmlBldr;

class PLIMBEX_API mnuItem {
public:
    const std::string& Text() const { return text_; }
    void Text(std::string value) { text_ = std::move(value); }
    const std::string& EventTag() const { return eventTag_; }
    void EventTag(std::string value) { eventTag_ = std::move(value); }
    // Created on first use; the host may hand in another.
    std::shared_ptr<mnuDisplayCondition> DisplayConditions();
    void DisplayConditions(std::shared_ptr<mnuDisplayCondition> value) { conditions_ = std::move(value); }

    // The MenuItem aggregate: MenuText, EventTag, then the item's DisplayCondition.
    void ToXML(xmlBldr& bldr);

private:
    std::string text_;
    std::string eventTag_;
    std::shared_ptr<mnuDisplayCondition> conditions_;
};
