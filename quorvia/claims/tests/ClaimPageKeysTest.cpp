// The claim page's keys, mouse and colours offscreen: Esc and Ctrl+P before the main window's
// shortcuts, the yellow current cell and focused field, right-button editing with the editor's
// menu, the other-fields description limit, the code fields' tips and the certificate button.
#include "ClaimWindowTest.h"

#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtMessageService.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/controls/ContextMenuEdit.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <cstdio>
#include <string>

namespace {

using namespace claims;

constexpr qlonglong Yellow = 0x00FFFF;
constexpr qlonglong Grey = 0xE0E0E0;

// The program's real modal message boxes, each answered with Enter once it shows (its nested
// event loop runs as a user's would), and the item views' warnings about editors printed meanwhile.
class ModalBoxes : public QObject {
public:
    ModalBoxes() : previous_(qv::installMessageService(std::make_shared<qv::ui::QtMessageService>())) {
        qApp->installEventFilter(this);
        warnings().clear();
        previousHandler_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg && text.contains(QStringLiteral("editor"))) {
                warnings().push_back(text.toStdString());
            }
        });
    }
    ~ModalBoxes() override {
        qInstallMessageHandler(previousHandler_);
        qApp->removeEventFilter(this);
        qv::installMessageService(previous_);
    }
    static std::vector<std::string>& warnings() {
        static std::vector<std::string> printed;
        return printed;
    }
    std::vector<std::string> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            texts.push_back(box->text().toStdString());
            QMetaObject::invokeMethod(box, [box] { QTest::keyClick(box, Qt::Key_Return); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::shared_ptr<qv::MessageService> previous_;
    QtMessageHandler previousHandler_ = nullptr;
};

class ClaimPageKeysTest : public claimswindowtest::ClaimWindowTest {
protected:
    void TearDown() override {
        page = nullptr;
        window.reset();
        ClaimWindowTest::TearDown();
    }
    // The page inside a window with the main window's Ctrl+P print shortcut.
    void open(int lines = 0) {
        window = std::make_unique<QWidget>();
        print = new QAction(window.get());
        print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
        print->setShortcutContext(Qt::WindowShortcut);
        window->addAction(print);
        QObject::connect(print, &QAction::triggered, [this] { ++prints; });
        page = new CClaimPage(db, window.get());
        window->resize(1200, 900);
        page->resize(1200, 900);
        page->OnInitDialog();
        ClaimPageDialogs dialogs;
        dialogs.lineItemPayments = [this](const claims::LinePaymentInputs&) -> std::optional<claims::LinePaymentResults> {
            paymentRows.push_back(static_cast<int>(page->LineGrid()->GetRow()));
            return std::nullopt;
        };
        // Unsaved lines are saved before their payments open, as the main view's save does.
        dialogs.saveView = [this] { return page->SaveClaim().saved; };
        page->SetDialogs(dialogs);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(page->LoadClaim(9, -1, true));
        for (int k = 0; k < lines; ++k) page->Entry().AddServiceLine("3/" + std::to_string(k + 1) + "/2024", false);
        page->ShowLines();
    }
    template <class T = QWidget>
    T* control(int id) {
        T* found = qv::ui::findControl<T>(page, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static qlonglong colour(CVSFlexGrid* grid, long row, long col) {
        return grid->GetCell(CVSFlexGrid::kCellBackColor, row, col).toLongLong();
    }
    void rightClick(long row, long col) {
        CVSFlexGrid* grid = page->LineGrid();
        const QRect cell = grid->visualRect(grid->model()->index(static_cast<int>(row), static_cast<int>(col)));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    }
    void key(QWidget* target, Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, pressed, modifiers);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QWidget> window;
    CClaimPage* page = nullptr;
    QAction* print = nullptr;
    int prints = 0;
    std::vector<int> paymentRows;
};

TEST_F(ClaimPageKeysTest, CurrentCellIsYellowAndTheCellLeftGetsTheGridsColourBack) {
    open(2);
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    grid->Select(0, ColFrom);
    key(grid, Qt::Key_Right);
    EXPECT_EQ(colour(grid, 0, ColTo), Yellow);
    EXPECT_EQ(colour(grid, 0, ColFrom), 0);
    key(grid, Qt::Key_Down);
    EXPECT_EQ(colour(grid, 1, ColTo), Yellow);
    EXPECT_EQ(colour(grid, 0, ColTo), 0);

    // The rendering provider's ID columns keep their grey.
    grid->Select(1, ColQualifier);
    EXPECT_EQ(colour(grid, 1, ColQualifier), Grey);
    EXPECT_EQ(colour(grid, 1, ColTo), 0);
    grid->Select(1, ColPrint);
    EXPECT_EQ(colour(grid, 1, ColQualifier), Grey);

    // A grid that cannot be edited only lets go of the yellow.
    DataEntryOptionValues values = DataEntryOptions::Current();
    values.AutoEnterPaymentsToZeroBalance = false;
    DataEntryOptions::Set(values);
    control<QCheckBox>(ids::Paid)->click();
    ASSERT_EQ(grid->GetEditable(), 0);
    grid->Select(0, ColCode);
    EXPECT_EQ(colour(grid, 1, ColPrint), 0);
    EXPECT_EQ(colour(grid, 0, ColCode), 0);
}

TEST_F(ClaimPageKeysTest, ARefusedCellKeepsItsEditorBehindTheMessageBoxAndNothingMoves) {
    open(1);
    ModalBoxes boxes;
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    grid->Select(0, ColTo);
    const QString stored = grid->GetTextMatrix(0, ColTo);
    // The first key opens the cell's editor, which takes the next ones, as the focus goes.
    for (const char typed : {'1', '1'}) QTest::keyClick(QApplication::focusWidget(), typed);
    QLineEdit* editor = grid->GetEditWindow();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "11");

    // Enter, a click on another cell and Tab: each one box, the editor stays with the typed text.
    key(editor, Qt::Key_Return);
    const QRect other = grid->visualRect(grid->model()->index(0, ColCode));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, other.center());
    QCoreApplication::processEvents();
    key(grid->GetEditWindow(), Qt::Key_Tab);
    EXPECT_EQ(boxes.texts, std::vector<std::string>(
                               3, "That is not a valid date!  Please type the date as MM/DD/YYYY, MMDDYYYY or M/D/YY."));
    EXPECT_EQ(grid->GetEditWindow(), editor);
    EXPECT_EQ(editor->text(), "11");
    EXPECT_EQ(grid->GetRow(), 0);
    EXPECT_EQ(grid->GetCol(), ColTo);
    EXPECT_EQ(grid->GetTextMatrix(0, ColTo), stored);
    EXPECT_FALSE(page->SaveClaim().saved) << "a save waits for the refused cell";
    EXPECT_EQ(boxes.texts.size(), 4u);

    // The refused text is selected, and the editor has the keys once the window has them back:
    // Del clears the text without a word, and typing replaces it.
    EXPECT_EQ(editor->selectedText(), "11");
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    key(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(boxes.texts.size(), 4u);
    key(editor, Qt::Key_1);
    key(editor, Qt::Key_Return);
    ASSERT_EQ(boxes.texts.size(), 5u);
    EXPECT_EQ(editor->selectedText(), "1");

    // A date after the From date is taken and Enter moves on.
    QTest::keyClicks(editor, "030524");
    key(editor, Qt::Key_Return);
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    const std::string to = qv::locale::formatShortDate(*qv::DateValue::fromParts(2024, 3, 5));
    EXPECT_EQ(grid->GetTextMatrix(0, ColTo).toStdString(), to);
    EXPECT_EQ(page->Entry().lines.cell(0, ColTo), to);
    EXPECT_EQ(grid->GetCol(), ColPlace);
    EXPECT_EQ(boxes.texts.size(), 5u);
    EXPECT_TRUE(ModalBoxes::warnings().empty()) << ModalBoxes::warnings().front();
}

// The warning over a date of service not yet come takes the focus while it shows; the grid has
// it back after, on the next cell, as before any box.
TEST_F(ClaimPageKeysTest, AfterTheFutureDateWarningTheGridKeepsTheKeyboard) {
    const DataEntryOptionValues before = DataEntryOptions::Current();
    DataEntryOptionValues values = before;
    values.WarnForFutureDates = true;
    DataEntryOptions::Set(values);
    open();
    ModalBoxes boxes;
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    grid->Select(0, ColFrom);
    const qv::DateValue later = qv::DateValue::now().addDays(40);
    char typed[9];
    std::snprintf(typed, sizeof typed, "%02d%02d%04d", later.month(), later.day(), later.year());
    for (const char c : std::string(typed)) QTest::keyClick(QApplication::focusWidget(), c);
    key(QApplication::focusWidget(), Qt::Key_Return);
    DataEntryOptions::Set(before);
    // The window manager gives the window the keys back once the box is gone.
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"WARNING: This is a future date.  Please confirm the date is correct."});
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    EXPECT_EQ(grid->GetCol(), ColTo);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == grid || (focus != nullptr && grid->isAncestorOf(focus)))
        << (focus != nullptr ? focus->metaObject()->className() : "no focus");
}

