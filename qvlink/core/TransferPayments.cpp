// Sends a service line's recorded payment or adjustment as a received payment applied to the
// invoice it was transferred to.
#include "qvlink/core/TransferPayments.h"

#include "platform/db/Statement.h"
#include "platform/messages/MessageService.h"
#include "platform/types/UserLocale.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/txnAppliedTo.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/TransferErrors.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/modUtilities.h"
#include "shared/TextRoutines.h"

#include <array>
#include <stdexcept>

namespace qvlink {

namespace {

// Takes one recorded payment row, finds the invoice its charge went to and commits a received
// payment or discount against it. TransferPaymentItem reads the row, turns its payment class into
// a rule and keeps the last invoice looked up in invoice_, so payments of the same invoice in a
// row share one look-up and one not-found report. ApplyPaymentToInvoice looks the invoice up again
// to work with its current balance, and hands an open one to SendPayment. The row's transfer date
// is written only after that has succeeded.
constexpr std::int32_t kOtherExpenseAccount = qbOtherExpense;
constexpr const char* kNotTransferred = "The payment will not be transferred.";

void Report(const std::string& text) { modUtilities::WriteTransferLog(text, qv::MessageIcon::None); }

std::string NotFoundText(const std::string& number, const std::string& location) {
    return "Could not find invoice '" + number + "' to apply payments.\r\n\r\n" + kNotTransferred + "\r\n\r\n" +
           location + "(" + number + ")";
}

std::string AmbiguousText(std::int32_t count, const std::string& number) {
    return "There were " + std::to_string(count) + " invoices found with invoice number '" + number +
           "'.  QvLink is unable to determine which invoice to apply the payment.\r\n\r\n" + kNotTransferred;
}

// The invoice the look-up settled on travels with its count, so that a payment is applied to
// that invoice even when the collection held others before.
struct InvoiceLookup {
    // 0 means no usable invoice, 1 exactly one, 2 or more an ambiguous number. Test this before
    // using the pointer, which can be set with other counts than 1.
    std::int32_t count = 0;
    std::shared_ptr<::Invoice> invoice;
};

InvoiceLookup LookUpInvoice(const PaymentInvoice& record, const std::string& number) {
    auto invoices = ::ConnectedCompany()->Invoices();
    InvoiceLookup found;
    // A stored id is tried first because it names one invoice, where a number may be shared. An id
    // that finds nothing falls through to the search by number.
    if (!record.TxnID.empty()) found.invoice = invoices->GetByTxnID(record.TxnID, true, {});
    if (found.invoice) {
        found.count = 1;
    } else {
        // Unpaid invoices are searched first, so an open 1001 is chosen even when a paid 1001
        // exists as well; the two are not counted as ambiguous.
        found.count = invoices->GetByRefNumber(number, number, false, 1, qbPaidStatusNotPaidOnly, {});
        // Paid invoices are searched too, so that a settled one reaches the zero balance message
        // in ApplyPaymentToInvoice instead of being reported as not found.
        if (found.count == 0) found.count = invoices->GetByRefNumber(number, number, false, 1, qbPaidStatusPaidOnly, {});
        if (found.count >= 1) found.invoice = invoices->Item(1);
    }
    // The number must match exactly, also for an invoice found by id: if the id leads to "1001A"
    // while "1001" was asked for, the count becomes 0 and no search by number follows.
    if (found.count == 1 && (!found.invoice || found.invoice->RefNumber() != number)) found.count = 0;
    return found;
}

// Reads the errors that a commit left on the collection and its members, so it has to run before
// the collection is cleared again. For each error the member's customer and own details come
// first, then the error itself, which is written even when no member can be found.
std::string SaveErrorText(ReceivePayments& payments) {
    std::string text;
    auto errors = payments.Errors();
    for (std::int32_t i = 1; errors && i <= errors->Count(); ++i) {
        auto error = errors->Item(i);
        // An error without a Field belongs to the one payment sent.
        auto member = error->Field().empty() ? (payments.Count() >= 1 ? payments.Item(1) : nullptr)
                                             : MemberOfError(payments, *error);
        if (member) {
            text += member->Customer() + " had errors during payment transfer.\r\n";
            auto own = member->Errors();
            for (std::int32_t j = 1; own && j <= own->Count(); ++j) {
                auto detail = own->Item(j);
                // A FailedValidation entry only points on to a member's errors and has no detail
                // of its own to show.
                if (detail->Number() != FailedValidation) text += "\t" + detail->Description() + "\r\n";
            }
        }
        text += error->Description() + " Field: " + error->Field() + "\r\n";
    }
    return qvtext::ReplaceString(text, "&quot;", "\"", false);
}

// The received payment of step "balance above 0": built, applied and committed.
bool SendPayment(const std::string& customer, qv::Currency amount, const qv::DateValue& date,
                 const std::string& reference, const std::string& memo, const std::string& txnId,
                 qv::Currency balance, qv::Currency discount, const std::string& discountAccount) {
    auto payments = ::ConnectedCompany()->ReceivePayments();
    // Leaves this payment as the only member, which SaveErrorText counts on when it gives an error
    // without a Field to Item(1).
    payments->Clear();
    auto payment = payments->Add(customer, {}, ModConvertDtypes::NullDate(), {}, {}, {}, {}, false);
    payment->RefNumber(reference);
    payment->TxnDate(date);
    payment->Memo(memo);
    payment->ARAccount(modUtilities::GetProgramOption("ReceivablesAccount"));
    payment->Total(amount);
    // Automatic application is off so that the entry added below decides which invoice the payment
    // goes to.
    payment->IsAutoApply(false);
    auto applied = payment->AppliedToTxns()->Add(txnId, {}, {}, {});
    // This exception ends in the handler of ApplyPaymentToInvoice, which shows a box and returns
    // false.
    if (!applied) throw std::runtime_error("The payment could not be applied to the invoice.");
    // No more than the open balance is applied: 100.00 against a balance of 80.00 applies 80.00,
    // while the payment's total stays 100.00. For an adjustment the amount is zero and the
    // discount carries the value.
    applied->Amount(balance < amount ? balance : amount);
    if (discount > qv::Currency{}) {
        applied->DiscountAmount(discount);
        // An empty account name is not passed on; the field is left unset.
        if (!discountAccount.empty()) applied->DiscountAccount(discountAccount);
    }
    std::int32_t errors = 0;
    std::string raised;
    try {
        errors = payments->Commit(payment);
    } catch (const std::exception& error) {
        // A commit that fails outright is a refusal like any other, never a payment gone over.
        raised = error.what();
    }
    // Both tests are needed: when Commit throws, the error count still holds its starting 0 and
    // would read as success by itself.
    if (errors == 0 && raised.empty()) return true;
    std::string text = SaveErrorText(*payments);
    if (!raised.empty()) text += customer + " had errors during payment transfer.\r\n" + raised + "\r\n";
    modUtilities::WriteTransferLog(text, qv::MessageIcon::None, "Save Error.  Payment has not been transferred.");
    return false;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    // Compares decoded characters instead of bytes, so a letter that takes several bytes is also
    // folded as one. The length test keeps the loop inside both strings.
    const std::u32string x = qvtext::ToChars(a);
    const std::u32string y = qvtext::ToChars(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (qvtext::Lower(x[i]) != qvtext::Lower(y[i])) return false;
    return true;
}

std::string DateText(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatDateTime(*date) : std::string();
}

}  // namespace

std::optional<PaymentClassRule> PaymentClassRuleOf(std::string_view paymentClass) {
    struct Entry {
        std::string_view paymentClass;
        PaymentClassRule rule;
    };
    static const std::array<Entry, 5> table{{
        {"Insurance Pmt",
         {"Insurance Payment", "Applying insurance payment to invoice  ", "Insurance Payment", true, false, false}},
        {"Sec Ins Pmt",
         {"Secondary Insurance Payment", "Applying secondary payment to invoice  ", "Secondary Insurance Payment",
          true, false, false}},
        {"Patient Pmt", {"Patient Payment", "Applying patient payment to invoice  ", "Patient Payment", true, false, false}},
        {"Contract Adj",
         {"Contract Adjustment", "Applying contract adjustment to invoice  ", "Contract Adj", true, true, false}},
        {"Other Adj", {"Other Adjustment", "Applying other adjustment to invoice  ", "Other Adjustment", false, true, true}},
    }};
    // The class text must match exactly, letter case included. A class outside the table gives
    // nullopt, and TransferPaymentItem then leaves the payment alone.
    for (const auto& entry : table)
        if (entry.paymentClass == paymentClass) return entry.rule;
    return std::nullopt;
}

// Without a patient group the adjustment codes of every group are loaded. The placeholder and its
// bind hang on the same test and must stay paired, since ?1 exists only when a group is given.
std::vector<AdjustmentCode> LoadAdjustmentCodes(qv::Database& database, std::optional<std::int64_t> patientGroup) {
    std::string sql = "SELECT \"LibCode\", \"LibDescription\" FROM \"Code Libraries\" WHERE \"LibField\" = 'Adjustment Codes'";
    if (patientGroup) sql += " AND \"ContractID\" = ?1";
    qv::Statement rows = database.prepare(sql);
    if (patientGroup) rows.bind(1, *patientGroup);
    std::vector<AdjustmentCode> codes;
    while (rows.step()) codes.push_back({rows.getText(0), rows.getOptionalText(1)});
    return codes;
}

std::int32_t FindQBInvoice(const PaymentInvoice& invoice, const std::string& invoiceNumber) {
    // Runs the same look-up as a payment does, so 1 means that ApplyPaymentToInvoice would find
    // its one invoice too. The record passed in is not changed.
    return LookUpInvoice(invoice, invoiceNumber).count;
}

bool ApplyPaymentToInvoice(const std::string& customerFullName, qv::Currency paymentAmount,
                           const qv::DateValue& txnDate, const std::string& invoiceNumber,
                           const std::string& refNumber, const std::string& memo, PaymentInvoice& invoice,
                           qv::Currency discount, const std::string& discountAccount) {
    // Standard exceptions from the accounting library end in the handler below, so a caller sees a
    // failed look-up or payment as false, like a refusal.
    try {
        const InvoiceLookup found = LookUpInvoice(invoice, invoiceNumber);
        if (found.count == 0) {
            Report(NotFoundText(invoiceNumber, "Error Location: ApplyPaymentToInvoice: Invoices.GetByRefNumber"));
            return false;
        }
        if (found.count >= 2) {
            Report(AmbiguousText(found.count, invoiceNumber));
            return false;
        }
        const std::string txnId = found.invoice->TxnId();
        const std::string number = found.invoice->RefNumber();
        // The payment is entered under customerFullName but applied to this invoice, so both must
        // name the same customer; the comparison is exact, letter case included.
        if (customerFullName != found.invoice->Customer()) {
            Report("The customer in QuickBooks '" + found.invoice->Customer() + "' on invoice '" + number +
                   "' does not match the patient '" + customerFullName + "' that has a payment to transfer.\r\n\r\n" +
                   kNotTransferred);
            return false;
        }
        ::ConnectedCompany()->Invoices()->Clear();
        // The invoice can still be read after the collection was cleared, because the look-up
        // result shares ownership of it.
        const qv::Currency balance = found.invoice->BalanceRemaining();
        if (balance > qv::Currency{})
            return SendPayment(customerFullName, paymentAmount, txnDate, refNumber, memo, txnId, balance, discount,
                               discountAccount);
        // TransferPaymentItem passes either a payment or a discount and zero for the other, so for
        // its calls the sum is the amount of the row.
        const std::string sent = "The payment/discount of " + qv::locale::formatCurrency(paymentAmount + discount) +
                                 " on " + qv::locale::formatDateTime(txnDate) + " will not be transferred.";
        if (balance == qv::Currency{}) {
            Report("Invoice '" + number + "' for '" + customerFullName + "' already has a zero balance.\r\n\r\n" + sent +
                   "\r\n\r\nThis sometimes happens when a new service line has been added to the claim after the "
                   "claim has been transferred to QuickBooks.  Please check that the invoice in QuickBooks is the "
                   "the same as the claim in Quorvia.  You can manually add the service line to the invoice in "
                   "QuickBooks if needed and transfer again.");
        } else {
            // An invoice owing the customer money takes no payment; the user is told instead of nothing.
            Report("Invoice '" + number + "' for '" + customerFullName + "' has a negative balance of " +
                   qv::locale::formatCurrency(balance) + ".\r\n\r\n" + sent);
        }
        return false;
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("modQBUtilities: ApplyPaymentToInvoice: ") + error.what(),
                              ProgramTitle, qv::MessageIcon::None);
        return false;
    }
}

PaymentTransfer::PaymentTransfer(qv::Database& database, TransferView& view) : database_(database), view_(view) {}

// Chooses the account for an other adjustment, creating one if needed. The generic account wins
// whatever the code is. A row without a code takes the parent account, or the contract adjustment
// account when no parent is set. A row with a code gets an account under the parent, named by the
// code's library description or, failing that, by the code itself.
std::string PaymentTransfer::OtherAdjustmentAccount(const std::optional<std::string>& paymentCode,
                                                    const AdjustmentAccounts& accounts,
                                                    const std::vector<AdjustmentCode>& adjustmentCodes) {
    if (!accounts.genericOtherAdj.empty()) return accounts.genericOtherAdj;
    const std::string code = paymentCode.value_or("");
    if (code.empty()) return accounts.otherAdjParent.empty() ? accounts.contractAdj : accounts.otherAdjParent;
    std::string account;
    for (const auto& entry : adjustmentCodes) {
        // The first code of the library that matches, letter case aside, as the billing program finds codes.
        if (!SameTextIgnoringCase(entry.code, code)) continue;
        // A matching code without a description leaves the account empty. The search still ends
        // here, and the code itself becomes the name below.
        if (entry.description) {
            view_.SetStatus("Adding account '" + *entry.description + "' to QuickBooks");
            std::int32_t type = kOtherExpenseAccount;
            account = modQBUtilities::AddQBAccount(*entry.description, type, accounts.otherAdjParent);
        }
        break;
    }
    // Reached with an empty account when no code matched, when the match had no description, or
    // when adding the described account returned no name.
    if (account.empty()) {
        view_.SetStatus("Adding account '" + code + "' to QuickBooks");
        std::int32_t type = kOtherExpenseAccount;
        account = modQBUtilities::AddQBAccount(code, type, accounts.otherAdjParent);
    }
    return account;
}

bool PaymentTransfer::TransferPaymentItem(std::int64_t paymentId, std::int64_t claimId, bool oneInvoicePerLine,
                                          const std::string& previousInvoiceNumber,
                                          const std::string& customerFullName, const AdjustmentAccounts& accounts,
                                          const std::vector<AdjustmentCode>& adjustmentCodes,
                                          const qv::DateValue& runStamp) {
    // The left join keeps a payment whose service line is gone: its line columns are null, and the
    // invoice number then comes from the claim.
    qv::Statement row = database_.prepare(
        "SELECT p.\"PaymentAmount\", p.\"PaymentClass\", p.\"PaymentDate\", p.\"PaymentRef1\", p.\"PaymentCode1\", "
        "p.\"PaymentQBTransDate\", b.\"ServiceQBInvoiceNumber\", b.\"ServiceQBTxnID\", b.\"FromDate\", b.\"ClaimID\" "
        "FROM \"Billing Item Payments Table\" AS p LEFT JOIN \"Billing Item Table\" AS b "
        "ON b.\"BillingItemID\" = p.\"BillingItemFID\" WHERE p.\"PaymentID\" = ?1");
    row.bind(1, paymentId);
    if (!row.step()) {
        modUtilities::WriteTransferLog(customerFullName +
                                           " will not have a payment/adjustment transferred because the line item "
                                           "with ID " + std::to_string(paymentId) + " could not be found.",
                                       qv::MessageIcon::Warning);
        return false;
    }
    // A missing amount counts as zero, which ends the transfer of this row further down.
    const qv::Currency amount = row.getOptionalCurrency(0).value_or(qv::Currency{});
    const std::string paymentClass = row.getText(1);
    const std::optional<qv::DateValue> paymentDate = row.getOptionalDate(2);
    const std::string reference = row.getText(3);
    const std::optional<std::string> code = row.getOptionalText(4);
    const std::optional<qv::DateValue> transferred = row.getOptionalDate(5);
    const std::optional<std::string> lineNumber = row.getOptionalText(6);
    const std::string lineTxnId = row.getText(7);
    const std::optional<qv::DateValue> fromDate = row.getOptionalDate(8);
    const std::optional<int> lineClaim = row.getOptionalInt(9);
    const std::string lineClaimId = lineClaim ? std::to_string(*lineClaim) : std::string();

    qv::Statement claim = database_.prepare(
        "SELECT \"ClaimQBInvoiceNumber\", \"ClaimQBTxnID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
    claim.bind(1, claimId);
    const bool hasClaim = claim.step();
    // The line's own number comes first because, with one invoice per line, the claim holds a
    // range: for "1001-1005" only the line knows that its invoice is 1003. The claim's number
    // serves when the line has none.
    const std::string number = lineNumber ? *lineNumber : (hasClaim ? claim.getText(0) : std::string());

    // Only a change of number starts a look-up. A number that was not found or was ambiguous is
    // therefore reported once for a run of payments, and the later ones stop quietly at the Found
    // test.
    if (number != invoice_.RefNumber) {
        // The id has to come from the record that owns the invoice: the line with one invoice per
        // line, otherwise the claim.
        invoice_.TxnID = oneInvoicePerLine ? lineTxnId : (hasClaim ? claim.getText(1) : std::string());
        invoice_.RefNumber = number;
        // Reset before the look-up, so that an exception in it cannot leave the previous invoice's
        // result standing for the new number.
        invoice_.Found = false;
        view_.SetStatus("Getting invoice " + number + " from QuickBooks");
        const InvoiceLookup found = LookUpInvoice(invoice_, number);
        if (found.count == 1) {
            // Keeps the id just found, so the second look-up in ApplyPaymentToInvoice goes by id
            // even when this one had to go by number.
            invoice_.TxnID = found.invoice->TxnId();
            invoice_.Found = true;
        } else if (found.count == 0) {
            Report(NotFoundText(number, "Location: Transfer Claims: Invoices.GetByRefNumber"));
        } else {
            Report(AmbiguousText(found.count, number));
        }
        view_.SetStatus("Invoice " + number + " retrieved from QuickBooks");
    }
    if (amount == qv::Currency{} || !invoice_.Found) return false;
    const std::optional<PaymentClassRule> rule = PaymentClassRuleOf(paymentClass);
    if (!rule) return false;

    std::string discountAccount;
    // The other adjustment test comes first: a rule with both flags set must get the account for
    // its code, not the contract account. This step may add an account to the company before the
    // payment is tried.
    if (rule->isOtherAdjustment)
        discountAccount = OtherAdjustmentAccount(code, accounts, adjustmentCodes);
    else if (rule->isAdjustment)
        discountAccount = accounts.contractAdj;

    // An earlier transfer is logged but does not block a new one, so running the same row again
    // sends the payment again.
    if (transferred) {
        modUtilities::WriteTransferLog("The " + rule->kindName + " for Claim ID " + lineClaimId + ", DOS " +
                                           DateText(fromDate) + " was already transferred to QuickBooks on " +
                                           DateText(transferred) + " to invoice " + previousInvoiceNumber +
                                           ".  The new transfer will be written to invoice " + number + ".",
                                       qv::MessageIcon::None, {}, true);
    }

    view_.SetStatus(rule->statusText + number);
    // The payment's own date is preferred, then the service date, and today's date only when the
    // row has neither.
    const qv::DateValue date = paymentDate ? *paymentDate : (fromDate ? *fromDate : qv::DateValue::today());
    // Exactly one of the two carries the amount: an adjustment of 25.00 gives payment 0.00 and
    // discount 25.00, any other class payment 25.00 and discount 0.00.
    const qv::Currency payment = rule->isAdjustment ? qv::Currency{} : amount;
    const qv::Currency discount = rule->isAdjustment ? amount : qv::Currency{};
    if (!ApplyPaymentToInvoice(customerFullName, payment, date, number, rule->sendsReference ? reference : std::string(),
                               rule->memo, invoice_, discount, discountAccount))
        return false;

    // Comes after the commit in the accounting program, so a refused payment keeps the transfer
    // date it had, or none.
    qv::Statement mark = database_.prepare(
        "UPDATE \"Billing Item Payments Table\" SET \"PaymentQBTransDate\" = ?1 WHERE \"PaymentID\" = ?2");
    mark.bind(1, runStamp).bind(2, paymentId);
    mark.exec();
    return true;
}

}  // namespace qvlink
