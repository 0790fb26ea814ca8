// The marks a claim transfer writes back once the accounting program took an invoice: the
// invoice number, id and time of the transfer on the claim and its service lines. The marks of
// one claim are written in one transaction, with bound values.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"
#include "qvlink/core/TransferRecords.h"

#include <cstdint>
#include <string>

namespace qvlink {

// The longest invoice number (or range of line invoices) a claim keeps.
inline constexpr std::size_t InvoiceRangeLength = 50;

// What the run knows of the claim when it marks it.
struct ClaimMarkContext {
    const ClaimRecord& claim;
    const std::string& previousInvoiceNumber;   // the list row's "QB Inv #"
    const qv::DateValue& runStamp;
    std::string& step;
};

// One invoice per claim: every service line gets the invoice number, the claim the number and
// the run's time. An earlier transfer is logged first (log only).
void MarkClaimInvoice(qv::Database& database, const ClaimMarkContext& context, const std::string& refNumber);

// One invoice per line: the line gets its invoice's number, id and the run's time; when it is
// the claim's last line, the claim gets the range (cut to 50 characters) and the run's time in
// the same transaction. An earlier transfer of the line is logged first (log only).
void MarkLineInvoice(qv::Database& database, const ClaimMarkContext& context, const ServiceLine& line,
                     const std::string& refNumber, const std::string& txnId, const std::string* claimRange);

// The range of a claim's line invoices: the first number, "-" and the last, cut to 50 characters.
std::string InvoiceRange(const std::string& first, const std::string& last);

}  // namespace qvlink
