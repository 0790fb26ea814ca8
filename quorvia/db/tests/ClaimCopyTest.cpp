// A claim copied to a patient as a new unbilled claim with its lines, and its payments when the
// patient is its own, all or nothing; a saved claim deleted with its supplement rows; a group deleted with its patients.
#include "RecordsetTestSupport.h"

#include "platform/db/DbError.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

// The source claim belongs to patient 9, who is in group 0; patient 12 in group 4 is the other
// target. The claim has two lines, and its three payments all stand on the second. Amounts are
// whole numbers with four decimals, so 500000 is $50.00.
class ClaimCopyTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        SharedDatabase().open(path());
        db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (4, 'North'))");
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (12, 'Roe', 4))");
        // The columns a copy has to reset are filled here, or the tests could not tell a reset
        // from a value that was never there. PriorAuthorizationNo holds the four letters NULL as
        // text, not an SQL null, and the copy has to turn it into a real one.
        db.execute(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "Printed", "Paid", "ClaimStatus",
                        "dtmPrinted", "dtmExported", "dtmPaidDate", "OriginalRefNo", "ClaimNote", "ChargesLocked",
                        "bArchived", "ClaimQBTxnID", "PriorAuthorizationNo", "TotalCharge", "AmountPaid", "BalanceDue",
                        "DenialDate", "DenialReasons", "ClaimAdjustment", "MOASegment")
                      VALUES (9, 0, 'Printed', 'Paid', 'Billed', '2026-01-02', '2026-01-03', '2026-02-01', 'R1', 'keep',
                        1, 1, 'TX9', 'NULL', 1000000, 300000, 700000, '2026-01-20', 'CO-16', 'CO*45*20', '**MA01'))");
        // Taken at once, because the next insert on this connection replaces the last id.
        claim = db.lastInsertId();
        // Inserted out of date order: the copies come in date order.
        second = addLine("2026-01-05", "TRANSFERRED");
        first = addLine("2026-01-01", {});
        // Three payments of 100000 make up the 300000 that the line and the claim show as paid.
        for (const char* ref : {"A", "B", "C"}) addPayment(second, ref);
    }
    void TearDown() override { SharedDatabase().close(); }

    // A $50.00 line; the one with a marker was paid $30.00 by the payer, as its mirror shows.
    std::int64_t addLine(const char* from, const char* marker) {
        // The marker decides the whole payment side of the line: with one, AmountPaid and
        // CurrencyCol2 both get 300000 and TextCol3 a date; without one, both are 0 and the date
        // is null. All lines share the GUID 'OLD', so a copy that kept it is easy to spot.
        db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "LineItemGUID",
                        "ServiceQBTransferred", "Charges", "AmountPaid", "CurrencyCol2", "TextCol3")
                      VALUES (?1, 9, ?2, 'OLD', ?3, 500000, ?4, ?4, ?5))")
            .bind(1, claim)
            .bind(2, from)
            .bind(3, marker ? std::optional<std::string>(marker) : std::nullopt)
            .bind(4, marker ? 300000 : 0)
            .bind(5, marker ? std::optional<std::string>("01/20/2026") : std::nullopt)
            .exec();
        return db.lastInsertId();
    }
    void addPayment(std::int64_t line, const char* ref) {
        // BillingItemGUID is left out here, yet a copied payment must have it, equal to the GUID
        // of its new line.
        db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID",
                        "PaymentAmount", "PaymentClass", "PaymentRef1", "Payment835Ref") VALUES (?1, ?2, 9, 100000, 'Insurance Pmt', ?3, 'X'))")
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
    // Group 4 comes from the target patient, as the source claim has group 0. In SQLite a null
    // operand makes the whole joined text null, so a column lost in the copy fails the comparison
    // as well.
    EXPECT_EQ(scalar("SELECT PatientID || '|' || ContractID || '|' || Printed || '|' || Paid || '|' || ClaimStatus || '|' || "
                     "ClaimNote || '|' || ChargesLocked || '|' || bArchived" + where),
              "12|4|Not Printed|Not Paid|Unbilled|keep|1|1");
    // coalesce gives the first value that is not null, so 'all null' comes back only when the
    // columns before it are all empty; otherwise the failure shows a value that was wrongly kept.
    EXPECT_EQ(scalar("SELECT coalesce(dtmPrinted, dtmExported, dtmPaidDate, OriginalRefNo, ClaimQBTxnID, PriorAuthorizationNo, "
                     "DenialDate, DenialReasons, ClaimAdjustment, MOASegment, 'all null')" + where),
              "all null");
    // The ids follow the order of insertion, so sorting by them shows the order in which the lines
    // were copied. The source has January 5 before January 1, the copy the reverse. The third
    // figure is 1 when the line got a GUID of its own.
    const std::string lines = "SELECT group_concat(FromDate || '/' || PatientID || '/' || (LineItemGUID <> 'OLD') || '/' || "
                              "coalesce(ServiceQBTransferred, '-'), ' ') FROM (SELECT * FROM \"Billing Item Table\" WHERE ClaimID = " +
                              std::to_string(copy) + " ORDER BY BillingItemID)";
    EXPECT_EQ(scalar(lines), "2026-01-01/12/1/- 2026-01-05/12/1/-");
}

