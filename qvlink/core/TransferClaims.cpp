// The claim transfer run: each checked row made into an invoice, its payments sent after it, and
// the marks written back.
#include "qvlink/core/TransferClaims.h"

#include "platform/db/Statement.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/UserFolders.h"
#include "platform/types/UserLocale.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/items/Items.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/transactions/Invoice.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/txnItemLine.h"
#include "qvlink/core/ClaimCustomer.h"
#include "qvlink/core/InvoiceLines.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/TransferErrors.h"
#include "qvlink/core/TransferMarks.h"
#include "qvlink/core/TransferOptions.h"
#include "qvlink/core/TransferPayments.h"
#include "qvlink/core/TransferRecords.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/modUtilities.h"
#include "shared/TextRoutines.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace qvlink {

namespace {

// Turns the checked rows of a claim list into invoices and payments in the accounting program.
// TransferClaims creates one TransferRun, whose Run reads the options, opens the database, loads
// the code tables and passes the checked rows one by one to TransferRow. That method finds the
// customer and then either sends a single payment or calls TransferLines, which repeats a fixed
// order: header, lines, commit, marks, cleanup. The methods share a step text owned by
// TransferClaims, so that an exception from any depth can be reported with the place it came from.
// CloseRun follows whether the run finished, stopped or threw.
constexpr const char* kRunTitle = "Transfer HCFA Claims to QuickBooks";
constexpr const char* kSaveErrorTitle = "Save Error.  Claim has not been transferred.";

// Converts the whole text or throws: for "12a" stoll uses 2 of 3 characters, so the sizes differ
// and the id is refused. Empty and out-of-range text make stoll throw, which sets used to 0 and
// ends in the same exception. Nothing below TransferClaims catches it, so a bad id ends the run,
// not just the row.
std::int64_t Id(const std::string& text, const char* what) {
    std::size_t used = 0;
    std::int64_t id = 0;
    try {
        id = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw std::invalid_argument(std::string("The ") + what + " '" + text + "' is not a number");
    return id;
}

// A missing date becomes empty text, so messages and the memo can be put together without testing
// for it.
std::string ClaimShortDate(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatShortDate(*date) : std::string();
}

// "mm/dd/yy" whatever the user's date form: the invoice number must not change with it.
std::string FixedServiceDate(const qv::DateValue& date) {
    char text[16];
    // The year is cut to two digits and each part is padded with zeros: 5 March 2024 gives
    // "03/05/24".
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month(), date.day(), date.year() % 100);
    return text;
}

// The invoice commits' debug log: the user's own file, never a shared place.
std::string InvoicesLogPath() {
    const std::filesystem::path data = qv::userDataFolder();
    // An empty path means no log: Commit then leaves the connection's debug log setting alone and
    // the transfer goes on.
    if (data.empty()) return {};
    const std::filesystem::path folder = data / "QvLink";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {};
    // Replaces the folder's permissions with owner-only access on each call, so a folder that
    // already existed is narrowed as well.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    return (folder / "Invoices.xml").string();
}

// Stands in for the connection window when AfterCommit reconnects in the middle of a run: it
// offers no company file text and drops the status texts it is given.
struct QuietConnectionView : modUtilities::ConnectionView {
    std::string CompanyFileText() const override { return {}; }
    void SetCompanyFileText(const std::string&) override {}
    void SetFileStatus(const std::string&) override {}
};

// Filled by position from brace lists in TransferRow, so a change in the order of the members must
// be made there too.
struct InvoiceAddress {
    std::string line1, line2, line3, city, state, postalCode;
};

// Holds the state of one run. It keeps references to the request, the view and the step text,
// which must outlive it; the step text is declared outside the try block in TransferClaims, so it
// can still be read after an exception has destroyed this object.
class TransferRun {
public:
    TransferRun(const TransferRequest& request, TransferView& view, std::string& step)
        : request_(request), view_(view), step_(step) {}

