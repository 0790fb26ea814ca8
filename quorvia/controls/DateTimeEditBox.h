// The edit part of CDateTimeEditCtrl: where the user types the date, steps a date field with the
// arrow keys and opens or closes the calendar with F4.
#pragma once

#include <QLineEdit>

class CDateTimeEditCtrl;

class CDateTimeEditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit CDateTimeEditBox(CDateTimeEditCtrl* control);

    // The user's date separator (its characters each separate date fields) and short date
    // pattern, shared by all edit parts; every construction reads the user's locale again.
    static QString DateSeparator();
    static QString ShortDatePattern();
    static void LoadLocaleDateFormat();
    // What a change of the user's date settings does; the next construction reads the locale again.
    static void SetDateFormat(const QString& separator, const QString& pattern);

    // The text after one Up (+1) or Down (-1) on the date field at the end of the selection, with
    // the stepped field's new value selected. Pure: the control applies its range afterwards.
    struct FieldStep {
        QString text;
        int selectionStart = 0;
        int selectionLength = 0;
    };
    static FieldStep StepField(const QString& text, int selectionEnd, int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CDateTimeEditCtrl* m_control;
};
