/*
 * Runs RemoveClaims over claim lists loaded from a prepared billing database and checks which
 * marks it writes or clears on claims, service lines and payments. UseShape stores the settings
 * for a run, ListChecking builds a list with chosen rows checked, and the mark readers fetch the
 * columns back through the test's own connection. The shape given to UseShape and to ListChecking
 * has to agree. A recording view shows which rows were unchecked and whether the list was
 * reloaded.
 */
#include "qvlink/core/RemoveClaims.h"

#include "platform/db/Statement.h"
#include "platform/testing/FileBytes.h"
#include "platform/types/DateValue.h"
#include "qvlink/core/ClaimList.h"
#include "qvlink/core/tests/ClaimListData.h"
#include "qvlink/core/tests/QvLinkFixture.h"
#include "qvlink/core/tests/TransferFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvlink::ClaimListShape;

// The second argument of RemoveClaims decides the direction: false writes the current moment as
// the mark, true sets the mark back to null, which the readers below return as nullopt.
class HandMarks : public qvlink::test::QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        qvlink::test::WriteClaimListData(databasePath);
        database.open(databasePath);
    }
    void UseShape(ClaimListShape shape, bool lineInvoices = false) {
        const bool separate = shape == ClaimListShape::AllTransactions;
        gQBSettings().WriteEntry("PaymentsAsSeparateTrans", separate ? "1" : "0");
        gQBSettings().WriteEntry("LineItemUniqueInvoices", lineInvoices ? "1" : "0");
    }
    // The whole list of that shape with the rows of these claim ids (claim shape) or these
    // "claim type" texts (transaction shape) checked.
    qvlink::ClaimList ListChecking(ClaimListShape shape, const std::set<std::string>& checked) {
        qvlink::ClaimListFilter filter;
        filter.notTransferred = false;
        qvlink::ClaimList list = qvlink::LoadClaimList(database, shape, filter).list;
        for (auto& row : list.rows) {
            std::string key = row.tag;
            // A claim can have several rows in the transaction shape, so the type joins the key:
            // "1001 Insurance Pmt" checks that row and leaves "1001 Contract Adj" alone.
            if (shape == ClaimListShape::AllTransactions) key += " " + row.Value("Trans Type").value_or("");
            row.checked = checked.count(key) > 0;
        }
        return list;
    }
    std::optional<std::string> Read(const char* sql, std::int64_t id) {
        qv::Statement statement = database.prepare(sql);
        statement.bind(1, id);
        // A missing row fails here, which keeps it apart from a row whose mark is null.
        EXPECT_TRUE(statement.step());
        return statement.getOptionalText(0);
    }
    std::optional<std::string> ClaimMark(std::int64_t claim) {
        return Read("SELECT \"ClaimQBTransferred\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1", claim);
    }
    std::optional<std::string> LineMark(std::int64_t line) {
        return Read("SELECT \"ServiceQBTransferred\" FROM \"Billing Item Table\" WHERE \"BillingItemID\" = ?1", line);
    }
    std::optional<std::string> PaymentMark(std::int64_t payment) {
        return Read("SELECT \"PaymentQBTransDate\" FROM \"Billing Item Payments Table\" WHERE \"PaymentID\" = ?1", payment);
    }
    // The moment the run marked with: between the two instants around it.
    void ExpectMarkedDuringRun(const std::optional<std::string>& mark) {
        ASSERT_TRUE(mark);
        // The texts compare like times because the year comes first and each part has a fixed
        // width, as in the 19 characters of "2024-03-01 10:00:00". Both bounds are inclusive,
        // since a run can start and finish within one second.
        EXPECT_GE(*mark, before);
        EXPECT_LE(*mark, qv::DateValue::now().toIsoDateTime());
        EXPECT_EQ(mark->size(), 19u) << *mark;
    }
    std::string Log() {
        return qv::test::readFileBytes(modUtilities::TransferLogPath());
    }

    qv::Database database;
    qvlink::test::RecordingView view;
    // Taken while the fixture is constructed, ahead of SetUp and the run, so it is a lower bound
    // for a mark the run writes.
    std::string before = qv::DateValue::now().toIsoDateTime();
};