    // The run from its options to its summary; false when a check or the database stopped it.
    bool Run();

private:
    // The row's columns as plain text, empty where a column has no value. lineId and paymentId are
    // filled only for the all-transactions shape, and TransferRow uses a filled lineId to
    // recognise a payment row.
    struct RowValues {
        std::string name, claimId, patientListId, patientId, payerListId, payerKey, previousInvoice, lineId, paymentId;
    };
    // What the invoice methods need to know about one claim. The first four members refer to the
    // caller's row and to locals of TransferRow, so a context must not be kept beyond that call.
    struct ClaimContext {
        const ClaimListRow& row;
        const RowValues& values;
        const ClaimRecord& claim;
        const PatientRecord& patient;
        std::string customerName;
        InvoiceAddress billTo, shipTo;
        std::string className;
    };
    // The outcome of one commit. The number and transaction id are copied out of the invoice
    // because AfterCommit clears the library's collections; both stay empty when accepted is
    // false.
    struct Committed {
        bool accepted = false;
        std::string refNumber, txnId;
    };

    RowValues ValuesOf(const ClaimListRow& row) const;
    void TransferRow(const ClaimListRow& row);
    void TransferLines(ClaimContext& claim);
    std::shared_ptr<Invoice> MakeHeader(const ClaimContext& claim, const ServiceLine& line);
    Committed Commit(Invoice& invoice);
    std::string ErrorText() const;
    // Empties the library's master collections (the invoice and its lines go with them) and
    // reconnects when every invoice has a connection of its own.
    void AfterCommit();
    void ReportRefusedLine(const ClaimContext& claim, const std::string& description);

    const TransferRequest& request_;
    TransferView& view_;
    std::string& step_;
    TransferOptions options_;
    // One moment for the whole run: the marks of its invoices and payments are given this same
    // value, however long the run takes.
    qv::DateValue runStamp_ = qv::DateValue::now();
    // Null until Run has opened the database; the row and line methods dereference it without a
    // test, so they may be called only after that.
    qv::Database* database_ = nullptr;
    ProcedureLibrary library_;
    std::vector<AdjustmentCode> adjustmentCodes_;
    std::unique_ptr<PaymentTransfer> payments_;
    int invoiceCount_ = 0;
    int paymentCount_ = 0;
};

bool TransferRun::Run() {
    step_ = "Loading program options";
    options_ = ReadTransferOptions();
    runStamp_ = qv::DateValue::now();
    view_.SetStatus("Confirming program options");
    // Comes before the database is opened and before any row is handled, so a refusal here ends
    // the run with no claim transferred.
    if (!ConfirmTransferOptions(options_, step_)) return false;
    invoiceCount_ = 0;
    paymentCount_ = 0;

    step_ = "Open Database";
    view_.SetStatus("Opening Quorvia Database");
    if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) {
        qv::messages().inform("Could not open the database.\r\n\r\nTransfer Canceled.", kRunTitle, qv::MessageIcon::Error);
        return false;
    }
    database_ = &gDatabase();
    // No group means the codes are loaded without limiting them to one patient group; otherwise
    // the group of the request is used for both tables.
    const std::optional<std::int64_t> group =
        UseSameCodesAllGroups() ? std::nullopt : std::optional<std::int64_t>(request_.patientGroup);
    adjustmentCodes_ = LoadAdjustmentCodes(*database_, group);
    library_ = ProcedureLibrary::Load(*database_, group);

    modUtilities::ClearTransferLog();
    // Set only after the checks above have passed, so a run stopped by them does not make CloseRun
    // show the log. CloseRun clears the flag again.
    gQuietLog() = request_.silent;
    step_ = "Start cycling through invoices";
    int checked = 0;
    for (const ClaimListRow& row : request_.list.rows) checked += row.checked ? 1 : 0;
    if (checked > 0) view_.SetProgressMaximum(checked + 1);
    // Created here because it needs the opened database; one object serves the payment rows of the
    // whole run.
    payments_ = std::make_unique<PaymentTransfer>(*database_, view_);
    int progress = 0;
    for (const ClaimListRow& row : request_.list.rows) {
        if (!row.checked) continue;
        view_.SetProgressValue(++progress);
        // A row that cannot be transferred returns normally after logging why, so the loop goes
        // on; an exception leaves the loop and skips the summary and the reload.
        TransferRow(row);
    }
    if (checked > 0) view_.SetProgressValue(checked + 1);
    modUtilities::WriteTransferLog(std::to_string(invoiceCount_) + " Claims and " + std::to_string(paymentCount_) +
                                       " payments transferred to QuickBooks.",
                                   qv::MessageIcon::Information, kRunTitle);
    view_.SetStatus("Loading transaction list");
    view_.LoadInvoices();
    view_.SetStatus("Ready");
    return true;
}

