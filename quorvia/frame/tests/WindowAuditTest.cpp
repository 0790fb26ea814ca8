// The main window as a billing clerk sees it: each page of the main view shown offscreen at the
// size the window opens with on a 1280x800 screen and at its minimum size, and audited for cut
// texts, identifier captions, overlapping controls, a jumping Tab order and an Alt letter that two
// controls or menus share; every window the menus and the pages open, each held to everything the
// window audit checks (a captioned control without a letter while one is free, a list wider than
// the window at its opening size among them).
#include "quorvia/frame/tests/MainWindowFixture.h"

#include "platform/uitesting/WindowAudit.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/admin/AdvPrintOptionsDlg.h"
#include "quorvia/admin/LoadNoteTemplateDlg.h"
#include "shared/ui/PasswordDlg.h"
#include "quorvia/admin/ProgramSetup.h"
#include "quorvia/admin/SaveTemplateDlg.h"
#include "quorvia/admin/UserLoginDlg.h"
#include "quorvia/claims/AuthorizationsDlg.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/controls/SelectDateDlg.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/edi/ui/BbsLoginDlg.h"
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"
#include "quorvia/edi/ui/SendExportedClaimsDlg.h"
#include "quorvia/edi/ui/SubmissionReportsDlg.h"
#include "quorvia/edi/ui/TerminalSetupDlg.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/libraries/SelectPayerDlg.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/print/ReportParamsDlg.h"
#include "quorvia/print/ReportPreviewDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QDialog>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class MainWindowAudit : public mainwindowtest::MainWindowTest {
protected:
    // The findings of the frame at this size, each line led by the page and the size.
    QStringList auditAt(const QString& page, const QSize& size) {
        frame->resize(size);
        QApplication::processEvents();
        QStringList findings;
        const QString where = QStringLiteral("%1 at %2x%3: ").arg(page).arg(frame->width()).arg(frame->height());
        for (const QString& finding : qv::ui::auditWindow(frame)) findings << where + finding;
        return findings;
    }
};

// Every tab: the three patient pages, New Charges and the two saved claims. With
// QV_SCREENSHOTS_DIR set (scripts/screenshots) each page is also saved as a picture there.
TEST_F(MainWindowAudit, EveryPageReadsWholeAtTheOpeningAndTheMinimumSize) {
    auto* tabs = frame->mainView()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), CMainView::FixedTabs + 2) << "the patient's two claims have tabs";
    const QSize opening = DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size();
    const QString pictures = qEnvironmentVariable("QV_SCREENSHOTS_DIR");
    const char* const pictureNames[] = {"patient-insured", "physician-diagnostic", "payers-other", "new-charges", "claim"};
    QStringList findings;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), tab) << "the view refused the page";
        const QString page = tabs->tabText(tab);
        findings << auditAt(page, opening);
        // The patient pages' lists; the claim pages' line grid is held to its own widths.
        if (tab < CMainView::NewChargesTab) {
            for (const QString& finding : qv::ui::columnsPastTheEdge(frame)) findings << page + QStringLiteral(": ") + finding;
        }
        if (!pictures.isEmpty() && tab <= CMainView::FixedTabs) {
            frame->grab().save(pictures + QStringLiteral("/%1.png").arg(QString::fromLatin1(pictureNames[tab])));
        }
        findings << auditAt(page, frame->minimumSizeHint().expandedTo(frame->minimumSize()));
    }
    // A saved claim in its other-fields view: its own grid, dates in its first column.
    tabs->setCurrentIndex(CMainView::FixedTabs);
    auto* claim = frame->findChild<CClaimPage*>();
    ASSERT_NE(claim, nullptr);
    claim->OnToggleOtherFields();
    findings << auditAt(QStringLiteral("other fields"), opening);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

// The menu bar with every command it can carry: the Availity command is there once turned on.
class FullMenuBarAudit : public MainWindowAudit {
protected:
    void SetUp() override {
        WriteProfileInt("Defaults", "AvailityRT", 1);
        MainWindowAudit::SetUp();
    }
};

