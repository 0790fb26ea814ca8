// A code field (diagnosis, place, type, procedure, modifier) whose right-click menu leads to the
// code library and to Cut, Copy and Paste.
#pragma once

#include <QLineEdit>

class CCodeLibraryEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CCodeLibraryEdit(QWidget* parent = nullptr);

signals:
    // The command the user chose from the right-click menu (qv::controls::kCommand...), for the
    // main window's command handling: Code Library opens the lookup for the focused field, Cut,
    // Copy and Paste act on the focused edit.
    void commandChosen(int command);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
