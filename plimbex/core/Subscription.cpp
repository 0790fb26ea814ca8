// The shared part of the subscription members.
#include "plimbex/core/Subscription.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

std::int32_t Subscription::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError(className_, "XMLModify not supported"); }

void Subscription::WriteSubscriberAndCallback(xmlBldr& builder, const std::string& subscriberId) const {
    builder.CreateElement("SubscriberID", subscriberId);
    builder.OpenAggregateOnly("COMCallbackInfo");
    builder.CreateElement("AppName", appName_);
    if (!progId_.empty())
        builder.CreateElement("ProgID", progId_);
    else
        builder.CreateElement("CLSID", clsid_);
    builder.EndAggregate("COMCallbackInfo");
}

void Subscription::WriteDeliveryPolicy(xmlBldr& builder, bool always) {
    builder.CreateElement("DeliveryPolicy", always ? "DeliverAlways" : "DeliverOnlyIfRunning");
}

std::string Subscription::ReadSubscriberId(pugi::xml_node node, const std::string& current) {
    std::string id = current;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        const auto colon = name.rfind(':');
        if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
        if (name == "SubscriberID") id = child.text().get();
    }
    return id;
}