// Alt and a letter reaches its field or menu at the first press: on no page does a control share
// its letter with a menu or with another control, nor a menu with another.
TEST_F(FullMenuBarAudit, EveryPageGivesEachAltLetterOnePlace) {
    auto* tabs = frame->mainView()->findChild<QTabBar*>();
    frame->resize(DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size());
    QStringList findings;
    auto check = [&](const QString& where) {
        QApplication::processEvents();
        for (const QString& clash : qv::ui::mnemonicClashes(frame)) findings << where + QStringLiteral(": ") + clash;
    };
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        check(tabs->tabText(tab));
        // The pages' own tabs (the payers page's notes, ID numbers, ...), each in its turn.
        for (QTabBar* inner : frame->mainView()->findChildren<QTabBar*>()) {
            if (inner == tabs || !inner->isVisible()) continue;
            for (int page = 0; page < inner->count(); ++page) {
                inner->setCurrentIndex(page);
                check(tabs->tabText(tab) + QLatin1Char('/') + inner->tabText(page));
            }
            inner->setCurrentIndex(0);
        }
    }
    // The claim page's other-fields view.
    tabs->setCurrentIndex(CMainView::NewChargesTab);
    auto* claim = frame->findChild<CClaimPage*>();
    ASSERT_NE(claim, nullptr);
    claim->OnToggleOtherFields();
    check(QStringLiteral("other fields"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowAudit, TheClaimPageShowsTenServiceLinesOnA1280x800Screen) {
    auto* tabs = frame->mainView()->findChild<QTabBar*>();
    tabs->setCurrentIndex(CMainView::NewChargesTab);
    frame->resize(1280, 800);
    QApplication::processEvents();
    CVSFlexGrid* grid = nullptr;
    for (CVSFlexGrid* each : frame->findChildren<CVSFlexGrid*>()) {
        if (qv::ui::controlId(each) == claims::ids::LineGrid) grid = each;
    }
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_GE(grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize(), 10)
        << "lines of " << grid->verticalHeader()->defaultSectionSize() << " px in " << grid->viewport()->height() << " px";
}

// The bill-date and authorization captions of a claim: in the normal view they follow the payer
// the claim is billed to (its Bill Secondary box), whatever payers the patient has; in the
// other-fields view, where the page shows the other billing's dates, they name that billing. In
// both the caption names the date field shown beside it.
TEST_F(MainWindowAudit, BillDateCaptionsFollowTheClaimAndNameTheFieldShown) {
    {
        qv::Database db;
        db.open(folder.file("QvData.mdb"));
        db.execute(R"(INSERT INTO "Payer Table" ("PayerName", "PayerState") VALUES ('Acme Secondary', 'TX'))");
        db.prepare(R"(UPDATE "Patient Table" SET "SecondaryPayerFKey" = ?1 WHERE "PatientID" = ?2)")
            .bind(1, db.lastInsertId())
            .bind(2, static_cast<std::int64_t>(patientId))
            .exec();
        db.prepare(R"(UPDATE "Claim Form Table" SET "bBillSecondary" = 1 WHERE "ClaimID" = ?1)")
            .bind(1, static_cast<std::int64_t>(claimIds.back()))
            .exec();
    }
    frame->mainView()->LoadPatient(std::to_string(patientId), true);
    frame->resize(DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size());
    auto* tabs = frame->mainView()->findChild<QTabBar*>();
    auto* claim = frame->findChild<CClaimPage*>();
    ASSERT_NE(claim, nullptr);
    auto text = [claim](int id) { return qv::ui::findControl<QLabel>(claim, id)->text(); };
    auto shown = [claim](int id) { return qv::ui::findControl(claim, id)->isVisible(); };
    QStringList findings;
    auto check = [&](const QString& where, bool secondaryExpected) {
        QApplication::processEvents();
        const bool secondary = text(1940) == QStringLiteral("Sec Bill Dt");
        if (secondary != secondaryExpected) findings << where + QStringLiteral(": the bill date reads \"%1\"").arg(text(1940));
        if (text(2013) != (secondary ? QStringLiteral("Sec Authorization No.") : QStringLiteral("Prior Authorization No.")))
            findings << where + QStringLiteral(": \"%1\" beside \"%2\"").arg(text(2013), text(1940));
        if (shown(claims::ids::SecBillDate) != secondary || shown(claims::ids::BillDate) == secondary ||
            shown(claims::ids::SecPriorAuth) != secondary || shown(claims::ids::PriorAuth) == secondary)
            findings << where + QStringLiteral(": \"%1\" names a date field not shown").arg(text(1940));
    };
    for (int tab = CMainView::FixedTabs; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const bool billedSecondary = tabs->tabData(tab).toLongLong() == claimIds.back();
        ASSERT_EQ(qv::ui::findControl<QCheckBox>(claim, claims::ids::BillSecondary)->isChecked(), billedSecondary);
        const QString where = billedSecondary ? QStringLiteral("secondary claim") : QStringLiteral("primary claim");
        check(where, billedSecondary);
        claim->OnToggleOtherFields();
        check(where + QStringLiteral(" in other fields"), !billedSecondary);
        claim->OnToggleOtherFields();
        check(where + QStringLiteral(" back"), billedSecondary);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// The claim page in the states that lengthen its texts: a recurring claim (its schedule beside the
// claim's number), a claim printed, exported, locked and carrying an oxygen certificate, and a
// recurring claim printed and exported that can still be changed. In each the window, maximized on
// a 1280x800 screen, shows the page whole: every command beside the lines is
// on screen without scrolling sideways, and the audit finds nothing. With QV_SCREENSHOTS_DIR set
// each state is also saved there as a picture.
struct ClaimStateCase {
    const char* name;
    const char* update;   // the claim's row, bound to its ClaimID
};

class ClaimStateAudit : public MainWindowAudit, public ::testing::WithParamInterface<ClaimStateCase> {};

TEST_P(ClaimStateAudit, EveryCommandIsOnScreenAt1280PixelsWide) {
    {
        qv::Database db;
        db.open(folder.file("QvData.mdb"));
        db.prepare(GetParam().update).bind(1, static_cast<std::int64_t>(firstClaimId())).exec();
    }
    auto* tabs = frame->mainView()->findChild<QTabBar*>();
    const QSize maximized(1280, 800);
    frame->resize(maximized);
    for (int tab = CMainView::FixedTabs; tab < tabs->count(); ++tab) {
        if (tabs->tabData(tab).toLongLong() == firstClaimId()) tabs->setCurrentIndex(tab);
    }
    QApplication::processEvents();
    ASSERT_EQ(frame->mainView()->SelectedClaimID(), firstClaimId());
    QWidget* page = nullptr;
    for (QWidget* each : frame->findChildren<QWidget*>()) {
        if (qv::ui::controlId(each) == CMainView::PageClaim && each->isVisible()) page = each;
    }
    ASSERT_NE(page, nullptr);
    QStringList findings = auditAt(QString::fromLatin1(GetParam().name), maximized);
    const QString pictures = qEnvironmentVariable("QV_SCREENSHOTS_DIR");
    if (!pictures.isEmpty()) frame->grab().save(pictures + QStringLiteral("/claim-%1.png").arg(QString::fromLatin1(GetParam().name)));
    // The page's holder scrolls: what lies beyond its visible part is off the screen.
    QWidget* visible = page->parentWidget();
    const QRect shown = visible->rect();
    for (int id : {claims::ids::CmnButton, claims::ids::Print1500, claims::ids::NextPatient, claims::ids::PreviousPatient,
                   claims::ids::Reports, claims::ids::NotesButton, claims::ids::ReportPicker}) {
        QWidget* command = qv::ui::findControl(page, id);
        ASSERT_NE(command, nullptr) << id;
        if (!command->isVisible()) {
            findings << QStringLiteral("control %1 is hidden").arg(id);
            continue;
        }
        const QRect at(command->mapTo(visible, QPoint(0, 0)), command->size());
        if (!shown.contains(at)) {
            findings << QStringLiteral("%1 lies at %2,%3 %4x%5, off the visible %6x%7")
                            .arg(qv::ui::describeWidget(command))
                            .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                            .arg(shown.width()).arg(shown.height());
        }
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    States, ClaimStateAudit,
    ::testing::Values(
        ClaimStateCase{"recurring",
                       R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = 'Recur every 12 Month(s) until 12/31/2026', )"
                       R"("Paid" = 'Not Paid' WHERE "ClaimID" = ?1)"},
        ClaimStateCase{"exported",
                       R"(UPDATE "Claim Form Table" SET "dtmPrinted" = '2024-03-02 10:22:33', )"
                       R"("dtmExported" = '2024-03-02 10:25:47', "strFileName" = 'claims.txt', "ClaimStatus" = 'Submitted', )"
                       R"("ChargesLocked" = 1, "DMEFormData" = 'LQ*UT*48403~' WHERE "ClaimID" = ?1)"},
        ClaimStateCase{"recurring-exported",
                       R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = 'Recur every 12 Month(s) until 12/31/2026', )"
                       R"("dtmPrinted" = '2024-03-02 10:22:33', "dtmExported" = '2024-03-02 10:25:47', )"
                       R"("ClaimStatus" = 'Submitted', "Paid" = 'Not Paid', "DMEFormData" = 'LQ*UT*48403~' )"
                       R"(WHERE "ClaimID" = ?1)"}),
    [](const ::testing::TestParamInfo<ClaimStateCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Every window a menu command opens, as the command opens it: the case names the command, the
// title of the window expected and the main view's tab the command is given on.
struct MenuWindowCase {
    const char* name;
    int command;
    const char* title;
    int tab = 0;
    // Its list's columns at their given widths are wider than a 1280 px screen leaves beside the
    // window's commands: the list scrolls sideways, and only that is let pass.
    bool listScrolls = false;
};

class MenuWindowAudit : public MainWindowAudit, public ::testing::WithParamInterface<MenuWindowCase> {
protected:
    // The window at its opening size, title bar and borders included, reaches past the screen.
    static QStringList pastTheScreen(const QWidget* window, const QString& name) {
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (frame.width() <= screen.width() && frame.height() <= screen.height()) return {};
        return {name + QStringLiteral(": %1x%2 with its frame on a screen of %3x%4")
                           .arg(frame.width()).arg(frame.height()).arg(screen.width()).arg(screen.height())};
    }
    // Gives the command and audits the first window it opens (each page of a window with pages)
    // before closing it; any other window that opens is named in `others` and closed.
    QStringList auditCommandWindow(const MenuWindowCase& command, QStringList& others) {
        QStringList findings;
        bool audited = false;
        auto handle = [&](QWidget* window) {
            const QString name = QString::fromLatin1(command.name);
            if (!audited && window->windowTitle() == QString::fromUtf8(command.title)) {
                audited = true;
                const QList<QTabWidget*> pages = window->findChildren<QTabWidget*>();
                if (pages.isEmpty()) {
                    for (const QString& finding : qv::ui::auditEveryCheck(window, name)) {
                        if (!command.listScrolls || !finding.contains(QStringLiteral(": columns need "))) findings << finding;
                    }
                    findings << pastTheScreen(window, name);
                } else {
                    const QSize opening = window->size();
                    for (int page = 0; page < pages.front()->count(); ++page) {
                        window->resize(opening);
                        pages.front()->setCurrentIndex(page);
                        const QString pageName = name + QLatin1Char('-') + pages.front()->tabText(page).remove(QLatin1Char('&'));
                        findings << qv::ui::auditEveryCheck(window, pageName);
                    }
                }
            } else {
                others << QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") +
                              window->windowTitle() + QLatin1Char('"');
            }
        };
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window) return;
            // A window is marked once handled (a later one may be made at the same address), and
            // closed again at each turn until it goes: one shown before its own loop starts
            // would open again.
            if (!window->property("auditHandled").toBool()) {
                window->setProperty("auditHandled", true);
                handle(window);
            }
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
            else window->close();
        });
        watch.start();
        frame->mainView()->findChild<QTabBar*>()->setCurrentIndex(command.tab);
        QApplication::processEvents();
        QAction* action = frame->mainView()->commandAction(command.command);
        if (!action) action = frame->commandAction(command.command);
        if (!action || !action->isEnabled()) {
            others << QStringLiteral("the command is missing or greyed");
            return findings;
        }
        action->trigger();
        if (!audited) others << QStringLiteral("no window \"%1\" opened").arg(QString::fromUtf8(command.title));
        return findings;
    }
};

TEST_P(MenuWindowAudit, ReadsWholeAtItsOpeningAndMinimumSize) {
    frame->resize(DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size());
    QStringList others;
    const QStringList findings = auditCommandWindow(GetParam(), others);
    EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

// The table of the windows the menus open (the main view's own dialogs are audited with the view).
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuWindowAudit,
    ::testing::Values(
        MenuWindowCase{"SelectClaimsToPrint", CMainView::ID_SELECT_CLAIMS_TO_PRINT, "Claim List to Print"},
        MenuWindowCase{"PrinterAdjustment", CMainView::ID_PRINTER_ADJUSTMENT, "Printer Adjustment"},
        MenuWindowCase{"Reports", CMainView::ID_REPORTS, "Reports"},
        MenuWindowCase{"ElectronicClaims", CMainView::ID_ELECTRONIC_CLAIMS, "Export Claims for Electronic Billing", 0, true},
        MenuWindowCase{"FindPayments", CMainView::ID_FIND_PAYMENTS, "Payment Reference Lookup"},
        MenuWindowCase{"RecurringClaims", CMainView::ID_RECURRING_REVIEW, "Recurring Claims"},
        MenuWindowCase{"PayerLibrary", CMainView::ID_PAYER_LIBRARY, "Payer Library"},
        MenuWindowCase{"PhysicianLibrary", CMainView::ID_PHYSICIAN_LIBRARY, "Physician/Facility Library"},
        MenuWindowCase{"ProcedureLibrary", CMainView::ID_PROCEDURE_LIBRARY, "Procedure Code Library"},
        MenuWindowCase{"OtherCodeLibraries", CMainView::ID_OTHER_CODE_LIBRARIES, "Code Libraries"},
        MenuWindowCase{"AutoFillLibraries", CMainView::ID_AUTOFILL_LIBRARIES, "Auto Fill Libraries"},
        MenuWindowCase{"Options", CMainView::ID_OPTIONS, "Quorvia"},
        MenuWindowCase{"Backup", CMainView::ID_BACKUP, "Backup Data"},
        MenuWindowCase{"Restore", CMainView::ID_RESTORE, "Restore Data"},
        MenuWindowCase{"Terminal", CMainView::ID_TERMINAL, "QvTerminal"},
        MenuWindowCase{"MakePatientTemplate", CMainView::ID_MAKE_TEMPLATE, "Make a new patient template"},
        MenuWindowCase{"TipOfTheDay", CMainFrame::ID_TIP_OF_THE_DAY, "Tip of the Day"},
        MenuWindowCase{"About", CMainFrame::ID_APP_ABOUT, "Quorvia"}),
    [](const ::testing::TestParamInfo<MenuWindowCase>& info) { return std::string(info.param.name); });

// The windows that open from other windows, from the start-up, or from a claim page's button,
// made as their callers make them.
struct InnerWindowCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget* parent)> open;
};

