// A realistic practice database for the claim-file tests, and the writer run over it.
#pragma once

#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/x837/WriteClaims.h"

#include <optional>
#include <string>
#include <vector>

namespace practice {

// A family practice billing Medicare Part B, a PPO and a Medigap plan: a claim billed to the
// Medigap plan after Medicare paid its lines (with the patient's share and a drug), a chiropractic
// claim of a solo physician to the PPO, and two Medicare claims of a patient with Medigap; the
// practice is known to each payer by its own identifier. Two hospital outpatient claims for the
// institutional file, and one more of the patient with Medigap. Names carry accents and notes stray blanks, as typed in a real office.
const char* const Fixture[] = {
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SenderID_ISA06", "ReceiverID_ISA08", "AcknowledgementRequested_ISA14",
        "TestProductionIndicator_ISA15", "SenderCode_GS02", "ReceiverCode_GS03", "SubmitterName_NM103", "SubmitterID_NM109",
        "SubmitterContact_PER02", "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109", "StripChars")
        VALUES (1, 'Ohio Medicare', 'RFP311234567', 'OHMEDB', 1, 'T', 'RFP311234567', 'OHMEDB', 'Riverside Family Practice',
        'RFP311234567', 'Ann Smith', '(614) 555-0142', 'Ohio Medicare Part B', 'OHMEDB', 1))",
    R"(DELETE FROM "Contract Table" WHERE "ContractID" = 0)",
    R"(INSERT INTO "Contract Table" ("ContractID", "SubID", "SubName", "SubTelephone")
        VALUES (0, 'RFP3112', 'Riverside Family Practice', '614-555-0142'))",
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerAddr1", "PayerCity", "PayerState", "PayerZip", "PayerID", "PayerRecCode")
        VALUES (1, 'Medicare Part B', 'PO Box 6000', 'Columbus', 'OH', '43216', '15202', 'MB'),
               (2, 'Acme Health PPO', '200 Main St', 'Dayton', 'OH', '45402', '31114', NULL),
               (3, 'Buckeye Medigap Plan F', 'PO Box 850', 'Cincinnati', 'OH', '45201', '77001', NULL))",
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", "PhyFirstName",
        "PhyPrimaryCodeType", "PhyPrimaryIDCode", "PhyNPI", "PhyAddress1", "PhyCity", "PhyState", "PhyZip", "PhySpecialtyCode",
        "PhyTelephone")
        VALUES (1, '2', 'Riverside', 'Riverside Family Practice', NULL, '24', '31-1234567', '1234567893', '1200 River Rd*Suite 210',
                'Columbus', 'OH', '43215', '207Q00000X', '614 555 0100'),
               (2, '1', 'Doe', 'Doe', 'Jane', '34', '123456789', '1245319599', '1200 River Rd', 'Columbus', 'OH', '43215',
                '111N00000X', NULL),
               (4, '1', 'Kowalski', 'Kowalski', 'Martin', '24', '31-7654321', '1679576722', '55 Oak Ave', 'Columbus', 'OH',
                '43210', NULL, NULL),
               (5, '2', 'Imaging', 'Columbus Imaging Center', NULL, '24', '31-5550000', '1932102084', '800 High St',
                'Columbus', 'OH', '43215', NULL, NULL))",
    R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber")
        VALUES (1, 1, '1C', 'R12345'), (1, 2, 'G2', 'PPO778'), (2, 2, 'G2', 'PPO779'))",
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI", "PatientBirthDate",
        "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "PatientSex", "PatientAccountNo",
        "InsuredName", "InsuredIDNo", "InsuredGroupNo", "InsuredStreetAddress", "InsuredCity", "InsuredState",
        "InsuredZipCode", "InsuredDOB", "InsuredSex", "PatientRel", "PrimaryPayerFKey", "SecondaryPayerFKey",
        "BillingProviderFID", "ReferringProviderFID", "AcceptAssignment", "PhysicianSigOnFile", "InsuredSigOnFile",
        "PatientSigOnFile", "Notes", "bIncludeNotes", "OtherInsuredName", "OtherInsuredIDNo", "OtherPlanName")
        VALUES (1, 'Peña', 'Renée', 'A', '1941-02-03', '12 Elm St', 'Columbus', 'OH', '43215', 2, 'PEN1001',
                'Peña Carlos M', '123-45-6789A', NULL, '12 Elm St', 'Columbus', 'OH', '43215', '1939-05-06', 1, 2, 1, 3,
                1, NULL, 1, 1, 1, 1, 'Hard of hearing;  please speak slowly ', 1, 'Peña Carlos M', 'MGF-4471', 'Plan F'),
               (2, 'Lee', 'Zoë', NULL, '1970-07-08', '9 Pine Rd', 'Dayton', 'OH', '45402', 2, 'LEE2002', 'Lee Zoë',
                'ACM887766', 'GRP-500', '9 Pine Rd', 'Dayton', 'OH', '45402', '1970-07-08', 2, 1, 2, NULL, 2, NULL, 1, 1, 1, 1,
                NULL, 0, NULL, NULL, NULL),
               (3, 'Novák', 'Tomáš', NULL, '1944-11-20', '31 Maple Ct', 'Columbus', 'OH', '43214', 1, 'NOV3003',
                'Novák Tomáš', '987-65-4321A', NULL, '31 Maple Ct', 'Columbus', 'OH', '43214', '1944-11-20', 1, 1, 1, 3,
                1, 4, 1, 1, 1, 1, NULL, 0, NULL, 'MGF-9902', 'Plan F'))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "Diagnosis2", "Diagnosis3",
        "bBillSecondary", "dtmFirstClaimDate", "RenderingPhyFID", "FacilityClaimFID", "dtmDateOfCurrent")
        VALUES (10, 1, 'Unbilled', '250.00', '401.9', NULL, 1, '2024-03-01', 2, NULL, NULL),
               (11, 2, 'Unbilled', '724.2', '739.3', NULL, 0, '2024-03-05', NULL, NULL, '2024-02-20'),
               (12, 3, 'Unbilled', '786.50', NULL, NULL, 0, '2024-03-07', NULL, 5, NULL),
               (13, 3, 'Unbilled', '786.50', NULL, NULL, 0, '2024-03-08', NULL, NULL, NULL),
               (20, 1, 'Unbilled', '250.00', NULL, 'E885.9', 1, '2024-03-11', NULL, NULL, NULL),
               (21, 2, 'Unbilled', '724.2', '724.5', NULL, 0, '2024-03-12', NULL, NULL, NULL),
               (22, 3, 'Unbilled', '786.50', NULL, NULL, 0, '2024-03-13', NULL, NULL, NULL))",
    R"(INSERT INTO "Chiropractic Table" ("ChiroClaimFID", "ChiroTreatNumber", "ChiroTreatSeriesTotal", "ChiroNatureOfCondition",
        "ChiroConditionDesc1", "ChiroConditionDesc2", "ChiroXRaysAvailable", "ChiroManDate")
        VALUES (11, '3', '12', 'A', 'Lower back pain', 'Limited flexion', 'Y', '2024-02-20'))",
    R"(INSERT INTO "UB92 Table" ("UB92ClaimFID", "UB92TypeOfBill", "UB92PatientStatus", "UB92AdmissionType", "UB92AdmissionSource")
        VALUES (20, '131', '01', '3', '1'), (21, '131', '01', '3', '1'), (22, '131', '01', '3', '1'))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Modifier", "Diagnosis", "Charges", "fDays", "PrintLineItem", "CurrencyCol1", "CurrencyCol2", "CurrencyCol3",
        "AllowedAmount", "TextCol3", "ResponsibleParty", "CoPayAmountDue", "LineItemGUID", "EPSDT", "LineItemDesc", "Type",
        "ReservedLarge")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-01', '11', '99214', '25', '1-2', 1250000, 1, '-1', 0, 800000, 200000,
                1050000, '3/10/2024', '2', 250000, '{0A1B2C3D-1111-2222-3333-444455556666}', NULL, 'Follow-up  in 3 months ',
                '1', NULL),
               (101, 10, 1, '2024-03-01', '2024-03-01', '11', 'N4:49281-0421-50', NULL, NULL, 125000, 1, '-1', 0, 0, 0,
                0, NULL, NULL, 0, NULL, 'ML', NULL, NULL, NULL),
               (102, 10, 1, '2024-03-01', '2024-03-01', '11', '90471', NULL, '1', 250000, 1, '-1', 0, 200000, 0, 0,
                '3/10/2024', '2', 50000, NULL, NULL, NULL, '1', NULL),
               (110, 11, 2, '2024-03-05', '2024-03-05', '11', '98941', 'AT', NULL, 650000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL),
               (120, 12, 3, '2024-03-07', '2024-03-07', '11', '71020', '26', NULL, 450000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL),
               (130, 13, 3, '2024-03-08', '2024-03-08', '11', '99213', NULL, NULL, 950000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL),
               (200, 20, 1, '2024-03-11', '2024-03-11', '22', '82947', NULL, NULL, 450000, 1, '-1', 0, 300000, 100000, 0,
                '3/20/2024', '2', 50000, NULL, NULL, NULL, NULL, '0301'),
               (201, 20, 1, '2024-03-11', '2024-03-11', '22', '99284', NULL, NULL, 3500000, 1, '-1', 0, 2500000, 800000, 0,
                '3/20/2024', '2', 200000, NULL, NULL, NULL, NULL, '0450'),
               (210, 21, 2, '2024-03-12', '2024-03-12', '22', '72100', NULL, NULL, 2200000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, NULL, '0320'),
               (220, 22, 3, '2024-03-13', '2024-03-13', '22', '71020', NULL, NULL, 1800000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, NULL, '0324'))",
};