// A column half in view, clicked while another cell is being edited, takes the edit's end and
// the click where it stands: the lines do not scroll sideways, and the column under the mouse is
// still there for the next click.
TEST_F(ClaimPageKeysTest, AClickOnAColumnHalfInViewNeverScrollsTheLinesSideways) {
    open(2);
    CVSFlexGrid* grid = page->LineGrid();
    QScrollBar* sideways = grid->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the lines are wider than the grid";
    const int edge = grid->viewport()->width();
    int cut = -1;
    for (int col = 0; col < LineColumns && cut < 0; ++col) {
        const QRect cell = grid->visualRect(grid->model()->index(0, col));
        if (!grid->isColumnHidden(col) && cell.left() < edge && cell.right() >= edge) cut = col;
    }
    ASSERT_GE(cut, 0) << "no column is cut by the grid's edge";
    grid->setFocus();
    grid->Select(0, ColCharge);
    for (const char typed : {'3', '0'}) QTest::keyClick(QApplication::focusWidget(), typed);
    ASSERT_NE(grid->GetEditWindow(), nullptr);
    const int before = sideways->value();
    const QPoint aim(grid->visualRect(grid->model()->index(1, cut)).left() + 3,
                     grid->visualRect(grid->model()->index(1, cut)).center().y());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, aim);
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    EXPECT_NE(page->Entry().lines.cell(0, ColCharge).find("30"), std::string::npos) << page->Entry().lines.cell(0, ColCharge);
    ASSERT_EQ(grid->GetRow(), 1);
    ASSERT_EQ(grid->GetCol(), cut);
    // A moment after the click Qt shows the clicked cell whole (its delayed scroll), called here
    // at once: the lines stay where they are.
    grid->scrollTo(grid->model()->index(1, cut), QAbstractItemView::EnsureVisible);
    EXPECT_EQ(sideways->value(), before);
    EXPECT_EQ(grid->indexAt(aim), grid->model()->index(1, cut));
    // A cell reached by the keys is shown whole.
    key(grid, Qt::Key_Right);
    EXPECT_GT(sideways->value(), before);
}

