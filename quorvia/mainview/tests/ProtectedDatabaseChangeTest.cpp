// Change Database and a restore's reopen between password-protected databases: the chosen file is
// asked for its own password at the Enter Password dialog, again after a wrong one; a Cancel
// leaves the program on the database it had, registered there, its patient still locked against
// a second workstation, and says so once.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/shell/ChildProcess.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "shared/ui/PasswordDlg.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/WorkstationSessions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Question = qv::kDatabasePasswordQuestion;
const std::string Retry = qv::kDatabasePasswordRetry;

// The prompts as they name a database other than the one the program works on.
std::vector<std::string> naming(const fs::path& database, std::vector<std::string> prompts) {
    for (std::string& prompt : prompts) prompt += "\n\nDatabase File: " + database.string();
    return prompts;
}

// Types each answer into the next Enter Password dialog and clicks OK (nullopt: Cancel), keeping
// the prompt each one showed.
class PasswordAnswers {
public:
    explicit PasswordAnswers(std::vector<std::optional<std::string>> answers) : answers_(answers.begin(), answers.end()) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerShownDialog(); });
        timer_.start();
    }
    const std::vector<std::string>& prompts() const { return prompts_; }

private:
    void answerShownDialog() {
        auto* ask = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
        if (ask == nullptr) return;
        if (auto* label = qv::ui::findControl<QLabel>(ask, CPasswordDlg::kPrompt)) prompts_.push_back(label->text().toStdString());
        // A question no answer was planned for is cancelled, and shows up in prompts().
        const std::optional<std::string> answer = answers_.empty() ? std::nullopt : answers_.front();
        if (!answers_.empty()) answers_.pop_front();
        if (answer) qv::ui::findControl<QLineEdit>(ask, CPasswordDlg::kPassword)->setText(QString::fromStdString(*answer));
        QTest::mouseClick(qv::ui::findControl<QPushButton>(ask, answer ? CPasswordDlg::kOk : CPasswordDlg::kCancel),
                          Qt::LeftButton);
    }

    std::deque<std::optional<std::string>> answers_;
    std::vector<std::string> prompts_;
    QTimer timer_;
};

class ProtectedDatabaseChangeTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        WriteProfileString("Defaults", "Database", path().string());
        InstallDatabasePasswordPrompt();
        hooks = documentHooks();
        view->SetHooks(hooks);
    }
    void TearDown() override {
        qv::installDatabasePasswordPrompt({});
        qv::holdDatabasePassword({});
        MainViewTest::TearDown();
    }

    // The database the program works on gets `password` (none: stays open), and the program
    // holds it, as after a start with it; this workstation is registered there.
    void workOnDatabaseWith(const std::string& password) {
        hooks.closeDatabase();
        if (!password.empty()) db.setPassword("", password);
        SetDatabasePassword(password);
        ASSERT_TRUE(hooks.openDatabase());
        ASSERT_TRUE(RegisterComputer());
    }
    // A billing database beside the one in use, protected by `password` unless it is empty.
    fs::path otherDatabase(const std::string& name, const std::string& password) {
        const fs::path other = elsewhere.file(name);
        qv::test::copyInstalledDatabase(other);
        if (!password.empty()) {
            qv::Database copy;
            copy.open(other);
            copy.setPassword("", password);
        }
        return other;
    }
    void addHeldPatient() {
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active")
                      VALUES (12, 'Held', 'Ann', 0, 1))");
    }
    // The ComputerIDs of [User Table] in the file.
    static std::vector<std::string> registered(const fs::path& file, const std::string& password) {
        qv::Database other;
        other.open(file, {.password = password});
        qv::Statement rows = other.prepare(R"(SELECT "ComputerID" FROM "User Table" ORDER BY "ComputerID")");
        std::vector<std::string> ids;
        while (rows.step()) ids.push_back(rows.getText(0));
        return ids;
    }
    // A second workstation, a process of its own, tries to open patient 12: true when refused as
    // held here.
    bool secondWorkstationRefusesPatient12(const fs::path& file, const std::string& password) {
        qv::test::TempFolder handshake{"second-workstation"};
        qv::StartResult started =
            qv::startProcess({QV_SECOND_WORKSTATION, "open", file.string(), handshake.path().string(), "12"}, {}, {},
                             qv::databasePasswordEnvironment(password));
        EXPECT_TRUE(started.started()) << started.reason;
        if (!started.started() || !started.process.waitForExit(std::chrono::seconds(120))) return false;
        return started.process.exitCode() == 0;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : shownMessages()) all.push_back(message.text);
        return all;
    }

    CMainView::Hooks hooks;
    qv::test::TempFolder elsewhere{"other-database"};
};

