// The one call of every window check: a sound dialog passes, and each kind of fault it is there
// to catch, done to that dialog alone, is found and named after the window.
#include "platform/uitesting/WindowAudit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A short title, a caption and its field, a button with its letter, OK and Cancel, and a list as
// wide as its columns.
std::unique_ptr<QDialog> soundDialog() {
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QStringLiteral("Payers"));
    auto* layout = new QVBoxLayout(dialog.get());
    // The caption takes Alt+N and the Add button below takes Alt+A. The LetterTwice case adds a
    // second N, and a letter already held is never offered as free to another control.
    auto* caption = new QLabel(QStringLiteral("&Name:"), dialog.get());
    auto* name = new QLineEdit(dialog.get());
    caption->setBuddy(name);
    layout->addWidget(caption);
    layout->addWidget(name);
    auto* list = new QTableWidget(1, 2, dialog.get());
    list->setObjectName(QStringLiteral("list"));
    list->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Payer")});
    // Stretching the last column ends the columns at the list's right edge at any size, so the
    // sound dialog has nothing to scroll sideways to.
    list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("&Add"), dialog.get()));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog.get());
    // OK has no Alt letter and would be named for it if it were not the default button, which
    // Enter reaches.
    ok->setDefault(true);
    layout->addWidget(ok);
    layout->addWidget(new QPushButton(QStringLiteral("Cancel"), dialog.get()));
    dialog->resize(400, 300);
    return dialog;
}

// One fault and the text it must bring. `doctor` runs before the dialog is first shown, so the
// audit opens a window that already has the fault.
struct DoctoredCase {
    const char* name;
    std::function<void(QDialog*)> doctor;
    const char* expected;   // a part of a finding's text
};

class AuditEveryCheck : public ::testing::TestWithParam<DoctoredCase> {};

TEST_P(AuditEveryCheck, FindsTheFaultDoneToASoundDialog) {
    std::unique_ptr<QDialog> dialog = soundDialog();
    GetParam().doctor(dialog.get());
    const QStringList findings = qv::ui::auditEveryCheck(dialog.get(), QStringLiteral("Payers"));
    const QString all = findings.join(QLatin1Char('\n'));
    // One fault may bring several findings, for instance one at each audited size, so the test
    // looks for the expected text anywhere among them. The loop below then holds every finding to
    // the window's name.
    EXPECT_TRUE(all.contains(QString::fromUtf8(GetParam().expected))) << all.toStdString();
    for (const QString& finding : findings) EXPECT_TRUE(finding.startsWith(QStringLiteral("Payers"))) << finding.toStdString();
}

// In the NoLetter case "Suppress" gives s, u, p, r, e: each of its letters once, in the order they
// first appear, none of them the N or A already held. CutCaption's text has no "Payers: " before
// it, because the layout findings put the window's size after the name ("Payers at 400x300: ...").
INSTANTIATE_TEST_SUITE_P(
    Doctored, AuditEveryCheck,
    ::testing::Values(
        DoctoredCase{"CutCaption",
                     [](QDialog* d) { d->findChild<QLabel*>()->setFixedWidth(12); },
                     "QLabel \"Name:\": text needs"},
        DoctoredCase{"LetterTwice",
                     [](QDialog* d) { d->layout()->addWidget(new QPushButton(QStringLiteral("&Note"), d)); },
                     "Payers: Alt+N is both QLabel \"Name:\" and QPushButton \"Note\""},
        DoctoredCase{"NoLetter",
                     [](QDialog* d) { d->layout()->addWidget(new QCheckBox(QStringLiteral("Suppress"), d)); },
                     "Payers: QCheckBox \"Suppress\": no Alt letter; free: s, u, p, r, e"},
        DoctoredCase{"ColumnsPastTheEdge",
                     [](QDialog* d) {
                         auto* list = d->findChild<QTableWidget*>();
                         // Stretching has to go first: while it is on, the header sets the last
                         // column's width itself and 900 px would not hold.
                         list->horizontalHeader()->setStretchLastSection(false);
                         list->setColumnWidth(1, 900);
                     },
                     "Payers: QTableWidget 'list': columns need"},
        DoctoredCase{"CutTitle",
                     [](QDialog* d) { d->setWindowTitle(QStringLiteral("Payers - the payers whose remittances the analyzer posts into the claims")); },
                     "Payers: title \"Payers - the payers whose remittances the analyzer posts into the claims\" needs"}),
    [](const ::testing::TestParamInfo<DoctoredCase>& info) { return std::string(info.param.name); });

// This keeps the cases above honest: if the untouched dialog had a fault of its own, a finding
// there could come from the dialog and not from the doctoring.
TEST(AuditEveryCheckOfASoundDialog, FindsNothing) {
    std::unique_ptr<QDialog> dialog = soundDialog();
    const QStringList findings = qv::ui::auditEveryCheck(dialog.get(), QStringLiteral("Payers"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
