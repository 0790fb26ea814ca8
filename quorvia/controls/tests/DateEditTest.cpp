// CDateEdit driven with real key events: completion of typed dates when the field is left, the
// refusal of a text that is no date, the future-date warning and the validity check.
#include "quorvia/controls/DateEdit.h"

#include "ControlTestSupport.h"
#include "quorvia/base/DataEntryOptions.h"

#include "platform/ui/QtMessageService.h"

#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const std::string kFutureWarning = "WARNING: This is a future date.  Please confirm the date is correct.";
const std::string kRefusal = "That is not a valid date!  Please type the date as MM/DD/YYYY, MMDDYYYY or M/D/YY.";

QString usDate(const QDate& date) { return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year()); }

class DateEditTest : public ::testing::Test {
protected:
    void TearDown() override { DataEntryOptions::SetWarnForFutureDates(true); }

    RecordedMessages messages;
    FocusForm<CDateEdit> form;
};

struct TypedDateCase {
    const char* typed;
    const char* shown;
};

class TypedDate : public DateEditTest, public ::testing::WithParamInterface<TypedDateCase> {};

TEST_P(TypedDate, IsCompletedWhenTheFieldIsLeft) {
    form.type(QString::fromLatin1(GetParam().typed));
    form.leave();
    EXPECT_EQ(form.control->text().toStdString(), GetParam().shown);
    EXPECT_TRUE(form.next->hasFocus());
    EXPECT_TRUE(messages.shown().empty());
}

// Every form the claim grid reads; dates in the past, so that no future warning comes.
INSTANTIATE_TEST_SUITE_P(
    Typed, TypedDate,
    ::testing::Values(TypedDateCase{"123104", "12/31/2004"},    // six digits: MMDDYY
                      TypedDateCase{"12312004", "12/31/2004"},  // eight digits: MMDDYYYY
                      TypedDateCase{"010203", "1/2/2003"},
                      TypedDateCase{"12/31/2004", "12/31/2004"},
                      TypedDateCase{"1/2/03", "1/2/2003"},  // M/D/YY
                      TypedDateCase{"12-31-2004", "12/31/2004"},
                      TypedDateCase{"12.31.2004", "12/31/2004"},
                      TypedDateCase{"2004-12-31", "12/31/2004"},
                      TypedDateCase{"", ""}));

class UnreadableDate : public DateEditTest, public ::testing::WithParamInterface<const char*> {};

// The text stays as typed, one message says the forms a date takes once the focus change is over,
// and the focus is back in the field with the text selected for retyping.
TEST_P(UnreadableDate, IsRefusedWhereItIsTypedAndKept) {
    const QString typed = QString::fromLatin1(GetParam());
    form.type(typed);
    form.leave();
    EXPECT_EQ(form.control->text(), typed);
    EXPECT_TRUE(messages.shown().empty()) << "no box while the focus is still changing";

    QApplication::processEvents();
    ASSERT_EQ(messages.texts(), std::vector<std::string>{kRefusal});
    EXPECT_EQ(messages.shown()[0].icon, qv::MessageIcon::Warning);
    EXPECT_EQ(form.control->text(), typed);
    EXPECT_TRUE(form.control->hasFocus());
    EXPECT_EQ(form.control->selectedText(), typed);

    QApplication::processEvents();
    EXPECT_EQ(messages.shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Typed, UnreadableDate,
                         ::testing::Values("1231",        // four digits are no form of a date
                                           "13/45/2004",  // no such month or day
                                           "2/30/2004", "0601202", "nonsense", "Dec 31, 2004"));

TEST_F(DateEditTest, ACorrectedDateIsTakenAfterTheRefusal) {
    form.type(QStringLiteral("13312004"));
    form.leave();
    QApplication::processEvents();
    QTest::keyClicks(form.control, QStringLiteral("12312004"));  // replaces the selected text
    form.leave();
    QApplication::processEvents();
    EXPECT_EQ(form.control->text(), QStringLiteral("12/31/2004"));
    EXPECT_TRUE(form.next->hasFocus());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kRefusal});
}

// Two date fields that both hold no date: the field the refusal takes the focus from is not being
// left by the user, so the focus is never handed back and forth.
TEST_F(DateEditTest, TheFieldTheRefusalTakesTheFocusFromIsNotRefused) {
    auto* second = new CDateEdit(&form.window);
    form.window.layout()->addWidget(second);
    second->show();
    second->setText(QStringLiteral("99/99/9999"));
    QWidget::setTabOrder(form.control, second);

    form.type(QStringLiteral("nonsense"));
    form.leave();
    ASSERT_TRUE(second->hasFocus());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();

    EXPECT_EQ(messages.texts(), std::vector<std::string>{kRefusal});
    EXPECT_TRUE(form.control->hasFocus());
    EXPECT_EQ(second->text(), QStringLiteral("99/99/9999"));
}

// With the program's real message box, which takes the focus from the window while it shows.
TEST_F(DateEditTest, TheRefusalBoxTakingTheFocusIsNoSecondLeave) {
    const auto previous = qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    std::vector<QString> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text());
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(0);

    form.type(QStringLiteral("nonsense"));
    form.leave();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    form.activate();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    qv::installMessageService(previous);

    EXPECT_EQ(boxes, std::vector<QString>{QString::fromStdString(kRefusal)});
    EXPECT_TRUE(form.control->hasFocus());
    EXPECT_EQ(form.control->text(), QStringLiteral("nonsense"));
}

