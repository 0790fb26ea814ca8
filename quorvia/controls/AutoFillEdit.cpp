// Completion after each printable character, from the owner's auto-fill list.
#include "quorvia/controls/AutoFillEdit.h"

#include "platform/types/TextScan.h"
#include "quorvia/base/DataEntryOptions.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// Part 0 of a tab-separated auto-fill entry: the text a field completes to.
std::string firstPart(const std::string& entry) { return entry.substr(0, entry.find('\t')); }

}  // namespace

CAutoFillEdit::CAutoFillEdit(QWidget* parent) : QLineEdit(parent) {}

void CAutoFillEdit::SetList(const std::vector<std::string>* list) { m_pList = list; }

void CAutoFillEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);

    // Only printable ASCII completes: Backspace, Delete, Enter, Escape and control keys never do,
    // so removing a completed tail is not undone at once.
    const QString typedChar = event->text();
    if (!DataEntryOptions::AutoFill() || m_pList == nullptr || typedChar.size() != 1) return;
    const char16_t code = typedChar.front().unicode();
    if (code < 32 || code > 126) return;

    const QString current = text();
    if (current.isEmpty()) return;
    const std::string typed = current.toStdString();
    for (const std::string& entry : *m_pList) {
        if (!qv::textscan::startsWithIgnoringCase(entry, typed)) continue;
        setText(QString::fromStdString(firstPart(entry)));
        // The caret, and so the view, ends at the end of the completed text.
        const qsizetype typedLength = std::min(current.size(), text().size());
        setSelection(static_cast<int>(typedLength), static_cast<int>(text().size() - typedLength));
        return;
    }
}
