#include "ediscope/posting/StagedRows.h"

#include "ediscope/posting/PostingOptions.h"
#include "ediscope/posting/PostingRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using modApplyPayments::posting::AdjustmentOrder;
using modApplyPayments::posting::MatchedServiceLines;
using modApplyPayments::posting::StagedAdjustment;
using modApplyPayments::posting::StagedAdjustments;
using modApplyPayments::posting::StagedPayment;
using modApplyPayments::posting::StagedReferences;
using modApplyPayments::posting::StagedServiceLine;
using modApplyPayments::posting::StagedStatusWrites;

class StagedStatusWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.openInMemory();
        db.execute(R"(CREATE TABLE "Staged" ("ID" INTEGER PRIMARY KEY, "AppliedStatus" INTEGER, "BillingItemTableFID" INTEGER))");
        db.execute(R"(INSERT INTO "Staged" VALUES (1, 9, 90), (2, 9, 90), (3, 9, 90), (4, 9, 90))");
    }
    // "status/line" of each row in key order, "-" for null.
    std::string rows() {
        qv::Statement select = db.prepare(
            R"(SELECT group_concat(coalesce(CAST("AppliedStatus" AS TEXT), '-') || '/' || )"
            R"(coalesce(CAST("BillingItemTableFID" AS TEXT), '-'), ' ') FROM (SELECT * FROM "Staged" ORDER BY "ID"))");
        select.step();
        return select.getText(0);
    }
    qv::Database db;
};

// Given out of key order, as the adjustment pass gives them; a row given two statuses keeps the
// later; a row given none is left as it is; null stays null.
TEST_F(StagedStatusWritesTest, WrittenOnceDoneEachRowWithTheLastStatusItWasGiven) {
    StagedStatusWrites statuses(db, "Staged", "ID", StagedStatusWrites::Line::Written, 4);
    statuses.add(3, 0, 30);
    statuses.add(1, std::nullopt, 0);
    statuses.add(3, 2, 31);
    statuses.add(2, -1, std::nullopt);
    EXPECT_EQ(rows(), "9/90 9/90 9/90 9/90");   // nothing is written while the pass goes on
    statuses.write();
    EXPECT_EQ(rows(), "-/0 -1/- 2/31 9/90");
}

// A long pass over rows far apart, a row given two statuses, rows amid the given ones given none:
// every row given one gets the last it was given, and the others are left as they are.
TEST_F(StagedStatusWritesTest, EveryRowOfALongPassIsWritten) {
    db.execute(R"(WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) )"
               R"(INSERT INTO "Staged" SELECT i, NULL, NULL FROM n)");
    db.execute(R"(INSERT INTO "Staged" VALUES (5000000, NULL, NULL), (5000002, NULL, NULL), (9000000000, NULL, NULL))");
    StagedStatusWrites statuses(db, "Staged", "ID", StagedStatusWrites::Line::Written, 1000);
    for (std::int64_t id : {std::int64_t{9000000000}, std::int64_t{5000002}}) statuses.add(id, 3, 30);
    for (int id = 1000; id >= 1; --id)
        if (id % 10 != 0) statuses.add(id, id % 7, id * 10);
    for (int id = 331; id <= 339; ++id) statuses.add(id, -1, 1);
    statuses.write();
    qv::Statement wrong = db.prepare(
        R"(SELECT count(*) FROM "Staged" WHERE "ID" <= 1000 AND ("AppliedStatus" IS NOT )"
        R"((CASE WHEN "ID" % 10 = 0 THEN NULL WHEN "ID" BETWEEN 331 AND 339 THEN -1 ELSE "ID" % 7 END) )"
        R"(OR "BillingItemTableFID" IS NOT (CASE WHEN "ID" % 10 = 0 THEN NULL WHEN "ID" BETWEEN 331 AND 339 THEN 1 ELSE "ID" * 10 END)))");
    wrong.step();
    EXPECT_EQ(wrong.getInt64(0), 0);
    qv::Statement far = db.prepare(
        R"(SELECT group_concat("ID" || ':' || ifnull("AppliedStatus", '-'), ' ') FROM "Staged" WHERE "ID" > 1000)");
    far.step();
    EXPECT_EQ(far.getText(0), "5000000:- 5000002:3 9000000000:3");
}

