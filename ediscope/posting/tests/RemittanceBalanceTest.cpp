// Remittances that contradict themselves never change the money: an 835 is analyzed and staged
// into a billing database with one billed claim, then posted. A claim that does not balance, or
// that the remittance repeats with other amounts, is held back whole and named; a claim loop
// sent twice with the same amounts posts once; a remittance total off by a cent is only reported.
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/modOptions.h"
#include "ediscope/model/RemittanceBalance.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using ediscope::testing::replaced;
using modApplyPayments::Outcome;

// Claim 1001 of patient 9, billed 405.00 in two lines; paid 324.00 with contractual adjustments
// of 33.00 and 48.00.
const std::string ClaimLoop =
    "CLP*1001-AB*1*405*324*0*12*ICN1~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*165*132**1~DTM*472*20230215~CAS*CO*45*33~"
    "SVC*HC:97110*240*192**1~DTM*472*20230215~CAS*CO*45*48~";
// The same claim paid 243.00, with 81.00 the patient's share.
const std::string ClaimLoopWithPatientShare =
    "CLP*1001-AB*1*405*243*81*12*ICN1~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*165*99**1~DTM*472*20230215~CAS*CO*45*33~CAS*PR*2*33~"
    "SVC*HC:97110*240*144**1~DTM*472*20230215~CAS*CO*45*48~CAS*PR*2*48~";
// The payer's later word on it: the first payment taken back, and the claim paid again at 70 %.
const std::string Reversal =
    "CLP*1001-AB*22*-405*-243*-81*12*ICN1~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*-165*-99**-1~DTM*472*20230215~CAS*CO*45*-33~CAS*PR*2*-33~"
    "SVC*HC:97110*-240*-144**-1~DTM*472*20230215~CAS*CO*45*-48~CAS*PR*2*-48~";
const std::string Correction =
    "CLP*1001-AB*1*405*202.5*81*12*ICN2~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*165*82.5**1~DTM*472*20230215~CAS*CO*45*49.5~CAS*PR*2*33~"
    "SVC*HC:97110*240*120**1~DTM*472*20230215~CAS*CO*45*72~CAS*PR*2*48~";
// The payer's later word on a denial of it (paid 0, written off CO-50): the denial taken back,
// which pays nothing back.
const std::string DenialReversal =
    "CLP*1001-AB*22*-405*0*0*12*ICN1~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*-165*0**-1~DTM*472*20230215~CAS*CO*50*-165~"
    "SVC*HC:97110*-240*0**-1~DTM*472*20230215~CAS*CO*50*-240~";
// The same claim a second time in one file, under another payer claim number, at 70 %.
std::string SecondClaimNumber(const std::string& reason) {
    return "CLP*1001-AB*1*405*226.8*0*12*ICN2~NM1*QC*1*DOE*JOHN~"
           "SVC*HC:99213*165*92.4**1~DTM*472*20230215~CAS*CO*" + reason + "*72.6~"
           "SVC*HC:97110*240*134.4**1~DTM*472*20230215~CAS*CO*" + reason + "*105.6~";
}
// A secondary payer's remittance for the patient's share of the claim; what the primary paid
// and adjusted is left to the patient's column, so that posting credits the line no further.
const std::string SecondaryLoop =
    "CLP*1001-AB*2*405*81*0*12*ICN9~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*165*33**1~DTM*472*20230215~CAS*PR*3*132~"
    "SVC*HC:97110*240*48**1~DTM*472*20230215~CAS*PR*3*192~";
// Claim 1002, billed 200.00 in one line, with an adjustment that does not explain the rest.
const std::string UnbalancedLoop1002 =
    "CLP*1002-AB*1*200*150*0*12*ICN3~NM1*QC*1*DOE*JOHN~SVC*HC:99214*200*150**1~DTM*472*20230216~CAS*CO*45*60~";

std::string remittance(const std::string& total, const std::string& claims, const std::string& check = "CHK100") {
    return "ISA*00*          *00*          *ZZ*PAYERA         *ZZ*RECEIVERID     *230301*0900*^*00501*000000010*0*P*:~"
           "GS*HP*PAYERA*RECEIVERID*20230301*0900*10*X*005010X221A1~ST*835*1001~BPR*I*" +
           total + "*C*CHK************20230301~TRN*1*" + check + "*1111111111~N1*PR*PAYER A*XV*AAA~"
                   "N1*PE*GOOD CLINIC*XX*1234567893~LX*1~" +
           claims + "SE*20*1001~GE*1*10~IEA*1*000000010~";
}

// The claim a held-back run names, and the status a primary or secondary payer's payment gives it.
const char* const Named = "1001-AB, DOE, JOHN:";
const char* const Accepted = "Accepted";
// The GUIDs of claim 1001's two lines, where a case gives them.
const char* const GuidOfFirst = "{0A1B2C3D-1111-2222-3333-444455556666}";
const char* const GuidOfSecond = "{0A1B2C3D-1111-2222-3333-444455556667}";

struct BalanceCase;
void PrintTo(const BalanceCase& c, std::ostream* out);

struct BalanceCase {
    std::string name;
    std::string file;
    Outcome outcome;
    const char* headline;   // the first line of the posting's message
    std::string shownText;  // also in that message
    const char* reportText; // in the 835 report
    std::vector<std::string> rows;   // the payment rows afterwards
    std::string claim;               // the claim's AmountPaid and BalanceDue afterwards
    std::vector<std::string> before = {};   // remittances analyzed and posted first
    const char* named = Named;              // the claim a held-back run names
    std::string linesPaid = "";             // each billed line's AmountPaid afterwards, when given
    bool oaOff = false;                     // the remittance is posted with the OA option off
    std::string setup = "";                 // statements run on the database first
    // The claim's ClaimStatus and OriginalRefNo afterwards; none: as they were before the
    // remittance, as a claim held back keeps them.
    const char* status = nullptr;
    const char* originalRef = nullptr;
    std::vector<std::string> moreShown = {};   // also in the posting's message
    std::vector<std::string> moreReported = {};   // also in the 835 report
    const char* stagingNotice = nullptr;          // in the last message the analysis shows; none: it shows none
    std::vector<std::string> notShown = {};       // nowhere in the posting's message
};

