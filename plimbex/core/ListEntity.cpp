// The list entity frames: reading, validating, the modify rules and the data extensions.
#include "plimbex/core/ListEntity.h"

#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/modSystem.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"

#include <cstdio>

namespace plimbex {

// Tries each held type in turn through the pointer form of any_cast, which yields null on a
// mismatch instead of throwing. The match is on the exact type: an unsigned or a float falls
// through to false as an object does. On false, text is left as the caller passed it. An empty
// string still counts as a value and returns true.
bool UserDataText(const std::any& value, std::string& text) {
    if (!value.has_value()) return false;
    if (const auto* s = std::any_cast<std::string>(&value)) text = *s;
    else if (const auto* c = std::any_cast<const char*>(&value)) text = *c;
    else if (const auto* i = std::any_cast<int>(&value)) text = std::to_string(*i);
    else if (const auto* l = std::any_cast<long>(&value)) text = std::to_string(*l);
    else if (const auto* ll = std::any_cast<long long>(&value)) text = std::to_string(*ll);
    else if (const auto* s16 = std::any_cast<std::int16_t>(&value)) text = std::to_string(*s16);
    else if (const auto* b = std::any_cast<bool>(&value)) text = *b ? "True" : "False";
    else if (const auto* d = std::any_cast<double>(&value)) {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 becomes "0.3" and 2.0 becomes
        // "2". The longest result, such as "-1.23456789012345e-308", takes 22 characters, so 32
        // bytes hold it with its terminator.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        text = buffer;
    } else {
        return false;  // an object reference
    }
    return true;
}

}  // namespace plimbex

ListEntity::ListEntity(const Shape& shape)
    : className_(shape.className),
      objectType_(shape.objectType),
      hierarchical_(shape.hierarchical),
      timeCreated_(ModConvertDtypes::NullDate()),
      timeModified_(ModConvertDtypes::NullDate()),
      parent_(shape.ownList),
      errors_(std::make_shared<pxErrors>()) {
    // Children stays null for a flat record, so callers must test it before use.
    if (hierarchical_) children_ = std::make_shared<pxListObjectRefs>();
    if (shape.pendingKey) pendingKey_ = modSystem::NextPendingID();
}

ListEntity::~ListEntity() = default;

std::int32_t ListEntity::XMLInsert(xmlBldr& builder) {
    WriteAddXml(builder);
    return 0;
}

std::int32_t ListEntity::XMLQueryRs(xmlBldr& builder) {
    WriteRetXml(builder);
    return 0;
}

std::int32_t ListEntity::XMLModify(xmlBldr& builder) {
    WriteModXml(builder);
    return 0;
}

std::int32_t ListEntity::FromDom(pugi::xml_node obj) {
    LoadFromDom(obj);
    return 0;
}

std::shared_ptr<pxErrors> ListEntity::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

std::shared_ptr<pxListObjectRefs> ListEntity::Children() { return children_; }

// Computed on each call from the parent reference and the name, so a new parent or name shows at
// once. Parent "Jobs:North" and name "Roof" give "Jobs:North:Roof"; a flat record ignores its
// parent.
std::string ListEntity::FullName() const {
    if (!hierarchical_ || parent_.FullName().empty()) return name_;
    return parent_.FullName() + ":" + name_;
}

// The answer changes as soon as the state leaves New, for example after a load. A collection that
// filed the member under its pending key has to move it itself, as ListKind::rekeyNew provides
// for.
std::string ListEntity::CollectionKey() const {
    if (state_ == pwObjectStateNew && !pendingKey_.empty()) return pendingKey_;
    return FullName();
}

// Elements missing from node leave their fields as they were unless ResetOnLoad clears them. If a
// read raises midway, the fields already read keep their new values.
void ListEntity::LoadFromDom(pugi::xml_node node) {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    ResetOnLoad();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        // These two names are taken before ReadElement, so a record class is never asked about
        // them.
        if (name == "DataExtRet") {
            ReadDataExt(child);
        } else if (name == "UserData") {
            userData_ = modQBObjLib::detail::NodeText(child);
        } else if (!ReadElement(name, child)) {
            // An unknown element is only logged; reading goes on and Errors gets no entry.
            modQBObjLib::LogUnknownField(className_, "Unknown Field: " + std::string(name));
        }
    }
    AfterLoad();
    // Set last, so that a raise above cannot leave a half-read record marked Clean.
    state_ = pwObjectStateClean;
}

