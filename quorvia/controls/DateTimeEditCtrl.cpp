// The control is a frame around its edit part and drop button; the drop-down lives only while
// it is open. Date texts are read and written in the user's locale (platform/types/UserLocale.h).
#include "quorvia/controls/DateTimeEditCtrl.h"

#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/ControlResources.h"
#include "quorvia/controls/DateTimeCalendar.h"
#include "quorvia/controls/DateTimeDropButton.h"
#include "quorvia/controls/DateTimeDropWnd.h"
#include "quorvia/controls/DateTimeEditBox.h"
#include "quorvia/controls/TypedDateField.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>

namespace {

constexpr int kDropButtonWidth = 16;

std::optional<QDate> parseDate(const QString& text) {
    const auto date = ReadTypedDate(text.toStdString());
    if (!date) return std::nullopt;
    return QDate(date->year(), date->month(), date->day());
}

// nullopt for a date the program cannot show (outside the years 100 to 9999).
std::optional<QString> formatDate(const QDate& date) {
    if (!date.isValid()) return std::nullopt;
    const auto value = qv::DateValue::fromParts(date.year(), date.month(), date.day());
    if (!value || date.year() < 100 || date.year() > 9999) return std::nullopt;
    return QString::fromStdString(qv::locale::formatShortDate(*value));
}

void setColourRoles(QWidget* widget, const QColor& colour, std::initializer_list<QPalette::ColorRole> roles,
                    QPalette::ColorGroup group = QPalette::All) {
    if (widget == nullptr || !colour.isValid()) return;
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : roles) palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

}  // namespace

CDateTimeEditCtrl::CDateTimeEditCtrl(QWidget* parent)
    : QWidget(parent), m_pEdit(new CDateTimeEditBox(this)), m_pButton(new CDateTimeDropButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pEdit);

    // The slots the calendar's own colours are replaced in until the owner says otherwise.
    m_calendarColours[MCSC_TEXT] = palette().color(QPalette::ButtonText);
    m_calendarColours[MCSC_TITLEBK] = palette().color(QPalette::Highlight);
    m_calendarColours[MCSC_TRAILINGTEXT] = palette().color(QPalette::Dark);

    connect(m_pEdit, &QLineEdit::textChanged, this, &CDateTimeEditCtrl::editChanged);
    connect(m_pEdit, &QLineEdit::textEdited, this, &CDateTimeEditCtrl::NotifyDateFromText);
    connect(m_pButton, &QPushButton::clicked, this, [this] {
        // In the classic control the click took the focus from the edit part, which completed its
        // text first: the calendar then opens on the completed date.
        if (!IsDroppedDown()) CompleteText();
        ToggleDropDown();
    });
}

CDateTimeEditCtrl::~CDateTimeEditCtrl() {
    if (m_pDropWnd != nullptr) qApp->removeEventFilter(this);
}

bool CDateTimeEditCtrl::SetButtonBitmap(int pictureId, int disabledPictureId) {
    if (pictureId == 0) {
        m_nPictureId = 0;
        m_nDisabledPictureId = disabledPictureId;
        m_picture = QIcon();
        m_pButton->SetPicture(m_picture);
        return true;
    }
    const QPixmap normal = qv::controls::LoadBitmapResource(pictureId);
    const QPixmap disabled = disabledPictureId != 0 ? qv::controls::LoadBitmapResource(disabledPictureId) : QPixmap();
    if (normal.isNull() || (disabledPictureId != 0 && disabled.isNull())) return false;
    m_nPictureId = pictureId;
    m_nDisabledPictureId = disabledPictureId;
    QIcon picture(normal);
    if (!disabled.isNull()) picture.addPixmap(disabled, QIcon::Disabled);
    m_picture = picture;
    m_pButton->SetPicture(m_picture);
    return true;
}

void CDateTimeEditCtrl::SetReadOnly(bool readOnly) {
    m_bReadOnly = readOnly;
    m_pEdit->setReadOnly(readOnly);
    // Stays disabled through the owner's enabling of the whole control.
    m_pButton->setEnabled(!readOnly);
}

bool CDateTimeEditCtrl::IsValidDate(const QString& text) const {
    return parseDate(text.isEmpty() ? m_pEdit->text() : text).has_value();
}

QString CDateTimeEditCtrl::text() const { return m_pEdit->text(); }

void CDateTimeEditCtrl::setText(const QString& text) { m_pEdit->setText(text); }

int CDateTimeEditCtrl::GetTime(QDate& date) const {
    if (m_pEdit->text().isEmpty()) return GDT_NONE;
    const auto parsed = parseDate(m_pEdit->text());
    if (!parsed) return GDT_ERROR;
    date = *parsed;
    return GDT_VALID;
}

bool CDateTimeEditCtrl::SetTime(int flags, const QDate& date) {
    if (flags == GDT_NONE) {
        m_pEdit->setText(QString());
        return true;
    }
    if (flags != GDT_VALID) return false;
    const auto shown = formatDate(date);
    if (!shown) return false;
    m_pEdit->setText(*shown);
    return true;
}

