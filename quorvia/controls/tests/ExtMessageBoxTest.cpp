// ExtMessageBox offscreen: button sets and their order, default buttons, the check box bit,
// Escape and Close, Help, the standard-box bypass, the layout's fixed sizes, and a real modal run.
#include "quorvia/controls/ExtMessageBox.h"

#include "platform/ui/ControlId.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qv::ui::controlId;
using qv::ui::findControl;

// Builds the box and shows it without a modal loop: show() returns at once, so the test itself
// presses controls and reads positions. The caller owns the box, which goes away at the end of the
// scope. A help of 0 stands for a caller that gives no context id.
std::unique_ptr<QDialog> shownBox(unsigned int style, const QString& text = QStringLiteral("Save changes?"),
                                  unsigned int help = 0) {
    auto box = CreateExtMessageBox(nullptr, text, QStringLiteral("Quorvia"), style, help);
    box->show();
    return box;
}

// The push buttons left to right.
std::vector<QPushButton*> buttons(const QDialog& box) {
    // findChildren follows the object tree, which need not match the order on screen, so the list
    // is sorted by x below. The pointers belong to the box and last no longer than it does.
    std::vector<QPushButton*> found;
    for (QPushButton* button : box.findChildren<QPushButton*>()) found.push_back(button);
    std::sort(found.begin(), found.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return found;
}

// Comparing this list with the expected one checks the set of buttons and their order in one go,
// since the ids come in the left to right order of buttons().
std::vector<int> buttonIds(const QDialog& box) {
    std::vector<int> ids;
    for (QPushButton* button : buttons(box)) ids.push_back(controlId(button));
    return ids;
}

// One style and the row it must give. ids and labels run in parallel, one entry for each button
// shown. counted is kept apart because it can be larger than the number of buttons shown, and the
// width of the row follows counted.
struct SetCase {
    const char* name;
    unsigned int style;
    std::vector<int> ids;
    std::vector<const char*> labels;
    int counted;  // the n of the row's width
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// type. A failing case is then reported by its name.
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }


class ExtMessageBoxSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(ExtMessageBoxSets, PlaceTheButtonsOfTheSetInOrderInACentredRow) {
    const SetCase& c = GetParam();
    auto box = shownBox(c.style);
    EXPECT_EQ(buttonIds(*box), c.ids);
    const std::vector<QPushButton*> row = buttons(*box);
    // This has to be an ASSERT: the loop below indexes labels by the position in the row, so a
    // longer row would read past the end of the vector.
    ASSERT_EQ(row.size(), c.labels.size());
    // Buttons are 82 wide with a gap of 6, hence a step of 88, and the last one has no gap after
    // it. Two buttons give 88 * 2 - 6 = 170.
    const int rowWidth = 88 * c.counted - 6;
    // The box leaves at least 16 on either side of the row, so 170 needs 202. It is a lower bound
    // because a wide text can make the box wider still.
    EXPECT_GE(box->width(), rowWidth + 32);
    // The row is centred by its counted width. When three are counted and two shown, 258 is
    // centred but only 170 is filled, so the buttons sit left of the middle with 88 left free on
    // the right.
    EXPECT_EQ(row.front()->x(), (box->width() - rowWidth) / 2);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->text().toStdString(), c.labels[i]);
        EXPECT_EQ(row[i]->size(), QSize(82, 23));
        EXPECT_EQ(row[i]->x(), row.front()->x() + 88 * static_cast<int>(i));
        EXPECT_EQ(row[i]->y(), row.front()->y());
    }
    // None of the styles in the table carries a check box bit, so no check box may turn up,
    // whatever the extras are.
    EXPECT_EQ(findControl(box.get(), EMB_IDCHECKBOX), nullptr);
}

