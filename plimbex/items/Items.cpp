// The items collection.
#include "plimbex/items/Items.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/items/ItemAssembly.h"
#include "plimbex/items/ItemDiscount.h"
#include "plimbex/items/ItemFixedAsset.h"
#include "plimbex/items/ItemGroup.h"
#include "plimbex/items/ItemInventory.h"
#include "plimbex/items/ItemNonInventory.h"
#include "plimbex/items/ItemOtherCharge.h"
#include "plimbex/items/ItemPayment.h"
#include "plimbex/items/ItemSalesTax.h"
#include "plimbex/items/ItemSalesTaxGroup.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/ItemSubtotal.h"

#include <cmath>
#include <string_view>
#include <type_traits>

namespace {

// Builds, finds, renames and loads items of all kinds in one collection. The kKinds table ties an
// item type to its query element, its reply element and its class: queries select a row by type,
// and LoadReply goes the other way, from element name to a new object. The selected query is
// shared state that stays until another call selects a different one, so each lookup sets what it
// needs before calling the base. The Add methods check the master, fill a fresh item through its
// lets and add it last, so an exception on the way leaves no half-filled member.
constexpr const char* kClass = "Item";

// Collects the settings ListCollection works by; the constructor passes them to the base once, and
// this class does not change them later.
plimbex::ListKind itemKind() {
    plimbex::ListKind kind{pwListItems, pwListItems, kClass, pwObjectTypeItem, "ItemQueryRq", true};
    kind.singleValueStatus = true;
    kind.ownCommitBuilder = true;
    kind.bareQueries = true;
    kind.stripMessageMarker = false;
    kind.statusDataExtensions = true;
    kind.nameFilterDataExtensions = true;
    kind.dateSpanActiveStatus = true;
    kind.dateSpanDataExtensions = true;
    kind.tableName = "Items";
    kind.status3180 = "There was an error when saving this Items list.  The name of this list element is already in use.";
    return kind;
}

// The kinds by item type: the query element of a query of that kind, the reply element, the class.
struct KindRow {
    // Sent to SelectQuery by SelectItemType, so it names the request for this kind alone, or for
    // all kinds in the first row.
    const char* queryName;
    // Null in the first row, since a query for all kinds has no reply element of its own;
    // NewMember must test for that before comparing.
    const char* retElement;
    // Makes an empty object of the kind. Null in the first row too, which is never called because
    // a match on retElement comes first.
    std::shared_ptr<pxListObject> (*make)();
};

// Gives every class a plain function of the same signature, so that the table can hold one pointer
// type for all of them.
template <class T>
std::shared_ptr<pxListObject> made() {
    return std::make_shared<T>();
}

// Indexed directly by item type, so the row order must follow the enumeration: type 1 is the
// service row, type 10 the sales tax group row. Row 0 asks for every kind. A new type needs its
// row here, a case in CastObject and a new upper bound in SelectItemType.
const KindRow kKinds[] = {
    {"ItemQueryRq", nullptr, nullptr},
    {"ItemServiceQueryRq", "ItemServiceRet", made<ItemService>},
    {"ItemInventoryQueryRq", "ItemInventoryRet", made<ItemInventory>},
    {"ItemNonInventoryQueryRq", "ItemNonInventoryRet", made<ItemNonInventory>},
    {"ItemOtherChargeQueryRq", "ItemOtherChargeRet", made<ItemOtherCharge>},
    {"ItemSubtotalQueryRq", "ItemSubtotalRet", made<ItemSubtotal>},
    {"ItemGroupQueryRq", "ItemGroupRet", made<ItemGroup>},
    {"ItemDiscountQueryRq", "ItemDiscountRet", made<ItemDiscount>},
    {"ItemPaymentQueryRq", "ItemPaymentRet", made<ItemPayment>},
    {"ItemSalesTaxQueryRq", "ItemSalesTaxRet", made<ItemSalesTax>},
    {"ItemSalesTaxGroupQueryRq", "ItemSalesTaxGroupRet", made<ItemSalesTaxGroup>},
    {"ItemInventoryAssemblyQueryRq", "ItemInventoryAssemblyRet", made<ItemAssembly>},
    {"ItemFixedAssetQueryRq", "ItemFixedAssetRet", made<ItemFixedAsset>},
};

// A Single as the Currency nearest it, to the ten-thousandth.
qv::Currency toCurrency(float value) {
    // Widened to double before scaling, so the multiplication adds no Single rounding of its own.
    // 2.5 becomes 25000 raw units; a half unit rounds away from zero.
    return qv::Currency::fromRaw(std::llround(static_cast<double>(value) * qv::Currency::Scale));
}

// The reverse of toCurrency: 25000 raw units give 2.5. A Single holds about seven significant
// digits, so a large amount comes back only as the nearest value it can hold.
float toSingle(qv::Currency value) {
    return static_cast<float>(static_cast<double>(value.raw()) / qv::Currency::Scale);
}

// Marked noreturn so that callers can use it as a guard and go on with a pointer known to be set.
[[noreturn]] void raiseTypeMismatch() { throw plimbex::ComError(13, kClass, "Type mismatch"); }

}  // namespace

