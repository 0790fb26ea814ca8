// The remittance report options window; the formula and sentence come from the engine's builder.
#include "ediscope/ui/frmANSI835ReportOptions.h"

#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/ui/WindowSupport.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using qv::ui::q;

namespace {

// Lets the user choose which part of an analyzed remittance to report and sends it to the printer
// or a preview. Seven combo boxes hold the state: criteria() reads their texts, and the engine
// turns those into a selection formula for the report and a sentence for the label. The quick
// report buttons clear the boxes, fill in at most one criterion and run, so they replace whatever
// the user had chosen. Code that changes a box has to call showCaption() afterwards, because a run
// hands over the sentence as it stands in the label.
QComboBox* criteriaBox(QWidget* parent, const QString& name, const std::vector<std::string>& items, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    // The code lists hold long descriptions: the box stays a readable width and its list shows them whole.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(36);
    for (const std::string& item : items) box->addItem(q(item));
    // Adding the first item makes Qt select it. Index -1 undoes that, so the box starts without a
    // choice and criteria() reads an empty text from it.
    box->setCurrentIndex(-1);
    if (editable) box->setEditText({});
    return box;
}

QPushButton* commandButton(QWidget* parent, const char* name, const char* text) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one would
    // then take the Enter key. With this off, Enter goes to the button set as default, here
    // cmdButtons(0).
    made->setAutoDefault(false);
    return made;
}

}  // namespace

