// The program's main window worked with the keyboard as a clerk works it: Esc with and without
// something typed on the claim page and the patient's pages, Tab through the lines and out of
// them, a line typed into the entry row, the claim's number once it is stored, Alt with each
// menu's letter on every page, the lines' place sideways from claim to claim and the arrow keys
// among radio buttons.
#include "quorvia/frame/tests/MainWindowFixture.h"

#include "platform/ui/ControlId.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>


namespace {

using namespace claims;

using mainwindowtest::BoxAnswers;

class MainWindowKeyboard : public mainwindowtest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        frame->resize(DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size());
        frame->show();
        QApplication::setActiveWindow(frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        tabs = frame->mainView()->findChild<QTabBar*>();
        page = frame->findChild<CClaimPage*>();
        ASSERT_NE(page, nullptr);
        // The practice's claims are open to changes (a claim without a Paid text counts as paid).
        SharedDatabase().execute(R"(UPDATE "Claim Form Table" SET "Paid" = 'Not Paid')");
    }
    void showTab(int tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    // Keys to whatever has the focus, as a clerk types them. The window manager gives the window
    // the keys back once a message box is gone.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (QApplication::focusWidget() == nullptr) QApplication::setActiveWindow(frame);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
    }
    void type(const char* text) {
        if (QApplication::focusWidget() == nullptr) QApplication::setActiveWindow(frame);
        for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QApplication::processEvents();
    }
    // The entry row's cell in that column, the grid having the keys.
    void toEntryCell(int column) {
        CVSFlexGrid* grid = page->LineGrid();
        grid->setFocus();
        grid->Select(grid->GetRows() - 1, column);
        QApplication::processEvents();
    }
    bool focusInGrid() const {
        QWidget* focus = QApplication::focusWidget();
        return focus == page->LineGrid() || (focus != nullptr && page->LineGrid()->isAncestorOf(focus));
    }
    // The first value the query gives, as text; its one parameter, when it has one, bound to `bound`.
    static std::string scalar(const std::string& sql, long bound = 0) {
        qv::Statement query = SharedDatabase().prepare(sql);
        if (bound != 0) query.bind(1, static_cast<std::int64_t>(bound));
        return query.step() ? query.getText(0) : std::string();
    }
    static std::string storedClaims() { return scalar(R"(SELECT count(*) || '' FROM "Claim Form Table")"); }
    QString claimLabel() const { return qv::ui::findControl<QLabel>(page, ids::ClaimIdLine)->text(); }

    QTabBar* tabs = nullptr;
    CClaimPage* page = nullptr;
};

