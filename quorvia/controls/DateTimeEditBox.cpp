// Keys and focus of the date-time picker's edit part; the date field stepping is worked out on
// the text alone, from the user's short date pattern.
#include "quorvia/controls/DateTimeEditBox.h"

#include "quorvia/controls/DateTimeEditCtrl.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// The user's locale is United States English everywhere (platform/types/UserLocale.h): its short
// date is month/day/four-digit year without leading zeros, separated by '/'.
const QString kLocaleSeparator = QStringLiteral("/");
const QString kLocalePattern = QStringLiteral("M/d/yyyy");

QString& separatorStorage() {
    static QString separator = kLocaleSeparator;
    return separator;
}

QString& patternStorage() {
    static QString pattern = kLocalePattern;
    return pattern;
}

bool isSeparator(QChar c) { return separatorStorage().contains(c); }

// How a date field of the pattern piece steps and shows: digits 0 means no leading zero.
struct PieceRule {
    int smallest;
    int largest;
    int digits;
};

PieceRule ruleFor(const QString& piece) {
    if (piece.isEmpty()) return {1, 12, 2};
    const int asForDay = piece.size() == 2 ? 2 : 0;
    switch (piece.front().toLatin1()) {
    case 'd':
    case 'D':
        return {1, 31, asForDay};
    case 'y':
    case 'Y':
        switch (piece.size()) {
        case 1: return {0, 9, 0};
        case 2: return {0, 99, 2};
        case 4: return {0, 9999, 4};
        default: return {0, 12, 0};
        }
    default:  // months and any other letter
        return {1, 12, asForDay};
    }
}

enum class FieldKind { First, Middle, Last };

// The piece of the pattern that matches the field: before the first separator, between the
// first and the second, or after the last; empty when the pattern cannot be split so.
QString patternPiece(FieldKind kind) {
    const QString& pattern = patternStorage();
    QList<int> separators;
    for (int i = 0; i < pattern.size(); ++i) {
        if (isSeparator(pattern[i])) separators << i;
    }
    switch (kind) {
    case FieldKind::First:
        return separators.isEmpty() ? QString() : pattern.left(separators[0]);
    case FieldKind::Middle:
        return separators.size() < 2 ? QString() : pattern.mid(separators[0] + 1, separators[1] - separators[0] - 1);
    case FieldKind::Last:
        return separators.isEmpty() ? QString() : pattern.mid(separators.back() + 1);
    }
    return QString();
}

int leadingNumber(const QString& field) {
    int i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' ')) ++i;
    int value = 0;
    for (; i < field.size() && field[i].isDigit() && value < 100000; ++i) value = value * 10 + field[i].digitValue();
    return value;
}

}  // namespace

CDateTimeEditBox::CDateTimeEditBox(CDateTimeEditCtrl* control) : QLineEdit(control), m_control(control) {
    LoadLocaleDateFormat();
}

QString CDateTimeEditBox::DateSeparator() { return separatorStorage(); }
QString CDateTimeEditBox::ShortDatePattern() { return patternStorage(); }

void CDateTimeEditBox::LoadLocaleDateFormat() { SetDateFormat(kLocaleSeparator, kLocalePattern); }

void CDateTimeEditBox::SetDateFormat(const QString& separator, const QString& pattern) {
    separatorStorage() = separator;
    patternStorage() = pattern;
}

CDateTimeEditBox::FieldStep CDateTimeEditBox::StepField(const QString& text, int selectionEnd, int delta) {
    int next = -1;
    for (int i = std::max(selectionEnd, 0); i < text.size(); ++i) {
        if (isSeparator(text[i])) {
            next = i;
            break;
        }
    }
    int previous = -1;
    for (int i = (next >= 0 ? next : static_cast<int>(text.size())) - 1; i >= 0; --i) {
        if (isSeparator(text[i])) {
            previous = i;
            break;
        }
    }
    const int fieldStart = previous + 1;
    const int fieldEnd = next >= 0 ? next : static_cast<int>(text.size());
    const FieldKind kind = next < 0 ? FieldKind::Last : (previous < 0 ? FieldKind::First : FieldKind::Middle);
    const PieceRule rule = ruleFor(patternPiece(kind));

    int value = leadingNumber(text.mid(fieldStart, fieldEnd - fieldStart)) + delta;
    // Each field wraps on its own: the length of the month plays no part.
    if (value < rule.smallest) value = rule.largest;
    if (value > rule.largest) value = rule.smallest;
    const QString shown = QStringLiteral("%1").arg(value, rule.digits, 10, QLatin1Char('0'));

    FieldStep step;
    step.text = text.left(fieldStart) + shown + text.mid(fieldEnd);
    step.selectionStart = fieldStart;
    step.selectionLength = static_cast<int>(shown.size());
    return step;
}

void CDateTimeEditBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!isReadOnly()) m_control->StepField(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_F4:
        if (!isReadOnly()) m_control->ToggleDropDown();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Consumed only when it closed an open calendar; otherwise it is the dialog's.
        if (m_control->CloseUpRequest(event->key() == Qt::Key_Escape)) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CDateTimeEditBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Entering the control selects the whole date; a click places the caret, and coming back
    // from the calendar or another window keeps the caret where it was.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

void CDateTimeEditBox::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) m_control->OnEditKillFocus(event->reason());
    QLineEdit::focusOutEvent(event);
}