TransferRun::RowValues TransferRun::ValuesOf(const ClaimListRow& row) const {
    // A missing column and an empty one both become "", so later code needs only an empty() test.
    auto value = [&](const char* column) { return row.Value(column).value_or(""); };
    RowValues values;
    values.name = row.text;
    const bool transactions = request_.list.shape == ClaimListShape::AllTransactions;
    // The tag holds the claim id except in the all-transactions shape, where the id has its own
    // column.
    values.claimId = transactions ? value("Claim ID") : row.tag;
    values.patientListId = value("PatientQBListID");
    values.patientId = value("PatientID");
    values.payerListId = value("PayerQBListID");
    values.payerKey = value("PayerID");
    values.previousInvoice = value("QB Inv #");
    if (transactions) {
        values.lineId = value("BillingItemTableID");
        values.paymentId = value("PaymentTableID");
    }
    return values;
}

// Checks what an invoice or payment needs, in order: a linked customer, the claim and patient
// records, the customer in the accounting program, and amounts that do not go negative. A check
// that fails logs its reason and returns, which leaves the row checked so the user can see it was
// not transferred.
void TransferRun::TransferRow(const ClaimListRow& row) {
    RowValues values = ValuesOf(row);
    qv::Database& database = *database_;
    view_.SetStatus("Add patient record to QuickBooks");
    const CustomerChoice choice{options_.usePrimaryPayer, options_.addCustomerAuto, options_.addPatientAsPayerJob,
                                options_.usePatIfNoPayer};
    const std::int64_t patientId = Id(values.patientId, "patient id");
    const std::string customerId = GetQBCustomerID(choice, values.payerListId, values.payerKey, values.patientListId,
                                                   database, patientId, view_);
    if (customerId.empty()) {
        modUtilities::WriteTransferLog(values.name + " will not have an invoice transferred because the patient or payer "
                                                     "is not linked to a QuickBooks customer record.",
                                       qv::MessageIcon::None);
        return;
    }
    step_ = "Find claim record in database.  Claim ID " + values.claimId;
    view_.SetStatus(step_);
    const std::optional<ClaimRecord> claim = LoadClaim(database, Id(values.claimId, "claim id"));
    const std::optional<PatientRecord> patient = LoadPatient(database, patientId);
    if (!claim || !patient) {
        modUtilities::WriteTransferLog("Could not find the claim or patient to transfer, skipping claim.",
                                       qv::MessageIcon::Error, kRunTitle);
        return;
    }
    step_ = "Retrieve Customer Object from QB";
    view_.SetStatus("Get customer '" + values.name + "' from QuickBooks");
    auto company = ::ConnectedCompany();
    // The cast gives null both when nothing was found and when the object is not a Customer. The
    // shared pointer keeps the customer alive after the collection is cleared on the next line.
    auto customer = std::dynamic_pointer_cast<Customer>(company->Customers()->GetByListID(customerId, ""));
    company->Customers()->Clear();
    if (!customer) {
        modUtilities::WriteTransferLog(
            values.name +
                " will not have a claim transferred because the linked customer record in QuickBooks could not be "
                "found.\r\n\r\nThe most likely reason for this error is the QB customer and Quorvia patient were linked "
                "previously but now the QB customer record does not exist (most likely deleted). \r\n\r\nPlease open the "
                "'Copy/Link Patient and Payer Records' window and 'Unlink' the patient record and try again.",
            qv::MessageIcon::Warning);
        return;
    }
    // Members are set by position. The addresses and the class name start empty and are filled in
    // below, before the context is handed to TransferLines.
    ClaimContext context{row, values, *claim, *patient, customer->FullName(), {}, {}, {}};
    step_ = "Retrieve Class Name";
    context.className = GetClass(options_.doctorAsClass, *patient, *claim, database, view_);
    // Missing amounts count as zero. With 120 paid on charges of 100 the claim is skipped; with
    // 100 paid on 100 it goes through, since an invoice of zero is not negative.
    if (options_.PaymentsOnInvoice() &&
        claim->amountPaid.value_or(qv::Currency()) > claim->totalCharge.value_or(qv::Currency())) {
        modUtilities::WriteTransferLog(values.name + " will not have a claim transferred because the amount paid is "
                                                     "greater than the charges.  (QuickBooks will not allow a negative "
                                                     "invoice)",
                                       qv::MessageIcon::Warning);
        return;
    }
    step_ = "Assign address variables";
    // A customer without a billing address leaves billTo empty, and the invoice is still made.
    if (auto address = customer->BillTo()) {
        context.billTo = {address->Line1(), address->Line2(), address->Line3(),
                          address->City(),  address->State(), address->PostalCode()};
    }
    // With the primary payer option on, the ship-to address carries the patient's own name and
    // address, the street cut by FirstChars; without the option it stays empty.
    if (options_.usePrimaryPayer) {
        context.shipTo = {patient->firstName.value_or("") + " " + patient->lastName.value_or(""),
                          modQBUtilities::FirstChars(patient->street.value_or(""), 41),
                          {},
                          patient->city.value_or(""),
                          patient->state.value_or(""),
                          patient->zipCode.value_or("")};
    }
    // Only rows of the all-transactions shape have a lineId, so rows of another shape go on to
    // TransferLines even when payments are sent separately.
    if (options_.SeparateTransactions() && !values.lineId.empty()) {
        step_ = "Transfer the payment item";
        // A payment has to be applied to an invoice, so a claim without an invoice number only
        // gets a log entry and its row stays checked.
        if (claim->invoiceNumber) {
            const AdjustmentAccounts accounts{options_.contractAdjAccount, options_.genericOtherAdjAccount,
                                              options_.otherAdjAccount};
            // The payment is counted and the row unchecked only when the transfer reports success.
            if (payments_->TransferPaymentItem(Id(values.paymentId, "payment id"), claim->claimId,
                                               options_.lineItemUniqueInvoices, values.previousInvoice,
                                               context.customerName, accounts, adjustmentCodes_, runStamp_)) {
                ++paymentCount_;
                view_.UncheckRow(row.position);
            }
        } else {
            modUtilities::WriteTransferLog(
                values.name + " will not have a payment transferred for Claim ID '" + values.claimId +
                    "' because there is no invoice in QB to apply it to.  If you know the invoice exists, enter the "
                    "invoice number into the QB Invoice # field on the Charges tab (click the 'View Other Fields' "
                    "button to see the field)",
                qv::MessageIcon::Warning);
        }
        // The next row does its customer lookup before it sets a step of its own, so an old text
        // left here would be reported for a failure there.
        step_.clear();
        return;
    }
    step_ = "Cycle through transactions";
    TransferLines(context);
    view_.SetStatus("Transfer of item complete");
}

