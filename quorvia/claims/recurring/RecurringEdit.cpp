// "Edit Recurring Schedule": a claim's stored schedule dates, changed and saved again.
#include "quorvia/claims/recurring/RecurringEdit.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/claims/engine/Recurring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CRecurringEdit::CRecurringEdit(qv::Database& database, QWidget* parent) : CRecurringDatesDlg(IDD, database, parent) {
    setWindowTitle(QStringLiteral("Edit Recurring Schedule"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Current Schedule"), this));
    current_ = new QLabel(this);
    qv::ui::setControlId(current_, IDC_CURRENT_SCHEDULE);
    layout->addWidget(current_);
    addDateControls(layout);
    auto* clear = new QPushButton(QStringLiteral("&Clear All Dates"), this);
    qv::ui::setControlId(clear, IDC_CLEAR_ALL);
    // Does not go through datesChangedByHand, so the text becomes empty and not the custom one. A
    // date added afterwards makes it custom again. Nothing is stored until OK.
    connect(clear, &QPushButton::clicked, this, [this] {
        clearPendingDates();
        scheduleText_.clear();
        showScheduleText();
    });
    layout->addWidget(clear);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    qv::ui::setControlId(ok, 1);
    // Enter in the date field presses OK and not Add Date, so a date typed but not added is not
    // saved.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CRecurringEdit::onOk);
    row->addWidget(ok);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qv::ui::setControlId(cancel, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
}

// To be called before the dialog is used: claimId_ starts at 0, and with 0 onOk does nothing. The
// text is taken as given and not checked against the stored rows; the rows are read anew, in the
// order LoadSchedule gives them.
void CRecurringEdit::SetScheduleText(long claimId, const std::string& text) {
    claimId_ = claimId;
    scheduleText_ = text;
    showScheduleText();
    Dates()->clear();
    try {
        for (const claims::ScheduleDate& stored : claims::LoadSchedule(database_, claimId)) {
            appendDate(stored.date, stored.entered());
        }
    } catch (const qv::DbError& error) {
        qv::messages().inform("CRecurringEdit::OnInitDialog\n\n" + error.description(), "Quorvia",
                              qv::MessageIcon::Warning);
    }
}

// Called by the base class after a date was really added or deleted. A refused date does not come
// here, so the text of the rule stays.
void CRecurringEdit::datesChangedByHand() {
    scheduleText_ = claims::CustomSchedule;
    showScheduleText();
}

void CRecurringEdit::showScheduleText() { current_->setText(QString::fromStdString(scheduleText_)); }

void CRecurringEdit::onOk() {
    if (claimId_ == 0) return;
    // With no date left to come the claim has no schedule to show.
    const std::string text = pendingDates().empty() ? std::string() : scheduleText_;
    // The member takes the new text only once the save went through. After a refusal or a No the
    // dialog stays open with GetScheduleText() still matching the label.
    if (!saveDates(claimId_, "CRecurringEdit::OnOK", text)) return;
    scheduleText_ = text;
    accept();
}