// A line goes only into a row without one; a row given no line keeps its own, null included.
TEST_F(StagedStatusWritesTest, FillsTheLineOnlyWhereTheRowHasNone) {
    db.execute(R"(UPDATE "Staged" SET "BillingItemTableFID" = NULL WHERE "ID" IN (1, 3))");
    StagedStatusWrites statuses(db, "Staged", "ID", StagedStatusWrites::Line::Filled, 4);
    statuses.add(4, 5, 40);
    statuses.add(3, 0, 30);
    statuses.add(2, std::nullopt);
    statuses.add(1, 1);
    statuses.write();
    EXPECT_EQ(rows(), "1/- -/90 0/30 5/90");
}

// A row holding a line keeps it; the others take their match, asked for in key order, out of it
// and far apart; the rows the pass did not write are written after it, and only those.
TEST(StagedLineMatchesTest, GiveEachRowItsMatchAndWriteTheRowsThePassLeft) {
    // The references' matches and the passes' come apart, each in key order.
    std::vector<modApplyPayments::posting::StagedLineMatch> byReference, byPasses;
    for (std::int64_t id = 2; id <= 200; id += 2) (id % 4 == 0 ? byReference : byPasses).push_back({id, id * 10});
    modApplyPayments::posting::StagedLineMatches matches;
    matches.add(byReference, byPasses);
    std::string seen;
    for (std::int64_t id : {1, 2, 4, 40, 200, 6, 7, 201, 100}) {
        const std::optional<std::int64_t> line = matches.lineOf(id, std::nullopt);
        seen += (line ? std::to_string(*line) : "-") + " ";
    }
    EXPECT_EQ(seen, "- 20 40 400 2000 60 - - 1000 ");
    EXPECT_EQ(matches.lineOf(4, 7), 7);

    qv::Database db;
    db.openInMemory();
    db.execute(R"(CREATE TABLE "Service Line Payment Table" ("ServiceLinePaymentID" INTEGER PRIMARY KEY, "BillingItemTableFID" INTEGER))");
    db.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) )"
               R"(INSERT INTO "Service Line Payment Table" SELECT i, NULL FROM n)");
    for (std::int64_t id = 2; id <= 198; id += 2) matches.written(id);
    matches.writeRest(db);
    qv::Statement written = db.prepare(R"(SELECT group_concat("ServiceLinePaymentID" || '=' || "BillingItemTableFID") )"
                                       R"(FROM "Service Line Payment Table" WHERE "BillingItemTableFID" IS NOT NULL)");
    written.step();
    EXPECT_EQ(written.getText(0), "200=2000");
}

