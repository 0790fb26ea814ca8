// The list entity every record of a name or simple list builds on: the common fields, the object
// state with both mark-dirty forms, SetIfChanged, the temporary "Pending" key, UserData, the data
// extensions, and the frames of the reader and of Validate. A record class states its elements
// as field tables (EntityFields.h); the frames run them.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/pxListObjectRef.h"

#include <any>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class DataExtensions;
class pxErrors;
class pxListObjectRefs;
class xmlBldr;

namespace plimbex {

// The text form of a UserData value written into offline files; false for an object or nothing.
bool UserDataText(const std::any& value, std::string& text);

}  // namespace plimbex

class PLIMBEX_API ListEntity : public pxBase, public pxListObject {
public:
    ~ListEntity() override;

    // pxBase: the add, offline and modify bodies.
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return objectType_; }
    std::int32_t FromDom(pugi::xml_node obj) override;

    // pxListObject
    std::string ListID() const override { return listId_; }
    std::string Name() const override { return name_; }
    // Created again when missing.
    std::shared_ptr<pxErrors> Errors() override;
    bool SupportsChildren() const override { return hierarchical_; }
    std::string Parent() const override { return hierarchical_ ? parent_.FullName() : std::string(); }
    // The children of a hierarchical record; none for a flat one.
    std::shared_ptr<pxListObjectRefs> Children() override;
    std::string FullName() const override;
    std::int16_t Sublevel() const override { return sublevel_; }
    pwEnumObjectState ObjectState() const override { return state_; }
    bool Validate() override;

    // The temporary key while New for records that take one, else the full name.
    std::string CollectionKey() const;
    const std::string& EditSequence() const { return editSequence_; }
    const qv::DateValue& TimeCreated() const { return timeCreated_; }
    const qv::DateValue& TimeModified() const { return timeModified_; }
    bool IsActive() const { return isActive_; }
    // An object is kept by reference (a shared_ptr), anything else as a copy.
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    const std::string& ClassName() const { return className_; }

    // Internal members of the collections.
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    void SetParent(const std::string& parentFullName) { parent_.SetFullName(parentFullName); }
    void SetSublevel(std::int16_t sublevel) { sublevel_ = sublevel; }
    // Reads the record's "...Ret" element: unknown elements go to the unknown-field hook, the
    // sub-records and the record end Clean. A conversion that fails raises and leaves the state.
    void LoadFromDom(pugi::xml_node node);
    virtual void WriteAddXml(xmlBldr& builder) = 0;
    virtual void WriteModXml(xmlBldr& builder) = 0;
    virtual void WriteRetXml(xmlBldr& builder) = 0;

    // What a record class tells the base about itself.
    struct Shape {
        const char* className;
        pwEnumListObjectType objectType;
        pwEnumListType ownList;      // of the parent reference
        bool hierarchical;
        bool pendingKey;             // takes "Pending" + n at creation
    };

protected:
    explicit ListEntity(const Shape& shape);
    ListEntity(const ListEntity&) = delete;
    ListEntity& operator=(const ListEntity&) = delete;

    // The two forms of the modify rule (the class name is the error's source).
    void MarkDirty(qv::Currency minModifyVersion);
    void MarkDirtyNewOnly(bool newOnly);
    // Stores and marks only when the text differs (exact comparison).
    void SetIfChanged(std::string& field, const std::string& value, qv::Currency minModifyVersion);
    // A reference let: marks, then names the reference by full name. The ListID read earlier is
    // cleared, so writers that prefer the ListID never send the old entry.
    void SetReference(pxListObjectRef& ref, const std::string& fullName, qv::Currency minModifyVersion);
    // Writes "UserData" when it holds a value that is neither an object nor empty.
    void WriteUserData(xmlBldr& builder) const;

    // Reader hooks: fields reset before every read, one element (false: not the record's), the
    // sub-records set Clean after the last element.
    virtual void ResetOnLoad() {}
    virtual bool ReadElement(std::string_view name, pugi::xml_node element) = 0;
    virtual void AfterLoad() {}
    // The record's checks, run by Validate on a record that is not Clean.
    virtual void Checks() {}
    // Adds one error to Errors.
    void AddError(std::int64_t number, const std::string& field, const std::string& text);
    // Adds (number, field, text) when value is longer than limit characters.
    void CheckLength(const std::string& value, std::int32_t limit, std::int64_t number, const std::string& field,
                     const std::string& text);

    // Name required (0x800403F4 "Name cannot be null"), else at most limit characters (number, text).
    void CheckRequiredName(std::int32_t limit, std::int64_t number, const std::string& text);
    // The name parts every person's name shares: salutation, first, middle and last name within
    // their limits, in this order. False when the last name is too long.
    bool CheckNameParts(const std::string& salutation, const std::string& first, const std::string& middle,
                        const std::string& last);

    // Data extensions: created on first use; custom fields belong to owner "0", application fields
    // to the library's registered owner.
    std::shared_ptr<DataExtensions> CustomFieldsOf();
    std::shared_ptr<DataExtensions> ApplicationFieldsOf();
    // Commits the application fields and, from qbXML 3.0, the custom fields; true when the last
    // commit made reported errors.
    bool SaveDataExtensionsOf(const std::string& ListOrTxnId);
    // Hands a DataExtRet element to ReadDataExtRet of the concrete record.
    virtual void ReadDataExt(pugi::xml_node) {}

    // Common fields, named as the field tables refer to them.
    std::string className_;
    pwEnumListObjectType objectType_;
    bool hierarchical_;
    std::string pendingKey_;
    std::string listId_;
    qv::DateValue timeCreated_;
    qv::DateValue timeModified_;
    std::string editSequence_;
    std::string name_;
    bool isActive_ = true;
    std::any userData_;
    std::string storedFullName_;
    std::int16_t sublevel_ = 0;
    pxListObjectRef parent_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::shared_ptr<pxErrors> errors_;
    std::shared_ptr<pxListObjectRefs> children_;
    std::shared_ptr<DataExtensions> customFields_;
    std::shared_ptr<DataExtensions> applicationFields_;
};
