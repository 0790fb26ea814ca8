// The Select Date dialog: a typed date field, the calendar, month buttons, OK and "Blank Date".
#include "quorvia/controls/SelectDateDlg.h"

#include "platform/types/DateValue.h"
#include "platform/ui/ControlId.h"
#include "quorvia/controls/BrixCalendar.h"
#include "quorvia/controls/DateEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CSelectDateDlg::CSelectDateDlg(QWidget* parent)
    : QDialog(parent), m_dateEdit(new CDateEdit(this)), m_calendar(new CBrixCalendar(this)) {
    setWindowTitle(QStringLiteral("Select Date"));

    // The calendar keeps its default fonts: bold "MS Sans Serif" heading, regular days.
    qv::ui::setControlId(m_calendar, kCalendar);
    qv::ui::setControlId(m_dateEdit, kDateField);
    // The month is shown whole at the dialog's smallest size too: the calendar is what it is for.
    m_calendar->setMinimumSize(m_calendar->sizeHint());
    auto* previous = new QPushButton(QStringLiteral("&Previous Month"), this);
    auto* next = new QPushButton(QStringLiteral("&Next Month"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* blank = new QPushButton(QStringLiteral("&Blank Date"), this);
    qv::ui::setControlId(previous, kPreviousMonth);
    qv::ui::setControlId(next, kNextMonth);
    qv::ui::setControlId(ok, kOk);
    qv::ui::setControlId(blank, kBlankDate);
    // Enter is OK, except on a focused button, which Enter presses.
    ok->setDefault(true);

    auto* calendarLabel = new QLabel(QStringLiteral("Select a date:"), this);
    auto* dateLabel = new QLabel(QStringLiteral("&Or enter a date:"), this);
    dateLabel->setBuddy(m_dateEdit);

    auto* monthButtons = new QHBoxLayout;
    monthButtons->addWidget(previous);
    monthButtons->addStretch();
    monthButtons->addWidget(next);
    auto* endButtons = new QHBoxLayout;
    endButtons->addStretch();
    endButtons->addWidget(ok);
    endButtons->addWidget(blank);

    auto* layout = new QGridLayout(this);
    layout->addWidget(calendarLabel, 0, 0, 1, 2);
    layout->addWidget(m_calendar, 1, 0, 1, 2);
    layout->addLayout(monthButtons, 2, 0, 1, 2);
    layout->addWidget(dateLabel, 3, 0);
    layout->addWidget(m_dateEdit, 3, 1);
    layout->addLayout(endButtons, 4, 0, 1, 2);
    layout->setRowStretch(1, 1);
    // The date field is made first (it has the focus at the start); Tab still reads the window
    // from the top: the calendar, its month buttons, the field, then OK and Blank Date.
    QWidget::setTabOrder(m_calendar, previous);
    QWidget::setTabOrder(previous, next);
    QWidget::setTabOrder(next, m_dateEdit);
    QWidget::setTabOrder(m_dateEdit, ok);
    QWidget::setTabOrder(ok, blank);

    connect(previous, &QPushButton::clicked, this, &CSelectDateDlg::OnPreviousMonth);
    connect(next, &QPushButton::clicked, this, &CSelectDateDlg::OnNextMonth);
    connect(ok, &QPushButton::clicked, this, &CSelectDateDlg::accept);
    connect(blank, &QPushButton::clicked, this, &CSelectDateDlg::reject);
    // Only an added day is a choice; a click that unselects one is not.
    connect(m_calendar, &CBrixCalendar::DateAdded, this, &CSelectDateDlg::OnDateAdded);

    // The year first, so the month is set within the current year.
    const qv::DateValue today = qv::DateValue::today();
    m_calendar->SetYear(today.year());
    m_calendar->SetMonth(today.month());
    m_dateEdit->setFocus();
}

void CSelectDateDlg::accept() {
    m_strDate = m_dateEdit->text();
    QDialog::accept();
}

void CSelectDateDlg::reject() {
    m_strDate.clear();
    QDialog::reject();
}

void CSelectDateDlg::OnDateAdded(const QString& date) {
    m_dateEdit->setText(date);
    accept();
}

void CSelectDateDlg::OnNextMonth() {
    const int month = m_calendar->GetMonth() + 1;
    if (month > 12) {
        m_calendar->SetYear(m_calendar->GetYear() + 1);
        m_calendar->SetMonth(1);
    } else {
        m_calendar->SetMonth(month);
    }
}

void CSelectDateDlg::OnPreviousMonth() {
    const int month = m_calendar->GetMonth();
    if (month == 1) {
        m_calendar->SetYear(m_calendar->GetYear() - 1);
        m_calendar->SetMonth(12);
    } else {
        m_calendar->SetMonth(month - 1);
    }
}
