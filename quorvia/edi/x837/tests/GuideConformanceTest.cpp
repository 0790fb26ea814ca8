// What makes a claim file one a payer's translator accepts: the X12 character set, one note a
// claim and a line, the guide's layouts, line adjudication that adds up, the other payer's own
// member ID, billing provider identifiers per payer, and the checks that keep a file that cannot
// be right from being written.
#include "quorvia/edi/x837/tests/helpers/GuideChecker.h"
#include "PracticeFixture.h"

#include "platform/types/Currency.h"
#include "quorvia/edi/x837/X837Text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using practice::InstitutionalClaims;
using practice::ProfessionalClaims;

struct TextCase {
    const char* input;   // Windows-1252 bytes
    const char* expected;
};

class X12CharacterSet : public ::testing::TestWithParam<TextCase> {};

TEST_P(X12CharacterSet, KeepsPlainLettersAndDropsTheRest) {
    EXPECT_EQ(x837::x12Characters(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cp1252, X12CharacterSet,
    ::testing::Values(TextCase{"Ren\xE9" "e", "Renee"}, TextCase{"Pe\xF1" "a", "Pena"}, TextCase{"Zo\xEB", "Zoe"},
                      TextCase{"NOV\xC1K TOM\xC1\x8A", "NOVAK TOMAS"}, TextCase{"\xC6sop Stra\xDF" "e", "AEsop Strasse"},
                      TextCase{"\x8C" "uvre \xD8" "ster", "OEuvre Oster"},
                      TextCase{"O\x92" "Brien \x93Jr\x94 \x96 Ann\xA0Lee", "O'Brien \"Jr\" - Ann Lee"},
                      TextCase{"a^b`c\x01" "d\x7F" "e\xA9" "f\xB0", "abcdef"},
                      TextCase{"Smith & Sons #4 (A/B) 50% @ [x]_{y}|<z>$=?!", "Smith & Sons #4 (A/B) 50% @ [x]_{y}|<z>$=?!"}));

class DrugCodes : public ::testing::TestWithParam<TextCase> {};

TEST_P(DrugCodes, BecomeElevenDigits) {
    EXPECT_EQ(x837::ndc11(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, DrugCodes,
                         ::testing::Values(TextCase{"49281-0421-50", "49281042150"}, TextCase{"0002-7510-01", "00002751001"},
                                           TextCase{"12345-678-9", "12345067809"}, TextCase{"49281 0421 50", "49281042150"},
                                           TextCase{"49281042150", "49281042150"}, TextCase{"4928-421-5", "04928042105"},
                                           TextCase{"123456-1-1", "123456-1-1"}, TextCase{"J1100", "J1100"}));

// A line of the other payer's adjudication, by its columns: whole dollars are stored as money
// is, texts as they stand, an empty text as null.
X837Row lineRow(const std::map<std::string, std::string>& values) {
    auto columns = std::make_shared<X837Row::Columns>();
    std::vector<X837Row::Cell> cells;
    for (const auto& [name, value] : values) {
        (*columns)[name] = cells.size();
        X837Row::Cell cell;
        cell.null = value.empty();
        cell.text = value;
        const bool money = name == "Charges" || name.starts_with("CurrencyCol") || name == "CoPayAmountDue" ||
                           (name.starts_with("Primary") && name != "PrimaryOtherPRReason");
        if (money && !value.empty()) {
            cell.integer = true;
            cell.number = std::stoll(value) * 10000;
        }
        cells.push_back(cell);
    }
    return X837Row(columns, std::move(cells));
}

struct AdjudicationCase {
    const char* charge;
    const char* paid;
    const char* contract;
    const char* other;
    const char* otherReason;
    const char* patientShare;
    const char* party;
    const char* expected;   // group reason amount, ...
};

class LineAdjudication : public ::testing::TestWithParam<AdjudicationCase> {};

TEST_P(LineAdjudication, ReportsWhatThePayerLeftOfTheCharge) {
    const AdjudicationCase& c = GetParam();
    const X837Row line = lineRow({{"Charges", c.charge}, {"CurrencyCol2", c.paid}, {"CurrencyCol3", c.contract},
                                  {"CurrencyCol4", c.other}, {"TextCol7", c.otherReason}, {"CoPayAmountDue", c.patientShare},
                                  {"ResponsibleParty", c.party}, {"CurrencyCol1", "0"}});
    std::string got;
    for (const auto& a : CExport837::LineAdjustments(line))
        got += (got.empty() ? "" : ", ") + a.group + " " + a.reason + " " + x837::money(a.amount);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineAdjudication,
    ::testing::Values(
        // The usual secondary claim: what is left is exactly the patient's share.
        AdjudicationCase{"125", "80", "20", "0", "", "25", "2", "CO 45 20, PR 3 25"},
        AdjudicationCase{"100", "60", "20", "0", "", "10", "2", "CO 45 20, OA 2 10, PR 3 10"},
        AdjudicationCase{"100", "60", "20", "0", "", "30", "2", "CO 45 20, PR 3 20"},
        AdjudicationCase{"100", "60", "20", "0", "", "0", "", "CO 45 20, OA 2 20"},
        AdjudicationCase{"100", "60", "10", "5", "", "0", "3", "CO 45 10, OA 1 5, PR 2 25"},
        AdjudicationCase{"100", "60", "0", "15", "CO*97", "25", "2", "CO 97 15, PR 3 25"},
        AdjudicationCase{"100", "100", "0", "0", "", "0", "2", ""},
        // Paid and adjusted beyond the charge: nothing can make it add up (the claim check says so).
        AdjudicationCase{"100", "90", "20", "0", "", "10", "2", "CO 45 20"}));

// The patient's share posting recorded of the primary payer (deductible, coinsurance, co-payment,
// another reason): reported as the primary named it, on a line of charge 100 paid 60 with a
// contractual adjustment of 20 and no co-payment due.
struct RecordedShareCase {
    const char* name;
    const char* deductible;
    const char* coinsurance;
    const char* coPay;
    const char* other;
    const char* otherReason;
    const char* expected;
};

class RecordedShare : public ::testing::TestWithParam<RecordedShareCase> {};

TEST_P(RecordedShare, GoesAsPatientResponsibilityByReason) {
    const RecordedShareCase& c = GetParam();
    const X837Row line = lineRow({{"Charges", "100"}, {"CurrencyCol2", "60"}, {"CurrencyCol3", "20"}, {"CurrencyCol4", "0"},
                                  {"CoPayAmountDue", "0"}, {"ResponsibleParty", "2"}, {"CurrencyCol1", "0"},
                                  {"PrimaryDeductible", c.deductible}, {"PrimaryCoinsurance", c.coinsurance},
                                  {"PrimaryCoPay", c.coPay}, {"PrimaryOtherPR", c.other}, {"PrimaryOtherPRReason", c.otherReason}});
    std::string got;
    for (const auto& a : CExport837::LineAdjustments(line))
        got += (got.empty() ? "" : ", ") + a.group + " " + a.reason + " " + x837::money(a.amount);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, RecordedShare,
    ::testing::Values(
        RecordedShareCase{"Coinsurance", "0", "20", "0", "0", "", "CO 45 20, PR 2 20"},
        // What the share does not explain is an other adjustment.
        RecordedShareCase{"DeductibleAndCoinsurance", "5", "10", "0", "0", "", "CO 45 20, PR 1 5, PR 2 10, OA 2 5"},
        RecordedShareCase{"CoPayment", "0", "0", "20", "0", "", "CO 45 20, PR 3 20"},
        RecordedShareCase{"AnotherReason", "0", "0", "0", "20", "66", "CO 45 20, PR 66 20"},
        // Nothing recorded: posted by hand, or before posting kept the share.
        RecordedShareCase{"NoneRecorded", "", "", "", "", "", "CO 45 20, OA 2 20"},
        // Payments changed by hand since: the share no longer fits what is left, which then
        // goes as it does without one.
        RecordedShareCase{"BeyondWhatIsLeft", "0", "30", "0", "0", "", "CO 45 20, OA 2 20"}),
    [](const auto& info) { return std::string(info.param.name); });

class PracticeFile : public practice::PracticeTest {
protected:
    std::vector<guide::Segment> segments(const std::string& format, const std::vector<SelectedClaim>& claims) {
        const std::string bytes = write(format, claims);
        guide::Separators sep;
        std::vector<std::string> findings;
        auto parsed = guide::parse(bytes, sep, findings);
        EXPECT_EQ(findings, std::vector<std::string>{});
        EXPECT_EQ(guide::check(bytes, format == "ANSI 837 Institutional"), std::vector<std::string>{});
        return parsed;
    }
    static std::vector<std::string> texts(const std::vector<guide::Segment>& segments) {
        std::vector<std::string> result;
        for (const guide::Segment& s : segments) {
            std::string text;
            for (const std::string& e : s.elements) text += (text.empty() ? "" : "*") + e;
            result.push_back(text);
        }
        return result;
    }
};

struct GuideSegmentCase {
    const char* format;
    long claim;
    const char* segment;   // the whole segment, ":" between components
};

class SegmentsOfThePractice : public PracticeFile, public ::testing::WithParamInterface<GuideSegmentCase> {};

TEST_P(SegmentsOfThePractice, AreWrittenInTheGuidesLayout) {
    const GuideSegmentCase& c = GetParam();
    const std::vector<std::string> all = texts(segments(c.format, {{c.claim, "000141234567891A"}}));
    EXPECT_NE(std::find(all.begin(), all.end(), c.segment), all.end()) << ::testing::PrintToString(all);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, SegmentsOfThePractice,
    ::testing::Values(
        GuideSegmentCase{"ANSI 837", 10, "NM1*QC*1*PENA*RENEE*A"},
        GuideSegmentCase{"ANSI 837", 10, "NTE*ADD*HARD OF HEARING; PLEASE SPEAK SLOWLY"},
        GuideSegmentCase{"ANSI 837", 10, "NTE*ADD*FOLLOW-UP IN 3 MONTHS"},
        GuideSegmentCase{"ANSI 837", 10, "LIN**N4*49281042150"},
        GuideSegmentCase{"ANSI 837", 11, "CR2********A**LOWER BACK PAIN*LIMITED FLEXION*Y"},
        // The other payer's loop names the member ID that payer knows.
        GuideSegmentCase{"ANSI 837", 10, "NM1*IL*1*PENA*CARLOS*M***MI*123456789A"},
        GuideSegmentCase{"ANSI 837", 12, "NM1*IL*1*NOVAK*TOMAS****MI*MGF9902"},
        GuideSegmentCase{"ANSI 837 Institutional", 20, "NM1*IL*1*PENA*CARLOS*M***MI*123456789A"},
        GuideSegmentCase{"ANSI 837 Institutional", 22, "NM1*IL*1*NOVAK*TOMAS****MI*MGF9902"},
        GuideSegmentCase{"ANSI 837 Institutional", 20, "HI*BK:25000**BN:E8859"},
        GuideSegmentCase{"ANSI 837 Institutional", 20, "SBR*P*01**MEDICARE PART B*****MB"},
        GuideSegmentCase{"ANSI 837 Institutional", 20, "AMT*C4*280"},
        GuideSegmentCase{"ANSI 837 Institutional", 20, "OI***Y***Y"},
        GuideSegmentCase{"ANSI 837 Institutional", 20, "SVD*15202*250*HC:99284*0450*1"}));

TEST_F(PracticeFile, ClaimsStandUnderTheBillingProviderIdentifiersOfTheirPayer) {
    // Per HL*20: its REF qualifiers, then the claims under it.
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> levels;
    for (const guide::Segment& s : segments("ANSI 837", ProfessionalClaims)) {
        if (s.id == "HL" && s.element(3) == "20") levels.emplace_back();
        if (levels.empty()) continue;
        if (s.id == "REF" && levels.back().second.empty()) levels.back().first.push_back(s.element(1) + " " + s.element(2));
        if (s.id == "CLM") levels.back().second.push_back(s.element(1));
    }
    using Level = std::pair<std::vector<std::string>, std::vector<std::string>>;
    EXPECT_EQ(levels, (std::vector<Level>{{{"EI 31-1234567"}, {"10-PEN1001"}},
                                          {{"EI 31-1234567", "1C R12345"}, {"12-NOV3003", "13-NOV3003"}},
                                          {{"SY 123456789", "G2 PPO779"}, {"11-LEE2002"}}}));
}

// One CAS a group, each reason once: the line's other adjustment and what is left of it are one
// OA segment, a recorded deductible and coinsurance one PR segment.
TEST_F(PracticeFile, TheLineAdjudicationHasOneAdjustmentSegmentAGroup) {
    const struct {
        const char* columns;
        std::vector<std::string> cas;
    } cases[] = {
        {R"("CurrencyCol4" = 50000, "TextCol7" = '23', "CoPayAmountDue" = 100000)",
         {"CAS*CO*45*20*1", "CAS*OA*23*5*1*2*10*1", "CAS*PR*3*10*1"}},
        {R"("PrimaryDeductible" = 50000, "PrimaryCoinsurance" = 200000, "PrimaryCoPay" = 0, "PrimaryOtherPR" = 0)",
         {"CAS*CO*45*20*1", "CAS*PR*1*5*1*2*20*1"}},
    };
    for (const auto& c : cases) {
        db.execute(std::string(R"(UPDATE "Billing Item Table" SET )") + c.columns + R"( WHERE "BillingItemID" = 100)");
        std::vector<std::string> cas;
        bool firstLine = true;
        for (const std::string& text : texts(segments("ANSI 837", {{10, "000141234567891A"}}))) {
            if (text.starts_with("DTP*573")) firstLine = false;
            if (firstLine && text.starts_with("CAS*")) cas.push_back(text);
        }
        EXPECT_EQ(cas, c.cas) << c.columns;
        db.execute(R"(UPDATE "Billing Item Table" SET "CurrencyCol4" = NULL, "TextCol7" = NULL, "CoPayAmountDue" = 250000,
                      "PrimaryDeductible" = NULL, "PrimaryCoinsurance" = NULL, "PrimaryCoPay" = NULL, "PrimaryOtherPR" = NULL
                      WHERE "BillingItemID" = 100)");
    }
}

// The patient's responsibility of a claim to the later payer (AMT*F2, loop 2320) is the share
// posting recorded of the earlier payer, as the lines' adjudication names it (CAS*PR, loop 2430);
// without a recorded share it is the amount typed as due. Claim 10's lines: charge 125 paid 80
// with a contractual adjustment of 20, 25 typed as due; charge 25 paid 20, 5 typed as due.
struct ResponsibilityCase {
    const char* name;
    const char* firstLine;    // columns set on the first line; "" for none
    const char* secondLine;   // and on the second
    const char* amount;       // AMT*F2's; "" for none
};

class PatientResponsibility : public PracticeFile, public ::testing::WithParamInterface<ResponsibilityCase> {};

TEST_P(PatientResponsibility, IsTheRecordedShareTheLinesAdjudicationNames) {
    const ResponsibilityCase& c = GetParam();
    for (const auto& [id, columns] : {std::pair{100, c.firstLine}, std::pair{102, c.secondLine}})
        if (*columns != '\0')
            db.execute(std::string(R"(UPDATE "Billing Item Table" SET )") + columns +
                       R"( WHERE "BillingItemID" = )" + std::to_string(id));
    std::vector<std::string> amounts;
    qv::Currency casShare;
    bool lineLoop = false;
    for (const guide::Segment& s : segments("ANSI 837", {{10, "000141234567891A"}})) {
        if (s.id == "SVD") lineLoop = true;
        if (s.id == "AMT" && s.element(1) == "F2") {
            EXPECT_FALSE(lineLoop) << "AMT*F2 in a service line";
            amounts.push_back(s.element(2));
        }
        if (lineLoop && s.id == "CAS" && s.element(1) == "PR")
            for (std::size_t amount = 3; amount < s.elements.size(); amount += 3) casShare += qv::parseCurrency(s.element(amount));
    }
    EXPECT_EQ(amounts, *c.amount == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.amount});
    EXPECT_EQ(x837::money(casShare), *c.amount == '\0' ? "0" : c.amount) << "the lines' CAS*PR";
}

INSTANTIATE_TEST_SUITE_P(
    Shares, PatientResponsibility,
    ::testing::Values(
        ResponsibilityCase{"BothLinesRecorded",
                           R"("PrimaryDeductible" = 50000, "PrimaryCoinsurance" = 200000, "PrimaryCoPay" = 0,
                              "PrimaryOtherPR" = 0, "CoPayAmountDue" = NULL)",
                           R"("PrimaryDeductible" = 0, "PrimaryCoinsurance" = 45000, "PrimaryCoPay" = 0,
                              "PrimaryOtherPR" = 0, "CoPayAmountDue" = NULL)",
                           "29.5"},
        // The other line's share is the one it is reported with: its amount typed as due.
        ResponsibilityCase{"OneLineRecorded",
                           R"("PrimaryDeductible" = 0, "PrimaryCoinsurance" = 150000, "PrimaryCoPay" = 0,
                              "PrimaryOtherPR" = 0, "CoPayAmountDue" = 0)",
                           "", "20"},
        // The earlier payer left the patient nothing: none is sent, whatever was typed as due.
        ResponsibilityCase{"NothingLeftToThePatient",
                           R"("PrimaryDeductible" = 0, "PrimaryCoinsurance" = 0, "PrimaryCoPay" = 0, "PrimaryOtherPR" = 0)",
                           R"("PrimaryDeductible" = 0, "PrimaryCoinsurance" = 0, "PrimaryCoPay" = 0, "PrimaryOtherPR" = 0)",
                           ""},
        // Payments changed by hand since: the line goes as one without a share, and so does its part.
        ResponsibilityCase{"NoLongerFits",
                           R"("PrimaryDeductible" = 0, "PrimaryCoinsurance" = 300000, "PrimaryCoPay" = 0,
                              "PrimaryOtherPR" = 0, "CoPayAmountDue" = 0)",
                           R"("PrimaryDeductible" = 0, "PrimaryCoinsurance" = 0, "PrimaryCoPay" = 0,
                              "PrimaryOtherPR" = 50000, "PrimaryOtherPRReason" = '66', "CoPayAmountDue" = 0)",
                           "5"},
        ResponsibilityCase{"NoneRecorded", "", "", "30"}),
    [](const auto& info) { return std::string(info.param.name); });

