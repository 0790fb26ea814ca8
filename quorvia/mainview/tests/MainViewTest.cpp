// The main screen offscreen, driven by control ids on a prepared billing database: the blank new
// patient, saving on a switch, the lock, and the commands' availability.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/QtMessageService.h"
#include "quorvia/admin/ProgramSetup.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/LibraryFieldEdit.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/mainview/PatientInfoPropPage.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace {

using mainviewtest::MainViewTest;
using mainviewtest::Other;

TEST_F(MainViewTest, AnUntouchedNewPatientIsDroppedOnASwitch) {
    EXPECT_TRUE(view->IsNewPatient());
    EXPECT_EQ(view->Title(), "New Patient");
    const long other = addPatient("O'Hara");
    const auto before = patientCount();
    view->LoadPatient(std::to_string(other), false);
    EXPECT_EQ(patientCount(), before);
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(edit(1003)->text(), "O'Hara");
    EXPECT_EQ(view->Title(), "O'Hara, Ann");
    EXPECT_EQ(patients.GetEditMode(), EditMode::InProgress);
}

// The title bar names the patient as every list does; a missing part leaves no comma or dash behind.
struct TitleCase {
    const char* last;    // nullptr: not entered
    const char* first;
    const char* middle;
    const char* title;
};
class PatientTitle : public MainViewTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PatientTitle, NamesThePatientByItsNameParts) {
    const auto part = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"PatientMI\", \"ContractID\", "
               "\"Active\") VALUES (?1, ?2, ?3, 0, 1)")
        .bind(1, part(GetParam().last))
        .bind(2, part(GetParam().first))
        .bind(3, part(GetParam().middle))
        .exec();
    Program().currentContractName = "North";
    view->LoadPatient(std::to_string(db.lastInsertId()), false);
    EXPECT_EQ(view->Title().toStdString(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, PatientTitle,
                         ::testing::Values(TitleCase{"Holloway", "Ann", "J", "Holloway, Ann J - North"},
                                           TitleCase{"Holloway", nullptr, nullptr, "Holloway - North"},
                                           TitleCase{"Holloway", nullptr, "J", "Holloway, J - North"},
                                           TitleCase{nullptr, "Ann", nullptr, "Ann - North"},
                                           TitleCase{nullptr, nullptr, nullptr, "Patient - North"}));

TEST_F(MainViewTest, ATypedNewPatientIsSavedOnASwitchWithItsRadioChoices) {
    const long other = addPatient("Zed");
    QTest::keyClicks(edit(1003), "Brown");
    QTest::keyClicks(edit(1010), "Bea");
    qv::ui::findControl<QRadioButton>(view, 9012)->click();   // PatientSex "F"
    qv::ui::findControl<QRadioButton>(view, 1077)->click();   // Auto Accident "Yes"
    ASSERT_TRUE(view->PatientPage()->IsModified());
    view->LoadPatient(std::to_string(other), false);
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Patient Table\" WHERE PatientLastName = 'Brown' AND PatientFirstName = 'Bea' "
                     "AND PatientSex = 2 AND RelatedTo = 2 AND Active = 1 AND length(ChangeDate) = 8"),
              "1");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(MainViewTest, NoLastNameAnsweredNoDropsTheTypingAndStillSwitches) {
    const long other = addPatient("Zed");
    QTest::keyClicks(edit(1010), "OnlyFirst");
    const auto before = patientCount();
    view->LoadPatient(std::to_string(other), false);   // the recorder answers the question with its default, Yes
    EXPECT_EQ(patientCount(), before + 1);
    EXPECT_EQ(shownMessages().front().text,
              "This patient has no last name entered!  Do you still want to save your changes?");
}

TEST_F(MainViewTest, AnInvalidDateKeepsThePatientOnScreen) {
    const long other = addPatient("Zed");
    QTest::keyClicks(edit(1003), "Brown");
    edit(1060)->setText("13/45/2001");
    view->LoadPatient(std::to_string(other), true);
    ASSERT_FALSE(shownMessages().empty());
    EXPECT_EQ(shownMessages().back().text, "Please enter a valid date.");
}

