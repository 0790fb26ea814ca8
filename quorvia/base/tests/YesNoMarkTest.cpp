// A line's Yes/No mark read the same whether a clerk typed it or a release stored it.
#include "quorvia/base/YesNoMark.h"

#include <gtest/gtest.h>

namespace {

// Runs one table of texts through both readers and checks the results against the two expectations
// beside each text, where nullopt stands for neither Yes nor No. The readers agree on all rows but
// the blank ones: "" and "  " are neither for ReadYesNoMark and No for ReadStoredCmnMark. Case and
// outer spaces do not matter, while "1", "T" and "Yess" are neither for both.
struct MarkCase {
    const char* text;
    std::optional<bool> read;         // ReadYesNoMark
    std::optional<bool> storedCmn;    // ReadStoredCmnMark
};

class ReadMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ReadMark, YesNoOrNeither) {
    EXPECT_EQ(ReadYesNoMark(GetParam().text), GetParam().read) << '"' << GetParam().text << '"';
    EXPECT_EQ(ReadStoredCmnMark(GetParam().text), GetParam().storedCmn) << '"' << GetParam().text << '"';
}

const std::optional<bool> Yes = true, No = false, Neither = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Marks, ReadMark,
    ::testing::Values(MarkCase{"-1", Yes, Yes}, MarkCase{"Yes", Yes, Yes}, MarkCase{"YES", Yes, Yes},
                      MarkCase{"y", Yes, Yes}, MarkCase{"True", Yes, Yes}, MarkCase{" true ", Yes, Yes},
                      MarkCase{"0", No, No}, MarkCase{"No", No, No}, MarkCase{"n", No, No}, MarkCase{"FALSE", No, No},
                      MarkCase{"", Neither, No}, MarkCase{"  ", Neither, No}, MarkCase{"1", Neither, Neither},
                      MarkCase{"Yess", Neither, Neither}, MarkCase{"attached", Neither, Neither},
                      MarkCase{"T", Neither, Neither}));

}  // namespace
