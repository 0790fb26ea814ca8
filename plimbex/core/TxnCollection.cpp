// The shared behaviour of the transaction collections. Replies are read by element and attribute
// names, and a commit's answer finds its member by its requestID, never by a scan.
#include "plimbex/core/TxnCollection.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/CommitAnswers.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace plimbex {
namespace {

constexpr std::int32_t kSubscriptOutOfRange = 9;
constexpr std::int32_t kTypeMismatch = 13;
constexpr const char* kEmptyArray = "Empty array passed to GetBy... call";
constexpr const char* kOneName = "If WithChildren is specified only one name is allowed";

// The session switched to the numbering session for one request, restored on every path.
class NumberingSwitch {
public:
    NumberingSwitch() : state_(session()) {
        processor_ = state_.processor;
        ticket_ = state_.ticket;
        number_ = state_.qbXMLVersionNumber;
        text_ = state_.qbXMLVersion;
        const bool numeric = !text_.empty() && std::isdigit(static_cast<unsigned char>(text_[0])) != 0;
        state_.processor = state_.auxProcessor;
        state_.ticket = state_.auxTicket;
        state_.qbXMLVersionNumber = qbVersion(2, 1);
        state_.qbXMLVersion = numeric ? "2.1" : text_.substr(0, 2) + "2.0";
    }
    ~NumberingSwitch() {
        state_.processor = std::move(processor_);
        state_.ticket = std::move(ticket_);
        state_.qbXMLVersionNumber = number_;
        state_.qbXMLVersion = std::move(text_);
    }
    NumberingSwitch(const NumberingSwitch&) = delete;
    NumberingSwitch& operator=(const NumberingSwitch&) = delete;

private:
    SessionState& state_;
    std::shared_ptr<RequestProcessor> processor_;
    std::string ticket_;
    qv::Currency number_;
    std::string text_;
};

std::string anyToText(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
    if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const auto* l = std::any_cast<std::int64_t>(&value)) return std::to_string(*l);
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (const auto* d = std::any_cast<double>(&value)) {
        std::ostringstream text;
        text << *d;
        return text.str();
    }
    throw ComError(kTypeMismatch, "Plimbex", "Type mismatch");
}

}  // namespace

struct TxnCollection::QueryArgs {
    QueryId query;
    std::function<void(xmlBldr&)> filter;  // the elements after MaxReturned and before PaidStatus
    std::int32_t maxReturned = 0;
    std::optional<qbEnumPaidStatus> paidStatus;  // for the queries that have the parameter
    bool includeLineItems = true;
    std::string sMDBPath;
    bool dataExtensions = true;
    bool linkedTxns = true;  // the flag's IncludeLinkedTxns may be written
};

TxnCollection::TxnCollection(const TxnKind& kind) : kind_(kind), errors_(std::make_shared<pxErrors>()) {}

TxnCollection::TxnCollection(std::string className)
    : kind_{}, ownClassName_(std::move(className)), errors_(std::make_shared<pxErrors>()) {
    kind_.className = ownClassName_.c_str();
}

TxnCollection::~TxnCollection() = default;

xmlBldr& TxnCollection::Builder() {
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    return *builder_;
}

void TxnCollection::CheckMaster() const {
    if (!isMaster_)
        throw ComError(comNumber(0x800403FD), kind_.className, "This operation is only permitted on the master collection");
}

void TxnCollection::IncludeDataExtensions(bool value) {
    modQBObjLib::RequireVersion(2);
    includeDataExtensions_ = value;
}

void TxnCollection::IncludeLinkedTxns(bool value) {
    if (kind_.linkedTxns == LinkedTxns::Gated20) modQBObjLib::RequireVersion(2);
    if (kind_.linkedTxns == LinkedTxns::Gated30) modQBObjLib::RequireVersion(3);
    includeLinkedTxns_ = value;
}

bool TxnCollection::LinkedTxnsWritten() const {
    if (!includeLinkedTxns_ || kind_.linkedTxns == LinkedTxns::None) return false;
    return kind_.linkedTxns != LinkedTxns::WrittenFrom30 || session().qbXMLVersionNumber >= qbVersion(3);
}

