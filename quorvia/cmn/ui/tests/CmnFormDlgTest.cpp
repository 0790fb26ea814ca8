// The certificate form dialogs offscreen, driven by control id and by keys: the family's 22
// classes, every form filled by keys alone, OK with each required field or question missing,
// Delete, Cancel, Print with and without a claim id, what a refused keystroke tells, stored values
// over an edit's limit and characters the claim file cannot carry.
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/cmn/CmnCertificate.h"
#include "quorvia/cmn/ui/CmnDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>

namespace {

using qv::ui::findControl;

// Each test gets a fresh fixture object and so an empty recorder, which takes the place of the
// program's message service while the test runs. The dialogs' messages are then recorded instead
// of waiting for a clerk, and a test reads them back through texts() in the order they were shown.
class CmnFormDlgTest : public ::testing::Test {
protected:
    // The install call hands back the service it replaces. It is kept so that TearDown can put it
    // back; otherwise later tests would go on writing into this test's recorder.
    void SetUp() override { previous_ = qv::installMessageService(recorder); }
    // Runs after the test body has returned and its locals are gone. The print tests install a
    // viewer that holds a local vector by reference, so the viewer has to be dropped here, before
    // another dialog can call it.
    void TearDown() override {
        qv::installMessageService(previous_);
        qv::InstallReportViewer({});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : recorder->shown()) all.push_back(message.text);
        return all;
    }
    // ASSERT_NE ends this helper, not the calling test: a missing control is recorded as a failure
    // with its id, and the test goes on without the click. QAbstractButton covers push buttons and
    // radio buttons alike, and click() runs the connected slots before it returns.
    static void click(QWidget* dialog, int id) {
        auto* button = findControl<QAbstractButton>(dialog, id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // Returns a value, so it cannot use ASSERT, which needs a void function; a missing control is
    // recorded as a failure and comes back as null. The date fields are fetched through it too, as
    // plain line edits.
    static QLineEdit* edit(QWidget* dialog, int id) {
        auto* found = findControl<QLineEdit>(dialog, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // A missing button counts as a failure and reads as unchecked, so a test that expects false
    // still fails when the id is wrong.
    static bool checked(QWidget* dialog, int id) {
        auto* button = findControl<QRadioButton>(dialog, id);
        EXPECT_NE(button, nullptr) << id;
        return button != nullptr && button->isChecked();
    }
    // The text and the claim id have to be set before OnInitDialog, which fills the controls from
    // the text. The dialog is shown without exec(), so control returns to the test at once and
    // result() stays 0 until OK, Delete or Cancel closes it. The window is made active because
    // QApplication::focusWidget(), on which the key tests rely, reports the focus of the active
    // window.
    static std::unique_ptr<CCmnFormDlg> open(const char* code, const std::string& text, long claimId = -1) {
        std::unique_ptr<CCmnFormDlg> dialog = cmn::ui::CreateCmnDialog(code);
        dialog->m_strCMNText = text;
        dialog->m_lClaimID = claimId;
        dialog->OnInitDialog();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }

    // Shared with the installed service: the dialogs write to the same object from which texts(),
    // shown() and queueAnswer() work.
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();

private:
    std::shared_ptr<qv::MessageService> previous_;
};

// Walks the family table and holds each dialog against its row: class, caption, dialog id, the
// fixed controls, the form's own pair of on-file buttons and the controls of its questions.
// Nothing is opened or shown here, so what is found was built by the constructor.
TEST_F(CmnFormDlgTest, EveryFormOfTheFamilyHasItsClassCaptionAndControls) {
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = cmn::ui::CreateCmnDialog(info.code);
        ASSERT_NE(dialog, nullptr) << info.code;
        const CCmnFormDlg& shown = *dialog;
        // typeid on a reference to a polymorphic class gives the class of the object itself, not
        // CCmnFormDlg. What name() returns depends on the compiler and may carry extra characters,
        // hence a search for the class name and not a comparison.
        EXPECT_NE(std::string(typeid(shown).name()).find(info.className), std::string::npos) << info.code;
        EXPECT_EQ(dialog->windowTitle().toStdString(), info.caption);
        EXPECT_EQ(qv::ui::controlId(dialog.get()), info.dialog);
        std::vector<int> ids = {1, 2, 1595, 1868, 1617, 1618, 1619, 1620, 1660, 1661, 1662, info.onFileYes, info.onFileNo};
        for (const cmn::CmnField& field : dialog->Form().fields)
            ids.insert(ids.end(), field.controls.begin(), field.controls.end());
        for (int id : ids) {
            EXPECT_NE(findControl(dialog.get(), id), nullptr) << info.code << " " << id;
        }
        // Print is offered just for a form with a report file. isVisibleTo asks whether the button
        // would show if the dialog did; isVisible would be false for it here, as the dialog is not
        // shown.
        EXPECT_EQ(findControl(dialog.get(), 1868)->isVisibleTo(dialog.get()), info.reportFile != nullptr) << info.code;
    }
    // A code outside the family gives null, not a dialog without a form.
    EXPECT_EQ(cmn::ui::CreateCmnDialog("9999"), nullptr);
}

// Nothing of a question hides under the area's edges at the opening size: no scrolling sideways,
// and none downwards unless the dialog already takes the screen's room.
TEST_F(CmnFormDlgTest, EveryFormOpensShowingItsQuestionsWholeWhereTheScreenHasRoom) {
    // Nine tenths of the height that the desktop leaves to windows, in whole pixels: 768 gives
    // 6912 / 10 = 691. The check below allows one pixel less, so a dialog that scrolls must be at
    // least 690 high there.
    const int room = QGuiApplication::primaryScreen()->availableGeometry().height() * 9 / 10;
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = open(info.code, "");
        // Lets the pending show and layout events run; before that the scroll bars need not have
        // their final ranges.
        QApplication::processEvents();
        const auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr) << info.code;
        // A scroll bar's maximum is 0 when the content fits the viewport, so any other value means
        // that part of a question lies beyond the side edge.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << info.code;
        if (scroll->verticalScrollBar()->maximum() > 0) {
            EXPECT_GE(dialog->height(), room - 1) << info.code << " scrolls at " << dialog->height() << " px of " << room;
        }
    }
}

// Covers the forms whose answers stand in a grid, where an edit means nothing without its row and
// column heading. The labels are read straight from the constructed dialog, without OnInitDialog,
// since they do not depend on the certificate.
TEST_F(CmnFormDlgTest, TablesOfEditsShowTheirRowAndColumnLabels) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"0102B", {"Stage:", "Max. Length (cm):", "Max. Width (cm):", "Ulcer # 1", "Ulcer # 3"}},
        {"0802", {"1.", "3.", "HCPCS", "MG", "TIMES PER DAY"}},
        {"1003", {"8. Formula components:", "Amino Acid:", "Dextrose:", "Lipids:", "gms protein/day", "days/week"}},
        {"48403", {"ANSWER QUESTIONS 7-9 ONLY IF PO2 = 56-59 OR OXYGEN SATURATION = 89 IN QUESTION 1", "a)", "mm Hg", "%",
                   "LPM"}}};
    for (const auto& [code, labels] : cases) {
        std::unique_ptr<CCmnFormDlg> dialog = cmn::ui::CreateCmnDialog(code);
        QStringList shown;
        // text() returns a copy, so removing the mark of the Alt letter leaves the label itself
        // unchanged. With the mark left in, a caption that has a letter would not match its plain
        // wording.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) shown << label->text().remove(QLatin1Char('&'));   // as it reads
        for (const char* label : labels) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(label))) << code << " " << label;
        }
    }
}

