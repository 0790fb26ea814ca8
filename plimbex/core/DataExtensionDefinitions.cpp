// The custom-field definitions collection. Answers of a commit are matched by their requestID
// attribute, read by name.
#include "plimbex/core/DataExtensionDefinitions.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/CommitAnswers.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

using plimbex::ComError;
using plimbex::comNumber;

namespace {

// Keeps a keyed list of definitions in step with the company file by exchanging qbXML requests.
// Commit numbers each request with the member's one-based position, and ReadResponse uses that
// number to find the member again, so the list must not change between writing the requests and
// reading the answers. Queries, commits and file operations share one builder, while Delete uses
// its own. Query and load results are gathered aside and moved in at the end. A member's failure
// is recorded both here and, when it comes from an answer, on the member itself.
constexpr const char* kSource = "DataExtDef";

[[noreturn]] void raiseNotMaster() {
    throw ComError(comNumber(0x800403FD), kSource, "This operation is only permitted on the master collection");
}

}  // namespace

DataExtensionDefinitions::DataExtensionDefinitions() : errors_(std::make_shared<pxErrors>()) {}
// Defined here because the header only forward-declares xmlBldr, and the unique_ptr needs the
// complete type to destroy it.
DataExtensionDefinitions::~DataExtensionDefinitions() = default;

// Made on first use and then kept, so its contents and error status outlive a call. A caller that
// writes a new request has to clear it first.
xmlBldr& DataExtensionDefinitions::Builder() {
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    return *builder_;
}

// The two refusals have separate numbers: owner "0" is never allowed, and any other owner still
// needs a registered GUID. An empty ownerId_ passes the first test.
void DataExtensionDefinitions::RequireAppOwner() const {
    if (ownerId_ == "0")
        throw ComError(comNumber(0x80040AF1), kSource, "This operation is only permitted on application defined fields.");
    if (plimbex::session().dataExtOwnerId.empty())
        throw ComError(comNumber(0x80040AF2), kSource, "No GUID has been registered for application defined fields.");
}

std::int32_t DataExtensionDefinitions::GetBy(std::int32_t AssignedToObject, const std::string& OwnerId,
                                             const std::string& sMDBPath) {
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly("DataExtDefQueryRq");
    // The owner takes precedence: GetBy(5, "0") filters on owner "0" and ignores the 5. With
    // neither given, the request carries no filter.
    if (!OwnerId.empty())
        builder.CreateElement("OwnerID", OwnerId);
    else if (AssignedToObject != 0)
        builder.CreateElement("AssignToObject", modQBObjLib::EnumXMLTag(AssignedToObject, pweObjectType));
    builder.EndAggregate("DataExtDefQueryRq");
    auto reply = builder.NewSendRequest();
    // A refused query returns the count of the members already held, so the number alone does not
    // show the failure. With four members from an earlier query it returns 4 again; Errors tells
    // the difference.
    if (builder.ErrNumber() != 0) {
        errors_->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return Count();
    }
    const pugi::xml_node response = plimbex::FirstResponseElement(*reply);
    // An export leaves the members alone, so the result counts what the collection holds, not the
    // rows exported. On a fresh collection it is 0.
    if (!sMDBPath.empty()) {
        plimbex::ExportToDatabase(response, sMDBPath, "DataExtDef", kSource);
        return Count();
    }
    // Read whole before the members are replaced: a definition that cannot be read raises and
    // leaves the last query's members.
    plimbex::KeyedCollection<std::shared_ptr<DataExtensionDefinition>> read;
    for (pugi::xml_node ret : response.children()) {
        // children() also yields text and comment nodes, which hold no definition.
        if (ret.type() != pugi::node_element) continue;
        auto definition = std::make_shared<DataExtensionDefinition>();
        definition->LoadFromDom(ret);
        read.Add(definition, definition->Name());
    }
    members_ = std::move(read);
    return Count();
}

std::int32_t DataExtensionDefinitions::GetByOwner(const std::string& OwnerId, const std::string& sMDBPath) {
    return GetBy(0, OwnerId, sMDBPath);
}

std::int32_t DataExtensionDefinitions::GetByAssignedToObject(std::int32_t AssignedToObject, const std::string& sMDBPath) {
    return GetBy(AssignedToObject, "", sMDBPath);
}

std::int32_t DataExtensionDefinitions::GetAll(const std::string& sMDBPath) {
    // Despite its name this filters by owner: the collection's own, else the registered GUID. The
    // query goes out unfiltered only when both are empty.
    return GetBy(0, ownerId_.empty() ? plimbex::session().dataExtOwnerId : ownerId_, sMDBPath);
}