// Three rows are checked, yet progress counts to 4, so the unchecked claim 1002 is a step too.
// Positions told to the view start at 1: rows[0] and rows[3] come back as 1 and 4.
TEST_F(HandMarks, ClaimRowsMarkOnlyTheClaimWithOneInvoicePerClaim) {
    UseShape(ClaimListShape::Claims);
    qvlink::RemoveClaims(ListChecking(ClaimListShape::Claims, {"1001", "1003", "1004"}), false, view);
    ExpectMarkedDuringRun(ClaimMark(1001));
    ExpectMarkedDuringRun(ClaimMark(1004));
    // A claim without service lines is passed over and keeps its check.
    EXPECT_EQ(ClaimMark(1003), std::nullopt);
    EXPECT_EQ(LineMark(2001), std::nullopt);
    EXPECT_EQ(PaymentMark(501), std::nullopt);
    EXPECT_EQ(view.unchecked, (std::vector<int>{1, 4}));
    EXPECT_EQ(view.progressMaximum, 4);
    EXPECT_EQ(view.progressValues, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(view.loads, 1);
    ASSERT_GE(view.statuses.size(), 4u);
    EXPECT_EQ(view.statuses[0], "Opening Quorvia Database");
    EXPECT_EQ(view.statuses[2], "Find claim record in database.  Claim ID 1001");
    EXPECT_EQ(view.statuses.rbegin()[1], "Loading transaction list");
    EXPECT_EQ(view.statuses.back(), "Ready");
}

TEST_F(HandMarks, LineInvoicesMarkEveryLineAndTheClaimAlike) {
    UseShape(ClaimListShape::Claims, true);
    qvlink::RemoveClaims(ListChecking(ClaimListShape::Claims, {"1001"}), false, view);
    const auto claim = ClaimMark(1001);
    ExpectMarkedDuringRun(claim);
    EXPECT_EQ(LineMark(2001), claim);
    EXPECT_EQ(LineMark(2002), claim);
    EXPECT_EQ(LineMark(2003), std::nullopt);
}

TEST_F(HandMarks, CtrlClearsTheMarks) {
    UseShape(ClaimListShape::Claims, true);
    database.execute("UPDATE \"Billing Item Table\" SET \"ServiceQBTransferred\" = '2024-03-01 10:00:00' "
                     "WHERE \"ClaimID\" = 1002");
    qvlink::RemoveClaims(ListChecking(ClaimListShape::Claims, {"1002"}), true, view);
    EXPECT_EQ(ClaimMark(1002), std::nullopt);
    EXPECT_EQ(LineMark(2003), std::nullopt);
    // The invoice number is the accounting program's and stays.
    EXPECT_EQ(Read("SELECT \"ClaimQBInvoiceNumber\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1", 1002), "INV-7");
    EXPECT_EQ(view.unchecked, std::vector<int>{2});
}

// A payment row touches its own payment and not the claim. The first run clears, so the second
// starts from null: it marks payment 501 while 502 and claim 1001 stay null.
TEST_F(HandMarks, PaymentRowsMarkOnlyTheirPayment) {
    UseShape(ClaimListShape::AllTransactions);
    auto list = ListChecking(ClaimListShape::AllTransactions, {"1001 Insurance Pmt", "1002 Claim Charges",
                                                              "1001 Contract Adj"});
    qvlink::RemoveClaims(list, true, view);
    EXPECT_EQ(PaymentMark(501), std::nullopt);
    EXPECT_EQ(PaymentMark(502), std::nullopt);
    EXPECT_EQ(ClaimMark(1001), std::nullopt);
    EXPECT_EQ(ClaimMark(1002), std::nullopt);
    EXPECT_EQ(PaymentMark(503), std::nullopt);

    // The view adds up what it is told, so it is emptied for the count below to cover the second
    // run alone.
    view = {};
    list = ListChecking(ClaimListShape::AllTransactions, {"1001 Insurance Pmt"});
    qvlink::RemoveClaims(list, false, view);
    ExpectMarkedDuringRun(PaymentMark(501));
    EXPECT_EQ(PaymentMark(502), std::nullopt);
    EXPECT_EQ(ClaimMark(1001), std::nullopt);
    EXPECT_EQ(view.unchecked.size(), 1u);
}

TEST_F(HandMarks, APaymentIdOfNoPaymentChangesNothingAndIsUnchecked) {
    UseShape(ClaimListShape::AllTransactions);
    auto list = ListChecking(ClaimListShape::AllTransactions, {"1001 Insurance Pmt"});
    // Changes the id in the loaded row only, not in the database. An update that matches no
    // payment counts as done and the row loses its check, unlike a claim that is not found.
    for (auto& row : list.rows)
        if (row.checked) row.values["PaymentTableID"] = "999";
    qvlink::RemoveClaims(list, false, view);
    EXPECT_EQ(PaymentMark(501), std::nullopt);
    EXPECT_EQ(view.unchecked.size(), 1u);
}

TEST_F(HandMarks, AClaimOrPatientNotFoundIsLoggedAndKeepsItsCheck) {
    UseShape(ClaimListShape::Claims);
    auto list = ListChecking(ClaimListShape::Claims, {"1001", "1004"});
    // Two ways to miss: row 1 names a claim that does not exist, and row 4 keeps claim 1004 but
    // has a patient id that is no number and holds a quote. Both rows stay checked, and the run
    // still ends with a reload.
    list.rows[0].tag = "9999";
    list.rows[3].values["PatientID"] = "x'1";
    qvlink::RemoveClaims(list, false, view);
    EXPECT_TRUE(view.unchecked.empty());
    EXPECT_EQ(ClaimMark(1004), std::nullopt);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Could not find the claim or patient to transfer, skipping claim.");
    EXPECT_EQ(shown[0].caption.rfind("Transfer HCFA Claims to QuickBooks - Version ", 0), 0u);
    EXPECT_NE(Log().find("Could not find the claim or patient to transfer, skipping claim."), std::string::npos);
    EXPECT_EQ(view.loads, 1);
}

TEST_F(HandMarks, NoCheckedRowWritesNothingAndReloads) {
    UseShape(ClaimListShape::Claims);
    qvlink::RemoveClaims(ListChecking(ClaimListShape::Claims, {}), false, view);
    EXPECT_EQ(view.progressMaximum, -1);
    EXPECT_EQ(ClaimMark(1001), std::nullopt);
    EXPECT_EQ(view.loads, 1);
}

TEST_F(HandMarks, AnUnopenableDatabaseCancels) {
    UseShape(ClaimListShape::Claims);
    auto list = ListChecking(ClaimListShape::Claims, {"1001"});
    // The list was built through the test's own connection, so only the run's open can fail.
    // gDatabase has to be closed because OpenDB hands back an open connection whatever path it is
    // given.
    gDatabase().close();
    gDatabasePath() = (sandbox.folder() / "missing" / "QvData.mdb").string();
    qvlink::RemoveClaims(list, false, view);
    const auto shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Could not open the database.\r\n\r\nTransfer Canceled.");
    EXPECT_EQ(shown.back().caption, "Transfer HCFA Claims to QuickBooks");
    EXPECT_EQ(view.loads, 0);
    EXPECT_TRUE(view.unchecked.empty());
}

TEST_F(HandMarks, AFailedClaimUpdateUndoesItsLinesAndReportsWhere) {
    UseShape(ClaimListShape::Claims, true);
    database.execute("CREATE TRIGGER refuse BEFORE UPDATE ON \"Claim Form Table\" WHEN NEW.\"ClaimID\" = 1004 "
                     "BEGIN SELECT RAISE(ABORT, 'claim refused'); END");
    qvlink::RemoveClaims(ListChecking(ClaimListShape::Claims, {"1001", "1004"}), false, view);
    ExpectMarkedDuringRun(ClaimMark(1001));
    EXPECT_EQ(LineMark(2004), std::nullopt);
    EXPECT_EQ(ClaimMark(1004), std::nullopt);
    EXPECT_EQ(view.unchecked, std::vector<int>{1});
    EXPECT_EQ(view.loads, 0);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.rfind("frmInvoices: RemoveClaims: ", 0), 0u) << shown[0].text;
    EXPECT_NE(shown[0].text.find("claim refused"), std::string::npos);
    EXPECT_NE(shown[0].text.find("\r\n\r\nError Location: Update Claim database"), std::string::npos);
    EXPECT_NE(Log().find("ERROR: frmInvoices: RemoveClaims: "), std::string::npos);
    EXPECT_NE(Log().find(": Error Location: Update Claim database"), std::string::npos);
}

}  // namespace
