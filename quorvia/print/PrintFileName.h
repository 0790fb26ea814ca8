// The file a print into a file goes to. The program keeps one printer, and with it the file it
// printed into last: each document is offered a fresh name of its own instead, and a file that is
// there already is replaced only when the user says so.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

// "<document> <yyyy-MM-dd>.pdf" in the folder, or " (2)", " (3)", ... before ".pdf" while a file
// of that name is there. A '/' or a control character of the document's name becomes '-'.
QString FreshPrintFileName(const QString& folder, const QString& document, const QDate& date);

// The print dialog for one document, set up by `setUp` (options, page range). A printer that last
// printed into a file is offered a fresh file beside it, one that has printed into none yet a fresh
// file in the folder the dialog proposes; the document's name is the job's. When the
// chosen file is there already the user is asked whether to replace it: No shows the dialog again.
// True when the user chose to print.
bool RunPrintDialog(QWidget* parent, QPrinter& printer, const QString& document,
                    const std::function<void(QPrintDialog&)>& setUp = {});
