// Test helper of the claim list's tests: a few groups, patients, claims, service lines and
// payments that every filter of the list tells apart, written into a billing database.
#pragma once

#include "platform/db/Database.h"

#include <string>

namespace qvlink::test {

// Groups 5 "Ortho" and 6 (no name); patients 101 Adams and 102 Baker (group 5), 103 Cole
// (group 6), 104 Dean (group 5, not active). Claims:
//   1001 Adams: Submitted, Paid, printed, two lines (2024-01-10, 2024-01-05), payments 501
//        Insurance Pmt 100 and 502 Contract Adj 50 (502 transferred)
//   1002 Adams: Unbilled, exported, transferred as "INV-7", one line, payment 503 Patient Pmt 20
//   1003 Baker: Denied, no lines, no charge
//   1004 Cole:  Submitted, one line
//   1005 Dean:  Submitted, one line (an inactive patient: in no list)
inline void WriteClaimListData(const std::string& path) {
    qv::Database database;
    database.open(path);
    database.execute(R"(
INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (5, 'Ortho'), (6, NULL);
INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active",
    "QBClass", "PatientQBListID") VALUES
  (101, 'Adams', 'Ann', 5, 1, 'Dr A', 'C-101'), (102, 'Baker', 'Bob', 5, 1, NULL, NULL),
  (103, 'Cole', 'Cy', 6, 1, NULL, NULL), (104, 'Dean', 'Di', 5, 0, NULL, NULL);
INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "ClaimStatus", "Paid", "dtmPrinted",
    "dtmExported", "dtmFirstClaimDate", "TotalCharge", "BalanceDue", "ClaimQBTransferred", "ClaimQBInvoiceNumber") VALUES
  (1001, 101, 5, 'Submitted', 'Paid', '2024-02-01', NULL, '2024-01-05', 1500000, 0, NULL, NULL),
  (1002, 101, 5, 'Unbilled', 'Not Paid', NULL, '2024-02-03', '2024-01-20', 800000, 600000,
      '2024-03-01 10:00:00', 'INV-7'),
  (1003, 102, 5, 'Denied', 'Not Paid', NULL, NULL, NULL, 0, 0, NULL, NULL),
  (1004, 103, 6, 'Submitted', 'Not Paid', NULL, NULL, '2024-01-07', 450000, 450000, NULL, NULL),
  (1005, 104, 5, 'Submitted', 'Not Paid', NULL, NULL, '2024-01-08', 100000, 100000, NULL, NULL);
INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "CPT", "Charges",
    "fDays") VALUES
  (2001, 1001, 101, '2024-01-10', '2024-01-10', '97110', 1000000, 1),
  (2002, 1001, 101, '2024-01-05', '2024-01-05', '97112', 500000, 1),
  (2003, 1002, 101, '2024-01-20', '2024-01-20', '97110', 800000, 1),
  (2004, 1004, 103, '2024-01-07', '2024-01-07', '97110', 450000, 1),
  (2005, 1005, 104, '2024-01-08', '2024-01-08', '97110', 100000, 1);
INSERT INTO "Billing Item Payments Table" ("PaymentID", "BillingItemFID", "PatientFID", "ClaimFID", "PaymentClass",
    "PaymentDate", "PaymentAmount", "PaymentQBTransDate") VALUES
  (501, 2001, 101, 1001, 'Insurance Pmt', '2024-02-10', 1000000, NULL),
  (502, 2001, 101, 1001, 'Contract Adj', '2024-02-10', 500000, '2024-02-11 09:00:00'),
  (503, 2003, 101, 1002, 'Patient Pmt', NULL, 200000, NULL);
)");
}

}  // namespace qvlink::test
