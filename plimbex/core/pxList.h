// What every list collection offers the company object, list references and callers:
// membership, queries, validation and commit.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class pxErrors;
class pxListObject;

class PLIMBEX_API pxList {
public:
    virtual ~pxList() = default;

    virtual pwEnumListType ListType() const = 0;
    // A member by 1-based position or by CollectionKey; error 5 when there is none.
    virtual std::shared_ptr<pxListObject> Item(std::int32_t position) = 0;
    virtual std::shared_ptr<pxListObject> Item(std::string_view key) = 0;
    // The collection's own errors (request and commit failures).
    virtual std::shared_ptr<pxErrors> Errors() = 0;
    virtual bool ItemExists(std::int32_t position) const = 0;
    virtual bool ItemExists(std::string_view key) const = 0;
    virtual std::int32_t Count() const = 0;
    virtual void Remove(std::int32_t position) = 0;
    virtual void Remove(std::string_view key) = 0;
    virtual void Clear() = 0;
    // Adds the New members and modifies the Dirty ones in one batch; returns the number of
    // errors the collection holds afterwards.
    virtual std::int32_t Commit() = 0;
    // Validates every member; true when all are valid.
    virtual bool Validate() = 0;
    // Query the active (or all) entries into the collection, or with sMDBPath into a
    // database; return the number of members held afterwards. MaxReturned 0: no limit.
    virtual std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) = 0;
    virtual std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) = 0;
    // The member held under that full name (or ListID), else the entry queried from the
    // company file and added; null for an empty argument or a refused request.
    virtual std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) = 0;
    virtual std::shared_ptr<pxListObject> GetByListID(const std::string& sListID) = 0;
};
