// The find look-ups take typed text as values: quotes, LIKE wildcards and non-numbers never
// reach the SQL text.
#include "RecordsetTestSupport.h"

#include "quorvia/db/PatientFind.h"
#include "quorvia/db/ProcedureLibraryNames.h"

namespace {

class PatientFindTest : public qvtest::BillingDatabaseTest {
protected:
    // Returns the new id as long, the type FindPatientByName gives back, so tests can compare them
    // directly.
    long addPatient(const std::string& last, const std::string& first) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"ContractID\") VALUES (?1, ?2, 0)")
            .bind(1, last)
            .bind(2, first)
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
};

TEST_F(PatientFindTest, ANameWithQuotesIsFoundExactly) {
    addPatient("O'Hara", "Ann");
    const long quoted = addPatient("Say \"Hi\"", "Bo");
    EXPECT_EQ(FindPatientByName(db, "Say \"Hi\"", "Bo"), std::optional<long>(quoted));
    // The last name exists, but with Ann: both names must match, and Bob finds nobody.
    EXPECT_EQ(FindPatientByName(db, "O'Hara", "Bob"), std::nullopt);
}

TEST(LikePrefix, EscapesWildcardsAndTheEscapeCharacter) {
    EXPECT_EQ(LikePrefix("O'B"), "O'B%");
    // The percent sign, underscore and backslash of the typed text each get a backslash in front.
    // The closing percent sign is added bare, so it alone acts as a wildcard.
    EXPECT_EQ(LikePrefix("10%_a\\"), "10\\%\\_a\\\\%");
}

struct ClaimIdCase {
    const char* typed;
    bool found;
};
// WithParamInterface adds the parameter without a second Test base; TestWithParam would bring one
// in beside that of PatientFindTest.
class FindClaimByIdTest : public PatientFindTest, public ::testing::WithParamInterface<ClaimIdCase> {};

// Claim 42 is the only one in the table, so 43 is a valid number that finds nothing, while text
// such as 42a must be refused as no number.
TEST_P(FindClaimByIdTest, OnlyAWholeNumberOfAnExistingClaimIsFound) {
    const long patient = addPatient("Claimant", "Cy");
    db.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\") VALUES (42, ?1)").bind(1, static_cast<std::int64_t>(patient)).exec();
    const auto found = FindClaimById(db, GetParam().typed);
    // Asserted, so a wrong outcome ends the test before the ids are compared.
    ASSERT_EQ(found.has_value(), GetParam().found);
    if (found) {
        EXPECT_EQ(found->claimId, 42);
        EXPECT_EQ(found->patientId, patient);
    }
}

// Size is judged by value, not by digit count: twenty digits with leading zeros still mean 42,
// whereas 12345678901234567890 exceeds a signed 64-bit integer. "42 OR 1=1" would match any claim
// if it reached the SQL as text.
INSTANTIATE_TEST_SUITE_P(Typed, FindClaimByIdTest,
                         ::testing::Values(ClaimIdCase{"42", true}, ClaimIdCase{" 42 ", true}, ClaimIdCase{"42a", false},
                                           ClaimIdCase{"abc", false}, ClaimIdCase{"", false},
                                           ClaimIdCase{"42 OR 1=1", false}, ClaimIdCase{"00000000000000000042", true},
                                           ClaimIdCase{"12345678901234567890", false}, ClaimIdCase{"43", false},
                                           ClaimIdCase{"-42", false}));

// Names come back sorted and without repeats: Alpha has two rows but is listed once. With the
// shared flag set, the group number no longer filters, so group 0 also sees Other, which belongs
// to group 5.
TEST_F(PatientFindTest, LibraryNamesAreThoseOfTheGroupUnlessShared) {
    db.execute("INSERT INTO \"Procedure Code Library\" (ProcCode, ProcProductCode, ProcContractID, ProcLibraryName) VALUES "
               "('1', 'A', 0, 'Zeta'), ('2', 'B', 0, 'Alpha'), ('3', 'C', 0, 'Alpha'), ('4', 'D', 5, 'Other')");
    EXPECT_EQ(QueryProcedureLibraryNames(db, false, 0), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(QueryProcedureLibraryNames(db, false, 5), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(QueryProcedureLibraryNames(db, true, 0), (std::vector<std::string>{"Alpha", "Other", "Zeta"}));
}

}  // namespace