// The claims of each file, in list order, with the Export Sort keys that group them.
const std::vector<SelectedClaim> ProfessionalClaims = {
    {10, "000141234567891A"}, {12, "000141234567891A"}, {13, "000141234567891A"}, {11, "000241245319599B"}};
// Both entries carry one key, so they belong to a single group, whereas ProfessionalClaims changes
// key at claim 11, which is why 11 stands after 12 and 13 there. Claim 22 is inserted by Fixture
// but is in neither list, so a test that wants it has to pass a list of its own. The lists are
// const at namespace scope and so have internal linkage: several test sources can include this
// header without clashing definitions.
const std::vector<SelectedClaim> InstitutionalClaims = {{20, "000141234567891A"}, {21, "000141234567891A"}};

// Joins the rows of Fixture to a writer with fixed inputs, so that a test can compare whole files.
// Tests can change rows through db after SetUp and before calling write, because write reads
// nothing ahead of its call. The claim lists are handed over as they stand: a changed billing
// provider in the database does not change the sort keys in them.
class PracticeTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        // Has to come first, as the inserts below go through the db that the base class provides.
        qvtest::BillingDatabaseTest::SetUp();
        // Runs the statements in array order, which puts rows before those that refer to them:
        // billing item 100 names claim 10, claim 10 names patient 1, and patient 1 names payers 1
        // and 3. A new row belongs after the ones whose IDs it uses. The contract row 0 is deleted
        // before it is inserted, so a row already there under that ID does no harm. In items with
        // a payment, CurrencyCol2, CurrencyCol3 and CoPayAmountDue add up to Charges, as in item
        // 100: 800000 + 200000 + 250000 = 1250000. Change one of these amounts and the others must
        // follow.
        for (const char* sql : Fixture) db.execute(sql);
    }

    // Produces one claim file and returns its full contents. Each call builds its own data object,
    // writer and number sources, so two calls with the same arguments differ only through what
    // changed in db between them. The claims go to the writer in the order given, without sorting
    // or a check of their keys.
    std::string write(const std::string& format, const std::vector<SelectedClaim>& claims) {
        X837Data data(db);
        // Both are raised before they are returned, so the first submission number drawn is 42 and
        // the first group number 8. As locals they start again with each call, which keeps the
        // expected numbers independent of earlier writes in the same test.
        long submission = 41, group = 7;
        // The two callbacks hold submission and group by reference, and the writer is given data
        // as well. All three are declared before the writer and therefore destroyed after it; keep
        // that order. The callbacks always return a value, so the case of a source that has no
        // number to give is not reached through this helper.
        CExport837 writer(data,
                          {[&] { ++numbersDrawn; return std::optional<long>(++submission); },
                           [&] { ++numbersDrawn; return std::optional<long>(++group); }},
                          "0");
        // A fixed moment, 15 March 2024 at 09:05:00, keeps the clock out of the output, so
        // expected text can be written down in full. The one-digit month, hour and minute also
        // make a lost leading zero visible.
        writer.SetExportDate(*qv::DateValue::fromParts(2024, 3, 15, 9, 5, 0));
        writer.SetExportFormat(format);
        // Takes no argument and so depends on what the writer already holds; it has to stay after
        // SetExportFormat.
        writer.ApplyFormatSettings();
        // 1 is the ID of the only receiver row that Fixture inserts.
        writer.SelectReceiver(1);
        MemoryOutput out;
        // The format is passed here a second time and has to be the one set on the writer above;
        // using the same parameter for both keeps them in step.
        WriteClaims837(writer, claims, format, "claims.txt", out);
        // Returned by value, so the text outlives the local out.
        return out.bytes();
    }

    // Counts draws from both number sources together, and write never resets it. A call that draws
    // one submission and one group number adds 2, so after two such calls it stands at 4; a test
    // interested in a single call should compare the values before and after.
    int numbersDrawn = 0;
};

}  // namespace practice
