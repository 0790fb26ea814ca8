// Our form image against the printing: every text of a fully filled claim, billed to the primary
// payer and to the secondary, lies inside the image's box for it and on the paper, both over the
// image we draw and on a pre-printed form, whose paper the image is.
#include "ClaimFormFixture.h"

#include "quorvia/print/form/ClaimPrintRun.h"

#include <pugixml.hpp>

#include <map>

namespace {

// Corners of a rect in the image's own units. x1 and y1 are x0 plus the width and y0 plus the
// height, and a text that just touches them still counts as inside.
struct Box {
    int x0, y0, x1, y1;
};

// Maps the id of each rect that has one to its corners. A file that fails to load records a
// failure without stopping here: the map comes back empty, and the size check in the test ends it
// before a lookup.
std::map<std::string, Box> imageBoxes(const std::filesystem::path& svg) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(svg.c_str())) << svg;
    std::map<std::string, Box> boxes;
    for (const pugi::xpath_node& node : document.select_nodes("//rect[@id]")) {
        const pugi::xml_node rect = node.node();
        // The position comes from the rect's own attributes, so a transform on it or on a group
        // around it would not count. An absent attribute reads as 0.
        const int x = rect.attribute("x").as_int();
        const int y = rect.attribute("y").as_int();
        boxes[rect.attribute("id").value()] = {x, y, x + rect.attribute("width").as_int(), y + rect.attribute("height").as_int()};
    }
    return boxes;
}

// One run of the test: whether the form is drawn along with the data, and which of the two payers
// is billed.
struct FormCase {
    bool imageDrawn;
    bool secondary;
};

// A value and the box of the form drawing it belongs in.
using Named = std::pair<const char*, const char*>;

class ClaimFormImageTest : public ClaimFormFixture, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ClaimFormImageTest, EveryFieldLiesInItsBoxOfTheFormImageAndOnThePage) {
    const bool imageDrawn = GetParam().imageDrawn;
    const bool secondary = GetParam().secondary;
    const std::filesystem::path image = std::filesystem::path(QV_SHIPPED_DATA) / kClaimFormImageName;
    const std::map<std::string, Box> boxes = imageBoxes(image);
    // Without boxes the checks below would have nothing to compare with, so an image that yields
    // too few ends the test here.
    ASSERT_GE(boxes.size(), 50u);
    // The telephones as the patient page keeps them. Billing the secondary payer, no plan was
    // typed for the primary insured: box 9d names the primary payer.
    db.execute("UPDATE \"Patient Table\" SET \"InsuredStreetAddress\" = '4 Birch Rd', \"InsuredCity\" = 'Kent', "
               "\"InsuredState\" = 'OH', \"InsuredZipCode\" = '44240', \"InsuredPhoneNo\" = '(216) 555-0100', "
               "\"PatientPhoneNo\" = '(330) 555-0199', "
               "\"InsuredDOB\" = '1968-01-02', \"InsuredSex\" = 1, \"OtherDOB\" = '1969-02-03', \"OtherSex\" = 2, "
               "\"InsuredEmployerName\" = 'Acme', \"OtherEmployerName\" = 'Bolt', \"InsuredPlanName\" = " +
               std::string(secondary ? "NULL" : "'Gold'") + ", "
               "\"OtherPlanName\" = 'Silver', \"Reserved10\" = 'R10', \"AnotherPlan\" = 1, \"PatientMarriedStatus\" = 2, "
               "\"PatientEmploymentStatus\" = 1, \"RelatedToState\" = 'OH', \"PatientSigOnFile\" = 1, "
               "\"PrintSigDate\" = 1, \"InsuredSigOnFile\" = 1, \"InsuredSigText\" = 'ON FILE', "
               "\"FirstDateOfInjury\" = '2007-01-05', \"DateTotalFrom\" = '2007-01-06', \"DateTotalThrough\" = '2007-01-07', "
               "\"OutsideLab\" = 2, \"LabCharges\" = '12.00', \"bPhysicianPrintDate\" = 1, \"FacilityFID\" = 24, "
               "\"PrintHCFAForm\" = " + std::string(imageDrawn ? "1" : "0"));
    // The extra columns and the extra values are matched by position, and each list opens with a
    // comma because it continues one the fixture has begun.
    addClaim(901, ", \"dtmBillDate\", \"dtmSecBillDate\", \"bBillSecondary\", \"dtmDateOfCurrent\", \"AdmittedDateClaim\", "
                  "\"DischargedDateClaim\", \"ClaimReserved19\", \"Diagnosis2\", \"Diagnosis3\", \"Diagnosis4\", "
                  "\"MedicaidResubmissionCode\", \"OriginalRefNo\", \"PriorAuthorizationNo\", "
                  "\"SecondaryPriorAuthorizationNo\", \"FacilityClaimFID\"",
             ", '2007-05-01', '2007-05-01', " + std::string(secondary ? "1" : "0") +
                 ", '2007-01-04', '2007-02-01', '2007-02-03', 'TOP*BOTTOM', 'R05', 'E11.9', 'I10', '7', "
                 "'ORIG-1', 'PA-9', 'PA-2', 24");
    // Six lines fill the page. Each charges 123.45 and has 10.00 paid, which gives the 740.70,
    // 60.00 and 680.70 behind boxes 28, 29 and 30. The second line alone has 1.5 units, so that a
    // fraction is placed too.
    for (int day = 1; day <= 6; ++day) {
        addLine(901, "2007-04-0" + std::to_string(day), 12345, day == 2 ? 1.5 : 2, 1000,
                ", \"Diagnosis\", \"Modifier\", \"EMG\", \"EPSDT\", \"LineItemDesc\"",
                ", '1234', '25', 'Y', '1Y', 'N412345678901*UN*2'");
    }
    const ClaimFormFolders folders{image.parent_path(), folder.path()};

