/*
 * Exports a small fixed report to a temporary folder and checks the resulting files from outside.
 * The PDF is read back through the external pdftotext program, once as plain text for page count
 * and order and once as word boxes for position, so that program must be installed. The CSV is
 * compared byte for byte. A last test exports both kinds into a folder that does not exist and
 * expects a message and no trace on disk.
 */
#include "platform/report/ui/ReportPrinting.h"

#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <fstream>
#include <sstream>

namespace qv::report {
namespace {

ReportDocument TwoPageDocument() {
    ReportDocument document;
    document.title = "Claims by Patient";
    ReportPage first;
    first.texts.push_back({36, 36, 200, 12, Align::Left, true, "Claims by Patient"});
    // The box starts at x 236 and is 80 wide, so right-aligned text should end at 316 points.
    first.texts.push_back({236, 84, 80, 12, Align::Right, false, "-12.50"});
    ReportPage second;
    second.texts.push_back({36, 36, 200, 12, Align::Left, false, "Page 2"});
    document.pages = {first, second};
    document.detailHeadings = {"{Claim Form Table.ClaimID}", "{Patient Table.PatientLastName}"};
    // The comma and the quotes in the first name force CSV quoting, while "Able" must stay bare.
    document.detailTable = {{"1", "O'Brien, \"Bob\""}, {"2", "Able"}};
    return document;
}

QString PdfText(const QString& pdf, const QStringList& options) {
    QProcess process;
    process.start("pdftotext", options + QStringList{pdf, "-"});
    // -1 waits without a time limit, so the output is complete when it is read.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportPdf, HoldsEveryPageAndTextWhereTheLayoutPutIt) {
    qv::test::TempFolder folder{"qv-report-pdf"};
    const QString pdf = QString::fromStdString((folder / "report.pdf").string());
    ASSERT_EQ(WriteReportPdf(TwoPageDocument(), pdf), "");
    const QString pages = PdfText(pdf, {});
    // pdftotext ends each page with a form feed, so two pages give two.
    EXPECT_EQ(pages.count('\f'), 2) << pages.toStdString();
    EXPECT_LT(pages.indexOf("Claims by Patient"), pages.indexOf("-12.50"));
    EXPECT_LT(pages.indexOf("-12.50"), pages.indexOf("Page 2"));

    // Word boxes in points from the page corner: the right-aligned amount ends at its box's right edge.
    const QString boxes = PdfText(pdf, {"-bbox"});
    const QRegularExpression amount(R"re(xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">-12.50<)re");
    const QRegularExpressionMatch match = amount.match(boxes);
    ASSERT_TRUE(match.hasMatch()) << boxes.toStdString();
    // Capture 3 is xMax (236 + 80 = 316) and capture 2 is yMin; the tolerances leave room for font
    // metrics.
    EXPECT_NEAR(match.captured(3).toDouble(), 316, 1.5);
    EXPECT_NEAR(match.captured(2).toDouble(), 84, 3);
}

TEST(ReportCsv, WritesTheDetailRowsQuotedWhereNeeded) {
    qv::test::TempFolder folder{"qv-report-csv"};
    const std::filesystem::path csv = folder / "report.csv";
    ASSERT_EQ(WriteReportCsv(TwoPageDocument(), QString::fromStdString(csv.string())), "");
    EXPECT_EQ(qv::test::readFileBytes(csv),
              "{Claim Form Table.ClaimID},{Patient Table.PatientLastName}\r\n1,\"O'Brien, \"\"Bob\"\"\"\r\n2,Able\r\n");
}

TEST(ReportExport, AnUnwritableFileIsNamedAndNothingIsLeft) {
    qv::test::TempFolder folder{"qv-report-export"};
    const std::filesystem::path missing = folder / "no-such-folder" / "report.pdf";
    const std::string error = WriteReportPdf(TwoPageDocument(), QString::fromStdString(missing.string()));
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // system's cause open.
    EXPECT_EQ(error.rfind("The report could not be written to " + missing.string() + ": ", 0), 0u) << error;
    EXPECT_NE(WriteReportCsv(TwoPageDocument(), QString::fromStdString(missing.string())), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

}  // namespace
}  // namespace qv::report
