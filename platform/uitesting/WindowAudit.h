// The window audit: what a person sees wrong in a window at a glance. A caption, option text,
// group title, tab text, column header (in bold where a selection makes it so), table cell or
// entry of a combo box's dropped list cut by the width it is given; a caption that is a bare
// identifier ("PatientSex", "Reserved10"; the suite's program names excepted); two controls on
// top of each other; a control cut off by the window's edge; a Tab order that jumps back up or
// leftwards within a group. Apart: one Alt letter for two controls or menus.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace qv::ui {

// The faults of the window as it is now laid out, one line each naming the widget
// ("QLabel 1400 \"From\": text needs 40 px, has 31"). Only widgets visible in the window count.
QStringList auditWindow(const QWidget* window);

// Shows the window, audits it at its minimum size and at the size it opened with, and leaves it at
// the opening size; each finding starts with the window's name and the size ("Options at 400x300:
// ..."). `picture`, when not empty, is where the window is drawn at its opening size. With
// QV_AUDIT_PICTURES naming a folder, each size is also saved there as "<name>-<width>x<height>.png"
// for a person to look at.
QStringList auditAtOpeningAndMinimumSize(QWidget* window, const QString& name, const QString& picture = {});

// Every check a window of the suite is held to, in one call, so that each program's audit test
// runs the same ones and a check added here reaches every window: the window shown and audited at
// its minimum and opening sizes (auditAtOpeningAndMinimumSize), then at its opening size its Alt
// letters (mnemonicClashes, missingMnemonics), its lists whose columns or rows reach past their edge
// and its title, which the title bar would cut in a window narrower than it needs. Each finding starts
// with `name`; the window is left shown at its opening size, drawn to `picture` when one is given.
QStringList auditEveryCheck(QWidget* window, const QString& name, const QString& picture = {});

// The Alt letters of the window's shown controls (buttons, labels with a buddy, tabs, group
// titles) and of its menu bar that two of them share, one line each ("Alt+P is both menu
// \"Patient\" and QPushButton ..."): the first press goes to one, the user presses again. Also
// the letters two items of one menu (or submenu) of the menu bar share.
QStringList mnemonicClashes(const QWidget* window);

// The shown controls that Alt cannot reach though it could, one line each: a button, check box,
// radio button, checkable group, tab or label of a field whose caption has no Alt letter while
// one of its letters is free in the window ("QPushButton 2 \"Close\": no Alt letter; free: l, o, s");
// and a field's caption (a label ending in ':' beside or above a field) that names no field to go to. A dialog's default
// button and its "Cancel" or "Close" need none: Enter and Esc reach them. Nor do the answers of a
// row of radio buttons made with makeRadioRow (platform/ui/RadioRow.h) when none of its answers
// has a letter: Tab stops once on the row and the arrows answer it (a certificate's Y/N rows).
// A lone radio button, or a row where some answers have letters, is checked as any button.
QStringList missingMnemonics(const QWidget* window);

// The shown lists whose columns reach past what the list shows, one line each ("QTableView 1010:
// columns need 912 px, shows 520"), and the rows of a one-column list wider than it ("QListWidget
// 1958: row 2 \"CGS DMERC REGION B\" needs 160 px, shows 150"): at this size the user scrolls
// sideways to read a row.
QStringList columnsPastTheEdge(const QWidget* window);

// The shown code boxes that, closed, show a code without the words their dropped list gives it, one
// line each ("QComboBox 1204: shows \"7\", its list says \"7 - Replacement\""): where a list row
// holds its code and words as one text (`CodeWordsRole`), the closed box shows that text, whole. A
// box with the caret in it shows the code as typed, and a code the list lacks shows as it is.
QStringList codesWithoutWords(const QWidget* window);

// How many characters a table column holds: 0 for a column of no fixed length (a number, a date,
// a memo), nullopt for a column the schema does not have.
using ColumnLength = std::function<std::optional<int>(const std::string& table, const std::string& column)>;

// The window's edits (a combo box's own edit included, hidden ones too: what they hold is saved
// as well) that name their column and take more characters than it holds, or name a column there
// is none of, one line each starting with the window's name ("UB-92: QLineEdit 1826: takes 8
// characters, \"UB92 Table\".\"UB92TypeOfBill\" holds 3").
QStringList limitsPastTheirColumns(const QWidget* window, const QString& name, const ColumnLength& columnLength);

// How the audit names a widget in its findings: class, control id, object name and text.
QString describeWidget(const QWidget* widget);

// True for a caption that reads as a program identifier: one word in CamelCase, with an
// underscore, or letters run into digits. The names of the suite's programs ("QvLink") are words.
bool isBareIdentifier(const QString& caption);

}  // namespace qv::ui
