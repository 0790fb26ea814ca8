// The claims the batch print offers: those of one patient group, or of all, narrowed to claims
// not printed, not exported or not paid, each with the texts of its list row. Read from the
// saved query [Claim Archives w/Date] with bound values; the groups from [Contract Table].
#pragma once

#include "platform/db/Database.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct ClaimToPrintRow {
    long claimId = 0;
    // Name, Date, Bill Date, Printed, Exported, Secondary, Insurance, Acct Number, Paid Status, Group.
    std::vector<std::string> columns;
};

struct ClaimsToPrintFilter {
    long group = -1;   // -1: every group
    bool notPrinted = true;
    bool notExported = true;
    bool notPaid = true;
};

// The sort kinds of the ten columns (CListSorter's: 2 text, 3 date).
inline constexpr int kClaimsToPrintSortKinds[10] = {2, 3, 3, 3, 3, 2, 2, 2, 2, 2};

// The groups by name (ContractID, CompanyName). DbError to the caller.
std::vector<std::pair<long, std::string>> ReadPatientGroups(qv::Database& db);

// The rows by [FullName], [Date]; the group column names the claim's group, "Unknown" for a
// group that is not (or no longer) in the list. DbError to the caller.
std::vector<ClaimToPrintRow> ReadClaimsToPrint(qv::Database& db, const ClaimsToPrintFilter& filter,
                                               const std::map<long, std::string>& groupNames);
