// Reads the staged service-line payments and adjustments a posting pass works through, in the
// staging's key order, with the row class each adjustment posts as.
#include "ediscope/posting/StagedRows.h"

#include "ediscope/posting/PostingOptions.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <span>
#include <unordered_map>
#include <utility>

namespace modApplyPayments::posting {

namespace {

// The payment row posting turns an adjustment into, after the reason list has made its codes
// contractual and every other contractual adjustment payer-initiated; none where it posts no row.
const char* rowClassOf(const Options& options, std::string group, const std::optional<std::string>& reason) {
    if (!options.reasonCodes.empty()) {
        if (group == "CO") group = "PI";
        if (options.inReasonList(reason)) group = "CO";
    }
    if ((group != "CO" && group != "OA" && group != "PI") || options.skips(group)) return nullptr;
    return group == "CO" ? ContractAdj : OtherAdj;
}

std::string capitalized(std::string text) {
    if (!text.empty()) text.front() = qv::textscan::asciiUpper(text.front());
    return text;
}

// A staged service line as the fit check reads it, then (joined) each of its adjustments. A
// staging the main program has not yet brought to this release's schema has no columns for the
// procedure billed (SVC06) or the dates a line states itself: nulls stand in for them.
std::string serviceLineColumns(qv::Database& db) {
    const bool billed = modWriteToDB::IsExistingField(db, "Service Line Payment Table", "BilledProcedureCode") &&
                        modWriteToDB::IsExistingField(db, "Service Line Payment Table", "BilledMods");
    const bool ownDates = modWriteToDB::IsExistingField(db, "Service Line Payment Table", "OwnServiceDates");
    return std::string(
               R"(SELECT p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID", p."CompositeProcedureCode", )"
               R"(p."ServicePeriodStart", p."LineItemChargeAmount", p."LineItemProviderPaymentAmount", p."Mods", )"
               R"(p."OriginalCompositeProcedureCode", )") +
           (billed ? R"(p."BilledProcedureCode", p."BilledMods")" : "NULL, NULL") + R"(, p."ServicePeriodEnd", )" +
           (ownDates ? R"(p."OwnServiceDates")" : "NULL");
}
constexpr int ServiceLineColumnCount = 13;
constexpr const char* JoinedAdjustments =
    R"(, a."ServiceLineAdjustmentID", a."AdjustmentGroupCode", a."AdjustmentReasonCode", a."AdjustmentAmount" )"
    R"(FROM "Service Line Payment Table" p )"
    R"(LEFT JOIN "Service Line Adjustment Table" a ON a."ServicePaymentLinkFID" = p."ServicePaymentLinkID" WHERE )";
constexpr const char* JoinedOrder = R"( ORDER BY p."ServiceLinePaymentID", a."ServiceLineAdjustmentID")";
constexpr const char* AdjustmentColumns =
    R"(SELECT a."ServicePaymentLinkFID", a."AdjustmentGroupCode", a."AdjustmentReasonCode", a."AdjustmentAmount" )"
    R"(FROM "Service Line Adjustment Table" a )";

// The staged rows of the claim payments that name a claim: these conditions, a link stored as an
// integer, and as often as the remittance says.
constexpr const char* PaymentRows =
    R"(FROM "Service Line Payment Table" p WHERE typeof(p."ClaimPaymentLinkFID") = 'integer' )"
    R"(AND p."CompositeProcedureCode" IS NOT NULL AND p."ServicePeriodStart" IS NOT NULL)";

// The staged adjustments a pass works (a), those of the matched payments (p) of claim payments
// that can name a claim.
constexpr const char* AdjustmentWorked = R"(a."AdjustmentAmount" <> 0)";
constexpr const char* PaymentMatched = R"(p."BillingItemTableFID" IS NOT NULL AND typeof(p."ClaimPaymentLinkFID") = 'integer')";

// What an adjustment takes of its payment.
struct PaymentOfAdjustment {
    std::int64_t serviceLink, id, claimLink, lineId;
};

// An integer link, none for null; false where the link is stored as something else, which only
// the engine compares as its join would.
bool readLink(const qv::Statement& row, int column, std::optional<std::int64_t>& link) {
    qv::CellValue cell;
    row.readCells(column, std::span(&cell, 1));
    if (cell.kind == qv::CellValue::Kind::Null) {
        link.reset();
        return true;
    }
    if (cell.kind != qv::CellValue::Kind::Integer) return false;
    link = cell.integer;
    return true;
}

// Each adjustment with each matched payment of its link (`take` is handed the adjustment's row:
// its key, then group, reason and amount from column 2), joined in memory: two readings of the
// tables cost less than a search of the adjustments for each payment. False where a link is
// stored as other than an integer: what was taken is to be dropped.
template <typename Take>
bool joinInMemory(qv::Database& db, Take&& take) {
    std::vector<PaymentOfAdjustment> payments;
    qv::Statement count = db.prepare(R"(SELECT count(*) FROM "Service Line Payment Table")");
    payments.reserve(count.step() ? static_cast<std::size_t>(count.getInt64(0)) : 0);
    qv::Statement matched = db.prepare(
        std::string(R"(SELECT p."ServicePaymentLinkID", p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID" )"
                    R"(FROM "Service Line Payment Table" p WHERE )") +
        PaymentMatched);
    std::optional<std::int64_t> link;
    while (matched.step()) {
        if (!readLink(matched, 0, link)) return false;
        if (link) payments.push_back({*link, matched.getInt64(1), matched.getInt64(2), matched.getInt64(3)});
    }
    // The payments of one link in key order, as the join gives them.
    std::sort(payments.begin(), payments.end(), [](const PaymentOfAdjustment& a, const PaymentOfAdjustment& b) {
        return a.serviceLink != b.serviceLink ? a.serviceLink < b.serviceLink : a.id < b.id;
    });
    qv::Statement adjustments = db.prepare(
        std::string(R"(SELECT a."ServiceLineAdjustmentID", a."ServicePaymentLinkFID", a."AdjustmentGroupCode", )"
                    R"(a."AdjustmentReasonCode", a."AdjustmentAmount" FROM "Service Line Adjustment Table" a WHERE )") +
        AdjustmentWorked);
    while (adjustments.step()) {
        if (!readLink(adjustments, 1, link)) return false;
        if (!link) continue;
        const auto [first, last] = std::equal_range(
            payments.begin(), payments.end(), PaymentOfAdjustment{*link, 0, 0, 0},
            [](const PaymentOfAdjustment& a, const PaymentOfAdjustment& b) { return a.serviceLink < b.serviceLink; });
        for (auto payment = first; payment != last; ++payment) take(adjustments.getInt64(0), *payment, adjustments);
    }
    return true;
}

