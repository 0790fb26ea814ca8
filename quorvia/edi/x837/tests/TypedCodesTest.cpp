// What an office types into the libraries and pages reaches the claim file only as a code the
// guide's list holds: the claim check names the claim, where the value was typed, the value and
// the element; a run that writes the file stops on it. And what an institutional claim sends is
// what was typed: its diagnoses without the decimal point, the Part A payer's filing indicator,
// the admission hour.
#include "quorvia/edi/x837/tests/helpers/GuideChecker.h"
#include "PracticeFixture.h"

#include "quorvia/edi/x837/GuideCodes.h"
#include "quorvia/edi/x837/X837Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One typed value and what the claim check should say of it. The where text decides the kind of
// case: filled, exactly one finding must name it with value and element; empty, the check must
// find nothing, and value and element are not looked at.
struct TypedCase {
    const char* name;
    const char* format;
    long claim;
    // May hold several statements parted by semicolons, since some values count only after another
    // row is changed too, as when claim 11 must first be billed to a second payer.
    const char* change;   // SQL that types the value
    const char* where;    // where the finding says the value was typed; "" when the value is allowed
    const char* value;
    // Written as the finding writes it, with a dash before a component number, such as CLM05-1.
    const char* element;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures;
// without it the struct would show as raw bytes. It has to stay in the namespace of TypedCase.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedCodes : public practice::PracticeTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    // Types the value, then asks the writer about one claim without writing a file. The SQL runs
    // before X837Data is built, so nothing read by the data object or the writer can predate the
    // change.
    std::vector<std::string> check(const TypedCase& c) {
        db.execute(c.change);
        X837Data data(db);
        CExport837 writer(data, {}, "0");
        writer.SetExportFormat(c.format);
        writer.ApplyFormatSettings();
        writer.SelectReceiver(1);
        return writer.CheckClaim(c.claim);
    }
};

TEST_P(TypedCodes, GoOutOnlyWhenTheGuidesListHoldsThem) {
    const TypedCase& c = GetParam();
    const std::vector<std::string> problems = check(c);
    if (*c.where == '\0') {
        // Comparing with an empty list rather than asking for empty() makes a failure print the
        // unexpected findings.
        EXPECT_EQ(problems, std::vector<std::string>{});
        return;
    }
    // The count is asserted, not expected, because problems[0] is read next. It also means the
    // practice data must give these claims no finding of their own: a second one, from whatever
    // cause, fails the case.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    const std::string& text = problems[0];
    EXPECT_TRUE(text.starts_with("The claim dated ")) << text;
    // Pins place and value together: in the PlaceOfService case the text naming the "Place" must
    // be followed directly by the value 88. How the finding goes on after "which is not" is left
    // open.
    EXPECT_NE(text.find(std::string(c.where) + " is \"" + c.value + "\", which is not "), std::string::npos) << text;
    // The blank and bracket after the element stop a shorter name from matching a longer one:
    // CTP05 would not be found in a finding about CTP05-1.
    EXPECT_NE(text.find(std::string(" the 4010A1 guide allows in ") + c.element + " ("), std::string::npos) << text;
}