Items::Items() : ListCollection(itemKind()) {}

// Counts the parts of a colon-separated full name. Called with the parent's name, the result is
// the new item's sublevel: no parent gives 0, "Cars" gives 1 and "Cars:Parts" gives 2.
std::int16_t Items::CountNameLevels(const std::string& name) {
    if (name.empty()) return 0;
    std::int16_t levels = 1;
    for (char c : name)
        if (c == ':') ++levels;
    return levels;
}

std::vector<std::string> Items::CustomFieldNames() {
    // Ten places as the host expects them, and every name beyond (a company may define more).
    std::vector<std::string> names = CustomFieldNamesOfKind();
    // Only ever lengthens the list: 3 names become 10 with 7 empty ones at the end, while 12 names
    // stay 12.
    if (names.size() < 10) names.resize(10);
    return names;
}

// The item type picks the class and the dynamic cast confirms it. A null item, an unknown type or
// an object whose class does not match its type all give the empty ItemObject instead of an error.
Items::ItemObject Items::CastObject(const std::shared_ptr<pxItem>& Item) {
    if (!Item) return {};
    // The argument is a null pointer used for its type alone: element_type names the class to cast
    // to.
    auto as = [&Item](auto tag) -> ItemObject {
        using T = typename decltype(tag)::element_type;
        if (auto cast = std::dynamic_pointer_cast<T>(Item)) return cast;
        return {};
    };
    switch (Item->ItemType()) {
    case qbItemService: return as(std::shared_ptr<ItemService>{});
    case qbItemInventory: return as(std::shared_ptr<ItemInventory>{});
    case qbItemNonInventory: return as(std::shared_ptr<ItemNonInventory>{});
    case qbItemOtherCharge: return as(std::shared_ptr<ItemOtherCharge>{});
    case qbItemSubtotal: return as(std::shared_ptr<ItemSubtotal>{});
    case qbItemGroup: return as(std::shared_ptr<ItemGroup>{});
    case qbItemDiscount: return as(std::shared_ptr<ItemDiscount>{});
    case qbItemPayment: return as(std::shared_ptr<ItemPayment>{});
    case qbItemSalesTax: return as(std::shared_ptr<ItemSalesTax>{});
    case qbItemSalesTaxGroup: return as(std::shared_ptr<ItemSalesTaxGroup>{});
    case qbItemAssembly: return as(std::shared_ptr<ItemAssembly>{});
    case qbItemFixedAsset: return as(std::shared_ptr<ItemFixedAsset>{});
    default: return {};
    }
}

// Stricter than CastObject about its input: a null pointer or an object that is not a pxItem
// raises a type mismatch, because the cast yields null for both.
Items::ItemObject Items::ScriptCastObject(const std::shared_ptr<pxListObject>& Item) {
    auto item = std::dynamic_pointer_cast<pxItem>(Item);
    if (!item) raiseTypeMismatch();
    return CastObject(item);
}

