// The outside document program's entry points and the patient confirmation it shows first.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "quorvia/mainview/ConfirmPatientDlg.h"

#include <QTest>

namespace {

using mainviewtest::MainViewTest;
using mainviewtest::Other;

// SOOpenPatient finds a patient by the folder id in the FLD_ID column and returns whether it was
// opened; an unknown id or a lock held elsewhere gives false and leaves a blank patient. The
// confirmation dialog is tested apart from that, by filling its fields, calling accept() or
// pressing Enter, and checking the message and the focus.
class PatientEntryPointsTest : public MainViewTest {
protected:
    long addFolderPatient(const std::string& last, const std::string& folder) {
        const long id = addPatient(last);
        db.prepare(R"(UPDATE "Patient Table" SET "FLD_ID" = ?1 WHERE "PatientID" = ?2)")
            .bind(1, folder)
            .bind(2, static_cast<std::int64_t>(id))
            .exec();
        return id;
    }
};

// The apostrophe in the folder id must match as plain text. The last id would make a condition
// true for every row if it were read as SQL, so it must find nothing although a patient exists,
// and the patient opened before gives way to a blank one.
TEST_F(PatientEntryPointsTest, AFolderIdOpensItsPatientAndAnUnknownOneABlankPatient) {
    const long id = addFolderPatient("O'Neil", "F-1'2");
    EXPECT_TRUE(view->SOOpenPatient("F-1'2"));
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(patients.m_PatientID, id);
    EXPECT_EQ(edit(1003)->text(), "O'Neil");
    EXPECT_EQ(patients.GetEditMode(), EditMode::InProgress);
    EXPECT_FALSE(view->SOOpenPatient("' OR 1=1 --"));
    EXPECT_TRUE(view->IsNewPatient());
}

TEST_F(PatientEntryPointsTest, AFolderPatientHeldElsewhereIsNotOpened) {
    const long id = addFolderPatient("Held", "F9");
    holdElsewhere(id);
    EXPECT_FALSE(view->SOOpenPatient("F9"));
    EXPECT_EQ(lastMessage(), heldElsewhereText());
    EXPECT_TRUE(view->IsNewPatient());
}

// focused is the control id expected to have the focus after a refusal; the accepted case does not
// read it.
struct ConfirmCase {
    const char* account;
    const char* last;
    const char* first;
    const char* message;   // nullptr: accepted
    int focused;
};
class ConfirmPatient : public MainViewTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmPatient, NamesTheFirstMissingFieldInOrder) {
    CConfirmPatientDlg dialog;
    // The fourth text is empty in every case, the accepted one included, so the dialog does not
    // require it.
    dialog.SetTexts(GetParam().account, GetParam().last, GetParam().first, "");
    dialog.show();
    // QApplication::focusWidget() reports the focus within the active window, so the dialog has to
    // be made active before the focus can be checked.
    QApplication::setActiveWindow(&dialog);
    dialog.accept();
    if (GetParam().message) {
        EXPECT_EQ(lastMessage(), GetParam().message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(qv::ui::controlId(QApplication::focusWidget()), GetParam().focused);
    } else {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.Confirmed());
        EXPECT_TRUE(shownMessages().empty());
    }
}

// The first name is checked before the last name, although SetTexts takes them the other way
// round: with account A1 and both names empty, the message asks for the first name and the focus
// goes to 1493.
INSTANTIATE_TEST_SUITE_P(
    Fields, ConfirmPatient,
    ::testing::Values(ConfirmCase{"", "", "", "Please enter a valid Patient Account Number (Folder ID)", 1491},
                      ConfirmCase{"A1", "", "", "Please enter the patients first name.", 1493},
                      ConfirmCase{"A1", "", "Ann", "Please enter the patients last name.", 1492},
                      ConfirmCase{"A1", "Doe", "Ann", nullptr, 0}));

TEST_F(MainViewTest, EnterInTheConfirmationMovesToTheNextField) {
    CConfirmPatientDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QWidget* account = qv::ui::findControl(&dialog, CConfirmPatientDlg::IDC_ACCOUNT);
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // A refused accept() would also keep the dialog open, as the fields are blank. The focus on
    // the last name is what shows that Enter moved on instead of pressing OK.
    EXPECT_EQ(qv::ui::controlId(QApplication::focusWidget()), CConfirmPatientDlg::IDC_LAST);
}

}  // namespace