// A round trip: the text opens into the controls, and OK without a change must give back the same
// characters. R in CR3 checks 1618, N in CRC checks 1616, and the date 20040115 shows as
// 01/15/2004. The W of question 14 is the delicate part: it shows on the D button, yet must go
// back as W and not as D.
TEST_F(CmnFormDlgTest, OpensTheStoredAnswersAndOkWritesThemBack) {
    const std::string text = "CR3*R*MO*12~LQ*UT*0302~CRC*09*N*38~DTP*463*D8*20040115~DTP*607*D8*20050110~"
                             "DTP*461*D8*20040120~FRM*12**30~FRM*14*W~";
    auto dialog = open("0302", text);
    EXPECT_TRUE(checked(dialog.get(), 1618));
    EXPECT_TRUE(checked(dialog.get(), 1616));
    EXPECT_TRUE(checked(dialog.get(), 1598)) << "a stored W shows as D";
    EXPECT_EQ(edit(dialog.get(), 1620)->text(), "12");
    EXPECT_EQ(edit(dialog.get(), 1660)->text(), "01/15/2004");
    EXPECT_EQ(edit(dialog.get(), 1702)->text(), "30");
    click(dialog.get(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_strCMNText, text);
    EXPECT_TRUE(texts().empty());
}

// The text names nothing but the form, so what is checked is what a new certificate starts with.
// Control ids belong to a form: 1598 is an answer on 0302 above but the on-file button here.
TEST_F(CmnFormDlgTest, ANewCertificateOpensInitialOnFileAndUnanswered) {
    auto dialog = open("4842", "LQ*UT*4842~");
    EXPECT_TRUE(checked(dialog.get(), 1617));
    EXPECT_TRUE(checked(dialog.get(), 1598));
    for (int id : {1596, 1597, 1599, 1600, 1601, 1602, 1603, 1604}) {
        EXPECT_FALSE(checked(dialog.get(), id)) << id;
    }
    // These questions start on an answer, so a new certificate is not unanswered throughout. Tests
    // that need the starting point take it from cmn::NewAnswers instead of assuming -1.
    for (int id : {1607, 1610, 1615}) {
        EXPECT_TRUE(checked(dialog.get(), id)) << "findings start on D: " << id;
    }
    auto later = open("48403", "LQ*UT*48403~");
    for (int id : {1611, 1612}) {
        EXPECT_EQ(edit(later.get(), id)->placeholderText(), "mm/dd/yyyy") << id;
    }
}

// An exclusive button group does not let go of its checked button by itself. OnInitDialog can run
// again on the same dialog, so it has to clear the group; otherwise the Y of the first text would
// stand as the answer to the second, whose Q matches none of the three buttons.
TEST_F(CmnFormDlgTest, ReopeningWithFewerAnswersClearsTheGroups) {
    auto dialog = open("0302", "FRM*14*Y~");
    EXPECT_TRUE(checked(dialog.get(), 1596));
    dialog->m_strCMNText = "FRM*14*Q~";
    dialog->OnInitDialog();
    for (int id : {1596, 1597, 1598}) {
        EXPECT_FALSE(checked(dialog.get(), id)) << id;
    }
}

// The question whose control the widget is, or -1.
int questionOf(const CCmnFormDlg& dialog, const QWidget* widget) {
    const int id = qv::ui::controlId(widget);
    const std::vector<cmn::CmnField>& fields = dialog.Form().fields;
    // Every control of a question leads to the same index, so whichever radio button of a group
    // has the focus, the question is the same. The common fields and the buttons belong to no
    // question and fall through to -1.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (std::find(fields[i].controls.begin(), fields[i].controls.end(), id) != fields[i].controls.end())
            return static_cast<int>(i);
    }
    return -1;
}

// Sends the key where the keyboard would send it, to whatever has the focus at that moment. The
// focus is looked up anew on each call because the key before may have moved it. Without a focused
// widget the failure is recorded and just this helper ends.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget has the focus";
    QTest::keyClick(focused, key, modifiers);
}

// From the certification type, Tab alone stops at every question of every form once, in the
// form's order, and comes round to where it started.
TEST_F(CmnFormDlgTest, TabReachesEveryQuestionOnceInTheFormsOrder) {
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = open(info.code, "");
        QWidget* start = findControl(dialog.get(), cmn::ids::Initial);
        start->setFocus();
        std::vector<int> stops;
        std::set<int> common;
        // The bound ends the walk when the focus goes round a loop that does not include the
        // start; the assertion after the loop then tells that case from a full round.
        for (int presses = 0; presses < 500; ++presses) {
            press(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == start) break;
            // The index is recorded on every stop, repeats included. A radio group that took one
            // stop per button would put its index in the list several times and fail the
            // comparison below.
            if (const int question = questionOf(*dialog, focused); question >= 0) stops.push_back(question);
            common.insert(qv::ui::controlId(focused));
        }
        ASSERT_EQ(QApplication::focusWidget(), start) << info.code << ": Tab never came round";
        // The wanted walk is 0, 1, 2 and so on to the last field. Comparing whole lists catches a
        // question skipped, visited twice or out of order.
        std::vector<int> expected(dialog->Form().fields.size());
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
        EXPECT_EQ(stops, expected) << info.code;
        // The common fields may come anywhere in the round, so they are checked for presence and
        // not for place. The 1 is OK.
        for (int id : {cmn::ids::LengthOfNeed, cmn::ids::InitialDate, info.onFileYes, cmn::ids::RevisedDate,
                       cmn::ids::SignedDate, 1}) {
            EXPECT_TRUE(common.count(id)) << info.code << ": Tab never reaches " << id;
        }
    }
}

// A new certificate answered by keys alone: Tab to each field, the dates and the length typed,
// Right on each question (from its first answer, or from the one it starts on), Shift+Tab back
// onto the last question lands on the answer checked, Space keeps it, Enter is OK.
TEST_F(CmnFormDlgTest, ANewCertificateIsFilledByKeysAlone) {
    for (const char* code : {"0702B", "0403B", "0602B"}) {
        std::unique_ptr<CCmnFormDlg> dialog = open(code, "");
        findControl(dialog.get(), cmn::ids::Initial)->setFocus();
        // Starts as the form opens and is changed along with the keys pressed, so at the end it
        // holds what the certificate should say.
        cmn::CmnAnswers expected = cmn::NewAnswers(dialog->Form());
        int lastChoice = -1;
        for (int presses = 0; presses < 500; ++presses) {
            press(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            const int id = qv::ui::controlId(focused);
            // The walk ends on OK, which comes after the questions; pressing on would start a
            // second round and move each answer again.
            if (id == 1) break;
            if (id == cmn::ids::LengthOfNeed) QTest::keyClicks(focused, "6");
            // Eight digits without slashes are enough for a date; the stored one reads back as
            // 01/15/2004 below.
            if (id == cmn::ids::InitialDate || id == cmn::ids::SignedDate) QTest::keyClicks(focused, "01152004");
            const int question = questionOf(*dialog, focused);
            // Text and date questions are passed over here and stay empty; the signed forms below
            // type those.
            if (question < 0 || dialog->Form().fields[question].kind != cmn::FieldKind::Choice) continue;
            const int answers = static_cast<int>(dialog->Form().fields[question].controls.size());
            // An unanswered question has index -1, but Tab still has to land on a button: the
            // first. A question that starts on an answer is entered at that answer.
            const int entered = std::max(expected.answers[question].index, 0);
            ASSERT_EQ(qv::ui::controlId(focused), dialog->Form().fields[question].controls[entered]) << code << " " << question;
            press(Qt::Key_Right);
            // Right moves to the next button and from the last one back to the first. With three
            // answers, entering at 0 gives 1, and entering at 2 gives (2 + 1) % 3 = 0.
            expected.answers[question].index = (entered + 1) % answers;
            lastChoice = question;
        }
        ASSERT_GE(lastChoice, 0) << code;
        const cmn::CmnField& last = dialog->Form().fields[lastChoice];
        while (questionOf(*dialog, QApplication::focusWidget()) != lastChoice) press(Qt::Key_Backtab, Qt::ShiftModifier);
        // Coming back into a group has to land on its checked button. Were it the first one, the
        // Space that follows would change the answer.
        EXPECT_EQ(qv::ui::controlId(QApplication::focusWidget()), last.controls[expected.answers[lastChoice].index]) << code;
        // Space on a checked button of an exclusive group leaves it checked, and Enter then
        // presses OK from within the question.
        press(Qt::Key_Space);
        press(Qt::Key_Return);
        EXPECT_TRUE(texts().empty()) << code << ": " << (texts().empty() ? "" : texts().front());
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << code;
        const cmn::CmnAnswers stored = cmn::ParseCertificate(dialog->Form(), dialog->m_strCMNText);
        EXPECT_EQ(stored.lengthOfNeed, "6") << code;
        EXPECT_EQ(stored.initialDate, "01/15/2004") << code;
        for (std::size_t i = 0; i < expected.answers.size(); ++i) {
            // The stored text is read back with the parser and compared by index, so the test does
            // not depend on the letters in which an answer is written.
            if (dialog->Form().fields[i].kind != cmn::FieldKind::Choice) continue;
            EXPECT_EQ(stored.answers[i].index, expected.answers[i].index) << code << " question " << dialog->Form().fields[i].key;
        }
    }
}

// The labels of the dialog the clerk can read.
QStringList shownLabels(const QWidget* dialog) {
    // isVisible also requires that the parents are shown, so this needs an open dialog. Tests take
    // the list before and after some keys, and the difference is what the dialog has told the
    // clerk in between.
    QStringList shown;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) shown << label->text();
    return shown;
}

// Whether the focused widget shows the clerk it has the focus: its picture changes when the focus
// goes to a button (Cancel, or OK from Cancel). A default button looks focused while the focus is
// in a field, and plain while another button has it.
bool showsItsFocus(QWidget* dialog, QWidget* focused) {
    // The order counts: the first picture shows the widget as the caller left it, before this
    // function moves the focus. When the focused widget is Cancel itself, OK serves as the other
    // place, since the focus has to go somewhere else for the pictures to differ.
    const QImage with = focused->grab().toImage();
    QWidget* elsewhere = findControl(dialog, qv::ui::controlId(focused) == 2 ? 1 : 2);
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage without = focused->grab().toImage();
    // Puts the focus back, so that a caller walking with Tab goes on from the same stop. The move
    // away and back may scroll the questions, so a caller should check what is in view before it
    // calls this.
    focused->setFocus(Qt::TabFocusReason);
    return with != without;
}

