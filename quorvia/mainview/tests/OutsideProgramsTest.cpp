// The commands that start outside programs: their refusals, the programs looked for in the
// program folder, and the administration program waited for.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/testing/TempFolder.h"

#include <QTabBar>

#include <fstream>

namespace {

using mainviewtest::Other;

class OutsideProgramsTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        view->SetProgramFolder(programs.path());
    }
    void script(const std::string& name, const std::string& body) {
        std::filesystem::permissions(programs.write(name, "#!/bin/sh\n" + body + "\n"), std::filesystem::perms::owner_all);
    }

    qv::test::TempFolder programs{"outside-programs"};
};

TEST_F(OutsideProgramsTest, QvLinkNeedsItsRightAndTheDatabaseToItself) {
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
    db.execute(R"(DELETE FROM "Record Lock Table")");
    view->OnQvLink();
    EXPECT_EQ(lastMessage(), "Error: Could not find the QvLink.exe program.  Normally found in AddOns\\QvLink\\QvLink.exe");
}

TEST_F(OutsideProgramsTest, AMissingProgramIsNamedWithItsPlace) {
    view->OnEdiscope();
    EXPECT_EQ(lastMessage(), "Error: Could not find '" + (programs.path() / "ediscope").string() +
                                 "'.  Normally found in the same directory as the Quorvia.exe file.");
}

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

TEST_F(OutsideProgramsTest, TheRealTimeClaimNeedsASavedClaimOnScreen) {
    view->OnAvaility();
    EXPECT_EQ(lastMessage(), "Please select a claim to send.");
    view->LoadPatient(std::to_string(addPatient("Doe")), false);
    qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB)->setCurrentIndex(CMainView::NewChargesTab);
    view->OnAvaility();
    EXPECT_EQ(lastMessage(), "Please enter a claim to send.");
}

}  // namespace
