// The menu extension subscriptions: their row of the shared collection's constants.
#include "plimbex/core/UIExtensionSubscriptions.h"

#include "plimbex/core/pxErrors.h"

namespace {

const SubscriptionKind kUIExtensionSubscriptionsKind{
    [] { return std::shared_ptr<Subscription>(std::make_shared<UIExtensionSubscription>()); },
    "UIExtensionSubscriptionQueryRq", true, true, "UIExtension", "UIExtensionSubscription",
    RefusedCommitRule::CollectOnly, false, false};

}  // namespace

UIExtensionSubscriptions::UIExtensionSubscriptions() : SubscriptionCollection(kUIExtensionSubscriptionsKind) {}

std::shared_ptr<UIExtensionSubscription> UIExtensionSubscriptions::Item(std::int32_t position) const {
    return std::static_pointer_cast<UIExtensionSubscription>(MemberAt(position));
}

std::shared_ptr<UIExtensionSubscription> UIExtensionSubscriptions::Item(std::string_view key) const {
    return std::static_pointer_cast<UIExtensionSubscription>(MemberAt(key));
}

std::shared_ptr<UIExtensionSubscription> UIExtensionSubscriptions::Add(const std::string& AppName, qbMnuNames Menu,
                                                                       const std::string& ProgId) {
    Errors()->Clear();
    auto member = std::make_shared<UIExtensionSubscription>();
    member->AppName(AppName);
    member->ProgId(ProgId);
    member->AddToMenu(Menu);
    AppendNew(member);
    return member;
}

std::int32_t UIExtensionSubscriptions::Delete(std::int16_t) { return SubscriptionCollection::Delete(); }
