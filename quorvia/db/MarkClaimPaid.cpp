// Paying a claim off. All statements of one claim run in one write-locking transaction: a claim
// is either paid off completely (payments, mirrors and totals) or not touched at all.
#include "quorvia/db/MarkClaimPaid.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/FieldValue.h"
#include "quorvia/db/LinePaymentMirror.h"
#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

const std::string DefaultPaymentType = "Insurance Pmt";

// Guards the installed dialog, which one thread may replace while another asks for it.
std::mutex dialogMutex;
// Hands out a reference to the shared function, so the caller must hold dialogMutex for as long as
// it uses it.
ZeroClaimDialog& installedDialog() {
    static ZeroClaimDialog dialog;
    return dialog;
}

// Inserts one payment per line for what is still open: charges of 100 with payments of 60 and 15
// give 25, and an overpaid line gets a negative payment that brings it back to its charges. The
// outer join and COALESCE keep lines that have no payment yet; HAVING drops settled lines and
// those whose charges are null. ?1 fills both class and type, ?3 both the created and the modified
// date.
constexpr const char* InsertPayments =
    R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "PatientFID", "ClaimFID", "PaymentAmount", )"
    R"("PaymentClass", "PaymentType", "PaymentDate", "PaymentCreatedDate", "PaymentLastModifiedDate", )"
    R"("PaymentCode1", "PaymentRef1", "PaymentRef2", "PaymentNote") )"
    R"(SELECT b."BillingItemID", b."PatientID", b."ClaimID", b."Charges" - COALESCE(SUM(p."PaymentAmount"), 0), )"
    R"(?1, ?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7 )"
    R"(FROM "Billing Item Table" b LEFT JOIN "Billing Item Payments Table" p ON b."BillingItemID" = p."BillingItemFID" )"
    R"(WHERE b."ClaimID" = ?8 )"
    R"(GROUP BY b."BillingItemID", b."PatientID", b."ClaimID", b."Charges" )"
    R"(HAVING b."Charges" - COALESCE(SUM(p."PaymentAmount"), 0) <> 0)";

// Sums all payments of the claim, earlier ones included, into one row per line and class. The
// column order is what postPayOff reads by index.
constexpr const char* PaymentsByClass =
    R"(SELECT "BillingItemFID", "PaymentClass", SUM("PaymentAmount") AS "SumOfPaymentAmount", )"
    R"(MAX("PaymentDate") AS "MaxOfPaymentDate" )"
    R"(FROM "Billing Item Payments Table" WHERE "ClaimFID" = ?1 )"
    R"(GROUP BY "BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass")";

constexpr const char* LinesPaid =
    R"(UPDATE "Billing Item Table" SET "AmountPaid" = "Charges" WHERE "ClaimID" = ?1)";
constexpr const char* ClaimPaid =
    R"(UPDATE "Claim Form Table" SET "AmountPaid" = "TotalCharge", "BalanceDue" = 0 WHERE "ClaimID" = ?1)";

// A failed statement, with the statement for the message.
struct StatementFailed {
    // Not derived from DbError, so MarkClaimPaid can tell a failed statement from a failure to
    // begin or commit.
    qv::DbError error;
    std::string sql;
};

qv::Statement prepared(qv::Database& db, const char* sql) {
    try {
        return db.prepare(sql);
    } catch (const qv::DbError& error) {
        throw StatementFailed{error, sql};
    }
}

// Runs work and turns its DbError into a StatementFailed. The sql here is just the label for the
// message; work has to execute the statement itself. The text must live until the throw has copied
// it.
template <typename Work>
auto running(const char* sql, Work&& work) {
    try {
        return work();
    } catch (const qv::DbError& error) {
        throw StatementFailed{error, sql};
    }
}