// The text of the question whose answer the widget is: its own, or for a later part the text of
// the part before it; nullptr for none.
const QLabel* questionTextOf(const CCmnFormDlg& dialog, const QWidget* answer) {
    const std::vector<cmn::CmnField>& fields = dialog.Form().fields;
    // Parts of one question have an empty label after the first, so the search goes back to the
    // nearest field that has one. A widget that belongs to no question starts at -1 and skips the
    // loop.
    for (int i = questionOf(dialog, answer); i >= 0; --i) {
        if (fields[i].label.empty()) continue;
        // Two questions of a form may read the same: the labels stand in the order of the questions.
        const auto earlier = std::count_if(fields.begin(), fields.begin() + i,
                                           [&](const cmn::CmnField& f) { return f.label == fields[i].label; });
        QList<const QLabel*> same;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == QString::fromStdString(fields[i].label)) same << label;
        // When fields 2 and 5 read the same, field 5 has one earlier namesake and takes the second
        // matching label. With fewer labels than that the answer is null, and the caller leaves
        // out its check.
        return earlier < same.size() ? same[earlier] : nullptr;
    }
    return nullptr;
}

// The rectangle is in the coordinates of the area, so a widget scrolled out above has a negative
// top. mapTo needs the area to be a parent, direct or further up, of the widget shown.
QRect placedIn(const QWidget* area, const QWidget* shown) {
    return {shown->mapTo(area, QPoint()), shown->size()};
}

// Every stop of Tab on every form is a field or button the clerk sees focused and sees whole, with
// its question's text where the area has room for both: no stop of the frame around the
// questions, none scrolled out of view. With QV_AUDIT_PICTURES set, each stop is saved as a
// picture of the dialog.
TEST_F(CmnFormDlgTest, EveryTabStopOfEveryFormShowsItsFocusInView) {
    // Without the variable the string is empty and no picture is written.
    const QString pictures = qEnvironmentVariable("QV_AUDIT_PICTURES");
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = open(info.code, "");
        // The focus is drawn and reported for an active window, so the walk waits until the window
        // system has made it one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        const QWidget* viewport = dialog->findChild<QScrollArea*>()->viewport();
        QWidget* start = findControl(dialog.get(), cmn::ids::Initial);
        // Forwards, then backwards: going up, the question's text is above its answer.
        for (const bool back : {false, true}) {
            start->setFocus(Qt::TabFocusReason);
            // Also bounded; a walk that does not return to the start is reported by the check
            // after the loop.
            for (int stop = 1; stop < 500; ++stop) {
                press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget* focused = QApplication::focusWidget();
                ASSERT_NE(focused, nullptr) << info.code;
                const std::string where = std::string(info.code) + (back ? " Shift+Tab" : " Tab") + " stop " +
                                          std::to_string(stop) + " (" + focused->metaObject()->className() + " " +
                                          std::to_string(qv::ui::controlId(focused)) + ")";
                // A widget without a control id reports 0. This is how a frame or scroll area that
                // takes a Tab stop of its own shows up.
                EXPECT_NE(qv::ui::controlId(focused), 0) << where << " is no control of the form";
                // visibleRegion is cut off by the viewport, so its bounds equal the whole
                // rectangle just when no edge of the widget is scrolled away.
                EXPECT_EQ(focused->visibleRegion().boundingRect(), focused->rect()) << where << " is not in view";
                // Set for the controls of questions alone, which lie inside the scroll area;
                // placedIn can therefore map both rectangles to the viewport.
                if (const QLabel* text = questionTextOf(*dialog, focused)) {
                    const QRect both = placedIn(viewport, text).united(placedIn(viewport, focused));
                    if (both.height() + 2 * focused->fontMetrics().height() <= viewport->height()) {
                        EXPECT_EQ(text->visibleRegion().boundingRect(), text->rect())
                            << where << ": its question is out of view";
                    }
                }
                if (!pictures.isEmpty() && !back) {
                    // The stop number is padded to two digits so that the pictures sort in the
                    // order of the walk: stop 7 of form 0302 becomes "CMN 0302 focus 07.png" in
                    // the folder given.
                    const QString name = QStringLiteral("%1/CMN %2 focus %3.png")
                                             .arg(pictures, QString::fromLatin1(info.code))
                                             .arg(stop, 2, 10, QLatin1Char('0'));
                    dialog->grab().save(name);
                }
                EXPECT_TRUE(showsItsFocus(dialog.get(), focused)) << where << " shows no focus";
                // Left at the end of the body and not at its start, so that the first button is
                // itself checked once the walk has come back to it.
                if (focused == start) break;
            }
            EXPECT_EQ(QApplication::focusWidget(), start) << info.code << ": Tab never came round";
        }
    }
}

// A certificate as the physician signed it: each answer by its question (a button's index, a text
// as typed, a date as MM/DD/YYYY); a question it does not name is left as the form opens.
struct SignedForm {
    const char* code;
    // Pairs of question key and answer. For a question of buttons the second part is the button's
    // index written as text, counted from 0.
    std::vector<std::pair<std::string, std::string>> answers;
};

// GoogleTest finds this by the parameter's type and prints the form's code with a failing case;
// without it the struct would be printed as raw bytes. The case structs further down have theirs
// for the same reason.
void PrintTo(const SignedForm& c, std::ostream* out) { *out << c.code; }

// The answers the certificate means: the common fields as the clerk types them below, and the
// questions from the table.
cmn::CmnAnswers meant(const cmn::CmnFormDef& form, const SignedForm& signedForm) {
    // Beginning with NewAnswers keeps the starting answers of the form for questions the table
    // does not name, instead of marking them unanswered.
    cmn::CmnAnswers answers = cmn::NewAnswers(form);
    answers.lengthOfNeed = "12";
    answers.initialDate = "01/15/2004";
    answers.signedDate = "01/20/2004";
    for (const auto& [key, value] : signedForm.answers) {
        const int at = cmn::FieldIndex(form, key);
        // The function returns a value, so a key the form does not have is reported with EXPECT
        // and then skipped; its negative index must not reach the vectors.
        EXPECT_GE(at, 0) << form.info->code << " has no question " << key;
        if (at < 0) continue;
        if (form.fields[at].kind == cmn::FieldKind::Choice) {
            // The table's "2" means the third button. A text answer put by mistake on a question
            // of buttons would make stoi throw.
            answers.answers[at].index = std::stoi(value);
        } else {
            answers.answers[at].text = value;
        }
    }
    return answers;
}

// The keys that give a question of buttons its answer once Tab has entered it: Space on the
// answer Tab lands on, or Right to the answer after it as often as needed.
void answerByKeys(const cmn::CmnField& field, int entered, int answer) {
    // With three buttons, entered at 2 and wanted at 1, (1 - 2 + 3) % 3 gives two presses: 2 to 0,
    // then 0 to 1. Adding the count keeps the remainder from going negative. Space is needed when
    // the wanted button is the one entered, because Tab gives it the focus without checking it.
    const int count = static_cast<int>(field.controls.size());
    if (answer == entered) {
        press(Qt::Key_Space);
        return;
    }
    for (int step = (answer - entered + count) % count; step > 0; --step) press(Qt::Key_Right);
}

// Puts an answer into words, such as question 3: 2 for a button, so that a failed comparison names
// the question and shows both values.
std::string describe(const cmn::CmnFormDef& form, const cmn::CmnAnswers& a, std::size_t field) {
    const cmn::CmnField& f = form.fields[field];
    return "question " + f.key + ": " + (f.kind == cmn::FieldKind::Choice ? std::to_string(a.answers[field].index)
                                                                         : "\"" + a.answers[field].text + "\"");
}

// Joins the fixture with the parameter interface that TEST_P needs, so the recorder and open()
// stay at hand.
class SignedFormTypedByKeys : public CmnFormDlgTest, public ::testing::WithParamInterface<SignedForm> {};