void PrintTo(const BalanceCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> PostedRows = {"99213 Insurance Pmt 132.00", "97110 Insurance Pmt 192.00",
                                             "99213 Contract Adj 33.00", "97110 Contract Adj 48.00"};
const std::vector<std::string> PatientShareRows = {"99213 Insurance Pmt 99.00", "97110 Insurance Pmt 144.00",
                                                   "99213 Contract Adj 33.00", "97110 Contract Adj 48.00"};

std::vector<BalanceCase> balanceCases() {
    const std::string unposted = "0.00 405.00";
    const std::string firstPosting = remittance("243", ClaimLoopWithPatientShare);
    std::vector<BalanceCase> cases = {
        {"Balanced", remittance("324", ClaimLoop), Outcome::Posted, "Import Complete.", "Claims posted: 1",
         "The claim balances.", PostedRows, "405.00 0.00", {}, Named, "", false, "", Accepted, "ICN1"},
        {"BalancedWithPatientShare", firstPosting, Outcome::Posted, "Import Complete.", "Claims posted: 1",
         "The claim balances.", PatientShareRows, "324.00 81.00", {}, Named, "", false, "", Accepted, "ICN1"},
        {"AdjustmentTooLarge", remittance("324", replaced(ClaimLoop, "CAS*CO*45*33", "CAS*CO*45*330")),
         Outcome::PostedWithheld, "Nothing was posted.",
         "service line 1 (99213): charge less payment (SVC02 - SVC03) against its adjustments (CAS): 33.00 against "
         "330.00, a difference of -297.00",
         "THE CLAIM DOES NOT BALANCE", {}, unposted},
        {"HugeNegativeAdjustment", remittance("324", replaced(ClaimLoop, "CAS*CO*45*48~", "CAS*CO*45*48~CAS*CO*45*-99999999~")),
         Outcome::PostedWithheld, "Nothing was posted.", "48.00 against -99999951.00", "THE CLAIM DOES NOT BALANCE", {},
         unposted},
        {"PaidMoreThanChargedWithoutAdjustment",
         remittance("392", replaced(replaced(ClaimLoop, "*165*132**1~DTM*472*20230215~CAS*CO*45*33~", "*165*200**1~DTM*472*20230215~"),
                                    "*405*324*", "*405*392*")),
         Outcome::PostedWithheld, "Nothing was posted.", "-35.00 against 0.00", "THE CLAIM DOES NOT BALANCE", {},
         unposted},
        {"ClaimPaymentOtherThanItsLines", remittance("300", replaced(ClaimLoop, "*405*324*", "*405*300*")),
         Outcome::PostedWithheld, "Nothing was posted.",
         "claim payment (CLP04) against its service lines' payments (SVC03): 300.00 against 324.00",
         "THE CLAIM DOES NOT BALANCE", {}, unposted},
        {"RemittanceTotalOffByACent", remittance("323.99", ClaimLoop), Outcome::Posted, "Import Complete.",
         "Claims posted: 1", "THE REMITTANCE DOES NOT BALANCE", PostedRows, "405.00 0.00", {}, Named, "", false, "",
         Accepted, "ICN1"},
        {"ClaimLoopTwice", remittance("648", ClaimLoop + ClaimLoop), Outcome::Posted, "Import Complete.",
         "Claim payments the remittance repeats with the same amounts, posted once: 1", "it is posted once", PostedRows,
         "405.00 0.00", {}, Named, "", false, "", Accepted, "ICN1"},
        {"ClaimLoopTwiceWithOtherAmounts",
         remittance("624", ClaimLoop + replaced(replaced(ClaimLoop, "*405*324*", "*405*300*"), "*240*192**1~DTM*472*20230215~CAS*CO*45*48",
                                                "*240*168**1~DTM*472*20230215~CAS*CO*45*72")),
         Outcome::PostedWithheld, "Nothing was posted.", "with other amounts", "with other amounts: the claim is held back",
         {}, unposted},
        // Across remittances: what an earlier check paid is not paid, nor adjusted, again. Sent again
        // under the same payer claim number, the earlier payment stands.
        {.name = "ResentUnderAnotherCheck",
         .file = remittance("243", ClaimLoopWithPatientShare, "CHK200"),
         .outcome = Outcome::PostedWithheld,
         .headline = "Nothing was posted.",
         .shownText = "paid before by check CHK100 of 3/1/2023\r\n            What helps: where the payer pays the claim "
                      "again, post the difference by hand on the claim's line item payments; otherwise leave it: the "
                      "earlier payment stands.",
         .reportText = "The claim balances.",
         .rows = PatientShareRows,
         .claim = "324.00 81.00",
         .before = {firstPosting},
         .notShown = {"reversal"}},
        // A reversal holds its claim back whole, and the correction beside it is posted with it by hand.
        {.name = "ReversalAndCorrectionLater",
         .file = remittance("-40.5", Reversal + Correction, "CHK200"),
         .outcome = Outcome::PostedWithheld,
         .headline = "Nothing was posted.",
         .shownText = std::string("it reverses an earlier payment of the claim (claim status 22): a reversal and its "
                                  "correction are posted by hand\r\n            What helps: ") +
                      StagedBalance::ReversalPostedByHand,
         .reportText = "The claim balances.",
         .rows = PatientShareRows,
         .claim = "324.00 81.00",
         .before = {firstPosting},
         .notShown = {"paid before", "the earlier payment stands"}},
    };
    // A correction under a new payer claim number, with its reversal held back in an earlier
    // remittance or not sent yet, names the payment the reversal takes back and the reversal's step.
    const std::pair<const char*, std::vector<std::string>> corrections[] = {
        {"CorrectionAlone", {firstPosting}},
        {"CorrectionAfterItsHeldReversal", {firstPosting, remittance("-243", Reversal, "CHK200")}},
    };
    for (const auto& [name, before] : corrections) {
        cases.push_back({.name = name,
                         .file = remittance("202.5", Correction, "CHK300"),
                         .outcome = Outcome::PostedWithheld,
                         .headline = "Nothing was posted.",
                         .shownText = std::string("paid before by check CHK100 of 3/1/2023 under the payer claim number "
                                                  "ICN1, which this payment under ICN2 corrects: the payer takes that "
                                                  "payment back with a reversal (claim status 22), which posting holds "
                                                  "back; a reversal and its correction are posted by hand\r\n"
                                                  "            What helps: ") +
                                      StagedBalance::ReversalPostedByHand,
                         .reportText = "The claim balances.",
                         .rows = PatientShareRows,
                         .claim = "324.00 81.00",
                         .before = before,
                         .notShown = {"the earlier payment stands"}});
    }
    const std::vector<BalanceCase> more = {
        {"TwoPayerClaimNumbersOtherReason", remittance("550.8", ClaimLoop + SecondClaimNumber("42")),
         Outcome::PostedWithheld, "Nothing was posted.",
         "the remittance pays it twice, under the payer claim numbers ICN1 and ICN2", "The claim balances.", {},
         unposted},
        {"TwoPayerClaimNumbersSameReason", remittance("550.8", ClaimLoop + SecondClaimNumber("45")),
         Outcome::PostedWithheld, "Nothing was posted.",
         "the remittance pays it twice, under the payer claim numbers ICN1 and ICN2", "The claim balances.", {},
         unposted},
        {"SecondaryAfterPrimary", remittance("81", SecondaryLoop, "CHK300"), Outcome::Posted, "Import Complete.",
         "Claims posted: 1", "The claim balances.",
         {"99213 Insurance Pmt 99.00", "97110 Insurance Pmt 144.00", "99213 Contract Adj 33.00",
          "97110 Contract Adj 48.00", "99213 Sec Ins Pmt 33.00", "97110 Sec Ins Pmt 48.00"},
         "405.00 0.00", {firstPosting}, Named, "", false, "", Accepted, "ICN1"},
        // Against the bill: every service line takes a billed line of its own, with the bill's charge.
        {"ProcedureDiffers", remittance("324", replaced(ClaimLoop, "HC:97110", "HC:97111")), Outcome::PostedWithheld,
         "Nothing was posted.", "service line 97111 of 2/15/2023 (charge 240.00, paid 192.00) matches no billed line",
         "The claim balances.", {}, unposted},
        {"OneServiceLineMoreThanBilled",
         remittance("456", replaced(ClaimLoop, "*405*324*", "*570*456*") +
                               "SVC*HC:99213*165*132**1~DTM*472*20230215~CAS*CO*45*33~"),
         Outcome::PostedWithheld, "Nothing was posted.",
         "service line 99213 of 2/15/2023 (charge 165.00, paid 132.00) matches the same billed line as another",
         "The claim balances.", {}, unposted},
        {"DecimalPointLost",
         remittance("32400", "CLP*1001-AB*1*40500*32400*0*12*ICN1~NM1*QC*1*DOE*JOHN~"
                             "SVC*HC:99213*16500*13200**1~DTM*472*20230215~CAS*CO*45*3300~"
                             "SVC*HC:97110*24000*19200**1~DTM*472*20230215~CAS*CO*45*4800~"),
         Outcome::PostedWithheld, "Nothing was posted.", "the remittance's charge (SVC02) 16500.00 against the bill's 165.00",
         "The claim balances.", {}, unposted},
        {"LargestAmounts",
         remittance("10000000191.99", replaced(replaced(ClaimLoop, "*405*324*", "*10000000239.99*10000000191.99*"),
                                               "*165*132**1~DTM*472*20230215~CAS*CO*45*33~",
                                               "*9999999999.99*9999999999.99**1~DTM*472*20230215~")),
         Outcome::PostedWithheld, "Nothing was posted.",
         "the remittance's charge (SVC02) 9999999999.99 against the bill's 165.00", "The claim balances.", {}, unposted},
        {"PaidMoreThanBilled",
         remittance("392", replaced(replaced(ClaimLoop, "*165*132**1~DTM*472*20230215~CAS*CO*45*33~",
                                             "*165*200**1~DTM*472*20230215~CAS*CO*45*-35~"),
                                    "*405*324*", "*405*392*")),
         Outcome::PostedWithheld, "Nothing was posted.", "more than its charge of 165.00", "The claim balances.", {},
         unposted},
        {"ThreeDecimals", remittance("324", replaced(ClaimLoop, "*240*192**1", "*240*192.004**1")),
         Outcome::PostedWithheld, "Nothing was posted.",
         "the payment (SVC03) of service line 2 (97110) is 192.004, an amount finer than a cent",
         "THE CLAIM DOES NOT BALANCE", {}, unposted},
        {"BalancedBesideUnbalanced", remittance("474", ClaimLoop + UnbalancedLoop1002), Outcome::PostedWithheld,
         "Posted in part.", "Claims posted: 1", "THE CLAIM DOES NOT BALANCE", PostedRows, "405.00 0.00", {},
         "1002-AB, DOE, JOHN:", "", false, "", Accepted, "ICN1"},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// What an office receives every day. Medicare pays first (status 19: forwarded to the Medigap
// plan), with or without a deductible; the Medigap plan then restates Medicare's adjudication in
// one of the forms plans use, and pays the coinsurance. Each posts to the cent whether the OA
// option is on, as shipped, or off.
const std::string MedicarePrimary = replaced(ClaimLoopWithPatientShare, "CLP*1001-AB*1*", "CLP*1001-AB*19*");
// 20.00 of the first line's coinsurance is the deductible (PR-1), which the Medigap plan leaves.
const std::string MedicarePrimaryWithDeductible =
    "CLP*1001-AB*19*405*223*101*12*ICN1~NM1*QC*1*DOE*JOHN~"
    "SVC*HC:99213*165*79**1~DTM*472*20230215~CAS*CO*45*33~CAS*PR*1*20~CAS*PR*2*33~"
    "SVC*HC:97110*240*144**1~DTM*472*20230215~CAS*CO*45*48~CAS*PR*2*48~";
std::string medigap(const std::string& status, const std::string& line1, const std::string& line2,
                    const std::string& amounts = "405*81*0") {
    return "CLP*1001-AB*" + status + "*" + amounts + "*12*ICN9~NM1*QC*1*DOE*JOHN~SVC*HC:99213*" + line1 +
           "SVC*HC:97110*" + line2;
}
const std::string MedigapPriorPayer =
    medigap("2", "165*33**1~DTM*472*20230215~CAS*OA*23*132~", "240*48**1~DTM*472*20230215~CAS*OA*23*192~");
const std::string MedigapContractRestated =
    medigap("2", "165*33**1~DTM*472*20230215~CAS*CO*45*33~CAS*OA*23*99~",
            "240*48**1~DTM*472*20230215~CAS*CO*45*48~CAS*OA*23*144~");
const std::string MedigapDeductibleLeft =
    medigap("2", "165*33**1~DTM*472*20230215~CAS*OA*23*112~CAS*PR*1*20~", "240*48**1~DTM*472*20230215~CAS*OA*23*192~",
            "405*81*20");
const std::string MedigapForwardedOnly =
    medigap("2", "33*33**1~DTM*472*20230215~", "48*48**1~DTM*472*20230215~", "81*81*0");

const std::vector<std::string> DeductibleRows = {"99213 Insurance Pmt 79.00", "97110 Insurance Pmt 144.00",
                                                 "99213 Contract Adj 33.00", "97110 Contract Adj 48.00"};

std::vector<std::string> plus(std::vector<std::string> rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The claim paid 327.21 of which 3.21 is interest (AMT*I): its lines come to 324.00.
std::string withInterest(const std::string& paid) {
    return replaced(replaced(ClaimLoop, "*405*324*", "*405*" + paid + "*"), "NM1*QC*1*DOE*JOHN~",
                    "NM1*QC*1*DOE*JOHN~AMT*I*3.21~");
}
const char* const InterestNamed =
    "the claim payment (CLP04) 327.21 includes interest of 3.21 (AMT*I) beyond its service lines' payments (SVC03) of "
    "324.00";
const char* const PaymentAgainstLines = "claim payment (CLP04) against its service lines' payments (SVC03)";

std::vector<BalanceCase> officeCases() {
    const std::string primary = remittance("243", MedicarePrimary);
    const std::vector<std::string> secondaryRows = {"99213 Sec Ins Pmt 33.00", "97110 Sec Ins Pmt 48.00"};
    struct Crossover {
        const char* name;
        std::string primary, secondary;
        std::vector<std::string> primaryRows;
        std::string claim, linesPaid;
        const char* status = Accepted;
    };
    const Crossover crossovers[] = {
        {"PriorPayerRestated", primary, MedigapPriorPayer, PatientShareRows, "405.00 0.00", "165.00 240.00"},
        {"PriorPayerAndContractRestated", primary, MedigapContractRestated, PatientShareRows, "405.00 0.00",
         "165.00 240.00"},
        {"DeductibleLeftToThePatient", remittance("223", MedicarePrimaryWithDeductible), MedigapDeductibleLeft,
         DeductibleRows, "385.00 20.00", "145.00 240.00"},
        {"ForwardedAmountOnly", primary, MedigapForwardedOnly, PatientShareRows, "405.00 0.00", "165.00 240.00"},
        {"PrimaryProcessedSecondaryForwarded", remittance("243", ClaimLoopWithPatientShare),
         replaced(MedigapPriorPayer, "CLP*1001-AB*2*", "CLP*1001-AB*20*"), PatientShareRows, "405.00 0.00",
         "165.00 240.00", "Forwarded"},
    };
    std::vector<BalanceCase> cases;
    for (const Crossover& crossover : crossovers) {
        for (const bool oaOff : {false, true}) {
            cases.push_back({.name = std::string(crossover.name) + (oaOff ? "WithOAOff" : ""),
                             .file = remittance("81", crossover.secondary, "CHK300"),
                             .outcome = Outcome::Posted,
                             .headline = "Import Complete.",
                             .shownText = "Claims posted: 1",
                             .reportText = "The claim balances.",
                             .rows = plus(crossover.primaryRows, secondaryRows),
                             .claim = crossover.claim,
                             .before = {crossover.primary},
                             .linesPaid = crossover.linesPaid,
                             .oaOff = oaOff,
                             .status = crossover.status,
                             .originalRef = "ICN1"});
        }
    }
    // A Medigap plan that believes Medicare paid and adjusted more than is on file: its own payment
    // posts, what is left stays due, and the difference is named to the cent.
    const std::pair<const char*, const char*> restatements[] = {{"OneCent", "0.01"}, {"TenDollars", "10.00"}};
    for (const auto& [name, difference] : restatements) {
        const qv::Currency more = qv::parseCurrency(difference);
        const std::string paid = ediscope::moneyText(qv::parseCurrency("33") - more);
        const std::string stated = ediscope::moneyText(qv::parseCurrency("132") + more);
        const std::string claimPaid = ediscope::moneyText(qv::parseCurrency("81") - more);
        cases.push_back({.name = std::string("RestatementAboveThePrimaryOnFileBy") + name,
                         .file = remittance(claimPaid,
                                            medigap("2", "165*" + paid + "**1~DTM*472*20230215~CAS*OA*23*" + stated + "~",
                                                    "240*48**1~DTM*472*20230215~CAS*OA*23*192~", "405*" + claimPaid + "*0"),
                                            "CHK300"),
                         .outcome = Outcome::Posted,
                         .headline = "Import Complete.",
                         .shownText = "patient control number 1001-AB, DOE, JOHN: service line 99213 of 2/15/2023: the "
                                      "later payer states " + stated + " paid and adjusted by the payer before it, 132.00 "
                                      "is on file, " + difference + " more",
                         .reportText = "The claim balances.",
                         .rows = plus(PatientShareRows, {"99213 Sec Ins Pmt " + paid, "97110 Sec Ins Pmt 48.00"}),
                         .claim = ediscope::moneyText(qv::parseCurrency("405") - more) + " " + difference,
                         .before = {primary},
                         .linesPaid = ediscope::moneyText(qv::parseCurrency("165") - more) + " 240.00",
                         .status = Accepted,
                         .originalRef = "ICN1"});
    }

    const std::string zeroPaid = "CLP*1001-AB*1*405*0*0*12*ICN1~NM1*QC*1*DOE*JOHN~"
                                 "SVC*HC:99213*165*0**1~DTM*472*20230215~CAS*CO*50*165~"
                                 "SVC*HC:97110*240*0**1~DTM*472*20230215~CAS*CO*50*240~";
    const std::string denial = remittance("0", zeroPaid);
    const std::string denied = replaced(zeroPaid, "CLP*1001-AB*1*", "CLP*1001-AB*4*");   // claim status 4
    const std::string deniedByStatus = remittance("0", denied);
    const std::vector<std::string> denialRows = {"99213 Insurance Pmt 0.00", "97110 Insurance Pmt 0.00",
                                                 "99213 Contract Adj 165.00", "97110 Contract Adj 240.00"};
    const std::string corrected = replaced(ClaimLoopWithPatientShare, "*12*ICN1~", "*12*ICN2~");
    const char* deskPayment =
        R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
        R"("PaymentType", "PaymentAmount", "PaymentDate") SELECT "BillingItemID", 1001, 9, 'Patient Pmt', 'Patient Pmt', )"
        R"(250000, '2023-02-15' FROM "Billing Item Table" WHERE "CPT" = '99213';)"
        R"(UPDATE "Billing Item Table" SET "AmountPaid" = 250000 WHERE "CPT" = '99213';)"
        R"(UPDATE "Claim Form Table" SET "AmountPaid" = 250000, "BalanceDue" = 3800000 WHERE "ClaimID" = 1001;)";
    // A denial (claim status 4) posts no money and says "Denied"; staged again, it leaves the
    // status the office gave the claim since.
    cases.push_back({.name = "DeniedOnceNotAgain",
                     .file = deniedByStatus,
                     .outcome = Outcome::Posted,
                     .headline = "Nothing was posted.",
                     .shownText = "Claims with nothing new to post",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 405.00",
                     .linesPaid = "0.00 0.00",
                     .status = "Denied",
                     .originalRef = "ICN1"});
    // A denial's patient share posts nothing either, and names nothing: a denial is no payer's payment.
    cases.push_back({.name = "DeniedWithPatientShare",
                     .file = replaced(deniedByStatus, "CAS*CO*50*165~", "CAS*PR*1*165~"),
                     .outcome = Outcome::Posted,
                     .headline = "Nothing was posted.",
                     .shownText = "Claims with nothing new to post",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 405.00",
                     .linesPaid = "0.00 0.00",
                     .status = "Denied",
                     .originalRef = "ICN1"});
    // A denial (claim status 4) posts nothing, so its reversal takes back nothing: the reversal is
    // named and posts nothing, and the payer's correction posts as the claim's payment, beside the
    // reversal, after it, or with the denial and the reversal in one file.
    const std::string nothingTakenBack =
        "Reversals (claim status 22) that take back nothing, because nothing of what they reverse was posted (a "
        "denial posts nothing): nothing of them was posted: 1\r\n    patient control number 1001-AB, DOE, JOHN: the "
        "reversal under the payer claim number ICN1 takes back ";
    const std::vector<std::string> notByHand = {StagedBalance::ReversalPostedByHand, "held back"};
    const auto correctedOfDenial = [&](const std::string& name, std::string file, std::vector<std::string> before,
                                       std::string shown) {
        return BalanceCase{.name = name,
                           .file = std::move(file),
                           .outcome = Outcome::Posted,
                           .headline = "Import Complete.",
                           .shownText = std::move(shown),
                           .reportText = "The claim balances.",
                           .rows = PatientShareRows,
                           .claim = "324.00 81.00",
                           .before = std::move(before),
                           .linesPaid = "132.00 192.00",
                           .status = Accepted,
                           .originalRef = "ICN2",
                           .moreShown = {"Claims posted: 1"},
                           .notShown = notByHand};
    };
    cases.push_back(correctedOfDenial("DenialReversedAndCorrectedInOneRemittance",
                                      remittance("243", DenialReversal + corrected, "CHK200"), {deniedByStatus},
                                      nothingTakenBack + "the denial recorded on the claim"));
    cases.push_back(correctedOfDenial("DenialCorrectedAfterItsReversal", remittance("243", corrected, "CHK300"),
                                      {deniedByStatus, remittance("0", DenialReversal, "CHK200")}, "Claims posted: 1"));
    cases.back().notShown.push_back("eversal");
    cases.push_back(correctedOfDenial("DenialReversalAndCorrectionInOneFile",
                                      remittance("243", denied + DenialReversal + corrected, "CHK200"),
                                      {}, nothingTakenBack + "the claim's denial earlier in this remittance"));
    cases.push_back({.name = "DenialReversedBeforeItsCorrection",
                     .file = remittance("0", DenialReversal, "CHK200"),
                     .outcome = Outcome::Posted,
                     .headline = "Nothing was posted.",
                     .shownText = nothingTakenBack + "the denial recorded on the claim",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 405.00",
                     .before = {deniedByStatus},
                     .linesPaid = "0.00 0.00",
                     .moreShown = {"Claims with nothing new to post", "A reversal that takes back nothing needs nothing "
                                   "posted by hand: the payer's correction of its claim, in this remittance or a later "
                                   "one, is posted as any payment is."},
                     .notShown = notByHand});
    // Sent twice, it is told once and sets no status either time.
    cases.push_back({.name = "DenialReversedTwiceInOneFile",
                     .file = remittance("0", DenialReversal + DenialReversal, "CHK200"),
                     .outcome = Outcome::Posted,
                     .headline = "Nothing was posted.",
                     .shownText = nothingTakenBack + "the denial recorded on the claim\r\n",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 405.00",
                     .before = {deniedByStatus},
                     .linesPaid = "0.00 0.00",
                     .moreShown = {"Claim payments the remittance repeats with the same amounts, posted once: 1"},
                     .notShown = notByHand});
    const std::vector<BalanceCase> more = {
        // A third payer's payment has no class of its own: held and named, never "nothing new".
        {.name = "ThirdPayer",
         .file = remittance("81", replaced(MedigapPriorPayer, "CLP*1001-AB*2*", "CLP*1001-AB*3*"), "CHK300"),
         .outcome = Outcome::PostedWithheld,
         .headline = "Nothing was posted.",
         .shownText = "a third payer's payment (claim status 3)",
         .reportText = "The claim balances.",
         .rows = PatientShareRows,
         .claim = "324.00 81.00",
         .before = {primary},
         .linesPaid = "132.00 192.00"},
        // A denial sent as processed (status 1, paid 0): its correction under a new payer claim
        // number takes the write-off back and posts; the claim's original reference follows it.
        {.name = "ZeroPayDenialThenItsCorrection",
         .file = remittance("243", corrected, "CHK200"),
         .outcome = Outcome::Posted,
         .headline = "Import Complete.",
         .shownText = "Denials' write-offs taken back by the payments that correct them: 1\r\n"
                      "    patient control number 1001-AB, DOE, JOHN: the denial's write-off of 405.00 taken back",
         .reportText = "The claim balances.",
         .rows = plus(plus(denialRows, {"99213 Contract Adj -165.00", "97110 Contract Adj -240.00"}), PatientShareRows),
         .claim = "324.00 81.00",
         .before = {denial},
         .linesPaid = "132.00 192.00",
         .status = Accepted,
         .originalRef = "ICN2"},
        // The same reversal of a zero-pay denial takes back the write-off it posted: held, with the
        // step that posts it by hand.
        {.name = "ReversalOfAZeroPayDenialIsHeld",
         .file = remittance("243", DenialReversal + corrected, "CHK200"),
         .outcome = Outcome::PostedWithheld,
         .headline = "Nothing was posted.",
         .shownText = std::string("it reverses an earlier payment of the claim (claim status 22): a reversal and its "
                                  "correction are posted by hand\r\n            What helps: ") +
                      StagedBalance::ReversalPostedByHand,
         .reportText = "The claim balances.",
         .rows = denialRows,
         .claim = "405.00 0.00",
         .before = {denial},
         .linesPaid = "165.00 240.00",
         .notShown = {"take back nothing"}},
        // The money of a claim no longer on file is named where the clerk can find it.
        {.name = "ClaimDeletedSinceBilled",
         .file = remittance("539", ClaimLoop + "CLP*1003-AB*1*215*215*0*12*ICN5~NM1*QC*1*ROE*JANE~"
                                               "SVC*HC:99214*215*215**1~DTM*472*20230215~"),
         .outcome = Outcome::PostedWithheld,
         .headline = "Posted in part.",
         .shownText = "The money of a claim payment that names no claim in Quorvia",
         .reportText = "The claim balances.",
         .rows = PostedRows,
         .claim = "405.00 0.00",
         .named = "1003-AB, ROE, JANE: paid 215.00, not posted",
         .linesPaid = "165.00 240.00",
         .status = Accepted,
         .originalRef = "ICN1"},
        // 25.00 taken at the desk, 20.00 the patient's share: the payer's money posts, and the
        // office owes the patient 5.00.
        {.name = "DeskPaymentBeyondThePatientsShare",
         .file = remittance("312", "CLP*1001-AB*1*405*312*20*12*ICN1~NM1*QC*1*DOE*JOHN~"
                                   "SVC*HC:99213*165*120**1~DTM*472*20230215~CAS*CO*45*25~CAS*PR*3*20~"
                                   "SVC*HC:97110*240*192**1~DTM*472*20230215~CAS*CO*45*48~"),
         .outcome = Outcome::Posted,
         .headline = "Import Complete.",
         .shownText = "patient control number 1001-AB, DOE, JOHN: 5.00 to refund",
         .reportText = "The claim balances.",
         .rows = {"99213 Patient Pmt 25.00", "99213 Insurance Pmt 120.00", "97110 Insurance Pmt 192.00",
                  "99213 Contract Adj 25.00", "97110 Contract Adj 48.00"},
         .claim = "410.00 -5.00",
         .linesPaid = "170.00 240.00",
         .setup = deskPayment,
         .status = Accepted,
         .originalRef = "ICN1"},
    };
    cases.insert(cases.end(), more.begin(), more.end());

    // One element too long for its staging column sets its claim aside whole, named with its
    // segment and element; the claims around it are staged and post to the cent.
    const std::string longGuid = "{0A1B2C3D-1111-2222-3333-444455556668}";
    const std::string longName = "VANDERHOEVEN-MONTGOMERY-FITZWILLIAMS";   // 36 characters
    const std::string longIcn = "ICN-0123456789-0123456789-ABCDE";         // 31 characters
    const auto claimOf = [](const std::string& number, const std::string& icn, const std::string& name,
                            const std::string& reference) {
        return "CLP*" + number + "-AB*1*100*80*0*12*" + icn + "~NM1*QC*1*" + name +
               "*ANN~SVC*HC:99215*100*80**1~DTM*472*20230215~CAS*CO*45*20~" + reference;
    };
    const char* moreClaims =
        R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
        R"(VALUES (1003, 9, 1000000, 0, 1000000), (1004, 9, 1000000, 0, 1000000), (1005, 9, 1000000, 0, 1000000);)"
        R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Charges", "AmountPaid") )"
        R"(VALUES (1003, 9, '99215', '2023-02-15', 1000000, 0), (1004, 9, '99215', '2023-02-15', 1000000, 0), )"
        R"((1005, 9, '99215', '2023-02-15', 1000000, 0);)";
    const std::string tooLongRef = "REF*6R of service line 1 (99215), element REF02: \"" + longGuid +
                                   "\" has 38 characters, more than the 30 the staging keeps";
    const std::string tooLongName = "NM1*QC, element NM103: \"" + longName + "\" has 36 characters, more than the 35 the staging keeps";
    const std::string tooLongIcn = "CLP, element CLP07: \"" + longIcn + "\" has 31 characters, more than the 30 the staging keeps";
    cases.push_back({.name = "ElementsTooLongForTheStagingSetTheirClaimsAside",
                     .file = remittance("714", ClaimLoop + claimOf("1003", "ICN5", "ROE", "REF*6R*" + longGuid + "~") +
                                                   claimOf("1004", "ICN6", longName, "") +
                                                   "CLP*1002-AB*1*200*150*0*12*ICN3~NM1*QC*1*DOE*JOHN~SVC*HC:99214*200*150**1~"
                                                   "DTM*472*20230216~CAS*CO*45*50~" +
                                                   claimOf("1005", longIcn, "ROE", "")),
                     .outcome = Outcome::PostedWithheld,
                     .headline = "Posted in part.",
                     .shownText = "Claims set aside whole when the remittance was staged, because an element of theirs "
                                  "cannot be kept: 3\r\n    patient control number 1003-AB, ROE, ANN:\r\n        " +
                                  tooLongRef + "\r\n    patient control number 1004-AB, " + longName + ", ANN:\r\n        " +
                                  tooLongName + "\r\n    patient control number 1005-AB, ROE, ANN:\r\n        " + tooLongIcn,
                     .reportText = "Claims Set Aside",
                     .rows = {"99213 Insurance Pmt 132.00", "97110 Insurance Pmt 192.00", "99214 Insurance Pmt 150.00",
                              "99213 Contract Adj 33.00", "97110 Contract Adj 48.00", "99214 Contract Adj 50.00"},
                     .claim = "405.00 0.00",
                     .named = "1003-AB, ROE, ANN:",
                     .linesPaid = "165.00 240.00",
                     .setup = moreClaims,
                     .status = Accepted,
                     .originalRef = "ICN1",
                     .moreShown = {"Claims posted: 2"},
                     .moreReported = {"Patient Control Number: 1003-AB (ROE, ANN)", tooLongRef, tooLongName, tooLongIcn},
                     .stagingNotice = "NOTICE: 3 of the claims in the 835 file were set aside whole and not staged"});
    // So does an amount that is no amount; the claims set aside are named in the order they came.
    const std::string unreadable = "SVC of service line 1 (99215), element SVC02: '1OO' is not an amount";
    cases.push_back({.name = "AnUnreadableAmountSetsItsClaimAside",
                     .file = remittance("484", ClaimLoop + replaced(claimOf("1003", "ICN5", "ROE", ""), "*100*80**1~", "*1OO*80**1~") +
                                                   claimOf("1004", "ICN6", longName, "")),
                     .outcome = Outcome::PostedWithheld,
                     .headline = "Posted in part.",
                     .shownText = "Claims set aside whole when the remittance was staged, because an element of theirs "
                                  "cannot be kept: 2\r\n    patient control number 1003-AB, ROE, ANN:\r\n        " + unreadable +
                                  "\r\n    patient control number 1004-AB, " + longName + ", ANN:\r\n        " + tooLongName,
                     .reportText = "THIS CLAIM IS SET ASIDE, nothing of it is staged for Quorvia: SVC of service line 1",
                     .rows = PostedRows,
                     .claim = "405.00 0.00",
                     .named = "1003-AB, ROE, ANN:",
                     .linesPaid = "165.00 240.00",
                     .setup = moreClaims,
                     .status = Accepted,
                     .originalRef = "ICN1",
                     .moreReported = {"Patient Control Number: 1003-AB (ROE, ANN)\r\n    " + unreadable},
                     .stagingNotice = "NOTICE: 2 of the claims in the 835 file were set aside whole and not staged"});

    // Interest the payer adds to the claim payment (AMT*I) is in CLP04 and in no service line: the
    // claim is held, and named as interest where the interest alone explains the difference.
    const std::pair<const char*, const char*> interests[] = {
        {"InterestExplainsTheDifference", "327.21"},
        {"InterestDoesNotExplainTheDifference", "330"},
    };
    for (const auto& [name, paid] : interests) {
        cases.push_back({.name = name,
                         .file = remittance(paid, withInterest(paid)),
                         .outcome = Outcome::PostedWithheld,
                         .headline = "Nothing was posted.",
                         .shownText = paid == std::string("330") ? PaymentAgainstLines : InterestNamed,
                         .reportText = "THE CLAIM DOES NOT BALANCE",
                         .rows = {},
                         .claim = "0.00 405.00",
                         .linesPaid = "0.00 0.00"});
    }

    // A primary payer's other adjustment posts as shipped; with "OA" switched off it stays on the
    // balance, and the run names the claim and the amount.
    const std::string primaryWithOA = remittance(
        "319", replaced(replaced(ClaimLoop, "*405*324*", "*405*319*"), "SVC*HC:99213*165*132**1~DTM*472*20230215~CAS*CO*45*33~",
                        "SVC*HC:99213*165*127**1~DTM*472*20230215~CAS*CO*45*33~CAS*OA*131*5~"));
    const std::vector<std::string> primaryWithOARows = {"99213 Insurance Pmt 127.00", "97110 Insurance Pmt 192.00",
                                                        "99213 Contract Adj 33.00", "97110 Contract Adj 48.00"};
    cases.push_back({.name = "PrimaryOtherAdjustmentPosts",
                     .file = primaryWithOA,
                     .outcome = Outcome::Posted,
                     .headline = "Import Complete.",
                     .shownText = "Claims posted: 1",
                     .reportText = "The claim balances.",
                     .rows = {"99213 Insurance Pmt 127.00", "97110 Insurance Pmt 192.00", "99213 Contract Adj 33.00",
                              "99213 Other Adj 5.00", "97110 Contract Adj 48.00"},
                     .claim = "405.00 0.00",
                     .linesPaid = "165.00 240.00",
                     .status = Accepted,
                     .originalRef = "ICN1"});
    cases.push_back({.name = "PrimaryOtherAdjustmentWithOAOffIsNamed",
                     .file = primaryWithOA,
                     .outcome = Outcome::Posted,
                     .headline = "Import Complete.",
                     .shownText = "switched off in the ANSI 835 Import Options: 1 claim\r\n"
                                  "    patient control number 1001-AB, DOE, JOHN: 5.00 (OA-131) not posted",
                     .reportText = "The claim balances.",
                     .rows = primaryWithOARows,
                     .claim = "400.00 5.00",
                     .linesPaid = "160.00 240.00",
                     .oaOff = true,
                     .status = Accepted,
                     .originalRef = "ICN1"});

    // The office's own line references come back: claim 1001 bills 99213 twice on one day at one
    // charge, and only the lines' GUIDs tell them apart. The 837 sent each line's reference
    // (REF*6R) in the form of its receiver; the payer echoes it, its service lines in the other
    // order, and each payment lands on the line its reference names. Earlier releases sent 30
    // characters, which still come back on claims sent then.
    const std::string twice = std::string(R"(UPDATE "Billing Item Table" SET "LineItemGUID" = ')") + GuidOfFirst +
                              R"(' WHERE "CPT" = '99213';)"
                              R"(UPDATE "Billing Item Table" SET "CPT" = '99213', "Charges" = 1650000, "LineItemGUID" = ')" +
                              GuidOfSecond + R"(' WHERE "CPT" = '97110';)"
                              R"(UPDATE "Claim Form Table" SET "TotalCharge" = 3300000, "BalanceDue" = 3300000 WHERE "ClaimID" = 1001;)";
    // The payment of 82.50 carries `second`, that of 132.00 `first`; `reversed` sends 132.00 first.
    const auto echoed = [](const std::string& first, const std::string& second, bool reversed = false) {
        const auto reference = [](const std::string& number) { return number.empty() ? number : "REF*6R*" + number + "~"; };
        const std::string partly = "SVC*HC:99213*165*82.5**1~DTM*472*20230215~CAS*CO*45*49.5~CAS*PR*2*33~" + reference(second);
        const std::string fully = "SVC*HC:99213*165*132**1~DTM*472*20230215~CAS*CO*45*33~" + reference(first);
        return remittance("214.5", "CLP*1001-AB*1*330*214.5*33*12*ICN1~NM1*QC*1*DOE*JOHN~" +
                                       (reversed ? fully + partly : partly + fully));
    };
    const std::pair<const char*, std::function<std::string(const char*)>> forms[] = {
        {"Generic837", [](const char* guid) { return LineItemControlNumber(guid, false); }},
        {"Ask837", [](const char* guid) { return LineItemControlNumber(guid, true); }},
        {"EarlierRelease", [](const char* guid) { return std::string(std::string_view(guid) == GuidOfFirst ? "1B2C3D111122223333444455556666"
                                                                                         : "1B2C3D111122223333444455556667"); }},
    };
    for (const auto& [name, form] : forms) {
        cases.push_back({.name = std::string("LineReferencesComeBack") + name,
                         .file = echoed(form(GuidOfFirst), form(GuidOfSecond)),
                         .outcome = Outcome::Posted,
                         .headline = "Import Complete.",
                         .shownText = "Claims posted: 1",
                         .reportText = "The claim balances.",
                         .rows = {"99213 Insurance Pmt 82.50", "99213 Insurance Pmt 132.00", "99213 Contract Adj 33.00",
                                  "99213 Contract Adj 49.50"},
                         .claim = "297.00 33.00",
                         .linesPaid = "165.00 132.00",
                         .setup = twice,
                         .status = Accepted,
                         .originalRef = "ICN1"});
    }
    // One of the two carries its reference: the line it names is its own, and the other payment
    // takes the line left, whichever of them carries it and in whichever order they come. A
    // reference in the office's form that names no line of the claim leaves its payment to the
    // line left too, and is named.
    const std::string otherGuid = "{0A1B2C3D-1111-2222-3333-444455559999}";
    const std::string unknown = LineItemControlNumber(otherGuid, false);
    const std::string unknownNamed = "Line references (REF*6R) that name no line of their claim (the line was looked for "
                                     "by procedure code and date instead): 1\r\n    patient control number 1001-AB, DOE, "
                                     "JOHN: " + unknown + " of service line 99213 of 2/15/2023";
    struct OneReference {
        const char* name;
        std::string first, second;
        bool reversed;
        std::string shown;
    };
    const OneReference oneReference[] = {
        {"OnTheLowerLine", LineItemControlNumber(GuidOfFirst, false), "", false, "Claims posted: 1"},
        {"OnTheLowerLineSentFirst", LineItemControlNumber(GuidOfFirst, false), "", true, "Claims posted: 1"},
        {"OnTheUpperLine", "", LineItemControlNumber(GuidOfSecond, false), false, "Claims posted: 1"},
        {"OnTheUpperLineSentLast", "", LineItemControlNumber(GuidOfSecond, false), true, "Claims posted: 1"},
        {"BesideOneNamingNoLine", LineItemControlNumber(GuidOfFirst, false), unknown, false, unknownNamed},
        {"BesideOneNamingNoLineSentLast", LineItemControlNumber(GuidOfFirst, false), unknown, true, unknownNamed},
    };
    for (const OneReference& one : oneReference) {
        const std::vector<std::string> paid = {"99213 Insurance Pmt 82.50", "99213 Insurance Pmt 132.00"};
        cases.push_back({.name = std::string("OneLineReference") + one.name,
                         .file = echoed(one.first, one.second, one.reversed),
                         .outcome = Outcome::Posted,
                         .headline = "Import Complete.",
                         .shownText = one.shown,
                         .reportText = "The claim balances.",
                         .rows = plus(one.reversed ? std::vector<std::string>{paid[1], paid[0]} : paid,
                                      {"99213 Contract Adj 33.00", "99213 Contract Adj 49.50"}),
                         .claim = "297.00 33.00",
                         .linesPaid = "165.00 132.00",
                         .setup = twice,
                         .status = Accepted,
                         .originalRef = "ICN1"});
    }
    // A reference naming another procedure's line holds the claim, and the reason names that line;
    // the other payment finds its own line taken by the reference.
    cases.push_back({.name = "LineReferenceOfAnotherProceduresLine",
                     .file = remittance("324", replaced(ClaimLoop, "CAS*CO*45*33~", "CAS*CO*45*33~REF*6R*" +
                                                                          LineItemControlNumber(GuidOfSecond, false) + "~")),
                     .outcome = Outcome::PostedWithheld,
                     .headline = "Nothing was posted.",
                     .shownText = "service line 99213 of 2/15/2023 (charge 165.00, paid 132.00): its REF*6R names the "
                                  "97110 line of 2/15/2023, which bills 240.00, not the remittance's charge (SVC02) 165.00",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 405.00",
                     .linesPaid = "0.00 0.00",
                     .setup = std::string(R"(UPDATE "Billing Item Table" SET "LineItemGUID" = ')") + GuidOfSecond +
                              R"(' WHERE "CPT" = '97110';)",
                     .moreShown = {"service line 97110 of 2/15/2023 (charge 240.00, paid 192.00) matches no billed line "
                                   "of the claim left: each line of its procedure code and date is named by the REF*6R "
                                   "of service line 99213 of 2/15/2023 (charge 165.00, paid 132.00)\r\n"
                                   "            What helps: ask the payer for a corrected remittance, and post that."}});
    // Two references naming one line: both service lines are named with what matched each.
    cases.push_back({.name = "TwoLineReferencesOfOneLine",
                     .file = echoed(LineItemControlNumber(GuidOfFirst, false), LineItemControlNumber(GuidOfFirst, false)),
                     .outcome = Outcome::PostedWithheld,
                     .headline = "Nothing was posted.",
                     .shownText = "service line 99213 of 2/15/2023 (charge 165.00, paid 132.00) matches the same billed "
                                  "line as another service line of the remittance, service line 99213 of 2/15/2023 "
                                  "(charge 165.00, paid 82.50): both are matched to the 99213 line of 2/15/2023, which "
                                  "bills 165.00, the other by its REF*6R and this one by its REF*6R\r\n"
                                  "            What helps: ask the payer for a corrected remittance",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 330.00",
                     .linesPaid = "0.00 0.00",
                     .setup = twice});
    // Without them the two payments are one billed line's, and the claim is held.
    cases.push_back({.name = "SameLinesWithoutReferences",
                     .file = echoed("", ""),
                     .outcome = Outcome::PostedWithheld,
                     .headline = "Nothing was posted.",
                     .shownText = "matches the same billed line as another service line of the remittance, service "
                                  "line 99213 of 2/15/2023 (charge 165.00, paid 82.50): both are matched to the 99213 "
                                  "line of 2/15/2023, which bills 165.00, the other by its procedure code and date and "
                                  "this one by its procedure code and date\r\n            What helps: where the claim "
                                  "bills a line for each of them",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 330.00",
                     .linesPaid = "0.00 0.00",
                     .setup = twice});
    // A reference in the office's form that names no line of the claim (the line was entered again
    // since it was billed): the line is found by procedure code and date, and the reference named.
    cases.push_back({.name = "LineReferenceOfNoLineIsNamed",
                     .file = remittance("324", replaced(ClaimLoop, "CAS*CO*45*48~", "CAS*CO*45*48~REF*6R*" +
                                                                           LineItemControlNumber(GuidOfSecond, false) + "~")),
                     .outcome = Outcome::Posted,
                     .headline = "Import Complete.",
                     .shownText = "Line references (REF*6R) that name no line of their claim (the line was looked for "
                                  "by procedure code and date instead): 1\r\n    patient control number 1001-AB, DOE, JOHN: " +
                                  LineItemControlNumber(GuidOfSecond, false) + " of service line 97110 of 2/15/2023",
                     .reportText = "The claim balances.",
                     .rows = PostedRows,
                     .claim = "405.00 0.00",
                     .linesPaid = "165.00 240.00",
                     .status = Accepted,
                     .originalRef = "ICN1"});

    // 20610 billed on both knees, told apart only by the modifiers RT and LT: a payment that names
    // no modifier is either side's, a guess; one that names it is that side's.
    const std::string knees =
        R"(UPDATE "Billing Item Table" SET "CPT" = '20610', "Modifier" = 'RT', "Charges" = 1400000 WHERE "CPT" = '99213';)"
        R"(UPDATE "Billing Item Table" SET "CPT" = '20610', "Modifier" = 'LT', "Charges" = 1400000 WHERE "CPT" = '97110';)"
        R"(UPDATE "Claim Form Table" SET "TotalCharge" = 2800000, "BalanceDue" = 2800000 WHERE "ClaimID" = 1001;)";
    const auto oneKnee = [](const std::string& procedure) {
        return remittance("112", "CLP*1001-AB*1*140*112*0*12*ICN1~NM1*QC*1*DOE*JOHN~SVC*" + procedure +
                                     "*140*112**1~DTM*472*20230215~CAS*CO*45*28~");
    };
    cases.push_back({.name = "PaymentWithoutItsModifierIsHeld",
                     .file = oneKnee("HC:20610"),
                     .outcome = Outcome::PostedWithheld,
                     .headline = "Nothing was posted.",
                     .shownText = "the payment for 20610 matches two billed lines, 20610-RT and 20610-LT",
                     .reportText = "The claim balances.",
                     .rows = {},
                     .claim = "0.00 280.00",
                     .linesPaid = "0.00 0.00",
                     .setup = knees});
    cases.push_back({.name = "PaymentWithItsModifierIsExact",
                     .file = oneKnee("HC:20610:LT"),
                     .outcome = Outcome::Posted,
                     .headline = "Import Complete.",
                     .shownText = "Claims posted: 1",
                     .reportText = "The claim balances.",
                     .rows = {"20610 Insurance Pmt 112.00", "20610 Contract Adj 28.00"},
                     .claim = "140.00 140.00",
                     .linesPaid = "0.00 140.00",
                     .setup = knees,
                     .status = Accepted,
                     .originalRef = "ICN1"});
    return cases;
}

class RemittanceBalance : public ediscope::testing::EngineTest, public ::testing::WithParamInterface<BalanceCase> {
public:
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        const std::string path = folder_ / "QvData.db";
        std::filesystem::copy_file(qv::test::installedDatabase(), path);
        modOptions::ProgramSettings()->WriteEntry("Database", path);
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        db().execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'DOE', 0);)"
                     R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                     R"(VALUES (1001, 9, 4050000, 0, 4050000), (1002, 9, 2000000, 0, 2000000);)"
                     R"(UPDATE "Claim Form Table" SET "ClaimStatus" = 'Submitted';)"
                     R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Charges", "AmountPaid") )"
                     R"(VALUES (1001, 9, '99213', '2023-02-15', 1650000, 0), (1001, 9, '97110', '2023-02-15', 2400000, 0), )"
                     R"((1002, 9, '99214', '2023-02-16', 2000000, 0);)");
    }
    void TearDown() override {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        EngineTest::TearDown();
    }
    qv::Database& db() { return *modWriteToDB::gDBConnection(); }
    // The staging of an older release, connected again as a program finds the database at its start.
    void connectWithout(std::initializer_list<const char*> columns) {
        for (const char* column : columns) qv::SchemaEditor(db()).dropColumn("Claim Payment Table", column);
        db().close();
        modWriteToDB::gDBConnection().reset();
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    }

    static std::string money(const std::optional<qv::Currency>& amount) {
        return amount ? ediscope::moneyText(*amount) : std::string("NULL");
    }
    std::vector<std::string> paymentRows() {
        std::vector<std::string> rows;
        qv::Statement query = db().prepare(
            R"(SELECT b."CPT", p."PaymentClass", p."PaymentAmount" FROM "Billing Item Payments Table" p )"
            R"(JOIN "Billing Item Table" b ON b."BillingItemID" = p."BillingItemFID" ORDER BY p."PaymentID")");
        while (query.step()) rows.push_back(query.getText(0) + " " + query.getText(1) + " " + money(query.getOptionalCurrency(2)));
        return rows;
    }
    std::string linesPaid() {
        std::string paid;
        qv::Statement query = db().prepare(
            R"(SELECT "AmountPaid" FROM "Billing Item Table" WHERE "ClaimID" = 1001 ORDER BY "BillingItemID")");
        while (query.step()) paid += (paid.empty() ? "" : " ") + money(query.getOptionalCurrency(0));
        return paid;
    }
    // The claim's ClaimStatus and OriginalRefNo, "-" for none.
    std::pair<std::string, std::string> statusAndReference() {
        qv::Statement query = db().prepare(
            R"(SELECT coalesce("ClaimStatus", '-'), coalesce("OriginalRefNo", '-') FROM "Claim Form Table" WHERE "ClaimID" = 1001)");
        EXPECT_TRUE(query.step());
        return {query.getText(0), query.getText(1)};
    }
    std::string claim() {
        qv::Statement query = db().prepare(R"(SELECT "AmountPaid", "BalanceDue" FROM "Claim Form Table" WHERE "ClaimID" = 1001)");
        EXPECT_TRUE(query.step());
        return money(query.getOptionalCurrency(0)) + " " + money(query.getOptionalCurrency(1));
    }
};

