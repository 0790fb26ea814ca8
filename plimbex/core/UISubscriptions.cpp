// The company-file event subscriptions: their row of the shared collection's constants.
#include "plimbex/core/UISubscriptions.h"

#include "plimbex/core/Session.h"
#include "plimbex/core/pxErrors.h"

namespace {

const SubscriptionKind kUISubscriptionsKind{
    [] { return std::shared_ptr<Subscription>(std::make_shared<UISubscription>()); },
    "UISubscriptionQueryRq", false, false, "UI", "UISubscription", RefusedCommitRule::RaiseUnlessDuplicate, false, false};

}  // namespace

UISubscriptions::UISubscriptions() : SubscriptionCollection(kUISubscriptionsKind) {}

std::shared_ptr<UISubscription> UISubscriptions::Item(std::int32_t position) const {
    return std::static_pointer_cast<UISubscription>(MemberAt(position));
}

std::shared_ptr<UISubscription> UISubscriptions::Item(std::string_view key) const {
    return std::static_pointer_cast<UISubscription>(MemberAt(key));
}

std::shared_ptr<UISubscription> UISubscriptions::Add(const std::string& AppName, const std::string& ProgId) {
    Errors()->Clear();
    auto member = std::make_shared<UISubscription>();
    member->AppName(AppName);
    member->ProgId(ProgId);
    member->SubscriberId(plimbex::session().eventOwnerId);
    AppendNew(member);
    return member;
}
