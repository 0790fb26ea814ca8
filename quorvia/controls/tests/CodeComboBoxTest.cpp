// The closed box of each kind of code list: the code it holds shows with its words, typed or
// chosen by keys, while what the box holds stays the bare code; a code the list lacks and a code
// being typed show as typed; a box too narrow for its words is named by the window audit.
#include "quorvia/controls/ColumnListCombo.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/controls/TextGridComboBox.h"

#include "platform/ui/CodeWords.h"
#include "platform/uitesting/WindowAudit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The rows every list of this test offers: none, then two codes with their words.
const QStringList Codes[] = {{"", ""}, {"1", " Original"}, {"7", " Replacement"}};

struct CodeBoxCase {
    const char* name;
    std::function<CCodeComboBox*(QWidget*)> make;
    bool typed;   // the clerk types the code into an edit part
};

class ClosedCodeBox : public ::testing::TestWithParam<CodeBoxCase> {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        elsewhere = new QLineEdit(&window);
        box = GetParam().make(&window);
        if (GetParam().typed) box->setEditable(true);
        layout->addWidget(elsewhere);
        layout->addWidget(box);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The code typed into the edit part, or chosen in the drop-down list by its first key.
    void enter(const QString& code) {
        if (GetParam().typed) {
            box->lineEdit()->setFocus();
            QTest::keyClicks(box->lineEdit(), code);
        } else {
            box->setFocus();
            QTest::keyClicks(box, code);
        }
    }
    void leave() {
        elsewhere->setFocus();
        QApplication::processEvents();
    }
    QString held() const { return GetParam().typed ? box->lineEdit()->text() : box->currentText(); }

    QWidget window;
    QLineEdit* elsewhere = nullptr;
    CCodeComboBox* box = nullptr;
};

TEST_P(ClosedCodeBox, ShowsTheHeldCodeWithItsWordsAndHoldsTheBareCode) {
    enter(QStringLiteral("7"));
    if (GetParam().typed) {
        EXPECT_EQ(box->DrawnClosedText(), "7") << "while the caret is in it";
    }
    leave();
    EXPECT_EQ(box->DrawnClosedText(), "7 - Replacement");
    EXPECT_EQ(box->property(qv::ui::ClosedTextProperty).toString(), "7 - Replacement");
    EXPECT_EQ(held(), "7");
    EXPECT_GE(box->width(), box->minimumSizeHint().width());
    EXPECT_EQ(qv::ui::codesWithoutWords(&window), QStringList{});
}

// Typed, a code the list lacks is kept and shown as it is; nothing held shows nothing, not the
// words of the list's empty row.
TEST_P(ClosedCodeBox, ACodeTheListLacksOrNoCodeShowsAsHeld) {
    if (GetParam().typed) {
        enter(QStringLiteral("X9"));
        leave();
        EXPECT_EQ(box->DrawnClosedText(), "X9");
        EXPECT_EQ(held(), "X9");
        box->lineEdit()->clear();
    } else {
        box->setCurrentIndex(0);
    }
    EXPECT_EQ(box->DrawnClosedText(), "");
    box->setCurrentIndex(-1);
    EXPECT_EQ(box->DrawnClosedText(), "");
}

TEST_P(ClosedCodeBox, TooNarrowForItsWordsIsNamedByTheAudit) {
    enter(QStringLiteral("7"));
    leave();
    box->setFixedWidth(box->minimumSizeHint().width() / 2);
    QApplication::processEvents();
    const QString drawn = box->DrawnClosedText();
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    const QStringList findings = qv::ui::codesWithoutWords(&window);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.front().endsWith(QStringLiteral(": shows \"%1\", its list says \"7 - Replacement\"").arg(drawn)))
        << findings.front().toStdString();
}

CCodeComboBox* multiColumn(QWidget* parent, bool editPartFirst) {
    auto* box = new CMultiColumnComboBox(parent);
    box->setEditable(editPartFirst);
    box->FormatList(2, 0, 0);
    box->SetColumnWidths({20, 100});
    for (const QStringList& row : Codes) box->AddRow(row);
    return box;
}

CCodeComboBox* columnList(QWidget* parent) {
    auto* box = new CColumnListCombo(parent);
    for (const QStringList& row : Codes) box->AddRow(row);
    return box;
}

CCodeComboBox* textGrid(QWidget* parent) {
    auto* box = new CTextGridComboBox(parent);
    box->FormatList(2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) box->AddItem(Codes[row][column], column, row);
    }
    return box;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ClosedCodeBox,
    ::testing::Values(CodeBoxCase{"MultiColumnList", [](QWidget* p) { return multiColumn(p, false); }, false},
                      CodeBoxCase{"MultiColumnTyped", [](QWidget* p) { return multiColumn(p, false); }, true},
                      CodeBoxCase{"MultiColumnWithItsOwnEditPart", [](QWidget* p) { return multiColumn(p, true); }, true},
                      CodeBoxCase{"ColumnListTyped", columnList, true},
                      CodeBoxCase{"TextGridList", textGrid, false}),
    [](const ::testing::TestParamInfo<CodeBoxCase>& info) { return std::string(info.param.name); });

// A box the code is typed into makes room for the words of the code it holds, whichever it is.
TEST(TypedCodeBox, AsksForRoomForTheWordsOfTheCodeItHolds) {
    QWidget window;
    CCodeComboBox* box = multiColumn(&window, true);
    const int empty = box->minimumSizeHint().width();
    box->lineEdit()->setText(QStringLiteral("7"));
    const int replacement = box->minimumSizeHint().width();
    EXPECT_GT(replacement, empty);
    EXPECT_GT(replacement, box->fontMetrics().horizontalAdvance(QStringLiteral("7 - Replacement")));
    box->lineEdit()->setText(QStringLiteral("1"));
    EXPECT_LT(box->minimumSizeHint().width(), replacement);
}

}  // namespace