// Works in two ways. With one invoice per line, each pass makes, commits and marks its own
// invoice; otherwise the lines gather on one invoice that is committed after the loop.
void TransferRun::TransferLines(ClaimContext& claim) {
    const std::vector<ServiceLine> lines = LoadServiceLines(*database_, claim.claim.claimId);
    const bool perLine = options_.OneInvoicePerLine();
    std::shared_ptr<Invoice> current;
    std::string firstRef;
    const ClaimMarkContext marks{claim.claim, claim.values.previousInvoice, runStamp_, step_};
    LineContext lineContext{options_, library_, *database_, view_, step_, claim.className, claim.values.name,
                            paymentCount_};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ServiceLine& line = lines[i];
        // The same rule as for the whole claim, applied to one line: a line with 60 paid on a
        // charge of 50 gets no invoice, and the loop goes on with the next line.
        if (options_.PaymentsOnInvoice() && perLine &&
            line.amountPaid.value_or(qv::Currency()) > line.charges.value_or(qv::Currency())) {
            modUtilities::WriteTransferLog(claim.values.name + " will not have a claim transferred for the date of "
                                                               "service of '" +
                                               ClaimShortDate(line.fromDate) +
                                               "' because the amount paid is greater than the charge.  (QuickBooks "
                                               "will not allow a negative invoice)",
                                           qv::MessageIcon::Warning);
            continue;
        }
        // For a claim-wide invoice this runs only on the first pass, so the header is built from
        // the first line. With one invoice per line, current is empty again at the start of each
        // pass.
        if (!current) current = MakeHeader(claim, line);
        try {
            AddInvoiceLines(*current, line, lineContext);
        } catch (const LineRefused& refused) {
            ReportRefusedLine(claim, refused.what());
            // Nothing has been committed at this point. The cleanup drops the half-built invoice
            // from the library's collections, so a later commit does not pick it up.
            AfterCommit();
            current.reset();
            // A refused line costs only its own invoice here; on a claim-wide invoice it gives up
            // the whole claim, as an invoice lacking one line would be wrong.
            if (perLine) continue;
            return;
        }
        if (!perLine) continue;
        step_ = "Commit line item invoice";
        const Committed committed = Commit(*current);
        if (committed.accepted) {
            ++invoiceCount_;
            // Keeps the number of the first accepted invoice as the start of the range, even if
            // earlier lines were skipped or refused.
            if (firstRef.empty()) firstRef = committed.refNumber;
            const bool last = i + 1 == lines.size();
            const std::string range = InvoiceRange(firstRef, committed.refNumber);
            // The range is passed only with the last line. For three accepted lines the calls get
            // null, null and the range from the first to the third number, and the third also
            // unchecks the row.
            MarkLineInvoice(*database_, marks, line, committed.refNumber, committed.txnId, last ? &range : nullptr);
            if (last) view_.UncheckRow(claim.row.position);
        }
        // Runs after a refused commit too, so the next line starts with empty collections.
        AfterCommit();
        current.reset();
    }
    // Per-line invoices are already committed by now. A claim without service lines never got a
    // header, so it ends here and its row stays checked.
    if (perLine || !current) return;
    step_ = "Commit the invoice";
    const Committed committed = Commit(*current);
    if (committed.accepted) {
        ++invoiceCount_;
        MarkClaimInvoice(*database_, marks, committed.refNumber);
        view_.UncheckRow(claim.row.position);
    }
    AfterCommit();
}

