// The root of the object model for the open company file: one master instance of every list,
// transaction and definition collection, the Lists through which references are resolved, the
// preferences, and the company's own information and requests.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/MasterCollections.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

class Address;
class DataExtensionDefinitions;
class DataExtensions;
class Lists;
class Preferences;
class pxErrors;
class pxList;
class xmlBldr;

// Raised by LastCondenseTime and LastRestoreTime when the reply holds no activity record.
namespace plimbex {
inline constexpr std::int32_t NoCompanyActivity = static_cast<std::int32_t>(0x8004040Fu);
}

class PLIMBEX_API Company {
public:
    Company();
    ~Company();
    Company(const Company&) = delete;
    Company& operator=(const Company&) = delete;

    std::shared_ptr<DataExtensions> CompanyApplicationFields();
    pwEnumListObjectType ObjectType() const { return pwObjectTypeCompany; }
    std::int32_t SaveApplicationFields();

    // Company information, as the company query gave it.
    bool IsSampleCompany() const { return isSampleCompany_; }
    std::string DefaultARAccount();
    std::string DefaultAPAccount();
    std::string DefaultBankAccount();
    std::string FirstMonthIncomeTaxYear() const { return std::to_string(firstMonthIncomeTaxYear_); }
    std::string FirstMonthFiscalYear() const { return std::to_string(firstMonthFiscalYear_); }
    const std::string& Name() const { return name_; }
    const std::string& LegalName() const { return legalName_; }
    std::shared_ptr<::Address> Address() { return address_; }
    std::shared_ptr<::Address> AddressForCustomers() { return addressForCustomers_; }
    std::shared_ptr<::Address> LegalAddress() { return legalAddress_; }
    const std::string& Phone() const { return phone_; }
    const std::string& Fax() const { return fax_; }
    const std::string& Email() const { return email_; }
    const std::string& EmailForCustomers() const { return emailForCustomers_; }
    const std::string& WebSite() const { return webSite_; }
    const std::string& qbEnumTaxForm() const { return taxForm_; }
    const std::string& CompanyType() const { return companyType_; }
    const std::string& EIN() const { return ein_; }

    std::shared_ptr<::Preferences> Preferences();
    ::Lists& Lists() { return *lists_; }
    std::shared_ptr<pxErrors> Errors();

