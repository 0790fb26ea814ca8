// The company-file event subscription's add body.
#include "plimbex/core/UISubscription.h"

#include "plimbex/core/xmlBldr.h"

std::int32_t UISubscription::XMLInsert(xmlBldr& cxmlbldr) {
    WriteSubscriberAndCallback(cxmlbldr, subscriberId_);
    WriteDeliveryPolicy(cxmlbldr, deliveryAlways_);
    cxmlbldr.OpenAggregateOnly("CompanyFileEventSubscription");
    if (closeEvent_) cxmlbldr.CreateElement("CompanyFileEventOperation", "Close");
    if (openEvent_) cxmlbldr.CreateElement("CompanyFileEventOperation", "Open");
    cxmlbldr.EndAggregate("CompanyFileEventSubscription");
    return 0;
}

void UISubscription::LoadFromDom(pugi::xml_node node) {
    subscriberId_ = ReadSubscriberId(node, subscriberId_);
    MarkClean();
}