std::int32_t TxnCollection::AddMember(std::shared_ptr<pxTxnEntity> member) {
    // A member without a key (one fetched by TxnID) is held by position: an empty key would
    // make the second such member a duplicate.
    const std::string key = member->CollectionKey();
    if (key.empty())
        members_.Add(std::move(member));
    else
        members_.Add(std::move(member), key);
    return Count();
}

bool TxnCollection::TxnIdExists(const std::string& TxnId) const {
    for (const auto& member : members_)
        if (member->TxnId() == TxnId) return true;
    return false;
}

std::int32_t TxnCollection::IndexOfMember(const pxTxnEntity& member) const {
    std::int32_t position = 0;
    for (const auto& held : members_) {
        ++position;
        if (held.get() == &member) return position;
    }
    return 0;
}

std::shared_ptr<pxTxnEntity> TxnCollection::StartAdd() {
    errors_->Clear();
    RequireKind();
    auto entity = kind_.make();
    CheckMaster();
    return entity;
}

void TxnCollection::AppendAdded(std::shared_ptr<pxTxnEntity> member, bool keyed) {
    if (keyed)
        AddMember(std::move(member));
    else
        members_.Add(std::move(member));
}

// Queries ------------------------------------------------------------------------------------

void TxnCollection::ExportToDatabase(pugi::xml_node response, const std::string& sMDBPath, const std::string& table) {
    const std::string kindTable = kind_.tableName != nullptr ? kind_.tableName : kind_.className;
    plimbex::ExportToDatabase(response, sMDBPath, table.empty() ? kindTable : table, kind_.className);
}

void TxnCollection::RequireKind() const {
    // The core's stand-ins have no entity class to read or make.
    if (kind_.make == nullptr || kind_.queryName == nullptr)
        throw ComError(kInvalidProcedureCall, kind_.className,
                       "Invalid procedure call or argument: this collection is not available in this library");
}

void TxnCollection::LoadFromResponse(pugi::xml_node response) {
    RequireKind();
    members_.Clear();
    for (pugi::xml_node ret : response.children()) {
        if (!isElement(ret)) continue;
        auto member = kind_.make();
        member->LoadFromDom(ret);
        switch (kind_.loadedKey) {
        case MemberKey::TxnId:
            // A reply naming one TxnID twice keeps the first record under it; a kind whose records
            // may share a TxnID (lines of one payment) holds the later ones by position.
            if (members_.Exists(member->TxnId())) {
                if (kind_.keepsRepeatedKeys) members_.Add(member);
                continue;
            }
            members_.Add(member, member->TxnId());
            break;
        case MemberKey::CollectionKey:
            if (!member->CollectionKey().empty() && members_.Exists(member->CollectionKey())) continue;
            AddMember(member);
            break;
        case MemberKey::None:
            members_.Add(member);
            break;
        }
    }
}

void TxnCollection::WriteQueryTail(xmlBldr& builder, const QueryArgs& args) {
    static constexpr TailOrder kFamily{Tail::PaidStatus, Tail::LineItems, Tail::Own, Tail::Owners};
    const TailOrder& order = kind_.tails ? (*kind_.tails)[static_cast<std::size_t>(args.query)] : kFamily;
    for (Tail element : order) {
        switch (element) {
        case Tail::PaidStatus:
            if (args.paidStatus && kind_.paidStatus && *args.paidStatus != qbPaidStatusAll)
                builder.CreateElement("PaidStatus", modQBObjLib::EnumXMLTag(*args.paidStatus, pwePaidStatus));
            break;
        case Tail::LineItems:
            if (kind_.lineItems && args.includeLineItems) builder.CreateElement("IncludeLineItems", "true");
            break;
        case Tail::Own:
            if (args.linkedTxns && LinkedTxnsWritten()) builder.CreateElement("IncludeLinkedTxns", "true");
            WriteOwnQueryElements(builder);
            break;
        case Tail::Owners:
            if (kind_.dataExtensions && args.dataExtensions)
                builder.AddDataExtTag(includeDataExtensions_, kind_.objectType);
            break;
        case Tail::End: return;
        }
    }
}

