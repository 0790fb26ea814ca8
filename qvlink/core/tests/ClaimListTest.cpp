/*
 * Checks the claim list from its filter to the text on screen. BuildListQuery is compared as plain
 * text with its bound values, and LoadClaimList is then run on the rows that WriteClaimListData
 * puts into a billing database, where each filter has to pick out known claims. Further tests
 * cover the display form of money and dates and the options that switch to separate transactions.
 * Expected rows depend on that shared data, so a change there has to be followed here.
 */
#include "qvlink/core/ClaimList.h"
#include "qvlink/core/tests/ClaimListData.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvlink::ClaimListFilter;
using qvlink::ClaimListShape;
using Value = std::variant<std::int64_t, std::string>;

// Takes the filter's fields in a fixed order so that a case fits on one line. A group of -1 sets
// no group condition, whereas 0 is an ordinary group value and is bound. The four flags narrow the
// list only when true: false for printed does not mean "not printed".
ClaimListFilter Filter(std::int64_t group, bool notTransferred, bool printed, bool exported, bool paid,
                       const char* status) {
    ClaimListFilter filter;
    filter.group = group;
    filter.notTransferred = notTransferred;
    filter.printed = printed;
    filter.exported = exported;
    filter.paid = paid;
    filter.claimStatus = status;
    return filter;
}

// The values are listed in the order of their placeholders, so the first belongs to ?1.
struct QueryCase {
    ClaimListShape shape;
    ClaimListFilter filter;
    const char* sql;
    std::vector<Value> values;
};

class ListStatement : public ::testing::TestWithParam<QueryCase> {};

// The statement is compared character for character, so a changed column, condition order or sort
// order fails here even when the same rows would come back.
TEST_P(ListStatement, BindsEveryFilterValue) {
    const qvlink::ListQuery query = qvlink::BuildListQuery(GetParam().shape, GetParam().filter);
    EXPECT_EQ(query.sql, GetParam().sql);
    EXPECT_EQ(query.values, GetParam().values);
}

// Placeholders are numbered by the conditions present, not by filter: "Paid" is ?2 when a group
// comes before it and ?1 when none does. The null checks bind nothing. A status entry starting
// with "Not " turns into an unequal comparison with the rest of its text, so "Not Other" binds
// "Other".
INSTANTIATE_TEST_SUITE_P(
    Filters, ListStatement,
    ::testing::Values(
        QueryCase{ClaimListShape::Claims, Filter(-1, false, false, false, false, "All Claims"),
                  "SELECT * FROM \"QB Transfer\" ORDER BY \"Name\", \"ClaimID\"", {}},
        QueryCase{ClaimListShape::Claims, Filter(-1, true, false, false, false, "All Claims"),
                  "SELECT * FROM \"QB Transfer\" WHERE \"QB Export Dt\" IS NULL ORDER BY \"Name\", \"ClaimID\"", {}},
        QueryCase{ClaimListShape::Claims, Filter(5, true, true, true, true, "Submitted"),
                  "SELECT * FROM \"QB Transfer\" WHERE \"ContractID\" = ?1 AND \"QB Export Dt\" IS NULL AND "
                  "\"Printed Dt\" IS NOT NULL AND \"EDI Export Dt\" IS NOT NULL AND \"Paid\" = ?2 AND "
                  "\"Claim Status\" = ?3 ORDER BY \"Name\", \"ClaimID\"",
                  {Value(std::int64_t{5}), Value(std::string("Paid")), Value(std::string("Submitted"))}},
        QueryCase{ClaimListShape::AllTransactions, Filter(0, false, false, false, false, "Not Other"),
                  "SELECT * FROM \"QB Transfer All Transactions\" WHERE \"ContractID\" = ?1 AND \"Claim Status\" <> ?2 "
                  "ORDER BY \"Name\", \"Claim ID\", \"Trans Type\"",
                  {Value(std::int64_t{0}), Value(std::string("Other"))}},
        QueryCase{ClaimListShape::AllTransactions, Filter(-1, false, false, false, true, "Not Unbilled"),
                  "SELECT * FROM \"QB Transfer All Transactions\" WHERE \"Paid\" = ?1 AND \"Claim Status\" <> ?2 "
                  "ORDER BY \"Name\", \"Claim ID\", \"Trans Type\"",
                  {Value(std::string("Paid")), Value(std::string("Unbilled"))}}));

