// The supplement dialogs' controls by id, and their commands handed to the engine.
#include "quorvia/claims/SupplementDlg.h"

#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "quorvia/controls/DateEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds a dialog from the field table of a claims::SupplementKind and moves text between its
// controls and supplement_, the engine object that loads and stores it. The constructor enters the
// field controls in controls_ under their ids; readFields and showFields walk that map, so a
// control's id is also its key into supplement_.values. The caller sets m_nClaimID and
// m_nPatientID first, the first show then loads the fields, and OK saves them before the dialog
// closes.
constexpr int UnitsCombo = 1563;
constexpr int MultiLine[] = {1554, 1555};
// The ambulance's paper-claim lines, shown apart under their own heading.
constexpr int Box32Lines[] = {1559, 1560, 1561};

// A multi-line field with an input limit, which the plain text box lacks.
class LimitedTextBox : public QPlainTextEdit {
public:
    // Cuts the text after a change instead of refusing keys, so pasted and loaded text is held to
    // the limit too. With a limit of 80, a paste of 100 characters into an empty box keeps the
    // first 80, and a character typed in the middle of a full box pushes out the last one.
    LimitedTextBox(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = toPlainText();
            if (text.size() <= limit_) return;
            // setPlainText changes the text again; without the blocker this handler would be
            // entered a second time from within itself.
            QSignalBlocker quiet(this);
            setPlainText(text.left(limit_));
            // setPlainText leaves the cursor at the start, where further typing would land in
            // front of the text.
            moveCursor(QTextCursor::End);
        });
    }

private:
    int limit_;
};

bool contains(const int* first, const int* last, int id) {
    return std::find(first, last, id) != last;
}

}  // namespace

CSupplementDlg::CSupplementDlg(qv::Database& database, const claims::SupplementKind& kind, int dialogId, int deleteId,
                               int copyId, QWidget* parent)
    : QDialog(parent), supplement_(database, kind) {
    qv::ui::setControlId(this, dialogId);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    const bool ambulance = kind.defaultsFromProfile;
    auto* box32 =
        ambulance
            ? new QGroupBox(QStringLiteral("Box 32: Used for paper claims only.  Overrides the facility entry:"), this)
            : nullptr;
    auto* box32Fields = ambulance ? new QGridLayout(box32) : nullptr;
    auto add = [this](QGridLayout* grid, const char* label, int id, QWidget* control) {
        qv::ui::setControlId(control, id);
        controls_[id] = control;
        // rowCount() is the row after the last one in use. With the last control in row 3 it is 4:
        // a labelled field opens row 4, while one with an empty label goes back to row 3, column
        // 2. An unlabelled field must therefore directly follow its partner in the same grid.
        const int row = grid->rowCount();
        if (*label != '\0') {
            auto* caption = new QLabel(QString::fromUtf8(label), this);
            caption->setBuddy(control);
            grid->addWidget(caption, row, 0);
            grid->addWidget(control, row, 1);
        } else {
            // The second of a pair of codes sits beside the first.
            grid->addWidget(control, row - 1, 2);
        }
    };
    for (const claims::SupplementField& field : kind.fields) {
        QWidget* control = nullptr;
        if (field.controlId == UnitsCombo) {
            auto* combo = new QComboBox(this);
            // lineEdit() is null until the combo is editable, so this has to come before the
            // length limit. The four units are suggestions; other text can be typed.
            combo->setEditable(true);
            combo->addItems({QStringLiteral("DA"), QStringLiteral("MO"), QStringLiteral("WK"), QStringLiteral("YR")});
            combo->setInsertPolicy(QComboBox::InsertAlphabetically);
            combo->lineEdit()->setMaxLength(field.limit);
            control = combo;
        } else if (contains(std::begin(MultiLine), std::end(MultiLine), field.controlId)) {
            control = new LimitedTextBox(field.limit, this);
        } else {
            auto* edit = new QLineEdit(this);
            edit->setMaxLength(field.limit);
            control = edit;
        }
        qv::ui::setBoundColumn(control, kind.table, field.column);
        const bool inBox32 = ambulance && contains(std::begin(Box32Lines), std::end(Box32Lines), field.controlId);
        add(inBox32 ? box32Fields : fields, field.label, field.controlId, control);
        if (kind.dateColumn != nullptr && field.controlId == 1132) {
            // The acute manifestation date follows the subluxation codes.
            auto* date = new CDateEdit(this);
            qv::ui::setBoundColumn(date, kind.table, kind.dateColumn);
            add(fields, kind.dateLabel, kind.dateControl, date);
        }
    }
    auto* note = new QLabel(
        ambulance ? QStringLiteral("The information above is only used for the ANSI 837 electronic billing format.")
                  : QStringLiteral("This information is only used for the ANSI 837 electronic billing format."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // Added below the note, because the note speaks of the information above it and these fields
    // are for paper claims.
    if (box32 != nullptr) layout->addWidget(box32);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    auto command = [&](int id, const char* caption) {
        QPushButton* button = buttons->addButton(QString::fromUtf8(caption), QDialogButtonBox::ActionRole);
        qv::ui::setControlId(button, id);
        // Push buttons in a dialog are auto-default, and one of these could otherwise take the
        // Enter key from OK.
        button->setAutoDefault(false);
        return button;
    };
    connect(command(deleteId, "&Delete"), &QPushButton::clicked, this, &CSupplementDlg::DeleteRecord);
    connect(command(copyId, "&Copy Previous Values"), &QPushButton::clicked, this, &CSupplementDlg::copyPrevious);
    // setDefaults_ stays null for a kind without profile defaults, so code using it has to check.
    if (ambulance) setDefaults_ = command(2020, "&Set as Default Values");
    connect(buttons, &QDialogButtonBox::accepted, this, &CSupplementDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Loading waits for the first show because the ids are set after construction. Hiding and showing
// the dialog again keeps what was typed.
void CSupplementDlg::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        LoadFields();
    }
    QDialog::showEvent(event);
}

void CSupplementDlg::LoadFields() {
    supplement_.claimId = m_nClaimID;
    supplement_.patientId = m_nPatientID;
    supplement_.LoadFields();
    showFields();
}

bool CSupplementDlg::SaveFields() {
    readFields();
    supplement_.claimId = m_nClaimID;
    return supplement_.SaveFields();
}

void CSupplementDlg::accept() {
    if (SaveFields()) QDialog::accept();
}

// Closes through reject, since accept would save the entries on screen again right after the
// delete. When the delete fails the dialog stays open.
void CSupplementDlg::DeleteRecord() {
    supplement_.claimId = m_nClaimID;
    if (supplement_.DeleteRecord()) reject();
}

// The screen is read first so that values the engine leaves alone come back from showFields as
// typed, not as last loaded.
void CSupplementDlg::copyPrevious() {
    readFields();
    supplement_.patientId = m_nPatientID;
    supplement_.CopyPrevious();
    showFields();
}

// A control that is none of these three classes would be passed on as empty text, so a new kind of
// control needs a branch here and in showFields.
void CSupplementDlg::readFields() {
    for (const auto& [id, control] : controls_) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            text = edit->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            text = combo->currentText();
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
            text = box->toPlainText();
        }
        supplement_.values[id] = text.toStdString();
    }
}

void CSupplementDlg::showFields() {
    for (const auto& [id, control] : controls_) {
        const QString text = QString::fromStdString(supplement_.value(id));
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setEditText(text);
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
            box->setPlainText(text);
        }
    }
}
