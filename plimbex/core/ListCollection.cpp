// The shared behaviour of the list collections. Replies are read by element and attribute
// names: what the accounting program chooses to include never shifts what is read.
#include "plimbex/core/ListCollection.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/DataExtensionDefinition.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxErrors.h"

#include <cstdlib>
#include <sstream>
#include <unordered_map>

namespace plimbex {

// Keeps a list of records in step with the accounting program: it queries them, holds them by key
// and position, and writes new and changed ones back. The kind's settings steer the steps where
// lists differ. A query fills the shared builder, sends the request, then either exports the reply
// to a database or turns its elements into members. A commit numbers its requests by member
// position, matches the answers by that number, then moves changed keys and saves extensions. The
// methods share the error list and the builder's last status, so a reply must be dealt with before
// the builder sends again.
ListCollection::ListCollection(const ListKind& kind)
    : kind_(kind), queryName_(kind.queryName), errors_(std::make_shared<pxErrors>()) {}

void ListCollection::IncludeDataExtensions(bool value) {
    // The check comes before the assignment, so if it throws, the setting stays as it was.
    modQBObjLib::RequireVersion(2);
    includeDataExtensions_ = value;
}

std::shared_ptr<pxListObject> ListCollection::Item(std::int32_t position) { return members_.Item(position); }
std::shared_ptr<pxListObject> ListCollection::Item(std::string_view key) { return members_.Item(key); }
// Positions start at 1, so 0 and negative numbers are answered with false instead of reaching the
// member store.
bool ListCollection::ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
bool ListCollection::ItemExists(std::string_view key) const { return members_.Exists(key); }

// Every member this class adds passes through here, so the key rules sit in one place. The key is
// worked out first, because the pointer is moved away when the member is stored.
void ListCollection::AddMember(std::shared_ptr<pxListObject> member) {
    std::string key = KeyOf(*member);
    // For kinds that allow it, a member with an empty key is stored without one. Several such
    // members can then be held side by side, but a look-up by key does not reach them.
    if (kind_.emptyKeyUnkeyed && key.empty()) {
        members_.Add(std::move(member));
        return;
    }
    // Kinds with a duplicate source raise their own error and leave the collection unchanged. For
    // the others, an equal key goes straight on to the member store, which is why QueryList
    // filters duplicates before calling.
    if (kind_.duplicateSource != nullptr && members_.Exists(key))
        throw ComError(comNumber(0x800403F9), kind_.duplicateSource,
                       std::string(kind_.duplicatePrefix) + member->FullName() + " is duplicated in the QuickBooks file.");
    members_.Add(std::move(member), key);
}

// Kinds with bare queries get the request element without a requestID; the others send the fixed
// number 1, as one query is sent at a time. The caller closes the element with queryName_.
void ListCollection::OpenQuery(xmlBldr& builder) const {
    if (kind_.bareQueries)
        builder.OpenAggregateOnly(queryName_);
    else
        builder.OpenAggregate(queryName_, "requestID", "1");
}

// Created on first use and then kept. It also carries the status of the last exchange, which
// CompleteQuery reads after the send, so callers clear it with NewClear before building a new
// request.
xmlBldr& ListCollection::Builder() {
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    return *builder_;
}

void ListCollection::CheckMaster() const {
    if (!isMaster_)
        throw ComError(comNumber(0x800403FD), kind_.className, "This operation is only permitted on the master collection");
}

void ListCollection::CheckNotMaster() const {
    if (isMaster_)
        throw ComError(comNumber(0x80040401), kind_.className, "This operation is not permitted on the master collection");
}

// A name set for the running query wins, then the kind's table name, and last its class name.
std::string ListCollection::ExportTable() const {
    if (!exportTable_.empty()) return exportTable_;
    return kind_.tableName != nullptr ? kind_.tableName : kind_.className;
}

// Runs a query with its export table named after the request: with queryName_ "CustomerQueryRq"
// the table becomes "Customer". A name without the "QueryRq" ending is used whole.
std::int32_t ListCollection::ExportingAsQueryBase(const std::function<std::int32_t()>& query) {
    // The guard empties the override on return and also when the query throws, so a later export
    // falls back to the kind's own table name.
    struct Restore {
        std::string& table;
        ~Restore() { table.clear(); }
    } restore{exportTable_};
    std::string_view base = queryName_;
    if (base.ends_with("QueryRq")) base.remove_suffix(std::string_view("QueryRq").size());
    exportTable_ = base;
    // The query must run inside this call, while the override is set, because Export asks for the
    // table name only when it writes.
    return query();
}

void ListCollection::Export(const pugi::xml_document& reply, const std::string& sMDBPath) {
    ExportToDatabase(FirstResponse(reply), sMDBPath, ExportTable(), kind_.className);
}

// The element's name picks the record type. Where MakeRecord has nothing for that name, a general
// record is set up from the kind's settings.
std::shared_ptr<pxListObject> ListCollection::NewMember(pugi::xml_node ret) {
    if (auto made = MakeRecord(ret.name())) return made;
    return std::make_shared<ListRecord>(kind_.className, kind_.objectType, kind_.recordListType, kind_.hierarchical);
}

pugi::xml_node ListCollection::FirstResponse(const pugi::xml_document& reply) { return FirstResponseElement(reply); }

// Turns the reply's elements into new records without adding them to the collection. The callers
// decide whether to add them, skip them or use an already held one.
std::vector<std::shared_ptr<pxListObject>> ListCollection::ReadResponse(const pugi::xml_document& reply, bool listLoad) {
    std::vector<std::shared_ptr<pxListObject>> read;
    for (pugi::xml_node ret : FirstResponse(reply).children()) {
        // Text and other non-element nodes are passed over, so they neither become records nor use
        // up a position.
        if (!isElement(ret)) continue;
        auto member = NewMember(ret);
        member->FromDom(ret);
        // The position is that of the record among those read, starting at 1: read is still empty
        // for the first, which gives 0 + 1. The hook runs after FromDom, so the record is already
        // filled.
        if (listLoad) Loaded(*member, static_cast<std::int32_t>(read.size()) + 1);
        read.push_back(std::move(member));
    }
    return read;
}

// Fetches one record by the given element and adds it to the members already held. A null result
// can mean an error (recorded in errors_), an empty answer or a finished export.
std::shared_ptr<pxListObject> ListCollection::QueryOne(std::string_view identifier, const std::string& value,
                                                       const std::string& sMDBPath) {
    xmlBldr& builder = Builder();
    ReplyDocument reply;
    if (kind_.bareQueries) {
        builder.NewClear();
        builder.OpenAggregateOnly(kind_.queryName);
        builder.CreateElement(identifier, value);
        // Bare kinds pass the extension setting on as it is; in the other branch the kind must
        // also allow extensions in look-ups.
        builder.AddDataExtTag(includeDataExtensions_, kind_.objectType);
        builder.EndAggregate(kind_.queryName);
        reply = builder.NewSendRequest();
    } else {
        reply = builder.QuerySingleExecute(kind_.queryName, value, identifier, 0, kind_.objectType, {},
                                           kind_.lookupDataExtensions && includeDataExtensions_);
    }
    if (builder.ErrNumber() != 0) {
        errors_->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return nullptr;
    }
    if (!sMDBPath.empty()) {
        Export(*reply, sMDBPath);
        return nullptr;
    }
    auto read = ReadResponse(*reply, false);
    if (read.empty()) return nullptr;
    auto& member = read.front();
    // The record may already be held under its key, for instance when it was sought by another
    // identifier. The held object is returned, so callers keep one shared instance and its unsaved
    // changes.
    if (const auto* held = members_.Find(KeyOf(*member))) return *held;
    AddMember(member);
    return member;
}

std::shared_ptr<pxListObject> ListCollection::GetByFullName(const std::string& sFullName) {
    return GetByFullName(sFullName, {});
}

// A held member is returned without a request, and then nothing is exported even if a path is
// given. An empty name also sends nothing and gives null.
std::shared_ptr<pxListObject> ListCollection::GetByFullName(const std::string& sFullName, const std::string& sMDBPath) {
    errors_->Clear();
    if (sFullName.empty()) return nullptr;
    if (const auto* held = members_.Find(sFullName)) return *held;
    return QueryOne("FullName", sFullName, sMDBPath);
}

std::shared_ptr<pxListObject> ListCollection::GetByListID(const std::string& sListID) { return GetByListID(sListID, {}); }

std::shared_ptr<pxListObject> ListCollection::GetByListID(const std::string& sListID, const std::string& sMDBPath) {
    errors_->Clear();
    if (sListID.empty()) return nullptr;
    // ListIDs are not the collection's keys, so held members are searched one by one before a
    // request is sent.
    if (auto held = HeldByListID(sListID)) return held;
    return QueryOne("ListID", sListID, sMDBPath);
}

// Replaces the members with the answer to a status query. They are cleared before sending, so
// after an error or an export the collection stays empty.
std::int32_t ListCollection::QueryList(std::int32_t MaxReturned, bool all, const std::function<void(xmlBldr&)>& extra,
                                       const std::string& sMDBPath) {
    errors_->Clear();
    members_.Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    OpenQuery(builder);
    // The order of these elements matters: qbXML expects them in schema order, with MaxReturned
    // before ActiveStatus. Zero or a negative limit leaves MaxReturned out, so no limit is sent.
    if (MaxReturned > 0) builder.CreateElement("MaxReturned", std::to_string(MaxReturned));
    builder.CreateElement("ActiveStatus", all ? "All" : "ActiveOnly");
    if (extra) extra(builder);
    builder.AddDataExtTag(includeDataExtensions_, kind_.objectType);
    builder.EndAggregate(queryName_);
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) {
        errors_->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return Count();
    }
    if (!sMDBPath.empty()) {
        Export(*reply, sMDBPath);
        return Count();
    }
    for (auto& member : ReadResponse(*reply)) {
        // Without a duplicate error of its own the list keeps the first of two equal keys.
        if (kind_.duplicateSource == nullptr && members_.Exists(KeyOf(*member))) continue;
        AddMember(std::move(member));
    }
    // Links are made after the loop, when parents and children are both in the collection whatever
    // order the reply listed them in.
    if (kind_.hierarchical) modQBObjLib::LinkChildren(*this);
    return Count();
}