frmANSI835ReportOptions::frmANSI835ReportOptions(QWidget* parent, ediscope::ReportDataCheck beforeOutput)
    : QDialog(parent), beforeOutput_(std::move(beforeOutput)) {
    setObjectName("frmANSI835ReportOptions");
    setWindowTitle("ANSI 835 Report Options");
    // Its close box and Esc end it as "&Close" does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet("QDialog { background-color: rgb(224, 224, 224); }");
    auto* layout = new QVBoxLayout(this);
    // quickReports() runs while the combo box pointers are still null. That works because its
    // handlers look the boxes up at the click, not while connecting; code that touches a box
    // during construction belongs after customCriteria().
    layout->addWidget(quickReports());
    layout->addWidget(customCriteria());
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    QPushButton* close = commandButton(this, "cmdButtons(3)", "&Close");
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Each quick report sets its own criteria and previews; the EOB report prints.
QGroupBox* frmANSI835ReportOptions::quickReports() {
    auto* quick = new QGroupBox("Quick Reports", this);
    auto* quickButtons = new QGridLayout(quick);
    QPushButton* all = commandButton(this, "cmdAllPayments", "&All Data");
    QPushButton* denied = commandButton(this, "cmdDeniedClaims", "&Denied Claims Only");
    QPushButton* adjusted = commandButton(this, "cmdAdjustedClaims", "Adj&ustments Only");
    QPushButton* warnings = commandButton(this, "cmdAnyWarnings", "Items with Transfer &Warnings");
    QPushButton* eob = commandButton(this, "cmdEOB(4)", "Print &EOB");
    // The buttons were made as children of the dialog; adding them to this layout makes the group
    // box their parent.
    quickButtons->addWidget(all, 0, 0);
    quickButtons->addWidget(denied, 0, 1);
    quickButtons->addWidget(adjusted, 0, 2);
    quickButtons->addWidget(warnings, 1, 0, 1, 2);
    quickButtons->addWidget(eob, 1, 2);

    connect(all, &QPushButton::clicked, this, [this] {
        ClearAllCriteria();
        RunRemittanceReport(false);
    });
    connect(denied, &QPushButton::clicked, this, [this] {
        ClearAllCriteria();
        // One box is filled and the others stay clear. The text has to equal an entry of
        // ClaimStatusItems() exactly, since select() looks it up by full match.
        select(cmbClaimStatusCode_[0], "4 - Denied");
        RunRemittanceReport(false);
    });
    connect(adjusted, &QPushButton::clicked, this, [this] {
        ClearAllCriteria();
        select(cmbAdjReasonCodes_[0], ediscope::kAnyAdjustment);
        RunRemittanceReport(false);
    });
    connect(warnings, &QPushButton::clicked, this, [this] {
        ClearAllCriteria();
        // Setting the text from code does not emit activated, so the label is refreshed by hand
        // before the run reads it.
        cmbTransferWarningMessage_->setEditText("Any Warning");
        showCaption();
        RunRemittanceReport(false);
    });
    connect(eob, &QPushButton::clicked, this, [this] { cmdEOB_Click(); });
    return quick;
}

// The criteria boxes, the sentence they make, and the commands that print, preview or clear them.
QGroupBox* frmANSI835ReportOptions::customCriteria() {
    auto* custom = new QGroupBox("Custom Criteria", this);
    auto* grid = new QGridLayout(custom);
    lblReportCriteria_ = new QLabel(ediscope::kAllDataCriteria, custom);
    lblReportCriteria_->setObjectName("lblReportCriteria");
    lblReportCriteria_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblReportCriteria_->setWordWrap(true);
    lblReportCriteria_->setMinimumHeight(48);
    grid->addWidget(lblReportCriteria_, 0, 0, 1, 2);
    // Counts the grid rows below the label in row 0. With two status and four reason boxes: status
    // caption 1, its boxes 2 and 3, reason caption 4, its boxes 5 to 8, warning caption 9, its box
    // 10, and the command buttons 11.
    int row = 1;
    // Each caption's letter goes to the first box of its criteria.
    auto* statusCaption = new QLabel("Claim &Status:", custom);
    grid->addWidget(statusCaption, row++, 0);
    for (std::size_t i = 0; i < cmbClaimStatusCode_.size(); ++i) {
        cmbClaimStatusCode_[i] = criteriaBox(custom, QString("cmbClaimStatusCode(%1)").arg(i), ediscope::ClaimStatusItems(), false);
        grid->addWidget(cmbClaimStatusCode_[i], row, 0);
        if (i == 0) grid->addWidget(new QLabel("Or", custom), row, 1);
        ++row;
    }
    statusCaption->setBuddy(cmbClaimStatusCode_[0]);
    auto* reasonCaption = new QLabel("Adjustment &Reason Codes:", custom);
    grid->addWidget(reasonCaption, row++, 0);
    for (std::size_t i = 0; i < cmbAdjReasonCodes_.size(); ++i) {
        cmbAdjReasonCodes_[i] = criteriaBox(custom, QString("cmbAdjReasonCodes(%1)").arg(i), ediscope::AdjustmentReasonItems(), false);
        grid->addWidget(cmbAdjReasonCodes_[i], row, 0);
        // "Or" stands beside every box but the last. The 3 is tied to the four boxes of the array,
        // while the loop itself follows the array's size.
        if (i < 3) grid->addWidget(new QLabel("Or", custom), row, 1);
        ++row;
    }
    reasonCaption->setBuddy(cmbAdjReasonCodes_[0]);
    auto* warningCaption = new QLabel("&Transfer Warning Message:", custom);
    grid->addWidget(warningCaption, row++, 0);
    cmbTransferWarningMessage_ = criteriaBox(custom, "cmbTransferWarningMessage", ediscope::TransferWarningItems(), true);
    warningCaption->setBuddy(cmbTransferWarningMessage_);
    grid->addWidget(cmbTransferWarningMessage_, row++, 0);
    auto* runRow = new QHBoxLayout;
    QPushButton* print = commandButton(this, "cmdButtons(0)", "&Print Report");
    // Enter prints from anywhere in the window, as no other button here takes that key.
    print->setDefault(true);
    QPushButton* preview = commandButton(this, "cmdButtons(1)", "Pre&view Report");
    QPushButton* clear = commandButton(this, "cmdButtons(2)", "C&lear All Criteria");
    runRow->addWidget(print);
    runRow->addWidget(preview);
    runRow->addWidget(clear);
    grid->addLayout(runRow, row, 0, 1, 2);

    // activated fires when the user picks an entry, not when code sets the index. This is why
    // select() and ClearAllCriteria() refresh the sentence themselves.
    for (QComboBox* box : cmbClaimStatusCode_) connect(box, &QComboBox::activated, this, [this] { showCaption(); });
    for (QComboBox* box : cmbAdjReasonCodes_) connect(box, &QComboBox::activated, this, [this] { showCaption(); });
    connect(cmbTransferWarningMessage_, &QComboBox::activated, this, [this] { showCaption(); });
    connect(print, &QPushButton::clicked, this, [this] { RunRemittanceReport(true); });
    connect(preview, &QPushButton::clicked, this, [this] { RunRemittanceReport(false); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearAllCriteria(); });
    return custom;
}

// Works on the visible texts, not on the indexes, so the engine's builders must understand the
// entries as they are worded in the lists. A box without a choice gives an empty string. The
// formula and the sentence both start from this snapshot.
ediscope::ReportCriteria frmANSI835ReportOptions::criteria() const {
    ediscope::ReportCriteria boxes;
    for (std::size_t i = 0; i < cmbClaimStatusCode_.size(); ++i) boxes.claimStatus[i] = cmbClaimStatusCode_[i]->currentText().toStdString();
    for (std::size_t i = 0; i < cmbAdjReasonCodes_.size(); ++i) boxes.adjustmentReason[i] = cmbAdjReasonCodes_[i]->currentText().toStdString();
    boxes.transferWarning = cmbTransferWarningMessage_->currentText().toStdString();
    return boxes;
}

std::string frmANSI835ReportOptions::BuildSelectionFormula() const { return ediscope::BuildSelectionFormula(criteria()); }

std::string frmANSI835ReportOptions::BuildCriteriaCaption() const { return ediscope::BuildCriteriaCaption(criteria()); }

void frmANSI835ReportOptions::showCaption() { lblReportCriteria_->setText(q(BuildCriteriaCaption())); }

void frmANSI835ReportOptions::select(QComboBox* box, const std::string& item) {
    // findText gives -1 when no entry matches, and that index empties the box; the criterion would
    // then be missing from the run without a message.
    box->setCurrentIndex(box->findText(q(item), Qt::MatchExactly));
    showCaption();
}

void frmANSI835ReportOptions::ClearAllCriteria() {
    // Index 0 is the first entry of each list, unlike the -1 the boxes start with, so that entry
    // has to stand for no criterion.
    for (QComboBox* box : cmbClaimStatusCode_) box->setCurrentIndex(0);
    for (QComboBox* box : cmbAdjReasonCodes_) box->setCurrentIndex(0);
    cmbTransferWarningMessage_->setCurrentIndex(0);
    // Selecting entry 0 copies its text into the edit line. criteria() reads that line, so it is
    // blanked whatever the entry says.
    cmbTransferWarningMessage_->setEditText({});
    showCaption();
}

// Both outputs share this path, and only toPrinter differs. The wait cursor lasts until wait
// leaves scope at the end of the method, so it covers the whole call to PrintReport.
void frmANSI835ReportOptions::RunRemittanceReport(bool toPrinter) {
    qv::ui::WaitCursor wait;
    ediscope::PrintReport("835.rpt", BuildSelectionFormula(), toPrinter, lblReportCriteria_->text().toStdString(),
                          "835FileName", "835 Filename: " + modAnalyze::AnalyzedFilePath(), beforeOutput_);
}

void frmANSI835ReportOptions::cmdEOB_Click() {
    // The EOB takes no custom criteria: clearing first makes the formula and the sentence describe
    // an unrestricted report, and it also wipes what the user had picked.
    ClearAllCriteria();
    // Ctrl held down previews instead of printing.
    const bool toPrinter = !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    qv::ui::WaitCursor wait;
    ediscope::PrintReport("835_EOB.rpt", BuildSelectionFormula(), toPrinter, lblReportCriteria_->text().toStdString(),
                          "835FileName", "835 Filename: " + modAnalyze::AnalyzedFilePath(), beforeOutput_);
}
