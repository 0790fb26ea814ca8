// Saved claims offscreen: shown by number, deleted and copied from their tab, and worked in
// bulk in the Claim Archives list, which never touches the claim on the claim page.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/MarkClaimPaid.h"
#include "quorvia/mainview/ClaimListDlg.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTableView>

#include <functional>
#include <tuple>

namespace {

using mainviewtest::Other;

class ClaimCommandsTest : public mainviewtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        patient = addPatient("Doe");
        hooks.loadClaim = [this](long id) { loaded.push_back(id); };
        view->SetHooks(hooks);
    }
    void TearDown() override {
        SetZeroClaimDialog(nullptr);
        MainViewTest::TearDown();
    }
    long addClaim(long owner, const char* date, int archived = 0, const char* paid = "Not Paid", int locked = 0) {
        db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "dtmFirstClaimDate", "bArchived", "Paid", "ChargesLocked",
                        "BalanceDue") VALUES (?1, 0, ?2, ?3, ?4, ?5, 250000))")
            .bind(1, static_cast<std::int64_t>(owner))
            .bind(2, date)
            .bind(3, static_cast<std::int64_t>(archived))
            .bind(4, paid)
            .bind(5, static_cast<std::int64_t>(locked))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    QTabBar* tabs() { return qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB); }
    void findTyped(const std::string& text) {
        hooks.askFindText = [text](const std::string&, const std::string&) { return std::optional<std::string>(text); };
        view->SetHooks(hooks);
        view->OnFindClaimByID();
    }

    long patient = 0;
    CMainView::Hooks hooks;
    std::vector<long> loaded;
};

struct MissingClaimCase {
    const char* typed;
};
class FindClaimMissing : public ClaimCommandsTest, public ::testing::WithParamInterface<MissingClaimCase> {};

TEST_P(FindClaimMissing, SaysSoAndChangesNothing) {
    addClaim(patient, "2026-01-02");
    findTyped(GetParam().typed);
    EXPECT_EQ(lastMessage(), std::string("Could not find a claim with ID: '") + GetParam().typed + "'\n\nPlease try again.");
    EXPECT_TRUE(view->IsNewPatient());
    EXPECT_TRUE(loaded.empty());
}

INSTANTIATE_TEST_SUITE_P(Typed, FindClaimMissing,
                         ::testing::Values(MissingClaimCase{"12ab"}, MissingClaimCase{"99999999999999999999"},
                                           MissingClaimCase{"4242"}, MissingClaimCase{"1' OR '1'='1"}));

TEST_F(ClaimCommandsTest, FindingAnArchivedClaimShowsItsTabAndLocksItsPatient) {
    addClaim(patient, "2026-01-02");
    const long archived = addClaim(patient, "2025-06-01", 1);
    findTyped(" " + std::to_string(archived) + " ");
    EXPECT_EQ(view->CurrentPage(), CMainView::PageClaim);
    EXPECT_EQ(view->SelectedClaimID(), archived);
    EXPECT_EQ(tabs()->count(), CMainView::FixedTabs + 2);
    EXPECT_EQ(loaded, std::vector<long>{archived});
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(scalar("SELECT lngPatientFID FROM \"Record Lock Table\""), std::to_string(patient));
}

// Every way off a claim saves it as going to the patient page does: another claim's tab, a
// patient page, New Charges, Find, Find Claim by ID, F6, the Claim Archives, Next and Previous
// Patient, a patient shown from elsewhere, closing. A refused save (its reason told by the page)
// keeps the claim on screen with nothing loaded in its place, and its patient's lock.
struct LeaveClaimCase {
    const char* name;
    std::function<void(CMainView& view, QTabBar& tabs, long otherClaim, long otherPatient)> leave;
};

class LeavingAClaim : public ClaimCommandsTest, public ::testing::WithParamInterface<std::tuple<LeaveClaimCase, bool>> {};

