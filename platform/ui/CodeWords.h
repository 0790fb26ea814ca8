// A code list's row read as one text, and how a code box tells what its closed box shows. The list
// draws a row's code and its words in columns; the closed box shows them joined ("7 - Replacement"),
// and a check of the window reads both without drawing them.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::ui {

// The item data role holding a code list row's code and words as one text; a screen reader reads
// the row by it too.
inline constexpr int CodeWordsRole = Qt::AccessibleTextRole;

// The property by which a combo box that draws its closed text itself tells the text it draws.
inline constexpr char ClosedTextProperty[] = "closedText";

// The texts that are not blank, trimmed, " - " between: {"7", " Replacement"} gives "7 - Replacement".
QString codeWithWords(const QStringList& texts);

}  // namespace qv::ui
