// Payment rows that line edits queue until the claim is saved: a line's patient payment made from
// the default applied amount, and a contract adjustment from the procedure library. They are
// written after the lines (they read the stored line by its GUID), with bound values only.
#pragma once

#include "platform/types/DateValue.h"

#include <string>
#include <variant>
#include <vector>

namespace qv {
class Database;
}

namespace claims {

// 'Patient Pmt' of the line with this GUID, dated on the service date, for the line's stored
// patient payment (CurrencyCol1).
struct PatientPaymentOp {
    std::string lineGuid;
    qv::DateValue serviceDate;
};

// Replaces the line's 'Contract Adj' rows by one for its stored contract adjustment (CurrencyCol3),
// dated today. The old rows are found by the line's GUID, or by its id when the line was saved.
struct ContractAdjustmentOp {
    std::string lineGuid;
    long lineId = 0;
    qv::DateValue today;
};

using PaymentOp = std::variant<PatientPaymentOp, ContractAdjustmentOp>;

class PaymentQueue {
public:
    void add(PaymentOp op) { ops_.push_back(std::move(op)); }
    bool empty() const { return ops_.empty(); }
    std::size_t size() const { return ops_.size(); }
    const std::vector<PaymentOp>& ops() const { return ops_; }
    void clear() { ops_.clear(); }

    // Runs every operation in order on the database; the caller holds the transaction and empties
    // the queue only after it committed. Throws qv::DbError.
    void run(qv::Database& db) const;

private:
    std::vector<PaymentOp> ops_;
};

}  // namespace claims
