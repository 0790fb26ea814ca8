// The shared subscription collection. Answers of a commit are matched to members by their
// requestID attribute and read by attribute name.
#include "plimbex/core/SubscriptionCollection.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/CommitAnswers.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

using plimbex::ComError;
using plimbex::comNumber;

namespace {

constexpr const char* kFailedValidation = "Indicated object failed validation.  Check object's errors for details.";
constexpr const char* kFailedCommit = "Indicated object failed commit.  Check object's errors for details.";

[[noreturn]] void raiseOverflow() { throw ComError(plimbex::kOverflow, "Plimbex", "Overflow"); }

// The number a refused answer is raised with: its status code, which must be a whole number.
std::int32_t statusNumber(const std::string& code) {
    char* end = nullptr;
    const long long value = std::strtoll(code.c_str(), &end, 10);
    if (code.empty() || *end != '\0' || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw ComError(plimbex::ReplyStatusUnreadable, "Plimbex",
                       "The answer's status code \"" + code + "\" is not a number.");
    return static_cast<std::int32_t>(value);
}

}  // namespace

SubscriptionCollection::SubscriptionCollection(const SubscriptionKind& kind)
    : kind_(kind), errors_(std::make_shared<pxErrors>()) {}

SubscriptionCollection::~SubscriptionCollection() = default;

xmlBldr& SubscriptionCollection::Builder() {
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    return *builder_;
}

void SubscriptionCollection::RequireMaster() const {
    if (kind_.masterOnly && !isMaster_)
        throw ComError(comNumber(0x800403FD), kind_.sourceWord, "This operation is only permitted on the master collection");
}

void SubscriptionCollection::AppendNew(const std::shared_ptr<Subscription>& member) {
    if (!kind_.keyedMembers) {
        members_.Add(member);
        return;
    }
    if (keyCounter_ == std::numeric_limits<std::int16_t>::max()) raiseOverflow();
    const std::string key = std::to_string(keyCounter_ + 1);
    member->CollectionKey(key);
    members_.Add(member, key);
    ++keyCounter_;
}

std::int32_t SubscriptionCollection::Delete() {
    xmlBldr& builder = Builder();
    builder.NewClearSubscriptions();
    builder.OpenAggregateOnly("SubscriptionDelRq");
    builder.CreateElement("SubscriberID", plimbex::session().eventOwnerId);
    builder.CreateElement("SubscriptionType", kind_.subscriptionType);
    builder.EndAggregate("SubscriptionDelRq");
    builder.NewSendSubscriptionRequest();
    if (builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), kind_.sourceWord, builder.ErrMsg());
    return 0;
}

std::int32_t SubscriptionCollection::GetAll() {
    const std::string& subscriberId = plimbex::session().eventOwnerId;
    if (kind_.queryNeedsSubscriberId && subscriberId.empty())
        throw ComError(comNumber(0x80040B36), kind_.sourceWord, "QBConnection.RegisterEventGUID has not been called");
    errors_->Clear();
    xmlBldr& builder = Builder();
    if (kind_.queryInSubscriptionSet)
        builder.NewClearSubscriptions();
    else
        builder.NewClear();
    builder.OpenAggregateOnly(kind_.queryRequest);
    if (kind_.queryNeedsSubscriberId) builder.CreateElement("SubscriberID", subscriberId);
    builder.EndAggregate(kind_.queryRequest);
    ReplyDocument reply = kind_.queryInSubscriptionSet ? builder.NewSendSubscriptionRequest() : builder.NewSendRequest();
    if (builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), kind_.sourceWord, builder.ErrMsg());

    const char* messageSet = kind_.queryInSubscriptionSet ? "QBXMLSubscriptionMsgsRs" : "QBXMLMsgsRs";
    const pugi::xml_node response = plimbex::firstElement(reply->child("QBXML").child(messageSet));
    // Read into a new list first: the members stay as they were if reading fails.
    plimbex::KeyedCollection<std::shared_ptr<Subscription>> read;
    std::int32_t position = 0;
    for (pugi::xml_node node : response.children()) {
        if (node.type() != pugi::node_element) continue;
        if (kind_.keyedMembers && position >= std::numeric_limits<std::int16_t>::max() - 1) raiseOverflow();
        auto member = kind_.newMember();
        member->LoadFromDom(node);
        ++position;
        if (kind_.keyedMembers) {
            member->CollectionKey(std::to_string(position));
            read.Add(member, member->CollectionKey());
        } else {
            read.Add(member);
        }
    }
    members_ = std::move(read);
    if (kind_.keyedMembers) keyCounter_ = static_cast<std::int16_t>(position + 1);
    return Count();
}

