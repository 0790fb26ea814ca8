/*
 * Compares, string for string, the pieces into which an amount and a date are cut for forms and
 * claim files. Amounts run through one table: each text is parsed to a currency value, cut once,
 * and checked in its short, dollar and cent texts. The default amount and the dates have tests of
 * their own, since zero and "no date" have fixed texts too.
 */
#include "quorvia/app/DateParts.h"
#include "quorvia/app/MoneyParts.h"

#include <gtest/gtest.h>

namespace {

struct MoneyCase {
    const char* amount;   // nullptr: a null amount
    const char* shortText;
    const char* dollars;
    const char* cents;
};

class MoneyPartsCases : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyPartsCases, CutsTheAmount) {
    const MoneyCase& c = GetParam();
    const std::optional<qv::Currency> amount =
        c.amount ? std::optional<qv::Currency>(qv::parsePlainNumber(c.amount)) : std::nullopt;
    const CMoneyParts parts(amount);
    EXPECT_EQ(parts.m_Amount, c.shortText);
    EXPECT_EQ(parts.m_Dollars, c.dollars);
    EXPECT_EQ(parts.m_Cents, c.cents);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyPartsCases,
    ::testing::Values(MoneyCase{"12.00", "12", "12", ""}, MoneyCase{"0", "0", "0", ""},
                      MoneyCase{"12.05", "12.05", "12", ".05"}, MoneyCase{"0.05", ".05", "0", ".05"},
                      MoneyCase{"3.10", "3.1", "3", ".1"}, MoneyCase{"0.10", "0.1", "0", ".1"},
                      MoneyCase{"0.25", ".25", "0", ".25"}, MoneyCase{"75.50", "75.5", "75", ".5"},
                      MoneyCase{"125.55", "125.55", "125", ".55"}, MoneyCase{nullptr, "0", "0", ""},
                      // Fractions of a cent are cut, never rounded up into a cent.
                      MoneyCase{"1.0099", "1", "1", ""},
                      // Beyond 32 bits of ten-thousandths the cents still come from the whole value.
                      MoneyCase{"300000.25", "300000.25", "300000", ".25"},
                      MoneyCase{"-12.05", "-12.05", "-12", ".05"}, MoneyCase{"-0.25", "-.25", "-0", ".25"},
                      MoneyCase{"-0.50", "-0.5", "-0", ".5"}));

TEST(MoneyParts, DefaultIsZeroWithTwoDigitTexts) {
    const CMoneyParts parts;
    EXPECT_EQ(parts.m_Amount, "0");
    EXPECT_EQ(parts.m_Dollars, "00");
    EXPECT_EQ(parts.m_Cents, "00");
}

TEST(DateParts, TextInTheUsersFormGivesTwoDigitPieces) {
    const CDateParts parts(std::string("3/14/2005"));
    EXPECT_EQ(parts.m_Month, "03");
    EXPECT_EQ(parts.m_Day, "14");
    EXPECT_EQ(parts.m_Year2, "05");
    EXPECT_EQ(parts.m_Year4, "2005");
}

// The bars make the width of each blank piece visible: two, two, two and four blanks. The same
// object then takes a real date, so a failed SetDate must not block a later one.
TEST(DateParts, NoDateGivesBlanksAndFalse) {
    CDateParts parts(std::string("letters"));
    EXPECT_EQ(parts.m_Month + "|" + parts.m_Day + "|" + parts.m_Year2 + "|" + parts.m_Year4, "  |  |  |    ");
    EXPECT_FALSE(parts.SetDate(std::nullopt));
    EXPECT_EQ(parts.m_Year4, "    ");
    EXPECT_TRUE(parts.SetDate(qv::DateValue::fromParts(1999, 12, 31)));
    EXPECT_EQ(parts.m_Month + parts.m_Day + parts.m_Year2 + parts.m_Year4, "1231991999");
}

}  // namespace
