// A customer or job of the accounting program's customer list: names and contact data, two
// addresses, a credit card, job fields, balances, a credit limit and the edition's tax fields.
// Setters follow the version-gated modify rule; the request bodies are the field tables of
// Customer.cpp.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/CompanyContact.h"
#include "plimbex/lists/CreditCard.h"

#include <cstdint>
#include <memory>
#include <string>

class DataExtensions;

class PLIMBEX_API Customer : public CompanyContact {
public:
    Customer();

    // Empty in a US edition, where the currency reference is never created.
    std::string CurrencyType() const { return currency_.FullName(); }
    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    bool SaveDataExtensions(const std::string& ListOrTxnId) { return SaveDataExtensionsOf(ListOrTxnId); }
    // A new customer (with its own temporary key) filled by Copy from this one.
    std::shared_ptr<Customer> Clone() const;
    // Stores the other customer's values directly, without the modify rule.
    void Copy(const Customer& FromCustomer);

    // Dirty when the customer is Clean but an address or the card is Dirty.
    pwEnumObjectState ObjectState() const override;
    void IsActive(bool value);
    bool IsActive() const { return isActive_; }
    std::shared_ptr<pxListObjectRefs> Jobs() { return Children(); }
    std::string CustomerType() const { return customerType_.FullName(); }
    void CustomerType(const std::string& value);
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    std::string SalesRep() const { return salesRep_.FullName(); }
    void SalesRep(const std::string& value);
    std::string SalesTaxCode() const { return salesTaxCode_.FullName(); }
    void SalesTaxCode(const std::string& value);
    std::string SalesTaxItem() const { return salesTaxItem_.FullName(); }
    void SalesTaxItem(const std::string& value);
    qv::Currency Balance() const { return balance_; }
    qv::Currency OpeningBalance() const { return openingBalance_; }
    void OpeningBalance(qv::Currency value);
    const qv::DateValue& OpeningBalanceDate() const { return openingBalanceDate_; }
    void OpeningBalanceDate(const qv::DateValue& value);
    qv::Currency TotalBalance() const { return totalBalance_; }
    const std::string& ResaleNumber() const { return resaleNumber_; }
    void ResaleNumber(const std::string& value);
    bool CreditLimitEnabled() const { return creditLimitEnabled_; }
    // False also sets CreditLimit to 0.
    void CreditLimitEnabled(bool value);
    qv::Currency CreditLimit() const { return creditLimit_; }
    // Also sets CreditLimitEnabled.
    void CreditLimit(qv::Currency value);
    const std::string& Notes() const { return notes_; }
    void Notes(const std::string& value);
    std::shared_ptr<Address> BillTo() { return billTo_; }
    std::shared_ptr<Address> ShipTo() { return shipTo_; }
    using CompanyContact::AltContact;
    // Marks only when the text changes; any session may change it.
    void AltContact(const std::string& value);
    const qv::DateValue& JobStartDate() const { return jobStartDate_; }
    void JobStartDate(const qv::DateValue& value);
    const qv::DateValue& JobProjectedEndDate() const { return jobProjectedEndDate_; }
    void JobProjectedEndDate(const qv::DateValue& value);
    const qv::DateValue& JobEndDate() const { return jobEndDate_; }
    void JobEndDate(const qv::DateValue& value);
    const std::string& JobDescription() const { return jobDescription_; }
    void JobDescription(const std::string& value);
    std::string JobType() const { return jobType_.FullName(); }
    void JobType(const std::string& value);
    qbEnumJobStatus JobStatus() const { return static_cast<qbEnumJobStatus>(jobStatus_); }
    // Any code is stored; one the job-status table lacks fails when a request is written.
    void JobStatus(qbEnumJobStatus value);
    // Needs qbXML 3.0 (0x800403ED).
    std::shared_ptr<::CreditCard> CreditCard();
    std::string PaymentMethod() const { return paymentMethod_.FullName(); }
    void PaymentMethod(const std::string& value);
    std::string PriceLevel() const { return priceLevel_.FullName(); }
    void PriceLevel(const std::string& value);
    // Non-US editions only (0x80040408), get and let.
    std::string CDNTaxCode() const;
    void CDNTaxCode(const std::string& value);
    bool IsUsingCustomerTaxCode() const { return isUsingCustomerTaxCode_; }
    // Non-US editions only (0x80040408).
    void IsUsingCustomerTaxCode(bool value);

    // Internal: the collection names the customer (minimum version 1).
    void SetName(const std::string& name);

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    void ResetOnLoad() override { creditLimitEnabled_ = false; }
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void AfterLoad() override;
    void Checks() override;
    void ReadDataExt(pugi::xml_node node) override;

private:
    void Gate(std::string& field, const std::string& value, std::int32_t minVersion);
    void GateDate(qv::DateValue& field, const qv::DateValue& value, std::int32_t minVersion);

    pxListObjectRef customerType_, terms_, salesRep_, salesTaxCode_, salesTaxItem_, priceLevel_, jobType_;
    pxListObjectRef cdnTaxCode_, paymentMethod_, currency_;
    bool nonUSReferences_ = false;
    bool isUsingCustomerTaxCode_ = false;
    std::string printAs_;
    qv::Currency balance_, openingBalance_, totalBalance_, creditLimit_;
    qv::DateValue openingBalanceDate_, jobStartDate_, jobProjectedEndDate_, jobEndDate_;
    std::string resaleNumber_, jobDescription_, notes_;
    bool isStatementWithParent_ = false;
    bool creditLimitEnabled_ = false;
    std::shared_ptr<::CreditCard> card_;
    std::shared_ptr<Address> billTo_, shipTo_;
    std::int32_t jobStatus_ = 0;
    std::int32_t deliveryMethod_ = 0;
};
