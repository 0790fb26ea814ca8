// The payer page with its sub-pages and the patient page's auto-fill, duplicate-name and Esc
// behaviour, driven by control ids through the main view.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/uitesting/WindowAudit.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/db/AutoFillLists.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/PatientInfoPropPage.h"
#include "quorvia/mainview/PatientPayerPropPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Drives the patient page and the payer page by control id and checks both what the controls show
// and what ends up in the patient's row. A typical test inserts rows, loads the patient, switches
// tabs, types or clicks, and switches tabs again, because leaving a page is what writes its edits.
// Questions are answered by the recorder, so an answer has to be queued before the action that
// asks. Tests of typing that reacts on leaving a field move the focus to another field to set it
// off.
class PatientPagesTest : public mainviewtest::MainViewTest {
protected:
    // Returns the new row's id, which is the value the patient's payer key columns hold. The
    // address is the same for each payer, so tests can expect the line "Austin TX  78701".
    long addPayer(const std::string& id, const std::string& name) {
        db.prepare("INSERT INTO \"Payer Table\" (\"PayerID\", \"PayerName\", \"PayerAddr1\", \"PayerCity\", \"PayerState\", "
                   "\"PayerZip\") VALUES (?1, ?2, '1 Main St', 'Austin', 'TX', '78701')")
            .bind(1, id)
            .bind(2, name)
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // Tab 2 is the payer page and tab 0 the patient page. Tests use these switches to save as well
    // as to navigate, so a column is read only after the page that was edited has been left.
    void showPayers() { qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB)->setCurrentIndex(2); }
    void showPatient() { qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB)->setCurrentIndex(0); }
    CPatientPayerPropPage* payersPage() { return view->PayersPage(); }
    template <class T = QLineEdit>
    T* onPayers(int id) { return qv::ui::findControl<T>(payersPage(), id); }
    // SQL NULL comes back as the word NULL, which keeps it apart from a stored 0 or an empty
    // string. The name is spliced into the statement as a quoted identifier, so pass a plain
    // column name.
    std::string column(long patient, const std::string& name) {
        return scalar("SELECT coalesce(CAST(\"" + name + "\" AS TEXT), 'NULL') FROM \"Patient Table\" WHERE PatientID = " +
                      std::to_string(patient));
    }
};

TEST_F(PatientPagesTest, AChosenPayerIsShownAndItsKeySaved) {
    const long payer = addPayer("87726", "O'Neil Health");
    const long patient = addPatient("Brown");
    CMainView::Hooks hooks;
    // Takes the place of the payer selection and answers with the key at once, so the click below
    // completes without a dialog.
    hooks.selectPayer = [payer] { return std::optional<long>(payer); };
    view->SetHooks(hooks);
    view->LoadPatient(std::to_string(patient), false);
    showPayers();
    ASSERT_EQ(view->CurrentPage(), CMainView::PagePayers);
    onPayers<QPushButton>(CPatientPayerPropPage::IDC_SELECT_PRIMARY)->click();
    EXPECT_EQ(onPayers<QLabel>(1272)->text(), "(87726) O'Neil Health");
    EXPECT_EQ(onPayers<QLabel>(1275)->text(), "Austin TX  78701");
    showPatient();
    EXPECT_EQ(column(patient, "PrimaryPayerFKey"), std::to_string(payer));
}

TEST_F(PatientPagesTest, AMissingPayerIsResetToNullWhileClearStoresZero) {
    const long patient = addPatient("Brown");
    // Neither key has a row in the payer table, so showing the page reports twice, once for each
    // payer.
    db.execute("UPDATE \"Patient Table\" SET PrimaryPayerFKey = 999, SecondaryPayerFKey = 998 WHERE PatientID = " +
            std::to_string(patient));
    view->LoadPatient(std::to_string(patient), false);
    showPayers();
    const auto messages = shownMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Could not find the primary payer information.  The payer may have been deleted from the "
                                "payer library.\n\nThe payer information for this patient will be reset.");
    EXPECT_TRUE(onPayers<QLabel>(1272)->text().isEmpty());
    // The reset alone marks the page as modified; without that, leaving the page would not write
    // the NULL.
    EXPECT_TRUE(payersPage()->IsModified());
    // Both keys were already reset when the page was shown. Clearing the secondary one now stores
    // 0, while the untouched primary one stays NULL, so the two ways of having no payer remain
    // distinct in the row.
    onPayers<QPushButton>(CPatientPayerPropPage::IDC_CLEAR_SECONDARY)->click();
    showPatient();
    EXPECT_EQ(column(patient, "PrimaryPayerFKey"), "NULL");
    EXPECT_EQ(column(patient, "SecondaryPayerFKey"), "0");
}

