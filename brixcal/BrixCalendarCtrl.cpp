// The month grid: layout of a month into 42 cells, drawing, the mouse hit test, the selection
// list, the persisted properties, the About box and the Properties verb.
#include "brixcal/BrixCalendarCtrl.h"

#include "brixcal/BrixCalendarPropPage.h"
#include "platform/types/UserLocale.h"

#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace {

// Indexed by month number minus one, so the month must be 1 to 12 before it gets here.
constexpr const char* kMonthNames[12] = {"Jan", "Feb",  "Mar", "Apr", "May", "June",
                                         "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
// Sunday comes first, matching the column order that LayoutMonth gives the days.
constexpr const char* kWeekdayLetters[7] = {"S", "M", "T", "W", "T", "F", "S"};
// February is listed with 28 days; LayoutMonth adds the leap day.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// LoadProperties falls back to this month and year when a stored value is absent, unusable or out
// of range.
constexpr int kDefaultMonth = 1;
constexpr int kDefaultYear = 1900;

// A selected day shows its number in dark red in a frame that looks pressed in; other days look raised.
const QColor kSelectedNumberColour(128, 0, 0);
const QColor kFrameDark(0, 0, 0);
const QColor kFrameLight(255, 255, 255);

// Century years count only when divisible by 400: 1900 is not a leap year, 2000 and 2024 are.
bool isLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

bool isValidMonth(int month) { return month >= 1 && month <= 12; }
bool isValidYear(int year) { return year >= kFirstYear && year <= kLastYear; }

// Builds month/day/year without padding, such as 3/7/2024. This exact text is also the key under
// which a day is kept in the selection list, so changing the format would break the match with
// dates already listed.
QString dateText(int month, int day, int year) {
    return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
}

// The weight is cast without a check, so callers must pass a QFont weight or a number from 1 to
// 1000, as fontFromMap ensures.
QFont makeFont(const QString& name, double points, int weight, bool italic, bool underline,
               bool strikeOut) {
    QFont font;
    font.setFamily(name);
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

// The keys must stay the same as those read by fontFromMap. A font sized in pixels reports a point
// size of -1, which fontFromMap replaces with the fallback size.
QVariantMap fontToMap(const QFont& font) {
    return {{"Name", font.family()},
            {"Size", font.pointSizeF()},
            {"Weight", static_cast<int>(font.weight())},
            {"Italic", font.italic()},
            {"Underline", font.underline()},
            {"Strikethrough", font.strikeOut()}};
}

// A stored value of the expected type, else the fallback.
template <class T>
T storedValue(const QVariantMap& map, const char* name, T fallback) {
    const auto found = map.constFind(QString::fromLatin1(name));
    // canConvert only says that the two types can be converted, not that this value can. The text
    // "abc" passes here for an int and is caught by the ok flag below.
    if (found == map.constEnd() || !found->canConvert<T>()) return fallback;
    if constexpr (std::is_same_v<T, int>) {
        bool ok = false;
        const int value = found->toInt(&ok);
        return ok ? value : fallback;
    } else if constexpr (std::is_same_v<T, double>) {
        bool ok = false;
        const double value = found->toDouble(&ok);
        return ok ? value : fallback;
    } else {
        return found->value<T>();
    }
}

// A missing entry, or one that is not a map, gives the whole fallback font. Otherwise each
// attribute falls back on its own, so one bad value does not lose the rest.
QFont fontFromMap(const QVariantMap& properties, const char* name, const QFont& fallback) {
    const auto found = properties.constFind(QString::fromLatin1(name));
    if (found == properties.constEnd() || found->typeId() != QMetaType::QVariantMap) return fallback;
    const QVariantMap stored = found->toMap();
    QString family = storedValue<QString>(stored, "Name", fallback.family());
    if (family.isEmpty()) family = fallback.family();
    double points = storedValue<double>(stored, "Size", fallback.pointSizeF());
    // Written as a negated range so that NaN, for which every comparison is false, is rejected
    // too.
    if (!(points > 0 && points <= 1000)) points = fallback.pointSizeF();
    int weight = storedValue<int>(stored, "Weight", fallback.weight());
    if (weight < 1 || weight > 1000) weight = fallback.weight();
    return makeFont(family, points, weight, storedValue<bool>(stored, "Italic", fallback.italic()),
                    storedValue<bool>(stored, "Underline", fallback.underline()),
                    storedValue<bool>(stored, "Strikethrough", fallback.strikeOut()));
}

// Writes text with its horizontal centre at x and its top at y, clipped to the bounds.
void drawCentredText(QPainter& painter, const QString& text, int x, int y) {
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText takes the baseline, so the ascent is added to the top. A text 20 pixels wide
    // centred at x = 100 starts at 90. The clipping comes from the painter, as set in paintEvent.
    painter.drawText(QPoint(x - metrics.horizontalAdvance(text) / 2, y + metrics.ascent()), text);
}

// A one-pixel frame just inside the rectangle: raised, or pressed in when the light and
// dark edges swap.
void drawFrame(QPainter& painter, const CalendarCell::Rect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    painter.fillRect(QRect(r.left, r.top, width, 1), topLeft);
    painter.fillRect(QRect(r.left, r.top, 1, height), topLeft);
    // Right and bottom are exclusive, so the last row is bottom - 1. These two edges are drawn
    // last and therefore own the top-right and bottom-left corner pixels.
    painter.fillRect(QRect(r.left, r.bottom - 1, width, 1), bottomRight);
    painter.fillRect(QRect(r.right - 1, r.top, 1, height), bottomRight);
}

QPixmap calendarIcon() {
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.fillRect(QRect(2, 4, 28, 26), Qt::white);
    painter.fillRect(QRect(2, 4, 28, 6), QColor(128, 0, 0));
    painter.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the given width and height, so 27 by 25
    // exactly borders the 28 by 26 fill.
    painter.drawRect(QRect(2, 4, 27, 25));
    for (int x = 2; x <= 29; x += 4) painter.drawLine(x, 10, x, 29);
    for (int y = 10; y <= 29; y += 4) painter.drawLine(2, y, 29, y);
    return icon;
}

}  // namespace

CBrixCalendarCtrl::CBrixCalendarCtrl(QWidget* parent)
    : QWidget(parent), m_fontHeading(DefaultHeaderFont()), m_fontDate(DefaultDateFont()) {
    // Drawn completely by the control; it has no keyboard interface and never takes the focus
    // from the field the user is typing in.
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer erases the background with this attribute, so paintEvent must fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    LayoutMonth();
}

// An unchanged or invalid month is ignored silently. The month is stored before LayoutMonth, which
// reads it. The selection list is kept, so days selected in another month show as selected again
// when that month returns.
void CBrixCalendarCtrl::SetMonth(int v) {
    if (v == m_nMonth || !isValidMonth(v)) return;
    m_nMonth = v;
    LayoutMonth();
    update();
    SetModifiedFlag();
}

void CBrixCalendarCtrl::SetYear(int v) {
    if (v == m_nYear || !isValidYear(v)) return;
    m_nYear = v;
    LayoutMonth();
    update();
    SetModifiedFlag();
}

// There is no test for an equal font: setting the same one again still repaints and marks the
// control modified.
void CBrixCalendarCtrl::SetHeaderFont(const QFont& font) {
    m_fontHeading = font;
    OnFontChanged();
}

void CBrixCalendarCtrl::ResetHeaderFont() {
    SetHeaderFont(DefaultHeaderFont());
}

void CBrixCalendarCtrl::SetDateFont(const QFont& font) {
    m_fontDate = font;
    OnFontChanged();
}

void CBrixCalendarCtrl::ResetDateFont() {
    SetDateFont(DefaultDateFont());
}

QFont CBrixCalendarCtrl::DefaultHeaderFont() {
    return makeFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold, false, false, false);
}

