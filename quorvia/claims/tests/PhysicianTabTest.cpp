// The claim defaults page under the main view's physician tab: shown from the patient row, saved
// with the change stamp on leaving, read-only for a locked patient, and the Code Lookup command.
#include "quorvia/claims/ClaimPageHooks.h"
#include "quorvia/claims/pages/PhysicianInfoPropPage.h"
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/mainview/tests/MainViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the physician page inside a real main view: set-up installs the page's hooks, a test
// changes the patient row by SQL, loads the patient and switches to tab 1, where the page shows
// the row. Going back to tab 0 triggers the save, and the stored columns are then read back from
// the database. Row changes must come before the load, and queued answers before the tab switch
// that asks the question.
class PhysicianTabTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        CMainView::Hooks hooks;
        AddClaimPageHooks(hooks, view, patients, db);
        view->SetHooks(std::move(hooks));
    }
    QTabBar* tabs() { return qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB); }
    QLineEdit* field(int id) { return qv::ui::findControl<QLineEdit>(view->PhysicianPage(), id); }
    // The name is placed between double quotes as an identifier, so callers pass the exact column
    // name.
    std::string column(const char* name, long patient) {
        return scalar(std::string("SELECT \"") + name + "\" FROM \"Patient Table\" WHERE \"PatientID\" = " +
                      std::to_string(patient));
    }
};

TEST_F(PhysicianTabTest, ThePageShowsTheRowAndIsSavedWithTheChangeStampOnLeaving) {
    const long patient = addPatient("Lee");
    db.execute("UPDATE \"Patient Table\" SET \"Diagnosis1\" = 'M54.5' WHERE \"PatientID\" = " + std::to_string(patient));
    view->LoadPatient(std::to_string(patient), false);
    tabs()->setCurrentIndex(1);
    ASSERT_EQ(view->CurrentPage(), CMainView::PagePhysician);
    EXPECT_TRUE(view->PhysicianPage()->isVisible());
    EXPECT_EQ(field(1053)->text(), "M54.5");
    // Filling the fields from the row must not count as an edit.
    EXPECT_FALSE(view->PhysicianPage()->IsModified());
    field(1054)->setFocus();
    // The apostrophe would end a quoted SQL literal early, so this value also proves that the save
    // carries it through intact.
    QTest::keyClicks(field(1054), "Z00'1");
    tabs()->setCurrentIndex(0);
    EXPECT_EQ(view->CurrentPage(), CMainView::PagePatient);
    EXPECT_EQ(column("Diagnosis2", patient), "Z00'1");
    EXPECT_EQ(column("DateFormat", patient), "MMDDYYYY");
    // Only the length is checked, since the test does not fix the date.
    EXPECT_EQ(column("ChangeDate", patient).size(), 8u);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(PhysicianTabTest, APatientWithoutNameIsSavedOnlyWhenTheUserAgrees) {
    // A new patient for each answer keeps the second pass independent of what the first one
    // stored.
    for (const qv::MessageAnswer answer : {qv::MessageAnswer::No, qv::MessageAnswer::Yes}) {
        const long patient = addPatient("X");
        db.execute("UPDATE \"Patient Table\" SET \"PatientLastName\" = NULL WHERE \"PatientID\" = " + std::to_string(patient));
        view->LoadPatient(std::to_string(patient), false);
        tabs()->setCurrentIndex(1);
        field(1059)->setFocus();
        QTest::keyClicks(field(1059), "AUTH1");
        // The question comes up during the tab switch, so its answer has to be waiting by then.
        recorder->queueAnswer(answer);
        tabs()->setCurrentIndex(0);
        EXPECT_EQ(lastMessage(), "This patient has no name!  Do you still want to save your changes?");
        // After No the typed AUTH1 is dropped and the column reads empty; after Yes it is stored.
        EXPECT_EQ(column("PriorAuthorizationNo", patient), answer == qv::MessageAnswer::Yes ? "AUTH1" : "");
    }
}

TEST_F(PhysicianTabTest, ALockedPatientsPageIsReadOnly) {
    const long patient = addPatient("Lee");
    db.execute("UPDATE \"Patient Table\" SET \"bLockRecord\" = 1 WHERE \"PatientID\" = " + std::to_string(patient));
    view->LoadPatient(std::to_string(patient), false);
    tabs()->setCurrentIndex(1);
    EXPECT_TRUE(field(1053)->isReadOnly());
    EXPECT_FALSE(qv::ui::findControl(view->PhysicianPage(), CPhysicianInfoPropPage::IDC_ADV_PRINT)->isEnabled());
}

TEST_F(PhysicianTabTest, CodeLookupReachesThePageOnlyOnItsTab) {
    view->LoadPatient(std::to_string(addPatient("Lee")), false);
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_CODE_LOOKUP));
    tabs()->setCurrentIndex(1);
    ASSERT_TRUE(view->IsCommandEnabled(CMainView::ID_CODE_LOOKUP));
    field(1053)->setFocus();
    bool opened = false;
    // The trigger below does not return while the modal lookup is open, so the check is queued
    // first and runs inside the dialog's own event loop. Rejecting the dialog lets the trigger
    // return.
    QTimer::singleShot(0, [&opened] {
        auto* lookup = qobject_cast<CCodeLibAdv*>(QApplication::activeModalWidget());
        opened = lookup != nullptr;
        if (lookup) lookup->reject();
    });
    // Brings the action's enabled state up to date; a disabled action ignores its trigger.
    view->UpdateCommands();
    view->commandAction(CMainView::ID_CODE_LOOKUP)->trigger();
    EXPECT_TRUE(opened);
}

}  // namespace