TEST_F(PatientPagesTest, FieldsOfThePageAndItsSubPagesAreSavedAndCut) {
    const long patient = addPatient("Brown");
    view->LoadPatient(std::to_string(patient), false);
    showPayers();
    auto* filing = onPayers<CMultiColumnComboBox>(1864);
    // The code is in the first column of the list and its words in the second; the words begin
    // with a blank that belongs to the text.
    ASSERT_EQ(filing->findText(QStringLiteral("WC")), 13);
    EXPECT_EQ(filing->ColumnText(13, 1), QString::fromUtf8(" Workers\u2019 Compensation Health Claim"));
    // Seven letters are typed but five are kept: ABCDEFG is saved as ABCDE.
    QTest::keyClicks(filing->lineEdit(), "ABCDEFG");
    QTest::keyClicks(onPayers(1914), "M-1");
    // The member id must not raise this flag but the SSN must, so the flag is checked between the
    // two entries; checking only at the end could not tell which one raised it.
    EXPECT_FALSE(payersPage()->IsDocumentLinkDataChanged());
    QTest::keyClicks(onPayers(1692), "123-45-6789");
    EXPECT_TRUE(payersPage()->IsDocumentLinkDataChanged());
    // The amount is stored as a whole number of ten-thousandths, without the sign and the comma:
    // 1234.50 * 10000 = 12345000.
    QTest::keyClicks(onPayers(1798), "$1,234.50");
    // The Notes sub-page's text goes into the row when the ID Numbers sub-page is shown.
    QTest::keyClicks(qv::ui::findControl<QLineEdit>(payersPage(), 1802), "Pay by the 1st");
    onPayers<QTabBar>(CPatientPayerPropPage::IDC_SUBPAGE_TABS)->setCurrentIndex(1);
    EXPECT_EQ(payersPage()->CurrentSubPage(), 205);
    // Nineteen digits are typed and the first fifteen are saved, 123456789012345.
    QTest::keyClicks(qv::ui::findControl<QLineEdit>(payersPage(), 1396), "1234567890123456789");
    showPatient();
    EXPECT_EQ(column(patient, "PriClaimFilingInd"), "ABCDE");
    EXPECT_EQ(column(patient, "PatientMemberID"), "M-1");
    EXPECT_EQ(column(patient, "SubscriberSSN"), "123-45-6789");
    EXPECT_EQ(column(patient, "CoPayAmount"), "12345000");
    EXPECT_EQ(column(patient, "StatementMessage"), "Pay by the 1st");
    EXPECT_EQ(column(patient, "CLIANumber"), "123456789012345");
    // The secondary indicator was not touched, so it stays NULL rather than becoming an empty
    // string.
    EXPECT_EQ(column(patient, "SecClaimFilingInd"), "NULL");
}

// A claim filing indicator typed as a clerk types it reads with its words once the caret leaves the
// box; the patient keeps the bare code. A code the list lacks shows and is kept as typed.
TEST_F(PatientPagesTest, ATypedClaimFilingCodeShowsItsWordsClosedAndTheBareCodeIsSaved) {
    const long patient = addPatient("Brown");
    view->LoadPatient(std::to_string(patient), false);
    showPayers();
    QWidget* window = view->window();
    QApplication::setActiveWindow(window);
    // Keyboard focus exists only in an active window. Without this wait focusWidget() could return
    // null and the boxes would not get the focus changes that switch their text.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* primary = onPayers<CMultiColumnComboBox>(1864);
    auto* secondary = onPayers<CMultiColumnComboBox>(1863);
    primary->lineEdit()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "MB");
    EXPECT_EQ(primary->DrawnClosedText(), "MB") << "while the caret is in it, the code reads as typed";
    // Tab moves the focus the way a clerk would; losing it is what turns the bare MB into "MB -
    // Medicare Part B".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(primary->lineEdit()->hasFocus());
    EXPECT_EQ(primary->DrawnClosedText(), "MB - Medicare Part B");
    secondary->lineEdit()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "XY");
    // Giving the first box the focus takes it from the second, so XY is judged in its closed
    // state. With no entry in the list there are no words to add.
    primary->lineEdit()->setFocus();
    EXPECT_EQ(secondary->DrawnClosedText(), "XY");
    EXPECT_EQ(qv::ui::codesWithoutWords(window), QStringList{});
    showPatient();
    EXPECT_EQ(column(patient, "PriClaimFilingInd"), "MB");
    EXPECT_EQ(column(patient, "SecClaimFilingInd"), "XY");
}

