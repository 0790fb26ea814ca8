// "Line Item Payments" (dialog 263): the window over the line payments engine. It shows the
// engine's rows, entry line and totals and hands every click and edit to it.
#pragma once

#include <QDialog>

#include <memory>

class CDateTimeEditCtrl;
class CMultiColumnComboBox;
class CVSFlexGrid;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {
class Database;
}

// The engine behind the dialog; kept out of this header, which the meta-object compiler reads.
namespace claims {
class LinePayments;
struct LinePaymentInputs;
struct LinePaymentResults;
}

class CLineItemPaymentsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 263;
    // Control ids of the dialog.
    static constexpr int kGrid = 1300, kType = 1301, kAmount = 1302, kDate = 1303, kRef1 = 1304, kRef2 = 1305,
                         kCode = 1306, kNote = 1307, kAdd = 1308, kAmountDue = 1309, kDefaultDue = 1310,
                         kParty = 1311, kChangeDate = 1312, kCharge = 1313, kCpt = 1314, kServiceDate = 1315,
                         kApplied = 1316, kBalance = 1317, kHint = 1318, kClose = 1319, kSplit = 1320;

    // The dialog reads and writes database, which must outlive it.
    CLineItemPaymentsDlg(qv::Database& database, claims::LinePaymentInputs inputs, QWidget* parent = nullptr);
    ~CLineItemPaymentsDlg() override;

    // The opening (rows, codes, entry line); false when the rows could not be read (message shown).
    bool OnInitDialog();
    claims::LinePayments& Payments() { return payments_; }
    // Read after OK.
    claims::LinePaymentResults Results() const;
    // Cancel, Esc and the window's close: asks first when rows listed here are not saved yet.
    void reject() override;

private:
    void buildControls();
    QGridLayout* buildLineSummary();
    QHBoxLayout* buildEntryLine();
    void buildGrid();
    QHBoxLayout* buildButtons();
    void connectControls();
    void showRows();
    void showEntry();
    void showTotals();
    void takeEntry();
    void entryEdited();
    void showCaptions();
    void onAdd();
    void onClosing(bool gotoNext);
    void focusAfterChange();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<claims::LinePayments> owned_;
    claims::LinePayments& payments_;
    bool showing_ = false;

    CVSFlexGrid* grid_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* amount_ = nullptr;
    CDateTimeEditCtrl* date_ = nullptr;
    QLineEdit* ref1_ = nullptr;
    QLineEdit* ref2_ = nullptr;
    CMultiColumnComboBox* code_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* add_ = nullptr;
    QLineEdit* amountDue_ = nullptr;
    QPushButton* defaultDue_ = nullptr;
    CMultiColumnComboBox* party_ = nullptr;
    CDateTimeEditCtrl* changeDate_ = nullptr;
    QLabel* applied_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
