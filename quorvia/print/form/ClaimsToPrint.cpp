// Lists the claims the batch print offers, by patient group and the three filters, with their row texts.
#include "quorvia/print/form/ClaimsToPrint.h"

#include "platform/types/UserLocale.h"

// Builds the claim list a batch print is chosen from, with one query for the patient groups and
// one for the claims. The groups' ID and name pairs have the shape of the map that
// ReadClaimsToPrint needs to name the group in a row's last column. The claim query is put
// together from the filter, and each result row becomes ready list text, in which one flag picks
// the primary or the secondary payer's dates.
std::vector<std::pair<long, std::string>> ReadPatientGroups(qv::Database& db) {
    qv::Statement query =
        db.prepare("SELECT \"ContractID\", \"CompanyName\" FROM \"Contract Table\" ORDER BY \"CompanyName\"");
    std::vector<std::pair<long, std::string>> groups;
    while (query.step()) groups.emplace_back(static_cast<long>(query.getInt64(0)), query.getText(1));
    return groups;
}

std::vector<ClaimToPrintRow> ReadClaimsToPrint(qv::Database& db, const ClaimsToPrintFilter& filter,
                                               const std::map<long, std::string>& groupNames) {
    // WHERE 1 = 1 holds for every row, so each filter can add its part with a plain AND.
    std::string sql =
        "SELECT \"ClaimID\", \"FullName\", \"Date\", \"dtmBillDate\", \"dtmSecBillDate\", \"dtmPrinted\", "
        "\"dtmSecPrinted\", \"dtmExported\", \"dtmSecExported\", \"bBillSecondary\", \"Insurance\", \"PatientAccountNo\", "
        "\"Paid\", \"ContractID\" FROM \"Claim Archives w/Date\" WHERE 1 = 1";
    if (filter.group != -1) sql += " AND \"ContractID\" = ?1";
    const char* secondary = "COALESCE(\"bBillSecondary\", 0) <> 0";
    if (filter.notPrinted) {
        // Looks at the date of the payer now billed: a secondary claim with dtmPrinted set but
        // dtmSecPrinted null is still listed.
        sql += std::string(" AND ((\"dtmPrinted\" IS NULL AND NOT ") + secondary + ") OR (\"dtmSecPrinted\" IS NULL AND " +
               secondary + "))";
    }
    if (filter.notExported) {
        sql += std::string(" AND ((\"dtmExported\" IS NULL AND NOT ") + secondary + ") OR (\"dtmSecExported\" IS NULL AND " +
               secondary + "))";
    }
    if (filter.notPaid) sql += " AND \"Paid\" = 'Not Paid'";
    sql += " ORDER BY \"FullName\", \"Date\"";
    qv::Statement query = db.prepare(sql);
    // ?1 is in the text only for a chosen group, so the bind follows the same test.
    if (filter.group != -1) query.bind(1, filter.group);

    auto dateText = [&](int column) {
        const std::optional<qv::DateValue> date = query.getOptionalDate(column);
        if (!date) return std::string();
        return qv::locale::formatDateTime(*date);
    };
    std::vector<ClaimToPrintRow> rows;
    while (query.step()) {
        const bool billSecondary = query.getOptionalInt64(9).value_or(0) != 0;
        ClaimToPrintRow row;
        row.claimId = static_cast<long>(query.getInt64(0));
        const std::optional<std::int64_t> group = query.getOptionalInt64(13);
        // A claim without a group goes straight to end(), like one whose group isn't in the map,
        // and both show as "Unknown".
        const auto name = group ? groupNames.find(static_cast<long>(*group)) : groupNames.end();
        // The order must match the header's column list and kClaimsToPrintSortKinds, which goes by
        // position.
        row.columns = {query.getText(1),
                       dateText(2),
                       dateText(billSecondary ? 4 : 3),
                       dateText(billSecondary ? 6 : 5),
                       dateText(billSecondary ? 8 : 7),
                       billSecondary ? "Yes" : "No",
                       query.getText(10),
                       query.getText(11),
                       query.getText(12),
                       name == groupNames.end() ? std::string("Unknown") : name->second};
        rows.push_back(std::move(row));
    }
    return rows;
}