// Typed from the paper form by keys alone: Alt+L the length of need, Alt+T the initial date, Alt+S
// the signed date, then per question Tab and its answer (Space or Right for buttons, the text or
// date typed), Enter. What is stored is what the physician signed, question by question.
TEST_P(SignedFormTypedByKeys, StoresEachAnswerAsSigned) {
    const SignedForm& c = GetParam();
    std::unique_ptr<CCmnFormDlg> dialog = open(c.code, "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const cmn::CmnFormDef& form = dialog->Form();
    const cmn::CmnAnswers expected = meant(form, c);
    press(Qt::Key_L, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    press(Qt::Key_T, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "01152004");
    // The signed date has to come last of the three: the next Tab goes from it to the first
    // question, and the loop below counts from there.
    press(Qt::Key_S, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "01202004");
    // Tells where Tab enters a group. This must be the state in which the dialog opened, not the
    // expected answers, as the number of Right presses is counted from it.
    const cmn::CmnAnswers opened = cmn::NewAnswers(form);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const cmn::CmnField& field = form.fields[i];
        press(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // Checked before anything is typed. Were Tab to stop one question off, each later answer
        // would go into its neighbour, and the cause would be hard to see from the stored text.
        ASSERT_EQ(questionOf(*dialog, focused), static_cast<int>(i))
            << c.code << ": Tab went to control " << qv::ui::controlId(focused) << " instead of question " << field.key;
        if (field.kind == cmn::FieldKind::Choice) {
            // A question the certificate leaves open is passed with Tab alone, which also shows
            // that passing over a group does not answer it.
            if (expected.answers[i].index >= 0)
                answerByKeys(field, std::max(opened.answers[i].index, 0), expected.answers[i].index);
            continue;
        }
        std::string keys = expected.answers[i].text;
        // Dates are typed as digits, 03/01/2004 as 03012004. Slashes in a text answer are kept.
        if (field.kind == cmn::FieldKind::Date) std::erase(keys, '/');
        QTest::keyClicks(focused, QString::fromStdString(keys));
    }
    press(Qt::Key_Return);
    ASSERT_TRUE(texts().empty()) << c.code << ": " << texts().front();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.code;
    const cmn::CmnAnswers stored = cmn::ParseCertificate(form, dialog->m_strCMNText);
    EXPECT_EQ(stored.lengthOfNeed, "12");
    EXPECT_EQ(stored.initialDate, "01/15/2004");
    EXPECT_EQ(stored.signedDate, "01/20/2004");
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        EXPECT_EQ(describe(form, stored, i), describe(form, expected, i)) << c.code << ": " << dialog->m_strCMNText;
    }
    // After the comparison question by question, which says where a difference lies, the whole
    // text is compared, so that common fields and the order of segments count too.
    EXPECT_EQ(dialog->m_strCMNText, cmn::BuildCertificate(form, expected));
}

// Each form signed with every question the form asks of every patient answered, some of the
// others too; the bed form as the report typed it. An oxygen finding goes out only as a yes (CR5
// elements 13 to 15), so the findings are answered Y or left as the form opens.
const SignedForm SignedForms[] = {
    {"0102A", {{"1", "0"}, {"3", "0"}, {"4", "0"}, {"5", "1"}, {"6", "1"}, {"7", "0"}}},
    {"0102B",
     {{"12", "0"}, {"13", "1"}, {"14", "2"}, {"15", "0"}, {"16", "1"}, {"19", "2"}, {"20", "0"}, {"21A", "2"},
      {"21D", "3.5"}, {"21G", "2"}, {"22", "1"}}},
    {"0302", {{"12", "30"}, {"14", "1"}}},
    {"4842",
     {{"1a", "55"}, {"1b", "88"}, {"1c", "03/01/2004"}, {"2", "0"}, {"3", "2"}, {"4 Name", "Lab One"},
      {"4 Facility ID", "F1"}, {"4 Street Address", "1 Main St"}, {"4 City", "Columbus"}, {"4 ST", "OH"},
      {"4 Zip", "43215"}, {"5", "1"}, {"6", "2.5"}, {"7a", "60"}, {"7b", "90"}, {"7c", "03/02/2004"}, {"8", "0"},
      {"10", "0"}}},
    {"48403",
     {{"1a", "55.5"}, {"1c", "03/01/2004"}, {"2", "1"}, {"3", "0"}, {"4", "2"}, {"5", "X"}, {"6b", "90"},
      {"6c", "03/02/2004"}, {"7", "0"}, {"9", "0"}}},
    {"1002B",
     {{"7", "0"}, {"8", "1"}, {"10A", "Formula A"}, {"11A", "1500"}, {"12", "7"}, {"13", "2"}, {"14", "2"},
      {"15", "None"}}},
    {"1002A", {{"1", "0"}, {"3", "5"}, {"4A", "1000"}, {"4B", "8.5"}, {"4C", "40"}, {"5", "1"}}},
    {"1003",
     {{"1", "0"}, {"2", "1"}, {"3A", "B4150"}, {"4A", "1200"}, {"5", "3"}, {"6", "7"}, {"7", "0"}, {"8B", "8.5"},
      {"9", "0"}}},
    {"0902", {{"1", "1"}, {"2", "J1170"}, {"4", "2"}, {"5", "0"}, {"6", "24"}, {"7", "0"}}},
    {"0903", {{"1A", "J1170"}, {"2A", "Morphine"}, {"3", "3"}, {"4", "1"}}},
    {"0802",
     {{"1A", "J7500"}, {"1B", "50"}, {"1C", "2"}, {"4", "0"}, {"5A", "3"}, {"8", "City Hospital"}, {"9", "Columbus"},
      {"10", "OH"}, {"11", "03/01/2004"}, {"12", "1"}}},
    {"0203B", {{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "0"}, {"5", "8"}, {"8", "1"}, {"9", "0"}}},
    {"0203A", {{"1", "0"}, {"2", "0"}, {"3", "1"}, {"4", "2"}, {"5", "12"}, {"6", "0"}, {"7", "1"}}},
    {"0702B", {{"6", "0"}, {"7", "1"}, {"8", "2"}, {"12", "0"}, {"13", "1"}, {"14", "2"}}},
    {"0702A", {{"1", "1"}, {"2", "0"}, {"3", "0"}, {"4", "1"}, {"5", "2"}}},
    {"0703A", {{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "0"}, {"5", "1"}}},
    {"0403B", {{"1", "2"}, {"2", "0"}, {"3", "1"}, {"4", "0"}, {"5", "0"}}},
    {"0404B", {{"1", "0"}, {"2", "1"}, {"3", "0"}, {"4", "1"}, {"5", "0"}}},
    {"0403C", {{"6A", "0"}, {"6B", "4"}, {"7A", "1"}, {"8", "2"}}},
    {"0404C", {{"9A", "0"}, {"9B", "5"}, {"10A", "1"}, {"11", "0"}}},
    {"0602B",
     {{"1", "1"}, {"3", "0"}, {"4", "6"}, {"5", "2"}, {"6", "0"}, {"7", "0"}, {"8A", "01/02/2004"},
      {"8B", "01/30/2004"}, {"9", "02/01/2004"}, {"10", "0"}, {"11", "0"}, {"12", "1"}}},
    {"0603B", {{"1", "0"}, {"2", "12"}, {"3", "4"}, {"4", "0"}, {"5", "0"}, {"6", "01/30/2004"}}},
};

// The names are built from the form code, which holds letters and digits alone, as GoogleTest
// requires. They have to be unique, so a form can have a single row in the table.
INSTANTIATE_TEST_SUITE_P(Forms, SignedFormTypedByKeys, ::testing::ValuesIn(SignedForms),
                         [](const ::testing::TestParamInfo<SignedForm>& info) {
                             return std::string("Form") + info.param.code;
                         });

// Guards the table: a form added to the family without a signed example fails here, instead of
// being left out of the parameterized tests unnoticed.
TEST(SignedForms, NameEveryFormOfTheFamily) {
    std::set<std::string> named;
    for (const SignedForm& signedForm : SignedForms) named.insert(signedForm.code);
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        EXPECT_TRUE(named.count(info.code)) << info.code;
    }
}

// A question's answer taken back on the dialog: no button checked, or the edit emptied.
void clearAnswer(QWidget* dialog, const cmn::CmnField& field) {
    if (field.kind != cmn::FieldKind::Choice) {
        findControl<QLineEdit>(dialog, field.controls[0])->clear();
        return;
    }
    // The first control of the question is enough to find the group and through it the other
    // buttons.
    QButtonGroup* group = findControl<QAbstractButton>(dialog, field.controls[0])->group();
    // An exclusive group refuses to uncheck its checked button. The rule is lifted for the loop
    // and then set again, so that the dialog goes on with one answer per question.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
}

class SignedFormMissingAnAnswer : public CmnFormDlgTest, public ::testing::WithParamInterface<SignedForm> {};

