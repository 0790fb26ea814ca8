// The 278 services review: the record tree by HL level, the date and quantity rules, the
// report section written from the tree, and the HL and date faults that end a run.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"

#include <gtest/gtest.h>

namespace {

using ediscope::testing::crlfLines;
using ediscope::testing::expectLinesMatch;
using ediscope::testing::readBytes;

using ediscope::testing::kTestIsa;
// Closes the set, the group and the interchange for each inline body here. The SE count stays 9
// however many segments precede it, so the tests that expect "278" depend on a wrong count not
// ending the run.
const std::string kTrailer = "SE*9*1~GE*1*1~IEA*1*5~";
// One HL of each level above the service, in the order the tree needs: 20, 21, 22, 19. A service
// appended to it must therefore be HL 5 with parent 4, as in "HL*5*4*SS*0~".
const std::string kToProvider = "HL*1**20*1~HL*2*1*21*1~HL*3*2*22*1~NM1*IL*1*DOE****MI*S1~HL*4*3*19*1~";

// Gives an unset date a readable word, so the tables can hold "zero" beside ISO dates and compare
// both as text.
std::string iso(const qv::DateValue& date) {
    return ediscope::model::isZeroDate(date) ? std::string("zero") : date.toIsoDate();
}

class Authorization278 : public ediscope::testing::EngineTest {
protected:
    // Writes the segments behind a fixed ISA, GS and ST and runs them at detail level 1. Each call
    // overwrites in.x12; path_ keeps its name so that a test can read the report afterwards. The
    // result is "278" for a run that finishes and "" for one that a fault ends.
    std::string analyze(const std::string& segments) {
        modAnalyze::ProgramOptions().OutputDetailLevel = 1;
        path_ = folder_.write("in.x12", kTestIsa + "GS*HI*S*R~ST*278*1~" + segments);
        return analyzeAlone(path_, "ANSI", "");
    }
    // The only certification of the tree.
    std::shared_ptr<cls278_2000F_CertInfo> onlyCertification() {
        // The collections count from 1, so this follows the first record of each level down to the
        // provider.
        auto provider = modAnalyze::Current278()->cls278_2000A_Col()->Item(1)->cls278_2000B_Col()->Item(1)
                            ->cls278_2000C_Col()->Item(1)->cls278_2000E_Col()->Item(1);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // method that returns one. Item(1) is therefore still read after a wrong count.
        EXPECT_EQ(provider->cls278_2000F_Col()->Count(), 1);
        return provider->cls278_2000F_Col()->Item(1);
    }
    std::string path_;
};

TEST_F(Authorization278, TheTreeAndItsReportSection) {
    modAnalyze::ProgramOptions().OutputDetailLevel = 2;
    const std::string path = copyFixture("278-subscriber-dependent-two-services.x12");
    EXPECT_EQ(analyzeAlone(path, "ANSI", ""), "278");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    EXPECT_EQ(modAnalyze::AnalyzedFilePath(), path);
    // Compares the whole report, so any change to the wording or order of its lines also needs a
    // change to the expected file.
    expectLinesMatch(readBytes(path + ".analyzed.txt"), "278-subscriber-dependent-two-services.x12.analyzed.expected",
                     folder_.path().string());
    EXPECT_FALSE(std::filesystem::exists(path + ".log.txt"));

    const auto organization = modAnalyze::Current278()->cls278_2000A_Col()->Item(1);
    EXPECT_EQ(organization->NM103_OrganizationName(), "ACME UMO");
    EXPECT_EQ(organization->PER04_CommunicationNumber(), "5551234");
    const auto requester = organization->cls278_2000B_Col()->Item(1);
    EXPECT_EQ(requester->NM107_ProviderSuffix(), "JR");
    EXPECT_EQ(requester->NM109_IdentificationNumber(), "1234567893");
    const auto subscriber = requester->cls278_2000C_Col()->Item(1);
    EXPECT_EQ(subscriber->NM109_SubscriberIdentificationCode(), "SUB123") << "the dependent's NM1 carries no ID";
    EXPECT_EQ(subscriber->NM108_SubscriberIdentificationCodeQualifier(), "MI");
    EXPECT_EQ(subscriber->NM104_SubscriberNameFirst(), "JANE");
    EXPECT_EQ(subscriber->NM105_SubscriberNameMiddle(), "Q");
    EXPECT_EQ(iso(subscriber->DMG02_SubscriberBirthDate()), "2010-01-01");
    EXPECT_EQ(subscriber->HI01_2_PrincipleDiagnosisCode(), "4019");
    const auto provider = subscriber->cls278_2000E_Col()->Item(1);
    EXPECT_EQ(provider->N401_CityName() + provider->N402_StateName() + provider->N403_ZipCode(), "AUSTINTX78701");
    ASSERT_EQ(provider->cls278_2000F_Col()->Count(), 2);
    const auto first = provider->cls278_2000F_Col()->Item(1);
    EXPECT_EQ(first->UM04_1_FacilityCodeValue() + "|" + first->UM04_2_FacilityCodeQualifier(), "11|B");
    // The HI period start is kept as text in US form, while the DTP03 dates of the same record are
    // date values.
    EXPECT_EQ(first->HI01_4_DateTimePeriodStart(), "03/05/2023");
    EXPECT_EQ(first->DTP02_DateTimePeriodFormatQualifier(), "RD8");
    EXPECT_EQ(first->MSG_Message(), "APPROVED");
    const auto second = provider->cls278_2000F_Col()->Item(2);
    EXPECT_EQ(second->DTP01_DateTimeQualifier(), "036");
    // The date with qualifier 036 goes to the expiration field alone; the service start and end
    // checked next keep their own day, 2023-04-10.
    EXPECT_EQ(iso(second->DTP_03_ExpirationDate()), "2023-12-31");
    EXPECT_EQ(iso(second->DTP03_DateStart()) + "|" + iso(second->DTP03_DateEnd()), "2023-04-10|2023-04-10");
}

TEST_F(Authorization278, ServiceDatesAndQuantity) {
    struct Case {
        const char* segments;
        const char* start;
        const char* end;
        const char* quantity;
    };
    // A D8 date fills both start and end; an RD8 range fills one each. The quantity is the sixth
    // component of the HI composite: 4 in "BO:97110:RD8:20230301-20230315:25.5:4:V1", "1" when an
    // HI omits it, and empty without any HI. When HI and DTP*472 both give dates, the later
    // segment wins, hence one case in each order. DTP*999 is passed over before its date is read,
    // so NOTADATE does no harm there.
    const Case cases[] = {
        {"HI*BO:97110~", "zero", "zero", "1"},
        {"HI*BO:97110:RD8:20230301-20230315:25.5:4:V1~", "2023-03-01", "2023-03-15", "4"},
        {"HI*BO:97110:D8:20230305~", "2023-03-05", "2023-03-05", "1"},
        {"DTP*472*RD8*20230301-20230331~", "2023-03-01", "2023-03-31", ""},
        {"DTP*472*RD8*20230301-20230331~HI*BO:1:D8:20230401:1:2~", "2023-04-01", "2023-04-01", "2"},
        {"HI*BO:1:D8:20230401~DTP*472*D8*20230402~", "2023-04-02", "2023-04-02", "1"},
        {"DTP*999*D8*NOTADATE~", "zero", "zero", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analyze(kToProvider + "HL*5*4*SS*0~" + c.segments + kTrailer), "278") << c.segments;
        const auto certification = onlyCertification();
        EXPECT_EQ(iso(certification->DTP03_DateStart()), c.start) << c.segments;
        EXPECT_EQ(iso(certification->DTP03_DateEnd()), c.end) << c.segments;
        EXPECT_EQ(certification->HI01_6_Quantity(), c.quantity) << c.segments;
    }
}

TEST_F(Authorization278, NewRecordsHangUnderTheLatestParentWhateverHL02Says) {
    // HL 4 names parent 1 but joins the second organization (HL 3), the latest 20 at that point;
    // HL 5 does the same. HL 6 goes under HL 5, the latest 21. HL 7 opens a third organization
    // without a requester, so HL 8, whose parent 9 does not exist, still lands under HL 5.
    analyze("HL*1**20*1~HL*2*1*21*1~HL*3**20*1~HL*4*1*21*1~HL*5*2*21*1~HL*6*5*22*1~HL*7**20*1~HL*8*9*22*1~" + kTrailer);
    const auto organizations = modAnalyze::Current278()->cls278_2000A_Col();
    ASSERT_EQ(organizations->Count(), 3);
    EXPECT_EQ(organizations->Item(1)->cls278_2000B_Col()->Count(), 1);
    EXPECT_EQ(organizations->Item(2)->cls278_2000B_Col()->Count(), 2);
    EXPECT_EQ(organizations->Item(3)->cls278_2000B_Col()->Count(), 0);
    EXPECT_EQ(organizations->Item(2)->cls278_2000B_Col()->Item(2)->cls278_2000C_Col()->Count(), 2)
        << "a 22 after a new 20 goes to the previous organization's requester";
}

TEST_F(Authorization278, EachAnalysisReplacesTheTree) {
    analyze(kToProvider + kTrailer);
    const auto first = modAnalyze::Current278();
    // The second file has no HL at all, yet it must succeed and leave an empty tree, not the
    // records of the run before.
    EXPECT_EQ(analyze(kTrailer), "278");
    EXPECT_NE(modAnalyze::Current278(), first);
    EXPECT_EQ(modAnalyze::Current278()->cls278_2000A_Col()->Count(), 0);
    const auto lines = crlfLines(readBytes(path_ + ".analyzed.txt"));
    const auto at = std::find(lines.begin(), lines.end(), "Transaction Set: 278");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "") << "no 278 lines before the trailer";
    EXPECT_EQ(*(at + 2), "----------------------------------------------------");
}

