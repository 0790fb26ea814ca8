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

constexpr int EnteredRole = Qt::UserRole;

}  // namespace

CRecurringDatesDlg::CRecurringDatesDlg(int dialogId, qv::Database& database, QWidget* parent)
    : QDialog(parent), database_(database) {
    qv::ui::setControlId(this, dialogId);
}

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
    auto* item = new QListWidgetItem(QString::fromStdString(claims::ScheduleDateText(date)), dates_);
    item->setData(EnteredRole, entered);
}

void CRecurringDatesDlg::addTypedDate() {
    // A text that is no date would make the save fail half way: it is refused here.
    const auto date = claims::ParseScheduleDate(dateToAdd_->text().toStdString());
    if (!date) {
        qv::messages().inform(TypedDateRefusal("date to add"), "Quorvia", qv::MessageIcon::Warning);
        dateToAdd_->setFocus();
        return;
    }
    appendDate(*date);
    datesChangedByHand();
}

void CRecurringDatesDlg::deleteSelectedDate() {
    const int row = dates_->currentRow();
    if (row < 0 || dates_->currentItem() == nullptr || !dates_->currentItem()->isSelected()) return;
    delete dates_->takeItem(row);
    datesChangedByHand();
}

bool CRecurringDatesDlg::saveDates(long claimId, const char* context) {
    std::vector<qv::DateValue> dates;
    for (int i = 0; i < dates_->count(); ++i) {
        const QListWidgetItem* item = dates_->item(i);
        if (item->data(EnteredRole).toBool()) continue;
        if (const auto date = claims::ParseScheduleDate(item->text().toStdString())) dates.push_back(*date);
    }
    try {
        if (!claims::ConfirmScheduleReplacement(database_, claimId, dates)) return false;
        claims::SaveSchedule(database_, claimId, dates);
    } catch (const qv::DbError& error) {
        qv::messages().inform(std::string(context) + "\n\n" + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    return true;
}
