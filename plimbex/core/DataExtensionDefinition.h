// One custom-field definition as the accounting program reports it: owner, name, data type and
// the object types it applies to. Changing definitions comes with their own subsystem.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/dataExtAssignedTos.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

class PLIMBEX_API DataExtensionDefinition {
public:
    const std::string& Name() const { return name_; }
    const std::string& OwnerID() const { return ownerId_; }
    qbEnumDataExtDataType DataType() const { return dataType_; }
    // Created empty on first access; never fails.
    std::shared_ptr<dataExtAssignedTos> AssignedTos();
    // Reads a DataExtDefRet element; object types and data types are looked up by key.
    void LoadFromDom(pugi::xml_node node);

private:
    std::string name_;
    std::string ownerId_;
    qbEnumDataExtDataType dataType_ = static_cast<qbEnumDataExtDataType>(0);
    std::shared_ptr<dataExtAssignedTos> assignedTos_;
};
