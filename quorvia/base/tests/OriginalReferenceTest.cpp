// Which resubmissions need the number of the claim they replace, and the one way a claim is named.
#include "quorvia/base/ClaimDescription.h"
#include "quorvia/base/OriginalReference.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Where =
    " but has no Original Ref. No.: type the payer's claim number in \"Original Ref. No.\" under \"Other claim "
    "fields\" on the claim's tab (\">> View Other Fields\").";

struct ResubmissionCase {
    const char* code;
    const char* reference;
    const char* kind;   // "": nothing is missing
};

class MissingReference : public ::testing::TestWithParam<ResubmissionCase> {};

TEST_P(MissingReference, OnlyAReplacementOrVoidWithoutANumberIsNamed) {
    const ResubmissionCase& c = GetParam();
    const std::string expected = *c.kind ? std::string(" is ") + c.kind + Where : std::string();
    EXPECT_EQ(MissingOriginalReference(c.code, c.reference), expected) << c.code << " / \"" << c.reference << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MissingReference,
    ::testing::Values(ResubmissionCase{"7", "", "a replacement (7)"}, ResubmissionCase{"8", "", "a void (8)"},
                      // The 837 sends the code's first character as the claim frequency.
                      ResubmissionCase{"7A", "", "a replacement (7)"}, ResubmissionCase{"8", " \t", "a void (8)"},
                      ResubmissionCase{"7", "2024031500123", ""}, ResubmissionCase{"8", "A1", ""},
                      ResubmissionCase{"1", "", ""}, ResubmissionCase{"6", "", ""}, ResubmissionCase{"", "", ""},
                      ResubmissionCase{"17", "", ""}));

TEST(DescribeClaim, NamesTheClaimByItsFirstDateElseByItsNumber) {
    EXPECT_EQ(DescribeClaim(qv::DateValue::fromParts(2024, 3, 5), 10, "Peña", "Renée", ""),
              "The claim dated 3/5/2024 for Peña, Renée");
    EXPECT_EQ(DescribeClaim(std::nullopt, 10, "Lee", "Kim", ""), "The claim number 10 for Lee, Kim");
    EXPECT_EQ(DescribeClaim(qv::DateValue::fromParts(2024, 3, 5), 11, "Holloway", "", ""),
              "The claim dated 3/5/2024 for Holloway");
}

// The patient is named as every list names the patient: with the middle initial.
TEST(DescribeClaim, NamesThePatientWithTheMiddleInitialAsTheListsDo) {
    EXPECT_EQ(DescribeClaim(qv::DateValue::fromParts(2024, 3, 5), 10, "OXLEY", "MARGARET", "A"),
              "The claim dated 3/5/2024 for OXLEY, MARGARET A");
    EXPECT_EQ(DescribeClaim(std::nullopt, 10, "OXLEY", "MARGARET", "A"), "The claim number 10 for OXLEY, MARGARET A");
}

}  // namespace
