// Lists the export batches recorded on the claims, newest first, for the Previous Submission Reports
// dialog.
#include "quorvia/edi/export/SubmissionBatches.h"

#include <algorithm>
#include <map>
#include <tuple>

// Reads the claims that carry both a file name and a batch number in ClaimID order, folds them
// into one entry per key in a map, then moves the entries into a list and sorts it. The ClaimID
// order matters: the first row of a key sets the first group number and each later row overwrites
// the last one. A groupId of "-1" drops the group filter, and its parameter must then stay
// unbound.
std::vector<SubmissionBatch> ListSubmissionBatches(qv::Database& db, const std::string& groupId) {
    const bool oneGroup = groupId != "-1";
    std::string sql =
        R"(SELECT CAST("ContractID" AS TEXT), "strFileName", "strBatchNumber", CAST("ExportSubmissionNumber" AS TEXT),
                  CAST("ExportFunctionalGroupNum" AS TEXT) FROM "Claim Form Table"
           WHERE "strFileName" IS NOT NULL AND "strBatchNumber" IS NOT NULL)";
    if (oneGroup) sql += R"( AND "ContractID" = ?1)";
    sql += R"( ORDER BY "ClaimID")";
    qv::Statement query = db.prepare(sql);
    if (oneGroup) query.bind(1, groupId);

    using Key = std::tuple<std::optional<std::string>, std::string, std::string, std::optional<std::string>>;
    // The optional parts of the key keep a claim without a submission number apart from one whose
    // number is an empty text.
    std::map<Key, SubmissionBatch> batches;
    while (query.step()) {
        const Key key{query.getOptionalText(0), query.getText(1), query.getText(2), query.getOptionalText(3)};
        const std::optional<std::string> groupNumber = query.getOptionalText(4);
        auto [entry, added] = batches.try_emplace(key);
        SubmissionBatch& batch = entry->second;
        if (added) {
            batch.contractId = std::get<0>(key).value_or("");
            batch.fileName = std::get<1>(key);
            batch.batchNumber = std::get<2>(key);
            batch.submissionNumber = std::get<3>(key);
            batch.firstGroupNumber = groupNumber;
        }
        batch.lastGroupNumber = groupNumber;
        ++batch.claimCount;
    }
    std::vector<SubmissionBatch> list;
    list.reserve(batches.size());
    for (auto& [key, batch] : batches) list.push_back(std::move(batch));
    // Newest first; within a batch by its first group number as the engine orders numbers, no
    // number first.
    auto groupOrder = [](const std::optional<std::string>& number) {
        // The leading 0 or 1 puts a missing number first. The rest compares as a number, so "9"
        // comes before "10", which text order would reverse.
        return number ? std::make_pair(1, std::stoll(*number)) : std::make_pair(0, 0LL);
    };
    std::stable_sort(list.begin(), list.end(), [&](const SubmissionBatch& a, const SubmissionBatch& b) {
        // Text order equals time order here as long as the batch numbers are year-first times of
        // equal length.
        if (a.batchNumber != b.batchNumber) return a.batchNumber > b.batchNumber;
        return groupOrder(a.firstGroupNumber) < groupOrder(b.firstGroupNumber);
    });
    return list;
}

std::string BatchDateText(const std::string& batch) {
    // A part that starts past the end becomes empty, where substr could throw. "20240315090507"
    // gives "03/15/2024 09:05", and "2024" alone gives "//2024 :".
    auto part = [&](std::size_t from, std::size_t count) { return from < batch.size() ? batch.substr(from, count) : ""; };
    return part(4, 2) + "/" + part(6, 2) + "/" + part(0, 4) + " " + part(8, 2) + ":" + part(10, 2);
}