// The place of the first element whose key is not below `key` in `sorted`, in key order: the
// few places from `last` on are looked at before a search of them all, for readers that ask
// mostly in that order.
template <typename T, typename KeyOf>
std::size_t placeFrom(const std::vector<T>& sorted, std::size_t last, std::int64_t key, KeyOf keyOf) {
    constexpr std::size_t StepsBeforeSearch = 8;
    std::size_t at = last;
    for (std::size_t steps = 0; at < sorted.size() && keyOf(sorted[at]) < key && steps < StepsBeforeSearch; ++steps) ++at;
    if (at >= sorted.size() || keyOf(sorted[at]) < key || (at > 0 && keyOf(sorted[at - 1]) >= key)) {
        at = static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), key, [&](const T& element, std::int64_t k) { return keyOf(element) < k; }) -
            sorted.begin());
    }
    return at;
}

}  // namespace

void StagedLineMatches::add(const std::vector<StagedLineMatch>& byReference, const std::vector<StagedLineMatch>& byPasses) {
    matches_.reserve(matches_.size() + byReference.size() + byPasses.size());
    std::merge(byReference.begin(), byReference.end(), byPasses.begin(), byPasses.end(), std::back_inserter(matches_),
               [](const StagedLineMatch& a, const StagedLineMatch& b) { return a.stagedLine < b.stagedLine; });
    written_.resize(matches_.size(), false);
    byReference_.resize(matches_.size(), false);
    for (const StagedLineMatch& match : byReference) byReference_[place(match.stagedLine)] = true;
}

