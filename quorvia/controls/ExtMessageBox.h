// The program's extended message box: the platform box's button sets, icons and default
// buttons, plus Yes to All / No to All, Continue/Abort, a fifth and sixth default button and one
// check box ("Don't ask me again", ...) whose state comes back as a bit of the result.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

// Style word: button set (bits 0x0F).
constexpr unsigned int MB_OK = 0x00000000;
constexpr unsigned int MB_OKCANCEL = 0x00000001;
constexpr unsigned int MB_ABORTRETRYIGNORE = 0x00000002;
constexpr unsigned int MB_YESNOCANCEL = 0x00000003;
constexpr unsigned int MB_YESNO = 0x00000004;
constexpr unsigned int MB_RETRYCANCEL = 0x00000005;
constexpr unsigned int EMB_CONTINUE_ABORT = 0x00000008;
// Icon (bits 0xF0).
constexpr unsigned int MB_ICONSTOP = 0x00000010;
constexpr unsigned int MB_ICONQUESTION = 0x00000020;
constexpr unsigned int MB_ICONEXCLAMATION = 0x00000030;
constexpr unsigned int MB_ICONINFORMATION = 0x00000040;
// Default button number (bits 0xF00).
constexpr unsigned int MB_DEFBUTTON1 = 0x00000000;
constexpr unsigned int MB_DEFBUTTON2 = 0x00000100;
constexpr unsigned int MB_DEFBUTTON3 = 0x00000200;
constexpr unsigned int MB_DEFBUTTON4 = 0x00000300;
constexpr unsigned int EMB_DEFBUTTON5 = 0x00000400;
constexpr unsigned int EMB_DEFBUTTON6 = 0x00000500;
// Flags.
constexpr unsigned int MB_SYSTEMMODAL = 0x00001000;
constexpr unsigned int MB_HELP = 0x00004000;
constexpr unsigned int EMB_CHANGE_DB_LOCATION = 0x00100000;
constexpr unsigned int EMB_DONT_ASK_AGAIN = 0x01000000;
constexpr unsigned int EMB_DONT_TELL_AGAIN = 0x02000000;
constexpr unsigned int EMB_YES_TO_ALL = 0x04000000;
constexpr unsigned int EMB_NO_TO_ALL = 0x08000000;
constexpr unsigned int EMB_BUILTIN_LABELS = 0x10000000;
constexpr unsigned int EMB_SILENT = 0x80000000;

// Results: the id of the button pressed (also its control id), plus the check box's style bit
// when the box was ticked. Callers with a check box compare (result & 0x0F) with the ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int EMB_IDCONTINUE = 10;
constexpr int EMB_IDYESTOALL = 11;
constexpr int EMB_IDNOTOALL = 12;
// Other controls of the box.
constexpr int EMB_IDHELP = 300;
constexpr int EMB_IDCHECKBOX = 5555;
constexpr int EMB_IDICON = 1000;
constexpr int EMB_IDTEXT = 1001;

// Shows the box modally and returns the result. `owner` null: no owner (centred on the
// screen). An empty caption becomes "Error". A stop or exclamation icon with MB_SYSTEMMODAL
// gives the standard box: only the button set, MB_HELP and the default button count.
int ExtMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned int style,
                  unsigned int helpContextId = 0);

// The box ExtMessageBox runs, built but not shown: the seam through which tests see and press
// what the user would. Run it with exec() or show() it; once it has ended,
// ExtMessageBoxResult gives what ExtMessageBox would return.
std::unique_ptr<QDialog> CreateExtMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                             unsigned int style, unsigned int helpContextId = 0);
// IDCANCEL for a box that has not ended.
int ExtMessageBoxResult(const QDialog& box);

// Called by the Help button with the box's help context id (0: the help's keyword search);
// the box stays open. The program sets it once to its help viewer; without it Help does nothing.
void SetExtMessageBoxHelpHandler(std::function<void(unsigned int helpContextId)> handler);
// The same viewer for a dialog's own Help button, with the dialog's id; nothing without one.
void OpenDialogHelp(unsigned int dialogId);