// The institutional guide has no patient responsibility amount: a recorded share goes in the
// lines' CAS only.
TEST_F(PracticeFile, AnInstitutionalClaimNamesTheRecordedShareInItsLinesOnly) {
    db.execute(R"(UPDATE "Billing Item Table" SET "PrimaryDeductible" = 50000, "PrimaryCoinsurance" = 0, "PrimaryCoPay" = 0,
                  "PrimaryOtherPR" = 0, "CoPayAmountDue" = 0 WHERE "BillingItemID" = 200)");
    const std::vector<std::string> all = texts(segments("ANSI 837 Institutional", {{20, "000141234567891A"}}));
    EXPECT_NE(std::find(all.begin(), all.end(), "CAS*PR*1*5*1"), all.end()) << ::testing::PrintToString(all);
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const std::string& s) { return s.starts_with("AMT*F2"); }));
}

// A line sent as a claim of its own names the patient's share in its loop 2320 beside its CAS.
TEST_F(PracticeFile, ALineSentAsAClaimNamesItsRecordedShareAsThePatients) {
    db.execute(R"(UPDATE "Billing Item Table" SET "PrimaryDeductible" = 50000, "PrimaryCoinsurance" = 200000,
                  "PrimaryCoPay" = 0, "PrimaryOtherPR" = 0, "CoPayAmountDue" = 0 WHERE "BillingItemID" = 100)");
    std::vector<std::string> shares;
    for (const std::string& text : texts(segments("Ohio MACSIS 837", {{10, "000141234567891A"}})))
        if (text.starts_with("CLM") || text.starts_with("CAS*PR") || text.starts_with("AMT*F2"))
            shares.push_back(text.starts_with("CLM") ? text.substr(0, text.find('*', 4)) : text);
    EXPECT_EQ(shares, (std::vector<std::string>{"CLM*10-PEN1001-1", "CAS*PR*1*5*1*2*20*1", "AMT*F2*25",
                                                "CLM*10-PEN1001-2", "AMT*F2*5"}));
}

