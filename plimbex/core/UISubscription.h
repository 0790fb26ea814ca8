// One company-file event subscription: which of the opening and closing of a company file the
// host hears about, through which callback, and whether only while the host runs.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Subscription.h"

#include <string>

class PLIMBEX_API UISubscription : public Subscription {
public:
    UISubscription() : Subscription("UIEventSubscription") {}

    const std::string& SubscriberId() const { return subscriberId_; }
    void SubscriberId(std::string value) { subscriberId_ = std::move(value); }
    bool DeliveryAlways() const { return deliveryAlways_; }
    void DeliveryAlways(bool value) { deliveryAlways_ = value; }
    bool CompanyFileOpenEvent() const { return openEvent_; }
    void CompanyFileOpenEvent(bool value) { openEvent_ = value; }
    bool CompanyFileCloseEvent() const { return closeEvent_; }
    void CompanyFileCloseEvent(bool value) { closeEvent_ = value; }

    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeUISubscription; }
    // Only the subscriber id is read back.
    void LoadFromDom(pugi::xml_node node) override;

private:
    std::string subscriberId_;
    bool deliveryAlways_ = false;
    bool openEvent_ = false;
    bool closeEvent_ = false;
};