struct LineEndCase {
    int institutional;   // "ANSI837I" under Defaults: column 13 holds the revenue code
    bool movingDown;
    long row, col;       // the cell Enter goes to
};
class RevenueCodeEntry : public ClaimPageKeysTest, public ::testing::WithParamInterface<LineEndCase> {};

// An institutional line's revenue code is the last value typed on it, in a column reached with the
// lines scrolled right: Enter after it goes to the next row's From with the lines scrolled back,
// so a click at the left of the next row lands in its From, not in the columns scrolled to.
// Without institutional claims the column's Enter moves on as every other cell's does.
TEST_P(RevenueCodeEntry, EnterAfterItGoesToTheNextRowsFromScrolledBack) {
    const LineEndCase& c = GetParam();
    WriteProfileInt("Defaults", "ANSI837I", c.institutional);
    WriteProfileInt("Defaults", "EnabledReserved", 1);   // the clerk types the reserved columns
    DataEntryOptionValues values = DataEntryOptions::Current();
    values.MovingDown = c.movingDown;
    DataEntryOptions::Set(values);
    open(2);
    CVSFlexGrid* grid = page->LineGrid();
    QScrollBar* sideways = grid->horizontalScrollBar();
    grid->setFocus();
    grid->Select(0, ColProviderId);
    grid->ShowCell(0, ColProviderId);
    ASSERT_GT(sideways->value(), 0) << "the column is reached with the lines scrolled right";
    for (const char typed : {'0', '4', '5', '0'}) QTest::keyClick(QApplication::focusWidget(), typed);
    ASSERT_NE(grid->GetEditWindow(), nullptr);
    key(grid->GetEditWindow(), Qt::Key_Return);
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    EXPECT_EQ(page->Entry().lines.cell(0, ColProviderId), "0450");
    EXPECT_EQ(grid->GetRow(), c.row);
    EXPECT_EQ(grid->GetCol(), c.col);

    const QPoint nextRowsLeft(3, grid->visualRect(grid->model()->index(1, ColFrom)).center().y());
    const bool backAtFrom = c.col == ColFrom;
    EXPECT_EQ(sideways->value() == 0, backAtFrom) << sideways->value();
    EXPECT_EQ(grid->indexAt(nextRowsLeft) == grid->model()->index(1, ColFrom), backAtFrom);
    if (!backAtFrom) return;
    grid->Select(0, ColCode);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, nextRowsLeft);
    EXPECT_EQ(grid->GetRow(), 1);
    EXPECT_EQ(grid->GetCol(), ColFrom);
    EXPECT_EQ(sideways->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Options, RevenueCodeEntry,
                         ::testing::Values(LineEndCase{1, false, 1, ColFrom}, LineEndCase{1, true, 1, ColFrom},
                                           LineEndCase{0, false, 0, ColPrint}),
                         [](const auto& info) {
                             return std::string(info.param.institutional ? "Institutional" : "Professional") +
                                    (info.param.movingDown ? "MovingDown" : "MovingRight");
                         });