// The lambda at the end builds the test names from the name field, so these must be unique in the
// suite and hold only letters, digits and underscores. The same goes for the other tables in this
// file.
INSTANTIATE_TEST_SUITE_P(
    Styles, ExtMessageBoxSets,
    ::testing::Values(
        SetCase{"Ok", MB_OK, {IDOK}, {"OK"}, 1},
        SetCase{"OkCancel", MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "Cancel"}, 2},
        SetCase{"AbortRetryIgnore", MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {"&Abort", "&Retry", "&Ignore"}, 3},
        SetCase{"YesNoCancel", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {"&Yes", "&No", "Cancel"}, 3},
        SetCase{"YesNo", MB_YESNO, {IDYES, IDNO}, {"&Yes", "&No"}, 2},
        SetCase{"RetryCancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {"&Retry", "Cancel"}, 2},
        SetCase{"ContinueAbort", EMB_CONTINUE_ABORT, {EMB_IDCONTINUE, IDABORT}, {"&Continue", "&Abort"}, 2},
        SetCase{"YesNoWithBothExtras", MB_YESNO | EMB_YES_TO_ALL | EMB_NO_TO_ALL,
                {IDYES, EMB_IDYESTOALL, IDNO, EMB_IDNOTOALL}, {"&Yes", "Yes to &All", "&No", "No to A&ll"}, 4},
        SetCase{"YesNoCancelWithYesToAll", MB_YESNOCANCEL | EMB_YES_TO_ALL,
                {IDYES, EMB_IDYESTOALL, IDNO, IDCANCEL}, {"&Yes", "Yes to &All", "&No", "Cancel"}, 4},
        // The extras count for any set with a low bit, though only the Yes/No sets show them.
        SetCase{"OkCancelCountsAnExtraItCannotShow", MB_OKCANCEL | EMB_YES_TO_ALL, {IDOK, IDCANCEL}, {"OK", "Cancel"}, 3},
        SetCase{"ContinueAbortIgnoresExtras", EMB_CONTINUE_ABORT | EMB_NO_TO_ALL, {EMB_IDCONTINUE, IDABORT},
                {"&Continue", "&Abort"}, 2},
        SetCase{"UnusedValueIsOneOk", 0x9, {IDOK}, {"OK"}, 1},
        SetCase{"HelpComesLast", MB_YESNO | MB_HELP, {IDYES, IDNO, EMB_IDHELP}, {"&Yes", "&No", "&Help"}, 3},
        SetCase{"BuiltinLabelsAreTheSame", MB_OKCANCEL | EMB_BUILTIN_LABELS, {IDOK, IDCANCEL}, {"OK", "Cancel"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// defaultId is the button that must end up as the default for the style, either the numbered one
// or the first one as fallback.
struct DefaultCase {
    const char* name;
    unsigned int style;
    int defaultId;
};
void PrintTo(const DefaultCase& c, std::ostream* out) { *out << c.name; }


class ExtMessageBoxDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(ExtMessageBoxDefaults, MakeTheNumberedButtonTheDefaultAndFocusIt) {
    auto box = shownBox(GetParam().style);
    // QApplication::focusWidget() gives a widget only while its window is active, so the box is
    // activated and waited for before the focus is checked at the end.
    QApplication::setActiveWindow(box.get());
    (void)QTest::qWaitForWindowActive(box.get());
    auto* expected = findControl<QPushButton>(box.get(), GetParam().defaultId);
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(expected->isDefault());
    for (QPushButton* button : buttons(*box)) {
        // Checking the others as well catches a box in which two buttons claim to be the default.
        if (button != expected) {
            EXPECT_FALSE(button->isDefault()) << controlId(button);
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), expected);
}

// The number counts along the buttons as shown, extras included. With both extras the row is Yes,
// Yes to All, No, No to All, Cancel, Help, so the fifth is Cancel and the sixth is Help. A number
// past the end of the row falls back to the first button, and so does one that points at an extra
// which is counted but not shown.
INSTANTIATE_TEST_SUITE_P(
    Styles, ExtMessageBoxDefaults,
    ::testing::Values(DefaultCase{"First", MB_YESNO, IDYES}, DefaultCase{"Second", MB_YESNO | MB_DEFBUTTON2, IDNO},
                      DefaultCase{"FourthOfTwoFallsBackToFirst", MB_YESNO | MB_DEFBUTTON4, IDYES},
                      DefaultCase{"FifthIsCancelAfterBothExtras",
                                  MB_YESNOCANCEL | EMB_YES_TO_ALL | EMB_NO_TO_ALL | EMB_DEFBUTTON5, IDCANCEL},
                      DefaultCase{"SixthIsHelp",
                                  MB_YESNOCANCEL | EMB_YES_TO_ALL | EMB_NO_TO_ALL | MB_HELP | EMB_DEFBUTTON6, EMB_IDHELP},
                      DefaultCase{"UnknownNumberIsFirst", MB_YESNO | 0x700, IDYES},
                      DefaultCase{"CountedButNotShownIsFirst", MB_OKCANCEL | EMB_YES_TO_ALL | MB_DEFBUTTON3, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

// style holds all the check box bits passed in, bit the single one that must come back. They
// differ in the cases that pass several bits, where only one label can be shown.
struct CheckCase {
    const char* name;
    unsigned int style;
    const char* label;
    unsigned int bit;
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }


class ExtMessageBoxCheckBox : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ExtMessageBoxCheckBox, AddsItsBitToTheButtonPressedOnlyWhenTicked) {
    const CheckCase& c = GetParam();
    // Each state gets a new box, because pressing Yes ends the box and its result is then settled.
    for (bool ticked : {false, true}) {
        auto box = shownBox(MB_YESNO | MB_ICONQUESTION | c.style);
        auto* check = findControl<QCheckBox>(box.get(), EMB_IDCHECKBOX);
        ASSERT_NE(check, nullptr);
        // text() returns a copy, so removing the ampersand here leaves the control's own label as
        // it was.
        EXPECT_EQ(check->text().remove(QLatin1Char('&')).toStdString(), c.label);   // as it reads, without its Alt letter
        EXPECT_FALSE(check->isChecked());
        // A QCheckBox reacts only over its indicator and label, and this one is made wider than
        // its text. The click therefore goes near the left edge instead of the default centre.
        if (ticked) QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        EXPECT_EQ(check->isChecked(), ticked);
        EXPECT_TRUE(box->isVisible());  // the check box itself ends nothing
        findControl<QPushButton>(box.get(), IDYES)->click();
        EXPECT_FALSE(box->isVisible());
        // The answer is a sum: the id of the button, plus the bit if ticked. The id stays readable
        // because the bit does not overlap it.
        EXPECT_EQ(ExtMessageBoxResult(*box), IDYES + (ticked ? static_cast<int>(c.bit) : 0));
    }
}

// The last two cases fix the precedence when several bits are set: ask comes before tell, and tell
// before the database location. The winner decides both the label and the bit in the result, so
// the two can't drift apart.
INSTANTIATE_TEST_SUITE_P(
    Styles, ExtMessageBoxCheckBox,
    ::testing::Values(CheckCase{"DontAsk", EMB_DONT_ASK_AGAIN, "Don't ask me again", EMB_DONT_ASK_AGAIN},
                      CheckCase{"DontTell", EMB_DONT_TELL_AGAIN, "Don't tell me again", EMB_DONT_TELL_AGAIN},
                      CheckCase{"ChangeLocation", EMB_CHANGE_DB_LOCATION, "Change the database location",
                                EMB_CHANGE_DB_LOCATION},
                      CheckCase{"AskWinsOverTell", EMB_DONT_TELL_AGAIN | EMB_DONT_ASK_AGAIN | EMB_CHANGE_DB_LOCATION,
                                "Don't ask me again", EMB_DONT_ASK_AGAIN},
                      CheckCase{"TellWinsOverLocation", EMB_DONT_TELL_AGAIN | EMB_CHANGE_DB_LOCATION,
                                "Don't tell me again", EMB_DONT_TELL_AGAIN}),
    [](const auto& info) { return std::string(info.param.name); });

// The two extras are answers of their own and are not folded into IDYES or IDNO, so a caller has
// to test for all four ids.
TEST(ExtMessageBoxTest, YesToAllAndNoToAllAnswerWithTheirOwnIds) {
    for (int id : {EMB_IDYESTOALL, EMB_IDNOTOALL}) {
        auto box = shownBox(MB_YESNO | MB_ICONQUESTION | EMB_YES_TO_ALL | EMB_NO_TO_ALL);
        findControl<QPushButton>(box.get(), id)->click();
        EXPECT_EQ(ExtMessageBoxResult(*box), id);
    }
}

// tick may be true only where the style has a check box bit, since the test looks the check box up
// and uses it without a null check.
struct EscapeCase {
    const char* name;
    unsigned int style;
    bool tick;
    int result;  // 0: the box stays open
};
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }


class ExtMessageBoxEscape : public ::testing::TestWithParam<EscapeCase> {};

// Escape and the window's Close must behave alike, so each case runs once by either route on a box
// of its own. A tick is dropped here, unlike with a pressed button: the result is the bare id.
TEST_P(ExtMessageBoxEscape, AnswersCancelOrTheLoneOkAndNeverAddsTheCheckBit) {
    const EscapeCase& c = GetParam();
    for (bool byClose : {false, true}) {
        auto box = shownBox(c.style);
        if (c.tick) findControl<QCheckBox>(box.get(), EMB_IDCHECKBOX)->setChecked(true);
        if (byClose) {
            box->close();
        } else {
            QTest::keyClick(box.get(), Qt::Key_Escape);
        }
        EXPECT_EQ(box->isVisible(), c.result == 0) << (byClose ? "close" : "escape");
        // The result is read only once the box has ended. A box still open reports IDCANCEL, which
        // would look like an answer.
        if (c.result != 0) {
            EXPECT_EQ(ExtMessageBoxResult(*box), c.result);
        }
        // The window offers a close button only where closing has an answer.
        EXPECT_EQ(static_cast<bool>(box->windowFlags() & Qt::WindowCloseButtonHint), c.result != 0);
    }
}

// A set with a Cancel button gives IDCANCEL and plain MB_OK gives IDOK. The other sets have no
// button that could stand for closing, so the box ignores both routes and stays open until a
// button is pressed.
INSTANTIATE_TEST_SUITE_P(
    Styles, ExtMessageBoxEscape,
    ::testing::Values(EscapeCase{"YesNoStaysOpen", MB_YESNO | EMB_DONT_ASK_AGAIN, false, 0},
                      EscapeCase{"AbortRetryIgnoreStaysOpen", MB_ABORTRETRYIGNORE, false, 0},
                      EscapeCase{"LoneOkGivesOk", MB_OK, false, IDOK},
                      EscapeCase{"OkCancelGivesCancelEvenTicked", MB_OKCANCEL | EMB_DONT_TELL_AGAIN, true, IDCANCEL},
                      EscapeCase{"YesNoCancelGivesCancel", MB_YESNOCANCEL, false, IDCANCEL},
                      EscapeCase{"UnusedSetsOkStaysOpen", 0x6, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtMessageBoxTest, HelpCallsTheProgramsHelpWithTheContextIdAndLeavesTheBoxOpen) {
    std::vector<unsigned int> asked;
    // The handler is set for the whole program, not for one box, and this one holds a reference to
    // the local vector. It has to be taken away again before the test returns.
    SetExtMessageBoxHelpHandler([&](unsigned int id) { asked.push_back(id); });
    // The id 0 is passed on like any other, so the handler is called even for a box that was given
    // no context id.
    for (unsigned int id : {0u, 946u}) {
        auto box = shownBox(MB_OK | MB_HELP, QStringLiteral("Backup now?"), id);
        findControl<QPushButton>(box.get(), EMB_IDHELP)->click();
        EXPECT_TRUE(box->isVisible());
    }
    SetExtMessageBoxHelpHandler(nullptr);
    EXPECT_EQ(asked, (std::vector<unsigned int>{0u, 946u}));
    // Without a handler Help still ends nothing.
    auto box = shownBox(MB_OK | MB_HELP);
    findControl<QPushButton>(box.get(), EMB_IDHELP)->click();
    EXPECT_TRUE(box->isVisible());
}

// ids and checkBox describe what is left of the style after the choice between the standard and
// the extended box.
struct BypassCase {
    const char* name;
    unsigned int style;
    std::vector<int> ids;
    bool checkBox;
};
void PrintTo(const BypassCase& c, std::ostream* out) { *out << c.name; }


class ExtMessageBoxBypass : public ::testing::TestWithParam<BypassCase> {};

// The standard box is used only when the system modal flag comes together with the stop or the
// exclamation icon. It knows nothing of the extended bits, so the extra buttons and the check box
// disappear.
TEST_P(ExtMessageBoxBypass, SystemModalStopAndExclamationBoxesAreTheStandardBox) {
    auto box = shownBox(GetParam().style);
    EXPECT_EQ(buttonIds(*box), GetParam().ids);
    EXPECT_EQ(findControl(box.get(), EMB_IDCHECKBOX) != nullptr, GetParam().checkBox);
}

// The first three cases meet both conditions; Continue/Abort means nothing to the standard box and
// comes out as a single OK. The last two each miss one condition, the icon or the system modal
// flag, and keep their extended parts.
INSTANTIATE_TEST_SUITE_P(
    Styles, ExtMessageBoxBypass,
    ::testing::Values(
        BypassCase{"Stop", MB_ICONSTOP | MB_SYSTEMMODAL | MB_YESNO | EMB_YES_TO_ALL | EMB_DONT_ASK_AGAIN,
                   {IDYES, IDNO}, false},
        BypassCase{"Exclamation", MB_ICONEXCLAMATION | MB_SYSTEMMODAL | MB_YESNOCANCEL | EMB_NO_TO_ALL,
                   {IDYES, IDNO, IDCANCEL}, false},
        BypassCase{"ContinueAbortIsUnknownThere", MB_ICONSTOP | MB_SYSTEMMODAL | EMB_CONTINUE_ABORT, {IDOK}, false},
        BypassCase{"QuestionIsNotBypassed", MB_ICONQUESTION | MB_SYSTEMMODAL | MB_YESNO | EMB_YES_TO_ALL | EMB_DONT_ASK_AGAIN,
                   {IDYES, EMB_IDYESTOALL, IDNO}, true},
        BypassCase{"StopWithoutSystemModalIsExtended", MB_ICONSTOP | MB_YESNO | EMB_NO_TO_ALL,
                   {IDYES, IDNO, EMB_IDNOTOALL}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtMessageBoxTest, AShortTextGivesABoxAsWideAsItsButtonRowPlus32) {
    auto box = shownBox(MB_OK, QStringLiteral("Hi"));
    // One button makes a row of 88 * 1 - 6 = 82. The text is narrower than that, so the row alone
    // sets the width: 82 + 32 = 114.
    EXPECT_EQ(box->width(), 82 + 32);
    auto* text = findControl<QLabel>(box.get(), EMB_IDTEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->pos(), QPoint(16, 16));
    EXPECT_EQ(text->text(), QStringLiteral("Hi"));
    // Plain text keeps a message that contains markup characters from being laid out as rich text.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    const QPushButton* ok = buttons(*box).front();
    EXPECT_EQ(ok->y(), text->y() + text->height() + 8);
    // The 33 is the button's height of 23 and 10 below it.
    EXPECT_EQ(box->height(), ok->y() + 33);
}

TEST(ExtMessageBoxTest, ALongTextWrapsAtHalfTheScreenPlus100LessTheIcon) {
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    const QString longText = QString(QStringLiteral("many words ")).repeated(200);
    auto plain = shownBox(MB_OK, longText);
    auto* plainText = findControl<QLabel>(plain.get(), EMB_IDTEXT);
    // On a screen 1000 wide the limit is 1000 / 2 + 100 = 600, with 12 allowed on top for the
    // label. The lower bound of 500 in the next check shows that the text wraps near the limit and
    // not much earlier.
    EXPECT_LE(plainText->width(), screenWidth / 2 + 100 + 12);
    EXPECT_GT(plainText->width(), screenWidth / 2 + 100 - 100);
    EXPECT_GT(plainText->height(), 5 * plainText->fontMetrics().height());

    auto withIcon = shownBox(MB_OK | MB_ICONINFORMATION, longText);
    auto* iconText = findControl<QLabel>(withIcon.get(), EMB_IDTEXT);
    auto* icon = findControl<QLabel>(withIcon.get(), EMB_IDICON);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(8, 8, 34, 34));
    EXPECT_FALSE(icon->pixmap().isNull());
    // The text starts after the margin of 16, the icon's 32 and a gap of 8, so at 56.
    EXPECT_EQ(iconText->x(), 16 + 32 + 8);
    // With an icon the limit shrinks: on a screen 1000 wide it is 500 + 84 - 32 = 552, plus the
    // same 12 for the label.
    EXPECT_LE(iconText->width(), screenWidth / 2 + 84 - 32 + 12);
    EXPECT_EQ(withIcon->width(), iconText->x() + iconText->width() + 8);
}

// Position and wrapping follow different tests. Without a picture the text stays at 16 instead of
// moving to 56, yet the limit is the one for a box with an icon, because the style has an icon
// value set.
TEST(ExtMessageBoxTest, AnIconValueWithoutAPictureStillNarrowsTheText) {
    auto box = shownBox(MB_OK | 0x50, QString(QStringLiteral("many words ")).repeated(200));
    EXPECT_EQ(findControl(box.get(), EMB_IDICON), nullptr);
    auto* text = findControl<QLabel>(box.get(), EMB_IDTEXT);
    EXPECT_EQ(text->x(), 16);
    EXPECT_LE(text->width(), QGuiApplication::primaryScreen()->geometry().width() / 2 + 84 - 32 + 12);
}

TEST(ExtMessageBoxTest, TheCheckBoxSitsBelowTheButtonsAndWidensANarrowBox) {
    auto box = shownBox(MB_OK | EMB_CHANGE_DB_LOCATION, QStringLiteral("Hi"));
    const QPushButton* ok = buttons(*box).front();
    const int y = ok->y();
    auto* check = findControl<QCheckBox>(box.get(), EMB_IDCHECKBOX);
    // The button ends at y + 23, so the check box starts 12 below it.
    EXPECT_EQ(check->pos(), QPoint(17, y + 35));
    const int c = check->fontMetrics().horizontalAdvance(check->text());
    // The check box gets a third more than its text, from an offset of 17. A text of 120 needs a
    // right edge of at least 120 + 40 + 17 = 177, which is more than the 114 the button row asks
    // for and so widens the box.
    EXPECT_GE(check->x() + check->width(), c + c / 3 + 17);
    EXPECT_GE(box->width(), check->x() + check->width());
    // A box without a check box ends at y + 33, so the extra line adds at least 26.
    EXPECT_GE(box->height(), y + 59);
}

// The cuts happen while the box is built, so it need not be shown. The two limits are separate:
// each of the strings of 1500 is cut to 1023 on its own.
TEST(ExtMessageBoxTest, CaptionAndTextAreCutAt1023CharactersAndAnEmptyCaptionIsError) {
    auto box = CreateExtMessageBox(nullptr, QString(1500, QLatin1Char('t')), QString(1500, QLatin1Char('c')), MB_OK);
    EXPECT_EQ(box->windowTitle().size(), 1023);
    EXPECT_EQ(findControl<QLabel>(box.get(), EMB_IDTEXT)->text().size(), 1023);
    auto untitled = CreateExtMessageBox(nullptr, QStringLiteral("x"), QString(), MB_OK);
    EXPECT_EQ(untitled->windowTitle(), QStringLiteral("Error"));
}

// The box is neither shown nor ended. A caller that reads the result too early gets the answer
// that changes least, even though this set has no Cancel button.
TEST(ExtMessageBoxTest, ABoxThatHasNotEndedCountsAsCancel) {
    auto box = CreateExtMessageBox(nullptr, QStringLiteral("x"), QStringLiteral("y"), MB_YESNO);
    EXPECT_EQ(ExtMessageBoxResult(*box), IDCANCEL);
}

// Presses a control of the modal box once the box runs; false when none ran.
bool answerModalBox(const std::function<void(QWidget&)>& answer, int& result, const std::function<int()>& run) {
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The lambda uses locals by reference, which holds because the timer is a local too and is
    // gone when the function returns. If no modal widget is up when it fires, seen stays false.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = true;
            answer(*modal);
        }
    });
    // The timer has to start before run(), which blocks until the box ends. A timeout of 0 fires
    // only when an event loop turns, and the first to do so is the one inside the modal box.
    timer.start(0);
    result = run();
    return seen;
}

TEST(ExtMessageBoxTest, ARealModalRunReturnsTheButtonPressed) {
    int result = 0;
    // ASSERT_TRUE makes sure a box really ran; otherwise result could hold a value that no button
    // gave.
    ASSERT_TRUE(answerModalBox([](QWidget& box) { findControl<QPushButton>(&box, EMB_IDNOTOALL)->click(); }, result, [] {
        return ExtMessageBox(nullptr, QStringLiteral("Delete the selected claims?"), QStringLiteral("Delete Claims"),
                             MB_YESNO | MB_ICONQUESTION | EMB_YES_TO_ALL | EMB_NO_TO_ALL | EMB_SILENT);
    }));
    EXPECT_EQ(result, EMB_IDNOTOALL);

    ASSERT_TRUE(answerModalBox(
        [](QWidget& box) {
            findControl<QCheckBox>(&box, EMB_IDCHECKBOX)->setChecked(true);
            findControl<QPushButton>(&box, IDNO)->click();
        },
        result, [] {
            return ExtMessageBox(nullptr, QStringLiteral("You have 2 claims to followup on."), QStringLiteral("Followup Report"),
                                 MB_YESNO | MB_ICONQUESTION | EMB_DONT_ASK_AGAIN);
        }));
    // The id sits in the low four bits, so a caller masks it out before comparing and tests the
    // check bit separately.
    EXPECT_EQ(result & 0x0F, IDNO);
    EXPECT_TRUE(result & EMB_DONT_ASK_AGAIN);

    // Escape on the lone OK gives IDOK in a modal run too, as it does for a box that is merely
    // shown.
    ASSERT_TRUE(answerModalBox([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); }, result, [] {
        return ExtMessageBox(nullptr, QStringLiteral("Done."), QStringLiteral("Quorvia"), MB_OK);
    }));
    EXPECT_EQ(result, IDOK);
}

}  // namespace
