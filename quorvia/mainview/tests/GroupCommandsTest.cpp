// Groups offscreen: the chooser and its delete, opening and creating a group, and moving or
// copying the patient on screen to another group.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "quorvia/db/PatientGroups.h"
#include "quorvia/mainview/NameInputDlg.h"
#include "quorvia/mainview/SelectGroupDlg.h"

#include <QListWidget>
#include <QPushButton>

#include <deque>

namespace {

using mainviewtest::Other;

// Groups 4 and 5 join the group already in the database, so the tests start from three rows in the
// contract table. Patients from addPatient begin in group 0.
class GroupCommandsTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (4, 'North'))");
        // The doubled apostrophe is SQL quoting; the stored name is O'Brien "Family". With both
        // kinds of quote in it, it shows up any statement that pastes a name in unescaped.
        db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (5, 'O''Brien "Family"'))");
    }
    // Installs a chooser that gives this answer at each call, nullopt meaning cancelled. The group
    // is captured by value, so another answer needs another call, while titles goes on collecting.
    void answerGroup(std::optional<long> group) {
        hooks.chooseGroup = [this, group](const std::string& title) {
            titles.push_back(title);
            return group;
        };
        view->SetHooks(hooks);
    }
    void addClaim(long patient) {
        db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID") VALUES (?1, 0))")
            .bind(1, static_cast<std::int64_t>(patient))
            .exec();
    }
    // Gives the patient's group, a slash, and the groups of the patient's claims: "4/4" for a
    // patient and one claim both in group 4, "0/" for a patient in group 0 without claims.
    std::string groupOf(long patient) {
        return scalar("SELECT ContractID FROM \"Patient Table\" WHERE PatientID = " + std::to_string(patient)) + "/" +
               scalar("SELECT group_concat(ContractID) FROM \"Claim Form Table\" WHERE PatientID = " + std::to_string(patient));
    }
    std::vector<std::string> itemTexts(const CSelectGroupDlg& chooser) {
        std::vector<std::string> texts;
        for (int i = 0; i < chooser.List()->count(); ++i) texts.push_back(chooser.List()->item(i)->text().toStdString());
        return texts;
    }

    CMainView::Hooks hooks;
    std::vector<std::string> titles;
};

TEST_F(GroupCommandsTest, OpeningAGroupShowsABlankPatientOfIt) {
    answerGroup(4);
    view->OnOpenGroup();
    EXPECT_EQ(titles, std::vector<std::string>{"Open Group"});
    EXPECT_EQ(Program().currentContract, "4");
    EXPECT_TRUE(view->IsNewPatient());
    EXPECT_EQ(view->Title(), "New Patient - North");
    EXPECT_EQ(patients.m_ContractID, 4);
    // A cancelled chooser must leave group 4 current.
    answerGroup(std::nullopt);
    view->OnOpenGroup();
    EXPECT_EQ(Program().currentContract, "4");
}

TEST_F(GroupCommandsTest, ANewGroupNameIsAskedAgainWhenEmptyOrTaken) {
    // One command uses up all three answers: the empty name and the taken one each lead to another
    // question, and the third is accepted. An empty queue afterwards shows that the asking stopped
    // there.
    std::deque<std::optional<std::string>> typed{"", "O'Brien \"Family\"", "Smith's"};
    hooks.askGroupName = [&] {
        auto next = typed.front();
        typed.pop_front();
        return next;
    };
    view->SetHooks(hooks);
    view->OnFileNewcontract();
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(lastMessage(), "That patient group name already exists, please enter a different name.");
    EXPECT_EQ(Program().currentContractName, "Smith's");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Contract Table\" WHERE CompanyName = 'Smith''s'"), "1");
    const auto groups = count("Contract Table");
    // The hook holds typed by reference, so refilling it is enough. A cancel ends the asking and
    // adds no group.
    typed = {std::nullopt};
    view->OnFileNewcontract();
    EXPECT_EQ(count("Contract Table"), groups);
}

TEST_F(GroupCommandsTest, MoveAndCopyNeedALoadedPatient) {
    answerGroup(4);
    view->OnMovePatient();
    EXPECT_EQ(lastMessage(), "Please load a patient first.  You can also move patients from the Patient list dialog box.");
    view->OnCopyPatient();
    EXPECT_EQ(lastMessage(), "Please load a patient first.  You can also copy patients from the Patient list dialog box.");
    // The chooser was never opened: the check for a loaded patient comes before the question for a
    // group.
    EXPECT_TRUE(titles.empty());
}

TEST_F(GroupCommandsTest, MovingThePatientOnScreenTakesItsClaimsAndClearsTheScreen) {
    const long patient = addPatient("Mover");
    addClaim(patient);
    view->LoadPatient(std::to_string(patient), false);
    answerGroup(4);
    view->OnMovePatient();
    EXPECT_EQ(titles, std::vector<std::string>{"Select New Group"});
    // Both started in group 0. Claims carry a group of their own, so a move has to change them
    // along with the patient.
    EXPECT_EQ(groupOf(patient), "4/4");
    EXPECT_TRUE(view->IsNewPatient());
    EXPECT_EQ(lastMessage(), "The patient has been moved to the group selected.");
    EXPECT_EQ(count("Record Lock Table"), 0) << "the lock taken for the move is given up";
}