    // The master collections. Those of the folders above the core (the payment methods, terms,
    // sales reps, wage items, to-dos, ship methods, classes and the other simple lists) are null when
    // their folder did not register.
    std::shared_ptr<::SalesOrders> SalesOrders() { return std::static_pointer_cast<::SalesOrders>(salesOrders_.object); }
    std::shared_ptr<::Customers> Customers() { return std::static_pointer_cast<::Customers>(customers_.object); }
    std::shared_ptr<::Accounts> Accounts() { return std::static_pointer_cast<::Accounts>(accounts_.object); }
    std::shared_ptr<::Classes> Classes() { return std::static_pointer_cast<::Classes>(classes_.object); }
    std::shared_ptr<::SalesTaxCodes> SalesTaxCodes();
    std::shared_ptr<::Items> Items() { return std::static_pointer_cast<::Items>(items_.object); }
    std::shared_ptr<::PaymentMethods> PaymentMethods();
    std::shared_ptr<::CustomerTypes> CustomerTypes() { return std::static_pointer_cast<::CustomerTypes>(customerTypes_.object); }
    std::shared_ptr<::JournalEntries> JournalEntries() { return std::static_pointer_cast<::JournalEntries>(journalEntries_.object); }
    std::shared_ptr<::Vendors> Vendors() { return std::static_pointer_cast<::Vendors>(vendors_.object); }
    std::shared_ptr<::OtherNames> OtherNames() { return std::static_pointer_cast<::OtherNames>(otherNames_.object); }
    std::shared_ptr<::Bills> Bills() { return std::static_pointer_cast<::Bills>(bills_.object); }
    std::shared_ptr<::Terms> Terms() { return std::static_pointer_cast<::Terms>(terms_.object); }
    std::shared_ptr<::Employees> Employees() { return std::static_pointer_cast<::Employees>(employees_.object); }
    std::shared_ptr<::Checks> Checks() { return std::static_pointer_cast<::Checks>(checks_.object); }
    std::shared_ptr<::SalesReps> SalesReps() { return std::static_pointer_cast<::SalesReps>(salesReps_.object); }
    std::shared_ptr<::PurchaseOrders> PurchaseOrders() { return std::static_pointer_cast<::PurchaseOrders>(purchaseOrders_.object); }
    std::shared_ptr<::CustomerMessages> CustomerMessages() { return std::static_pointer_cast<::CustomerMessages>(customerMessages_.object); }
    std::shared_ptr<::ToDoList> ToDoList() { return std::static_pointer_cast<::ToDoList>(toDoList_.object); }
    std::shared_ptr<::VendorCredits> VendorCredits() { return std::static_pointer_cast<::VendorCredits>(vendorCredits_.object); }
    std::shared_ptr<::CreditCardCharges> CreditCardCharges() { return std::static_pointer_cast<::CreditCardCharges>(creditCardCharges_.object); }
    std::shared_ptr<::CreditCardCredits> CreditCardCredits() { return std::static_pointer_cast<::CreditCardCredits>(creditCardCredits_.object); }
    std::shared_ptr<::Invoices> Invoices() { return std::static_pointer_cast<::Invoices>(invoices_.object); }
    std::shared_ptr<::TimeTrackings> TimeTrackings() { return std::static_pointer_cast<::TimeTrackings>(timeTrackings_.object); }
    std::shared_ptr<::ShipMethods> ShipMethods() { return std::static_pointer_cast<::ShipMethods>(shipMethods_.object); }
    std::shared_ptr<::JobTypes> JobTypes() { return std::static_pointer_cast<::JobTypes>(jobTypes_.object); }
    std::shared_ptr<::VendorTypes> VendorTypes() { return std::static_pointer_cast<::VendorTypes>(vendorTypes_.object); }
    std::shared_ptr<::SalesReceipts> SalesReceipts() { return std::static_pointer_cast<::SalesReceipts>(salesReceipts_.object); }
    std::shared_ptr<::CreditMemos> CreditMemos() { return std::static_pointer_cast<::CreditMemos>(creditMemos_.object); }
    std::shared_ptr<::Estimates> Estimates() { return std::static_pointer_cast<::Estimates>(estimates_.object); }
    std::shared_ptr<::Entities> Entities() { return std::static_pointer_cast<::Entities>(entities_.object); }
    std::shared_ptr<::PayrollItemWages> PayrollItemWages() { return std::static_pointer_cast<::PayrollItemWages>(payrollItemWages_.object); }
    std::shared_ptr<::ReceivePayments> ReceivePayments() {
        return std::static_pointer_cast<::ReceivePayments>(receivePayments_.object);
    }
    std::shared_ptr<::BillPayments> BillPayments() {
        return std::static_pointer_cast<::BillPayments>(billPayments_.object);
    }
    std::shared_ptr<::UndepositedFunds> UndepositedFunds() {
        return std::static_pointer_cast<::UndepositedFunds>(undepositedFunds_.object);
    }
    std::shared_ptr<::Deposits> Deposits() { return std::static_pointer_cast<::Deposits>(deposits_.object); }
    // The definitions of the accounting program's own custom fields, queried once per company.
    std::shared_ptr<DataExtensionDefinitions> CustomFields();
    // The definitions of the application's fields, queried once an owner id is registered.
    std::shared_ptr<DataExtensionDefinitions> ApplicationFields();
    std::shared_ptr<::StatementCharges> StatementCharges() { return std::static_pointer_cast<::StatementCharges>(statementCharges_.object); }
    std::shared_ptr<::InventoryAdjustments> InventoryAdjustments() { return std::static_pointer_cast<::InventoryAdjustments>(inventoryAdjustments_.object); }
    std::shared_ptr<::SalesTaxPaymentChecks> SalesTaxPaymentChecks();
    std::shared_ptr<::Templates> Templates();
    std::shared_ptr<::ItemReceipts> ItemReceipts() { return std::static_pointer_cast<::ItemReceipts>(itemReceipts_.object); }
    std::shared_ptr<::PayrollItemNonWages> PayrollItemNonWages();
    // Non-US editions only (0x80040408 on a US edition).
    std::shared_ptr<::TaxCodes> TaxCodes();
    // Null when no folder registered the price levels.
    std::shared_ptr<::PriceLevels> PriceLevels();

