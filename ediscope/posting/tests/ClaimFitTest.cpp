// The fit check alone, on inputs made here: a claim of two billed lines (165.00 and 240.00) and
// one claim payment for it, against the bill and what was posted before, on the current schema
// (payment rows) and the older one (the line's own payment columns).
#include "ediscope/posting/PostingRun.h"

#include "platform/types/Currency.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace modApplyPayments::posting;

qv::Currency m(const char* text) { return qv::parseCurrency(text); }

constexpr std::int64_t ClaimId = 1001, Line1 = 11, Line2 = 12;

StagedLineAdjustment adjustment(const char* group, const char* reason, const char* amount, const char* rowClass) {
    return {group, reason, m(amount), rowClass};
}

// A service line of the claim payment, matched to a billed line.
StagedServiceLine staged(std::int64_t line, const char* charge, const char* paid,
                         std::vector<StagedLineAdjustment> adjustments = {}) {
    StagedServiceLine serviceLine;
    serviceLine.id = line;
    serviceLine.claimLink = 1;
    serviceLine.lineId = line;
    serviceLine.procedure = line == Line1 ? "99213" : "97110";
    serviceLine.charge = m(charge);
    serviceLine.paid = m(paid);
    serviceLine.adjustments = std::move(adjustments);
    return serviceLine;
}

// What the first billed line bills, as the REF*6R of the cases below finds it.
const BilledCode Venipuncture{"36415", ""}, Office{"99213", ""}, Hcpcs{"g0008", ""}, Knee{"20610", ""},
    RightKnee{"20610", "rt"}, LeftKnee{"20610", "LT"};

// The first line's payment (165.00, paid 132.00) matched by its REF*6R to a line that bills
// `billed`, paid as `code` with `modifiers` (SVC01: "Mods", and the older schema's
// `originalModifiers`), with SVC06's `recoded` procedure and modifiers where the payer re-coded it.
StagedServiceLine byReference(const BilledCode& billed, const char* code, const char* modifiers,
                              const char* originalModifiers = "", const char* recoded = "", const char* recodedModifiers = "") {
    StagedServiceLine serviceLine = staged(Line1, "165", "132", {adjustment("CO", "45", "33", ContractAdj)});
    serviceLine.byReference = true;
    serviceLine.referencedCode = &billed;
    serviceLine.procedure = code;
    serviceLine.modifiers = modifiers;
    serviceLine.originalModifiers = originalModifiers;
    serviceLine.billedProcedure = recoded;
    serviceLine.billedModifiers = recodedModifiers;
    return serviceLine;
}

// The texts of the rows below, which are made once for every case.
RowTexts& rowTexts() {
    static RowTexts texts;
    return texts;
}

PaymentRow row(const char* paymentClass, const char* amount, const char* ref1, const char* code1 = nullptr) {
    PaymentRow paymentRow;
    paymentRow.claimFid = ClaimId;
    paymentRow.paymentClass = paymentClass;
    paymentRow.amount = m(amount);
    paymentRow.date = qv::DateValue::fromParts(2023, 3, 1);
    if (ref1 != nullptr) paymentRow.ref1 = rowTexts().keep(ref1);
    if (code1 != nullptr) paymentRow.code1 = rowTexts().keep(code1);
    return paymentRow;
}

// What is on the first billed line before the run, in either schema's form.
struct Before {
    std::vector<PaymentRow> rows;   // the current schema
    void (*columns)(Line&) = nullptr;   // the older schema's columns
};

