// The masked telephone field over QLineEdit's input mask; the texts the screens exchange are
// built here from the displayed field, so they do not depend on QLineEdit's own text forms.
#include "quorvia/controls/MSMask.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kMaskLength = 14;

// Qt's mask language: 0 = a digit may stand here; the rest are literals; '_' is the prompt.
const QString kQtMask = QStringLiteral("(000) 000-0000;_");

bool isDigitPlace(int position) { return CMSMask::kMask[position] == '#'; }

}  // namespace

CMSMask::CMSMask(QWidget* parent) : QLineEdit(parent) { setInputMask(kQtMask); }

QString CMSMask::GetClipText() const {
    const QString shown = displayText();
    QString places;
    bool anyDigit = false;
    for (int i = 0; i < kMaskLength && i < shown.size(); ++i) {
        if (!isDigitPlace(i)) continue;
        places += shown[i];
        anyDigit = anyDigit || shown[i].isDigit();
    }
    return anyDigit ? places : QString();
}

QString CMSMask::GetText() const { return GetClipText().isEmpty() ? QString() : displayText(); }

void CMSMask::SetText(const QString& text) {
    QString places;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            places += c;
        } else if (c == QLatin1Char(kPromptChar)) {
            places += c;
        } else if (c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('-') && c != QLatin1Char(' ')) {
            throw std::invalid_argument("Invalid property value: \"" + text.toStdString() + "\" is not a telephone number");
        }
    }
    if (places.size() > 10) {
        throw std::invalid_argument("Invalid property value: \"" + text.toStdString() + "\" has more than ten digits");
    }
    // Laid out in the mask's own shape, which QLineEdit takes place by place.
    QString shown = QString::fromLatin1(kMask);
    for (int i = 0, next = 0; i < kMaskLength; ++i) {
        if (isDigitPlace(i)) shown[i] = next < places.size() ? places[next++] : QLatin1Char(kPromptChar);
    }
    QLineEdit::setText(shown);
}

void CMSMask::SetSelStart(long start) {
    if (start < 0) throw std::invalid_argument("Invalid property value: negative selection start");
    setCursorPosition(static_cast<int>(std::min<long>(start, kMaskLength)));
}

void CMSMask::SetSelLength(long length) {
    if (length < 0) throw std::invalid_argument("Invalid property value: negative selection length");
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    setSelection(start, static_cast<int>(std::min<long>(length, kMaskLength - start)));
}

void CMSMask::SetEnabled(bool enabled) { setEnabled(enabled); }

void CMSMask::SelectWholeNumber() {
    SetSelStart(0);
    SetSelLength(kMaskLength);
}

void CMSMask::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SelectWholeNumber();
    m_selectAfterClick = event->reason() == Qt::MouseFocusReason;
}

void CMSMask::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (m_selectAfterClick) {
        m_selectAfterClick = false;
        SelectWholeNumber();
    }
}
