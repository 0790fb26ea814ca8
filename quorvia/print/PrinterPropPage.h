// The "Printer Adjustment" page (dialog 107): lines the printed data up with pre-printed claim
// forms on this workstation, and prints a one-line test page with the values on screen.
#pragma once

struct PrinterAdjustments;

#include <QWidget>

class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;

class CPrinterPropPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 107;
    // The spin boxes carry the ids of the edits they hold the value of.
    static constexpr int kFormUpDown = 1138;
    static constexpr int kFormLeftRight = 1140;
    static constexpr int kPayerUpDown = 1141;
    static constexpr int kPayerLeftRight = 1143;
    static constexpr int kVerticalShift = 1236;
    static constexpr int kSpacing = 1293;
    static constexpr int kFontText = 1366;
    static constexpr int kFontName = 1367;
    static constexpr int kFontSize = 1368;
    static constexpr int kSelectFont = 1365;
    static constexpr int kPrintTestPage = 1127;
    static constexpr int kBottomCutOff = 1157;

    // The controls start from the profile; the test page goes to the given printer.
    explicit CPrinterPropPage(QPrinter& printer, QWidget* parent = nullptr);

    // The sheet's OK: every value stored under its name ending in 7.
    void OnOK();
    // The values on screen.
    PrinterAdjustments values() const;
    // Prints the test page on the printer the print dialog chose; the font is stored first.
    // Without a dialog (tests) the printer is used as it is.
    bool PrintTestPage(bool askPrinter = true);
    // A face and size chosen for the print font, shown and kept until OK or the test page.
    void SetFont(const QString& face, int tenthsOfPoint);

private:
    void OnSelectFont();

    QPrinter& printer_;
    QSpinBox* formUpDown_;
    QSpinBox* formLeftRight_;
    QSpinBox* payerUpDown_;
    QSpinBox* payerLeftRight_;
    QSpinBox* verticalShift_;
    QComboBox* spacing_;
    QLabel* fontText_;
    QLabel* fontName_;
    QLabel* fontSize_;
};
