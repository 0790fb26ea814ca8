// The claim form written to PDF: the words where the form places them, in the font the form asks
// for, and nothing written when the file cannot be.
#include "quorvia/print/ClaimFormPainting.h"
#include "quorvia/print/form/ClaimFormGeometry.h"
#include "quorvia/print/form/tests/ClaimFormFixture.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// One word of the page as pdftotext reports it. Coordinates are PDF points (72 to the inch) from
// the top left corner, so yMin is the word's upper edge.
struct Word {
    QString text;
    double xMin, yMin, xMax;
};

// Runs pdftotext on the file and takes the words from its standard output, which the "-" asks for.
// If the tool cannot be started the output is empty and so is the result; a caller has to check
// for that before it trusts a search. Text stays as the markup has it, so an ampersand would still
// read as an entity.
std::vector<Word> pdfWords(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    process.waitForFinished(-1);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The groups capture digits and points only, so a word with a negative coordinate, one that
    // begins off the page, is not matched at all.
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

class ClaimFormPdfTest : public ClaimFormFixture {};

// A word and the form units where it belongs. formX is the word's left edge for Left and its right
// edge for Right.
struct PlacedWord {
    const char* word;
    int formX, formY;
    TextAlign align;
};

TEST_F(ClaimFormPdfTest, WordsLieWhereTheFormPlacesThem) {
    addClaim(951, ", \"dtmBillDate\"", ", '2007-05-01'");
    addLine(951, "2007-04-02", 7500);
    const QString pdf = QString::fromStdString((folder / "claim.pdf").string());
    const int dpi = 600;
    // An empty string means the file was written; anything else is the error text, which a failing
    // assertion then shows.
    ASSERT_EQ(WriteClaimFormPdf(pdf, db, {951}, ClaimFormSettings{}, layout, {folder / "none", folder.path()}, dpi), "");
    const std::vector<Word> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    const PlacedWord expected[] = {
        {"Zeta", 1000, -350, TextAlign::Left}, {"Doe", 5, 100, TextAlign::Left},    {"INS-1", 1480, 0, TextAlign::Left},
        {"99213", 730, 1800, TextAlign::Left}, {"75", 1645, 1800, TextAlign::Right}, {"ACC-7", 680, 2390, TextAlign::Left},
    };
    for (const PlacedWord& e : expected) {
        // Form unit (0, 0) lies where the form drawing has the Medicare check box (no adjustments, no image).
        const DevicePoint origin = PageOrigin(0, 0, scaleX(dpi), scaleY(dpi, 0));
        // Words from form row 1800 down are scaled by lineScaleY, those above by scaleY. Both
        // "99213" at 1800 and "ACC-7" at 2390 take the line scale.
        const float sy = e.formY >= 1800 ? lineScaleY(dpi, 0) : scaleY(dpi, 0);
        const DevicePoint at = FormToDevice(e.formX, e.formY, scaleX(dpi), sy);
        // Device units become points: at 600 dpi, 300 units are half an inch, or 36 points.
        const double x = (origin.x + at.x) * 72.0 / dpi;
        const double y = (origin.y + at.y) * 72.0 / dpi;
        // Takes the first word with exactly this text, so an expected word should occur once on
        // the page.
        const auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == e.word; });
        ASSERT_NE(found, words.end()) << e.word;
        // A right-aligned word ends at its place, and where it starts depends on its width. "75"
        // is therefore measured at xMax.
        const double edge = e.align == TextAlign::Right ? found->xMax : found->xMin;
        EXPECT_NEAR(edge, x, 1.0) << e.word;
        EXPECT_NEAR(found->yMin, y, 2.0) << e.word;
    }
    QProcess fonts;
    // pdffonts lists the fonts the file uses. Searching for a part of the name also finds an
    // embedded subset, whose name carries a prefix.
    fonts.start("pdffonts", {pdf});
    fonts.waitForFinished(-1);
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains("LiberationMono"));
}

TEST_F(ClaimFormPdfTest, AnUnwritableFileIsNamedAndNothingIsLeft) {
    addClaim(952);
    addLine(952, "2007-04-02", 7500);
    // The folder is never created, so the file cannot be opened for writing. The error has to
    // contain this whole path.
    const std::string path = (folder / "missing-folder" / "claim.pdf").string();
    const std::string error = WriteClaimFormPdf(QString::fromStdString(path), db, {952}, ClaimFormSettings{}, layout,
                                                {folder.path(), folder.path()});
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    // A claim without printable lines writes no file either.
    addClaim(953);
    const std::string empty = (folder / "empty.pdf").string();
    EXPECT_NE(WriteClaimFormPdf(QString::fromStdString(empty), db, {953}, ClaimFormSettings{}, layout,
                                {folder.path(), folder.path()}),
              "");
    EXPECT_FALSE(std::filesystem::exists(empty));
}

}  // namespace

namespace {

TEST_F(ClaimFormPdfTest, TheFormImagePrintsItsLabelsAsText) {
    // Without a WHERE this sets the flag for every patient in the test database, whichever one the
    // claim belongs to.
    db.execute("UPDATE \"Patient Table\" SET \"PrintHCFAForm\" = 1");
    addClaim(954);
    addLine(954, "2007-04-02", 7500);
    const QString pdf = QString::fromStdString((folder / "form.pdf").string());
    // The first folder handed over is the one that holds the shipped reports folder, where the
    // other tests pass one of their own temporary paths.
    const std::filesystem::path program = std::filesystem::path(QV_SHIPPED_REPORTS).parent_path();
    ASSERT_EQ(WriteClaimFormPdf(pdf, db, {954}, ClaimFormSettings{}, layout, {program, folder.path()}), "");
    QProcess text;
    // Without -bbox the tool gives running text, so whole labels can be looked up with their
    // spaces.
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished(-1);
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(read.contains("HEALTH INSURANCE CLAIM FORM"));
    EXPECT_TRUE(read.contains("PATIENT'S ACCOUNT NO."));
    EXPECT_TRUE(read.contains("Doe Jane Q"));
    // Labels drawn as outlines made a page of the form more than a megabyte.
    EXPECT_LT(std::filesystem::file_size(folder / "form.pdf"), 150'000u);
}

}  // namespace
