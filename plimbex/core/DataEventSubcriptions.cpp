// The data-event subscriptions: their row of the shared collection's constants.
#include "plimbex/core/DataEventSubcriptions.h"

#include "plimbex/core/pxErrors.h"

namespace {

const SubscriptionKind kDataEventSubcriptionsKind{
    [] { return std::shared_ptr<Subscription>(std::make_shared<DataEventSubcription>()); },
    "DataEventSubscriptionQueryRq", false, false, "Data", "DataEventSubscription",
    RefusedCommitRule::CollectWithReason, true, true};

}  // namespace

DataEventSubcriptions::DataEventSubcriptions() : SubscriptionCollection(kDataEventSubcriptionsKind) {}

std::shared_ptr<DataEventSubcription> DataEventSubcriptions::Item(std::int32_t position) const {
    return std::static_pointer_cast<DataEventSubcription>(MemberAt(position));
}

std::shared_ptr<DataEventSubcription> DataEventSubcriptions::Item(std::string_view key) const {
    return std::static_pointer_cast<DataEventSubcription>(MemberAt(key));
}

std::shared_ptr<DataEventSubcription> DataEventSubcriptions::Add(const std::string& AppName, const std::string& ProgId) {
    Errors()->Clear();
    RequireMaster();
    auto member = std::make_shared<DataEventSubcription>();
    member->AppName(AppName);
    member->ProgId(ProgId);
    member->DeliveryAlways(true);
    AppendNew(member);
    return member;
}
