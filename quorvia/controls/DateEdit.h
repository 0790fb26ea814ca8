// The date field of the data-entry screens: completes a typed date when the user leaves it,
// refuses one the program cannot read (the text kept, the focus back), and warns once per leave
// about a date in the future.
#pragma once

#include <QLineEdit>

#include <string>
#include <utility>

class CDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CDateEdit(QWidget* parent = nullptr);

    // Cleared by the few owners whose field legitimately holds future dates (follow-up dates,
    // recurring schedules); the warning then never shows for this field.
    bool m_bWarnFutureDates = true;

    // The field holds a birth date, whose it is ("patient's"): a date typed with a time is refused
    // as the birth-date rule words it, naming whose it is, rather than as no date at all.
    void SetBirthDateOf(std::string whose) { birthDateOf_ = std::move(whose); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::string birthDateOf_;
};