int CDateTimeEditCtrl::GetRange(QDate& minimum, QDate& maximum) const {
    int flags = 0;
    if (m_minimum) {
        minimum = *m_minimum;
        flags |= GDTR_MIN;
    }
    if (m_maximum) {
        maximum = *m_maximum;
        flags |= GDTR_MAX;
    }
    return flags;
}

void CDateTimeEditCtrl::SetRange(int flags, const QDate& minimum, const QDate& maximum) {
    m_minimum = (flags & GDTR_MIN) && minimum.isValid() ? std::optional<QDate>(minimum) : std::nullopt;
    m_maximum = (flags & GDTR_MAX) && maximum.isValid() ? std::optional<QDate>(maximum) : std::nullopt;
    if (CDateTimeCalendar* calendar = GetMonthCalCtrl()) {
        calendar->setDateRange(m_minimum.value_or(QDate(100, 1, 1)), m_maximum.value_or(QDate(9999, 12, 31)));
    }
}

bool CDateTimeEditCtrl::SetFormat(const QString&) { return false; }

QColor CDateTimeEditCtrl::SetMonthCalColor(int slot, const QColor& colour) {
    if (slot < 0 || slot >= static_cast<int>(m_calendarColours.size())) return QColor();
    const QColor previous = m_calendarColours[slot];
    m_calendarColours[slot] = colour;
    if (IsDroppedDown()) ApplyCalendarLook();
    return previous;
}

QColor CDateTimeEditCtrl::GetMonthCalColor(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_calendarColours.size())) return QColor();
    return m_calendarColours[slot];
}

void CDateTimeEditCtrl::SetMonthCalFont(const QFont& font) {
    m_calendarFont = font;
    if (CDateTimeCalendar* calendar = GetMonthCalCtrl()) calendar->setFont(font);
}

std::optional<QFont> CDateTimeEditCtrl::GetMonthCalFont() const {
    if (const CDateTimeCalendar* calendar = GetMonthCalCtrl()) return calendar->font();
    return m_calendarFont;
}

CDateTimeCalendar* CDateTimeEditCtrl::GetMonthCalCtrl() const {
    return m_pDropWnd != nullptr ? m_pDropWnd->Calendar() : nullptr;
}

void CDateTimeEditCtrl::ApplyCalendarLook() {
    CDateTimeCalendar* calendar = GetMonthCalCtrl();
    if (calendar == nullptr) return;
    if (m_calendarFont) calendar->setFont(*m_calendarFont);
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    auto* title = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    setColourRoles(calendar, m_calendarColours[MCSC_BACKGROUND], {QPalette::Window});
    setColourRoles(days, m_calendarColours[MCSC_TEXT], {QPalette::Text});
    setColourRoles(title, m_calendarColours[MCSC_TITLEBK], {QPalette::Highlight, QPalette::Window, QPalette::Button});
    if (title != nullptr && m_calendarColours[MCSC_TITLETEXT].isValid()) {
        for (QWidget* part : title->findChildren<QWidget*>()) {
            setColourRoles(part, m_calendarColours[MCSC_TITLETEXT],
                           {QPalette::HighlightedText, QPalette::ButtonText, QPalette::WindowText});
        }
    }
    setColourRoles(days, m_calendarColours[MCSC_MONTHBK], {QPalette::Base});
    // The calendar draws the days of the neighbouring months in the disabled text colour.
    setColourRoles(days, m_calendarColours[MCSC_TRAILINGTEXT], {QPalette::Text}, QPalette::Disabled);
}

void CDateTimeEditCtrl::DropDown() {
    if (IsDroppedDown()) return;
    m_pDropWnd = new CDateTimeDropWnd(this);
    CDateTimeCalendar* calendar = m_pDropWnd->Calendar();
    calendar->setDateRange(m_minimum.value_or(QDate(100, 1, 1)), m_maximum.value_or(QDate(9999, 12, 31)));
    ApplyCalendarLook();
    m_pDropWnd->adjustSize();

    // Below the control, left-aligned with the edit part; above it when the desktop ends first.
    const QRect work = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize size = m_pDropWnd->size();
    QPoint topLeft = mapToGlobal(QPoint(m_pEdit->x(), height()));
    if (topLeft.y() + size.height() > work.bottom() + 1) topLeft.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    if (topLeft.x() < work.left()) topLeft.setX(work.left());
    m_pDropWnd->move(topLeft);

    m_strSavedText = m_pEdit->text();
    QDate current = QDate::currentDate();
    if (!m_strSavedText.isEmpty()) {
        if (const auto typed = parseDate(m_strSavedText)) current = *typed;
    }
    if (m_minimum && current < *m_minimum) current = *m_minimum;
    if (m_maximum && current > *m_maximum) current = *m_maximum;
    calendar->setSelectedDate(current);
    calendar->setCurrentPage(current.year(), current.month());

    connect(calendar, &QCalendarWidget::selectionChanged, this,
            [this, calendar] { OnCalendarDate(calendar->selectedDate(), false); });
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) { OnCalendarDate(date, true); });
    connect(calendar, &QCalendarWidget::activated, this, [this](QDate date) { OnCalendarDate(date, true); });

    // Clicks outside the calendar and the program losing the focus close it.
    qApp->installEventFilter(this);
    m_pDropWnd->show();
    m_pDropWnd->raise();
    emit droppedDown();
}

