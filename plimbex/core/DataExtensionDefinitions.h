// A collection of custom-field definitions of one owner ("0" for the accounting program's own
// custom fields, the registered GUID for the application's fields), in the order read.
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

    // Queries the definitions of an owner (all when OwnerId is empty) into the collection and
    // returns the member count; a refused query is recorded in Errors and loads nothing.
    std::int32_t GetByOwner(const std::string& OwnerId, const std::string& sMDBPath = {});
    // Refused with 0x800403FD unless this is the master collection; returns the errors held.
    std::int32_t Commit();

    std::int32_t Count() const { return members_.Count(); }
    std::shared_ptr<DataExtensionDefinition> Item(std::int32_t position) const { return members_.Item(position); }
    std::shared_ptr<DataExtensionDefinition> Item(std::string_view name) const { return members_.Item(name); }
    const std::shared_ptr<DataExtensionDefinition>* Find(std::string_view name) const { return members_.Find(name); }
    std::shared_ptr<pxErrors> Errors() { return errors_; }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

private:
    bool isMaster_ = false;
    std::string ownerId_;
    plimbex::KeyedCollection<std::shared_ptr<DataExtensionDefinition>> members_;
    std::shared_ptr<pxErrors> errors_;
    std::unique_ptr<xmlBldr> builder_;
};