TEST_F(ClaimPageKeysTest, OtherFieldsGridColoursItsCurrentCellAndLimitsTheDescription) {
    open(1);
    control<QPushButton>(ids::OtherFieldsButton)->click();
    CVSFlexGrid* other = page->OtherFieldsGrid();
    other->setFocus();
    other->Select(1, 32);
    EXPECT_EQ(colour(other, 1, 32), Yellow);
    key(other, Qt::Key_F2);
    ASSERT_NE(other->GetEditWindow(), nullptr);
    QTest::keyClicks(other->GetEditWindow(), QString(90, 'r'));
    EXPECT_EQ(other->GetEditWindow()->text().size(), 90) << "no limit outside column 28";
    key(other->GetEditWindow(), Qt::Key_Escape);
    other->Select(1, 28);
    EXPECT_EQ(colour(other, 1, 32), 0);
    key(other, Qt::Key_F2);
    ASSERT_NE(other->GetEditWindow(), nullptr);
    QTest::keyClicks(other->GetEditWindow(), QString(90, 'd'));
    EXPECT_EQ(other->GetEditWindow()->text(), QString(80, 'd'));
}

TEST_F(ClaimPageKeysTest, RightButtonMakesTheCellCurrentAndOpensItsEditorWithTheMenu) {
    open(2);
    CVSFlexGrid* grid = page->LineGrid();
    grid->Select(0, ColFrom);
    rightClick(1, ColCode);
    EXPECT_EQ(grid->GetRow(), 1);
    EXPECT_EQ(grid->GetCol(), ColCode);
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    QLineEdit* editor = grid->GetEditWindow();
    ASSERT_NE(editor, nullptr);
    auto* menu = editor->findChild<CContextMenuEdit*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->m_bCodeLibraryMenu) << "code columns offer the code library";

    rightClick(0, ColCharge);
    EXPECT_EQ(grid->GetRow(), 0);
    EXPECT_EQ(grid->GetCol(), ColCharge);
    editor = grid->GetEditWindow();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->findChild<CContextMenuEdit*>(), nullptr);
    EXPECT_FALSE(editor->findChild<CContextMenuEdit*>()->m_bCodeLibraryMenu);

    rightClick(0, ColApplied);
    EXPECT_EQ(grid->GetCol(), ColApplied);
    EXPECT_EQ(grid->GetEditWindow(), nullptr) << "the applied amount never opens";
}

