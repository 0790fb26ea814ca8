// The lines of a claim's invoice, with the items found or made on the way and payments on the invoice.
#include "qvlink/core/InvoiceLines.h"

#include "platform/db/Statement.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/items/Items.h"
#include "plimbex/transactions/Invoice.h"
#include "plimbex/transactions/txnItemLine.h"
#include "qvlink/core/TransferErrors.h"
#include "qvlink/core/modUtilities.h"
#include "shared/TextRoutines.h"

#include <algorithm>
#include <array>
#include <charconv>

using qv::textscan::asciiLowered;

namespace qvlink {

namespace {

// Joins both codes with a control character unlikely to occur in typed codes, so "AB" with "C" and
// "A" with "BC" get different keys. Add and Find both build their keys here, which is what makes
// the lookup ignore letter case (ASCII letters only).
std::string LibraryKey(const std::string& code, const std::string& product) {
    return asciiLowered(code) + '\x1f' + asciiLowered(product);
}

// Strips spaces only; tabs and line ends stay.
std::string Trimmed(const std::string& text) {
    const auto from = text.find_first_not_of(' ');
    // A text that is empty or all spaces has no first character to start from, and substr with
    // npos would throw.
    if (from == std::string::npos) return {};
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// A null amount counts as zero, so missing charges or payments can be added and compared like
// others.
qv::Currency Zero(const std::optional<qv::Currency>& value) { return value.value_or(qv::Currency()); }

std::string ShortDate(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatShortDate(*date) : std::string();
}

// One item collection shared through the globals, not a fresh one per call. Whatever one lookup
// leaves in it is still there for the next user, which is why EnsureItem clears it before it
// searches.
std::shared_ptr<Items> MasterItems() { return PlimbexGlobals().Items(); }

// Sets one field of the line; a refused value is a refused line.
void Update(txnItemLine& line, pwEnumFldTxn field, std::string text) {
    line.FieldUpdate(field, text);
}

// The library can refuse a line by throwing or by returning no line; both end as LineRefused, so
// callers can use the returned pointer without a check.
std::shared_ptr<txnItemLine> AddLine(Invoice& invoice, const std::string& item) {
    std::shared_ptr<txnItemLine> line;
    try {
        line = invoice.ItemLines()->Add(item);
    } catch (const plimbex::ComError& error) {
        throw LineRefused(error.description());
    }
    if (!line) {
        std::string text;
        if (auto errors = invoice.ItemLines()->Errors()) {
            // Several errors are joined into one message with "; " between them; if the collection
            // holds none, the message names the item instead.
            for (const auto& error : *errors) text += (text.empty() ? "" : "; ") + error->Description();
        }
        throw LineRefused(text.empty() ? "The line for item '" + item + "' was not accepted." : text);
    }
    return line;
}

// Finds the item, or makes it (under the prefix item, made too when missing) and commits what was made.
void EnsureItem(const LineValues& values, LineContext& context) {
    const std::string& prefix = context.options.itemCodePrefix;
    auto items = MasterItems();
    items->Clear();
    context.step = "Confirm Procedure Code with Prefix";
    context.view.SetStatus("Finding item code '" + values.itemName + "' in QuickBooks");
    // An item that exists is used as it stands; its price and description are not brought up to
    // date from this line.
    if (items->GetByFullName(values.itemName, "")) return;
    context.view.SetStatus("Item code '" + values.itemName + "' not found in QuickBooks");
    // Only the new item's price is narrowed to float. The invoice line gets its cost from the
    // double rate, so the rounding here does not reach the bill.
    const float amount = static_cast<float>(values.rate);
    const std::string& account = context.options.incomeAccount;
    context.view.SetStatus("Adding item code '" + values.itemName + "' to QuickBooks");
    if (!prefix.empty()) {
        context.step = "Confirm Procedure Code Prefix";
        items->Clear();
        // The lookup's result is reduced to a flag because the collection is cleared before the
        // next add.
        const bool prefixFound = items->GetByFullName(prefix, "") != nullptr;
        if (!prefixFound) {
            context.step = "Add Procedure Code Prefix";
            items->Clear();
            // The prefix item is only a parent, so it has no description and a price of zero. It
            // must be added before the code that names it as parent, and there is no Clear between
            // the two, so a single Commit takes both.
            items->AddServiceWithSalesOrPurchase(prefix, {}, {}, 0.0f, account, {}, true);
            context.step = "Add Procedure Code with Prefix";
        } else {
            context.step = "Add Procedure Code with Prefix";
            items->Clear();
        }
        // The code is passed without its prefix, since the parent is a separate argument; the full
        // name searched for above has the form prefix:code.
        items->AddServiceWithSalesOrPurchase(values.code, prefix, values.libraryDescription, amount, account, {}, true);
    } else {
        context.step = "Add Procedure Code";
        items->Clear();
        items->AddServiceWithSalesOrPurchase(values.code, {}, values.libraryDescription, amount, account, {}, true);
    }
    // From here a failing call is passed over: the invoice's own commit decides.
    context.step = "Commit Items";
    // Commit reports failure as a count or as an exception. Both are kept so that one block below
    // can log either.
    std::int32_t errors = 0;
    std::string raised;
    try {
        errors = items->Commit();
    } catch (const plimbex::ComError& error) {
        raised = error.description();
    } catch (const std::exception& error) {
        raised = error.what();
    }
    if (errors != 0 || !raised.empty()) {
        std::string text;
        try {
            // Reading the errors may itself throw; the inner catch then adds that message to the
            // text gathered so far, and the log entry is still written.
            for (const auto& error : *items->Errors()) {
                text += error->Description() + " Field: " + error->Field() + "\r\n";
                // Only an error that points at a member of the collection has further details to
                // look up.
                if (!PointsAtMember(*error)) continue;
                if (auto member = MemberOfError(*items, *error)) {
                    for (const auto& detail : *member->Errors()) text += "\t" + detail->Description() + "\r\n";
                }
            }
        } catch (const std::exception& error) {
            text += std::string(error.what()) + "\r\n";
        }
        if (!raised.empty()) text += raised + "\r\n";
        modUtilities::WriteTransferLog(qvtext::ReplaceString(text, "&quot;", "\"", true), qv::MessageIcon::None,
                                       "Save Error.  Item " + values.code + " may not have been added to QB item list.");
    }
    items->Clear();
    context.view.SetStatus("Item code '" + values.itemName + "' added to QuickBooks");
}

// Ties a stored payment class to the wording on the invoice and to the option holding its item
// code. The pointer to member lets one table serve any TransferOptions object.
struct PaymentLineKind {
    const char* paymentClass;
    const char* label;
    std::string TransferOptions::*item;
};

// The class text is compared exactly, letter case included. Both adjustments share the write-off
// item and both insurance payments share the payment item, so on the invoice only the label tells
// them apart.
const std::array<PaymentLineKind, 5> kPaymentLines{{
    {"Contract Adj", "Adjustment", &TransferOptions::writeOffItemCode},
    {"Other Adj", "Other Adjustment", &TransferOptions::writeOffItemCode},
    {"Insurance Pmt", "Insurance Payment", &TransferOptions::paymentItemCode},
    {"Sec Ins Pmt", "Secondary Insurance Payment", &TransferOptions::paymentItemCode},
    {"Patient Pmt", "Patient Payment", &TransferOptions::coPayItemCode},
}};

void AddPaymentLines(Invoice& invoice, const ServiceLine& line, LineContext& context) {
    context.step = "Getting payments for line item " + ShortDate(line.fromDate);
    for (const LinePayment& payment : LoadLinePayments(context.database, line.billingItemId)) {
        const std::string paymentClass = payment.paymentClass.value_or("");
        context.step = "Add " + paymentClass + " line item to invoice in QuickBooks";
        context.view.SetStatus("Adding " + paymentClass + " line item to invoice in QuickBooks");
        const auto kind = std::find_if(kPaymentLines.begin(), kPaymentLines.end(),
                                       [&](const PaymentLineKind& k) { return paymentClass == k.paymentClass; });
        // An unknown class costs only its own line: it is logged and the remaining payments are
        // still added.
        if (kind == kPaymentLines.end()) {
            modUtilities::WriteTransferLog(context.rowName + ": the payment class '" + paymentClass +
                                               "' of the service line of " + ShortDate(line.fromDate) +
                                               " is not known; no invoice line was added for it.",
                                           qv::MessageIcon::None, {}, true);
            continue;
        }
        // A payment with reference 1234 from the primary insurance reads "1234 - Insurance
        // Payment"; the payment date, when there is one, goes in front.
        const std::string description =
            payment.reference ? *payment.reference + " - " + kind->label : std::string(kind->label);
        auto added = AddLine(invoice, context.options.*(kind->item));
        Update(*added, pwFldTxnQuantity, "1");
        if (payment.paymentDate) {
            Update(*added, pwFldTxnDescription, ShortDate(payment.paymentDate) + " - " + description);
            Update(*added, pwFldTxnServiceDate, ShortDate(payment.paymentDate));
        } else {
            Update(*added, pwFldTxnDescription, description);
        }
        // The sign is turned so that a payment lowers the invoice total: 25.00 recorded becomes a
        // cost of -25.00 at quantity 1. A null amount gives a zero line.
        Update(*added, pwFldTxnCost, (-Zero(payment.amount)).toShortText());
        if (!context.className.empty()) Update(*added, pwFldTxnClass, context.className);
        // Counted last, so a line refused on the way is not included.
        ++context.paymentCount;
    }
}

}  // namespace

// The parameter is bound only when the WHERE clause was added; without a group the statement has
// no ?1.
ProcedureLibrary ProcedureLibrary::Load(qv::Database& database, std::optional<std::int64_t> group) {
    ProcedureLibrary library;
    std::string sql = "SELECT \"ProcCode\", \"ProcProductCode\", \"ProcDescription\" FROM \"Procedure Code Library\"";
    if (group) sql += " WHERE \"ProcContractID\" = ?1";
    qv::Statement query = database.prepare(sql);
    if (group) query.bind(1, *group);
    while (query.step()) library.Add(query.getText(0), query.getText(1), query.getOptionalText(2));
    return library;
}

void ProcedureLibrary::Add(const std::string& code, const std::string& product,
                           const std::optional<std::string>& description) {
    // emplace leaves an existing entry alone, which is how the first row read wins over later
    // duplicates.
    rows_.emplace(LibraryKey(code, product), description);
}

// Has three outcomes: nullptr for no row, a pointer to an empty optional for a row with a null
// description, or a pointer to the text. The pointer refers into the library, so it must not
// outlive it.
const std::optional<std::string>* ProcedureLibrary::Find(const std::string& code, const std::string& product) const {
    auto found = rows_.find(LibraryKey(code, product));
    return found == rows_.end() ? nullptr : &found->second;
}

LineValues WorkOutLine(const ServiceLine& line, const TransferOptions& options, const ProcedureLibrary& library) {
    LineValues values;
    values.amount = Zero(line.charges);
    // Paid amounts replace the charge only if something was paid or adjusted. With charges of 100,
    // insurance 60, patient 20 and an adjustment of 20, the amount is 80; with an adjustment alone
    // it is 0.
    if (options.useAmountPaidAsCharge && (Zero(line.insurancePaid).raw() != 0 || Zero(line.patientPaid).raw() != 0 ||
                                          Zero(line.contractAdjusted).raw() != 0)) {
        values.amount = Zero(line.insurancePaid) + Zero(line.patientPaid);
    }
    // Only a null product code falls back to the procedure code; an empty one is kept. In the
    // other mode a null procedure code becomes the word "Procedure".
    if (options.useProductCodeAsLineItem) values.code = line.productCode ? *line.productCode : line.cpt.value_or("");
    else values.code = line.cpt.value_or("Procedure");
    values.product = line.productCode.value_or("");
    if (const std::optional<std::string>* row = library.Find(values.code, values.product)) {
        values.libraryDescription = row->value_or("");
        // A matched row with a null description still gives the suffix " - ", unlike no match,
        // which leaves it empty.
        values.suffix = " - " + values.libraryDescription;
    }
    values.quantity = line.days ? static_cast<float>(*line.days) : 0.0f;
    // No days or zero days count as one unit, which also keeps the division below from dividing by
    // zero.
    if (values.quantity == 0.0f) values.quantity = 1.0f;
    // The raw value is scaled back to currency units first: an amount of 100 over 3 days gives a
    // rate of 33.333..., written later as 33.3333333333333.
    values.rate = static_cast<double>(values.amount.raw()) / qv::Currency::Scale / static_cast<double>(values.quantity);
    if (options.useProcedureCodeAsLineItem) {
        // With prefix "PX" and code "99213 " the name is "PX:99213"; the trim covers the joined
        // name, not its two parts.
        values.itemName = Trimmed(options.itemCodePrefix.empty() ? values.code
                                                                 : options.itemCodePrefix + ":" + values.code);
    } else {
        values.itemName = options.serviceItemCode;
    }
    return values;
}

std::string LineDescription(const std::string& lineItemFormat, const ServiceLine& line, const LineValues& values) {
    std::string dates = ShortDate(line.fromDate);
    if (line.toDate && line.toDate != line.fromDate) dates += " to " + ShortDate(line.toDate);
    // The formats are matched by their exact option text; any other value, an empty one included,
    // gets the full form at the end: dates, code and suffix.
    if (lineItemFormat == "Date - Procedure description from code library") return dates + values.suffix;
    if (lineItemFormat == "Procedure Code - Procedure description from code library") return values.code + values.suffix;
    if (lineItemFormat == "Procedure description from code library") {
        // Drops the three characters of " - ". A suffix of that length or shorter holds no
        // description and gives an empty text.
        return values.suffix.size() > 3 ? values.suffix.substr(3) : std::string();
    }
    return dates + " - " + values.code + values.suffix;
}

std::string NumberText(double value) {
    std::array<char, 64> buffer{};
    // to_chars ignores the locale, so the decimal sign is a point whatever the user's settings.
    // The general form may still choose an exponent, which the code below replaces.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    if (text.find('e') == std::string::npos) return text;
    // Very small or large rates: plain decimals, still 15 significant digits at most.
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 10);
    text.assign(buffer.data(), result.ptr);
    // For example 0.00005 first comes out as 5e-05, then as 0.0000500000, and is trimmed to
    // 0.00005. Zeros before the point are kept, because trimming ends once the point is removed.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) break;
    }
    return text;
}

