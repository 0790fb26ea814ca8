// A billing office's day of claims through the Export button's engine, in every 837 format the
// program offers: a family practice with three rendering physicians and a referring physician,
// an imaging centre as facility, a DME supplier with hospital bed and oxygen certificates, an
// ambulance service and a hospital outpatient department, billing Medicare Part B and Part A, a
// PPO and a Medigap plan. Every file passes the guide check and reads back to the claims, line
// charges, payments, patient shares and identifiers of the database.
#include "quorvia/edi/export/ClaimListFilter.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/edi/export/ExportClaims.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/x837/tests/helpers/GuideChecker.h"

#include "platform/db/Statement.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/PhysicianLibraryList.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exports a small seeded billing database through ExportClaims and checks both the 837 files it
// writes and the runs it must refuse. The SQL in this array is run once, in order, into one shared
// database file, and the fixture copies that file for each test, so a test may change rows, mark
// claims and draw control numbers freely. The main test runs once per format name and compares two
// separately built lists: readClaims walks the segments of the file, while expected works the same
// claims out from the tables. The remaining tests change a row or the surroundings first, export
// one or two claims, and look for exact segments, messages and leftovers.
const char* const Practice[] = {
    R"(INSERT INTO "Reg Table" ("ProgID", "SubmissionNumber", "FunctionalGroupNo") VALUES ('QuorviaPL', 100, 200))",
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SenderID_ISA06", "ReceiverID_ISA08",
        "AcknowledgementRequested_ISA14", "TestProductionIndicator_ISA15", "SenderCode_GS02", "ReceiverCode_GS03",
        "SubmitterName_NM103", "SubmitterID_NM109", "SubmitterContact_PER02", "SubmitterTelephone_PER04",
        "ReceiverName_NM103", "ReceiverIDCode_NM109", "StripChars")
        VALUES (1, 'Ohio Medicare', 'RFP311234567', 'OHMEDB', 1, 'T', 'RFP311234567', 'OHMEDB', 'Riverside Family Practice',
        'RFP311234567', 'Ann Smith', '(614) 555-0142', 'Ohio Medicare', 'OHMEDB', 1))",
    R"(DELETE FROM "Contract Table" WHERE "ContractID" = 0)",
    R"(INSERT INTO "Contract Table" ("ContractID", "SubID", "SubName", "SubTelephone")
        VALUES (0, 'RFP3112', 'Riverside Family Practice', '614-555-0142'))",
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerAddr1", "PayerCity", "PayerState", "PayerZip", "PayerID",
        "PayerRecCode")
        VALUES (1, 'Medicare Part B', 'PO Box 6000', 'Columbus', 'OH', '43216', '15202', 'MB'),
               (2, 'Medicare Part A', 'PO Box 6100', 'Columbus', 'OH', '43216', '15004', 'MA'),
               (3, 'Acme Health PPO', '200 Main St', 'Dayton', 'OH', '45402', '31114', NULL),
               (4, 'Buckeye Medigap Plan F', 'PO Box 850', 'Cincinnati', 'OH', '45201', '77001', NULL))",
    // The practice, its three rendering physicians and the referring one, the imaging centre,
    // the DME supplier, the ambulance service and the hospital's outpatient department.
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", "PhyFirstName",
        "PhyPrimaryCodeType", "PhyPrimaryIDCode", "PhyNPI", "PhyAddress1", "PhyCity", "PhyState", "PhyZip",
        "PhySpecialtyCode", "PhyTelephone")
        VALUES (1, '2', 'Riverside', 'Riverside Family Practice', NULL, '24', '31-1234567', '1234567893',
                '1200 River Rd*Suite 210', 'Columbus', 'OH', '43215', '207Q00000X', '614 555 0100'),
               (2, '1', 'Doe', 'Doe', 'Jane', '34', '123456789', '1245319599', '1200 River Rd', 'Columbus', 'OH', '43215',
                '207Q00000X', NULL),
               (3, '1', 'Patel', 'Patel', 'Ravi', '34', '234567891', '1003000126', '1200 River Rd', 'Columbus', 'OH',
                '43215', '207R00000X', NULL),
               (4, '1', 'Kowalski', 'Kowalski', 'Martin', '24', '31-7654321', '1679576722', '55 Oak Ave', 'Columbus', 'OH',
                '43210', NULL, NULL),
               (5, '2', 'Imaging', 'Columbus Imaging Center', NULL, '24', '31-5550000', '1932102084', '800 High St',
                'Columbus', 'OH', '43215', NULL, NULL),
               (6, '1', 'Chu', 'Chu', 'Alan', '34', '345678912', '1147892347', '1200 River Rd', 'Columbus', 'OH', '43215',
                '111N00000X', NULL),
               (7, '2', 'Supply', 'Buckeye Medical Supply', NULL, '24', '31-2223333', '1284567801', '40 Depot St',
                'Columbus', 'OH', '43219', '332B00000X', '614 555 0300'),
               (8, '2', 'Ambulance', 'Capital City Ambulance', NULL, '24', '31-4445555', '1362054789', '9 Station Rd',
                'Columbus', 'OH', '43207', '341600000X', '614 555 0400'),
               (9, '2', 'Hospital', 'Riverside Hospital Outpatient', NULL, '24', '31-6667777', '1456789035',
                '1500 River Rd', 'Columbus', 'OH', '43215', '282N00000X', '614 555 0500'))",
    R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber")
        VALUES (1, 1, '1C', 'R12345'), (1, 3, 'G2', 'PPO778'), (7, 1, '1C', 'DME4410'), (9, 2, '1C', '360001'))",
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI", "PatientBirthDate",
        "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "PatientSex", "PatientAccountNo",
        "InsuredName", "InsuredIDNo", "InsuredGroupNo", "InsuredStreetAddress", "InsuredCity", "InsuredState",
        "InsuredZipCode", "InsuredDOB", "InsuredSex", "PatientRel", "PrimaryPayerFKey", "SecondaryPayerFKey",
        "BillingProviderFID", "ReferringProviderFID", "AcceptAssignment", "PhysicianSigOnFile", "InsuredSigOnFile",
        "PatientSigOnFile", "Notes", "bIncludeNotes", "OtherInsuredName", "OtherInsuredIDNo", "OtherPlanName",
        "PriClaimFilingInd", "PatientWeight")
        VALUES (1, 'Peña', 'Renée', 'A', '1941-02-03', '12 Elm St', 'Columbus', 'OH', '43215', 2, 'PEN1001',
                'Peña Renée A', '123-45-6789A', NULL, '12 Elm St', 'Columbus', 'OH', '43215', '1941-02-03', 2, 1, 1, 4,
                1, NULL, 1, 1, 1, 1, 'Hard of hearing;  please speak slowly ', 1, 'Peña Renée A', 'MGF-4471', 'Plan F',
                NULL, NULL),
               (2, 'Lee', 'Zoë', NULL, '1970-07-08', '9 Pine Rd', 'Dayton', 'OH', '45402', 2, 'LEE2002', 'Lee Zoë',
                'ACM887766', 'GRP-500', '9 Pine Rd', 'Dayton', 'OH', '45402', '1970-07-08', 2, 1, 3, NULL, 1, NULL, 1, 1, 1,
                1, NULL, 0, NULL, NULL, NULL, NULL, NULL),
               (3, 'Novák', 'Tomáš', NULL, '1944-11-20', '31 Maple Ct', 'Columbus', 'OH', '43214', 1, 'NOV3003',
                'Novák Tomáš', '987-65-4321A', NULL, '31 Maple Ct', 'Columbus', 'OH', '43214', '1944-11-20', 1, 1, 1, 4,
                1, 4, 1, 1, 1, 1, NULL, 0, 'Novák Tomáš', 'MGF-9902', 'Plan F', NULL, NULL),
               (4, 'O''Brien', 'Seán', NULL, '2019-05-14', '7 Birch Ln', 'Dublin', 'OH', '43017', 1, 'OBR4004',
                'O''Brien Liam', 'ACM554433', 'GRP-500', '7 Birch Ln', 'Dublin', 'OH', '43017', '1985-09-30', 1, 3, 3, NULL,
                1, NULL, 1, 1, 1, 1, NULL, 0, NULL, NULL, NULL, NULL, NULL),
               (5, 'García', 'Ana', NULL, '1938-12-01', '22 Vine St', 'Columbus', 'OH', '43215', 2, 'GAR5005',
                'García Ana', '456-78-9012A', NULL, '22 Vine St', 'Columbus', 'OH', '43215', '1938-12-01', 2, 1, 2, 4,
                9, 4, 1, 1, 1, 1, NULL, 0, 'García Ana', 'MGF-3310', 'Plan F', 'MA', NULL),
               (6, 'Weber', 'Hans', NULL, '1936-03-22', '5 Oak St', 'Columbus', 'OH', '43220', 1, 'WEB6006',
                'Weber Hans', '321-54-9876A', NULL, '5 Oak St', 'Columbus', 'OH', '43220', '1936-03-22', 1, 1, 1, NULL,
                7, 2, 1, 1, 1, 1, NULL, 0, NULL, NULL, NULL, NULL, '172'),
               (7, 'Kim', 'Min-jun', NULL, '1950-08-09', '14 Lake Dr', 'Columbus', 'OH', '43229', 1, 'KIM7007',
                'Kim Min-jun', '654-32-1098A', NULL, '14 Lake Dr', 'Columbus', 'OH', '43229', '1950-08-09', 1, 1, 1, NULL,
                8, NULL, 1, 1, 1, 1, NULL, 0, NULL, NULL, NULL, NULL, '165'))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "Diagnosis2", "Diagnosis3",
        "bBillSecondary", "dtmFirstClaimDate", "RenderingPhyFID", "FacilityClaimFID", "dtmDateOfCurrent", "DMEFormData")
        VALUES (10, 1, 'Unbilled', '250.00', '401.9', NULL, 1, '2024-03-01', 2, NULL, NULL, NULL),
               (11, 1, 'Unbilled', '250.00', NULL, NULL, 0, '2024-03-04', 3, NULL, NULL, NULL),
               (12, 2, 'Unbilled', '724.2', '739.3', NULL, 0, '2024-03-05', 6, NULL, '2024-02-20', NULL),
               (13, 3, 'Unbilled', '786.50', NULL, NULL, 0, '2024-03-07', 3, 5, NULL, NULL),
               (14, 4, 'Unbilled', 'V20.2', NULL, NULL, 0, '2024-03-08', 2, NULL, NULL, NULL),
               (15, 6, 'Unbilled', '428.0', NULL, NULL, 0, '2024-03-09', NULL, NULL, NULL,
                'PWK*CT*AD~CR3*I*MO*12~CRC*09*Y*38~DTP*607*D8*20240301~DTP*463*D8*20240301~DTP*461*D8*20240305~LQ*UT*0102A~FRM*1*Y~FRM*7*W~'),
               (16, 6, 'Unbilled', '496', NULL, NULL, 0, '2024-03-09', NULL, NULL, NULL,
                'PWK*CT*AD~CR5*I*12********55*88*R*1~CRC*11*Y*38*P1~CRC*11*N*37*AL~DTP*607*D8*20240301~DTP*463*D8*20240301~DTP*461*D8*20240305~DTP*119*D8*20240302~DTP*480*D8*20240301~DTP*481*D8*20240301~MEA*TR*GRA*60~REF*TP*2~NM1*TL*2*RIVERSIDE LAB~N3*1500 RIVER RD~N4*COLUMBUS*OH*43215~REF*LU*F1~LQ*UT*4842~'),
               (17, 7, 'Unbilled', '786.50', NULL, NULL, 0, '2024-03-10', NULL, NULL, NULL, NULL),
               (20, 5, 'Unbilled', '786.50', NULL, NULL, 0, '2024-03-11', NULL, NULL, NULL, NULL),
               (21, 5, 'Unbilled', '250.00', NULL, 'E885.9', 1, '2024-03-12', NULL, NULL, NULL, NULL))",
    R"(INSERT INTO "Chiropractic Table" ("ChiroClaimFID", "ChiroTreatNumber", "ChiroTreatSeriesTotal",
        "ChiroNatureOfCondition", "ChiroConditionDesc1", "ChiroConditionDesc2", "ChiroXRaysAvailable", "ChiroManDate")
        VALUES (12, '3', '12', 'A', 'Lower back pain', 'Limited flexion', 'Y', '2024-02-20'))",
    R"(INSERT INTO "Ambulance Table" ("AmbClaimFID", "AmbTransCode", "AmbTransReasonCode", "AmbTransMiles", "AmbCondInd")
        VALUES (17, 'I', 'A', '12', '01*04'))",
    R"(INSERT INTO "UB92 Table" ("UB92ClaimFID", "UB92TypeOfBill", "UB92PatientStatus", "UB92AdmissionType",
        "UB92AdmissionSource", "UB92AttendingPhyFID")
        VALUES (20, '131', '01', '3', '1', 2), (21, '131', '01', '3', '1', 2))",
    // Line payments of the primary payer on the claims billed to the secondary one: each charge
    // is what the primary paid, its contractual adjustment and the patient's share.
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Modifier", "Diagnosis", "Charges", "fDays", "PrintLineItem", "CurrencyCol1", "CurrencyCol2", "CurrencyCol3",
        "AllowedAmount", "TextCol3", "ResponsibleParty", "CoPayAmountDue", "LineItemGUID", "EPSDT", "LineItemDesc",
        "Type", "ReservedLarge", "AttachCMN")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-01', '11', '99214', '25', '1-2', 1250000, 1, '-1', 0, 800000, 200000,
                1050000, '3/10/2024', '2', 250000, '{0A1B2C3D-1111-2222-3333-444455556666}', NULL,
                'Follow-up  in 3 months ', '1', NULL, NULL),
               (101, 10, 1, '2024-03-01', '2024-03-01', '11', '82947', NULL, '1', 250000, 1, '-1', 0, 150000, 50000, 0,
                '3/10/2024', '2', 50000, NULL, NULL, NULL, '1', NULL, NULL),
               (110, 11, 1, '2024-03-04', '2024-03-04', '11', '99213', NULL, '1', 950000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (120, 12, 2, '2024-03-05', '2024-03-05', '11', '98941', 'AT', NULL, 650000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (130, 13, 3, '2024-03-07', '2024-03-07', '22', '71020', '26', NULL, 450000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (140, 14, 4, '2024-03-08', '2024-03-08', '11', '99392', NULL, '1', 1400000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (141, 14, 4, '2024-03-08', '2024-03-08', '11', '90700', NULL, '1', 450000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (142, 14, 4, '2024-03-08', '2024-03-08', '11', 'N4:49281-0286-10', NULL, NULL, 0, 0.5, '-1', 0, 0, 0, 0,
                NULL, NULL, 0, NULL, 'ML', NULL, NULL, NULL, NULL),
               (150, 15, 6, '2024-03-09', '2024-03-09', '12', 'E0260', 'RR', '1', 1850000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, '-1'),
               (160, 16, 6, '2024-03-09', '2024-03-09', '12', 'E1390', 'RR', '1', 2250000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, '-1'),
               (170, 17, 7, '2024-03-10', '2024-03-10', '41', 'A0427', 'RH', '1', 6500000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (171, 17, 7, '2024-03-10', '2024-03-10', '41', 'A0425', 'RH', '1', 1560000, 12, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, '1', NULL, NULL),
               (200, 20, 5, '2024-03-11', '2024-03-11', '22', '71020', NULL, NULL, 1800000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, NULL, '0324', NULL),
               (201, 20, 5, '2024-03-11', '2024-03-11', '22', '85025', NULL, NULL, 420000, 1, '-1', 0, 0, 0, 0, NULL, NULL,
                0, NULL, NULL, NULL, NULL, '0300', NULL),
               (210, 21, 5, '2024-03-12', '2024-03-12', '22', '82947', NULL, NULL, 450000, 1, '-1', 0, 300000, 100000, 0,
                '3/20/2024', '2', 50000, NULL, NULL, NULL, NULL, '0301', NULL),
               (211, 21, 5, '2024-03-12', '2024-03-12', '22', '99284', NULL, NULL, 3500000, 1, '-1', 0, 2500000, 800000, 0,
                '3/20/2024', '2', 200000, NULL, NULL, NULL, NULL, '0450', NULL))",
};

// Keep these lists in ascending order: the main test sorts the claims it reads back by claim
// number and compares them with claims built in the order given here.
const std::vector<long> ProfessionalClaims = {10, 11, 12, 13, 14, 15, 16, 17};
// Both are billed by the hospital, provider 9, with Medicare Part A as primary payer. Claim 21 has
// bBillSecondary set and so goes to the Medigap plan, which gives the institutional format a line
// adjudication to send as well.
const std::vector<long> InstitutionalClaims = {20, 21};

// The practice's database, made once for the whole program; each test exports from a copy.
const fs::path& practiceDatabase() {
    // Declared before the path, so it is constructed first and destroyed last, and it lives until
    // the program ends. Every fixture copies from it, so it must not belong to a single test.
    static const qv::test::TempFolder folder("qv-practice");
    static const fs::path made = [] {
        // Covers the building of the database only; each test has a sandbox of its own in the
        // fixture.
        qv::test::SettingsSandbox quiet;
        const fs::path file = folder.file("practice.db");
        qv::test::copyInstalledDatabase(file);
        qv::Database db;
        db.open(file);
        // Array order matters: the DELETE of Contract Table row 0 has to run before the INSERT
        // that puts row 0 back.
        for (const char* sql : Practice) db.execute(sql);
        // Closed before the path is handed out, because SetUp copies the file itself and not
        // through this connection.
        db.close();
        return file;
    }();
    return made;
}

// The export formats the program offers: those of the export dialog's own list, and those of
// the receiver library, where the institutional one is offered when it is switched on.
const char* const Formats[] = {
    "MedAvant Web 837",   "Portava 837",        "Portava DMERC 837",  "EClaims 837",        "ANSI 837 w/~",
    "ANSI 837 w/LF",      "ANSI 837 w/~LF",     "ASK 837",            "Availity 837",       "Medi-Cal 837",
    "MI BCBS 837",        "MS Medicaid 837",    "NE Medicaid 837",    "NJ Medicaid 837",    "NHIC 837",
    "Noridian 837",       "Magellan 837",       "Ohio MACSIS 837",    "Ohio ODMRDD 837",    "OK EDS 837",
    "OR Medicaid 837",    "THIN ANSI 837",      "Value Options 837",  "First Health 837",   "DMERC Region A 837",
    "DMERC Region B 837", "DMERC Region C 837", "DMERC Region D 837", "OK Medicare 837",    "IN FSSA 837",
    "MT ACS 837",         "CA BS 837",          "WV Covansys 837",    "FL Medicare 837",    "WV UNISYS 837",
    "IN BCBS 837",        "GA BCBS 837",        "MN Medicaid 837",    "ANSI 837 Institutional",
};

// Compares whole names, so a format has to be spelled exactly as in Formats. A misspelt name
// simply never matches, and expected would then apply the general rule to that format.
bool oneOf(const std::string& format, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return format == name; });
}

// What a receiver asked for on purpose, which the guide check names.
std::vector<std::string> acceptedFindings(const std::string& format) {
    // The text must equal the guide check's finding letter for letter. The main test also requires
    // the finding to appear, so an entry that no longer applies makes the test fail.
    if (format == "THIN ANSI 837") return {"SV16 is not used"};   // the line's type of service
    if (format == "WV Covansys 837") return {"CLM lacks HI"};     // no diagnosis segment
    return {};
}

// Reads a decimal amount into whole cents without going through floating point, so comparisons are
// exact. The file may leave out trailing zeros or the point: "95" gives 9500, "12.5" gives 1250
// and an empty element gives 0. Characters other than digits and the first point are passed over.
long long cents(const std::string& text) {
    long long whole = 0, fraction = 0;
    int digits = 0;
    bool point = false;
    for (char c : text) {
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (!point) {
                whole = whole * 10 + (c - '0');
            } else if (digits < 2) {
                // Digits after the second decimal are dropped, not rounded: "12.345" gives 1234.
                fraction = fraction * 10 + (c - '0');
                ++digits;
            }
        }
    }
    while (digits++ < 2) fraction *= 10;
    // The sign is taken from the text and not from the whole part, because in "-0.50" the whole
    // part is 0 and would lose it; the result is -50.
    return (text.starts_with("-") ? -1 : 1) * (whole * 100 + fraction);
}

// One claim as the file gives it back.
struct ReadLine {
    // Amounts in both structs are whole cents, the unit that cents returns and that expected
    // converts the stored charges to.
    long long charge = 0;
    // Empty when the line has no SVD segment. That differs from a payment of zero, so a line sent
    // without the primary payer's adjudication cannot pass for one the payer paid nothing on.
    std::optional<long long> paid;   // SVD02
    long long patientShare = 0;      // the CAS*PR amounts
    std::string drug;                // LIN03
    // Compares every member, so a field added here has to be filled by both readClaims and
    // expected, or the main test fails wherever the two differ.
    bool operator==(const ReadLine&) const = default;
};
// Holds what readClaims finds in the file or what expected finds in the database. An identifier
// that is absent stays an empty string on both sides, so a segment sent without need shows up as a
// difference too.
struct ReadClaim {
    long claimId = 0;
    long long total = 0;
    // readClaims fills this struct by position, so the order of these six names is part of its
    // contract: billing, member and payer come from the levels above the claim, the other three
    // from inside it.
    std::string billingNpi, memberId, payerId, renderingNpi, otherMemberId, otherPayerId;
    std::vector<ReadLine> lines;
    bool operator==(const ReadClaim&) const = default;
};

// GoogleTest finds this function through the type's namespace and uses it when a comparison fails.
// Without it the failure would show the struct's raw bytes. A missing payment prints as "-", apart
// from a payment of 0.
void PrintTo(const ReadClaim& c, std::ostream* os) {
    *os << "claim " << c.claimId << " total " << c.total << " billing " << c.billingNpi << " member " << c.memberId
        << " payer " << c.payerId << " rendering " << c.renderingNpi << " other member " << c.otherMemberId
        << " other payer " << c.otherPayerId << " lines";
    // Lines print in stored order, which is also the order the comparison uses.
    for (const ReadLine& l : c.lines)
        *os << " [" << l.charge << " paid " << (l.paid ? std::to_string(*l.paid) : "-") << " share " << l.patientShare
            << " drug " << l.drug << "]";
}

// The claims of a file, in file order; a claim sent one line a claim comes back whole.
std::vector<ReadClaim> readClaims(const std::vector<guide::Segment>& segments) {
    // The loop is a small state machine over the segments. A null claim means the header or a
    // hierarchical level is being read, a claim with a null line means the claim's own loops, and
    // a set line means a service line. The same segment name, such as NM1 or SBR, means different
    // things in each state.
    std::vector<ReadClaim> claims;
    // Kept across HL segments on purpose of the hierarchy: a billing provider is named once for
    // several subscribers, and a patient level takes its member and payer from the subscriber
    // above it. The child's claim 14 gets its member number this way.
    std::string billingNpi, memberId, payerId;
    bool otherPayer = false;
    ReadClaim* claim = nullptr;
    ReadLine* line = nullptr;
    std::string level;
    for (const guide::Segment& s : segments) {
        // A new level ends the claim before it. Without clearing both pointers, the next
        // subscriber's NM1 segments would be read as names inside the previous claim.
        if (s.id == "HL") {
            // HL03 is the level code: 20 for the billing provider, 22 for the subscriber and 23
            // for the patient.
            level = s.element(3);
            claim = nullptr;
            line = nullptr;
        } else if (s.id == "CLM") {
            // CLM01 holds the claim number, a hyphen and the account number: "11-PEN1001" gives
            // 11. With no hyphen the whole element is converted; text that does not begin with a
            // number makes stol throw and fails the test.
            const long id = std::stol(s.element(1).substr(0, s.element(1).find('-')));
            // A format that sends one line a claim repeats the claim number in consecutive CLM
            // segments, and these are joined into one entry. Only the last entry is looked at, so
            // the same number coming back after a different claim gives a second entry, which the
            // comparison reports.
            if (claims.empty() || claims.back().claimId != id) {
                claims.push_back({id, 0, billingNpi, memberId, payerId, "", "", "", {}});
            }
            // Taken again after every push_back, because the vector may have moved its elements
            // and an older pointer would dangle.
            claim = &claims.back();
            // Added and not assigned, so that the totals of a claim split into single lines sum to
            // the whole claim's total.
            claim->total += cents(s.element(2));
            // Each CLM starts with no other payer; the flag goes up again at the SBR inside the
            // claim.
            otherPayer = false;
            line = nullptr;
        } else if (s.id == "SBR" && claim != nullptr) {
            // An SBR before the CLM describes the subscriber the claim is billed for and is
            // skipped by the null claim. Inside the claim, SBR opens the loop of another payer,
            // and the IL and PR names after it belong to that payer.
            otherPayer = true;
        } else if (s.id == "NM1") {
            // NM101 says who is named: 85 the billing provider, IL the insured, PR the payer, 82
            // the rendering provider. NM109 is the identifier that gets compared; the names
            // themselves are not read back.
            const std::string entity = s.element(1), id = s.element(9);
            if (claim == nullptr) {
                if (entity == "85") billingNpi = id;
                // The level test ties member and payer to the subscriber loop, so a name at
                // another level cannot replace them.
                if (entity == "IL" && level == "22") memberId = id;
                if (entity == "PR" && level == "22") payerId = id;
            } else if (line == nullptr) {
                // Reached only before the first LX, so a provider named within a service line does
                // not overwrite the one named for the claim.
                if (entity == "82") claim->renderingNpi = id;
                if (otherPayer && entity == "IL") claim->otherMemberId = id;
                if (otherPayer && entity == "PR") claim->otherPayerId = id;
            }
        } else if (s.id == "LX" && claim != nullptr) {
            claim->lines.emplace_back();
            // Valid until the next LX adds a line to the same vector, at which point it is taken
            // anew.
            line = &claim->lines.back();
        } else if (line != nullptr && s.id == "SV1") {
            // Professional lines carry the charge in SV102, after the procedure.
            line->charge = cents(s.element(2));
        } else if (line != nullptr && s.id == "SV2") {
            // Institutional lines have the revenue code in front, which moves the charge to SV203.
            line->charge = cents(s.element(3));
        } else if (line != nullptr && s.id == "SVD") {
            line->paid = cents(s.element(2));
        } else if (line != nullptr && s.id == "CAS" && s.element(1) == "PR") {
            // After the group code a CAS segment repeats reason, amount and quantity, so the
            // amounts stand at elements 3, 6, 9 and so on. CAS*PR*1*20**2*5 adds 2000 and 500 to
            // the share. Other groups, such as contractual adjustments, are left out by the test
            // for PR.
            for (std::size_t n = 3; n < s.elements.size(); n += 3) line->patientShare += cents(s.element(n));
        } else if (line != nullptr && s.id == "LIN") {
            // LIN02 is the qualifier and LIN03 the drug code itself, without hyphens; expected
            // strips them from the stored code to match.
            line->drug = s.element(3);
        }
    }
    return claims;
}

// Gives each test its own database copy, folders, settings and message recorder, and offers the
// helpers for exporting claims and for reading where they stand afterwards. It replaces two things
// that belong to the whole process, the message service and XDG_DATA_HOME, and TearDown has to put
// both back.
class Practice : public ::testing::Test {
protected:
    void SetUp() override {
        // The Portava formats make their claims folder in the user's data folder.
        if (const char* data = ::getenv("XDG_DATA_HOME")) savedDataHome = data;
        ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
        // A copy, because an export marks claims and draws control numbers, and many tests change
        // rows first. Working on the shared file would make the results depend on the order of the
        // tests.
        fs::copy_file(practiceDatabase(), folder.file("billing.db"));
        db.open(folder.file("billing.db"));
        // From here on messages go to the recorder. The service that was installed before is kept
        // for TearDown.
        previousMessages = qv::installMessageService(recorder);
    }
    void TearDown() override {
        // Done before the fixture's members are destroyed, so that the recorder does not stay
        // installed after its test.
        qv::installMessageService(previousMessages);
        // The optional tells a variable that was not set from one set to an empty string: the
        // first is removed again, the second gets its empty value back.
        if (savedDataHome) {
            ::setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    // The Claim List to Export's rows of the claims, selected, in the order given.
    std::vector<ExportListRow> listed(const std::vector<long>& claims) {
        std::vector<ExportListRow> rows;
        for (long id : claims) {
            // Fetches the billing provider and the account number, the two values the row's sort
            // text is built from.
            qv::Statement row = db.prepare(R"(SELECT p."BillingProviderFID", p."PatientAccountNo" FROM "Claim Form Table" AS c
                JOIN "Patient Table" AS p ON p."PatientID" = c."PatientID" WHERE c."ClaimID" = ?)");
            row.bind(1, id).step();
            // The date text is the same for every row, whatever the claim's own date is. Tests
            // that expect a date in a message, such as 3/4/2024 for claim 11, therefore expect the
            // one from the database. The final true marks the row as selected; exportClaims
            // expects the engine to clear it.
            rows.push_back({id, "claim " + std::to_string(id), "03/01/2024",
                            ExportSortText("", static_cast<long>(row.getInt64(0)), row.getText(1)), true});
        }
        return rows;
    }

    // The Export button's request for the format, through the receiver library's entry 1.
    ExportClaimsRequest request(const std::string& format) {
        ExportClaimsRequest request;
        request.format = format;
        // Entry 1 is the single receiver the seed data inserts, "Ohio Medicare".
        request.receiverId = 1;
        request.databasePath = folder.file("billing.db");
        request.programFolder = folder.path();
        // A fixed moment, 15 March 2024 at 09:05:07, so the request is the same on each run. The
        // dereference relies on the parts forming a valid date.
        request.start = *qv::DateValue::fromParts(2024, 3, 15, 9, 5, 7);
        return request;
    }

    // The claims exported as the Export button does, in the Claim List to Export's order.
    std::string exportClaims(const std::string& format, const std::vector<long>& claims) {
        ExportClaimsUi ui;
        const fs::path file = out.file("claims.txt");
        // Stands in for the save dialog and accepts with a fixed path, whatever file name is
        // proposed.
        ui.saveAs = [&](const fs::path&) -> std::optional<fs::path> { return file; };
        // Queued before the call, because the question comes up while ExportClaims is running.
        recorder->queueAnswer(qv::MessageAnswer::No);   // no exported claims report
        const ExportClaimsOutcome outcome = ExportClaims(db, request(format), listed(claims), ui);
        std::vector<std::string> texts;
        for (const qv::Message& m : recorder->shown()) texts.push_back(m.text);
        // One message is what a full export shows. A refusal or warning adds to or replaces it,
        // and the texts are printed so that the reason can be seen in the failure.
        EXPECT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
        for (const ExportListRow& row : outcome.rows)
            EXPECT_FALSE(row.selected) << "claim " << row.claimId << " left: " << ::testing::PrintToString(texts);
        // Reads the path the engine reports and not the one chosen above, so a wrong path in the
        // outcome is noticed as well.
        return qv::test::readFileBytes(outcome.claimFile);
    }

    // The claim as the database holds it, in the file's terms.
    ReadClaim expected(const std::string& format, long claimId) {
        // Works the claim out with its own queries instead of asking the export code, so that a
        // mistake there cannot appear on both sides of the comparison.
        qv::Statement row = db.prepare(R"(SELECT c."bBillSecondary", c."RenderingPhyFID", p."BillingProviderFID",
            p."InsuredIDNo", p."OtherInsuredIDNo", p."PrimaryPayerFKey", p."SecondaryPayerFKey"
            FROM "Claim Form Table" AS c JOIN "Patient Table" AS p ON p."PatientID" = c."PatientID" WHERE c."ClaimID" = ?)");
        row.bind(1, claimId).step();
        // Turns a null key into 0. The seeded physicians and payers are numbered from 1, so 0 can
        // stand for "none" in the tests below.
        auto number = [](const qv::Statement& query, int column) {
            return query.isNull(column) ? 0L : static_cast<long>(query.getInt64(column));
        };
        const bool secondary = number(row, 0) != 0;
        const long rendering = number(row, 1), billing = number(row, 2);
        // Identifiers go out without hyphens: the stored "123-45-6789A" is expected as
        // "123456789A", and "MGF-4471" as "MGF4471".
        auto id = [](std::string text) {
            std::erase(text, '-');
            return text;
        };
        auto npi = [&](long phy) {
            return text(R"(SELECT "PhyNPI" FROM "Physician Library Table" WHERE "PhyRecID" = ?)", phy);
        };
        auto payerId = [&](long payer) { return text(R"(SELECT "PayerID" FROM "Payer Table" WHERE "PayerKey" = ?)", payer); };
        const std::string insured = id(row.getText(3)), other = id(row.getText(4));
        const long primary = number(row, 5), secondaryPayer = number(row, 6);

        ReadClaim claim;
        claim.claimId = claimId;
        claim.billingNpi = npi(billing);
        // Claim 10 has bBillSecondary set, so it expects member MGF4471 and payer 77001. Claim 11,
        // for the same patient but with the flag off, expects 123456789A and 15202.
        claim.memberId = secondary ? other : insured;
        claim.payerId = payerId(secondary ? secondaryPayer : primary);
        // These formats send a payer identifier of their own in place of the one in the Payer
        // Table. The member number still follows the general rule.
        if (format == "Ohio MACSIS 837") claim.payerId = "MACSIS";
        if (oneOf(format, {"IN FSSA 837", "WV Covansys 837"})) claim.payerId = "336814161";
        const bool institutional = format == "ANSI 837 Institutional";
        // A rendering provider is expected only where one is stored and differs from the billing
        // provider, and never in the institutional format. Claims 15, 16 and 17 store none, so a
        // rendering provider sent for them would fail the comparison.
        if (rendering != 0 && rendering != billing && !institutional) claim.renderingNpi = npi(rendering);
        // The other payer is the one the claim is not billed to; the one-claim-per-line format's,
        // whose payer is fixed, is the secondary payer.
        const bool otherIsPrimary = secondary && format != "Ohio MACSIS 837";
        // With no secondary payer both fields stay empty, so an other-payer loop in the file
        // counts as a difference. For claim 10 the other payer is the primary one, 15202; for
        // claim 11 it is the Medigap plan, 77001.
        if (secondaryPayer != 0) {
            claim.otherMemberId = otherIsPrimary ? insured : other;
            claim.otherPayerId = payerId(otherIsPrimary ? primary : secondaryPayer);
        }
        // A claim billed to the secondary payer reports what the primary did with each line;
        // the one-claim-per-line format and the FSSA formats, whose payer is fixed, send no line
        // adjudication.
        const bool adjudicated =
            secondary && !oneOf(format, {"Ohio MACSIS 837", "IN FSSA 837", "WV Covansys 837"});
        // Lines are compared by position, so this ordering has to agree with the order in which
        // the export sends them. Rows whose PrintLineItem is not '-1' are not expected in the
        // file.
        qv::Statement lines = db.prepare(R"(SELECT "CPT", "Charges", "CurrencyCol2", "CoPayAmountDue" FROM "Billing Item Table"
            WHERE "ClaimID" = ? AND "PrintLineItem" = '-1' ORDER BY "FromDate", "ToDate", "BillingItemID")");
        lines.bind(1, claimId);
        while (lines.step()) {
            const std::string cpt = lines.getText(0);
            // A row with an N4: code is not a service line but the drug given with the line before
            // it. "N4:49281-0286-10" becomes 49281028610 on the 90700 vaccination line, and claim
            // 14 has two expected lines, not three.
            if (cpt.starts_with("N4:")) {
                std::string ndc = cpt.substr(3);
                std::erase(ndc, '-');
                // Relies on a charge row coming first in the query's order. Item 142 meets this
                // because it has the same dates as item 141 and a higher number.
                claim.lines.back().drug = ndc;
                continue;
            }
            ReadLine line;
            // Stored money has four decimals, so dividing by 100 leaves cents: 950000 becomes
            // 9500, the 95 dollars of claim 11.
            line.charge = number(lines, 1) / 100;
            if (adjudicated) {
                // Item 100 of claim 10 expects 8000 paid and a patient share of 2500 on a charge
                // of 12500. The remaining 2000 is the contractual adjustment, which the comparison
                // does not look at.
                line.paid = number(lines, 2) / 100;
                line.patientShare = number(lines, 3) / 100;
            }
            // The total is summed from the lines, so the comparison also shows whether the file's
            // claim total agrees with its line charges.
            claim.total += line.charge;
            claim.lines.push_back(line);
        }
        return claim;
    }

    // Takes the first column of the row with the given key. The key has to exist, and it does for
    // the seed data: each claim with bBillSecondary set has a secondary payer, and every patient
    // has a primary one.
    std::string text(const std::string& sql, long key) {
        qv::Statement query = db.prepare(sql);
        query.bind(1, key).step();
        return query.getText(0);
    }

    // The control numbers a file would draw, and the files recorded for their place.
    std::string counters() {
        // Joins everything into one string, so a test can take it before and after a run and
        // compare once. In the seeded database it begins with "100|200|". Any number drawn or file
        // recorded in between changes it.
        qv::Statement query = db.prepare(R"(SELECT "SubmissionNumber" || '|' || "FunctionalGroupNo" || '|' ||
            (SELECT count(*) FROM "Claim File Table") FROM "Reg Table")");
        query.step();
        // The group number is also kept in the settings. The default of -1 makes a missing setting
        // visible, so creating one counts as a change too.
        return query.getText(0) + "|" + std::to_string(GetProfileInt("Defaults", "FunctionalGroupNo", -1));
    }

    // Where the claim stands: the file that marked it and its status.
    std::string claimMark(long claimId) {
        // The coalesce is needed because joining a null file name would make the whole result
        // null. A claim that was never exported therefore reads "|Unbilled", with nothing before
        // the bar.
        return text(R"(SELECT coalesce("strFileName", '') || '|' || "ClaimStatus" FROM "Claim Form Table" WHERE "ClaimID" = ?)",
                    claimId);
    }

    // Declared first, so the settings are replaced before the other members are built and come
    // back after these are gone.
    qv::test::SettingsSandbox sandbox;
    // Holds the database, the program folder and the user's data folder, which may gain files
    // during a run.
    qv::test::TempFolder folder;
    // Kept apart for the chosen claim file, so a test can require this folder to be empty, or to
    // hold exactly one file, without counting the database.
    qv::test::TempFolder out;
    // Declared after the folder that holds its file, so it is destroyed before that folder.
    qv::Database db;
    std::optional<std::string> savedDataHome;
    // Shared, because the message service keeps it while installed and the tests read the shown
    // messages from it afterwards.
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previousMessages;
};

// The parameter is the format's name as the export request takes it.
class PracticeExport : public Practice, public ::testing::WithParamInterface<const char*> {};

TEST_P(PracticeExport, EveryFilePassesTheGuideCheckAndReadsBackToTheDatabase) {
    const std::string format = GetParam();
    const bool institutional = format == "ANSI 837 Institutional";
    // The institutional format has its own claims, since its lines carry revenue codes and its
    // claims a type of bill.
    const std::vector<long>& claims = institutional ? InstitutionalClaims : ProfessionalClaims;
    const std::string bytes = exportClaims(format, claims);
    // Stops here on an empty file, as the checks below would only repeat that failure in longer
    // form.
    ASSERT_FALSE(bytes.empty());

    std::vector<std::string> findings = guide::check(bytes, institutional);
    for (const std::string& accepted : acceptedFindings(format)) {
        // An accepted finding has to be there. If a format stops producing it, its entry in
        // acceptedFindings must be removed.
        EXPECT_NE(std::find(findings.begin(), findings.end(), accepted), findings.end()) << accepted;
        // Removes every copy of the finding, since one file can report it for several lines. What
        // remains has to be empty.
        std::erase(findings, accepted);
    }
    EXPECT_EQ(findings, std::vector<std::string>{});

    guide::Separators separators;
    std::vector<std::string> parseFindings;
    // Only the segments are used from here on; the separators and parse findings are results the
    // call also fills.
    std::vector<ReadClaim> read = readClaims(guide::parse(bytes, separators, parseFindings));
    // A file may group its claims by provider or payer instead of by number, so the order of
    // claims is not part of what is tested. The order of lines within a claim is.
    std::sort(read.begin(), read.end(), [](const ReadClaim& a, const ReadClaim& b) { return a.claimId < b.claimId; });
    std::vector<ReadClaim> stored;
    for (long id : claims) stored.push_back(expected(format, id));
    EXPECT_EQ(read, stored);

    // Every claim of the file is marked as sent, with the file.
    qv::Statement marked = db.prepare(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strFileName" = 'claims.txt')");
    // The mark is the bare file name, without its folder. A count equal to the number of claims
    // means that none was left out and that no claim outside the list was marked.
    marked.step();
    EXPECT_EQ(marked.getInt64(0), static_cast<std::int64_t>(claims.size()));
}

// The DME supplier's hospital bed claim to its regional carrier: the marked line carries the
// certificate, whether its mark was stored as this release stores it or as a word by an earlier
// one; the referring physician goes as ordering provider by first and last name.
class CertificateMark : public Practice, public ::testing::WithParamInterface<const char*> {};

TEST_P(CertificateMark, TheDmeRegionFormatSendsTheCertificateOfTheMarkedLine) {
    // Item 150 is the only line of claim 15. The mark is bound as text, so each spelling reaches
    // the column just as it is written in the parameter list.
    db.prepare(R"(UPDATE "Billing Item Table" SET "AttachCMN" = ? WHERE "BillingItemID" = 150)").bind(1, GetParam()).exec();
    const std::string bytes = exportClaims("DMERC Region B 837", {15});
    EXPECT_EQ(guide::check(bytes, false), std::vector<std::string>{});
    // The tildes on both sides make each search match a whole segment, so a value with something
    // added would not pass. The certificate segments are those stored in the claim's DMEFormData,
    // and DK is Jane Doe, the referring provider of patient 6.
    for (const char* segment : {"~PWK*CT*AD~", "~CR3*I*MO*12~", "~CRC*09*Y*38~", "~DTP*461*D8*20240305~",
                                "~NM1*DK*1*DOE*JANE****XX*1245319599~", "~LQ*UT*0102A~", "~FRM*1*Y~", "~FRM*7*W~"})
        EXPECT_NE(bytes.find(segment), std::string::npos) << segment << " in\n" << bytes;
}

INSTANTIATE_TEST_SUITE_P(StoredMarks, CertificateMark, ::testing::Values("-1", "Yes", "y", "TRUE"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "-1" needs a word of its own.
                             return info.param == std::string("-1") ? std::string("MinusOne") : std::string(info.param);
                         });

// A line stored as not marked goes without the certificate.
TEST_F(Practice, ALineMarkedNoGoesWithoutTheCertificate) {
    // The certificate itself stays stored with the claim; only the line's mark changes. This shows
    // that the mark decides and not the presence of the data.
    db.execute(R"(UPDATE "Billing Item Table" SET "AttachCMN" = 'No' WHERE "BillingItemID" = 150)");
    const std::string bytes = exportClaims("DMERC Region B 837", {15});
    // Three of these are only the beginnings of segments, so a certificate segment with any
    // content would be found.
    for (const char* segment : {"~PWK*CT*AD~", "~CR3*", "~LQ*UT*", "~FRM*"})
        EXPECT_EQ(bytes.find(segment), std::string::npos) << segment << " in\n" << bytes;
}

// The ordering provider's contact is named as a person reads the name.
TEST_F(Practice, TheOrderingProviderContactKeepsTheSpaceBetweenTheNames) {
    // The seeded entry has no telephone, so the test first gives this provider a number to send.
    db.execute(R"(UPDATE "Physician Library Table" SET "PhyTelephone" = '614 555 0111' WHERE "PhyRecID" = 2)");
    const std::string bytes = exportClaims("DMERC Region B 837", {15});
    EXPECT_NE(bytes.find("~PER*IC*JANE DOE*TE*6145550111~"), std::string::npos) << bytes;
    EXPECT_EQ(guide::check(bytes, false), std::vector<std::string>{});
}

// With the payer's number a replacement and a void go, each with the number in REF*F8 and its code
// as the claim frequency, and the file passes the guide check.
TEST_F(Practice, AReplacementAndAVoidWithTheirNumbersGoWithThem) {
    // Claim 11 becomes a replacement, code 7, and claim 13 a void, code 8. Both reference numbers
    // differ, so a number sent with the wrong claim cannot go unseen if the other one is missing.
    db.execute(R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = '7', "OriginalRefNo" = '2024031500123'
                  WHERE "ClaimID" = 11)");
    db.execute(R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = '8', "OriginalRefNo" = 'A7734'
                  WHERE "ClaimID" = 13)");
    const std::string bytes = exportClaims("ANSI 837 w/~", {11, 13});
    EXPECT_EQ(guide::check(bytes, false), std::vector<std::string>{});
    // The composite 11::7 is the place of service, an empty qualifier and the claim frequency.
    // Claim 11 charges 95 at place 11; claim 13 charges 45 at place 22.
    for (const char* segment : {"~CLM*11-PEN1001*95***11::7*", "~REF*F8*2024031500123~", "~CLM*13-NOV3003*45***22::8*",
                                "~REF*F8*A7734~"})
        EXPECT_NE(bytes.find(segment), std::string::npos) << segment << " in\n" << bytes;
}

// A physician typed on a screen in either order, with a title or credential, goes to the payer
// with the last, first and middle name each in its own element.
struct TypedPhysician {
    // Given to AddPhysicianLibraryName exactly as written, with its case, commas and points.
    const char* typed;
    // The closing tilde right after the name shows that nothing follows it: these entries are made
    // from a name alone and have no identifier to send.
    const char* segment;
};

class TypedOrderingPhysician : public Practice, public ::testing::WithParamInterface<TypedPhysician> {};

TEST_P(TypedOrderingPhysician, GoesToThePayerByItsNameParts) {
    // The name is split on its way through the library, and the test then sends the new entry in
    // place of the seeded referring provider.
    const std::optional<long> id = AddPhysicianLibraryName(db, GetParam().typed);
    ASSERT_TRUE(id);
    // Patient 6 is the patient of claim 15, whose referring provider goes out as the ordering one
    // in this format.
    db.prepare(R"(UPDATE "Patient Table" SET "ReferringProviderFID" = ? WHERE "PatientID" = 6)").bind(1, *id).exec();
    const std::string bytes = exportClaims("DMERC Region B 837", {15});
    EXPECT_NE(bytes.find(GetParam().segment), std::string::npos) << GetParam().segment << " in\n" << bytes;
}

// A comma usually means the last name comes first, but in "Dr. Alan B. Reyes, M.D." it only sets
// off a credential, and the name is still read first name first. "van Dyke" stays together as one
// last name, and Jr is not sent as part of it.
INSTANTIATE_TEST_SUITE_P(Names, TypedOrderingPhysician,
                         ::testing::Values(TypedPhysician{"KIM, DAVID", "~NM1*DK*1*KIM*DAVID~"},
                                           TypedPhysician{"Smith, John", "~NM1*DK*1*SMITH*JOHN~"},
                                           TypedPhysician{"DR ALAN REYES", "~NM1*DK*1*REYES*ALAN~"},
                                           TypedPhysician{"Dr. Alan B. Reyes, M.D.", "~NM1*DK*1*REYES*ALAN*B~"},
                                           TypedPhysician{"Mary Ann van Dyke Jr", "~NM1*DK*1*VAN DYKE*MARY*ANN~"}));

// What the file cannot send as the office meant it is refused before anything is written: the
// claim stays unsent and selected, and the message names the claim, the window and the field.
struct RefusedCase {
    // Also serves as the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    const char* change;    // the SQL that makes claim 15 unsendable
    const char* finding;   // part of the message
};

class RefusedBeforeWriting : public Practice, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBeforeWriting, NothingIsWrittenOrMarked) {
    db.execute(GetParam().change);
    ExportClaimsUi ui;
    const fs::path file = out.file("claims.txt");
    // The dialog would accept a file, so a missing file below is due to the refusal and not to a
    // cancelled choice.
    ui.saveAs = [&](const fs::path&) -> std::optional<fs::path> { return file; };
    const ExportClaimsOutcome outcome = ExportClaims(db, request("DMERC Region B 837"), listed({15}), ui);

    // Has to stop the test on failure, because the next line takes the first message.
    ASSERT_EQ(recorder->shown().size(), 1u);
    const std::string message = recorder->shown()[0].text;
    EXPECT_NE(message.find(GetParam().finding), std::string::npos) << message;
    EXPECT_NE(message.find("Nothing was written."), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(outcome.rows.size(), 1u);
    EXPECT_TRUE(outcome.rows[0].selected);
    // Nothing before the bar means no file name was recorded, and the status is still the seeded
    // one.
    EXPECT_EQ(claimMark(15), "|Unbilled");
}

// Each case changes one value that claim 15 depends on: the ordering provider's name, the mark of
// its line, or its stored certificate. "Attch" is refused, whereas the spellings tested above
// count as Yes, so an unclear mark is not quietly taken as No.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeWriting,
    ::testing::Values(
        RefusedCase{"OrderingPhysicianWithoutFirstName",
                    R"(UPDATE "Physician Library Table" SET "PhyFirstName" = NULL WHERE "PhyRecID" = 2)",
                    "Service line 1, Ordering Provider \"Doe\": the first name is empty (NM104); "
                    "enter it in Libraries, Physician/Facility Library, entry \"Doe\""},
        RefusedCase{"CmnMarkNeitherYesNorNo",
                    R"(UPDATE "Billing Item Table" SET "AttachCMN" = 'Attch' WHERE "BillingItemID" = 150)",
                    "its line of 03/09/2024 (E0260) has the CMN mark \"Attch\", which is neither Yes nor No: choose Yes "
                    "or No in its CMN column on New Charges."},
        RefusedCase{"CertificateNumberWithALetter",
                    R"(UPDATE "Claim Form Table" SET "DMEFormData" = 'CR5*I*99a1********55*88*R~LQ*UT*48403~' WHERE "ClaimID" = 15)",
                    "its certificate (Oxygen DMERC 484.03) cannot be sent as stored. The length of need (months) is "
                    "\"99a1\", not a whole number of at most 15 digits."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.what); });

// The check's refusals name the patient as every list names her, "Peña, Renée A", the middle
// initial kept.
struct NamedRefusalCase {
    const char* what;
    const char* change;    // the SQL that makes claim 11 unsendable
    // Begins with a space, because it is joined directly to the patient's name.
    const char* refusal;   // what follows the claim's name
};

class RefusalNamesThePatient : public Practice, public ::testing::WithParamInterface<NamedRefusalCase> {};

TEST_P(RefusalNamesThePatient, AsTheListsDo) {
    db.execute(GetParam().change);
    ExportClaimsUi ui;
    ui.saveAs = [&](const fs::path&) -> std::optional<fs::path> { return out.file("claims.txt"); };
    ExportClaims(db, request("ANSI 837 w/~"), listed({11}), ui);
    ASSERT_EQ(recorder->shown().size(), 1u);
    const std::string message = recorder->shown()[0].text;
    // The date is claim 11's own, written without leading zeros, and not the text of the list row.
    // The name is put together from three columns: last name, first name and middle initial.
    EXPECT_NE(message.find("The claim dated 3/4/2024 for Peña, Renée A" + std::string(GetParam().refusal)), std::string::npos)
        << message;
    EXPECT_EQ(claimMark(11), "|Unbilled");
}

// The codes 7 and 8 are refused here because no reference number is stored; the earlier test sends
// the same codes with their numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalNamesThePatient,
    ::testing::Values(
        NamedRefusalCase{"AcceptAssignment", R"(UPDATE "Patient Table" SET "AcceptAssignment" = NULL WHERE "PatientID" = 1)",
                         " has no Accept Assignment"},
        NamedRefusalCase{"Replacement",
                         R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = '7' WHERE "ClaimID" = 11)",
                         " is a replacement (7) but has no Original Ref. No."},
        NamedRefusalCase{"Void", R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = '8' WHERE "ClaimID" = 11)",
                         " is a void (8) but has no Original Ref. No."}),
    [](const ::testing::TestParamInfo<NamedRefusalCase>& info) { return std::string(info.param.what); });