// Claim payments asked for in the order of their links, again, out of that order and without a
// link: each gets its own service lines with their adjustments, and a claim link stored as other
// than an integer belongs to none. Service links come out of order, two lines share one, and one
// is stored as text, which joins the adjustment of the same text as the engine joins them.
TEST(MatchedServiceLinesTest, EachClaimPaymentGetsItsOwnServiceLinesWhateverTheOrderItIsAskedIn) {
    qv::Database db;
    db.openInMemory();
    db.execute(R"(CREATE TABLE "Service Line Payment Table" ("ServiceLinePaymentID" INTEGER PRIMARY KEY, )"
               R"("ServicePaymentLinkID" INTEGER, "ClaimPaymentLinkFID" INTEGER, "BillingItemTableFID" INTEGER, )"
               R"("CompositeProcedureCode" TEXT, "ServicePeriodStart" TEXT, "LineItemChargeAmount" INTEGER, )"
               R"("LineItemProviderPaymentAmount" INTEGER, "Mods" TEXT, "OriginalCompositeProcedureCode" TEXT, )"
               R"("ServicePeriodEnd" TEXT))");
    db.execute(R"(CREATE INDEX "ByClaimPayment" ON "Service Line Payment Table" ("ClaimPaymentLinkFID"))");
    db.execute(R"(CREATE TABLE "Service Line Adjustment Table" ("ServiceLineAdjustmentID" INTEGER PRIMARY KEY, )"
               R"("ServicePaymentLinkFID" INTEGER, "AdjustmentGroupCode" TEXT, "AdjustmentReasonCode" TEXT, )"
               R"("AdjustmentAmount" INTEGER))");
    db.execute(R"(INSERT INTO "Service Line Payment Table" ("ServiceLinePaymentID", "ServicePaymentLinkID", )"
               R"("ClaimPaymentLinkFID", "CompositeProcedureCode") VALUES (1, 11, 5, 'A'), (2, 12, 2, 'B'), (3, 13, 5, 'C'), )"
               R"((4, 14, NULL, 'D'), (5, 15, -1, 'E'), (6, 16, 'x', 'F'), (7, 17, 9, 'G'), (8, 18, 2.5, 'H'), )"
               R"((9, 13, 9, 'I'), (10, 17, 12, 'J'), (11, 'y', 12, 'K'))");
    db.execute(R"(INSERT INTO "Service Line Adjustment Table" VALUES (1, 13, 'pr', '2', 50000), (2, 11, 'CO', '45', 10000), )"
               R"((3, 11, 'OA', '23', 20000), (4, 17, 'CO', '45', 30000), (5, 'y', 'OA', '23', 100), (6, NULL, 'CO', '45', 1))");
    const modApplyPayments::posting::Options options;
    const modApplyPayments::posting::StagedLineMatches none;
    MatchedServiceLines matched(db, options, none);
    // "procedure(group reason amount ...)" of each service line given.
    const auto of = [&](std::int64_t link) {
        std::string text;
        for (const StagedServiceLine& line : matched.of(link)) {
            text += (text.empty() ? "" : " ") + line.procedure + "(";
            for (const auto& adjustment : line.adjustments)
                text += adjustment.group + " " + adjustment.reason.value_or("-") + " " + adjustment.amount.toText() + ";";
            text += ")";
        }
        return text;
    };
    const std::vector<std::pair<std::int64_t, std::string>> asked = {
        {2, "B()"},
        {3, ""},
        {5, "A(CO 45 1.0000;OA 23 2.0000;) C(PR 2 5.0000;)"},
        {5, "A(CO 45 1.0000;OA 23 2.0000;) C(PR 2 5.0000;)"},
        {9, "G(CO 45 3.0000;) I(PR 2 5.0000;)"},
        {2, "B()"},
        {-1, "D() E()"},
        {10, ""},
        {12, "J(CO 45 3.0000;) K(OA 23 0.0100;)"},
    };
    for (const auto& [link, expected] : asked) EXPECT_EQ(of(link), expected) << "link " << link;
}

