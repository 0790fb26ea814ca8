// The rows the print-image tests start from: two payers, a billing and a rendering provider with
// identifiers, one patient and claim 10 with one service line of 125.50.
#pragma once

namespace printimagetest {

inline const char* const Rows[] = {
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID", "PayerAddr1", "PayerCity", "PayerState", "PayerZip")
        VALUES (1, 'Acme Health', 'ACME9', '1 Main St', 'Springfield', 'IL', '62701'),
               (2, 'Second Care', 'SEC2', 'Box 9', 'Dover', 'DE', '19901'))",
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyFirstName", "PhyLastName",
        "PhyNPI", "PhyTelephone", "PhyAddress1", "PhyCity", "PhyState", "PhyZip", "PhyPrimaryIDCode", "PhyPrimaryCodeType")
        VALUES (1, '2', 'Clinic', NULL, 'Clinic', '1234567893', '(555) 123-4567', '9 Elm Rd', 'Salem', 'OR', '97301',
                '123456789', '24'),
               (2, '1', 'Dr Ann Roe', 'Ann', 'Roe', '1987654321', NULL, NULL, NULL, NULL, NULL, NULL, NULL))",
    R"(INSERT INTO "Physician ID Table" ("PhyIDRecID", "PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber")
        VALUES (1, 2, 0, '1G', 'ANY1'), (2, 2, 1, '0B', 'ACME1'))",
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI", "PatientRel",
        "PrimaryPayerFKey", "SecondaryPayerFKey", "BillingProviderFID", "InsuredIDNo", "InsuranceType", "PatientBirthDate",
        "PatientAccountNo", "OtherEmployerName", "InsuredEmployerName", "RelatedTo")
        VALUES (1, 'Lee', 'kim', 'q', 1, 1, 2, 1, 'w1', 3, '1970-05-06', 'A100', 'Mill*Co', 'Forge', 1))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "bBillSecondary", "RenderingPhyFID",
        "MultiplyUnits") VALUES (10, 1, 'Unbilled', 0, 2, 0))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Charges", "AmountPaid", "fDays", "PrintLineItem")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-02', '11', '97110', 1255000, 0, 1, '-1'))",
};

}  // namespace printimagetest
