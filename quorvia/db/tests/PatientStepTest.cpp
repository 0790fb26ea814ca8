// The main screen's engine pieces: next and previous active patient, and the balance label.
#include "RecordsetTestSupport.h"

#include "quorvia/db/PatientBalance.h"
#include "quorvia/db/PatientNavigation.h"

#include <set>

namespace {

class PatientStepTest : public qvtest::BillingDatabaseTest {
protected:
    // Returns the new row's key, which the tests pass to step as the starting patient.
    long addPatient(const std::string& last, int group, int active = 1) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\", \"Active\") VALUES (?1, ?2, ?3)")
            .bind(1, last)
            .bind(2, group)
            .bind(3, active)
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // Steps within group 1. The callback answers true for a patient that may be taken, so ids in
    // held are refused. Any result other than Moved comes back as "(missing)", which keeps each
    // expectation to one text.
    std::string step(CPatientSet& patients, long start, bool forward, std::set<long> held = {}) {
        const PatientStep result =
            StepToActivePatient(patients, 1, start, forward, [&](long id) { return held.count(id) == 0; });
        return result == PatientStep::Moved ? patients.m_PatientLastName : "(missing)";
    }
};

TEST_F(PatientStepTest, StepsThroughTheGroupsActivePatientsByNameAndWraps) {
    const long adams = addPatient("Adams", 1);
    // Baker is inactive and Aaron belongs to group 2. Both would sort between or before the
    // expected names, so a step that ignored either condition would land on one of them.
    addPatient("Baker", 1, 0);
    const long clark = addPatient("Clark", 1);
    addPatient("Aaron", 2);
    const long young = addPatient("Young", 1);
    CPatientSet patients(&db);
    patients.Open();
    EXPECT_EQ(step(patients, adams, true), "Clark");
    EXPECT_EQ(step(patients, clark, true), "Young");
    // Young is the last name in the group, so going forward wraps to Adams. Going back from Adams
    // wraps to Young in the same way.
    EXPECT_EQ(step(patients, young, true), "Adams");
    EXPECT_EQ(step(patients, adams, false), "Young");
    EXPECT_EQ(step(patients, clark, false), "Adams");
    EXPECT_EQ(patients.GetSort(), PatientStepSort);
}

TEST_F(PatientStepTest, PatientsHeldElsewhereArePassedAndTheOnlyOneLeftIsTheStart) {
    const long adams = addPatient("Adams", 1);
    const long clark = addPatient("Clark", 1);
    const long young = addPatient("Young", 1);
    CPatientSet patients(&db);
    patients.Open();
    EXPECT_EQ(step(patients, adams, true, {clark}), "Young");
    // With the two others held, the search comes round to its own starting point. That still
    // counts as Moved, whereas an unknown start, as in the next line, does not.
    EXPECT_EQ(step(patients, adams, true, {clark, young}), "Adams");
    EXPECT_EQ(step(patients, 999999, true), "(missing)");
}

class PatientBalanceTest : public qvtest::BillingDatabaseTest {
protected:
    // Patient 7 gets the claims and lines. Patient 8 stays without any, for the case where there
    // is no balance to report.
    void SetUp() override {
        qvtest::BillingDatabaseTest::SetUp();
        for (int id : {7, 8}) db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\") VALUES (?1)").bind(1, id).exec();
    }
    long claim(long patient, const char* paid) {
        db.prepare("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\", \"Paid\") VALUES (?1, 0, ?2)")
            .bind(1, static_cast<std::int64_t>(patient))
            .bind(2, std::string(paid))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // The copay already paid is stored in CurrencyCol1, a name that does not show it. Lines belong
    // to patient 7, so claimId should be one of that patient's claims.
    void line(long claimId, int party, const char* charges, const char* paid, const char* copay, const char* copaid) {
        db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"ResponsibleParty\", \"Charges\", "
                   "\"AmountPaid\", \"CoPayAmountDue\", \"CurrencyCol1\") VALUES (?1, 7, ?2, ?3, ?4, ?5, ?6)")
            .bind(1, static_cast<std::int64_t>(claimId))
            .bind(2, party)
            .bind(3, qv::parsePlainNumber(charges))
            .bind(4, qv::parsePlainNumber(paid))
            .bind(5, qv::parsePlainNumber(copay))
            .bind(6, qv::parsePlainNumber(copaid))
            .exec();
    }
};

TEST_F(PatientBalanceTest, SplitsOpenLinesOfUnpaidClaimsByResponsibleParty) {
    const long open = claim(7, "Not Paid");
    // 100 less 20 paid leaves 80 open. Of the copay of 15, 5 is paid, so the patient owes 10 and
    // the insurance the other 70.
    line(open, 1, "100", "20", "15", "5");     // patient 10, insurance 70
    line(open, 3, "40", "0", "0", "0");        // patient 40
    // Charges and payment cancel out, so the line is left out altogether. Its unpaid copay of 10
    // does not reach the patient's side, which stays at 10 + 40 = 50.
    line(open, 2, "50", "50", "10", "0");      // fully paid: not counted
    line(open, 5, "30", "0", "0", "0");        // no known party: adds to neither
    line(claim(7, "Paid"), 3, "999", "0", "0", "0");
    const auto balance = QueryPatientBalance(db, 7);
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->patient, qv::parsePlainNumber("50"));
    EXPECT_EQ(balance->insurance, qv::parsePlainNumber("70"));
    // A patient without open lines gives an empty optional and not two zeros. PatientBalanceText
    // turns that empty result into the zero label.
    EXPECT_FALSE(QueryPatientBalance(db, 8));
    EXPECT_EQ(PatientBalanceText(std::nullopt), "Pat Bal: $0.00\nIns Bal: $0.00");
}

}  // namespace
