// The company's items of every kind in one list collection: the list collection frame with its
// row of constants, plus queries limited to one kind, the reply read into each kind's own class,
// an Add method per kind, the typed cast, Rename, AddExisting and the delete by kind.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class ItemAssembly;
class ItemDiscount;
class ItemFixedAsset;
class ItemGroup;
class ItemInventory;
class ItemNonInventory;
class ItemOtherCharge;
class ItemPayment;
class ItemSalesTax;
class ItemSalesTaxGroup;
class ItemService;
class ItemSubtotal;

class PLIMBEX_API Items : public plimbex::ListCollection {
public:
    // An item through the class of its kind; empty (monostate) for a code outside 1 to 12.
    using ItemObject =
        std::variant<std::monostate, std::shared_ptr<ItemService>, std::shared_ptr<ItemInventory>,
                     std::shared_ptr<ItemNonInventory>, std::shared_ptr<ItemOtherCharge>, std::shared_ptr<ItemSubtotal>,
                     std::shared_ptr<ItemGroup>, std::shared_ptr<ItemDiscount>, std::shared_ptr<ItemPayment>,
                     std::shared_ptr<ItemSalesTax>, std::shared_ptr<ItemSalesTaxGroup>, std::shared_ptr<ItemAssembly>,
                     std::shared_ptr<ItemFixedAsset>>;

    Items();

    // The names of the company's custom fields assigned to items: at least ten entries (the
    // unused ones empty), every name when there are more; gathered on the first read.
    std::vector<std::string> CustomFieldNames();
    static ItemObject CastObject(const std::shared_ptr<pxItem>& Item);
    // For callers holding only a list object: error 13 when it is no item.
    static ItemObject ScriptCastObject(const std::shared_ptr<pxListObject>& Item);

    // Gives Item the name NewName. False, changing nothing, when Item is none or its new full name
    // (the parent's full name, ":" and NewName under a parent) is held or known to the accounting
    // program. A New item keeps its key; any other becomes Dirty under its new full name at the
    // end of the collection; one that is not a member raises error 5 and keeps its name.
    bool Rename(std::shared_ptr<pxItem>& Item, const std::string& NewName);
    // Keyed add of an item made elsewhere, handed back in oNew; refused (0x80040401) on the master
    // collection, error 13 for an object that is no item. Returns Count.
    std::int32_t AddExisting(std::shared_ptr<pxListObject>& oNew);
    std::shared_ptr<pxListObject> AddObject(std::shared_ptr<pxListObject> object) override;