// A birth date is a day no later than today, on each of the page's three: one with a time or in
// the future is refused by name, the focus goes to it, and the patient stays on screen as typed.
struct BirthDateCase {
    int field;
    std::string typed;
    std::string refusal;   // empty: saved as the day alone
};
class BirthDate : public MainViewTest, public ::testing::WithParamInterface<BirthDateCase> {};

const std::string Tomorrow = qv::locale::formatShortDate(qv::DateValue::today().addDays(1));

TEST_P(BirthDate, IsADayNoLaterThanToday) {
    const long other = addPatient("Zed");
    QTest::keyClicks(edit(1003), "Brown");
    edit(GetParam().field)->setText(QString::fromStdString(GetParam().typed));
    view->LoadPatient(std::to_string(other), false);
    const std::string stored = "SELECT count(*) FROM \"Patient Table\" WHERE \"PatientLastName\" = 'Brown'";
    if (GetParam().refusal.empty()) {
        EXPECT_TRUE(shownMessages().empty()) << lastMessage();
        EXPECT_EQ(scalar("SELECT coalesce(\"PatientBirthDate\", '') || '/' || coalesce(\"InsuredDOB\", '') || '/' || "
                         "coalesce(\"OtherDOB\", '') FROM \"Patient Table\" WHERE \"PatientLastName\" = 'Brown'"),
                  GetParam().field == 1060 ? "1970-01-01//" : GetParam().field == 1027 ? "/1970-01-01/" : "//1970-01-01");
        return;
    }
    EXPECT_EQ(lastMessage(), GetParam().refusal);
    EXPECT_EQ(scalar(stored), "0");
    EXPECT_TRUE(view->IsNewPatient());
    EXPECT_EQ(QApplication::focusWidget(), edit(GetParam().field));
    EXPECT_EQ(edit(1003)->text(), "Brown");
    EXPECT_EQ(edit(GetParam().field)->text().toStdString(), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BirthDate,
    ::testing::Values(
        BirthDateCase{1060, "01/01/1970 10:00",
                      "The patient's birth date is a date alone.  Please type it without a time, as MM/DD/YYYY."},
        BirthDateCase{1019, "1/1/1970 00:00",
                      "The other insured's birth date is a date alone.  Please type it without a time, as MM/DD/YYYY."},
        BirthDateCase{1060, Tomorrow, "The patient's birth date " + Tomorrow + " is in the future.  Please enter the date of birth."},
        BirthDateCase{1027, Tomorrow, "The insured's birth date " + Tomorrow + " is in the future.  Please enter the date of birth."},
        BirthDateCase{1060, "01011970", ""}, BirthDateCase{1027, "1/1/1970", ""}, BirthDateCase{1019, "1970-01-01", ""}));

// Typed by keys with the program's real message boxes: a future birth date warns once (OK only)
// when the field is left, and the tab change then refuses it in one box that names whose birth
// date it is; the refusal box taking the focus from the field is no second leave and no second
// warning. A date with a time is refused in the same words, naming whose it is, at the leave
// and at the tab change.
struct TypedBirthDateCase {
    const char* name;
    int field;
    std::string typed;
    bool leftByTab;                          // Tab before the other tab is clicked
    std::vector<std::string> atTheLeave;     // the boxes, in order
    std::string atTheTabChange;
};
void PrintTo(const TypedBirthDateCase& c, std::ostream* out) { *out << c.name; }
class TypedBirthDate : public MainViewTest, public ::testing::WithParamInterface<TypedBirthDateCase> {};

TEST_P(TypedBirthDate, BringsOneBoxAtATime) {
    const auto previous = qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    struct Box {
        std::string text;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Box> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back({box->text().toStdString(), box->standardButtons()});
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(0);
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const Box& box : boxes) shown.push_back(box.text);
        boxes.clear();
        return shown;
    };

    QTest::keyClicks(edit(1003), "Brown");
    edit(GetParam().field)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit(GetParam().field), QString::fromStdString(GetParam().typed));
    if (GetParam().leftByTab) QTest::keyClick(edit(GetParam().field), Qt::Key_Tab);
    settle();
    for (const Box& box : boxes) EXPECT_EQ(box.buttons, QMessageBox::Ok) << box.text;
    EXPECT_EQ(texts(), GetParam().atTheLeave);

    auto* tabs = qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    settle();
    answer.stop();
    qv::installMessageService(previous);

    EXPECT_EQ(texts(), std::vector<std::string>{GetParam().atTheTabChange});
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Offscreen, the window the box gave the focus back to is not made active again.
    EXPECT_EQ(frame.focusWidget(), edit(GetParam().field));
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Patient Table\" WHERE \"PatientLastName\" = 'Brown'"), "0");
}

