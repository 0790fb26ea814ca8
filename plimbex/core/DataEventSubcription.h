// One data-event subscription (the class name is spelled so): the list and transaction types
// whose additions, changes and deletions the host hears about, and through which callback.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Subscription.h"
#include "plimbex/core/dataEventDescriptors.h"

#include <memory>
#include <string>

class PLIMBEX_API DataEventSubcription : public Subscription {
public:
    DataEventSubcription() : Subscription("DataEventSubscription") {}

    const std::string& SubscriberId() const { return subscriberId_; }
    void SubscriberId(std::string value) { subscriberId_ = std::move(value); }
    bool DeliveryAlways() const { return deliveryAlways_; }
    void DeliveryAlways(bool value) { deliveryAlways_ = value; }
    // Kept for the host; no request carries it.
    bool TrackLostEvents() const { return trackLostEvents_; }
    void TrackLostEvents(bool value) { trackLostEvents_ = value; }
    // Created empty on first use; the host may hand in another list.
    std::shared_ptr<dataEventDescriptors> EventDescriptors();
    void EventDescriptors(std::shared_ptr<dataEventDescriptors> value) { descriptors_ = std::move(value); }

    // Raises 0x800403EF for a tracked object type the object-type table does not hold.
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeDataEventSubscription; }
    // Only the subscriber id is read back; the descriptors stay as they were.
    void LoadFromDom(pugi::xml_node node) override;

private:
    std::string subscriberId_;
    bool deliveryAlways_ = false;
    bool trackLostEvents_ = false;
    std::shared_ptr<dataEventDescriptors> descriptors_;
};