// Loop 1000A requires the submitter's contact. A receiver entry, or a clearinghouse's Submitter
// Information, with no telephone to send stops the run before a file is chosen, naming the field
// to fill: no file, no control number, the claim unmarked and still selected.
struct NoTelephoneCase {
    const char* what;
    const char* format;
    const char* change;   // the SQL that takes the telephone away
    // Differs with the place the telephone is kept: the receiver library entry or the Submitter
    // Information page.
    const char* named;    // part of the message
};

class WithoutSubmitterTelephone : public Practice, public ::testing::WithParamInterface<NoTelephoneCase> {};

TEST_P(WithoutSubmitterTelephone, IsRefusedNamingTheFieldBeforeAnythingIsWritten) {
    db.execute(GetParam().change);
    // Taken after the change and before the export, so that only what the export does can make a
    // difference.
    const std::string before = counters();
    std::vector<fs::path> offered;
    ExportClaimsUi ui;
    ui.saveAs = [&](const fs::path& proposed) -> std::optional<fs::path> {
        // Records each time the dialog would have opened. The list staying empty proves that the
        // refusal came before the clerk was asked for a file.
        offered.push_back(proposed);
        return out.file("claims.txt");
    };
    const ExportClaimsOutcome outcome = ExportClaims(db, request(GetParam().format), listed({11}), ui);

    ASSERT_EQ(recorder->shown().size(), 1u);
    const std::string message = recorder->shown()[0].text;
    EXPECT_TRUE(message.starts_with("The claim file for " + std::string(GetParam().format) +
                                    " was not written, and no claim was marked as exported"))
        << message;
    EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
    EXPECT_TRUE(offered.empty());
    // Looks at the whole folder and not at one name, so a temporary file would be noticed too.
    EXPECT_TRUE(fs::is_empty(out.path()));
    EXPECT_TRUE(outcome.claimFile.empty());
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(claimMark(11), "|Unbilled");
    ASSERT_EQ(outcome.rows.size(), 1u);
    EXPECT_TRUE(outcome.rows[0].selected);
}