    std::int32_t Commit();
    // Validates every list in filing order; the read-only templates and tax codes are passed over.
    bool ValidateAll();
    // Writes the company as one vendor of an offline vendor query response.
    std::int32_t XMLVendorQueryRs(xmlBldr& cxmlbldr, std::int16_t iRequestId);
    // Returns the status the accounting program gave the change: 0 when it was made.
    std::int32_t SetClearedStatus(qbClearedStatusType ClearedStatus, const std::string& TxnId,
                                  const std::string& TxnLineId);
    // Each read sends one activity query; the empty date when the file was never condensed (restored).
    qv::DateValue LastCondenseTime();
    qv::DateValue LastRestoreTime();

    // Internal (the connection): reads the company query response element.
    std::int32_t LoadFromDom(pugi::xml_node response);

private:
    void MakeListCollections();
    // Files the list collections under their keys, in the order ValidateAll visits them, and
    // marks the master ones.
    void FileListCollections();
    void MakeTransactionCollections();
    void MakeExtensionDefinitions();
    std::string DefaultAccount(qbEnumAccountType type, std::string& cache);
    qv::DateValue ActivityTime(const char* element);
    xmlBldr& Builder();

    std::string name_, legalName_, phone_, fax_, email_, emailForCustomers_, webSite_;
    std::int32_t firstMonthFiscalYear_ = 0;
    std::int32_t firstMonthIncomeTaxYear_ = 0;
    std::string taxForm_, companyType_, ein_;
    bool isSampleCompany_ = false;
    std::string defaultARAccount_, defaultAPAccount_, defaultBankAccount_;
    std::shared_ptr<::Address> addressForCustomers_, legalAddress_, address_;

    std::shared_ptr<pxErrors> errors_;
    std::unique_ptr<xmlBldr> builder_;
    std::unique_ptr<::Lists> lists_;
    std::vector<std::pair<std::string, std::shared_ptr<pxList>>> filedLists_;  // in filing order, with their keys
    std::shared_ptr<::Preferences> preferences_;
    std::shared_ptr<DataExtensionDefinitions> customFields_, applicationFields_;
    std::shared_ptr<DataExtensions> companyApplicationFields_;
    bool customFieldsLoaded_ = false;
    bool applicationFieldsLoaded_ = false;

    plimbex::MadeList salesOrders_;
    plimbex::MadeList accounts_;
    plimbex::MadeList classes_;
    plimbex::MadeList salesTaxCodes_;
    plimbex::MadeList items_;
    // Made by the lists folder (plimbex::MakeList): the list and the collection object.
    plimbex::MadeList customers_;
    plimbex::MadeList paymentMethods_;
    plimbex::MadeList customerTypes_;
    plimbex::MadeList journalEntries_;
    plimbex::MadeList vendors_;
    plimbex::MadeList otherNames_;
    plimbex::MadeList bills_;
    plimbex::MadeList terms_;
    plimbex::MadeList employees_;
    plimbex::MadeList checks_;
    plimbex::MadeList salesReps_;
    plimbex::MadeList purchaseOrders_;
    plimbex::MadeList customerMessages_;
    plimbex::MadeList toDoList_;
    plimbex::MadeList vendorCredits_;
    plimbex::MadeList creditCardCharges_;
    plimbex::MadeList creditCardCredits_;
    plimbex::MadeList invoices_;
    plimbex::MadeList timeTrackings_;
    plimbex::MadeList shipMethods_;
    plimbex::MadeList jobTypes_;
    plimbex::MadeList vendorTypes_;
    plimbex::MadeList salesReceipts_;
    plimbex::MadeList creditMemos_;
    plimbex::MadeList estimates_;
    plimbex::MadeList entities_;
    plimbex::MadeList payrollItemWages_;
    plimbex::MadeList receivePayments_;
    plimbex::MadeList billPayments_;
    plimbex::MadeList undepositedFunds_;
    plimbex::MadeList deposits_;
    plimbex::MadeList statementCharges_;
    plimbex::MadeList inventoryAdjustments_;
    plimbex::MadeList salesTaxPaymentChecks_;
    plimbex::MadeList templates_;
    plimbex::MadeList itemReceipts_;
    plimbex::MadeList payrollItemNonWages_;
    plimbex::MadeList taxCodes_;
    plimbex::MadeList priceLevels_;
};
