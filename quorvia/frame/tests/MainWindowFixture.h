// The main program started offscreen as it starts for a clerk (its application object, main
// window and pages) on a small practice, for the tests that look at or type into its windows.
#pragma once

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtMessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/frame/PellimarApp.h"
#include "quorvia/mainview/MainView.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mainwindowtest {

// The program's real message boxes (and its own Yes to All boxes), each answered by a key once it
// shows (Enter when no key is queued), their texts kept.
class BoxAnswers : public QObject {
public:
    BoxAnswers() : previous_(qv::installMessageService(std::make_shared<qv::ui::QtMessageService>())) {
        qApp->installEventFilter(this);
    }
    ~BoxAnswers() override {
        qApp->removeEventFilter(this);
        qv::installMessageService(previous_);
    }
    std::vector<std::string> texts;
    std::deque<Qt::Key> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QDialog*>(watched);
        if (box == nullptr) return false;
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            texts.push_back(message->text().toStdString());
        } else if (auto* text = qv::ui::findControl<QLabel>(box, EMB_IDTEXT); box->isModal() && text != nullptr) {
            texts.push_back(text->text().toStdString());
        } else {
            return false;
        }
        const Qt::Key key = keys.empty() ? Qt::Key_Return : keys.front();
        if (!keys.empty()) keys.pop_front();
        QMetaObject::invokeMethod(box, [box, key] { QTest::keyClick(box, key); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::shared_ptr<qv::MessageService> previous_;
};

// The program started on a database holding one patient, shown on the patient page.
class MainWindowTest : public ::testing::Test {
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
        const std::filesystem::path database = folder.file("QvData.mdb");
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

    // A small practice: a payer, a provider, and a patient with two claims of a line each, the
    // first a replacement.
    void makePractice(const std::filesystem::path& database) {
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
        // Dates of two-digit month and day (From and To) and a charge in the thousands: the widest
        // a line shows.
        for (const char* date : {"2024-03-01", "2024-12-15"}) {
            db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "Diagnosis1") VALUES (?1, 0, 'J45.909'))")
                .bind(1, static_cast<std::int64_t>(patientId))
                .exec();
            claimIds.push_back(static_cast<long>(db.lastInsertId()));
            db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT", )"
                       R"("Diagnosis", "Charges", "fDays", "PrintLineItem") VALUES (?1, ?2, ?3, ?3, '11', '99213', '1', )"
                       R"(12500000, 1, '-1'))")
                .bind(1, static_cast<std::int64_t>(claimIds.back()))
                .bind(2, static_cast<std::int64_t>(patientId))
                .bind(3, std::string(date))
                .exec();
        }
        // Codes in the code boxes of the patient's payers and of the first claim, so that a look at
        // the pages sees each box closed on a code.
        db.prepare(R"(UPDATE "Patient Table" SET "PriClaimFilingInd" = 'MB', "DestPayerSeq" = 'P' WHERE "PatientID" = ?1)")
            .bind(1, static_cast<std::int64_t>(patientId))
            .exec();
        db.prepare(R"(UPDATE "Claim Form Table" SET "MedicaidResubmissionCode" = '7', "OriginalRefNo" = 'A1234', )"
                   R"("ClaimDelayCode" = '1', "OtherDateQualifier" = '454', "dtmOtherClaimDate" = '2024-02-20', )"
                   R"("PaperWorkInd" = 'RT*BM' WHERE "ClaimID" = ?1)")
            .bind(1, static_cast<std::int64_t>(claimIds.front()))
            .exec();
    }

    // The patient's first claim (of the first of March).
    long firstClaimId() const { return claimIds.front(); }

    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    StartupUi previousUi;
    long patientId = 0;
    std::vector<long> claimIds;
    std::unique_ptr<CPellimarApp> app;
    CMainFrame* frame = nullptr;
};

}  // namespace mainwindowtest