    // The Add methods: only on the master collection (0x800403FD); the new item is New, held under
    // its full name (one already held raises the keyed collection's error and adds nothing).
    std::shared_ptr<ItemDiscount> AddDiscount(const std::string& Name = {}, const std::string& Parent = {},
                                              const std::string& Account = {}, const std::string& Description = {},
                                              qv::Currency Amount = {}, bool AmountIsPercent = false,
                                              const std::string& SalesTaxCode = {}, bool IsActive = true);
    std::shared_ptr<ItemGroup> AddGroup(const std::string& Name = {}, const std::string& Description = {},
                                        bool PrintItemsInGroup = false, bool IsActive = true);
    std::shared_ptr<ItemInventory> AddInventory(const std::string& Name = {}, const std::string& IncomeAccount = {},
                                                const std::string& COGSAccount = {}, const std::string& AssetAccount = {},
                                                const std::string& Parent = {}, float PurchaseCost = 0,
                                                const std::string& PurchaseDescription = {}, float SalesPrice = 0,
                                                const std::string& SalesDescription = {}, float ReOrderPoint = 0,
                                                const std::string& SalesTaxCode = {}, const std::string& Vendor = {},
                                                bool IsActive = true);
    std::shared_ptr<ItemAssembly> AddAssembly(const std::string& Name = {}, const std::string& IncomeAccount = {},
                                              const std::string& COGSAccount = {}, const std::string& AssetAccount = {},
                                              const std::string& Parent = {}, float PurchaseCost = 0,
                                              const std::string& PurchaseDescription = {}, float SalesPrice = 0,
                                              const std::string& SalesDescription = {}, float BuildPoint = 0,
                                              const std::string& SalesTaxCode = {}, const std::string& Vendor = {},
                                              bool IsActive = true);
    std::shared_ptr<ItemNonInventory> AddNonInventoryWithSalesOrPurchase(
        const std::string& Name = {}, const std::string& Parent = {}, const std::string& Description = {},
        float Price = 0, const std::string& Account = {}, const std::string& SalesTaxCode = {}, bool IsActive = true);
    std::shared_ptr<ItemNonInventory> AddNonInventoryWithSalesAndPurchase(
        const std::string& Name = {}, const std::string& Parent = {}, const std::string& SalesTaxCode = {},
        const std::string& ExpenseAccount = {}, const std::string& IncomeAccount = {}, float PurchaseCost = 0,
        const std::string& PurchaseDescription = {}, float SalesPrice = 0, const std::string& SalesDescription = {},
        const std::string& Vendor = {}, bool IsActive = true);
    std::shared_ptr<ItemOtherCharge> AddOtherChargeWithSalesOrPurchase(
        const std::string& Name = {}, const std::string& Parent = {}, const std::string& Description = {},
        float Amount = 0, bool AmountIsPercent = false, const std::string& Account = {},
        const std::string& SalesTaxCode = {}, bool IsActive = true);
    std::shared_ptr<ItemOtherCharge> AddOtherChargeWithSalesAndPurchase(
        const std::string& Name = {}, const std::string& Parent = {}, const std::string& SalesTaxCode = {},
        const std::string& ExpenseAccount = {}, const std::string& IncomeAccount = {}, float PurchaseCost = 0,
        const std::string& PurchaseDescription = {}, float SalesPrice = 0, const std::string& SalesDescription = {},
        const std::string& Vendor = {}, bool IsActive = true);
    std::shared_ptr<ItemService> AddServiceWithSalesOrPurchase(
        const std::string& Name = {}, const std::string& Parent = {}, const std::string& Description = {},
        float Amount = 0, const std::string& Account = {}, const std::string& SalesTaxCode = {}, bool IsActive = true);
    std::shared_ptr<ItemService> AddServiceWithSalesAndPurchase(
        const std::string& Name = {}, const std::string& Parent = {}, const std::string& SalesTaxCode = {},
        const std::string& ExpenseAccount = {}, const std::string& IncomeAccount = {}, float PurchaseCost = 0,
        const std::string& PurchaseDescription = {}, float SalesPrice = 0, const std::string& SalesDescription = {},
        const std::string& Vendor = {}, bool IsActive = true);
    std::shared_ptr<ItemPayment> AddPayment(const std::string& Name = {}, const std::string& Description = {},
                                            const std::string& PaymentMethod = {},
                                            const std::string& DepositToAccount = {}, bool IsActive = true);
    std::shared_ptr<ItemSalesTax> AddSalesTax(const std::string& Name = {}, const std::string& Description = {},
                                              qv::Currency TaxRate = {}, const std::string& Vendor = {},
                                              bool IsActive = true);
    std::shared_ptr<ItemSalesTaxGroup> AddSalesTaxGroup(const std::string& Name = {},
                                                        const std::string& Description = {}, bool IsActive = true);
    std::shared_ptr<ItemSubtotal> AddSubTotal(const std::string& Name = {}, const std::string& Description = {},
                                              bool IsActive = true);
    std::shared_ptr<ItemFixedAsset> AddFixedAsset(
        const std::string& Name = {}, bool AcquiredAsNew = false, const std::string& AssetAccount = {},
        const std::string& AssetDesc = {}, const std::string& AssetNumber = {}, float CostBasis = 0,
        const std::string& Location = {}, const std::string& Notes = {}, const std::string& PONumber = {},
        float PurchaseCost = 0, const qv::DateValue& PurchaseDate = ModConvertDtypes::NullDate(),
        const std::string& PurchaseDesc = {}, const qv::DateValue& SalesDate = ModConvertDtypes::NullDate(),
        const std::string& SalesDesc = {}, qv::Currency SalesExpense = {}, float SalesPrice = 0,
        const std::string& SerialNumber = {}, const std::string& VendorOrPayeeName = {},
        const qv::DateValue& WarrantyExpDate = ModConvertDtypes::NullDate(),
        qv::Currency YearEndAccumulatedDepreciation = {}, qv::Currency YearEndBookValue = {});