// Returns false when the name is taken, the item is null or the new name is empty, and raises an
// error when a saved item is not a member. For parent "Cars" and new name "Oil" the name looked up
// is "Cars:Oil".
bool Items::Rename(std::shared_ptr<pxItem>& Item, const std::string& NewName) {
    // The new full name is what must be free: a sibling's name clashes, the same name at the top does not.
    const std::string newKey = Item && !Item->Parent().empty() ? Item->Parent() + ":" + NewName : NewName;
    // This lookup leaves ItemQueryRq as the selected query, also when the rename is then refused.
    if (GetByFullName(newKey, {})) return false;
    if (!Item || NewName.empty()) return false;
    // An item not yet saved is renamed in place. It stays New, since marking it Dirty would make
    // an add into a modify.
    if (Item->ObjectState() == pwObjectStateNew) {
        Item->SetName(NewName);
        return true;
    }
    auto member = std::dynamic_pointer_cast<pxListObject>(Item);
    // Positions count from 1, so 0 stands for an object that cannot be cast and joins the "not a
    // member" case below.
    const std::int32_t position = member ? IndexOf(member) : 0;
    if (position < 1)
        throw plimbex::ComError(plimbex::kInvalidProcedureCall, kClass,
                                "Invalid procedure call or argument: the item is not a member of the collection");
    // Removed under the old name and added again under the new one, so the collection takes the
    // member in with its current name. The local pointer keeps the object alive between the two
    // calls.
    Remove(position);
    Item->SetName(NewName);
    AddMember(member);
    // Set after the name change and the re-adding, so Dirty is the state the item ends with
    // whatever those calls did to it.
    Item->ObjectState(pwObjectStateDirty);
    return true;
}

// The master check and the type check both come before the errors are cleared, so a call that
// either of them refuses by throwing leaves the earlier errors readable. Returns the new member
// count.
std::int32_t Items::AddExisting(std::shared_ptr<pxListObject>& oNew) {
    CheckNotMaster();
    if (!std::dynamic_pointer_cast<pxItem>(oNew)) raiseTypeMismatch();
    Errors()->Clear();
    AddMember(oNew);
    return Count();
}

// Adds the object as it is, with no master check and no change of its state, and returns the same
// pointer.
std::shared_ptr<pxListObject> Items::AddObject(std::shared_ptr<pxListObject> object) {
    if (!std::dynamic_pointer_cast<pxItem>(object)) raiseTypeMismatch();
    Errors()->Clear();
    AddMember(object);
    return object;
}

// Clears first and checks second, so a refused add still leaves an empty error list. AddDiscount
// needs the opposite order and does not use this.
void Items::StartAdd() {
    Errors()->Clear();
    CheckMaster();
}

// The state is set after the lets and after the adding, so whatever a let marked on the way, the
// item ends as New.
template <class T>
std::shared_ptr<T> Items::Keep(std::shared_ptr<T> item) {
    AddMember(item);
    item->SetObjectState(pwObjectStateNew);
    return item;
}

namespace {

// A service, non-inventory part or other charge with the fields both sales builders set first:
// which sales record it has, then active flag, name, parent, sublevel and sales tax code.
template <class T>
std::shared_ptr<T> SalesRecordItem(bool salesAndPurchase, const std::string& Name, const std::string& Parent,
                                   const std::string& SalesTaxCode, bool IsActive) {
    auto item = std::make_shared<T>();
    // The two class families name the switch differently. The choice must be made at compile time,
    // as the branch not taken would call a method the class lacks. It also has to come before the
    // caller fetches the record, which the switch replaces.
    if constexpr (std::is_same_v<T, ItemOtherCharge>)
        item->HasSalesAndPurchase(salesAndPurchase);
    else
        item->SetHasSalesAndPurchase(salesAndPurchase);
    item->IsActive(IsActive);
    item->SetName(Name);
    item->SetParent(Parent);
    // Derived from the parent's full name instead of being passed in, so the two cannot disagree.
    item->SetSublevel(Items::CountNameLevels(Parent));
    item->SalesTaxCode(SalesTaxCode);
    return item;
}

}  // namespace

template <class T>
std::shared_ptr<T> Items::AddSalesOrPurchase(const std::string& Name, const std::string& Description,
                                             const std::string& Parent, const std::string& SalesTaxCode,
                                             bool AmountIsPercent, const std::string& Account, float Amount,
                                             bool IsActive) {
    StartAdd();
    auto item = SalesRecordItem<T>(false, Name, Parent, SalesTaxCode, IsActive);
    // Fetched after SalesRecordItem has switched to the one-sided record. The pointer is shared
    // with the item, so the lets below fill the item's own record.
    auto record = item->SalesOrPurchase();
    record->Account(Account);
    record->Description(Description);
    record->Amount(Amount);
    record->AmountIsPercent(AmountIsPercent);
    AddMember(item);
    return item;
}

