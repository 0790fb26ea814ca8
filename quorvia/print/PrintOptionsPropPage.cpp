// "Default Print Options": the print options new patients copy, and the claim ID in box 26.
#include "quorvia/print/PrintOptionsPropPage.h"

#include "platform/ui/ControlId.h"
#include "quorvia/base/PrintOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A stored text selects the first item it begins; one that begins none leaves no selection.
QComboBox* combo(QWidget* parent, int id, const QStringList& items, const std::string& stored) {
    auto* box = new QComboBox(parent);
    box->addItems(items);
    qv::ui::setControlId(box, id);
    box->setCurrentIndex(-1);
    const QString text = QString::fromStdString(stored);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].startsWith(text)) {
            box->setCurrentIndex(i);
            break;
        }
    }
    return box;
}

QCheckBox* check(QWidget* parent, int id, const char* text, int value) {
    auto* box = new QCheckBox(text, parent);
    box->setChecked(value != 0);
    qv::ui::setControlId(box, id);
    return box;
}

}  // namespace

CPrintOptionsPropPage::CPrintOptionsPropPage(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Default Print Options");
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Changing the following options will not change CURRENT patient settings.  They are used "
                                 "only as default settings for new patients.",
                                 this));
    auto* form = new QFormLayout;
    // The lists keep their items sorted, as the window always showed them.
    serviceDates_ = combo(this, kDateOfServiceFormat, {"MM DD YY", "MM DD YYYY", "MMDDYY", "MMDDYYYY", "Same"},
                          PrintOptions::GetDateOfServiceFormat());
    dates_ = combo(this, kDateFormat, {"MM DD YY", "MM DD YYYY", "MMDDYY", "MMDDYYYY"}, PrintOptions::GetDateFormat());
    currency_ = combo(this, kCurrencyFormat, {"DD CC", "DDCC"}, PrintOptions::GetCurrencyFormat());
    form->addRow("B&ox 24A (Date's of Service) Format:", serviceDates_);
    form->addRow("G&eneral Date Format for Printing:", dates_);
    form->addRow(new QLabel("This setting applies to all dates EXCEPT Box 24 on the 1500 form.", this));
    form->addRow("&Currency Format:", currency_);
    layout->addLayout(form);
    blankAll_ = check(this, kBlankAllZeroAmounts, "&If any dollar amount is zero, leave blank (don't print zeros).",
                      PrintOptions::GetBlankAllZeroAmounts());
    blankBox30_ = check(this, kBlankBox30, "&Leave box 30 blank", PrintOptions::GetBlankBox30());
    blankZero_ = check(this, kBlankZeroAmounts,
                       "If t&he Amount Paid (Box 29) is zero, leave Amount Paid and Balance Due (Box 30) blank (don't "
                       "print zeros).",
                       PrintOptions::GetBlankZeroAmounts());
    bottomPhone_ = check(this, kBottomPhone, "Print physician's phone number under the address in box 33",
                         PrintOptions::GetBottomPhone());
    bottomPhone_->hide();
    printForm_ = check(this, kPrintHCFAForm, "&Print the 1500 form along with the data", PrintOptions::GetPrintHCFAForm());
    printClaimId_ = check(this, kPrintClaimID,
                          "P&rint Quorvia's Claim ID along with the Patient Account Number in Box 26 of the 1500 form.",
                          GetProfileInt("Defaults", "PrintClaimID", 0));
    for (QCheckBox* box : {blankAll_, blankBox30_, blankZero_, bottomPhone_, printForm_, printClaimId_}) {
        layout->addWidget(box);
    }
    layout->addWidget(new QLabel("To override default settings for an individual patient, go to General Date Format and "
                                 "Advanced Print Options on the Physician/Diagnostic Page.",
                                 this));
    layout->addStretch();
}

void CPrintOptionsPropPage::OnOK() {
    WriteProfileString("Defaults", "DateOfServiceFormat", serviceDates_->currentText().toStdString());
    WriteProfileString("Defaults", "DateFormat", dates_->currentText().toStdString());
    WriteProfileString("Defaults", "CurrencyFormat", currency_->currentText().toStdString());
    WriteProfileInt("Defaults", "BlankAllZeroAmounts", blankAll_->isChecked() ? 1 : 0);
    WriteProfileInt("Defaults", "BlankBox30", blankBox30_->isChecked() ? 1 : 0);
    WriteProfileInt("Defaults", "BlankZeroAmounts", blankZero_->isChecked() ? 1 : 0);
    WriteProfileInt("Defaults", "BottomPhone", bottomPhone_->isChecked() ? 1 : 0);
    WriteProfileInt("Defaults", "PrintHCFAForm", printForm_->isChecked() ? 1 : 0);
    WriteProfileInt("Defaults", "PrintClaimID", printClaimId_->isChecked() ? 1 : 0);
    Program().printClaimId = printClaimId_->isChecked() ? 1 : 0;
}