    // Accepts every step and hands out one and the same canvas, so the drawing can be read after
    // the run. That suits a claim of one page; a second page would be recorded over the first.
    class OneJob : public ClaimPrintJob {
    public:
        bool startDoc(const std::string&) override { return true; }
        bool startPage() override { return true; }
        ClaimCanvas& canvas() override { return page; }
        void endPage() override {}
        bool endDoc() override { return true; }
        void abortDoc() override {}
        RecordingClaimCanvas page{300};
    } job;
    ASSERT_TRUE(PrintSavedClaim(job, db, {901, 1, 0, true}, ClaimFormSettings{}, layout, folders));
    // Without the image the paper's corner is the drawing's.
    RecordingClaimCanvas::Picture played;
    ASSERT_EQ(job.page.pictures().size(), imageDrawn ? 1u : 0u);
    if (imageDrawn) {
        played = job.page.pictures()[0];
        // Boxes and recorded texts are compared without scaling, which holds only while the image
        // is played at this width.
        ASSERT_EQ(played.width, 2568);   // 300 dots an inch: image units are dots
    }

    // 12-point fixed-pitch text: 30 dots a character, 50 dots high.
    auto leftOf = [](const RecordingClaimCanvas::Text& text) {
        // The recorded x is the anchor of the alignment, not the left edge. A text of three
        // characters is 90 dots wide: anchored at 1000 it starts at 910 when right aligned, at 955
        // when centred and at 1000 otherwise.
        const int width = static_cast<int>(text.text.size()) * 30;
        if (text.align == TextAlign::Right) return text.x - width;
        if (text.align == TextAlign::Center) return text.x - width / 2;
        return text.x;
    };
    // Subtracting the picture's corner turns paper dots into image units. The height tested is 45,
    // not the 50 of a character cell, so the last 5 dots may hang below the box; the width is
    // tested in full.
    auto inside = [&](const RecordingClaimCanvas::Text& text, const Box& box) {
        const int left = leftOf(text) - played.x;
        const int top = text.y - played.y;
        return left >= box.x0 && left + static_cast<int>(text.text.size()) * 30 <= box.x1 && top >= box.y0 &&
               top + 45 <= box.y1;
    };
    // Values that do not depend on the payer billed. Parts drawn as separate texts are listed
    // separately: a line's 123.45 as "123" and "45", a telephone as its area code and its number.
    std::vector<Named> named = {
        {"Doe Jane Q", "box2"},    {"03 09 70", "box3"},      {"12 Oak St", "box5"},      {"330", "box5"},
        {"555 0199", "box5"},      {"4 Birch Rd", "box7"},    {"216", "box7"},            {"555 0100", "box7"},
        {"R10", "box10d"},         {"ON FILE", "box13"},      {"01 04 07", "box14"},      {"01 05 07", "box15"},
        {"01 06 07", "box16"},     {"01 07 07", "box16"},     {"Ray Refer", "box17"},     {"LIC-23", "box17a"},
        {"3333333334", "box17b"},  {"02 01 07", "box18"},     {"TOP", "box19"},           {"BOTTOM", "box19"},
        {"12.00", "box20"},        {"J45.909", "box21"},      {"I10", "box21"},           {"7", "box22"},
        {"ORIG-1", "box22"},       {"04 01 07", "box24a"},    {"N412345678901", "box24a"},
        {"11", "box24b"},          {"Y", "box24c"},           {"99213", "box24d"},        {"UN", "box24d"},
        {"1234", "box24e"},        {"123", "box24f"},         {"45", "box24f"},           {"1.5", "box24g"},
        {"1", "box24h"},           {"2222222223", "box24j"},
        {"31-1234567", "box25"},   {"ACC-7", "box26"},        {"740", "box28"},           {"60", "box29"},
        {"680", "box30"},          {"Rita M Render", "box31"}, {"SIGNATURE ON FILE", "box12"},
        {"Mercy Hospital", "box32"}, {"9 Oak Ave", "box32"},  {"4444444445", "box32"},    {"Valley Clinic", "box33"},
        {"330 555 1234", "box33"}, {"1111111112", "box33"},   {"G2GRP-21", "box33"},
    };
    // Billing the secondary payer, its insured stands in the insured's boxes and the primary
    // insured in the other insured's.
    const std::vector<Named> byPayer =
        secondary ? std::vector<Named>{{"State Medicaid", "payer"}, {"OTH-2", "box1a"},   {"Doe Jim", "box4"},
                                       {"Doe John", "box9"},        {"INS-1 GRP-1", "box9a"}, {"01 02 68", "box9b"},
                                       {"Acme", "box9c"},           {"Zeta Health", "box9d"}, {"POL-2", "box11"},
                                       {"02 03 69", "box11a"},      {"Bolt", "box11b"},   {"Silver", "box11c"},
                                       {"PA-2", "box23"},           {"1G", "box24i"},
                                       {"GENERAL", "box24j"}}
                  : std::vector<Named>{{"Zeta Health", "payer"},   {"INS-1", "box1a"},   {"Doe John", "box4"},
                                       {"Doe Jim", "box9"},         {"POL-2", "box9a"},   {"02 03 69", "box9b"},
                                       {"Bolt", "box9c"},           {"Silver", "box9d"},  {"GRP-1", "box11"},
                                       {"01 02 68", "box11a"},      {"Acme", "box11b"},   {"Gold", "box11c"},
                                       {"PA-9", "box23"},           {"G2", "box24i"},
                                       {"ZETA-22", "box24j"}};
    named.insert(named.end(), byPayer.begin(), byPayer.end());
    // A value that was not drawn, or a box id the image lacks, ends the test because there is
    // nothing to compare. A value in the wrong place only records a failure, so one run reports
    // all misplaced ones.
    for (const auto& [value, boxId] : named) {
        const std::optional<RecordingClaimCanvas::Text> text = job.page.find(value);
        ASSERT_TRUE(text) << value;
        ASSERT_TRUE(boxes.count(boxId)) << boxId;
        EXPECT_TRUE(inside(*text, boxes.at(boxId))) << value << " at " << text->x - played.x << "," << text->y - played.y
                                                    << " outside " << boxId;
    }
    // And no text of the page falls outside every box, nor off the Letter paper (8.5 by 11 inches).
    for (const RecordingClaimCanvas::Text& text : job.page.texts()) {
        // Empty texts and texts of spaces alone leave no mark on the paper, so their position does
        // not matter.
        if (text.text.find_first_not_of(' ') == std::string::npos) continue;
        bool somewhere = false;
        // Any box will do here. This pass catches texts the table above does not name; it cannot
        // tell that such a text is in the wrong box.
        for (const auto& [id, box] : boxes) somewhere = somewhere || inside(text, box);
        EXPECT_TRUE(somewhere) << text.text << " at " << text.x - played.x << "," << text.y - played.y;
        // The paper is measured in the recorded coordinates, without subtracting the picture's
        // corner. At 300 dots an inch it is 2550 wide and 3300 high, and here the full 50 dots of
        // height must fit.
        const int left = leftOf(text);
        EXPECT_TRUE(left >= 0 && left + static_cast<int>(text.text.size()) * 30 <= 2550 && text.y >= 0 &&
                    text.y + 50 <= 3300)
            << text.text << " at " << text.x << "," << text.y << " of the paper";
    }
}

INSTANTIATE_TEST_SUITE_P(FormImage, ClaimFormImageTest,
                         ::testing::Values(FormCase{true, false}, FormCase{false, false}, FormCase{true, true},
                                           FormCase{false, true}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             // The names must be unique within the suite and made of letters and
                             // digits, since they become part of the test name, as in DrawnPrimary
                             // or PrePrintedSecondary.
                             return std::string(info.param.imageDrawn ? "Drawn" : "PrePrinted") +
                                    (info.param.secondary ? "Secondary" : "Primary");
                         });

}  // namespace