// The status is checked against the known entries before it is used; a text that is not among them
// throws instead of giving an empty list.
TEST(ListStatementStatus, RefusesAStatusThatIsNoEntry) {
    EXPECT_THROW(qvlink::BuildListQuery(ClaimListShape::Claims, Filter(-1, false, false, false, false, "x' OR '1'='1")),
                 std::invalid_argument);
    EXPECT_EQ(qvlink::ClaimStatusEntries().size(), 13u);
}

class ClaimListLoad : public qvlink::test::QvLinkFixture {
protected:
    // The billing database has to be made first, since the data is inserted into its existing
    // tables. WriteClaimListData uses a connection of its own, and the rows are in place before
    // this one opens.
    void SetUp() override {
        MakeBillingDatabase();
        qvlink::test::WriteClaimListData(databasePath);
        database.open(databasePath);
    }
    // Each row as its claim id and, in the transaction shape, its type.
    std::vector<std::string> Rows(ClaimListShape shape, const ClaimListFilter& filter) {
        std::vector<std::string> rows;
        for (const auto& row : qvlink::LoadClaimList(database, shape, filter).list.rows) {
            std::string text = row.tag;
            // A missing type becomes "?", so a null shows up as a wrong row in the comparison.
            if (shape == ClaimListShape::AllTransactions) text += " " + row.Value("Trans Type").value_or("?");
            rows.push_back(text);
        }
        return rows;
    }
    qv::Database database;
};

// Each case sets one filter or a small combination. Claim 1005 is in none of the results, as its
// patient is inactive, and claim 1003 has no transaction rows, having neither a charge nor
// payments.
TEST_F(ClaimListLoad, FiltersSelectTheirRowsInNameAndClaimOrder) {
    struct Case {
        ClaimListShape shape;
        ClaimListFilter filter;
        std::vector<std::string> rows;
    };
    // With group 5, not transferred and "Not Denied", claim 1002 drops out for its transfer date
    // and 1003 for its status, which leaves 1001. In the last case payment 502 is gone because it
    // has a transfer date, while payment 503 stays although its claim 1002 was transferred.
    const Case cases[] = {
        {ClaimListShape::Claims, Filter(-1, false, false, false, false, "All Claims"), {"1001", "1002", "1003", "1004"}},
        {ClaimListShape::Claims, Filter(-1, true, false, false, false, "All Claims"), {"1001", "1003", "1004"}},
        {ClaimListShape::Claims, Filter(5, false, false, false, false, "All Claims"), {"1001", "1002", "1003"}},
        {ClaimListShape::Claims, Filter(6, false, false, false, false, "All Claims"), {"1004"}},
        {ClaimListShape::Claims, Filter(-1, false, true, false, false, "All Claims"), {"1001"}},
        {ClaimListShape::Claims, Filter(-1, false, false, true, false, "All Claims"), {"1002"}},
        {ClaimListShape::Claims, Filter(-1, false, false, false, true, "All Claims"), {"1001"}},
        {ClaimListShape::Claims, Filter(-1, false, false, false, false, "Submitted"), {"1001", "1004"}},
        {ClaimListShape::Claims, Filter(-1, false, false, false, false, "Not Submitted"), {"1002", "1003"}},
        {ClaimListShape::Claims, Filter(5, true, false, false, false, "Not Denied"), {"1001"}},
        {ClaimListShape::AllTransactions, Filter(-1, false, false, false, false, "All Claims"),
         {"1001 Claim Charges", "1001 Contract Adj", "1001 Insurance Pmt", "1002 Claim Charges", "1002 Patient Pmt",
          "1004 Claim Charges"}},
        // The filter for rows not yet transferred reads each payment's own mark.
        {ClaimListShape::AllTransactions, Filter(5, true, false, false, false, "All Claims"),
         {"1001 Claim Charges", "1001 Insurance Pmt", "1002 Patient Pmt"}},
    };
    for (const Case& c : cases) {
        // The statement is printed on failure, as the loop would not otherwise tell which case
        // went wrong.
        EXPECT_EQ(Rows(c.shape, c.filter), c.rows) << qvlink::BuildListQuery(c.shape, c.filter).sql;
    }
}

