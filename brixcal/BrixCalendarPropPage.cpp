// The "General" property page: a single line of text and no field bound to a property.
#include "brixcal/BrixCalendarPropPage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

CBrixCalendarPropPage::CBrixCalendarPropPage(QWidget* parent) : QWidget(parent) {
    setWindowTitle(Caption());
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("TODO: Place controls to manipulate properties of BrixCalendar Control on this dialog."),
        this);
    text->setWordWrap(true);
    // The page's drawn size: 250 x 62 dialog units, the text 229 x 16 (two lines); a dialog unit
    // is a quarter of the font's average character across and an eighth of its height down.
    const QFontMetrics metrics = text->fontMetrics();
    const auto across = [&metrics](int units) { return units * metrics.averageCharWidth() / 4; };
    const auto down = [&metrics](int units) { return units * metrics.height() / 8; };
    setMinimumSize(across(250), down(62));
    text->setMinimumSize(across(229), down(16));
    layout->addStretch();
    layout->addWidget(text);
    layout->addStretch();
}

QString CBrixCalendarPropPage::Caption() {
    return QStringLiteral("General");
}
