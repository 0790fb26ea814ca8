// Posting a staged remittance on an installed billing database (and on one without the payments
// table): the statuses and columns a table of staged rows leads to, reruns that post nothing
// twice, the one transaction (a failure, or a posting process killed part way, changes nothing),
// held patients, a staging replaced before posting or while it waits, and the reference-2 question.
#include "ediscope/engine/tests/EngineTestSupport.h"
#include "ediscope/posting/tests/BillingTables.h"

#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/LockWaitStep.h"
#include "platform/types/Currency.h"
#include "platform/types/Guid.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/db/WorkstationSessions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qv::test::TempFolder;

constexpr const char* Guid1 = "{0A1B2C3D-1111-2222-3333-444455556666}";

class RecordingView : public modApplyPayments::PostingView {
public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetProgress(float value, float maximum) override {
        lastValue = value;
        lastMaximum = maximum;
    }
    std::vector<std::string> statuses;
    float lastValue = 0, lastMaximum = 0;
};

class ApplyPaymentsTest : public ediscope::testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        previousView_ = modApplyPayments::SetPostingView(&view_);
    }
    void TearDown() override {
        modApplyPayments::SetPostingView(previousView_);
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        Program().workstationId.clear();
        EngineTest::TearDown();
    }

    // An installed database with one patient and one claim; `older` drops the payments table.
    void prepare(bool older = false, bool secondary = false) {
        const std::string path = folder_ / "QvData.db";
        std::filesystem::copy_file(qv::test::installedDatabase(), path);
        if (older) {
            qv::Database db;
            db.open(path);
            for (const std::string& view : db.views()) db.execute("DROP VIEW " + qv::quoteIdentifier(view));
            db.execute(R"(DROP TABLE "Billing Item Payments Table")");
        }
        modOptions::ProgramSettings()->WriteEntry("Database", path);
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        const std::optional<modWriteToDB::StagingRun> run = modWriteToDB::ConnectToTables();
        ASSERT_TRUE(run);
        key_ = run->key;
        ASSERT_EQ(modWriteToDB::gHasPaymentsTable(), !older);
        db().prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID", "SecondaryPayerFKey") )"
                     R"(VALUES (9, 'Doe', 0, ?1))")
            .bind(1, secondary ? std::optional<std::int64_t>(4) : std::nullopt)
            .exec();
        claim_ = addClaim("300.00");
    }

    qv::Database& db() { return *modWriteToDB::gDBConnection(); }
    static qv::Currency money(const char* text) { return qv::parseCurrency(text); }
    // The key of the analysis prepare began.
    std::string key_;

    std::int64_t addClaim(const char* total) {
        db().prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "TotalCharge", "AmountPaid", "BalanceDue") VALUES (9, ?1, 0, ?1))")
            .bind(1, money(total))
            .exec();
        return db().lastInsertId();
    }
    std::int64_t addLine(const char* charges, const char* cpt = "99213", const char* guid = nullptr,
                         const char* modifier = nullptr, const char* amountPaid = "0") {
        db().prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Place", "Modifier", )"
                     R"("Charges", "AmountPaid", "LineItemGUID") VALUES (?1, 9, ?2, '2004-03-01', '11', ?3, ?4, ?5, ?6))")
            .bind(1, claim_)
            .bind(2, cpt)
            .bind(3, modifier)
            .bind(4, money(charges))
            .bind(5, money(amountPaid))
            .bind(6, guid != nullptr ? std::string(guid) : qv::NewGuidText())
            .exec();
        return db().lastInsertId();
    }
    void addPaymentRow(std::int64_t line, const char* amount, const char* paymentClass, const char* ref1) {
        db().prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", )"
                     R"("PaymentAmount", "PaymentClass", "PaymentType", "PaymentDate", "PaymentRef1") )"
                     R"(VALUES (?1, ?2, 9, ?3, ?4, ?4, '2004-01-01', ?5))")
            .bind(1, line)
            .bind(2, claim_)
            .bind(3, money(amount))
            .bind(4, paymentClass)
            .bind(5, ref1)
            .exec();
    }
    // A staged claim payment for the claim (or another ClaimFID).
    void stageClaim(int link, const char* status, std::optional<std::int64_t> claimFid = std::nullopt,
                    const char* trace = "TRACE1") {
        db().prepare(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode", )"
                     R"("PaymentTraceNumber", "ClaimPaymentDate", "FacilityTypeCode", "PayeeName") )"
                     R"(VALUES (?1, ?2, ?3, ?4, '2004-04-05', '11', 'Clinic'))")
            .bind(1, link)
            .bind(2, claimFid.value_or(claim_))
            .bind(3, status)
            .bind(4, trace)
            .exec();
    }
    void stageLine(int link, int claimLink, const char* amount, const char* cpt = "99213", const char* allowed = "0") {
        db().prepare(R"(INSERT INTO "Service Line Payment Table" ("ServicePaymentLinkID", "ClaimPaymentLinkFID", )"
                     R"("CompositeProcedureCode", "ServicePeriodStart", "LineItemProviderPaymentAmount", "AllowedActual") )"
                     R"(VALUES (?1, ?2, ?3, '2004-03-01', ?4, ?5))")
            .bind(1, link)
            .bind(2, claimLink)
            .bind(3, cpt)
            .bind(4, money(amount))
            .bind(5, money(allowed))
            .exec();
    }
    void stageAdjustment(int lineLink, const char* group, const char* reason, const char* amount) {
        db().prepare(R"(INSERT INTO "Service Line Adjustment Table" ("ServicePaymentLinkFID", "AdjustmentGroupCode", )"
                     R"("AdjustmentReasonCode", "AdjustmentAmount") VALUES (?1, ?2, ?3, ?4))")
            .bind(1, lineLink)
            .bind(2, group)
            .bind(3, reason)
            .bind(4, money(amount))
            .exec();
    }
    void stageReference(int lineLink, const std::string& number, const char* qualifier = "6R") {
        db().prepare(R"(INSERT INTO "Service Line Reference Table" ("ServicePaymentLinkFID", "RefIDQualifier", "RefIDNumber") )"
                     R"(VALUES (?1, ?3, ?2))")
            .bind(1, lineLink)
            .bind(2, number)
            .bind(3, qualifier)
            .exec();
    }

    std::string scalar(const std::string& sql) { return scalar(db(), sql); }
    static std::string scalar(qv::Database& on, const std::string& sql) { return ediscope::testing::valueText(on, sql); }
    // The staged statuses in key order, "-" for null.
    std::string statuses(const char* table, const char* key) {
        return scalar(std::string("SELECT group_concat(s, ',') FROM (SELECT coalesce(CAST(\"AppliedStatus\" AS TEXT), '-') AS s FROM ") +
                      qv::quoteIdentifier(table) + " ORDER BY " + qv::quoteIdentifier(key) + ")");
    }
    std::string paymentStatuses() { return statuses("Service Line Payment Table", "ServiceLinePaymentID"); }
    std::string adjustmentStatuses() { return statuses("Service Line Adjustment Table", "ServiceLineAdjustmentID"); }
    // "class amount ref1" of every payment row in key order.
    std::string paymentRows() {
        return scalar(R"(SELECT group_concat(r, ';') FROM (SELECT "PaymentClass" || ' ' || "PaymentAmount" || ' ' || )"
                      R"(coalesce("PaymentRef1", '-') || ' ' || coalesce("PaymentRef2", '-') AS r )"
                      R"(FROM "Billing Item Payments Table" ORDER BY "PaymentID"))");
    }
    // Every row of the billing and staging tables, column by column, as the connection sees them.
    std::string everything() { return everything(db()); }
    static std::string everything(qv::Database& on) {
        return rowsOf(on, {"Billing Item Table", "Billing Item Payments Table", "Claim Form Table", "Claim Payment Table",
                           "Service Line Payment Table", "Service Line Adjustment Table", "Service Line Reference Table",
                           "Record Lock Table"}) +
               paymentTableSchema(on);
    }
    // Every row of the billing tables, column by column: what a claim held back keeps.
    std::string billing() { return rowsOf({"Billing Item Table", "Billing Item Payments Table", "Claim Form Table"}); }
    std::string rowsOf(std::initializer_list<const char*> tables) { return rowsOf(db(), tables); }
    static std::string rowsOf(qv::Database& on, std::initializer_list<const char*> tables) {
        return ediscope::testing::rowsOf(on, tables);
    }
    // The payment table's indexes and checks, which a run sets aside while it writes rows.
    std::string paymentTableSchema() { return paymentTableSchema(db()); }
    static std::string paymentTableSchema(qv::Database& on) {
        if (!on.hasTable("Billing Item Payments Table")) return {};
        return scalar(on, R"(SELECT group_concat(name || ':' || sql, ';') FROM (SELECT name, sql FROM sqlite_master )"
                          R"(WHERE tbl_name = 'Billing Item Payments Table' ORDER BY name))");
    }

    TempFolder folder_;
    RecordingView view_;
    modApplyPayments::PostingView* previousView_ = nullptr;
    std::int64_t claim_ = 0;
};

// ---- the current schema ----------------------------------------------------------------------

struct PaymentCase {
    const char* name;
    const char* claimStatus;
    const char* lineAmountPaid;   // charges are 100.00
    const char* existingClass;    // a payment row already on the line, or null
    const char* existingAmount;
    const char* existingRef1;
    const char* staged;
    const char* expectedStatus;
    const char* expectedRows;     // payment rows afterwards
    const char* expectedAmountPaid;
};

class PaymentStatuses : public ApplyPaymentsTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentStatuses, StagedPaymentGivesItsStatusAndColumns) {
    const PaymentCase& c = GetParam();
    prepare();
    const std::int64_t line = addLine("100.00", "99213", nullptr, nullptr, c.lineAmountPaid);
    if (c.existingClass != nullptr) addPaymentRow(line, c.existingAmount, c.existingClass, c.existingRef1);
    stageClaim(0, c.claimStatus);
    stageLine(0, 0, c.staged);
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentStatuses(), c.expectedStatus);
    EXPECT_EQ(paymentRows(), c.expectedRows);
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" FROM "Billing Item Table")"), c.expectedAmountPaid);
}