void CDateTimeEditCtrl::CloseUp(bool restore) {
    if (!IsDroppedDown()) return;
    qApp->removeEventFilter(this);
    CDateTimeDropWnd* window = m_pDropWnd;
    m_pDropWnd = nullptr;
    window->hide();
    // Not deleted at once: the close may come from one of the calendar's own signals.
    window->deleteLater();
    m_pEdit->setFocus(Qt::PopupFocusReason);

    if (restore) {
        m_pEdit->setText(m_strSavedText);
        const auto saved = parseDate(m_strSavedText);
        emit dateTimeChanged(saved ? GDT_VALID : GDT_NONE, saved.value_or(QDate()));
    }
    emit closedUp();
}

void CDateTimeEditCtrl::ToggleDropDown() {
    if (IsDroppedDown()) {
        CloseUp(false);
    } else if (!m_bReadOnly) {
        DropDown();
    }
}

bool CDateTimeEditCtrl::CloseUpRequest(bool restore) {
    if (!IsDroppedDown()) return false;
    CloseUp(restore);
    return true;
}

void CDateTimeEditCtrl::OnCalendarDate(const QDate& date, bool picked) {
    if (!IsDroppedDown()) return;
    if (const auto shown = formatDate(date)) {
        m_pEdit->setText(*shown);
        emit dateTimeChanged(GDT_VALID, date);
    }
    if (picked) CloseUp(false);
}

void CDateTimeEditCtrl::CompleteText() {
    qv::controls::completeTypedDate(*m_pEdit);
    m_pEdit->repaint();
}

void CDateTimeEditCtrl::OnEditKillFocus(Qt::FocusReason reason) {
    qv::controls::leaveTypedDate(*m_pEdit, reason);
    m_pEdit->repaint();
    emit killFocus();
}

void CDateTimeEditCtrl::NotifyDateFromText() {
    // While typing the flags always say valid; the date stays empty until the text is one.
    emit dateTimeChanged(GDT_VALID, parseDate(m_pEdit->text()).value_or(QDate()));
}

void CDateTimeEditCtrl::StepField(int delta) {
    if (m_bReadOnly) return;
    const bool selected = m_pEdit->hasSelectedText();
    const int before = selected ? m_pEdit->selectionStart() : m_pEdit->cursorPosition();
    const int beforeEnd = selected ? m_pEdit->selectionEnd() : before;
    const CDateTimeEditBox::FieldStep step = CDateTimeEditBox::StepField(m_pEdit->text(), beforeEnd, delta);
    m_pEdit->setText(step.text);

    // A stepped date outside the range becomes the limit, and the selection goes back.
    std::optional<QDate> limit;
    if (const auto date = parseDate(step.text)) {
        if (m_minimum && *date < *m_minimum) {
            limit = m_minimum;
        } else if (m_maximum && *date > *m_maximum) {
            limit = m_maximum;
        }
    }
    if (limit) {
        m_pEdit->setText(formatDate(*limit).value_or(QString()));
        if (beforeEnd > before) {
            m_pEdit->setSelection(before, beforeEnd - before);
        } else {
            m_pEdit->setCursorPosition(before);
        }
    } else {
        m_pEdit->setSelection(step.selectionStart, step.selectionLength);
    }
    NotifyDateFromText();
}

void CDateTimeEditCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() <= 0 || height() <= 0) return;
    const int buttonWidth = std::min(kDropButtonWidth, width());
    m_pButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    m_pEdit->setGeometry(0, 0, width() - buttonWidth, height());
}

void CDateTimeEditCtrl::hideEvent(QHideEvent* event) {
    // A dialog that closes takes its open calendar along, keeping the text.
    CloseUp(false);
    QWidget::hideEvent(event);
}

QSize CDateTimeEditCtrl::sizeHint() const {
    const QSize edit = m_pEdit->sizeHint();
    return {edit.width() + kDropButtonWidth, edit.height()};
}

QSize CDateTimeEditCtrl::minimumSizeHint() const {
    const QSize edit = m_pEdit->minimumSizeHint();
    return {edit.width() + kDropButtonWidth, edit.height()};
}

bool CDateTimeEditCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (!IsDroppedDown()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
        CloseUp(true);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || m_pDropWnd->Holds(widget)) return false;
        // Outside the calendar: the press only closes it, as with a captured mouse.
        CloseUp(false);
        return true;
    }
    default:
        return false;
    }
}
