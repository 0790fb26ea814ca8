// "Create Recurring Claim": a series of dates after the claim's first service date, saved as its schedule.
#include "quorvia/claims/recurring/RecurringCreateDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/Recurring.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <stdexcept>

CRecurringCreateDlg::CRecurringCreateDlg(qv::Database& database, QWidget* parent)
    : CRecurringDatesDlg(IDD, database, parent) {
    setWindowTitle(QStringLiteral("Create Recurring Claim"));
    auto* layout = new QVBoxLayout(this);
    auto* rule = new QGridLayout;
    layout->addLayout(rule);
    auto* everyCaption = new QLabel(QStringLiteral("&Generate this claim every:"), this);
    rule->addWidget(everyCaption, 0, 0);
    every_ = new QLineEdit(QStringLiteral("1"), this);
    qv::ui::setControlId(every_, IDC_EVERY);
    everyCaption->setBuddy(every_);
    rule->addWidget(every_, 0, 1);
    unit_ = new QComboBox(this);
    qv::ui::setControlId(unit_, IDC_UNIT);
    unit_->setEditable(true);
    unit_->addItems({QStringLiteral("Year(s)"), QStringLiteral("Month(s)"), QStringLiteral("Week(s)"), QStringLiteral("Days(s)")});
    unit_->setCurrentIndex(1);
    rule->addWidget(unit_, 0, 2);
    auto* untilCaption = new QLabel(QStringLiteral("&Until:"), this);
    rule->addWidget(untilCaption, 1, 0);
    until_ = new QLineEdit(this);
    qv::ui::setControlId(until_, IDC_UNTIL);
    untilCaption->setBuddy(until_);
    until_->setMaxLength(10);
    // Narrowed with the window, the field still shows a whole date.
    QStyleOptionFrame frame;
    frame.initFrom(until_);
    const QFontMetrics metrics = until_->fontMetrics();
    const QSize date(metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 2 * metrics.averageCharWidth(),
                     until_->sizeHint().height());
    until_->setMinimumWidth(until_->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, date, until_).width());
    rule->addWidget(until_, 1, 1);
    auto* show = new QPushButton(QStringLiteral("Sh&ow Dates"), this);
    qv::ui::setControlId(show, IDC_SHOW_DATES);
    connect(show, &QPushButton::clicked, this, [this] { OnShowDates(); });
    rule->addWidget(show, 1, 2);
    addDateControls(layout);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    // Alt+S is Save's, as in the suite's other windows.
    auto* save = new QPushButton(QStringLiteral("&Save and Close"), this);
    qv::ui::setControlId(save, 1);
    // Enter saves, from the Until field too.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &CRecurringCreateDlg::onSave);
    row->addWidget(save);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qv::ui::setControlId(cancel, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);

    // A change of the rule empties the list at once (the entered dates stay); leaving the field
    // makes it again, and so does a save that comes before the field is left (Enter).
    auto emptyList = [this] {
        clearPendingDates();
        listOutdated_ = true;
    };
    connect(every_, &QLineEdit::textEdited, this, emptyList);
    connect(until_, &QLineEdit::textEdited, this, emptyList);
    connect(unit_, &QComboBox::editTextChanged, this, emptyList);
    for (QWidget* field : {static_cast<QWidget*>(every_), static_cast<QWidget*>(unit_), static_cast<QWidget*>(until_)})
        field->installEventFilter(this);
}

void CRecurringCreateDlg::showRule(int every, const QString& unit, const std::optional<qv::DateValue>& until) {
    every_->setText(QString::number(every));
    const int listed = unit_->findText(unit);
    if (listed >= 0) {
        unit_->setCurrentIndex(listed);
    } else {
        unit_->setEditText(unit);
    }
    until_->setText(until ? QString::fromStdString(claims::ScheduleDateText(*until)) : QString());
}