INSTANTIATE_TEST_SUITE_P(
    Current, PaymentStatuses,
    ::testing::Values(
        PaymentCase{"primary", "1", "0", nullptr, nullptr, nullptr, "80.00", "0", "Insurance Pmt 800000 TRACE1 -", "800000"},
        PaymentCase{"secondary", "2", "0", nullptr, nullptr, nullptr, "20.00", "0", "Sec Ins Pmt 200000 TRACE1 -", "200000"},
        PaymentCase{"denied", "4", "0", nullptr, nullptr, nullptr, "80.00", "5", "", "0"},
        PaymentCase{"other code", "23", "0", nullptr, nullptr, nullptr, "80.00", "-", "", "0"},
        PaymentCase{"paid in full", "1", "100.00", nullptr, nullptr, nullptr, "80.00", "3", "", "1000000"},
        // Rows of this remittance posted before (its trace number): a payment of another
        // remittance holds the claim back, which the remittance table's cases show.
        PaymentCase{"same primary on file", "1", "80.00", "Insurance Pmt", "80.00", "TRACE1", "80.00", "2",
                    "Insurance Pmt 800000 TRACE1 -", "800000"},
        PaymentCase{"other primary amount on file", "1", "75.00", "Insurance Pmt", "75.00", "TRACE1", "80.00", "1",
                    "Insurance Pmt 750000 TRACE1 -", "750000"},
        PaymentCase{"secondary on file", "20", "30.00", "Sec Ins Pmt", "30.00", "TRACE1", "20.00", "2",
                    "Sec Ins Pmt 300000 TRACE1 -", "300000"},
        PaymentCase{"zero payment with its trace on file", "1", "0", "Insurance Pmt", "0", "trace1", "0", "2",
                    "Insurance Pmt 0 trace1 -", "0"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The line's allowed amount is what the primary payer allowed, as its 835 says (AMT B6).
struct AllowedCase {
    const char* name;
    bool older;
    const char* claimStatus;
    const char* stagedAllowed;   // 0: the 835 gave none
    const char* expected;        // the line had 50.00
};

class AllowedAmounts : public ApplyPaymentsTest, public ::testing::WithParamInterface<AllowedCase> {};

TEST_P(AllowedAmounts, ComeFromThePrimaryPayersRemittance) {
    const AllowedCase& c = GetParam();
    prepare(c.older);
    addLine("100.00");
    db().prepare(R"(UPDATE "Billing Item Table" SET "AllowedAmount" = ?1)").bind(1, money("50.00")).exec();
    stageClaim(0, c.claimStatus);
    stageLine(0, 0, "70.00", "99213", c.stagedAllowed);
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentStatuses(), "0");
    EXPECT_EQ(scalar(R"(SELECT "AllowedAmount" FROM "Billing Item Table")"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, AllowedAmounts,
                         ::testing::Values(AllowedCase{"Primary", false, "1", "90.00", "900000"},
                                           AllowedCase{"PrimaryForwarded", false, "19", "90.00", "900000"},
                                           AllowedCase{"PrimaryWithoutAnAllowedAmount", false, "1", "0", "500000"},
                                           AllowedCase{"Secondary", false, "2", "90.00", "500000"},
                                           AllowedCase{"OlderSchemaPrimary", true, "1", "90.00", "900000"},
                                           AllowedCase{"OlderSchemaWithoutAnAllowedAmount", true, "1", "0", "500000"},
                                           AllowedCase{"OlderSchemaSecondary", true, "20", "90.00", "500000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A staged service line without a reference is matched to a billed line of its claim by procedure
// code and service date, then by place of service and modifier, in passes from the most keys to
// the fewest; the lowest BillingItemID meeting a pass wins. Codes, places and modifiers compare
// without case, dates exactly as stored. The claim payment gives place of service 11.
struct MatchCase {
    const char* name;
    bool older;
    struct Billed {
        const char* cpt;
        const char* fromDate;
        const char* place;
        const char* modifier;
    };
    std::vector<Billed> billed;
    const char* cpt;
    const char* date;
    const char* mods;
    const char* originalCode;   // the older schema compares it with the modifier
    int expected;               // the billed line matched, from 1; 0: none
};

class MatchedLines : public ApplyPaymentsTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchedLines, TheStrictestPassThatMatchesGivesTheLowestLine) {
    const MatchCase& c = GetParam();
    prepare(c.older);
    std::vector<std::int64_t> ids;
    for (const MatchCase::Billed& billed : c.billed) {
        ids.push_back(addLine("100.00", billed.cpt, nullptr, billed.modifier));
        db().prepare(R"(UPDATE "Billing Item Table" SET "FromDate" = ?1, "Place" = ?2 WHERE "BillingItemID" = ?3)")
            .bind(1, billed.fromDate)
            .bind(2, billed.place)
            .bind(3, ids.back())
            .exec();
    }
    stageClaim(0, "1");
    stageLine(0, 0, "10.00", c.cpt);
    db().prepare(R"(UPDATE "Service Line Payment Table" SET "ServicePeriodStart" = ?1, "Mods" = ?2, )"
                 R"("OriginalCompositeProcedureCode" = ?3)")
        .bind(1, c.date)
        .bind(2, c.mods)
        .bind(3, c.originalCode)
        .exec();
    modApplyPayments::ApplyPayments();
    EXPECT_EQ(scalar(R"(SELECT coalesce("BillingItemTableFID", 0) FROM "Service Line Payment Table")"),
              std::to_string(c.expected == 0 ? 0 : ids.at(static_cast<std::size_t>(c.expected - 1))));
}

constexpr const char* Day = "2004-03-01";

INSTANTIATE_TEST_SUITE_P(
    Passes, MatchedLines,
    ::testing::Values(
        MatchCase{"CodeWithoutCase", false, {{"a1234", Day, "11", nullptr}}, "A1234", Day, nullptr, nullptr, 1},
        MatchCase{"OtherCode", false, {{"99214", Day, "11", nullptr}}, "99213", Day, nullptr, nullptr, 0},
        MatchCase{"DateAsStored", false, {{"99213", "2004-03-01 00:00:00", "11", nullptr}}, "99213", Day, nullptr, nullptr, 0},
        MatchCase{"ModifierFirst", false, {{"99213", Day, "11", nullptr}, {"99213", Day, "11", "25"}}, "99213", Day, "25", nullptr, 2},
        MatchCase{"ModifierWithoutCase", false, {{"99213", Day, "11", nullptr}, {"99213", Day, "11", "gt"}}, "99213", Day, "GT", nullptr, 2},
        MatchCase{"ModifierElsewhere", false, {{"99213", Day, "22", "25"}, {"99213", Day, "11", nullptr}}, "99213", Day, "25", nullptr, 1},
        MatchCase{"NoModifierTakesTheLineWithout", false, {{"99213", Day, "11", "25"}, {"99213", Day, "11", nullptr}}, "99213", Day, nullptr, nullptr, 2},
        MatchCase{"ModifierNoLineHas", false, {{"99213", Day, "11", "59"}, {"99213", Day, "11", nullptr}}, "99213", Day, "25", nullptr, 2},
        MatchCase{"PlaceOfServiceFirst", false, {{"99213", Day, "22", nullptr}, {"99213", Day, "1", nullptr}, {"99213", Day, "11", nullptr}}, "99213", Day, nullptr, nullptr, 3},
        MatchCase{"OtherPlaceLast", false, {{"99213", Day, "22", "25"}, {"99213", Day, "21", nullptr}}, "99213", Day, nullptr, nullptr, 1},
        MatchCase{"LowestOfTheSame", false, {{"99213", Day, "11", nullptr}, {"99213", Day, "11", nullptr}}, "99213", Day, nullptr, nullptr, 1},
        MatchCase{"OlderOriginalCodeAsModifier", true, {{"99213", Day, "11", nullptr}, {"99213", Day, "11", "x9"}}, "99213", Day, "25", "X9", 2},
        MatchCase{"OlderModsNotCompared", true, {{"99213", Day, "11", "25"}, {"99213", Day, "11", nullptr}}, "99213", Day, "25", nullptr, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Twins (one code, date and charge) told apart by one REF*6R: its line is out of the passes' reach,
// so the other payment takes the line left, in either order and on either schema; a reference
// naming no line leaves its payment to the line left too. Each line's amount paid says where the
// money went; a second run changes nothing.
struct TwinCase {
    const char* name;
    bool older;
    bool referenceFirst;     // the staged line with the reference comes first
    bool onLowerLine;        // the reference names the lower line, else the upper
    bool otherNamesNoLine;   // the other staged line carries a reference of no line
};

class TwinLines : public ApplyPaymentsTest, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(TwinLines, APaymentMatchedByItsReferenceLeavesTheOtherLineToTheOther) {
    const TwinCase& c = GetParam();
    prepare(c.older);
    const std::string lower = "{0A1B2C3D-1111-2222-3333-444455556666}", upper = "{0A1B2C3D-1111-2222-3333-444455556667}";
    addLine("100.00", "99213", lower.c_str());
    addLine("100.00", "99213", upper.c_str());
    stageClaim(0, "1");
    // 20.00 for the line its reference names, 10.00 for the other.
    const int referenced = c.referenceFirst ? 0 : 1, other = 1 - referenced;
    stageLine(0, 0, referenced == 0 ? "20.00" : "10.00");
    stageLine(1, 0, referenced == 1 ? "20.00" : "10.00");
    stageReference(referenced, LineItemControlNumber(c.onLowerLine ? lower : upper, false));
    const std::string noLine = LineItemControlNumber("{0A1B2C3D-1111-2222-3333-444455559999}", false);
    if (c.otherNamesNoLine) stageReference(other, noLine);
    const std::string paid = c.onLowerLine ? "200000,100000" : "100000,200000";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted) << messages_->shown().back().text;
        EXPECT_EQ(scalar(R"(SELECT group_concat("AmountPaid") FROM (SELECT "AmountPaid" FROM "Billing Item Table" ORDER BY "BillingItemID"))"),
                  paid);
        const std::string told = messages_->shown().back().text;
        EXPECT_EQ(told.find(noLine) != std::string::npos, c.otherNamesNoLine && run == 1) << told;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, TwinLines,
    ::testing::Values(TwinCase{"LowerSecond", false, false, true, false}, TwinCase{"LowerFirst", false, true, true, false},
                      TwinCase{"UpperFirst", false, true, false, false}, TwinCase{"UpperSecond", false, false, false, false},
                      TwinCase{"LowerBesideNoLine", false, false, true, true},
                      TwinCase{"OlderLowerSecond", true, false, true, false}, TwinCase{"OlderLowerFirst", true, true, true, false},
                      TwinCase{"OlderUpperSecond", true, false, false, false},
                      TwinCase{"OlderLowerBesideNoLine", true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A reference naming another procedure's line holds the claim on either schema, the reason naming
// the line it named.
TEST_F(ApplyPaymentsTest, AReferenceNamingAnotherProceduresLineIsHeldNamingThatLine) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older schema" : "current schema");
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        std::filesystem::remove(folder_ / "QvData.db");
        prepare(older);
        addLine("45.00", "93000");
        addLine("15.00", "36415", Guid1);
        stageClaim(0, "1");
        stageLine(0, 0, "36.00", "93000");
        db().execute(R"(UPDATE "Service Line Payment Table" SET "LineItemChargeAmount" = 450000)");
        stageAdjustment(0, "CO", "45", "9.00");
        stageReference(0, LineItemControlNumber(Guid1, false));
        ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
        const std::string told = messages_->shown().back().text;
        EXPECT_NE(told.find("service line 93000 of 3/1/2004 (charge 45.00, paid 36.00): its REF*6R names the 36415 line "
                            "of 3/1/2004, which bills 15.00, not the remittance's charge (SVC02) 45.00"),
                  std::string::npos)
            << told;
        EXPECT_EQ(scalar(R"(SELECT sum("AmountPaid") FROM "Billing Item Table")"), "0");
    }
}

// A REF*6R is weighed against the procedure the remittance says was billed (SVC06 where the payer
// re-coded the service, else SVC01): naming a line of another procedure or modifier at the same
// charge, it holds the claim whole, the service line and the line named, every billing column as it
// was, run after run; agreeing, or where SVC06 names the line's code, it posts to the line it names.
// A staging from before SVC06 was kept compares with SVC01 (its columns are read alike on either
// schema). Both lines charge 45.00; the payment is 36.00 with a CO-45 of 9.00.
struct ReferenceCase {
    const char* name;
    bool older;
    bool stagingWithoutSvc06;
    const char* otherCpt;   // the first line, which the reference does not name
    const char* otherModifier;
    const char* namedCpt;   // the second line, which it names
    const char* namedModifier;
    const char* cpt;   // SVC01
    const char* mods;
    const char* billedCpt;   // SVC06; null: none
    const char* billedMods;
    const char* held;   // what is told; null: posted to the line named
};

void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name; }

class ReferencesAgainstCodes : public ApplyPaymentsTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferencesAgainstCodes, HoldTheClaimWhereTheyContradictAndPostWhereTheyAgree) {
    const ReferenceCase& c = GetParam();
    prepare(c.older);
    if (c.stagingWithoutSvc06) {
        qv::SchemaEditor staging(db());
        staging.dropColumn("Service Line Payment Table", "BilledProcedureCode");
        staging.dropColumn("Service Line Payment Table", "BilledMods");
    }
    addLine("45.00", c.otherCpt, nullptr, c.otherModifier);
    const std::int64_t named = addLine("45.00", c.namedCpt, Guid1, c.namedModifier);
    stageClaim(0, "1");
    stageLine(0, 0, "36.00", c.cpt);
    db().prepare(R"(UPDATE "Service Line Payment Table" SET "LineItemChargeAmount" = 450000, "Mods" = ?1, )"
                 R"("OriginalCompositeProcedureCode" = ?1)")
        .bind(1, c.mods)
        .exec();
    if (c.billedCpt != nullptr) {
        db().prepare(R"(UPDATE "Service Line Payment Table" SET "BilledProcedureCode" = ?1, "BilledMods" = ?2)")
            .bind(1, c.billedCpt)
            .bind(2, c.billedMods)
            .exec();
    }
    stageAdjustment(0, "CO", "45", "9.00");
    stageReference(0, LineItemControlNumber(Guid1, false));
    const std::string before = billing();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const modApplyPayments::Outcome outcome = modApplyPayments::ApplyPayments();
        const std::string told = messages_->shown().back().text;
        if (c.held != nullptr) {
            EXPECT_EQ(outcome, modApplyPayments::Outcome::PostedWithheld) << told;
            EXPECT_NE(told.find(c.held), std::string::npos) << told;
            EXPECT_NE(told.find("What helps: ask the payer for a corrected remittance whose REF*6R names the line it pays"),
                      std::string::npos)
                << told;
            EXPECT_EQ(billing(), before);
        } else {
            EXPECT_EQ(outcome, modApplyPayments::Outcome::Posted) << told;
            EXPECT_EQ(ediscope::testing::lineCredits(db(), c.older), "0/0,450000/90000");
            EXPECT_EQ(scalar(R"(SELECT "BillingItemTableFID" FROM "Service Line Payment Table")"), std::to_string(named));
        }
    }
}

constexpr const char* EcgHeld =
    "service line 93000 of 3/1/2004 (charge 45.00, paid 36.00): its REF*6R names the 36415 line of 3/1/2004, which "
    "bills 45.00 as 36415, but the remittance pays 93000 (SVC01)";
constexpr const char* KneeHeld =
    "service line 20610 of 3/1/2004 (charge 45.00, paid 36.00): its REF*6R names the 20610 line of 3/1/2004, which "
    "bills 45.00 as 20610-LT, but the remittance pays 20610-RT (SVC01)";
constexpr const char* RecodedHeld =
    "service line 36416 of 3/1/2004 (charge 45.00, paid 36.00): its REF*6R names the 36415 line of 3/1/2004, which "
    "bills 45.00 as 36415, but the remittance pays 36416 (SVC01)";

INSTANTIATE_TEST_SUITE_P(
    Schemas, ReferencesAgainstCodes,
    ::testing::Values(
        ReferenceCase{"AnotherProcedure", false, false, "93000", nullptr, "36415", nullptr, "93000", nullptr, nullptr, nullptr, EcgHeld},
        ReferenceCase{"OlderAnotherProcedure", true, false, "93000", nullptr, "36415", nullptr, "93000", nullptr, nullptr, nullptr, EcgHeld},
        ReferenceCase{"AnotherModifier", false, false, "20610", "RT", "20610", "LT", "20610", "RT", nullptr, nullptr, KneeHeld},
        ReferenceCase{"OlderAnotherModifier", true, false, "20610", "RT", "20610", "LT", "20610", "RT", nullptr, nullptr, KneeHeld},
        ReferenceCase{"RecodedNamingTheBilledCode", false, false, "36416", nullptr, "36415", nullptr, "36416", nullptr, "36415", nullptr, nullptr},
        ReferenceCase{"OlderRecodedNamingTheBilledCode", true, false, "36416", nullptr, "36415", nullptr, "36416", nullptr, "36415", nullptr, nullptr},
        ReferenceCase{"RecodedOnAStagingWithoutSvc06", false, true, "36416", nullptr, "36415", nullptr, "36416", nullptr, nullptr, nullptr, RecodedHeld},
        ReferenceCase{"Agreeing", false, false, "93000", nullptr, "36415", nullptr, "36415", nullptr, nullptr, nullptr, nullptr},
        ReferenceCase{"OlderAgreeing", true, false, "93000", nullptr, "36415", nullptr, "36415", nullptr, nullptr, nullptr, nullptr},
        ReferenceCase{"NoModifierNamed", false, false, "20610", "RT", "20610", "LT", "20610", nullptr, nullptr, nullptr, nullptr},
        ReferenceCase{"OlderNoModifierNamed", true, false, "20610", "RT", "20610", "LT", "20610", nullptr, nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The service line left without a line because another's REF*6R took the only one of its code and
// date names that service line: where the other's reference contradicts its own code, the payer is
// to correct the remittance; where both pay the line's procedure, the bill may lack a line.
struct LeftOverCase {
    const char* name;
    bool older;
    const char* takerCpt;   // the service line whose reference names the 36415 line
    const char* told;
};

void PrintTo(const LeftOverCase& c, std::ostream* out) { *out << c.name; }

class LeftOverLines : public ApplyPaymentsTest, public ::testing::WithParamInterface<LeftOverCase> {};

TEST_P(LeftOverLines, NameTheServiceLineWhoseReferenceTookTheirLine) {
    const LeftOverCase& c = GetParam();
    prepare(c.older);
    addLine("45.00", "93000");
    addLine("45.00", "36415", Guid1);
    stageClaim(0, "1");
    stageLine(0, 0, "36.00", c.takerCpt);
    stageLine(1, 0, "36.00", "36415");
    db().execute(R"(UPDATE "Service Line Payment Table" SET "LineItemChargeAmount" = 450000)");
    stageAdjustment(0, "CO", "45", "9.00");
    stageAdjustment(1, "CO", "45", "9.00");
    stageReference(0, LineItemControlNumber(Guid1, false));
    const std::string before = billing();
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    const std::string told = messages_->shown().back().text;
    EXPECT_NE(told.find(std::string("service line 36415 of 3/1/2004 (charge 45.00, paid 36.00) matches no billed line of the "
                                    "claim left: each line of its procedure code and date is named by the REF*6R of ") +
                        c.told),
              std::string::npos)
        << told;
    EXPECT_EQ(billing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, LeftOverLines,
    ::testing::Values(
        LeftOverCase{"AfterAContradictingReference", false, "93000",
                     "service line 93000 of 3/1/2004 (charge 45.00, paid 36.00)\r\n"
                     "            What helps: ask the payer for a corrected remittance, and post that."},
        LeftOverCase{"OlderAfterAContradictingReference", true, "93000",
                     "service line 93000 of 3/1/2004 (charge 45.00, paid 36.00)\r\n"
                     "            What helps: ask the payer for a corrected remittance, and post that."},
        LeftOverCase{"BesideAnAgreeingReference", false, "36415",
                     "service line 36415 of 3/1/2004 (charge 45.00, paid 36.00)\r\n"
                     "            What helps: check the claim's billed lines in Quorvia"},
        LeftOverCase{"OlderBesideAnAgreeingReference", true, "36415",
                     "service line 36415 of 3/1/2004 (charge 45.00, paid 36.00)\r\n"
                     "            What helps: check the claim's billed lines in Quorvia"}),
    [](const auto& info) { return std::string(info.param.name); });

// A claim the staging set aside is named in posting's closing message on either schema, and the
// run says money was left unposted: read from the staging, as another workstation staged it.
TEST_F(ApplyPaymentsTest, AClaimSetAsideAtStagingIsNamedWhenTheRestPosts) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older schema" : "current schema");
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        std::filesystem::remove(folder_ / "QvData.db");
        prepare(older);
        addLine("100.00");
        stageClaim(0, "1");
        stageLine(0, 0, "80.00");
        {
            qv::Database other;
            other.open(folder_ / "QvData.db");
            other.execute(R"(INSERT INTO "Set Aside Claim Table" ("PatientControlNumber", "PatientName", "Problems") )"
                          R"(VALUES ('1003-AB', 'ROE, ANN', 'CLP, element CLP07: "X" has 31 characters, more than the 30 )"
                          R"(the staging keeps'))");
        }
        ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
        const std::string told = messages_->shown().back().text;
        EXPECT_EQ(told.rfind("Posted in part.", 0), 0u) << told;
        EXPECT_NE(told.find("Claims set aside whole when the remittance was staged, because an element of theirs cannot "
                            "be kept: 1\r\n    patient control number 1003-AB, ROE, ANN:\r\n        CLP, element CLP07"),
                  std::string::npos)
            << told;
        EXPECT_EQ(scalar(R"(SELECT "AmountPaid" FROM "Billing Item Table")"), "800000");
    }
}

// A place of service stored as binary data equals no text of the same bytes, as the engine
// compares them: the line after it meets the pass.
TEST_F(ApplyPaymentsTest, APlaceStoredAsBinaryDataIsNoPlaceOfService) {
    prepare();
    addLine("100.00");
    const std::int64_t line = addLine("100.00");
    db().prepare(R"(UPDATE "Billing Item Table" SET "Place" = CAST('11' AS BLOB) WHERE "BillingItemID" <> ?1)").bind(1, line).exec();
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    modApplyPayments::ApplyPayments();
    EXPECT_EQ(scalar(R"(SELECT "BillingItemTableFID" FROM "Service Line Payment Table")"), std::to_string(line));
}

TEST_F(ApplyPaymentsTest, AFirstRunPostsPaymentAndAdjustmentsAndTheTotalsAndARerunPostsNothingTwice) {
    prepare();
    const std::int64_t line = addLine("100.00");
    const std::int64_t zeroLine = addLine("200.00", "99214");
    stageClaim(0, "1");
    stageLine(0, 0, "70.00");
    stageAdjustment(0, "CO", "45", "20.00");
    stageAdjustment(0, "CO", "253", "5.00");
    stageAdjustment(0, "PR", "1", "5.00");
    stageAdjustment(0, "PI", "97", "1.00");   // PI is off by default
    stageLine(1, 0, "0", "99214");
    const std::string schemaBefore = paymentTableSchema();
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);

    EXPECT_EQ(paymentTableSchema(), schemaBefore) << "the index set aside is sorted again after the rows";
    EXPECT_EQ(paymentStatuses(), "0,0");
    // Sorted by line and group: CO, CO, PI, PR.
    EXPECT_EQ(adjustmentStatuses(), "0,0,0,4");
    EXPECT_EQ(paymentRows(),
              "Insurance Pmt 700000 TRACE1 -;Insurance Pmt 0 TRACE1 -;Contract Adj 200000 TRACE1 -;Contract Adj 50000 TRACE1 -");
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" || '|' || "CurrencyCol2" || '|' || "CurrencyCol3" || '|' || "TextCol4" || '|' || )"
                     R"("ResponsibleParty" FROM "Billing Item Table" WHERE "BillingItemID" = )" + std::to_string(line)),
              "950000|700000|250000|TRACE1|3");
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" FROM "Billing Item Table" WHERE "BillingItemID" = )" + std::to_string(zeroLine)), "0");
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" || '|' || "BalanceDue" || '|' || coalesce("Paid", '-') || '|' || "ClaimStatus" )"
                     R"(FROM "Claim Form Table")"),
              "950000|2050000|-|Accepted");
    EXPECT_EQ(view_.statuses.back(), "Import Complete");
    // Each pass names every row as it finds and processes it.
    std::vector<std::string> rowTexts;
    for (const std::string& text : view_.statuses)
        if (text.rfind("Finding", 0) == 0 || text.rfind("Processing", 0) == 0) rowTexts.push_back(text);
    EXPECT_EQ(rowTexts, (std::vector<std::string>{
                            "Finding the service line to apply payment 0 of 2", "Processing Payment 1 of 2",
                            "Finding the service line to apply payment 1 of 2", "Processing Payment 2 of 2",
                            "Finding the service line to apply adjustment 0 of 4", "Processing Adjustment 1 of 4",
                            "Finding the service line to apply adjustment 1 of 4", "Processing Adjustment 2 of 4",
                            "Finding the service line to apply adjustment 2 of 4", "Processing Adjustment 3 of 4",
                            "Finding the service line to apply adjustment 3 of 4", "Processing Adjustment 4 of 4"}));

    const std::string rowsAfterFirst = paymentRows();
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentRows(), rowsAfterFirst) << "nothing is posted twice, not even the payment of 0";
    EXPECT_EQ(paymentTableSchema(), schemaBefore) << "indexes kept, into a table holding more than half the staging";
    EXPECT_EQ(paymentStatuses(), "2,2");
    EXPECT_EQ(adjustmentStatuses(), "2,2,0,4");
}