// The drug of the first line goes with it (LIN), not as a claim of its own.
TEST_F(PracticeFile, EveryLineOfAClaimPerLineHasItsOwnClaimId) {
    std::vector<std::string> ids;
    std::string drugOf;
    for (const guide::Segment& s : segments("Ohio MACSIS 837", {{10, "000141234567891A"}})) {
        if (s.id == "CLM") ids.push_back(s.element(1));
        if (s.id == "LIN") drugOf = ids.back() + " " + s.element(3);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"10-PEN1001-1", "10-PEN1001-2"}));
    EXPECT_EQ(drugOf, "10-PEN1001-1 49281042150");
}

// What an office enters for a professional claim stays out of an institutional one where the
// guide has no place for it: the referring physician becomes the other provider, the facility
// the service facility, and the supervising and ordering providers, the homebound indicator,
// the patient's weight and a line's quantity are left out.
TEST_F(PracticeFile, AnInstitutionalClaimCarriesOnlyWhatTheGuideDefines) {
    db.execute(R"(UPDATE "Claim Form Table" SET "FacilityClaimFID" = 5, "SupervisingPhyFID" = 2, "OrderingPhyFID" = 2
                  WHERE "ClaimID" = 22)");
    db.execute(R"(UPDATE "Patient Table" SET "HomeboundInd" = 'Y', "PatientWeight" = '180', "PatientRel" = 1
                  WHERE "PatientID" = 3)");
    db.execute(R"(UPDATE "Billing Item Table" SET "Type" = '7', "TextCol6" = 'FL*2' WHERE "BillingItemID" = 220)");
    const std::vector<std::string> all = texts(segments("ANSI 837 Institutional", {{22, "000141234567891A"}}));
    for (const char* expected : {"NM1*73*1*KOWALSKI*MARTIN****XX*1679576722",
                                 "NM1*FA*2*COLUMBUS IMAGING CENTER*****XX*1932102084", "N3*800 HIGH ST"})
        EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end()) << expected << ::testing::PrintToString(all);
    for (const char* absent : {"NM1*DN", "NM1*DQ", "NM1*DK", "NM1*77", "CRC", "PAT*", "QTY"})
        EXPECT_TRUE(std::none_of(all.begin(), all.end(), [&](const std::string& s) { return s.starts_with(absent); }))
            << absent << ::testing::PrintToString(all);
}