std::int32_t ListCollection::GetActive(std::int32_t MaxReturned, const std::string& sMDBPath) {
    // These kinds take the status as the single value of their query; MaxReturned plays no part on
    // this route.
    if (kind_.singleValueStatus) return QueryActiveStatus("ActiveOnly", sMDBPath);
    return QueryList(MaxReturned, false, {}, sMDBPath);
}

std::int32_t ListCollection::GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) {
    if (kind_.singleValueStatus) return QueryActiveStatus("All", sMDBPath);
    return QueryList(MaxReturned, true, {}, sMDBPath);
}

// Goes on after a failing member instead of stopping; one failure is enough to make the result
// false.
bool ListCollection::Validate() {
    errors_->Clear();
    bool allValid = true;
    for (const auto& member : members_) {
        if (!member->Validate()) {
            allValid = false;
            errors_->Add(comNumber(0x800403F3), KeyOf(*member), kValidateFailed);
        }
    }
    return allValid;
}

// Compares the objects themselves, not their keys, so an equal record held as another object does
// not match. The result starts at 1, and 0 means not held.
std::int32_t ListCollection::IndexOf(const std::shared_ptr<pxListObject>& member) const {
    std::int32_t position = 0;
    for (const auto& held : members_) {
        ++position;
        if (held == member) return position;
    }
    return 0;
}