// A rerun writes a line or claim only where a value it holds would change: one value put out of
// step after the first run (in a mirror, in a text's case only, in the claim's total) brings
// exactly that row back, and the rows already right are not rewritten. The claim's status is the
// office's once the remittance is posted: a rerun posts nothing and leaves it.
struct RerunCase {
    const char* name;
    const char* change;                         // made after the first run
    std::set<std::string> linesWritten, claimsWritten;   // by the rerun: "paid", "zero", "claim"
    bool putBack = true;                        // the rerun undoes the change
};

void PrintTo(const RerunCase& c, std::ostream* out) { *out << c.name; }

class RerunWrites : public ApplyPaymentsTest, public ::testing::WithParamInterface<RerunCase> {};

TEST_P(RerunWrites, OnlyTheRowsThatWouldChange) {
    prepare();
    const std::int64_t paid = addLine("100.00");
    const std::int64_t zero = addLine("200.00", "99214");
    stageClaim(0, "1");
    stageLine(0, 0, "70.00");
    stageAdjustment(0, "CO", "45", "20.00");
    stageAdjustment(0, "OA", "23", "4.00");
    stageLine(1, 0, "0", "99214");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    const std::string billing = [&] {
        const std::string all = everything();
        return all.substr(0, all.find("Claim Payment Table:"));
    }();
    db().execute(GetParam().change);
    const std::string changed = [&] {
        const std::string all = everything();
        return all.substr(0, all.find("Claim Payment Table:"));
    }();
    db().execute("CREATE TEMP TABLE written (what TEXT)");
    db().execute(R"(CREATE TEMP TRIGGER line_written AFTER UPDATE ON "Billing Item Table" BEGIN )"
                 R"(INSERT INTO written VALUES (CASE NEW."BillingItemID" WHEN )" + std::to_string(paid) + " THEN 'paid' WHEN " +
                 std::to_string(zero) + " THEN 'zero' END); END");
    db().execute(R"(CREATE TEMP TRIGGER claim_written AFTER UPDATE ON "Claim Form Table" BEGIN )"
                 R"(INSERT INTO written VALUES ('claim'); END)");

    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    std::set<std::string> lines, claims;
    qv::Statement written = db().prepare("SELECT what FROM written");
    while (written.step()) (written.getText(0) == "claim" ? claims : lines).insert(written.getText(0));
    EXPECT_EQ(lines, GetParam().linesWritten);
    EXPECT_EQ(claims, GetParam().claimsWritten);
    const std::string all = everything();
    if (GetParam().putBack) {
        EXPECT_EQ(all.substr(0, all.find("Claim Payment Table:")), billing) << "the rerun puts back what the first run wrote";
    } else {
        EXPECT_EQ(all.substr(0, all.find("Claim Payment Table:")), changed) << "the rerun leaves the change";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ApplyPayments, RerunWrites,
    ::testing::Values(
        RerunCase{"NothingChanged", "SELECT 1", {}, {}},
        RerunCase{"PaymentMirror", R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = 1 WHERE "CPT" = '99213')", {"paid"}, {}},
        RerunCase{"AdjustmentMirror", R"(UPDATE "Billing Item Table" SET "CurrencyCol3" = NULL WHERE "CPT" = '99213')", {"paid"}, {}},
        RerunCase{"OtherAdjustmentDate", R"(UPDATE "Billing Item Table" SET "OtherAdjDate" = '2001-01-01' WHERE "CPT" = '99213')",
                  {"paid"}, {}},
        RerunCase{"ReferenceInAnotherCase", R"(UPDATE "Billing Item Table" SET "TextCol4" = 'trace1' WHERE "CPT" = '99214')",
                  {"zero"}, {}},
        RerunCase{"ClaimStatus", R"(UPDATE "Claim Form Table" SET "ClaimStatus" = 'Resubmitted')", {}, {}, false},
        RerunCase{"ClaimAmountPaid", R"(UPDATE "Claim Form Table" SET "AmountPaid" = 0)", {}, {"claim"}}),
    [](const ::testing::TestParamInfo<RerunCase>& info) { return std::string(info.param.name); });

TEST_F(ApplyPaymentsTest, AClaimPaidToItsTotalBecomesPaid) {
    prepare();
    db().execute(R"(UPDATE "Claim Form Table" SET "TotalCharge" = 1000000)");
    addLine("100.00");
    stageClaim(0, "19");
    stageLine(0, 0, "80.00");
    stageAdjustment(0, "CO", "45", "20.00");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" || '|' || "BalanceDue" || '|' || "Paid" || '|' || ("dtmPaidDate" IS NOT NULL) )"
                     R"(|| '|' || "ClaimStatus" FROM "Claim Form Table")"),
              "1000000|0|Paid|1|Forwarded");
}

