// The company's list of customers and jobs: the list collection frame with its row of constants,
// plus paging with the accounting program's iterator, a field list, a total-balance filter,
// queries for many ListIDs or full names, Rename, the long Add and the change event.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/BalanceFilteredList.h"
#include "plimbex/lists/Customer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PLIMBEX_API Customers : public BalanceFilteredList {
public:
    // Runs inside Commit, after every answer is read and before errors are raised, with a
    // collection (never the master) of the customers whose add or modify succeeded.
    using CustomersChangedHandler = std::function<void(Customers& Custs)>;

    Customers();

    // The field list the status and paging queries and GetByFullNames ask for (qbXML 4.0,
    // 0x800403ED otherwise). lowerBound is the index of the first element, as the host's array
    // has it: an element at index 0 is never asked for.
    void Fields(const std::vector<pwFields>& value, std::int32_t lowerBound = 1);
    std::vector<pwFields> Fields() const { return fields_; }
    std::int32_t FieldsLowerBound() const { return fieldsLowerBound_; }

    // Keyed add of an existing object; refused (0x80040401) on the company's master collection.
    // Returns Count.
    std::int32_t AddExisting(std::shared_ptr<pxListObject> oNew);

    // A new customer, New and held under its pending key; only on the master collection
    // (0x800403FD). Nothing is sent.
    std::shared_ptr<Customer> Add(const std::string& Name = {}, const std::string& Parent = {},
                                  const std::string& CustomerType = {}, const std::string& Terms = {},
                                  const std::string& SalesRep = {}, const std::string& SalesTaxCode = {},
                                  const std::string& SalesTaxItem = {}, const std::string& ResaleNumber = {},
                                  qv::Currency CreditLimit = {}, qv::Currency OpeningBalance = {},
                                  const qv::DateValue& OpeningBalanceDate = ModConvertDtypes::NullDate(), qbEnumJobStatus JobStatus = {},
                                  const qv::DateValue& JobStartDate = ModConvertDtypes::NullDate(), const qv::DateValue& JobProjectedEndDate = ModConvertDtypes::NullDate(),
                                  const qv::DateValue& JobEndDate = ModConvertDtypes::NullDate(), const std::string& JobDescription = {},
                                  const std::string& JobType = {}, const std::string& AccountNumber = {},
                                  const std::string& AltContact = {}, const std::string& AltPhone = {},
                                  const std::string& CompanyName = {}, const std::string& Contact = {},
                                  const std::string& Email = {}, const std::string& Fax = {},
                                  const std::string& FirstName = {}, const std::string& MiddleName = {},
                                  const std::string& LastName = {}, bool IsActive = true, const std::string& Phone = {},
                                  const std::string& Salutation = {}, const std::string& BillToLine1 = {},
                                  const std::string& BillToLine2 = {}, const std::string& BillToLine3 = {},
                                  const std::string& BillToCity = {}, const std::string& BillToState = {},
                                  const std::string& BillToPostalCode = {}, const std::string& BillToCountry = {},
                                  const std::string& ShipToLine1 = {}, const std::string& ShipToLine2 = {},
                                  const std::string& ShipToLine3 = {}, const std::string& ShipToCity = {},
                                  const std::string& ShipToState = {}, const std::string& ShipToPostalCode = {},
                                  const std::string& ShipToCountry = {});

    // Gives Cust the name NewName. False, changing nothing, when Cust is none or its new full name
    // (the parent's full name, ":" and NewName for a job) is held or known to the accounting
    // program. A New customer keeps its pending key; any other becomes Dirty under its new full
    // name (at the end of the collection); one that is not a member raises error 5 and keeps its name.
    bool Rename(const std::shared_ptr<Customer>& Cust, const std::string& NewName);

    // Paging (qbXML 5.0, 0x800403ED otherwise); each empties the collection first.
    // The number of customers; nothing is loaded.
    std::int32_t GetCount();
    // The first page of MaxReturned customers; returns Count.
    std::int32_t GetFirst(std::int32_t MaxReturned, const std::string& sMDBPath = {});
    // The next page, of the size GetFirst set; returns Count.
    std::int32_t GetNext(const std::string& sMDBPath = {});

    // The balance filter after the dates.
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t MaxReturned = 0,
                               qbEnumOperator BalanceFilter = {}, qv::Currency Balance = {},
                               const std::string& sMDBPath = {});
    // The customers of these ListIDs / full names replace the members. Return 0: the number
    // loaded is Count. With sXmlRet the reply's text goes there and nothing else happens (it
    // may carry card numbers: the caller keeps it out of logs).
    std::int32_t GetByListIDs(const std::vector<std::string>& sListID, const std::string& sMDBPath = {});
    std::int32_t GetByFullNames(const std::vector<std::string>& sFullNames, const std::string& sMDBPath = {},
                                std::string* sXmlRet = nullptr);

    void OnCustomersChanged(CustomersChangedHandler handler) { changed_ = std::move(handler); }

    // The names of the company's custom fields assigned to customers, every one of them, gathered
    // on the first read.
    std::vector<std::string> CustomFieldNames() { return CustomFieldNamesOfKind(); }

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    std::string ResponseField() const override { return "QuickBooks response: "; }
    void CommitAnswered(const std::vector<std::shared_ptr<pxListObject>>& succeeded) override;
    void SaveExtensions(pxListObject& member) override;
    // The field list, after the balance filter of a status query.
    void WriteStatusExtras(xmlBldr& builder) const override { WriteIncludeRetElements(builder); }

private:
    void WriteIncludeRetElements(xmlBldr& builder) const;

    std::vector<pwFields> fields_;
    std::int32_t fieldsLowerBound_ = 1;
    bool fieldsSet_ = false;
    std::int32_t pageSize_ = 0;
    std::string iteratorId_;
    CustomersChangedHandler changed_;
};