std::shared_ptr<pxListObject> ListCollection::AddObject(std::shared_ptr<pxListObject> object) {
    // A copy of the pointer is handed over, so object is still valid for the return. If AddMember
    // throws, the caller gets no object back.
    AddMember(object);
    return object;
}

// Writes at most one request for the object and returns whether it did. The number becomes the
// requestID by which ParseCommitResponse later finds the member, so it must be the member's
// position.
bool ListCollection::AddRequest(const std::shared_ptr<pxListObject>& object, xmlBldr& builder, bool asQueryRs,
                                std::int32_t requestID) {
    // Request numbers are 16-bit in the accounting program's interface.
    if (requestID < 1 || requestID > INT16_MAX) throw ComError(kOverflow, kind_.className, "Overflow");
    auto* base = dynamic_cast<pxBase*>(object.get());
    if (base == nullptr) modQBObjLib::RaiseObjectError(kind_.className, "Insert not supported");
    const auto number = static_cast<std::int16_t>(requestID);
    // The query-response form ignores the object's state, so unchanged objects are written as
    // well.
    if (asQueryRs) {
        builder.InsertQueryRs(*base, number);
        return true;
    }
    // CommitState decides here rather than the object's plain state, as a kind may count more than
    // the record itself. New objects become add requests, dirty ones modify requests, and clean
    // ones write nothing. A kind that refuses the operation raises an error.
    switch (CommitState(*object)) {
    case pwObjectStateNew:
        if (kind_.refusesNew) modQBObjLib::RaiseObjectError(kind_.className, "Insert not allowed");
        builder.InsertAddRq(*base, number);
        return true;
    case pwObjectStateClean:
        return false;
    case pwObjectStateDirty:
        if (!kind_.modifiesDirty) modQBObjLib::RaiseObjectError(kind_.className, kind_.dirtyRefusal);
        builder.InsertModRq(*base, number);
        return true;
    default:
        modQBObjLib::RaiseObjectError(kind_.className, "Unknown Object State");
    }
}

