/*
 * Runs ReadClaimsToPrint against six claims with different paid, printed, exported and secondary
 * billing states, and checks which of them a filter keeps and what their rows show. SetUp builds
 * the groups and claims, ids reduces a result to claim numbers, and names supplies the group names
 * that the reader puts into the rows.
 */
#include "ClaimFormFixture.h"

#include "quorvia/print/form/ClaimsToPrint.h"

namespace {

class ClaimsToPrintTest : public ClaimFormFixture {
protected:
    void SetUp() override {
        ClaimFormFixture::SetUp();
        // The group table is emptied first so that exactly two groups exist, which the row test
        // counts.
        db.execute("DELETE FROM \"Contract Table\"; INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") "
                   "VALUES (0, 'Main Office'), (3, 'Annex');"
                   "UPDATE \"Patient Table\" SET \"ContractID\" = 0;");
        addClaim(1, ", \"Paid\"", ", 'Not Paid'");
        addClaim(2, ", \"Paid\", \"dtmPrinted\"", ", 'Not Paid', '2007-01-02 10:00:00'");
        addClaim(3, ", \"Paid\", \"dtmExported\"", ", 'Not Paid', '2007-01-02'");
        addClaim(4, ", \"Paid\"", ", 'Paid'");
        // Secondary billed: its own dates count, the primary ones do not.
        addClaim(5, ", \"Paid\", \"bBillSecondary\", \"dtmPrinted\", \"dtmSecBillDate\"",
                 ", 'Not Paid', 1, '2007-01-02', '2007-03-04'");
        addClaim(6, ", \"Paid\", \"bBillSecondary\", \"dtmSecPrinted\"", ", 'Not Paid', 1, '2007-01-02'");
        // Claim 1 goes to group 9, which has no entry in the group table. The order matters: if
        // the update of all claims ran last, claim 1 would be back in group 0.
        db.execute("UPDATE \"Claim Form Table\" SET \"ContractID\" = 0; UPDATE \"Claim Form Table\" SET \"ContractID\" = 9 "
                   "WHERE \"ClaimID\" = 1");
    }
    // Sorting keeps the expected lists independent of the order in which the rows come back.
    std::vector<long> ids(const ClaimsToPrintFilter& filter) {
        std::vector<long> found;
        for (const ClaimToPrintRow& row : ReadClaimsToPrint(db, filter, names())) found.push_back(row.claimId);
        std::sort(found.begin(), found.end());
        return found;
    }
    std::map<long, std::string> names() {
        std::map<long, std::string> map;
        for (const auto& [id, name] : ReadPatientGroups(db)) map[id] = name;
        return map;
    }
};

struct FilterCase {
    const char* name;
    ClaimsToPrintFilter filter;
    std::vector<long> expected;
};

TEST_F(ClaimsToPrintTest, FiltersNarrowTheList) {
    // The flags after the group drop printed, exported and paid claims. With all three set, 2 and
    // 6 go as printed, 3 as exported and 4 as paid, which leaves 1 and 5. Group -1 means no limit
    // by group.
    const FilterCase cases[] = {
        {"the first opening: all three", {-1, true, true, true}, {1, 5}},
        {"nothing filtered, all groups", {-1, false, false, false}, {1, 2, 3, 4, 5, 6}},
        {"not printed only", {-1, true, false, false}, {1, 3, 4, 5}},
        {"not paid in group 0", {0, false, false, true}, {2, 3, 5, 6}},
        {"a group without claims", {3, false, false, false}, {}},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(ids(c.filter), c.expected) << c.name;
    }
}

TEST_F(ClaimsToPrintTest, RowsShowThePayerBilledAndTheGroupByName) {
    const std::vector<ClaimToPrintRow> rows = ReadClaimsToPrint(db, {-1, false, false, false}, names());
    std::map<long, std::vector<std::string>> byId;
    for (const ClaimToPrintRow& row : rows) byId[row.claimId] = row.columns;
    // Claim 5 has a printed date for the primary payer only, so its printed column is empty and
    // its bill date is the secondary one.
    EXPECT_EQ(byId[5][2], "3/4/2007");
    EXPECT_EQ(byId[5][3], "");
    EXPECT_EQ(byId[5][5], "Yes");
    EXPECT_EQ(byId[2][3], "1/2/2007 10:00:00 AM");
    EXPECT_EQ(byId[2][5], "No");
    EXPECT_EQ(byId[2][0].rfind("Doe", 0), 0u);
    EXPECT_EQ(byId[2][9], "Main Office");
    EXPECT_EQ(byId[1][9], "Unknown");   // a group above every known one
    const auto groups = ReadPatientGroups(db);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].second, "Annex");
}

}  // namespace
