// Print-image pages byte for byte: each case writes a layout with the fields it looks at, changes
// the fixture rows, and expects a blank page with exactly its texts in place.
#include "quorvia/edi/printimage/ExportPRN.h"

#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/printimage/tests/PrintImageFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using printimagetest::Rows;

struct Placed {
    int line;
    int column;
    const char* text;
};

struct PageCase {
    const char* name;
    const char* layout;                 // entry lines after the header
    std::vector<const char*> changes;   // SQL run on the fixture
    const char* format;
    std::vector<Placed> expected;
};

const PageCase PageCases[] = {
    {"name upper case with initial", "13,Name,8,1,28", {}, "Print Image", {{8, 1, "LEE KIM Q"}}},
    {"value cut at the width", "13,Name,8,1,5", {}, "Print Image", {{8, 1, "LEE K"}}},
    {"only a to z upper-cased", "13,Name,8,1,28",
     {R"(UPDATE "Patient Table" SET "PatientLastName" = 'l)" "\xC3\xA9" R"(a', "PatientMI" = NULL)"}, "Print Image",
     {{8, 1, "L\xE9" "A KIM "}}},
    {"payer block with the id below field 4", "1,P1,0,40,30\n2,P2,1,40,30\n3,P3,2,40,30\n4,P4,3,40,30", {},
     "Print Image", {{0, 40, "ACME HEALTH"}, {1, 40, "1 MAIN ST"}, {2, 40, "SPRINGFIELD IL 62701"}, {4, 40, "ACME9"}}},
    {"MedAvant puts the payer id after the name", "1,P1,0,40,30", {}, "MedAvant", {{0, 40, "ACME HEALTH (ACME9)"}}},
    {"MedAvant keeps a name with a parenthesis", "1,P1,0,40,30",
     {R"(UPDATE "Payer Table" SET "PayerName" = 'Acme (HMO)' WHERE "PayerKey" = 1)"}, "MedAvant",
     {{0, 40, "ACME (HMO)"}}},
    {"insurance type mark", "5,T1,6,1,1\n6,T2,6,3,1\n7,T3,6,5,1", {}, "Print Image", {{6, 5, "X"}}},
    {"FL PACE writes MBC for type 1", "5,T1,6,20,1",
     {R"(UPDATE "Patient Table" SET "InsuranceType" = 1)"}, "FL PACE Print Image", {{7, 1, "MBC"}}},
    {"secondary MB payer marks type 1 and self", "5,T1,6,1,1\n23,Self,9,1,1\n24,Spouse,9,3,1\n12,Id,5,1,10",
     {R"(UPDATE "Claim Form Table" SET "bBillSecondary" = 1)",
      R"(UPDATE "Payer Table" SET "PayerRecCode" = 'MB' WHERE "PayerKey" = 2)",
      R"(UPDATE "Patient Table" SET "PatientRel" = 2, "OtherInsuredIDNo" = 'o7')"},
     "Print Image", {{6, 1, "X"}, {9, 1, "X"}, {5, 1, "O7"}}},
    {"related to auto accident", "46,E1,20,1,1\n47,E2,20,3,1\n48,A1,21,1,1\n49,A2,21,3,1\n50,O1,22,1,1\n51,O2,22,3,1",
     {R"(UPDATE "Patient Table" SET "RelatedTo" = 2)"}, "Print Image", {{20, 3, "X"}, {21, 1, "X"}, {22, 3, "X"}}},
    {"other employer split at the star", "43,Employer,30,2,10", {}, "Print Image", {{30, 2, "MILL"}, {31, 2, "CO"}}},
    {"secondary employer unsplit", "43,Employer,30,2,10",
     {R"(UPDATE "Claim Form Table" SET "bBillSecondary" = 1)"}, "Print Image", {{30, 2, "FORGE"}}},
    // Box 22 of a secondary claim goes as the 837 sends REF*F8: the stored number with a
    // resubmission code only.
    {"original reference of a primary claim", "79,Code,25,1,5\n80,Ref,25,10,12",
     {R"(UPDATE "Claim Form Table" SET "OriginalRefNo" = 'ICN77')"}, "Print Image", {{25, 10, "ICN77"}}},
    {"secondary claim without a resubmission code", "79,Code,25,1,5\n80,Ref,25,10,12",
     {R"(UPDATE "Claim Form Table" SET "bBillSecondary" = 1, "OriginalRefNo" = 'ICN77')"}, "Print Image", {}},
    {"secondary resubmission", "79,Code,25,1,5\n80,Ref,25,10,12",
     {R"(UPDATE "Claim Form Table" SET "bBillSecondary" = 1, "MedicaidResubmissionCode" = '7', "OriginalRefNo" = 'ICN77')"},
     "Print Image", {{25, 1, "7"}, {25, 10, "ICN77"}}},
    {"birth date in the claim pattern", "14,Dob,10,1,10", {R"(UPDATE "Patient Table" SET "DateFormat" = 'MMDDYYYY')"},
     "Print Image", {{10, 1, "05061970"}}},
    {"dates without a format name", "14,Dob,10,1,10\n100,From,40,1,10\n101,To,40,12,10",
     {R"(UPDATE "Patient Table" SET "DateFormat" = NULL, "ServiceDateFormat" = NULL)"}, "Print Image",
     {{10, 1, "05 06 70"}, {40, 1, "03 01 24"}, {40, 12, "03 02 24"}}},
    {"four-digit service years take no blanks", "100,From,40,1,10\n14,Dob,10,1,10",
     {R"(UPDATE "Patient Table" SET "ServiceDateFormat" = 'MM DD YYYY', "DateFormat" = 'MM DD YY')"}, "Print Image",
     {{40, 1, "03012024"}, {10, 1, "05 06 70"}}},
    {"Same follows the claim pattern", "100,From,40,1,10",
     {R"(UPDATE "Patient Table" SET "ServiceDateFormat" = 'Same', "DateFormat" = 'MMDDYY')"}, "Print Image",
     {{40, 1, "030124"}}},
    {"charge in dollars and cents", "107,Dollars,40,50,6\n108,Cents,40,57,2", {}, "Print Image",
     {{40, 53, "125"}, {40, 57, "50"}}},
    {"other currency format runs together", "107,Dollars,40,50,6\n108,Cents,40,57,2",
     {R"(UPDATE "Patient Table" SET "CurrencyFormat" = 'DDCC')"}, "Print Image", {{40, 52, "12550"}}},
    {"zero charge blank when asked", "107,Dollars,40,50,6\n108,Cents,40,57,2",
     {R"(UPDATE "Billing Item Table" SET "Charges" = 0)", R"(UPDATE "Patient Table" SET "bBlankAllZeroAmounts" = 1)"},
     "Print Image", {}},
    {"zero charge written otherwise", "107,Dollars,40,50,6\n108,Cents,40,57,2",
     {R"(UPDATE "Billing Item Table" SET "Charges" = 0)"}, "Print Image", {{40, 55, "0"}, {40, 57, "00"}}},
    {"negative cents keep the sign", "107,Dollars,40,50,6\n108,Cents,40,57,2",
     {R"(UPDATE "Billing Item Table" SET "Charges" = -5000)"}, "Print Image", {{40, 54, "-0"}, {40, 57, "50"}}},
    {"days whole and half", "109,Days,40,60,4", {R"(UPDATE "Billing Item Table" SET "fDays" = 1.5)"}, "Print Image",
     {{40, 60, "1.5"}}},
    {"totals with balance", "114,TD,60,50,6\n115,TC,60,57,2\n116,PD,60,60,6\n117,PC,60,67,2\n118,BD,60,70,6\n119,BC,60,77,2",
     {R"(UPDATE "Billing Item Table" SET "AmountPaid" = 255000)"}, "Print Image",
     {{60, 53, "125"}, {60, 57, "50"}, {60, 64, "25"}, {60, 67, "50"}, {60, 73, "100"}, {60, 77, "00"}}},
    {"blank box 30 leaves the balance out", "118,BD,60,70,6\n119,BC,60,77,2",
     {R"(UPDATE "Patient Table" SET "bBlankBox30" = 1)"}, "Print Image", {}},
    {"claim id group account", "85,Account,50,1,20", {}, "Portava", {{50, 1, "Z000010ZA100"}}},
    {"claim id group with the patient id", "85,Account,50,1,20",
     {R"(UPDATE "Patient Table" SET "PatientAccountNo" = NULL)"}, "Print Image w/Claim ID", {{50, 1, "Z000010Z1"}}},
    {"rendering provider on the line with the payer's own id", "89,Rendering,55,1,20\n113,Npi,40,70,12", {},
     "Print Image", {{55, 1, "ANN ROE"}, {39, 67, "0B"}, {39, 70, "ACME1"}, {40, 70, "1987654321"}}},
    {"ignore rendering leaves it out", "89,Rendering,55,1,20\n113,Npi,40,70,12",
     {R"(UPDATE "Payer Table" SET "PayerIgnoreRenderingProvider" = 1 WHERE "PayerKey" = 1)"}, "Print Image", {}},
    {"billing provider name phone and tax id", "95,Billing,58,1,20\n82,Tax,52,1,12\n83,Ssn,52,14,1\n84,Ein,52,16,1",
     {}, "Print Image", {{58, 1, "CLINIC"}, {57, 18, "5551234567"}, {52, 1, "123456789"}, {52, 16, "X"}}},
    {"placements outside the grid are clipped", "13,Name,67,80,28\n14,Dob,68,1,10\n100,From,-1,1,10\n12,Id,3,-1,5", {},
     "Print Image", {{67, 80, "LEE "}, {3, 0, "1"}}},
    {"extreme layout numbers place nothing",
     "13,Name,2147483647,2147483647,2147483647\n107,D,-2147483648,-2147483648,2147483647\n"
     "108,C,40,-2147483648,2147483647\n4,P4,2147483647,1,5\n113,Npi,-2147483648,-2147483648,1",
     {}, "Print Image", {}},
};