QFont CBrixCalendarCtrl::DefaultDateFont() {
    return makeFont(QStringLiteral("MS Sans Serif"), 8, QFont::Normal, false, false, false);
}

// Both fonts enter into sizeHint, so the surrounding layout has to be told as well as the drawing.
void CBrixCalendarCtrl::OnFontChanged() {
    updateGeometry();
    update();
    SetModifiedFlag();
}

QString CBrixCalendarCtrl::HeaderText() const {
    return QString::fromLatin1(kMonthNames[m_nMonth - 1]) + QStringLiteral(" - ") + QString::number(m_nYear);
}

const CalendarCell& CBrixCalendarCtrl::Cell(int index) const {
    if (index < 0 || index >= kCellCount) throw std::out_of_range("calendar cell index");
    return m_cells[static_cast<std::size_t>(index)];
}

// Rebuilds all cells from the month, the year and the selection list, so it must run after a
// change of month or year. It does not repaint or set the modified flag; callers do that where
// needed.
void CBrixCalendarCtrl::LayoutMonth() {
    // The date text is not cleared, so a cell outside the month may still hold an earlier month's
    // date. The methods here test valid before they use it.
    for (CalendarCell& cell : m_cells) {
        cell.selected = false;
        cell.valid = false;
        cell.rect = {};
    }
    // QDate counts Monday as 1 and Sunday as 7; the grid starts on Sunday.
    const int first = QDate(m_nYear, m_nMonth, 1).dayOfWeek() % 7;
    // February 2024 begins on a Thursday: first is 4, last is 4 + 28 - 1 = 31, and the leap day
    // makes it 32. The longest case, 31 days from a Saturday, ends at cell 36, within the 42.
    int last = first + kDaysInMonth[m_nMonth - 1] - 1;
    if (m_nMonth == 2 && isLeapYear(m_nYear)) ++last;
    for (int i = first; i <= last; ++i) {
        CalendarCell& cell = m_cells[static_cast<std::size_t>(i)];
        cell.valid = true;
        cell.dateText = dateText(m_nMonth, i - first + 1, m_nYear);
        cell.selected = m_selectedDates.contains(cell.dateText);
    }
}

