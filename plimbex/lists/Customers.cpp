// The customers collection.
#include "plimbex/lists/Customers.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/lists/AddressParts.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr plimbex::ListKind kCustomersKind{.listType = pwListCustomers,
                                  .recordListType = pwListCustomers,
                                  .className = "Customer",
                                  .objectType = pwObjectTypeCustomer,
                                  .queryName = "CustomerQueryRq",
                                  .hierarchical = true,
                                  .ownCommitBuilder = true,
                                  .bareQueries = true,
                                  .stripMessageMarker = false,
                                  .duplicateSource = "Customers:Getxxx",
                                  .duplicatePrefix = "The Customer:Job: ",
                                  .rekeyNew = true,
                                  .nameFilterDataExtensions = true};

constexpr const char* kCustomerQuery = "CustomerQueryRq";

// The element a field code asks for; empty for the codes that name none.
const char* FieldTag(pwFields code) {
    switch (static_cast<std::int32_t>(code)) {
    case 1: return "FullName";
    case 2: return "ListID";
    case 3: return "SalesDesc";
    case 6: return "IsActive";
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: return "DataExtRet";
    case 14: return "Name";
    case 100: return "CompanyName";
    case 102: return "Salutation";
    case 103: return "FirstName";
    case 104: return "LastName";
    case 105: return "Phone";
    case 106: return "AltPhone";
    case 107: return "Fax";
    case 108: return "Email";
    case 109: return "Contact";
    case 110: return "AltContact";
    case 111: return "CustomerTypeRef";
    case 113: return "SalesRepRef";
    case 114: return "Balance";
    case 115: return "TotalBalance";
    case 118: return "ResaleNumber";
    case 119: return "AccountNumber";
    case 120: return "BillAddress";
    case 200: return "QuantityOnHand";
    case 201: return "QuantityOnSalesOrder";
    case 202: return "QuantityOnOrder";
    case 203: return "SalesPrice";
    default: return "";
    }
}

bool Speaks(std::int32_t major) { return plimbex::session().qbXMLVersionNumber >= plimbex::qbVersion(major); }

}  // namespace

Customers::Customers() : BalanceFilteredList(kCustomersKind) {}

std::shared_ptr<pxListObject> Customers::NewMember(pugi::xml_node) { return std::make_shared<Customer>(); }

void Customers::Fields(const std::vector<pwFields>& value, std::int32_t lowerBound) {
    modQBObjLib::RequireVersion(4);
    fieldsSet_ = true;
    fields_ = value;
    fieldsLowerBound_ = lowerBound;
}

std::int32_t Customers::AddExisting(std::shared_ptr<pxListObject> oNew) {
    CheckNotMaster();
    if (!oNew) plimbex::raiseInvalidProcedureCall();
    AddMember(std::move(oNew));
    return Count();
}