class PrintImagePage : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<PageCase> {};

std::string blankPage() {
    std::string page;
    for (int i = 0; i < CExportPRN::PageLines; ++i) page += std::string(CExportPRN::LineColumns, ' ') + '\n';
    return page;
}

TEST_P(PrintImagePage, PlacesExactlyItsTexts) {
    const PageCase& c = GetParam();
    for (const char* sql : Rows) db.execute(sql);
    for (const char* sql : c.changes) db.execute(sql);
    PrintImageLayout layout;
    std::istringstream in(std::string("0\n") + c.layout + "\n");
    ReadLayout(in, layout);
    X837Data data(db);
    CExportPRN writer(data, layout);
    writer.SetExportFormat(c.format);
    MemoryOutput out;
    ASSERT_EQ(writer.ExportToFile(10, out), 1);

    std::string expected = blankPage();
    for (const Placed& p : c.expected)
        expected.replace(static_cast<std::size_t>(p.line * 85 + p.column), std::string(p.text).size(), p.text);
    EXPECT_EQ(out.bytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, PrintImagePage, ::testing::ValuesIn(PageCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Pages of a claim of several lines: six lines a page, each page with its own totals, the form
// feed between pages only, and the page cut to its length.
struct PagingCase {
    int lines;
    int formFeed;
    int pageLength;
    int pages;
    int linesWritten;   // per page
};

class PrintImagePaging : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PrintImagePaging, SplitsSixLinesAPage) {
    const PagingCase& c = GetParam();
    for (const char* sql : Rows) db.execute(sql);
    for (int i = 1; i < c.lines; ++i)
        db.execute("INSERT INTO \"Billing Item Table\" (\"BillingItemID\", \"ClaimID\", \"PatientID\", \"FromDate\", "
                   "\"Charges\", \"fDays\", \"PrintLineItem\") VALUES (" +
                   std::to_string(100 + i) + ", 10, 1, '2024-03-" + std::to_string(10 + i) + "', 10000, 1, '-1')");
    PrintImageLayout layout;
    std::istringstream in("0\n104,Cpt,40,1,5\n114,TD,60,50,6\n115,TC,60,57,2\n");
    ReadLayout(in, layout);
    X837Data data(db);
    CExportPRN writer(data, layout);
    writer.SetPageSettings(c.pageLength, c.formFeed);
    MemoryOutput out;
    ASSERT_EQ(writer.ExportToFile(10, out), c.pages);

    const std::size_t pageBytes = static_cast<std::size_t>(c.linesWritten) * 85;
    const std::size_t separators = c.formFeed ? static_cast<std::size_t>(c.pages - 1) : 0;
    ASSERT_EQ(out.bytes().size(), pageBytes * static_cast<std::size_t>(c.pages) + separators);
    for (int p = 0; p < c.pages; ++p) {
        const std::size_t at = static_cast<std::size_t>(p) * (pageBytes + (c.formFeed ? 1 : 0));
        const std::string page = out.bytes().substr(at, pageBytes);
        if (p > 0 && c.formFeed) {
            EXPECT_EQ(out.bytes()[at - 1], '\f');
        }
        EXPECT_EQ(page.find('\f'), std::string::npos);
        // The first line of the claim is 97110 at 125.50; every other line 1.00.
        const int onPage = std::min(6, c.lines - 6 * p);
        const bool withFirst = p == 0;
        const int cents = (withFirst ? 12550 + (onPage - 1) * 100 : onPage * 100);
        if (c.linesWritten > 60) {
            char dollars[16];
            std::snprintf(dollars, sizeof dollars, "%6d", cents / 100);
            EXPECT_EQ(page.substr(60 * 85 + 50, 6), dollars) << "page " << p + 1;
        }
        if (c.linesWritten > 40) {
            EXPECT_EQ(page.substr(40 * 85 + 1, 5), withFirst ? "97110" : "     ");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PageCases, PrintImagePaging,
                         ::testing::Values(PagingCase{7, 1, 68, 2, 68}, PagingCase{6, 1, 68, 1, 68},
                                           PagingCase{12, 1, 68, 2, 68}, PagingCase{13, 0, 68, 3, 68},
                                           PagingCase{7, 1, 66, 2, 66}, PagingCase{7, 1, 0, 2, 68},
                                           PagingCase{7, 1, 69, 2, 68}, PagingCase{7, 1, -5, 2, 68},
                                           PagingCase{1, 1, 1, 1, 1}));

class PrintImageSkip : public qvtest::BillingDatabaseTest {};

TEST_F(PrintImageSkip, ClaimWithoutLinesIsToldAndWritesNothing) {
    for (const char* sql : Rows) db.execute(sql);
    db.execute(R"(UPDATE "Billing Item Table" SET "PrintLineItem" = '0')");
    PrintImageLayout layout;
    X837Data data(db);
    CExportPRN writer(data, layout);
    MemoryOutput out;
    EXPECT_EQ(writer.ExportToFile(10, out), 0);
    EXPECT_TRUE(out.bytes().empty());
    ASSERT_EQ(shown().size(), 1u);
    // The patient as every list names the patient, middle initial and all.
    EXPECT_NE(shown()[0].text.find("for Lee, kim q does not have any line items marked for export and will be skipped."),
              std::string::npos)
        << shown()[0].text;
}

}  // namespace
