// The staged service-line payments and adjustments a posting run works through, in the
// staging's key order, and the progress and status lines of a pass over them.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modApplyPayments::posting {

struct StagedPayment {
    std::int64_t id = 0;
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;
    qv::Currency amount;
    qv::Currency allowed;   // the 835's allowed amount (AMT B6); 0 when it gave none
    std::optional<std::string> reference6R;
};

struct StagedAdjustment {
    std::int64_t id = 0;
    std::int64_t paymentId = 0;
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;   // the payment's line
    std::string group;                    // upper case
    std::optional<std::string> reason;
    qv::Currency amount;
    std::optional<std::string> reference6R;
};

// The payments of claim payments that name a claim and carry a procedure code and service date.
std::vector<StagedPayment> stagedPayments(qv::Database& db);
// The non-zero adjustments of matched payments of claim payments that name a claim, by line and group.
std::vector<StagedAdjustment> stagedAdjustments(qv::Database& db);

// One pass over staged rows as the user follows it: the progress bar moves a row at a time and
// the status line names the row being found and processed ("payment 3 of 10").
class StagedPass {
public:
    // Starts the bar and says "Starting <noun> processing".
    StagedPass(std::size_t total, std::string noun);
    void advance();
    void finding() const;
    void processed() const;

private:
    std::int64_t total_ = 0, row_ = 0;
    std::string noun_, of_;
};

}  // namespace modApplyPayments::posting
