// The library's global object: the door to the process-wide connection, the connect call, the
// company and its collections, the enumeration registry and three enumeration look-ups.
// It holds nothing of its own.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/MasterCollections.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class Company;
class Enumerations;
class QBConnection;
class UIExtensionSubscriptions;
class UISubscriptions;

class PLIMBEX_API PlimbexGlobals {
public:
    PlimbexGlobals();

    // Enumeration look-ups; every failure gives the empty text or 0.
    std::string EStr(std::int32_t Code, pwEnumerationType Enumeration) const;
    std::int32_t eVal(const std::string& Description, pwEnumerationType Enumeration) const;
    std::string EXMLStr(std::int32_t Code, pwEnumerationType Enumeration) const;
    qv::DateValue qbNullDate() const;
    const Enumerations& QBEnumerations() const;

    // The connection of this thread, created on first use and kept until the library unloads.
    std::shared_ptr<::QBConnection> QBConnection() const;
    std::int32_t QBConnect(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode ConnectionType,
                           const std::string& AccessCode = {}, const std::string& QBWFilePath = {}) const;

    // These need an open session: 0x800403E8 "QBConnect has not been called, or it failed" without one.
    std::shared_ptr<::Company> Company() const;
    std::shared_ptr<::Accounts> Accounts() const;
    std::shared_ptr<::Customers> Customers() const;
    std::shared_ptr<::SalesOrders> SalesOrders() const;
    std::shared_ptr<::Items> Items() const;
    std::shared_ptr<::Vendors> Vendors() const;
    std::shared_ptr<::JournalEntries> JournalEntries() const;
    std::shared_ptr<::SalesTaxCodes> SalesTaxCodes() const;
    std::shared_ptr<::PaymentMethods> PaymentMethods() const;
    std::shared_ptr<::Classes> Classes() const;
    std::shared_ptr<::CustomerTypes> CustomerTypes() const;
    std::shared_ptr<::OtherNames> OtherNames() const;
    std::shared_ptr<::Bills> Bills() const;
    std::shared_ptr<::Terms> Terms() const;
    std::shared_ptr<::Employees> Employees() const;
    std::shared_ptr<::Checks> Checks() const;
    std::shared_ptr<::SalesReps> SalesReps() const;
    std::shared_ptr<::PurchaseOrders> PurchaseOrders() const;
    std::shared_ptr<::CustomerMessages> CustomerMessages() const;
    std::shared_ptr<::ToDoList> ToDoList() const;
    std::shared_ptr<::VendorCredits> VendorCredits() const;
    std::shared_ptr<::CreditCardCharges> CreditCardCharges() const;
    std::shared_ptr<::CreditCardCredits> CreditCardCredits() const;
    std::shared_ptr<::Invoices> Invoices() const;
    std::shared_ptr<::TimeTrackings> TimeTrackings() const;
    std::shared_ptr<::ShipMethods> ShipMethods() const;
    std::shared_ptr<::SalesReceipts> SalesReceipts() const;
    std::shared_ptr<::CreditMemos> CreditMemos() const;
    std::shared_ptr<::Estimates> Estimates() const;
    std::shared_ptr<::Entities> Entities() const;
    std::shared_ptr<::JobTypes> JobTypes() const;
    std::shared_ptr<::VendorTypes> VendorTypes() const;
    std::shared_ptr<::PayrollItemWages> PayrollItemWages() const;
    std::shared_ptr<::ReceivePayments> ReceivePayments() const;
    std::shared_ptr<::BillPayments> BillPayments() const;
    std::shared_ptr<::UndepositedFunds> UndepositedFunds() const;
    std::shared_ptr<::Deposits> Deposits() const;
    std::shared_ptr<::StatementCharges> StatementCharges() const;
    std::shared_ptr<::InventoryAdjustments> InventoryAdjustments() const;
    std::shared_ptr<::SalesTaxPaymentChecks> SalesTaxPaymentChecks() const;
    std::shared_ptr<::Templates> Templates() const;
    std::shared_ptr<::ItemReceipts> ItemReceipts() const;
    std::shared_ptr<::PayrollItemNonWages> PayrollItemNonWages() const;
    // Without the session check.
    std::shared_ptr<::UIExtensionSubscriptions> UIExtensionSubscriptions() const;
    std::shared_ptr<::UISubscriptions> UISubscriptions() const;
    // Non-US editions only (0x80040408 on a US edition).
    std::shared_ptr<::TaxCodes> TaxCodes() const;
    std::shared_ptr<::PriceLevels> PriceLevels() const;

private:
    // The session check, then the session's company (error 91 when the company query failed).
    ::Company& SessionCompany() const;
};