bool StagedLineMatches::matchedByReference(std::int64_t stagedLine) const {
    const std::size_t at = place(stagedLine);
    if (at < matches_.size()) return byReference_[at];
    return std::binary_search(heldByReference_.begin(), heldByReference_.end(), StagedLineMatch{stagedLine, 0},
                              [](const StagedLineMatch& a, const StagedLineMatch& b) { return a.stagedLine < b.stagedLine; });
}

const std::vector<std::int64_t>& StagedLineMatches::takenBy(std::int64_t stagedLine) const {
    static const std::vector<std::int64_t> none;
    const auto found = takenByReferences_.find(stagedLine);
    return found == takenByReferences_.end() ? none : found->second;
}

const ReferencedCode* StagedLineMatches::referencedOf(std::int64_t stagedLine) const {
    lastReferenced_ = placeFrom(referenced_, lastReferenced_, stagedLine, [](const ReferencedCode& code) { return code.stagedLine; });
    if (lastReferenced_ == referenced_.size() || referenced_[lastReferenced_].stagedLine != stagedLine) return nullptr;
    return &referenced_[lastReferenced_];
}

std::size_t StagedLineMatches::place(std::int64_t stagedLine) const {
    last_ = placeFrom(matches_, last_, stagedLine, [](const StagedLineMatch& match) { return match.stagedLine; });
    return last_ < matches_.size() && matches_[last_].stagedLine == stagedLine ? last_ : matches_.size();
}

std::optional<std::int64_t> StagedLineMatches::lineOf(std::int64_t stagedLine, const std::optional<std::int64_t>& held) const {
    if (held) return held;
    const std::size_t at = place(stagedLine);
    return at < matches_.size() ? std::optional<std::int64_t>(matches_[at].line) : std::nullopt;
}

const std::vector<std::string>& StagedLineMatches::guessOf(std::int64_t stagedLine) const {
    static const std::vector<std::string> none;
    const auto found = guesses_.find(stagedLine);
    return found == guesses_.end() ? none : found->second;
}

void StagedLineMatches::written(std::int64_t stagedLine) {
    const std::size_t at = place(stagedLine);
    if (at < matches_.size()) written_[at] = true;
}

std::vector<KeyRange> denseRanges(std::size_t count, const std::function<std::int64_t(std::size_t)>& key) {
    std::vector<KeyRange> ranges;
    std::uint64_t inRange = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t id = key(i);
        // Ascending: the difference is exact as unsigned for any two keys.
        if (!ranges.empty() && static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(ranges.back().first) < 2 * (inRange + 1)) {
            ranges.back().last = id;
            ++inRange;
        } else {
            ranges.push_back({id, id});
            inRange = 1;
        }
    }
    return ranges;
}

namespace {

// Entries in ascending order of their `id`, each row's values found by its key as an update passes
// the rows in that order.
template <class Entry, class ValueOf>
class KeptByKey final : public qv::KeyedIntegers {
public:
    KeptByKey(const std::vector<Entry>& entries, ValueOf valueOf) : entries_(entries), valueOf_(valueOf) {}
    bool find(std::int64_t key) override {
        at_ = placeFrom(entries_, at_, key, [](const Entry& entry) { return entry.id; });
        return at_ < entries_.size() && entries_[at_].id == key;
    }
    std::optional<std::int64_t> value(int column) const override { return valueOf_(entries_[at_], column); }

private:
    const std::vector<Entry>& entries_;
    ValueOf valueOf_;
    std::size_t at_ = 0;
};

// Runs `update`, whose condition holds a key column between ?1 and ?2, once over each dense range
// of the entries' keys (ascending, each once), its qv_keyed values those valueOf gives an entry.
// Each row is written where it lies, in one pass: joined to rows of values, the engine read and
// wrote every row twice.
template <class Entry, class ValueOf>
void updateByKeys(qv::Database& db, const std::string& update, const std::vector<Entry>& entries, ValueOf valueOf) {
    if (entries.empty()) return;
    qv::Statement statement = db.prepare(update);
    KeptByKey<Entry, ValueOf> values(entries, valueOf);
    for (const KeyRange& range : denseRanges(entries.size(), [&](std::size_t i) { return entries[i].id; })) {
        statement.bind(1, range.first).bind(2, range.last);
        statement.execKeyed(values);
    }
}

// Sorts entries by their `id`, keeping of each key the last one given, as writing them in turn
// would leave its row.
template <class Entry>
void keepLastOfEachKey(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i + 1 == entries.size() || entries[i + 1].id != entries[i].id) entries[kept++] = entries[i];
    entries.resize(kept);
}

}  // namespace

