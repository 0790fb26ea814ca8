// Sets or clears the transfer marks of the claim list's checked rows by hand, without the accounting
// program.
#include "qvlink/core/RemoveClaims.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/DateValue.h"
#include "qvlink/core/ClaimList.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/TransferErrors.h"
#include "qvlink/core/TransferOptions.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modUtilities.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace qvlink {

namespace {

// Walks the checked rows of the list and writes one mark, the current time or nothing, straight to
// the billing tables. RemoveClaims opens the database, then for each checked row turns the ids
// into numbers with IdOf, confirms the claim and the patient with RowExists, and updates either
// the payment or the claim with its lines. A row whose claim or patient is not found is logged and
// skipped, while an exception ends the whole loop and is reported with the last step reached. The
// list is reloaded at the end of a run that was not cut short.
constexpr const char* MarkTitle = "Transfer HCFA Claims to QuickBooks";

bool Option(const char* key) {
    return OptionFlag(modUtilities::GetProgramOption(key));
}

// An id of the list as the whole number it is; nullopt for anything else.
std::optional<std::int64_t> IdOf(const std::optional<std::string>& text) {
    // Missing, empty or partly numeric text gives nullopt: for "12a" from_chars stops after two of
    // the three characters, so end is not the end of the text.
    if (!text || text->empty()) return std::nullopt;
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), id);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return id;
}

bool RowExists(qv::Database& database, const char* sql, std::optional<std::int64_t> id) {
    // An absent id counts as a row not found, so callers can pass IdOf's result on without testing
    // it.
    if (!id) return false;
    qv::Statement statement = database.prepare(sql);
    statement.bind(1, *id);
    return statement.step();
}

}  // namespace

void RemoveClaims(const ClaimList& list, bool clearing, TransferView& view) {
    std::string step;
    try {
        // Payments are marked on their own only when both options are on; otherwise a row always
        // takes the claim branch below.
        const bool separate = Option("PaymentsAsSeparateTrans") && Option("TransferPaymentInformation");
        const bool lineInvoices = Option("LineItemUniqueInvoices");
        // Stored in the database layer's own date-time form, so it reads back as the same moment.
        const std::optional<std::string> mark =
            clearing ? std::nullopt : std::optional<std::string>(qv::DateValue::now().toIsoDateTime());

        step = "Open Database";
        view.SetStatus("Opening Quorvia Database");
        if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) {
            qv::messages().inform("Could not open the database.\r\n\r\nTransfer Canceled.", MarkTitle,
                                  qv::MessageIcon::Error);
            return;
        }
        qv::Database& database = gDatabase();

        step = "Start cycling through invoices";
        int checked = 0;
        for (const ClaimListRow& row : list.rows) checked += row.checked ? 1 : 0;
        // One step more than there are checked rows: with 3 checked, the rows take 1 to 3 and the
        // reload of the list takes 4.
        if (checked > 0) view.SetProgressMaximum(checked + 1);

        const bool transactionShape = list.shape == ClaimListShape::AllTransactions;
        int progress = 0;
        for (const ClaimListRow& row : list.rows) {
            if (!row.checked) continue;
            view.SetProgressValue(++progress);
            // The claim id is a column in the all-transactions shape and otherwise the row's tag.
            const std::optional<std::string> claimText = transactionShape ? row.Value("Claim ID") : std::optional(row.tag);
            const std::optional<std::int64_t> claimId = IdOf(claimText);
            const std::optional<std::int64_t> patientId = IdOf(row.Value("PatientID"));
            // Rows of another shape get no payment id, so they cannot reach the payment branch.
            const std::optional<std::string> paymentText =
                transactionShape ? row.Value("PaymentTableID") : std::optional<std::string>();
            view.SetStatus("Add patient record to QuickBooks");
            view.SetStatus("Find claim record in database.  Claim ID " + claimText.value_or(""));
            // Past this check both ids hold a value, since RowExists is false for an empty one;
            // *claimId below relies on it.
            if (!RowExists(database, "SELECT 1 FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1", claimId) ||
                !RowExists(database, "SELECT 1 FROM \"Patient Table\" WHERE \"PatientID\" = ?1", patientId)) {
                modUtilities::WriteTransferLog("Could not find the claim or patient to transfer, skipping claim.",
                                               qv::MessageIcon::Error, MarkTitle, false);
                continue;
            }
            if (separate && paymentText && !paymentText->empty()) {
                step = "Set or clear payment transfer date";
                // An id that is not a number names no payment: nothing changes, as for an unknown one.
                if (const auto paymentId = IdOf(paymentText)) {
                    qv::Statement update = database.prepare(
                        "UPDATE \"Billing Item Payments Table\" SET \"PaymentQBTransDate\" = ?1 WHERE \"PaymentID\" = ?2");
                    update.bind(1, mark).bind(2, *paymentId).exec();
                }
                view.UncheckRow(row.position);
            } else {
                step = "Cycle through transactions";
                qv::Statement lines = database.prepare("SELECT \"BillingItemID\" FROM \"Billing Item Table\" WHERE "
                                                       "\"ClaimID\" = ?1 ORDER BY \"FromDate\", \"BillingItemID\"");
                lines.bind(1, *claimId);
                // The ids are collected before the transaction starts, so the updates do not run
                // while the select on the same table is still being stepped.
                std::vector<std::int64_t> lineIds;
                while (lines.step()) lineIds.push_back(lines.getInt64(0));
                // A claim without service lines is passed over and keeps its check.
                if (!lineIds.empty()) {
                    // The line marks and the claim mark share one transaction per row; rows
                    // committed earlier keep their marks if a later one fails.
                    qv::Transaction transaction(database);
                    if (lineInvoices) {
                        step = "Commit line item invoice";
                        qv::Statement update = database.prepare(
                            "UPDATE \"Billing Item Table\" SET \"ServiceQBTransferred\" = ?1 WHERE \"BillingItemID\" = ?2");
                        for (std::int64_t lineId : lineIds) {
                            update.bind(1, mark).bind(2, lineId).exec();
                            // The reset lets the one prepared statement be bound and run again for
                            // the next line.
                            update.reset();
                        }
                        step = "Update Claim database";
                    } else {
                        step = "Commit the invoice";
                    }
                    qv::Statement claim = database.prepare(
                        "UPDATE \"Claim Form Table\" SET \"ClaimQBTransferred\" = ?1 WHERE \"ClaimID\" = ?2");
                    claim.bind(1, mark).bind(2, *claimId).exec();
                    transaction.commit();
                    view.UncheckRow(row.position);
                }
            }
            view.SetStatus("Transfer of item complete");
        }
        if (checked > 0) view.SetProgressValue(checked + 1);
        view.SetStatus("Loading transaction list");
        view.LoadInvoices();
        view.SetStatus("Ready");
    } catch (const std::exception& error) {
        ReportProcedureFailure("RemoveClaims", error, step, qv::MessageIcon::Information, MarkTitle);
    }
}

}  // namespace qvlink
