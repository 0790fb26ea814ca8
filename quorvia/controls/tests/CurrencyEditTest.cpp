// CCurrencyEdit: typed money is cleaned to digits and point and shown in the user's currency
// format when the field is left; it never shows a negative amount.
#include "quorvia/controls/CurrencyEdit.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct MoneyCase {
    const char* typed;
    const char* shown;
};

class TypedMoney : public ::testing::TestWithParam<MoneyCase> {
protected:
    FocusForm<CCurrencyEdit> form;
};

TEST_P(TypedMoney, IsFormattedWhenTheFieldIsLeft) {
    form.type(QString::fromLatin1(GetParam().typed));
    form.leave();
    EXPECT_EQ(form.control->text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Typed, TypedMoney,
                         ::testing::Values(MoneyCase{"$1,234.50", "$1,234.50"}, MoneyCase{"1234.5", "$1,234.50"},
                                           MoneyCase{"(12.50)", "$12.50"},  // parentheses dropped: positive
                                           MoneyCase{"-12.50", "$12.50"},   // so is a minus sign
                                           MoneyCase{"12.345", "$12.35"}, MoneyCase{".5", "$0.50"},
                                           MoneyCase{"0", "$0.00"}, MoneyCase{"abc", ""},
                                           MoneyCase{"1.2.3", ""},  // two points: not a number, emptied
                                           MoneyCase{"", ""}));

TEST(CurrencyEdit, AFormattedAmountSurvivesLeavingAgain) {
    FocusForm<CCurrencyEdit> form;
    form.type(QStringLiteral("1234567.891"));
    form.leave();
    form.enter();
    form.leave();
    EXPECT_EQ(form.control->text(), QStringLiteral("$1,234,567.89"));
}

}  // namespace
