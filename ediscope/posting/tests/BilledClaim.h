// A billed claim and its payer's remittance, for the tests that post into a real billing database
// through the analyzer (here and end to end): claim 1001 of patient 9, two lines billed 405.00,
// paid 324.00 with 81.00 written off.
#pragma once

namespace ediscope::testing {

// The patient, the claim and its two lines, as SQL on an installed database.
inline constexpr const char* kBilledClaimSql =
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'DOE', 0);)"
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
    R"(VALUES (1001, 9, 4050000, 0, 4050000);)"
    R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Charges", "AmountPaid") )"
    R"(VALUES (1001, 9, '99213', '2023-02-15', 1650000, 0), (1001, 9, '97110', '2023-02-15', 2400000, 0);)";

// The payer's 835 for it: check CHK100 of 324.00, each line with its contractual write-off.
inline constexpr const char* kBilledClaimRemittance =
    "ISA*00*          *00*          *ZZ*PAYERA         *ZZ*RECEIVERID     *230301*0900*^*00501*000000010*0*P*:~"
    "GS*HP*PAYERA*RECEIVERID*20230301*0900*10*X*005010X221A1~ST*835*1001~BPR*I*324*C*CHK************20230301~"
    "TRN*1*CHK100*1111111111~N1*PR*PAYER A*XV*AAA~N1*PE*GOOD CLINIC*XX*1234567893~LX*1~"
    "CLP*1001-AB*1*405*324*0*12*ICN1~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*165*132**1~DTM*472*20230215~CAS*CO*45*33~"
    "SVC*HC:97110*240*192**1~DTM*472*20230215~CAS*CO*45*48~"
    "SE*13*1001~GE*1*10~IEA*1*000000010~";

}  // namespace ediscope::testing