// The staged payments and adjustments a pass works are those a join of the staging with the claim
// payments that name a claim gives, each as often: a link two such claim payments share is worked
// twice; one whose claim payment names none (-1 or null), or a link stored as other than an
// integer, not at all.
TEST(StagedRowsTest, PaymentsAndAdjustmentsAreWorkedOncePerClaimPaymentNamingAClaim) {
    qv::Database db;
    db.openInMemory();
    db.execute(R"(CREATE TABLE "Claim Payment Table" ("ClaimPaymentID" INTEGER PRIMARY KEY, "ClaimPaymentLinkID" INTEGER, )"
               R"("ClaimFID" INTEGER, "ClaimStatusCode" TEXT, "PaymentTraceNumber" TEXT, "ClaimPaymentDate" TEXT, )"
               R"("PayerClaimControlNumber" TEXT, "TotalClaimChargeAmount" INTEGER, "PatientControlNumber" TEXT, )"
               R"("ClaimPaymentAmount" INTEGER, "PatientLastName" TEXT, "PatientFirstName" TEXT, "PatientMiddleName" TEXT))");
    db.execute(R"(CREATE TABLE "Claim Form Table" ("ClaimID" INTEGER PRIMARY KEY, "PatientID" INTEGER, "TotalCharge" INTEGER, )"
               R"("dtmPaidDate" TEXT, "Paid" TEXT, "OriginalRefNo" TEXT))");
    db.execute(R"(CREATE TABLE "Patient Table" ("PatientID" INTEGER PRIMARY KEY, "SecondaryPayerFKey" INTEGER))");
    db.execute(R"(CREATE TABLE "Service Line Payment Table" ("ServiceLinePaymentID" INTEGER PRIMARY KEY, )"
               R"("ServicePaymentLinkID" INTEGER, "ClaimPaymentLinkFID" INTEGER, "BillingItemTableFID" INTEGER, )"
               R"("CompositeProcedureCode" TEXT, "ServicePeriodStart" TEXT, "LineItemProviderPaymentAmount" INTEGER, )"
               R"("AllowedActual" INTEGER, "LineItemChargeAmount" INTEGER))");
    db.execute(R"(CREATE TABLE "Service Line Adjustment Table" ("ServiceLineAdjustmentID" INTEGER PRIMARY KEY, )"
               R"("ServicePaymentLinkFID" INTEGER, "AdjustmentGroupCode" TEXT, "AdjustmentReasonCode" TEXT, )"
               R"("AdjustmentAmount" INTEGER))");
    // Links: 1 named once, 2 named twice, 3 naming -1, 4 a null claim, 6 by none; a staged 'x'.
    db.execute(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID") VALUES )"
               R"((1, 10), (2, 20), (2, 21), (3, -1), (4, NULL), (NULL, 40))");
    db.execute(R"(INSERT INTO "Service Line Payment Table" ("ServiceLinePaymentID", "ServicePaymentLinkID", )"
               R"("ClaimPaymentLinkFID", "BillingItemTableFID", "CompositeProcedureCode", "ServicePeriodStart", )"
               R"("LineItemProviderPaymentAmount", "AllowedActual") VALUES (1, 101, 1, 7, 'A', '2006-11-01', 0, 0), )"
               R"((2, 102, 2, 7, 'B', '2006-11-01', 0, 0), (3, 103, 3, 7, 'C', '2006-11-01', 0, 0), )"
               R"((4, 104, 4, 7, 'D', '2006-11-01', 0, 0), (5, 105, 'x', 7, 'E', '2006-11-01', 0, 0), )"
               R"((6, 106, 6, 7, 'F', '2006-11-01', 0, 0), (7, 107, 2, 7, NULL, '2006-11-01', 0, 0), )"
               R"((8, 108, 1, NULL, 'H', '2006-11-01', 0, 0), (9, 109, NULL, 7, 'I', '2006-11-01', 0, 0))");
    db.execute(R"(INSERT INTO "Service Line Adjustment Table" VALUES (1, 101, 'CO', '45', 100), (2, 102, 'CO', '45', 100), )"
               R"((3, 103, 'CO', '45', 100), (4, 104, 'CO', '45', 100), (5, 105, 'CO', '45', 100), (6, 106, 'CO', '45', 100), )"
               R"((7, 107, 'PR', '2', 100), (8, 108, 'CO', '45', 100), (9, 102, 'OA', '23', 0))");
    const modApplyPayments::posting::Remittance remittance =
        modApplyPayments::posting::readRemittance(db, modApplyPayments::posting::Schema::PaymentsTable).remittance;

    std::string payments;
    for (const StagedPayment& staged : modApplyPayments::posting::readStagedPayments(db, remittance, {}))
        payments += std::to_string(staged.id) + " ";
    EXPECT_EQ(payments, "1 2 2 8 ");
    // Each as adjustment/payment.
    const auto adjustments = [&] {
        std::string worked;
        StagedAdjustments(db, AdjustmentOrder::Line, remittance).forEach([&](const StagedAdjustment& staged) {
            worked += std::to_string(staged.id) + "/" + std::to_string(staged.paymentId) + " ";
        });
        return worked;
    };
    EXPECT_EQ(adjustments(), "1/1 2/2 2/2 7/7 7/7 ");

    // A link two payments share gives its adjustments to both, in the order of the payments; links
    // stored as text, which only the engine compares, join nothing else.
    const std::string columns = R"(INSERT INTO "Service Line Payment Table" ("ServiceLinePaymentID", )"
                                R"("ServicePaymentLinkID", "ClaimPaymentLinkFID", "BillingItemTableFID") VALUES )";
    db.execute(columns + "(10, 101, 1, 7)");
    EXPECT_EQ(adjustments(), "1/1 1/10 2/2 2/2 7/7 7/7 ");
    db.execute(columns + "(11, 'L', 1, 7)");
    db.execute(R"(INSERT INTO "Service Line Adjustment Table" VALUES (10, 'M', 'CO', '45', 100))");
    EXPECT_EQ(adjustments(), "1/1 1/10 2/2 2/2 7/7 7/7 ");
}

