// One recorded payment or adjustment of a service line sent to the accounting program as a
// received payment applied to the invoice its line (or claim) was transferred to; adjustments go
// as a discount booked to an adjustment account. The claim transfer run makes one PaymentTransfer
// per run and calls TransferPaymentItem for each checked payment row.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "qvlink/core/TransferView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// The accounting invoice that payments are applied to, reused while payments name the same number.
struct PaymentInvoice {
    std::string TxnID;
    std::string RefNumber;   // the invoice number the record was looked up by
    bool Found = false;      // the accounting program returned exactly that invoice
};

// What one PaymentClass becomes.
struct PaymentClassRule {
    std::string kindName;     // in the "already transferred" log line
    std::string statusText;   // followed by the invoice number
    std::string memo;
    bool sendsReference = true;   // PaymentRef1 as the received payment's reference
    bool isAdjustment = false;    // the amount goes as a discount, the payment amount is 0
    bool isOtherAdjustment = false;
};
// The rule of that exact class; nullopt for "Claim Charges" and any unknown class (nothing sent).
std::optional<PaymentClassRule> PaymentClassRuleOf(std::string_view paymentClass);

// A row of the code library's adjustment codes.
struct AdjustmentCode {
    std::string code;
    std::optional<std::string> description;
};
// The adjustment codes of the billing database's code library: of one patient group, or of all
// groups when patientGroup is nullopt (the codes are shared by all groups).
std::vector<AdjustmentCode> LoadAdjustmentCodes(qv::Database& database, std::optional<std::int64_t> patientGroup);

// 1: exactly one invoice found (the first of the company's invoice collection) and its number is
// invoiceNumber; 0: none, or one of another number; 2 or more: that many found. By the record's
// TxnID first, then by number among unpaid invoices, then among paid ones. The library's errors
// pass up.
std::int32_t FindQBInvoice(const PaymentInvoice& invoice, const std::string& invoiceNumber);

// Builds, applies to the found invoice and commits one received payment: the amount applied is the
// smaller of the invoice's open balance and the payment, the discount (with its account when one
// is named) only when above 0. True only when the payment was committed without errors; every
// refusal is reported through the transfer log.
bool ApplyPaymentToInvoice(const std::string& customerFullName, qv::Currency paymentAmount,
                           const qv::DateValue& txnDate, const std::string& invoiceNumber,
                           const std::string& refNumber, const std::string& memo, PaymentInvoice& invoice,
                           qv::Currency discount, const std::string& discountAccount);

// The accounts adjustments are booked to, from the transfer options.
struct AdjustmentAccounts {
    std::string contractAdj;       // ContractAdjAccount, checked by the run to exist
    std::string genericOtherAdj;   // GenericOtherAdjAccount, may be empty
    std::string otherAdjParent;    // OtherAdjAccount, may be empty
};

class PaymentTransfer {
public:
    // One per run: the invoice record starts empty, so a number not found in an earlier run is
    // looked up (and reported) again.
    PaymentTransfer(qv::Database& database, TransferView& view);

    // Sends one payment row of the claim. True when it went over and its PaymentQBTransDate now
    // holds runStamp: the caller unchecks the row and counts the payment. False leaves the row's
    // mark as it was; what kept the payment back has been reported (a zero amount or a class that
    // sends nothing is passed over quietly).
    bool TransferPaymentItem(std::int64_t paymentId, std::int64_t claimId, bool oneInvoicePerLine,
                             const std::string& previousInvoiceNumber, const std::string& customerFullName,
                             const AdjustmentAccounts& accounts, const std::vector<AdjustmentCode>& adjustmentCodes,
                             const qv::DateValue& runStamp);

    const PaymentInvoice& Invoice() const { return invoice_; }

private:
    std::string OtherAdjustmentAccount(const std::optional<std::string>& paymentCode,
                                       const AdjustmentAccounts& accounts,
                                       const std::vector<AdjustmentCode>& adjustmentCodes);

    qv::Database& database_;
    TransferView& view_;
    PaymentInvoice invoice_;
};

}  // namespace qvlink
