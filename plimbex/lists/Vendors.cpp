// The vendors collection.
#include "plimbex/lists/Vendors.h"

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/lists/AddressParts.h"

namespace {

// Keeps the vendors of a company and asks for more of them by date span, name or ListID. Requests
// and member storage are left to the base class, which calls back into NewMember, CommitState and
// SaveExtensions for what is particular to a vendor. Add and Rename change the membership
// themselves; Rename has to keep a member's name and its key in step.
constexpr plimbex::ListKind kVendorsKind{.listType = pwListVendors,
                                  .recordListType = pwListVendors,
                                  .className = "Vendor",
                                  .objectType = pwObjectTypeVendor,
                                  .queryName = "VendorQueryRq",
                                  .hierarchical = false,
                                  .ownCommitBuilder = true,
                                  .bareQueries = true,
                                  .rekeyNew = true,
                                  .nameFilterDataExtensions = true};

constexpr const char* kVendorQuery = "VendorQueryRq";

}  // namespace

Vendors::Vendors() : BalanceFilteredList(kVendorsKind) {}

std::shared_ptr<pxListObject> Vendors::NewMember(pugi::xml_node) { return std::make_shared<Vendor>(); }

pwEnumObjectState Vendors::CommitState(const pxListObject& member) const {
    // The const_cast is there only because Address() is not a const method; nothing is changed
    // through it.
    auto* vendor = dynamic_cast<Vendor*>(const_cast<pxListObject*>(&member));
    if (vendor == nullptr) return member.ObjectState();
    // An address keeps its own state, so an edit made to it alone may not show in the vendor's.
    // Both are combined to decide how the member is committed.
    return WithAddress(member.ObjectState(), vendor->Address()->ObjectState());
}

void Vendors::SaveExtensions(pxListObject& member) {
    // Extensions are saved against the ListID, so the vendor must already have received one.
    if (auto* vendor = dynamic_cast<Vendor*>(&member)) vendor->SaveDataExtensions(vendor->ListID());
}

std::shared_ptr<Vendor> Vendors::Add(const std::string& Name, const std::string& CompanyName,
                                     const std::string& VendorType, const std::string& NameOnCheck,
                                     const std::string& Terms, qv::Currency CreditLimit, const std::string& TaxId,
                                     qv::Currency OpeningBalance, const qv::DateValue& OpeningBalanceDate,
                                     const std::string& AccountNumber, const std::string& AltContact,
                                     const std::string& AltPhone, const std::string& Contact, const std::string& Email,
                                     const std::string& Fax, const std::string& FirstName,
                                     const std::string& MiddleName, const std::string& LastName,
                                     const std::string& Phone, const std::string& Salutation,
                                     const std::string& AddressLine1, const std::string& AddressLine2,
                                     const std::string& AddressLine3, const std::string& AddressCity,
                                     const std::string& AddressState, const std::string& AddressPostalCode,
                                     const std::string& AddressCountry, bool EligibleFor1099, bool IsActive) {
    auto vendor = std::make_shared<Vendor>();
    Errors()->Clear();
    // A refusal here leaves the collection as it was, as the vendor made above is simply dropped.
    CheckMaster();
    vendor->SetName(Name);
    vendor->AccountNumber(AccountNumber);
    vendor->AltContact(AltContact);
    vendor->AltPhone(AltPhone);
    vendor->CompanyName(CompanyName);
    vendor->Contact(Contact);
    vendor->CreditLimit(CreditLimit);
    vendor->EligibleFor1099(EligibleFor1099);
    vendor->Email(Email);
    vendor->Fax(Fax);
    vendor->FirstName(FirstName);
    vendor->SetIsActive(IsActive);
    vendor->LastName(LastName);
    vendor->MiddleName(MiddleName);
    vendor->NameOnCheck(NameOnCheck);
    vendor->OpeningBalance(OpeningBalance);
    vendor->OpeningBalanceDate(OpeningBalanceDate);
    vendor->Phone(Phone);
    vendor->Salutation(Salutation);
    vendor->TaxId(TaxId);
    vendor->Terms(Terms);
    vendor->VendorType(VendorType);
    // Fills the address the vendor already owns. Lengths are not checked in this method; that is
    // left to Vendor::Checks.
    plimbex::setAddress(*vendor->Address(), AddressLine1, AddressLine2, AddressLine3, AddressCity, AddressState,
                        AddressPostalCode, AddressCountry);
    // Comes last so that the vendor joins the collection with its name and fields already set.
    AddMember(vendor);
    return vendor;
}

bool Vendors::Rename(const std::shared_ptr<Vendor>& o, const std::string& NewName) {
    if (!o) return false;
    // A vendor still New only gets its name changed: it is neither looked up nor tested for a
    // clash here.
    if (o->ObjectState() == pwObjectStateNew) {
        o->SetName(NewName);
        return true;
    }
    const std::int32_t position = IndexOf(o);
    // Positions start at 1, so a lower result means the vendor is not in this collection.
    if (position < 1) plimbex::raiseInvalidProcedureCall();
    // The new key is checked before anything changes, so a clash loses no member.
    if (ItemExists(NewName) && Item(std::string_view(NewName)) != o) plimbex::raiseDuplicateKey();
    // Taken out under the old name and added again under the new one, so its position may change.
    // The caller's pointer keeps the vendor alive in between.
    Remove(position);
    o->SetName(NewName);
    AddMember(o);
    return true;
}

std::int32_t Vendors::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                    std::int32_t MaxReturned, qbEnumOperator BalanceFilter, qv::Currency Balance,
                                    const std::string& sMDBPath) {
    return QueryBare(
        [&](xmlBldr& b) {
            // A limit of zero or less writes no element, so the request sets no maximum.
            if (MaxReturned > 0) b.CreateElement("MaxReturned", std::to_string(MaxReturned));
            // Asks for inactive vendors too, so one made inactive within the span is also found.
            b.CreateElement("ActiveStatus", "All");
            if (BalanceFilter > 0) WriteBalanceFilter(b, BalanceFilter, Balance);
            b.CreateElement("FromModifiedDate", ModConvertDtypes::DateTimeToStr(FromDate));
            b.CreateElement("ToModifiedDate", ModConvertDtypes::DateTimeToStr(ToDate));
        },
        sMDBPath);
}

std::int32_t Vendors::GetMultiple(const std::vector<std::string>& FullNames, const std::string& sMDBPath) {
    return QueryMany("FullName", FullNames, {}, pwObjectTypeVendor, sMDBPath);
}

std::int32_t Vendors::GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath) {
    QueryMany("ListID", sListID, {}, pwObjectTypeVendor, sMDBPath);
    // The result of QueryMany is dropped, so unlike GetMultiple the return value says nothing
    // about the outcome.
    return 0;
}