const std::string FutureWarning = "WARNING: This is a future date.  Please confirm the date is correct.";

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedBirthDate,
    ::testing::Values(
        TypedBirthDateCase{"FutureLeftByTab", 1060, Tomorrow, true, {FutureWarning},
                           "The patient's birth date " + Tomorrow + " is in the future.  Please enter the date of birth."},
        TypedBirthDateCase{"FutureStillInTheField", 1027, Tomorrow, false, {},
                           "The insured's birth date " + Tomorrow + " is in the future.  Please enter the date of birth."},
        TypedBirthDateCase{"TimeLeftByTab", 1027, "01/01/1970 10:00", true,
                           {"The insured's birth date is a date alone.  Please type it without a time, as MM/DD/YYYY."},
                           "The insured's birth date is a date alone.  Please type it without a time, as MM/DD/YYYY."},
        TypedBirthDateCase{"TimeStillInTheField", 1060, "01/02/70 1:00 PM", false, {},
                           "The patient's birth date is a date alone.  Please type it without a time, as MM/DD/YYYY."}),
    [](const ::testing::TestParamInfo<TypedBirthDateCase>& info) { return std::string(info.param.name); });

TEST_F(MainViewTest, APatientHeldByAnotherWorkstationIsNotLoaded) {
    const long held = addPatient("Held");
    holdElsewhere(held);
    view->LoadPatient(std::to_string(held), false);
    ASSERT_FALSE(shownMessages().empty());
    EXPECT_EQ(shownMessages().back().text, heldElsewhereText()) << "the refusal names the workstation and the time";
    EXPECT_TRUE(view->IsNewPatient());

    // A lock left by a workstation that is no longer running says so, and how it is cleared.
    const long left = addPatient("Left");
    db.prepare("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\", \"lngContractFID\", \"dtmLocked\") "
               "VALUES (?1, '{GONE}', 0, NULL)")
        .bind(1, static_cast<std::int64_t>(left))
        .exec();
    view->LoadPatient(std::to_string(left), false);
    EXPECT_EQ(shownMessages().back().text,
              "That patient is currently locked by another user.  Please select a different patient or wait and try again."
              "\n\nIt is held by a workstation that is no longer running (Ctrl+Alt+U clears its locks).");
}

TEST_F(MainViewTest, CommandsCarryTheirIdsAndFollowRightsAndTabs) {
    QAction* newPatient = view->commandAction(CMainView::ID_NEW_PATIENT);
    ASSERT_NE(newPatient, nullptr);
    EXPECT_EQ(newPatient->data().toInt(), CMainView::ID_NEW_PATIENT);
    EXPECT_EQ(newPatient->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(view->IsCommandEnabled(CMainView::ID_NEW_PATIENT));
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_COPY_CLAIM));   // no saved claim selected
    UserSecurity().bSecurityEnabled = true;
    view->UpdateCommands();
    EXPECT_FALSE(newPatient->isEnabled());
    // A command whose window is installed later is greyed until then; here a stand-in is installed.
    UserSecurity().bElectronicClaims = true;
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_TERMINAL));
    CMainView::Hooks hooks;
    hooks.commands[CMainView::ID_TERMINAL] = [] {};
    view->SetHooks(hooks);
    EXPECT_TRUE(view->IsCommandEnabled(CMainView::ID_TERMINAL));
    UserSecurity().bElectronicClaims = false;
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_TERMINAL));
    // Clearing every workstation's locks needs the backup right.
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_CLEAR_LOCKS));
    UserSecurity().bBackupRestore = true;
    EXPECT_TRUE(view->IsCommandEnabled(CMainView::ID_CLEAR_LOCKS));
    // The menu-bar items stand at position 5.
    EXPECT_EQ(frame.menuBar()->actions().value(5)->data().toInt(), CMainView::ID_ELECTRONIC_CLAIMS_BAR);
}