std::int32_t TxnCollection::RunQuery(const QueryArgs& args) {
    RequireKind();
    // Table look-ups first: a code outside its table raises before anything is written.
    if (args.paidStatus && kind_.paidStatus && *args.paidStatus != qbPaidStatusAll)
        (void)modQBObjLib::EnumXMLTag(*args.paidStatus, pwePaidStatus);
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(kind_.queryName);
    if (args.maxReturned != 0) builder.CreateElement("MaxReturned", std::to_string(args.maxReturned));
    if (args.filter) args.filter(builder);
    WriteQueryTail(builder, args);
    builder.EndAggregate(kind_.queryName);
    return TakeQueryReply(builder, builder.NewSendRequest(), args.sMDBPath);
}

std::int32_t TxnCollection::TakeQueryReply(xmlBldr& builder, const std::shared_ptr<pugi::xml_document>& reply,
                                           const std::string& sMDBPath) {
    if (builder.ErrNumber() != 0) {
        // A refusal is told, not read as "no records".
        errors_->Add(builder.ErrNumber(), "", builder.ErrMsg());
        members_.Clear();
        return Count();
    }
    if (!sMDBPath.empty()) {
        ExportToDatabase(FirstResponseElement(*reply), sMDBPath);
        return Count();
    }
    LoadFromResponse(FirstResponseElement(*reply));
    return Count();
}

std::int32_t TxnCollection::Query(const std::function<void(xmlBldr&)>& filter, bool IncludeLineItems,
                                  std::int32_t MaxReturned, const std::string& sMDBPath) {
    errors_->Clear();
    return RunQuery({QueryId::All, filter, MaxReturned, std::nullopt, IncludeLineItems, sMDBPath});
}

std::int32_t TxnCollection::GetByDateMacro(qbEnumDateMacro DateMacro, bool IncludeLineItems, std::int32_t MaxReturned,
                                           qbEnumPaidStatus PaidStatus, const std::string& sMDBPath,
                                           const std::string& Entity, bool WithChildren) {
    errors_->Clear();
    return RunQuery({QueryId::DateMacro, [&](xmlBldr& b) {
        b.InsertDateFilter("Txn", ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), DateMacro);
        if (!Entity.empty()) b.InsertEntityFilter({Entity}, WithChildren);
    }, MaxReturned, PaidStatus, IncludeLineItems, sMDBPath, true, kind_.filteredLinkedTxns});
}

std::int32_t TxnCollection::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                          bool UseModifiedDate, bool IncludeLineItems, std::int32_t MaxReturned,
                                          qbEnumPaidStatus PaidStatus, const std::string& sMDBPath,
                                          const std::string& Entity, bool WithChildren) {
    errors_->Clear();
    return RunQuery({QueryId::DateSpan, [&](xmlBldr& b) {
        b.InsertDateFilter(UseModifiedDate ? "Modified" : "Txn", FromDate, ToDate, 0);
        if (!Entity.empty()) b.InsertEntityFilter({Entity}, WithChildren);
    }, MaxReturned, PaidStatus, IncludeLineItems, sMDBPath, true, kind_.filteredLinkedTxns});
}

std::int32_t TxnCollection::RejectList(std::int32_t number, const std::string& field, const char* text) {
    errors_->Add(number, field, text);
    return number;
}

std::int32_t TxnCollection::ByNames(const std::optional<std::vector<std::string>>& names, bool WithChildren,
                                    bool accounts, bool IncludeLineItems, std::int32_t MaxReturned,
                                    qbEnumPaidStatus PaidStatus, const std::string& sMDBPath) {
    errors_->Clear();
    members_.Clear();
    if (!names) return RejectList(comNumber(0x800403FB), accounts ? "GetByAccount" : "GetByEntity", kEmptyArray);
    if (WithChildren && names->size() != 1) return RejectList(comNumber(0x80040640), kind_.className, kOneName);
    auto filter = [&](xmlBldr& b) {
        if (accounts)
            b.InsertAccountFilter(*names, WithChildren);
        else
            b.InsertEntityFilter(*names, WithChildren);
    };
    return RunQuery({accounts ? QueryId::Account : QueryId::Entity, filter, kind_.namesMaxReturned ? MaxReturned : 0,
                     PaidStatus, IncludeLineItems, sMDBPath, true, kind_.filteredLinkedTxns});
}