std::shared_ptr<DataExtensionDefinition> DataExtensionDefinitions::Add(const std::string& Name,
                                                                       qbEnumDataExtDataType DataType) {
    if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(3)) RequireAppOwner();
    if (Name.empty()) throw ComError(comNumber(0x800403F4), "Name", "Name cannot be null");
    errors_->Clear();
    if (!isMaster_) raiseNotMaster();
    auto definition = std::make_shared<DataExtensionDefinition>();
    // The type is set while the definition is still New, because the setter refuses a change in
    // any other state.
    definition->DataType(DataType);
    definition->SetName(Name);
    definition->SetOwnerID(ownerId_);
    members_.Add(definition, Name);
    return definition;
}

bool DataExtensionDefinitions::Rename(const std::shared_ptr<DataExtensionDefinition>& Definition,
                                      const std::string& NewName) {
    if (NewName.empty()) throw ComError(comNumber(0x800403F4), "Name", "Name cannot be null");
    if (!Definition) throw ComError(91, kSource, "Object variable or With block variable not set");
    // Tested before anything is removed, so a refused rename leaves the member in place. A new
    // name that keysEqual matches to the member's own passes, since the removal below frees that
    // key.
    if (members_.Exists(NewName) && !plimbex::keysEqual(NewName, Definition->Name())) plimbex::raiseDuplicateKey();
    // The removal needs the old name, so it comes before SetName. SetName also turns a saved
    // definition Dirty, which is what makes the next Commit send a modify request.
    members_.Remove(Definition->Name());
    Definition->SetName(NewName);
    members_.Add(Definition, NewName);
    return false;
}

// Works at once, without waiting for Commit, and raises on failure whatever the error mode. The
// member is removed only after the exchange succeeded, so a failed delete keeps it.
std::int32_t DataExtensionDefinitions::Delete(const std::string& Name, bool bRemove) {
    RequireAppOwner();
    xmlBldr builder;
    builder.NewClear();
    builder.OpenAggregate("DataExtDefDelRq", "requestID", "1");
    builder.CreateElement("OwnerID", plimbex::session().dataExtOwnerId);
    builder.CreateElement("DataExtName", Name);
    builder.EndAggregate("DataExtDefDelRq");
    builder.NewSendRequest();
    if (builder.ErrNumber() != 0) throw ComError(comNumber(0x80040402), kSource, builder.ErrMsg());
    if (bRemove) members_.Remove(Name);
    return 0;
}

bool DataExtensionDefinitions::AddRequest(DataExtensionDefinition& definition, std::int16_t position) {
    // A definition that is itself Clean reports the state of its assigned-to list, so changing
    // just the object types still sends a modify request.
    switch (definition.ObjectState()) {
        case pwObjectStateNew: Builder().InsertAddRq(definition, position); return true;
        case pwObjectStateDirty: Builder().InsertModRq(definition, position); return true;
        case pwObjectStateClean: return false;
        default: modQBObjLib::RaiseObjectError(kSource, "Unknown Object State");
    }
}

std::int32_t DataExtensionDefinitions::Commit(const std::shared_ptr<DataExtensionDefinition>& Member) {
    if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(3)) RequireAppOwner();
    if (!isMaster_) raiseNotMaster();
    errors_->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    std::int32_t written = 0;
    std::vector<std::int32_t> sent;  // the positions of the members whose requests went out
    if (!Member) {
        std::int16_t position = 0;
        for (const auto& definition : members_) {
            // Counts skipped members too, so the number stays the member's place in the list. If
            // the second of three fails validation, the requests carry 1 and 3.
            ++position;
            if (definition->Validate()) {
                if (AddRequest(*definition, position)) {
                    ++written;
                    sent.push_back(position);
                }
            } else {
                errors_->Add(comNumber(0x800403F3), definition->Name(),
                             "Indicated object failed validation.  Check object's errors for details.");
            }
        }
    } else if (Member->Validate()) {
        std::int32_t position = 0;
        // Looks for the same object, not an equal name, so a definition made elsewhere is not
        // found even if its name is held here. The position found becomes the request's number.
        for (std::int32_t i = 1; i <= Count() && position == 0; ++i)
            if (members_.Item(i) == Member) position = i;
        if (position < 1)
            errors_->Add(comNumber(0x800403FE), kSource, "The specified object is not a member of the collection");
        else if (AddRequest(*Member, static_cast<std::int16_t>(position))) {
            ++written;
            sent.push_back(position);
        }
    } else {
        errors_->Add(comNumber(0x800403F3), "0", "Indicated object failed validation.  Check object's errors for details.");
    }
    if (written > 0) {
        auto reply = builder.NewSendRequest();
        std::vector<std::int32_t> answered;
        // ReadResponse gives 0 for an answer that fits no member. That does no harm in the list,
        // since sent positions start at 1.
        for (pugi::xml_node response : reply->child("QBXML").child("QBXMLMsgsRs").children())
            if (response.type() == pugi::node_element) answered.push_back(ReadResponse(response));
        // A reply that could not be read at all is raised as such while the error mode is on.
        if (plimbex::session().errorMode && answered.empty() && builder.ErrNumber() != 0)
            throw ComError(builder.ErrNumber(), kSource, builder.ErrMsg());
        // A member the reply holds no answer for failed: it must not pass for saved.
        for (const std::int32_t position : sent) {
            if (std::find(answered.begin(), answered.end(), position) != answered.end()) continue;
            const auto member = members_.Item(position);
            plimbex::RecordUnanswered(*errors_, *member->Errors(), member->Name(), builder.ErrNumber(), builder.ErrMsg());
        }
    }
    if (plimbex::session().errorMode) {
        // Raised after the answers have been applied, so members saved in the same batch are
        // already up to date when the caller sees the error.
        if (errors_->Count() > 0)
            throw ComError(comNumber(0x800403FF), kSource,
                           "Error(s) occurred during commit.  Check each object's Errors for details.");
        // Only an exchange of this commit can fail it; the builder keeps an earlier one's status.
        if (written > 0 && builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), kSource, builder.ErrMsg());
    }
    return errors_->Count();
}