// Relies on the rectangle stored by the last paint. SetMonth, SetYear and LoadProperties reset the
// rectangles through LayoutMonth and so request a full update instead.
void CBrixCalendarCtrl::InvalidateCell(const CalendarCell& cell) {
    const CalendarCell::Rect& r = cell.rect;
    update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

// Returns a pointer into m_cells, or null when the text names no day of the shown month. With
// March 2024 shown, 3/7/2024 finds its cell but 03/07/2024 does not, even if the parse accepts it.
CalendarCell* CBrixCalendarCtrl::FindShownDay(const QString& text) {
    // The user's parse decides whether the text is a date of the shown month at all; only a
    // text written exactly like a cell's then names a day.
    const std::optional<qv::DateValue> date = qv::locale::parseDate(text.toStdString());
    if (!date || date->month() != m_nMonth || date->year() != m_nYear) return nullptr;
    for (CalendarCell& cell : m_cells) {
        if (cell.valid && cell.dateText == text) return &cell;
    }
    return nullptr;
}

void CBrixCalendarCtrl::ClearSelectedDates() {
    for (CalendarCell& cell : m_cells) {
        if (cell.selected) {
            cell.selected = false;
            InvalidateCell(cell);
        }
    }
    // The whole list goes, including days of months not shown, which have no cell to reset above.
    // No DateRemoved signal is sent.
    m_selectedDates.clear();
    SetModifiedFlag();
}

// Does nothing for a date outside the shown month. Unlike a click, it sends no DateAdded signal
// and puts the date at the front of the list; a click appends it.
void CBrixCalendarCtrl::AddDate(const QString& DateToAdd) {
    CalendarCell* cell = FindShownDay(DateToAdd);
    if (!cell) return;
    // A day already selected is not listed twice: one click or RemoveDate must unselect it.
    if (!m_selectedDates.contains(DateToAdd)) m_selectedDates.prepend(DateToAdd);
    cell->selected = true;
    InvalidateCell(*cell);
}

void CBrixCalendarCtrl::RemoveDate(const QString& DateToRemove) {
    CalendarCell* cell = FindShownDay(DateToRemove);
    if (!cell) return;
    cell->selected = false;
    InvalidateCell(*cell);
    // Removing one entry is enough, because neither AddDate nor a click lists a selected day
    // twice.
    m_selectedDates.removeOne(DateToRemove);
}

void CBrixCalendarCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint point = event->position().toPoint();
    // The rectangles are those of the last paint. Clicks on the header, the weekday letters or an
    // empty cell find nothing and are ignored.
    const auto hit = std::find_if(m_cells.begin(), m_cells.end(), [&](const CalendarCell& cell) {
        return cell.valid && cell.rect.contains(point);
    });
    if (hit == m_cells.end()) return;
    // The text is copied: a handler may call back into the control and change the cells.
    const QString text = hit->dateText;
    // A click toggles the day. The list, the cell and the modified flag are all updated before the
    // signal, so a handler sees the new state, and the cell is not touched after it.
    if (hit->selected) {
        m_selectedDates.removeOne(text);
        hit->selected = false;
        InvalidateCell(*hit);
        SetModifiedFlag();
        emit DateRemoved(text);
    } else {
        m_selectedDates.append(text);
        hit->selected = true;
        InvalidateCell(*hit);
        SetModifiedFlag();
        emit DateAdded(text);
    }
}