// Writes requests for the valid members and returns whether there was at least one. When a batch
// is passed, its sent list must already have a slot for each member.
bool ListCollection::WriteMembers(xmlBldr& builder, bool asQueryRs, CommitBatch* batch) {
    errors_->Clear();
    // Checked before anything is written, so an oversized collection fails at once and not at
    // member 32768 with a half-built request.
    if (Count() > INT16_MAX) throw ComError(kOverflow, kind_.className, "Overflow");
    // A member's validation may look its parent up through this very collection: that adds to the
    // members and clears the collection's errors. The batch is the members as they were, and the
    // failures it finds are kept aside until every member is written.
    const std::vector<std::shared_ptr<pxListObject>> members(members_.begin(), members_.end());
    std::vector<std::string> invalidKeys;
    bool written = false;
    std::int32_t position = 0;
    for (const auto& member : members) {
        // Counted before validation, so skipped members use up a number too. With three members of
        // which the second is clean, the requests carry 1 and 3, and slot 1 of the batch stays
        // empty.
        ++position;
        if (!member->Validate()) {
            invalidKeys.push_back(KeyOf(*member));
            continue;
        }
        if (!AddRequest(member, builder, asQueryRs, position)) continue;
        // Called once, after the first request, with the most that can still follow: if member 3
        // of 10 is the first written, that is 7. Clean or invalid members may make the real number
        // smaller.
        if (!written) builder.ExpectRequests(static_cast<std::int32_t>(members.size()) - position);
        written = true;
        if (batch != nullptr) batch->sent[static_cast<std::size_t>(position - 1)] = member;
    }
    // Drops what look-ups during validation left behind, then reports the failures kept aside.
    errors_->Clear();
    for (const auto& key : invalidKeys) errors_->Add(comNumber(0x800403F3), key, kValidateFailed);
    return written;
}

bool ListCollection::AddRequests(xmlBldr& builder, bool asQueryRs) { return WriteMembers(builder, asQueryRs, nullptr); }

// Returns either the shared builder or a fresh one stored in own. The caller must keep own alive
// as long as it uses the reference.
xmlBldr& ListCollection::StartCommit(std::unique_ptr<xmlBldr>& own) {
    CheckMaster();
    errors_->Clear();
    if (kind_.ownCommitBuilder) own = std::make_unique<xmlBldr>();
    xmlBldr& builder = own ? *own : Builder();
    builder.NewClear();
    return builder;
}

std::int32_t ListCollection::Commit() {
    std::unique_ptr<xmlBldr> own;
    xmlBldr& builder = StartCommit(own);
    CommitBatch batch;
    batch.sent.resize(static_cast<std::size_t>(Count()));
    const bool sending = WriteMembers(builder, false, &batch);
    // With nothing to send the commit is still finished, so validation failures are reported and
    // extensions of unchanged members are saved.
    return sending ? SendCommit(builder, batch) : FinishCommit(nullptr, nullptr);
}

std::int32_t ListCollection::Commit(const std::shared_ptr<pxListObject>& Member) {
    // A null member means the whole collection.
    if (!Member) return Commit();
    std::unique_ptr<xmlBldr> own;
    xmlBldr& builder = StartCommit(own);
    CommitBatch batch;
    batch.sent.resize(static_cast<std::size_t>(Count()));
    bool sending = false;
    // Validation comes before the position is looked up, because it may change the collection. The
    // first check that fails decides the error, and nothing is sent.
    if (!Member->Validate()) {
        errors_->Clear();
        errors_->Add(comNumber(0x800403F3), KeyOf(*Member), kValidateFailed);
    } else if (std::int32_t position = IndexOf(Member); position < 1) {
        errors_->Clear();
        errors_->Add(comNumber(0x800403FE), kind_.className, "The specified object is not a member of the collection");
    } else if (AddRequest(Member, builder, false, position)) {
        errors_->Clear();
        // Sized again because validation may have added members since the first sizing. The slot
        // must exist before the member is put at position - 1.
        batch.sent.resize(static_cast<std::size_t>(Count()));
        batch.sent[static_cast<std::size_t>(position - 1)] = Member;
        sending = true;
    }
    if (sending) {
        // Limits the later saving of extensions to this one member.
        batch.only = Member;
        return SendCommit(builder, batch);
    }
    return FinishCommit(nullptr, Member);
}

