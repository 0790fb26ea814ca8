// Table-driven sub-pages: each names its controls and columns; the exchange, the change flag and
// the keys are the same for all of them.
#include "quorvia/mainview/PatientTab.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/mainview/PageFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using Kind = CPatientTab::Kind;

// Builds one form row per table entry and gives each control the id by which UpdateData finds it
// later. The ids within one table must therefore differ. A limit of 0 means no length limit.
CPatientTab::CPatientTab(int dialogId, std::vector<Field> fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    qv::ui::setControlId(this, dialogId);
    form_ = new QFormLayout(this);
    for (const Field& field : fields_) {
        QWidget* control = nullptr;
        const QString label = QString::fromUtf8(field.label);
        switch (field.kind) {
        case Kind::Edit:
        case Kind::Hidden: {
            auto* edit = new QLineEdit(this);
            if (field.limit > 0) edit->setMaxLength(field.limit);
            connect(edit, &QLineEdit::textEdited, this, &CPatientTab::markChanged);
            control = edit;
            break;
        }
        case Kind::MultiLine: {
            auto* edit = new QPlainTextEdit(this);
            // textChanged also fires for setPlainText, so cutting the text runs this handler a
            // second time. With a limit of 255, a paste that makes 300 characters is cut to 255;
            // the inner run finds 255, which is not over the limit, and the recursion ends. The
            // cursor goes to the end because setPlainText puts it at the start.
            connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, limit = field.limit] {
                // A plain text box has no length limit of its own: longer text is cut back.
                if (limit > 0 && edit->toPlainText().size() > limit) {
                    edit->setPlainText(edit->toPlainText().left(limit));
                    edit->moveCursor(QTextCursor::End);
                }
                markChanged();
            });
            control = edit;
            break;
        }
        case Kind::Check: {
            auto* box = new QCheckBox(label, this);
            connect(box, &QCheckBox::clicked, this, &CPatientTab::markChanged);
            control = box;
            break;
        }
        }
        qv::ui::setControlId(control, field.id);
        // A check box carries its own label and takes the whole row; the other kinds get the label
        // beside them.
        if (field.kind == Kind::Check) {
            form_->addRow(control);
        } else {
            form_->addRow(label, control);
        }
        // The row must have been added before it can be hidden. The control still exists, so
        // UpdateData loads and saves its column like the others.
        if (field.kind == Kind::Hidden) form_->setRowVisible(control, false);
    }
    pagefields::InstallFocusLook(this);
}

// loading_ matters most for the multi-line box, whose textChanged also fires when UpdateData fills
// it. Without the check each load would look like typing.
void CPatientTab::markChanged() {
    if (!loading_) modified_ = true;
}

QWidget* CPatientTab::FirstField() const {
    for (const Field& field : fields_) {
        if (field.kind != Kind::Hidden) return qv::ui::findControl(this, field.id);
    }
    return nullptr;
}

// Copies between the controls and the current row of the patient set, which must have been set
// before. The control's type decides how: check boxes are stored as 1 or 0, and a stored value
// other than 0 ticks the box. The first database error stops the loop and names the column; fields
// handled before it keep their new values.
bool CPatientTab::UpdateData(bool save) {
    loading_ = true;
    const char* column = "";
    try {
        for (const Field& field : fields_) {
            column = field.column;
            QWidget* control = qv::ui::findControl(this, field.id);
            if (auto* box = qobject_cast<QCheckBox*>(control)) {
                if (save) {
                    patients_->SetFieldValue(field.column, static_cast<std::int16_t>(box->isChecked() ? 1 : 0));
                } else {
                    box->setChecked(pagefields::FieldText(*patients_, field.column).toInt() != 0);
                }
            } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
                if (save) {
                    pagefields::StoreText(*patients_, field.column, text->toPlainText());
                } else {
                    text->setPlainText(pagefields::FieldText(*patients_, field.column));
                }
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                if (save) {
                    pagefields::StoreText(*patients_, field.column, edit->text());
                } else {
                    edit->setText(pagefields::FieldText(*patients_, field.column));
                }
            }
        }
    } catch (const qv::DbError& error) {
        loading_ = false;
        qv::messages().inform(std::string(column) + ": " + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    loading_ = false;
    // A load makes the controls match the row, so nothing is pending. A save puts the values into
    // the patient set and leaves the flag for the caller to clear with SetModified.
    if (!save) modified_ = false;
    return true;
}

void CPatientTab::SetReadOnly(bool readOnly) {
    pagefields::SetChildControlsReadOnly(this, readOnly);
}

void CPatientTab::keyPressEvent(QKeyEvent* event) {
    // Returning without passing the event on leaves it accepted, so Esc on a sub page does not
    // also reach the payer page's own Esc handling.
    if (event->key() == Qt::Key_Escape) {
        // Esc drops what was typed, once the clerk says so: the row's values come back.
        if (!pagefields::MayDiscardTyping(modified_)) return;
        if (patients_) UpdateData(false);
        modified_ = false;
        return;
    }
    // Enter moves to the next field, as Tab does. A multi-line box that can be edited uses Enter
    // itself for a new line, so the key does not arrive here from it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each entry gives control id, label, column, length limit and kind. The limit of 255 on Notes is
// kept by the textChanged handler, that on StatementMessage by the line edit itself. DocumentType
// has no visible row but is still loaded and saved.
CNotesTab::CNotesTab(QWidget* parent)
    : CPatientTab(IDD,
                  {{1802, "Statement Message", "StatementMessage", 255, Kind::Edit},
                   {1126, "EDI Claim Note.", "Notes", 255, Kind::MultiLine},
                   {1235, "Include Notes With EDI File", "bIncludeNotes", 0, Kind::Check},
                   {1376, "Type of Documentation:", "DocumentType", 1, Kind::Hidden}},
                  parent) {}

CIDNumbersTab::CIDNumbersTab(QWidget* parent)
    : CPatientTab(IDD,
                  {{1267, "IDE Number:", "IDENumber", 20, Kind::Edit},
                   {1396, "CLIA Number:", "CLIANumber", 15, Kind::Edit},
                   {1395, "Mammography Cert:", "MammographyCert", 10, Kind::Edit}},
                  parent) {}

// 1369 is also the id in the payer page's focus list, so a new id here must be changed there too.
CIndicatorsTab::CIndicatorsTab(QWidget* parent)
    : CPatientTab(IDD,
                  {{1369, "Home Bound Indicator:", "HomeboundInd", 1, Kind::Edit},
                   {1370, "Special Program Indicator:", "SpecialProgramInd", 5, Kind::Edit},
                   {1377, "Type of Claim Indicator:", "ClaimTypeInd", 2, Kind::Edit},
                   {1372, "Claim Editing Indicator:", "ClaimEditingInd", 1, Kind::Edit},
                   {1227, "Symptom Indicator:", "SymptomIndicator", 1, Kind::Edit},
                   {1371, "Provider Agreement Code:", "ProviderAgreementCode", 1, Kind::Edit},
                   {2007, "Contract Information (CN1 Segment):", "CN1Segment", 92, Kind::Edit}},
                  parent) {}