// The signed form stored whole, then one question the form asks of every patient left open on
// the dialog, each in turn: OK names the question, puts the focus on it in view, and stores
// nothing.
TEST_P(SignedFormMissingAnAnswer, OkNamesTheQuestionAndStoresNothing) {
    const SignedForm& c = GetParam();
    const cmn::CmnFormDef& form = *cmn::FindFormDef(c.code);
    const cmn::CmnAnswers complete = meant(form, c);
    // The starting point must pass the check on its own. Otherwise OK could complain about
    // something other than the answer taken away, and the test would prove nothing.
    ASSERT_FALSE(cmn::CheckCertificate(form, complete).has_value()) << c.code;
    const std::string stored = cmn::BuildCertificate(form, complete);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const cmn::CmnField& field = form.fields[i];
        // A question that depends on the patient may stay empty, so OK would accept the form
        // without it.
        if (field.asked == cmn::Asked::WhenItApplies) continue;
        // A new dialog for each question, so that the answer removed in one turn is present in the
        // next.
        auto dialog = open(c.code, stored);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        clearAnswer(dialog.get(), field);
        // Such a question is satisfied by its own answer or by that of the field after it, so both
        // have to be emptied before OK objects. This relies on a field marked this way having a
        // successor.
        if (field.asked == cmn::Asked::WithTheNext) clearAnswer(dialog.get(), form.fields[i + 1]);
        // The recorder collects over the whole loop, so the new message is found by the growth in
        // number, not by a total of one.
        const std::size_t shownBefore = texts().size();
        click(dialog.get(), 1);
        ASSERT_EQ(texts().size(), shownBefore + 1) << c.code << " " << field.key;
        const std::string message = texts().back();
        const std::string named = field.asked == cmn::Asked::WithTheNext
                                      ? "Questions " + field.key + " and " + form.fields[i + 1].key + " have no answer"
                                      : "Question " + field.key +
                                            (field.asked == cmn::Asked::ForTheClaimFile ? ", " : " has no answer");
        // rfind with position 0 matches at the beginning alone, so this tests the start of the
        // message and leaves the wording after it free. A question needed just for the claim file
        // has a comma after its key, as its reason follows.
        EXPECT_EQ(message.rfind(named, 0), 0u) << c.code << ": " << message;
        // Asks the dialog for its focus widget, which works for a window that is exposed but not
        // active. For a question of buttons the focus goes to the first one, although none is
        // checked.
        EXPECT_EQ(qv::ui::controlId(dialog->focusWidget()), field.controls[0]) << c.code << " " << field.key;
        EXPECT_EQ(dialog->focusWidget()->visibleRegion().boundingRect(), dialog->focusWidget()->rect())
            << c.code << " " << field.key << " is not in view";
        EXPECT_EQ(dialog->result(), 0) << c.code << " " << field.key;
        EXPECT_EQ(dialog->m_strCMNText, stored) << c.code << " " << field.key;
    }
}

// Runs over the same table as the typing test, so a row added for a new form gets both tests.
INSTANTIATE_TEST_SUITE_P(Forms, SignedFormMissingAnAnswer, ::testing::ValuesIn(SignedForms),
                         [](const ::testing::TestParamInfo<SignedForm>& info) {
                             return std::string("Form") + info.param.code;
                         });

// The report: Hospital Beds with question 7 left open went through OK without a word. OK clicked
// names it, and its first answer shows the focus, so that the clerk sees where to answer.
TEST_F(CmnFormDlgTest, OkNamesTheBedFormsUnansweredQuestionSeven) {
    // Answers to questions 1 and 3 to 6 are stored, and none to 7. The rest is complete, so the
    // message can be about that question alone.
    const std::string stored = "CR3*I*MO*12~LQ*UT*0102A~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~"
                               "FRM*1*Y~FRM*3*Y~FRM*4*N~FRM*5*N~FRM*6*Y~";
    auto dialog = open("0102A", stored);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // A real mouse click at the button, which first gives OK the focus as a clerk's click would.
    // The dialog then has to move the focus away from the button it was called by.
    QTest::mouseClick(findControl<QPushButton>(dialog.get(), 1), Qt::LeftButton);
    EXPECT_EQ(texts(), std::vector<std::string>{"Question 7 has no answer: the form asks it of every patient. Enter the "
                                                "physician's answer from the signed form."});
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(qv::ui::controlId(focused), 1614);
    // The helper takes its first picture before it touches the focus, so this judges how the
    // answer looks after a mouse click, not after Tab.
    EXPECT_TRUE(showsItsFocus(dialog.get(), focused));
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->m_strCMNText, stored);
}

// What a refused keystroke tells stays while the clerk is in the field, and goes once she moves on.
TEST_F(CmnFormDlgTest, ARefusedLetterIsToldWhileTheFieldHasTheFocus) {
    auto dialog = open("48403", "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Taken before a key is refused; the last check compares against it to show that the line is
    // gone and nothing else has changed.
    const QStringList before = shownLabels(dialog.get());
    QLineEdit* need = edit(dialog.get(), 1620);
    need->setFocus();
    const QString rule = QStringLiteral("The length of need (months) takes a whole number of at most 15 digits.");
    QTest::keyClicks(need, "99A");
    EXPECT_TRUE(shownLabels(dialog.get()).contains(rule));
    // An accepted key does not take the message away; leaving the field does.
    QTest::keyClicks(need, "1");
    EXPECT_EQ(need->text(), "991");
    EXPECT_TRUE(shownLabels(dialog.get()).contains(rule)) << "still told while the clerk types on";
    press(Qt::Key_Tab);
    EXPECT_EQ(shownLabels(dialog.get()), before);
}

// Enter in a date field is OK without leaving it: the date typed is the one stored, and one the
// program cannot read is refused there, nothing stored.
TEST_F(CmnFormDlgTest, EnterInADateFieldStoresTheDateTyped) {
    const std::string stored = "CR3*I*MO*12~LQ*UT*0603B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~"
                               "FRM*2**12~FRM*3**5~FRM*4*Y~FRM*5*Y~";
    auto dialog = open("0603B", stored);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QLineEdit* reevaluated = edit(dialog.get(), 1700);
    reevaluated->setFocus();
    // Read as month 13 and day 45. The edit takes the digits, and the date is judged when Enter
    // presses OK, while the focus is still in the field.
    QTest::keyClicks(reevaluated, "13452004");
    press(Qt::Key_Return);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "That is not a valid date!  Please type the date as MM/DD/YYYY, MMDDYYYY or M/D/YY."});
    EXPECT_EQ(QApplication::focusWidget(), reevaluated);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->m_strCMNText, stored);
    // The new digits take the place of the refused ones: typed behind them they would not give the
    // date expected below.
    QTest::keyClicks(reevaluated, "01302004");
    press(Qt::Key_Return);
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << texts().back();
    // The rest of the text comes back as it was, with one segment more at its end, which holds the
    // date in its own element.
    EXPECT_EQ(dialog->m_strCMNText, stored + "FRM*6***20040130~");
}

// The common fields are reached by their captions' Alt letters; the answers by Tab and arrows.
TEST_F(CmnFormDlgTest, TheCommonFieldsCaptionsTakeTheirAltLetters) {
    std::unique_ptr<CCmnFormDlg> dialog = open("0702B", "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    for (const auto& [letter, id] : {std::pair{Qt::Key_L, cmn::ids::LengthOfNeed}, std::pair{Qt::Key_T, cmn::ids::InitialDate},
                                     std::pair{Qt::Key_C, cmn::ids::RevisedDate}, std::pair{Qt::Key_S, cmn::ids::SignedDate}}) {
        // The key goes to the dialog and not to an edit, since it is the caption's shortcut that
        // must move the focus. The result then does not depend on which field the focus was in.
        QTest::keyClick(dialog.get(), letter, Qt::AltModifier);
        EXPECT_EQ(qv::ui::controlId(QApplication::focusWidget()), id) << QChar(letter).toLatin1();
    }
}

// The edits of every form's numbers: the length of need and each answer the form asks for as a
// number.
std::vector<int> numberEdits(const cmn::CmnFormDef& form) {
    // The length of need is a common field and not among the form's fields, so it is added by
    // hand. An answer in an edit has a single control, hence controls[0].
    std::vector<int> ids = {cmn::ids::LengthOfNeed};
    for (const cmn::CmnField& field : form.fields)
        if (field.number.kind != cmn::NumberKind::None) ids.push_back(field.controls[0]);
    return ids;
}

TEST_F(CmnFormDlgTest, EveryNumberOfEveryFormRefusesLettersAsTheyAreTyped) {
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = open(info.code, "");
        for (int id : numberEdits(dialog->Form())) {
            QLineEdit* field = edit(dialog.get(), id);
            field->setFocus();
            // The keys are 1, a, a space, the letter O and 2, of which a number keeps 1 and 2.
            QTest::keyClicks(field, "1a O2");
            // A one-character answer (days per week) keeps the first digit.
            EXPECT_EQ(field->text(), field->maxLength() == 1 ? "1" : "12") << info.code << " " << id;
        }
    }
}

