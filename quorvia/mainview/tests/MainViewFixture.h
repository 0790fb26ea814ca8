// The main view's test fixture: a prepared billing database, the view in a frame offscreen,
// and a message recorder whose answers a test can script.
#pragma once

#include "quorvia/db/tests/RecordsetTestSupport.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/mainview/PatientInfoPropPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

namespace mainviewtest {

const std::string Other = "{11111111-2222-4333-8444-555555555555}";

class MainViewTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "0";
        Program().workstationId = "{99999999-2222-4333-8444-555555555555}";
        UserSecurity() = CUserSecurity{};
        UserSecurity().bSecurityEnabled = false;
        recorder = std::make_shared<qv::RecordingMessageService>();
        previousMessages = qv::installMessageService(recorder);
        SharedDatabase().open(path());
        patients.Open();
        claims.Open();
        view = new CMainView(&patients, &claims, &frame, &payers);
        frame.setCentralWidget(view);
        view->InstallCommands(frame.menuBar());
        frame.show();
        // Focus changes (and the page rules that run on leaving a field) need an active window.
        QApplication::setActiveWindow(&frame);
        view->OnInitialUpdate();
    }
    void TearDown() override {
        delete view;
        patients.Close();
        claims.Close();
        payers.Close();
        SharedDatabase().close();
        qv::installMessageService(previousMessages);
        Program() = ProgramState{};
        DataEntryOptions::Set({});
    }
    long addPatient(const std::string& last, const std::string& first = "Ann") {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"ContractID\", \"Active\") "
                   "VALUES (?1, ?2, 0, 1)")
            .bind(1, last)
            .bind(2, first)
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // Another workstation's lock on the patient: the workstation "FRONT-DESK", running since
    // eight, took it at a quarter past nine.
    void holdElsewhere(long patient) {
        db.prepare("INSERT INTO \"User Table\" (\"ProgID\", \"ComputerName\", \"ComputerID\", \"SessionStart\", \"bQuorvia\") "
                   "SELECT 'QuorviaPL', 'FRONT-DESK', ?1, '2026-12-16 08:00:00', 1 "
                   "WHERE NOT EXISTS (SELECT 1 FROM \"User Table\" WHERE \"ComputerID\" = ?1)")
            .bind(1, Other)
            .exec();
        db.prepare("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\", \"lngContractFID\", \"dtmLocked\") "
                   "VALUES (?1, ?2, 0, '2026-12-16 09:15:00')")
            .bind(1, static_cast<std::int64_t>(patient))
            .bind(2, Other)
            .exec();
    }
    // The refusal of a patient holdElsewhere() held, naming the workstation and the time.
    static std::string heldElsewhereText(
        const std::string& refusal =
            "That patient is currently locked by another user.  Please select a different patient or wait and try again.") {
        return refusal + "\n\nIt is open on the workstation \"FRONT-DESK\" since " +
               qv::locale::formatDateTime(*qv::DateValue::fromParts(2026, 12, 16, 9, 15)) + ".";
    }
    // The frame's database hooks over the fixture's document connection: closed, and opened
    // again with the program's path and password; the path in memory verified as at start-up.
    CMainView::Hooks documentHooks() {
        CMainView::Hooks hooks;
        hooks.closeDatabase = [this] {
            patients.Close();
            claims.Close();
            SharedDatabase().close();
            return true;
        };
        hooks.openDatabase = [this] {
            try {
                SharedDatabase().open(Program().databasePath, {.password = Program().databasePassword});
                patients.Open();
                claims.Open();
                return true;
            } catch (const qv::DbError&) {
                return false;
            }
        };
        hooks.verifyDatabase = [] {
            DatabaseVerifyHooks verify;
            verify.locate = [] { return Program().databasePath; };
            return OpenAndVerifyDatabase(verify);
        };
        return hooks;
    }
    // Ids repeat between pages and the view's buttons: fields are looked for on the patient page.
    QLineEdit* edit(int id) { return qv::ui::findControl<QLineEdit>(view->PatientPage(), id); }
    std::int64_t patientCount() { return count("Patient Table"); }
    std::vector<qv::Message> shownMessages() const { return recorder->shown(); }
    std::string lastMessage() const {
        const auto all = recorder->shown();
        return all.empty() ? std::string() : all.back().text;
    }

    QMainWindow frame;
    CPatientSet patients;
    CClaimSet claims;
    CPayerSet payers;
    std::shared_ptr<qv::RecordingMessageService> recorder;
    std::shared_ptr<qv::MessageService> previousMessages;
    CMainView* view = nullptr;
};

}  // namespace mainviewtest