std::shared_ptr<Invoice> TransferRun::MakeHeader(const ClaimContext& claim, const ServiceLine& line) {
    const bool perLine = options_.OneInvoicePerLine();
    // The line's own date is used only with one invoice per line, when the line has a date and the
    // bill date option is off. The ship date below is the claim's date in both cases.
    const qv::DateValue invoiceDate =
        perLine && line.fromDate && !options_.useBillDate ? *line.fromDate : claim.claim.InvoiceDate();
    const qv::DateValue shipDate = claim.claim.InvoiceDate();
    step_ = "Clear Invoice Object";
    auto invoices = PlimbexGlobals().Invoices();
    // Commit works on the whole collection, so it is emptied first and holds just the invoice
    // added below.
    invoices->Clear();
    view_.SetStatus("Adding sales rep '" + claim.patient.qbSalesRep.value_or("") + "' to QuickBooks");
    const std::string salesRep = modQBUtilities::AddQBSalesRep(claim.patient.qbSalesRep);
    step_ = "Add Invoice";
    std::string refNumber;
    bool automatic = false;
    if (perLine && options_.useServiceDateForInvoiceNum && line.fromDate) {
        step_ = "Add Invoice: Service Date as Invoice Number";
        refNumber = FixedServiceDate(*line.fromDate);
    } else if (options_.useServiceIDAsInvoice) {
        step_ = "Add Invoice: Service ID as Invoice Number";
        refNumber = std::to_string(line.billingItemId);
    } else if (options_.useClaimIDAsInvoice) {
        step_ = "Add Invoice: ClaimID as Invoice Number";
        refNumber = std::to_string(claim.claim.claimId);
    } else {
        // refNumber stays empty and the library assigns the number. The header values are written
        // into the step text, so the report of a failed Add shows what was sent.
        automatic = true;
        const std::pair<const char*, std::string> parts[] = {
            {"Full Name", claim.customerName},        {"Invoice Date", qv::locale::formatShortDate(invoiceDate)},
            {"AR Account", options_.receivablesAccount}, {"Bill To Addr1", claim.billTo.line1},
            {"Bill To Addr2", claim.billTo.line2},    {"Bill To Addr3", claim.billTo.line3},
            {"Bill To City", claim.billTo.city},      {"Bill To State", claim.billTo.state},
            {"Bill To Zip", claim.billTo.postalCode}, {"Ship To Addr1", claim.shipTo.line1},
            {"Ship To Addr2", claim.shipTo.line2},    {"Ship To Addr3", claim.shipTo.line3},
            {"Ship To City", claim.shipTo.city},      {"Ship To State", claim.shipTo.state},
            {"Ship To Zip", claim.shipTo.postalCode}, {"QB Class", claim.className},
            {"QB Sales Rep", salesRep},               {"Ship Date", qv::locale::formatShortDate(shipDate)},
        };
        step_ = "Add Invoice: QB Sets Invoice Number\r\n";
        for (const auto& [label, value] : parts) step_ += std::string("\r\n") + label + ": '" + value + "'";
    }
    view_.SetStatus("Creating new invoice for '" + claim.customerName + "' in QuickBooks");
    // Set for each header, because the choice can change between lines of one claim, for instance
    // when one of them has no service date.
    invoices->AutoGenerateInvoiceNumbers(automatic);
    // The arguments are matched by position and many are plain strings, so two swapped ones would
    // still compile.
    auto invoice = invoices->Add(claim.customerName, refNumber, invoiceDate, options_.receivablesAccount,
                                 claim.billTo.line1, claim.billTo.line2, claim.billTo.line3, claim.billTo.city,
                                 claim.billTo.state, claim.billTo.postalCode, {}, claim.shipTo.line1,
                                 claim.shipTo.line2, claim.shipTo.line3, claim.shipTo.city, claim.shipTo.state,
                                 claim.shipTo.postalCode, {}, claim.className, {}, ModConvertDtypes::NullDate(), {},
                                 false, options_.isToBePrinted, {}, {}, salesRep, shipDate, {});
    if (!invoice) throw std::runtime_error("The invoice for '" + claim.customerName + "' could not be added");
    step_ = "Set Invoice Terms";
    invoice->Terms(options_.invoiceTerms);
    // An invoice is made due today; without terms, from the customer or the options, to count
    // from its date, a back-dated one is due on its own date.
    if (invoice->Terms().empty()) invoice->DueDate(invoiceDate);
    // Only a claim-wide invoice gets the memo, which names the first service date of the claim.
    if (!perLine && !options_.noMemoField) {
        invoice->Memo(ClaimShortDate(claim.claim.firstClaimDate) + ": First Date Of Service");
    }
    return invoice;
}

