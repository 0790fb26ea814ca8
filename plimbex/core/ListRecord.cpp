// The common list entry. Fields it does not know go to the library's unknown-field hook.
#include "plimbex/core/ListRecord.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"

ListRecord::ListRecord(std::string className, pwEnumListObjectType objectType, pwEnumListType listType,
                       bool supportsChildren)
    : className_(std::move(className)),
      objectType_(objectType),
      supportsChildren_(supportsChildren),
      parent_(listType),
      errors_(std::make_shared<pxErrors>()),
      children_(std::make_shared<pxListObjectRefs>()) {}

std::int32_t ListRecord::XMLInsert(xmlBldr&) { modQBObjLib::RaiseObjectError(className_, "Insert not supported"); }

std::int32_t ListRecord::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError(className_, "XMLModify not supported"); }

std::int32_t ListRecord::XMLQueryRs(xmlBldr& builder) {
    builder.CreateElement("ListID", listId_);
    builder.CreateElement("EditSequence", editSequence_);
    builder.CreateElement("Name", name_);
    builder.CreateElement("FullName", FullName());
    builder.CreateElement("IsActive", isActive_ ? "true" : "false");
    if (!parent_.FullName().empty()) {
        builder.OpenAggregateOnly("ParentRef");
        builder.CreateElement("FullName", parent_.FullName());
        builder.EndAggregate("ParentRef");
    }
    builder.CreateElement("Sublevel", std::to_string(sublevel_));
    return 0;
}

std::int32_t ListRecord::FromDom(pugi::xml_node obj) {
    for (pugi::xml_node child : obj.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "ListID")
            listId_ = child.child_value();
        else if (name == "EditSequence")
            editSequence_ = child.child_value();
        else if (name == "Name")
            name_ = child.child_value();
        else if (name == "FullName")
            fullName_ = child.child_value();
        else if (name == "Sublevel")
            sublevel_ = ModConvertDtypes::StrToInt16(child.child_value());
        else if (name == "IsActive")
            isActive_ = ModConvertDtypes::StrToBool(child.child_value());
        else if (name == "ParentRef")
            parent_.LoadFromDom(child);
        else if (!ReadField(child))
            modQBObjLib::LogUnknownField(className_, "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
    return 0;
}

std::string ListRecord::FullName() const {
    if (!parent_.FullName().empty()) return parent_.FullName() + ":" + name_;
    return fullName_.empty() ? name_ : fullName_;
}

bool ListRecord::Validate() {
    errors_->Clear();
    return true;
}
