// Two workstations as two processes on one database file: a patient the other one holds can be
// neither loaded (the refusal says which workstation holds it since when) nor deleted here, and is
// free again once the other one has ended.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/shell/ChildProcess.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitForFile.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/mainview/PatientListDlg.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <chrono>
#include <filesystem>

namespace {

class TwoWorkstationsTest : public mainviewtest::MainViewTest {};

TEST_F(TwoWorkstationsTest, APatientTheOtherProcessHoldsCanNeitherBeLoadedNorDeleted) {
    // The other workstation holds patient 12.
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active")
                  VALUES (12, 'Held', 'Ann', 0, 1))");
    qv::test::TempFolder handshake{"two-workstations"};
    qv::StartResult started = qv::startProcess({QV_SECOND_WORKSTATION, "hold", path().string(), handshake.path().string()});
    ASSERT_TRUE(started.started()) << started.reason;
    qv::ChildProcess& second = started.process;
    ASSERT_TRUE(qv::test::waitForFile(handshake.file("ready"), &second)) << "the second workstation did not start";

    view->LoadPatient("12", false);
    // The refusal names the other workstation as it registered and when it took the patient.
    const std::string name = scalar(R"(SELECT u."ComputerName" FROM "Record Lock Table" r JOIN "User Table" u )"
                                    R"(ON u."ComputerID" = r."strUserName" WHERE r."lngPatientFID" = 12)");
    const std::optional<qv::DateValue> since = qv::DateValue::fromIso(
        scalar(R"(SELECT COALESCE(r."dtmLocked", u."SessionStart") FROM "Record Lock Table" r JOIN "User Table" u )"
               R"(ON u."ComputerID" = r."strUserName" WHERE r."lngPatientFID" = 12)"));
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(since.has_value());
    EXPECT_EQ(lastMessage(),
              "That patient is currently locked by another user.  Please select a different patient or wait and try again."
              "\n\nIt is open on the workstation \"" + name + "\" since " + qv::locale::formatDateTime(*since) + ".");
    EXPECT_TRUE(view->IsNewPatient());

    CPatientListDlg list;
    ASSERT_TRUE(list.Prepare());
    list.List()->selectAll();
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    qv::ui::findControl<QPushButton>(&list, CPatientListDlg::IDC_DELETE)->click();
    EXPECT_EQ(lastMessage(), "One or more patients were skipped because another workstation is using them.");
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Patient Table" WHERE "PatientID" = 12)"), "1");

    handshake.write("quit", "");
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(second.exitCode(), 0);
    view->LoadPatient("12", false);
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(edit(1003)->text(), "Held");
}

// A backup restored, protected by its own password or not: this workstation registers again on
// the restored database, so the patient it opens stays locked against a workstation that starts
// afterwards.
class RestoreThenSecondWorkstation : public TwoWorkstationsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestoreThenSecondWorkstation, ThePatientOpenHereIsRefusedToTheSecond) {
    const std::string password = GetParam();
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active")
                  VALUES (12, 'Held', 'Ann', 0, 1))");
    qv::test::TempFolder elsewhere{"restored-backup"};
    const std::filesystem::path backedUp = elsewhere.file("billing.db");
    std::filesystem::copy_file(path(), backedUp);
    if (!password.empty()) {
        qv::Database copy;
        copy.open(backedUp);
        copy.setPassword("", password);
    }
    ASSERT_TRUE(WriteBackupArchive(backedUp, {}, elsewhere.file("Backup.zip"), false, nullptr).ok());

    CMainView::Hooks hooks = documentHooks();
    hooks.runRestore = [&] {
        const RestoreResult restored = RestoreDatabaseFromZip(elsewhere.file("Backup.zip"), folder.path(), password, nullptr);
        EXPECT_TRUE(restored.status.ok()) << restored.status.description;
        // As the restore window keeps the password typed for the backup's database.
        Program().databasePassword = password;
        return restored.status.ok();
    };
    view->SetHooks(hooks);
    view->OnRestoreData();
    std::vector<std::string> texts;
    for (const qv::Message& message : shownMessages()) texts.push_back(message.text);
    EXPECT_EQ(texts, std::vector<std::string>{"Data has been restored successfully!\nThe database location is:\n\n" +
                                              path().string()});
    EXPECT_TRUE(view->PatientPage()->isEnabled());

    view->LoadPatient("12", false);
    ASSERT_FALSE(view->IsNewPatient());
    qv::test::TempFolder handshake{"two-workstations"};
    qv::StartResult started =
        qv::startProcess({QV_SECOND_WORKSTATION, "open", path().string(), handshake.path().string(), "12"}, {}, {},
                         qv::databasePasswordEnvironment(password));
    ASSERT_TRUE(started.started()) << started.reason;
    ASSERT_TRUE(started.process.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(started.process.exitCode(), 0) << "the second workstation opened the patient open here";
}

INSTANTIATE_TEST_SUITE_P(Backups, RestoreThenSecondWorkstation, ::testing::Values("", "Office 7"),
                         [](const auto& info) { return std::string(info.param[0] ? "Protected" : "Open"); });

}  // namespace