std::int32_t TxnCollection::GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                                        bool IncludeLineItems, std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                                        const std::string& sMDBPath) {
    return ByNames(EntityList, WithChildren, false, IncludeLineItems, MaxReturned, PaidStatus, sMDBPath);
}

std::int32_t TxnCollection::GetByEntityV(const std::any& EntityList, bool WithChildren, bool IncludeLineItems,
                                         std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                                         const std::string& sMDBPath) {
    if (!EntityList.has_value()) return RejectList(comNumber(0x800403FB), "GetByEntity", kEmptyArray);
    std::vector<std::string> names;
    if (const auto* values = std::any_cast<std::vector<std::any>>(&EntityList)) {
        names.reserve(values->size());
        for (const auto& value : *values) names.push_back(anyToText(value));
    } else if (const auto* texts = std::any_cast<std::vector<std::string>>(&EntityList)) {
        names = *texts;
    } else {
        throw ComError(kTypeMismatch, "Plimbex", "Type mismatch");
    }
    return GetByEntity(names, WithChildren, IncludeLineItems, MaxReturned, PaidStatus, sMDBPath);
}

std::int32_t TxnCollection::GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                                         bool IncludeLineItems, std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                                         const std::string& sMDBPath) {
    return ByNames(AccountList, WithChildren, true, IncludeLineItems, MaxReturned, PaidStatus, sMDBPath);
}

std::int32_t TxnCollection::GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                                           bool IncludeLineItems, std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                                           const std::string& sMDBPath) {
    errors_->Clear();
    return RunQuery({QueryId::RefNumber, [&](xmlBldr& b) {
        b.OpenAggregateOnly("RefNumberRangeFilter");
        b.CreateElement("FromRefNumber", FromRefNumber);
        b.CreateElement("ToRefNumber", ToRefNumber);
        b.EndAggregate("RefNumberRangeFilter");
    }, MaxReturned, PaidStatus, IncludeLineItems, sMDBPath, true, kind_.filteredLinkedTxns});
}

std::int32_t TxnCollection::GetByRefNumberMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                                bool IncludeLineItems, std::int32_t MaxReturned,
                                                qbEnumPaidStatus PaidStatus, const std::string& sMDBPath) {
    errors_->Clear();
    const std::string criterion = modQBObjLib::EnumXMLTag(MatchType, pweMatchType);
    return RunQuery({QueryId::RefNumberMatch, [&](xmlBldr& b) {
        b.OpenAggregateOnly("RefNumberFilter");
        b.CreateElement("MatchCriterion", criterion);
        b.CreateElement("RefNumber", MatchString);
        b.EndAggregate("RefNumberFilter");
    }, MaxReturned, PaidStatus, IncludeLineItems, sMDBPath, true, kind_.filteredLinkedTxns});
}

std::int32_t TxnCollection::GetAll(bool IncludeLineItems, std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                                   const std::string& sMDBPath) {
    errors_->Clear();
    return RunQuery({QueryId::All, {}, MaxReturned, PaidStatus, IncludeLineItems, sMDBPath});
}

void TxnCollection::GetMultiple(const std::optional<std::vector<std::string>>& TxnIds, bool IncludeLineItems,
                                const std::string& sMDBPath) {
    errors_->Clear();
    if (!TxnIds) throw ComError(kSubscriptOutOfRange, kind_.className, "Subscript out of range");
    RunQuery({QueryId::Multiple, [&](xmlBldr& b) {
                  for (const auto& id : *TxnIds) b.CreateElement("TxnID", id);
              },
              0, std::nullopt, IncludeLineItems, sMDBPath, kind_.multipleDataExtensions, kind_.multipleLinkedTxns});
}

