// Custom-field values. The answers of a commit are matched by their requestID attribute, read by name.
#include "plimbex/core/DataExtensions.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/CommitAnswers.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Holds one owner's custom-field values and sends their changes in one batch. Item returns a held
// value or creates one typed from the company's definitions. Commit gives each member its owner
// details and writes requests numbered by position; ReadResponse takes an answer back to its
// member by that number, so the members must keep their order until the answers are read. The item
// kinds are folded into one owner type, which is the type the assignment check compares with.
bool isItemType(std::int32_t type) { return (type >= 3 && type <= 12) || type == 49 || type == 61; }

[[noreturn]] void raiseNotDefined() {
    throw plimbex::ComError(plimbex::comNumber(0x80040AF4), "DataExtensions",
                            "Specified data extension in not defined for this object type.");
}

}  // namespace

DataExtensions::DataExtensions() : errors_(std::make_shared<pxErrors>()) {}

// Type 7 is stored as pwObjectTypeItem, while 13 lies outside the item ranges and is stored
// unchanged.
void DataExtensions::OwnerType(std::int32_t type) { ownerType_ = isItemType(type) ? pwObjectTypeItem : type; }

std::shared_ptr<DataExtension> DataExtensions::Add(const std::string& Name) {
    auto member = std::make_shared<DataExtension>();
    // Owner type and owner ID are copied at this moment. Commit refreshes the type but not the ID,
    // so the collection's OwnerId has to be set before members are added.
    member->SetOwnerType(ownerType_);
    member->SetOwnerID(ownerId_);
    member->SetName(Name);
    members_.Add(member, Name);
    return member;
}

std::shared_ptr<DataExtension> DataExtensions::Item(std::int32_t position) {
    // Checked here so that a bad position raises this class's own error number.
    if (position < 1 || position > Count())
        throw plimbex::ComError(plimbex::comNumber(0x80040AF0), "DataExt", "Invalid data extension index specified.");
    return members_.Item(position);
}

std::shared_ptr<DataExtension> DataExtensions::Item(const std::string& name) {
    // A miss goes on to create and add a member, so asking for a name can raise Count. ItemExists
    // tests for a name without that effect.
    if (const auto* held = members_.Find(name)) return *held;
    auto company = plimbex::session().company;
    // Application fields must have a definition in the company. Fields of owner "0" need none and
    // fall back to the 255-character text type below.
    if (ownerId_ != "0") {
        if (!company) raiseNotDefined();
        const auto* definition = company->ApplicationFields()->Find(name);
        if (!definition) raiseNotDefined();
        auto member = Add(name);
        member->DataType((*definition)->DataType());
        // An owner type of -1 skips the assignment check.
        if (ownerType_ != -1) {
            bool assigned = false;
            auto tos = (*definition)->AssignedTos();
            for (std::int32_t i = 1; i <= tos->Count() && !assigned; ++i)
                assigned = isItemType(ownerType_) || ownerType_ == pwObjectTypeItem ? tos->Item(i) == pwObjectTypeItem
                                                                                    : tos->Item(i) == ownerType_;
            if (!assigned) raiseNotDefined();
        }
        return member;
    }
    auto member = Add(name);
    const std::shared_ptr<DataExtensionDefinition>* definition =
        company ? company->CustomFields()->Find(name) : nullptr;
    member->DataType(definition ? (*definition)->DataType() : qbDataExtTypeSTR255TYPE);
    // For these owners the new member starts Clean instead of in the New state that Add gives.
    if (ownerType_ == -1 || ownerType_ == pwObjectTypeInvoice) member->ObjectState(pwObjectStateClean);
    return member;
}