TEST_F(ApplyPaymentsTest, AReferenceMatchesItsLineByTheGuidAndTheBadOnesAreIgnored) {
    prepare();
    addLine("100.00", "99213");
    const std::int64_t byGuid = addLine("100.00", "99213", Guid1);
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageReference(0, "1B2C3D111122223333444455556666");   // the last 30 digits of Guid1
    stageLine(1, 0, "20.00");
    stageReference(1, std::string(30, '0'));
    stageLine(2, 0, "30.00");
    stageReference(2, "1B2C3D11112222333344445555666");    // 29 characters
    // Both go to one billed line, which holds the claim back: no line takes two payments.
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    EXPECT_EQ(paymentRows(), "");
    // The others go by the passes to the first line of the claim with that code and date.
    EXPECT_EQ(scalar(R"(SELECT group_concat("BillingItemTableFID" - )" + std::to_string(byGuid) +
                     R"() FROM (SELECT "BillingItemTableFID" FROM "Service Line Payment Table" ORDER BY "ServiceLinePaymentID"))"),
              "0,-1,-1");
}

// A 20-character reference is the last 20 digits of a line's GUID: of the claim's lines whose
// GUIDs end so, the first is named, whichever the references of other lengths name.
TEST_F(ApplyPaymentsTest, OfLinesWhoseGuidsGiveOneReferenceTheFirstIsNamed) {
    prepare();
    const std::int64_t first = addLine("100.00", "99213", "{0A1B2C3D-9999-2222-3333-444455556666}");
    const std::int64_t second = addLine("100.00", "99214", Guid1);
    stageClaim(0, "1");
    stageLine(0, 0, "10.00", "99214");
    stageReference(0, "22223333444455556666");
    stageLine(1, 0, "20.00", "99214");
    stageReference(1, LineItemControlNumber(Guid1, false));
    modApplyPayments::ApplyPayments();
    EXPECT_EQ(scalar(R"(SELECT group_concat("BillingItemTableFID", ',') FROM (SELECT "BillingItemTableFID" )"
                     R"(FROM "Service Line Reference Table" ORDER BY "ServiceLineReferenceID"))"),
              std::to_string(first) + "," + std::to_string(second));
}

TEST_F(ApplyPaymentsTest, LinesSharingAGuidEachGetANewOneAndTheirPaymentRowsFollow) {
    prepare();
    const std::int64_t first = addLine("100.00", "99213", Guid1);
    const std::int64_t second = addLine("100.00", "99214", Guid1);
    const std::int64_t alone = addLine("100.00", "99215", "{0A1B2C3D-1111-2222-3333-444455556667}");
    const std::int64_t zeroA = addLine("100.00", "99211", "0");   // the column's default counts too
    const std::int64_t zeroB = addLine("100.00", "99212", "0");
    addPaymentRow(second, "5.00", "Insurance Pmt", "OLD");
    db().prepare(R"(UPDATE "Billing Item Payments Table" SET "BillingItemGUID" = ?1)").bind(1, Guid1).exec();
    stageClaim(0, "1");
    stageLine(0, 0, "10.00", "99215");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);

    const auto guidOf = [&](std::int64_t line) {
        return scalar(R"(SELECT "LineItemGUID" FROM "Billing Item Table" WHERE "BillingItemID" = )" + std::to_string(line));
    };
    EXPECT_EQ(guidOf(alone), "{0A1B2C3D-1111-2222-3333-444455556667}");
    const std::set<std::string> renewed{guidOf(first), guidOf(second), guidOf(zeroA), guidOf(zeroB)};
    EXPECT_EQ(renewed.size(), 4u);
    EXPECT_EQ(renewed.count(Guid1) + renewed.count("0"), 0u);
    EXPECT_EQ(scalar(R"(SELECT "BillingItemGUID" FROM "Billing Item Payments Table" WHERE "PaymentRef1" = 'OLD')"), guidOf(second));
}

TEST_F(ApplyPaymentsTest, TheFirstSixRReferenceOfAStagedLineIsTheOneCarried) {
    prepare();
    addLine("100.00", "99213", Guid1);
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageAdjustment(0, "CO", "45", "5.00");
    stageReference(0, "1B2C3D111122223333444455556666");
    stageReference(0, "SECONDREFERENCE");
    // Another line's rows carry its own reference, of the 6R qualifier only.
    addLine("100.00", "99214");
    stageLine(1, 0, "20.00", "99214");
    stageAdjustment(1, "CO", "45", "6.00");
    stageReference(1, "OTHERQUALIFIER", "LU");
    stageReference(1, "LINETWO");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    // The payments in staging order, then the adjustments by line.
    EXPECT_EQ(scalar(R"(SELECT group_concat("Payment835Ref", ',') FROM (SELECT "Payment835Ref" FROM "Billing Item Payments Table" )"
                     R"(ORDER BY "PaymentID"))"),
              "1B2C3D111122223333444455556666,LINETWO,1B2C3D111122223333444455556666,LINETWO");
}