struct ChangeCase {
    const char* name;
    const char* currentPassword;
    const char* chosenPassword;
    std::vector<std::optional<std::string>> typed;
    std::vector<std::string> prompts;
};
class ChangeToDatabase : public ProtectedDatabaseChangeTest, public ::testing::WithParamInterface<ChangeCase> {};

// The workstation leaves the database it had for the chosen one, which is opened with its own
// password; that password is then the one the program hands to the programs it starts.
TEST_P(ChangeToDatabase, OpensItWithItsOwnPasswordAndRegistersThere) {
    const ChangeCase& change = GetParam();
    workOnDatabaseWith(change.currentPassword);
    const fs::path chosen = otherDatabase("chosen.db", change.chosenPassword);
    hooks.chooseDatabaseFile = [&] { return chosen.string(); };
    view->SetHooks(hooks);

    PasswordAnswers answers(change.typed);
    view->OnChangeDatabase();

    EXPECT_EQ(answers.prompts(), naming(chosen, change.prompts));
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(Program().databasePath, chosen.string());
    EXPECT_EQ(GetProfileString("Defaults", "Database", ""), chosen.string());
    EXPECT_EQ(GetProfileString("Defaults", "LastDifferentDatabase", ""), path().string());
    const std::string opened = change.prompts.empty() ? change.currentPassword : change.chosenPassword;
    EXPECT_EQ(Program().databasePassword, opened);
    EXPECT_EQ(qv::heldDatabasePassword(), opened);
    EXPECT_EQ(SuiteProgramEnvironment(), qv::databasePasswordEnvironment(opened));
    EXPECT_EQ(registered(chosen, change.chosenPassword), std::vector<std::string>{Program().workstationId});
    EXPECT_EQ(count("User Table"), 0) << "the database left behind holds no row of this workstation";
    ASSERT_TRUE(SharedDatabase().isOpen());
    EXPECT_EQ(SharedDatabase().path(), chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, ChangeToDatabase,
    ::testing::Values(ChangeCase{"ProtectedToProtected", "Secret 1", "Other 2", {"Other 2"}, {Question}},
                      ChangeCase{"WrongThenRight", "Secret 1", "Other 2", {"Secret 1", "other 2", "Other 2"},
                                 {Question, Retry, Retry}},
                      ChangeCase{"OpenToProtected", "", "Other 2", {"Other 2"}, {Question}},
                      ChangeCase{"OpenToOpen", "", "", {}, {}},
                      ChangeCase{"ProtectedToOpen", "Secret 1", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A move to another file, Change Database or a restore into another folder, looked at after each of
// its steps as a program killed at that moment would leave the files: the "Database" setting always
// names a file this workstation is registered in, and at the end only the new file holds its row.
struct MoveCase {
    const char* name;
    bool restore;
};
class MoveToAnotherFile : public ProtectedDatabaseChangeTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveToAnotherFile, KeepsTheSettingAndTheWorkstationsRowInOneFileAtEveryStep) {
    using Step = CMainView::DatabaseChangeStep;
    workOnDatabaseWith("Secret 1");
    fs::path moved;
    const fs::path archive = elsewhere.file("Backup.zip");
    PasswordAnswers answers({"Other 2"});
    if (GetParam().restore) {
        ASSERT_TRUE(WriteBackupArchive(otherDatabase("QvData.mdb", "Other 2"), {}, archive, false, nullptr).ok());
        moved = elsewhere.file("restored") / "QvData.mdb";
        hooks.runRestore = [&] {
            const RestoreResult restored = RestoreDatabaseFromZip(archive, moved.parent_path(), "Other 2", nullptr);
            EXPECT_EQ(restored.databasePath, moved.string()) << restored.status.description;
            // As the Restore Data dialog leaves the program: on the restored file in memory.
            SetDatabasePathInMemory(restored.databasePath);
            SetDatabasePassword("Other 2");
            return restored.status.ok();
        };
    } else {
        moved = otherDatabase("chosen.db", "Other 2");
        hooks.chooseDatabaseFile = [&] { return moved.string(); };
    }
    const std::string id = Program().workstationId;
    const std::map<std::string, std::string> passwords{{path().string(), "Secret 1"}, {moved.string(), "Other 2"}};
    struct Seen {
        std::string named;
        bool inOld;
        bool inNew;
    };
    std::vector<Step> steps;
    std::vector<Seen> seen;
    hooks.databaseChangeStep = [&](Step step) {
        steps.push_back(step);
        const std::string named = GetProfileString("Defaults", "Database", "");
        seen.push_back({named, registered(path(), "Secret 1") == std::vector<std::string>{id},
                        registered(moved, "Other 2") == std::vector<std::string>{id}});
        EXPECT_EQ(registered(named, passwords.at(named)), std::vector<std::string>{id}) << "after step " << steps.size();
    };
    view->SetHooks(hooks);

    if (GetParam().restore) {
        view->OnRestoreData();
    } else {
        view->OnChangeDatabase();
    }

    EXPECT_EQ(steps, (std::vector<Step>{Step::Registered, Step::Named, Step::Left}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].named, path().string()) << "registered in the new file before the setting names it";
    EXPECT_TRUE(seen[0].inNew);
    EXPECT_EQ(seen[1].named, moved.string());
    EXPECT_TRUE(seen[1].inOld) << "the old file is left only once the setting names the new one";
    EXPECT_EQ(seen[2].named, moved.string());
    EXPECT_FALSE(seen[2].inOld);
    EXPECT_TRUE(seen[2].inNew);
    EXPECT_EQ(Program().databasePath, moved.string());
    EXPECT_EQ(GetProfileString("Defaults", "LastDifferentDatabase", ""), path().string());
    ASSERT_TRUE(SharedDatabase().isOpen());
    EXPECT_EQ(SharedDatabase().path(), moved);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveToAnotherFile,
                         ::testing::Values(MoveCase{"ChangeDatabase", false}, MoveCase{"RestoreIntoAnotherFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectedDatabaseChangeTest, CancelledPasswordLeavesTheProgramOnItsDatabaseWithItsPatientLocked) {
    workOnDatabaseWith("Secret 1");
    addHeldPatient();
    view->LoadPatient("12", false);
    ASSERT_FALSE(view->IsNewPatient());
    const fs::path chosen = otherDatabase("chosen.db", "Other 2");
    const std::string chosenBytes = qv::test::readFileBytes(chosen);
    hooks.chooseDatabaseFile = [&] { return chosen.string(); };
    view->SetHooks(hooks);

    PasswordAnswers answers({"wrong", std::nullopt});
    view->OnChangeDatabase();

    EXPECT_EQ(answers.prompts(), naming(chosen, {Question, Retry}));
    EXPECT_EQ(texts(), std::vector<std::string>{"The database\n\n" + chosen.string() +
                                                "\n\nis password protected, and its password was not given.\n\n"
                                                "Quorvia is still working on the database:\n\n" + path().string()});
    EXPECT_EQ(Program().databasePath, path().string());
    EXPECT_EQ(GetProfileString("Defaults", "Database", ""), path().string());
    EXPECT_EQ(Program().databasePassword, "Secret 1");
    EXPECT_EQ(qv::heldDatabasePassword(), "Secret 1");
    EXPECT_EQ(registered(path(), "Secret 1"), std::vector<std::string>{Program().workstationId});
    EXPECT_EQ(qv::test::readFileBytes(chosen), chosenBytes) << "nothing was written into the chosen file";
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(edit(1003)->text(), "Held");
    EXPECT_TRUE(secondWorkstationRefusesPatient12(path(), "Secret 1"));
}

// A restore that leaves the program pointing at a restored database whose password it does not
// hold: the reopen asks for it, and a Cancel goes back to the database the program had.
TEST_F(ProtectedDatabaseChangeTest, CancelledReopenAfterARestoreGoesBackToTheDatabaseItHad) {
    workOnDatabaseWith("Secret 1");
    addHeldPatient();
    const fs::path archive = elsewhere.file("Backup.zip");
    ASSERT_TRUE(WriteBackupArchive(otherDatabase("QvData.mdb", "Office 7"), {}, archive, false, nullptr).ok());
    const fs::path restoredFolder = elsewhere.file("restored");
    std::string restoredPath;
    hooks.runRestore = [&] {
        const RestoreResult restored = RestoreDatabaseFromZip(archive, restoredFolder, "Office 7", nullptr);
        EXPECT_TRUE(restored.status.ok()) << restored.status.description;
        restoredPath = restored.databasePath;
        SetDatabasePath(restoredPath);
        return restored.status.ok();
    };
    view->SetHooks(hooks);

    PasswordAnswers answers({std::nullopt});
    view->OnRestoreData();

    EXPECT_EQ(answers.prompts(), std::vector<std::string>{Question});
    EXPECT_EQ(texts(), std::vector<std::string>{"The database\n\n" + restoredPath +
                                                "\n\nis password protected, and its password was not given.\n\n"
                                                "Quorvia is still working on the database:\n\n" + path().string()});
    EXPECT_EQ(Program().databasePath, path().string());
    EXPECT_EQ(GetProfileString("Defaults", "Database", ""), path().string());
    EXPECT_EQ(Program().databasePassword, "Secret 1");
    EXPECT_EQ(registered(path(), "Secret 1"), std::vector<std::string>{Program().workstationId});
    EXPECT_EQ(registered(restoredPath, "Office 7"), std::vector<std::string>{});
    EXPECT_TRUE(view->PatientPage()->isEnabled());
    view->LoadPatient("12", false);
    ASSERT_FALSE(view->IsNewPatient());
    EXPECT_TRUE(secondWorkstationRefusesPatient12(path(), "Secret 1"));
}

}  // namespace
