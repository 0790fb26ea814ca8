// Passes every call straight to the calendar control, which fills the wrapper's whole area.
#include "quorvia/controls/BrixCalendar.h"

#include "brixcal/BrixCalendarCtrl.h"

#include <QVBoxLayout>

CBrixCalendar::CBrixCalendar(QWidget* parent, const QVariantMap& storedProperties)
    : QWidget(parent), m_control(new CBrixCalendarCtrl(this)) {
    // With an empty map LoadProperties is never called, so the control keeps the state its own
    // constructor gave it.
    if (!storedProperties.isEmpty()) {
        m_control->LoadProperties(storedProperties);
    }
    auto* layout = new QVBoxLayout(this);
    // A new layout takes its margins from the style; zeroing them lets the control reach the
    // wrapper's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_control);
    setFocusPolicy(Qt::NoFocus);
    // Signal joined to signal: the wrapper re-emits the control's date string unchanged. Both
    // connections come after LoadProperties, so a signal sent while stored values load is not
    // passed on.
    connect(m_control, &CBrixCalendarCtrl::DateRemoved, this, &CBrixCalendar::DateRemoved);
    connect(m_control, &CBrixCalendarCtrl::DateAdded, this, &CBrixCalendar::DateAdded);
}

int CBrixCalendar::GetMonth() const {
    return m_control->GetMonth();
}

void CBrixCalendar::SetMonth(int month) {
    m_control->SetMonth(month);
}

int CBrixCalendar::GetYear() const {
    return m_control->GetYear();
}

void CBrixCalendar::SetYear(int year) {
    m_control->SetYear(year);
}

void CBrixCalendar::ClearSelectedDates() {
    m_control->ClearSelectedDates();
}

void CBrixCalendar::AddDate(const QString& DateToAdd) {
    m_control->AddDate(DateToAdd);
}

void CBrixCalendar::RemoveDate(const QString& DateToRemove) {
    m_control->RemoveDate(DateToRemove);
}
