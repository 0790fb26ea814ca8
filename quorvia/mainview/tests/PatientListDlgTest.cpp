// The patient list dialog offscreen: filters, type-ahead, sorting, and bulk commands that pass
// over the patient on screen and patients another workstation holds.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "quorvia/base/Profile.h"
#include "quorvia/mainview/PatientListDlg.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The dialog reads its rows from the fixture's database in Prepare(), so the tests add and alter
// patients first and then call it. Buttons act on the selected rows, and accept() turns the
// selection into the chosen patient. With the names in ascending order, Able, Baker and Carter
// stand at rows 0, 1 and 2, which the tests rely on when selecting by number. The sort outlives a
// dialog, so a test that changes it must put it back.
class PatientListDlgTest : public mainviewtest::MainViewTest {
protected:
    // Column 0 holds the name as displayed, including the "(Inactive)" ending.
    QString nameAt(const CPatientListDlg& dialog, int row) {
        return dialog.List()->model()->index(row, 0).data().toString();
    }
    // Select without Clear adds each row to those before it, so {0, 1, 2} ends with three rows
    // selected; the Rows flag widens each index to its whole row.
    void selectRows(CPatientListDlg& dialog, std::initializer_list<int> rows) {
        dialog.List()->clearSelection();
        for (int row : rows) {
            dialog.List()->selectionModel()->select(dialog.List()->model()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
};

TEST_F(PatientListDlgTest, AFilterMatchingNothingSaysSoAndCancels) {
    addPatient("Able");
    CPatientListDlg dialog;
    // The quote in the prefix is plain text to search for. It matches no insured id, so Prepare()
    // reports false and there is no list to show.
    dialog.SetFilter({PatientListField::InsuredID, "'; DROP"});
    EXPECT_FALSE(dialog.Prepare());
    EXPECT_EQ(lastMessage(), "No patients match that criteria.");
}

TEST_F(PatientListDlgTest, InactivePatientsShowOnlyWhenAskedAndTypingMovesToAName) {
    addPatient("Able");
    addPatient("Baker");
    const long inactive = addPatient("Carter");
    db.execute("UPDATE \"Patient Table\" SET Active = 0 WHERE PatientID = " + std::to_string(inactive));
    CPatientListDlg dialog;
    ASSERT_TRUE(dialog.Prepare());
    // The active-only box starts checked, which hides Carter; the click below clears it and brings
    // the third row in.
    EXPECT_EQ(dialog.List()->model()->rowCount(), 2);
    qv::ui::findControl<QCheckBox>(&dialog, CPatientListDlg::IDC_ACTIVE_ONLY)->click();
    ASSERT_EQ(dialog.List()->model()->rowCount(), 3);
    EXPECT_EQ(nameAt(dialog, 2), "Carter, Ann (Inactive)");
    // The search ignores case, so "ba" lands on Baker at row 1.
    dialog.List()->keyboardSearch(QStringLiteral("ba"));
    EXPECT_EQ(dialog.List()->currentIndex().row(), 1);
    // The first call sorts ascending even though the names already stood that way, and the second
    // reverses them to Carter, Baker, Able.
    dialog.SortByColumn(0);
    dialog.SortByColumn(0);   // the second click turns the direction
    EXPECT_EQ(nameAt(dialog, 0), "Carter, Ann (Inactive)");
    // The list keeps its sort for the rest of the session: leave it by name, ascending.
    dialog.SortByColumn(0);
}

// The list that picks a claim's copy target as every other list: no comma after a name alone.
TEST_F(PatientListDlgTest, ANameWithoutAFirstNameShowsWhole) {
    const long patient = addPatient("Holloway");
    // The first name is NULL here, not an empty text, and the name must still come out without ",
    // " after it.
    db.execute("UPDATE \"Patient Table\" SET PatientFirstName = NULL WHERE PatientID = " + std::to_string(patient));
    CPatientListDlg dialog;
    ASSERT_TRUE(dialog.Prepare());
    EXPECT_EQ(nameAt(dialog, 0), "Holloway");
}

TEST_F(PatientListDlgTest, DeleteSkipsThePatientOnScreenAndOneHeldElsewhere) {
    const long onScreen = addPatient("Able");
    const long held = addPatient("Baker");
    const long free = addPatient("Carter");
    // The lock is entered under the other workstation's name, so the delete has to treat Baker as
    // in use.
    db.prepare("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\", \"lngContractFID\") VALUES (?1, ?2, 0)")
        .bind(1, static_cast<std::int64_t>(held))
        .bind(2, mainviewtest::Other)
        .exec();
    CPatientListDlg dialog;
    dialog.SetCurrentPatient(onScreen);
    ASSERT_TRUE(dialog.Prepare());
    selectRows(dialog, {0, 1, 2});
    // The click runs the whole delete before it returns, so the answer to its question must be
    // queued beforehand.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    qv::ui::findControl<QPushButton>(&dialog, CPatientListDlg::IDC_DELETE)->click();
    // With ids 1, 2 and 3 the result is "1,2": only Carter, neither on screen nor locked, is gone.
    EXPECT_EQ(scalar("SELECT group_concat(PatientID) FROM \"Patient Table\" WHERE PatientID IN (" + std::to_string(onScreen) +
                     "," + std::to_string(held) + "," + std::to_string(free) + ")"),
              std::to_string(onScreen) + "," + std::to_string(held));
    const auto messages = shownMessages();
    // The two notices are counted from the end, so messages recorded before them do not matter.
    // The size check keeps the unsigned size() - 2 from wrapping round when there are fewer than
    // two.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2].text, "A patient was not deleted because they are currently showing on the screen.");
    EXPECT_EQ(messages.back().text, "One or more patients were skipped because another workstation is using them.");
    // The lock taken for the delete is given back.
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Record Lock Table\" WHERE lngPatientFID = " + std::to_string(free)), "0");
}

TEST_F(PatientListDlgTest, MoveUsesTheChosenGroupAndOkChoosesTheFirstSelectedRow) {
    addPatient("Able");
    const long mover = addPatient("Baker");
    CPatientListDlg dialog;
    // The chooser stands in for asking the user and always answers group 6.
    dialog.SetGroupChooser([] { return std::optional<long>(6); });
    ASSERT_TRUE(dialog.Prepare());
    selectRows(dialog, {1});
    qv::ui::findControl<QPushButton>(&dialog, CPatientListDlg::IDC_MOVE)->click();
    EXPECT_EQ(scalar("SELECT ContractID FROM \"Patient Table\" WHERE PatientID = " + std::to_string(mover)), "6");
    // Baker now belongs to group 6 and drops out of the list at once, leaving Able at row 0.
    EXPECT_EQ(dialog.List()->model()->rowCount(), 1);
    dialog.List()->clearSelection();
    dialog.accept();
    // The result is still the 0 a dialog starts with, so accept() returned without closing it.
    EXPECT_EQ(dialog.result(), 0) << "OK without a selected row leaves the dialog open";
    selectRows(dialog, {0});
    dialog.accept();
    // Able's id was not kept, so the chosen id is turned back into a name to compare.
    EXPECT_EQ(scalar("SELECT PatientLastName FROM \"Patient Table\" WHERE PatientID = " + std::to_string(dialog.ChosenPatient())), "Able");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PatientListDlgTest, FindByInsuredIdListsMatchesAndLoadsTheChosenOne) {
    const long wanted = addPatient("O'Hara");
    // The stored id really contains a percent sign, and the typed "12%" must reach the list
    // unchanged, as a plain prefix.
    db.execute("UPDATE \"Patient Table\" SET InsuredIDNo = '12%A' WHERE PatientID = " + std::to_string(wanted));
    addPatient("Other");
    CMainView::Hooks hooks;
    std::string listedColumn;
    std::string listedPrefix;
    hooks.askFindText = [](const std::string&, const std::string&) { return std::optional<std::string>("12%"); };
    // This hook replaces the list dialog: it notes the column and prefix passed to it and returns
    // the patient, which the view must then load.
    hooks.choosePatient = [&](const std::string&, long, const std::string& column, const std::string& prefix) {
        listedColumn = column;
        listedPrefix = prefix;
        return wanted;
    };
    view->SetHooks(hooks);
    view->commandAction(CMainView::ID_FIND_BY_INSURED_ID)->trigger();
    EXPECT_EQ(listedColumn, "InsuredIDNo");
    EXPECT_EQ(listedPrefix, "12%");
    EXPECT_EQ(patients.m_PatientID, wanted);
}

}  // namespace

