// The main view's calls into the data exchange: the link-file export after a save, by the change
// marks and the switches, and the first-display exchange before the blank new patient.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

using mainviewtest::MainViewTest;

class LinkHooksTest : public MainViewTest {
protected:
    // The hook checks the edit mode while the export is running: the record must still be open for
    // editing when the set is handed over, which could not be seen after the save.
    void install() {
        CMainView::Hooks hooks;
        hooks.exportPatientRecord = [this](CPatientSet& set, const std::string& target) {
            EXPECT_EQ(set.GetEditMode(), EditMode::InProgress);
            exported.push_back(target);
        };
        view->SetHooks(std::move(hooks));
    }
    std::vector<std::string> exported;
};

TEST_F(LinkHooksTest, ASaveExportsToTheFilesWhoseFieldsChangedAndSwitchedOn) {
    struct Case {
        bool turboDoc, scheduler;
        int field;
        std::vector<std::string> expected;
    };
    // Field 1003 goes to both files and 1012 to one. With that one switched off, a change to 1012
    // exports nothing even though the scheduler is on.
    const Case cases[] = {
        {true, true, 1003, {"TurboDoc", "QvSchedule"}},
        {true, true, 1012, {"TurboDoc"}},      // a field only the document program's file carries
        {false, true, 1012, {}},
        {false, true, 1003, {"QvSchedule"}},
        {false, false, 1003, {}},
    };
    install();
    for (const Case& c : cases) {
        exported.clear();
        Program().options.turboDoc = c.turboDoc;
        Program().options.scheduler = c.scheduler;
        // Each case gets a patient of its own, so no change marks or text carry over from the case
        // before.
        view->LoadPatient(std::to_string(addPatient("Lee")), false);
        QTest::keyClicks(edit(c.field), "x");
        ASSERT_TRUE(view->SaveCurrentView());
        EXPECT_EQ(exported, c.expected) << c.field << c.turboDoc << c.scheduler;
        // The marks were cleared: a save with nothing changed exports nothing.
        exported.clear();
        ASSERT_TRUE(view->SaveCurrentView());
        EXPECT_TRUE(exported.empty());
    }
}

TEST_F(LinkHooksTest, FirstDisplayRunsOnceBeforeTheBlankNewPatient) {
    // The fixture's view has already left the set adding a new patient. Cancelling that returns it
    // to EditMode::None, the state the hook has to find.
    patients.CancelUpdate();
    CMainView second(&patients, &claims, nullptr, &payers);
    CMainView::Hooks hooks;
    std::vector<EditMode> modes;
    hooks.firstDisplay = [&modes](CPatientSet& set) { modes.push_back(set.GetEditMode()); };
    second.SetHooks(std::move(hooks));
    second.OnInitialUpdate();
    EXPECT_EQ(patients.GetEditMode(), EditMode::Add);
    // The second update starts from the same state as the first, yet modes keeps a single entry:
    // the exchange runs once for a view, not at each initial update.
    patients.CancelUpdate();
    second.OnInitialUpdate();
    EXPECT_EQ(modes, std::vector<EditMode>{EditMode::None});
}

}  // namespace

namespace {

TEST_F(LinkHooksTest, ExitLeavesTheWindowToAConnectedManager) {
    bool connected = true;
    int asked = 0;
    CMainView::Hooks hooks;
    // The hook reads connected by reference, so changing the variable changes the answer without
    // installing hooks again. True keeps the window open, false lets it close, and the manager is
    // asked at each exit.
    hooks.managerExit = [&] {
        ++asked;
        return connected;
    };
    view->SetHooks(std::move(hooks));
    view->SetExitCaption(QStringLiteral("OK"));
    EXPECT_EQ(qv::ui::findControl<QPushButton>(view, 1027)->text(), QStringLiteral("OK"));
    view->commandAction(CMainView::ID_EXIT)->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame.isVisible());
    connected = false;
    view->commandAction(CMainView::ID_EXIT)->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace

namespace {

TEST_F(LinkHooksTest, TheManagerIsShownTheFolderOfEachPatientShownOrSaved) {
    std::vector<std::string> shown;
    CMainView::Hooks hooks;
    hooks.showPatientFolder = [&shown](const std::string& folderId, bool offer) {
        shown.push_back(folderId + (offer ? " offer" : ""));
    };
    view->SetHooks(std::move(hooks));
    QTest::keyClicks(edit(1003), "New");
    ASSERT_TRUE(view->SaveCurrentView());
    const long other = addPatient("Zed");
    // The folder id is written straight into the table before the patient is loaded, so the view
    // picks it up with the record.
    db.execute(R"(UPDATE "Patient Table" SET "FLD_ID" = 'F7' WHERE "PatientLastName" = 'Zed')");
    view->LoadPatient(std::to_string(other), false);
    QTest::keyClicks(edit(1003), "x");
    ASSERT_TRUE(view->SaveCurrentView());
    // The new patient is saved without a folder id, so only the offer is passed on. Loading the
    // second patient gives its folder with an offer, and saving it again gives the folder without
    // one.
    EXPECT_EQ(shown, (std::vector<std::string>{" offer", "F7 offer", "F7"}));
}

}  // namespace
