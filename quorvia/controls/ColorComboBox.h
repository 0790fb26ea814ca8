// A combo box whose edit part turns yellow while it has the focus and that completes typed
// text from its list. Drop-down lists (no edit part) only repaint when the focus comes and goes.
#pragma once

#include <QComboBox>
#include <QPalette>
#include <QPointer>

class QFocusEvent;
class QLineEdit;

class CColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CColorComboBox(QWidget* parent = nullptr);

    // The yellow (255, 255, 0) behind the focused edit part, the same for every instance.
    static const QBrush& FocusBrush();

protected:
    // Completion runs only while this is true; the physician picker turns it off while the
    // user deletes, so that completion does not put the deleted characters back.
    virtual bool CompletionEnabled() const { return true; }

    // A focus change into or out of the combo's own dropped list (or a context menu): the
    // field keeps its turn.
    bool IsOwnPopupFocusChange(const QFocusEvent* event) const;

    // Selects the first item that begins with text, letter case ignored, and shows that item's
    // text; -1 (nothing changed) when no item does.
    int SelectString(const QString& text);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    // Takes over the edit part the first time it is seen: the typed-text handling here
    // replaces Qt's own completer and its selection of a matching item on leaving.
    void HookEditPart();
    void OnEditChange(const QString& typed);
    void ShowFocusColours(bool focused);

    QPointer<QLineEdit> m_hookedEdit;
    QPalette m_editPalette;
    bool m_yellow = false;
};
