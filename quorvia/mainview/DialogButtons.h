// The push buttons of the main view's dialogs: each carries its control id and runs its handler.
#pragma once

#include "platform/ui/ControlId.h"

#include <QBoxLayout>
#include <QPushButton>

namespace mainview {

template <class Handler>
QPushButton* AddButton(QWidget* dialog, QBoxLayout* row, int id, const char* text, Handler handler) {
    auto* push = new QPushButton(QString::fromUtf8(text), dialog);
    qv::ui::setControlId(push, id);
    QObject::connect(push, &QPushButton::clicked, dialog, handler);
    row->addWidget(push);
    return push;
}

}  // namespace mainview
