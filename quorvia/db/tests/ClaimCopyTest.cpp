// A claim copied to a patient as a new unbilled claim with its lines and payments, all or
// nothing; a saved claim deleted with its supplement rows; a group deleted with its patients.
#include "RecordsetTestSupport.h"

#include "platform/db/DbError.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

class ClaimCopyTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        SharedDatabase().open(path());
        db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (4, 'North'))");
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (12, 'Roe', 4))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "Printed", "Paid", "ClaimStatus",
                        "dtmPrinted", "dtmExported", "dtmPaidDate", "OriginalRefNo", "ClaimNote", "ChargesLocked",
                        "bArchived", "ClaimQBTxnID", "PriorAuthorizationNo")
                      VALUES (9, 0, 'Printed', 'Paid', 'Billed', '2026-01-02', '2026-01-03', '2026-02-01', 'R1', 'keep',
                        1, 1, 'TX9', 'NULL'))");
        claim = db.lastInsertId();
        // Inserted out of date order: the copies come in date order.
        second = addLine("2026-01-05", "TRANSFERRED");
        first = addLine("2026-01-01", {});
        for (const char* ref : {"A", "B", "C"}) addPayment(second, ref);
    }
    void TearDown() override { SharedDatabase().close(); }

    std::int64_t addLine(const char* from, const char* marker) {
        db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "LineItemGUID",
                        "ServiceQBTransferred") VALUES (?1, 9, ?2, 'OLD', ?3))")
            .bind(1, claim)
            .bind(2, from)
            .bind(3, marker ? std::optional<std::string>(marker) : std::nullopt)
            .exec();
        return db.lastInsertId();
    }
    void addPayment(std::int64_t line, const char* ref) {
        db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID",
                        "PaymentAmount", "PaymentClass", "PaymentRef1", "Payment835Ref") VALUES (?1, ?2, 9, 10000, 'Ins', ?3, 'X'))")
            .bind(1, line)
            .bind(2, claim)
            .bind(3, ref)
            .exec();
    }

    std::int64_t claim = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
};

TEST_F(ClaimCopyTest, TheCopyIsUnbilledKeepsItsContentAndItsLinesInDateOrder) {
    const long copy = CopyClaimToPatient(db, static_cast<long>(claim), 12);
    const std::string where = " FROM \"Claim Form Table\" WHERE ClaimID = " + std::to_string(copy);
    EXPECT_EQ(scalar("SELECT PatientID || '|' || ContractID || '|' || Printed || '|' || Paid || '|' || ClaimStatus || '|' || "
                     "ClaimNote || '|' || ChargesLocked || '|' || bArchived" + where),
              "12|4|Not Printed|Not Paid|Unbilled|keep|1|1");
    EXPECT_EQ(scalar("SELECT coalesce(dtmPrinted, dtmExported, dtmPaidDate, OriginalRefNo, ClaimQBTxnID, PriorAuthorizationNo, "
                     "'all null')" + where),
              "all null");
    const std::string lines = "SELECT group_concat(FromDate || '/' || PatientID || '/' || (LineItemGUID <> 'OLD') || '/' || "
                              "coalesce(ServiceQBTransferred, '-'), ' ') FROM (SELECT * FROM \"Billing Item Table\" WHERE ClaimID = " +
                              std::to_string(copy) + " ORDER BY BillingItemID)";
    EXPECT_EQ(scalar(lines), "2026-01-01/12/1/- 2026-01-05/12/1/-");
    EXPECT_EQ(scalar("SELECT group_concat(p.PaymentRef1 || '/' || coalesce(p.Payment835Ref, '-') || '/' || "
                     "(p.BillingItemGUID = b.LineItemGUID) || '/' || p.PatientFID, ' ') FROM \"Billing Item Payments Table\" p "
                     "JOIN \"Billing Item Table\" b ON b.BillingItemID = p.BillingItemFID WHERE p.ClaimFID = " + std::to_string(copy)),
              "A/-/1/12 B/-/1/12 C/-/1/12");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Billing Item Payments Table\" WHERE ClaimFID = " + std::to_string(claim)), "3");
}

TEST_F(ClaimCopyTest, AMissingTargetOrSourceCopiesNothing) {
    const auto claims = count("Claim Form Table");
    const auto lines = count("Billing Item Table");
    for (const auto& [source, target] : {std::pair<long, long>{static_cast<long>(claim), 777}, {4242, 12}}) {
        try {
            CopyClaimToPatient(db, source, target);
            ADD_FAILURE() << "copied " << source << " to " << target;
        } catch (const qv::DbError& error) {
            EXPECT_EQ(error.code(), qv::DbError::NoCurrentRecord);
        }
    }
    EXPECT_EQ(count("Claim Form Table"), claims);
    EXPECT_EQ(count("Billing Item Table"), lines);
}

TEST_F(ClaimCopyTest, AFailingPaymentCopyLeavesNoClaimBehind) {
    const auto claims = count("Claim Form Table");
    db.execute(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Billing Item Payments Table"
                  WHEN NEW."PaymentRef1" = 'C' BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    EXPECT_THROW(CopyClaimToPatient(db, static_cast<long>(claim), 12), qv::DbError);
    EXPECT_EQ(count("Claim Form Table"), claims);
    EXPECT_EQ(count("Billing Item Payments Table"), 3);
}

TEST_F(ClaimCopyTest, ADeletedClaimTakesItsLinesPaymentsAndSupplementRows) {
    db.prepare(R"(INSERT INTO "Ambulance Table" ("AmbClaimFID") VALUES (?1))").bind(1, claim).exec();
    DeletedLineAudit audit{true, "desk", "ann"};
    EXPECT_TRUE(DeleteSavedClaim(db, audit, static_cast<long>(claim)));
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(count("Billing Item Payments Table"), 0);
    EXPECT_EQ(count("Ambulance Table"), 0);
    EXPECT_EQ(count("Billing Item Table - Deleted Items"), 2);
    EXPECT_THROW(DeleteSavedClaim(db, audit, static_cast<long>(claim)), qv::DbError) << "deleted elsewhere meanwhile";
}

TEST_F(ClaimCopyTest, AGroupGoesWithItsPatientsAndClaimsOnly) {
    db.execute(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID") VALUES (12, 4))");
    DeletePatientGroup(db, 4);
    EXPECT_EQ(scalar("SELECT group_concat(PatientID) FROM \"Patient Table\""), "9");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Claim Form Table\" WHERE PatientID = 12"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Contract Table\" WHERE ContractID = 4"), "0");
    EXPECT_FALSE(PatientGroupNameExists(db, "North"));
}

TEST_F(ClaimCopyTest, AGroupNameIsFoundExactlyWithQuotes) {
    db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (5, 'O''Brien "Family"'))");
    EXPECT_TRUE(PatientGroupNameExists(db, "O'Brien \"Family\""));
    EXPECT_FALSE(PatientGroupNameExists(db, "O'Brien"));
    EXPECT_TRUE(PatientGroupNameExists(db, "North"));
}

}  // namespace