TEST_P(LeavingAClaim, SavesItFirstAndStaysWhenTheSaveIsRefused) {
    const auto& [way, saves] = GetParam();
    const long other = addPatient("Roe");
    const long first = addClaim(patient, "2026-01-02");
    const long second = addClaim(patient, "2026-01-09");
    addClaim(other, "2026-01-05");
    hooks.choosePatient = [other](const std::string&, long, const std::string&, const std::string&) { return other; };
    hooks.askFindText = [second](const std::string&, const std::string&) { return std::optional<std::string>(std::to_string(second)); };
    hooks.claimArchives = [second, this](long) {
        CMainView::ClaimListChoice choice;
        choice.chosen = true;
        choice.claimId = std::to_string(second);
        choice.patientId = patient;
        return choice;
    };
    hooks.askBackupReminder = [](const std::string&) { return 0; };
    int saved = 0;
    hooks.saveClaim = [&saved, saves = saves] {
        ++saved;
        CMainView::ClaimPageSave result;
        result.saved = saves;
        return result;
    };
    view->SetHooks(hooks);
    view->LoadPatient(std::to_string(patient), false);
    for (int tab = CMainView::FixedTabs; tab < tabs()->count(); ++tab) {
        if (tabs()->tabData(tab).toLongLong() == first) tabs()->setCurrentIndex(tab);
    }
    ASSERT_EQ(view->SelectedClaimID(), first);
    ASSERT_EQ(view->CurrentPage(), CMainView::PageClaim);
    ASSERT_EQ(saved, 0) << "a patient page was left";
    loaded.clear();

    way.leave(*view, *tabs(), second, other);
    EXPECT_GE(saved, 1);
    if (saves) return;
    EXPECT_EQ(view->CurrentPage(), CMainView::PageClaim);
    EXPECT_EQ(view->SelectedClaimID(), first);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(patients.m_PatientID, patient);
    EXPECT_EQ(scalar("SELECT lngPatientFID FROM \"Record Lock Table\""), std::to_string(patient));
}