// Sends the written requests and settles each sent member: answered ones in ParseCommitResponse,
// the rest in the loop after it. Keys are moved once all answers are read.
std::int32_t ListCollection::SendCommit(xmlBldr& builder, CommitBatch& batch) {
    auto reply = builder.NewSendRequest();
    batch.answered.assign(batch.sent.size(), false);
    // In pugixml a missing child gives an empty node, so a reply without this path simply yields
    // no answers and the sent members count as unanswered.
    for (pugi::xml_node response : reply->child("QBXML").child("QBXMLMsgsRs").children()) {
        if (!isElement(response)) continue;
        ParseCommitResponse(response, batch);
    }
    for (std::size_t i = 0; i < batch.sent.size(); ++i) {
        // Empty slots belong to members for which no request was written; they are not owed an
        // answer.
        if (!batch.sent[i] || batch.answered[i]) continue;
        // No readable answer for this member: the reply's own status says why.
        std::int32_t number = builder.ErrNumber() != 0 ? builder.ErrNumber() : ReplyStatusUnreadable;
        std::string message = builder.ErrMsg().empty() ? "The reply holds no response for this object." : builder.ErrMsg();
        batch.sent[i]->Errors()->Add(number, ResponseField(), message);
        errors_->Add(comNumber(0x800403FA), KeyOf(*batch.sent[i]), kCommitFailed);
    }
    // Keys move before the follow-up work. If a key is already taken this throws, and neither
    // CommitAnswered nor the saving of extensions is reached.
    Rekey(batch);
    if (!batch.succeeded.empty()) CommitAnswered(batch.succeeded);
    // Answers are matched by requestID, so a first answer to another request than the first is
    // no failure of the exchange; a member left unanswered is already an error above.
    const bool answeredInOtherOrder = builder.ErrNumber() == ReplyForOtherRequest;
    return FinishCommit(answeredInOtherOrder ? nullptr : &builder, batch.only);
}

// Moves members whose key changed on commit to their new key. The collection still holds them
// under the old key until this runs.
void ListCollection::Rekey(CommitBatch& batch) {
    if (batch.rekeyed.empty()) return;
    // The places are found in one pass, and the keyed collection moves them all in one more:
    // a batch of thousands stays linear.
    std::unordered_map<const pxListObject*, std::size_t> place;
    place.reserve(static_cast<std::size_t>(Count()));
    std::size_t at = 0;
    // Places count from 0 here, unlike the request numbers, which start at 1.
    for (const auto& member : members_) place.emplace(member.get(), at++);
    std::vector<std::pair<std::size_t, std::string>> moves;
    moves.reserve(batch.rekeyed.size());
    for (const auto& [member, key] : batch.rekeyed) {
        auto found = place.find(member.get());
        // A member removed meanwhile (by a look-up during the commit) has no key to move.
        if (found != place.end()) moves.emplace_back(found->second, key);
    }
    // Returns how many moves were made, so moves[made] is the first one refused: with three moves
    // and a result of 1, the error names the key of the second.
    const std::size_t made = members_.MoveToEnd(moves);
    if (made < moves.size())
        // The full name is held already: that member keeps its pending key, the commit ends here.
        throw ComError(comNumber(0x800403F9), kind_.duplicateSource ? kind_.duplicateSource : kind_.className,
                       std::string(kind_.duplicatePrefix) + moves[made].second + " is duplicated in the QuickBooks file.");
}

// Ends a commit and returns the number of errors. In error mode it throws instead, and extensions
// are then not saved.
std::int32_t ListCollection::FinishCommit(const xmlBldr* sentWith, const std::shared_ptr<pxListObject>& only) {
    if (session().errorMode) {
        // The collection's own errors come before the exchange status, as they send the caller to
        // the objects concerned.
        if (errors_->Count() > 0)
            throw ComError(comNumber(0x800403FF), kind_.className,
                           "Error(s) occurred during commit.  Check each object's Errors for details.");
        // Only this commit's own exchange: a commit that sent nothing raises no earlier status.
        if (sentWith != nullptr && sentWith->ErrNumber() != 0)
            throw ComError(sentWith->ErrNumber(), kind_.className, sentWith->ErrMsg());
    }
    if (session().qbXMLVersionNumber >= qbVersion(2)) {
        if (only) {
            // Without a ListID the record has no entry in the company file to attach extensions
            // to, so it is passed over.
            if (!only->ListID().empty()) SaveExtensions(*only);
        } else {
            // The loop walks a copy, so it stays valid if the collection changes while extensions
            // are being saved.
            const std::vector<std::shared_ptr<pxListObject>> members(members_.begin(), members_.end());
            for (const auto& member : members)
                if (!member->ListID().empty()) SaveExtensions(*member);
        }
    }
    return errors_->Count();
}

