// What the two schedule dialogs share: the dates list, adding and deleting dates, saving the schedule.
#include "quorvia/claims/recurring/RecurringDatesDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/Recurring.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Each entry keeps its date, so that nothing reads a shown text back, and whether it was entered.
constexpr int DateRole = Qt::UserRole;
constexpr int EnteredRole = Qt::UserRole + 1;

bool isEntered(const QListWidgetItem* item) { return item->data(EnteredRole).toBool(); }

// Needs an item made by appendDate, whose DateRole holds toIsoDate() text: the parsed optional is
// dereferenced without a check.
qv::DateValue dateOf(const QListWidgetItem* item) {
    return *qv::DateValue::fromIso(item->data(DateRole).toString().toStdString());
}

}  // namespace

CRecurringDatesDlg::CRecurringDatesDlg(int dialogId, qv::Database& database, QWidget* parent)
    : QDialog(parent), database_(database) {
    qv::ui::setControlId(this, dialogId);
}

// Creates dateToAdd_ and dates_, both null until then, so a derived constructor must call it
// before anything reads or fills the list.
void CRecurringDatesDlg::addDateControls(QBoxLayout* layout) {
    dateToAdd_ = new QLineEdit(this);
    qv::ui::setControlId(dateToAdd_, IDC_DATE_TO_ADD);
    dateToAdd_->setMaxLength(10);
    layout->addWidget(dateToAdd_);
    auto* add = new QPushButton(QStringLiteral("&Add Date"), this);
    qv::ui::setControlId(add, IDC_ADD_DATE);
    connect(add, &QPushButton::clicked, this, &CRecurringDatesDlg::addTypedDate);
    layout->addWidget(add);
    dates_ = new QListWidget(this);
    qv::ui::setControlId(dates_, IDC_DATES);
    layout->addWidget(dates_, 1);
    auto* remove = new QPushButton(QStringLiteral("&Delete Selected Date"), this);
    qv::ui::setControlId(remove, IDC_DELETE_DATE);
    connect(remove, &QPushButton::clicked, this, &CRecurringDatesDlg::deleteSelectedDate);
    layout->addWidget(remove);
}

void CRecurringDatesDlg::appendDate(const qv::DateValue& date, bool entered) {
    QString text = QString::fromStdString(claims::ScheduleDateText(date));
    if (entered) text += QStringLiteral("  (entered)");
    // Given the list as parent, the item appends itself at the end and belongs to the list; no
    // separate insert is needed.
    auto* item = new QListWidgetItem(text, dates_);
    item->setData(DateRole, QString::fromStdString(date.toIsoDate()));
    item->setData(EnteredRole, entered);
    // Shown, but neither selected nor deleted.
    if (entered) item->setFlags(Qt::NoItemFlags);
}

// Chosen by EnteredRole and not by the shown text. This is what saveDates plans from, so an
// entered date never reaches the plan as one to schedule.
std::vector<qv::DateValue> CRecurringDatesDlg::pendingDates() const {
    std::vector<qv::DateValue> dates;
    for (int i = 0; i < dates_->count(); ++i) {
        if (!isEntered(dates_->item(i))) dates.push_back(dateOf(dates_->item(i)));
    }
    return dates;
}

void CRecurringDatesDlg::clearPendingDates() {
    // Runs from the last row up because takeItem moves the later rows down by one; going forward
    // would skip the row after each one removed. takeItem also hands the item over, so it is
    // deleted here.
    for (int i = dates_->count() - 1; i >= 0; --i) {
        if (!isEntered(dates_->item(i))) delete dates_->takeItem(i);
    }
}

void CRecurringDatesDlg::addTypedDate() {
    // A text that is no date would make the save fail half way: it is refused here.
    const auto date = claims::ParseScheduleDate(dateToAdd_->text().toStdString());
    if (!date) {
        qv::messages().inform(TypedDateRefusal("date to add"), "Quorvia", qv::MessageIcon::Warning);
        dateToAdd_->setFocus();
        return;
    }
    // A date is scheduled once; one entered already is never scheduled again.
    for (int i = 0; i < dates_->count(); ++i) {
        // Compared as dates, not as texts: 3/5/26 typed finds the row shown as 03/05/2026.
        if (dateOf(dates_->item(i)) != *date) continue;
        const std::string text = claims::ScheduleDateText(*date);
        qv::messages().inform(text + (isEntered(dates_->item(i)) ? " was entered already." : " is in the list already."),
                              "Quorvia", qv::MessageIcon::Warning);
        dateToAdd_->setFocus();
        return;
    }
    // Goes to the end of the list, whatever its date: the rows are not sorted again here.
    appendDate(*date);
    datesChangedByHand();
}

void CRecurringDatesDlg::deleteSelectedDate() {
    const int row = dates_->currentRow();
    QListWidgetItem* current = dates_->currentItem();
    // A row can be current without being selected, and an entered row can be made current from
    // code although its flags bar selection. Both are passed over in silence.
    if (row < 0 || current == nullptr || !current->isSelected() || isEntered(current)) return;
    delete dates_->takeItem(row);
    datesChangedByHand();
}

bool CRecurringDatesDlg::saveDates(long claimId, const char* context, const std::string& timeFrame) {
    try {
        // The plan is worked out first and confirmed next, so a No returns before SaveSchedule is
        // called. A DbError from the planning or the saving ends in the same message and the same
        // false, on which the callers leave the dialog open.
        const claims::ScheduleChange change = claims::PlanScheduleChange(database_, claimId, pendingDates());
        if (!claims::ConfirmScheduleChange(change)) return false;
        claims::SaveSchedule(database_, claimId, change, timeFrame);
    } catch (const qv::DbError& error) {
        qv::messages().inform(std::string(context) + "\n\n" + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    return true;
}
