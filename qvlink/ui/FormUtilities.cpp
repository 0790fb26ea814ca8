// The routines QvLink's forms share: counting checked items, picking a drop-down entry by text, captions
// on dark backgrounds.
#include "qvlink/ui/FormUtilities.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

std::int32_t GetListViewCheckedCount(const QTreeWidget* list) {
    std::int32_t count = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) count += list->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    return count;
}

std::int32_t FindStringComboBox(QComboBox* list, const std::string& text, bool exact) {
    const int found = list->findText(QString::fromStdString(text), exact ? Qt::MatchFixedString : Qt::MatchStartsWith);
    if (found != -1) list->setCurrentIndex(found);
    return found;
}

QLabel* WhiteLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}