class AmbulanceConditions : public PracticeFile, public ::testing::WithParamInterface<TextCase> {};

TEST_P(AmbulanceConditions, GoOneCodeAnElement) {
    db.execute("INSERT INTO \"Ambulance Table\" (\"AmbClaimFID\", \"AmbTransCode\", \"AmbTransReasonCode\", \"AmbTransMiles\", "
               "\"AmbCondInd\") VALUES (13, 'I', 'A', '12', '" + std::string(GetParam().input) + "')");
    const std::vector<std::string> all = texts(segments("ANSI 837", {{13, "000141234567891A"}}));
    EXPECT_NE(std::find(all.begin(), all.end(), GetParam().expected), all.end()) << ::testing::PrintToString(all);
}

INSTANTIATE_TEST_SUITE_P(Typed, AmbulanceConditions,
                         ::testing::Values(TextCase{"01*04", "CRC*07*Y*01*04"}, TextCase{"01, 04 ,09", "CRC*07*Y*01*04*09"},
                                           TextCase{"60", "CRC*07*Y*60"}));

struct SubmitterCase {
    const char* format;
    const char* change;     // SQL that empties one submitter setting
    const char* named;      // what the refusal names
};

class MissingSubmitter : public PracticeFile, public ::testing::WithParamInterface<SubmitterCase> {};

