// Writes a transferred claim's invoice marks on the claim and its service lines.
#include "qvlink/core/TransferMarks.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/types/UserLocale.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/modUtilities.h"

namespace qvlink {

namespace {

// Writes the number of a transferred invoice back to the billing database, for a whole claim or
// for one service line. Both entry points log an earlier transfer first, then run their updates in
// one transaction with the commit last, so the line and claim marks change together. The caller's
// step text is set ahead of each action, so that an exception can be reported with the place it
// came from.
constexpr const char* kLineStatement =
    "UPDATE \"Billing Item Table\" SET \"ServiceQBInvoiceNumber\" = ?1 WHERE \"ClaimID\" = ?2";
constexpr const char* kClaimStatement =
    "UPDATE \"Claim Form Table\" SET \"ClaimQBInvoiceNumber\" = ?1, \"ClaimQBTransferred\" = ?2 WHERE \"ClaimID\" = ?3";
constexpr const char* kOneLineStatement =
    "UPDATE \"Billing Item Table\" SET \"ServiceQBTransferred\" = ?1, \"ServiceQBInvoiceNumber\" = ?2, "
    "\"ServiceQBTxnID\" = ?3 WHERE \"BillingItemID\" = ?4";

// Opens no transaction of its own: both callers already hold one, and the claim row must change
// with the lines. The invoice number may also be a range such as "1001-1005".
void WriteClaim(qv::Database& database, const ClaimMarkContext& context, const std::string& invoiceNumber) {
    context.step = std::string("Execute update query: \r\n\r\n") + kClaimStatement;
    qv::Statement update = database.prepare(kClaimStatement);
    update.bind(1, invoiceNumber).bind(2, context.runStamp).bind(3, context.claim.claimId);
    update.exec();
}

}  // namespace

void MarkClaimInvoice(qv::Database& database, const ClaimMarkContext& context, const std::string& refNumber) {
    context.step = "Write Claim already transferred log";
    // An earlier transfer does not stop the new one; the old number and time are logged because
    // the updates below overwrite them.
    if (context.claim.transferred) {
        modUtilities::WriteTransferLog("The Charges for Claim ID " + std::to_string(context.claim.claimId) +
                                           " were already transferred to QuickBooks on " +
                                           qv::locale::formatDateTime(*context.claim.transferred) + " to invoice " +
                                           context.previousInvoiceNumber +
                                           ".  The new transfer will be written to invoice " + refNumber + ".",
                                       qv::MessageIcon::None, {}, true);
    }
    context.step = "Update the Claim database (rsClaims.Edit)";
    qv::Transaction transaction(database);
    context.step = std::string("Execute update query: \r\n\r\n") + kLineStatement;
    qv::Statement lines = database.prepare(kLineStatement);
    lines.bind(1, refNumber).bind(2, context.claim.claimId);
    lines.exec();
    WriteClaim(database, context, refNumber);
    transaction.commit();
    context.step.clear();
}

void MarkLineInvoice(qv::Database& database, const ClaimMarkContext& context, const ServiceLine& line,
                     const std::string& refNumber, const std::string& txnId, const std::string* claimRange) {
    context.step = "Update Service Item database";
    if (line.transferred) {
        // The service date may be missing; the text then has a blank after DOS instead of
        // dereferencing an empty optional.
        modUtilities::WriteTransferLog("The Charge for Claim ID " + std::to_string(context.claim.claimId) + ", DOS " +
                                           (line.fromDate ? qv::locale::formatShortDate(*line.fromDate) : std::string()) +
                                           " was already transferred to QuickBooks on " +
                                           qv::locale::formatDateTime(*line.transferred) + " to invoice " +
                                           context.previousInvoiceNumber +
                                           ".  The new transfer will be written to invoice " + refNumber + ".",
                                       qv::MessageIcon::None, {}, true);
    }
    qv::Transaction transaction(database);
    // One statement writes the three marks; the step names the last of them.
    context.step = "Update Service Item database: ServiceQBTxnID = '" + txnId + "'";
    qv::Statement update = database.prepare(kOneLineStatement);
    update.bind(1, context.runStamp).bind(2, refNumber).bind(3, txnId).bind(4, line.billingItemId);
    update.exec();
    // Null means that more lines of the claim follow. The claim row stays as it was until the last
    // line brings the range.
    if (claimRange) {
        context.step = "Set Invoice Range";
        WriteClaim(database, context, *claimRange);
    }
    transaction.commit();
    context.step = "Update Service Item database: MoveNext";
}

std::string InvoiceRange(const std::string& first, const std::string& last) {
    // "1001" and "1005" give "1001-1005". Two numbers of 30 characters make 61, so the cut to 50
    // keeps the first number whole and 19 characters of the last.
    return modQBUtilities::FirstChars(first + "-" + last, InvoiceRangeLength);
}

}  // namespace qvlink
