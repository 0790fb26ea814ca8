// The right-click menu of the claim grid's in-cell editor: attached to each editor the grid
// makes, it offers Code Library in code columns and Cut, Copy and Paste everywhere.
#pragma once

#include <QMetaObject>
#include <QObject>

class QLineEdit;

class CContextMenuEdit : public QObject {
    Q_OBJECT

public:
    explicit CContextMenuEdit(QObject* parent = nullptr);
    ~CContextMenuEdit() override;

    // Takes over the right-click menu of an editor the grid owns (detaching from a previous
    // one); it lets go by itself when that editor is destroyed. Never frees the editor.
    void Attach(QLineEdit* editor);
    void Detach();
    QLineEdit* AttachedEditor() const { return m_editor; }

    // Set by the owner before Attach: true shows the menu with Code Library, false the plain
    // Cut, Copy and Paste menu.
    bool m_bCodeLibraryMenu = false;

signals:
    // The chosen command (qv::controls::kCommand...), for the main window's command handling.
    void commandChosen(int command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_editor = nullptr;
    // The same object, for comparisons that stay valid while the editor is being destroyed.
    QObject* m_watched = nullptr;
    QMetaObject::Connection m_destroyedConnection;
};
