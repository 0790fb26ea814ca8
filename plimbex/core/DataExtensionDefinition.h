// One custom-field definition: owner, name, data type and the object types it applies to, with
// its add and modify request bodies.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/dataExtAssignedTos.h"
#include "plimbex/core/pxBase.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

class pxErrors;

class PLIMBEX_API DataExtensionDefinition : public pxBase {
public:
    DataExtensionDefinition();

    // When the definition itself is Clean, the state of its assigned-to list.
    pwEnumObjectState ObjectState() const;
    const std::string& CollectionKey() const { return name_; }
    std::shared_ptr<pxErrors> Errors() { return errors_; }
    const std::string& OwnerID() const { return ownerId_; }
    const std::string& Name() const { return name_; }
    const std::string& OriginalName() const { return originalName_; }
    qbEnumDataExtDataType DataType() const { return dataType_; }
    // Only a New definition may change its type (0x800403EA).
    void DataType(qbEnumDataExtDataType type);
    // Created empty on first access; never fails.
    std::shared_ptr<dataExtAssignedTos> AssignedTos();
    std::shared_ptr<dataExtAssignedTos> OriginalAssignedTos();
    bool Validate();

    // pxBase
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeDataExtensionDefinition; }
    std::int32_t FromDom(pugi::xml_node obj) override;

    // Internal members of the collection.
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    void SetOwnerID(std::string ownerId) { ownerId_ = std::move(ownerId); }
    // 0x800403F4 for an empty name; a definition that is not New becomes Dirty.
    void SetName(const std::string& name);
    // Reads a DataExtDefRet element; object types and data types are looked up by key.
    void LoadFromDom(pugi::xml_node node);

private:
    void MarkDirty(bool NewOnly);
    // The add body; without typeRequired a type not yet chosen is left out.
    void WriteDefinition(xmlBldr& builder, bool typeRequired);

    std::string ownerId_;
    std::string name_;
    std::string originalName_;
    qbEnumDataExtDataType dataType_ = static_cast<qbEnumDataExtDataType>(0);
    std::shared_ptr<dataExtAssignedTos> assignedTos_;
    std::shared_ptr<dataExtAssignedTos> originalAssignedTos_;
    std::shared_ptr<pxErrors> errors_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