// The first two formats take the telephone from the receiver library entry, the last two from row
// 0 of the Contract Table. For both sources a missing number and one without digits are tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutSubmitterTelephone,
    ::testing::Values(
        NoTelephoneCase{"ReceiverEntryWithoutTelephone", "ANSI 837 w/~",
                        R"(UPDATE "Receiver Library Table" SET "SubmitterTelephone_PER04" = NULL)",
                        "the submitter telephone is empty: enter the \"Phone Number, Email Address, or Other:\" of the "
                        "Submitter/Receiver Library entry \"Ohio Medicare\"."},
        NoTelephoneCase{"ReceiverEntryTelephoneWithoutDigits", "DMERC Region B 837",
                        R"(UPDATE "Receiver Library Table" SET "SubmitterTelephone_PER04" = 'ask Ann')",
                        "the submitter telephone \"ask Ann\" has no digits: enter the number in the \"Phone Number, "
                        "Email Address, or Other:\" of the Submitter/Receiver Library entry \"Ohio Medicare\"."},
        NoTelephoneCase{"ClearinghouseWithoutPhone", "EClaims 837",
                        R"(UPDATE "Contract Table" SET "SubTelephone" = NULL)",
                        "\"Phone:\" (the submitter's telephone, PER*IC)"},
        NoTelephoneCase{"ClearinghousePhoneWithoutDigits", "MedAvant Web 837",
                        R"(UPDATE "Contract Table" SET "SubTelephone" = 'none')",
                        "the submitter telephone \"none\" has no digits: enter the number in the \"Phone:\" on the "
                        "Submitter Information page (Tools, Options)."}),
    [](const ::testing::TestParamInfo<NoTelephoneCase>& info) { return std::string(info.param.what); });