// Fills an item that keeps separate sales and purchase sides. The argument order here differs from
// that of the public methods, which rearrange their arguments when they forward.
template <class T>
std::shared_ptr<T> Items::AddSalesAndPurchase(const std::string& Name, const std::string& Parent,
                                              const std::string& SalesTaxCode, const std::string& SalesDescription,
                                              float SalesPrice, const std::string& IncomeAccount,
                                              const std::string& PurchaseDescription, float PurchaseCost,
                                              const std::string& ExpenseAccount, const std::string& Vendor,
                                              bool IsActive) {
    StartAdd();
    auto item = SalesRecordItem<T>(true, Name, Parent, SalesTaxCode, IsActive);
    // Set only because true was passed to the switch above; after a switch to the one-sided record
    // this pointer would be null.
    auto record = item->SalesAndPurchase();
    record->ExpenseAccount(ExpenseAccount);
    record->IncomeAccount(IncomeAccount);
    record->PurchaseCost(PurchaseCost);
    record->PurchaseDescription(PurchaseDescription);
    record->SalesDescription(SalesDescription);
    record->SalesPrice(SalesPrice);
    record->Vendor(Vendor);
    return Keep(item);
}

// Carries the long common part of adding an inventory item or an assembly. Point is any callable
// that takes the new item, which lets each caller set the one value the two kinds do not share.
template <class T, class Point>
std::shared_ptr<T> Items::AddStock(const std::string& Name, const std::string& IncomeAccount,
                                   const std::string& COGSAccount, const std::string& AssetAccount,
                                   const std::string& Parent, float PurchaseCost,
                                   const std::string& PurchaseDescription, const Point& setPoint,
                                   const std::string& SalesDescription, float SalesPrice,
                                   const std::string& SalesTaxCode, const std::string& Vendor, bool IsActive) {
    StartAdd();
    auto item = std::make_shared<T>();
    item->AssetAccount(AssetAccount);
    item->COGSAccount(COGSAccount);
    item->IncomeAccount(IncomeAccount);
    item->IsActive(IsActive);
    item->SetName(Name);
    item->SetParent(Parent);
    item->SetSublevel(CountNameLevels(Parent));
    item->PurchaseCost(PurchaseCost);
    item->PurchaseDescription(PurchaseDescription);
    // Called before Keep, so the kind's own value is in place when the item joins the collection.
    setPoint(*item);
    item->SalesDescription(SalesDescription);
    item->SalesPrice(SalesPrice);
    item->SalesTaxCode(SalesTaxCode);
    item->Vendor(Vendor);
    return Keep(item);
}

std::shared_ptr<ItemDiscount> Items::AddDiscount(const std::string& Name, const std::string& Parent,
                                                 const std::string& Account, const std::string& Description,
                                                 qv::Currency Amount, bool AmountIsPercent,
                                                 const std::string& SalesTaxCode, bool IsActive) {
    // The master check comes first here: a refusal leaves the errors as they were.
    CheckMaster();
    Errors()->Clear();
    auto item = std::make_shared<ItemDiscount>();
    item->SetName(Name);
    item->SetParent(Parent);
    item->SetSublevel(CountNameLevels(Parent));
    // The discount takes its active flag through SetIsActive, not through an IsActive let as the
    // stock and sales record items do.
    item->SetIsActive(IsActive);
    item->Description(Description);
    item->Account(Account);
    item->Amount(Amount);
    item->AmountIsPercent(AmountIsPercent);
    item->SalesTaxCode(SalesTaxCode);
    return Keep(item);
}

// Takes no parent, so neither parent nor sublevel is set.
std::shared_ptr<ItemGroup> Items::AddGroup(const std::string& Name, const std::string& Description,
                                           bool PrintItemsInGroup, bool IsActive) {
    StartAdd();
    auto item = std::make_shared<ItemGroup>();
    item->SetName(Name);
    item->Description(Description);
    item->SetIsActive(IsActive);
    item->PrintItemsInGroup(PrintItemsInGroup);
    return Keep(item);
}

