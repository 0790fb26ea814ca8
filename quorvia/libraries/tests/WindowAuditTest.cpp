// Every library dialog as a clerk meets it, offscreen: each control with a caption reached by an
// Alt letter of its own, no field taking more characters than its column holds, and the lists that pick payers showing long entries whole, columns side
// by side, on a 1280 px wide screen. The Payer Library driven by its Alt letters.
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/libraries/CodeLibrariesDlg.h"
#include "quorvia/libraries/PayerLibraryDlg.h"
#include "quorvia/libraries/PhyLibraryDlg.h"
#include "quorvia/libraries/ProcCodeLibDlg.h"
#include "quorvia/libraries/SelectPayerDlg.h"
#include "quorvia/libraries/tests/DialogTestSupport.h"

#include "platform/uitesting/WindowAudit.h"
#include "quorvia/db/CurrentSchema.h"
#include "quorvia/libraries/io/PayerStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using dialogtest::DialogTest;

struct LibraryWindowCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> open;
};

template <class Dialog>
std::unique_ptr<QDialog> made() {
    return std::make_unique<Dialog>();
}

template <class Dialog>
std::unique_ptr<QDialog> initialized() {
    auto dialog = std::make_unique<Dialog>();
    dialog->OnInitDialog();
    return dialog;
}

class LibraryWindowAudit : public DialogTest, public ::testing::WithParamInterface<LibraryWindowCase> {};

// Alt and a letter reaches each control that has a caption, at the first press: no letter is
// shared, and no caption goes without one while one of its letters is free.
TEST_P(LibraryWindowAudit, EveryCaptionedControlHasAnAltLetterOfItsOwn) {
    std::unique_ptr<QDialog> dialog = GetParam().open();
    const QString name = QString::fromLatin1(GetParam().name);
    QStringList findings = qv::ui::auditEveryCheck(dialog.get(), name);
    findings << qv::ui::limitsPastTheirColumns(dialog.get(), name, CurrentColumnSize);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, LibraryWindowAudit,
    ::testing::Values(LibraryWindowCase{"PayerLibrary", made<CPayerLibraryDlg>},
                      LibraryWindowCase{"SelectPayer", made<CSelectPayerDlg>},
                      LibraryWindowCase{"PhysicianLibrary", made<CPhyLibraryDlg>},
                      LibraryWindowCase{"ProcedureLibrary", initialized<CProcCodeLibDlg>},
                      LibraryWindowCase{"CodeLibraries", initialized<CCodeLibrariesDlg>},
                      LibraryWindowCase{"CodeLookup", initialized<CCodeLibAdv>}),
    [](const ::testing::TestParamInfo<LibraryWindowCase>& info) { return std::string(info.param.name); });

class PayerListsAt1280 : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        PayerRecord payer;
        payer.name = "Blue Cross and Blue Shield of Texas";
        payer.addr1 = "Claims Department, PO Box 660044";
        payer.addr2 = "Attention: Professional Claims Unit";
        payer.state = "TX";
        payer.payerId = "84980-SECONDARY";
        payer.recCode = "12";
        SavePayer(db, payer);
    }
};

// On a 1280x800 screen the Payer Library and the Procedure Code Library open as wide as their
// columns, a 48-character payer name among them, and no wider than the screen.
TEST_F(PayerListsAt1280, ThePayerAndProcedureLibrariesOpenShowingTheirColumnsWhole) {
    PayerRecord payer;
    payer.name = "Northwestern Regional Health Plan Claims Centers";
    ASSERT_EQ(payer.name.size(), 48u);
    payer.state = "WA";
    SavePayer(db, payer);
    CPayerLibraryDlg payers;
    CProcCodeLibDlg procedures;
    QStringList findings;
    for (QDialog* dialog : {static_cast<QDialog*>(&payers), static_cast<QDialog*>(&procedures)}) {
        const QStringList found = qv::ui::auditAtOpeningAndMinimumSize(dialog, dialog->windowTitle());
        findings << found;
        for (const QString& finding : qv::ui::columnsPastTheEdge(dialog)) findings << dialog->windowTitle() + QStringLiteral(": ") + finding;
        if (dialog->frameGeometry().width() > dialog->screen()->availableGeometry().width()) {
            findings << dialog->windowTitle() + QStringLiteral(": %1 px wide on a screen of %2")
                                                    .arg(dialog->frameGeometry().width())
                                                    .arg(dialog->screen()->availableGeometry().width());
        }
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// Maximized on a 1280x800 screen each list shows every column side by side, each text whole.
// With QV_AUDIT_PICTURES naming a folder each is saved there as a picture.
TEST_F(PayerListsAt1280, SelectPayerAndThePayerLibraryShowTheirColumnsWhole) {
    CSelectPayerDlg select;
    CPayerLibraryDlg library;
    QStringList findings;
    for (QDialog* dialog : {static_cast<QDialog*>(&select), static_cast<QDialog*>(&library)}) {
        dialog->show();
        dialog->resize(1280, 760);
        QApplication::processEvents();
        for (const QString& finding : qv::ui::auditWindow(dialog) + qv::ui::columnsPastTheEdge(dialog)) {
            findings << dialog->windowTitle() + QStringLiteral(": ") + finding;
        }
        if (const QString pictures = qEnvironmentVariable("QV_AUDIT_PICTURES"); !pictures.isEmpty()) {
            dialog->grab().save(pictures + QLatin1Char('/') + dialog->windowTitle() + QStringLiteral("-1280.png"));
        }
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// Alt and a field's letter goes to the field; it never types the letter into the field at hand.
TEST_F(DialogTest, ThePayerLibrarysAltLettersReachTheirControls) {
    CPayerLibraryDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME);
    name->setFocus();
    QTest::keyClicks(name, "Acme");
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(name->text(), "Acme") << "nothing typed into the name";
    EXPECT_EQ(QApplication::focusWidget(), control(&dialog, CPayerLibraryDlg::IDC_CITY));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), control(&dialog, CPayerLibraryDlg::IDC_NOTES));
    auto* suppress = control<QCheckBox>(&dialog, CPayerLibraryDlg::IDC_SUPPRESS);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), suppress);
    EXPECT_EQ(name->text(), "Acme");
}

}  // namespace
