// A collection of custom-field definitions of one owner ("0" for the accounting program's own
// custom fields, the registered GUID for the application's fields): queried, added, renamed,
// deleted and committed, saved to a file and loaded back.
#pragma once

#include "plimbex/core/DataExtensionDefinition.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class pxErrors;
class xmlBldr;

class PLIMBEX_API DataExtensionDefinitions {
public:
    DataExtensionDefinitions();
    ~DataExtensionDefinitions();

    // Internal setters of the company object.
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }
    void SetOwnerID(std::string ownerId) { ownerId_ = std::move(ownerId); }
    const std::string& OwnerID() const { return ownerId_; }

    std::shared_ptr<pxErrors> Errors() { return errors_; }
    bool ItemExists(std::string_view name) const { return members_.Exists(name); }
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    std::int32_t Count() const { return members_.Count(); }
    std::shared_ptr<DataExtensionDefinition> Item(std::int32_t position) const { return members_.Item(position); }
    std::shared_ptr<DataExtensionDefinition> Item(std::string_view name) const { return members_.Item(name); }
    const std::shared_ptr<DataExtensionDefinition>* Find(std::string_view name) const { return members_.Find(name); }
    void Remove(std::string_view name) { members_.Remove(name); }
    void Remove(std::int32_t position) { members_.Remove(position); }
    void Clear() { members_.Clear(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    // Renames a member; the next Commit sends the new name. Returns false.
    bool Rename(const std::shared_ptr<DataExtensionDefinition>& Definition, const std::string& NewName);
    // A new definition of this owner (master only; below qbXML 3.0 application fields only).
    std::shared_ptr<DataExtensionDefinition> Add(const std::string& Name,
                                                 qbEnumDataExtDataType DataType = static_cast<qbEnumDataExtDataType>(0));
    // Deletes the definition in the company file at once; bRemove also removes the member.
    std::int32_t Delete(const std::string& Name, bool bRemove = true);

    // Queries the definitions of an owner, else of an object type, else all, into the collection
    // (or, with a database path, into the export) and returns the member count; a refused query
    // is recorded in Errors and changes nothing.
    std::int32_t GetBy(std::int32_t AssignedToObject = 0, const std::string& OwnerId = {}, const std::string& sMDBPath = {});
    std::int32_t GetByOwner(const std::string& OwnerId, const std::string& sMDBPath = {});
    std::int32_t GetByAssignedToObject(std::int32_t AssignedToObject, const std::string& sMDBPath = {});
    std::int32_t GetAll(const std::string& sMDBPath = {});

    // Sends the add and modify requests of the members (or of one member) and reads the answers;
    // returns the number of errors, or raises them while the library's error mode is on.
    std::int32_t Commit(const std::shared_ptr<DataExtensionDefinition>& Member = nullptr);
    std::int32_t Commit2() { return Commit(); }

    std::int32_t SaveToXml(const std::string& FilePath);
    // The saved definitions, all New; a missing file or one without saved definitions is refused
    // before the collection is emptied.
    void LoadFromXml(const std::string& FilePath);
    bool Validate();

private:
    void RequireAppOwner() const;
    xmlBldr& Builder();
    // Writes the member's request by its state; false when it is Clean.
    bool AddRequest(DataExtensionDefinition& definition, std::int16_t position);
    // The position of the member the answer is for; 0 for none.
    std::int32_t ReadResponse(pugi::xml_node response);

    bool isMaster_ = false;
    std::string ownerId_;
    plimbex::KeyedCollection<std::shared_ptr<DataExtensionDefinition>> members_;
    std::shared_ptr<pxErrors> errors_;
    std::unique_ptr<xmlBldr> builder_;
};