TEST_F(PatientPagesTest, TheLockBoxMakesThePageAndSubPagesReadOnlyButStaysUsable) {
    const long patient = addPatient("Brown");
    view->LoadPatient(std::to_string(patient), false);
    showPayers();
    auto* lock = onPayers<QCheckBox>(CPatientPayerPropPage::IDC_LOCK);
    // Text fields turn read-only while check boxes and buttons are disabled. The lock box itself
    // is the exception, since otherwise a locked record could not be unlocked from the page.
    lock->click();
    EXPECT_TRUE(onPayers(1914)->isReadOnly());
    EXPECT_TRUE(qv::ui::findControl<QLineEdit>(payersPage(), 1802)->isReadOnly());
    EXPECT_FALSE(qv::ui::findControl<QCheckBox>(payersPage(), 1235)->isEnabled());
    EXPECT_FALSE(onPayers<QPushButton>(CPatientPayerPropPage::IDC_CLEAR_PRIMARY)->isEnabled());
    EXPECT_TRUE(lock->isEnabled());
    showPatient();
    EXPECT_EQ(column(patient, "bLockRecord"), "1");
    // The patient page of a locked patient is read-only too.
    EXPECT_TRUE(edit(1003)->isReadOnly());
    showPayers();
    // A second click releases the lock, and the fields accept typing again at once, before any
    // page switch.
    lock->click();
    EXPECT_FALSE(onPayers(1914)->isReadOnly());
}

TEST_F(PatientPagesTest, EscOnASubPageBringsBackTheStoredText) {
    const long patient = addPatient("Brown");
    db.execute("UPDATE \"Patient Table\" SET StatementMessage = 'Stored' WHERE PatientID = " + std::to_string(patient));
    view->LoadPatient(std::to_string(patient), false);
    showPayers();
    auto* message = qv::ui::findControl<QLineEdit>(payersPage(), 1802);
    message->setFocus();
    // The keys are added after the stored text, which gives "Storedtyped".
    QTest::keyClicks(message, "typed");
    EXPECT_TRUE(payersPage()->IsModified());
    // Asked first: a plain Enter keeps the typing, Yes drops it.
    QTest::keyClick(message, Qt::Key_Escape);
    EXPECT_EQ(message->text(), "Storedtyped");
    // Queued only for the second Esc. The first one found no queued answer and was taken as the
    // default button, No, so the text stayed.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    QTest::keyClick(message, Qt::Key_Escape);
    EXPECT_EQ(message->text(), "Stored");
    EXPECT_FALSE(payersPage()->IsModified());
    ASSERT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(shownMessages()[1].text, "Discard the changes to this patient?");
    EXPECT_EQ(shownMessages()[1].defaultButton, 1) << "Enter answers No";
}