// Earlier errors are dropped even for a Clean record, which then passes without running Checks.
// The result is simply whether Checks added anything to the same list.
bool ListEntity::Validate() {
    pxErrors& errors = *Errors();
    errors.Clear();
    if (state_ == pwObjectStateClean) return true;
    Checks();
    return errors.Count() == 0;
}

void ListEntity::MarkDirty(qv::Currency minModifyVersion) {
    modQBObjLib::MarkDirtyByVersion(state_, minModifyVersion, className_);
}

void ListEntity::MarkDirtyNewOnly(bool newOnly) { modQBObjLib::MarkDirtyNewOnly(state_, newOnly, className_); }

void ListEntity::SetIfChanged(std::string& field, const std::string& value, qv::Currency minModifyVersion) {
    if (field == value) return;
    // Marked before the store, so if the modify rule raises, field keeps its old value.
    MarkDirty(minModifyVersion);
    field = value;
}

// Unlike SetIfChanged, this does not compare: assigning the same name again still marks the record
// and drops its ListID.
void ListEntity::SetReference(pxListObjectRef& ref, const std::string& fullName, qv::Currency minModifyVersion) {
    MarkDirty(minModifyVersion);
    ref.SetFullName(fullName);
    ref.SetListID({});
}

void ListEntity::WriteUserData(xmlBldr& builder) const {
    std::string text;
    if (plimbex::UserDataText(userData_, text)) builder.CreateElement("UserData", text);
}

void ListEntity::AddError(std::int64_t number, const std::string& field, const std::string& text) {
    Errors()->Add(number, field, text);
}

// The limit itself is allowed: with limit 25, a length of 25 passes and 26 adds the error.
void ListEntity::CheckLength(const std::string& value, std::int32_t limit, std::int64_t number,
                             const std::string& field, const std::string& text) {
    if (plimbex::TextLength(value) > limit) AddError(number, field, text);
}

// An empty name gets one error and skips the length check; a name of blanks counts as present.
void ListEntity::CheckRequiredName(std::int32_t limit, std::int64_t number, const std::string& text) {
    if (name_.empty()) AddError(0x800403F4, "Name", "Name cannot be null");
    else CheckLength(name_, limit, number, "Name", text);
}

// All four parts are checked whatever fails earlier. The result speaks for the last name alone: a
// salutation of 16 characters adds an error yet returns true if the last name fits.
bool ListEntity::CheckNameParts(const std::string& salutation, const std::string& first, const std::string& middle,
                                const std::string& last) {
    constexpr std::int64_t kFirstLast = 0x800405DE;
    CheckLength(salutation, 15, 0x800405DD, "Salutation", "Salutation cannot exceed 15 characters");
    CheckLength(first, 25, kFirstLast, "First Name", "First/Last name cannot exceed 25 characters");
    CheckLength(middle, 5, 0x800405DF, "Middle Name", "Middle name cannot exceed 5 characters");
    if (plimbex::TextLength(last) <= 25) return true;
    AddError(kFirstLast, "Last Name", "First/Last name cannot exceed 25 characters");
    return false;
}

std::shared_ptr<DataExtensions> ListEntity::CustomFieldsOf() {
    if (!customFields_) customFields_ = std::make_shared<DataExtensions>();
    customFields_->OwnerId("0");
    customFields_->OwnerType(objectType_);
    return customFields_;
}

std::shared_ptr<DataExtensions> ListEntity::ApplicationFieldsOf() {
    if (!applicationFields_) applicationFields_ = std::make_shared<DataExtensions>();
    applicationFields_->OwnerType(objectType_);
    // Read from the session on every call, so an owner ID changed after the object was created
    // applies from the next access.
    applicationFields_->OwnerId(plimbex::session().dataExtOwnerId);
    return applicationFields_;
}

// Both accessors create their object when missing, so Commit also runs for a record that never had
// extensions.
bool ListEntity::SaveDataExtensionsOf(const std::string& ListOrTxnId) {
    bool failed = ApplicationFieldsOf()->Commit(ListOrTxnId, "") != 0;
    if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(3)) return failed;
    return CustomFieldsOf()->Commit(ListOrTxnId, "") != 0;
}
