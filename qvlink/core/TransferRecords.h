// The billing rows a claim transfer reads: the claim, its patient, its service lines and their
// recorded payments, each read once with bound values.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvlink {

struct ClaimRecord {
    std::int64_t claimId = 0;
    std::optional<std::int64_t> renderingPhyFID;
    std::optional<qv::DateValue> firstClaimDate, billDate, printed, exported, transferred;
    std::optional<qv::Currency> totalCharge, amountPaid;
    std::optional<std::string> invoiceNumber, txnId;

    // The first of the bill, print and export dates, else today.
    qv::DateValue InvoiceDate() const;
};

struct PatientRecord {
    std::int64_t patientId = 0;
    std::optional<std::int64_t> billingProviderFID;
    std::optional<std::string> firstName, lastName, middleInitial, street, city, state, zipCode, qbClass, qbSalesRep;
};

struct ServiceLine {
    std::int64_t billingItemId = 0;
    std::optional<qv::DateValue> fromDate, toDate, transferred;
    std::optional<std::string> cpt, productCode;
    std::optional<qv::Currency> charges, amountPaid, patientPaid, insurancePaid, contractAdjusted;
    std::optional<double> days;
};

struct LinePayment {
    std::optional<std::string> paymentClass, reference;
    std::optional<qv::DateValue> paymentDate;
    std::optional<qv::Currency> amount;
};

std::optional<ClaimRecord> LoadClaim(qv::Database& database, std::int64_t claimId);
std::optional<PatientRecord> LoadPatient(qv::Database& database, std::int64_t patientId);
// By service date, then by id.
std::vector<ServiceLine> LoadServiceLines(qv::Database& database, std::int64_t claimId);
// By payment date (payments without one first), then by id.
std::vector<LinePayment> LoadLinePayments(qv::Database& database, std::int64_t billingItemId);

}  // namespace qvlink
