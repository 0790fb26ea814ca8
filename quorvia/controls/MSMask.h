// The telephone field of the data-entry screens: input through the mask "(###) ###-####" with
// the prompt character "_"; entering the field selects the whole number so typing replaces it.
// Read-only walkers recognise these fields by their class (qobject_cast<CMSMask*>).
#pragma once

#include <QLineEdit>

class CMSMask : public QLineEdit {
    Q_OBJECT

public:
    static constexpr const char* kMask = "(###) ###-####";
    static constexpr char kPromptChar = '_';

    explicit CMSMask(QWidget* parent = nullptr);

    // The ten digit places without the mask's literals, a prompt character for each empty place
    // ("5551234567", "___1234567"); "" while no digit has been entered. What the library keeps.
    QString GetClipText() const;
    // The field as shown, literals and prompts included ("(555) 123-4567", "(___) 123-4567");
    // "" while no digit has been entered.
    QString GetText() const;
    // Takes either form above (or digits with the mask's own literals and blanks between them)
    // and fills the digit places in order; "" empties the field. std::invalid_argument, leaving
    // the field as it was, for any other character or more than ten places.
    void SetText(const QString& text);

    // Selection in characters of the 14-character field; std::invalid_argument when negative.
    void SetSelStart(long start);
    void SetSelLength(long length);
    void SetEnabled(bool enabled);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SelectWholeNumber();

    // A click that brings the focus would put the caret at the click and lose the selection.
    bool m_selectAfterClick = false;
};