TEST_F(PatientPagesTest, TheMiscPageListsTheGroupsLibrariesAndStoresAnEmptyNameAsNull) {
    // Two of the codes share the library Office under contract 0, and Therapy belongs to contract
    // 7. The list therefore shows one name: duplicates are merged and the other group's library is
    // left out.
    db.execute("INSERT INTO \"Procedure Code Library\" (ProcCode, ProcProductCode, ProcContractID, ProcLibraryName) VALUES "
            "('99213', 'A', 0, 'Office'), ('99214', 'B', 0, 'Office'), ('97110', 'C', 7, 'Therapy')");
    // Writing the profile does not change the options already in memory; they have to be loaded
    // again before the page reads them.
    WriteProfileInt("Defaults", "UseSameCodesAllGroups", 0);
    DataEntryOptions::LoadFromProfile();
    const long patient = addPatient("Brown");
    db.execute("UPDATE \"Patient Table\" SET CodeLibraryName = 'Office' WHERE PatientID = " + std::to_string(patient));
    view->LoadPatient(std::to_string(patient), false);
    // Has to follow the inserts above, so that the list is filled from the rows this test added.
    payersPage()->MiscPage()->LoadLibraryNames();
    showPayers();
    auto* names = qv::ui::findControl<QComboBox>(payersPage()->MiscPage(), COtherMisc::IDC_LIBRARY_NAME);
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->itemText(0), "Office");
    EXPECT_EQ(names->currentText(), "Office");
    onPayers<QTabBar>(CPatientPayerPropPage::IDC_SUBPAGE_TABS)->setCurrentIndex(3);
    names->lineEdit()->clear();
    QTest::keyClicks(qv::ui::findControl<QLineEdit>(payersPage()->MiscPage(), 1510), "A");
    showPatient();
    EXPECT_EQ(column(patient, "CodeLibraryName"), "NULL");
    EXPECT_EQ(column(patient, "QBClass"), "A");
}

TEST_F(PatientPagesTest, AKnownCityFillsOnlyEmptyStateAndZipAndANewCityIsLearned) {
    SaveAutoFillEntry("City, State, Zip", "AUSTIN");   // adds the city; the second call fills its parts
    SaveAutoFillEntry("City, State, Zip", "AUSTIN\tTX\t78701");
    // The page works from its loaded lists, so the entries saved just above must be read in before
    // a city is typed.
    view->PatientPage()->LoadAutoFillLists();
    // The state is filled beforehand with a value that differs from the city's own TX. It must
    // survive, while the empty zip takes 78701 from the same entry.
    edit(1030)->setText("OK");
    edit(1031)->setFocus();
    // Typed in lower case to show that the match with AUSTIN ignores case. The fill happens when
    // the focus leaves the city on the next line.
    QTest::keyClicks(edit(1031), "austin");
    edit(1003)->setFocus();
    EXPECT_EQ(edit(1030)->text(), "OK");
    EXPECT_EQ(edit(1022)->text(), "78701");
    // A city not listed is added in upper case; leaving its state stores the state with it.
    edit(1025)->setFocus();
    QTest::keyClicks(edit(1025), "Round Rock");
    edit(1034)->setFocus();
    QTest::keyClicks(edit(1034), "tx");
    edit(1003)->setFocus();
    std::vector<std::string> cities;
    LoadListFromDB("City, State, Zip", cities);
    // The parts of an entry are separated by tabs. No zip was typed, so the entry ends after the
    // state.
    EXPECT_NE(std::find(cities.begin(), cities.end(), "ROUND ROCK\tTX"), cities.end());
}

TEST_F(PatientPagesTest, ANewPatientNamedLikeAnExistingOneIsOfferedThatRecord) {
    WriteProfileInt("Defaults", "CheckForDupPatients", 1);
    DataEntryOptions::LoadFromProfile();
    // The double quote in the name must get through the lookup and appear unchanged in the
    // question.
    const long existing = addPatient("O\"Brien", "Ann");
    edit(1003)->setFocus();
    QTest::keyClicks(edit(1003), "O\"Brien");
    edit(1010)->setFocus();
    QTest::keyClicks(edit(1010), "Ann");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    // Leaving the first name starts the check, when both names are in place. The answer is queued
    // before this line because the question is asked during the focus change.
    edit(1003)->setFocus();
    EXPECT_EQ(lastMessage(), "\"O\"Brien, Ann\" already exists, do you want to load the existing record?");
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(patients.m_PatientID, existing);
    // The shown patient is not new: leaving the first name again asks nothing.
    const auto asked = shownMessages().size();
    edit(1010)->setFocus();
    edit(1003)->setFocus();
    EXPECT_EQ(shownMessages().size(), asked);
}

TEST_F(PatientPagesTest, ClickingTheCheckedSexAgainClearsIt) {
    const long patient = addPatient("Brown");
    view->LoadPatient(std::to_string(patient), false);
    auto* male = qv::ui::findControl<QRadioButton>(view->PatientPage(), 9011);
    male->click();
    // A radio button normally stays checked when clicked again, so the clearing is the page's own
    // doing. With nothing checked the sex is saved as 0.
    male->click();
    EXPECT_FALSE(male->isChecked());
    showPayers();
    EXPECT_EQ(column(patient, "PatientSex"), "0");
}