TEST_F(MainWindowKeyboard, EscAsksBeforeItDropsATypedLineAndEnterKeepsIt) {
    BoxAnswers boxes;
    showTab(CMainView::NewChargesTab);
    toEntryCell(ColCode);
    type("99213");
    press(Qt::Key_Return);
    ASSERT_EQ(page->Entry().lines.lineCount(), 1);
    const std::string before = storedClaims();

    // Enter answers No: the line stays on the page, nothing is stored or removed.
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Discard the changes to this claim?"});
    EXPECT_EQ(page->Entry().lines.lineCount(), 1);
    EXPECT_EQ(page->Entry().lines.cell(0, ColCode), "99213");
    EXPECT_EQ(storedClaims(), before);

    // Yes drops it: the blank claim again, and the database as it was.
    boxes.keys.push_back(Qt::Key_Y);
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(page->Entry().lines.lineCount(), 0);
    EXPECT_EQ(storedClaims(), before);

    // Nothing typed: Esc reloads without a word.
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST_F(MainWindowKeyboard, EscOnASavedClaimAsksOnlyAfterAChange) {
    BoxAnswers boxes;
    showTab(CMainView::FixedTabs);
    ASSERT_EQ(frame->mainView()->SelectedClaimID(), firstClaimId());
    QLineEdit* diagnosis = qv::ui::findControl<QLineEdit>(page, ids::Diagnosis2);
    diagnosis->setFocus();
    press(Qt::Key_Escape);
    EXPECT_TRUE(boxes.texts.empty()) << "nothing typed, nothing asked";

    diagnosis->setFocus();
    type("E11");
    ASSERT_EQ(diagnosis->text(), "E11");
    boxes.keys.push_back(Qt::Key_Y);
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Discard the changes to this claim?"});
    EXPECT_EQ(diagnosis->text(), "");
    EXPECT_EQ(scalar(R"(SELECT count(*) || '' FROM "Claim Form Table" WHERE "Diagnosis2" IS NOT NULL)"), "0");
}

// Esc on the patient's pages: typing is dropped only after the clerk's yes (Enter keeps it), and
// with nothing typed the page is loaded again without a word.
struct PatientFieldCase {
    const char* name;
    int tab;
    int control;
    const char* stored;
};

class PatientPageEsc : public MainWindowKeyboard, public ::testing::WithParamInterface<PatientFieldCase> {};

TEST_P(PatientPageEsc, AsksBeforeItDropsWhatWasTyped) {
    BoxAnswers boxes;
    showTab(GetParam().tab);
    QWidget* holder = frame->mainView();
    QLineEdit* field = nullptr;
    for (QLineEdit* each : holder->findChildren<QLineEdit*>()) {
        if (qv::ui::controlId(each) == GetParam().control && each->isVisible()) field = each;
    }
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(field->text().toStdString(), GetParam().stored);
    press(Qt::Key_Escape);
    EXPECT_TRUE(boxes.texts.empty()) << "nothing typed, nothing asked";

    field->selectAll();
    type("Z99");
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Discard the changes to this patient?"});
    EXPECT_EQ(field->text(), "Z99");

    boxes.keys.push_back(Qt::Key_Y);
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(field->text().toStdString(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PatientPageEsc,
    ::testing::Values(PatientFieldCase{"PatientInsuredInfo", 0, 1015, "12 Oak Street"},
                      PatientFieldCase{"PhysicianDiagnosticInfo", 1, 1053, ""},
                      PatientFieldCase{"PayersStatementMessage", 2, 1802, ""}),
    [](const ::testing::TestParamInfo<PatientFieldCase>& info) { return std::string(info.param.name); });

// A billing provider typed by name (not in the library) with an NPI, dropped by Esc: the NPI goes
// with the name rather than stay beside the provider shown again.
TEST_F(MainWindowKeyboard, EscOnPhysicianInfoTakesATypedProvidersNpiAway) {
    BoxAnswers boxes;
    showTab(1);
    QWidget* billing = qv::ui::findControl(frame->mainView(), 1752);
    auto* npi = qv::ui::findControl<QLineEdit>(frame->mainView(), 1934);
    ASSERT_NE(billing, nullptr);
    ASSERT_NE(npi, nullptr);
    billing->setFocus();
    type("Zed Clinic");
    press(Qt::Key_Tab);
    ASSERT_FALSE(npi->isReadOnly()) << "a name not in the library takes an NPI typed beside it";
    npi->setFocus();
    type("1234567893");
    boxes.keys.push_back(Qt::Key_Y);
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Discard the changes to this patient?"});
    EXPECT_EQ(npi->text(), "");
    EXPECT_EQ(scalar(R"(SELECT count(*) || '' FROM "Physician Library Table" WHERE "PhyName" = 'Zed Clinic')"), "0");
}

TEST_F(MainWindowKeyboard, TabWalksTheCellsAndLeavesTheGridAfterItsLast) {
    showTab(CMainView::FixedTabs);
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    grid->Select(0, ColFrom);
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusInGrid());
    EXPECT_EQ(grid->GetRow(), 0);
    EXPECT_EQ(grid->GetCol(), ColTo);

    // The entry row's last cell: Tab goes on to the page's commands.
    toEntryCell(ColCmn);
    press(Qt::Key_Tab);
    EXPECT_FALSE(focusInGrid()) << QApplication::focusWidget()->metaObject()->className();
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));

    // From the first cell Shift+Tab goes back to the fields before the lines.
    grid->setFocus();
    grid->Select(0, ColFrom);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(focusInGrid());

    // An open cell editor (emptied again: the row stays the entry row) ends its edit and the grid
    // lets go as well.
    toEntryCell(ColCmn);
    type("0");
    ASSERT_NE(grid->GetEditWindow(), nullptr);
    press(Qt::Key_Backspace);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    EXPECT_FALSE(focusInGrid());
}

// The patient's claim defaults ("Place" and "Diag. Line #" on Physician/Diagnostic Info) reach a
// line typed into the entry row; the claim's number shows as soon as the claim is stored.
TEST_F(MainWindowKeyboard, ATypedLineTakesTheDefaultsAndTheSavedClaimShowsItsNumber) {
    SharedDatabase()
        .prepare(R"(UPDATE "Patient Table" SET "DefaultPlace" = '12', "DefaultDiagnosisCode" = '1' WHERE "PatientID" = ?1)")
        .bind(1, static_cast<std::int64_t>(patientId))
        .exec();
    frame->mainView()->LoadPatient(std::to_string(patientId), true);
    showTab(CMainView::NewChargesTab);
    EXPECT_EQ(claimLabel().toStdString(), "Claim ID: <New>");
    toEntryCell(ColFrom);
    type("030524");
    press(Qt::Key_Return);
    ASSERT_EQ(page->Entry().lines.lineCount(), 1);
    EXPECT_EQ(page->Entry().lines.cell(0, ColPlace), "12");
    EXPECT_EQ(page->Entry().lines.cell(0, ColDiagnosis), "1");

    ASSERT_TRUE(frame->mainView()->SaveCurrentView());
    const long stored = page->Entry().claimId;
    ASSERT_GT(stored, 0);
    EXPECT_EQ(claimLabel().trimmed().toStdString(), "Claim ID: " + std::to_string(stored));
    EXPECT_EQ(frame->mainView()->SelectedClaimID(), stored) << "the new claim's tab is the one shown";
    EXPECT_EQ(scalar(R"(SELECT "Place" || '/' || "Diagnosis" FROM "Billing Item Table" WHERE "ClaimID" = ?1)", stored),
              "12/1");

    // Stored, the page holds nothing to lose: Esc asks nothing.
    BoxAnswers boxes;
    page->LineGrid()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(page->Entry().claimId, stored);
}

