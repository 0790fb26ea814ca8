// An event filter stands in for subclassing the grid's own editor window.
#include "quorvia/controls/ContextMenuEdit.h"

#include "quorvia/controls/EditMenus.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>

CContextMenuEdit::CContextMenuEdit(QObject* parent) : QObject(parent) {}

CContextMenuEdit::~CContextMenuEdit() { Detach(); }

void CContextMenuEdit::Attach(QLineEdit* editor) {
    Detach();
    if (editor == nullptr) return;
    m_editor = editor;
    m_watched = editor;
    editor->installEventFilter(this);
    m_destroyedConnection = connect(editor, &QObject::destroyed, this, [this] {
        m_editor = nullptr;
        m_watched = nullptr;
    });
}

void CContextMenuEdit::Detach() {
    if (m_editor != nullptr) {
        m_editor->removeEventFilter(this);
        disconnect(m_destroyedConnection);
    }
    m_editor = nullptr;
    m_watched = nullptr;
}

bool CContextMenuEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_watched) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu:
        // The mouse's menu comes with the button's release; the menu key keeps the standard menu.
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        // Unlike the code fields, the editor is not focused first: the grid owns its focus.
        const int menu = m_bCodeLibraryMenu ? qv::controls::kCodeLibraryMenu : qv::controls::kEditMenu;
        const int command = qv::controls::TrackEditPopup(menu, m_editor, mouse->globalPosition().toPoint());
        if (command != 0) emit commandChosen(command);
        return true;
    }
    default:
        return false;
    }
}