// A service line matched by its reference gives its billed line to every one of its adjustments,
// those of zero and those of a claim held back too; a rerun, which finds the lines in the
// staging, leaves them so.
TEST_F(ApplyPaymentsTest, AReferenceMatchGivesItsLineToEveryAdjustmentOfItsServiceLine) {
    prepare();
    const std::int64_t posted = addLine("100.00", "99213", Guid1);
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageAdjustment(0, "CO", "45", "5.00");
    stageAdjustment(0, "OA", "23", "0.00");
    stageReference(0, "1B2C3D111122223333444455556666");
    // Another claim, held back: both its service lines name one billed line.
    claim_ = addClaim("100.00");
    const std::string heldGuid = "{0A1B2C3D-7777-2222-3333-444455556666}";
    const std::int64_t held = addLine("100.00", "99213", heldGuid.c_str());
    stageClaim(1, "1", claim_, "TRACE2");
    stageLine(1, 1, "20.00");
    stageAdjustment(1, "CO", "45", "6.00");
    stageReference(1, LineItemControlNumber(heldGuid, false));
    stageLine(2, 1, "30.00");
    stageAdjustment(2, "OA", "23", "0.00");
    stageReference(2, LineItemControlNumber(heldGuid, false));
    const auto linesOf = [&](const char* table, const char* key) {
        return scalar("SELECT group_concat(l, ',') FROM (SELECT \"BillingItemTableFID\" AS l FROM " + qv::quoteIdentifier(table) +
                      " ORDER BY " + qv::quoteIdentifier(key) + ")");
    };
    const std::string p = std::to_string(posted), h = std::to_string(held);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
        EXPECT_EQ(linesOf("Service Line Payment Table", "ServiceLinePaymentID"), p + "," + h + "," + h);
        EXPECT_EQ(linesOf("Service Line Adjustment Table", "ServiceLineAdjustmentID"), p + "," + p + "," + h + "," + h);
        EXPECT_EQ(linesOf("Service Line Reference Table", "ServiceLineReferenceID"), p + "," + h + "," + h);
        if (run == 2) break;
        // Put out of step after the first run, each alone among its link's rows: the rerun's
        // references give them back and leave the rest as they are.
        db().execute(R"(UPDATE "Service Line Payment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLinePaymentID" = )"
                     R"((SELECT min("ServiceLinePaymentID") FROM "Service Line Payment Table"))");
        db().execute(R"(UPDATE "Service Line Adjustment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLineAdjustmentID" = )"
                     R"((SELECT max("ServiceLineAdjustmentID") FROM "Service Line Adjustment Table"))");
        db().execute(R"(UPDATE "Service Line Reference Table" SET "BillingItemTableFID" = NULL WHERE "ServiceLineReferenceID" = )"
                     R"((SELECT min("ServiceLineReferenceID") FROM "Service Line Reference Table"))");
    }
    EXPECT_EQ(paymentRows(), "Insurance Pmt 100000 TRACE1 -;Contract Adj 50000 TRACE1 -");
}

// A line's adjustments are posted by group, the codes compared without case, and by key within one.
TEST_F(ApplyPaymentsTest, ALinesAdjustmentsArePostedGroupByGroup) {
    prepare();
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageAdjustment(0, "OA", "131", "1.00");
    stageAdjustment(0, "co", "45", "2.00");
    stageAdjustment(0, "CO", "45", "3.00");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentRows(), "Insurance Pmt 100000 TRACE1 -;Contract Adj 20000 TRACE1 -;Contract Adj 30000 TRACE1 -;"
                             "Other Adj 10000 TRACE1 -");
}

// A service line that matches no billed line holds its claim back whole, named with its amounts:
// its money has no line to go to. A claim payment naming no claim is only counted.
TEST_F(ApplyPaymentsTest, UnmatchedLinesHoldTheirClaimBackAndClaimsWithoutIDPostNothing) {
    prepare();
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00", "99213");
    stageLine(2, 0, "10.00", "99999");
    stageAdjustment(2, "CO", "45", "5.00");
    stageClaim(1, "1", -1);
    stageLine(1, 1, "10.00");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    EXPECT_EQ(paymentStatuses(), "-,-,-");
    EXPECT_EQ(adjustmentStatuses(), "-");
    EXPECT_EQ(paymentRows(), "");
    const std::string told = messages_->shown().back().text;
    EXPECT_NE(told.find("service line 99999 of 3/1/2004 (charge none, paid 10.00) matches no billed line of the claim"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Claim payments that name no claim in Quorvia: 1"), std::string::npos) << told;
}

// Every staged adjustment ends with its payment's billed line, on either schema: those posted,
// one of 0 that no pass works, and those of a claim held back; one whose payment matched no line
// has none.
class AdjustmentLines : public ApplyPaymentsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdjustmentLines, EveryStagedAdjustmentTakesItsPaymentsLine) {
    prepare(GetParam());
    const std::int64_t claimA = claim_;
    const std::int64_t paid = addLine("100.00");
    claim_ = addClaim("100.00");
    const std::int64_t held = addLine("100.00");
    stageClaim(0, "1", claimA);
    stageLine(0, 0, "70.00");
    stageAdjustment(0, "CO", "45", "20.00");
    stageAdjustment(0, "CO", "45", "0");
    stageAdjustment(0, "PR", "1", "10.00");
    stageClaim(1, "1");
    stageLine(1, 1, "10.00");
    stageAdjustment(1, "CO", "45", "5.00");
    stageLine(2, 1, "10.00", "99999");   // holds its claim back
    stageAdjustment(2, "CO", "45", "5.00");
    const std::string p = std::to_string(paid), h = std::to_string(held);
    const std::string expected = p + "," + p + "," + p + "," + h + ",-";
    const auto lines = [&] {
        return scalar(R"(SELECT group_concat(l, ',') FROM (SELECT coalesce(CAST("BillingItemTableFID" AS TEXT), '-') AS l )"
                      R"(FROM "Service Line Adjustment Table" ORDER BY "ServiceLineAdjustmentID"))");
    };
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(adjustmentStatuses(), "0,-,0,-,-");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    EXPECT_EQ(lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothSchemas, AdjustmentLines, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Older" : "Current"; });

// A payer claim number becomes the original reference of a claim that has none; a claim the fit
// check holds back keeps what it had (a corrected claim would send the refused file's number); a
// claim that has one keeps it, unless its primary payer pays it under another number.
TEST_F(ApplyPaymentsTest, PayerClaimNumbersBecomeOriginalReferences) {
    prepare();
    const std::int64_t paid = claim_;
    addLine("100.00");
    const std::int64_t held = claim_ = addClaim("100.00");
    addLine("100.00");
    const std::int64_t kept = claim_ = addClaim("100.00");
    addLine("100.00");
    const std::int64_t corrected = claim_ = addClaim("100.00");
    addLine("100.00");
    db().prepare(R"(UPDATE "Claim Form Table" SET "OriginalRefNo" = 'OLD' WHERE "ClaimID" IN (?1, ?2))")
        .bind(1, kept)
        .bind(2, corrected)
        .exec();
    const std::int64_t claims[] = {paid, held, kept, corrected};
    const char* const paidAmounts[] = {"70.00", "70.00", "0", "70.00"};   // the third is denied
    for (int link = 0; link < 4; ++link) {
        stageClaim(link, link == 2 ? "4" : "1", claims[link]);
        stageLine(link, link, paidAmounts[link]);
        db().prepare(R"(UPDATE "Claim Payment Table" SET "PayerClaimControlNumber" = ?1 WHERE "ClaimPaymentLinkID" = ?2)")
            .bind(1, "ICN" + std::to_string(link))
            .bind(2, link)
            .exec();
    }
    stageLine(9, 1, "10.00", "99999");   // holds the second claim back
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    EXPECT_EQ(scalar(R"(SELECT group_concat(r, ',') FROM (SELECT "OriginalRefNo" AS r FROM "Claim Form Table" ORDER BY "ClaimID"))"),
              "ICN0,OLD,ICN3");
    EXPECT_EQ(scalar(R"(SELECT group_concat(r, ',') FROM (SELECT "ClaimStatus" AS r FROM "Claim Form Table" ORDER BY "ClaimID"))"),
              "Accepted,Denied,Accepted");
}

// A denial posted is recorded on its claim with its date and its lines' reasons in their words, as
// the payer grouped them whatever the reason list makes of them; a rerun changes nothing, a
// correction held back leaves the record, and the correction posted clears it. A database whose
// claims have no such columns still takes the statuses. The payer may reverse the denial (claim
// status 22, paying nothing back) before its correction, in the correction's remittance or in one
// of its own: the denial posted nothing, so the reversal takes back nothing, is named and changes
// nothing, and the correction posts to the cent.
enum class ReversalComes { Never, BesideCorrection, BeforeCorrection };

struct DenialCase {
    const char* name;
    bool older;            // without the payments table
    bool withoutColumns;   // the claims have no DenialDate and DenialReasons
    bool dated;            // the claim payment gives its date (else the run's date is the denial's)
    ReversalComes reversal = ReversalComes::Never;
};

class DenialsOnClaims : public ApplyPaymentsTest, public ::testing::WithParamInterface<DenialCase> {
protected:
    std::string claimRecord() {
        if (GetParam().withoutColumns) return scalar(R"(SELECT "ClaimStatus" FROM "Claim Form Table")");
        return scalar(R"(SELECT "ClaimStatus" || '|' || coalesce("DenialDate", '-') || '|' || coalesce("DenialReasons", '-') )"
                      R"(FROM "Claim Form Table")");
    }
    void clearStaging() {
        for (const char* table : {"Claim Payment Table", "Service Line Payment Table", "Service Line Adjustment Table"})
            db().execute("DELETE FROM " + qv::quoteIdentifier(table));
    }
    // The payer's reversal of the denial: each line's write-off taken back, nothing paid back.
    void stageReversal(int link, const char* trace) {
        stageClaim(link, "22", std::nullopt, trace);
        db().prepare(R"(UPDATE "Claim Payment Table" SET "PayerClaimControlNumber" = 'ICN1', "ClaimPaymentAmount" = 0 )"
                     R"(WHERE "ClaimPaymentLinkID" = ?1)")
            .bind(1, link)
            .exec();
        stageLine(5, link, "0");
        stageAdjustment(5, "CO", "16", "-100.00");
        stageLine(6, link, "0", "97110");
        stageAdjustment(6, "CO", "16", "-50.00");
    }
    // The correction's money as posted: its rows, or the older schema's primary columns, then each
    // line's amount paid and the claim's totals.
    std::string postedMoney() {
        const std::string posted =
            GetParam().older
                ? scalar(R"(SELECT group_concat(c, ';') FROM (SELECT coalesce(CAST("CurrencyCol2" AS TEXT), '-') || ' ' || )"
                         R"(coalesce("TextCol4", '-') AS c FROM "Billing Item Table" ORDER BY "BillingItemID"))")
                : paymentRows();
        return posted + "|" +
               scalar(R"(SELECT group_concat(p, ',') FROM (SELECT "AmountPaid" AS p FROM "Billing Item Table" ORDER BY "BillingItemID"))") +
               "|" + scalar(R"(SELECT "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")");
    }
    std::string told() { return messages_->shown().back().text; }
};

// Told of the reversal, and what it takes back while the claim records the denial (once the
// correction posted, a rerun finds none recorded).
const std::string DenialReversed =
    "Reversals (claim status 22) that take back nothing, because nothing of what they reverse was posted (a denial "
    "posts nothing): nothing of them was posted: 1\r\n    patient control number (none): the reversal under the payer "
    "claim number ICN1 takes back ";
const std::string OfTheRecordedDenial = DenialReversed + "the denial recorded on the claim\r\n";

TEST_P(DenialsOnClaims, ADenialIsRecordedUntilItsCorrectionPosts) {
    const DenialCase& c = GetParam();
    prepare(c.older);
    if (c.withoutColumns) {
        qv::SchemaEditor schema(db());
        for (const char* column : {"DenialDate", "DenialReasons"}) schema.dropColumn("Claim Form Table", column);
    }
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_CO_ReasonCodes", "45,253");
    addLine("100.00");
    addLine("50.00", "97110");
    stageClaim(0, "4");
    db().execute(R"(UPDATE "Claim Payment Table" SET "PayerClaimControlNumber" = 'ICN1')");
    if (!c.dated) db().execute(R"(UPDATE "Claim Payment Table" SET "ClaimPaymentDate" = NULL)");
    stageLine(0, 0, "0");
    stageAdjustment(0, "CO", "16", "100.00");
    stageAdjustment(0, "PR", "204", "0");
    stageLine(1, 0, "0", "97110");
    stageAdjustment(1, "CO", "16", "50.00");
    stageAdjustment(1, "OA", "", "0");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    const std::string date = c.dated ? "2004-04-05" : qv::DateValue::today().toIsoDate();
    const std::string denied =
        c.withoutColumns ? "Denied"
                         : "Denied|" + date + "|CO-16 Claim/service lacks information which is needed for adjudication.\nPR-204";
    EXPECT_EQ(claimRecord(), denied);

    const std::string afterDenial = everything();
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(everything(), afterDenial) << "a rerun changes nothing";

    std::string correctionTrace = "TRACE2";
    if (c.reversal == ReversalComes::BeforeCorrection) {
        clearStaging();
        stageReversal(2, "TRACE2");
        const std::string deniedBilling = billing();
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted) << run;
            EXPECT_NE(told().find(OfTheRecordedDenial), std::string::npos) << told();
            EXPECT_EQ(told().find("negative rows"), std::string::npos) << told();
            EXPECT_EQ(billing(), deniedBilling) << "the reversal takes back nothing, and keeps the record; run " << run;
        }
        correctionTrace = "TRACE3";
    }

    clearStaging();
    // A payer sends the reversal before the correction.
    if (c.reversal == ReversalComes::BesideCorrection) stageReversal(0, "TRACE2");
    stageClaim(1, "1", std::nullopt, correctionTrace.c_str());
    stageLine(1, 1, "100.00");
    stageLine(2, 1, "10.00", "99999");   // holds the correction back
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::PostedWithheld);
    EXPECT_EQ(claimRecord(), denied) << "a claim held back keeps its record";
    EXPECT_EQ(told().find(OfTheRecordedDenial) != std::string::npos, c.reversal == ReversalComes::BesideCorrection) << told();

    db().execute(R"(DELETE FROM "Service Line Payment Table" WHERE "ServicePaymentLinkID" = 2)");
    const std::string paid = (c.older ? "1000000 " + correctionTrace + ";- -" : "Insurance Pmt 1000000 " + correctionTrace + " -") +
                             "|1000000,0|1000000 2000000";
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted) << told();
        EXPECT_EQ(claimRecord(), c.withoutColumns ? "Accepted" : "Accepted|-|-") << run;
        EXPECT_EQ(postedMoney(), paid) << "posted once, to the cent; run " << run;
        const std::string& reversed = run == 0 ? OfTheRecordedDenial : DenialReversed;
        EXPECT_EQ(told().find(reversed) != std::string::npos, c.reversal == ReversalComes::BesideCorrection) << told();
        EXPECT_EQ(told().find("negative rows"), std::string::npos) << told();
        EXPECT_EQ(told().rfind(run == 0 ? "Import Complete." : "Nothing was posted.", 0), 0u) << told();
    }
}