std::shared_ptr<Customer> Customers::Add(
    const std::string& Name, const std::string& Parent, const std::string& CustomerType, const std::string& Terms,
    const std::string& SalesRep, const std::string& SalesTaxCode, const std::string& SalesTaxItem,
    const std::string& ResaleNumber, qv::Currency CreditLimit, qv::Currency OpeningBalance,
    const qv::DateValue& OpeningBalanceDate, qbEnumJobStatus JobStatus, const qv::DateValue& JobStartDate,
    const qv::DateValue& JobProjectedEndDate, const qv::DateValue& JobEndDate, const std::string& JobDescription,
    const std::string& JobType, const std::string& AccountNumber, const std::string& AltContact,
    const std::string& AltPhone, const std::string& CompanyName, const std::string& Contact, const std::string& Email,
    const std::string& Fax, const std::string& FirstName, const std::string& MiddleName, const std::string& LastName,
    bool IsActive, const std::string& Phone, const std::string& Salutation, const std::string& BillToLine1,
    const std::string& BillToLine2, const std::string& BillToLine3, const std::string& BillToCity,
    const std::string& BillToState, const std::string& BillToPostalCode, const std::string& BillToCountry,
    const std::string& ShipToLine1, const std::string& ShipToLine2, const std::string& ShipToLine3,
    const std::string& ShipToCity, const std::string& ShipToState, const std::string& ShipToPostalCode,
    const std::string& ShipToCountry) {
    CheckMaster();
    auto customer = std::make_shared<Customer>();
    customer->SetName(Name);
    customer->SetParent(Parent);
    std::int16_t sublevel = 0;
    if (!Parent.empty()) {
        sublevel = 1;
        for (char c : Parent)
            if (c == ':') ++sublevel;
    }
    customer->SetSublevel(sublevel);
    // The order in which the properties are set is the host's: later setters may override earlier ones.
    customer->CustomerType(CustomerType);
    customer->Terms(Terms);
    customer->SalesRep(SalesRep);
    customer->SalesTaxCode(SalesTaxCode);
    customer->SalesTaxItem(SalesTaxItem);
    customer->ResaleNumber(ResaleNumber);
    customer->CreditLimit(CreditLimit);
    customer->OpeningBalance(OpeningBalance);
    customer->OpeningBalanceDate(OpeningBalanceDate);
    customer->JobStatus(JobStatus);
    customer->JobStartDate(JobStartDate);
    customer->JobProjectedEndDate(JobProjectedEndDate);
    customer->JobEndDate(JobEndDate);
    customer->JobDescription(JobDescription);
    customer->JobType(JobType);
    customer->AccountNumber(AccountNumber);
    customer->AltContact(AltContact);
    customer->AltPhone(AltPhone);
    customer->CompanyName(CompanyName);
    customer->Contact(Contact);
    customer->Email(Email);
    customer->Fax(Fax);
    customer->FirstName(FirstName);
    customer->IsActive(IsActive);
    customer->LastName(LastName);
    customer->MiddleName(MiddleName);
    customer->Phone(Phone);
    customer->Salutation(Salutation);
    plimbex::setAddress(*customer->BillTo(), BillToLine1, BillToLine2, BillToLine3, BillToCity, BillToState,
                        BillToPostalCode, BillToCountry);
    plimbex::setAddress(*customer->ShipTo(), ShipToLine1, ShipToLine2, ShipToLine3, ShipToCity, ShipToState,
                        ShipToPostalCode, ShipToCountry);
    AddMember(customer);
    customer->SetObjectState(pwObjectStateNew);
    customer->BillTo()->SetObjectState(pwObjectStateNew);
    customer->ShipTo()->SetObjectState(pwObjectStateNew);
    modQBObjLib::LinkToParent(*this, *customer);
    return customer;
}

bool Customers::Rename(const std::shared_ptr<Customer>& Cust, const std::string& NewName) {
    if (!Cust) return false;
    // The key the customer would take: a job's full name holds its parent's.
    const std::string parent = Cust->Parent();
    const std::string newKey = parent.empty() || NewName.empty() ? NewName : parent + ":" + NewName;
    if (GetByFullName(newKey)) return false;
    if (Cust->ObjectState() == pwObjectStateNew) {
        Cust->SetName(NewName);
        return true;
    }
    const std::int32_t position = IndexOf(Cust);
    if (position < 1) plimbex::raiseInvalidProcedureCall();
    const std::string oldName = Cust->Name();
    Remove(position);
    try {
        Cust->SetName(NewName);
        AddMember(Cust);
    } catch (...) {
        // Back under its old name and key, at the end as a re-add would put it.
        Cust->SetName(oldName);
        AddMember(Cust);
        throw;
    }
    return true;
}

void Customers::WriteIncludeRetElements(xmlBldr& builder) const {
    if (!fieldsSet_ || !Speaks(4)) return;
    builder.CreateElement("IncludeRetElement", "FullName");
    builder.CreateElement("IncludeRetElement", "ParentRef");
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (static_cast<std::int64_t>(i) + fieldsLowerBound_ < 1) continue;
        builder.CreateElement("IncludeRetElement", FieldTag(fields_[i]));
    }
}