void CRecurringCreateDlg::SetStartDate(long claimId, const std::optional<qv::DateValue>& firstDate,
                                       const std::string& timeFrame) {
    claimId_ = claimId;
    firstDate_ = firstDate;
    entered_.clear();
    const std::vector<claims::ScheduleDate> stored =
        claimId > 0 ? claims::LoadSchedule(database_, claimId) : std::vector<claims::ScheduleDate>();
    bool toCome = false;
    for (const claims::ScheduleDate& row : stored) {
        if (row.entered()) entered_.insert(row.date);
        toCome = toCome || !row.entered();
    }
    if (!toCome) {
        // Nothing scheduled to come: a new series, beside the dates entered already.
        std::optional<qv::DateValue> until;
        if (firstDate_) {
            try {
                until = firstDate_->addMonths(11);
            } catch (const std::out_of_range&) {
                // No date eleven months on: the Until field stays empty and the series with it.
            }
        }
        showRule(1, QStringLiteral("Month(s)"), until);
        OnShowDates();
        return;
    }
    // The schedule as stored: its rows, its rule and Until, its text.
    if (const auto rule = claims::ParseScheduleText(timeFrame)) {
        showRule(rule->every, QString::fromStdString(rule->unit), rule->until);
    } else {
        showRule(1, QStringLiteral("Month(s)"), stored.back().date);
    }
    Dates()->clear();
    for (const claims::ScheduleDate& row : stored) appendDate(row.date, row.entered());
    scheduleText_ = timeFrame.empty() ? claims::CustomSchedule : timeFrame;
    custom_ = false;
    listOutdated_ = false;
}

bool CRecurringCreateDlg::OnShowDates() {
    bool number = false;
    const int every = every_->text().trimmed().toInt(&number);
    if (!number || every < 1 || every > 999) {
        qv::messages().inform("Please enter an integer between 1 and 999.", "Quorvia", qv::MessageIcon::Warning);
        every_->setFocus();
        every_->selectAll();
        return false;
    }
    const std::string unit = unit_->currentText().toStdString();
    const std::string typed = until_->text().trimmed().toStdString();
    const std::optional<qv::DateValue> last = claims::ParseScheduleDate(typed);
    // An unreadable Until date would give no dates at all, and saving them would empty the schedule.
    if (!typed.empty() && !last) {
        qv::messages().inform(TypedDateRefusal("Until date"), "Quorvia", qv::MessageIcon::Warning);
        until_->setFocus();
        until_->selectAll();
        return false;
    }
    if (last) until_->setText(QString::fromStdString(claims::ScheduleDateText(*last)));
    const std::string until = until_->text().toStdString();
    std::set<qv::DateValue> listed = entered_;
    for (const qv::DateValue& date : claims::ScheduleSeries(firstDate_, every, unit, last)) listed.insert(date);
    Dates()->clear();
    for (const qv::DateValue& date : listed) appendDate(date, entered_.count(date) != 0);
    scheduleText_ = claims::ScheduleText(every, unit, until);
    custom_ = false;
    listOutdated_ = false;
    return true;
}

bool CRecurringCreateDlg::eventFilter(QObject* watched, QEvent* event) {
    // Focus moving to the range message's own window is not leaving the field. A field left as it
    // was keeps the list, dates added or removed by hand included.
    if (event->type() == QEvent::FocusOut && isVisible() && isActiveWindow() && listOutdated_) {
        if (watched == every_ || watched == until_ || watched == unit_) OnShowDates();
    }
    return CRecurringDatesDlg::eventFilter(watched, event);
}

void CRecurringCreateDlg::datesChangedByHand() { custom_ = true; }

void CRecurringCreateDlg::onSave() {
    if (claimId_ == 0) return;
    if (listOutdated_ && !OnShowDates()) return;
    const std::string text = custom_ ? std::string(claims::CustomSchedule) : scheduleText_;
    if (!saveDates(claimId_, "CRecurringCreateDlg::OnOK", text)) return;
    scheduleText_ = text;
    accept();
}