std::int32_t DataExtensionDefinitions::ReadResponse(pugi::xml_node response) {
    const std::int32_t position = plimbex::AnsweredPosition(response, Count(), *errors_);
    if (position == 0) return 0;
    auto member = members_.Item(position);
    const std::string code = response.attribute("statusCode").value();
    // Compared as text: a missing statusCode reads as an empty string and is treated as a refusal.
    if (code == "0") {
        // A definition saved but not readable back is this member's error; the answers after it
        // are still read. The company file holds it, so it is not New: a second commit would add
        // it twice.
        try {
            member->LoadFromDom(plimbex::firstElement(response));
        } catch (const ComError& error) {
            member->SetObjectState(pwObjectStateClean);
            // The list needs its own reset: once the definition is Clean its state is taken from
            // the list, and a New or Dirty list would send it again.
            member->AssignedTos()->SetObjectState(pwObjectStateClean);
            plimbex::RecordUnreadableSaved(*errors_, *member->Errors(), member->CollectionKey(), error, "definition");
        }
    } else
        plimbex::RecordRefusedCommit(*errors_, *member->Errors(), member->CollectionKey(), code,
                                     response.attribute("statusMessage").value());
    return position;
}

bool DataExtensionDefinitions::Validate() {
    errors_->Clear();
    std::int32_t position = 0;
    // Does not stop at the first failure. If members 2 and 4 of five are invalid, Errors holds
    // entries named "2" and "4".
    for (const auto& definition : members_) {
        ++position;
        if (!definition->Validate())
            errors_->Add(comNumber(0x800403F3), std::to_string(position),
                         "Indicated object failed validation.  Check object's errors for details.");
    }
    return errors_->Count() == 0;
}

std::int32_t DataExtensionDefinitions::SaveToXml(const std::string& FilePath) {
    xmlBldr& builder = Builder();
    builder.IOClear();
    std::int16_t position = 0;
    // The state is not looked at, so unsaved definitions are written as well. Numbering starts at
    // 1 because the position is raised before use.
    for (const auto& definition : members_) builder.InsertQueryRs(*definition, ++position);
    builder.SaveToFile(FilePath);
    return 0;
}

void DataExtensionDefinitions::LoadFromXml(const std::string& FilePath) {
    std::error_code ec;
    // This overload reports trouble through ec instead of throwing, so a path that cannot be
    // examined also ends as error 53.
    if (!std::filesystem::exists(FilePath, ec))
        throw ComError(53, kSource, "File not found: " + FilePath);
    auto document = Builder().ReadXml(FilePath);
    // Two levels down from the document: the root element, then the element whose children each
    // wrap one definition.
    const pugi::xml_node saved = plimbex::firstElement(plimbex::firstElement(*document));
    if (!saved) throw ComError(91, kSource, "The file holds no saved custom-field definitions: " + FilePath);
    // Read aside first, so a file that fails part way leaves the members as they were.
    plimbex::KeyedCollection<std::shared_ptr<DataExtensionDefinition>> loaded;
    for (pugi::xml_node response : saved.children()) {
        if (response.type() != pugi::node_element) continue;
        auto definition = std::make_shared<DataExtensionDefinition>();
        definition->LoadFromDom(plimbex::firstElement(response));
        // Set after reading so that it overrides the state the read leaves. The next Commit then
        // adds the definition instead of modifying it.
        definition->SetObjectState(pwObjectStateNew);
        loaded.Add(definition, definition->Name());
    }
    members_ = std::move(loaded);
}