// The payments of a claim are its patient's money: copied for the same patient, they come along;
// for another patient the copy starts unpaid, with nothing paid on its lines or in its totals.
TEST_F(ClaimCopyTest, PaymentsComeAlongForTheSamePatientOnly) {
    struct Case {
        long target;
        const char* copiedPayments;   // ref/835 ref/line's GUID/patient
        const char* lineFigures;      // charge/paid/insurance paid/its date, by line
        const char* claimTotals;      // charge/paid/balance
    };
    const Case cases[] = {
        {9, "A/-/1/9 B/-/1/9 C/-/1/9", "500000/0/0/- 500000/300000/300000/01/20/2026", "1000000/300000/700000"},
        {12, "", "500000/0/0/- 500000/0/0/-", "1000000/0/1000000"},
    };
    // The ids are part of the text, so payments that were moved to the copy, or deleted and
    // written again, would show as well as changed ones.
    const std::string sourcePayments = "SELECT group_concat(PaymentID || '/' || PaymentRef1 || '/' || PatientFID, ' ') "
                                       "FROM \"Billing Item Payments Table\" WHERE ClaimFID = " + std::to_string(claim);
    const std::string before = scalar(sourcePayments);
    for (const Case& c : cases) {
        // Counted anew for each case, since the first copy adds rows that the second finds: 3
        // payments become 6 for patient 9 and stay 6 for patient 12.
        const auto payments = count("Billing Item Payments Table");
        const long copy = CopyClaimToPatient(db, static_cast<long>(claim), c.target);
        const std::string copied = std::to_string(copy);
        // The join leads from the payment to its line by id, and the comparison gives 1 only if
        // the GUID names the same line. group_concat over no rows is null, which the outer
        // coalesce turns into the empty text expected for patient 12.
        EXPECT_EQ(scalar("SELECT coalesce(group_concat(p.PaymentRef1 || '/' || coalesce(p.Payment835Ref, '-') || '/' || "
                         "(p.BillingItemGUID = b.LineItemGUID) || '/' || p.PatientFID, ' '), '') "
                         "FROM \"Billing Item Payments Table\" p JOIN \"Billing Item Table\" b "
                         "ON b.BillingItemID = p.BillingItemFID WHERE p.ClaimFID = " + copied),
                  c.copiedPayments)
            << c.target;
        EXPECT_EQ(count("Billing Item Payments Table"), payments + (c.target == 9 ? 3 : 0)) << c.target;
        EXPECT_EQ(scalar("SELECT group_concat(Charges || '/' || AmountPaid || '/' || CurrencyCol2 || '/' || "
                         "coalesce(TextCol3, '-'), ' ') FROM (SELECT * FROM \"Billing Item Table\" WHERE ClaimID = " +
                         copied + " ORDER BY BillingItemID)"),
                  c.lineFigures)
            << c.target;
        // The totals have to agree with the payments that came along: 1000000 less 300000 leaves
        // 700000 for the same patient, while for another nothing is paid and the full 1000000 is
        // due.
        EXPECT_EQ(scalar("SELECT TotalCharge || '/' || AmountPaid || '/' || BalanceDue FROM \"Claim Form Table\" "
                         "WHERE ClaimID = " + copied),
                  c.claimTotals)
            << c.target;
    }
    EXPECT_EQ(scalar(sourcePayments), before) << "the source claim's payments stay as they were";
}