std::int32_t DataExtensions::ReadResponse(pugi::xml_node response) {
    const std::int32_t position = plimbex::AnsweredPosition(response, Count(), *errors_);
    if (position == 0) return 0;
    auto member = members_.Item(position);
    const std::string code = response.attribute("statusCode").value();
    if (code == "0") {
        // The company file holds what was sent, whatever the answer repeats of it. A value saved
        // but not readable back is this member's error; the answers after it are still read.
        member->MarkSaved();
        try {
            // An answer without a child element is accepted; the member then stays as MarkSaved
            // left it.
            if (pugi::xml_node ret = response.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
                member->FromDom(ret);
        } catch (const plimbex::ComError& error) {
            plimbex::RecordUnreadableSaved(*errors_, *member->Errors(), member->Name(), error, "value");
            return position;
        }
        std::string_view name = response.name();
        // Drops a namespace prefix before the comparison: in "qb:DataExtDelRs" the colon is at 2,
        // so the name is taken from 3 on.
        if (const auto colon = name.find(':'); colon != std::string_view::npos) name = name.substr(colon + 1);
        // The company file now holds no value: the empty value is what was last read.
        if (name == "DataExtDelRs") member->MarkDeleted();
        return position;
    }
    std::string message = response.attribute("statusMessage").value();
    static constexpr std::string_view kMarker = "QuickBooks error message: ";
    // Keeps just the text after the marker, so "Failed. QuickBooks error message: Bad value"
    // becomes "Bad value". A message without the marker is kept whole.
    if (auto at = message.find(kMarker); at != std::string::npos) message = message.substr(at + kMarker.size());
    plimbex::RecordRefusedCommit(*errors_, *member->Errors(), member->Name(), code, message);
    return position;
}

bool DataExtensions::Validate() {
    errors_->Clear();
    for (const auto& member : members_) member->Errors()->Clear();
    return true;
}

std::int32_t DataExtensions::Commit(const std::string& ListOrTxnId, const std::string& TxnLineId) {
    errors_->Clear();
    // A builder local to this call, so the status tested at the end can only come from this
    // commit.
    xmlBldr builder;
    builder.NewClear();
    std::int32_t count = 0;
    std::int16_t position = 0;
    std::vector<std::int32_t> sent;  // the positions of the members whose requests went out
    for (const auto& member : members_) {
        ++position;
        // The argument fills in a missing ID, and a member that has its own keeps it. The line ID
        // is different: it is overwritten on each commit, even by the empty default.
        if (member->ListOrTxnId().empty()) member->ListOrTxnId(ListOrTxnId);
        member->TxnLineId(TxnLineId);
        member->SetOwnerType(ownerType_);
        member->ValidateValue();
        const pwEnumObjectState state = member->ObjectState();
        // Raised while the batch is still being written, so an unknown state means nothing is
        // sent, not even for the members before it.
        if (state != pwObjectStateNew && state != pwObjectStateDirty && state != pwObjectStateClean)
            modQBObjLib::RaiseObjectError("DataExt", "Unknown Object State");
        // Only a written request counts: a batch of none is never sent.
        if (member->WriteRequest(builder, position)) {
            ++count;
            sent.push_back(position);
        }
    }
    if (count > 0) {
        auto reply = builder.NewSendRequest();
        std::vector<std::int32_t> answered;
        for (pugi::xml_node response : reply->child("QBXML").child("QBXMLMsgsRs").children())
            if (response.type() == pugi::node_element) answered.push_back(ReadResponse(response));
        // A reply that could not be read at all is raised as such while the error mode is on.
        if (plimbex::session().errorMode && answered.empty() && builder.ErrNumber() != 0)
            throw plimbex::ComError(builder.ErrNumber(), "DataExt", builder.ErrMsg());
        // A member the reply holds no answer for failed: it must not pass for saved.
        for (const std::int32_t at : sent) {
            // If 1, 2 and 4 were sent and 1 and 4 answered, member 2 is recorded as failed.
            if (std::find(answered.begin(), answered.end(), at) != answered.end()) continue;
            const auto member = members_.Item(at);
            plimbex::RecordUnanswered(*errors_, *member->Errors(), member->Name(), builder.ErrNumber(), builder.ErrMsg());
        }
    }
    if (plimbex::session().errorMode) {
        // Recorded errors come first, and the exchange's own error is raised only when there are
        // none. With the error mode off, the caller has to look at the returned count.
        if (errors_->Count() > 0)
            throw plimbex::ComError(plimbex::comNumber(0x800403FF), "DataExt",
                                    "Error(s) occurred during commit.  Check each object's Errors for details.");
        if (builder.ErrNumber() != 0) throw plimbex::ComError(builder.ErrNumber(), "DataExt", builder.ErrMsg());
    }
    return errors_->Count();
}
