// The claim list's columns, filters turned into bound conditions over the transfer views, and its
// rows loaded by the views' column names.
#include "qvlink/core/ClaimList.h"

#include "platform/db/Statement.h"
#include "platform/types/Currency.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "qvlink/core/TransferOptions.h"
#include "qvlink/core/modUtilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace qvlink {

namespace {

// LoadClaimList asks this to choose how a number is scaled, and ListText to choose the currency
// format. The comparison is exact, so a column renamed in the view must be renamed here too.
bool IsMoneyColumn(const std::string& column) {
    return column == "Balance Due" || column == "Amount";
}

bool IsDateColumn(const std::string& column) {
    static const std::array<const char*, 5> dates = {"1st Claim Date", "EDI Export Dt", "Printed Dt", "QB Export Dt",
                                                     "Trans Date"};
    for (const char* date : dates)
        if (column == date) return true;
    return false;
}

}  // namespace

// The order and the wording both matter: BuildListQuery takes the first entry to mean no status
// condition, and reads a leading "Not " as the negation of the status that follows it.
const std::vector<std::string>& ClaimStatusEntries() {
    static const std::vector<std::string> entries = {
        "All Claims", "Unbilled",   "Not Unbilled", "Submitted", "Not Submitted", "Resubmitted", "Not Resubmitted",
        "Accepted",   "Not Accepted", "Denied",     "Not Denied", "Other",        "Not Other"};
    return entries;
}

bool SeparateTransactionsMode() {
    return OptionFlag(modUtilities::GetProgramOption("TransferPaymentInformation")) &&
           OptionFlag(modUtilities::GetProgramOption("PaymentsAsSeparateTrans"));
}

const char* ListView(ClaimListShape shape) {
    return shape == ClaimListShape::AllTransactions ? "QB Transfer All Transactions" : "QB Transfer";
}

// The two views spell this column differently. LoadClaimList looks up each row's tag under this
// name, so it must match the spelling in the view that ListView returns.
const char* ClaimIdColumn(ClaimListShape shape) {
    return shape == ClaimListShape::AllTransactions ? "Claim ID" : "ClaimID";
}

ListQuery BuildListQuery(ClaimListShape shape, const ClaimListFilter& filter) {
    const auto& statuses = ClaimStatusEntries();
    bool knownStatus = false;
    for (const std::string& status : statuses) knownStatus = knownStatus || status == filter.claimStatus;
    // Refusing an unknown status here keeps a mistyped one from becoming a condition that silently
    // matches the wrong rows.
    if (!knownStatus) throw std::invalid_argument("Unknown claim status \"" + filter.claimStatus + "\"");

    ListQuery query;
    std::vector<std::string> conditions;
    // The number comes from the count of values so far, so a value must be added before its
    // condition is built. With a group and the paid filter set, the group is ?1 and "Paid" is ?2;
    // without a group, "Paid" is ?1.
    const auto parameter = [&query] { return "?" + std::to_string(query.values.size()); };
    if (filter.group != -1) {
        query.values.emplace_back(filter.group);
        conditions.push_back("\"ContractID\" = " + parameter());
    }
    if (filter.notTransferred) conditions.emplace_back("\"QB Export Dt\" IS NULL");
    if (filter.printed) conditions.emplace_back("\"Printed Dt\" IS NOT NULL");
    if (filter.exported) conditions.emplace_back("\"EDI Export Dt\" IS NOT NULL");
    if (filter.paid) {
        query.values.emplace_back(std::string("Paid"));
        conditions.push_back("\"Paid\" = " + parameter());
    }
    if (filter.claimStatus != statuses.front()) {
        // "Not Submitted" asks for every status but Submitted.
        const bool negated = filter.claimStatus.rfind("Not ", 0) == 0;
        // For "Not Denied" the first four characters are dropped and the condition becomes <> with
        // "Denied" bound. A row whose status is null meets neither = nor <>, so any choice but the
        // first leaves it out.
        query.values.emplace_back(negated ? filter.claimStatus.substr(4) : filter.claimStatus);
        conditions.push_back(std::string("\"Claim Status\" ") + (negated ? "<> " : "= ") + parameter());
    }
    query.sql = "SELECT * FROM " + qv::quoteIdentifier(ListView(shape));
    for (std::size_t i = 0; i < conditions.size(); ++i) query.sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    query.sql += shape == ClaimListShape::AllTransactions ? " ORDER BY \"Name\", \"Claim ID\", \"Trans Type\""
                                                          : " ORDER BY \"Name\", \"ClaimID\"";
    return query;
}