// Besides drawing, this stores each day's rectangle in its cell. The mouse hit test and
// InvalidateCell depend on that, so a change to the geometry here moves the clickable areas too.
void CBrixCalendarCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect bounds = rect();
    const int left = bounds.left();
    const int top = bounds.top();
    const int right = left + bounds.width();
    // Seven columns and eight rows: header, weekday letters and six weeks. Integer division leaves
    // a remainder unused at the right and bottom: a width of 200 gives columns of 28, which fill
    // 196.
    const int w = bounds.width() / 7;
    const int h = bounds.height() / 8;

    painter.setFont(m_fontHeading);
    painter.fillRect(bounds, palette().color(QPalette::Button));
    painter.setClipRect(bounds);
    const QColor textColour = palette().color(QPalette::ButtonText);
    painter.setPen(textColour);
    // Every day number is centred by the heading font's height, whichever font draws it.
    const int textHeight = QFontMetrics(m_fontHeading).height();

    drawCentredText(painter, HeaderText(), (left + right) / 2, top);
    for (int k = 0; k < 7; ++k) {
        drawCentredText(painter, QString::fromLatin1(kWeekdayLetters[k]), left + w / 2 + k * w, top + h);
    }

    painter.setFont(m_fontDate);
    int day = 0;
    for (int i = 0; i < kCellCount; ++i) {
        CalendarCell& cell = m_cells[static_cast<std::size_t>(i)];
        if (!cell.valid) continue;
        // Valid cells form one unbroken run starting at day 1, so counting them gives the day
        // number.
        ++day;
        CalendarCell::Rect& r = cell.rect;
        // Two rows are skipped for the header and the letters. Cell 10 lies in column 3 of the
        // second week, so it starts at 3 * w and 3 * h from the top left.
        r.left = left + (i % 7) * w;
        r.top = top + (i / 7 + 2) * h;
        r.right = r.left + w;
        r.bottom = r.top + h;
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2 - textHeight / 2;
        if (cell.selected) {
            drawFrame(painter, r, kFrameDark, kFrameLight);
            // A selected number uses the heading font; the pen and the date font are put back
            // afterwards for the cells that follow.
            painter.setFont(m_fontHeading);
            painter.setPen(kSelectedNumberColour);
            drawCentredText(painter, QString::number(day), x, y);
            painter.setPen(textColour);
            painter.setFont(m_fontDate);
        } else {
            drawFrame(painter, r, kFrameLight, kFrameDark);
            drawCentredText(painter, QString::number(day), x, y);
        }
    }
}

