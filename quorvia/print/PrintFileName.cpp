// Proposes a fresh file for each print into a file and asks before one is replaced.
#include "quorvia/print/PrintFileName.h"

#include "quorvia/base/ProgramBox.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

// The first print of a run has no file of its own yet: the dialog then proposes one of its making
// in the home or working folder ("<job>.pdf", a folder alone on some platforms), which can be a
// file printed before the program started. The proposal is made fresh when the dialog shows, as
// the dialog fills its file entry only then; without that entry ("filename") nothing changes.
class FreshFileOnShow : public QObject {
public:
    FreshFileOnShow(QPrintDialog& dialog, QString document) : QObject(&dialog), document_(std::move(document)) {
        dialog.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* file = watched->findChild<QLineEdit*>(QStringLiteral("filename")); file != nullptr) {
            const QFileInfo proposed(file->text());
            const QString folder = file->text().endsWith('/') || proposed.isDir() ? file->text() : proposed.absolutePath();
            if (!folder.isEmpty()) file->setText(FreshPrintFileName(folder, document_, QDate::currentDate()));
        }
        watched->removeEventFilter(this);
        return false;
    }

private:
    QString document_;
};

}  // namespace

QString FreshPrintFileName(const QString& folder, const QString& document, const QDate& date) {
    QString base = document + ' ' + date.toString(Qt::ISODate);
    for (QChar& c : base) {
        if (c == '/' || c.category() == QChar::Other_Control) c = '-';
    }
    const QDir dir(folder);
    QString name = base + ".pdf";
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n) name = base + " (" + QString::number(n) + ").pdf";
    return dir.filePath(name);
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer, const QString& document,
                    const std::function<void(QPrintDialog&)>& setUp) {
    printer.setDocName(document + ' ' + QDate::currentDate().toString(Qt::ISODate));
    for (;;) {
        // The dialog reads the printer's file as it is made, so the fresh name goes in first.
        const QString last = printer.outputFileName();
        if (!last.isEmpty()) {
            printer.setOutputFileName(FreshPrintFileName(QFileInfo(last).absolutePath(), document, QDate::currentDate()));
        }
        QPrintDialog dialog(&printer, parent);
        if (last.isEmpty()) new FreshFileOnShow(dialog, document);
        if (setUp) setUp(dialog);
        if (dialog.exec() != QDialog::Accepted) return false;
        const QString chosen = printer.outputFileName();
        if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return true;
        qv::Message question;
        question.text = QDir::toNativeSeparators(chosen).toStdString() +
                        " is there already.\n\nDo you want to replace it with " + document.toStdString() + "?";
        question.caption = ProgramCaption;
        question.buttons = qv::MessageButtons::YesNo;
        question.icon = qv::MessageIcon::Warning;
        question.defaultButton = 1;   // a stray Enter keeps the file
        if (qv::messages().show(question) == qv::MessageAnswer::Yes) return true;
    }
}