void writeStagedLines(qv::Database& db, const char* table, const char* keyColumn, std::size_t rows,
                      const std::function<std::pair<std::int64_t, std::int64_t>(std::size_t row)>& keyAndLine) {
    struct Entry {
        std::int64_t id, line;
    };
    std::vector<Entry> entries;
    entries.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const auto [key, line] = keyAndLine(row);
        entries.push_back({key, line});
    }
    keepLastOfEachKey(entries);
    const std::string key = qv::quoteIdentifier(keyColumn), line = qv::keyedValue(1, key);
    updateByKeys(db,
                 "UPDATE " + qv::quoteIdentifier(table) + R"( SET "BillingItemTableFID" = )" + line + " WHERE " + key +
                     " BETWEEN ?1 AND ?2 AND " + qv::keyedValue(0, key) + R"( AND "BillingItemTableFID" IS NOT )" + line,
                 entries, [](const Entry& entry, int) { return std::optional<std::int64_t>(entry.line); });
}

void StagedLineMatches::writeRest(qv::Database& db) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < matches_.size(); ++at)
        if (!written_[at]) matches_[kept++] = matches_[at];
    matches_.resize(kept);
    writeStagedLines(db, "Service Line Payment Table", "ServiceLinePaymentID", matches_.size(),
                     [&](std::size_t row) { return std::make_pair(matches_[row].stagedLine, matches_[row].line); });
    matches_.clear();
    matches_.shrink_to_fit();
    written_.clear();
    written_.shrink_to_fit();
    byReference_.clear();
    byReference_.shrink_to_fit();
    last_ = 0;
    referenced_.clear();
    referenced_.shrink_to_fit();
    codes_.clear();
    codes_.shrink_to_fit();
    lastReferenced_ = 0;
}

MatchedServiceLines::MatchedServiceLines(qv::Database& db, const Options& options, const StagedLineMatches& matches)
    : options_(options), matches_(matches), columns_(serviceLineColumns(db)),
      ofLink_(db.prepare(columns_ + JoinedAdjustments + R"(p."ClaimPaymentLinkFID" = ?1)" + JoinedOrder)),
      unlinked_(db.prepare(columns_ + JoinedAdjustments +
                           R"((p."ClaimPaymentLinkFID" IS NULL OR p."ClaimPaymentLinkFID" = -1))" + JoinedOrder)),
      lines_(db.prepare(columns_ + R"(, p."ServicePaymentLinkID" FROM "Service Line Payment Table" p )"
                        R"(WHERE p."ClaimPaymentLinkFID" IS NOT NULL ORDER BY p."ClaimPaymentLinkFID", p."ServiceLinePaymentID")"),
             1),
      adjustments_(db.prepare(std::string(AdjustmentColumns) + R"(ORDER BY a."ServicePaymentLinkFID", a."ServiceLineAdjustmentID")"),
                   0),
      adjustmentsOfLink_(db.prepare(std::string(AdjustmentColumns) +
                                    R"(WHERE a."ServicePaymentLinkFID" = ?1 ORDER BY a."ServiceLineAdjustmentID")")) {}

