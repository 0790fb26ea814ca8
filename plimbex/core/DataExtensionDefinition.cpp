// Reading a custom-field definition.
#include "plimbex/core/DataExtensionDefinition.h"

#include "plimbex/core/modQBObjLib.h"

#include <string_view>

std::shared_ptr<dataExtAssignedTos> DataExtensionDefinition::AssignedTos() {
    if (!assignedTos_) assignedTos_ = std::make_shared<dataExtAssignedTos>();
    return assignedTos_;
}

void DataExtensionDefinition::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "OwnerID")
            ownerId_ = child.child_value();
        else if (name == "DataExtName")
            name_ = child.child_value();
        else if (name == "DataExtType")
            dataType_ = static_cast<qbEnumDataExtDataType>(
                modQBObjLib::EnumCodeByKey(child.child_value(), pweDataExtDataTypes));
        else if (name == "AssignToObject")
            AssignedTos()->Add(static_cast<pwEnumListObjectType>(
                modQBObjLib::EnumCodeByKey(child.child_value(), pweObjectType)));
        else
            modQBObjLib::LogUnknownField("DataExtDef", "Unknown Field: " + std::string(name));
    }
}
