// The options a claim transfer run reads once at its start, the run modes they give, and the
// checks that every account and item the options name exists in the accounting company.
#pragma once

#include <cstdint>
#include <string>

namespace qvlink {

struct TransferOptions {
    bool closeEveryInvoice = false;
    bool usePrimaryPayer = false;
    bool addCustomerAuto = true;
    bool usePatIfNoPayer = false;
    bool useProcedureCodeAsLineItem = true;
    bool useProductCodeAsLineItem = false;
    bool useAmountPaidAsCharge = false;
    bool paymentsAsSeparateTrans = true;
    bool transferPaymentInformation = true;
    bool lineItemUniqueInvoices = false;
    bool useBillDate = false;
    bool useServiceDateForInvoiceNum = false;
    bool addPatientAsPayerJob = true;
    std::int16_t doctorAsClass = 1;
    bool useClaimIDAsInvoice = false;
    bool useServiceIDAsInvoice = false;
    bool isToBePrinted = false;
    bool noMemoField = false;
    std::string invoiceTerms;
    std::string lineItemFormat;
    // Read by the checks, and only those the checks need: the others stay empty for the run.
    std::string contractAdjAccount, otherAdjAccount, genericOtherAdjAccount;
    std::string receivablesAccount, incomeAccount;
    std::string serviceItemCode, writeOffItemCode;
    bool paymentsWithInvoice = false;
    std::string coPayItemCode, paymentItemCode;
    std::string itemCodePrefix;

    // Payments go over as received payments applied to the invoice (the list shows each payment).
    bool SeparateTransactions() const { return transferPaymentInformation && paymentsAsSeparateTrans; }
    // Payments become negative lines of the invoice.
    bool PaymentsOnInvoice() const { return transferPaymentInformation && !paymentsAsSeparateTrans; }
    bool OneInvoicePerLine() const { return lineItemUniqueInvoices; }
};

// An option's text read as a flag: "1", "-1", any other number but 0, and "True" in any case.
bool OptionFlag(const std::string& text);

// The options and their adjustments: items named by product code are named by code and without
// prefix; the service id names an invoice only with one invoice per line. std::invalid_argument
// when DoctorAsClass is not a whole number of 16 bits.
TransferOptions ReadTransferOptions();

// The checks before a run, in order; the first missing account or item is told in a message box
// and gives false. The accounts and item codes are read into the options on the way; step is the
// run's step text, set as the checks go. The accounting library's errors pass up.
bool ConfirmTransferOptions(TransferOptions& options, std::string& step);

// The value of the main program's UseSameCodesAllGroups: false only for "0".
bool UseSameCodesAllGroups();

}  // namespace qvlink