std::shared_ptr<ItemInventory> Items::AddInventory(const std::string& Name, const std::string& IncomeAccount,
                                                   const std::string& COGSAccount, const std::string& AssetAccount,
                                                   const std::string& Parent, float PurchaseCost,
                                                   const std::string& PurchaseDescription, float SalesPrice,
                                                   const std::string& SalesDescription, float ReOrderPoint,
                                                   const std::string& SalesTaxCode, const std::string& Vendor,
                                                   bool IsActive) {
    // Because 0 means unset here, a reorder point of exactly 0 cannot be requested through this
    // method; the let on the returned item has to be used for that.
    return AddStock<ItemInventory>(
        Name, IncomeAccount, COGSAccount, AssetAccount, Parent, PurchaseCost, PurchaseDescription,
        [ReOrderPoint](ItemInventory& item) {
            // An unset reorder point is sent as none rather than as 0.
            if (ReOrderPoint != 0) item.ReOrderPoint(ReOrderPoint);
        },
        SalesDescription, SalesPrice, SalesTaxCode, Vendor, IsActive);
}

std::shared_ptr<ItemAssembly> Items::AddAssembly(const std::string& Name, const std::string& IncomeAccount,
                                                 const std::string& COGSAccount, const std::string& AssetAccount,
                                                 const std::string& Parent, float PurchaseCost,
                                                 const std::string& PurchaseDescription, float SalesPrice,
                                                 const std::string& SalesDescription, float BuildPoint,
                                                 const std::string& SalesTaxCode, const std::string& Vendor,
                                                 bool IsActive) {
    // Unlike the reorder point, the build point is always set, also when it is 0. It passes
    // through toCurrency because the assembly's let is given a Currency: 12.5 arrives as 125000
    // raw units.
    return AddStock<ItemAssembly>(
        Name, IncomeAccount, COGSAccount, AssetAccount, Parent, PurchaseCost, PurchaseDescription,
        [BuildPoint](ItemAssembly& item) { item.BuildPoint(toCurrency(BuildPoint)); }, SalesDescription, SalesPrice,
        SalesTaxCode, Vendor, IsActive);
}

// Price becomes the record's amount, and the percent flag is fixed at false, so a non-inventory
// part added here has a plain price.
std::shared_ptr<ItemNonInventory> Items::AddNonInventoryWithSalesOrPurchase(const std::string& Name,
                                                                            const std::string& Parent,
                                                                            const std::string& Description, float Price,
                                                                            const std::string& Account,
                                                                            const std::string& SalesTaxCode,
                                                                            bool IsActive) {
    return AddSalesOrPurchase<ItemNonInventory>(Name, Description, Parent, SalesTaxCode, false, Account, Price,
                                                IsActive);
}

std::shared_ptr<ItemNonInventory> Items::AddNonInventoryWithSalesAndPurchase(
    const std::string& Name, const std::string& Parent, const std::string& SalesTaxCode,
    const std::string& ExpenseAccount, const std::string& IncomeAccount, float PurchaseCost,
    const std::string& PurchaseDescription, float SalesPrice, const std::string& SalesDescription,
    const std::string& Vendor, bool IsActive) {
    // Most arguments are strings or floats in a row, so the compiler would accept two swapped
    // ones. Compare them with the parameter list of AddSalesAndPurchase when either changes.
    return AddSalesAndPurchase<ItemNonInventory>(Name, Parent, SalesTaxCode, SalesDescription, SalesPrice,
                                                 IncomeAccount, PurchaseDescription, PurchaseCost, ExpenseAccount,
                                                 Vendor, IsActive);
}

// The one public method that passes a percent flag to the shared builder: an amount of 10 with the
// flag set is ten percent, without it a price of 10.
std::shared_ptr<ItemOtherCharge> Items::AddOtherChargeWithSalesOrPurchase(const std::string& Name,
                                                                          const std::string& Parent,
                                                                          const std::string& Description, float Amount,
                                                                          bool AmountIsPercent,
                                                                          const std::string& Account,
                                                                          const std::string& SalesTaxCode,
                                                                          bool IsActive) {
    return AddSalesOrPurchase<ItemOtherCharge>(Name, Description, Parent, SalesTaxCode, AmountIsPercent, Account,
                                               Amount, IsActive);
}

std::shared_ptr<ItemOtherCharge> Items::AddOtherChargeWithSalesAndPurchase(
    const std::string& Name, const std::string& Parent, const std::string& SalesTaxCode,
    const std::string& ExpenseAccount, const std::string& IncomeAccount, float PurchaseCost,
    const std::string& PurchaseDescription, float SalesPrice, const std::string& SalesDescription,
    const std::string& Vendor, bool IsActive) {
    return AddSalesAndPurchase<ItemOtherCharge>(Name, Parent, SalesTaxCode, SalesDescription, SalesPrice,
                                                IncomeAccount, PurchaseDescription, PurchaseCost, ExpenseAccount,
                                                Vendor, IsActive);
}