// Typed by keys into the number fields: (form, field, keys) -> what the field holds, and the
// rule of the field the dialog shows for the keys it refused.
struct TypedCase {
    const char* name;
    const char* code;
    int control;
    const char* keys;
    // What the edit holds afterwards, which shows that a refused key is left out and does not end
    // the typing.
    const char* shown;
    const char* told;   // empty: every key was taken
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedIntoANumber : public CmnFormDlgTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedIntoANumber, KeepsOnlyWhatItsElementTakesAndSaysWhatThatIs) {
    const TypedCase& c = GetParam();
    auto dialog = open(c.code, "");
    const QStringList before = shownLabels(dialog.get());
    QLineEdit* field = edit(dialog.get(), c.control);
    field->setFocus();
    QTest::keyClicks(field, c.keys);
    EXPECT_EQ(field->text().toStdString(), c.shown);
    QStringList told = shownLabels(dialog.get());
    // Takes away one entry per label that was there before, so a label that appears a second time
    // would still be left over. What remains is what the refused keys have brought up.
    for (const QString& label : before) told.removeOne(label);
    EXPECT_EQ(told, *c.told == '\0' ? QStringList() : QStringList{QString::fromUtf8(c.told)});
}

// A key is judged by the text it would lead to, not by itself. "5o5.5.1" loses the letter and the
// second point and keeps the last 1, giving 55.51. For a percentage, "11202026" stops at 11
// because 112 and 110 are over 100, and "100.05" keeps 100.0 because 100.05 would be too much.
// After an x for a low flow rate no digit is taken.
INSTANTIATE_TEST_SUITE_P(
    Fields, TypedIntoANumber,
    ::testing::Values(
        TypedCase{"OxygenNeedWholeMonths", "48403", 1620, "99a1.5", "9915",
                  "The length of need (months) takes a whole number of at most 15 digits."},
        TypedCase{"CommonNeedWithinItsTwoCharacters", "0302", 1620, "1a23", "12",
                  "The length of need (months) takes a whole number of at most 2 digits."},
        TypedCase{"BedNeedWithALetter", "0102A", 1620, "1A", "1",
                  "The length of need (months) takes a whole number of at most 2 digits."},
        TypedCase{"NeedThatFits", "0102A", 1620, "12", "12", ""},
        TypedCase{"PressureWithOnePoint", "48403", 1629, "5o5.5.1", "55.51",
                  "The answer to question 1a takes a number of at most 15 digits, with at most one decimal point."},
        TypedCase{"SaturationADateCannotBecome", "48403", 1630, "11202026", "11",
                  "The answer to question 1b takes a percentage from 0 to 100."},
        TypedCase{"SaturationUpToAHundred", "4842", 1630, "100.05", "100.0",
                  "The answer to question 1b takes a percentage from 0 to 100."},
        TypedCase{"SaturationWithItsSign", "48403", 1630, "-89.5%", "89.5",
                  "The answer to question 1b takes a percentage from 0 to 100."},
        TypedCase{"RepeatPressure", "4842", 1631, "6O.5", "6.5",
                  "The answer to question 7a takes a number of at most 20 digits, with at most one decimal point."},
        TypedCase{"RepeatSaturation", "48403", 1632, "9a7", "97",
                  "The answer to question 6b takes a percentage from 0 to 100."},
        TypedCase{"FlowRateWithItsUnit", "48403", 1700, "2.5 lpm", "2.5",
                  "The answer to question 5 takes a number of liters per minute, or X for less than 1 LPM."},
        TypedCase{"FlowRateBelowOneLiter", "4842", 1700, "x1", "x",
                  "The answer to question 6 takes a number of liters per minute, or X for less than 1 LPM."},
        TypedCase{"ConcentrationOnTheLaterForm", "1003", 1627, "12.5%", "12.5",
                  "The answer to question 8B takes a percentage from 0 to 100."},
        TypedCase{"ConcentrationOverAHundred", "1003", 1947, "250", "25",
                  "The answer to question 8H takes a percentage from 0 to 100."},
        // Counts sent in a text element still take only digits.
        TypedCase{"MonthsOfPain", "0602B", 1610, "6 mo", "6",
                  "The answer to question 4 takes a whole number of at most 30 digits."},
        TypedCase{"DaysPerWeek", "1002A", 1708, "a3", "3",
                  "The answer to question 3 takes a whole number of at most 1 digit."},
        TypedCase{"HoursPerDayInTheWheelchair", "0203A", 1608, "12h", "12",
                  "The answer to question 5 takes a whole number of at most 2 digits."},
        TypedCase{"ConcentrationOnTheOlderForm", "1002A", 1704, "10%", "10",
                  "The answer to question 4B takes a percentage from 0 to 100."},
        // A text answer refuses what would split a segment of the claim file, and says so too.
        TypedCase{"ProductNameWithASeparator", "1002B", 1712, "Formula*B", "FormulaB",
                  "The answer to question 10A takes at most 30 characters, none of them \"*\", \"~\", \":\" or a "
                  "control character."}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// What the edit still holds once the clerk stops typing, and what an older database stored, is
// refused by OK naming the field, which keeps the focus; nothing typed is lost.
TEST_F(CmnFormDlgTest, OkRefusesANumberItsElementCannotCarryAndKeepsTheFocusThere) {
    // The letter in the length of need could not be typed today, but a stored text may hold it.
    // The other common fields are filled, so it is the first thing OK finds.
    const std::string stored = "CR5*I*99a1********55*88*R~LQ*UT*48403~CRC*11*Y*38*37~DTP*463*D8*20260112~"
                               "DTP*461*D8*20260112~DTP*481*D8*20260110~REF*TP*2~FRM*2**1~";
    auto dialog = open("48403", stored);
    QLineEdit* need = edit(dialog.get(), 1620);
    EXPECT_EQ(need->text(), "99a1") << "shown whole, so that OK can name it";
    press(Qt::Key_Return);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "The length of need (months) is \"99a1\", not a whole number of at most 15 digits."});
    EXPECT_EQ(QApplication::focusWidget(), need);
    EXPECT_EQ(dialog->result(), 0);
    QTest::keyClick(need, Qt::Key_End);
    // Two Backspaces turn 99a1 into 99. From then on the edit behaves like a new one and refuses
    // the letter it had shown before.
    for (int i = 0; i < 2; ++i) QTest::keyClick(need, Qt::Key_Backspace);
    QTest::keyClick(need, Qt::Key_A);
    EXPECT_EQ(need->text(), "99") << "the letter typed again is refused";

    QLineEdit* pressure = edit(dialog.get(), 1631);
    pressure->setFocus();
    // "60." must be allowed while typing, as it is the way to 60.5. It is OK that decides it is no
    // finished number.
    QTest::keyClicks(pressure, "60.");
    press(Qt::Key_Return);
    EXPECT_EQ(texts().back(),
              "The answer to question 6a is \"60.\", not a number of at most 20 digits, with at most one decimal point.");
    EXPECT_EQ(QApplication::focusWidget(), pressure);
    // The 5 lands behind the point, so the refusal has left both the text and the cursor where
    // they were.
    QTest::keyClick(pressure, Qt::Key_5);
    press(Qt::Key_Return);
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << texts().back();
    EXPECT_EQ(cmn::ParseCertificate(dialog->Form(), dialog->m_strCMNText).answers[cmn::FieldIndex(dialog->Form(), "6a")].text,
              "60.5");
    // Just the length of need has changed in this segment; the empty elements between it and 55
    // are kept, since a value's meaning hangs on its position.
    EXPECT_NE(dialog->m_strCMNText.find("CR5*I*99********55*88*R"), std::string::npos) << dialog->m_strCMNText;
}

// A stored value its field does not take: (form, stored text) -> OK's refusal, which states the
// rule of that field (its own number of digits or characters), with the focus on it.
struct StoredValueCase {
    const char* name;
    const char* code;
    const char* stored;
    int control;
    // The whole message, compared in full, since the number in it must be the limit of this field
    // and not a general one.
    const char* message;
};

void PrintTo(const StoredValueCase& c, std::ostream* out) { *out << c.name; }

class StoredValueItsFieldDoesNotTake : public CmnFormDlgTest, public ::testing::WithParamInterface<StoredValueCase> {};

// Several of these texts lack answers to the form's questions as well, yet one message is
// expected: OK stops at the value its field cannot take before it asks for what is missing.
TEST_P(StoredValueItsFieldDoesNotTake, IsRefusedByOkWithTheFieldsOwnRule) {
    const StoredValueCase& c = GetParam();
    auto dialog = open(c.code, c.stored);
    click(dialog.get(), 1);
    EXPECT_EQ(texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(qv::ui::controlId(dialog->focusWidget()), c.control);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->m_strCMNText, c.stored);
}

