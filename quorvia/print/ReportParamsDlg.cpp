// "Report Parameters": asks for one "Param_" value of a report, offering those given before.
#include "quorvia/print/ReportParamsDlg.h"

#include "platform/db/DbError.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/print/form/ReportParameters.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Prompts for one report parameter and keeps the values given for it in the shared database. The
// name and the prompt have to be set before exec(), which loads the field, the text and the list
// of earlier values before the dialog opens. A click in the list copies the entry into the field,
// and accept() takes what the field holds. The caller reads the result from GetValue() and not
// from exec(), since reject() empties the value. One object can serve several prompts, each
// starting from the value left by the one before.
constexpr const char* kSaveError = "Error saving parameter values: ";

}  // namespace

CReportParamsDlg::CReportParamsDlg() {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(tr("Report Parameters"));
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(tr("Enter Prompting Text Here"), this);
    prompt_->setWordWrap(true);
    qv::ui::setControlId(prompt_, IDC_PROMPT);
    value_ = new QLineEdit(this);
    value_->setMaxLength(255);
    qv::ui::setControlId(value_, IDC_VALUE);
    values_ = new QListWidget(this);
    values_->setSortingEnabled(true);
    qv::ui::setControlId(values_, IDC_VALUES);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    auto* remove = buttons->addButton(tr("&Delete"), QDialogButtonBox::ActionRole);
    qv::ui::setControlId(remove, IDC_DELETE);
    layout->addWidget(prompt_);
    layout->addWidget(value_);
    auto* valuesLabel = new QLabel(tr("Click once to edit or double click to select previous &value:"), this);
    // Gives the list the keyboard shortcut in the label's text, as a list has no caption of its
    // own.
    valuesLabel->setBuddy(values_);
    layout->addWidget(valuesLabel);
    layout->addWidget(values_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CReportParamsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CReportParamsDlg::reject);
    connect(remove, &QPushButton::clicked, this, &CReportParamsDlg::OnDelete);
    connect(values_, &QListWidget::itemSelectionChanged, this, &CReportParamsDlg::OnSelchangeValues);
    // accept() reads the field and not the list, so the entry is copied again first. If the user
    // clicks "May", types "June" and then double clicks "May", the selection has not changed and
    // no signal would put "May" back.
    connect(values_, &QListWidget::itemDoubleClicked, this, [this] {
        OnSelchangeValues();
        accept();
    });
}

int CReportParamsDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void CReportParamsDlg::OnInitDialog() {
    value_->setText(QString::fromStdString(m_strValue));
    prompt_->setText(QString::fromStdString(m_strPrompt));
    FillPreviousValues();
}

void CReportParamsDlg::FillPreviousValues() {
    values_->clear();
    try {
        for (const std::string& value : ReadParameterValues(SharedDatabase(), m_strParamName)) {
            values_->addItem(QString::fromStdString(value));
        }
    } catch (const qv::DbError& error) {
        ProgramBox(kSaveError + error.description());
    }
}

void CReportParamsDlg::OnSelchangeValues() {
    const QListWidgetItem* item = values_->currentItem();
    // Without a selected entry the field keeps what was typed.
    if (item == nullptr || !item->isSelected()) return;
    m_strValue = item->text().toStdString();
    value_->setText(item->text());
}

void CReportParamsDlg::accept() {
    m_strValue = value_->text().toStdString();
    // The dialog closes before the value is stored, so a failing database costs just the
    // suggestion for next time: the message appears and the caller still gets the value.
    QDialog::accept();
    // An empty value is a valid answer but is not added to the list.
    if (m_strValue.empty()) return;
    // A double quote is stored and passed as a blank: the values other reports share have none.
    std::replace(m_strValue.begin(), m_strValue.end(), '"', ' ');
    try {
        StoreParameterValue(SharedDatabase(), m_strParamName, m_strValue);
    } catch (const qv::DbError& error) {
        ProgramBox(kSaveError + error.description());
    }
}

void CReportParamsDlg::reject() {
    // An empty value is how the caller learns of a Cancel, so OK on an empty field looks the same
    // to it.
    m_strValue.clear();
    QDialog::reject();
}

void CReportParamsDlg::OnDelete() {
    const QListWidgetItem* item = values_->currentItem();
    if (item == nullptr || !item->isSelected()) return;
    try {
        DeleteParameterValue(SharedDatabase(), m_strParamName, item->text().toStdString());
    } catch (const qv::DbError& error) {
        ProgramBox(kSaveError + error.description());
        // After a failure neither the success message nor the reload may follow; the list still
        // shows the entry.
        return;
    }
    ProgramBox("Entry has been deleted.");
    // Reads the list again from the database instead of removing the item. The text in the field
    // stays as it is.
    FillPreviousValues();
}
