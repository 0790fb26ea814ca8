// The remittance report's criteria: box settings against the exact formula and sentence, and
// the lists the boxes offer.
#include "ediscope/engine/RemittanceReportCriteria.h"

#include <gtest/gtest.h>

namespace {

using ediscope::ReportCriteria;

// Checks the remittance report's criteria as pure text. Each row of box settings goes through
// BuildSelectionFormula and BuildCriteriaCaption, and both results must match the row's strings
// exactly, so the filter and the sentence describing it stay in step. A second test checks the
// lists the boxes offer, because the code at the front of an item is what ends up in the formula.
// The rows share no state and can run in any order.
const std::string kAnyWarning =
    "(if Not IsNull({Service Line Adjustment Table.ServiceLineAdjustmentID}) then ((IsNull({Service Line Adjustment "
    "Table.AppliedStatus})) or ({Service Line Adjustment Table.AppliedStatus} <> 0)) else     ((IsNull({Service Line "
    "Payment Table.AppliedStatus})) or ({Service Line Payment Table.AppliedStatus} <> 0)))";

// The boxes are filled by position: two claim statuses, four adjustment reasons, then one transfer
// warning. An inner {} leaves that whole group empty. The name becomes the test's suffix, so it
// must be unique and made of letters and digits.
struct CriteriaCase {
    const char* name;
    ReportCriteria boxes;
    std::string formula;
    std::string caption;
};

class BuildCriteria : public ::testing::TestWithParam<CriteriaCase> {};

// Both builders get the same boxes, so a change to one that is not made in the other shows up
// here.
TEST_P(BuildCriteria, GivesTheFormulaAndTheSentence) {
    EXPECT_EQ(ediscope::BuildSelectionFormula(GetParam().boxes), GetParam().formula);
    EXPECT_EQ(ediscope::BuildCriteriaCaption(GetParam().boxes), GetParam().caption);
}

// Filled boxes of one group are joined with "or" inside one pair of parentheses, and groups with
// "and"; empty boxes leave nothing behind. In AllThreeGroups, statuses 1 and 22 make the first
// group, Any Adjustment and A2 the second, and Claim Denied becomes status 5 in both branches of
// the last. The warning gets no further enclosure, and its text must match in case: "any warning"
// filters nothing.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BuildCriteria,
    ::testing::Values(
        CriteriaCase{"None", {}, "", "All data will be printed on the report."},
        CriteriaCase{"Denied", {{"4 - Denied", ""}, {}, ""},
                     "(({Claim Payment Table.ClaimStatusCode} = '4'))", "(Claim Status Code is 4)"},
        CriteriaCase{"SecondStatusOnly", {{"", "22 - Reversal of Previous Payment"}, {}, ""},
                     "(({Claim Payment Table.ClaimStatusCode} = '22'))", "(Claim Status Code is 22)"},
        CriteriaCase{"AnyAdjustment", {{}, {"Any Adjustment", "", "", ""}, ""},
                     "((Not IsNull({Service Line Adjustment Table.AdjustmentReasonCode})))", "(Any Adjustment Code)"},
        CriteriaCase{"AnyWarningAloneUnenclosed", {{}, {}, "Any Warning"}, kAnyWarning, "Warnings are 'Any Warning'"},
        CriteriaCase{"AllThreeGroups",
                     {{"1 - Processed as Primary", "22 - Reversal of Previous Payment"},
                      {"Any Adjustment", "A2 - Contractual adjustment.", "", ""},
                      "Claim Denied"},
                     "(({Claim Payment Table.ClaimStatusCode} = '1') or ({Claim Payment Table.ClaimStatusCode} = '22')) "
                     "and ((Not IsNull({Service Line Adjustment Table.AdjustmentReasonCode})) or ({Service Line "
                     "Adjustment Table.AdjustmentReasonCode} = 'A2')) and (if Not IsNull({Service Line Adjustment "
                     "Table.ServiceLineAdjustmentID}) then ({Service Line Adjustment Table.AppliedStatus} = 5) else "
                     "({Service Line Payment Table.AppliedStatus} = 5))",
                     "(Claim Status Code is 1 or Claim Status Code is 22) and (Any Adjustment Code or Adjustment Code "
                     "is A2) and Warning is 'Claim Denied'"},
        CriteriaCase{"SameCodeTwiceIsRepeated",
                     {{}, {"", "45 - x", "45 - x", ""}, ""},
                     "(({Service Line Adjustment Table.AdjustmentReasonCode} = '45') or ({Service Line Adjustment "
                     "Table.AdjustmentReasonCode} = '45'))",
                     "(Adjustment Code is 45 or Adjustment Code is 45)"},
        CriteriaCase{"HyphenInsideTheDescription",
                     {{}, {"21 - Claim denied because this injury/illness is the liability of the no - fault carrier.", "",
                           "", ""},
                      "Not Transferred"},
                     "(({Service Line Adjustment Table.AdjustmentReasonCode} = '21')) and (if Not IsNull({Service Line "
                     "Adjustment Table.ServiceLineAdjustmentID}) then (IsNull({Service Line Adjustment "
                     "Table.AppliedStatus})) else (IsNull({Service Line Payment Table.AppliedStatus})))",
                     "(Adjustment Code is 21) and Warning is 'Not Transferred'"},
        CriteriaCase{"SkipLooksAtAdjustmentsOnly", {{}, {}, "Option Set to Skip Adjustment"},
                     "({Service Line Adjustment Table.AppliedStatus} = 4)", "Warning is 'Option Set to Skip Adjustment'"},
        CriteriaCase{"CouldNotFind", {{"2 - Processed as Secondary", ""}, {}, "Could Not Find Srvc Line"},
                     "(({Claim Payment Table.ClaimStatusCode} = '2')) and (if Not IsNull({Service Line Adjustment "
                     "Table.ServiceLineAdjustmentID}) then ({Service Line Adjustment Table.AppliedStatus} = -1) else "
                     "({Service Line Payment Table.AppliedStatus} = -1))",
                     "(Claim Status Code is 2) and Warning is 'Could Not Find Srvc Line'"},
        CriteriaCase{"TypedWarningAddsNothing", {{}, {}, "any warning"}, "", "All data will be printed on the report."}),
    [](const ::testing::TestParamInfo<CriteriaCase>& info) { return std::string(info.param.name); });