// Posts the payments, then sums them up, then writes the mirrors and totals; summing earlier would
// miss the new payments. It opens no transaction itself: the caller holds one, and an exception
// leaves through it so that the steps before are undone.
void postPayOff(qv::Database& db, std::int64_t claimId, const std::string& type, const qv::DateValue& date,
                std::string_view reasonCode, std::string_view ref1, std::string_view ref2, std::string_view note) {
    // Taken once, so every payment of this pay-off carries the same created and modified time.
    const qv::DateValue now = qv::DateValue::now();
    qv::Statement insert = prepared(db, InsertPayments);
    running(InsertPayments, [&] {
        insert.bind(1, type).bind(2, date).bind(3, now);
        insert.bind(4, reasonCode).bind(5, ref1).bind(6, ref2).bind(7, note).bind(8, claimId);
        return insert.exec();
    });

    // The rows are gathered in full first, so the query has finished stepping before the first
    // line is updated.
    std::vector<LinePaymentTotal> totals;
    qv::Statement summary = prepared(db, PaymentsByClass);
    running(PaymentsByClass, [&] {
        summary.bind(1, claimId);
        while (summary.step()) {
            LinePaymentTotal total;
            total.line = summary.getInt64(0);
            total.paymentClass = summary.getText(1);
            total.sum = summary.getOptionalCurrency(2);
            total.latest = summary.getOptionalDate(3);
            totals.push_back(std::move(total));
        }
        return 0;
    });

    LinePaymentMirrorWriter mirrors(db, MirrorColumns::Totals);
    for (const LinePaymentTotal& total : totals) {
        // Fetched for the failure message; write builds and prepares its own. For a class without
        // a mirror the text is empty and write does nothing.
        const std::string sql = mirrors.statementFor(total.paymentClass);
        running(sql.c_str(), [&] {
            mirrors.write(total);
            return 0;
        });
    }

    // With the open balances posted above, each line's payments add up to its charges, so the paid
    // amounts can be copied from the charges and the claim's total instead of being summed again.
    for (const char* sql : {LinesPaid, ClaimPaid}) {
        qv::Statement update = prepared(db, sql);
        running(sql, [&] { return update.bind(1, claimId).exec(); });
    }
}

}  // namespace

void SetZeroClaimDialog(ZeroClaimDialog dialog) {
    std::lock_guard lock(dialogMutex);
    installedDialog() = std::move(dialog);
}

bool AskZeroClaimPayment(std::string& type, std::string& date, std::string& reasonCode, std::string& ref1,
                         std::string& ref2, std::string& note) {
    // The function is copied under the lock and called after its release. A modal dialog can stay
    // open for long, and holding the mutex would block SetZeroClaimDialog meanwhile, or deadlock
    // if the dialog itself called it.
    ZeroClaimDialog dialog;
    {
        std::lock_guard lock(dialogMutex);
        dialog = installedDialog();
    }
    if (!dialog) {
        qv::messages().inform("The Zero Claim dialog is not available here.", ProgramCaption, qv::MessageIcon::Warning);
        return false;
    }
    std::optional<ZeroClaimPayment> answer = dialog();
    if (!answer) return false;
    type = answer->type.empty() ? DefaultPaymentType : std::move(answer->type);
    // Today's date is written in the user's form because MarkClaimPaid reads the text back with
    // the same locale's parseDate.
    date = answer->date.empty() ? qv::locale::formatShortDate(qv::DateValue::today()) : std::move(answer->date);
    reasonCode = std::move(answer->reasonCode);
    ref1 = std::move(answer->ref1);
    ref2 = std::move(answer->ref2);
    note = std::move(answer->note);
    return true;
}

// Settles the type and date before it touches the database, so a bad date costs no lock. Every
// DbError ends here as a message and false; none reaches the caller.
bool MarkClaimPaid(long claimId, std::string_view type, std::string_view date, std::string_view reasonCode,
                   std::string_view ref1, std::string_view ref2, std::string_view note) {
    const std::string paymentType = type.empty() ? DefaultPaymentType : std::string(type);
    try {
        qv::DateValue paymentDate = qv::DateValue::today();
        if (!date.empty()) {
            const auto parsed = qv::locale::parseDate(date);
            if (!parsed) {
                // No statement has run yet; the insert is named so that a bad date is reported in
                // the same form as a failing statement.
                throw StatementFailed{qv::DbError::fromCode(qv::DbError::TypeMismatch, {},
                                                            "the payment date '" + std::string(date) + "' is not a date"),
                                      InsertPayments};
            }
            paymentDate = *parsed;
        }
        qv::Database& db = SharedDatabase();
        // Immediate takes the write lock before the balances are read, so no other connection can
        // add a payment between the insert and the totals. Leaving the block before commit rolls
        // everything back.
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        postPayOff(db, claimId, paymentType, paymentDate, reasonCode, ref1, ref2, note);
        transaction.commit();
        return true;
    } catch (const StatementFailed& failure) {
        // The transaction is rolled back by now: nothing of the pay-off was stored.
        qv::messages().show({"Global::ExecuteQuery::" + failure.error.description() + "\n\n" + failure.sql, ProgramCaption});
        return false;
    } catch (const qv::DbError& error) {
        // Beginning or committing the transaction failed (the database is busy or closed).
        qv::messages().show({"MarkClaimPaid: " + error.description(), ProgramCaption});
        return false;
    }
}