std::shared_ptr<pxTxnEntity> TxnCollection::GetByTxnIDOf(const std::string& TxnId, bool IncludeLineItems,
                                                         const std::string& sMDBPath) {
    errors_->Clear();
    RequireKind();
    if (sMDBPath.empty())
        for (const auto& member : members_)
            if (member->TxnId() == TxnId) return member;
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(kind_.queryName);
    builder.CreateElement("TxnID", TxnId);
    QueryArgs args;
    args.query = QueryId::TxnId;
    args.includeLineItems = IncludeLineItems;
    WriteQueryTail(builder, args);
    builder.EndAggregate(kind_.queryName);
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) {
        errors_->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return nullptr;
    }
    if (!sMDBPath.empty()) {
        ExportToDatabase(FirstResponseElement(*reply), sMDBPath);
        return nullptr;
    }
    pugi::xml_node record = FirstResponseElement(*reply).find_child(isElement);
    if (!record) return nullptr;
    auto member = kind_.make();
    member->LoadFromDom(record);
    // Held by position: its key (empty, or a TxnID that may differ from a held one only in case)
    // would make a second fetch a duplicate.
    members_.Add(member);
    return member;
}

std::int32_t TxnCollection::GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems,
                                              const std::string& sMDBPath) {
    errors_->Clear();
    return RunQuery({QueryId::SingleEntity, [&](xmlBldr& b) { b.InsertEntityFilter({Entity}, WithChildren); }, 0, std::nullopt, IncludeLineItems,
                     sMDBPath});
}

std::int32_t TxnCollection::GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems,
                                               const std::string& sMDBPath, std::optional<qbEnumPaidStatus> PaidStatus) {
    errors_->Clear();
    return RunQuery({QueryId::SingleAccount, [&](xmlBldr& b) { b.InsertAccountFilter({Account}, WithChildren); }, 0, PaidStatus, IncludeLineItems,
                     sMDBPath});
}

bool TxnCollection::ReloadMember(pxTxnEntity& entity, bool includeLinkedTxns) {
    RequireKind();
    if (!committing_) errors_->Clear();
    xmlBldr builder;
    builder.NewClear();
    builder.OpenAggregateOnly(kind_.queryName);
    builder.CreateElement("TxnID", entity.TxnId());
    if (kind_.lineItems) builder.CreateElement("IncludeLineItems", "true");
    // The invoice asks for them always (its shape says so); the kinds with the flag when it is set.
    const bool linked = (kind_.reloadLinked == ReloadLinked::Always && includeLinkedTxns) ||
                        (kind_.reloadLinked == ReloadLinked::WhenFlag && LinkedTxnsWritten());
    if (linked) builder.CreateElement("IncludeLinkedTxns", "true");
    if (kind_.dataExtensions) builder.AddDataExtTag(includeDataExtensions_, kind_.objectType);
    builder.EndAggregate(kind_.queryName);
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), kind_.className, builder.ErrMsg());
    pugi::xml_node record = FirstResponseElement(*reply).find_child(isElement);
    if (!record) return false;
    entity.LoadFromDom(record);
    return true;
}

// Commit --------------------------------------------------------------------------------------

void TxnCollection::WriteAddRequest(pxTxnEntity& member, xmlBldr& builder, std::int16_t requestID) {
    builder.InsertAddRq(member, requestID);
}

bool TxnCollection::WriteMemberRequest(pxTxnEntity& member, xmlBldr& builder, std::int32_t requestID) {
    const auto id = static_cast<std::int16_t>(requestID);
    switch (member.ObjectState()) {
    case pwObjectStateNew:
        WriteAddRequest(member, builder, id);
        return true;
    case pwObjectStateClean:
        if (!kind_.cleanLinesModify || !member.LinesDirty()) return false;
        builder.InsertModRq(member, id);
        return true;
    case pwObjectStateDirty:
        builder.InsertModRq(member, id);
        return true;
    default:
        modQBObjLib::RaiseObjectError(kind_.className, "Unknown Object State");
    }
}

