// The keys of a row of radio buttons, one rule for every window: Tab and Shift+Tab enter the row
// at its checked answer (at the first shown answer while none is checked) and leave it at the
// next Tab; Left and Up check the answer before, Right and Down the answer after, wrapping round,
// whether or not one was checked; Space checks the focused answer.
#pragma once

#include <QList>
#include <QtGlobal>

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace qv::ui {

// The answers in their reading order; hidden or disabled ones are passed over. The row's
// buttons keep their own signals: an arrow key clicks the answer it moves to, as a mouse would.
void makeRadioRow(const QList<QAbstractButton*>& answers);
void makeRadioRow(const QButtonGroup* group);
// The radio buttons the holder holds itself: the ones Qt makes exclusive together.
void makeRadioRow(const QWidget* holder);

// The row an answer was made part of, as a number the answers of one row share; 0 for a radio
// button of no row. The window audit reads it to tell a row answered by arrows from lone buttons.
quint64 radioRowOf(const QAbstractButton* answer);

}  // namespace qv::ui
