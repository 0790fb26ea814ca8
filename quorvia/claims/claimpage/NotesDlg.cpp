// The notes dialog.
#include "quorvia/claims/claimpage/NotesDlg.h"

#include "platform/db/DbError.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/admin/LoadNoteTemplateDlg.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/claims/claimpage/SaveNoteTemplateDlg.h"
#include "quorvia/claims/engine/NoteText.h"
#include "quorvia/db/NoteTemplates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// Edits one note and hands it back through public members. The caller sets the ids, caption and
// text, calls OnInitDialog to bring them to the screen, runs the dialog and then reads
// m_strNoteText and m_bStored. The editor holds lines ending in LF, while text leaving through
// Save or Print Preview is converted to CR LF. Save only returns the text; Print Preview writes it
// to the database itself.
CNotesDlg::CNotesDlg(qv::Database& database, QWidget* parent) : QDialog(parent), database_(database) {
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    name_ = new QLabel(this);
    note_ = new QPlainTextEdit(this);
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qv::ui::setControlId(name_, kName);
    qv::ui::setControlId(note_, kNote);
    layout->addWidget(name_);
    layout->addWidget(note_, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    save_ = new QPushButton(QStringLiteral("&Save"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto* preview = new QPushButton(QStringLiteral("&Print Preview"), this);
    auto* dateTime = new QPushButton(QStringLiteral("&Insert Date and Time"), this);
    auto* load = new QPushButton(QStringLiteral("&Load Note Template"), this);
    auto* saveTemplate = new QPushButton(QStringLiteral("Save as &Template"), this);
    const std::pair<QPushButton*, int> ids[] = {{save_, 1},          {cancel_, 2},    {preview, kPrintPreview},
                                                {dateTime, kInsertDateTime}, {load, kLoadTemplate}, {saveTemplate, kSaveTemplate}};
    for (const auto& [button, id] : ids) {
        qv::ui::setControlId(button, id);
        // With no default button, Enter is left to the editor for new lines.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(save_, &QPushButton::clicked, this, &CNotesDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(preview, &QPushButton::clicked, this, &CNotesDlg::OnPrintPreview);
    connect(dateTime, &QPushButton::clicked, this, &CNotesDlg::OnInsertDateTime);
    connect(load, &QPushButton::clicked, this, &CNotesDlg::OnLoadTemplate);
    connect(saveTemplate, &QPushButton::clicked, this, &CNotesDlg::OnSaveTemplate);
}

// Reaches the editor only through OnInitDialog, so a later call does not change the screen. After
// Cancel without a preview the caller gets this text back.
void CNotesDlg::SetNoteText(const QString& text) {
    m_strNoteText = text;
}

void CNotesDlg::OnInitDialog() {
    setWindowTitle(m_strCaption);
    name_->setText(m_strName);
    note_->setPlainText(QString::fromStdString(NoteWithLf(m_strNoteText.toStdString())));
    // Print Preview stays enabled for a read-only note and still stores the text before showing
    // it.
    if (m_bReadOnly) {
        note_->setReadOnly(true);
        for (int id : {kInsertDateTime, kSaveTemplate, kLoadTemplate, 1}) qv::ui::findControl(this, id)->setEnabled(false);
        cancel_->setText(QStringLiteral("Close"));
    }
    QTextCursor cursor = note_->textCursor();
    cursor.clearSelection();
    note_->setTextCursor(cursor);
    note_->ensureCursorVisible();
}

void CNotesDlg::OnInsertDateTime() {
    QTextCursor cursor = note_->textCursor();
    // Inserting over a selection would replace it, so the selection is dropped and its text kept.
    cursor.clearSelection();
    const std::string now = qv::locale::formatDateTime(qv::DateValue::now());
    cursor.insertText(QStringLiteral("\n") + QString::fromStdString(now) + QStringLiteral(" "));
    // textCursor() returned a copy; setting it back moves the visible cursor behind the trailing
    // space, ready for typing.
    note_->setTextCursor(cursor);
    note_->ensureCursorVisible();
    note_->setFocus();
}

void CNotesDlg::OnLoadTemplate() {
    CLoadNoteTemplateDlg load(this);
    load.m_strExtension = QStringLiteral(".qvn");
    if (load.exec() != QDialog::Accepted) return;
    // Here a selection is kept, so the template replaces the selected text; without one it goes in
    // at the cursor.
    note_->textCursor().insertText(QString::fromStdString(NoteWithLf(load.m_strLoadedText.toStdString())));
    note_->setFocus();
}

// The note itself is not changed, and the result of exec() is not needed because the template
// dialog reports its own errors.
void CNotesDlg::OnSaveTemplate() {
    const QString text = note_->toPlainText();
    if (text.isEmpty()) return;
    CSaveNoteTemplateDlg save(this);
    save.m_strNoteText = text;
    save.exec();
}

// A claim id takes precedence over a patient id; with both at -1 only the message appears. An
// empty reportFile marks that there is nothing to show.
void CNotesDlg::OnPrintPreview() {
    const std::string text = NoteWithCrLf(note_->toPlainText().toStdString());
    if (text.empty()) return;
    qv::ReportRequest request;
    try {
        if (m_nClaimID != -1) {
            // Stored before the report file is named: if this throws, reportFile stays empty and
            // no report opens. Claim 5 gives the selection "{Claim Form Table.ClaimID}=5".
            claims::StoreClaimNote(database_, m_nClaimID, text);
            m_bStored = true;
            request.reportFile = Program().databaseFolder + "Claim Notes.v7.rpt";
            request.selection = "{Claim Form Table.ClaimID}=" + std::to_string(m_nClaimID);
        } else if (m_nPatientID == -1) {
            ProgramBox("Can not print the note until the claim is saved.");
        } else {
            claims::StorePatientNote(database_, m_nPatientID, text);
            m_bStored = true;
            request.reportFile = Program().databaseFolder + "Patient Notes.v7.rpt";
            request.selection = "{Patient Table.PatientID}=" + std::to_string(m_nPatientID);
        }
    } catch (const qv::DbError& error) {
        ProgramBox("Print Preview: " + error.description());
    }
    // The note may already be stored: leaving no longer undoes it.
    cancel_->setText(QStringLiteral("Close"));
    // Closing by the button runs reject, which does not touch m_strNoteText, so the text is handed
    // over now.
    if (m_bStored) m_strNoteText = QString::fromStdString(text);
    if (!request.reportFile.empty() && !qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}

void CNotesDlg::accept() {
    m_strNoteText = QString::fromStdString(NoteWithCrLf(note_->toPlainText().toStdString()));
    QDialog::accept();
}