void TxnCollection::ParseCommitResponse(pugi::xml_node response, Batch& batch) {
    const std::string id = response.attribute("requestID").value();
    char* end = nullptr;
    const long position = std::strtol(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0' || position < 1 || position > static_cast<long>(batch.sent.size()) ||
        batch.sent[static_cast<std::size_t>(position - 1)] == nullptr) {
        errors_->Add(ReplyStatusUnreadable, kind_.className,
                     "The reply answers a request that was not sent (requestID \"" + id + "\").");
        return;
    }
    const auto at = static_cast<std::size_t>(position - 1);
    if (batch.answered[at]) {
        errors_->Add(ReplyStatusUnreadable, kind_.className,
                     "The reply answers request " + id + " more than once; the first answer counts.");
        return;
    }
    batch.answered[at] = true;
    pxTxnEntity& member = *batch.sent[at];
    const std::string code = response.attribute("statusCode").value();
    std::string message = response.attribute("statusMessage").value();
    pugi::xml_node ret = response.find_child(isElement);
    if (code == "0" && ret) {
        // A record that cannot be read is this member's error; the answers after it are still
        // read, so no saved member is left looking unsent. The accounting program holds it, so it
        // is not New any more: a second commit would add it twice.
        try {
            member.LoadFromDom(ret);
        } catch (const ComError& error) {
            member.SetObjectState(pwObjectStateClean);
            RecordUnreadableSaved(*errors_, *member.Errors(), kind_.failFieldIsRequestId ? id : member.CollectionKey(), error,
                                  "record");
        }
        return;
    }
    if (code == "0") message = "The reply holds no record for this object.";
    if (kind_.statusMarker != nullptr) {
        const std::string_view marker = kind_.statusMarker;
        if (auto found = message.find(marker); found != std::string::npos) message.erase(0, found + marker.size());
    }
    if (code == "3100")
        member.Errors()->Add(comNumber(0x800403F9), "Name", "Name specified already exists on file");
    else
        member.Errors()->Add(comNumber(0x800403E9), "QuickBooks: ", message);
    errors_->Add(comNumber(0x800403FA), kind_.failFieldIsRequestId ? std::to_string(position) : member.CollectionKey(),
                 kCommitFailed);
}

void TxnCollection::SendBatch(xmlBldr& builder, Batch& batch) {
    auto reply = builder.NewSendRequest();
    batch.answered.assign(batch.sent.size(), false);
    for (pugi::xml_node response : reply->child("QBXML").child("QBXMLMsgsRs").children())
        if (isElement(response)) ParseCommitResponse(response, batch);
    for (std::size_t i = 0; i < batch.sent.size(); ++i) {
        if (batch.sent[i] == nullptr || batch.answered[i]) continue;
        // No readable answer for this member: the reply's own status says why.
        const std::int32_t number = builder.ErrNumber() != 0 ? builder.ErrNumber() : ReplyStatusUnreadable;
        const std::string message =
            builder.ErrMsg().empty() ? "The reply holds no response for this object." : builder.ErrMsg();
        batch.sent[i]->Errors()->Add(number, "QuickBooks: ", message);
        errors_->Add(comNumber(0x800403FA),
                     kind_.failFieldIsRequestId ? std::to_string(i + 1) : batch.sent[i]->CollectionKey(), kCommitFailed);
    }
}