bool SubscriptionCollection::WriteRequest(Subscription& member, std::int32_t position) {
    switch (member.ObjectState()) {
        case pwObjectStateNew: Builder().InsertAddRq(member, static_cast<std::int16_t>(position)); return true;
        case pwObjectStateClean: return false;
        case pwObjectStateDirty: Builder().InsertModRq(member, static_cast<std::int16_t>(position)); return true;
        default: modQBObjLib::RaiseObjectError(kind_.sourceWord, "Unknown Object State");
    }
}

std::int32_t SubscriptionCollection::Commit(const std::shared_ptr<Subscription>& Member) {
    RequireMaster();
    // Request ids are 16-bit numbers.
    if (Count() > std::numeric_limits<std::int16_t>::max()) raiseOverflow();
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClearSubscriptions();
    std::int32_t written = 0;
    std::vector<std::int32_t> sent;  // the positions of the members whose requests went out
    if (!Member) {
        std::int32_t position = 0;
        for (const auto& member : members_) {
            ++position;
            member->CollectionKey(std::to_string(position));
            if (member->Validate()) {
                if (WriteRequest(*member, position)) {
                    ++written;
                    sent.push_back(position);
                }
            } else {
                errors_->Add(comNumber(0x800403F3), member->CollectionKey(), kFailedValidation);
            }
        }
    } else if (Member->Validate()) {
        std::int32_t position = 0;
        for (std::int32_t i = 1; i <= Count() && position == 0; ++i)
            if (members_.Item(i) == Member) position = i;
        if (position == 0)
            errors_->Add(comNumber(0x800403FE), kind_.sourceWord, "The specified object is not a member of the collection");
        else if (WriteRequest(*Member, position)) {
            ++written;
            sent.push_back(position);
        }
    } else {
        errors_->Add(comNumber(0x800403F3), Member->CollectionKey(), kFailedValidation);
    }
    if (written > 0) {
        ReplyDocument reply = builder.NewSendSubscriptionRequest();
        std::vector<std::int32_t> answered;
        for (pugi::xml_node response : reply->child("QBXML").child("QBXMLSubscriptionMsgsRs").children())
            if (response.type() == pugi::node_element) answered.push_back(ReadAnswer(response));
        // A reply that could not be read at all is raised as such while the error mode is on.
        const std::int32_t number = builder.ErrNumber();
        if (plimbex::session().errorMode && answered.empty() && number != 0 && number != plimbex::ReplyForOtherRequest)
            throw ComError(number, kind_.sourceWord, builder.ErrMsg());
        // A member the reply holds no answer for failed: it must not pass for subscribed.
        for (const std::int32_t position : sent)
            if (std::find(answered.begin(), answered.end(), position) == answered.end())
                errors_->Add(comNumber(0x800403FA), members_.Item(position)->CollectionKey(), kFailedCommit);
    }
    if (plimbex::session().errorMode) {
        if (errors_->Count() > 0)
            throw ComError(comNumber(0x800403FF), kind_.sourceWord,
                           "Error(s) occurred during commit.  Check each object's Errors for details.");
        // Only this commit's exchange counts (the builder keeps an earlier one's status), and
        // answers are matched by requestID, so answers in another order are no fault.
        const std::int32_t number = builder.ErrNumber();
        if (written > 0 && number != 0 && number != plimbex::ReplyForOtherRequest)
            throw ComError(number, kind_.sourceWord, builder.ErrMsg());
    }
    return errors_->Count();
}

std::int32_t SubscriptionCollection::ReadAnswer(pugi::xml_node response) {
    const std::int32_t position = plimbex::AnsweredPosition(response, Count(), *errors_);
    if (position == 0) return 0;
    const auto member = members_.Item(position);
    const std::string code = response.attribute("statusCode").value();
    const std::string message = response.attribute("statusMessage").value();
    if (code == "0") {
        member->LoadFromDom(plimbex::firstElement(response));
        return position;
    }
    switch (kind_.refusal) {
        case RefusedCommitRule::CollectWithReason:
            plimbex::RecordRefusedCommit(*errors_, *errors_, member->CollectionKey(), code, message);
            break;
        case RefusedCommitRule::CollectOnly: errors_->Add(comNumber(0x800403FA), "", kFailedCommit); break;
        case RefusedCommitRule::RaiseUnlessDuplicate:
            errors_->Add(comNumber(0x800403FA), "", kFailedCommit);
            if (code != "3100") throw ComError(statusNumber(code), "Plimbex", "QuickBooks: " + message);
            break;
    }
    return position;
}

bool SubscriptionCollection::Validate() {
    errors_->Clear();
    std::int32_t position = 0;
    for (const auto& member : members_) {
        ++position;
        if (!member->Validate()) errors_->Add(comNumber(0x800403F3), std::to_string(position), kFailedValidation);
    }
    return errors_->Count() == 0;
}