// Settles one answer: it finds the member by requestID, then either refreshes it from the returned
// record or records the refusal on both the member and the collection.
void ListCollection::ParseCommitResponse(pugi::xml_node response, CommitBatch& batch) {
    constexpr std::string_view kMarker = "QuickBooks error message: ";
    const std::string id = response.attribute("requestID").value();
    char* end = nullptr;
    long position = std::strtol(id.c_str(), &end, 10);
    // The whole text must be a number: for "3x" parsing stops at the x and the answer is refused.
    // The number must also lie within the batch and point to a slot that was really sent.
    if (id.empty() || *end != '\0' || position < 1 || position > static_cast<long>(batch.sent.size()) ||
        !batch.sent[static_cast<std::size_t>(position - 1)]) {
        errors_->Add(ReplyStatusUnreadable, ResponseField(),
                     "The reply answers a request that was not sent (requestID \"" + id + "\").");
        return;
    }
    const auto at = static_cast<std::size_t>(position - 1);
    if (batch.answered[at]) {
        errors_->Add(ReplyStatusUnreadable, ResponseField(),
                     "The reply answers request " + id + " more than once; the first answer counts.");
        return;
    }
    // Set before the status is looked at, so a refused member is not reported a second time as
    // unanswered.
    batch.answered[at] = true;
    auto& member = batch.sent[at];
    const std::string code = response.attribute("statusCode").value();
    std::string message = response.attribute("statusMessage").value();
    // Cuts the text up to and including the marker: "Failed. QuickBooks error message: Name in
    // use" becomes "Name in use". Without the marker the message stays whole.
    if (kind_.stripMessageMarker)
        if (auto marker = message.find(kMarker); marker != std::string::npos) message.erase(0, marker + kMarker.size());
    pugi::xml_node ret = response.find_child(isElement);
    // Success needs status 0 or 1 and a returned record. A good status without a record goes on to
    // the error branches, since there is nothing to refresh the member from.
    if ((code == "0" || code == "1") && ret) {
        // State and key are read before FromDom, which fills the object from the reply and may
        // change both.
        const bool wasNew = member->ObjectState() == pwObjectStateNew;
        const std::string oldKey = KeyOf(*member);
        member->FromDom(ret);
        // The change is only noted here; Rekey applies it after the last answer. Members that were
        // not new keep the key they are held under.
        if (kind_.rekeyNew && wasNew && KeyOf(*member) != oldKey) batch.rekeyed.emplace_back(member, KeyOf(*member));
        batch.succeeded.push_back(member);
        Committed(member);
        return;
    }
    // Two status codes get a fixed text, the second only where the kind supplies one. Other
    // refusals carry the program's own message.
    if (code == "3100")
        member->Errors()->Add(comNumber(0x800403F9), "Name", "Name specified already exists on file");
    else if (code == "3180" && kind_.status3180 != nullptr)
        member->Errors()->Add(comNumber(0x80040400), "QuickBooks", kind_.status3180);
    else
        member->Errors()->Add(comNumber(0x800403E9), ResponseField(), message);
    // The member's error gives the reason; this one tells the caller which member to look at.
    errors_->Add(comNumber(0x800403FA), KeyOf(*member), kCommitFailed);
}

std::shared_ptr<pxListObject> ListCollection::HeldByListID(const std::string& ListID) const {
    for (const auto& member : members_)
        if (member->ListID() == ListID) return member;
    return nullptr;
}

// Judges the last exchange by the shared builder's status, so it must follow the send directly,
// before the builder is used for something else.
std::int32_t ListCollection::CompleteQuery(const pugi::xml_document& reply, const std::string& sMDBPath,
                                          bool acceptPartial) {
    xmlBldr& builder = Builder();
    // Status 3260 counts as a partial answer only if the kind and the caller accept it and at
    // least one record came back. Otherwise it is handled as an ordinary error below.
    if (kind_.partialAnswer3260 && acceptPartial && builder.ErrNumber() == 3260 &&
        FirstResponse(reply).find_child(isElement)) {
        if (sMDBPath.empty())
            LoadReply(reply);
        else
            Export(reply, sMDBPath);
        // The partial result is kept, yet the error is still added so that the caller can tell it
        // is incomplete.
        errors_->Add(3260, "",
                     "Insufficient permissions to fully perform requested operation. Only Customer and OtherNames returned.");
        return Count();
    }
    if (builder.ErrNumber() != 0) {
        errors_->Add(builder.ErrNumber(), "", builder.ErrMsg());
        // Members are not touched on this path: a caller that did not clear them beforehand gets
        // the count of the earlier ones.
        return Count();
    }
    if (!sMDBPath.empty()) {
        Export(reply, sMDBPath);
        return Count();
    }
    LoadReply(reply);
    return Count();
}

// Replaces the members with the reply's records. Equal keys are subject to AddMember's rules, as
// nothing is skipped here.
void ListCollection::LoadReply(const pugi::xml_document& reply) {
    members_.Clear();
    for (auto& member : ReadResponse(reply)) AddMember(std::move(member));
    if (kind_.hierarchical) modQBObjLib::LinkChildren(*this);
}

std::int32_t ListCollection::QueryActiveStatus(std::string_view status, const std::string& sMDBPath) {
    // Cleared before the request, so a failed or exported query leaves the collection empty.
    members_.Clear();
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    auto reply = builder.QuerySingleExecute(queryName_, status, "ActiveStatus", 0, kind_.objectType, {},
                                            kind_.statusDataExtensions && includeDataExtensions_);
    return CompleteQuery(*reply, sMDBPath);
}

