// A custom-field definition: its change rule, checks, reader and request bodies.
#include "plimbex/core/DataExtensionDefinition.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

namespace {

[[noreturn]] void raiseNullName() {
    throw plimbex::ComError(plimbex::comNumber(0x800403F4), "Name", "Name cannot be null");
}

}  // namespace

DataExtensionDefinition::DataExtensionDefinition() : errors_(std::make_shared<pxErrors>()) {}

pwEnumObjectState DataExtensionDefinition::ObjectState() const {
    if (state_ == pwObjectStateClean && assignedTos_) return assignedTos_->ObjectState();
    return state_;
}

void DataExtensionDefinition::MarkDirty(bool NewOnly) {
    if (state_ == pwObjectStateNew) return;
    if (NewOnly) throw plimbex::ComError(plimbex::comNumber(0x800403EA), "DataExtDef", "Field cannot be modified");
    state_ = pwObjectStateDirty;
}

void DataExtensionDefinition::DataType(qbEnumDataExtDataType type) {
    MarkDirty(true);
    dataType_ = type;
}

void DataExtensionDefinition::SetName(const std::string& name) {
    if (name.empty()) raiseNullName();
    MarkDirty(false);
    name_ = name;
}

std::shared_ptr<dataExtAssignedTos> DataExtensionDefinition::AssignedTos() {
    if (!assignedTos_) assignedTos_ = std::make_shared<dataExtAssignedTos>();
    return assignedTos_;
}

std::shared_ptr<dataExtAssignedTos> DataExtensionDefinition::OriginalAssignedTos() {
    if (!originalAssignedTos_) originalAssignedTos_ = std::make_shared<dataExtAssignedTos>();
    return originalAssignedTos_;
}

bool DataExtensionDefinition::Validate() {
    errors_->Clear();
    if (state_ == pwObjectStateClean) return true;
    if (name_.empty())
        errors_->Add(plimbex::comNumber(0x800403F4), "Name", "Name cannot be null");
    else if (name_.size() > 31)
        errors_->Add(plimbex::comNumber(0x800403F5), "Name", "Name cannot exceed 31 characters");
    return errors_->Count() == 0;
}

void DataExtensionDefinition::LoadFromDom(pugi::xml_node node) {
    AssignedTos()->ReadClear();
    OriginalAssignedTos()->ReadClear();
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = plimbex::baseName(child);
        if (name == "OwnerID") {
            ownerId_ = child.child_value();
        } else if (name == "DataExtName") {
            name_ = child.child_value();
            originalName_ = name_;
        } else if (name == "DataExtType") {
            dataType_ = static_cast<qbEnumDataExtDataType>(
                modQBObjLib::EnumCodeByKey(child.child_value(), pweDataExtDataTypes));
        } else if (name == "AssignToObject") {
            const auto code = static_cast<pwEnumListObjectType>(modQBObjLib::EnumCodeByKey(child.child_value(), pweObjectType));
            assignedTos_->ReadAdd(code);
            originalAssignedTos_->ReadAdd(code);
        } else {
            modQBObjLib::LogUnknownField("DataExtDef", "Unknown Field: " + std::string(name));
        }
    }
    state_ = pwObjectStateClean;
    assignedTos_->SetObjectState(pwObjectStateClean);
}

std::int32_t DataExtensionDefinition::FromDom(pugi::xml_node obj) {
    LoadFromDom(obj);
    return 0;
}

void DataExtensionDefinition::WriteDefinition(xmlBldr& builder, bool typeRequired) {
    const std::string type =
        typeRequired || dataType_ != 0 ? modQBObjLib::EnumXMLTag(dataType_, pweDataExtDataTypes) : std::string();
    builder.CreateElement("OwnerID", ownerId_);
    builder.CreateElement("DataExtName", name_);
    if (!type.empty()) builder.CreateElement("DataExtType", type);
    const auto& tos = *AssignedTos();
    for (std::int32_t i = 1; i <= tos.Count(); ++i)
        builder.CreateElement("AssignToObject", modQBObjLib::EnumXMLTag(tos.Item(i), pweObjectType));
}

std::int32_t DataExtensionDefinition::XMLInsert(xmlBldr& builder) {
    WriteDefinition(builder, true);
    return 0;
}

// The saved form of a definition is the DataExtDefRet the reader takes back; a type not yet
// chosen is left out rather than refused.
std::int32_t DataExtensionDefinition::XMLQueryRs(xmlBldr& builder) {
    WriteDefinition(builder, false);
    return 0;
}

std::int32_t DataExtensionDefinition::XMLModify(xmlBldr& builder) {
    builder.CreateElement("OwnerID", ownerId_);
    builder.CreateElement("DataExtName", originalName_);
    if (name_ != originalName_) builder.CreateElement("DataExtNewName", name_);
    const auto& now = *AssignedTos();
    const auto& before = *OriginalAssignedTos();
    for (std::int32_t i = 1; i <= now.Count(); ++i)
        if (!before.Contains(now.Item(i)))
            builder.CreateElement("AssignToObject", modQBObjLib::EnumXMLTag(now.Item(i), pweObjectType));
    for (std::int32_t i = 1; i <= before.Count(); ++i)
        if (!now.Contains(before.Item(i)))
            builder.CreateElement("RemoveFromObject", modQBObjLib::EnumXMLTag(before.Item(i), pweObjectType));
    return 0;
}
