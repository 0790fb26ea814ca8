// Vaultry's main dialog offscreen, driven by its control ids.
#include "utilities/vaultry/ui/VaultryDlg.h"

#include "utilities/vaultry/ui/DatabasePasswordDlg.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/ui/ControlId.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::ui::findControl;

// Runs act on the modal dialog of type T once it is up, while run() waits for it.
template <class T>
bool withModal(const std::function<void(T&)>& act, const std::function<void()>& run) {
    // Set only by the queued callback. It stays false when no dialog of type T was up, so callers
    // assert on the result to prove that act really ran.
    bool seen = false;
    // Must be queued before run(), which blocks until the dialog closes. The zero timeout fires
    // inside the dialog's own event loop, when the dialog is already the active modal widget.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            seen = true;
            // act has to end by closing the dialog, otherwise run() does not return.
            act(*dialog);
        }
    });
    run();
    return seen;
}

class VaultryDialog : public ::testing::Test {
protected:
    // Puts one row in each lock table, so that clearing the locks has both a patient lock and a
    // user entry to remove.
    fs::path makeDatabase() {
        const fs::path path = sandbox_.folder() / "QvData.mdb";
        qvtest::createDatabase(path, "CREATE TABLE \"Record Lock Table\" (\"lngPatientFID\" INTEGER PRIMARY KEY);"
                         "CREATE TABLE \"User Table\" (\"ComputerID\" TEXT);"
                         "INSERT INTO \"Record Lock Table\" VALUES (4); INSERT INTO \"User Table\" VALUES ('AB');");
        return path;
    }
    void click(CVaultryDlg& dialog, int id) {
        auto* button = findControl<QAbstractButton>(&dialog, id);
        // A failed ASSERT leaves only click(), not the calling test, which carries on with the
        // failure recorded.
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // GoogleTest builds a new fixture for each test, so files, settings and recorded messages are
    // not carried over from one test to the next.
    qv::test::SettingsSandbox sandbox_;
};

TEST_F(VaultryDialog, ShowsTheActiveDatabaseAndTheChoices) {
    CVaultryDlg dialog({"/srv/QvData.mdb", "/srv/"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvia Database Utilities"));
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1022)->text(), QStringLiteral("/srv/QvData.mdb"));
    EXPECT_TRUE(findControl<QLineEdit>(&dialog, 1022)->isReadOnly());
    // The texts are compared with their ampersands, which pins the Alt letters too: H, B, R, E, L,
    // P, C and N, no two alike.
    const std::pair<int, const char*> texts[] = {{1023, "C&hange"},
                                                 {1018, "&Backup"},
                                                 {1019, "&Restore"},
                                                 {1020, "Compact and R&epair database"},
                                                 {1021, "C&lear record locks in database"},
                                                 {1024, "Set, change or remove the database &password"},
                                                 {2, "&Close"},
                                                 {1, "&Next"}};
    for (const auto& [id, text] : texts) {
        auto* button = findControl<QAbstractButton>(&dialog, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), QString::fromUtf8(text));
        // Only the radio buttons are checked here. None may be preselected, or Next would have an
        // operation to run before the user picks one.
        if (qobject_cast<QRadioButton*>(button)) {
            EXPECT_FALSE(button->isChecked());
        }
    }
    EXPECT_TRUE(findControl<QPushButton>(&dialog, 1)->isDefault());
    // Reaching the group box through a radio button's parent also proves that the choices sit
    // inside it.
    auto* choices = findControl<QRadioButton>(&dialog, 1018)->parentWidget();
    ASSERT_NE(qobject_cast<QGroupBox*>(choices), nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(choices)->title(), QStringLiteral("Please select an operation you would like to perform."));
}

