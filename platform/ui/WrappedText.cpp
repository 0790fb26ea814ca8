// Keeps windows with word-wrapped texts from being made so small that the texts lose their last lines.
#include "platform/ui/WrappedText.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace qv::ui {

void keepWrappedTextsWhole(QWidget* window) {
    window->ensurePolished();
    QLayout* layout = window->layout();
    if (layout == nullptr || !layout->hasHeightForWidth()) return;
    layout->activate();
    const int narrowest = std::max(window->minimumWidth(), layout->totalMinimumSize().width());
    window->setMinimumHeight(std::max(window->minimumHeight(), layout->totalHeightForWidth(narrowest)));
}

}  // namespace qv::ui