std::vector<StagedServiceLine> MatchedServiceLines::of(std::int64_t claimLink) {
    if (claimLink == -1) return joined(unlinked_);
    if (lastLink_ && claimLink <= *lastLink_) return joinedOf(claimLink);
    lastLink_ = claimLink;
    std::vector<StagedServiceLine> lines;
    lines.reserve(4);   // most claims have a few lines: no regrowth moves them
    bool byJoin = false;   // a line's service link is stored as other than an integer
    lines_.take(claimLink, [&](const qv::Statement& row) {
        StagedServiceLine& line = lines.emplace_back(lineOf(row));
        qv::CellValue serviceLink;
        row.readCells(ServiceLineColumnCount, std::span(&serviceLink, 1));
        if (serviceLink.kind == qv::CellValue::Kind::Integer) line.adjustments = adjustmentsOf(serviceLink.integer);
        else if (serviceLink.kind != qv::CellValue::Kind::Null) byJoin = true;
    });
    // Only the engine compares links stored otherwise as its join does. Two returns, not a
    // conditional: one of `lines` and a call's value would copy every line.
    if (byJoin) return joinedOf(claimLink);
    return lines;
}

std::vector<StagedServiceLine> MatchedServiceLines::joinedOf(std::int64_t claimLink) {
    ofLink_.reset();
    ofLink_.bind(1, claimLink);
    return joined(ofLink_);
}

std::vector<StagedLineAdjustment> MatchedServiceLines::adjustmentsOf(std::int64_t serviceLink) {
    std::vector<StagedLineAdjustment> adjustments;
    // A link the cursor has passed (links staged out of order, or a link two lines share) is searched for.
    if (lastServiceLink_ && serviceLink <= *lastServiceLink_) {
        adjustmentsOfLink_.reset();
        adjustmentsOfLink_.bind(1, serviceLink);
        while (adjustmentsOfLink_.step()) adjustments.push_back(adjustmentOf(adjustmentsOfLink_, 1));
        return adjustments;
    }
    lastServiceLink_ = serviceLink;
    adjustments_.take(serviceLink, [&](const qv::Statement& row) { adjustments.push_back(adjustmentOf(row, 1)); });
    return adjustments;
}

StagedServiceLine MatchedServiceLines::lineOf(const qv::Statement& row) const {
    StagedServiceLine line;
    line.id = row.getInt64(0);
    line.claimLink = row.getOptionalInt64(1).value_or(-1);
    line.lineId = matches_.lineOf(line.id, row.getOptionalInt64(2));
    line.guessedLines = matches_.guessOf(line.id);
    line.byReference = line.lineId && matches_.matchedByReference(line.id);
    if (line.byReference) {
        if (const ReferencedCode* referenced = matches_.referencedOf(line.id)) {
            line.referencedCode = &matches_.codeOf(*referenced);
            line.referencedDates = referenced->dates;
        }
    }
    if (!line.lineId) line.linesTakenBy = matches_.takenBy(line.id);
    line.procedure = row.getText(3);
    line.serviceDate = row.getOptionalDate(4);
    line.charge = row.getOptionalCurrency(5);
    line.paid = row.getOptionalCurrency(6);
    // Only a reference is weighed against the dates the line states.
    if (line.byReference) {
        line.serviceEnd = row.getOptionalDate(11);
        line.ownDates = static_cast<std::int32_t>(row.getOptionalInt64(12).value_or(0));
    }
    // The four codes in one read: most are short or empty, and four reads by column cost more
    // than the line's other columns together.
    qv::CellValue codes[4];
    row.readCells(7, codes);
    std::string* const texts[] = {&line.modifiers, &line.originalModifiers, &line.billedProcedure, &line.billedModifiers};
    for (int i = 0; i < 4; ++i) {
        if (codes[i].kind == qv::CellValue::Kind::Text) texts[i]->assign(codes[i].text);
        else if (codes[i].kind != qv::CellValue::Kind::Null) *texts[i] = row.getText(7 + i);   // as getText takes it
    }
    return line;
}

