#include "ediscope/posting/StagedRows.h"

#include "ediscope/posting/PostingOptions.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/types/TextScan.h"

#include <cstdint>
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

// The first 6R reference of each staged service line, read once: a look-up per staged row made
// reading the staging half as slow again.
class References6R {
public:
    explicit References6R(qv::Database& db) {
        qv::Statement select = db.prepare(
            R"(SELECT "ServicePaymentLinkFID", "RefIDNumber" FROM "Service Line Reference Table" )"
            R"(WHERE "RefIDQualifier" = ?1 AND "ServicePaymentLinkFID" IS NOT NULL ORDER BY "ServiceLineReferenceID")");
        select.bind(1, "6R");
        while (select.step()) firstOf_.emplace(select.getInt64(0), select.getOptionalText(1));
    }
    std::optional<std::string> of(std::optional<std::int64_t> serviceLink) const {
        if (!serviceLink) return std::nullopt;
        const auto found = firstOf_.find(*serviceLink);
        return found == firstOf_.end() ? std::nullopt : found->second;
    }

private:
    std::unordered_map<std::int64_t, std::optional<std::string>> firstOf_;
};

}  // namespace

std::vector<StagedServiceLine> stagedServiceLines(qv::Database& db, const Options& options) {
    std::unordered_map<std::int64_t, std::vector<StagedLineAdjustment>> adjustments;   // by ServicePaymentLinkID
    {
        qv::Statement select = db.prepare(
            R"(SELECT "ServicePaymentLinkFID", "AdjustmentGroupCode", "AdjustmentReasonCode", "AdjustmentAmount" )"
            R"(FROM "Service Line Adjustment Table" WHERE "ServicePaymentLinkFID" IS NOT NULL )"
            R"(ORDER BY "ServiceLineAdjustmentID")");
        while (select.step()) {
            StagedLineAdjustment adjustment;
            adjustment.group = qv::textscan::asciiUppered(select.getText(1));
            adjustment.reason = select.getOptionalText(2);
            adjustment.amount = orZero(select.getOptionalCurrency(3));
            adjustment.rowClass = rowClassOf(options, adjustment.group, adjustment.reason);
            adjustments[select.getInt64(0)].push_back(std::move(adjustment));
        }
    }
    std::vector<StagedServiceLine> lines;
    qv::Statement select = db.prepare(
        R"(SELECT "ServiceLinePaymentID", "ClaimPaymentLinkFID", "BillingItemTableFID", "CompositeProcedureCode", )"
        R"("ServicePeriodStart", "LineItemChargeAmount", "LineItemProviderPaymentAmount", "ServicePaymentLinkID" )"
        R"(FROM "Service Line Payment Table" ORDER BY "ServiceLinePaymentID")");
    while (select.step()) {
        StagedServiceLine line;
        line.id = select.getInt64(0);
        line.claimLink = select.getOptionalInt64(1).value_or(-1);
        line.lineId = select.getOptionalInt64(2);
        line.procedure = select.getText(3);
        line.serviceDate = select.getOptionalDate(4);
        line.charge = select.getOptionalCurrency(5);
        line.paid = select.getOptionalCurrency(6);
        if (const std::optional<std::int64_t> link = select.getOptionalInt64(7)) {
            const auto found = adjustments.find(*link);
            if (found != adjustments.end()) line.adjustments = std::move(found->second);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<StagedPayment> stagedPayments(qv::Database& db) {
    SetStatus("Counting Records");
    std::vector<StagedPayment> rows;
    qv::Statement select = db.prepare(
        R"(SELECT p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID", p."LineItemProviderPaymentAmount", )"
        R"(p."ServicePaymentLinkID", p."AllowedActual" FROM "Service Line Payment Table" p )"
        R"(INNER JOIN "Claim Payment Table" c ON c."ClaimPaymentLinkID" = p."ClaimPaymentLinkFID" )"
        R"(WHERE c."ClaimFID" <> -1 AND p."CompositeProcedureCode" IS NOT NULL AND p."ServicePeriodStart" IS NOT NULL )"
        R"(ORDER BY p."ServiceLinePaymentID")");
    const References6R references(db);
    while (select.step()) {
        rows.push_back({select.getInt64(0), select.getInt64(1), select.getOptionalInt64(2),
                        orZero(select.getOptionalCurrency(3)), orZero(select.getOptionalCurrency(5)),
                        references.of(select.getOptionalInt64(4))});
    }
    return rows;
}

std::vector<StagedAdjustment> stagedAdjustments(qv::Database& db) {
    std::vector<StagedAdjustment> rows;
    qv::Statement select = db.prepare(
        R"(SELECT a."ServiceLineAdjustmentID", p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID", )"
        R"(a."AdjustmentGroupCode", a."AdjustmentReasonCode", a."AdjustmentAmount", p."ServicePaymentLinkID" )"
        R"(FROM "Service Line Adjustment Table" a )"
        R"(INNER JOIN "Service Line Payment Table" p ON p."ServicePaymentLinkID" = a."ServicePaymentLinkFID" )"
        R"(INNER JOIN "Claim Payment Table" c ON c."ClaimPaymentLinkID" = p."ClaimPaymentLinkFID" )"
        R"(WHERE p."BillingItemTableFID" IS NOT NULL AND c."ClaimFID" <> -1 AND a."AdjustmentAmount" <> 0 )"
        R"(ORDER BY p."BillingItemTableFID", a."AdjustmentGroupCode", a."ServiceLineAdjustmentID")");
    const References6R references(db);
    while (select.step()) {
        rows.push_back({select.getInt64(0), select.getInt64(1), select.getInt64(2), select.getOptionalInt64(3),
                        qv::textscan::asciiUppered(select.getText(4)), select.getOptionalText(5),
                        orZero(select.getOptionalCurrency(6)), references.of(select.getOptionalInt64(7))});
    }
    return rows;
}

StagedPass::StagedPass(std::size_t total, std::string noun)
    : total_(static_cast<std::int64_t>(total)), noun_(std::move(noun)), of_(" of " + std::to_string(total)) {
    setProgress(1, total_ >= 2 ? total_ : 100);
    SetStatus("Starting " + noun_ + " processing");
}

void StagedPass::advance() {
    ++row_;
    setProgress(row_, total_);
}

void StagedPass::finding() const {
    SetStatus("Finding the service line to apply " + noun_ + " " + std::to_string(row_ - 1) + of_);
}

void StagedPass::processed() const {
    std::string noun = noun_;
    noun.front() = qv::textscan::asciiUpper(noun.front());
    SetStatus("Processing " + noun + " " + std::to_string(row_) + of_);
}

}  // namespace modApplyPayments::posting
