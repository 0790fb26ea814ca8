// The item base: the kind's codes, the non-US tax codes and the shared checks.
#include "plimbex/items/ItemEntity.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Supplies the state and rules that item kinds share, driven by the ItemKind row each kind passes
// to the constructor. The row is first turned into the list entity's shape, then kept to decide on
// children, tax codes and saving of custom fields. Setters gate before they change a reference,
// and they set the name and clear the ListID together. The checks record numbered errors through
// AddError, and a kind picks the ones it needs in its own Checks.
ListEntity::Shape shapeOf(const plimbex::ItemKind& kind) {
    return {kind.className, kind.objectType, pwListItems, kind.hierarchical, false};
}

}  // namespace

// Only a reference to the row is kept, so the row must outlive the item; a constant at namespace
// scope does.
ItemEntity::ItemEntity(const plimbex::ItemKind& kind) : ItemListSide(shapeOf(kind)), kind_(kind) {
    if (kind.children && !children_) children_ = std::make_shared<pxListObjectRefs>();
    // The edition is read once here. A later switch of the session does not create or remove these
    // references; only the setters below can add one.
    if (kind.nonUSTaxCodes && plimbex::session().isNonUS) {
        taxCodeForSale_.emplace();
        taxCodeForPurchase_.emplace();
    }
}

ItemEntity::~ItemEntity() = default;

void ItemEntity::ReadDataExt(pugi::xml_node node) { modQBObjLib::ReadDataExtRet(*this, node); }

bool ItemEntity::SaveDataExtensions(const std::string& ListOrTxnId) {
    if (kind_.customFieldsSaved) return SaveDataExtensionsOf(ListOrTxnId);
    // Kinds without saved custom fields commit just the application fields, and a nonzero result
    // from Commit counts as success.
    return ApplicationFieldsOf()->Commit(ListOrTxnId, "") != 0;
}

void ItemEntity::SetReferenceNewOnly(pxListObjectRef& ref, const std::string& fullName) {
    // The gate comes first so that a refusal by exception leaves the reference as it was.
    MarkDirtyNewOnly(true);
    ref.SetFullName(fullName);
    // A ListID left from the previous record would disagree with the new name.
    ref.SetListID({});
}

void ItemEntity::SetTaxCodeForSale(const std::string& fullName, qv::Currency minModifyVersion) {
    // The edition is checked before the item is marked, so a refused call in a US edition does not
    // leave it dirty.
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(minModifyVersion);
    // An item made before the session turned non-US gets the reference when it is first set.
    if (!taxCodeForSale_) taxCodeForSale_.emplace();
    taxCodeForSale_->SetFullName(fullName);
    taxCodeForSale_->SetListID({});
}

void ItemEntity::SetTaxCodeForPurchase(const std::string& fullName, qv::Currency minModifyVersion) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(minModifyVersion);
    if (!taxCodeForPurchase_) taxCodeForPurchase_.emplace();
    taxCodeForPurchase_->SetFullName(fullName);
    taxCodeForPurchase_->SetListID({});
}

bool ItemEntity::ReadTaxCodes(std::string_view name, pugi::xml_node element) {
    // The second condition lets the element fall through to false when the item has no such
    // reference, and the caller can then treat it as unknown.
    if (name == "TaxCodeForSaleRef" && taxCodeForSale_) {
        taxCodeForSale_->LoadFromDom(element);
        return true;
    }
    if (name == "TaxCodeForPurchaseRef" && taxCodeForPurchase_) {
        taxCodeForPurchase_->LoadFromDom(element);
        return true;
    }
    return false;
}

void ItemEntity::WriteTaxCodes(xmlBldr& builder) const {
    // The edition is asked at the time of writing, not at creation. An item made in a US session
    // and written in a non-US one has empty optionals, unless a setter filled them, and then
    // writes no tax code.
    if (!plimbex::session().isNonUS) {
        WriteSalesTaxCodeRef(builder);
        return;
    }
    if (taxCodeForPurchase_) modQBObjLib::WriteListRef(*taxCodeForPurchase_, builder, "TaxCodeForPurchaseRef", false, {});
    if (taxCodeForSale_) modQBObjLib::WriteListRef(*taxCodeForSale_, builder, "TaxCodeForSaleRef", false, {});
}

void ItemEntity::WriteSalesTaxCodeRef(xmlBldr& builder) const {
    modQBObjLib::WriteListRef(salesTaxCode_, builder, "SalesTaxCodeRef", false, {});
}

void ItemEntity::CheckItemName() { CheckRequiredName(31, 0x800403F5, "Name cannot exceed 31 characters"); }

void ItemEntity::CheckParent() {
    std::shared_ptr<pxListObject> parent = modQBObjLib::GetParentObject(*this, pwListItems);
    // With no parent object there is no kind to compare, so the check ends without adding an
    // error.
    if (!parent) return;
    auto item = std::dynamic_pointer_cast<pxItem>(parent);
    // A discount item under a fixed-asset parent fails here because the two ItemType values
    // differ. A parent that is not a pxItem fails as well.
    if (!item || item->ItemType() != kind_.itemType)
        AddError(0x80040450, "Parent", "Parent item type must be the same as the child's");
}

void ItemEntity::CheckRequiredRef(pxListObjectRef& ref, std::int64_t number, const std::string& field,
                                  const std::string& text) {
    // An empty reference counts as missing here, whereas CheckSetRef accepts it and objects only
    // to one that is set and not valid.
    if (!modQBObjLib::RefExists(ref)) AddError(number, field, text);
}

void ItemEntity::CheckSetRef(pxListObjectRef& ref, std::int64_t number, const std::string& field,
                             const std::string& text) {
    if (!modQBObjLib::RefIsValid(ref)) AddError(number, field, text);
}

void ItemEntity::CheckRequiredAccount(pxListObjectRef& ref, const std::string& field) {
    CheckRequiredRef(ref, 0x800403F6, field, "Invalid account specified");
}

void ItemEntity::CheckSalesTaxCode(const std::string& field) {
    CheckSetRef(salesTaxCode_, 0x800403F7, field, "Invalid sales tax code specified");
}

void ItemEntity::CheckVendor(pxListObjectRef& ref) { CheckSetRef(ref, 0x800403F8, "Vendor", "Invalid vendor specified"); }

bool ItemEntity::IsExpenseAccount(const std::string& accountFullName) {
    pxListObjectRef account(pwListAccounts, accountFullName);
    auto found = std::dynamic_pointer_cast<Account>(modQBObjLib::ResolveListRef(account));
    // A name that does not resolve to an account gives false, the same answer as an account of
    // another type, so false does not prove that the account exists.
    if (!found) return false;
    return found->AccountType() == qbExpense || found->AccountType() == qbOtherExpense;
}
