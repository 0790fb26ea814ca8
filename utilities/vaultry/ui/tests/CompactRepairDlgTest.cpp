// The Repair and Compact dialog offscreen, driven by its control ids.
#include "utilities/vaultry/ui/CompactRepairDlg.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/ui/ControlId.h"
#include "utilities/vaultry/core/CompactRepair.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using qv::ui::findControl;

// Runs the compact dialog on real database files in a sandbox and compares its status line with
// sizes and texts from the core functions, so no size is written into the tests. The dialog works
// on the caller's path string: browsing changes it, which is why each test keeps a std::string of
// its own and looks at it afterwards. Messages are read from the sandbox, where they add up over a
// test.
class CompactDialog : public ::testing::Test {
protected:
    // The held password outlives the fixture object, so it is cleared after each test, whether or
    // not that test set one.
    void TearDown() override { qv::holdDatabasePassword({}); }
    fs::path makeDatabase(const std::string& name) {
        const fs::path path = sandbox_.folder() / name;
        // Makes a file worth compacting: 3000 rows of 500 characters are about 1.5 million
        // characters, and deleting all but keys 1 to 5 leaves mostly free pages, which SQLite
        // keeps in the file until it is compacted.
        qvtest::createDatabase(path, "CREATE TABLE \"Payer Table\" (\"PayerKey\" INTEGER PRIMARY KEY, \"PayerName\" TEXT);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                   "INSERT INTO \"Payer Table\" SELECT i, printf('%.500c', 'p') FROM n;"
                   "DELETE FROM \"Payer Table\" WHERE \"PayerKey\" > 5;");
        return path;
    }
    static std::string status(CCompactRepairDlg& dialog) { return findControl<QLabel>(&dialog, 1001)->text().toStdString(); }
    // Browse, and the file picked in the file dialog it opens.
    static void browseTo(CCompactRepairDlg& dialog, const fs::path& file) {
        // Set before the click because Browse blocks while its file dialog is open; the timer
        // fires inside that dialog's event loop. The path is captured by value, so the callback
        // holds its own copy.
        QTimer::singleShot(0, [file] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                files->selectFile(QString::fromStdString(file.string()));
                // accept() is protected in QFileDialog but public in QDialog. The call through the
                // base class still reaches the file dialog's override, as the method is virtual.
                static_cast<QDialog*>(files)->accept();
            }
        });
        findControl<QPushButton>(&dialog, 1003)->click();
    }
    qv::test::SettingsSandbox sandbox_;
};

TEST_F(CompactDialog, RunReportsTheSizesBeforeAndAfter) {
    std::string active = makeDatabase("QvData.mdb").string();
    const long before = vaultry::FileSizeKB(active);
    CCompactRepairDlg dialog(active);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vaultry - Repair and Compact Data"));
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1002)->text().toStdString(), active);
    EXPECT_EQ(status(dialog), "File Size: " + std::to_string(before) + " KB");
    EXPECT_TRUE(findControl<QCheckBox>(&dialog, 1005)->isChecked());
    EXPECT_TRUE(findControl<QPushButton>(&dialog, 1)->isDefault());

    findControl<QPushButton>(&dialog, 1)->click();
    const long after = vaultry::FileSizeKB(active);
    // Holds only because makeDatabase left free space in the file.
    EXPECT_LT(after, before);
    EXPECT_EQ(status(dialog), vaultry::CompactedText(before, after, true));
    EXPECT_TRUE(sandbox_.shownMessages().empty());

    // A second run starts from the size the first one left.
    findControl<QPushButton>(&dialog, 1)->click();
    // The size is read after the second click, so the expected text runs from the first run's
    // result to the second's.
    EXPECT_EQ(status(dialog), vaultry::CompactedText(after, vaultry::FileSizeKB(active), true));
}

TEST_F(CompactDialog, EmptyEditAsksForADatabase) {
    // An empty active path leaves the edit empty; the run then stops at one message.
    std::string active;
    CCompactRepairDlg dialog(active);
    findControl<QPushButton>(&dialog, 1)->click();
    ASSERT_EQ(sandbox_.shownMessages().size(), 1u);
    EXPECT_EQ(sandbox_.shownMessages()[0].text, "Please select a database and try again.");
}

TEST_F(CompactDialog, BrowseToADatabaseInUseEmptiesTheActivePath) {
    std::string active = makeDatabase("QvData.mdb").string();
    const fs::path held = makeDatabase("held.mdb");
    qv::Database holder;
    qv::OpenOptions exclusive;
    exclusive.exclusive = true;
    // Held open exclusively until the test ends, so the dialog's own check for exclusive use must
    // fail.
    holder.open(held, exclusive);
    CCompactRepairDlg dialog(active);
    browseTo(dialog, held);
    const auto shown = sandbox_.shownMessages();
    // A database in use gives two messages, the availability report and then the general one; a
    // missing password gives only one.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text.rfind("Database File: " + held.string() + "\n\nChecking for database availability:\n", 0), 0u);
    EXPECT_EQ(shown[1].text, "The database could not be opened for exclusive use.  Make sure the database is valid and "
                             "all users have exited the system.");
    // The dialog has emptied the caller's string, not just its own edit.
    EXPECT_EQ(active, "");
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1002)->text(), QString());
    // The status line keeps the size of the file that was picked, even though the file was not
    // taken.
    EXPECT_EQ(status(dialog), "File Size: " + std::to_string(vaultry::FileSizeKB(held.string())) + " KB");
}

// Browse to a protected database: with the password held it becomes the active one; without it
// the refusal is the one message, and the active path is emptied.
TEST_F(CompactDialog, BrowseToAProtectedDatabaseTakesItOnlyWithItsPassword) {
    const fs::path locked = makeDatabase("locked.mdb");
    {
        // The block closes the database once the password is set, so the dialog does not find it
        // in use.
        qv::Database db;
        db.open(locked);
        db.setPassword("", "Secret 1");
    }
    for (const char* held : {"", "Secret 1"}) {
        SCOPED_TRACE(held);
        qv::holdDatabasePassword(held);
        // Each round gets its own active database, QvData1.mdb without a password and QvData2.mdb
        // with one, so the second is not created over the first.
        std::string active = makeDatabase(std::string("QvData") + (*held ? "2" : "1") + ".mdb").string();
        const std::size_t before = sandbox_.shownMessages().size();
        CCompactRepairDlg dialog(active);
        browseTo(dialog, locked);
        const auto shown = sandbox_.shownMessages();
        // *held is the string's first character: zero for the empty string, so this branch is the
        // round with the password.
        if (*held) {
            EXPECT_EQ(shown.size(), before);
            EXPECT_EQ(active, locked.string());
            continue;
        }
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().text, qv::databasePasswordRefusal(locked, false));
        EXPECT_EQ(shown.back().caption, "Vaultry");
        EXPECT_EQ(active, "");
        EXPECT_EQ(findControl<QLineEdit>(&dialog, 1002)->text(), QString());
    }
}

}  // namespace
