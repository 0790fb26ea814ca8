// The column headings the user names in the options, with their defaults while unnamed.
#include "quorvia/claims/engine/ColumnHeadings.h"

#include "quorvia/base/Profile.h"

#include <iterator>

namespace claims {

namespace {

struct Heading {
    const char* key;
    const char* defaultText;
};

constexpr int FirstHeading = 1209;
constexpr Heading Headings[] = {
    {"THead1", "Co-Pay Date"}, {"THead2", "Co-Pay Ref"}, {"THead3", "Ins Pay Date"}, {"THead4", "Ins Pay Ref"},
    {"THead5", "Extra 5"},     {"THead6", "Extra 6"},    {"CHead1", "Co-Pay"},       {"CHead2", "Ins Pay"},
    {"CHead3", "Adj"},         {"CHead4", "Amount 4"},   {"CHead5", "Amount 5"},     {"CHead6", "Amount 6"},
    {"CHead7", "Amount 7"},    {"CHead8", "Amount 8"},
};

}  // namespace

std::string UserColumnHeading(int id) {
    const int index = id - FirstHeading;
    if (index < 0 || index >= static_cast<int>(std::size(Headings))) return {};
    return GetProfileString("Defaults", Headings[index].key, Headings[index].defaultText);
}

}  // namespace claims
