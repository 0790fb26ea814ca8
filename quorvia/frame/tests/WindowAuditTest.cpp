// The main window as a billing clerk sees it: each page of the main view shown offscreen at the
// size the window opens with on a 1280x800 screen and at its minimum size, and audited for cut
// texts, identifier captions, overlapping controls and a jumping Tab order.
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "platform/uitesting/WindowAudit.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/frame/PellimarApp.h"
#include "quorvia/mainview/MainView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTabBar>

#include <memory>

namespace fs = std::filesystem;

namespace {

// The program started on a database holding one patient, shown on the patient page.
class MainWindowAudit : public ::testing::Test {
protected:
    void SetUp() override {
        Program() = ProgramState{};
        UserSecurity() = CUserSecurity{};
        sandbox.setEnvironment("XDG_DATA_HOME", (folder.path() / "data").string());
        sandbox.setEnvironment("QV_INSTANCE_DIR", folder.path().string());
        StartupUi ui;
        ui.screenWidth = [] { return 1280; };
        ui.tipAtStartup = [](QWidget*) {};
        ui.programSetup = [](QWidget*) {};
        previousUi = SetStartupUi(ui);
        const fs::path database = folder.file("QvData.mdb");
        qv::test::copyInstalledDatabase(database);
        makePractice(database);
        WriteProfileString("Defaults", "Database", database.string());
        WriteProfileInt("Defaults", "DBUpdated", 5);
        app = std::make_unique<CPellimarApp>(QStringList{});
        ASSERT_TRUE(app->InitInstance());
        frame = app->mainFrame();
        frame->mainView()->LoadPatient(std::to_string(patientId), true);
    }
    void TearDown() override {
        if (app) app->ExitInstance();
        app.reset();
        SetStartupUi(previousUi);
        SharedDatabase().close();
        Program() = ProgramState{};
    }

    // A small practice: a payer, a provider, and a patient with two claims of a line each.
    void makePractice(const fs::path& database) {
        qv::Database db;
        db.open(database);
        db.execute(R"(INSERT INTO "Payer Table" ("PayerName", "PayerState") VALUES ('Medicare of Texas', 'TX'))");
        const long payer = db.lastInsertId();
        db.execute(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyType") VALUES ('Ann Lee MD', 'Rendering'), )"
                   R"(('Ann Lee MD', 'Billing'))");
        db.prepare(R"(INSERT INTO "Patient Table" ("PatientLastName", "PatientFirstName", "PatientMI", "PatientBirthDate", )"
                   R"("PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "InsuredIDNo", "InsuredName", )"
                   R"("ContractID", "PrimaryPayerFKey") VALUES ('Doe', 'Jane', 'Q', '1961-04-02', '12 Oak Street', 'Austin', )"
                   R"('TX', '78701', '123456789A', 'Doe Jane Q', 0, ?1))")
            .bind(1, static_cast<std::int64_t>(payer))
            .exec();
        patientId = db.lastInsertId();
        for (const char* date : {"2024-03-01", "2024-03-15"}) {
            db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "Diagnosis1") VALUES (?1, 0, 'J45.909'))")
                .bind(1, static_cast<std::int64_t>(patientId))
                .exec();
            db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "Place", "CPT", "Diagnosis", )"
                       R"("Charges", "fDays", "PrintLineItem") VALUES (?1, ?2, ?3, '11', '99213', '1', 750000, 1, '-1'))")
                .bind(1, static_cast<std::int64_t>(db.lastInsertId()))
                .bind(2, static_cast<std::int64_t>(patientId))
                .bind(3, std::string(date))
                .exec();
        }
    }

    // The findings of the frame at this size, each line led by the page and the size.
    QStringList auditAt(const QString& page, const QSize& size) {
        frame->resize(size);
        QApplication::processEvents();
        QStringList findings;
        const QString where = QStringLiteral("%1 at %2x%3: ").arg(page).arg(frame->width()).arg(frame->height());
        for (const QString& finding : qv::ui::auditWindow(frame)) findings << where + finding;
        return findings;
    }

    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    StartupUi previousUi;
    long patientId = 0;
    std::unique_ptr<CPellimarApp> app;
    CMainFrame* frame = nullptr;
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
        if (!pictures.isEmpty() && tab <= CMainView::FixedTabs) {
            frame->grab().save(pictures + QStringLiteral("/%1.png").arg(QString::fromLatin1(pictureNames[tab])));
        }
        findings << auditAt(page, frame->minimumSizeHint().expandedTo(frame->minimumSize()));
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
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

}  // namespace
