// "Printer Adjustment": lines the printed data up with pre-printed forms, with a one-line test page.
#include "quorvia/print/PrinterPropPage.h"

#include "platform/ui/ControlId.h"
#include "quorvia/print/ClaimFormPainting.h"
#include "quorvia/print/PrintFileName.h"
#include "quorvia/print/form/PrinterAdjustments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Fills a page of controls from the stored printer adjustments and turns the controls back into
// such a set on demand. The constructor reads the store once; from then on the controls hold the
// state, and values() is the one way OnOK and PrintTestPage read them. OnOK stores the complete
// set, while the test page stores just the font and takes its offsets straight from the screen, so
// an offset can be tried without being kept. The font's face and size live in two hidden labels
// that SetFont writes and values() reads back.
QSpinBox* spin(QWidget* parent, int id, int range, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(-range, range);
    // A stored value beyond the limit opens at the limit: with a range of 100, a stored 250 shows
    // as 100, and OnOK would then store 100.
    box->setValue(std::clamp(value, -range, range));
    qv::ui::setControlId(box, id);
    return box;
}

// Two rows of label, value and what its sign means.
QGridLayout* offsetRows(QGroupBox* box, const char* labels[2], QSpinBox* spins[2], const char* hints[2]) {
    auto* grid = new QGridLayout(box);
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(new QLabel(labels[row], box), row, 0);
        grid->addWidget(spins[row], row, 1);
        grid->addWidget(new QLabel(hints[row], box), row, 2);
    }
    // Handed back so that a caller can go on below the two rows: the alignment group puts its test
    // button in row 2, across the three columns.
    return grid;
}

}  // namespace

CPrinterPropPage::CPrinterPropPage(QPrinter& printer, QWidget* parent) : QWidget(parent), printer_(printer) {
    setWindowTitle("Printer Adjustment");
    const PrinterAdjustments stored = ReadPrinterAdjustments();
    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"Steps to align the printing on the claim form.", "1. Load your printer with 1500 Forms",
                             "2. Click the Print Test Page button to print out a test page",
                             "3. Change the two values below to position the 'X' into the", "Medicare check box",
                             "4. Print another test page and repeat this procedure until the",
                             "'X' is positioned in the center of the Medicare check box",
                             "Adjustments are in 100ths of an inch so a value of 50 would be 1/2 inch."}) {
        layout->addWidget(new QLabel(line, this));
    }

    auto* alignment = new QGroupBox("Print Alignment", this);
    formUpDown_ = spin(alignment, kFormUpDown, 100, stored.verticalAdj);
    formLeftRight_ = spin(alignment, kFormLeftRight, 100, stored.horizontalAdj);
    const char* formLabels[2] = {"Up/Down", "Left/Right"};
    QSpinBox* formSpins[2] = {formUpDown_, formLeftRight_};
    const char* formHints[2] = {"+ Value moves up\n- Value moves down", "+ Value moves right\n-  Value moves left"};
    QGridLayout* grid = offsetRows(alignment, formLabels, formSpins, formHints);
    auto* testPage = new QPushButton("&Print Test Page", alignment);
    qv::ui::setControlId(testPage, kPrintTestPage);
    grid->addWidget(testPage, 2, 0, 1, 3);
    layout->addWidget(alignment);

    auto* payer = new QGroupBox("Carrier Area Location Adjustment", this);
    // The carrier area may move twice as far as the whole form, 200 against 100; in the hundredths
    // of an inch named in the instructions that is two inches against one.
    payerUpDown_ = spin(payer, kPayerUpDown, 200, stored.caVerticalAdj);
    payerLeftRight_ = spin(payer, kPayerLeftRight, 200, stored.caHorizontalAdj);
    const char* payerLabels[2] = {"Up/Dn", "L/R"};
    QSpinBox* payerSpins[2] = {payerUpDown_, payerLeftRight_};
    const char* payerHints[2] = {"+ Moves up\n-  Moves down", "+ Moves right\n-  Moves left"};
    offsetRows(payer, payerLabels, payerSpins, payerHints);
    layout->addWidget(payer);

    auto* shift = new QGroupBox("Vertical Shift Adjustment", this);
    auto* shiftGrid = new QGridLayout(shift);
    shiftGrid->addWidget(new QLabel("If the data at the top of the form lines up properly but slowly starts to move down "
                                    "or up, adjust this setting.",
                                    shift),
                         0, 0, 1, 2);
    verticalShift_ = spin(shift, kVerticalShift, 100, stored.verticalShiftAdj);
    shiftGrid->addWidget(verticalShift_, 1, 0);
    shiftGrid->addWidget(new QLabel("+ To shift up\n- To shift down", shift), 1, 1);
    layout->addWidget(shift);

    auto* bottom = new QGroupBox("Bottom Margin", this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(new QLabel("If the text in box 31, 32, or 33 is being cut off, select one of the options "
                                       "below to use when printing.",
                                       bottom));
    spacing_ = new QComboBox(bottom);
    spacing_->addItems({"Normal Spacing", "Smaller Font", "Tight Spacing"});   // sorted, as the list keeps them
    // A stored number other than 1 or 2 shows as normal spacing and would be stored again as 0.
    // values() goes back from the text to the number, so a changed wording has to be changed in
    // the list, here and there alike.
    spacing_->setCurrentText(stored.smallerFont == 2 ? "Tight Spacing" : stored.smallerFont == 1 ? "Smaller Font"
                                                                                                 : "Normal Spacing");
    qv::ui::setControlId(spacing_, kSpacing);
    bottomLayout->addWidget(spacing_);
    auto* cutOff = new QCheckBox("Check this box if the bottom of the form is being cut off.", bottom);
    qv::ui::setControlId(cutOff, kBottomCutOff);
    cutOff->hide();
    bottomLayout->addWidget(cutOff);
    layout->addWidget(bottom);

    auto* font = new QGroupBox("Font Setting", this);
    auto* fontLayout = new QHBoxLayout(font);
    fontText_ = new QLabel(font);
    fontName_ = new QLabel(font);
    fontSize_ = new QLabel(font);
    qv::ui::setControlId(fontText_, kFontText);
    qv::ui::setControlId(fontName_, kFontName);
    qv::ui::setControlId(fontSize_, kFontSize);
    // The two hidden labels hold the raw face and size for values(); what the user sees is the
    // readable text in fontText_.
    fontName_->hide();
    fontSize_->hide();
    auto* select = new QPushButton("&Select", font);
    qv::ui::setControlId(select, kSelectFont);
    fontLayout->addWidget(fontText_);
    fontLayout->addWidget(fontName_);
    fontLayout->addWidget(fontSize_);
    fontLayout->addWidget(select);
    layout->addWidget(font);
    // Comes after the three labels have been made, because SetFont writes to each of them.
    SetFont(QString::fromStdString(stored.fontName), stored.fontSize);

    // Goes through a lambda because clicked carries a bool: connected directly, its false would
    // arrive as askPrinter and the print dialog would be skipped.
    connect(testPage, &QPushButton::clicked, this, [this] { PrintTestPage(); });
    connect(select, &QPushButton::clicked, this, &CPrinterPropPage::OnSelectFont);
}

