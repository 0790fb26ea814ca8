// A menu extension's item.
#include "plimbex/core/mnuItem.h"

#include "plimbex/core/xmlBldr.h"

std::shared_ptr<mnuDisplayCondition> mnuItem::DisplayConditions() {
    if (!conditions_) conditions_ = std::make_shared<mnuDisplayCondition>();
    return conditions_;
}

void mnuItem::ToXML(xmlBldr& bldr) {
    bldr.OpenAggregateOnly("MenuItem");
    bldr.CreateElement("MenuText", text_);
    bldr.CreateElement("EventTag", eventTag_);
    DisplayConditions()->ToXML(bldr);
    bldr.EndAggregate("MenuItem");
}