TEST_F(GroupCommandsTest, AMoveOfAPatientTakenMeanwhileByAnotherWorkstationMovesNothing) {
    const long patient = addPatient("Mover");
    view->LoadPatient(std::to_string(patient), false);
    // The chooser hook is used as the moment in between: the other workstation's lock appears
    // after the command has begun but before a group is returned. The move must therefore look at
    // the locks after the choice, not just before it.
    hooks.chooseGroup = [&](const std::string&) {
        holdElsewhere(patient);   // while the chooser is open
        return std::optional<long>(4);
    };
    view->SetHooks(hooks);
    view->OnMovePatient();
    EXPECT_EQ(groupOf(patient), "0/");
    EXPECT_EQ(lastMessage(), heldElsewhereText());
}

TEST_F(GroupCommandsTest, CopyingThePatientOnScreenLeavesItThereAndCopiesNoClaims) {
    const long patient = addPatient("Source");
    addClaim(patient);
    view->LoadPatient(std::to_string(patient), false);
    answerGroup(5);
    view->OnCopyPatient();
    EXPECT_EQ(lastMessage(), "The patient data has been copied successfully.");
    // Two rows now bear the name, the source still in group 0 and the copy in group 5. The claim
    // count below stays at 1 because claims are not copied.
    EXPECT_EQ(scalar("SELECT group_concat(ContractID) FROM \"Patient Table\" WHERE PatientLastName = 'Source'"), "0,5");
    EXPECT_EQ(count("Claim Form Table"), 1);
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(patients.m_PatientID, patient);
}

TEST_F(GroupCommandsTest, TheChooserMarksEveryGroupNamedAsTheCurrentOne) {
    // Groups 4 and 6 now share a name. The mark goes by the current group's name and not its id,
    // so both rows get it.
    db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (6, 'North'))");
    Program().currentContractName = "North";
    CSelectGroupDlg chooser;
    chooser.Prepare();
    EXPECT_EQ(chooser.windowTitle(), "Group List");
    const auto texts = itemTexts(chooser);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "North (Current Group)"), 2);
    EXPECT_EQ(chooser.List()->currentRow(), 0);
}

TEST_F(GroupCommandsTest, DeletingAGroupAsksTwiceAndThenMustChooseOne) {
    const long patient = addPatient("Gone");
    db.execute("UPDATE \"Patient Table\" SET ContractID = 4 WHERE PatientID = " + std::to_string(patient));
    CSelectGroupDlg chooser;
    chooser.Prepare();
    // Rows are found by the group id kept under Qt::UserRole, since the text may carry a mark and
    // need not be unique.
    auto selectGroup = [&](int group) {
        for (int i = 0; i < chooser.List()->count(); ++i) {
            if (chooser.List()->item(i)->data(Qt::UserRole).toInt() == group) chooser.List()->setCurrentRow(i);
        }
    };
    // Group 0 is refused outright, with a message and no question, so no answer is queued for it.
    selectGroup(0);
    chooser.OnDelete();
    EXPECT_EQ(lastMessage(), "You can not delete the original patient group (ID=0).");
    selectGroup(4);
    // The first round stops at the first question, the second passes it and stops at the next.
    // Either way all three groups remain.
    for (auto answers : {std::vector<qv::MessageAnswer>{qv::MessageAnswer::No},
                         std::vector<qv::MessageAnswer>{qv::MessageAnswer::Yes, qv::MessageAnswer::Cancel}}) {
        for (auto answer : answers) recorder->queueAnswer(answer);
        chooser.OnDelete();
        EXPECT_EQ(count("Contract Table"), 3);
        selectGroup(4);
    }
    // Only two Yes answers in a row delete. Three groups become two, and the group's patient is
    // deleted with it.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    chooser.OnDelete();
    EXPECT_EQ(count("Contract Table"), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Patient Table\" WHERE PatientID = " + std::to_string(patient)), "0");
    EXPECT_FALSE(qv::ui::findControl<QPushButton>(&chooser, 2)->isEnabled());
    // The dialog has to be shown first, or isVisible would be false whatever reject did. After the
    // delete reject no longer closes it, while accept still does.
    chooser.show();
    chooser.reject();
    EXPECT_TRUE(chooser.isVisible()) << "after a delete a group must be chosen";
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST_F(GroupCommandsTest, DeletingAGroupNeedsTheRightToChangePatients) {
    // The fixture switches security off; with it on, the freshly reset user state does not give
    // the right to delete.
    UserSecurity().bSecurityEnabled = true;
    CSelectGroupDlg chooser;
    chooser.Prepare();
    EXPECT_FALSE(qv::ui::findControl(&chooser, CSelectGroupDlg::IDC_DELETE)->isEnabled());
}

TEST_F(GroupCommandsTest, NewInTheChooserAddsANamedGroupOnly) {
    CSelectGroupDlg chooser;
    // Each of the three OnNew calls takes one answer, so an empty name simply ends the attempt
    // here instead of being asked again as in OnFileNewcontract. Only "East" is added, making four
    // groups.
    std::deque<std::optional<std::string>> typed{"", std::nullopt, "East"};
    chooser.SetNameAsker([&] {
        auto next = typed.front();
        typed.pop_front();
        return next;
    });
    chooser.Prepare();
    for (int i = 0; i < 3; ++i) chooser.OnNew();
    const auto texts = itemTexts(chooser);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "East"), 1);
    EXPECT_EQ(count("Contract Table"), 4);
}

TEST_F(GroupCommandsTest, TheNamePromptTakesFiftyCharacters) {
    CNameInputDlg prompt;
    EXPECT_EQ(prompt.windowTitle(), "Enter the New Patient Group Name");
    auto* name = qv::ui::findControl<QLineEdit>(&prompt, CNameInputDlg::IDC_NAME);
    // Sixty characters go in and the field keeps the first fifty.
    name->setText(QString(60, 'x'));
    EXPECT_EQ(prompt.GetName().size(), 50);
}

}  // namespace
