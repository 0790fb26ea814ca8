/*
 * Writes whole claim files through the practice fixture and compares them byte by byte with stored
 * golden files, then runs guide::check over the same bytes, so a golden file that breaks a checked
 * rule fails too. Two further tests feed the checker a damaged count and put separator characters
 * into the data, to see that the first is reported and the second leaves the segments whole.
 */
#include "quorvia/edi/x837/tests/helpers/GuideChecker.h"

#include "PracticeFixture.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class GoldenFiles : public practice::PracticeTest {
protected:
    static std::string golden(const std::string& name) {
        return qv::test::readFileBytes(std::string(QV_TEST_DATA) + "/" + name);
    }
};

using practice::InstitutionalClaims;
using practice::ProfessionalClaims;

struct Variant {
    const char* format;
    const char* goldenFile;
    bool institutional;
    const char* acceptedFinding;   // a departure the receiver asks for on purpose; empty for none
};

class GoldenVariants : public GoldenFiles, public ::testing::WithParamInterface<Variant> {};

TEST_P(GoldenVariants, MatchesItsGoldenFileAndPassesTheGuideCheck) {
    const Variant& v = GetParam();
    const std::string bytes = write(v.format, v.institutional ? InstitutionalClaims : ProfessionalClaims);
    // With this variable set, the new bytes replace the golden file before it is read. The
    // temporary stream closes at the end of its statement, so the comparison below then passes and
    // only the guide check still judges the output.
    if (std::getenv("QV_WRITE_GOLDEN") != nullptr) {
        std::ofstream(std::string(QV_TEST_DATA) + "/" + v.goldenFile, std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, golden(v.goldenFile));
    std::vector<std::string> findings = guide::check(bytes, v.institutional);
    if (*v.acceptedFinding != '\0') {
        // The departure has to be there, so an entry that no longer applies fails. std::erase then
        // removes each copy of the text, and what is left must be empty.
        EXPECT_NE(std::find(findings.begin(), findings.end(), v.acceptedFinding), findings.end());
        std::erase(findings, std::string(v.acceptedFinding));
    }
    EXPECT_EQ(findings, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Families, GoldenVariants,
    ::testing::Values(Variant{"ANSI 837 w/~", "837-ansi-tilde.x12", false, ""},
                      Variant{"ANSI 837 w/~LF", "837-ansi-tilde-lf.x12", false, ""},
                      Variant{"ANSI 837 w/LF", "837-ansi-lf.x12", false, ""},
                      Variant{"Medi-Cal 837", "837-medi-cal.x12", false, ""},
                      Variant{"Magellan 837", "837-magellan.x12", false, ""},
                      Variant{"Portava 837", "837-portava.x12", false, ""},
                      // This receiver asks for the line's type of service in SV106.
                      Variant{"THIN ANSI 837", "837-thin.x12", false, "SV16 is not used"},
                      Variant{"OR Medicaid 837", "837-or-medicaid.x12", false, ""},
                      Variant{"Ohio MACSIS 837", "837-ohio-macsis.x12", false, ""},
                      Variant{"ANSI 837 Institutional", "837-institutional.x12", true, ""},
                      // This receiver wants no diagnosis segment.
                      Variant{"WV Covansys 837", "837-wv-covansys.x12", false, "CLM lacks HI"}));

TEST_F(GoldenFiles, TheCheckerFindsABrokenCount) {
    std::string bytes = write("ANSI 837 w/~", {{11, "000241245319599B"}});
    const std::size_t se = bytes.find("SE*");
    // Overwrites the first digit of SE01: a count of 42 would become 92 while the number of
    // segments stays the same.
    bytes.replace(se, 4, "SE*9");
    EXPECT_FALSE(guide::check(bytes, false).empty());
}

TEST_F(GoldenFiles, SeparatorsInsideDataNeverSplitASegment) {
    db.execute(R"(UPDATE "Physician Library Table" SET "PhyLastName" = 'Main*Street~Clinic' WHERE "PhyRecID" = 1)");
    db.execute(R"(UPDATE "Billing Item Table" SET "LineItemDesc" = 'Note with * and :' WHERE "BillingItemID" = 100)");
    const std::string bytes = write("ANSI 837 w/~", {{10, "000141234567891A"}});
    guide::Separators sep;
    std::vector<std::string> findings;
    int notes = 0;
    for (const guide::Segment& s : guide::parse(bytes, sep, findings)) {
        if (s.id == "NM1" && s.element(1) == "85") {
            EXPECT_EQ(s.element(3), "MAINSTREETCLINIC");
        }
        if (s.id == "N3" && s.element(1) == "1200 RIVER RD") {
            EXPECT_EQ(s.element(2), "SUITE 210");
        }
        if (s.id == "NTE" && s.element(2).starts_with("NOTE")) {
            ++notes;
            EXPECT_EQ(s.elements.size(), 3u);
            // The * and : are gone and the blanks around them closed up, so no double or trailing
            // blank remains.
            EXPECT_EQ(s.element(2), "NOTE WITH AND");
        }
    }
    // Without this, the checks in the loop would pass just as well if no such note were written.
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(findings, std::vector<std::string>{});
}

}  // namespace