// The cases fix which rule speaks first. "1A" fits the two characters of the bed form and is
// refused as no number, while "123" breaks the length and is told the character limit. On 0702A
// the sixteen digits are refused by the number rule with its 15 digits, not by a character limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueItsFieldDoesNotTake,
    ::testing::Values(
        StoredValueCase{"BedNeedWithALetter", "0102A",
                        "CR3*I*MO*1A~LQ*UT*0102A~DTP*463*D8*20040115~DTP*461*D8*20040120~", 1620,
                        "The length of need (months) is \"1A\", not a whole number of at most 2 digits."},
        StoredValueCase{"BedNeedLongerThanItsField", "0102A",
                        "CR3*I*MO*123~LQ*UT*0102A~DTP*463*D8*20040115~DTP*461*D8*20040120~", 1620,
                        "Please enter no more than 2 characters."},
        StoredValueCase{"SeatLiftNeedLongerThanItsElement", "0702A",
                        "CR3*I*MO*1234567890123456~LQ*UT*0702A~DTP*463*D8*20040115~DTP*461*D8*20040120~", 1620,
                        "The length of need (months) is \"1234567890123456\", not a whole number of at most 15 digits."},
        StoredValueCase{"DaysAWeekLongerThanItsField", "1002B",
                        "CR3*I*MO*12~LQ*UT*1002B~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*12**12~", 1702,
                        "Please enter no more than 1 characters."},
        StoredValueCase{"SaturationLongerThanItsField", "48403",
                        "CR5*I*12*********1234567890123456*R~LQ*UT*48403~DTP*463*D8*20040115~DTP*461*D8*20040120~",
                        1630, "Please enter no more than 15 characters."}),
    [](const ::testing::TestParamInfo<StoredValueCase>& info) { return std::string(info.param.name); });

// The report: on 484.03 Alt+A, a letter no caption takes, typed an "a" into the length of need.
TEST_F(CmnFormDlgTest, AnAltLetterNoCaptionTakesTypesNothing) {
    auto oxygen = open("48403", "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(oxygen.get()));
    QLineEdit* need = edit(oxygen.get(), 1620);
    need->setFocus();
    QTest::keyClicks(need, "99");
    press(Qt::Key_A, Qt::AltModifier);
    // Typed into whatever has the focus. The 991 below therefore shows two things: Alt+A put no
    // letter into the field, and it did not move the focus.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    press(Qt::Key_T, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "12012026");
    EXPECT_EQ(need->text(), "991");
    // The date edit still has the focus and holds the digits as they were typed, without slashes.
    EXPECT_EQ(edit(oxygen.get(), 1660)->text(), "12012026");
    // Destroys the first dialog now, so that it is not left open beside those of the loop.
    oxygen.reset();

    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = open(info.code, "");
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // The letters that captions and buttons claim. They are skipped below because pressing one
        // moves the focus or presses a button, as it should.
        std::set<int> taken;
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            const QString text = label != nullptr ? label->text() : button != nullptr ? button->text() : QString();
            if (const QKeySequence letter = QKeySequence::mnemonic(text); !letter.isEmpty())
                taken.insert(letter[0].key());
        }
        // Tries each free letter in each edit, so no field may take the letter as text or lose the
        // focus to it.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            field->setFocus();
            for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
                if (taken.count(key)) continue;
                QTest::keyClick(field, static_cast<Qt::Key>(key), Qt::AltModifier);
            }
            EXPECT_EQ(field->text(), "") << info.code << " " << qv::ui::controlId(field);
            EXPECT_EQ(QApplication::focusWidget(), field) << info.code << " " << qv::ui::controlId(field);
        }
    }
}

// The field a caption stands beside: the nearest to its right on its line, or else the first of
// the nearest line below it.
QWidget* fieldBeside(const QWidget* caption, const QList<QWidget*>& fields, const QWidget* dialog) {
    // All positions are taken in the dialog's coordinates, because caption and field may have
    // different parents.
    const QRect at(caption->mapTo(dialog, QPoint()), caption->size());
    QWidget* beside = nullptr;
    QRect best;
    for (QWidget* field : fields) {
        const QRect place(field->mapTo(dialog, QPoint()), field->size());
        // A field is on the caption's line when its middle lies within the caption's height, so a
        // taller edit beside a short caption still counts.
        const bool onItsLine = place.center().y() >= at.top() && place.center().y() <= at.bottom();
        // The one pixel allows for fields that touch or barely overlap: a caption from x 10 with
        // width 80 has its right() at 89, and a field may begin at 88.
        const bool right = onItsLine && place.left() >= at.right() - 1;
        const bool below = place.top() >= at.bottom() - 1;
        if (!right && !below) continue;
        // Orders two candidates: one on the caption's line goes before one below it; on the line
        // the one further left wins; below, the higher one, and at equal height the one further
        // left. So a field 300 pixels to the right still beats one directly underneath.
        const auto before = [&](const QRect& a, const QRect& b) {
            const bool aRight = a.center().y() >= at.top() && a.center().y() <= at.bottom();
            const bool bRight = b.center().y() >= at.top() && b.center().y() <= at.bottom();
            if (aRight != bRight) return aRight;
            if (aRight) return a.left() < b.left();
            if (a.top() != b.top()) return a.top() < b.top();
            return a.left() < b.left();
        };
        // best is the place of beside throughout the loop and has no meaning while beside is null,
        // which is tested first.
        if (beside == nullptr || before(place, best)) {
            beside = field;
            best = place;
        }
    }
    return beside;
}

// Each caption letter of every form is its own, and Alt with it goes to the field beside the
// caption.
TEST_F(CmnFormDlgTest, EveryCaptionLetterIsItsOwnAndGoesToTheFieldBesideIt) {
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = open(info.code, "");
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QList<QWidget*> fields;
        for (QWidget* widget : dialog->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) fields << widget;
        // From key to the caption that claimed it first, so that a clash can name both captions.
        std::map<int, QString> owners;
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            const QString text = label != nullptr ? label->text() : button != nullptr ? button->text() : QString();
            const QKeySequence letter = QKeySequence::mnemonic(text);
            if (letter.isEmpty()) continue;
            const int key = letter[0].key();
            EXPECT_FALSE(owners.count(key)) << info.code << ": \"" << text.toStdString() << "\" and \""
                                            << owners[key].toStdString() << "\" share a letter";
            owners[key] = text;
            // A button with a letter acts on itself, so for it the letter has to be unique and
            // nothing more.
            if (label == nullptr) continue;
            // A label passes its Alt letter on to its buddy; without one the letter would be
            // marked in the caption but lead nowhere. The buddy is then compared with the field a
            // clerk would take from the layout.
            ASSERT_NE(label->buddy(), nullptr) << info.code << ": \"" << text.toStdString() << "\" names no field";
            EXPECT_EQ(label->buddy(), fieldBeside(label, fields, dialog.get()))
                << info.code << ": \"" << text.toStdString() << "\" names " << qv::ui::controlId(label->buddy());
            QTest::keyClick(dialog.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), label->buddy()) << info.code << " " << text.toStdString();
        }
    }
}

struct MissingCase {
    const char* name;
    int type;          // the certification type button to choose
    int cleared;       // the field left empty
    const char* message;
};

class OkWithAFieldMissing : public CmnFormDlgTest, public ::testing::WithParamInterface<MissingCase> {};

// The stored text answers the first question alone, so the expected messages also show that the
// common fields are checked before the questions. The type is chosen before the field is emptied
// because the revised date is required for 1618 and 1619 and not for 1617. The text holds no
// revised date, so clear() changes nothing in those two cases.
TEST_P(OkWithAFieldMissing, ShowsItsMessageAndFocusesIt) {
    const MissingCase& c = GetParam();
    const std::string stored = "CR3*I*MO*12~LQ*UT*0403B~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~";
    auto dialog = open("0403B", stored);
    click(dialog.get(), c.type);
    edit(dialog.get(), c.cleared)->clear();
    click(dialog.get(), 1);
    EXPECT_EQ(texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(qv::ui::controlId(dialog->focusWidget()), c.cleared);
    EXPECT_EQ(dialog->result(), 0) << "the dialog stays open";
    EXPECT_EQ(dialog->m_strCMNText, stored);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OkWithAFieldMissing,
    ::testing::Values(MissingCase{"LengthOfNeed", 1617, 1620, "A 'Length of Need' value is required."},
                      MissingCase{"InitialDate", 1617, 1660, "The initial date is a required field."},
                      MissingCase{"SignedDate", 1617, 1662, "The signed date is a required field."},
                      MissingCase{"RenewalRevisedDate", 1618, 1661, "The revised date is a required field."},
                      MissingCase{"RevisionRevisedDate", 1619, 1661, "The revised date is a required field."}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// A QLineEdit cuts off text set beyond its maxLength, so to show 123 whole the dialog has to let a
// stored value exceed the limit. Delete refuses it as OK does: the two messages are the refusals,
// and the question whether to delete is not asked.
TEST_F(CmnFormDlgTest, AStoredValueOverItsLimitIsShownWholeAndRefusedByOkAndDelete) {
    auto dialog = open("0404B", "CR3*I*MO*123~DTP*463*D8*20040115~DTP*461*D8*20040120~");
    EXPECT_EQ(edit(dialog.get(), 1620)->text(), "123");
    click(dialog.get(), 1);
    click(dialog.get(), 1595);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Please enter no more than 2 characters.",
                                                 "Please enter no more than 2 characters."}));
    EXPECT_EQ(qv::ui::controlId(dialog->focusWidget()), 1620);
    EXPECT_EQ(dialog->result(), 0);
    QLineEdit* need = edit(dialog.get(), 1620);
    need->setFocus();
    // Backspace takes 123 to 12, which is at the limit of 2, and then neither the 4 nor the 5
    // finds room.
    QTest::keyClick(need, Qt::Key_Backspace);
    QTest::keyClicks(need, "45");
    EXPECT_EQ(need->text(), "12") << "once shortened the edit takes no more than its limit";
}