// The submitter's contact by email goes as the address, not as the digits in it.
TEST_F(Practice, AnEmailContactGoesAsItsAddress) {
    // The address contains a digit, so a sender that treated it as a telephone number and kept
    // only digits would send "2". The qualifier EM has to go out with it.
    db.execute(R"(UPDATE "Receiver Library Table" SET "SubmitterContactQual_PER03" = 'EM',
                  "SubmitterTelephone_PER04" = 'billing2@riverside.example')");
    const std::string bytes = exportClaims("ANSI 837 w/~", {11});
    EXPECT_NE(bytes.find("~PER*IC*ANN SMITH*EM*BILLING2@RIVERSIDE.EXAMPLE~"), std::string::npos) << bytes;
    EXPECT_EQ(guide::check(bytes, false), std::vector<std::string>{});
}

// Another workstation deletes the only listed claim while the clerk chooses where its file goes:
// nothing is left to export, so no file is made (one already at that place stays as it was), no
// control number is drawn, and the clerk is told that no claim was exported.
TEST_F(Practice, AClaimDeletedMeanwhileLeavesNoFileAndDrawsNoNumber) {
    const fs::path file = out.file("claims.txt");
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the export starts.
    std::ofstream(file) << "last week's file";
    const std::string before = counters();
    ExportClaimsUi ui;
    // The deletion happens inside the dialog's callback, after the list was made and before the
    // file is written, and through a second connection as another workstation would do it.
    ui.saveAs = [&](const fs::path&) -> std::optional<fs::path> {
        qv::Database other;
        other.open(folder.file("billing.db"));
        other.execute(R"(DELETE FROM "Billing Item Table" WHERE "ClaimID" = 11)");
        other.execute(R"(DELETE FROM "Claim Form Table" WHERE "ClaimID" = 11)");
        return file;
    };
    const ExportClaimsOutcome outcome = ExportClaims(db, request("ANSI 837 w/~"), listed({11}), ui);

    std::vector<std::string> texts;
    for (const qv::Message& m : recorder->shown()) texts.push_back(m.text);
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_TRUE(texts[0].starts_with("Could not find the claim.")) << texts[0];
    // The closing message still appears, with a count of 0 and the path that was chosen.
    EXPECT_EQ(texts[1], ExportedCountMessage(0, file.string()));
    EXPECT_EQ(qv::test::readFileBytes(file), "last week's file");
    // One entry in the folder is the old file itself; anything more would be something the export
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1) << "a temporary was left";
    EXPECT_TRUE(outcome.claimFile.empty());
    EXPECT_EQ(counters(), before);
}

INSTANTIATE_TEST_SUITE_P(Formats, PracticeExport, ::testing::ValuesIn(Formats),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                                 // Without this word "ANSI 837 w/LF" and "ANSI 837 w/~LF" would
                                 // both become ANSI837wLF, and GoogleTest requires the names
                                 // within a suite to be unique.
                                 if (*c == '~') name += "Tilde";
                             }
                             return name;
                         });

}  // namespace
