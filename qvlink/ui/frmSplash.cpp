// The splash window while QvLink starts; a key or click closes it.
#include "qvlink/ui/frmSplash.h"

#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The parent owns the label, so no caller deletes it, and the object name lets it be looked up
// with findChild.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int pointSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setStyleSheet(QStringLiteral("background: white;"));
    Frame1_ = new QFrame(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    // The outer layout spreads the frame over the dialog up to its margins, so clicks land on the
    // frame or its labels, not on the dialog. A plain text label ignores a mouse release, which Qt
    // then passes to the parent, so this one filter catches clicks on the labels too.
    Frame1_->installEventFilter(this);
    auto* layout = new QVBoxLayout(Frame1_);
    layout->addWidget(MakeLabel(Frame1_, "lblCompanyProduct", QStringLiteral("Quorvia's"), 18, true));
    layout->addWidget(MakeLabel(Frame1_, "lblProductName", QString::fromLatin1(qvlink::ProgramTitle), 32, true));
    auto* version = MakeLabel(Frame1_, "lblVersion", QString::fromStdString(modMain::SplashVersion()), 12, true);
    version->setAlignment(Qt::AlignRight);
    layout->addWidget(version);
    layout->addWidget(MakeLabel(Frame1_, "Label1", QStringLiteral("Quorvia Medical Billing Software"), 9, false));
    layout->addWidget(MakeLabel(Frame1_, "lblCopyright", QStringLiteral("Copyright Orvel Consulting"), 8, false));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1_);
    resize(492, 283);
}

// The key is neither examined nor passed on to QDialog, so Enter and Escape get no treatment of
// their own.
void frmSplash::keyPressEvent(QKeyEvent*) {
    close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    // The release closes the window, not the press; the event still goes on to QDialog.
    if (watched == Frame1_ && event->type() == QEvent::MouseButtonRelease) close();
    return QDialog::eventFilter(watched, event);
}