    // Deletes the entry of that kind (1 to 10; 0x8004044D for any other, before anything else).
    std::int32_t Delete(const std::string& ListID, qbEnumItemType ItemType, bool bRemove = true);

    // The status queries of one kind (0: every kind); 0x800403EB "Bad type in GetByType" for a
    // code outside 0 to 12, after the members were emptied. The forms without a kind ask for every kind.
    std::int32_t GetAll(qbEnumItemType ItemType, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    std::int32_t GetActive(qbEnumItemType ItemType, std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    // A held item (any case of its full name) without a request, else the item asked for; none
    // when there is none.
    std::shared_ptr<pxItem> GetByFullName(const std::string& sFullName, const std::string& sMDBPath);
    std::shared_ptr<pxItem> GetByListID(const std::string& sListID, const std::string& sMDBPath);
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) override;
    std::shared_ptr<pxListObject> GetByListID(const std::string& sListID) override;
    // One request for every ListID; the reply replaces the members. Returns 0: the number loaded is
    // Count. More than 32,767 ListIDs raise Overflow (6) before anything is sent.
    std::int32_t GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath = {});
    // The filters of one kind: a refused kind raises before anything changes.
    std::int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {}, qbEnumItemType ItemType = {});
    std::int32_t GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {}, qbEnumItemType ItemType = {});
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t MaxReturned = 0,
                               const std::string& sMDBPath = {}, qbEnumItemType ItemType = {});

    // Internal: the number of ":"-separated parts of a full name; 0 for an empty text.
    static std::int16_t CountNameLevels(const std::string& name);

protected:
    // The item class the element names; 0x800403EB "Unknown Item" for any other element.
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    std::string ResponseField() const override { return "QuickBooks response: "; }
    // Items read before an element no class matches stay, unlinked.
    void LoadReply(const pugi::xml_document& reply) override;
    void SaveExtensions(pxListObject& member) override;

private:
    void SelectItemType(qbEnumItemType itemType);
    std::int32_t RunStatusQuery(std::string_view status, qbEnumItemType itemType, const std::string& sMDBPath);
    // The frame of every Add: errors cleared, the master checked, the new item kept under its key.
    void StartAdd();
    template <class T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> item);
    template <class T>
    std::shared_ptr<T> AddSalesOrPurchase(const std::string& Name, const std::string& Description,
                                          const std::string& Parent, const std::string& SalesTaxCode,
                                          bool AmountIsPercent, const std::string& Account, float Amount, bool IsActive);
    template <class T>
    std::shared_ptr<T> AddSalesAndPurchase(const std::string& Name, const std::string& Parent,
                                           const std::string& SalesTaxCode, const std::string& SalesDescription,
                                           float SalesPrice, const std::string& IncomeAccount,
                                           const std::string& PurchaseDescription, float PurchaseCost,
                                           const std::string& ExpenseAccount, const std::string& Vendor, bool IsActive);
    template <class T, class Point>
    std::shared_ptr<T> AddStock(const std::string& Name, const std::string& IncomeAccount,
                                const std::string& COGSAccount, const std::string& AssetAccount,
                                const std::string& Parent, float PurchaseCost, const std::string& PurchaseDescription,
                                const Point& setPoint, const std::string& SalesDescription, float SalesPrice,
                                const std::string& SalesTaxCode, const std::string& Vendor, bool IsActive);
};