QSize CBrixCalendarCtrl::sizeHint() const {
    const QFontMetrics heading(m_fontHeading);
    const QFontMetrics date(m_fontDate);
    const QString widest = QStringLiteral("30");
    // Both fonts are measured because a number is drawn in the heading font when selected and in
    // the date font otherwise.
    const int column = std::max(heading.horizontalAdvance(widest), date.horizontalAdvance(widest)) + 10;
    const int row = std::max(heading.height(), date.height()) + 4;
    const int width = std::max(7 * column, heading.horizontalAdvance(QStringLiteral("Sept - 9999")) + 10);
    // Eight rows, matching the division in paintEvent; the width also leaves room for a long
    // header.
    return {width, 8 * row};
}

// The names must match those LoadProperties reads. The selected dates are not stored.
QVariantMap CBrixCalendarCtrl::SaveProperties() const {
    return {{"_Version", kPropertyVersion},
            {"Month", m_nMonth},
            {"Year", m_nYear},
            {"HeadingFont", fontToMap(m_fontHeading)},
            {"DateFont", fontToMap(m_fontDate)}};
}

// Missing or unusable values become defaults. The fields are set directly, without the setters, so
// loading does not mark the control as modified. The selection list is kept and applied to the
// loaded month.
bool CBrixCalendarCtrl::LoadProperties(const QVariantMap& properties) {
    const int version = storedValue<int>(properties, "_Version", kPropertyVersion);
    // The upper 16 bits hold the major version: 0x00020005 gives 2. A newer major version is
    // refused, so everything takes its default and the result is false; a difference in the lower
    // bits alone is accepted. A missing version counts as the current one.
    const bool readable = (version >> 16) <= (kPropertyVersion >> 16);
    const QVariantMap values = readable ? properties : QVariantMap();
    // Out-of-range values must never reach the layout or the header.
    const int month = storedValue<int>(values, "Month", kDefaultMonth);
    const int year = storedValue<int>(values, "Year", kDefaultYear);
    m_nMonth = isValidMonth(month) ? month : kDefaultMonth;
    m_nYear = isValidYear(year) ? year : kDefaultYear;
    m_fontHeading = fontFromMap(values, "HeadingFont", DefaultHeaderFont());
    m_fontDate = fontFromMap(values, "DateFont", DefaultDateFont());
    LayoutMonth();
    updateGeometry();
    update();
    return readable;
}

void CBrixCalendarCtrl::AboutBox() {
    // The dialog lives on the stack and owns its widgets through their parent, so they are
    // destroyed with it when exec has returned.
    QDialog about(this);
    about.setWindowTitle(QStringLiteral("About BrixCalendar Control"));
    auto* icon = new QLabel(&about);
    icon->setPixmap(calendarIcon());
    auto* text = new QLabel(QStringLiteral("Orvel Consulting Calendar Control, Version 1.0"), &about);
    auto* ok = new QPushButton(QStringLiteral("OK"), &about);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
    auto* layout = new QHBoxLayout(&about);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    layout->addWidget(ok, 0, Qt::AlignTop);
    about.exec();
}

void CBrixCalendarCtrl::OnProperties() {
    QDialog frame(this);
    frame.setWindowTitle(QStringLiteral("Orvel Consulting Calendar Control Properties"));
    auto* pages = new QTabWidget(&frame);
    // The title is read right after construction to label the tab, so the page's constructor must
    // already have set it.
    auto* page = new CBrixCalendarPropPage(pages);
    // Its letter makes the page's tab reachable as every tab of the suite is.
    pages->addTab(page, QStringLiteral("&") + page->windowTitle());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &frame);
    connect(buttons, &QDialogButtonBox::accepted, &frame, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &frame, &QDialog::reject);
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    frame.exec();
}