LoadedClaimList LoadClaimList(qv::Database& database, ClaimListShape shape, const ClaimListFilter& filter) {
    const ListQuery query = BuildListQuery(shape, filter);
    qv::Statement statement = database.prepare(query.sql);
    // Parameters count from 1 and the vector from 0, hence the i + 1; the visit picks the bind for
    // a number or a text.
    for (std::size_t i = 0; i < query.values.size(); ++i)
        std::visit([&](const auto& value) { statement.bind(static_cast<int>(i + 1), value); }, query.values[i]);

    LoadedClaimList loaded;
    loaded.list.shape = shape;
    const int count = statement.columnCount();
    std::vector<bool> money(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        loaded.columns.push_back(statement.columnName(c));
        money[static_cast<std::size_t>(c)] = IsMoneyColumn(loaded.columns.back());
    }
    const std::string claimColumn = ClaimIdColumn(shape);
    // Values go into each row's map in the map's own order, each at its end: no look-ups.
    std::vector<std::size_t> order(static_cast<std::size_t>(count));
    for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
    // The sort is stable, so columns whose names differ only in case keep the view's order among
    // themselves.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return qv::textscan::lessIgnoringCase(loaded.columns[a], loaded.columns[b]);
    });
    std::vector<qv::CellValue> cells(static_cast<std::size_t>(count));
    while (statement.step()) {
        statement.readCells(0, cells);
        ClaimListRow row;
        row.position = static_cast<int>(loaded.list.rows.size()) + 1;
        for (const std::size_t c : order) {
            const qv::CellValue& cell = cells[c];
            std::string text;
            switch (cell.kind) {
            // This continue belongs to the column loop, not the switch: the column is skipped and
            // the row's map gets no entry for it.
            case qv::CellValue::Kind::Null: continue;
            case qv::CellValue::Kind::Integer:
                // A whole number in a money column is already in Currency's raw units and is only
                // formatted; in another column it is printed as plain digits.
                text = money[c] ? qv::Currency::fromRaw(cell.integer).toShortText() : std::to_string(cell.integer);
                break;
            case qv::CellValue::Kind::Real:
                // A real in a money column also counts raw units and is rounded to a whole one.
                // Other reals are first multiplied by Scale, so they get the same short decimal
                // text, and digits finer than Scale are rounded away.
                text = money[c] ? qv::Currency::fromRaw(std::llround(cell.real)).toShortText()
                                : qv::Currency::fromRaw(std::llround(cell.real * qv::Currency::Scale)).toShortText();
                break;
            case qv::CellValue::Kind::Text:
            case qv::CellValue::Kind::Binary: text.assign(cell.text); break;
            }
            // The views give empty texts on claim rows where payment rows hold ids: both mean none.
            if (text.empty()) continue;
            // Index 0 is the view's first column, wherever the sorted order visits it. The copy
            // must come before the next line, which moves the text away.
            if (c == 0) row.text = text;
            row.values.emplace_hint(row.values.end(), loaded.columns[c], std::move(text));
        }
        // A row without a claim id keeps its initial tag and is still listed.
        if (auto claim = row.Value(claimColumn)) row.tag = std::move(*claim);
        loaded.list.rows.push_back(std::move(row));
    }
    return loaded;
}

std::string ListText(const std::string& column, const std::optional<std::string>& value) {
    if (!value) return {};
    if (IsMoneyColumn(column)) {
        // Text that cannot be formatted as currency is shown unchanged, so the user still sees the
        // stored value.
        if (auto text = qv::locale::formatCurrencyNumber(*value)) return *text;
        return *value;
    }
    // Only the length and the two dashes are tested. "YYYY-MM-DD HH:MM:SS" loses its time and
    // becomes "YYYY/MM/DD"; text of another shape falls through and is shown as stored.
    if (IsDateColumn(column) && value->size() >= 10 && (*value)[4] == '-' && (*value)[7] == '-') {
        std::string date = value->substr(0, 10);
        date[4] = '/';
        date[7] = '/';
        return date;
    }
    return *value;
}

}  // namespace qvlink