// Writes the shortest text that reads back as the same float. Widening to double first would turn
// 0.1 into 0.100000001490116.
std::string NumberText(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The step text is set before each piece of work, so when an exception leaves this function the
// context still names what was being done.
void AddInvoiceLines(Invoice& invoice, const ServiceLine& line, LineContext& context) {
    context.step = "Retrieve currency amounts";
    const LineValues values = WorkOutLine(line, context.options, context.library);
    // Zero amounts still get a line. A negative amount skips the service line only; its payment
    // lines are added below all the same.
    if (values.amount.raw() >= 0) {
        std::shared_ptr<txnItemLine> added;
        if (!context.options.useProcedureCodeAsLineItem) {
            context.step = "Add Invoice Line Items using a QB Item Code";
            context.view.SetStatus("Adding service line to QuickBooks");
            added = AddLine(invoice, values.itemName);
        } else {
            // The item must be looked up or made before the line that names it. If its commit
            // failed, AddLine is where a refusal shows.
            EnsureItem(values, context);
            context.step = "Add Invoice Line Items using Procedure Code with Prefix '" + values.itemName + "'";
            context.view.SetStatus("Adding service line to QuickBooks");
            added = AddLine(invoice, values.itemName);
        }
        context.step = "Building the service line description";
        const std::string description = LineDescription(context.options.lineItemFormat, line, values);
        // With one invoice per service line the memo can carry that line's description; an invoice
        // of several lines has no single one to show.
        if (context.options.OneInvoicePerLine()) {
            context.step = "Assign memo line '" + description + "'";
            if (!context.options.noMemoField) invoice.Memo(description);
        }
        context.view.SetStatus("Updating service line in QuickBooks");
        const std::string quantity = NumberText(values.quantity);
        context.step = "Updating line item quantity to " + quantity;
        Update(*added, pwFldTxnQuantity, quantity);
        context.step = "Updating line item description to '" + description + "'";
        Update(*added, pwFldTxnDescription, description);
        if (line.fromDate) {
            context.step = "Updating service date to '" + ShortDate(line.fromDate) + "'";
            Update(*added, pwFldTxnServiceDate, ShortDate(line.fromDate));
        }
        const std::string rate = NumberText(values.rate);
        context.step = "Updating line item cost to '" + rate + "'";
        Update(*added, pwFldTxnCost, rate);
        if (!context.className.empty()) Update(*added, pwFldTxnClass, context.className);
    }
    if (context.options.PaymentsOnInvoice()) AddPaymentLines(invoice, line, context);
}

}  // namespace qvlink