std::int32_t Customers::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                      std::int32_t MaxReturned, qbEnumOperator BalanceFilter, qv::Currency Balance,
                                      const std::string& sMDBPath) {
    return QueryBare(
        [&](xmlBldr& b) {
            if (MaxReturned > 0) b.CreateElement("MaxReturned", std::to_string(MaxReturned));
            b.CreateElement("ActiveStatus", "All");
            b.CreateElement("FromModifiedDate", ModConvertDtypes::DateTimeToStr(FromDate));
            b.CreateElement("ToModifiedDate", ModConvertDtypes::DateTimeToStr(ToDate));
            WriteBalanceFilter(b, BalanceFilter, Balance);
        },
        sMDBPath);
}

std::int32_t Customers::GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath) {
    QueryMany("ListID", sListID, {}, pwObjectTypeCustomer, sMDBPath);
    return 0;
}

std::int32_t Customers::GetByFullNames(const std::vector<std::string>& sFullNames, const std::string& sMDBPath,
                                       std::string* sXmlRet) {
    QueryMany("FullName", sFullNames, [this](xmlBldr& b) { WriteIncludeRetElements(b); }, pwObjectTypeCustomer,
              sMDBPath, sXmlRet);
    return 0;
}

std::int32_t Customers::GetCount() {
    modQBObjLib::RequireVersion(5);
    Clear();
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(kCustomerQuery, "MetaDataOnly", "Start");
    builder.CreateElement("MaxReturned", "2147483647");
    builder.EndAggregate(kCustomerQuery);
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) {
        Errors()->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return 0;
    }
    // By name: the accounting program's attribute order is no contract.
    const char* count = FirstResponse(*reply).attribute("retCount").value();
    return static_cast<std::int32_t>(std::strtol(count, nullptr, 10));
}

std::int32_t Customers::GetFirst(std::int32_t MaxReturned, const std::string& sMDBPath) {
    modQBObjLib::RequireVersion(5);
    pageSize_ = MaxReturned;
    Clear();
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(kCustomerQuery, "MetaDataAndResponseData", "Start");
    builder.CreateElement("MaxReturned", std::to_string(pageSize_));
    WriteIncludeRetElements(builder);
    builder.EndAggregate(kCustomerQuery);
    auto reply = builder.NewSendRequest();
    iteratorId_ = FirstResponse(*reply).attribute("iteratorID").value();
    return CompleteQuery(*reply, sMDBPath);
}

std::int32_t Customers::GetNext(const std::string& sMDBPath) {
    modQBObjLib::RequireVersion(5);
    Clear();
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    // The builder escapes the iterator's identifier: it is the peer's text.
    builder.OpenAggregateOnly(kCustomerQuery, "MetaDataAndResponseData", "Continue", iteratorId_);
    builder.CreateElement("MaxReturned", std::to_string(pageSize_));
    WriteIncludeRetElements(builder);
    builder.EndAggregate(kCustomerQuery);
    auto reply = builder.NewSendRequest();
    return CompleteQuery(*reply, sMDBPath);
}

void Customers::CommitAnswered(const std::vector<std::shared_ptr<pxListObject>>& succeeded) {
    if (!changed_) return;
    // A collection of this commit's own: the handler may query or commit the master meanwhile.
    auto changed = std::make_shared<Customers>();
    for (const auto& member : succeeded)
        if (!changed->ItemExists(KeyOf(*member))) changed->AddMember(member);
    auto handler = changed_;
    handler(*changed);
}

void Customers::SaveExtensions(pxListObject& member) {
    if (auto* customer = dynamic_cast<Customer*>(&member)) customer->SaveDataExtensions(customer->ListID());
}