std::int32_t TxnCollection::CommitOne(const std::shared_ptr<pxTxnEntity>& member, bool& sentAny) {
    const std::int32_t position = IndexOfMember(*member);
    if (!member->Validate()) {
        errors_->Add(comNumber(0x800403F3), std::to_string(position), kValidateFailed);
        return position;
    }
    if (position == 0) {
        errors_->Add(comNumber(0x800403FE), kind_.className, "The specified object is not a member of the collection");
        return position;
    }
    BeforeMemberCommit(*member);
    Batch batch;
    batch.sent.assign(static_cast<std::size_t>(position), nullptr);
    const bool numbered = numbering_ && kind_.numbering;
    if (numbered) {
        const auto& state = session();
        if (!state.auxProcessor || !state.processor ||
            state.auxProcessor->GetCurrentCompanyFileName(state.auxTicket) !=
                state.processor->GetCurrentCompanyFileName(state.ticket))
            throw ComError(comNumber(0x800403EB), kind_.className,
                           "The numbering session is not open on the company file of this session; nothing was sent.");
        bool added = false;
        {
            NumberingSwitch numberingSession;
            xmlBldr& builder = Builder();
            builder.NewClear();
            if (WriteMemberRequest(*member, builder, position)) {
                batch.sent[static_cast<std::size_t>(position - 1)] = member.get();
                SendBatch(builder, batch);
                sentAny = true;
                added = true;
            }
        }
        // The modify carries the fields the numbering version could not; after a refused add there
        // is nothing to modify.
        if (!added || errors_->Count() != 0) return position;
        member->SetObjectState(pwObjectStateDirty);
    }
    xmlBldr& builder = Builder();
    builder.NewClear();
    if (WriteMemberRequest(*member, builder, position)) {
        batch.sent.assign(static_cast<std::size_t>(position), nullptr);
        batch.sent[static_cast<std::size_t>(position - 1)] = member.get();
        SendBatch(builder, batch);
        sentAny = true;
    }
    return position;
}

std::int32_t TxnCollection::Commit(const std::shared_ptr<pxTxnEntity>& Member) {
    CheckMaster();
    errors_->Clear();
    if (Member && Member->ObjectType() != kind_.objectType) throw ComError(kTypeMismatch, kind_.className, "Type mismatch");
    // Request numbers are 16-bit in the accounting program's interface.
    if (!Member && Count() > std::numeric_limits<std::int16_t>::max())
        throw ComError(kOverflow, kind_.className, "Overflow");
    struct Committing {
        bool& flag;
        explicit Committing(bool& f) : flag(f) { flag = true; }
        ~Committing() { flag = false; }
    } committing(committing_);
    bool sentAny = false;
    if (Member) {
        CommitOne(Member, sentAny);
    } else {
        // The batch is the members as they are now; a reload during the writing changes no position.
        const std::vector<std::shared_ptr<pxTxnEntity>> members(members_.begin(), members_.end());
        xmlBldr& builder = Builder();
        builder.NewClear();
        Batch batch;
        batch.sent.assign(members.size(), nullptr);
        std::vector<std::int32_t> invalid;
        bool written = false;
        std::int32_t position = 0;
        for (const auto& member : members) {
            ++position;
            if (kind_.keysByPosition) member->CollectionKey(std::to_string(position));
            if (!member->Validate()) {
                // By its key, which is its position unless the kind keeps its own keys.
                errors_->Add(comNumber(0x800403F3), kind_.keysByPosition ? std::to_string(position) : member->CollectionKey(),
                             kValidateFailed);
                continue;
            }
            if (!WriteMemberRequest(*member, builder, position)) continue;
            if (!written) builder.ExpectRequests(static_cast<std::int32_t>(members.size()) - position);
            written = true;
            batch.sent[static_cast<std::size_t>(position - 1)] = member.get();
        }
        if (written) {
            SendBatch(builder, batch);
            sentAny = true;
        }
    }
    if (session().errorMode) {
        if (errors_->Count() > 0)
            throw ComError(comNumber(0x800403FF), kind_.className,
                           "Error(s) occurred during commit.  Check each object's Errors for details.");
        // Only this commit's own exchange: a commit that sent nothing raises no earlier status.
        if (sentAny && builder_ && builder_->ErrNumber() != 0 && builder_->ErrNumber() != ReplyForOtherRequest)
            throw ComError(builder_->ErrNumber(), kind_.className, builder_->ErrMsg());
    }
    if (kind_.savesDataExtensions && session().qbXMLVersionNumber >= qbVersion(2)) {
        // Custom fields attach to a saved transaction: never to one whose add failed, which holds
        // no TxnID or only a provisional one.
        auto saves = [](pxTxnEntity& member) {
            return member.ObjectState() != pwObjectStateNew && !member.TxnId().empty() &&
                   member.Errors()->Count() == 0;
        };
        if (Member) {
            if (saves(*Member)) {
                AfterMemberCommit(*Member);
                Member->SaveDataExtensions(Member->TxnId());
            }
        } else {
            const std::vector<std::shared_ptr<pxTxnEntity>> members(members_.begin(), members_.end());
            for (const auto& member : members)
                if (saves(*member)) member->SaveDataExtensions(member->TxnId());
        }
    }
    return errors_->Count();
}