std::shared_ptr<ItemService> Items::AddServiceWithSalesOrPurchase(const std::string& Name, const std::string& Parent,
                                                                  const std::string& Description, float Amount,
                                                                  const std::string& Account,
                                                                  const std::string& SalesTaxCode, bool IsActive) {
    // The fixed false is the percent flag: a service added here has a plain amount.
    return AddSalesOrPurchase<ItemService>(Name, Description, Parent, SalesTaxCode, false, Account, Amount, IsActive);
}

std::shared_ptr<ItemService> Items::AddServiceWithSalesAndPurchase(
    const std::string& Name, const std::string& Parent, const std::string& SalesTaxCode,
    const std::string& ExpenseAccount, const std::string& IncomeAccount, float PurchaseCost,
    const std::string& PurchaseDescription, float SalesPrice, const std::string& SalesDescription,
    const std::string& Vendor, bool IsActive) {
    return AddSalesAndPurchase<ItemService>(Name, Parent, SalesTaxCode, SalesDescription, SalesPrice, IncomeAccount,
                                            PurchaseDescription, PurchaseCost, ExpenseAccount, Vendor, IsActive);
}

std::shared_ptr<ItemPayment> Items::AddPayment(const std::string& Name, const std::string& Description,
                                               const std::string& PaymentMethod, const std::string& DepositToAccount,
                                               bool IsActive) {
    StartAdd();
    auto item = std::make_shared<ItemPayment>();
    item->DepositToAccount(DepositToAccount);
    item->Description(Description);
    item->SetIsActive(IsActive);
    item->SetName(Name);
    item->PaymentMethod(PaymentMethod);
    return Keep(item);
}

std::shared_ptr<ItemSalesTax> Items::AddSalesTax(const std::string& Name, const std::string& Description,
                                                 qv::Currency TaxRate, const std::string& Vendor, bool IsActive) {
    StartAdd();
    auto item = std::make_shared<ItemSalesTax>();
    item->Description(Description);
    item->SetIsActive(IsActive);
    item->SetName(Name);
    // The rate is held as a Currency and so has four decimals: 8.25 is 82500 raw units.
    item->TaxRate(TaxRate);
    item->Vendor(Vendor);
    return Keep(item);
}

std::shared_ptr<ItemSalesTaxGroup> Items::AddSalesTaxGroup(const std::string& Name, const std::string& Description,
                                                           bool IsActive) {
    StartAdd();
    auto item = std::make_shared<ItemSalesTaxGroup>();
    item->Description(Description);
    item->SetIsActive(IsActive);
    item->SetName(Name);
    return Keep(item);
}

std::shared_ptr<ItemSubtotal> Items::AddSubTotal(const std::string& Name, const std::string& Description,
                                                 bool IsActive) {
    StartAdd();
    auto item = std::make_shared<ItemSubtotal>();
    // A subtotal's description let does not touch the state, so it is Keep that makes the new item
    // New.
    item->Description(Description);
    item->SetIsActive(IsActive);
    item->SetName(Name);
    return Keep(item);
}

// Sets no parent, sublevel or active flag, so these keep the values a new object starts with.
std::shared_ptr<ItemFixedAsset> Items::AddFixedAsset(
    const std::string& Name, bool AcquiredAsNew, const std::string& AssetAccount, const std::string& AssetDesc,
    const std::string& AssetNumber, float CostBasis, const std::string& Location, const std::string& Notes,
    const std::string& PONumber, float PurchaseCost, const qv::DateValue& PurchaseDate,
    const std::string& PurchaseDesc, const qv::DateValue& SalesDate, const std::string& SalesDesc,
    qv::Currency SalesExpense, float SalesPrice, const std::string& SerialNumber,
    const std::string& VendorOrPayeeName, const qv::DateValue& WarrantyExpDate,
    qv::Currency YearEndAccumulatedDepreciation, qv::Currency YearEndBookValue) {
    StartAdd();
    auto item = std::make_shared<ItemFixedAsset>();
    item->SetName(Name);
    item->AcquiredAsNew(AcquiredAsNew);
    item->AssetAccount(AssetAccount);
    item->AssetDesc(AssetDesc);
    item->AssetNumber(AssetNumber);
    item->CostBasis(CostBasis);
    item->Location(Location);
    item->Notes(Notes);
    item->PONumber(PONumber);
    item->PurchaseCost(PurchaseCost);
    item->PurchaseDate(PurchaseDate);
    item->PurchaseDesc(PurchaseDesc);
    item->SalesDate(SalesDate);
    item->SalesDesc(SalesDesc);
    // The only amount converted on the way in: the let is given a Single, while depreciation and
    // book value below stay Currency.
    item->SalesExpense(toSingle(SalesExpense));
    item->SalesPrice(SalesPrice);
    item->SerialNumber(SerialNumber);
    item->VendorOrPayeeName(VendorOrPayeeName);
    item->WarrantyExpDate(WarrantyExpDate);
    item->YearEndAccumulatedDepreciation(YearEndAccumulatedDepreciation);
    item->YearEndBookValue(YearEndBookValue);
    return Keep(item);
}