TEST_F(Authorization278, MisplacedLevelsAndBadDatesEndTheRun) {
    // The first four skip a level: 21 without 20, 22 without 21, 19 without 22, SS without 19.
    // Then comes an HL without its level code. The rest are dates: month 13, a D8 with no date, a
    // year alone, an RD8 with one date instead of two, and letters.
    const std::string cases[] = {
        "HL*1**21*1~",
        "HL*1**20*1~HL*2*1*22*1~",
        "HL*1**20*1~HL*2*1*21*1~HL*3*2*19*1~",
        "HL*1**20*1~HL*2*1*21*1~HL*3*2*22*1~HL*4*3*SS*1~",
        "HL*1~",
        "HL*1**20*1~HL*2*1*21*1~HL*3*2*22*1~DMG*D8*19801315~",
        "HL*1**20*1~HL*2*1*21*1~HL*3*2*22*1~DMG*D8~",
        kToProvider + "HL*5*4*SS*0~DTP*036*D8*2023~",
        kToProvider + "HL*5*4*SS*0~DTP*472*RD8*20230301~",
        kToProvider + "HL*5*4*SS*0~HI*BO:97110:D8:ABC~",
    };
    for (const std::string& segments : cases) {
        // shownTexts() reads messages_, so a new recorder must be both stored there and installed;
        // otherwise back() could return the message of the previous case.
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        EXPECT_EQ(analyze(segments + kTrailer), "") << segments;
        ASSERT_FALSE(shownTexts().empty()) << segments;
        // rfind from position 0 is a prefix test: the fault must come through the handler of
        // Analyze, while its wording is left open.
        EXPECT_EQ(shownTexts().back().rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts().back();
    }
}

}  // namespace