TEST_F(ClaimListLoad, RowsCarryTheViewsValuesByColumnName) {
    const auto claims = qvlink::LoadClaimList(database, ClaimListShape::Claims, Filter(5, false, false, false, false,
                                                                                      "All Claims"));
    ASSERT_EQ(claims.columns.size(), 19u);
    EXPECT_EQ(claims.columns.front(), "Name");
    EXPECT_EQ(claims.columns.back(), "ClaimID");
    ASSERT_EQ(claims.list.rows.size(), 3u);
    const auto& transferred = claims.list.rows[1];
    // Positions count from 1, so the row at index 1 has position 2.
    EXPECT_EQ(transferred.position, 2);
    EXPECT_FALSE(transferred.checked);
    EXPECT_EQ(transferred.tag, "1002");
    // Looks the column up as "name" although it is called "Name": letter case does not count in
    // Value, as with "qb inv #" below.
    EXPECT_EQ(transferred.text, transferred.Value("name"));
    // Money is stored in ten-thousandths, so 600000 reads as 60.
    EXPECT_EQ(transferred.Value("Balance Due"), "60");
    EXPECT_EQ(transferred.Value("QB Export Dt"), "2024-03-01 10:00:00");
    EXPECT_EQ(transferred.Value("qb inv #"), "INV-7");
    EXPECT_EQ(transferred.Value("PatientID"), "101");
    EXPECT_EQ(transferred.Value("Printed Dt"), std::nullopt);

    const auto payments = qvlink::LoadClaimList(database, ClaimListShape::AllTransactions,
                                                Filter(5, false, false, false, false, "All Claims"));
    ASSERT_EQ(payments.columns.size(), 22u);
    ASSERT_GE(payments.list.rows.size(), 3u);
    // Within a claim the rows are sorted by type, so "Claim Charges" comes first, "Contract Adj"
    // second and "Insurance Pmt" third. The charge is 1500000 ten-thousandths, shown as 150, and
    // has no payment ID because it does not come from a payment row.
    const auto& charge = payments.list.rows[0];
    EXPECT_EQ(charge.Value("Amount"), "150");
    EXPECT_EQ(charge.Value("PaymentTableID"), std::nullopt);
    EXPECT_EQ(charge.tag, "1001");
    const auto& payment = payments.list.rows[2];
    EXPECT_EQ(payment.Value("Trans Type"), "Insurance Pmt");
    // Payments count against the charge: the stored 1000000 comes out as -100.
    EXPECT_EQ(payment.Value("Amount"), "-100");
    EXPECT_EQ(payment.Value("PaymentTableID"), "501");
    EXPECT_EQ(payment.Value("BillingItemTableID"), "2001");
}

// The column decides the form. Money gets a thousands separator, parentheses for a negative amount
// and rounding to cents, where the half in 0.005 goes up to $0.01. Dates lose their time, names
// and IDs pass unchanged, and a null gives an empty text.
TEST(ClaimListText, ShowsMoneyAndDatesInTheListsForms) {
    struct Case {
        const char* column;
        std::optional<std::string> value;
        const char* shown;
    };
    const Case cases[] = {
        {"Balance Due", "1500", "$1,500.00"}, {"Amount", "-100", "($100.00)"},  {"Amount", "0.005", "$0.01"},
        {"QB Export Dt", "2024-03-01 10:00:00", "2024/03/01"}, {"Trans Date", "2024-01-05", "2024/01/05"},
        {"Name", "Adams, Ann", "Adams, Ann"}, {"ClaimID", "1001", "1001"}, {"Printed Dt", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qvlink::ListText(c.column, c.value), c.shown) << c.column;
    }
}

// One option switched off, as "0" or "False", is enough to turn the mode off, whichever of the two
// it is.
TEST_F(ClaimListLoad, SeparateTransactionsNeedBothPaymentOptions) {
    struct Case {
        const char* transfer;
        const char* separate;
        bool mode;
    };
    const Case cases[] = {{nullptr, nullptr, true}, {"1", "0", false}, {"0", "1", false},
                          {"True", "True", true}, {"False", "1", false}};
    for (const Case& c : cases) {
        // Both entries are written in each pass, with an empty text for nullptr, so no value from
        // the case before can carry over.
        gQBSettings().WriteEntry("TransferPaymentInformation", c.transfer ? c.transfer : "");
        gQBSettings().WriteEntry("PaymentsAsSeparateTrans", c.separate ? c.separate : "");
        EXPECT_EQ(qvlink::SeparateTransactionsMode(), c.mode) << (c.transfer ? c.transfer : "-");
    }
}

}  // namespace