// A dialog with a date field and Cancel: neither Escape nor a click on Cancel is held up by a
// date that cannot be read.
class DateEditDialogTest : public DateEditTest {
protected:
    DateEditDialogTest() : date(new CDateEdit(&dialog)), other(new QLineEdit(&dialog)), cancel(new QPushButton("Cancel", &dialog)) {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* widget : {static_cast<QWidget*>(date), static_cast<QWidget*>(other), static_cast<QWidget*>(cancel)})
            layout->addWidget(widget);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        (void)QTest::qWaitForWindowActive(&dialog);
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(date, QStringLiteral("13/45/2004"));
    }

    QDialog dialog;
    CDateEdit* date;
    QLineEdit* other;
    QPushButton* cancel;
};

TEST_F(DateEditDialogTest, EscapeClosesTheDialogWithoutARefusal) {
    QTest::keyClick(date, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DateEditDialogTest, EscapeAfterTheRefusalStillClosesTheDialog) {
    QTest::keyClick(date, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(messages.texts(), std::vector<std::string>{kRefusal});
    ASSERT_TRUE(date->hasFocus());

    QTest::keyClick(date, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The press takes the focus from the field; the event loop runs before the release comes.
TEST_F(DateEditDialogTest, ACancelClickClosesTheDialogWithoutARefusal) {
    QTest::mousePress(cancel, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(messages.shown().empty());
    QTest::mouseRelease(cancel, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DateEditTest, FutureDateWarnsEachTimeTheFieldIsLeftAndKeepsTheDate) {
    const QString tomorrow = usDate(QDate::currentDate().addDays(1));
    form.type(tomorrow);
    form.leave();
    form.enter();
    form.leave();

    EXPECT_EQ(form.control->text(), tomorrow);
    ASSERT_EQ(messages.texts(), (std::vector<std::string>{kFutureWarning, kFutureWarning}));
    EXPECT_EQ(messages.shown()[0].buttons, qv::MessageButtons::Ok);
}

TEST_F(DateEditTest, TodayNeverWarns) {
    form.type(usDate(QDate::currentDate()));
    form.leave();
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DateEditTest, FutureWarningNeedsBothTheOptionAndTheFieldsFlag) {
    const QString tomorrow = usDate(QDate::currentDate().addDays(1));
    form.control->m_bWarnFutureDates = false;
    form.type(tomorrow);
    form.leave();
    EXPECT_TRUE(messages.shown().empty());

    form.control->m_bWarnFutureDates = true;
    DataEntryOptions::SetWarnForFutureDates(false);
    form.enter();
    form.leave();
    EXPECT_TRUE(messages.shown().empty());

    DataEntryOptions::SetWarnForFutureDates(true);
    form.enter();
    form.leave();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kFutureWarning});
}

TEST_F(DateEditTest, BareDigitsOfAFutureDateWarnAfterCompletion) {
    const QDate nextYear = QDate::currentDate().addYears(1);
    form.type(nextYear.toString(QStringLiteral("MMddyyyy")));
    form.leave();
    EXPECT_EQ(form.control->text(), usDate(nextYear));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kFutureWarning});
}

// A birth date field says whose birth date a date typed with a time is, in the birth-date rule's
// words; any other text it cannot read is refused as in every date field.
TEST_F(DateEditTest, ABirthDateWithATimeIsRefusedNamingWhoseItIs) {
    form.control->SetBirthDateOf("insured's");
    form.type(QStringLiteral("01/02/70 1:00 PM"));
    form.leave();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The insured's birth date is a date alone.  Please type it "
                                                         "without a time, as MM/DD/YYYY."});
    EXPECT_TRUE(form.control->hasFocus());

    QTest::keyClicks(form.control, QStringLiteral("13/45/1970"));
    form.leave();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts().back(), kRefusal);
}

// The window losing the focus (to a message box that another rule shows) is no leave of a field
// holding a future date: that box would bring the warning as a second box.
TEST_F(DateEditTest, TheWindowLosingTheFocusBringsNoFutureWarning) {
    form.type(usDate(QDate::currentDate().addDays(1)));
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::MenuBarFocusReason}) {
        QFocusEvent focusOut(QEvent::FocusOut, reason);
        QApplication::sendEvent(form.control, &focusOut);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DateEditTest, APopupOrTheWindowLosingTheFocusIsNotLeavingIt) {
    form.type(QStringLiteral("123104"));
    QFocusEvent popupFocusOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form.control, &popupFocusOut);
    EXPECT_EQ(form.control->text(), QStringLiteral("123104"));

    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason, Qt::MenuBarFocusReason}) {
        form.control->setText(QStringLiteral("nonsense"));
        QFocusEvent focusOut(QEvent::FocusOut, reason);
        QApplication::sendEvent(form.control, &focusOut);
        QApplication::processEvents();
        EXPECT_EQ(form.control->text(), QStringLiteral("nonsense")) << reason;
    }
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