namespace {

// The selection dialog shares the list's control ids, but the five commands that change patients
// must be absent from it.
TEST_F(PatientListDlgTest, ThePatientSelectListPicksOnePatientAndChangesNone) {
    addPatient("Able");
    const long inactive = addPatient("Baker");
    db.execute("UPDATE \"Patient Table\" SET Active = 0, InsuredIDNo = 'B-22' WHERE PatientID = " + std::to_string(inactive));
    CPatientSelectDlg dialog;
    EXPECT_EQ(qv::ui::controlId(&dialog), CPatientSelectDlg::IDD);
    for (int id : {CPatientListDlg::IDC_DELETE, CPatientListDlg::IDC_MAKE_INACTIVE, CPatientListDlg::IDC_MAKE_ACTIVE,
                   CPatientListDlg::IDC_MOVE, CPatientListDlg::IDC_COPY}) {
        EXPECT_EQ(qv::ui::findControl(&dialog, id), nullptr) << id;
    }
    ASSERT_TRUE(dialog.Prepare());
    EXPECT_EQ(dialog.windowTitle(), "Patient List");
    EXPECT_EQ(dialog.List()->selectionMode(), QAbstractItemView::SingleSelection);
    // Baker is inactive and has no row until this click; afterwards it stands at row 1, below
    // Able.
    qv::ui::findControl<QCheckBox>(&dialog, CPatientListDlg::IDC_ACTIVE_ONLY)->click();
    // The selection is emptied first so that accept() has no row to choose, whatever the list had
    // selected by itself.
    dialog.List()->clearSelection();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "OK without a row does nothing";
    selectRows(dialog, {1});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenPatient(), inactive);
    EXPECT_EQ(dialog.ChosenName(), "Baker, Ann (Inactive)");
    EXPECT_EQ(dialog.ChosenInsuredId(), "B-22");
    EXPECT_EQ(GetProfileString("Defaults", "LastPatientGroup"), "0");
}

}  // namespace
