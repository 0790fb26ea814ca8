// Patient lists by group or typed prefix, and moves and copies to another group, each whole or
// not at all.
#include "RecordsetTestSupport.h"

#include "platform/db/DbError.h"
#include "quorvia/db/PatientList.h"
#include "quorvia/db/PatientTransfer.h"

namespace {

class PatientTransferTest : public qvtest::BillingDatabaseTest {
protected:
    // The first name is the same for everyone, so the sort order in the tests rests on the last
    // name alone. Returns the new patient's key.
    long addPatient(const std::string& last, long group, const std::string& insured = {}, int active = 1) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"ContractID\", \"InsuredIDNo\", "
                   "\"Active\") VALUES (?1, 'Ann', ?2, ?3, ?4)")
            .bind(1, last)
            .bind(2, static_cast<std::int64_t>(group))
            .bind(3, insured)
            .bind(4, static_cast<std::int64_t>(active))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    void addClaim(long patient, long group) {
        db.prepare("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\") VALUES (?1, ?2)")
            .bind(1, static_cast<std::int64_t>(patient))
            .bind(2, static_cast<std::int64_t>(group))
            .exec();
    }
    // Keeps the order in which the query delivers its rows, so comparing the result checks the
    // sorting as well as the selection.
    std::vector<std::string> names(const PatientListFilter& filter, long group) {
        std::vector<std::string> found;
        for (const PatientListRow& row : QueryPatientList(db, filter, group)) found.push_back(row.lastName);
        return found;
    }
};

TEST_F(PatientTransferTest, AListIsOneGroupOrAllSortedByName) {
    addPatient("Zed", 0);
    addPatient("Able", 1);
    addPatient("Baker", 0, {}, 0);
    EXPECT_EQ(names({}, 0), (std::vector<std::string>{"Baker", "Zed"}));
    // Group -1 stands for all groups. Inactive patients are listed too: Baker appears in both
    // lists and is marked as not active in the last check.
    EXPECT_EQ(names({}, -1), (std::vector<std::string>{"Able", "Baker", "Zed"}));
    EXPECT_FALSE(QueryPatientList(db, {}, 0).front().active);
}

struct PrefixCase {
    PatientListField field;
    const char* prefix;
    std::vector<std::string> expected;
};
class PatientListPrefix : public PatientTransferTest, public ::testing::WithParamInterface<PrefixCase> {};

// The group passed is 0, yet Ohm in group 1 is expected in two of the cases, so a typed prefix
// searches across groups.
TEST_P(PatientListPrefix, MatchesTheBeginningOnlyWithQuotesAndWildcardsAsPlainText) {
    addPatient("O'Hara", 0, "12%9");
    addPatient("Ohm", 1, "129");
    addPatient("Doe", 0, "X12");
    EXPECT_EQ(names({GetParam().field, GetParam().prefix}, 0), GetParam().expected);
}

// Case is ignored, as "o'" finds O'Hara. "12%" finds only the number with a real percent sign, and
// "1_9" would find 129 if the underscore were a wildcard. The insured number X12 is not found by
// "12" because it does not begin with it.
INSTANTIATE_TEST_SUITE_P(
    Typed, PatientListPrefix,
    ::testing::Values(PrefixCase{PatientListField::LastName, "o'", {"O'Hara"}},
                      PrefixCase{PatientListField::LastName, "O", {"O'Hara", "Ohm"}},
                      PrefixCase{PatientListField::LastName, "%", {}},
                      PrefixCase{PatientListField::InsuredID, "12", {"O'Hara", "Ohm"}},
                      PrefixCase{PatientListField::InsuredID, "12%", {"O'Hara"}},
                      PrefixCase{PatientListField::InsuredID, "1_9", {}},
                      PrefixCase{PatientListField::AccountNo, "1", {}}));

TEST_F(PatientTransferTest, AMoveTakesThePatientAndItsClaims) {
    const long patient = addPatient("Mover", 0);
    addClaim(patient, 0);
    addClaim(patient, 0);
    // The claims carry a group number of their own, so both tables have to change together, or the
    // claims would stay behind in group 0.
    MovePatientToGroup(db, patient, 3);
    EXPECT_EQ(scalar("SELECT ContractID FROM \"Patient Table\" WHERE PatientID = " + std::to_string(patient)), "3");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Claim Form Table\" WHERE ContractID = 3"), "2");
}

TEST_F(PatientTransferTest, AMoveFailingHalfWayLeavesNothingMoved) {
    const long patient = addPatient("Mover", 0);
    addClaim(patient, 0);
    // The trigger fires once for each claim row that is updated, so the claim added above is
    // needed to make the move fail. The patient's row must then be back in group 0, whichever
    // table was written first.
    db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON \"Claim Form Table\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(MovePatientToGroup(db, patient, 3), qv::DbError);
    EXPECT_EQ(scalar("SELECT ContractID FROM \"Patient Table\" WHERE PatientID = " + std::to_string(patient)), "0");
}

TEST_F(PatientTransferTest, ACopyGetsDefaultFormatsOnlyWhereTheSourceHasNone) {
    const long source = addPatient("Source", 0, "ID-1");
    // The three columns cover three cases: a currency format that must be kept, a missing date
    // format that the copy gets as MMDDYYYY, and a city holding the word NULL as text, which
    // becomes a real null in the copy.
    db.execute("UPDATE \"Patient Table\" SET CurrencyFormat = 'CC', DateFormat = NULL, PatientCity = 'NULL' WHERE PatientID = " +
               std::to_string(source));
    const long copy = CopyPatientToGroup(db, source, 4, {});
    ASSERT_NE(copy, source);
    const std::string where = " FROM \"Patient Table\" WHERE PatientID = " + std::to_string(copy);
    EXPECT_EQ(scalar("SELECT PatientLastName || '|' || InsuredIDNo || '|' || ContractID || '|' || CurrencyFormat || '|' || "
                     "DateFormat" + where),
              "Source|ID-1|4|CC|MMDDYYYY");
    EXPECT_EQ(scalar("SELECT coalesce(PatientCity, 'null')" + where), "null");
    // The default format goes to the copy only, so the source must still have none.
    EXPECT_EQ(scalar("SELECT coalesce(DateFormat, 'null') FROM \"Patient Table\" WHERE PatientID = " + std::to_string(source)),
              "null");
}

TEST_F(PatientTransferTest, ACopyOfAVanishedPatientAddsNothing) {
    const auto before = count("Patient Table");
    // The row count is compared as well as the exception, since a copy that inserted first and
    // failed later could leave an empty patient behind.
    EXPECT_THROW(CopyPatientToGroup(db, 12345, 1, {}), qv::DbError);
    EXPECT_EQ(count("Patient Table"), before);
}

}  // namespace
