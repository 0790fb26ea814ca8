// CDateEdit driven with real key events: completion of typed dates when the field is left,
// the future-date warning and the validity check.
#include "quorvia/controls/DateEdit.h"

#include "ControlTestSupport.h"
#include "quorvia/base/DataEntryOptions.h"

#include <QDate>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace {

const std::string kFutureWarning = "WARNING: This is a future date.  Please confirm the date is correct.";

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

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedDate,
    ::testing::Values(TypedDateCase{"123104", "12/31/2004"},    // six digits: MMDDYY
                      TypedDateCase{"12312004", "12/31/2004"},  // eight digits: MMDDYYYY
                      TypedDateCase{"010203", "1/2/2003"},
                      TypedDateCase{"12-31-2004", "12/31/2004"},  // other characters: parsed as typed
                      TypedDateCase{"1/2/03", "1/2/2003"},
                      TypedDateCase{"1231", ""},         // four digits are parsed as they are, and refused
                      TypedDateCase{"13/45/2004", ""},   // not a date: emptied without a message
                      TypedDateCase{"nonsense", ""},
                      TypedDateCase{"", ""}));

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

TEST_F(DateEditTest, IsDateValidBeforeTheFieldIsLeft) {
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"", true}, Case{"123104", true}, Case{"12/31/2004", true}, Case{"2/30/2004", false},
                          Case{"1231", false}, Case{"abc", false}}) {
        form.control->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(form.control->IsDateValid(), c.valid) << c.text;
    }
}

TEST_F(DateEditTest, APopupOverTheFieldIsNotLeavingIt) {
    form.type(QStringLiteral("123104"));
    QFocusEvent popupFocusOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form.control, &popupFocusOut);
    EXPECT_EQ(form.control->text(), QStringLiteral("123104"));
}

}  // namespace