std::int32_t ListCollection::QueryFullTable(const std::string& sMDBPath) {
    members_.Clear();
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    auto reply = builder.QueryFullTableExecute(queryName_, 0);
    return CompleteQuery(*reply, sMDBPath);
}

// Unlike the status queries, this does not clear the members first; they are replaced only when a
// reply is loaded. After an error or an export the earlier ones remain.
std::int32_t ListCollection::QueryFiltered(const std::function<void(xmlBldr&)>& filter, std::int32_t MaxReturned,
                                           const std::string& sMDBPath) {
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(queryName_);
    if (MaxReturned > 0) builder.CreateElement("MaxReturned", std::to_string(MaxReturned));
    // The filter must be callable, since it is run without a check. What it writes lands after
    // MaxReturned and inside the request element.
    filter(builder);
    builder.EndAggregate(queryName_);
    auto reply = builder.NewSendRequest();
    return CompleteQuery(*reply, sMDBPath);
}

std::int32_t ListCollection::NameRangeQuery(const std::string& FromName, const std::string& ToName,
                                            std::int32_t MaxReturned, const std::function<void(xmlBldr&)>& extra,
                                            const std::string& sMDBPath) {
    // Capturing by reference is sound because QueryFiltered runs the function before it returns.
    return QueryFiltered(
        [&](xmlBldr& b) {
            b.OpenAggregateOnly("NameRangeFilter");
            b.CreateElement("FromName", FromName);
            b.CreateElement("ToName", ToName);
            b.EndAggregate("NameRangeFilter");
            if (extra) extra(b);
            if (kind_.nameFilterDataExtensions) b.AddDataExtTag(includeDataExtensions_, kind_.objectType);
        },
        MaxReturned, sMDBPath);
}

std::int32_t ListCollection::NameMatchQuery(const std::string& MatchString, qbEnumMatchType MatchType,
                                            std::int32_t MaxReturned, const std::function<void(xmlBldr&)>& extra,
                                            const std::string& sMDBPath) {
    errors_->Clear();
    // Translated before the builder is touched, so a failure here does not leave a half-written
    // request.
    const std::string criterion = modQBObjLib::EnumXMLTag(MatchType, pweMatchType);
    return QueryFiltered(
        [&](xmlBldr& b) {
            b.OpenAggregateOnly("NameFilter");
            b.CreateElement("MatchCriterion", criterion);
            b.CreateElement("Name", MatchString);
            b.EndAggregate("NameFilter");
            if (extra) extra(b);
            if (kind_.nameFilterDataExtensions) b.AddDataExtTag(includeDataExtensions_, kind_.objectType);
        },
        MaxReturned, sMDBPath);
}

std::int32_t ListCollection::GetByNameRange(const std::string& FromName, const std::string& ToName,
                                            std::int32_t MaxReturned, const std::string& sMDBPath) {
    return NameRangeQuery(FromName, ToName, MaxReturned, {}, sMDBPath);
}

std::int32_t ListCollection::GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                            std::int32_t MaxReturned, const std::string& sMDBPath) {
    return NameMatchQuery(MatchString, MatchType, MaxReturned, {}, sMDBPath);
}

// Sends exactly the children the caller writes, followed by the extension tag, with no limit or
// status added. The function must be callable.
std::int32_t ListCollection::QueryBare(const std::function<void(xmlBldr&)>& children, const std::string& sMDBPath) {
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(queryName_);
    children(builder);
    builder.AddDataExtTag(includeDataExtensions_, kind_.objectType);
    builder.EndAggregate(queryName_);
    auto reply = builder.NewSendRequest();
    return CompleteQuery(*reply, sMDBPath);
}

// Combines a record's state with that of its address. A state other than clean wins; a clean
// record with a dirty address counts as dirty, while a new address leaves it clean.
pwEnumObjectState ListCollection::WithAddress(pwEnumObjectState own, pwEnumObjectState address) const {
    if (own != pwObjectStateClean) return own;
    switch (address) {
    case pwObjectStateDirty:
        return pwObjectStateDirty;
    case pwObjectStateNew:
    case pwObjectStateClean:
        return own;
    default:
        modQBObjLib::RaiseObjectError(kind_.className, "Unknown Child Object State");
    }
}

