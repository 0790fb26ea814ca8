// The claim list of the transfer window without the window: the filters, the statement over one
// of the billing database's two transfer views with the filters as bound conditions, and the
// rows with their values by the view's column names. The window shows them; the transfer run,
// the hand marks and the list benchmark read them.
#pragma once

#include "platform/db/Database.h"
#include "qvlink/core/TransferView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qvlink {

// The claim status choices of the window, index 0 first.
const std::vector<std::string>& ClaimStatusEntries();

// What the window's filter controls narrow the list to.
struct ClaimListFilter {
    std::int64_t group = -1;          // a patient group's ContractID; -1 for every group
    bool notTransferred = true;       // only rows not yet transferred
    bool printed = false;             // only claims printed
    bool exported = false;            // only claims exported electronically
    bool paid = false;                // only paid claims
    std::string claimStatus = "All Claims";   // one of ClaimStatusEntries
};

// The separate-transactions mode: payments go over as received payments of their own, and the
// list shows the claim charges and each payment as rows. Read from the options at every call.
bool SeparateTransactionsMode();
inline ClaimListShape CurrentListShape() {
    return SeparateTransactionsMode() ? ClaimListShape::AllTransactions : ClaimListShape::Claims;
}

// The view a shape lists, and the column holding a row's claim id.
const char* ListView(ClaimListShape shape);
const char* ClaimIdColumn(ClaimListShape shape);

// The list's statement: every value of the filter is a bound parameter, in this order.
struct ListQuery {
    std::string sql;
    std::vector<std::variant<std::int64_t, std::string>> values;
};
// std::invalid_argument for a claim status that is not one of the entries.
ListQuery BuildListQuery(ClaimListShape shape, const ClaimListFilter& filter);

struct LoadedClaimList {
    ClaimList list;                    // rows unchecked, positions from 1 in the statement's order
    std::vector<std::string> columns;  // the view's column names in its order
};

// Runs the list's statement. A row's values are the database's own texts: whole numbers as
// digits, money as its plain decimal text ("-12.5"), dates "YYYY-MM-DD[ HH:MM:SS]"; a null is
// left out. DbError when the database fails.
LoadedClaimList LoadClaimList(qv::Database& database, ClaimListShape shape, const ClaimListFilter& filter);

// How the list shows a value of that column: money in the currency format, dates "yyyy/mm/dd",
// other values as they are, a missing value empty.
std::string ListText(const std::string& column, const std::optional<std::string>& value);

}  // namespace qvlink
