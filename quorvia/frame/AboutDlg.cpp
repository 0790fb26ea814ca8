// The About box.
#include "quorvia/frame/AboutDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/frame/DatabaseLocator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

namespace {

// Builds one block of text from the program state and the profile and shows it in a modal box with
// an OK button and a button that opens the location log. VersionText is static and needs no
// window, so the same text can be had without a dialog. The constructor calls it once, so an open
// box keeps the settings as they stood when it was made.
const char* const Notice = "Copyright (C) Orvel Consulting. All rights reserved.";

// Fills each %s from values in order; a %s with no value left adds nothing, and surplus values are
// ignored. Inserted text is not scanned again, so a path containing "%s" comes out unchanged. The
// pointers in args stay good because the list outlives the call.
std::string format(const char* pattern, std::initializer_list<std::string> values) {
    std::vector<const char*> args;
    for (const std::string& v : values) args.push_back(v.c_str());
    std::string out;
    std::size_t next = 0;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += next < args.size() ? args[next++] : "";
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

std::string CAboutDlg::VersionText() {
    const ProgramState& program = Program();
    // The current path is the fallback, so a profile without this entry compares equal below and
    // adds no "Previous Database" part.
    const std::string previous = GetProfileString("Defaults", "LastDifferentDatabase", program.databasePath);
    const std::string previousText =
        previous != program.databasePath ? "\n\nPrevious Database:\n" + previous : std::string();
    return format("%s %s %s\n%s\n\nSales Contact:\n%s\n\nSupport Contact:\n%s\n\nDatabase Filename:\n%s%s\n\n%s",
                  {"Quorvia", "", "Release 39", Notice, program.salesContact, program.supportContact,
                   program.databasePath, previousText, ""});
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Quorvia"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* text = new QLabel(QString::fromStdString(VersionText()), this);
    // Without this QLabel guesses the format, and a path or contact that looks like markup could
    // be rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    qv::ui::setControlId(text, IDC_VERSION_TEXT);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    qv::ui::setControlId(ok, 1);
    auto* log = new QPushButton(QStringLiteral("&Database Location Log"), this);
    qv::ui::setControlId(log, IDC_DB_LOCATION_LOG);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(log, &QPushButton::clicked, this, [] { ShowDBLocationLog(); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(log);
    buttons->addStretch();
    top->addLayout(buttons);
    setLayout(top);
}
