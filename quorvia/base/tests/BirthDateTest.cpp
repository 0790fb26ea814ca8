// The birth-date rule on a fixed day, 15 June 2024: what passes, and what each refusal says.
#include "quorvia/base/BirthDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using qv::BirthDateFault;

const qv::DateValue Today = *qv::DateValue::fromParts(2024, 6, 15);

struct BirthDateCase {
    const char* typed;
    std::optional<BirthDateFault> fault;
};
void PrintTo(const BirthDateCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class BirthDateRule : public ::testing::TestWithParam<BirthDateCase> {};

TEST_P(BirthDateRule, TakesADayNoLaterThanTodayWithoutATime) {
    EXPECT_EQ(qv::BirthDateFaultOf(GetParam().typed, Today), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, BirthDateRule,
    ::testing::Values(BirthDateCase{"", std::nullopt},   // no birth date at all
                      BirthDateCase{"6/15/2024", std::nullopt}, BirthDateCase{"06/14/2024", std::nullopt},
                      BirthDateCase{"6/16/2024", BirthDateFault::AfterToday},
                      BirthDateCase{"12/31/9999", BirthDateFault::AfterToday},
                      // Every form a date field takes: bare digits, dashes, the ISO day.
                      BirthDateCase{"06152024", std::nullopt}, BirthDateCase{"061624", BirthDateFault::AfterToday},
                      BirthDateCase{"2024-06-16", BirthDateFault::AfterToday}, BirthDateCase{"1-2-1970", std::nullopt},
                      // Two-digit years: 00-29 are this century, so 29 is a day to come.
                      BirthDateCase{"1/2/70", std::nullopt}, BirthDateCase{"6/15/24", std::nullopt},
                      BirthDateCase{"6/16/24", BirthDateFault::AfterToday},
                      BirthDateCase{"1/2/29", BirthDateFault::AfterToday}, BirthDateCase{"1/2/30", std::nullopt},
                      // A time, midnight and a stored date-and-time included.
                      BirthDateCase{"01/01/1970 10:00", BirthDateFault::WithATime},
                      BirthDateCase{"01/02/70 1:00 PM", BirthDateFault::WithATime},
                      BirthDateCase{"1/1/1970 00:00", BirthDateFault::WithATime},
                      BirthDateCase{"1970-01-01 10:00:00", BirthDateFault::WithATime},
                      BirthDateCase{"12/31/2026 10:00", BirthDateFault::WithATime},
                      BirthDateCase{"13/45/2001", BirthDateFault::NotADate},
                      BirthDateCase{"tomorrow", BirthDateFault::NotADate}));

TEST(BirthDateRule, TodayIsTheCallersDay) {
    const qv::DateValue now = qv::DateValue::today();
    EXPECT_EQ(qv::BirthDateFaultOf(now.toUsDate()), std::nullopt);
    EXPECT_EQ(qv::BirthDateFaultOf(now.addDays(1).toUsDate()), BirthDateFault::AfterToday);
}

TEST(BirthDateRefusal, SaysWhoseBirthDateAndWhy) {
    EXPECT_EQ(qv::BirthDateRefusal(BirthDateFault::AfterToday, "insured's", "061624"),
              "The insured's birth date 6/16/2024 is in the future.  Please enter the date of birth.");
    EXPECT_EQ(qv::BirthDateRefusal(BirthDateFault::WithATime, "patient's", "01/01/1970 10:00"),
              "The patient's birth date is a date alone.  Please type it without a time, as MM/DD/YYYY.");
    EXPECT_EQ(qv::BirthDateRefusal(BirthDateFault::NotADate, "patient's", "13/45/2001"), "Please enter a valid date.");
}

}  // namespace
