// The "General" property page: a single line of text and no field bound to a property.
#include "brixcal/BrixCalendarPropPage.h"

#include <QLabel>
#include <QVBoxLayout>

CBrixCalendarPropPage::CBrixCalendarPropPage(QWidget* parent) : QWidget(parent) {
    setWindowTitle(Caption());
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("TODO: Place controls to manipulate properties of BrixCalendar Control on this dialog."),
        this);
    text->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(text);
    layout->addStretch();
}

QString CBrixCalendarPropPage::Caption() {
    return QStringLiteral("General");
}