// The three characters separate the parts of a stored certificate, so one of them inside an answer
// would shift everything after it. The digits around them are kept.
TEST_F(CmnFormDlgTest, EditsRefuseCharactersThatWouldSplitASegment) {
    auto dialog = open("0602B", "");
    QLineEdit* months = edit(dialog.get(), 1610);
    months->setFocus();
    QTest::keyClicks(months, "1*2~3:4");
    EXPECT_EQ(months->text(), "1234");
}

// "6:1" is no whole number either, though question 4 asks for one; the message names the
// separator, so that check comes first.
TEST_F(CmnFormDlgTest, OkRefusesAStoredValueHoldingASeparatorNamingTheQuestion) {
    auto dialog = open("0602B", "CR3*I*MO*1~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*4**6:1~");
    EXPECT_EQ(edit(dialog.get(), 1610)->text(), "6:1");
    click(dialog.get(), 1);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "The answer to question 4 may not hold \"*\", \"~\", \":\" or control characters."});
    EXPECT_EQ(qv::ui::controlId(dialog->focusWidget()), 1610);
}

TEST_F(CmnFormDlgTest, DeleteAsksWithNoOnEnterAndEmptiesTheTextOnlyOnYes) {
    // The length of need is empty and the dates are missing. OK would refuse this, but Delete has
    // to work, as the record is going away.
    const std::string stored = "CR3*I*MO*~LQ*UT*0702A~";
    auto dialog = open("0702A", stored);
    // The answer has to be queued before the click: the message is asked and answered inside
    // click(), which returns when it is over.
    recorder->queueAnswer(qv::MessageAnswer::No);
    click(dialog.get(), 1595);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->m_strCMNText, stored);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(dialog.get(), 1595);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Are you sure you want to delete this record?",
                                                 "Are you sure you want to delete this record?"}));
    // Buttons are counted from 0, so 1 is the second one, No.
    EXPECT_EQ(recorder->shown().back().defaultButton, 1) << "Enter answers No";
    // Delete ends like OK, so the caller takes the text back; that it is empty is what tells a
    // deleted certificate.
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << "with empty required fields too";
    EXPECT_EQ(dialog->m_strCMNText, "");
}

TEST_F(CmnFormDlgTest, CancelKeepsTheCallersText) {
    auto dialog = open("1003", "LQ*UT*1003~");
    // Changes the control and not m_strCMNText, which is rewritten by OK or Delete. Cancel
    // therefore has nothing to undo.
    edit(dialog.get(), 1620)->setText("12");
    click(dialog.get(), 2);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->m_strCMNText, "LQ*UT*1003~");
}

struct PrintCase {
    const char* code;
    long claimId;
    int type;
    // Whether a report is expected; false for a claim without an id, where the last two fields are
    // not looked at.
    bool shown;
    const char* report;
    // The names and values handed to the report, in this order, as the vectors are compared
    // element by element.
    std::vector<std::pair<std::string, std::string>> values;
};

class PrintThroughTheReport : public CmnFormDlgTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintThroughTheReport, HandsTheFormsReportTheClaimAndItsDates) {
    const PrintCase& c = GetParam();
    std::vector<qv::ReportRequest> requests;
    // The viewer stores the requests in a local vector, which outlives the calls made here;
    // TearDown removes the viewer afterwards.
    qv::InstallReportViewer([&requests](const qv::ReportRequest& request) { requests.push_back(request); });
    // The length of need and the signed date are empty, and still no message comes: Print does not
    // ask for a complete form.
    auto dialog = open(c.code, "LQ*UT*~", c.claimId);
    click(dialog.get(), c.type);
    edit(dialog.get(), 1660)->setText("01/15/2004");
    edit(dialog.get(), 1661)->setText("01/10/2005");
    click(dialog.get(), 1868);
    EXPECT_TRUE(texts().empty());
    // For a claim id of -1 the click has no effect at all, neither a report nor a message.
    ASSERT_EQ(requests.size(), c.shown ? 1u : 0u);
    if (!c.shown) return;
    EXPECT_EQ(requests[0].reportFile, Program().databaseFolder + c.report);
    EXPECT_EQ(requests[0].selection, "{Claim Form Table.ClaimID}=" + std::to_string(c.claimId));
    EXPECT_EQ(requests[0].values, c.values);
    EXPECT_EQ(dialog->result(), 0) << "Print leaves the dialog open";
}

// A date goes out as month, day and two-digit year with two spaces between: 01/15/2004 becomes "01
// 15  04". The second date is sent for a renewal alone; the initial certificate of 0603B leaves it
// out although the edit is filled. Its name depends on the report, RevisedDate on one and
// RecertDate on the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintThroughTheReport,
    ::testing::Values(PrintCase{"0302", 7, 1618, true, "CPAP.cmn.rpt",
                                {{"InitialDate", "01  15  04"}, {"RevisedDate", "01  10  05"}}},
                      PrintCase{"0404C", 8, 1618, true, "Osteogenesis Stimulators.2006.cmn.rpt",
                                {{"InitialDate", "01  15  04"}, {"RecertDate", "01  10  05"}}},
                      PrintCase{"0603B", 9, 1617, true, "TENS.2006.cmn.rpt", {{"InitialDate", "01  15  04"}}},
                      PrintCase{"0302", -1, 1618, false, "", {}}));

TEST_F(CmnFormDlgTest, TheImmunosuppressiveFormCannotPrint) {
    std::vector<qv::ReportRequest> requests;
    qv::InstallReportViewer([&requests](const qv::ReportRequest& request) { requests.push_back(request); });
    // The claim has an id, so it is the form that is refused and not the claim. OnPrint is called
    // directly, which tests its own refusal whether or not the form offers the button.
    auto dialog = open("0802", "", 5);
    dialog->OnPrint();
    EXPECT_EQ(texts(), std::vector<std::string>{"This CMN is not available for printing."});
    EXPECT_TRUE(requests.empty());
}

// The claim page's way in: the dialog of the text's form, run modally; the button the test
// presses once the dialog is shown decides what comes back.
struct RunCase {
    const char* code;
    const char* text;
    int button;            // 0: no dialog expected
    const char* expected;  // nullptr: nothing comes back
};

class RunTheFormOfTheCode : public CmnFormDlgTest, public ::testing::WithParamInterface<RunCase> {};

// RunCmnDialog blocks until the dialog closes, so the click has to be arranged beforehand.
TEST_P(RunTheFormOfTheCode, GivesTheTextBackOnlyAfterOk) {
    const RunCase& c = GetParam();
    std::string shownCaption;
    if (c.button != 0) {
        // The timer with delay 0 fires once an event loop runs, and that is the loop of the modal
        // dialog. The caption can be captured by reference because this function is still waiting
        // in RunCmnDialog at that time. For an unknown code no dialog opens, so no timer is set.
        QTimer::singleShot(0, [&shownCaption, button = c.button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            shownCaption = dialog->windowTitle().toStdString();
            click(dialog, button);
        });
    }
    const std::optional<std::string> text = cmn::ui::RunCmnDialog(c.code, c.text, 5);
    // Cancel and an unknown code both come back as no value, which differs from the empty text
    // that Delete leaves.
    EXPECT_EQ(text.has_value(), c.expected != nullptr);
    if (text && c.expected) {
        EXPECT_EQ(*text, c.expected);
    }
    if (c.button != 0) {
        EXPECT_EQ(shownCaption, cmn::FindForm(c.code)->caption);
    }
}

// The first text has no segment for the form or the on-file answer; OK adds both, taking the code
// and Yes as the form opens, and puts the segments in their order. The W of question 12 comes back
// as W, although the dialog has no button of its own for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunTheFormOfTheCode,
    ::testing::Values(RunCase{"0702B",
                              "CR3*I*MO*6~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*6*N~FRM*7*Y~FRM*8*N~FRM*12*W~"
                              "FRM*13*Y~FRM*14*N~",
                              1,
                              "CR3*I*MO*6~LQ*UT*0702B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*6*N~"
                              "FRM*7*Y~FRM*8*N~FRM*12*W~FRM*13*Y~FRM*14*N~"},
                      RunCase{"0702B", "LQ*UT*0702B~", 2, nullptr}, RunCase{"9999", "LQ*UT*9999~", 0, nullptr}));

}  // namespace
