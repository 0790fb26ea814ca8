// The User Login and Enter Password dialogs driven offscreen by their control ids: pre-filled
// name and focus, required entries, the remembered name, the 15-character limit, the prompt and
// the Caps Lock balloon.
#include "shared/ui/PasswordDlg.h"
#include "quorvia/admin/UserLoginDlg.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "shared/ui/BalloonTip.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks up a child by its control id and records a failure naming that id when it is missing.
// EXPECT_NE is used because the ASSERT macros only work in functions returning void; the pointer
// is returned either way.
template <class Widget>
Widget* control(const QWidget* dialog, int id) {
    auto* found = qv::ui::findControl<Widget>(dialog, id);
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

class UserLoginDlgTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so each test has its own sandbox. The
    // tests rely on starting without a "Last User Name" and without earlier messages in
    // shownMessages().
    qv::test::SettingsSandbox sandbox;
};

TEST_F(UserLoginDlgTest, LastUserNameIsPrefilledAndTheFocusWaitsInThePassword) {
    // Stored before the dialog is constructed, so the name is there whenever the dialog reads it.
    ASSERT_TRUE(WriteProfileString("User Settings", "Last User Name", "Ann"));
    CUserLoginDlg dialog;
    dialog.show();
    // QApplication::focusWidget() is null until one of the application's windows is active, so the
    // focus check below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Quorvia User Login");
    EXPECT_EQ(control<QLineEdit>(&dialog, CUserLoginDlg::kUserName)->text(), "Ann");
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(&dialog, CUserLoginDlg::kPassword));
    EXPECT_EQ(control<QLineEdit>(&dialog, CUserLoginDlg::kPassword)->echoMode(), QLineEdit::Password);
}

TEST_F(UserLoginDlgTest, WithoutALastUserTheFocusStartsInTheName) {
    CUserLoginDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(control<QLineEdit>(&dialog, CUserLoginDlg::kUserName)->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(&dialog, CUserLoginDlg::kUserName));
}