// Several cases come in pairs that differ in one respect: CI and SP in the same payer field, MA
// and the contract type 01 on a professional and on an institutional claim. Where a field packs
// parts with stars, the finding names the bad part alone: '01*99' reports 99, while 'ZZ*BM' and
// 'OZ*XX' report the report type and the transmission code in turn. The last argument names each
// test after its case, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LibraryFields, TypedCodes,
    ::testing::Values(
        // The Payer Library's type of the other payer (claim 12: Medicare, then the Medigap plan).
        TypedCase{"InsuranceTypeCI", "ANSI 837", 12, R"(UPDATE "Payer Table" SET "PayerRecCode" = 'CI' WHERE "PayerKey" = 3)",
                  "the \"Ins. Type Code:\" of the Payer Library entry \"Buckeye Medigap Plan F\"", "CI", "SBR05"},
        TypedCase{"InsuranceTypeSP", "ANSI 837", 12, R"(UPDATE "Payer Table" SET "PayerRecCode" = 'SP' WHERE "PayerKey" = 3)",
                  "", "", ""},
        // Not used on institutional claims: whatever the type, none is sent.
        TypedCase{"InsuranceTypeInstitutional", "ANSI 837 Institutional", 22,
                  R"(UPDATE "Payer Table" SET "PayerRecCode" = 'CI' WHERE "PayerKey" = 3)", "", "", ""},
        // Medicare billed second (claim 11 to Medicare after the PPO) needs the reason it pays second.
        TypedCase{"MedicareSecondaryMB", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "SecondaryPayerFKey" = 1, "PatientRel" = 1 WHERE "PatientID" = 2;
                     UPDATE "Claim Form Table" SET "bBillSecondary" = 1 WHERE "ClaimID" = 11)",
                  "the \"Ins. Type Code:\" of the Payer Library entry \"Medicare Part B\"", "MB", "SBR05"},
        TypedCase{"MedicareSecondary12", "ANSI 837", 11,
                  R"(UPDATE "Payer Table" SET "PayerRecCode" = '12', "PayerName" = 'MEDICARE PART B' WHERE "PayerKey" = 1;
                     UPDATE "Patient Table" SET "SecondaryPayerFKey" = 1 WHERE "PatientID" = 2;
                     UPDATE "Claim Form Table" SET "bBillSecondary" = 1 WHERE "ClaimID" = 11)",
                  "", "", ""},
        // The patient's claim filing indicator: Medicare Part A bills institutional claims only.
        TypedCase{"FilingIndicatorTyped", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "PriClaimFilingInd" = 'ABCDE' WHERE "PatientID" = 2)",
                  "the patient's \"Primary Claim Filing Ind:\" (Payers/Other Info)", "ABCDE", "SBR09"},
        TypedCase{"FilingIndicatorPartAProfessional", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "PriClaimFilingInd" = 'MA' WHERE "PatientID" = 2)",
                  "the patient's \"Primary Claim Filing Ind:\" (Payers/Other Info)", "MA", "SBR09"},
        TypedCase{"FilingIndicatorPartAInstitutional", "ANSI 837 Institutional", 21,
                  R"(UPDATE "Patient Table" SET "PriClaimFilingInd" = 'MA' WHERE "PatientID" = 2)", "", "", ""},
        TypedCase{"OtherPayersFilingIndicator", "ANSI 837", 12,
                  R"(UPDATE "Patient Table" SET "SecClaimFilingInd" = 'XX' WHERE "PatientID" = 3)",
                  "the patient's \"Sec. Claim Filing Ind:\" (Payers/Other Info)", "XX", "SBR09"},
        TypedCase{"ResponsibilitySequence", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "DestPayerSeq" = 'Q' WHERE "PatientID" = 2)",
                  "the patient's \"Responsibility Sequence:\" of the primary payer (Payers/Other Info)", "Q", "SBR01"},
        TypedCase{"PlaceOfService", "ANSI 837", 11,
                  R"(UPDATE "Billing Item Table" SET "Place" = '88' WHERE "BillingItemID" = 110)",
                  "the \"Place\" of the line of 03/05/2024 (98941) (New Charges)", "88", "CLM05-1"},
        TypedCase{"SpecialProgram", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "SpecialProgramInd" = '04' WHERE "PatientID" = 2)",
                  "the patient's \"Special Program Indicator:\" (Payers/Other Info, Indicators)", "04", "CLM12"},
        TypedCase{"ProviderAgreement", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "ProviderAgreementCode" = 'Y' WHERE "PatientID" = 2)",
                  "the patient's \"Provider Agreement Code:\" (Payers/Other Info, Indicators)", "Y", "CLM16"},
        TypedCase{"SignatureSource", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "PatientSigSource" = 'A' WHERE "PatientID" = 2)",
                  "the patient's signature source (Patient/Insured Info)", "A", "CLM10"},
        TypedCase{"DelayReason", "ANSI 837", 11,
                  R"(UPDATE "Claim Form Table" SET "ClaimDelayCode" = '12' WHERE "ClaimID" = 11)",
                  "the claim's \"Claim Delay Code\" (New Charges)", "12", "CLM20"},
        TypedCase{"OtherDateQualifier", "ANSI 837", 11,
                  R"(UPDATE "Claim Form Table" SET "dtmOtherClaimDate" = '2024-03-01', "OtherDateQualifier" = '999'
                     WHERE "ClaimID" = 11)",
                  "the qualifier of the claim's other date (New Charges, \"Other Dates and Qualifiers:\")", "999", "DTP01"},
        TypedCase{"ProviderEntity", "ANSI 837", 10,
                  R"(UPDATE "Physician Library Table" SET "PhyEntityType" = '3' WHERE "PhyRecID" = 2)",
                  "the \"Entity:\" of the Physician/Facility Library entry \"Doe\"", "3", "NM102"},
        TypedCase{"ProviderIdType", "ANSI 837", 10,
                  R"(UPDATE "Physician Library Table" SET "PhyNPI" = NULL, "PhyPrimaryCodeType" = 'EI' WHERE "PhyRecID" = 2)",
                  "the \"Tax ID type:\" of the Physician/Facility Library entry \"Doe\"", "EI", "NM108"},
        TypedCase{"ProviderReference", "ANSI 837", 11,
                  R"(UPDATE "Physician ID Table" SET "PhyIDCodeType" = 'Q9' WHERE "PhyRecFID" = 2)",
                  "an ID type of the additional ID numbers of the Physician/Facility Library entry \"Doe\"", "Q9",
                  "REF01"},
        TypedCase{"ChiropracticCondition", "ANSI 837", 11,
                  R"(UPDATE "Chiropractic Table" SET "ChiroNatureOfCondition" = 'B' WHERE "ChiroClaimFID" = 11)",
                  "the nature of the condition (Chiropractic)", "B", "CR208"},
        TypedCase{"AmbulanceTransport", "ANSI 837", 13,
                  R"(INSERT INTO "Ambulance Table" ("AmbClaimFID", "AmbTransCode", "AmbTransReasonCode", "AmbCondInd")
                     VALUES (13, 'Z', 'A', '01'))",
                  "the ambulance transport code (Ambulance)", "Z", "CR103"},
        TypedCase{"AmbulanceCondition", "ANSI 837", 13,
                  R"(INSERT INTO "Ambulance Table" ("AmbClaimFID", "AmbTransCode", "AmbTransReasonCode", "AmbCondInd")
                     VALUES (13, 'I', 'A', '01*99'))",
                  "a condition code (Ambulance)", "99", "CRC03"},
        TypedCase{"BillFrequency", "ANSI 837 Institutional", 21,
                  R"(UPDATE "UB92 Table" SET "UB92TypeOfBill" = '13Q' WHERE "UB92ClaimFID" = 21)",
                  "the third digit of the type of bill (UB-92 Information)", "Q", "CLM05-3"},
        TypedCase{"PaperworkReport", "ANSI 837", 11,
                  R"(UPDATE "Claim Form Table" SET "PaperWorkInd" = 'ZZ*BM' WHERE "ClaimID" = 11)",
                  "the claim's paperwork report type (New Charges, \"Paperwork Indicator and Ctrl Num:\")", "ZZ", "PWK01"},
        TypedCase{"PaperworkTransmission", "ANSI 837", 11,
                  R"(UPDATE "Claim Form Table" SET "PaperWorkInd" = 'OZ*XX' WHERE "ClaimID" = 11)",
                  "the claim's paperwork transmission code (New Charges, \"Paperwork Indicator and Ctrl Num:\")", "XX",
                  "PWK02"},
        TypedCase{"ContractTypeProfessional", "ANSI 837", 11,
                  R"(UPDATE "Patient Table" SET "CN1Segment" = '01*100' WHERE "PatientID" = 2)",
                  "the contract type of the patient's \"Contract Information (CN1 Segment):\" (Payers/Other Info, Indicators)",
                  "01", "CN101"},
        TypedCase{"ContractTypeInstitutional", "ANSI 837 Institutional", 21,
                  R"(UPDATE "Patient Table" SET "CN1Segment" = '01*100' WHERE "PatientID" = 2)", "", "", ""},
        TypedCase{"DrugUnit", "ANSI 837", 10,
                  R"(UPDATE "Billing Item Table" SET "EPSDT" = 'XY' WHERE "BillingItemID" = 101)",
                  "the unit (\"EPSDT\") of the drug line of 03/01/2024 (N4:49281-0421-50) (New Charges)", "XY", "CTP05-1"},
        TypedCase{"AdjustmentGroup", "ANSI 837", 10,
                  R"(UPDATE "Claim Form Table" SET "ClaimAdjustment" = 'XX*45*10' WHERE "ClaimID" = 10)",
                  "the group of the claim's \"Claim Adjustments\" (New Charges)", "XX", "CAS01"},
        TypedCase{"InstitutionalQuantity", "ANSI 837 Institutional", 21,
                  R"(UPDATE "UB92 Table" SET "UB92QtyQualifier" = 'ZZ', "UB92QtyQuantity" = 2 WHERE "UB92ClaimFID" = 21)",
                  "the quantity qualifier (UB-92 Information)", "ZZ", "QTY01"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

class TypedFile : public practice::PracticeTest {};

// The file itself is never written with such a code: a run that writes it stops, naming the claim.
TEST_F(TypedFile, AWriterRunStopsOnATypedCodeTheGuideDoesNotAllow) {
    // The change of the InsuranceTypeCI case, taken this time through the route that writes.
    db.execute(R"(UPDATE "Payer Table" SET "PayerRecCode" = 'CI' WHERE "PayerKey" = 3)");
    try {
        write("ANSI 837", {{12, "000141234567891A"}});
        // Reached only when write returns. Another exception type is not caught below and fails
        // the test as well, so the run has to stop with X837CodeError itself.
        FAIL() << "written with SBR05 CI";
    } catch (const X837CodeError& error) {
        EXPECT_NE(std::string(error.what()).find("The claim dated "), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("is \"CI\""), std::string::npos) << error.what();
    }
}

struct TimeCase {
    const char* typed;
    const char* hhmm;   // "" for no time of day
};

class AdmissionHours : public ::testing::TestWithParam<TimeCase> {};

TEST_P(AdmissionHours, AreTheHourTyped) {
    // A text that is no time gives an empty optional, turned into "" here so that both kinds of
    // case share one comparison.
    EXPECT_EQ(x837::admissionTime(GetParam().typed).value_or(""), GetParam().hhmm);
}

// One or two digits are an hour, three or four an hour and minutes: "830" splits into 8 and 30 and
// is padded to 0830. Blanks around the text are dropped, but hour 24, minute 75, words, five
// digits and a colon with no hour give no time.
INSTANTIATE_TEST_SUITE_P(Typed, AdmissionHours,
                         ::testing::Values(TimeCase{"08", "0800"}, TimeCase{"8", "0800"}, TimeCase{"23", "2300"},
                                           TimeCase{"0830", "0830"}, TimeCase{"830", "0830"}, TimeCase{"8:30", "0830"},
                                           TimeCase{" 14 ", "1400"}, TimeCase{"24", ""}, TimeCase{"0875", ""},
                                           TimeCase{"8 am", ""}, TimeCase{"12345", ""}, TimeCase{":30", ""}));

// A hospital's outpatient claim to the payer entered as Medicare Part A, admitted at eight.
TEST_F(TypedFile, AnInstitutionalClaimSendsWhatWasTyped) {
    db.execute(R"(UPDATE "Payer Table" SET "PayerName" = 'MEDICARE PART A', "PayerRecCode" = 'MA' WHERE "PayerKey" = 1)");
    db.execute(R"(UPDATE "Claim Form Table" SET "Diagnosis1" = 'R07.9', "Diagnosis3" = 'V89.2XXA' WHERE "ClaimID" = 22)");
    db.execute(R"(UPDATE "UB92 Table" SET "UB92AdmissionDate" = '2024-03-13', "UB92AdmissionHour" = '08'
                  WHERE "UB92ClaimFID" = 22)");
    const std::string bytes = write("ANSI 837 Institutional", {{22, "000141234567891A"}});
    // Both points are gone, R07.9 as R079 and V89.2XXA as V892XXA, and the empty second element
    // keeps the other diagnosis in HI03. The terminators on both sides make the match the whole
    // segment, so an extra element would fail it.
    EXPECT_NE(bytes.find("~HI*BK:R079**BN:V892XXA~"), std::string::npos) << bytes;
    // Six empty elements, SBR03 to SBR08, stand between 18 and MA, which puts MA in SBR09.
    EXPECT_NE(bytes.find("~SBR*P*18*******MA~"), std::string::npos) << bytes;
    // The date 2024-03-13 and the hour 08 join to 202403130800, with DT for a date and time.
    EXPECT_NE(bytes.find("~DTP*435*DT*202403130800~"), std::string::npos) << bytes;
    // Passes the whole file through the checker by the institutional rules, which also catches
    // damage the three searches would not see.
    EXPECT_EQ(guide::check(bytes, true), std::vector<std::string>{});

    // A professional claim cannot go to Part A: the check says where the code was typed.
    X837Data data(db);
    // Built after the file was written and on a fresh X837Data; the payer changes above still
    // stand, and this time the professional format meets them.
    CExport837 writer(data, {}, "0");
    writer.SetExportFormat("ANSI 837");
    writer.ApplyFormatSettings();
    writer.SelectReceiver(1);
    const std::vector<std::string> problems = writer.CheckClaim(13);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // The code came from the payer entry, so the finding names the Payer Library field; in the
    // FilingIndicatorPartAProfessional case the same MA is traced to the patient's field.
    EXPECT_NE(problems[0].find("the \"Ins. Type Code:\" of the Payer Library entry \"MEDICARE PART A\" is \"MA\""),
              std::string::npos)
        << problems[0];
}

TEST(GuideCodeLists, NameTheirCodesInOrder) {
    // Fixes contents and order, as listed() joins the codes with a comma and a blank; adding or
    // dropping a code in the list needs the same change here.
    EXPECT_EQ(guidecodes::InsuranceType.listed(), "AP, C1, CP, GP, HM, IP, LD, LT, MB, MC, MI, MP, OT, PP, SP");
    EXPECT_TRUE(guidecodes::PayerType.allows("MA"));
    // MA is a payer type yet no insurance type, so a value has to be checked against the list of
    // the element it fills, not against the one it was chosen from.
    EXPECT_FALSE(guidecodes::InsuranceType.allows("MA"));
    EXPECT_FALSE(guidecodes::InsuranceType.allows("CI"));
    EXPECT_TRUE(guidecodes::ClaimFilingInstitutional.allows("MA"));
    EXPECT_FALSE(guidecodes::ClaimFilingProfessional.allows("MA"));
    // An empty text is no member, so allows() alone cannot tell a field left blank from a wrong
    // code.
    EXPECT_FALSE(guidecodes::PlaceOfService.allows(""));
    EXPECT_EQ(guidecodes::ClaimFrequency.listed(), "1, 6, 7, 8");
    // The claim page offers the other dates' qualifiers the writer has no field of its own for.
    EXPECT_TRUE(guidecodes::ClaimDateQualifier.allows("296"));
    EXPECT_TRUE(guidecodes::ClaimDateQualifier.allows("439"));
    EXPECT_TRUE(guidecodes::OtherDateQualifier.allows("296"));
    // 439 is in the wider list of claim dates but is not one of the other dates' qualifiers.
    EXPECT_FALSE(guidecodes::OtherDateQualifier.allows("439"));
}

}  // namespace