// Links asked for in order, again, a step on, far on, back, past the last and between two: each
// gets the first 6R reference (qualifier compared without case) of its own link, or none, and a
// link stored as other than an integer belongs to none.
TEST(StagedReferencesTest, EachLinkGetsItsFirstSixRReferenceWhateverTheOrderItIsAskedIn) {
    qv::Database db;
    db.openInMemory();
    db.execute(R"(CREATE TABLE "Service Line Reference Table" ("ServiceLineReferenceID" INTEGER PRIMARY KEY, )"
               R"("ServicePaymentLinkFID" INTEGER, "RefIDQualifier" TEXT COLLATE NOCASE, "RefIDNumber" TEXT))");
    db.execute(R"(CREATE INDEX "ByLink" ON "Service Line Reference Table" ("ServicePaymentLinkFID"))");
    std::string rows = "(1, 1, 'LU', 'L1'), (2, 1, '6R', 'ONE'), (3, 1, '6R', 'ONE-B'), (4, 2, '6r', 'TWO'), "
                       "(5, 3, '6R', NULL), (6, 4, '6R', 'FOUR'), (7, 2, '6R', 'TWO-B'), (8, 5.5, '6R', 'HALF'), "
                       "(9, 'x', '6R', 'TEXT'), (10, NULL, '6R', 'NONE'), (11, 40, '6R', 'FORTY')";
    for (int link = 10; link <= 30; ++link)
        rows += ", (" + std::to_string(100 + link) + ", " + std::to_string(link) + ", '6R', 'R" + std::to_string(link) + "')";
    db.execute(R"(INSERT INTO "Service Line Reference Table" VALUES )" + rows);
    StagedReferences references(db);
    const std::vector<std::pair<std::int64_t, std::string>> asked = {
        {1, "ONE"},  {1, "ONE"},   {2, "TWO"}, {3, "-"},   {4, "FOUR"}, {10, "R10"},   {11, "R11"}, {29, "R29"},
        {2, "TWO"},  {0, "-"},     {5, "-"},   {6, "-"},   {30, "R30"}, {35, "-"},     {40, "FORTY"}, {41, "-"},
        {12, "R12"}, {40, "FORTY"},
    };
    for (const auto& [link, expected] : asked)
        EXPECT_EQ(references.first6R(link).value_or("-"), expected) << "link " << link;
}

TEST(ClaimIdsTest, ClaimsAddedInAnyOrderAndMergedAreEachFoundOnce) {
    modApplyPayments::posting::ClaimIds first, later;
    for (std::int64_t id : {5, 7, 7, 3, 9, 5, 1}) first.insert(id);
    for (std::int64_t id : {8, 2, 9}) later.insert(id);
    EXPECT_TRUE(first.contains(3));
    first.insert(4);   // after a search, out of order again
    first.merge(later);
    for (std::int64_t id = 0; id <= 10; ++id)
        EXPECT_EQ(first.contains(id), id != 0 && id != 6 && id != 10) << "claim " << id;
}

}  // namespace