// Each round leaves out one of the two entries, so a check on only the name or only the password
// would let one round through.
TEST_F(UserLoginDlgTest, BothEntriesAreNeededBeforeOkCloses) {
    struct Entries {
        const char* name;
        const char* password;
    };
    // The dialog is new in each round but the sandbox is shared, so two refused clicks add up to
    // the two messages counted after the loop.
    for (const Entries& entries : {Entries{"Ann", ""}, Entries{"", "Secret"}}) {
        CUserLoginDlg dialog;
        dialog.show();
        QTest::keyClicks(control<QLineEdit>(&dialog, CUserLoginDlg::kUserName), entries.name);
        QTest::keyClicks(control<QLineEdit>(&dialog, CUserLoginDlg::kPassword), entries.password);
        QTest::mouseClick(control<QPushButton>(&dialog, CUserLoginDlg::kOk), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // A QDialog's result is Rejected from the start, so this only shows that nothing was
        // accepted; isVisible() above is what shows the dialog stayed open.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    const auto shown = sandbox.shownMessages();
    // ASSERT rather than EXPECT, because shown[0] is read next and needs an element.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "You must enter a user name and password before clicking OK.");
    // The fallback "none" shows that the key was never written; an empty name stored by the second
    // round would come back as "" and fail.
    EXPECT_EQ(GetProfileString("User Settings", "Last User Name", "none"), "none");
}

TEST_F(UserLoginDlgTest, OkGivesBothEntriesAndRemembersTheName) {
    CUserLoginDlg dialog;
    dialog.show();
    QTest::keyClicks(control<QLineEdit>(&dialog, CUserLoginDlg::kUserName), "Bob");
    QTest::keyClicks(control<QLineEdit>(&dialog, CUserLoginDlg::kPassword), "Hunter2");
    QTest::mouseClick(control<QPushButton>(&dialog, CUserLoginDlg::kOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The entries are read from the dialog's public members after it has closed, so OK must have
    // copied them out of the edit fields.
    EXPECT_EQ(dialog.m_strUserName, "Bob");
    EXPECT_EQ(dialog.m_strPassword, "Hunter2");
    EXPECT_EQ(GetProfileString("User Settings", "Last User Name"), "Bob");
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(UserLoginDlgTest, CancelRemembersNothing) {
    CUserLoginDlg dialog;
    dialog.show();
    QTest::keyClicks(control<QLineEdit>(&dialog, CUserLoginDlg::kUserName), "Bob");
    QTest::mouseClick(control<QPushButton>(&dialog, CUserLoginDlg::kCancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Rejected is also the result of a dialog nobody has answered, so this line is the proof that
    // Cancel closed it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(GetProfileString("User Settings", "Last User Name", "none"), "none");
}

// The dialog with Caps Lock reported on or off as the test wants.
class PasswordDlgWithCapsLock : public CPasswordDlg {
public:
    explicit PasswordDlgWithCapsLock(bool on) : on_(on) {}

protected:
    // Replaces the real key state, so the outcome doesn't depend on the keyboard of the machine
    // running the tests.
    bool CapsLockOn() const override { return on_; }

private:
    bool on_;
};

// Searches the application's top-level widgets, since the balloon is a window of its own and not a
// child found by control id. A hidden balloon doesn't count, and null means none is showing.
CBalloonTip* openBalloon() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* balloon = qobject_cast<CBalloonTip*>(widget);
        if (balloon != nullptr && balloon->isVisible()) return balloon;
    }
    return nullptr;
}

TEST(PasswordDlgTest, PromptAndOkGiveTheTypedPasswordCutToFifteen) {
    PasswordDlgWithCapsLock dialog(false);
    EXPECT_EQ(dialog.windowTitle(), "Enter Password");
    // Read before SetPrompt is called, so this is the prompt a caller gets without setting one.
    EXPECT_EQ(control<QLabel>(&dialog, CPasswordDlg::kPrompt)->text(),
              "Quorvia is password protected.  Please enter the password below.");
    dialog.SetPrompt("Please enter the database password.");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(control<QLabel>(&dialog, CPasswordDlg::kPrompt)->text(), "Please enter the database password.");

    QLineEdit* edit = control<QLineEdit>(&dialog, CPasswordDlg::kPassword);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // Sixteen characters are typed; the limit of 15 drops the final "f", which leaves
    // "0123456789abcde" after OK.
    QTest::keyClicks(edit, "0123456789abcdef");
    EXPECT_EQ(dialog.GetPassword(), "") << "nothing is accepted before OK";
    QTest::mouseClick(control<QPushButton>(&dialog, CPasswordDlg::kOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetPassword(), "0123456789abcde");
    // The dialog has had the focus in its password field with Caps Lock reported off, so no
    // balloon may have been opened.
    EXPECT_EQ(openBalloon(), nullptr);
}

TEST(PasswordDlgTest, CancelAcceptsNothing) {
    PasswordDlgWithCapsLock dialog(false);
    dialog.show();
    QTest::keyClicks(control<QLineEdit>(&dialog, CPasswordDlg::kPassword), "secret");
    // The key goes to the dialog itself, where QDialog treats Escape as a rejection; the text
    // already typed must not reach GetPassword().
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetPassword(), "");
}

TEST(PasswordDlgTest, CapsLockOnWarnsWithABalloonBelowTheCaret) {
    PasswordDlgWithCapsLock dialog(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edit = control<QLineEdit>(&dialog, CPasswordDlg::kPassword);
    // Moving the focus to OK and back gives the field a second focus-in, which must open the
    // balloon if the first one did not.
    if (openBalloon() == nullptr) {
        // The focus may have arrived before the window was active; entering again must warn too.
        control<QPushButton>(&dialog, CPasswordDlg::kOk)->setFocus();
        edit->setFocus();
    }
    CBalloonTip* balloon = openBalloon();
    ASSERT_NE(balloon, nullptr);
    // Both points are mapped to global coordinates because the balloon and the field are in
    // different windows. The comparison is between the top edges of the two.
    EXPECT_GE(balloon->mapToGlobal(QPoint(0, 0)).y(), edit->mapToGlobal(QPoint(0, 0)).y());
    balloon->Dismiss();
}

}  // namespace
