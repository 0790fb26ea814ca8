// The custom-field values of one owner, each held under its name. A value asked for by name is
// created from the company's definitions; Commit sends the new and changed values in one request.
#pragma once

#include "plimbex/core/DataExtension.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class pxErrors;

class PLIMBEX_API DataExtensions {
public:
    DataExtensions();

    // The owner's object type; the item kinds are kept as Item (45). Company (56) makes the
    // requests name the company itself as the owner.
    void OwnerType(std::int32_t type);
    std::int32_t OwnerType() const { return ownerType_; }
    void OwnerId(std::string ownerId) { ownerId_ = std::move(ownerId); }
    const std::string& OwnerId() const { return ownerId_; }
    std::shared_ptr<pxErrors> Errors() { return errors_; }

    // A new member (state New) under Name; a name already held raises 457.
    std::shared_ptr<DataExtension> Add(const std::string& Name);
    bool ItemExists(std::string_view key) const { return members_.Exists(key); }
    // The member held under name, else one made from the company's definition of that name
    // (0x80040AF4 when an application field has no definition for this owner type).
    std::shared_ptr<DataExtension> Item(const std::string& name);
    std::shared_ptr<DataExtension> Item(std::int32_t position);
    std::int32_t Count() const { return members_.Count(); }
    void Clear() { members_.Clear(); }
    // Sends the add, modify and delete requests of the new and changed values and reads the
    // answers back; returns the number of errors. While the library's error mode is on, errors
    // are raised (0x800403FF, or the exchange's own error).
    std::int32_t Commit(const std::string& ListOrTxnId, const std::string& TxnLineId = {});
    bool Validate();

    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    // Does nothing: values are read with their owners.
    void GetAll() {}
    std::int32_t ObjectState() const { return pwObjectStateNew; }
    const std::string& ListOrTxnId() const { return listOrTxnId_; }
    void ListOrTxnId(std::string id) { listOrTxnId_ = std::move(id); }

private:
    // Matches one answer of a commit to its member by the requestID attribute.
    std::int32_t ReadResponse(pugi::xml_node response);  // the position answered, 0 for none

    std::int32_t ownerType_ = 0;
    std::string listOrTxnId_;
    std::string ownerId_;
    plimbex::KeyedCollection<std::shared_ptr<DataExtension>> members_;
    std::shared_ptr<pxErrors> errors_;
};
