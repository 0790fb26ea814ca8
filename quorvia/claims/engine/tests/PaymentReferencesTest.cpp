// The payment reference search: exact and wildcard texts, either reference, letter case, and
// texts with quotes and LIKE's own wildcards taken literally.
#include "quorvia/claims/engine/PaymentReferences.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace claims;

// Both texts are C++ literals, so a doubled backslash below stands for one: the pattern 50\\%\\_a
// is really 50\%\_a.
struct PatternCase {
    const char* typed;
    const char* pattern;
};
class ReferencePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ReferencePatterns, WildcardsBecomeLikeAndTheRestIsPlain) {
    EXPECT_EQ(ReferenceLikePattern(GetParam().typed), GetParam().pattern);
}

// An asterisk becomes % and a question mark becomes _, while a typed %, _ or backslash gets a
// backslash in front so that it matches only itself. The quote in O'B* passes through unchanged:
// the pattern is not where quotes are dealt with.
INSTANTIATE_TEST_SUITE_P(Typed, ReferencePatterns,
                         ::testing::Values(PatternCase{"1234", "1234"}, PatternCase{"12*", "12%"},
                                           PatternCase{"1?3", "1_3"}, PatternCase{"50%_a", "50\\%\\_a"},
                                           PatternCase{"a\\b", "a\\\\b"}, PatternCase{"O'B*", "O'B%"}));

class PaymentReferencesTest : public qvtest::BillingDatabaseTest {
protected:
    // Two patients with two payments each. PaymentAmount holds ten-thousandths, so 25000 is 2.50.
    // The references 1234 and 12345 differ by one trailing character, which separates exact from
    // wildcard searches.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI") )"
                   R"(VALUES (1, 'Doe', 'Jo', 'Q'), (2, 'Roe', 'Al', NULL))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1), (20, 2))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "LineItemGUID") )"
                   R"(VALUES (100, 10, 1, '2024-03-01', '{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'), )"
                   R"((200, 20, 2, '2024-04-02', '{7F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'))");
        db.execute(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", )"
                   R"("PaymentClass", "PaymentAmount", "PaymentRef1", "PaymentRef2") VALUES )"
                   R"((100, 10, 1, 'Insurance Pmt', 100000, '1234', 'DEP1'), (200, 20, 2, 'Patient Pmt', 25000, '12345', NULL), )"
                   R"((200, 20, 2, 'Other Adj', 5000, 'O''Brien%', NULL), (100, 10, 1, 'Patient Pmt', 1000, 'abc', 'x'))");
    }
    // Sorting makes the comparison independent of the order of the search. Duplicates are kept, so
    // a payment found twice would fail the test.
    std::vector<std::string> names(ReferenceField field, const char* typed) {
        std::vector<std::string> found;
        for (const PaymentReferenceRow& row : FindPaymentReferences(db, field, typed)) found.push_back(row.fullName);
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(PaymentReferencesTest, ExactAndWildcardSearchesFindTheirPayments) {
    // Without a wildcard the whole reference must match, so 12345 is not found.
    EXPECT_EQ(names(ReferenceField::Reference1, "1234"), std::vector<std::string>{"Doe, Jo Q"});
    EXPECT_EQ(names(ReferenceField::Reference1, "12*"), (std::vector<std::string>{"Doe, Jo Q", "Roe, Al"}));
    // The question mark needs exactly one more character: 1234 is too short, 12345 fits.
    EXPECT_EQ(names(ReferenceField::Reference1, "1234?"), std::vector<std::string>{"Roe, Al"});
    EXPECT_EQ(names(ReferenceField::Reference1, "ABC"), std::vector<std::string>{"Doe, Jo Q"});
    EXPECT_EQ(names(ReferenceField::Reference1, "O'Brien%"), std::vector<std::string>{"Roe, Al"});
    // The stored text ends in a percent sign, which an unescaped underscore would match. An empty
    // result shows that the underscore was taken literally.
    EXPECT_TRUE(names(ReferenceField::Reference1, "O'Brien_").empty());
    // DEP1 is stored as a second reference only, so the first reference's search must miss it.
    EXPECT_TRUE(names(ReferenceField::Reference1, "DEP1").empty());
    EXPECT_EQ(names(ReferenceField::Reference2, "dep*"), std::vector<std::string>{"Doe, Jo Q"});
}

TEST_F(PaymentReferencesTest, ARowCarriesItsLineClaimAndPatient) {
    const std::vector<PaymentReferenceRow> rows = FindPaymentReferences(db, ReferenceField::Reference1, "12345");
    ASSERT_EQ(rows.size(), 1u);
    // The date comes back as display text without leading zeros, not as the stored 2024-04-02.
    EXPECT_EQ(rows[0].serviceDate, "4/2/2024");
    EXPECT_EQ(rows[0].type, "Patient Pmt");
    EXPECT_EQ(rows[0].amount, qv::parseCurrency("2.50"));
    EXPECT_EQ(rows[0].lineGuid, "{7F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}");
    EXPECT_EQ(rows[0].claimId, "20");
    EXPECT_EQ(rows[0].patientId, "2");
}

}  // namespace
