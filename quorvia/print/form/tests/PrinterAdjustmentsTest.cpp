/*
 * Checks that printer settings saved under older names are read and then stored under names ending
 * in 7, and that the test page puts its text at the origin computed from the adjustments. The
 * first test goes through the profile. The second checks TestPageOrigin by itself and then
 * compares the same numbers with the position that PrintTestPage leaves on the recording canvas of
 * TestJob.
 */
#include "quorvia/print/form/PrinterAdjustments.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/base/Profile.h"
#include "quorvia/print/form/RecordingClaimCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterAdjustments, OlderNamesAreReadAndStoredUnderTheNewOnes) {
    qv::test::SettingsSandbox sandbox;
    const std::pair<const char*, int> older[] = {{"VerticalAdj", 5},      {"HorizontalAdj", -7}, {"CAVerticalAdj", 150},
                                                 {"CAHorizontalAdj", -20}, {"VerticalShiftAdj", -20}, {"SmallerFont", 2},
                                                 {"FontSize", 95}};
    for (const auto& [name, value] : older) WriteProfileInt("Defaults", name, value);
    WriteProfileString("Defaults", "FontName", "Arial");
    WriteProfileInt("Defaults", "VerticalAdj7", 9);   // the newer name wins
    const PrinterAdjustments read = ReadPrinterAdjustments();
    EXPECT_EQ(read.verticalAdj, 9);
    EXPECT_EQ(read.horizontalAdj, -7);
    EXPECT_EQ(read.caVerticalAdj, 150);
    EXPECT_EQ(read.verticalShiftAdj, -20);
    EXPECT_EQ(read.smallerFont, 2);
    // The size is in tenths of a point and the fraction is dropped, so 95 shows as 9.
    EXPECT_EQ(PrinterFontText(read.fontSize, read.fontName), "9 pt Arial");
    StorePrinterAdjustments(read);
    // Nothing was written under this name before the store, so -7 can only come from it; a missing
    // entry would give the default 0.
    EXPECT_EQ(GetProfileInt("Defaults", "HorizontalAdj7", 0), -7);
    EXPECT_EQ(GetProfileInt("Defaults", "CAVerticalAdj7", 0), 150);
    EXPECT_EQ(GetProfileInt("Defaults", "FontSize7", 0), 95);
    EXPECT_EQ(GetProfileString("Defaults", "FontName7", ""), "Arial");
}

class TestJob : public ClaimPrintJob {
public:
    // The comma expression keeps the name for the test and still returns true, so the job goes on
    // to its page.
    bool startDoc(const std::string& name) override { return (document = name, true); }
    bool startPage() override { return ++pages, true; }
    ClaimCanvas& canvas() override { return page; }
    void endPage() override {}
    bool endDoc() override { return true; }
    void abortDoc() override {}
    std::string document;
    int pages = 0;
    // Has to agree with the 600 used for the expected text position.
    RecordingClaimCanvas page{600};
};

TEST(PrinterAdjustments, TheTestPageUsesTheOriginOfTheClaimForm) {
    // A negative shift stretches the page: the origin moves down as the claim form's would.
    EXPECT_EQ(TestPageOrigin(0, 0, 0, 300, 300), (DevicePoint{92, 444}));
    EXPECT_EQ(TestPageOrigin(0, 0, -20, 300, 300), (DevicePoint{92, 446}));
    // At 600 the first value moves x right by 50 * 600 / 100 = 300 and the second moves y up by 10
    // * 600 / 100 = 60. The base of 92 and 444 at 300 doubles to 184 and 888.
    EXPECT_EQ(TestPageOrigin(50, 10, 0, 600, 600), (DevicePoint{300 + 184, -60 + 888}));
    TestJob job;
    ASSERT_TRUE(PrintTestPage(job, 50, 10, 0, {"Courier New", 120}));
    EXPECT_EQ(job.document, "Test Claim Form");
    EXPECT_EQ(job.pages, 1);
    ASSERT_EQ(job.page.texts().size(), 1u);
    EXPECT_EQ(job.page.texts()[0].text, kTestPageText);
    EXPECT_EQ(job.page.texts()[0].x, 300 + 184);
    EXPECT_EQ(job.page.texts()[0].y, -60 + 888);
}

}  // namespace
