// The behaviour the three subscription collections share (company-file, menu-extension and
// data-event subscriptions): add and delete in the subscription message set, the query, the batch
// commit and validation. What differs between them is one row of constants, SubscriptionKind.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class pxErrors;
class xmlBldr;

// What a collection does with an answer whose status is not 0.
enum class RefusedCommitRule {
    RaiseUnlessDuplicate,  // collection error with an empty field, then the status is raised unless it is 3100
    CollectOnly,           // collection error with an empty field, nothing more
    CollectWithReason,     // collection error under the member's key, then the duplicate-name or status error
};

struct SubscriptionKind {
    std::shared_ptr<Subscription> (*newMember)();  // the member class
    const char* queryRequest;                      // the query's request element
    bool queryInSubscriptionSet;                   // else the ordinary message set
    bool queryNeedsSubscriberId;                   // the query carries the registered subscriber id
    const char* subscriptionType;                  // SubscriptionType of the delete request
    const char* sourceWord;                        // source (or field) of the commit's errors
    RefusedCommitRule refusal;
    bool keyedMembers;                             // members held under a key from a counter
    bool masterOnly;                               // Add and Commit only on the connection's collection
};

class PLIMBEX_API SubscriptionCollection {
public:
    SubscriptionCollection(const SubscriptionCollection&) = delete;
    SubscriptionCollection& operator=(const SubscriptionCollection&) = delete;
    virtual ~SubscriptionCollection();

    std::shared_ptr<pxErrors> Errors() { return errors_; }
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    bool ItemExists(std::string_view key) const { return members_.Exists(key); }
    std::int32_t Count() const { return members_.Count(); }
    // Members in order; a position or key that names none raises error 5.
    void Remove(std::int32_t position) { members_.Remove(position); }
    void Remove(std::string_view key) { members_.Remove(key); }
    void Clear() { members_.Clear(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    // Deletes the registered subscriber's subscriptions of this kind in the accounting program;
    // the members stay. A refused delete is raised. Returns 0.
    std::int32_t Delete();
    // Replaces the members by the subscriptions the accounting program holds; a refused query is
    // raised and leaves the members as they were. Returns the member count.
    std::int32_t GetAll();
    // Sends the add requests of the New members (or of one member) and reads the answers; returns
    // the number of errors, or raises them while the library's error mode is on.
    std::int32_t Commit(const std::shared_ptr<Subscription>& Member = nullptr);
    std::int32_t Commit2() { return Commit(); }
    bool Validate();

    // Internal setter of the connection, which marks its own instance.
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }

protected:
    explicit SubscriptionCollection(const SubscriptionKind& kind);

    std::shared_ptr<Subscription> MemberAt(std::int32_t position) const { return members_.Item(position); }
    std::shared_ptr<Subscription> MemberAt(std::string_view key) const { return members_.Item(key); }
    // Clears Errors and appends a member Add made: under the next key when members are keyed.
    void AppendNew(const std::shared_ptr<Subscription>& member);
    // 0x800403FD on a collection that is not the master, when the kind allows only the master.
    void RequireMaster() const;

private:
    xmlBldr& Builder();
    // Writes the member's request by its state; false when nothing was written.
    bool WriteRequest(Subscription& member, std::int32_t position);
    // The position of the member the answer is for; 0 for none.
    std::int32_t ReadAnswer(pugi::xml_node response);

    const SubscriptionKind& kind_;
    plimbex::KeyedCollection<std::shared_ptr<Subscription>> members_;
    bool isMaster_ = false;
    std::unique_ptr<xmlBldr> builder_;
    std::shared_ptr<pxErrors> errors_;
    std::int16_t keyCounter_ = 0;
};