TransferRun::Committed TransferRun::Commit(Invoice& invoice) {
    auto invoices = PlimbexGlobals().Invoices();
    const std::string logPath = InvoicesLogPath();
    // The log path is set just for the commit and emptied again below. That also happens when
    // Commit throws, because the exception is caught and kept as text instead of leaving the
    // method.
    if (!logPath.empty() && gQBConnection()) gQBConnection()->DebugLogPath(logPath);
    std::int32_t errors = 0;
    std::string raised;
    try {
        errors = invoices->Commit();
    } catch (const std::exception& error) {
        raised = DescribeError(error);
    }
    if (!logPath.empty() && gQBConnection()) gQBConnection()->DebugLogPath("");
    Committed committed;
    if (errors == 0 && raised.empty()) {
        committed.accepted = true;
        // Read back after the commit, because under automatic numbering the number was not known
        // when the invoice was added.
        committed.refNumber = invoice.RefNumber();
        committed.txnId = invoice.TxnId();
        return committed;
    }
    // A commit that raised went over no better than one that counted errors: nothing is marked.
    std::string text;
    // Collecting the error texts can throw as well; catching that here keeps the commit's own
    // error, added below, from being lost.
    try {
        text = ErrorText();
    } catch (const std::exception& error) {
        text += DescribeError(error) + "\r\n";
    }
    if (!raised.empty()) text += invoice.Customer() + " had errors during transfer.\r\n" + raised + "\r\n";
    // Puts plain quotation marks back into the message: &quot;A&quot; is logged as "A".
    modUtilities::WriteTransferLog(qvtext::ReplaceString(text, "&quot;", "\"", true), qv::MessageIcon::None,
                                   kSaveErrorTitle);
    return committed;
}

