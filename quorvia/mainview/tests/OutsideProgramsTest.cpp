// The commands that start outside programs: their refusals, the programs looked for in the
// program folder, and the administration program waited for.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitForFile.h"

#include <QTabBar>

#include <fstream>

namespace {

using mainviewtest::Other;

// Each test gets its own temporary program folder, and the view looks for the outside programs
// there, so a command finds only what the test has put in with script(). A script proves that it
// ran by writing its own path to a marker file, while a refusal is read from the recorded
// messages. Patient locks are rows of the Record Lock Table, which the tests add, delete and read
// directly.
class OutsideProgramsTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        view->SetProgramFolder(programs.path());
    }
    void script(const std::string& name, const std::string& body) {
        // write() hands back the path of the new file, which then needs the execute permission
        // before the view can start it.
        std::filesystem::permissions(programs.write(name, "#!/bin/sh\n" + body + "\n"), std::filesystem::perms::owner_all);
    }

    qv::test::TempFolder programs{"outside-programs"};
};

TEST_F(OutsideProgramsTest, QvLinkNeedsItsRightAndTheDatabaseToItself) {
    const auto marker = programs.path() / "ran";
    // The path is written under a .part name and then renamed, so the marker appears only once its
    // line is complete. Waiting for a file written in place could end while it was still empty.
    script("qvlink", "echo \"$0\" > '" + marker.string() + ".part' && mv '" + marker.string() + ".part' '" +
                         marker.string() + "'");
    UserSecurity().bSecurityEnabled = true;
    view->OnQvLink();
    EXPECT_EQ(lastMessage(), "You do not have permission to transfer claims to QuickBooks.");
    UserSecurity().bAccountingTransfer = true;
    UserSecurity().bPatientData = true;
    holdElsewhere(addPatient("Theirs"));
    view->OnQvLink();
    EXPECT_EQ(lastMessage(), "Additional users are editing records in the patient group.  This feature requires exclusive "
                             "access to the patient group.  Please have other users move to another group or exit "
                             "Quorvia.\n\nClick OK to return.");
    // With the other workstation's lock gone, nothing stands in the way of the transfer. Two
    // refusals are already recorded, so the count is taken now and must not grow.
    db.execute(R"(DELETE FROM "Record Lock Table")");
    const std::size_t told = shownMessages().size();
    view->OnQvLink();
    EXPECT_EQ(shownMessages().size(), told);
    // The transfer program is the one built beside the main program (bin/qvlink), not an add-on folder.
    ASSERT_TRUE(qv::test::waitForFile(marker));
    std::ifstream ran(marker);
    std::string line;
    std::getline(ran, line);
    EXPECT_EQ(line, (programs.path() / "qvlink").string());
}

// No script is written here, so the lookup fails. The one lock row is the view's own, taken by
// loading the patient, and it must outlast the failed start along with the patient on screen.
TEST_F(OutsideProgramsTest, AMissingQvLinkLeavesTheOpenPatientAsItIs) {
    const long patient = addPatient("Ours");
    view->LoadPatient(std::to_string(patient), false);
    ASSERT_EQ(count("Record Lock Table"), 1);
    view->OnQvLink();
    EXPECT_EQ(lastMessage(), "Error: Could not find '" + (programs.path() / "qvlink").string() +
                                 "'.  Normally found in the same directory as the Quorvia.exe file.");
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(scalar(R"(SELECT "lngPatientFID" FROM "Record Lock Table")"), std::to_string(patient));
}

TEST_F(OutsideProgramsTest, AMissingProgramIsNamedWithItsPlace) {
    view->OnEdiscope();
    EXPECT_EQ(lastMessage(), "Error: Could not find '" + (programs.path() / "ediscope").string() +
                                 "'.  Normally found in the same directory as the Quorvia.exe file.");
}

// The marker is read straight after the call, without waitForFile, so the test passes only if
// OnGlobalOptions returns after the script has ended.
TEST_F(OutsideProgramsTest, TheAdministrationProgramIsWaitedFor) {
    const auto marker = programs.path() / "ran";
    script("QvAdmin", "echo \"$0\" > '" + marker.string() + "'");
    view->OnGlobalOptions();
    std::ifstream ran(marker);
    std::string line;
    std::getline(ran, line);
    EXPECT_EQ(line, (programs.path() / "QvAdmin").string());
    EXPECT_TRUE(shownMessages().empty());
}

// The refusal depends on what is on screen: with no patient loaded the user is told to select a
// claim, and on the new charges tab, where the claim is not yet saved, to enter one.
TEST_F(OutsideProgramsTest, TheRealTimeClaimNeedsASavedClaimOnScreen) {
    view->OnAvaility();
    EXPECT_EQ(lastMessage(), "Please select a claim to send.");
    view->LoadPatient(std::to_string(addPatient("Doe")), false);
    qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB)->setCurrentIndex(CMainView::NewChargesTab);
    view->OnAvaility();
    EXPECT_EQ(lastMessage(), "Please enter a claim to send.");
}

}  // namespace