INSTANTIATE_TEST_SUITE_P(Schemas, DenialsOnClaims,
                         ::testing::Values(DenialCase{"Current", false, false, true},
                                           DenialCase{"CurrentUndated", false, false, false},
                                           DenialCase{"OlderPayments", true, false, true},
                                           DenialCase{"OlderLevel", false, true, true},
                                           DenialCase{"CurrentReversedBeside", false, false, true, ReversalComes::BesideCorrection},
                                           DenialCase{"CurrentReversedBefore", false, false, true, ReversalComes::BeforeCorrection},
                                           DenialCase{"OlderPaymentsReversedBeside", true, false, true, ReversalComes::BesideCorrection},
                                           DenialCase{"OlderPaymentsReversedBefore", true, false, true, ReversalComes::BeforeCorrection},
                                           DenialCase{"OlderLevelReversedBeside", false, true, true, ReversalComes::BesideCorrection},
                                           DenialCase{"OlderLevelReversedBefore", false, true, true, ReversalComes::BeforeCorrection}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reversal with no denial recorded, weighed against what its claim holds: one that pays nothing
// back takes back only what a check that paid the claim nothing posted (a zero-pay denial's
// write-off, or a write-off without a check, whose adjudication is not known), and is held back
// with the step that posts it by hand; where no such posting is on the claim but a check that
// paid, or this remittance's own (a rerun), it takes back nothing and changes nothing. One that
// pays something back is held whatever the claim holds.
struct ReversalWeighing {
    const char* name;
    // What is on the 100.00 line before, the primary payer's: on the current schema as rows (class,
    // amount, check), on the older one in its columns.
    std::vector<std::tuple<const char*, const char*, const char*>> rows;
    const char *paid, *writtenOff, *check;   // the older columns; null for none
    const char* reversalPays;                // CLP04 and the line's SVC03
    bool held;
};

class ReversalsWeighed : public ApplyPaymentsTest,
                         public ::testing::WithParamInterface<std::tuple<ReversalWeighing, bool>> {};

TEST_P(ReversalsWeighed, AReversalIsHeldWhereItTakesBackWhatWasPosted) {
    const ReversalWeighing& c = std::get<0>(GetParam());
    const bool older = std::get<1>(GetParam());
    prepare(older);
    const qv::Currency before = money(c.paid != nullptr ? c.paid : "0") + money(c.writtenOff != nullptr ? c.writtenOff : "0");
    const std::int64_t line = addLine("100.00");
    db().prepare(R"(UPDATE "Billing Item Table" SET "AmountPaid" = ?1)").bind(1, before).exec();
    if (older) {
        db().prepare(R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = ?1, "CurrencyCol3" = ?2, "TextCol4" = ?3)")
            .bind(1, c.paid != nullptr ? std::optional(money(c.paid)) : std::nullopt)
            .bind(2, c.writtenOff != nullptr ? std::optional(money(c.writtenOff)) : std::nullopt)
            .bind(3, c.check != nullptr ? std::optional<std::string>(c.check) : std::nullopt)
            .exec();
    } else {
        for (const auto& [paymentClass, amount, check] : c.rows) addPaymentRow(line, amount, paymentClass, check);
    }
    stageClaim(0, "22");
    db().prepare(R"(UPDATE "Claim Payment Table" SET "PayerClaimControlNumber" = 'ICN1', "ClaimPaymentAmount" = ?1)")
        .bind(1, money(c.reversalPays))
        .exec();
    stageLine(0, 0, c.reversalPays);
    stageAdjustment(0, "CO", "45", "-20.00");
    // The money: the rows, the claim and the line's amount paid, and the older schema's columns (the
    // current schema's mirrors of the rows are summed again for a claim not held back).
    const auto moneyNow = [&] {
        return rowsOf({"Billing Item Payments Table", "Claim Form Table"}) +
               (older ? rowsOf({"Billing Item Table"}) : scalar(R"(SELECT "AmountPaid" FROM "Billing Item Table")"));
    };
    const std::string billed = moneyNow();
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(modApplyPayments::ApplyPayments(),
                  c.held ? modApplyPayments::Outcome::PostedWithheld : modApplyPayments::Outcome::Posted);
        const std::string told = messages_->shown().back().text;
        EXPECT_EQ(told.find("it reverses an earlier payment of the claim (claim status 22)") != std::string::npos, c.held) << told;
        EXPECT_EQ(told.find("post the reversal's amounts as negative rows") != std::string::npos, c.held) << told;
        EXPECT_EQ(told.find(DenialReversed + "a payment of nothing, which posted nothing on the claim") != std::string::npos,
                  !c.held)
            << told;
        EXPECT_EQ(moneyNow(), billed) << "nothing changed; run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothSchemas, ReversalsWeighed,
    ::testing::Combine(
        ::testing::Values(
            ReversalWeighing{"ZeroPayDenialOnFile",
                             {{"Insurance Pmt", "0", "CHK100"}, {"Contract Adj", "100.00", "CHK100"}},
                             "0", "100.00", "CHK100", "0", true},
            ReversalWeighing{"WriteOffWithoutCheck", {{"Contract Adj", "100.00", nullptr}}, nullptr, "100.00", nullptr, "0", true},
            ReversalWeighing{"PaymentOnFile",
                             {{"Insurance Pmt", "80.00", "CHK100"}, {"Contract Adj", "20.00", "CHK100"}},
                             "80.00", "20.00", "CHK100", "0", false},
            ReversalWeighing{"OwnZeroPayPosting",
                             {{"Insurance Pmt", "0", "TRACE1"}, {"Contract Adj", "100.00", "TRACE1"}},
                             "0", "100.00", "TRACE1", "0", false},
            ReversalWeighing{"PaysBack", {}, nullptr, nullptr, nullptr, "-80.00", true}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Older" : "Current");
    });

TEST_F(ApplyPaymentsTest, TheReferenceTwoQuestionIsAskedOnceItsAnswerKeptAndCutToTheColumn) {
    prepare();
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_AskForRef2", "1");
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_PrevRef2Value", "CHK-1");
    addLine("100.00");
    addLine("100.00", "99214");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageLine(1, 0, "10.00", "99214");
    messages_->queueTextAnswer(std::string("CHECK-0123456789-0123456789"));
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    ASSERT_EQ(messages_->textQuestions().size(), 1u);
    EXPECT_EQ(messages_->textQuestions()[0].caption, "Payment Reference #2");
    EXPECT_EQ(messages_->textQuestions()[0].prompt, "Please enter the Payment Reference 2 value:");
    EXPECT_EQ(messages_->textQuestions()[0].defaultAnswer, "CHK-1");
    EXPECT_EQ(modOptions::ProgramSettings()->ReadEntry("ANSI835Import_PrevRef2Value", ""), "CHECK-0123456789-0123456789");
    EXPECT_EQ(paymentRows(), "Insurance Pmt 100000 TRACE1 CHECK-0123456789-012;Insurance Pmt 100000 TRACE1 CHECK-0123456789-012");
}

TEST_F(ApplyPaymentsTest, JunkOptionValuesKeepTheirDefaultsEachAlone) {
    prepare();
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_CO", "maybe");
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_PI", "1");
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageAdjustment(0, "CO", "45", "5.00");
    stageAdjustment(0, "PI", "97", "1.00");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(adjustmentStatuses(), "0,0");
}

TEST_F(ApplyPaymentsTest, AReasonListMakesItsCodesContractualAndOtherContractualOnesPayerInitiated) {
    prepare();
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_CO_ReasonCodes", " 45, 253");
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageAdjustment(0, "CO", "45", "5.00");
    stageAdjustment(0, "PR", "253", "2.00");
    stageAdjustment(0, "CO", "23", "1.00");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(adjustmentStatuses(), "0,0,4");
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentCode1") FROM "Billing Item Payments Table" WHERE "PaymentClass" = 'Contract Adj')"),
              "45,253");
}

constexpr const char* ThisWorkstation = "{11111111-2222-4333-8444-555555555555}";
const std::string NothingNew =
    "Claims with nothing new to post (posted before, denied or skipped by the options; "
    "the 835 report shows each line's status): ";

// Where a held patient is open, as the end of a run says it.
struct HolderCase {
    const char* name;
    const char* lockedBy;     // the identifier the lock row carries
    const char* registered;   // the name of that workstation in [User Table], or null for no row
    const char* where;
};

class HeldPatients : public ApplyPaymentsTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(HeldPatients, StayStagedAndEachRunEndsSayingWhatItPostedWhatItHeldBackAndWhy) {
    const HolderCase& c = GetParam();
    Program().workstationId = ThisWorkstation;
    prepare();
    db().execute(R"(UPDATE "Patient Table" SET "PatientFirstName" = 'Jane')");
    addLine("100.00");
    // A second patient's claim, which nobody holds.
    db().execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (10, 'Roe', 0))");
    db().execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                 R"(VALUES (500, 10, 1000000, 0, 1000000))");
    db().execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Place", "Charges", "AmountPaid") )"
                 R"(VALUES (500, 10, '99213', '2004-03-01', '11', 1000000, 0))");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageClaim(1, "1", 500);
    stageLine(1, 1, "20.00");
    stageClaim(2, "1", -1);
    db().prepare(R"(INSERT INTO "Record Lock Table" ("lngPatientFID", "strUserName", "lngContractFID") VALUES (9, ?1, 0))")
        .bind(1, c.lockedBy)
        .exec();
    if (c.registered != nullptr) {
        db().prepare(R"(INSERT INTO "User Table" ("ProgID", "ComputerID", "ComputerName", "bQuorvia") VALUES ('QuorviaPL', ?1, ?2, 1))")
            .bind(1, c.lockedBy)
            .bind(2, c.registered)
            .exec();
    }
    const auto lastMessage = [&] {
        EXPECT_FALSE(messages_->shown().empty());
        return messages_->shown().empty() ? qv::Message{} : messages_->shown().back();
    };

    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentStatuses(), "-,0");
    EXPECT_EQ(paymentRows(), "Insurance Pmt 200000 TRACE1 -");
    qv::Message message = lastMessage();
    EXPECT_EQ(message.text, std::string("Posted in part.\r\n\r\nClaims posted: 1\r\n"
                                        "Claims held back, because their patient is open: 1\r\n"
                                        "    Doe, Jane (patient 9): ") +
                                c.where +
                                "\r\nClaim payments that name no claim in Quorvia: 1\r\n"
                                "    patient control number (none): no payment amount\r\n\r\n"
                                "The held-back claims stay staged.  In Quorvia, where the patient is open, press F2 (New "
                                "Patient) or go to another patient: that lets it go.  Then choose \"Apply Payments into "
                                "Quorvia\" again to post them.");
    EXPECT_EQ(message.caption, "EDI Ediscope");
    EXPECT_EQ(message.icon, qv::MessageIcon::Warning);
    EXPECT_EQ(view_.statuses.back(), "Posted in part: 1 claim held back");

    // The patient is closed: Apply again posts what was held back.
    db().execute(R"(DELETE FROM "Record Lock Table")");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentStatuses(), "0,2");
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Record Lock Table")"), "0") << "the run's own locks are released";
    message = lastMessage();
    EXPECT_EQ(message.text, "Import Complete.\r\n\r\nClaims posted: 1\r\n" + NothingNew +
                                "1\r\nClaim payments that name no claim in Quorvia: 1\r\n"
                                "    patient control number (none): no payment amount");
    EXPECT_EQ(message.icon, qv::MessageIcon::Information);
    EXPECT_EQ(view_.statuses.back(), "Import Complete");

    // A run that posts nothing never calls itself complete.
    const std::size_t statusesBefore = view_.statuses.size();
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    message = lastMessage();
    EXPECT_EQ(message.text, "Nothing was posted.\r\n\r\nClaims posted: 0\r\n" + NothingNew +
                                "2\r\nClaim payments that name no claim in Quorvia: 1\r\n"
                                "    patient control number (none): no payment amount");
    EXPECT_EQ(message.icon, qv::MessageIcon::Warning);
    EXPECT_EQ(view_.statuses.back(), "Nothing was posted");
    for (std::size_t at = statusesBefore; at < view_.statuses.size(); ++at)
        EXPECT_EQ(view_.statuses[at].find("Complete"), std::string::npos) << view_.statuses[at];
}