TEST_P(MissingSubmitter, StopsTheFileBeforeAnythingIsWrittenOrNumbered) {
    db.execute(GetParam().change);
    try {
        write(GetParam().format, ProfessionalClaims);
        FAIL() << "written without a submitter";
    } catch (const X837SetupError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().named), std::string::npos) << error.what();
    }
    EXPECT_EQ(numbersDrawn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MissingSubmitter,
    ::testing::Values(
        SubmitterCase{"Portava 837", R"(UPDATE "Contract Table" SET "SubName" = NULL WHERE "ContractID" = 0)", "\"Client Name:\""},
        SubmitterCase{"EClaims 837", R"(UPDATE "Contract Table" SET "SubID" = NULL WHERE "ContractID" = 0)", "\"Client Code:\""},
        SubmitterCase{"ANSI 837", R"(UPDATE "Receiver Library Table" SET "SubmitterID_NM109" = NULL)", "\"Submitter ID:\""},
        SubmitterCase{"ANSI 837", R"(UPDATE "Receiver Library Table" SET "SubmitterName_NM103" = '  ')",
                      "\"Business Name or Last Name:\""},
        // A receiver format takes its submitter from a library entry: without any, there is none.
        SubmitterCase{"ANSI 837 w/~", R"(DELETE FROM "Receiver Library Table")", "no Submitter/Receiver Library entry"},
        SubmitterCase{"ANSI 837 Institutional", R"(DELETE FROM "Receiver Library Table")",
                      "no Submitter/Receiver Library entry"}));

