// One reader for every GUID form lines, payments and templates hold.
#include "quorvia/db/LineGuid.h"

#include <gtest/gtest.h>

namespace {

// The one form the accepted spellings in the table are read into: braces around upper-case digits,
// without the inner guid wrapper or surrounding blanks.
constexpr const char* Stored = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";

struct GuidCase {
    const char* text;
    const char* read;   // nullptr: no GUID
};

class ReadGuidForms : public ::testing::TestWithParam<GuidCase> {};
TEST_P(ReadGuidForms, GivesTheStoredFormOrNone) {
    const std::optional<std::string> read = ReadGuid(GetParam().text);
    // The null check comes first because a null expected text cannot be compared as a string.
    if (GetParam().read == nullptr) {
        EXPECT_FALSE(read) << GetParam().text;
    } else {
        EXPECT_EQ(read.value_or("(none)"), GetParam().read) << GetParam().text;
    }
}
// An all-zero GUID counts as none, wrapped or not. The last three cases each break one rule: a
// final group one digit short, an underscore where a hyphen belongs, and G, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadGuidForms,
    ::testing::Values(GuidCase{Stored, Stored}, GuidCase{"{guid {0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}}", Stored},
                      GuidCase{"{GUID {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}}", Stored},
                      GuidCase{" 0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9 ", Stored},
                      GuidCase{"{guid {00000000-0000-0000-0000-000000000000}}", nullptr},
                      GuidCase{"{00000000-0000-0000-0000-000000000000}", nullptr}, GuidCase{"", nullptr},
                      GuidCase{"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", nullptr},
                      GuidCase{"{0A1B2C3D_4E5F-6071-8293-A4B5C6D7E8F9}", nullptr},
                      GuidCase{"{GA1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", nullptr}));

// Two empty or two zero GUIDs are not the same, so records without a GUID do not match each other.
// IsNoGuid is narrower than "cannot be read": blanks and zero qualify, other text does not.
TEST(LineGuid, ComparesWithoutCaseAndNeverMatchesNone) {
    EXPECT_TRUE(SameGuid(Stored, "{guid {0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}}"));
    EXPECT_FALSE(SameGuid(Stored, "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F0}"));
    EXPECT_FALSE(SameGuid("", ""));
    EXPECT_FALSE(SameGuid("{guid {00000000-0000-0000-0000-000000000000}}", "{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(IsNoGuid("  "));
    EXPECT_TRUE(IsNoGuid("{guid {00000000-0000-0000-0000-000000000000}}"));
    EXPECT_FALSE(IsNoGuid("not a guid"));
}

TEST(LineGuid, StoresANewGuidOnlyForAnEmptyOrZeroCell) {
    EXPECT_EQ(LineGuidToStore("{guid {0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}}"), Stored);
    for (const char* none : {"", "{guid {00000000-0000-0000-0000-000000000000}}"}) {
        const std::string made = LineGuidToStore(none);
        EXPECT_TRUE(ReadGuid(made)) << made;
        // Reading a made GUID back must change nothing, so a later comparison with the stored cell
        // still holds.
        EXPECT_EQ(ReadGuid(made).value_or(""), made) << "a new GUID is already in the stored form";
    }
    EXPECT_NE(LineGuidToStore(""), LineGuidToStore(""));
    // Text that is neither empty nor zero is kept even when it is no GUID, so an old key is not
    // replaced.
    EXPECT_EQ(LineGuidToStore("legacy-key"), "legacy-key");
}

}  // namespace