INSTANTIATE_TEST_SUITE_P(
    Holders, HeldPatients,
    ::testing::Values(
        // The main program on this workstation may hold unsaved changes: it is open there like anywhere else.
        HolderCase{"ThisWorkstationsMainProgram", "{11111111-2222-4333-8444-555555555555}", "MYDESK",
                   "open in Quorvia on this workstation"},
        HolderCase{"AnotherWorkstation", "{99999999-0000-4000-8000-000000000000}", "FRONTDESK",
                   "open on the workstation FRONTDESK"},
        HolderCase{"AWorkstationWithoutItsRow", "{99999999-0000-4000-8000-000000000000}", nullptr,
                   "open on a workstation that is not registered in this database"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyPaymentsTest, AFailureRollsEverythingBackAndSaysSo) {
    prepare();
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    db().execute(R"(CREATE TRIGGER "refuse" BEFORE UPDATE ON "Claim Form Table" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    const std::string before = everything();
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Failed);
    EXPECT_EQ(everything(), before);
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->shown().back().text.rfind("modApplyPayments: ApplyPayments70: ", 0), 0u);
    EXPECT_EQ(messages_->shown().back().caption, "EDI Ediscope - Version 1.0.0");
}

// The passes write with the schema's checks set aside, their values held to the columns where they
// are made: after a posting, as after one that failed in the passes, the connection checks what a
// statement stores again.
TEST_F(ApplyPaymentsTest, TheSchemasChecksHoldAgainOnceAPostingEnds) {
    prepare();
    // Two lines with an adjustment each: the adjustment pass writes the first as it comes to the second.
    addLine("100.00", "99213");
    addLine("100.00", "99214");
    stageClaim(0, "1");
    stageLine(0, 0, "80.00", "99213");
    stageLine(1, 0, "80.00", "99214");
    stageAdjustment(0, "CO", "45", "20.00");
    stageAdjustment(1, "CO", "45", "20.00");
    const auto checksHold = [this] {
        qv::Statement setting = db().prepare("PRAGMA ignore_check_constraints");
        ASSERT_TRUE(setting.step());
        EXPECT_EQ(setting.getInt64(0), 0);
        EXPECT_THROW(db().execute(R"(UPDATE "Billing Item Table" SET "TextCol3" = '123456789012345678901')"), qv::DbError);
    };
    // A line's update fails inside the passes.
    db().execute(R"(CREATE TRIGGER "refuse" BEFORE UPDATE ON "Billing Item Table" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Failed);
    checksHold();
    db().execute(R"(DROP TRIGGER "refuse")");
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    checksHold();
}

// The run reads its lines, and their earlier payment rows, from among the bill's others: lines of
// a claim the remittance does not name lie before, between and inside the run's ranges of lines,
// with payment rows of their own. A staged row that names its line by text makes the run read
// its lines through the engine's list of them instead; both readings post the same.
class RunLinesAmongOthers : public ApplyPaymentsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunLinesAmongOthers, PostOnTheirOwnEarlierRowsAlone) {
    prepare();
    const std::int64_t named = claim_;
    const std::int64_t other = addClaim("500.00");
    const std::int64_t second = addClaim("200.00");
    const auto lineOf = [&](std::int64_t claim, const char* cpt) {
        claim_ = claim;
        return addLine("100.00", cpt);
    };
    const std::int64_t before = lineOf(other, "99213");
    const std::int64_t first = lineOf(named, "99213");
    for (int i = 0; i < 4; ++i) lineOf(other, "99213");   // a gap the run does not read across
    const std::int64_t third = lineOf(second, "99213");
    const std::int64_t inside = lineOf(other, "99214");   // read with the range, and passed over
    const std::int64_t fourth = lineOf(second, "99215");
    claim_ = other;
    addPaymentRow(before, "7.00", "Insurance Pmt", "OTHER");
    addPaymentRow(inside, "9.00", "Insurance Pmt", "OTHER");
    claim_ = named;
    addPaymentRow(first, "10.00", "Patient Pmt", "CASH");
    claim_ = second;
    addPaymentRow(fourth, "5.00", "Patient Pmt", "CASH");

    stageClaim(0, "1", named);
    stageLine(0, 0, "50.00", "99213");
    stageClaim(1, "1", second);
    stageLine(1, 1, "60.00", "99213");
    stageLine(2, 1, "30.00", "99215");
    if (GetParam()) {
        stageAdjustment(9, "OA", "23", "0.00");   // of no staged line
        db().execute(R"(UPDATE "Service Line Adjustment Table" SET "BillingItemTableFID" = 'none')");
    }
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted) << messages_->shown().back().text;

    EXPECT_EQ(paymentStatuses(), "0,0,0");
    const auto paid = [&](std::int64_t line) {
        return scalar(R"(SELECT "AmountPaid" FROM "Billing Item Table" WHERE "BillingItemID" = )" + std::to_string(line));
    };
    EXPECT_EQ(paid(first), "600000");    // 10.00 earlier and 50.00
    EXPECT_EQ(paid(third), "600000");
    EXPECT_EQ(paid(fourth), "350000");   // 5.00 earlier and 30.00
    for (const std::int64_t line : {before, inside}) EXPECT_EQ(paid(line), "0") << line;
    EXPECT_EQ(scalar(R"(SELECT group_concat("AmountPaid", ',') FROM (SELECT "AmountPaid" FROM "Claim Form Table" )"
                     R"(WHERE "ClaimID" IN ()" + std::to_string(named) + ", " + std::to_string(second) + ") ORDER BY \"ClaimID\")"),
              "600000,950000");
}

INSTANTIATE_TEST_SUITE_P(ApplyPaymentsTest, RunLinesAmongOthers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ThroughTheEnginesList" : "ByRanges"; });

// The engine stops a write at the page limit as it stops one on a full disk: posting many lines
// into a file held to the pages it has says what happened and what helps, in the clerk's words.
TEST_F(ApplyPaymentsTest, AFullDiskPostsNothingAndSaysWhatHelps) {
    prepare();
    for (int line = 0; line < 60; ++line) {
        const std::string procedure = std::to_string(97000 + line);
        addLine("100.00", procedure.c_str());
        stageLine(line, 0, "10.00", procedure.c_str());
    }
    stageClaim(0, "1");
    db().execute("VACUUM");
    db().execute("PRAGMA max_page_count = " + scalar("SELECT page_count FROM pragma_page_count()"));
    const std::string before = everything();
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Failed);
    EXPECT_TRUE(everything() == before) << "the database changed";
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->shown().back().text,
              "Nothing of this remittance was posted.  The disk that holds the database '" + std::string(folder_ / "QvData.db") +
                  "' is full.\r\n\r\nWhat helps: free space on that disk, then choose \"Apply Payments into Quorvia\" again.");
}

// Another workstation writes to the database while posting runs: its analysis inside the staging's
// transaction holds the write lock (BEGIN IMMEDIATE), a commit holds the whole file (EXCLUSIVE).
// Posting waits as long as its connection waits (shortened here), then posts nothing and says so in
// the suite's words; the step it names, followed once the writer is done, posts the remittance.
class PostingAgainstAHeldLock : public ApplyPaymentsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PostingAgainstAHeldLock, PostsNothingAndSaysAnotherWorkstationIsWriting) {
    prepare();
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "80.00");
    stageAdjustment(0, "CO", "45", "20.00");
    const std::string before = everything();
    qv::Database writer;
    writer.open(folder_ / "QvData.db");
    writer.execute(GetParam());
    db().setBusyTimeout(std::chrono::milliseconds(0));
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Failed);
    writer.execute("COMMIT");
    EXPECT_TRUE(everything() == before) << "the database changed";
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->shown().back().text,
              "Nothing of this remittance was posted.  Another workstation, or another program on this one, is writing "
              "to the billing database (or backing it up), and held it for longer than this program waits.\n\n"
              "What helps: choose \"Apply Payments into Quorvia\" again.");

    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentRows(), "Insurance Pmt 800000 TRACE1 -;Contract Adj 200000 TRACE1 -");
}

INSTANTIATE_TEST_SUITE_P(Writers, PostingAgainstAHeldLock, ::testing::Values("BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(6);
                         });

TEST_F(ApplyPaymentsTest, AMissingStagingTableFailsWithoutPostingAnything) {
    prepare();
    addLine("100.00");
    db().execute(R"(DROP TABLE "Service Line Reference Table")");
    const std::string before = everything();
    EXPECT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Failed);
    EXPECT_EQ(everything(), before);
}

