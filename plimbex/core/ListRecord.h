// A list entry as every list of the accounting program has it (ListID, EditSequence, Name,
// FullName, Sublevel, parent). A list collection holds its members as these until the record
// class of its kind takes over reading them; such members are read-only.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/pxListObjectRef.h"

#include <memory>
#include <string>

class PLIMBEX_API ListRecord : public pxBase, public pxListObject {
public:
    ListRecord(std::string className, pwEnumListObjectType objectType, pwEnumListType listType, bool supportsChildren);

    // pxBase: the record is read, never written.
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return objectType_; }
    std::int32_t FromDom(pugi::xml_node obj) override;

    // pxListObject
    std::string ListID() const override { return listId_; }
    std::string Name() const override { return name_; }
    std::shared_ptr<pxErrors> Errors() override { return errors_; }
    bool SupportsChildren() const override { return supportsChildren_; }
    std::string Parent() const override { return parent_.FullName(); }
    std::shared_ptr<pxListObjectRefs> Children() override { return children_; }
    std::string FullName() const override;
    std::int16_t Sublevel() const override { return sublevel_; }
    pwEnumObjectState ObjectState() const override { return state_; }
    bool Validate() override;

    const std::string& EditSequence() const { return editSequence_; }
    bool IsActive() const { return isActive_; }
    const std::string& ClassName() const { return className_; }
    // Internal: the collections set a member's state.
    void SetObjectState(pwEnumObjectState state) { state_ = state; }

protected:
    // Reads one child the common fields do not cover; false when it is not the subclass's either.
    virtual bool ReadField(pugi::xml_node) { return false; }

private:
    std::string className_;
    pwEnumListObjectType objectType_;
    bool supportsChildren_;
    std::string listId_;
    std::string editSequence_;
    std::string name_;
    std::string fullName_;  // as the accounting program gave it
    std::int16_t sublevel_ = 0;
    bool isActive_ = true;
    pxListObjectRef parent_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::shared_ptr<pxErrors> errors_;
    std::shared_ptr<pxListObjectRefs> children_;
};
