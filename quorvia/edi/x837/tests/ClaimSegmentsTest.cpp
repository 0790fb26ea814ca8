// The segments of a claim as written: what a sent segment must hold and what
// a loop must have, each finding naming the party or line, the element and where it is entered.
#include "quorvia/edi/x837/ClaimSegments.h"

#include <gtest/gtest.h>

namespace {

// Runs CheckClaimSegments over two small claim files held in memory, one professional and one
// institutional, and compares the findings word for word. A case takes one of the files, changes
// one spot with replaced(), puts the ISA header in front and lists the findings expected, in
// order. The tests after the table cover the optional arguments, which are whether a diagnosis is
// asked for and which library people were sent, and a file with other separators. These endings
// are part of the expected wording, so a change to the checker's text has to be made here too.
const char* const Library = "; enter it in Libraries, Physician/Facility Library";
const char* const NewCharges = "; enter it on New Charges";
const char* const PatientPage = "; enter it on the Patient/Insured Info page";

// A finding as the check words it: what is wrong, then where it is entered.
std::string finding(const char* what, const char* where) { return std::string(what) + where; }

// ISA is a fixed-width segment: with its terminator it takes 106 bytes, the component separator
// standing at index 104 and the terminator at 105. The blanks are padding that must not be
// trimmed, or those positions move.
const std::string Isa =
    "ISA*00*          *00*          *ZZ*SUB1           *ZZ*RECV1          *240315*0905*U*00401*000000042*1*T*:~";

// The subscriber is the patient here (SBR02 is 18), so there is no patient loop. Cases add and
// remove segments without adjusting the count in SE, which takes no part in these findings.
const std::string Professional =
    "GS*HC*S*R*20240315*0905*1*X*004010X098A1~ST*837*0001~BHT*0019*00*1*20240315*0905*CH~NM1*41*2*ACME*****46*S1~"
    "HL*1**20*1~NM1*85*2*CLINIC*****XX*1234567893~N3*1 MAIN ST~N4*TOWN*OH*43210~"
    "HL*2*1*22*0~SBR*P*18*******CI~NM1*IL*1*LEE*KIM****MI*W1~DMG*D8*19800203*F~NM1*PR*2*ACME HEALTH*****PI*ACME9~"
    "CLM*10-1*50***11::1*Y*A*Y*Y~HI*BK:7242~NM1*82*1*ROE*ANN****XX*1245319599~"
    "LX*1~SV1*HC:97110*50*UN*1***1~DTP*472*D8*20240301~SE*20*0001~GE*1*1~IEA*1*000000042~";

// The billing provider has no address and the line no DTP*472, yet the unchanged file is expected
// to give no finding, so neither is demanded of an institutional claim.
const std::string Institutional =
    "GS*HC*S*R*20240315*0905*1*X*004010X096A1~ST*837*0001~BHT*0019*00*1*20240315*0905*CH~NM1*41*2*ACME*****46*S1~"
    "HL*1**20*1~NM1*85*2*HOSPITAL*****XX*1234567893~"
    "HL*2*1*22*0~SBR*P*18*******MA~NM1*IL*1*LEE*KIM****MI*W1~DMG*D8*19800203*F~NM1*PR*2*MEDICARE A*****PI*00450~"
    "CLM*10-1*50***13:A:1**A*Y*Y~DTP*434*RD8*20240301-20240301~HI*BK:7242~"
    "LX*1~SV2*0450*HC:99283*50*UN*1~SE*14*0001~GE*1*1~IEA*1*000000042~";

// Changes the first occurrence only, so the text to find must be long enough to hit the right
// segment. It throws when the text is absent; otherwise a case that no longer fits the fixture
// would quietly test the unchanged file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("the fixture has no " + from);
    return text.replace(at, from.size(), to);
}

struct SegmentCase {
    const char* name;
    bool institutional;
    const char* from;   // "" for the file as it stands
    const char* to;
    // Compared as a vector, so order and number count as well as wording.
    std::vector<std::string> findings;
};

class ClaimSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ClaimSegments, FindWhatTheGuideRequires) {
    const SegmentCase& c = GetParam();
    // Guards the header against an edit that changes its width, which would move the separators
    // the checker depends on.
    ASSERT_EQ(Isa.size(), 106u);
    const std::string& base = c.institutional ? Institutional : Professional;
    // An empty "from" must bypass replaced(), because an empty string is found at position 0 and
    // nothing would be reported as absent.
    const std::string file = Isa + (*c.from ? replaced(base, c.from, c.to) : base);
    EXPECT_EQ(CheckClaimSegments(file, c.institutional), c.findings);
}

// Elements cut off at the end of a segment count as empty: "NM1*82*1~" gives findings for NM103,
// NM104 and NM109. "KIM, DAVID" stands whole in NM103 and is not split at the comma, so the first
// name is still reported. Some replacements add a segment by repeating the text they look for, as
// the PAT after SBR does.
INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimSegments,
    ::testing::Values(
        SegmentCase{"complete_professional", false, "", "", {}},
        SegmentCase{"complete_institutional", true, "", "", {}},
        SegmentCase{"rendering_provider_without_name_and_npi", false, "NM1*82*1*ROE*ANN****XX*1245319599~", "NM1*82*1~",
                    {finding("Rendering Provider: the last or organization name is empty (NM103)", Library),
                     finding("Rendering Provider: the first name is empty (NM104)", Library),
                     finding("Rendering Provider: the identifier (NPI or ID) is empty (NM109)", Library)}},
        // A person goes by first and last name; an organisation has no first name.
        SegmentCase{"ordering_provider_without_first_name", false, "DTP*472*D8*20240301~",
                    "DTP*472*D8*20240301~NM1*DK*1*KIM, DAVID~",
                    {finding("Service line 1, Ordering Provider \"KIM, DAVID\": the first name is empty (NM104)", Library)}},
        SegmentCase{"subscriber_without_first_name", false, "NM1*IL*1*LEE*KIM*", "NM1*IL*1*LEE**",
                    {finding("Subscriber \"LEE\": the first name is empty (NM104)", PatientPage)}},
        SegmentCase{"no_diagnosis", false, "HI*BK:7242~", "", {finding("Claim: no diagnosis code (HI)", NewCharges)}},
        SegmentCase{"line_without_date", false, "DTP*472*D8*20240301~", "",
                    {finding("Service line 1: no service date (DTP*472)", NewCharges)}},
        SegmentCase{"line_without_procedure_code", false, "SV1*HC:97110*", "SV1*HC:*",
                    {finding("Service line 1: the procedure code is empty (SV101-2)", NewCharges)}},
        SegmentCase{"subscriber_without_birth_date_or_id", false, "MI*W1~DMG*D8*19800203*F~", "~DMG*D8**F~",
                    {finding("Subscriber: the identifier (NPI or ID) is empty (NM109)", PatientPage),
                     finding("Subscriber: the birth date is empty (DMG02)", PatientPage)}},
        SegmentCase{"billing_address_without_zip", false, "N4*TOWN*OH*43210~", "N4*TOWN*OH~",
                    {finding("Billing Provider: the ZIP code is empty (N403)", Library)}},
        SegmentCase{"no_payer", false, "NM1*PR*2*ACME HEALTH*****PI*ACME9~", "",
                    {finding("Subscriber: no payer (NM1*PR)", "; enter it on the Payers/Other Info page")}},
        SegmentCase{"institutional_without_type_of_bill_and_revenue_code", true, "CLM*10-1*50***13:A:1",
                    "CLM*10-1*50***:A:1",
                    {finding("Claim: the place of service or type of bill is empty (CLM05-1)", NewCharges)}},
        SegmentCase{"institutional_line_without_revenue_code", true, "SV2*0450*", "SV2**",
                    {finding("Service line 1: the revenue code is empty (SV201)", NewCharges)}},
        // The subscriber's PAT carries the patient's weight and has no relationship; the patient's needs one.
        SegmentCase{"subscriber_with_weight", false, "SBR*P*18*******CI~", "SBR*P*18*******CI~PAT*******01*172~", {}},
        SegmentCase{"patient_without_relationship", false, "CLM*10-1", "HL*3*2*23*0~PAT~NM1*QC*1*LEE*ANN~CLM*10-1",
                    {finding("Patient: the relationship to the subscriber is empty (PAT01)", PatientPage)}},
        SegmentCase{"the_submitter_is_no_claims_concern", false, "NM1*41*2*ACME*****46*S1~", "NM1*41*2~", {}}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

// The third argument says whether the receiver takes a diagnosis. The table's "no_diagnosis" case
// leaves it out and still expects the finding, so the default is to ask.
TEST(ClaimSegmentsWithoutDiagnosis, AReceiverThatTakesNoDiagnosisIsNotAskedForOne) {
    const std::string file = Isa + replaced(Professional, "HI*BK:7242~", "");
    EXPECT_EQ(CheckClaimSegments(file, false, false), std::vector<std::string>{});
    EXPECT_EQ(CheckClaimSegments(file, false, true),
              std::vector<std::string>{finding("Claim: no diagnosis code (HI)", NewCharges)});
}

// A library person the writer sent is named as the office stored the name, with the entry to correct.
TEST(ClaimSegmentsPeople, APersonWithoutFirstNameIsNamedAsStoredWithTheEntry) {
    // Moves the whole name into NM103 and leaves NM104 empty.
    const std::string file = Isa + replaced(Professional, "NM1*82*1*ROE*ANN*", "NM1*82*1*ANN ROE**");
    // The DK entry comes first and spells the name just as the file does, yet the entry for 82
    // must be used. So the qualifier decides between them, and the different letter case of "Ann
    // Roe" does not prevent the match.
    const std::vector<SentPerson> people{
        {"DK", "ANN ROE", "Ann Roe", "Libraries, Physician/Facility Library, entry \"Dr Roe (ordering)\""},
        {"82", "Ann Roe", "Ann Roe", "Libraries, Physician/Facility Library, entry \"Dr Roe\""}};
    // The person's own entry takes the place of the general library hint at the end of the
    // finding.
    EXPECT_EQ(CheckClaimSegments(file, false, true, people),
              std::vector<std::string>{"Rendering Provider \"Ann Roe\": the first name is empty (NM104); enter it in "
                                       "Libraries, Physician/Facility Library, entry \"Dr Roe\""});
    // A first name stored but not sent (no letter of it is sent) is shown with the last name.
    const std::vector<SentPerson> dotted{{"82", "Ann Roe", "Ann Roe, .", "Libraries, Physician/Facility Library, entry \"Dr Roe\""}};
    EXPECT_EQ(CheckClaimSegments(file, false, true, dotted),
              std::vector<std::string>{"Rendering Provider \"Ann Roe, .\" (last, first name): the first name is empty "
                                       "(NM104); enter it in Libraries, Physician/Facility Library, entry \"Dr Roe\""});
}

TEST(ClaimSegmentsSeparators, TheFilesOwnSeparatorsAndLineBreaksAreRead) {
    std::string file = Isa + Professional;
    // This changes the terminator of ISA as well, which is where a reader learns it.
    for (char& c : file)
        if (c == '~') c = '\x1C';
    // ISA16 declares the component separator, so the composites below have to change from ':' to
    // '>' with it.
    file[104] = '>';
    file = replaced(file, "HC:97110", "HC>97110");
    file = replaced(file, "11::1", "11>>1");
    // Leaves the diagnosis qualifier without a code, the one fault in the file. A single finding
    // therefore shows that the new separators were understood everywhere else too.
    file = replaced(file, "BK:7242", "BK>");
    std::string lines;
    for (char c : file) {
        lines += c;
        // The line break follows the terminator, so ISA keeps its 106 bytes and the next segment
        // id is preceded by CR LF, which must not be taken as part of it.
        if (c == '\x1C') lines += "\r\n";
    }
    EXPECT_EQ(CheckClaimSegments(lines, false),
              std::vector<std::string>{finding("Claim: the first diagnosis code is empty (HI01-2)", NewCharges)});
}

}  // namespace
