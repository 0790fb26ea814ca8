// The form templates: read whole with one full-table query, looked up by name among those read,
// and deleted by ListID. Templates cannot be added or changed; the list type is 0.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/Template.h"

#include <memory>
#include <string>

class PLIMBEX_API Templates : public plimbex::ListCollection {
public:
    Templates();

    // Inactive templates included; MaxReturned has no effect. A second template of a name
    // already read is left out.
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override {
        return GetAll(MaxReturned, sMDBPath);
    }
    // Reads all templates first when none is held, then answers from those held.
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) override;
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName, const std::string&) {
        return GetByFullName(sFullName);
    }
    // Templates are not looked up by ListID.
    std::shared_ptr<pxListObject> GetByListID(const std::string&) override { return nullptr; }
    std::int32_t Commit() override { return 0; }
    bool Validate() override { return false; }

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node) override { return std::make_shared<Template>(); }
    // A template is found for a delete among those held, by its ListID.
    std::shared_ptr<pxListObject> FindForDelete(const std::string& ListID) override { return HeldByListID(ListID); }
};