TEST_F(PatientPagesTest, CopyAsksBeforeOverwritingTheInsuredAddress) {
    QTest::keyClicks(edit(1003), "Brown");
    QTest::keyClicks(edit(1015), "2 Elm");
    // The question depends on the insured address already holding text. After No it keeps "9 Oak";
    // after Yes it becomes "2 Elm".
    edit(1023)->setText("9 Oak");
    recorder->queueAnswer(qv::MessageAnswer::No);
    qv::ui::findControl<QPushButton>(view->PatientPage(), 1459)->click();
    EXPECT_EQ(edit(1023)->text(), "9 Oak");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    qv::ui::findControl<QPushButton>(view->PatientPage(), 1459)->click();
    EXPECT_EQ(edit(1023)->text(), "2 Elm");
    // With only a last name typed, the insured's name has no comma after it.
    EXPECT_EQ(edit(1024)->text(), "Brown");
}

// The insured's name as its caption asks for it, "Last, First MI", whatever parts there are.
TEST_F(PatientPagesTest, CopyWritesTheInsuredsNameLastCommaFirstAndInitial) {
    struct Case {
        const char* last;
        const char* first;
        const char* initial;
        const char* insured;
    };
    // The comma appears only between a last and a first name. An empty last name with Jane and Q
    // gives "Jane Q", with no comma in front, and a missing initial leaves no blank at the end.
    for (const Case& c : {Case{"Doe", "Jane", "Q", "Doe, Jane Q"}, Case{"Doe", "Jane", "", "Doe, Jane"},
                          Case{"Doe", "", "", "Doe"}, Case{"", "Jane", "Q", "Jane Q"}}) {
        edit(1003)->setText(QString::fromUtf8(c.last));
        edit(1010)->setText(QString::fromUtf8(c.first));
        edit(1012)->setText(QString::fromUtf8(c.initial));
        // An empty insured address lets the copy run without asking; no answer is queued in this
        // loop.
        edit(1023)->clear();
        qv::ui::findControl<QPushButton>(view->PatientPage(), 1459)->click();
        EXPECT_EQ(edit(1024)->text().toStdString(), c.insured);
    }
}

TEST_F(PatientPagesTest, EscOnThePatientPageDropsTheTyping) {
    const long patient = addPatient("Brown");
    view->LoadPatient(std::to_string(patient), false);
    edit(1003)->setFocus();
    QTest::keyClicks(edit(1003), "X");
    QTest::keyClick(edit(1003), Qt::Key_Escape);
    EXPECT_EQ(edit(1003)->text(), "BrownX") << "a plain Enter keeps the typing";
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    QTest::keyClick(edit(1003), Qt::Key_Escape);
    EXPECT_EQ(edit(1003)->text(), "Brown");
    EXPECT_FALSE(view->PatientPage()->IsModified());
    // One question for each Esc, including the one that was declined.
    EXPECT_EQ(shownMessages().size(), 2u);
}

// A lone "&" marks the next character as the button's mnemonic; before a blank it shows as an
// underscore ("Print Form _Data").
TEST_F(PatientPagesTest, NoButtonOfThePatientPagesPutsItsMnemonicOnABlank) {
    // True when a mnemonic mark has no character to underline: "Form & Data" and a caption ending
    // in "&" both count, while "&Notes" does not.
    auto blankMnemonic = [](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            // A doubled "&" is a literal ampersand. Both are skipped together, or the second would
            // be taken for a mark of its own: in "A && B" it stands before a blank.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            if (i + 1 == text.size() || text[i + 1].isSpace()) return true;
        }
        return false;
    };
    // Guards against an empty pass: if the search found no buttons, the loop would check nothing
    // and still succeed.
    int checkedCaptions = 0;
    // The casts give the list one element type. findChildren searches recursively, so buttons
    // nested inside the pages are covered too.
    for (QWidget* page : {static_cast<QWidget*>(view->PatientPage()), static_cast<QWidget*>(payersPage())}) {
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(blankMnemonic(button->text())) << button->text().toStdString();
            ++checkedCaptions;
        }
    }
    EXPECT_GT(checkedCaptions, 10);
}

}  // namespace