// A payer's adjudication of the source lines stays with them: the copy, unbilled, carries no
// allowed, approved or payer paid amount, no adjustment for the next payer and no patient share the
// primary reported; another patient's copy owes no patient amount due and has no dates of payments
// it does not have. What the service was (the purchased service, the minutes, the description)
// comes along.
TEST_F(ClaimCopyTest, TheCopyCarriesNoAdjudicationOfTheSourceLines) {
    // Only the January 5 line is adjudicated. Its copy has a new id, so the queries below find it
    // by the new claim and that date.
    db.prepare(R"(UPDATE "Billing Item Table" SET "AllowedAmount" = 400000, "ApprovedAmt" = 380000,
                    "PayorAmountPaid" = 300000, "TextCol5" = 'CO*45', "CurrencyCol5" = 100000, "CoPayAmountDue" = 20000,
                    "PrimaryDeductible" = 50000, "PrimaryCoinsurance" = 10000, "PrimaryCoPay" = 5000,
                    "PrimaryOtherPR" = 1000, "PrimaryOtherPRReason" = '142', "CurrencyCol4" = 7000,
                    "OtherAdjDate" = '2026-01-21', "RespChangeDate" = '2026-01-22', "ResponsibleParty" = 3,
                    "PurSvcCharge" = 90000, "TextCol6" = '45', "LineItemDesc" = 'office visit'
                  WHERE "BillingItemID" = ?1)")
        .bind(1, second)
        .exec();
    struct Case {
        long target;
        const char* paymentShare;   // patient amount due/other adjustment and its date/responsible since
    };
    // For the same patient the values of the source come through unchanged. For patient 12 the
    // amounts fall to 0, the dates to null and the responsible party from 3 back to 1.
    for (const Case c : {Case{9, "20000/7000/2026-01-21/3/2026-01-22"}, Case{12, "0/0/-/1/-"}}) {
        const long copy = CopyClaimToPatient(db, static_cast<long>(claim), c.target);
        const std::string copied =
            " FROM \"Billing Item Table\" WHERE ClaimID = " + std::to_string(copy) + " AND FromDate = '2026-01-05'";
        // ApprovedAmt and CurrencyCol5 stand without coalesce because a copy holds 0 there and not
        // null; a null would make the whole text null. The primary payer's five columns share one
        // coalesce, so a single one left over replaces the last dash.
        EXPECT_EQ(scalar("SELECT coalesce(AllowedAmount, '-') || '/' || ApprovedAmt || '/' || "
                         "coalesce(PayorAmountPaid, '-') || '/' || coalesce(TextCol5, '-') || '/' || CurrencyCol5 || '/' || "
                         "coalesce(PrimaryDeductible, PrimaryCoinsurance, PrimaryCoPay, PrimaryOtherPR, "
                         "PrimaryOtherPRReason, '-')" + copied),
                  "-/0/-/-/0/-")
            << c.target;
        EXPECT_EQ(scalar("SELECT CoPayAmountDue || '/' || CurrencyCol4 || '/' || coalesce(OtherAdjDate, '-') || '/' || "
                         "ResponsibleParty || '/' || coalesce(RespChangeDate, '-')" + copied),
                  c.paymentShare)
            << c.target;
        EXPECT_EQ(scalar("SELECT PurSvcCharge || '/' || TextCol6 || '/' || LineItemDesc" + copied), "90000/45/office visit")
            << c.target;
    }
    // Reads the source line after both copies, so that a reset made on the wrong row is found.
    EXPECT_EQ(scalar("SELECT AllowedAmount || '/' || PrimaryDeductible FROM \"Billing Item Table\" "
                     "WHERE BillingItemID = " + std::to_string(second)),
              "400000/50000")
        << "the source keeps its adjudication";
}

