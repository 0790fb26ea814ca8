// The Printer Adjustment page: its controls start from the profile, OK stores them under the
// names ending in 7, and the test page prints the values on screen.
#include "quorvia/print/PrinterPropPage.h"
#include "quorvia/print/form/PrinterAdjustments.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

using qv::ui::findControl;

TEST(PrinterPropPage, ControlsStartFromTheProfileAndOkStoresThem) {
    qv::test::SettingsSandbox sandbox;
    WriteProfileInt("Defaults", "VerticalAdj", 12);          // an older name only
    WriteProfileInt("Defaults", "CAHorizontalAdj7", -250);   // beyond the spin range
    WriteProfileInt("Defaults", "SmallerFont7", 2);
    WriteProfileInt("Defaults", "FontSize7", 95);
    QPrinter printer;
    CPrinterPropPage page(printer);
    EXPECT_EQ(findControl<QSpinBox>(&page, CPrinterPropPage::kFormUpDown)->value(), 12);
    EXPECT_EQ(findControl<QSpinBox>(&page, CPrinterPropPage::kPayerLeftRight)->value(), -200);
    EXPECT_EQ(findControl<QComboBox>(&page, CPrinterPropPage::kSpacing)->currentText(), "Tight Spacing");
    EXPECT_EQ(findControl<QLabel>(&page, CPrinterPropPage::kFontText)->text(), "9 pt Courier New");
    findControl<QSpinBox>(&page, CPrinterPropPage::kFormLeftRight)->setValue(-30);
    findControl<QComboBox>(&page, CPrinterPropPage::kSpacing)->setCurrentText("Smaller Font");
    page.OnOK();
    EXPECT_EQ(GetProfileInt("Defaults", "VerticalAdj7", 0), 12);
    EXPECT_EQ(GetProfileInt("Defaults", "HorizontalAdj7", 0), -30);
    EXPECT_EQ(GetProfileInt("Defaults", "CAHorizontalAdj7", 0), -200);
    EXPECT_EQ(GetProfileInt("Defaults", "SmallerFont7", -1), 1);
    EXPECT_EQ(GetProfileInt("Defaults", "FontSize7", 0), 95);
}

TEST(PrinterPropPage, TheTestPageStoresTheFontAndPrintsTheLine) {
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder("qv-testpage");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.file("test.pdf").string()));
    CPrinterPropPage page(printer);
    page.SetFont("Courier New", 100);
    findControl<QSpinBox>(&page, CPrinterPropPage::kFormUpDown)->setValue(40);   // not stored by the test page
    ASSERT_TRUE(page.PrintTestPage(false));
    EXPECT_EQ(GetProfileInt("Defaults", "FontSize7", 0), 100);
    EXPECT_EQ(GetProfileInt("Defaults", "VerticalAdj7", 0), 0);
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(folder.file("test.pdf").string()), "-"});
    text.waitForFinished(-1);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("The form is lined up correctly when the 'X'"));
}

// Where the test page's words land: the first word's left and top edge in points.
std::pair<double, double> firstWordCorner(const std::filesystem::path& pdf) {
    QProcess text;
    text.start("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
    text.waitForFinished(-1);
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re");
    const QRegularExpressionMatch match = word.match(html);
    if (!match.hasMatch()) return {-1, -1};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// The form is drawn from the paper's corner: a printer's margins must not shift the text into the
// next box, so the same page lands in the same place whatever margins the printer keeps.
TEST(PrinterPropPage, TheTestPageLandsInThePlaceWhateverThePrintersMargins) {
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder("qv-margins");
    std::vector<std::pair<double, double>> corners;
    for (const double margin : {0.0, 20.0}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
        const std::filesystem::path pdf = folder.file("margin-" + std::to_string(static_cast<int>(margin)) + ".pdf");
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        CPrinterPropPage page(printer);
        ASSERT_TRUE(page.PrintTestPage(false));
        corners.push_back(firstWordCorner(pdf));
    }
    ASSERT_GE(corners[0].first, 0);
    EXPECT_NEAR(corners[1].first, corners[0].first, 0.5);
    EXPECT_NEAR(corners[1].second, corners[0].second, 0.5);
}

}  // namespace