std::int32_t Items::Delete(const std::string& ListID, qbEnumItemType ItemType, bool bRemove) {
    // Refuses type 0, which stands for all kinds, and the assembly and fixed asset types. The
    // shift by 2 below is valid for types 1 to 10 only, so the range must be checked before the
    // cast.
    if (ItemType < qbItemService || ItemType > qbItemSalesTaxGroup)
        throw plimbex::ComError(plimbex::comNumber(0x8004044D), kClass, "Invalid item type specified");
    // Item types 1 to 10 are the object types 3 to 12.
    return DeleteAs(ListID, static_cast<pwEnumListObjectType>(ItemType + 2), bRemove);
}

// Guards the table access: a type outside 0 to the fixed asset type would index past kKinds. Type
// 0 is valid and selects the query for all kinds. The selection remains in force after the call.
void Items::SelectItemType(qbEnumItemType itemType) {
    if (itemType < 0 || itemType > qbItemFixedAsset) modQBObjLib::RaiseObjectError("Items", "Bad type in GetByType");
    SelectQuery(kKinds[itemType].queryName);
}

// Empties the collection and its errors before the type is checked, so a bad type raises its error
// with the old members already gone.
std::int32_t Items::RunStatusQuery(std::string_view status, qbEnumItemType itemType, const std::string& sMDBPath) {
    Clear();
    Errors()->Clear();
    SelectItemType(itemType);
    return QueryActiveStatus(status, sMDBPath);
}

std::int32_t Items::GetAll(qbEnumItemType ItemType, std::int32_t, const std::string& sMDBPath) {
    return RunStatusQuery("All", ItemType, sMDBPath);
}

std::int32_t Items::GetActive(qbEnumItemType ItemType, std::int32_t, const std::string& sMDBPath) {
    return RunStatusQuery("ActiveOnly", ItemType, sMDBPath);
}

// The value-initialized item type is 0, the first row of kKinds, so this overload asks for every
// kind.
std::int32_t Items::GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return GetAll(qbEnumItemType{}, MaxReturned, sMDBPath);
}

// Passes type 0 as the GetAll overload does, but ends in a query for active items only.
std::int32_t Items::GetActive(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return GetActive(qbEnumItemType{}, MaxReturned, sMDBPath);
}

// An empty name returns null before the selection is touched. Otherwise the lookup covers every
// kind and leaves ItemQueryRq selected, whatever typed query was selected before.
std::shared_ptr<pxItem> Items::GetByFullName(const std::string& sFullName, const std::string& sMDBPath) {
    if (sFullName.empty()) return nullptr;
    SelectQuery("ItemQueryRq");
    return std::dynamic_pointer_cast<pxItem>(ListCollection::GetByFullName(sFullName, sMDBPath));
}

// Follows the same steps as GetByFullName with the ID as key: null for an empty ID, and the
// general query stays selected afterwards.
std::shared_ptr<pxItem> Items::GetByListID(const std::string& sListID, const std::string& sMDBPath) {
    if (sListID.empty()) return nullptr;
    SelectQuery("ItemQueryRq");
    return std::dynamic_pointer_cast<pxItem>(ListCollection::GetByListID(sListID, sMDBPath));
}

// The one-argument form answers with the list object type and an empty database path. A null
// result passes through the cast as null.
std::shared_ptr<pxListObject> Items::GetByFullName(const std::string& sFullName) {
    return std::dynamic_pointer_cast<pxListObject>(GetByFullName(sFullName, {}));
}