class InnerWindowAudit : public MainWindowAudit, public ::testing::WithParamInterface<InnerWindowCase> {};

TEST_P(InnerWindowAudit, ReadsWholeAtItsOpeningAndMinimumSize) {
    std::unique_ptr<QDialog> window = GetParam().open(frame);
    const QString name = QString::fromLatin1(GetParam().name);
    const QStringList findings = qv::ui::auditEveryCheck(window.get(), name);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

template <class Dialog>
std::unique_ptr<QDialog> madeWith(QWidget* parent) {
    return std::make_unique<Dialog>(parent);
}

template <class Dialog>
std::unique_ptr<QDialog> initialized(QWidget* parent) {
    auto dialog = std::make_unique<Dialog>(parent);
    dialog->OnInitDialog();
    return dialog;
}

INSTANTIATE_TEST_SUITE_P(
    Inner, InnerWindowAudit,
    ::testing::Values(
        // Made here, not from its menu command: the patient list it offers from the grid would
        // open inside the audit's own turn of the event loop.
        InnerWindowCase{"AuthorizationLibrary",
                        [](QWidget* parent) {
                            auto dialog = std::make_unique<CAuthorizationsDlg>(SharedDatabase(), parent);
                            dialog->OnInitDialog();
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        // A receiver's name as a DME supplier's library holds it, read whole in the list.
        InnerWindowCase{"ReceiverLibrary",
                        [](QWidget* parent) {
                            SharedDatabase().execute(
                                R"(INSERT INTO "Receiver Library Table" ("EntryName") VALUES ('CGS DMERC REGION B'))");
                            return initialized<CReceiverLibraryDlg>(parent);
                        }},
        InnerWindowCase{"SendExportedClaims", madeWith<CSendExportedClaimsDlg>},
        InnerWindowCase{"SubmissionReports", initialized<CSubmissionReportsDlg>},
        InnerWindowCase{"BbsLogin", [](QWidget* parent) { return std::unique_ptr<QDialog>(std::make_unique<CBbsLoginDlg>("BBS1", parent)); }},
        InnerWindowCase{"TerminalSetup", madeWith<CTerminalSetupDlg>},
        InnerWindowCase{"ReportParameters",
                        [](QWidget*) {
                            auto dialog = std::make_unique<CReportParamsDlg>();
                            dialog->SetParamName("Param_From");
                            dialog->SetPrompt("Enter the first date of service");
                            dialog->OnInitDialog();
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        InnerWindowCase{"AdvancedPrintOptions", madeWith<CAdvPrintOptionsDlg>},
        InnerWindowCase{"UserLogin", madeWith<CUserLoginDlg>},
        InnerWindowCase{"Password", madeWith<CPasswordDlg>},
        InnerWindowCase{"FirstRunWizard", madeWith<CProgramSetupWizard>},
        // Its second page, the provider's fields beside the wizard's own buttons and their letters.
        InnerWindowCase{"FirstRunWizardProvider",
                        [](QWidget* parent) {
                            auto wizard = std::make_unique<CProgramSetupWizard>(parent);
                            qv::ui::findControl<QPushButton>(wizard.get(), CProgramSetupWizard::kNext)->click();
                            return std::unique_ptr<QDialog>(std::move(wizard));
                        }},
        InnerWindowCase{"SaveClaimTemplate", madeWith<CSaveTemplateDlg>},
        InnerWindowCase{"LoadClaimTemplate", madeWith<CLoadNoteTemplateDlg>},
        InnerWindowCase{"SelectPayer", madeWith<CSelectPayerDlg>},
        InnerWindowCase{"CodeLookup", initialized<CCodeLibAdv>},
        InnerWindowCase{"SelectDate", madeWith<CSelectDateDlg>},
        InnerWindowCase{"ReportPreview", madeWith<CReportPreviewDlg>}),
    [](const ::testing::TestParamInfo<InnerWindowCase>& info) { return std::string(info.param.name); });

}  // namespace