// Another analysis empties the staging and stages its own remittance before Apply: nothing is
// posted, and the clerk is told whose analysis replaced it and what to do. A database of an older
// level keeps no key: there the claim payments loaded tell.
TEST_F(ApplyPaymentsTest, AReplacedStagingPostsNothingAndSaysWhichAnalysisReplacedIt) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older level" : "current level");
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        std::filesystem::remove(folder_ / "QvData.db");
        prepare();
        if (older) {
            db().execute(R"(DROP TABLE "Remittance Staging Table"; DROP TABLE "Set Aside Claim Table")");
            const std::optional<modWriteToDB::StagingRun> run = modWriteToDB::ConnectToTables();
            ASSERT_TRUE(run);
            ASSERT_EQ(run->key, std::string()) << "no key where none is kept";
            key_ = run->key;
        }
        addLine("100.00");
        stageClaim(0, "1");
        stageLine(0, 0, "10.00");
        const modApplyPayments::LoadedStaging loaded = modApplyPayments::NoteStaging(key_);
        ASSERT_EQ(modApplyPayments::StagingReplacedText(loaded), std::nullopt);
        const std::optional<modWriteToDB::StagingRun> other = modWriteToDB::ConnectToTables("/office/inbox/other.835");
        ASSERT_TRUE(other);
        stageClaim(0, "1");
        stageLine(0, 0, "10.00");
        const std::string before = everything();
        EXPECT_EQ(modApplyPayments::ApplyPayments(loaded), modApplyPayments::Outcome::StagingReplaced);
        EXPECT_EQ(everything(), before);
        const std::string told = messages_->shown().back().text;
        const std::string replacedBy = older ? "a later analysis, on this or another workstation, replaced it."
                                             : "the analysis of \"/office/inbox/other.835\" by " + LogonUserName() +
                                                   " on " + WorkstationName() + ", begun ";
        EXPECT_EQ(told.rfind("The remittance shown here is no longer staged: " + replacedBy, 0), 0u) << told;
        EXPECT_NE(told.find("Nothing was posted.  Analyze the file again, then post it."), std::string::npos) << told;
        EXPECT_EQ(modApplyPayments::StagingReplacedText(loaded), told) << "the window tells the same when it loads";
        EXPECT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging(other->key)),
                  modApplyPayments::Outcome::Posted);
    }
}

// Another workstation's analysis has begun replacing the staging when Apply is pressed, and
// commits while posting waits for the database: posting finds it inside its own transaction, posts
// nothing of the other remittance, changes no row and says whose analysis replaced it. A check
// made before the transaction would still have found this analysis's key there.
TEST_F(ApplyPaymentsTest, AStagingReplacedWhilePostingWaitsForTheDatabasePostsNothing) {
    qvtest::LockWaitStep wait;   // before prepare opens posting's connection
    prepare();
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    const modApplyPayments::LoadedStaging loaded = modApplyPayments::NoteStaging(key_);

    qv::Database other;
    other.open(folder_ / "QvData.db");
    qv::Transaction theirs(other, qv::TransactionMode::Immediate);
    // As the other analysis's ConnectToTables and its staging write them: emptied, named, staged.
    for (const char* table : {"Claim Response Table", "Claim Payment Table", "Service Line Payment Table",
                              "Service Line Adjustment Table", "Service Line Reference Table",
                              "Remittance Staging Table", "Set Aside Claim Table"}) {
        other.execute("DELETE FROM " + qv::quoteIdentifier(table));
    }
    other.prepare(R"(INSERT INTO "Remittance Staging Table" ("StagingKey", "StagedBy", "StagedDate", "FileName") )"
                  R"(VALUES (?1, 'bob on BACK-OFFICE', '2024-01-05 10:15:00', '/office/inbox/other.835'))")
        .bind(1, qv::NewGuidText())
        .exec();
    other.prepare(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode", )"
                  R"("PaymentTraceNumber", "ClaimPaymentDate", "FacilityTypeCode", "PayeeName") )"
                  R"(VALUES (0, ?1, '1', 'TRACE2', '2004-04-06', '11', 'Clinic'))")
        .bind(1, claim_)
        .exec();
    other.execute(R"(INSERT INTO "Service Line Payment Table" ("ServicePaymentLinkID", "ClaimPaymentLinkFID", )"
                  R"("CompositeProcedureCode", "ServicePeriodStart", "LineItemProviderPaymentAmount", "AllowedActual") )"
                  R"(VALUES (0, 0, '99213', '2004-03-01', 200000, 0))");
    const std::string replaced = everything(other);
    wait.arm([&] { theirs.commit(); });

    EXPECT_EQ(modApplyPayments::ApplyPayments(loaded), modApplyPayments::Outcome::StagingReplaced);
    EXPECT_TRUE(wait.ran()) << "the other analysis committed while posting waited";
    EXPECT_EQ(everything(), replaced) << "posting changed a row";
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->shown().back().text,
              "The remittance shown here is no longer staged: the analysis of \"/office/inbox/other.835\" by bob on "
              "BACK-OFFICE, begun 01/05/2024 10:15:00 replaced it.  Nothing was posted.  Analyze the file again, then "
              "post it.");
}

// A posting process killed between two rows leaves nothing of its run; the next run posts each
// payment once.
TEST_F(ApplyPaymentsTest, APostingKilledPartWayChangesNothing) {
    prepare();
    addLine("100.00");
    addLine("100.00", "99214");
    stageClaim(0, "1");
    stageLine(0, 0, "10.00");
    stageLine(1, 0, "20.00", "99214");
    const std::string before = everything();

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Stops for good after the first row is posted, telling the parent so.
        class PausingView : public modApplyPayments::PostingView {
        public:
            explicit PausingView(int fd) : fd_(fd) {}
            void SetStatus(const std::string& text) override {
                if (text != "Processing Payment 1 of 2") return;
                const char mark = 'x';
                if (::write(fd_, &mark, 1) != 1) ::_exit(3);
                for (;;) ::pause();
            }
            void SetProgress(float, float) override {}

        private:
            int fd_;
        } pausing(ready[1]);
        modApplyPayments::SetPostingView(&pausing);
        modApplyPayments::ApplyPayments();
        ::_exit(2);
    }
    ::close(ready[1]);
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1) << "the child reached the second row";
    ::close(ready[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Reopen as the next program start would.
    modWriteToDB::gDBConnection()->close();
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    EXPECT_EQ(everything(), before);
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentRows(), "Insurance Pmt 100000 TRACE1 -;Insurance Pmt 200000 TRACE1 -");
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentRows(), "Insurance Pmt 100000 TRACE1 -;Insurance Pmt 200000 TRACE1 -");
}

// A primary payer's other adjustment that "Other Adjustments" switched off leaves unposted is
// named with its amount, on either schema; once posted it is not named again.
class OtherAdjustmentsOff : public ApplyPaymentsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OtherAdjustmentsOff, APrimarysOtherAdjustmentLeftOnTheBalanceIsNamed) {
    prepare(GetParam());
    addLine("100.00");
    stageClaim(0, "1");
    stageLine(0, 0, "95.00");
    stageAdjustment(0, "OA", "131", "5.00");
    const char* named = "5.00 (OA-131) not posted";
    const struct {
        const char* oa;
        const char* status;
        bool told;
    } runs[] = {{"0", "4", true}, {"1", "0", false}, {"0", GetParam() ? "3" : "4", false}};   // older: paid in full
    for (const auto& run : runs) {
        modOptions::ProgramSettings()->WriteEntry("ANSI835Import_OA", run.oa);
        ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
        EXPECT_EQ(adjustmentStatuses(), run.status) << "OA " << run.oa;
        const std::string told = messages_->shown().back().text;
        EXPECT_EQ(told.find(named) != std::string::npos, run.told) << told;
    }
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" FROM "Billing Item Table")"), "1000000");
}

INSTANTIATE_TEST_SUITE_P(Schemas, OtherAdjustmentsOff, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Older" : "Current"); });

// ---- the older schema ------------------------------------------------------------------------

struct OlderCase {
    const char* name;
    const char* claimStatus;
    const char* col2;        // CurrencyCol2 before, or null
    const char* staged;
    const char* expectedStatus;
    const char* expectedCol2;
};

class OlderSchemaPayments : public ApplyPaymentsTest, public ::testing::WithParamInterface<OlderCase> {};

TEST_P(OlderSchemaPayments, TheThreeWayTestDecides) {
    const OlderCase& c = GetParam();
    prepare(true);
    const std::int64_t line = addLine("100.00");
    // A payment in the column came from this remittance (its trace number): one of another
    // remittance holds the claim back.
    db().prepare(R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = ?1, "TextCol4" = ?3 WHERE "BillingItemID" = ?2)")
        .bind(1, c.col2 != nullptr ? std::optional<qv::Currency>(money(c.col2)) : std::nullopt)
        .bind(2, line)
        .bind(3, c.col2 != nullptr ? std::optional<std::string>("TRACE1") : std::nullopt)
        .exec();
    stageClaim(0, c.claimStatus);
    stageLine(0, 0, c.staged);
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(paymentStatuses(), c.expectedStatus);
    EXPECT_EQ(scalar(R"(SELECT coalesce(CAST("CurrencyCol2" AS TEXT), '-') FROM "Billing Item Table")"), c.expectedCol2);
}

INSTANTIATE_TEST_SUITE_P(Older, OlderSchemaPayments,
                         ::testing::Values(OlderCase{"posted", "1", nullptr, "80.00", "0", "800000"},
                                           OlderCase{"same amount", "1", "80.00", "80.00", "2", "800000"},
                                           OlderCase{"zero on zero", "1", "0", "0", "2", "0"},
                                           OlderCase{"other amount", "1", "75.00", "80.00", "1", "750000"},
                                           OlderCase{"zero before", "19", "0", "80.00", "0", "800000"},
                                           OlderCase{"denied", "4", nullptr, "80.00", "5", "-"},
                                           OlderCase{"other code", "23", nullptr, "80.00", "-", "-"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(ApplyPaymentsTest, OlderSchemaPostsIntoTheLineColumnsAndARerunChangesNothing) {
    prepare(true, true);
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_CO_ReasonCodes", "45,253");
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_AskForRef2", "1");
    addLine("100.00");
    stageClaim(0, "1", std::nullopt, "TRACE-0123456789-0123456789");
    stageLine(0, 0, "60.00");
    stageAdjustment(0, "CO", "5", "10.00");    // 5 is no code of the list: treated as PI, which is off
    stageAdjustment(0, "CO", "45", "20.00");
    stageAdjustment(0, "PR", "1", "5.00");
    messages_->queueTextAnswer(std::string("REF2-0123456789-0123456789"));
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted)
        << (messages_->shown().empty() ? "" : messages_->shown().back().text);
    EXPECT_EQ(paymentStatuses(), "0");
    EXPECT_EQ(adjustmentStatuses(), "4,0,0");
    const std::string line = scalar(
        R"(SELECT "AmountPaid" || '|' || "CurrencyCol2" || '|' || "CurrencyCol3" || '|' || coalesce(CAST("CurrencyCol4" AS TEXT), '-') )"
        R"(|| '|' || "TextCol4" || '|' || "InsPayRef2" || '|' || "TextCol7" || '|' || "ResponsibleParty" FROM "Billing Item Table")");
    EXPECT_EQ(line, "800000|600000|200000|-|TRACE-0123456789-012|REF2-0123456789-0123|5|3");
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" || '|' || "ClaimStatus" FROM "Claim Form Table")"), "800000|Accepted");

    messages_->queueTextAnswer(std::string("REF2-0123456789-0123456789"));
    ASSERT_EQ(modApplyPayments::ApplyPayments(), modApplyPayments::Outcome::Posted);
    EXPECT_EQ(scalar(
                  R"(SELECT "AmountPaid" || '|' || "CurrencyCol2" || '|' || "CurrencyCol3" || '|' || coalesce(CAST("CurrencyCol4" AS TEXT), '-') )"
                  R"(|| '|' || "TextCol4" || '|' || "InsPayRef2" || '|' || "TextCol7" || '|' || "ResponsibleParty" FROM "Billing Item Table")"),
              line);
    EXPECT_EQ(paymentStatuses(), "2");
    EXPECT_EQ(adjustmentStatuses(), "4,2,0");
}

}  // namespace
