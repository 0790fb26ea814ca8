// All names of the company (customers and jobs, employees, other names and vendors) as one list:
// the list collection frame with its row of constants. Each reply element becomes a name of its
// own class; the list adds nothing to the company file, and deletes a name of any kind.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PLIMBEX_API Entities : public plimbex::ListCollection {
public:
    Entities();

    // The kind of the last reply element read: 1 customer, 2 employee, 3 other name, 4 vendor; 0 before.
    std::int32_t LastEntityKind() const { return lastEntityKind_; }
    void SetLastEntityKind(std::int32_t kind) { lastEntityKind_ = kind; }

    // Deletes the name of that kind (0x800403EF for a kind outside 1 to 4, nothing sent).
    std::int32_t Delete(const std::string& ListID, qbEnumEntityType EntityType, bool bRemove = true);
    // Many names or ListIDs in one query, with custom fields when asked for; the reply replaces
    // the members. Return 0. With sXmlRet the reply's text goes there and nothing else happens.
    std::int32_t GetByFullNames(const std::vector<std::string>& sFullNames, const std::string& sMDBPath = {},
                                std::string* sXmlRet = nullptr);
    std::int32_t GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath = {});

protected:
    // An element other than the four names raises 0x800403EB "Unknown Entity".
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;

private:
    std::int32_t lastEntityKind_ = 0;
};