struct CheckCase {
    const char* format;
    long claim;
    const char* change;     // SQL run first; empty for none
    const char* problem;    // a part of the one text expected; empty: the claim can go
};

class ClaimCheck : public PracticeFile, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ClaimCheck, NamesTheClaimAndWhatAPayerWouldRefuse) {
    const CheckCase& c = GetParam();
    if (*c.change != '\0') db.execute(c.change);
    X837Data data(db);
    CExport837 writer(data, {}, "0");
    writer.SetExportFormat(c.format);
    writer.ApplyFormatSettings();
    writer.SelectReceiver(1);
    const std::vector<std::string> problems = writer.CheckClaim(c.claim);
    if (*c.problem == '\0') {
        EXPECT_EQ(problems, std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(problems[0].starts_with("The claim dated ")) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimCheck,
    ::testing::Values(
        CheckCase{"ANSI 837 Institutional", 20, "", ""},
        CheckCase{"ANSI 837", 10, "", ""},
        CheckCase{"ANSI 837 Institutional", 21, R"(DELETE FROM "UB92 Table" WHERE "UB92ClaimFID" = 21)",
                  "for Lee, Zo\xC3\xAB has no type of bill"},
        CheckCase{"ANSI 837 Institutional", 21, R"(UPDATE "UB92 Table" SET "UB92TypeOfBill" = '13' WHERE "UB92ClaimFID" = 21)",
                  "type of bill \"13\""},
        CheckCase{"ANSI 837 Institutional", 20,
                  R"(UPDATE "Billing Item Table" SET "ReservedLarge" = NULL WHERE "BillingItemID" = 201)",
                  "its line of 03/11/2024 (99284) has no revenue code"},
        // A professional claim needs no revenue code.
        CheckCase{"ANSI 837", 21, R"(DELETE FROM "UB92 Table" WHERE "UB92ClaimFID" = 21)", ""},
        CheckCase{"ANSI 837", 10, R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = 1100000 WHERE "BillingItemID" = 100)",
                  "the payments and adjustments of its line of 03/01/2024 (99214) exceed its charge"}));

struct FindingCase {
    const char* from;       // a piece of the good file
    const char* to;         // what it becomes
    const char* finding;    // a part of the finding expected
};

class GuideCheckFinds : public PracticeFile, public ::testing::WithParamInterface<FindingCase> {};

TEST_P(GuideCheckFinds, WhatThisIssueFoundInClaimFiles) {
    std::string bytes = write("ANSI 837", ProfessionalClaims);
    const std::size_t at = bytes.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(GetParam().from).size(), GetParam().to);
    const std::vector<std::string> findings = guide::check(bytes, false);
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                            [](const std::string& f) { return f.find(GetParam().finding) != std::string::npos; }))
        << ::testing::PrintToString(findings);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GuideCheckFinds,
    ::testing::Values(FindingCase{"NM1*QC*1*PENA", "NM1*QC*1*PE\xD1" "A", "outside the X12 set"},
                      FindingCase{"CR2********A", "CR2*3*12******A", "CR21 is not used"},
                      FindingCase{"SV1*HC:99214:25*125*UN*1***1:2", "SV1*HC:99214:25*125*UN*1**1*1:2", "SV16 is not used"},
                      FindingCase{"NTE*ADD*HARD OF HEARING; PLEASE SPEAK SLOWLY~",
                                  "NTE*ADD*HARD OF HEARING~NTE*ADD*PLEASE SPEAK SLOWLY~", "a second NTE in a claim"},
                      FindingCase{"NTE*ADD*FOLLOW-UP IN 3 MONTHS", "NTE*ADD*FOLLOW-UP  IN 3 MONTHS ", "NTE02 has a blank"},
                      FindingCase{"CAS*PR*3*25*1~", "", "SVD02 and CAS add up to 10000 cents of 12500"},
                      FindingCase{"LIN**N4*49281042150", "LIN**N4*49281-0421-50", "no 11-digit NDC"},
                      FindingCase{"DTP*472*D8*20240301~", "DTP*472*D8*20240301~LQ*UT*4842~", "LQ without an FRM"}));

