// A person's name typed in one field, in the orders offices type it, into the parts the library
// stores.
#include "quorvia/base/PersonName.h"

#include <gtest/gtest.h>

namespace {

struct TypedName {
    const char* typed;
    const char* first;
    const char* middle;
    const char* last;
    const char* suffix;
};

class SplitTypedName : public ::testing::TestWithParam<TypedName> {};

TEST_P(SplitTypedName, GivesFirstMiddleLastAndSuffix) {
    const TypedName& c = GetParam();
    const PersonName name = SplitPersonName(c.typed);
    EXPECT_EQ(name.first, c.first) << c.typed;
    EXPECT_EQ(name.middle, c.middle) << c.typed;
    EXPECT_EQ(name.last, c.last) << c.typed;
    EXPECT_EQ(name.suffix, c.suffix) << c.typed;
    EXPECT_EQ(name.complete(), *c.first != '\0' && *c.last != '\0') << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitTypedName,
    ::testing::Values(TypedName{"Smith, John", "John", "", "Smith", ""},
                      TypedName{"KIM, DAVID", "DAVID", "", "KIM", ""},
                      TypedName{"  Smith ,John  A. ", "John", "A", "Smith", ""},
                      TypedName{"Smith, John Albert", "John", "Albert", "Smith", ""},
                      TypedName{"John A. Smith", "John", "A", "Smith", ""},
                      TypedName{"DR ALAN REYES", "ALAN", "", "REYES", ""},
                      TypedName{"Dr. Alan B. Reyes, M.D.", "Alan", "B", "Reyes", ""},
                      TypedName{"Reyes, Dr. Alan MD", "Alan", "", "Reyes", ""},
                      TypedName{"John Smith, Jr.", "John", "", "Smith", "JR"},
                      TypedName{"Smith Jr., John", "John", "", "Smith", "JR"},
                      TypedName{"Smith, John A III", "John", "A", "Smith", "III"},
                      TypedName{"John Smith Jr MD", "John", "", "Smith", "JR"},
                      TypedName{"Mary Ann van Dyke", "Mary", "Ann", "van Dyke", ""},
                      TypedName{"Juan de la Cruz", "Juan", "", "de la Cruz", ""},
                      TypedName{"Ann O'Brien-Kelly", "Ann", "", "O'Brien-Kelly", ""},
                      TypedName{"Ann Marie St. James", "Ann", "Marie", "St. James", ""},
                      TypedName{"Ann Marie St James", "Ann", "Marie", "St James", ""},
                      TypedName{"Louise Ste. Croix", "Louise", "", "Ste. Croix", ""},
                      TypedName{"Pierre de St. Germain MD", "Pierre", "", "de St. Germain", ""},
                      TypedName{"St. James, Ann Marie", "Ann", "Marie", "St. James", ""},
                      TypedName{"KIM", "", "", "KIM", ""},
                      TypedName{"Dr. Kim", "", "", "Kim", ""},
                      TypedName{"Kim,", "", "", "Kim", ""},
                      TypedName{"", "", "", "", ""}));

}  // namespace
