// Vaultry's About box.
#include "utilities/vaultry/ui/AboutDlg.h"

#include "platform/ui/ControlId.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Builds the whole About box in its constructor: an icon, one line of text and an OK button in a
// single row, each a child of the dialog, which deletes them along with itself.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Vaultry"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Vaultry version 5.0"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    qv::ui::setControlId(ok, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // Stretch 1 gives the text all the spare width, so OK stays at the right edge.
    row->addWidget(text, 1);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
}