// Positions matter as well as counts: reasons start with an empty item and "Any Adjustment", so
// the first real code is at index 2. Code 164 is then at 2 + 163, A0 follows it, and 217 codes
// plus those two items make 219, with W1 last at 218.
TEST(ReportCriteriaLists, HoldTheCountsAndOrderOfTheBoxes) {
    EXPECT_EQ(ediscope::ClaimStatusItems().size(), 10u);
    EXPECT_EQ(ediscope::TransferWarningItems().size(), 8u);
    EXPECT_EQ(ediscope::TransferWarningItems()[7], "Option Set to Skip Adjustment");
    const std::vector<std::string>& reasons = ediscope::AdjustmentReasonItems();
    // Stops the test on a wrong count, because the fixed indexes below would otherwise read past
    // the end.
    ASSERT_EQ(reasons.size(), 219u);
    EXPECT_EQ(reasons[0], "");
    EXPECT_EQ(reasons[1], "Any Adjustment");
    EXPECT_EQ(reasons[2], "1 - Deductible Amount");
    EXPECT_EQ(reasons[2 + 163], "164 - Claim/Service adjusted because the attachment referenced on the claim was not "
                                "received in a timely fashion.");
    EXPECT_EQ(reasons[2 + 164], "A0 - Patient refund amount.");
    EXPECT_EQ(reasons[218], "W1 - Workers Compensation State Fee Schedule Adjustment");
    // Starts at 2 because the first two items carry no code. For "1 - Deductible Amount" the code
    // is "1", so the first 1 + 3 characters must be "1 - ".
    for (std::size_t i = 2; i < reasons.size(); ++i) {
        EXPECT_EQ(ediscope::ItemCode(reasons[i]) + " - ", reasons[i].substr(0, ediscope::ItemCode(reasons[i]).size() + 3));
    }
}

}  // namespace
