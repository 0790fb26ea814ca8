// The grids' headings, and those the user names in the options with their defaults while unnamed.
#include "quorvia/claims/engine/ColumnHeadings.h"

#include "quorvia/base/Profile.h"

#include <iterator>

namespace claims {

namespace {

// Supplies the heading texts of the claim page's line grid and other-fields grid from constant
// tables, overlaid with the names kept in the profile section "Defaults". A user-named heading is
// asked from the profile on each call with its default text as the fallback, and nothing is kept
// between calls. The other-fields table leaves two places null, and OtherColumnHeading fills them
// through UserColumnHeading.
struct Heading {
    const char* key;
    const char* defaultText;
};

// An identifier minus this number is its index in Headings, so the order of the entries is part of
// the contract: 1221 gives index 12, "CHead7", and 1222 gives index 13, "CHead8".
constexpr int FirstHeading = 1209;
constexpr Heading Headings[] = {
    {"THead1", "Co-Pay Date"}, {"THead2", "Co-Pay Ref"}, {"THead3", "Ins Pay Date"}, {"THead4", "Ins Pay Ref"},
    {"THead5", "Extra 5"},     {"THead6", "Extra 6"},    {"CHead1", "Co-Pay"},       {"CHead2", "Ins Pay"},
    {"CHead3", "Adj"},         {"CHead4", "Amount 4"},   {"CHead5", "Amount 5"},     {"CHead6", "Amount 6"},
    {"CHead7", "Amount 7"},    {"CHead8", "Amount 8"},
};

// The position is the grid's column number. With the size fixed at 40, a dropped entry would still
// compile and leave a null at the end.
constexpr const char* OtherHeadings[40] = {
    "Date", "Proc Code", "Charge", "Allowed Amt", "Payer Amount Paid", "Pur Svc Charge", "Pur Svc Prov NPI",
    "Pat Pay Date", "Pat Ref", "Ins Pay Date", "Ins Pay Ref", "CAS Codes", "Minutes", "Pat Pay Amt", "Ins Pay Amt",
    "Contract Adj", "Other Adj", "CAS Amount", "Sec Ins Pay", nullptr, nullptr, "Oth Adj Ref", "Sec Ins Date",
    "Sec Ins Ref", "Pat Ref 2", "Ins Ref 2", "Sec Ins Ref 2", "Responsible Party", "Line Item Description",
    "Resp Change Date", "Other Adj Date", "CoPay Amount Due", "Pat Pay QB Trans Date", "Ins Pay QB Trans Date",
    "Sec Pay QB Trans Date", "Other Adj QB Trans Date", "Svc Line QB Inv Num", "Svc QB Trans Date",
    "Contract Adj QB Trans Date", "Approved Amt",
};

}  // namespace

bool LinesCarryRevenueCodes() {
    return GetProfileInt("Defaults", "ANSI837I", 0) == 1;
}

std::vector<std::string> LineColumnHeadings(bool providerIdColumns) {
    // The reserved value of a line is an institutional claim's revenue code, and is named so.
    const char* reserved = LinesCarryRevenueCodes() ? "Revenue Code" : "Resrvd";
    // Seventeen headings in column order; the two conditional ones are columns 12 and 13.
    return {"From",  "To",   "Place", "EMG",  "Procedure Code", "Modifiers", "Diag Code Line #", "Charge", "Applied Amt",
            "Units", "EPSDT", "Type", providerIdColumns ? "Qual" : "COB", providerIdColumns ? "Rend Prov ID" : reserved,
            "Print/Export", "CMN", ""};
}

std::string OtherColumnHeading(int column) {
    // The two null places must be answered before the table is read, since a std::string cannot be
    // built from a null pointer.
    if (column == 19) return UserColumnHeading(1221);
    if (column == 20) return UserColumnHeading(1222);
    if (column < 0 || column >= static_cast<int>(std::size(OtherHeadings))) return {};
    return OtherHeadings[column];
}

std::vector<std::string> OtherColumnHeadings() {
    std::vector<std::string> headings;
    headings.reserve(std::size(OtherHeadings));
    for (int column = 0; column < static_cast<int>(std::size(OtherHeadings)); ++column) {
        headings.push_back(OtherColumnHeading(column));
    }
    return headings;
}

std::string UserColumnHeading(int id) {
    const int index = id - FirstHeading;
    if (index < 0 || index >= static_cast<int>(std::size(Headings))) return {};
    return GetProfileString("Defaults", Headings[index].key, Headings[index].defaultText);
}

}  // namespace claims