class InstitutionalGuideCheckFinds : public GuideCheckFinds {};

TEST_P(InstitutionalGuideCheckFinds, SegmentsTheInstitutionalGuideHasNoPlaceFor) {
    std::string bytes = write("ANSI 837 Institutional", InstitutionalClaims);
    const std::size_t at = bytes.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(GetParam().from).size(), GetParam().to);
    const std::vector<std::string> findings = guide::check(bytes, true);
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                            [](const std::string& f) { return f.find(GetParam().finding) != std::string::npos; }))
        << ::testing::PrintToString(findings);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InstitutionalGuideCheckFinds,
    ::testing::Values(
        FindingCase{"DTP*472*D8*20240311~", "DTP*472*D8*20240311~QTY*FL*2~", "QTY*FL has no place in an institutional service line"},
        FindingCase{"DTP*472*D8*20240311~", "DTP*472*D8*20240311~REF*9F*A1~", "REF*9F has no place in an institutional service line"},
        FindingCase{"DTP*472*D8*20240311~", "DTP*472*D8*20240311~K3*0301~", "K3*0301 has no place in an institutional service line"},
        FindingCase{"DTP*472*D8*20240311~", "DTP*472*D8*20240311~NM1*DK*1*DOE*JANE****XX*1245319599~",
                    "NM1*DK has no place in an institutional line's provider"},
        FindingCase{"HI*BK:25000**BN:E8859~", "HI*BK:25000**BN:E8859~NM1*DN*1*DOE*JANE****XX*1245319599~",
                    "NM1*DN has no place in an institutional claim's provider"},
        FindingCase{"HI*BK:25000**BN:E8859~", "HI*BK:25000**BN:E8859~CRC*75*Y*IH~", "CRC03 IH is no functional limitation"},
        FindingCase{"HI*BK:25000**BN:E8859~", "HI*BK:25000**BN:E8859~REF*X4*12D3456789~",
                    "REF*X4 has no place in an institutional claim"},
        FindingCase{"SBR*S***PLAN F*****CI~", "SBR*S***PLAN F*****CI~PAT*******01*180~",
                    "PAT* has no place in an institutional subscriber level"}));

}  // namespace