TEST_F(ClaimPageKeysTest, EscLoadsTheClaimAgainUnlessLinePaymentsWereEntered) {
    open(1);
    ASSERT_TRUE(page->SaveClaim().saved);
    const long claim = page->Entry().claimId;
    QLineEdit* diagnosis = control<QLineEdit>(ids::Diagnosis1);
    diagnosis->setText("J45.909");
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    grid->Select(0, ColCode);
    key(grid, Qt::Key_F2);
    ASSERT_NE(grid->GetEditWindow(), nullptr);
    QTest::keyClicks(grid->GetEditWindow(), "99999");
    key(grid->GetEditWindow(), Qt::Key_Escape);
    EXPECT_EQ(grid->GetEditWindow(), nullptr) << "the open editor takes the first Esc";
    EXPECT_EQ(grid->GetTextMatrix(0, ColCode), "");
    EXPECT_EQ(diagnosis->text(), "J45.909");

    page->Entry().paymentsOpened = true;
    key(grid, Qt::Key_Escape);
    EXPECT_EQ(diagnosis->text(), "J45.909");

    page->Entry().paymentsOpened = false;
    page->Entry().AddServiceLine("3/9/2024", false);
    page->ShowLines();
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    key(grid, Qt::Key_Escape);
    EXPECT_EQ(texts(), std::vector<std::string>{"Discard the changes to this claim?"});
    EXPECT_EQ(diagnosis->text(), "");
    EXPECT_EQ(page->Entry().claimId, claim);
    EXPECT_EQ(page->Entry().lines.lineCount(), 1) << "the unsaved line was dropped";
}

// Esc in the line grid with a line typed by keys: with no editor open, or one holding the cell's own
// text, it is the page's Esc and asks before it drops the claim (Enter answers No: the line stays);
// an editor holding typed text takes it and puts the cell's text back.
struct GridEscCase {
    const char* name;
    bool editorOpen;
    const char* typedInEditor;
    bool asks;
};
class EscInTheLineGrid : public ClaimPageKeysTest, public ::testing::WithParamInterface<GridEscCase> {};

