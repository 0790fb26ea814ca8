// The entity collection: each answer element becomes a name of its own kind.
#include "plimbex/core/Entities.h"

#include "plimbex/core/ListRecord.h"
#include "plimbex/core/Makers.h"

#include <string_view>

namespace {
// Runs one query whose answer mixes several kinds of name, and chooses a record class for each
// answer element. NewMember matches on the element's name, notes the kind for LastEntityKind and
// returns the new record.
constexpr plimbex::ListKind kKind{pwListEntity, pwListEntity, "Entity", pwObjectTypeEntity, "EntityQueryRq", false};
}  // namespace

Entities::Entities() : ListCollection(kKind) {}

std::shared_ptr<pxListObject> Entities::NewMember(pugi::xml_node ret) {
    std::string_view name = ret.name();
    // A null here makes the branches below build a plain ListRecord, which carries the codes of
    // its own kind (a VendorRet gets the vendor codes), not those of Entity.
    std::shared_ptr<pxListObject> made = plimbex::MakeRecord(name);
    if (name == "CustomerRet") {
        lastEntityKind_ = 1;
        return made ? made : std::make_shared<ListRecord>("Customer", pwObjectTypeCustomer, pwListCustomers, true);
    }
    if (name == "EmployeeRet") {
        lastEntityKind_ = 2;
        return made ? made : std::make_shared<ListRecord>("Employee", pwObjectTypeEmployee, pwListEmployees, false);
    }
    if (name == "OtherNameRet") {
        lastEntityKind_ = 3;
        return made ? made : std::make_shared<ListRecord>("OtherName", pwObjectTypeOtherName, pwListOtherNames, false);
    }
    if (name == "VendorRet") {
        lastEntityKind_ = 4;
        return made ? made : std::make_shared<ListRecord>("Vendor", pwObjectTypeVendor, pwListVendors, false);
    }
    return ListCollection::NewMember(ret);
}