TEST_F(VaultryDialog, NextWithoutAChoiceAsksForOne) {
    CVaultryDlg dialog({"/srv/QvData.mdb", "/srv/"});
    // A dialog that was never shown reports itself as not visible, so without this the isVisible()
    // check below could not tell that it stayed open.
    dialog.show();
    click(dialog, 1);
    ASSERT_EQ(sandbox_.shownMessages().size(), 1u);
    EXPECT_EQ(sandbox_.shownMessages()[0].text, "You must choose one of the options above before continuing.");
    EXPECT_EQ(sandbox_.shownMessages()[0].caption, "Hold on....");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(VaultryDialog, ClearingLocksSaysWhatHappenedAndStaysForTheNextStep) {
    const fs::path path = makeDatabase();
    // Holds the file exclusively, so that the dialog's own attempt to open it fails.
    qv::Database holder;
    qv::OpenOptions exclusive;
    exclusive.exclusive = true;
    holder.open(path, exclusive);

    CVaultryDlg dialog({path.string(), "/srv/"});
    dialog.show();
    click(dialog, 1021);
    click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(sandbox_.shownMessages().size(), 1u);
    // rfind with start position 0 returns 0 only if the text begins with this prefix. The error
    // detail that follows it is left unchecked.
    EXPECT_EQ(sandbox_.shownMessages()[0].text.rfind("Database File: " + path.string() + "\n\nOpening Database: ", 0), 0u);

    // With the file released, Next alone retries: the radio button is still checked from the first
    // attempt.
    holder.close();
    click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    // The earlier failure message is still in the list, hence back() rather than index 0.
    EXPECT_EQ(sandbox_.shownMessages().back().text, "All patient and user locks have been cleared.");
}

// The clerk sets a password, then changes it: the old one is asked only once there is one, a
// confirmation that differs keeps the dialog open, and each change is told.
TEST_F(VaultryDialog, DatabasePasswordIsSetAndChangedFromTheWindow) {
    const fs::path path = makeDatabase();
    qv::Database registered;
    registered.open(path);
    // Removes the 'AB' row that makeDatabase() inserted, so no user is registered when the
    // password is set.
    registered.execute("DELETE FROM \"User Table\"");
    registered.close();
    CVaultryDlg dialog({path.string(), "/srv/"});
    dialog.show();
    // Selected once for both rounds below, which only click Next again.
    click(dialog, 1024);
    const auto typeInto = [](CDatabasePasswordDlg& password, int id, const char* text) {
        auto* edit = findControl<QLineEdit>(&password, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(QString::fromUtf8(text));
    };
    // Starts as the opposite of what is expected, so the check passes only if the callback has
    // overwritten it.
    bool oldAsked = true;
    ASSERT_TRUE(withModal<CDatabasePasswordDlg>([&](CDatabasePasswordDlg& password) {
        oldAsked = findControl<QLineEdit>(&password, CDatabasePasswordDlg::kOldPassword)->isEnabled();
        typeInto(password, CDatabasePasswordDlg::kNewPassword, "Secret 1");
        typeInto(password, CDatabasePasswordDlg::kConfirmation, "Secret 1");
        findControl<QPushButton>(&password, 1)->click();
    }, [&] { click(dialog, 1); }));
    EXPECT_FALSE(oldAsked) << "the database had no password";
    ASSERT_FALSE(sandbox_.shownMessages().empty());
    EXPECT_EQ(sandbox_.shownMessages().back().text,
              "The database password has been set.\n\nDatabase File: " + path.string());

    bool stayedOpen = false;
    ASSERT_TRUE(withModal<CDatabasePasswordDlg>([&](CDatabasePasswordDlg& password) {
        oldAsked = findControl<QLineEdit>(&password, CDatabasePasswordDlg::kOldPassword)->isEnabled();
        typeInto(password, CDatabasePasswordDlg::kOldPassword, "Secret 1");
        typeInto(password, CDatabasePasswordDlg::kNewPassword, "Other 2");
        typeInto(password, CDatabasePasswordDlg::kConfirmation, "Other 3");
        findControl<QPushButton>(&password, 1)->click();
        // Read between the two clicks: "Other 3" does not match "Other 2", so the dialog must
        // still be up. Correcting the confirmation alone then lets the second click finish.
        stayedOpen = password.isVisible();
        typeInto(password, CDatabasePasswordDlg::kConfirmation, "Other 2");
        findControl<QPushButton>(&password, 1)->click();
    }, [&] { click(dialog, 1); }));
    EXPECT_TRUE(oldAsked);
    EXPECT_TRUE(stayedOpen);
    const std::vector<qv::Message> shown = sandbox_.shownMessages();
    // Guards the size() - 2 index below. The messages by now are password set, confirmation
    // mismatch and password changed, so the mismatch is the last but one.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NE(shown[shown.size() - 2].text.find("its confirmation are not the same"), std::string::npos);
    EXPECT_EQ(shown.back().text, "The database password has been changed.\n\nDatabase File: " + path.string());
    qv::Database reopened;
    // Opening the file afresh proves that the password in the database itself changed: the old one
    // is refused, and the new one gives 0, meaning no error.
    EXPECT_EQ(qvtest::errorCode([&] { reopened.open(path, {.password = "Secret 1"}); }), qv::DbError::NotValidPassword);
    EXPECT_EQ(qvtest::errorCode([&] { reopened.open(path, {.password = "Other 2"}); }), 0);
}

TEST_F(VaultryDialog, ChangeStoresTheChosenPathOrKeepsTheOldOnCancel) {
    CVaultryDlg dialog({(sandbox_.folder() / "QvData.mdb").string(), "/srv/"});
    const fs::path chosen = sandbox_.folder() / "other.mdb";   // need not exist
    ASSERT_TRUE(withModal<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(QString::fromStdString(chosen.string()));
        // QFileDialog declares accept() protected while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    }, [&] { click(dialog, 1023); }));
    EXPECT_EQ(dialog.activeDatabasePath(), chosen.string());
    EXPECT_EQ(findControl<QLineEdit>(&dialog, 1022)->text().toStdString(), chosen.string());
    // Reads through a separate store object, so the path must have reached the settings and not
    // just the dialog's field.
    const auto stored = qv::SettingsStore(qv::SettingsRoot::CurrentUser)
                            .read("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Database");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<std::string>(*stored), chosen.string());

    // The second round starts from the path just chosen, so cancelling must leave that one in
    // place, not the initial QvData.mdb.
    ASSERT_TRUE(withModal<QFileDialog>([](QFileDialog& d) { d.reject(); }, [&] { click(dialog, 1023); }));
    EXPECT_EQ(dialog.activeDatabasePath(), chosen.string());
}

TEST_F(VaultryDialog, AboutBoxShowsTheVersion) {
    CVaultryDlg dialog({"", ""});
    QString title;
    QString text;
    ASSERT_TRUE(withModal<QDialog>([&](QDialog& about) {
        title = about.windowTitle();
        // Joins the text of all labels, so the exact comparison below also fails if another label
        // with text is added to the box.
        for (auto* label : about.findChildren<QLabel*>()) text += label->text();
        findControl<QPushButton>(&about, 1)->click();
    }, [&] { dialog.OnAbout(); }));
    EXPECT_EQ(title, QStringLiteral("About Vaultry"));
    EXPECT_EQ(text, QStringLiteral("Vaultry version 5.0"));
}

}  // namespace