TEST_F(ClaimCopyTest, AMissingTargetOrSourceCopiesNothing) {
    const auto claims = count("Claim Form Table");
    const auto lines = count("Billing Item Table");
    // The first pair is a real claim with a patient that does not exist, the second a claim that
    // does not exist with a real patient.
    for (const auto& [source, target] : {std::pair<long, long>{static_cast<long>(claim), 777}, {4242, 12}}) {
        try {
            CopyClaimToPatient(db, source, target);
            ADD_FAILURE() << "copied " << source << " to " << target;
        } catch (const qv::DbError& error) {
            // The code is checked too, so a failure for some other reason, such as a broken
            // statement, does not pass as the expected refusal.
            EXPECT_EQ(error.code(), qv::DbError::NoCurrentRecord);
        }
    }
    EXPECT_EQ(count("Claim Form Table"), claims);
    EXPECT_EQ(count("Billing Item Table"), lines);
}

TEST_F(ClaimCopyTest, AFailingPaymentCopyLeavesNoClaimBehind) {
    const auto claims = count("Claim Form Table");
    // The trigger lets payments A and B through and stops at C, so the new claim, its lines and
    // two payments are written by the time the copy fails. The target must be patient 9: for
    // another patient no payments are copied and the trigger would never fire. Being temporary, it
    // exists only on db's connection, the one the copy is given.
    db.execute(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Billing Item Payments Table"
                  WHEN NEW."PaymentRef1" = 'C' BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    EXPECT_THROW(CopyClaimToPatient(db, static_cast<long>(claim), 9), qv::DbError);
    EXPECT_EQ(count("Claim Form Table"), claims);
    // Still the three of the source: the copies of A and B went back together with the claim.
    EXPECT_EQ(count("Billing Item Payments Table"), 3);
}

TEST_F(ClaimCopyTest, ADeletedClaimTakesItsLinesPaymentsAndSupplementRows) {
    db.prepare(R"(INSERT INTO "Ambulance Table" ("AmbClaimFID") VALUES (?1))").bind(1, claim).exec();
    DeletedLineAudit audit{true, "desk", "ann"};
    EXPECT_TRUE(DeleteSavedClaim(db, audit, static_cast<long>(claim)));
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(count("Billing Item Payments Table"), 0);
    EXPECT_EQ(count("Ambulance Table"), 0);
    // The lines are not just removed: both of them are kept in the table of deleted items.
    EXPECT_EQ(count("Billing Item Table - Deleted Items"), 2);
    EXPECT_THROW(DeleteSavedClaim(db, audit, static_cast<long>(claim)), qv::DbError) << "deleted elsewhere meanwhile";
}

TEST_F(ClaimCopyTest, AGroupGoesWithItsPatientsAndClaimsOnly) {
    // Patient 12 has no claim until now, so without this one the check on the claims below would
    // hold even if the deletion left claims alone. Patient 9 in group 0 is the one who must stay.
    db.execute(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID") VALUES (12, 4))");
    DeletePatientGroup(db, 4);
    EXPECT_EQ(scalar("SELECT group_concat(PatientID) FROM \"Patient Table\""), "9");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Claim Form Table\" WHERE PatientID = 12"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Contract Table\" WHERE ContractID = 4"), "0");
    EXPECT_FALSE(PatientGroupNameExists(db, "North"));
}

TEST_F(ClaimCopyTest, AGroupNameIsFoundExactlyWithQuotes) {
    db.execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (5, 'O''Brien "Family"'))");
    // The doubled quote in the SQL is one quote in the stored name. The name is looked up with its
    // single and double quotes as typed, and the beginning of a name is not a match.
    EXPECT_TRUE(PatientGroupNameExists(db, "O'Brien \"Family\""));
    EXPECT_FALSE(PatientGroupNameExists(db, "O'Brien"));
    EXPECT_TRUE(PatientGroupNameExists(db, "North"));
}

}  // namespace