// Builds the message from up to three levels: errors on the collection lead to an invoice, its
// errors can lead to an item line, and that line's errors hold the detail.
std::string TransferRun::ErrorText() const {
    auto invoices = PlimbexGlobals().Invoices();
    const bool perLine = options_.OneInvoicePerLine();
    std::string text;
    auto walk = [&text](Invoice& invoice) {
        for (const auto& error : *invoice.Errors()) {
            // An error that does not point at an item line is itself the detail, so its
            // description is taken as it is.
            if (!PointsAtMember(*error)) {
                text += "\t" + error->Description() + "\r\n";
                continue;
            }
            if (auto line = MemberOfError(*invoice.ItemLines(), *error)) {
                for (const auto& detail : *line->Errors()) text += "\t" + detail->Description() + "\r\n";
            }
        }
    };
    for (const auto& error : *invoices->Errors()) {
        const std::shared_ptr<Invoice> member = MemberOfError(*invoices, *error);
        if (member) text += member->Customer() + " had errors during transfer.\r\n";
        // When the error points into the invoice, the invoice's own errors are listed. The second
        // case does the same for a claim-wide invoice that has errors although this one does not
        // point at it. Anything else is logged with its description and field.
        if (member && PointsAtMember(*error)) {
            walk(*member);
        } else if (member && !perLine && member->Errors()->Count() > 0) {
            walk(*member);
        } else {
            text += error->Description() + " Field: " + error->Field() + "\r\n";
        }
    }
    return text;
}

void TransferRun::AfterCommit() {
    PlimbexGlobals().Items()->Clear();
    PlimbexGlobals().Invoices()->Clear();
    if (!options_.closeEveryInvoice) return;
    if (gQBConnection()) gQBConnection()->CloseConnection();
    // Emptied before reconnecting, so if no new connection comes about, ConnectedCompany() throws
    // for the next row instead of using the closed one.
    gQBConnection().reset();
    std::string companyFile;
    QuietConnectionView quiet;
    modUtilities::ConnectToQB(companyFile, quiet);
}

void TransferRun::ReportRefusedLine(const ClaimContext& claim, const std::string& description) {
    modUtilities::WriteTransferLog(claim.customerName + " had errors during transfer.\r\n\t" + description + "\r\n",
                                   qv::MessageIcon::None, kSaveErrorTitle);
}

// The closing part of every run: the log shown under silent logging, the flag cleared.
void CloseRun() {
    if (gQuietLog()) {
        // This runs outside the try block of TransferClaims, so a failure to show the log is
        // caught here; otherwise it would reach the caller and leave the quiet flag set for later
        // runs.
        try {
            modUtilities::ShowTransferLog();
        } catch (const std::exception& error) {
            qv::messages().inform(error.what(), ProgramTitle, qv::MessageIcon::Warning);
        }
    }
    gQuietLog() = false;
}

}  // namespace

void TransferClaims(const TransferRequest& request, TransferView& view) {
    std::string step;
    try {
        TransferRun run(request, view, step);
        // The result is not needed, since CloseRun has to follow a stopped run as well as a
        // finished one.
        run.Run();
    } catch (const std::exception& error) {
        ReportProcedureFailure("TransferClaims", error, step, qv::MessageIcon::None, kRunTitle);
    }
    CloseRun();
}

}  // namespace qvlink
