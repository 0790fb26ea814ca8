// The Security page over the shared connection: matching entries store a hash (or Null when
// blank), differing ones store nothing, an untouched page keeps the stored password, a
// refused write is reported, and the page names the tool that changes the database password.
#include "quorvia/admin/SecurityPage.h"

#include "AdminTestDatabase.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/ui/ControlId.h"
#include "quorvia/admin/ProgramPassword.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test its own database file on the shared connection, works the page through its two
// entries and OnOK, and reads the result back over the same connection. The page starts from the
// password in Program(), not from the table, so a test that cares about the starting entries sets
// that value before it constructs the page.
class SecurityPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's password outlives the fixture; without saving and restoring it, one test's
        // value would fill the entries of the next test's page.
        savedPassword = Program().programPassword;
        SharedDatabase().open(file.path());
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the connection is closed while its file object
        // still exists.
        SharedDatabase().close();
        Program().programPassword = savedPassword;
    }

    // A page opened on the password held in memory, with both entries typed over when given.
    void typeEntries(CSecurityPropPage& page, const char* password, const char* confirm) {
        QLineEdit* first = qv::ui::findControl<QLineEdit>(&page, CSecurityPropPage::kPassword);
        QLineEdit* second = qv::ui::findControl<QLineEdit>(&page, CSecurityPropPage::kConfirm);
        // A failed ASSERT leaves this helper but not the calling test, which runs on with the
        // failure recorded.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Typing an empty string sends no keys, so the blank case depends on this select and
        // Delete to empty a prefilled entry.
        first->selectAll();
        QTest::keyClick(first, Qt::Key_Delete);
        QTest::keyClicks(first, password);
        second->selectAll();
        QTest::keyClick(second, Qt::Key_Delete);
        QTest::keyClicks(second, confirm);
    }
    std::optional<std::string> stored() { return AdminTestDatabase::storedPassword(SharedDatabase()); }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const qv::Message& message : sandbox.shownMessages()) result.push_back(message.text);
        return result;
    }

    qv::test::SettingsSandbox sandbox;
    AdminTestDatabase file;
    std::string savedPassword;
};

TEST_F(SecurityPageTest, WithoutAPasswordTheEntriesStartBlankAndTakeFifteenCharacters) {
    Program().programPassword.clear();
    CSecurityPropPage page;
    EXPECT_EQ(page.windowTitle(), "Security");
    auto* password = qv::ui::findControl<QLineEdit>(&page, CSecurityPropPage::kPassword);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Sixteen characters are typed and the final "f" is dropped, leaving fifteen.
    QTest::keyClicks(password, "0123456789abcdef");
    EXPECT_EQ(password->text(), "0123456789abcde");
}

TEST_F(SecurityPageTest, NamesVaultryAsWhereTheDatabasePasswordIsChanged) {
    CSecurityPropPage page;
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) texts << label->text();
    // The filter keeps labels that contain the phrase, so a size of 1 means exactly one label says
    // it.
    EXPECT_EQ(texts.filter(QStringLiteral("is set, changed and removed with Vaultry")).size(), 1) << texts.join('\n').toStdString();
}

TEST_F(SecurityPageTest, MatchingEntriesStoreAHashAndLeaveTheRunningPasswordAlone) {
    Program().programPassword.clear();
    CSecurityPropPage page;
    typeEntries(page, "Clinic42", "Clinic42");
    page.OnOK();
    ASSERT_TRUE(stored().has_value());
    EXPECT_TRUE(qv::verifyPassword("Clinic42", *stored()));
    // OK changes the table alone: the password in memory is still blank although a hash is now
    // stored.
    EXPECT_EQ(Program().programPassword, "");
    EXPECT_TRUE(texts().empty());
}

TEST_F(SecurityPageTest, EntriesDifferingInCaseStoreNothing) {
    AdminTestDatabase::setStoredPassword(SharedDatabase(), qv::hashPassword("Old"));
    const std::optional<std::string> before = stored();
    Program().programPassword = *before;
    CSecurityPropPage page;
    // The entries differ only in the first letter's case, so a comparison that ignored case would
    // store a hash here.
    typeEntries(page, "Clinic42", "clinic42");
    page.OnOK();
    EXPECT_EQ(texts(), std::vector<std::string>{"Passwords did not match\n\nTHE PASSWORD HAS NOT BEEN CHANGED."});
    EXPECT_EQ(stored(), before);
}

TEST_F(SecurityPageTest, UntouchedEntriesKeepTheStoredPassword) {
    AdminTestDatabase::setStoredPassword(SharedDatabase(), qv::hashPassword("Old"));
    const std::optional<std::string> before = stored();
    Program().programPassword = *before;
    CSecurityPropPage page;
    // A filled entry is what separates this case from blank entries, which would remove the
    // password on OK.
    EXPECT_FALSE(qv::ui::findControl<QLineEdit>(&page, CSecurityPropPage::kPassword)->text().isEmpty());
    page.OnOK();
    // Comparing the stored text itself also catches a page that hashes its own prefilled entry and
    // saves that.
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(texts().empty());
}

TEST_F(SecurityPageTest, BlankEntriesRemoveThePassword) {
    AdminTestDatabase::setStoredPassword(SharedDatabase(), qv::hashPassword("Old"));
    Program().programPassword = *stored();
    CSecurityPropPage page;
    typeEntries(page, "", "");
    page.OnOK();
    // Asking SQL for IS NULL tells Null from an empty string, and the step that must succeed shows
    // that the row itself is still there.
    qv::Statement isNull = SharedDatabase().prepare(R"(SELECT "Password" IS NULL FROM "Reg Table" WHERE "ProgID" = ?1)");
    isNull.bind(1, std::string("QuorviaPL"));
    ASSERT_TRUE(isNull.step());
    EXPECT_EQ(isNull.getInt(0), 1);
    EXPECT_FALSE(IsProgramPasswordSet(ReadProgramPassword()));
}

TEST_F(SecurityPageTest, RefusedWriteIsReportedAndTheOldValueStays) {
    // The old value has to be stored while the connection is still writable; the file is then
    // reopened read-only.
    AdminTestDatabase::setStoredPassword(SharedDatabase(), "Old");
    SharedDatabase().close();
    qv::OpenOptions readOnly;
    readOnly.readOnly = true;
    SharedDatabase().open(file.path(), readOnly);
    Program().programPassword.clear();
    CSecurityPropPage page;
    // Matching entries get past the comparison, so the write is really attempted.
    typeEntries(page, "Clinic42", "Clinic42");
    page.OnOK();
    const std::vector<std::string> shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests for a prefix; the next check requires some reason after it.
    EXPECT_EQ(shown[0].rfind("Save Password: ", 0), 0u) << shown[0];
    EXPECT_GT(shown[0].size(), std::string("Save Password: ").size());
    EXPECT_EQ(stored(), std::optional<std::string>("Old"));
}

}  // namespace
