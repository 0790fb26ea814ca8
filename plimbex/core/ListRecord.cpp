// The common list entry. Fields it does not know go to the library's unknown-field hook.
#include "plimbex/core/ListRecord.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

// Holds the fields common to list entries, fills them from a response element and writes them back
// as the Ret form. ReadElement handles one child at a time and passes unknown names to ReadField,
// while the add and modify writers raise an error under the class name. The full name is worked
// out on demand from the parent, so WriteRetXml can write a different one from the text that was
// read.
ListRecord::ListRecord(const std::string& className, pwEnumListObjectType objectType, pwEnumListType listType,
                       bool supportsChildren)
    : ListEntity(Shape{className.c_str(), objectType, listType, supportsChildren, false}) {}

void ListRecord::WriteAddXml(xmlBldr&) { modQBObjLib::RaiseObjectError(className_, "Insert not supported"); }

void ListRecord::WriteModXml(xmlBldr&) { modQBObjLib::RaiseObjectError(className_, "XMLModify not supported"); }

void ListRecord::WriteRetXml(xmlBldr& builder) {
    builder.CreateElement("ListID", listId_);
    builder.CreateElement("EditSequence", editSequence_);
    builder.CreateElement("Name", name_);
    builder.CreateElement("FullName", FullName());
    builder.CreateElement("IsActive", isActive_ ? "true" : "false");
    // A top-level entry has no parent name, so the whole ParentRef is left out.
    if (!parent_.FullName().empty()) {
        builder.OpenAggregateOnly("ParentRef");
        builder.CreateElement("FullName", parent_.FullName());
        builder.EndAggregate("ParentRef");
    }
    builder.CreateElement("Sublevel", std::to_string(sublevel_));
}

// Sublevel and IsActive go through strict converters, so an empty text there raises error 13.
bool ListRecord::ReadElement(std::string_view name, pugi::xml_node child) {
    if (name == "ListID")
        listId_ = child.child_value();
    else if (name == "EditSequence")
        editSequence_ = child.child_value();
    else if (name == "Name")
        name_ = child.child_value();
    else if (name == "FullName")
        storedFullName_ = child.child_value();
    else if (name == "Sublevel")
        sublevel_ = ModConvertDtypes::StrToInt16(child.child_value());
    else if (name == "IsActive")
        isActive_ = ModConvertDtypes::StrToBool(child.child_value());
    else if (name == "ParentRef")
        parent_.LoadFromDom(child);
    else
        return ReadField(child);
    return true;
}

// Parent "Jobs:East" with name "Site" gives "Jobs:East:Site", even when a stored full name exists.
std::string ListRecord::FullName() const {
    if (!parent_.FullName().empty()) return parent_.FullName() + ":" + name_;
    return storedFullName_.empty() ? name_ : storedFullName_;
}
