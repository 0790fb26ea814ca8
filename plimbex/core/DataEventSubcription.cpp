// The data-event subscription's add body: one aggregate per tracked operation of each type.
#include "plimbex/core/DataEventSubcription.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

std::shared_ptr<dataEventDescriptors> DataEventSubcription::EventDescriptors() {
    if (!descriptors_) descriptors_ = std::make_shared<dataEventDescriptors>();
    return descriptors_;
}

std::int32_t DataEventSubcription::XMLInsert(xmlBldr& cxmlbldr) {
    WriteSubscriberAndCallback(cxmlbldr, subscriberId_);
    WriteDeliveryPolicy(cxmlbldr, deliveryAlways_);
    if (!descriptors_) return 0;
    for (const auto& descriptor : *descriptors_) {
        const bool tracked[] = {descriptor->TrackAdd(), descriptor->TrackDelete(), descriptor->TrackModify()};
        if (!tracked[0] && !tracked[1] && !tracked[2]) continue;
        const std::string kind = modQBObjLib::IsTxnType(descriptor->ObjectType()) ? "Txn" : "List";
        const std::string type = modQBObjLib::EnumDescription(descriptor->ObjectType(), pweObjectType);
        const char* operations[] = {"Add", "Delete", "Modify"};
        for (int i = 0; i < 3; ++i) {
            if (!tracked[i]) continue;
            cxmlbldr.OpenAggregateOnly(kind + "EventSubscription");
            cxmlbldr.CreateElement(kind + "EventType", type);
            cxmlbldr.CreateElement(kind + "EventOperation", operations[i]);
            cxmlbldr.EndAggregate(kind + "EventSubscription");
        }
    }
    return 0;
}

void DataEventSubcription::LoadFromDom(pugi::xml_node node) {
    subscriberId_ = ReadSubscriberId(node, subscriberId_);
    MarkClean();
}
