// The entity collection: each reply element becomes a name of its own kind.
#include "plimbex/lists/Entities.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/Employee.h"
#include "plimbex/lists/OtherName.h"
#include "plimbex/lists/Vendor.h"

#include <string_view>

namespace {

constexpr plimbex::ListKind kEntitiesKind{.listType = pwListEntity,
                                  .recordListType = pwListEntity,
                                  .className = "Entity",
                                  .objectType = pwObjectTypeEntity,
                                  .queryName = "EntityQueryRq",
                                  .hierarchical = true,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true,
                                  .lookupDataExtensions = false,
                                  .refusesNew = true,
                                  .partialAnswer3260 = true};

}  // namespace

Entities::Entities() : ListCollection(kEntitiesKind) {}

std::shared_ptr<pxListObject> Entities::NewMember(pugi::xml_node ret) {
    const std::string_view name = ret.name();
    std::shared_ptr<pxListObject> made;
    std::int32_t kind = 0;
    if (name == "CustomerRet") {
        made = std::make_shared<Customer>();
        kind = 1;
    } else if (name == "EmployeeRet") {
        made = std::make_shared<Employee>();
        kind = 2;
    } else if (name == "OtherNameRet") {
        made = std::make_shared<OtherName>();
        kind = 3;
    } else if (name == "VendorRet") {
        made = std::make_shared<Vendor>();
        kind = 4;
    } else {
        modQBObjLib::RaiseObjectError("Entities", "Unknown Entity");
    }
    lastEntityKind_ = kind;
    return made;
}

std::int32_t Entities::Delete(const std::string& ListID, qbEnumEntityType EntityType, bool bRemove) {
    pwEnumListObjectType objectType;
    switch (EntityType) {
    case 1: objectType = pwObjectTypeCustomer; break;
    case 2: objectType = pwObjectTypeEmployee; break;
    case 3: objectType = pwObjectTypeOtherName; break;
    case 4: objectType = pwObjectTypeVendor; break;
    default: throw plimbex::ComError(plimbex::comNumber(0x800403EF), "Plimbex", "An invalid enumeration value was supplied.");
    }
    return DeleteAs(ListID, objectType, bRemove);
}

std::int32_t Entities::GetByFullNames(const std::vector<std::string>& sFullNames, const std::string& sMDBPath,
                                      std::string* sXmlRet) {
    QueryMany("FullName", sFullNames, {}, pwObjectTypeCustomer, sMDBPath, sXmlRet);
    return 0;
}

std::int32_t Entities::GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath) {
    QueryMany("ListID", sListID, {}, pwObjectTypeCustomer, sMDBPath);
    return 0;
}