bool TxnCollection::Validate() {
    errors_->Clear();
    bool allValid = true;
    std::int32_t position = 0;
    for (const auto& member : members_) {
        ++position;
        if (member->Validate()) continue;
        allValid = false;
        if (kind_.validateField == ValidateField::None) continue;
        errors_->Add(comNumber(0x800403F3),
                     kind_.validateField == ValidateField::Position ? std::to_string(position) : member->CollectionKey(),
                     kValidateFailed);
    }
    return allValid;
}

std::int32_t TxnCollection::DeleteOrVoid(const std::string& TxnId, bool bRemove, bool isVoid) {
    const bool held = TxnIdExists(TxnId);
    const char* request = isVoid ? "TxnVoidRq" : "TxnDelRq";
    xmlBldr builder;
    builder.NewClear();
    builder.OpenAggregate(request, "requestID", "1");
    builder.CreateElement(isVoid ? "TxnVoidType" : "TxnDelType", modQBObjLib::EnumDescription(kind_.objectType, pweObjectType));
    builder.CreateElement("TxnID", TxnId);
    builder.EndAggregate(request);
    builder.NewSendRequest();
    if (builder.ErrNumber() != 0)
        throw ComError(comNumber(isVoid ? 0x80040403 : 0x80040402), kind_.className, builder.ErrMsg());
    if (bRemove && held) {
        std::int32_t position = 0;
        for (const auto& member : members_) {
            ++position;
            if (member->TxnId() == TxnId) {
                members_.Remove(position);
                break;
            }
        }
    }
    return 0;
}

std::int32_t TxnCollection::Delete(const std::string& TxnId, bool bRemove) { return DeleteOrVoid(TxnId, bRemove, false); }

std::int32_t TxnCollection::Void(const std::string& TxnId, bool bRemove) { return DeleteOrVoid(TxnId, bRemove, true); }

// Numbering -----------------------------------------------------------------------------------

void TxnCollection::SetNumbering(bool value) {
    numbering_ = false;
    if (!value || session().qbXMLVersionNumber <= qbVersion(2, 1)) return;
    OpenAuxiliarySession();
    numbering_ = true;
}

void TxnCollection::OpenAuxiliarySession() {
    auto& state = session();
    if (state.auxProcessor) return;
    if (!state.processor || state.ticket.empty())
        throw ComError(comNumber(0x800403E8), "Plimbex", "QBConnect has not been called, or it failed");
    // The numbering session must number in the company file this session works in, never in
    // whatever file the accounting program has open.
    const std::string file = state.processor->GetCurrentCompanyFileName(state.ticket);
    auto processor = createRequestProcessor("qbxmlrp.requestprocessor");
    processor->OpenConnection("", state.appName);
    std::string ticket = processor->BeginSession(file, qbOpenModeDontCare);
    if (processor->GetCurrentCompanyFileName(ticket) != file) {
        try { processor->EndSession(ticket); } catch (...) {}
        try { processor->CloseConnection(); } catch (...) {}
        throw ComError(comNumber(0x800403EB), "Plimbex",
                       "The numbering session opened another company file than \"" + file + "\"; numbering stays off.");
    }
    state.auxProcessor = std::move(processor);
    state.auxTicket = std::move(ticket);
}

std::string NextProvisionalTxnId(std::string_view word) {
    auto& counter = session().provisionalTxnCounter;
    if (counter == std::numeric_limits<std::int32_t>::max()) throw ComError(kOverflow, "Plimbex", "Overflow");
    ++counter;
    return std::string(word) + std::to_string(counter);
}

}  // namespace plimbex