StagedLineAdjustment MatchedServiceLines::adjustmentOf(const qv::Statement& row, int first) const {
    StagedLineAdjustment adjustment;
    adjustment.group = qv::textscan::asciiUppered(row.getText(first));
    adjustment.reason = row.getOptionalText(first + 1);
    adjustment.amount = orZero(row.getOptionalCurrency(first + 2));
    adjustment.rowClass = rowClassOf(options_, adjustment.group, adjustment.reason);
    return adjustment;
}

std::vector<StagedServiceLine> MatchedServiceLines::joined(qv::Statement& select) const {
    select.reset();
    std::vector<StagedServiceLine> lines;
    while (select.step()) {
        if (lines.empty() || lines.back().id != select.getInt64(0)) lines.push_back(lineOf(select));
        if (!select.isNull(ServiceLineColumnCount))   // null: no adjustment
            lines.back().adjustments.push_back(adjustmentOf(select, ServiceLineColumnCount + 1));
    }
    return lines;
}

void forEachStagedLineMatch(qv::Database& db, const StagedLineMatches& matches,
                            const std::function<void(std::int64_t claimLink, std::optional<std::int64_t> lineId)>& visit) {
    qv::Statement select = db.prepare(R"(SELECT "ClaimPaymentLinkFID", "BillingItemTableFID", "ServiceLinePaymentID" )"
                                      R"(FROM "Service Line Payment Table" ORDER BY "ServiceLinePaymentID")");
    while (select.step())
        visit(select.getOptionalInt64(0).value_or(-1), matches.lineOf(select.getInt64(2), select.getOptionalInt64(1)));
}

std::vector<StagedPayment> readStagedPayments(qv::Database& db, const Remittance& remittance, const StagedLineMatches& matches) {
    SetStatus("Counting Records");
    qv::Statement select = db.prepare(
        std::string(R"(SELECT p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID", )"
                    R"(p."LineItemProviderPaymentAmount", p."AllowedActual", p."ServicePaymentLinkID" )") +
        PaymentRows + R"( ORDER BY p."ServiceLinePaymentID")");
    std::vector<StagedPayment> payments;
    while (select.step()) {
        const std::int64_t claimLink = select.getInt64(1);
        const int times = remittance.timesWorked(claimLink);
        if (times == 0) continue;
        const StagedPayment staged{select.getInt64(0), claimLink, matches.lineOf(select.getInt64(0), select.getOptionalInt64(2)),
                                   orZero(select.getOptionalCurrency(3)), orZero(select.getOptionalCurrency(4)),
                                   select.getInt64(5)};
        payments.insert(payments.end(), static_cast<std::size_t>(times), staged);
    }
    return payments;
}

