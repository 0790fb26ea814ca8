// The shared part of the simple list records: their field tables and checks.
#include "plimbex/lists/SimpleListEntity.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

// Moves simple list records between XML and their members through tables that pair an element name
// with a member and a conversion. The constructor hands the shape to ListEntity and keeps three
// settings that later steer the setters, the refused modify and the form of IsActive. A derived
// class can try its own table and then fall back on ReadElement here, and it adds to the offline
// body through WriteRetFields, which WriteRetXml calls. Tree elements take part only when
// hierarchical_ is set.
SimpleListEntity::SimpleListEntity(const Simple& simple)
    : ListEntity(simple.shape),
      settersOnlyWhileNew_(simple.settersOnlyWhileNew),
      modifyRefusal_(simple.modifyRefusal),
      retActiveTrueFalse_(simple.retActiveTrueFalse) {}

void SimpleListEntity::Allow() {
    if (settersOnlyWhileNew_) MarkDirtyNewOnly(true);
}

void SimpleListEntity::SetName(const std::string& name) {
    // Allow comes before the store, so a refused change leaves the old name in place.
    Allow();
    name_ = name;
}

void SimpleListEntity::SetIsActive(bool value) {
    Allow();
    isActive_ = value;
}

void SimpleListEntity::SetParent(const std::string& parentFullName) {
    Allow();
    parent_.SetFullName(parentFullName);
}

bool SimpleListEntity::ReadElement(std::string_view name, pugi::xml_node element) {
    using S = SimpleListEntity;
    // Built once, on the first call, and shared by all records; the entries are member pointers,
    // so the record to fill is passed to Read.
    static const Reader<S> flat{
        {"EditSequence", Conv::Text, &S::editSequence_},
        {"IsActive", Conv::Bool, &S::isActive_},
        {"ListID", Conv::Text, &S::listId_},
        {"Name", Conv::Text, &S::name_},
        {"TimeCreated", Conv::Date, &S::timeCreated_},
        {"TimeModified", Conv::Date, &S::timeModified_},
    };
    static const Reader<S> hierarchy{
        {"ParentRef", Conv::Ref, &S::parent_},
        {"FullName", Conv::Text, &S::storedFullName_},
        {"Sublevel", Conv::Int16, &S::sublevel_},
    };
    // In a flat list ParentRef, FullName and Sublevel answer false and leave the members
    // untouched.
    return flat.Read(*this, name, element) || (hierarchical_ && hierarchy.Read(*this, name, element));
}

void SimpleListEntity::WriteAddXml(xmlBldr& builder) {
    using S = SimpleListEntity;
    Write<S>(*this, builder, {
        {"Name", Form::Text, &S::name_},
        {"IsActive", Form::Bool10, &S::isActive_},
        {"ParentRef", Form::RefByName, &S::parent_, When::Always, {}, 0, [](const S& s) { return s.hierarchical_; }},
    });
}

// modifyRefusal_ is a bare pointer, so the text given in Simple must outlive the record.
void SimpleListEntity::WriteModXml(xmlBldr&) { modQBObjLib::RaiseObjectError(className_, modifyRefusal_); }

void SimpleListEntity::WriteRetXml(xmlBldr& builder) {
    using S = SimpleListEntity;
    auto tree = [](const S& s) { return s.hierarchical_; };
    // The two IsActive rows have opposite conditions, so exactly one applies to a record.
    Write<S>(*this, builder, {
        {"ListID", Form::Text, &S::listId_},
        {"TimeCreated", Form::Date, &S::timeCreated_},
        {"TimeModified", Form::Date, &S::timeModified_},
        {"EditSequence", Form::Text, &S::editSequence_},
        {"Name", Form::Text, &S::name_},
        {"FullName", Form::Text, &S::storedFullName_, When::Always, {}, 0, tree},
        {"IsActive", Form::BoolTF, &S::isActive_, When::Always, {}, 0, [](const S& s) { return s.retActiveTrueFalse_; }},
        {"IsActive", Form::Bool10, &S::isActive_, When::Always, {}, 0, [](const S& s) { return !s.retActiveTrueFalse_; }},
        {"ParentRef", Form::RefByName, &S::parent_, When::Always, {}, 0, tree},
        {"Sublevel", Form::Int, &S::sublevel_, When::Always, {}, 0, tree},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](S& s, xmlBldr& b) { s.WriteRetFields(b); }},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](S& s, xmlBldr& b) { s.WriteUserData(b); }},
    });
}

void SimpleListEntity::Checks() {
    CheckRequiredName(31, 0x800403F5, "Name cannot exceed 31 characters");
    // The parent is set by full name only and is looked up here, at check time.
    if (hierarchical_) modQBObjLib::GetParentObject(*this, parent_.List());
}