// The size is a whole number of tenths of a point, so 105 means 10.5 point. It is kept as plain
// digits, which values() and OnSelectFont turn back into a number.
void CPrinterPropPage::SetFont(const QString& face, int tenthsOfPoint) {
    fontName_->setText(face);
    fontSize_->setText(QString::number(tenthsOfPoint));
    fontText_->setText(QString::fromStdString(PrinterFontText(tenthsOfPoint, face.toStdString())));
}

// Mirrors the constructor: a new adjustment needs its control filled there and read here, or OnOK
// stores the default in its place.
PrinterAdjustments CPrinterPropPage::values() const {
    PrinterAdjustments values;
    values.verticalAdj = formUpDown_->value();
    values.horizontalAdj = formLeftRight_->value();
    values.caVerticalAdj = payerUpDown_->value();
    values.caHorizontalAdj = payerLeftRight_->value();
    values.verticalShiftAdj = verticalShift_->value();
    const QString spacing = spacing_->currentText();
    values.smallerFont = spacing == "Smaller Font" ? 1 : spacing == "Tight Spacing" ? 2 : 0;
    values.fontSize = fontSize_->text().toInt();
    values.fontName = fontName_->text().toStdString();
    return values;
}

void CPrinterPropPage::OnOK() {
    StorePrinterAdjustments(values());
}

void CPrinterPropPage::OnSelectFont() {
    QFont current(ClaimFormFace(fontName_->text().left(31).toStdString()));
    // The dialog opens on whole points, so 105 tenths opens as 10. The lower limit of 1 is there
    // because Qt accepts only point sizes above zero, and a size text that is not a number reads
    // as 0.
    current.setPointSize(std::max(1, fontSize_->text().toInt() / 10));
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, current, this, "Font");
    // A cancelled dialog gives back the font it was opened with. Without this test a Cancel would
    // write the rounded size back, turning 105 into 100. A chosen 10.5 point becomes 105.
    if (chosen) SetFont(font.family(), static_cast<int>(font.pointSizeF() * 10));
}

bool CPrinterPropPage::PrintTestPage(bool askPrinter) {
    if (askPrinter) {
        // The dialog is limited to page 1. When it returns false the page leaves before the font
        // is stored or anything is painted.
        if (!RunPrintDialog(this, printer_, QStringLiteral("Test Claim Form"),
                            [](QPrintDialog& dialog) { dialog.setMinMax(1, 1); })) {
            return false;
        }
    }
    const PrinterAdjustments shown = values();
    // The font is stored and read back, so the test page prints with the face and size as the
    // store returns them. The font therefore stays stored even if the user leaves without OK; the
    // offsets below do not.
    StorePrinterFont(shown.fontSize, shown.fontName);
    const PrinterAdjustments stored = ReadPrinterAdjustments();
    PaintedClaimJob job(printer_, false);
    // The leading colons are needed: inside the class the member of the same name hides the free
    // function that does the painting.
    return ::PrintTestPage(job, shown.horizontalAdj, shown.verticalAdj, shown.verticalShiftAdj,
                           {stored.fontName, stored.fontSize});
}
