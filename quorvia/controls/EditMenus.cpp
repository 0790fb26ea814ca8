// Right-click menus of the code fields, built from the items the program's menu resources hold.
#include "quorvia/controls/EditMenus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace qv::controls {

namespace {

struct MenuItem {
    int command;  // 0: separator
    const char* text;
};

// "&Copy " ends in a blank in the program's resources; kept as it is.
constexpr MenuItem kCodeLibraryItems[] = {
    {kCommandCodeLibrary, "Code &Library"}, {0, nullptr},        {kCommandCut, "Cu&t"},
    {kCommandCopy, "&Copy "},               {kCommandPaste, "&Paste"},
};
constexpr MenuItem kEditItems[] = {
    {kCommandCut, "Cu&t"},
    {kCommandCopy, "&Copy "},
    {kCommandPaste, "&Paste"},
};

template <std::size_t N>
void addItems(QMenu& menu, const MenuItem (&items)[N]) {
    for (const MenuItem& item : items) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(item.text));
        action->setData(item.command);
    }
}

// The state the main window's Edit commands would show for the focused widget.
void enableEditCommands(QMenu& menu) {
    const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    const bool hasSelection = edit != nullptr && edit->hasSelectedText();
    const bool canPaste =
        edit != nullptr && !edit->isReadOnly() && clipboard != nullptr && clipboard->hasText() && !clipboard->text().isEmpty();
    for (QAction* action : menu.actions()) {
        switch (action->data().toInt()) {
        case kCommandCut:
        case kCommandCopy:
            action->setEnabled(hasSelection);
            break;
        case kCommandPaste:
            action->setEnabled(canPaste);
            break;
        default:
            break;
        }
    }
}

}  // namespace

std::unique_ptr<QMenu> LoadEditPopup(int menuId, QWidget* parent) {
    auto menu = std::make_unique<QMenu>(QStringLiteral("PopUp"), parent);
    if (menuId == kCodeLibraryMenu) {
        addItems(*menu, kCodeLibraryItems);
    } else if (menuId == kEditMenu) {
        addItems(*menu, kEditItems);
    } else {
        return nullptr;
    }
    return menu;
}

int TrackEditPopup(int menuId, QWidget* parent, const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu = LoadEditPopup(menuId, parent);
    if (!menu) return 0;
    enableEditCommands(*menu);
    const QPointer<QMenu> alive(menu.get());
    const QAction* chosen = menu->exec(globalPos);
    if (!alive) {
        // The parent (a grid's editor) went away while the menu was open and took the menu along.
        (void)menu.release();
        return 0;
    }
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace qv::controls