TEST_P(EscInTheLineGrid, IsThePagesEscUnlessACellEditHoldsTypedText) {
    open(0);
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    grid->Select(0, ColFrom);
    for (const char typed : std::string("03012024")) QTest::keyClick(QApplication::focusWidget(), typed);
    key(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(page->Entry().lines.lineCount(), 1);
    const QString from = grid->GetTextMatrix(0, ColFrom);
    ASSERT_FALSE(from.isEmpty());
    grid->Select(0, ColFrom);
    if (GetParam().editorOpen) {
        key(grid, Qt::Key_F2);
        ASSERT_NE(grid->GetEditWindow(), nullptr);
        QTest::keyClicks(grid->GetEditWindow(), GetParam().typedInEditor);
    }
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(texts(), GetParam().asks ? std::vector<std::string>{"Discard the changes to this claim?"}
                                       : std::vector<std::string>{});
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    EXPECT_EQ(page->Entry().lines.lineCount(), 1) << "the typed line stays";
    EXPECT_EQ(grid->GetTextMatrix(0, ColFrom), from);
    EXPECT_TRUE(page->HasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(Editor, EscInTheLineGrid,
                         ::testing::Values(GridEscCase{"None", false, "", true},
                                           GridEscCase{"OpenUntouched", true, "", true},
                                           GridEscCase{"HoldingTypedText", true, "0402", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClaimPageKeysTest, CtrlPOpensTheCurrentLinesPaymentsBeforeTheWindowsPrint) {
    open(0);
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    key(grid, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(paymentRows.empty()) << "no line: nothing happens";
    EXPECT_EQ(grid->GetCol(), ColFrom);

    page->Entry().AddServiceLine("3/1/2024", false);
    page->Entry().AddServiceLine("3/2/2024", false);
    page->ShowLines();
    grid->Select(2, ColCode);
    key(grid, Qt::Key_P, Qt::ControlModifier);
    grid->Select(1, ColUnits);
    key(grid, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(paymentRows, (std::vector<int>{0, 1}));
    EXPECT_EQ(grid->GetRow(), 1);
    EXPECT_EQ(grid->GetCol(), ColApplied);
    EXPECT_EQ(prints, 0) << "the page's Ctrl+P comes first";
}

TEST_F(ClaimPageKeysTest, FocusedFieldIsYellowWhileItTakesTyping) {
    open();
    QLineEdit* first = control<QLineEdit>(ids::Diagnosis1);
    QLineEdit* second = control<QLineEdit>(ids::Diagnosis2);
    const QColor normal = first->palette().color(QPalette::Base);
    ASSERT_NE(normal, QColor(255, 255, 0));
    first->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(first->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(first->palette().color(QPalette::Text), QColor(Qt::black));
    QTest::keyClick(first, Qt::Key_Tab);
    second->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(first->palette().color(QPalette::Base), normal);
    EXPECT_EQ(second->palette().color(QPalette::Base), QColor(255, 255, 0));
    QLineEdit* total = control<QLineEdit>(ids::TotalCharge);
    total->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(total->palette().color(QPalette::Base), normal) << "a read-only field stays as it is";
}

TEST_F(ClaimPageKeysTest, CertificateButtonSavesPicksAFormAndShowsItsCaption) {
    open(1);
    auto* button = control<QPushButton>(ids::CmnButton);
    EXPECT_FALSE(button->isEnabled()) << "greyed until the picker is installed";
    ClaimPageDialogs dialogs;
    dialogs.saveView = [this] { return page->SaveClaim().saved; };
    std::vector<long> picked;
    dialogs.certificatePicker = [&picked](long claimId) {
        picked.push_back(claimId);
        return std::string("48403");
    };
    dialogs.certificateForm = [](const std::string&, const std::string& text, long) -> std::optional<std::string> {
        return text + "PWK*CT~";
    };
    page->SetDialogs(dialogs);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], page->Entry().claimId);
    EXPECT_GT(picked[0], 0);
    EXPECT_EQ(button->text(), "Oxygen C&MN");
    EXPECT_EQ(scalar(R"(SELECT "DMEFormData" FROM "Claim Form Table")"), "") << "the placeholder is never stored";
    ASSERT_TRUE(page->SaveClaim().saved);
    EXPECT_EQ(scalar(R"(SELECT "DMEFormData" FROM "Claim Form Table")"), "LQ*UT*48403~PWK*CT~");
}

// While the picker is open no form is attached yet, and the button does not say one is: the
// caption changes only once a form was chosen and its certificate taken; Cancel leaves it.
TEST_F(ClaimPageKeysTest, CertificateCaptionWaitsForTheChosenForm) {
    open(1);
    auto* button = control<QPushButton>(ids::CmnButton);
    ClaimPageDialogs dialogs;
    dialogs.saveView = [this] { return page->SaveClaim().saved; };
    std::string chosen;
    std::vector<std::string> whilePicking;
    dialogs.certificatePicker = [&](long) {
        whilePicking.push_back(button->text().toStdString());
        return chosen;
    };
    std::optional<std::string> formAnswer;
    dialogs.certificateForm = [&](const std::string&, const std::string&, long) {
        whilePicking.push_back(button->text().toStdString());
        return formAnswer;
    };
    page->SetDialogs(dialogs);
    struct Step {
        const char* picked;           // "" cancels the picker
        std::optional<std::string> form;   // nullopt cancels the form's dialog
        const char* caption;          // afterwards
    };
    for (const Step& step : {Step{"", std::nullopt, "Attach C&MN Form"}, Step{"48403", std::nullopt, "Attach C&MN Form"},
                             Step{"48403", std::string("LQ*UT*48403~PWK*CT~"), "Oxygen C&MN"}}) {
        chosen = step.picked;
        formAnswer = step.form;
        whilePicking.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        for (const std::string& shown : whilePicking) EXPECT_EQ(shown, "Attach C&MN Form") << step.picked;
        EXPECT_EQ(button->text().toStdString(), step.caption) << step.picked;
    }
    // A stored certificate whose dialog is cancelled keeps its caption.
    formAnswer.reset();
    whilePicking.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(whilePicking, std::vector<std::string>{"Oxygen C&MN"}) << "only the form's dialog, no picker";
    EXPECT_EQ(button->text(), "Oxygen C&MN");
}

struct TipCase {
    int control;
    const char* typed;
    bool sameCodesAllGroups;
    const char* tip;
};

class CodeFieldTips : public ClaimPageKeysTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(CodeFieldTips, ShowTheLibrarysText) {
    db.execute(R"(INSERT INTO "Procedure Code Library" ("ProcCode", "ProcProductCode", "ProcLibraryName", "ProcContractID", )"
               R"("ProcCharge", "ProcDescription") VALUES ('99213', '99213', 'Main', 0, 655000, 'Office visit, O''Brien'), )"
               R"(('5"', '5"', 'Main', 3, 10000, 'Quoted'))");
    db.execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode", "ContractID", "LibDescription") )"
               R"(VALUES ('Diagnostic Code', 'J45.909', 0, 'Asthma, unspecified, uncomplicated and a description )"
               R"(longer than the tip takes in one line'), ('Diagnostic Code', 'E11', 3, 'Diabetes'))");
    DataEntryOptionValues values = DataEntryOptions::Current();
    values.UseSameCodesAllGroups = GetParam().sameCodesAllGroups;
    DataEntryOptions::Set(values);
    open();
    QLineEdit* field = control<QLineEdit>(GetParam().control);
    field->setText(QString::fromUtf8(GetParam().typed));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &help);
    EXPECT_EQ(page->ToolTipText(GetParam().control).toStdString(), GetParam().tip);
    if (*GetParam().tip != '\0') {
        EXPECT_EQ(QToolTip::text().toStdString(), GetParam().tip);
    }
    QToolTip::hideText();
    EXPECT_TRUE(texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tips, CodeFieldTips,
    ::testing::Values(TipCase{ids::DefaultCode, "99213", true, "$65.50 - Office visit, O'Brien"},
                      TipCase{ids::DefaultCode, "5\"", true, "$1.00 - Quoted"},
                      TipCase{ids::DefaultCode, "5\"", false, ""}, TipCase{ids::DefaultCode, "99214", true, ""},
                      TipCase{ids::Diagnosis3, "J45.909", false,
                              "Asthma, unspecified, uncomplicated and a description longer than the tip takes "},
                      TipCase{ids::Diagnosis4, "E11", true, "Diabetes"}, TipCase{ids::Diagnosis4, "E11", false, ""},
                      TipCase{ids::PriorAuth, "99213", true, ""}));

TEST_F(ClaimPageKeysTest, TipLookupFailureIsToldAndGivesNoTip) {
    open();
    db.execute(R"(DROP TABLE "Code Libraries")");
    control<QLineEdit>(ids::Diagnosis1)->setText("J45");
    EXPECT_EQ(page->ToolTipText(ids::Diagnosis1), "");
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("OnToolTip Diag Code Lookup: ", 0), 0u) << texts()[0];
}

}  // namespace