int tabOfClaim(const QTabBar& tabs, long claim) {
    for (int tab = CMainView::FixedTabs; tab < tabs.count(); ++tab) {
        if (tabs.tabData(tab).toLongLong() == claim) return tab;
    }
    return -1;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAClaim,
    ::testing::Combine(
        ::testing::Values(
            LeaveClaimCase{"AnotherClaimsTab", [](CMainView&, QTabBar& tabs, long second, long) { tabs.setCurrentIndex(tabOfClaim(tabs, second)); }},
            LeaveClaimCase{"NewChargesTab", [](CMainView&, QTabBar& tabs, long, long) { tabs.setCurrentIndex(CMainView::NewChargesTab); }},
            LeaveClaimCase{"PatientTab", [](CMainView&, QTabBar& tabs, long, long) { tabs.setCurrentIndex(0); }},
            LeaveClaimCase{"FindPatient", [](CMainView& view, QTabBar&, long, long) { view.OnFindPatient(); }},
            LeaveClaimCase{"FindClaimById", [](CMainView& view, QTabBar&, long, long) { view.OnFindClaimByID(); }},
            LeaveClaimCase{"NewClaimCharges", [](CMainView& view, QTabBar&, long, long) { view.OnNewClaim(); }},
            LeaveClaimCase{"ClaimArchives", [](CMainView& view, QTabBar&, long, long) { view.OnClaimArchives(); }},
            LeaveClaimCase{"NextPatient", [](CMainView& view, QTabBar&, long, long) { view.NextPatientsBlankClaim(); }},
            LeaveClaimCase{"PreviousPatient", [](CMainView& view, QTabBar&, long, long) { view.PreviousPatientsBlankClaim(); }},
            LeaveClaimCase{"PatientShownFromElsewhere",
                           [](CMainView& view, QTabBar&, long, long other) { view.LoadPatient(std::to_string(other), true); }},
            LeaveClaimCase{"ClaimShownFromElsewhere",
                           [](CMainView& view, QTabBar&, long second, long) { view.ShowClaim(std::to_string(second), -1, false); }},
            LeaveClaimCase{"Closing", [](CMainView& view, QTabBar&, long, long) { view.OnClose(); }}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<LeaveClaimCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Saved" : "Refused");
    });

// The save of a new claim shows the tabs again with the new claim's own: the claim whose tab was
// clicked is found again by its number and shown.
TEST_F(ClaimCommandsTest, TheClaimTabClickedIsShownAfterTheNewClaimLeftGotItsTab) {
    const long first = addClaim(patient, "2026-01-02");
    long added = 0;
    hooks.saveClaim = [this, &added] {
        CMainView::ClaimPageSave result;
        result.saved = true;
        added = result.addedClaim = addClaim(patient, "2026-02-01");
        return result;
    };
    view->SetHooks(hooks);
    view->LoadPatient(std::to_string(patient), false);
    tabs()->setCurrentIndex(CMainView::NewChargesTab);
    ASSERT_EQ(view->CurrentPage(), CMainView::PageClaim);
    loaded.clear();
    tabs()->setCurrentIndex(tabOfClaim(*tabs(), first));
    ASSERT_NE(added, 0);
    EXPECT_EQ(tabs()->count(), CMainView::FixedTabs + 2);
    EXPECT_EQ(view->SelectedClaimID(), first);
    EXPECT_EQ(loaded, std::vector<long>{first});
    EXPECT_NE(tabOfClaim(*tabs(), added), -1);
}

// F6 and button 1024 "Enter New Claim Charges": a patient from the list, then a blank claim.
class NewClaimCommand : public ClaimCommandsTest, public ::testing::WithParamInterface<bool> {
protected:
    void start() {
        if (GetParam()) {
            QTest::keyClick(&frame, Qt::Key_F6);
        } else {
            qv::ui::findControl<QPushButton>(view, 1024)->click();
        }
    }
};

TEST_P(NewClaimCommand, ShowsABlankClaimForTheChosenPatient) {
    const long other = addPatient("Roe");
    std::vector<std::string> titles;
    hooks.choosePatient = [&titles, other](const std::string& title, long, const std::string&, const std::string&) {
        titles.push_back(title);
        return other;
    };
    view->SetHooks(hooks);
    ASSERT_TRUE(view->commandAction(CMainView::ID_NEW_CHARGES)->isEnabled());
    start();
    EXPECT_EQ(titles, std::vector<std::string>{"Patient List"});
    EXPECT_EQ(loaded, std::vector<long>{0});
    EXPECT_EQ(tabs()->currentIndex(), CMainView::NewChargesTab);
    EXPECT_EQ(view->CurrentPage(), CMainView::PageClaim);
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(patients.m_PatientID, other);
    EXPECT_EQ(scalar("SELECT lngPatientFID FROM \"Record Lock Table\""), std::to_string(other));

    // A patient another workstation holds is refused with the reason.
    holdElsewhere(patient);
    hooks.choosePatient = [this](const std::string&, long, const std::string&, const std::string&) { return patient; };
    view->SetHooks(hooks);
    start();
    EXPECT_EQ(lastMessage(), heldElsewhereText());
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(patients.m_PatientID, other);
}

INSTANTIATE_TEST_SUITE_P(ByKeyAndButton, NewClaimCommand, ::testing::Bool());

TEST_F(ClaimCommandsTest, AClaimOfAPatientHeldElsewhereIsNotShown) {
    const long claim = addClaim(patient, "2026-01-02");
    holdElsewhere(patient);
    EXPECT_FALSE(view->ShowClaim(std::to_string(claim), patient, false));
    EXPECT_FALSE(view->ShowClaim("", patient, false));
    EXPECT_EQ(view->CurrentPage(), CMainView::PagePatient);
}

TEST_F(ClaimCommandsTest, DeletingTheOnlyClaimTabShowsABlankNewClaim) {
    const long claim = addClaim(patient, "2026-01-02");
    ASSERT_TRUE(view->ShowClaim(std::to_string(claim), patient, false));
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    view->OnDeleteClaim();
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(tabs()->count(), CMainView::FixedTabs);
    EXPECT_EQ(tabs()->currentIndex(), CMainView::NewChargesTab);
    EXPECT_EQ(loaded.back(), 0);
}

TEST_F(ClaimCommandsTest, DeletingAClaimShowsTheTabToItsLeft) {
    const long newer = addClaim(patient, "2026-03-01");
    const long older = addClaim(patient, "2026-01-02");
    ASSERT_TRUE(view->ShowClaim(std::to_string(older), patient, false));
    ASSERT_EQ(tabs()->currentIndex(), CMainView::FixedTabs + 1);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    view->OnDeleteClaim();
    EXPECT_EQ(view->SelectedClaimID(), newer);
    EXPECT_EQ(loaded.back(), newer);
    EXPECT_EQ(claims.m_ClaimID, newer);
}

struct DeleteRefusal {
    const char* paid;
    int locked;
    bool chargesEntry;
    const char* message;
};
class DeleteClaimRefused : public ClaimCommandsTest, public ::testing::WithParamInterface<DeleteRefusal> {};

TEST_P(DeleteClaimRefused, WithSecurityByTheClaimsOwnRow) {
    const long claim = addClaim(patient, "2026-01-02", 0, GetParam().paid, GetParam().locked);
    ASSERT_TRUE(view->ShowClaim(std::to_string(claim), patient, false));
    UserSecurity().bSecurityEnabled = true;
    UserSecurity().bChargesEntry = GetParam().chargesEntry;
    view->OnDeleteClaim();
    EXPECT_EQ(lastMessage(), GetParam().message);
    EXPECT_EQ(count("Claim Form Table"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteClaimRefused,
    ::testing::Values(DeleteRefusal{"Not Paid", 0, false, "You do not have permissions delete this claim."},
                      DeleteRefusal{"Not Paid", 1, true, "You can not delete a claim that is marked permanent."},
                      DeleteRefusal{"Paid", 0, true, "You can not delete a claim that is marked paid."}));

TEST_F(ClaimCommandsTest, WithoutSecurityAPaidClaimCanBeDeleted) {
    const long claim = addClaim(patient, "2026-01-02", 0, "Paid", 1);
    ASSERT_TRUE(view->ShowClaim(std::to_string(claim), patient, false));
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    view->OnDeleteClaim();
    EXPECT_EQ(count("Claim Form Table"), 0);
}

TEST_F(ClaimCommandsTest, CopyingAClaimToTheLoadedPatientAsksForAReload) {
    const long claim = addClaim(patient, "2026-01-02");
    ASSERT_TRUE(view->ShowClaim(std::to_string(claim), patient, false));
    hooks.choosePatient = [this](const std::string&, long, const std::string&, const std::string&) { return patient; };
    view->SetHooks(hooks);
    view->OnCopyClaim();
    EXPECT_EQ(lastMessage(), "You will need to reload the patient to view the new claim tab.");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Claim Form Table\" WHERE PatientID = " + std::to_string(patient)), "2");
    EXPECT_EQ(scalar("SELECT lngPatientFID FROM \"Record Lock Table\""), std::to_string(patient)) << "our lock stays";
    EXPECT_EQ(view->SelectedClaimID(), claim);
}

TEST_F(ClaimCommandsTest, CopyingAClaimToAPatientHeldElsewhereWritesNothing) {
    const long claim = addClaim(patient, "2026-01-02");
    const long held = addPatient("Held");
    holdElsewhere(held);
    ASSERT_TRUE(view->ShowClaim(std::to_string(claim), patient, false));
    hooks.choosePatient = [held](const std::string&, long, const std::string&, const std::string&) { return held; };
    view->SetHooks(hooks);
    view->OnCopyClaim();
    EXPECT_EQ(lastMessage(), heldElsewhereText("The patient you are copying the claim to is currently locked by another user.  "
                                               "Please try again later."));
    EXPECT_EQ(count("Claim Form Table"), 1);
}

TEST_F(ClaimCommandsTest, AChosenArchiveClaimIsShownAndDeletedOnesRebuildTheTabs) {
    const long claim = addClaim(patient, "2026-01-02");
    hooks.claimArchives = [&](long current) {
        EXPECT_EQ(current, 0);
        return CMainView::ClaimListChoice{true, std::to_string(claim), patient, false, false};
    };
    view->SetHooks(hooks);
    view->OnClaimArchives();
    EXPECT_EQ(view->SelectedClaimID(), claim);
    const long other = addClaim(patient, "2026-02-02");
    hooks.claimArchives = [&](long current) {
        EXPECT_EQ(current, claim);
        return CMainView::ClaimListChoice{false, {}, -1, false, true};
    };
    view->SetHooks(hooks);
    view->OnClaimArchives();
    EXPECT_EQ(tabs()->count(), CMainView::FixedTabs + 2) << "claim " << other << " got its tab";
    EXPECT_EQ(view->SelectedClaimID(), claim);
}

// The list itself.

struct FilterCase {
    ClaimListNarrowing narrowing;
    const char* group;
    const char* expected;
};
class ClaimListFilterText : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ClaimListFilterText, JoinsTheTickedConditions) {
    EXPECT_EQ(ClaimListFilter(GetParam().narrowing, GetParam().group).condition, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ClaimListFilterText,
    ::testing::Values(FilterCase{{false, false, false, false, false}, "-1", "[Active] = 1"},
                      FilterCase{{false, false, false, false, false}, "3", "[Active] = 1 AND [ContractID] = ?1"},
                      FilterCase{{false, false, true, true, true}, "-1",
                                 "[Active] = 1 AND [bArchived] = 0 AND [Paid] = 'Not Paid' AND [ChargesLocked] = 0"}));

struct WidthCase {
    const char* stored;
    std::vector<int> expected;
};
class ClaimListWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ClaimListWidths, MissingOrGarbledFieldsGiveZero) {
    EXPECT_EQ(ClaimListColumnWidths(GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, ClaimListWidths,
    ::testing::Values(WidthCase{"90*65*65*65*65*65*85*85*65*65*65*65*65*65*0", {90, 65, 65, 65, 65, 65, 85, 85, 65, 65, 65, 65, 65, 65}},
                      WidthCase{"10*20", {10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      WidthCase{"x*-5*7.5**99999999999", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));

class ClaimListDlgTest : public ClaimCommandsTest {
protected:
    void selectAll(CClaimListDlg& list) { list.List()->selectAll(); }
    std::string column(const char* name) {
        return scalar(std::string("SELECT group_concat(") + name + ", ',') FROM (SELECT * FROM \"Claim Form Table\" ORDER BY ClaimID)");
    }
};

TEST_F(ClaimListDlgTest, BulkChangesPassOverTheClaimOnScreenAndSayItOnce) {
    const long onScreen = addClaim(patient, "2026-01-02");
    addClaim(patient, "2026-01-03");
    addClaim(patient, "2026-01-04");
    CClaimListDlg list;
    list.SetCurrentClaim(onScreen);
    list.Prepare();
    ASSERT_EQ(list.List()->model()->rowCount(), 3);
    EXPECT_EQ(list.ChosenClaimID(), std::to_string(onScreen));
    selectAll(list);
    EXPECT_EQ(qv::ui::findControl<QLabel>(&list, CClaimListDlg::IDC_SELECTED)->text(), "3 Items Selected");
    list.OnPermanentclaim(false);   // Yes to the question
    EXPECT_EQ(column("ChargesLocked"), "0,1,1");
    EXPECT_EQ(lastMessage(), "A claim was not marked as Permanent because it is currently showing on the screen.");
    // The boxes narrowed the list to claims not permanent.
    EXPECT_EQ(list.List()->model()->rowCount(), 1);
}

TEST_F(ClaimListDlgTest, MarkingPaidKeepsAnEarlierPaidDateAndACancelledPayOffAddsNothing) {
    addClaim(patient, "2026-01-02");
    const long earlier = addClaim(patient, "2026-01-03");
    db.execute("UPDATE \"Claim Form Table\" SET dtmPaidDate = '2020-05-05' WHERE ClaimID = " + std::to_string(earlier));
    SetZeroClaimDialog([] { return std::optional<ZeroClaimPayment>(); });
    CClaimListDlg list;
    list.Prepare();
    selectAll(list);
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // mark these 2
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // zero them out: the dialog is cancelled
    list.OnPaidclaim(false);
    EXPECT_EQ(column("Paid"), "Paid,Paid");
    EXPECT_EQ(column("dtmPaidDate IS NOT NULL"), "1,1");
    EXPECT_EQ(scalar("SELECT dtmPaidDate FROM \"Claim Form Table\" WHERE ClaimID = " + std::to_string(earlier)), "2020-05-05");
    EXPECT_EQ(count("Billing Item Payments Table"), 0);
}

TEST_F(ClaimListDlgTest, YesToAllDeletesEveryLaterPaidClaimWithoutAsking) {
    for (const char* date : {"2026-01-02", "2026-01-03", "2026-01-04"}) addClaim(patient, date, 0, "Paid");
    CClaimListDlg list;
    int asked = 0;
    list.SetDeleteQuestion([&](const std::string& text) {
        ++asked;
        EXPECT_EQ(text, "Doe, Ann - " + qv::locale::formatShortDate(*qv::DateValue::fromIso("2026-01-02")) +
                            " is marked permanent and/or paid.\n\nAre you sure you want to delete the claim?");
        return EMB_IDYESTOALL;
    });
    list.Prepare();
    qv::ui::findControl<QCheckBox>(&list, CClaimListDlg::IDC_NOT_PAID)->click();
    ASSERT_EQ(list.List()->model()->rowCount(), 3);
    selectAll(list);
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // delete these 3
    list.OnDeleteclaim();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(list.List()->model()->rowCount(), 0);
    EXPECT_TRUE(list.ClaimsDeleted());
}

TEST_F(ClaimListDlgTest, NoToAllKeepsThemAndTheBoxesAndWidthsAreRemembered) {
    addClaim(patient, "2026-01-02", 0, "Paid");
    WriteProfileString("Defaults", "ClaimArchivesColumnWidth", "garbled");
    CClaimListDlg list;
    list.SetDeleteQuestion([](const std::string&) { return EMB_IDNOTOALL; });
    list.Prepare();
    qv::ui::findControl<QCheckBox>(&list, CClaimListDlg::IDC_NOT_PAID)->click();
    selectAll(list);
    list.OnDeleteclaim();
    EXPECT_EQ(count("Claim Form Table"), 1);
    EXPECT_FALSE(list.ClaimsDeleted());
    list.List()->setColumnWidth(2, 40);
    list.reject();
    EXPECT_EQ(GetProfileInt("User Settings", "Claim List Not Paid Only", 1), 0);
    EXPECT_EQ(GetProfileString("Defaults", "ClaimArchivesColumnWidth", ""), "65*65*40*65*65*65*65*65*65*65*65*65*65*65*");
}

}  // namespace

namespace {

TEST_F(ClaimListDlgTest, AClaimWhosePayOffFailedKeepsItsPaidText) {
    const long claim = addClaim(patient, "2026-01-02");
    db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "Charges", "AmountPaid") VALUES (?1, ?2, 250000, 0))")
        .bind(1, static_cast<std::int64_t>(claim))
        .bind(2, static_cast<std::int64_t>(patient))
        .exec();
    db.execute(R"(CREATE TRIGGER refuse_payments BEFORE INSERT ON "Billing Item Payments Table"
                  BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    SetZeroClaimDialog([] { return std::optional<ZeroClaimPayment>(ZeroClaimPayment{}); });
    CClaimListDlg list;
    list.Prepare();
    list.List()->selectAll();
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // zero it out
    list.OnPaidclaim(false);
    EXPECT_EQ(column("Paid"), "Not Paid");
    EXPECT_EQ(count("Billing Item Payments Table"), 0);
    EXPECT_EQ(lastMessage().rfind("Global::ExecuteQuery::", 0), 0u) << lastMessage();
}

}  // namespace

namespace {

TEST_F(ClaimCommandsTest, ReportsGoesToItsWindowWithThePatientAndClaimAsked) {
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_REPORTS));   // no window installed yet
    std::vector<std::pair<long, long>> opened;
    hooks.reports = [&](long patientId, long claimId) { opened.emplace_back(patientId, claimId); };
    view->SetHooks(hooks);
    const long claim = addClaim(patient, "2026-01-02");
    ASSERT_TRUE(view->ShowClaim(std::to_string(claim), patient, false));
    ASSERT_TRUE(view->IsCommandEnabled(CMainView::ID_REPORTS));
    view->UpdateCommands();
    view->commandAction(CMainView::ID_REPORTS)->trigger();
    view->OnReports(patient, 77, true);
    view->OnReports(patient, -1, true);
    EXPECT_EQ(opened, (std::vector<std::pair<long, long>>{{-1, -1}, {patient, 77}, {patient, claim}}));
}

}  // namespace