StagedAdjustments::StagedAdjustments(qv::Database& db, AdjustmentOrder order, const Remittance& remittance) {
    // Group codes that differ only in case sort as one, as the column compares them; null first.
    std::map<std::string, std::uint32_t, qv::textscan::LessIgnoringCase> groupOf;
    std::unordered_map<std::string, std::uint32_t> reasonOf;
    const auto keep = [](auto& of, std::string text, auto add) {
        const auto found = of.find(text);
        if (found != of.end()) return found->second;
        const auto index = static_cast<std::uint32_t>(of.size() + 1);
        add(text);
        of.emplace(std::move(text), index);
        return index;
    };
    // Room for every staged adjustment at once (the engine counts a whole table cheaply): grown as
    // they come, the rows would be held twice while they move.
    qv::Statement all = db.prepare(R"(SELECT COUNT(*) FROM "Service Line Adjustment Table")");
    rows_.reserve(all.step() ? static_cast<std::size_t>(all.getInt64(0)) : 0);
    // The adjustment's key, then its group, reason and amount from column `group`.
    const auto take = [&](std::int64_t id, const PaymentOfAdjustment& payment, const qv::Statement& row, int group) {
        const int times = remittance.timesWorked(payment.claimLink);
        if (times == 0) return;
        const std::uint32_t groupIndex =
            row.isNull(group) ? 0 : keep(groupOf, row.getText(group), [](const std::string&) {});
        const std::uint32_t reason = row.isNull(group + 1) ? 0
                                     : keep(reasonOf, row.getText(group + 1),
                                            [&](const std::string& text) { reasons_.push_back(text); });
        const Row kept{id, payment.id, payment.claimLink, payment.lineId, orZero(row.getOptionalCurrency(group + 2)).raw(),
                       payment.serviceLink, groupIndex, reason};
        rows_.insert(rows_.end(), static_cast<std::size_t>(times), kept);
    };
    reasons_.emplace_back();   // null
    if (!joinInMemory(db, [&](std::int64_t id, const PaymentOfAdjustment& payment, const qv::Statement& row) {
            take(id, payment, row, 2);
        })) {
        rows_.clear();
        groupOf.clear();
        reasonOf.clear();
        reasons_.resize(1);
        // The payments lead the join (CROSS JOIN keeps the engine to that order): one search of
        // the adjustments for each payment, in the order both were staged.
        qv::Statement joined = db.prepare(
            std::string(R"(SELECT a."ServiceLineAdjustmentID", p."ServicePaymentLinkID", p."ServiceLinePaymentID", )"
                        R"(p."ClaimPaymentLinkFID", p."BillingItemTableFID", a."AdjustmentGroupCode", )"
                        R"(a."AdjustmentReasonCode", a."AdjustmentAmount" )"
                        R"(FROM "Service Line Payment Table" p CROSS JOIN "Service Line Adjustment Table" a )"
                        R"(ON p."ServicePaymentLinkID" = a."ServicePaymentLinkFID" WHERE )") +
            PaymentMatched + " AND " + AdjustmentWorked);
        while (joined.step()) {
            const PaymentOfAdjustment payment{joined.getInt64(1), joined.getInt64(2), joined.getInt64(3), joined.getInt64(4)};
            take(joined.getInt64(0), payment, joined, 5);
        }
    }
    // Each group's index becomes its place in the order of the codes.
    std::vector<std::uint32_t> rank(groupOf.size() + 1, 0);   // by the index given as read; null first
    groups_.push_back(std::string());
    for (const auto& [text, index] : groupOf) {
        rank[index] = static_cast<std::uint32_t>(groups_.size());
        groups_.push_back(qv::textscan::asciiUppered(text));
    }
    for (Row& row : rows_) row.group = rank[row.group];
    const bool byGroup = order == AdjustmentOrder::LineAndGroup;
    // An adjustment its link gives two payments, in the order of the payments.
    std::sort(rows_.begin(), rows_.end(), [byGroup](const Row& a, const Row& b) {
        if (a.lineId != b.lineId) return a.lineId < b.lineId;
        if (byGroup && a.group != b.group) return a.group < b.group;
        if (a.id != b.id) return a.id < b.id;
        return a.paymentId < b.paymentId;
    });
}

void StagedAdjustments::forEach(const std::function<void(const StagedAdjustment&)>& visit) const {
    StagedAdjustment staged;
    for (const Row& row : rows_) {
        staged.id = row.id;
        staged.paymentId = row.paymentId;
        staged.claimLink = row.claimLink;
        staged.lineId = row.lineId;
        staged.group = groups_[row.group];
        staged.reason = reasons_[row.reason];
        staged.amount = qv::Currency::fromRaw(row.amount);
        staged.serviceLink = row.serviceLink;
        visit(staged);
    }
}

void StagedReferences::read() {
    read_ = true;
    qv::Statement select = db_.prepare(
        R"(SELECT "ServicePaymentLinkFID", "RefIDNumber" FROM "Service Line Reference Table" )"
        R"(WHERE typeof("ServicePaymentLinkFID") = 'integer' AND "RefIDQualifier" = '6R' )"
        R"(ORDER BY "ServicePaymentLinkFID", "ServiceLineReferenceID")");
    while (select.step()) {
        const std::int64_t link = select.getInt64(0);
        if (!references_.empty() && references_.back().link == link) continue;   // the first of the link counts
        Reference reference{link, static_cast<std::uint32_t>(texts_.size()), None};
        if (const std::optional<std::string> number = select.getOptionalText(1)) {
            reference.length = static_cast<std::uint32_t>(number->size());
            texts_ += *number;
        }
        references_.push_back(reference);
    }
    references_.shrink_to_fit();
    texts_.shrink_to_fit();
}

