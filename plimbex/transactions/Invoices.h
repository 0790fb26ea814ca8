// The company's collection of invoices: the transaction frame with the invoices' row, their Add,
// the automatic numbering and the reload by GetMe.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/Invoice.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <string>
#include <vector>

class DataExtensions;

class PLIMBEX_API Invoices : public plimbex::TxnCollectionOf<Invoice> {
public:
    Invoices();

    // Switching it on in a session above qbXML 2.1 opens the auxiliary session on the session's
    // company file first; failures reach the caller and leave the switch off. A commit of one
    // member then adds it there under qbXML 2.1 and modifies it through the main session.
    void AutoGenerateInvoiceNumbers(bool value) { SetNumbering(value); }
    bool AutoGenerateInvoiceNumbers() const { return Numbering(); }

    // A New invoice with the preferences' FOB and ship method and the company's receivable
    // account (unless ARAccount names one); the address arguments always replace what the
    // customer gave. A let that raises ends Add and nothing is added.
    std::shared_ptr<Invoice> Add(const std::string& Customer = {}, const std::string& RefNumber = {},
                                 const qv::DateValue& TxnDate = ModConvertDtypes::NullDate(),
                                 const std::string& ARAccount = {}, const std::string& BillAddressLine1 = {},
                                 const std::string& BillAddressLine2 = {}, const std::string& BillAddressLine3 = {},
                                 const std::string& BillAddressCity = {}, const std::string& BillAddressState = {},
                                 const std::string& BillAddressPostalCode = {},
                                 const std::string& BillAddressCountry = {}, const std::string& ShipAddressLine1 = {},
                                 const std::string& ShipAddressLine2 = {}, const std::string& ShipAddressLine3 = {},
                                 const std::string& ShipAddressCity = {}, const std::string& ShipAddressState = {},
                                 const std::string& ShipAddressPostalCode = {},
                                 const std::string& ShipAddressCountry = {}, const std::string& Class = {},
                                 const std::string& CustomerMessage = {},
                                 const qv::DateValue& DueDate = ModConvertDtypes::NullDate(),
                                 const std::string& FOB = {}, bool IsPending = false, bool IsToBePrinted = false,
                                 const std::string& Memo = {}, const std::string& PONumber = {},
                                 const std::string& SalesRep = {},
                                 const qv::DateValue& ShipDate = ModConvertDtypes::NullDate(),
                                 const std::string& ShipMethod = {});

    // Reads the invoice again in place, with its lines and linked transactions; false when the
    // reply holds no record (the invoice is left as it was).
    bool GetMe(Invoice& invoice) { return ReloadMember(invoice, true); }

protected:
    void BeforeMemberCommit(pxTxnEntity& member) override;
    void AfterMemberCommit(pxTxnEntity& member) override;

private:
    // The line custom fields of a one-member commit, by line position, carried over the reload.
    std::vector<std::shared_ptr<DataExtensions>> capturedLineFields_;
};
