// Loads the claim, patient, service lines and their payments a claim transfer reads.
#include "qvlink/core/TransferRecords.h"

#include "platform/db/Statement.h"

namespace qvlink {

// The order of the list is a preference, not a search for the earliest date: a claim billed on the
// 10th and printed on the 5th gives the 10th. Neither the first claim date nor the transfer date
// is considered. With all three dates null the result is the current day, so it changes from one
// day to the next.
qv::DateValue ClaimRecord::InvoiceDate() const {
    // The loop holds pointers to the optional members, hence the double dereference: one for the
    // pointer, one for the optional.
    for (const auto* date : {&billDate, &printed, &exported}) {
        if (*date) return **date;
    }
    return qv::DateValue::today();
}

// Gives nullopt only when no row has that id; a database error is not caught here. Null columns
// stay nullopt in the record, so a missing amount can be told from a zero one.
std::optional<ClaimRecord> LoadClaim(qv::Database& database, std::int64_t claimId) {
    qv::Statement query = database.prepare(
        "SELECT \"RenderingPhyFID\", \"dtmFirstClaimDate\", \"dtmBillDate\", \"dtmPrinted\", \"dtmExported\", "
        "\"ClaimQBTransferred\", \"TotalCharge\", \"AmountPaid\", \"ClaimQBInvoiceNumber\", \"ClaimQBTxnID\" "
        "FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
    query.bind(1, claimId);
    if (!query.step()) return std::nullopt;
    ClaimRecord claim;
    claim.claimId = claimId;
    // Result columns count from 0 in the order of the SELECT, while bound parameters count from 1.
    // A column added in the middle of the list shifts each index after it.
    claim.renderingPhyFID = query.getOptionalInt64(0);
    claim.firstClaimDate = query.getOptionalDate(1);
    claim.billDate = query.getOptionalDate(2);
    claim.printed = query.getOptionalDate(3);
    claim.exported = query.getOptionalDate(4);
    claim.transferred = query.getOptionalDate(5);
    claim.totalCharge = query.getOptionalCurrency(6);
    claim.amountPaid = query.getOptionalCurrency(7);
    claim.invoiceNumber = query.getOptionalText(8);
    claim.txnId = query.getOptionalText(9);
    return claim;
}

// Works as LoadClaim does: the id is taken from the argument, and a missing row is nullopt rather
// than an empty record.
std::optional<PatientRecord> LoadPatient(qv::Database& database, std::int64_t patientId) {
    qv::Statement query = database.prepare(
        "SELECT \"BillingProviderFID\", \"PatientFirstName\", \"PatientLastName\", \"PatientMI\", "
        "\"PatientStreetAddress\", \"PatientCity\", \"PatientState\", \"PatientZipCode\", \"QBClass\", \"QBSalesRep\" "
        "FROM \"Patient Table\" WHERE \"PatientID\" = ?1");
    query.bind(1, patientId);
    if (!query.step()) return std::nullopt;
    PatientRecord patient;
    patient.patientId = patientId;
    patient.billingProviderFID = query.getOptionalInt64(0);
    patient.firstName = query.getOptionalText(1);
    patient.lastName = query.getOptionalText(2);
    patient.middleInitial = query.getOptionalText(3);
    patient.street = query.getOptionalText(4);
    patient.city = query.getOptionalText(5);
    patient.state = query.getOptionalText(6);
    patient.zipCode = query.getOptionalText(7);
    patient.qbClass = query.getOptionalText(8);
    patient.qbSalesRep = query.getOptionalText(9);
    return patient;
}

// An unknown claim and a claim without lines both give an empty vector. The id in the ORDER BY
// keeps lines of the same date in a stable order.
std::vector<ServiceLine> LoadServiceLines(qv::Database& database, std::int64_t claimId) {
    qv::Statement query = database.prepare(
        "SELECT \"BillingItemID\", \"FromDate\", \"ToDate\", \"ServiceQBTransferred\", \"CPT\", \"ProductCode\", "
        "\"Charges\", \"AmountPaid\", \"CurrencyCol1\", \"CurrencyCol2\", \"CurrencyCol3\", \"fDays\" "
        "FROM \"Billing Item Table\" WHERE \"ClaimID\" = ?1 ORDER BY \"FromDate\", \"BillingItemID\"");
    query.bind(1, claimId);
    std::vector<ServiceLine> lines;
    while (query.step()) {
        ServiceLine line;
        line.billingItemId = query.getInt64(0);
        line.fromDate = query.getOptionalDate(1);
        line.toDate = query.getOptionalDate(2);
        line.transferred = query.getOptionalDate(3);
        line.cpt = query.getOptionalText(4);
        line.productCode = query.getOptionalText(5);
        line.charges = query.getOptionalCurrency(6);
        line.amountPaid = query.getOptionalCurrency(7);
        // The three CurrencyCol columns get their meaning here: patient paid, insurance paid and
        // contract adjustment, in that order.
        line.patientPaid = query.getOptionalCurrency(8);
        line.insurancePaid = query.getOptionalCurrency(9);
        line.contractAdjusted = query.getOptionalCurrency(10);
        line.days = query.getOptionalDouble(11);
        lines.push_back(std::move(line));
    }
    return lines;
}

// PaymentID only settles the order of payments with the same date; it is not selected, so a
// LinePayment does not lead back to its row.
std::vector<LinePayment> LoadLinePayments(qv::Database& database, std::int64_t billingItemId) {
    qv::Statement query = database.prepare(
        "SELECT \"PaymentClass\", \"PaymentRef1\", \"PaymentDate\", \"PaymentAmount\" "
        "FROM \"Billing Item Payments Table\" WHERE \"BillingItemFID\" = ?1 ORDER BY \"PaymentDate\", \"PaymentID\"");
    query.bind(1, billingItemId);
    std::vector<LinePayment> payments;
    while (query.step()) {
        // The values fill LinePayment by position. Class and reference have the same type, so
        // swapping them would still compile.
        payments.push_back({query.getOptionalText(0), query.getOptionalText(1), query.getOptionalDate(2),
                            query.getOptionalCurrency(3)});
    }
    return payments;
}

}  // namespace qvlink