void StagedReferences::take(std::int64_t link, const qv::CellValue& number) {
    if (number.kind != qv::CellValue::Kind::Text && number.kind != qv::CellValue::Kind::Null) takenAsText_ = false;
    if (!takenAsText_) return;
    Reference reference{link, static_cast<std::uint32_t>(texts_.size()), None};
    if (number.kind == qv::CellValue::Kind::Text) {
        reference.length = static_cast<std::uint32_t>(number.text.size());
        texts_ += number.text;
    }
    references_.push_back(reference);
}

void StagedReferences::taken() {
    if (!takenAsText_) {
        references_.clear();
        texts_.clear();
        return;
    }
    // Stable: the first of each link taken is the first of it by ServiceLineReferenceID.
    std::stable_sort(references_.begin(), references_.end(), [](const Reference& a, const Reference& b) { return a.link < b.link; });
    references_.erase(std::unique(references_.begin(), references_.end(),
                                  [](const Reference& a, const Reference& b) { return a.link == b.link; }),
                      references_.end());
    references_.shrink_to_fit();
    texts_.shrink_to_fit();
    read_ = true;
}

std::optional<std::string_view> StagedReferences::first6R(std::int64_t serviceLink) {
    if (!read_) read();
    const std::size_t at = last_ = placeFrom(references_, last_, serviceLink, [](const Reference& reference) { return reference.link; });
    if (at == references_.size() || references_[at].link != serviceLink || references_[at].length == None) return std::nullopt;
    return std::string_view(texts_).substr(references_[at].offset, references_[at].length);
}

StagedStatusWrites::StagedStatusWrites(qv::Database& db, const char* table, const char* keyColumn, Line line,
                                       std::size_t rows)
    : db_(db) {
    const std::string key = qv::quoteIdentifier(keyColumn);
    const std::string lineId = qv::keyedValue(2, key);
    update_ = "UPDATE " + qv::quoteIdentifier(table) + R"( SET "AppliedStatus" = )" + qv::keyedValue(1, key) +
              R"(, "BillingItemTableFID" = )" + (line == Line::Written ? lineId : R"(ifnull("BillingItemTableFID", )" + lineId + ")") +
              " WHERE " + key + " BETWEEN ?1 AND ?2 AND " + qv::keyedValue(0, key);
    entries_.reserve(rows);
}

void StagedStatusWrites::add(std::int64_t id, std::optional<int> status, std::optional<std::int64_t> lineId) {
    entries_.push_back({id, lineId.value_or(0), status.value_or(0), status.has_value(), lineId.has_value()});
}

void StagedStatusWrites::write() {
    keepLastOfEachKey(entries_);
    updateByKeys(db_, update_, entries_, [](const Entry& entry, int column) {
        if (column == 1) return entry.hasStatus ? std::optional<std::int64_t>(entry.status) : std::nullopt;
        return entry.hasLine ? std::optional<std::int64_t>(entry.lineId) : std::nullopt;
    });
    entries_.clear();
    entries_.shrink_to_fit();
}

StagedPass::StagedPass(std::size_t total, const std::string& noun)
    : total_(static_cast<std::int64_t>(total)), finding_("Finding the service line to apply " + noun + " "),
      processing_("Processing " + capitalized(noun) + " "), of_(" of " + std::to_string(total)) {
    setProgress(1, total_ >= 2 ? total_ : 100);
    SetStatus("Starting " + noun + " processing");
}

void StagedPass::advance() {
    ++row_;
    setProgress(row_, total_);
}

void StagedPass::finding() { say(finding_, row_ - 1); }

void StagedPass::processed() { say(processing_, row_); }

void StagedPass::say(const std::string& prefix, std::int64_t row) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
    text_.assign(prefix).append(digits, end).append(of_);
    SetStatus(text_);
}

}  // namespace modApplyPayments::posting