std::shared_ptr<pxListObject> Items::GetByListID(const std::string& sListID) {
    return std::dynamic_pointer_cast<pxListObject>(GetByListID(sListID, {}));
}

std::int32_t Items::GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath) {
    // Positions are 16-bit in the host's interface: a longer array is refused before anything is sent.
    if (sListID.size() > static_cast<std::size_t>(INT16_MAX)) throw plimbex::ComError(plimbex::kOverflow, kClass, "Overflow");
    // Every kind, whatever the last typed query selected; that selection stays for the next one.
    const char* selected = SelectedQuery();
    SelectQuery("ItemQueryRq");
    // Both ways out put the earlier selection back. Without the catch, a failing query would leave
    // the general one selected for the next caller.
    try {
        QueryMany("ListID", sListID, {}, pwObjectTypeItem, sMDBPath);
    } catch (...) {
        SelectQuery(selected);
        throw;
    }
    SelectQuery(selected);
    // The result is always 0, not the number found; a caller reads that from the collection.
    return 0;
}

std::int32_t Items::GetByNameRange(const std::string& FromName, const std::string& ToName, std::int32_t MaxReturned,
                                   const std::string& sMDBPath, qbEnumItemType ItemType) {
    // Comes before the query so that the request is for the wanted kind, and so that a bad type
    // raises its error before anything is asked.
    SelectItemType(ItemType);
    // The call names the base class explicitly, since an unqualified one would resolve in Items,
    // whose own method hides the base's.
    return ExportingAsQueryBase([&] { return ListCollection::GetByNameRange(FromName, ToName, MaxReturned, sMDBPath); });
}

std::int32_t Items::GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType, std::int32_t MaxReturned,
                                   const std::string& sMDBPath, qbEnumItemType ItemType) {
    // Selects the kind first for the same reason as the name range query; match type and limit are
    // passed on unchanged.
    SelectItemType(ItemType);
    return ExportingAsQueryBase(
        [&] { return ListCollection::GetByNameMatch(MatchString, MatchType, MaxReturned, sMDBPath); });
}

std::int32_t Items::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                  std::int32_t MaxReturned, const std::string& sMDBPath, qbEnumItemType ItemType) {
    // Cleared before the type is checked, so an error raised for a bad type leaves an empty error
    // list.
    Errors()->Clear();
    SelectItemType(ItemType);
    return ListCollection::GetByDateSpan(FromDate, ToDate, MaxReturned, sMDBPath);
}

// Finds the class for a reply element by name and returns an empty object for the caller to load.
// An element that matches no row raises an error instead of being passed over.
std::shared_ptr<pxListObject> Items::NewMember(pugi::xml_node ret) {
    std::string_view name = ret.name();
    // Drops a namespace prefix, so "qb:ItemServiceRet" is compared as "ItemServiceRet"; a name
    // without a colon is left whole.
    if (auto colon = name.find(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    // The null test must stay ahead of the comparison, because comparing a string view with the
    // first row's null pointer is undefined.
    for (const auto& kind : kKinds)
        if (kind.retElement != nullptr && name == kind.retElement) return kind.make();
    modQBObjLib::RaiseObjectError("Items", "Unknown Item");
}

// Replaces the members with those of the first response. An unknown element raises its error in
// the middle of the loop: the items before it are then in the collection, but the linking step has
// not run.
void Items::LoadReply(const pugi::xml_document& reply) {
    Clear();
    for (pugi::xml_node ret : FirstResponse(reply).children()) {
        // Passes over comments and text between the elements, which NewMember would otherwise
        // reject as unknown items.
        if (ret.type() != pugi::node_element) continue;
        auto item = NewMember(ret);
        // Loaded before it is added, so the collection receives a member whose name and ListID are
        // already filled.
        item->FromDom(ret);
        AddMember(item);
    }
    // Done once after the loop, because a child can come before its parent in the reply and could
    // not be linked while items are still arriving.
    modQBObjLib::LinkChildren(*this);
}

void Items::SaveExtensions(pxListObject& member) {
    // The pointer form of the cast gives null for a member that is not an ItemEntity, which is
    // then skipped without an error. The extensions are saved under the item's own ListID.
    if (auto* item = dynamic_cast<ItemEntity*>(&member)) item->SaveDataExtensions(item->ListID());
}