TEST_P(RemittanceBalance, PostsWhatBalancesAndHoldsBackWholeWhatDoesNot) {
    const BalanceCase& c = GetParam();
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    if (!c.setup.empty()) db().execute(c.setup);
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        const std::string earlier = folder_.write("earlier" + std::to_string(i) + ".835", c.before[i]);
        ASSERT_EQ(analyzeAlone(earlier, "ANSI", ""), "835");
        // A reversal is held back whole, but for one of a denial, which takes back nothing.
        const bool heldReversal = c.before[i].find("*22*") != std::string::npos && c.before[i].find(DenialReversal) == std::string::npos;
        ASSERT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")),
                  heldReversal ? Outcome::PostedWithheld : Outcome::Posted);
    }
    std::pair<std::string, std::string> expectedState = statusAndReference();
    if (c.status != nullptr) expectedState.first = c.status;
    if (c.originalRef != nullptr) expectedState.second = c.originalRef;
    if (c.oaOff) modOptions::ProgramSettings()->WriteEntry("ANSI835Import_OA", "0");
    const std::size_t toldBefore = messages_->shown().size();
    const std::string path = folder_.write("remit.835", c.file);
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    ASSERT_FALSE(lastRun_.StagingFailed);
    const std::string report = ediscope::testing::readBytes(path + ".analyzed.txt");
    EXPECT_NE(report.find(c.reportText), std::string::npos) << report;
    for (const std::string& more : c.moreReported) EXPECT_NE(report.find(more), std::string::npos) << report;
    if (c.stagingNotice == nullptr) {
        ASSERT_EQ(messages_->shown().size(), toldBefore) << messages_->shown().back().text;
    } else {
        ASSERT_GT(messages_->shown().size(), toldBefore);
        EXPECT_NE(messages_->shown().back().text.find(c.stagingNotice), std::string::npos) << messages_->shown().back().text;
    }

    EXPECT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")), c.outcome);
    ASSERT_GT(messages_->shown().size(), toldBefore);
    const std::string shown = messages_->shown().back().text;
    EXPECT_EQ(shown.rfind(c.headline, 0), 0u) << shown;
    EXPECT_NE(shown.find(c.shownText), std::string::npos) << shown;
    for (const std::string& more : c.moreShown) EXPECT_NE(shown.find(more), std::string::npos) << shown;
    for (const std::string& absent : c.notShown) EXPECT_EQ(shown.find(absent), std::string::npos) << shown;
    if (c.outcome == Outcome::PostedWithheld) {
        EXPECT_NE(shown.find("patient control number " + std::string(c.named)), std::string::npos) << shown;
    }
    EXPECT_EQ(paymentRows(), c.rows);
    EXPECT_EQ(claim(), c.claim);
    if (!c.linesPaid.empty()) {
        EXPECT_EQ(linesPaid(), c.linesPaid);
    }
    EXPECT_EQ(statusAndReference(), expectedState);

    // Posting the same staging again, and the file analyzed again and posted, change nothing;
    // a posted claim is then told as having nothing new. A status the office gave the claim since
    // (printed again: Resubmitted) stays.
    db().execute(R"(UPDATE "Claim Form Table" SET "ClaimStatus" = 'Resubmitted' WHERE "ClaimID" = 1001)");
    expectedState.first = "Resubmitted";
    for (int again = 0; again < 2; ++again) {
        if (again == 1) {
            ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
        }
        EXPECT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")), c.outcome) << again;
        const std::string told = messages_->shown().back().text;
        EXPECT_EQ(told.rfind("Nothing was posted.", 0), 0u) << told;
        if (c.outcome == Outcome::PostedWithheld) {
            EXPECT_NE(told.find("patient control number " + std::string(c.named)), std::string::npos) << told;
        }
        if (c.outcome == Outcome::Posted || (c.before.empty() && !c.rows.empty())) {
            EXPECT_NE(told.find("nothing new to post"), std::string::npos) << told;
        }
        EXPECT_EQ(told.find("to refund"), std::string::npos) << "a patient credit is told once: " << told;
        EXPECT_EQ(paymentRows(), c.rows) << again;
        EXPECT_EQ(claim(), c.claim) << again;
        EXPECT_EQ(statusAndReference(), expectedState) << again;
        if (!c.linesPaid.empty()) {
            EXPECT_EQ(linesPaid(), c.linesPaid) << again;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Remittances, RemittanceBalance, ::testing::ValuesIn(balanceCases()),
                         [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(WhatAnOfficeReceives, RemittanceBalance, ::testing::ValuesIn(officeCases()),
                         [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });

// A database of an older release keeps no claim-level adjustments: the report says that posting
// there cannot see a claim that only they unbalance, and posting does what the report says.
TEST_F(RemittanceBalance, OnAnOlderDatabaseTheReportSaysWhatPostingWillDo) {
    connectWithout({"ClaimAdjustmentAmount", "ClaimInterestAmount"});
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    const std::string path =
        folder_.write("remit.835", remittance("324", replaced(ClaimLoop, "NM1*QC*1*DOE*JOHN~", "NM1*QC*1*DOE*JOHN~CAS*CO*45*10~")));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    const std::string report = ediscope::testing::readBytes(path + ".analyzed.txt");
    EXPECT_NE(report.find("THE CLAIM DOES NOT BALANCE, but posting into this database will not see it"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("it is held back from posting"), std::string::npos) << report;
    EXPECT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")), Outcome::Posted);
    EXPECT_EQ(paymentRows(), PostedRows);
}

// The last release stages no interest: its claim is held with the rule it breaks, and nothing posts.
TEST_F(RemittanceBalance, OnADatabaseWithoutTheInterestColumnTheRuleIsNamed) {
    connectWithout({"ClaimInterestAmount"});
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    const std::string path = folder_.write("remit.835", remittance("327.21", withInterest("327.21")));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    ASSERT_FALSE(lastRun_.StagingFailed);
    EXPECT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")), Outcome::PostedWithheld);
    const std::string shown = messages_->shown().back().text;
    EXPECT_NE(shown.find(PaymentAgainstLines), std::string::npos) << shown;
    EXPECT_EQ(shown.find("AMT*I"), std::string::npos) << shown;
    EXPECT_TRUE(paymentRows().empty());
    EXPECT_EQ(claim(), "0.00 405.00");
}

// The check reads the lines and adjustments in the order of their links; lines staged with links
// out of the order of their claim payments (the second claim's lines first, each claim's lines
// backwards) are checked exactly as in order.
TEST_F(RemittanceBalance, ClaimsAreCheckedAlikeWhateverOrderTheirLinesWereStagedIn) {
    const std::string path = folder_.write("remit.835", remittance("474", ClaimLoopWithPatientShare + UnbalancedLoop1002));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    const auto checked = [this] {
        std::vector<std::string> checks;
        for (const StagedBalance::StagedClaimCheck& check : StagedBalance::CheckStagedClaims(db())) {
            std::string text = check.patientControlNumber;
            for (const ediscope::BalanceProblem& problem : check.problems) text += " | " + problem.describe();
            checks.push_back(text);
        }
        return checks;
    };
    const std::vector<std::string> inOrder = checked();
    ASSERT_EQ(inOrder.size(), 2u);
    EXPECT_EQ(inOrder[0], "1001-AB");
    EXPECT_NE(inOrder[1].find("1002-AB | service line 1 (99214)"), std::string::npos) << inOrder[1];
    db().execute(R"(UPDATE "Service Line Payment Table" SET "ServicePaymentLinkID" = 1000 - "ServicePaymentLinkID";)"
                 R"(UPDATE "Service Line Adjustment Table" SET "ServicePaymentLinkFID" = 1000 - "ServicePaymentLinkFID")");
    EXPECT_EQ(checked(), inOrder);
}

// The rules themselves, on amounts the staging may leave out.
TEST(ClaimBalanceRules, AmountsNotGivenLeaveTheirRulesOut) {
    ediscope::ClaimAmounts claim;
    claim.lines.push_back({"99213", std::nullopt, qv::parseCurrency("132"), {}});
    EXPECT_TRUE(ediscope::claimBalanceProblems(claim).empty()) << "no charge, no claim amounts: nothing to check";
    claim.paid = qv::parseCurrency("100");
    ASSERT_EQ(ediscope::claimBalanceProblems(claim).size(), 1u) << "CLP04 against the lines";
    claim.paid = qv::parseCurrency("132");
    claim.charge = qv::parseCurrency("165");
    EXPECT_TRUE(ediscope::claimBalanceProblems(claim).empty()) << "the claim-level adjustments are not known";
    claim.claimAdjustments = qv::parseCurrency("33");
    EXPECT_TRUE(ediscope::claimBalanceProblems(claim).empty()) << "a claim-level adjustment explains the rest";
    claim.claimAdjustments = qv::parseCurrency("33.01");
    ASSERT_EQ(ediscope::claimBalanceProblems(claim).size(), 1u);
    EXPECT_EQ(ediscope::claimBalanceProblems(claim)[0].describe(),
              "claim charge less payment (CLP03 - CLP04) against its adjustments (CAS): 33.00 against 33.01, a "
              "difference of -0.01");
}

// The one rule of the analysis's report and the posting's check: a claim payment repeats an
// earlier one when it names the same claim, and agrees with it when its amounts are the same to
// the last digit.
TEST(ClaimRepeatRule, NamesTheSameClaimAndComparesItsAmountsExactly) {
    using Repeat = ediscope::ClaimRepeats::Repeat;
    ediscope::ClaimAmounts first;
    first.charge = qv::parseCurrency("165");
    first.paid = qv::parseCurrency("132");
    first.lines.push_back({"99213", qv::parseCurrency("165"), qv::parseCurrency("132"), {{"CO", "45", qv::parseCurrency("33")}}});
    ediscope::ClaimAmounts otherPaid = first;
    otherPaid.lines[0].paid = qv::parseCurrency("132.0001");
    ediscope::ClaimAmounts otherReason = first;
    otherReason.lines[0].adjustments[0].reason = "42";
    struct Case {
        const char *name, *controlNumber, *payerNumber, *status;
        const ediscope::ClaimAmounts& amounts;
        Repeat repeat;
    };
    const Case cases[] = {
        {"the first", "1001-AB", "ICN1", "1", first, Repeat::None},
        {"same claim, same amounts", "1001-AB", "ICN1", "1", first, Repeat::Same},
        {"same claim, amounts a hundredth of a cent apart", "1001-AB", "ICN1", "1", otherPaid, Repeat::Different},
        {"same claim, another reason code", "1001-AB", "ICN1", "1", otherReason, Repeat::Different},
        {"another payer claim number", "1001-AB", "ICN2", "1", otherPaid, Repeat::None},
        {"a reversal of it", "1001-AB", "ICN1", "22", otherPaid, Repeat::None},
        {"another claim", "1002-AB", "ICN1", "1", first, Repeat::None},
        {"no patient control number", "", "ICN1", "1", first, Repeat::None},
        {"no patient control number again", "", "ICN1", "1", otherPaid, Repeat::None},
    };
    ediscope::ClaimRepeats repeats;
    for (const Case& c : cases) EXPECT_EQ(repeats.see(c.controlNumber, c.payerNumber, c.status, c.amounts), c.repeat) << c.name;
}

TEST(ClaimRepeatRule, EveryClaimIsKnownAgainAfterTheTableGrows) {
    using Repeat = ediscope::ClaimRepeats::Repeat;
    ediscope::ClaimAmounts amounts;
    amounts.charge = qv::parseCurrency("100");
    ediscope::ClaimAmounts other = amounts;
    other.charge = qv::parseCurrency("101");
    ediscope::ClaimRepeats repeats;
    constexpr int kClaims = 20000;   // the table grows six times past its first size
    for (int n = 0; n < kClaims; ++n)
        ASSERT_EQ(repeats.see("PCN" + std::to_string(n), "ICN", "1", amounts), Repeat::None) << n;
    for (int n = 0; n < kClaims; ++n) {
        ASSERT_EQ(repeats.see("PCN" + std::to_string(n), "ICN", "1", n % 2 ? amounts : other),
                  n % 2 ? Repeat::Same : Repeat::Different) << n;
    }
}

}  // namespace