// On every page Alt and a menu's letter opens that menu at the first press (a control of the page
// with the same letter would take it).
TEST_F(MainWindowKeyboard, AltAndEachMenusLetterOpensItOnEveryPage) {
    QStringList missed;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        showTab(tab);
        for (QAction* entry : frame->menuBar()->actions()) {
            QMenu* menu = entry->menu();
            const QString text = entry->text();
            const int at = text.indexOf(QLatin1Char('&'));
            if (menu == nullptr || !entry->isVisible() || at < 0 || at + 1 >= text.size()) continue;
            const auto letter = static_cast<Qt::Key>(text.at(at + 1).toUpper().unicode());
            press(letter, Qt::AltModifier);
            if (QApplication::activePopupWidget() != menu) {
                missed << QStringLiteral("%1: Alt+%2 did not open %3").arg(tabs->tabText(tab), QChar(letter), QString(text).remove(QLatin1Char('&')));
            }
            while (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                QApplication::processEvents();
            }
            QApplication::setActiveWindow(frame);
        }
    }
    EXPECT_TRUE(missed.isEmpty()) << missed.join(QLatin1Char('\n')).toStdString();
}

// A clerk scrolled the first claim's lines sideways: that claim loaded again keeps the place;
// another claim, or a new one, starts at From, so that a date typed where From usually is lands
// there, and Modifiers refuses a date.
TEST_F(MainWindowKeyboard, OnlyTheSameClaimKeepsItsLinesSidewaysPlace) {
    BoxAnswers boxes;
    showTab(CMainView::FixedTabs);
    CVSFlexGrid* grid = page->LineGrid();
    QScrollBar* sideways = grid->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    sideways->setValue(sideways->maximum() / 2 + 1);
    const int kept = sideways->value();
    grid->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(sideways->value(), kept) << "the same claim loaded again";

    showTab(CMainView::FixedTabs + 1);
    EXPECT_EQ(sideways->value(), sideways->minimum()) << "another claim starts at From";
    EXPECT_EQ(grid->columnAt(0), ColFrom);
    const long entryRow = grid->GetRows() - 1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(4, grid->rowViewportPosition(static_cast<int>(entryRow)) + 4));
    EXPECT_EQ(grid->GetRow(), entryRow);
    EXPECT_EQ(grid->GetCol(), ColFrom);
    type("12152026");
    press(Qt::Key_Return);
    ASSERT_EQ(page->Entry().lines.lineCount(), 2) << ::testing::PrintToString(boxes.texts);
    EXPECT_EQ(page->Entry().lines.cell(1, ColFrom), "12/15/2026");
    EXPECT_EQ(page->Entry().lines.cell(1, ColModifiers), "");

    // Typed into Modifiers the date is refused where it is typed, saying what the column takes.
    grid->setFocus();
    grid->Select(1, ColModifiers);
    type("12152026");
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "Modifiers takes up to four modifiers of two letters or digits each, such as 25 or GP KX; "
                               "a numeric modifier must be 20 to 99."});
    EXPECT_EQ(page->Entry().lines.cell(1, ColModifiers), "");
    ASSERT_NE(grid->GetEditWindow(), nullptr) << "the editor stays open for a correction";
    grid->CancelEdit();

    showTab(CMainView::FixedTabs);
    EXPECT_EQ(sideways->value(), kept) << "the first claim shown again";
    showTab(CMainView::NewChargesTab);
    EXPECT_EQ(sideways->value(), sideways->minimum()) << "a new claim starts at From";
}

// On the patient's page the arrow keys choose among a group's radio buttons, as on a form: the
// group starts with none chosen (its hidden "None"), and Right and Left choose the next and
// previous shown button, wrapping round.
TEST_F(MainWindowKeyboard, ArrowKeysChooseAmongAPagesRadioButtons) {
    BoxAnswers boxes;
    showTab(0);
    auto* group = frame->mainView()->findChild<QButtonGroup*>(QStringLiteral("InsuranceType"));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->checkedId(), 0) << "none chosen";
    group->button(1)->setFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(group->checkedId(), 2);
    EXPECT_EQ(QApplication::focusWidget(), group->button(2));
    press(Qt::Key_Down);
    EXPECT_EQ(group->checkedId(), 3);
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    EXPECT_EQ(group->checkedId(), 1);
    press(Qt::Key_Left);
    EXPECT_EQ(group->checkedId(), 7) << "from the first to the last";
    // The choice is a change of the patient: Esc asks before it drops it.
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Discard the changes to this patient?"});
}

}  // namespace