struct FitCase {
    std::string name;
    Schema schema;
    const char* status;
    const char* claimCharge;   // CLP03
    std::vector<StagedServiceLine> serviceLines;
    Before before;
    std::vector<std::string> reasons;   // each held reason contains its text, in order
    const char* patientCredit = nullptr;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

const auto Primary = [] {
    return std::vector<StagedServiceLine>{
        staged(Line1, "165", "132", {adjustment("CO", "45", "33", ContractAdj)}),
        staged(Line2, "240", "192", {adjustment("CO", "45", "48", ContractAdj)})};
};
const auto Medigap = [] {
    return std::vector<StagedServiceLine>{
        staged(Line1, "165", "33", {adjustment("OA", "23", "132", OtherAdj)}),
        staged(Line2, "240", "48", {adjustment("OA", "23", "192", OtherAdj)})};
};
const std::vector<PaymentRow> MedicareRows = {row(InsurancePmt, "99", "CHK100"), row(ContractAdj, "33", "CHK100", "45")};

std::vector<FitCase> fitCases() {
    const auto onlyFirst = [](std::vector<StagedServiceLine> lines) {
        lines.pop_back();
        return lines;
    };
    const auto withSecond = [](StagedServiceLine first) { return std::vector<StagedServiceLine>{std::move(first), Primary()[1]}; };
    return {
        {"AsBilled", Schema::PaymentsTable, "1", "405", Primary(), {}, {}},
        // A REF*6R against the procedure the remittance says was billed (SVC06, else SVC01): a line
        // of another procedure, or of other modifiers where both name some, holds the claim.
        {"ReferenceAgreesWithTheCode", Schema::PaymentsTable, "1", "405", withSecond(byReference(Office, "99213", "")), {}, {}},
        {"ReferenceOfAnotherProcedure", Schema::PaymentsTable, "1", "405", withSecond(byReference(Venipuncture, "99213", "")), {},
         {"service line 99213 of no date (charge 165.00, paid 132.00): its REF*6R names the billed line 11, which bills "
          "165.00 as 36415, but the remittance pays 99213 (SVC01)"}},
        {"CodeComparedWithoutCase", Schema::PaymentsTable, "1", "405", withSecond(byReference(Hcpcs, "G0008", "")), {}, {}},
        {"ModifiersComparedWithoutCase", Schema::PaymentsTable, "1", "405", withSecond(byReference(RightKnee, "20610", "RT")), {}, {}},
        {"ReferenceOfAnotherModifier", Schema::PaymentsTable, "1", "405", withSecond(byReference(LeftKnee, "20610", "RT")), {},
         {"its REF*6R names the billed line 11, which bills 165.00 as 20610-LT, but the remittance pays 20610-RT (SVC01)"}},
        // The reference tells which line was paid where the remittance names no modifier.
        {"NoModifierNamed", Schema::PaymentsTable, "1", "405", withSecond(byReference(LeftKnee, "20610", "")), {}, {}},
        {"ModifierOfALineBilledWithout", Schema::PaymentsTable, "1", "405", withSecond(byReference(Knee, "20610", "RT")), {}, {}},
        {"RecodedNamesTheBilledLine", Schema::PaymentsTable, "1", "405",
         withSecond(byReference(Venipuncture, "36416", "", "", "36415")), {}, {}},
        {"RecodedNamesAnotherProcedure", Schema::PaymentsTable, "1", "405",
         withSecond(byReference(Venipuncture, "36415", "", "", "93000")), {},
         {"which bills 165.00 as 36415, but the remittance says 93000 was billed (SVC06)"}},
        {"RecodedNamesAnotherModifier", Schema::PaymentsTable, "1", "405",
         withSecond(byReference(LeftKnee, "20610", "LT", "LT", "20610", "RT")), {},
         {"as 20610-LT, but the remittance says 20610-RT was billed (SVC06)"}},
        // The older schema's passes read SVC01's modifiers from "OriginalCompositeProcedureCode".
        {"OlderReferenceOfAnotherModifier", Schema::LineColumns, "1", "405",
         withSecond(byReference(LeftKnee, "20610", "", "RT")), {},
         {"as 20610-LT, but the remittance pays 20610-RT (SVC01)"}},
        {"OlderModifierAgrees", Schema::LineColumns, "1", "405", withSecond(byReference(LeftKnee, "20610", "RT", "LT")), {}, {}},
        {"ClaimChargeOtherThanTheBill", Schema::PaymentsTable, "1", "500", Primary(), {},
         {"the remittance's claim charge (CLP03) 500.00 against the bill's total charge 405.00"}},
        {"OlderClaimChargeOtherThanTheBill", Schema::LineColumns, "1", "500", Primary(), {},
         {"the remittance's claim charge (CLP03) 500.00 against the bill's total charge 405.00"}},
        // A payer that splits the claim charges what the lines it pays do.
        {"SplitClaim", Schema::PaymentsTable, "1", "165", onlyFirst(Primary()), {}, {}},
        {"OlderSplitClaim", Schema::LineColumns, "1", "165", onlyFirst(Primary()), {}, {}},
        {"SplitClaimChargeOtherThanItsLines", Schema::PaymentsTable, "1", "166", onlyFirst(Primary()), {},
         {"the remittance's claim charge (CLP03) 166.00"}},
        {"ServiceLineChargeOtherThanTheBill", Schema::PaymentsTable, "1", "405",
         {staged(Line1, "1650", "132", {adjustment("CO", "45", "1518", ContractAdj)}), Primary()[1]}, {},
         {"the remittance's charge (SVC02) 1650.00 against the bill's 165.00"}},
        {"PaidBeforeByAnotherCheck", Schema::PaymentsTable, "1", "405", Primary(), {MedicareRows},
         {"paid before by check CHK100 of 3/1/2023"}},
        {"OlderPaidBeforeByAnotherCheck", Schema::LineColumns, "1", "405", Primary(),
         {{}, [](Line& line) {
              line.columns().col2 = m("99");
              line.columns().col3 = m("33");
              line.columns().textCol3 = "3/1/2023";
              line.columns().textCol4 = "CHK100";
              line.amountPaid = m("132");
          }},
         {"paid before by check CHK100 of 3/1/2023"}},
        // A secondary payer's payment posted before the primary's: the line would be credited beyond its charge.
        {"CreditedBeyondTheCharge", Schema::PaymentsTable, "1", "405", Primary(), {{row(SecInsPmt, "50", "CHK050")}},
         {"99213 of no date (charge 165.00, paid 132.00): it would credit the billed line with 165.00 on top of "
          "the 50.00 credited before, more than its charge of 165.00"}},
        {"OlderCreditedBeyondTheCharge", Schema::LineColumns, "1", "405", Primary(),
         {{}, [](Line& line) {
              line.columns().col6 = m("50");
              line.columns().textCol9 = "CHK050";
              line.amountPaid = m("50");
          }},
         {"it would credit the billed line with 165.00 on top of the 50.00 credited before, more than its charge of 165.00"}},
        // A later payer restates the payer before it: neither that nor the amount forwarded is a fault.
        {"MedigapRestatesMedicare", Schema::PaymentsTable, "2", "405", Medigap(), {MedicareRows}, {}},
        {"OlderMedigapRestatesMedicare", Schema::LineColumns, "2", "405", Medigap(),
         {{}, [](Line& line) {
              line.columns().col2 = m("99");
              line.columns().col3 = m("33");
              line.columns().textCol4 = "CHK100";
              line.amountPaid = m("132");
          }},
         {}},
        {"MedigapForwardedAmount", Schema::PaymentsTable, "2", "273", {staged(Line1, "33", "33"), Primary()[1]},
         {MedicareRows}, {}},
        {"PrimaryWithTheRestatedAdjustment", Schema::PaymentsTable, "1", "405", Medigap(), {MedicareRows},
         {"paid before by check CHK100"}},
        {"ThirdPayer", Schema::PaymentsTable, "3", "405", Medigap(), {MedicareRows},
         {"a third payer's payment (claim status 3)"}},
        // A zero-pay denial paid nothing: its correction is no repeat, and its write-off is taken back.
        {"CorrectionOfAZeroPayDenial", Schema::PaymentsTable, "1", "405", Primary(),
         {{row(InsurancePmt, "0", "CHK100"), row(ContractAdj, "165", "CHK100", "50")}}, {}},
        {"OlderCorrectionOfAZeroPayDenial", Schema::LineColumns, "1", "405", Primary(),
         {{}, [](Line& line) {
              line.columns().col2 = m("0");
              line.columns().col3 = m("165");
              line.columns().textCol3 = "3/1/2023";
              line.columns().textCol4 = "CHK100";
              line.amountPaid = m("165");
          }},
         {"written off by the denial of check CHK100 of 3/1/2023 (165.00 of adjustments, nothing paid)"}},
        // 25.00 paid at the desk: the payer's 145.00 fits, and the patient is owed 5.00.
        {"DeskPaymentBeyondThePatientsShare", Schema::PaymentsTable, "1", "405",
         {staged(Line1, "165", "120", {adjustment("CO", "45", "25", ContractAdj), adjustment("PR", "3", "20", nullptr)}),
          Primary()[1]},
         {{row(PatientPmt, "25", nullptr)}}, {}, "5.00"},
        {"OlderDeskPaymentBeyondThePatientsShare", Schema::LineColumns, "1", "405",
         {staged(Line1, "165", "120", {adjustment("CO", "45", "25", ContractAdj), adjustment("PR", "3", "20", nullptr)}),
          Primary()[1]},
         {{}, [](Line& line) {
              line.columns().col1 = m("25");
              line.amountPaid = m("25");
          }},
         {}, "5.00"},
    };
}

class ClaimFitCheck : public ::testing::TestWithParam<FitCase> {};

TEST_P(ClaimFitCheck, HoldsWhatDoesNotFitTheBillOrWhatWasPostedBefore) {
    const FitCase& c = GetParam();
    ClaimPayment payment;
    payment.link = 1;
    payment.claimFid = ClaimId;
    payment.statusCode = c.status;
    payment.trace = "CHK200";
    payment.charge = m(c.claimCharge);
    const std::vector<ClaimPayment> payments = {payment};
    std::map<std::int64_t, Claim> claims;
    claims[ClaimId].totalCharge = m("405");
    LinesById lines;
    for (const auto& [id, charge] : {std::pair{Line1, "165"}, std::pair{Line2, "240"}}) {
        Line line;
        line.id = id;
        line.claimId = ClaimId;
        line.charges = m(charge);
        line.amountPaid = m("0");
        lines.append(std::move(line));
    }
    std::unordered_map<std::int64_t, std::vector<PaymentRow>> rows;
    if (!c.before.rows.empty()) rows[Line1] = c.before.rows;
    if (c.before.columns != nullptr) c.before.columns(*lines.find(Line1));
    const std::set<std::int64_t> repeated;

    BilledLineNames names(nullptr);
    const ClaimFit fit = checkClaimFit({c.schema, payments, claims, lines, rows, c.serviceLines, repeated, names});

    std::vector<std::string> reasons;
    if (const auto held = fit.doNotFit.find(ClaimId); held != fit.doNotFit.end()) {
        for (const HeldReason& reason : held->second) {
            EXPECT_FALSE(reason.step.empty()) << reason.text;
            reasons.push_back(reason.text);
        }
    }
    ASSERT_EQ(reasons.size(), c.reasons.size()) << ::testing::PrintToString(reasons);
    for (std::size_t i = 0; i < reasons.size(); ++i) EXPECT_NE(reasons[i].find(c.reasons[i]), std::string::npos) << reasons[i];
    if (c.patientCredit == nullptr) {
        EXPECT_TRUE(fit.patientCredits.empty());
    } else {
        ASSERT_EQ(fit.patientCredits.size(), 1u);
        EXPECT_EQ(fit.patientCredits[0].claimId, ClaimId);
        EXPECT_EQ(fit.patientCredits[0].amount, m(c.patientCredit));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClaimFitCheck, ::testing::ValuesIn(fitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The claims held once the fit check is done: those held before it keep their reasons and
// patients, a claim both steps hold gets the fit's reasons after its own, and a claim only the fit
// holds takes the names the remittance gives it.
TEST(HoldBack, AddsTheClaimsThatDoNotFitToThoseHeldBeforeTheFitCheck) {
    constexpr std::int64_t Unbalanced = 1, OpenElsewhere = 2, Unfit = 3, UnfitUnnamed = 4;
    const HeldReason balance{"the claim does not balance", "ask the payer"};
    const HeldReason charge{"the claim charge differs", "check the bill"};
    HeldClaims beforeFit;
    beforeFit.heldBack[Unbalanced] = {"PCN1", "DOE, JANE", {balance}};
    beforeFit.patientOpen.insert(OpenElsewhere);
    Balances balances;
    balances.namesOf[Unbalanced] = {"PCN1", "DOE, JANE"};
    balances.namesOf[Unfit] = {"PCN3", "ROE, RICHARD"};

    const HeldClaims held =
        holdBack(std::move(beforeFit), {{Unbalanced, {charge}}, {Unfit, {charge}}, {UnfitUnnamed, {charge}}}, balances);

    for (std::int64_t claim : {Unbalanced, OpenElsewhere, Unfit, UnfitUnnamed}) EXPECT_TRUE(held.contains(claim)) << claim;
    EXPECT_FALSE(held.contains(5));
    EXPECT_EQ(held.patientOpen, std::set<std::int64_t>{OpenElsewhere});
    ASSERT_EQ(held.heldBack.size(), 3u);
    const HeldBackClaim& both = held.heldBack.at(Unbalanced);
    EXPECT_EQ(both.patientControlNumber, "PCN1");
    EXPECT_EQ(both.reasons, (std::vector<HeldReason>{balance, charge}));
    const HeldBackClaim& unfit = held.heldBack.at(Unfit);
    EXPECT_EQ(unfit.patientControlNumber, "PCN3");
    EXPECT_EQ(unfit.patientName, "ROE, RICHARD");
    EXPECT_EQ(unfit.reasons, std::vector<HeldReason>{charge});
    EXPECT_EQ(held.heldBack.at(UnfitUnnamed).patientControlNumber, "");
}

}  // namespace
