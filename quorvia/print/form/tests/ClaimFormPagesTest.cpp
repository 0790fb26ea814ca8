/*
 * Prints claims from the fixture's database onto a recording canvas and checks which text stands
 * at which position, at 300 dots an inch. Each test sets patient, payer or claim columns first and
 * then prints, because the claim data are read from the database at that point. No page origin is
 * applied here, so the coordinates are those of the layout itself. The cases cover the payer
 * billed, telephones, money, line details, paging, the patient sheet and the names of signature
 * files.
 */
#include "ClaimFormFixture.h"

namespace {

using Strings = std::vector<std::string>;

// A text expected at an exact position of the layout.
struct Placed {
    int x, y;
    const char* text;
};

class ClaimFormPagesTest : public ClaimFormFixture {
protected:
    // Prints pages 1 up to the one asked for with a single printer and returns the last. Clearing
    // the canvas before each page leaves only that page's texts. The claim is read anew on every
    // call, so changes made to the database between calls are seen.
    RecordingClaimCanvas page(long claimId, int number = 1, ClaimFormSettings settings = {}) {
        RecordingClaimCanvas canvas(300);
        ClaimFormPrinter printer(db, settings, layout);
        const ClaimFormData claim = data(claimId);
        // The page count follows from the number of lines: with the default settings seven lines
        // give 2.
        const int pages = settings.pageCount(claim.lines.size());
        for (int p = 1; p <= number; ++p) {
            canvas.clear();
            printer.PrintClaim(canvas, claim, p, pages);
        }
        return canvas;
    }
};

TEST_F(ClaimFormPagesTest, PrimaryClaimPlacesEachBox) {
    addClaim(501, ", \"dtmBillDate\", \"Diagnosis2\"", ", '2007-05-01', 'R05'");
    addLine(501, "2007-04-02", 7500);
    const RecordingClaimCanvas canvas = page(501);
    const Placed expected[] = {
        {1000, -350, "Zeta Health"}, {1000, -305, "PO Box 9"}, {1000, -260, "Claims Dept"}, {1000, -215, "Dayton OH 45401"},
        {900, 0, "X"},                   // box 1: group health plan (type 5)
        {1480, 0, "INS-1"},              {5, 100, "Doe Jane Q"},        {900, 100, "03 09 70"},
        {1380, 100, "X"},                {1480, 100, "Doe John"},        {1230, 200, "X"},   // relation 3: child
        {425, 400, "330"},               {560, 400, "555 0199"},         {5, 500, "Doe Jim"},
        {1480, 500, "GRP-1"},            {5, 600, "POL-2"},              {1200, 600, "X"},
        {5, 1300, "Ray Refer"},          {870, 1250, "0B"},              {940, 1250, "LIC-23"},
        {940, 1300, "3333333334"},       {70, 1500, "J45.909"},          {70, 1600, "R05"},
        {5, 2390, "31-1234567"},         {550, 2390, "X"},               {680, 2390, "ACC-7"},
        {1120, 2390, "X"},               {5, 2470 + 2 * 43, "Rita M Render"},
        {5, 2470 + 3 * 43, "SIGNATURE ON FILE"},                         {1950, 2450, "330 555 1234"},
        {1480, 2450 + 43, "Valley Clinic"},                              {1500, 2470 + 4 * 43, "1111111112"},
        {1830, 2470 + 4 * 43, "G2GRP-21"},
    };
    for (const Placed& p : expected) {
        // Several texts may start at the same point, so the expected one is looked for among them
        // instead of being compared with the whole list.
        const Strings at = textsAt(canvas, p.x, p.y);
        EXPECT_NE(std::find(at.begin(), at.end(), p.text), at.end()) << p.text << " at " << p.x << "," << p.y;
    }
    // The line: dates centred, code, the charge in dollars and cents, the rendering provider's
    // own ID for this payer rather than the general one.
    EXPECT_EQ(textsAt(canvas, 130, 1800), Strings{"04 02 07"});
    // The 7500 cents of the line are two texts, dollars at 1645 and cents at 1715, in the default
    // currency format.
    EXPECT_EQ(textsAt(canvas, 1645, 1800), Strings{"75"});
    EXPECT_EQ(textsAt(canvas, 1715, 1800), Strings({"00"}));
    EXPECT_EQ(textsAt(canvas, 2005, 1750), Strings{"ZETA-22"});
    EXPECT_EQ(textsAt(canvas, 1925, 1750), Strings{"G2"});
    EXPECT_EQ(textsAt(canvas, 2005, 1800), Strings{"2222222223"});
    EXPECT_EQ(textsAt(canvas, 1710, 2390), Strings{"75"});   // box 28
    EXPECT_EQ(textsAt(canvas, 2280, 2390), Strings{"75"});   // box 30
    EXPECT_TRUE(textsAt(canvas, 5, 900).empty()) << "box 9d as typed: no other plan";
    EXPECT_TRUE(shownTexts().empty());
}

// Box 22 goes as the 837 sends REF*F8: on a secondary claim the stored number (the primary payer's
// claim number posting left) shows only with a resubmission code; a primary claim shows it as typed.
TEST_F(ClaimFormPagesTest, BoxTwentyTwoOfASecondaryClaimNeedsAResubmissionCode) {
    // Claims 511 to 513 bill the secondary payer without a code, with 1 and with 7, and only the 7
    // lets the number through. Claim 514 bills the primary payer and shows it without any code.
    const struct {
        long claimId;
        int secondary;
        const char* code;
        Strings shown;
    } cases[] = {{511, 1, "NULL", {}}, {512, 1, "'1'", {}}, {513, 1, "'7'", {"PRI-ICN-9"}},
                 {514, 0, "NULL", {"PRI-ICN-9"}}};
    for (const auto& c : cases) {
        addClaim(c.claimId, ", \"bBillSecondary\", \"MedicaidResubmissionCode\", \"OriginalRefNo\"",
                 ", " + std::to_string(c.secondary) + ", " + c.code + ", 'PRI-ICN-9'");
        addLine(c.claimId, "2007-04-02", 1000);
        EXPECT_EQ(textsAt(page(c.claimId), 1840, 1500), c.shown) << c.claimId;
    }
}

TEST_F(ClaimFormPagesTest, BillingTheSecondaryPayerSwapsTheInsuredBoxes) {
    addClaim(502, ", \"bBillSecondary\"", ", 1");
    addLine(502, "2007-04-02", 1000);
    const RecordingClaimCanvas canvas = page(502);
    const Placed expected[] = {
        {1000, -350, "State Medicaid"}, {1000, -260, "Columbus OH 43215"},   // no second address line
        {210, 0, "X"},                  // box 1 from the payer's code "MC": the Medicaid mark
        {960, 200, "X"},                // and Self whatever the relation
        {1480, 0, "OTH-2"},             {1480, 100, "Doe Jim"},  {5, 500, "Doe John"},
        {5, 600, "INS-1 GRP-1"},        {1480, 500, "POL-2"},
        {5, 900, "Zeta Health"},        // box 9d: no plan typed for the primary insured, the primary payer
    };
    for (const Placed& p : expected) {
        const Strings at = textsAt(canvas, p.x, p.y);
        EXPECT_NE(std::find(at.begin(), at.end(), p.text), at.end()) << p.text << " at " << p.x << "," << p.y;
    }
    // The mark for relation 3, which the primary claim has at this place, must be gone once Self
    // is marked.
    EXPECT_TRUE(textsAt(canvas, 1230, 200).empty());
    // No payer-specific ID for Medicaid: the general one.
    EXPECT_EQ(textsAt(canvas, 2005, 1750), Strings{"GENERAL"});
}

// The patient page keeps a telephone as its masked field shows it; an import keeps ten digits.
TEST_F(ClaimFormPagesTest, TelephonesPrintAsAreaCodeAndNumberInTheirBoxes) {
    // What is stored, and the two texts expected from it; an empty list means that nothing is
    // drawn at that place.
    struct Case {
        const char* stored;
        Strings area, number;
    };
    // A number is split only when its shape is recognised. An area code left as blanks in the mask
    // is dropped, while seven digits alone or a number with an extension go unchanged into the
    // number's place.
    const Case cases[] = {
        {"3305550100", {"330"}, {"555 0100"}},      {"(330) 555-0100", {"330"}, {"555 0100"}},
        {"(___) 555-0100", {}, {"555 0100"}},       {"330-555-0100", {"330"}, {"555 0100"}},
        {"555-0100", {}, {"555-0100"}},             {"330 555 0100 x2", {}, {"330 555 0100 x2"}},
    };
    addClaim(503);
    addLine(503, "2007-04-02", 1000);
    for (const Case& c : cases) {
        // The one bound value fills both columns, so the patient's and the insured's boxes must
        // show the same result.
        db.prepare("UPDATE \"Patient Table\" SET \"PatientPhoneNo\" = ?1, \"InsuredPhoneNo\" = ?1").bind(1, c.stored).exec();
        const RecordingClaimCanvas canvas = page(503);
        EXPECT_EQ(textsAt(canvas, 425, 400), c.area) << c.stored;
        EXPECT_EQ(textsAt(canvas, 560, 400), c.number) << c.stored;
        EXPECT_EQ(textsAt(canvas, 1920, 400), c.area) << c.stored;
        EXPECT_EQ(textsAt(canvas, 2060, 400), c.number) << c.stored;
    }
}

TEST_F(ClaimFormPagesTest, SevenLinesWithTotalsOnTheLastPageOnly) {
    // These totals are stored in ten-thousandths: 9999900 is 999.99. The lines are added in cents,
    // so 1000 is 10.00. Seven such lines come to 70.00, which keeps the stored total
    // distinguishable from any sum of the lines.
    addClaim(503, ", \"TotalLastPageOnly\", \"TotalCharge\", \"AmountPaid\", \"BalanceDue\"",
             ", 1, 9999900, 0, 9999900");
    for (int day = 1; day <= 7; ++day) addLine(503, "2007-04-0" + std::to_string(day), 1000);
    const RecordingClaimCanvas first = page(503, 1);
    // On a page that is not the last, the continuation notice stands on the totals row and box 28
    // stays empty.
    EXPECT_EQ(textsAt(first, 1600, 2390), Strings{"PG 1/2 CONT ON NEXT PAGE"});
    EXPECT_TRUE(textsAt(first, 1710, 2390).empty());
    // Rows are 100 dots apart from 1800, so the sixth and last line of the page is at 2300; the
    // seventh opens page 2 back at 1800.
    EXPECT_EQ(textsAt(first, 130, 1800 + 5 * 100), Strings{"04 06 07"});
    const RecordingClaimCanvas second = page(503, 2);
    EXPECT_EQ(textsAt(second, 130, 1800), Strings{"04 07 07"});
    EXPECT_EQ(textsAt(second, 1710, 2390), Strings{"999"});   // the stored total, not the page's 10.00
    EXPECT_EQ(textsAt(second, 1780, 2390), Strings{"99"});
}

TEST_F(ClaimFormPagesTest, WithoutTotalLastPageOnlyEachPageSumsItsOwnLines) {
    addClaim(504);
    for (int day = 1; day <= 7; ++day) addLine(504, "2007-04-0" + std::to_string(day), 1000);
    // Page 1 adds six lines of 10.00 and page 2 the one that is left, so neither page shows the
    // claim's 70.00.
    EXPECT_EQ(textsAt(page(504, 1), 1710, 2390), Strings{"60"});
    EXPECT_EQ(textsAt(page(504, 2), 1710, 2390), Strings{"10"});
}

// A currency format, one line's charge and payment, and the places that must show a text or stay
// empty.
struct MoneyCase {
    const char* name;
    const char* currencyFormat;
    long chargeCents;
    long paidCents;
    const char* patientFlags;   // extra SET of the patient
    std::vector<Placed> shown;
    std::vector<std::pair<int, int>> blank;
};

// In the "DDCC" format an amount is one number at the cents position, and the dollars position
// stays empty. In "DD CC" the sign goes with the dollars even when they are zero: -50 cents print
// as "-0" and "50". Blanking boxes 29 and 30 follows the amount paid, so box 30 is empty although
// 10.00 is still due.
TEST_F(ClaimFormPagesTest, MoneyFollowsTheCurrencyFormatAndTheBlankingOptions) {
    const MoneyCase cases[] = {
        {"one number", "DDCC", 1250, 0, "", {{1715, 1800, "1250"}, {1775, 2390, "1250"}}, {{1645, 1800}}},
        {"dollars and cents", "DD CC", 1250, 0, "", {{1645, 1800, "12"}, {1715, 1800, "50"}}, {{1715 + 0, 1750}}},
        {"a credit keeps its sign", "DD CC", -50, 0, "", {{1645, 1800, "-0"}, {1715, 1800, "50"}, {1710, 2390, "-0"}}, {}},
        {"a credit as one number", "DDCC", -1250, 0, "", {{1715, 1800, "-1250"}}, {}},
        {"zero paid blanks 29 and 30", "DD CC", 1000, 0, ", \"bBlankZeroAmounts2930\" = 1", {{1710, 2390, "10"}},
         {{2005, 2390}, {2280, 2390}}},
        {"blank all zeros", "DD CC", 0, 0, ", \"bBlankAllZeroAmounts\" = 1", {}, {{1645, 1800}, {1710, 2390}, {2005, 2390}}},
        {"box 30 blanked", "DD CC", 1000, 1000, ", \"bBlankBox30\" = 1", {{2005, 2390, "10"}}, {{2280, 2390}}},
    };
    long claimId = 600;
    for (const MoneyCase& c : cases) {
        // A claim of its own for each case keeps the lines of earlier cases out of the totals.
        ++claimId;
        // The three options are set to 0 first so that none carries over from the case before. The
        // case's own flag comes last in the same statement, and when SQLite finds a column
        // assigned twice it takes the rightmost assignment.
        db.execute(std::string("UPDATE \"Patient Table\" SET \"CurrencyFormat\" = '") + c.currencyFormat +
                   "', \"bBlankZeroAmounts2930\" = 0, \"bBlankAllZeroAmounts\" = 0, \"bBlankBox30\" = 0" + c.patientFlags);
        addClaim(claimId);
        addLine(claimId, "2007-04-02", c.chargeCents, 1, c.paidCents);
        const RecordingClaimCanvas canvas = page(claimId);
        for (const Placed& p : c.shown) {
            const Strings at = textsAt(canvas, p.x, p.y);
            EXPECT_NE(std::find(at.begin(), at.end(), p.text), at.end()) << c.name << ": " << p.text << " at " << p.x;
        }
        for (const auto& [x, y] : c.blank) {
            EXPECT_TRUE(textsAt(canvas, x, y).empty()) << c.name << ": " << x << "," << y;
        }
    }
}

// Each service line has two rows of text, 50 dots apart, and the next line starts 100 dots lower.
// The description splits at its stars into code, unit and quantity on the upper row, and the EPSDT
// value "1Y" puts its "1" on the upper row and its "Y" on the lower.
TEST_F(ClaimFormPagesTest, LineExtrasUnitsDescriptionsAndEpsdt) {
    addClaim(701, ", \"MultiplyUnits\"", ", 1");
    addLine(701, "2007-04-01", 1000, 3, 0, ", \"LineItemDesc\", \"EPSDT\"", ", 'N412345678901*UN*2', '1Y'");
    addLine(701, "2007-04-02", 1000, 1.5, 0, ", \"COB\", \"ReservedLarge\"", ", 'C1', 'AB*CD'");
    ClaimFormSettings settings;
    RecordingClaimCanvas canvas(300);
    ClaimFormPrinter printer(db, settings, layout);
    printer.PrintClaim(canvas, data(701), 1, 1);
    EXPECT_EQ(textsAt(canvas, 10, 1750), Strings{"N412345678901"});
    EXPECT_EQ(textsAt(canvas, 955, 1750), Strings{"UN"});
    EXPECT_EQ(textsAt(canvas, 1840 - 55, 1750), Strings{"2"});
    // Whole units and fractional ones have different anchors: the 3 is at 1785, the 1.5 of the
    // next line at 1840.
    EXPECT_EQ(textsAt(canvas, 1840 - 55, 1800), Strings{"3"});
    EXPECT_EQ(textsAt(canvas, 1895, 1800), Strings{"Y"});
    EXPECT_EQ(textsAt(canvas, 1895, 1750), Strings{"1"});
    EXPECT_EQ(textsAt(canvas, 1840, 1900), Strings{"1.5"});
    EXPECT_EQ(textsAt(canvas, 1925, 1850), Strings{"C1"});
    EXPECT_EQ(textsAt(canvas, 2005, 1850), Strings{"AB"});
    EXPECT_EQ(textsAt(canvas, 2005, 1900), Strings{"CD"});
    // MultiplyUnits without Summarize: the line shows its charge, box 28 adds charge times units.
    EXPECT_EQ(textsAt(canvas, 1645, 1800), Strings{"10"});
    // 10.00 times 3 plus 10.00 times 1.5 is 45.00.
    EXPECT_EQ(textsAt(canvas, 1710, 2390), Strings{"45"});

    // Without clearing, the units from the first printing would still be on the canvas and the
    // comparisons below would find two texts.
    canvas.clear();
    printer.multiplyUnitsOnPrint = true;
    printer.PrintClaim(canvas, data(701), 1, 1);
    // The option multiplies the units shown by 15: 3 becomes 45 and 1.5 becomes 22.5.
    EXPECT_EQ(textsAt(canvas, 1840 - 55, 1800), Strings{"45"});
    EXPECT_EQ(textsAt(canvas, 1840, 1900), Strings{"22.5"});
}

TEST_F(ClaimFormPagesTest, TwelveLinesAPageStartHigherAndCloser) {
    addClaim(702);
    addLine(702, "2007-04-01", 1000);
    addLine(702, "2007-04-02", 1000);
    ClaimFormSettings settings;
    // Twelve rows at 50 dots take the same height as six at 100. The first row moves up to 1750,
    // the upper text row of the six-line form.
    settings.serviceLinesPerClaim = 12;
    const RecordingClaimCanvas canvas = page(702, 1, settings);
    EXPECT_EQ(textsAt(canvas, 130, 1750), Strings{"04 01 07"});
    EXPECT_EQ(textsAt(canvas, 130, 1800), Strings{"04 02 07"});
}

TEST_F(ClaimFormPagesTest, APayerIgnoringTheRenderingProviderLeavesItsIdsOut) {
    // The flag must be set before the claim is read, because the printer works from the payer data
    // read with it.
    db.execute("UPDATE \"Payer Table\" SET \"PayerIgnoreRenderingProvider\" = 1 WHERE \"PayerKey\" = 11");
    addClaim(703);
    addLine(703, "2007-04-01", 1000);
    const RecordingClaimCanvas canvas = page(703);
    EXPECT_TRUE(textsAt(canvas, 2005, 1750).empty());
    EXPECT_TRUE(textsAt(canvas, 2005, 1800).empty());
    EXPECT_TRUE(textsAt(canvas, 5, 2470 + 2 * 43).empty());   // no rendering name in box 31
}

// The sheet needs no service lines: it shows the patient's default values in the place of the
// first one. The default charge is stored in ten-thousandths, so 1250000 prints as 125 dollars.
TEST_F(ClaimFormPagesTest, PatientSheetShowsDefaultsAndTheNotice) {
    db.execute("UPDATE \"Patient Table\" SET \"DefaultPlace\" = '11', \"DefaultProcedure\" = '99213', "
               "\"DefaultCharge\" = 1250000, \"DefaultfDays\" = 2");
    addClaim(704);
    RecordingClaimCanvas canvas(300);
    ClaimFormPrinter printer(db, ClaimFormSettings{}, layout);
    printer.PrintPatientPage(canvas, data(704));
    EXPECT_EQ(textsAt(canvas, 5, 1800), Strings{"Default Values"});
    EXPECT_EQ(textsAt(canvas, 760, 1800), Strings{"99213"});
    EXPECT_EQ(textsAt(canvas, 1620, 1800), Strings{"125"});
    EXPECT_EQ(textsAt(canvas, 1770, 1800), Strings{"2"});
    EXPECT_EQ(textsAt(canvas, 1980, 2390), Strings{"0"});
    EXPECT_EQ(textsAt(canvas, 5, 2000), Strings{"the Charges tab then click the Print 1500 button."});
}

// Only the first star splits the text, so "A*B*C" gives "A" and "B*C".
TEST_F(ClaimFormPagesTest, BoxNineteenSplitsAtTheFirstStarAndSsPrintsNothing) {
    const std::pair<const char*, Strings> cases[] = {{"A*B*C", {"A", "B*C"}}, {"SS", {}}, {"PLAIN", {"PLAIN"}}};
    long claimId = 710;
    for (const auto& [text, lines] : cases) {
        addClaim(++claimId, ", \"ClaimReserved19\"", std::string(", '") + text + "'");
        addLine(claimId, "2007-04-01", 1000);
        const RecordingClaimCanvas canvas = page(claimId);
        // Two parts print at 1375 and 1410, a text without a star at 1400 between them. Collecting
        // from all three places also shows a text that was drawn at a place it should not use.
        Strings found = textsAt(canvas, 5, 1375);
        const Strings lower = textsAt(canvas, 5, 1410);
        found.insert(found.end(), lower.begin(), lower.end());
        const Strings single = textsAt(canvas, 5, 1400);
        found.insert(found.end(), single.begin(), single.end());
        EXPECT_EQ(found, lines) << text;
    }
}

// An empty name falls back to Signature.bmp. Letters, digits, a hyphen and an underscore pass, and
// ".bmp" is added; a slash, a space, a dot or a byte outside ASCII gives no path, which keeps the
// result inside the database folder.
TEST(ClaimFormFiles, SignatureNamesAreCheckedAndLookedForInTheDatabaseFolder) {
    EXPECT_EQ(SignatureBitmapPath("/db", ""), std::filesystem::path("/db/Signature.bmp"));
    EXPECT_EQ(SignatureBitmapPath("/db", "31-123_A"), std::filesystem::path("/db/31-123_A.bmp"));
    for (const char* bad : {"../x", "a/b", "a b", "x.bmp", "\xc3\xa9"}) {
        EXPECT_FALSE(SignatureBitmapPath("/db", bad)) << bad;
    }
}

}  // namespace
