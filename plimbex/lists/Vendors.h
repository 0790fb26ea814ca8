// The company's list of vendors: the list collection frame with its row of constants, plus the
// total-balance filter, fetches of many names or ListIDs, the long Add, Rename, modify requests
// for vendors whose address changed, and the custom-field names of vendors.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/BalanceFilteredList.h"
#include "plimbex/lists/Vendor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PLIMBEX_API Vendors : public BalanceFilteredList {
public:
    Vendors();

    // The names of the company's custom fields assigned to vendors, every one of them, gathered
    // on the first read.
    std::vector<std::string> CustomFieldNames() { return CustomFieldNamesOfKind(); }

    // Empties Errors first; only on the master collection (0x800403FD). The vendor is New under
    // its pending key; nothing is sent.
    std::shared_ptr<Vendor> Add(const std::string& Name = {}, const std::string& CompanyName = {},
                                const std::string& VendorType = {}, const std::string& NameOnCheck = {},
                                const std::string& Terms = {}, qv::Currency CreditLimit = {},
                                const std::string& TaxId = {}, qv::Currency OpeningBalance = {},
                                const qv::DateValue& OpeningBalanceDate = ModConvertDtypes::NullDate(),
                                const std::string& AccountNumber = {}, const std::string& AltContact = {},
                                const std::string& AltPhone = {}, const std::string& Contact = {},
                                const std::string& Email = {}, const std::string& Fax = {},
                                const std::string& FirstName = {}, const std::string& MiddleName = {},
                                const std::string& LastName = {}, const std::string& Phone = {},
                                const std::string& Salutation = {}, const std::string& AddressLine1 = {},
                                const std::string& AddressLine2 = {}, const std::string& AddressLine3 = {},
                                const std::string& AddressCity = {}, const std::string& AddressState = {},
                                const std::string& AddressPostalCode = {}, const std::string& AddressCountry = {},
                                bool EligibleFor1099 = false, bool IsActive = true);

    // False for none. A New vendor keeps its pending key; any other must be a member (error 5)
    // and NewName must not be another member's key (457): then nothing changes. Otherwise it
    // becomes Dirty under NewName, at the end of the collection. Nothing is sent.
    bool Rename(const std::shared_ptr<Vendor>& o, const std::string& NewName);

    // The balance filter only for a BalanceFilter above 0, before the dates.
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t MaxReturned = 0,
                               qbEnumOperator BalanceFilter = {}, qv::Currency Balance = {},
                               const std::string& sMDBPath = {});
    // The vendors of these names / ListIDs, in one request, replace the members. GetMultiple
    // returns Count, GetByListIDs 0 (the number loaded is Count).
    std::int32_t GetMultiple(const std::vector<std::string>& FullNames, const std::string& sMDBPath = {});
    std::int32_t GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath = {});

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    pwEnumObjectState CommitState(const pxListObject& member) const override;
    void SaveExtensions(pxListObject& member) override;
};