std::int32_t ListCollection::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                           std::int32_t MaxReturned, const std::string& sMDBPath) {
    return QueryFiltered(
        [&](xmlBldr& b) {
            // For kinds that need it, the status comes first and asks for inactive records too,
            // which a date span would otherwise not state.
            if (kind_.dateSpanActiveStatus) b.CreateElement("ActiveStatus", "All");
            b.CreateElement("FromModifiedDate", ModConvertDtypes::DateTimeToStr(FromDate));
            b.CreateElement("ToModifiedDate", ModConvertDtypes::DateTimeToStr(ToDate));
            if (kind_.dateSpanDataExtensions) b.AddDataExtTag(includeDataExtensions_, kind_.objectType);
        },
        MaxReturned, sMDBPath);
}

// Asks for several records in one request, with one element per value. The caller names the object
// type for extensions, which may differ from the kind's own.
std::int32_t ListCollection::QueryMany(std::string_view element, const std::vector<std::string>& values,
                                      const std::function<void(xmlBldr&)>& extra, std::int32_t dataExtObjectType,
                                      const std::string& sMDBPath, std::string* sXmlRet) {
    // When the raw reply is wanted, errors_ and the members stay as they are, and the result is
    // the number of members held, not of records in the reply.
    if (sXmlRet == nullptr) errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(queryName_);
    for (const auto& value : values) builder.CreateElement(element, value);
    if (extra) extra(builder);
    builder.AddDataExtTag(includeDataExtensions_, dataExtObjectType);
    builder.EndAggregate(queryName_);
    auto reply = builder.NewSendRequest();
    // Partial answers are not accepted here, so status 3260 is reported as an error and no records
    // are loaded.
    if (sXmlRet == nullptr) return CompleteQuery(*reply, sMDBPath, false);
    // The raw reply only; it may carry card numbers and SSNs, so it is handed over, never logged.
    std::ostringstream text;
    reply->save(text, "", pugi::format_raw);
    *sXmlRet = text.str();
    return Count();
}

void ListCollection::WriteBalanceFilter(xmlBldr& builder, qbEnumOperator BalanceFilter, qv::Currency Balance) {
    // Zero means no balance filter: nothing is written, and Balance is ignored.
    if (BalanceFilter == 0) return;
    const std::string op = modQBObjLib::EnumXMLTag(BalanceFilter, pweOperator);
    builder.OpenAggregateOnly("TotalBalanceFilter");
    builder.CreateElement("Operator", op);
    builder.CreateElement("Amount", ModConvertDtypes::CurToAmount(Balance));
    builder.EndAggregate("TotalBalanceFilter");
}

// Worked out on the first call and kept, so definitions added later do not appear in this
// collection's list.
std::vector<std::string> ListCollection::CustomFieldNamesOfKind() {
    if (customFieldNamesBuilt_) return customFieldNames_;
    customFieldNamesBuilt_ = true;
    // Every definition assigned to the kind is named: a company may define more than seven.
    if (session().company)
        for (const auto& definition : *session().company->CustomFields()) {
            auto assigned = definition->AssignedTos();
            for (std::int32_t i = 1; i <= assigned->Count(); ++i)
                if (assigned->Item(i) == kind_.objectType) {
                    // Stops at the first match, so a definition assigned to the kind twice is
                    // still named once.
                    customFieldNames_.push_back(definition->Name());
                    break;
                }
        }
    return customFieldNames_;
}

std::int32_t ListCollection::Delete(const std::string& ListID, bool bRemove) {
    return DeleteAs(ListID, kind_.objectType, bRemove);
}

std::int32_t ListCollection::DeleteAs(const std::string& ListID, pwEnumListObjectType objectType, bool bRemove) {
    // An empty ListID names no entry: nothing is sent rather than a request the accounting
    // program would have to interpret.
    if (ListID.empty())
        throw ComError(kInvalidProcedureCall, kind_.className, "Invalid procedure call or argument: no ListID to delete");
    // Looked up before the request, so that the object to remove is settled while the entry still
    // exists.
    const auto found = FindForDelete(ListID);
    // A builder of its own leaves the shared one, with its request and last status, undisturbed.
    xmlBldr builder;
    builder.NewClear();
    builder.OpenAggregate("ListDelRq", "requestID", "1");
    // Without blanks: the service item's description is "Item Service", its type "ItemService".
    builder.CreateElement("ListDelType", modQBObjLib::RemoveSpaces(modQBObjLib::EnumDescription(objectType, pweObjectType)));
    builder.CreateElement("ListID", ListID);
    builder.EndAggregate("ListDelRq");
    builder.NewSendRequest();
    // A refused deletion throws before the removal below, so the member stays in the collection as
    // long as its entry is still in the company file.
    if (builder.ErrNumber() != 0) throw ComError(comNumber(0x80040402), kind_.className, builder.ErrMsg());
    // The very member found leaves, whatever its key (to-dos have none).
    if (bRemove && found)
        if (std::int32_t position = IndexOf(found); position > 0) members_.Remove(position);
    return 0;
}

}  // namespace plimbex