// No menu is opened here: the actions must already show what the state allows.
TEST_F(MainViewTest, CommandsAreEnabledAsTheirStateChangesWithoutAMenuOpening) {
    QAction* onBar = view->commandAction(CMainView::ID_ELECTRONIC_CLAIMS_BAR);
    QAction* newCharges = view->commandAction(CMainView::ID_NEW_CHARGES);
    QAction* copy = view->commandAction(CMainView::ID_EDIT_COPY);
    QAction* makeRecurring = view->commandAction(CMainView::ID_RECURRING_MAKE);
    EXPECT_FALSE(onBar->isEnabled());
    EXPECT_FALSE(newCharges->isEnabled()) << "no claim page yet";
    CMainView::Hooks hooks;
    hooks.commands[CMainView::ID_ELECTRONIC_CLAIMS_BAR] = [] {};
    hooks.commands[CMainView::ID_RECURRING_MAKE] = [] {};
    hooks.loadClaim = [](long) {};
    view->SetHooks(hooks);
    EXPECT_TRUE(onBar->isEnabled());
    EXPECT_TRUE(newCharges->isEnabled());

    QLineEdit* lastName = edit(CPatientInfoPropPage::IDC_LAST_NAME);
    lastName->setFocus();
    QTest::keyClicks(lastName, "Doe");
    EXPECT_FALSE(copy->isEnabled());
    lastName->selectAll();
    EXPECT_TRUE(copy->isEnabled());
    lastName->deselect();
    EXPECT_FALSE(copy->isEnabled());

    const long patient = addPatient("Roe");
    view->LoadPatient(std::to_string(patient), false);
    EXPECT_FALSE(makeRecurring->isEnabled());
    qv::ui::findControl<QTabBar>(view, CMainView::IDC_PATIENTTAB)->setCurrentIndex(CMainView::NewChargesTab);
    EXPECT_TRUE(makeRecurring->isEnabled());
}

TEST_F(MainViewTest, DeletingThePatientOnScreenRemovesItAndShowsABlankPatient) {
    const long gone = addPatient("Gone");
    view->LoadPatient(std::to_string(gone), false);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    view->OnPatientDelete();
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Patient Table\" WHERE PatientID = " + std::to_string(gone)), "0");
    EXPECT_TRUE(view->IsNewPatient());
}

// A text that sends the clerk to a menu item ("Click the Libraries menu and select ...", "the
// Tools, Options menu item") names one the menu bar has.
TEST_F(MainViewTest, TextsThatDirectToAMenuNameItemsTheMenuBarHas) {
    QStringList texts;
    CLibraryFieldEdit locked;
    locked.setReadOnly(true);
    locked.show();
    QTest::keyClick(&locked, Qt::Key_Right);
    for (const qv::Message& message : shownMessages()) texts << QString::fromStdString(message.text);
    CProgramSetup setup;
    for (const QLabel* label : setup.findChildren<QLabel*>()) texts << label->text();

    auto itemsOf = [this](const QString& menuName) {
        QStringList items;
        for (const QAction* bar : frame.menuBar()->actions()) {
            if (!bar->menu() || QString(bar->text()).remove('&') != menuName) continue;
            for (const QAction* item : bar->menu()->actions()) items << QString(item->text()).remove('&').remove(QStringLiteral("...")).trimmed();
        }
        return items;
    };
    static const QRegularExpression direction(
        QStringLiteral("the (\\w+) menu and select ([^.]+)\\.|the (\\w+), (\\w[^.]*?) menu item"));
    int directions = 0;
    for (const QString& text : texts) {
        for (auto match = direction.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString menu = found.captured(1).isEmpty() ? found.captured(3) : found.captured(1);
            const QString item = found.captured(2).isEmpty() ? found.captured(4) : found.captured(2);
            EXPECT_TRUE(itemsOf(menu).contains(item)) << "\"" << text.toStdString() << "\" names " << menu.toStdString()
                                                      << ", " << item.toStdString();
            ++directions;
        }
    }
    EXPECT_EQ(directions, 2) << texts.join('\n').toStdString();
}

}  // namespace
