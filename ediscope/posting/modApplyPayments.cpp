// The posting runs over the staged remittance. Everything a run decides is read from the billing
// data inside its own transaction, never remembered from an earlier run: a rerun, or the same file
// analyzed again, finds its own postings and posts nothing twice.
#include "ediscope/posting/modApplyPayments.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/Guid.h"
#include "platform/types/UserLocale.h"
#include "quorvia/db/LinePaymentMirror.h"
#include "quorvia/db/WorkstationSessions.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <unordered_map>

using qv::textscan::asciiUppered;
using qv::textscan::equalsIgnoringCase;

namespace modApplyPayments {

namespace {

PostingView*& installedView() {
    static PostingView* view = nullptr;
    return view;
}

void setProgress(std::int64_t value, std::int64_t maximum) {
    if (PostingView* view = installedView()) view->SetProgress(static_cast<float>(value), static_cast<float>(maximum));
}

constexpr const char* InsurancePmt = "Insurance Pmt";
constexpr const char* SecInsPmt = "Sec Ins Pmt";
constexpr const char* ContractAdj = "Contract Adj";
constexpr const char* OtherAdj = "Other Adj";

bool sameOptionalText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return equalsIgnoringCase(*a, *b);
}
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}
// The first `count` characters (UTF-8 aware, as the columns count them).
std::string firstChars(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t chars = 0; at < text.size() && chars < count; ++chars) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(text.substr(0, at));
}
std::optional<std::string> nullIfEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}
// Apostrophes become blanks, then the column's width; empty gives null.
std::optional<std::string> referenceText(const std::optional<std::string>& text, std::size_t width) {
    if (!text) return std::nullopt;
    std::string value = *text;
    std::replace(value.begin(), value.end(), '\'', ' ');
    return nullIfEmpty(firstChars(value, width));
}
qv::Currency orZero(const std::optional<qv::Currency>& value) { return value.value_or(qv::Currency{}); }

// ---- options ------------------------------------------------------------------------------

struct Options {
    bool skipCO = false, skipCR = true, skipOA = false, skipPI = true, skipPR = false;
    std::vector<std::string> reasonCodes;   // blanks removed, empty items dropped
    std::string ref2;                       // cut to the 20 characters of the columns
};

// Each value is read alone: one that is neither a number nor a truth word keeps its default.
bool readTruth(CProgramSettings& settings, const std::string& name, bool fallback) {
    const std::string text = trimmed(settings.ReadEntry(name, fallback ? "1" : "0"));
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return number != 0;
    const auto isOneOf = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* word) { return equalsIgnoringCase(text, word); });
    };
    if (isOneOf({"True", "Yes", "On"})) return true;
    if (isOneOf({"False", "No", "Off"})) return false;
    return fallback;
}

Options readOptions() {
    SetStatus("Getting program settings");
    if (!modOptions::ProgramSettings()) modOptions::CreateProgramSettings();
    CProgramSettings& settings = *modOptions::ProgramSettings();
    Options options;
    options.skipCO = !readTruth(settings, "ANSI835Import_CO", true);
    options.skipCR = !readTruth(settings, "ANSI835Import_CR", false);
    options.skipOA = !readTruth(settings, "ANSI835Import_OA", true);
    options.skipPI = !readTruth(settings, "ANSI835Import_PI", false);
    options.skipPR = !readTruth(settings, "ANSI835Import_PR", true);
    std::string codes = settings.ReadEntry("ANSI835Import_CO_ReasonCodes", "");
    codes.erase(std::remove(codes.begin(), codes.end(), ' '), codes.end());
    for (std::size_t start = 0; start <= codes.size();) {
        const std::size_t comma = std::min(codes.find(',', start), codes.size());
        std::string code = trimmed(std::string_view(codes).substr(start, comma - start));
        if (!code.empty()) options.reasonCodes.push_back(std::move(code));
        start = comma + 1;
    }
    if (readTruth(settings, "ANSI835Import_AskForRef2", false)) {
        qv::TextQuestion question;
        question.caption = "Payment Reference #2";
        question.prompt = "Please enter the Payment Reference 2 value:";
        question.defaultAnswer = settings.ReadEntry("ANSI835Import_PrevRef2Value", "");
        const std::string answer = qv::messages().askText(question).value_or("");
        settings.WriteEntry("ANSI835Import_PrevRef2Value", answer);
        // The columns hold 20 characters; a longer answer is cut rather than failing the run.
        options.ref2 = firstChars(answer, 20);
    }
    return options;
}

bool inReasonList(const Options& options, const std::optional<std::string>& reason) {
    if (!reason) return false;
    return std::any_of(options.reasonCodes.begin(), options.reasonCodes.end(),
                       [&](const std::string& code) { return equalsIgnoringCase(code, *reason); });
}

// ---- what a run reads -----------------------------------------------------------------------

struct ClaimPayment {
    std::int64_t link = 0;
    std::int64_t claimFid = -1;
    std::string statusCode;
    std::optional<std::string> trace;
    std::optional<qv::DateValue> paymentDate;
    std::optional<std::string> payerControlNumber;
};

struct Claim {
    std::int64_t patientId = 0;
    bool hasSecondary = false;
    std::optional<qv::Currency> totalCharge;
    std::optional<qv::DateValue> paidDate;
    std::optional<std::string> paid;
};

struct Line {
    std::int64_t id = 0, claimId = 0, patientId = 0;
    std::optional<qv::Currency> charges, amountPaid, allowed;
    std::optional<std::string> responsible, guid;
    // The payment columns the older schema posts into.
    std::optional<qv::Currency> col1, col2, col3, col4, col6;
    std::optional<std::string> textCol3, textCol4, textCol7, textCol8, textCol9, insPayRef2, secInsPayRef2;
    bool changed = false;
    bool allowedChanged = false;
    // The payment mirrors the current schema writes, kept to go into the line's one update.
    std::vector<MirrorAssignment> mirrors;

    bool paidInFull() const { return amountPaid && charges && *amountPaid >= *charges; }
    qv::Currency fiveColumnSum() const {
        return orZero(col1) + orZero(col2) + orZero(col3) + orZero(col4) + orZero(col6);
    }
};

struct PaymentRow {
    std::int64_t id = 0;
    std::int64_t claimFid = 0;
    std::optional<std::int64_t> stagedLine;   // the staged service line that posted it in this run
    std::string paymentClass;
    std::optional<qv::Currency> amount;
    std::optional<qv::DateValue> date;
    std::optional<std::string> code1, ref1, ref2;
};

enum class Schema { Current, Older };

// A patient whose claims a run held back, and where the patient is open.
struct HeldPatient {
    std::int64_t id = 0;
    std::string name;   // "Last, First" as the patient's row has it
    std::optional<PatientLockHolder> holder;
};

// A claim held back because the remittance contradicts itself about it.
struct UnbalancedClaim {
    std::string patientControlNumber, patientName;
    std::vector<std::string> reasons;
};

// What a run did with the claims its remittance names.
struct RunSummary {
    std::size_t posted = 0;         // a payment or adjustment of the claim was posted
    std::size_t held = 0;           // its patient is open: left staged for a later run
    std::size_t nothingNew = 0;     // every row was posted before, denied, skipped or not matched
    std::size_t notInQuorvia = 0;   // claim payments without a claim ID, or naming no claim
    std::size_t repeated = 0;       // claim payments the remittance repeats, posted once
    std::vector<HeldPatient> heldPatients;
    std::vector<UnbalancedClaim> unbalanced;   // not posted: they do not balance
};

struct StagedPayment;

class Run {
public:
    Run(qv::Database& db, Schema schema, Options options) : db_(db), schema_(schema), options_(std::move(options)) {}

    void loadClaimPayments();
    // Holds back the claims that do not balance and notes the claim payments the remittance
    // repeats, before anything is posted.
    void checkBalances();
    void lockPatients();
    void releasePatients();
    void setOriginalRefNumbers();
    void repairDuplicateGuids();
    void loadLines();
    void matchReferences();
    void matchByPasses();
    // Each staged payment in key order, its line found by key, its status and line written back;
    // `decide` posts the payment to its found line and gives the status.
    void postPayments(const std::function<std::optional<int>(const StagedPayment&, const ClaimPayment&, Line&)>& decide);
    void postPayments70();
    void reassignGroups();
    void postAdjustments70();
    void updateLineTotals70();
    void postPayments60();
    void postAdjustments60();
    void writeLines();
    void updateClaims();
    // What the run did with the claims of the remittance, for its closing message; read before
    // the run commits.
    RunSummary summary();

private:
    Line* locate(const std::optional<std::int64_t>& id) {
        if (!id) return nullptr;
        const auto found = lines_.find(*id);
        return found == lines_.end() ? nullptr : &found->second;
    }
    const ClaimPayment& claimPaymentOf(std::int64_t link) const { return claimPayments_.at(linkIndex_.at(link)); }
    bool held(std::int64_t claimId) const { return heldClaims_.count(claimId) != 0 || unbalanced_.count(claimId) != 0; }
    bool repeated(std::int64_t claimLink) const { return repeatedLinks_.count(claimLink) != 0; }
    // The one test of both passes for a payment or adjustment already posted: a row of the class
    // for the same remittance (its trace number in PaymentRef1) and reason code on the line, from
    // before this run or posted in it for another staged service line. A row this run posted for
    // the same service line does not count: one line may carry the same adjustment twice, and
    // both are part of its balance.
    bool postedBefore(std::int64_t lineId, std::int64_t stagedLine, const char* paymentClass,
                      const std::optional<std::string>& ref1, const std::optional<std::string>& reason);
    bool secondaryOf(const Line& line) const {
        const auto found = claims_.find(line.claimId);
        return found != claims_.end() && found->second.hasSecondary;
    }
    void insertRow(const Line& line, std::int64_t stagedLine, const char* paymentClass, qv::Currency amount,
                   const ClaimPayment& payment, const std::optional<std::string>& ref2,
                   const std::optional<std::string>& ref835, const std::optional<std::string>& code1);
    void writeNewRows();
    void loadPaymentRows();

    qv::Database& db_;
    Schema schema_;
    Options options_;
    std::vector<ClaimPayment> claimPayments_;
    std::unordered_map<std::int64_t, std::size_t> linkIndex_;
    std::map<std::int64_t, Claim> claims_;   // the named claims that exist
    std::set<std::int64_t> heldClaims_;
    std::map<std::int64_t, UnbalancedClaim> unbalanced_;   // by ClaimID
    std::set<std::int64_t> repeatedLinks_;                 // ClaimPaymentLinkIDs posted by an earlier one
    std::set<std::int64_t> postedClaims_;   // claims with a staged row posted in this run
    std::vector<std::int64_t> lockedPatients_;
    std::vector<std::int64_t> heldPatients_;
    std::map<std::int64_t, Line> lines_;     // by BillingItemID: the primary-key look-up
    std::unordered_map<std::int64_t, std::vector<PaymentRow>> rows_;   // by line, in PaymentID order
    std::set<std::int64_t> paymentLines_, adjustmentLines_;
    // The payment rows of this run not yet written: they go RowsPerInsert to a statement.
    struct NewRow {
        std::int64_t line = 0, claim = 0, patient = 0;
        std::string paymentClass;
        qv::Currency amount;
        qv::DateValue date, created;
        std::optional<std::string> ref1, ref2, ref835, code1;
    };
    std::vector<NewRow> newRows_;
    static constexpr std::size_t RowsPerInsert = 90;   // 11 parameters a row, within the engine's 999
    std::optional<qv::Statement> fullInsert_;
};

void Run::loadClaimPayments() {
    qv::Statement select = db_.prepare(
        R"(SELECT "ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode", "PaymentTraceNumber", "ClaimPaymentDate", )"
        R"("PayerClaimControlNumber" FROM "Claim Payment Table" ORDER BY "ClaimPaymentLinkID", "ClaimPaymentID")");
    while (select.step()) {
        ClaimPayment payment;
        payment.link = select.getOptionalInt64(0).value_or(-1);
        payment.claimFid = select.getOptionalInt64(1).value_or(-1);
        payment.statusCode = select.getText(2);
        payment.trace = select.getOptionalText(3);
        payment.paymentDate = select.getOptionalDate(4);
        payment.payerControlNumber = select.getOptionalText(5);
        linkIndex_.emplace(payment.link, claimPayments_.size());
        claimPayments_.push_back(std::move(payment));
    }
    qv::Statement claims = db_.prepare(
        R"(SELECT c."ClaimID", c."PatientID", c."TotalCharge", c."dtmPaidDate", c."Paid", p."SecondaryPayerFKey" )"
        R"(FROM "Claim Form Table" c LEFT JOIN "Patient Table" p ON p."PatientID" = c."PatientID" )"
        R"(WHERE c."ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table"))");
    while (claims.step()) {
        Claim claim;
        claim.patientId = claims.getOptionalInt64(1).value_or(0);
        claim.totalCharge = claims.getOptionalCurrency(2);
        claim.paidDate = claims.getOptionalDate(3);
        claim.paid = claims.getOptionalText(4);
        // Null and 0 both mean no secondary payer.
        claim.hasSecondary = claims.getOptionalInt64(5).value_or(0) != 0;
        claims_.emplace(claims.getInt64(0), claim);
    }
}

void Run::checkBalances() {
    SetStatus("Checking that each claim balances");
    for (const StagedBalance::StagedClaimCheck& check : StagedBalance::CheckStagedClaims(db_)) {
        if (!claims_.count(check.claimFid)) continue;
        if (check.repeat == StagedBalance::Repeat::Same) repeatedLinks_.insert(check.link);
        if (!check.heldBack()) continue;
        UnbalancedClaim& claim = unbalanced_[check.claimFid];
        if (claim.patientControlNumber.empty()) claim.patientControlNumber = check.patientControlNumber;
        if (claim.patientName.empty()) claim.patientName = check.patientName;
        for (std::string& reason : check.reasons()) claim.reasons.push_back(std::move(reason));
    }
}

// A patient another workstation has open would have its next save overwrite what is posted here:
// such a patient's claims are left for a later run. The locks are taken inside the run's
// transaction, so a run that dies leaves none behind.
void Run::lockPatients() {
    std::map<std::int64_t, std::vector<std::int64_t>> claimsOf;
    for (const auto& [claimId, claim] : claims_)
        if (claim.patientId != 0) claimsOf[claim.patientId].push_back(claimId);
    std::vector<long> wanted;
    for (const auto& entry : claimsOf) wanted.push_back(static_cast<long>(entry.first));
    const std::vector<long> taken = LockPatientsIfAvailable(wanted);
    lockedPatients_.assign(taken.begin(), taken.end());
    const std::set<std::int64_t> locked(lockedPatients_.begin(), lockedPatients_.end());
    for (const auto& [patient, claimIds] : claimsOf) {
        if (locked.count(patient)) continue;
        heldClaims_.insert(claimIds.begin(), claimIds.end());
        heldPatients_.push_back(patient);
        SetStatus("Patient " + std::to_string(patient) +
                  " is open in Quorvia: the claims of that patient are not posted in this run");
    }
}

RunSummary Run::summary() {
    RunSummary result;
    std::set<std::int64_t> counted;
    for (const ClaimPayment& payment : claimPayments_) {
        if (!claims_.count(payment.claimFid)) {
            ++result.notInQuorvia;
        } else if (repeated(payment.link)) {
            ++result.repeated;
        } else if (counted.insert(payment.claimFid).second) {
            if (unbalanced_.count(payment.claimFid)) result.unbalanced.push_back(unbalanced_.at(payment.claimFid));
            else if (heldClaims_.count(payment.claimFid)) ++result.held;
            else if (postedClaims_.count(payment.claimFid)) ++result.posted;
            else ++result.nothingNew;
        }
    }
    qv::Statement name =
        db_.prepare(R"(SELECT "PatientLastName", "PatientFirstName" FROM "Patient Table" WHERE "PatientID" = ?1)");
    for (std::int64_t patient : heldPatients_) {
        HeldPatient entry;
        entry.id = patient;
        name.reset();
        name.bind(1, patient);
        if (name.step()) {
            const std::string last = trimmed(name.getText(0)), first = trimmed(name.getText(1));
            entry.name = last.empty() || first.empty() ? last + first : last + ", " + first;
        }
        entry.holder = PatientLockHolderOf(static_cast<long>(patient));
        result.heldPatients.push_back(std::move(entry));
    }
    return result;
}

void Run::releasePatients() {
    const std::vector<long> patients(lockedPatients_.begin(), lockedPatients_.end());
    if (!ClearPatientLocks(patients)) throw std::runtime_error("The patient locks of this run could not be released.");
    lockedPatients_.clear();
}

void Run::setOriginalRefNumbers() {
    SetStatus("Setting the Claim's Original Ref Number (if blank)");
    int width = 0;
    for (const qv::ColumnInfo& column : db_.columns("Claim Form Table"))
        if (equalsIgnoringCase(column.name, "OriginalRefNo")) width = column.size;
    qv::Statement update = db_.prepare(
        R"(UPDATE "Claim Form Table" SET "OriginalRefNo" = ?1 WHERE "ClaimID" = ?2 AND "OriginalRefNo" IS NULL)");
    // The first claim payment of a claim that carries a number gives it.
    for (const ClaimPayment& payment : claimPayments_) {
        if (!payment.payerControlNumber || !claims_.count(payment.claimFid) || held(payment.claimFid)) continue;
        const std::string number =
            width > 0 ? firstChars(*payment.payerControlNumber, static_cast<std::size_t>(width)) : *payment.payerControlNumber;
        update.reset();
        update.bind(1, number).bind(2, payment.claimFid).exec();
    }
}

void Run::repairDuplicateGuids() {
    SetStatus("Opening database tables");
    struct Copy {
        std::int64_t line = 0, patient = 0;
    };
    // Every run looks at every line: one pass over the GUID index in its order, comparing each GUID
    // with the one before, is a fraction of grouping them all. Copies are rare.
    std::vector<std::string> duplicated;
    {
        qv::Statement scan = db_.prepare(
            R"(SELECT "LineItemGUID" FROM "Billing Item Table" WHERE "LineItemGUID" IS NOT NULL ORDER BY "LineItemGUID")");
        std::string previous;
        bool first = true;
        qv::CellValue cell;
        while (scan.step()) {
            scan.readCells(0, std::span(&cell, 1));
            if (cell.kind != qv::CellValue::Kind::Text) {   // a GUID stored as data equals no text
                first = true;
                continue;
            }
            if (!first && cell.text == previous) {
                if (duplicated.empty() || duplicated.back() != previous) duplicated.push_back(previous);
            } else {
                previous.assign(cell.text);
            }
            first = false;
        }
    }
    std::vector<Copy> copies;
    qv::Statement select = db_.prepare(
        R"(SELECT "BillingItemID", "PatientID" FROM "Billing Item Table" WHERE "LineItemGUID" = ?1 ORDER BY "BillingItemID")");
    for (const std::string& guid : duplicated) {
        select.reset();
        select.bind(1, guid);
        while (select.step()) copies.push_back({select.getInt64(0), select.getOptionalInt64(1).value_or(0)});
    }
    setProgress(1, 100);
    if (copies.empty()) return;
    SetStatus("Checking and fixing duplicate GUIDs");
    // Lines of patients another workstation has open keep their GUID: its next save would restore it.
    std::set<std::int64_t> lockedByOthers;
    qv::Statement locks = db_.prepare(R"(SELECT "lngPatientFID" FROM "Record Lock Table")");
    while (locks.step()) lockedByOthers.insert(locks.getInt64(0));
    for (std::int64_t mine : lockedPatients_) lockedByOthers.erase(mine);

    qv::Statement line = db_.prepare(R"(UPDATE "Billing Item Table" SET "LineItemGUID" = ?1 WHERE "BillingItemID" = ?2)");
    qv::Statement payments =
        db_.prepare(R"(UPDATE "Billing Item Payments Table" SET "BillingItemGUID" = ?1 WHERE "BillingItemFID" = ?2)");
    int counter = 1;
    for (const Copy& copy : copies) {
        if (lockedByOthers.count(copy.patient)) continue;
        const std::string guid = qv::NewGuidText();
        line.reset();
        line.bind(1, guid).bind(2, copy.line).exec();
        payments.reset();
        payments.bind(1, guid).bind(2, copy.line).exec();
        setProgress(counter, 100);
        counter = counter == 99 ? 1 : counter + 1;
    }
}

void Run::loadLines() {
    const bool older = schema_ == Schema::Older;
    std::string sql =
        R"(SELECT "BillingItemID", "ClaimID", "PatientID", "Charges", "AmountPaid", "ResponsibleParty", )"
        R"("LineItemGUID", "AllowedAmount")";
    if (older) {
        sql += R"(, "CurrencyCol1", "CurrencyCol2", "CurrencyCol3", "CurrencyCol4", "CurrencyCol6", "TextCol3", )"
               R"("TextCol4", "TextCol7", "TextCol8", "TextCol9", "InsPayRef2", "SecInsPayRef2")";
    }
    // The lines of the named claims, and any line a staged row was matched to before.
    sql += R"( FROM "Billing Item Table" WHERE "ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table") )"
           R"(OR "BillingItemID" IN (SELECT "BillingItemTableFID" FROM "Service Line Payment Table") )"
           R"(OR "BillingItemID" IN (SELECT "BillingItemTableFID" FROM "Service Line Adjustment Table") )"
           R"(ORDER BY "BillingItemID")";
    qv::Statement select = db_.prepare(sql);
    while (select.step()) {
        Line line;
        line.id = select.getInt64(0);
        line.claimId = select.getOptionalInt64(1).value_or(0);
        line.patientId = select.getOptionalInt64(2).value_or(0);
        line.charges = select.getOptionalCurrency(3);
        line.amountPaid = select.getOptionalCurrency(4);
        line.responsible = select.getOptionalText(5);
        line.guid = select.getOptionalText(6);
        line.allowed = select.getOptionalCurrency(7);
        if (older) {
            line.col1 = select.getOptionalCurrency(8);
            line.col2 = select.getOptionalCurrency(9);
            line.col3 = select.getOptionalCurrency(10);
            line.col4 = select.getOptionalCurrency(11);
            line.col6 = select.getOptionalCurrency(12);
            line.textCol3 = select.getOptionalText(13);
            line.textCol4 = select.getOptionalText(14);
            line.textCol7 = select.getOptionalText(15);
            line.textCol8 = select.getOptionalText(16);
            line.textCol9 = select.getOptionalText(17);
            line.insPayRef2 = select.getOptionalText(18);
            line.secInsPayRef2 = select.getOptionalText(19);
        }
        lines_.emplace(line.id, std::move(line));
    }
    if (!older) loadPaymentRows();
}

void Run::loadPaymentRows() {
    qv::Statement select = db_.prepare(
        R"(SELECT "PaymentID", "BillingItemFID", "ClaimFID", "PaymentClass", "PaymentAmount", "PaymentDate", )"
        R"("PaymentCode1", "PaymentRef1", "PaymentRef2" FROM "Billing Item Payments Table" WHERE "BillingItemFID" IN )"
        R"((SELECT "BillingItemID" FROM "Billing Item Table" WHERE "ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table") )"
        R"(OR "BillingItemID" IN (SELECT "BillingItemTableFID" FROM "Service Line Payment Table") )"
        R"(OR "BillingItemID" IN (SELECT "BillingItemTableFID" FROM "Service Line Adjustment Table")) )"
        R"(ORDER BY "PaymentID")");
    while (select.step()) {
        PaymentRow row;
        row.id = select.getInt64(0);
        row.claimFid = select.getOptionalInt64(2).value_or(0);
        row.paymentClass = select.getText(3);
        row.amount = select.getOptionalCurrency(4);
        row.date = select.getOptionalDate(5);
        row.code1 = select.getOptionalText(6);
        row.ref1 = select.getOptionalText(7);
        row.ref2 = select.getOptionalText(8);
        rows_[select.getInt64(1)].push_back(std::move(row));
    }
}

// A 6R reference carries back the GUID of the billed line it pays, the surest match there is;
// the first line with that GUID wins.
void Run::matchReferences() {
    SetStatus("Opening Line Item Reference Table");
    struct Reference {
        std::int64_t id = 0;
        std::string number;
    };
    std::vector<Reference> references;
    qv::Statement select = db_.prepare(
        R"(SELECT "ServiceLineReferenceID", "RefIDNumber" FROM "Service Line Reference Table" )"
        R"(WHERE "RefIDQualifier" = ?1 ORDER BY "ServiceLineReferenceID")");
    select.bind(1, "6R");
    while (select.step()) references.push_back({select.getInt64(0), select.getText(1)});

    SetStatus("Opening Billing Item Reference Table");
    std::unordered_map<std::string, std::int64_t> bySuffix;
    for (const auto& [id, line] : lines_) {
        if (!line.guid || line.guid->size() < 35 || !claims_.count(line.claimId)) continue;
        bySuffix.emplace(asciiUppered(line.guid->substr(line.guid->size() - 35)), id);
    }
    SetStatus("Checking if Billing Item References Exist");
    if (!bySuffix.empty()) {
        SetStatus("Assigning Line Items to Payment and Adjustment Transactions");
        qv::Statement update = db_.prepare(
            R"(UPDATE "Service Line Reference Table" SET "BillingItemTableFID" = ?1 WHERE "ServiceLineReferenceID" = ?2)");
        for (const Reference& reference : references) {
            const std::string& n = reference.number;
            if (n.size() != 30 || n == std::string(30, '0')) continue;
            const std::string key = asciiUppered(n.substr(0, 6) + "-" + n.substr(6, 4) + "-" + n.substr(10, 4) + "-" +
                                          n.substr(14, 4) + "-" + n.substr(18, 12) + "}");
            const auto found = bySuffix.find(key);
            if (found == bySuffix.end()) continue;
            update.reset();
            update.bind(1, found->second).bind(2, reference.id).exec();
        }
        SetStatus("Batch Updating the Reference Table with Line Item IDs");
    }
    // Of several matched references of one service line, the first one gives the line.
    const auto carry = [&](const char* status, const char* table) {
        SetStatus(status);
        db_.prepare(std::string("UPDATE ") + qv::quoteIdentifier(table) +
                    R"( SET "BillingItemTableFID" = (SELECT r."BillingItemTableFID" FROM "Service Line Reference Table" r )"
                    R"(WHERE r."ServicePaymentLinkFID" = )" + qv::quoteIdentifier(table) + R"(."ServicePaymentLinkFID" )"
                    R"(AND r."BillingItemTableFID" IS NOT NULL AND r."BillingItemTableFID" <> 0 )"
                    R"(ORDER BY r."ServiceLineReferenceID" LIMIT 1) )"
                    R"(WHERE EXISTS (SELECT 1 FROM "Service Line Reference Table" r WHERE r."ServicePaymentLinkFID" = )" +
                    qv::quoteIdentifier(table) + R"(."ServicePaymentLinkFID" )"
                    R"(AND r."BillingItemTableFID" IS NOT NULL AND r."BillingItemTableFID" <> 0))")
            .exec();
    };
    // The payment table names its own link ServicePaymentLinkID.
    SetStatus("Updating Payment Transactions with Line Item IDs from REF IDs");
    db_.prepare(
           R"(UPDATE "Service Line Payment Table" SET "BillingItemTableFID" = (SELECT r."BillingItemTableFID" )"
           R"(FROM "Service Line Reference Table" r WHERE r."ServicePaymentLinkFID" = "Service Line Payment Table"."ServicePaymentLinkID" )"
           R"(AND r."BillingItemTableFID" IS NOT NULL AND r."BillingItemTableFID" <> 0 ORDER BY r."ServiceLineReferenceID" LIMIT 1) )"
           R"(WHERE EXISTS (SELECT 1 FROM "Service Line Reference Table" r )"
           R"(WHERE r."ServicePaymentLinkFID" = "Service Line Payment Table"."ServicePaymentLinkID" )"
           R"(AND r."BillingItemTableFID" IS NOT NULL AND r."BillingItemTableFID" <> 0))")
        .exec();
    carry("Updating Adjustment Transactions with Line Item IDs from REF IDs", "Service Line Adjustment Table");
}

// Payments that no reference matched are matched by claim, procedure code and service date, in
// passes from the most keys to the fewest; a pass touches only the payments still unmatched, so
// a looser pass never overrides a stricter match. Where several lines of the claim meet a pass's
// keys, the line with the lowest BillingItemID is taken.
void Run::matchByPasses() {
    struct Pass {
        const char* status;
        const char* keys;
    };
    const char* place = R"( AND b."Place" = c."FacilityTypeCode")";
    const char* mods = R"( AND b."Modifier" = p."Mods" AND b."Modifier" IS NOT NULL)";
    const char* originalAsModifier = R"( AND b."Modifier" = p."OriginalCompositeProcedureCode" AND b."Modifier" IS NOT NULL)";
    const char* noModifier = R"( AND b."Modifier" IS NULL)";
    const std::string p1 = "Updating Payment Transactions IDs by Matching Claim ID, Place of Service, CPT, Modifier, and Date of Service";
    const std::string p2 = "Updating Payment Transactions IDs by Matching Claim ID, CPT, Modifier, and Date of Service";
    const std::string p3 = "Updating Payment Transactions IDs by Matching Claim ID, Place of Service, CPT, and Date of Service";
    const std::string p4 = "Updating Payment Transactions IDs by Matching Claim ID, CPT, and Date of Service";
    std::vector<std::pair<std::string, std::string>> passes;
    if (schema_ == Schema::Current) {
        passes = {{p1, std::string(place) + mods}, {p2, mods}, {p3, std::string(place) + noModifier}, {p4, ""}};
    } else {
        passes = {{p1, std::string(place) + originalAsModifier}, {p3, std::string(place) + noModifier}, {p4, ""}};
    }
    for (const auto& [status, keys] : passes) {
        SetStatus(status);
        // The billed column stands left of each comparison: its text compares without case.
        db_.prepare(
               R"(UPDATE "Service Line Payment Table" AS p SET "BillingItemTableFID" = (SELECT b."BillingItemID" )"
               R"(FROM "Claim Payment Table" c INNER JOIN "Billing Item Table" b ON b."ClaimID" = c."ClaimFID" )"
               R"(WHERE c."ClaimPaymentLinkID" = p."ClaimPaymentLinkFID" AND b."CPT" = p."CompositeProcedureCode" )"
               R"(AND b."FromDate" = p."ServicePeriodStart")" +
               keys + R"( ORDER BY b."BillingItemID" LIMIT 1) WHERE p."BillingItemTableFID" IS NULL)")
            .exec();
    }
    SetStatus("Updating Adjustment Transactions IDs from Payment Table IDs");
    db_.prepare(
           R"(UPDATE "Service Line Adjustment Table" SET "BillingItemTableFID" = (SELECT p."BillingItemTableFID" )"
           R"(FROM "Service Line Payment Table" p WHERE p."ServicePaymentLinkID" = "Service Line Adjustment Table"."ServicePaymentLinkFID" )"
           R"(ORDER BY p."ServiceLinePaymentID" LIMIT 1) WHERE "BillingItemTableFID" IS NULL)")
        .exec();
    if (schema_ == Schema::Current) SetStatus("Setting the Billing Table Index");
}

// The staged rows a payment loop works through, in the staging's key order.
struct StagedPayment {
    std::int64_t id = 0;
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;
    qv::Currency amount;
    qv::Currency allowed;   // the 835's allowed amount (AMT B6); 0 when it gave none
    std::optional<std::string> reference6R;
};

// The first 6R reference of each staged service line, read once: a look-up per staged row made
// reading the staging half as slow again.
class References6R {
public:
    explicit References6R(qv::Database& db) {
        qv::Statement select = db.prepare(
            R"(SELECT "ServicePaymentLinkFID", "RefIDNumber" FROM "Service Line Reference Table" )"
            R"(WHERE "RefIDQualifier" = ?1 AND "ServicePaymentLinkFID" IS NOT NULL ORDER BY "ServiceLineReferenceID")");
        select.bind(1, "6R");
        while (select.step()) firstOf_.emplace(select.getInt64(0), select.getOptionalText(1));
    }
    std::optional<std::string> of(std::optional<std::int64_t> serviceLink) const {
        if (!serviceLink) return std::nullopt;
        const auto found = firstOf_.find(*serviceLink);
        return found == firstOf_.end() ? std::nullopt : found->second;
    }

private:
    std::unordered_map<std::int64_t, std::optional<std::string>> firstOf_;
};

std::vector<StagedPayment> stagedPayments(qv::Database& db) {
    SetStatus("Counting Records");
    std::vector<StagedPayment> rows;
    qv::Statement select = db.prepare(
        R"(SELECT p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID", p."LineItemProviderPaymentAmount", )"
        R"(p."ServicePaymentLinkID", p."AllowedActual" FROM "Service Line Payment Table" p )"
        R"(INNER JOIN "Claim Payment Table" c ON c."ClaimPaymentLinkID" = p."ClaimPaymentLinkFID" )"
        R"(WHERE c."ClaimFID" <> -1 AND p."CompositeProcedureCode" IS NOT NULL AND p."ServicePeriodStart" IS NOT NULL )"
        R"(ORDER BY p."ServiceLinePaymentID")");
    const References6R references(db);
    while (select.step()) {
        rows.push_back({select.getInt64(0), select.getInt64(1), select.getOptionalInt64(2),
                        orZero(select.getOptionalCurrency(3)), orZero(select.getOptionalCurrency(5)),
                        references.of(select.getOptionalInt64(4))});
    }
    setProgress(1, rows.size() >= 2 ? static_cast<std::int64_t>(rows.size()) : 100);
    SetStatus("Starting payment processing");
    return rows;
}

struct StagedAdjustment {
    std::int64_t id = 0;
    std::int64_t paymentId = 0;
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;   // the payment's line
    std::string group;
    std::optional<std::string> reason;
    qv::Currency amount;
    std::optional<std::string> reference6R;
};

std::vector<StagedAdjustment> stagedAdjustments(qv::Database& db) {
    std::vector<StagedAdjustment> rows;
    qv::Statement select = db.prepare(
        R"(SELECT a."ServiceLineAdjustmentID", p."ServiceLinePaymentID", p."ClaimPaymentLinkFID", p."BillingItemTableFID", )"
        R"(a."AdjustmentGroupCode", a."AdjustmentReasonCode", a."AdjustmentAmount", p."ServicePaymentLinkID" )"
        R"(FROM "Service Line Adjustment Table" a )"
        R"(INNER JOIN "Service Line Payment Table" p ON p."ServicePaymentLinkID" = a."ServicePaymentLinkFID" )"
        R"(INNER JOIN "Claim Payment Table" c ON c."ClaimPaymentLinkID" = p."ClaimPaymentLinkFID" )"
        R"(WHERE p."BillingItemTableFID" IS NOT NULL AND c."ClaimFID" <> -1 AND a."AdjustmentAmount" <> 0 )"
        R"(ORDER BY p."BillingItemTableFID", a."AdjustmentGroupCode", a."ServiceLineAdjustmentID")");
    const References6R references(db);
    while (select.step()) {
        rows.push_back({select.getInt64(0), select.getInt64(1), select.getInt64(2), select.getOptionalInt64(3),
                        asciiUppered(select.getText(4)), select.getOptionalText(5), orZero(select.getOptionalCurrency(6)),
                        references.of(select.getOptionalInt64(7))});
    }
    return rows;
}

const char* paymentClassFor(const std::string& code) {
    if (code == "1" || code == "19") return InsurancePmt;
    if (code == "2" || code == "20") return SecInsPmt;
    return nullptr;
}

// The line's allowed amount is what its primary payer allowed, as the 835 says (AMT B6): a
// secondary payer's figure does not replace it, and a line the 835 gives none for keeps its own.
void takeAllowedAmount(Line& line, const StagedPayment& staged) {
    if (staged.allowed.raw() == 0) return;
    line.allowed = staged.allowed;
    line.allowedChanged = true;
}

bool Run::postedBefore(std::int64_t lineId, std::int64_t stagedLine, const char* paymentClass,
                       const std::optional<std::string>& ref1, const std::optional<std::string>& reason) {
    const std::optional<std::string> code1 = reason ? nullIfEmpty(firstChars(*reason, 20)) : std::nullopt;
    const std::vector<PaymentRow>& onLine = rows_[lineId];
    return std::any_of(onLine.begin(), onLine.end(), [&](const PaymentRow& row) {
        return row.paymentClass == paymentClass && row.stagedLine != stagedLine && sameOptionalText(row.ref1, ref1) &&
               (!reason || sameOptionalText(row.code1, code1));
    });
}

void Run::insertRow(const Line& line, std::int64_t stagedLine, const char* paymentClass, qv::Currency amount,
                    const ClaimPayment& payment, const std::optional<std::string>& ref2,
                    const std::optional<std::string>& ref835, const std::optional<std::string>& code1) {
    const qv::DateValue today = qv::DateValue::today();
    PaymentRow row;
    row.claimFid = line.claimId;
    row.stagedLine = stagedLine;
    row.paymentClass = paymentClass;
    row.amount = amount;
    row.date = payment.paymentDate ? payment.paymentDate->dateOnly() : today;
    row.ref1 = referenceText(payment.trace, 20);
    row.ref2 = ref2;
    row.code1 = code1 ? nullIfEmpty(firstChars(*code1, 20)) : std::nullopt;
    newRows_.push_back({line.id, line.claimId, line.patientId, row.paymentClass, amount, *row.date, today, row.ref1,
                        row.ref2, referenceText(ref835, 30), row.code1});
    rows_[line.id].push_back(std::move(row));
    if (newRows_.size() == RowsPerInsert) writeNewRows();
}

// One INSERT per row made the engine save and drop a statement journal of every index page it
// touched, for each row; many rows to a statement share one. Rows keep their order, so their
// PaymentIDs are those row-by-row inserts would have had.
void Run::writeNewRows() {
    const auto sqlFor = [](std::size_t count) {
        std::string sql =
            R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
            R"("PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1", "PaymentRef2", "PaymentCreatedDate", )"
            R"("PaymentLastModifiedDate", "Payment835Ref", "PaymentCode1") VALUES )";
        for (std::size_t r = 0; r < count; ++r) {
            const auto p = [&](int n) { return "?" + std::to_string(r * 11 + n); };
            sql += (r == 0 ? "(" : ", (") + p(1) + ", " + p(2) + ", " + p(3) + ", " + p(4) + ", " + p(4) + ", " + p(5) +
                   ", " + p(6) + ", " + p(7) + ", " + p(8) + ", " + p(9) + ", " + p(9) + ", " + p(10) + ", " + p(11) + ")";
        }
        return sql;
    };
    for (std::size_t start = 0; start < newRows_.size(); start += RowsPerInsert) {
        const std::size_t count = std::min(RowsPerInsert, newRows_.size() - start);
        std::optional<qv::Statement> last;
        if (count == RowsPerInsert && !fullInsert_) fullInsert_ = db_.prepare(sqlFor(count));
        if (count != RowsPerInsert) last = db_.prepare(sqlFor(count));
        qv::Statement& insert = count == RowsPerInsert ? *fullInsert_ : *last;
        insert.reset();
        insert.clearBindings();
        for (std::size_t r = 0; r < count; ++r) {
            const NewRow& row = newRows_[start + r];
            const int b = static_cast<int>(r * 11);
            insert.bind(b + 1, row.line).bind(b + 2, row.claim).bind(b + 3, row.patient).bind(b + 4, row.paymentClass);
            insert.bind(b + 5, row.amount).bind(b + 6, row.date).bind(b + 7, row.ref1).bind(b + 8, row.ref2);
            insert.bind(b + 9, row.created).bind(b + 10, row.ref835).bind(b + 11, row.code1);
        }
        insert.exec();
    }
    newRows_.clear();
}

void Run::postPayments(const std::function<std::optional<int>(const StagedPayment&, const ClaimPayment&, Line&)>& decide) {
    const std::vector<StagedPayment> payments = stagedPayments(db_);
    const std::int64_t total = static_cast<std::int64_t>(payments.size());
    const std::string of = " of " + std::to_string(total);
    qv::Statement write = db_.prepare(
        R"(UPDATE "Service Line Payment Table" SET "AppliedStatus" = ?1, "BillingItemTableFID" = ?2 WHERE "ServiceLinePaymentID" = ?3)");
    std::int64_t k = 0;
    for (const StagedPayment& staged : payments) {
        ++k;
        setProgress(k, total);
        const ClaimPayment& payment = claimPaymentOf(staged.claimLink);
        if (held(payment.claimFid)) continue;
        SetStatus("Finding the service line to apply payment " + std::to_string(k - 1) + of);
        std::optional<int> status;
        std::optional<std::int64_t> lineId = staged.lineId;
        if (repeated(staged.claimLink)) {
            status = 2;   // the same claim payment earlier in the remittance posts it
        } else if (Line* line = locate(lineId)) {
            status = decide(staged, payment, *line);
        } else {
            SetStatus("Service line could not be found");
            lineId = 0;
            status = -1;
        }
        if (status == 0) postedClaims_.insert(payment.claimFid);
        SetStatus("Processing Payment " + std::to_string(k) + of);
        write.reset();
        write.bind(1, status).bind(2, lineId).bind(3, staged.id).exec();
    }
    SetStatus("Updating database with payment information");
    SetStatus("Closing payment table");
    SetStatus("Payment processing complete");
}

void Run::postPayments70() {
    const std::optional<std::string> ref2 = nullIfEmpty(options_.ref2);
    postPayments([&](const StagedPayment& staged, const ClaimPayment& payment, Line& line) -> std::optional<int> {
        paymentLines_.insert(line.id);
        const std::optional<int> denied = payment.statusCode == "4" ? std::optional<int>(5) : std::nullopt;
        const char* paymentClass = paymentClassFor(payment.statusCode);
        if (paymentClass == nullptr) return denied;
        if (line.paidInFull()) return 3;
        const std::vector<PaymentRow>& onLine = rows_[line.id];
        // The line's payment rows are read in PaymentID order; the first that fits decides.
        for (const PaymentRow& row : onLine) {
            const bool above = row.amount && row.amount->raw() > 0;
            if (!above || row.paymentClass != paymentClass) continue;
            return (row.paymentClass == InsurancePmt && *row.amount != staged.amount) ? 1 : 2;
        }
        // A row of the class with this trace number is this payment posted before (also of 0).
        if (postedBefore(line.id, staged.id, paymentClass, referenceText(payment.trace, 20), std::nullopt)) return 2;
        SetStatus("Applying the payment to the service line");
        insertRow(line, staged.id, paymentClass, staged.amount, payment, ref2, staged.reference6R, std::nullopt);
        if (paymentClass == InsurancePmt) takeAllowedAmount(line, staged);
        qv::Currency sum;
        for (const PaymentRow& row : rows_[line.id]) sum += orZero(row.amount);
        line.amountPaid = sum;
        line.responsible = paymentClass == InsurancePmt && secondaryOf(line) ? "2" : "3";
        line.changed = true;
        return 0;
    });
}

void Run::reassignGroups() {
    if (options_.reasonCodes.empty()) return;
    SetStatus("Reassigning Adjustment Group Codes");
    // Held claims keep the staging as it is: their rows are reassigned when they are posted.
    db_.prepare(R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentGroupCode" = ?1 WHERE "AdjustmentGroupCode" = ?2)")
        .bind(1, "PI")
        .bind(2, "CO")
        .exec();
    qv::Statement toCO = db_.prepare(
        R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentGroupCode" = ?1 WHERE "AdjustmentReasonCode" = ?2)");
    for (auto code = options_.reasonCodes.rbegin(); code != options_.reasonCodes.rend(); ++code) {
        toCO.reset();
        toCO.bind(1, "CO").bind(2, *code).exec();
    }
}

void Run::postAdjustments70() {
    SetStatus("Opening Adjustments table");
    const std::vector<StagedAdjustment> adjustments = stagedAdjustments(db_);
    SetStatus("Counting Records");
    const std::int64_t total = static_cast<std::int64_t>(adjustments.size());
    const std::string of = " of " + std::to_string(total);
    setProgress(1, total >= 2 ? total : 100);
    SetStatus("Starting adjustment processing");
    qv::Statement write =
        db_.prepare(R"(UPDATE "Service Line Adjustment Table" SET "AppliedStatus" = ?1 WHERE "ServiceLineAdjustmentID" = ?2)");
    qv::Statement notFound = db_.prepare(
        R"(UPDATE "Service Line Adjustment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLineAdjustmentID" = ?1)");
    qv::Statement paymentNotFound = db_.prepare(
        R"(UPDATE "Service Line Payment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLinePaymentID" = ?1)");
    std::int64_t k = 0;
    for (const StagedAdjustment& staged : adjustments) {
        ++k;
        setProgress(k, total);
        const ClaimPayment& payment = claimPaymentOf(staged.claimLink);
        if (held(payment.claimFid)) continue;
        if (repeated(staged.claimLink)) {
            write.reset();
            write.bind(1, 2).bind(2, staged.id).exec();   // the same claim payment earlier in the remittance posts it
            continue;
        }
        SetStatus("Finding the service line to apply adjustment " + std::to_string(k - 1) + of);
        std::optional<int> status;
        bool post = paymentClassFor(payment.statusCode) != nullptr;
        if (payment.statusCode == "4") status = 5;
        const std::string& group = staged.group;
        if (post) {
            const bool skipped = group == "CO"   ? options_.skipCO
                                 : group == "CR" ? options_.skipCR
                                 : group == "OA" ? options_.skipOA
                                 : group == "PI" ? options_.skipPI
                                 : group == "PR" ? options_.skipPR
                                                 : true;
            if (skipped) {
                status = 4;
                post = false;
            }
        }
        Line* line = locate(staged.lineId);
        if (line == nullptr) {
            SetStatus("Service line could not be found");
            paymentNotFound.reset();
            paymentNotFound.bind(1, staged.paymentId).exec();
            notFound.reset();
            notFound.bind(1, staged.id).exec();
            status = -1;
            post = false;
        }
        if (line != nullptr && post && line->paidInFull()) {
            status = 3;
            post = false;
        }
        if (post && group != "PR" &&
            postedBefore(line->id, staged.paymentId, group == "CO" ? ContractAdj : OtherAdj,
                         referenceText(payment.trace, 20), staged.reason.value_or(std::string()))) {
            status = 2;
            post = false;
        }
        if (post) {
            SetStatus("Applying adjustments");
            if (group == "CO") {
                insertRow(*line, staged.paymentId, ContractAdj, staged.amount, payment, std::nullopt, staged.reference6R,
                          staged.reason);
                status = 0;
            } else if (group == "PR") {
                if (payment.statusCode != "19") {
                    line->responsible = payment.statusCode == "1" && secondaryOf(*line) ? "2" : "3";
                    line->changed = true;
                    status = 0;
                }
            } else if (group == "OA" || group == "PI") {
                insertRow(*line, staged.paymentId, OtherAdj, staged.amount, payment, std::nullopt, staged.reference6R,
                          staged.reason);
                status = 0;
            }
        }
        if (line != nullptr) adjustmentLines_.insert(line->id);
        if (status == 0) postedClaims_.insert(payment.claimFid);
        write.reset();
        write.bind(1, status).bind(2, staged.id).exec();
        SetStatus("Processing Adjustment " + std::to_string(k) + of);
    }
    SetStatus("Updating database with adjustment information");
    writeNewRows();
}

// The payment mirrors and the amount paid of every line the run touched, summed again from all its
// payment rows, so that they agree with the rows whatever earlier runs or the user posted.
void Run::updateLineTotals70() {
    const LinePaymentMirrorWriter mirrors(db_, MirrorColumns::TotalsAndReferences);
    const auto mirror = [&](const std::set<std::int64_t>& lineIds, const char* first, const char* second) {
        for (std::int64_t id : lineIds) {
            Line* line = locate(id);
            if (line == nullptr || held(line->claimId)) continue;
            for (const char* paymentClass : {first, second}) {
                LinePaymentTotal total;
                total.line = id;
                total.paymentClass = paymentClass;
                bool any = false;
                for (const PaymentRow& row : rows_[id]) {
                    if (row.paymentClass != paymentClass) continue;
                    // As the saved query "Total Payments": the sum, the latest date, the last row's texts.
                    total.sum = orZero(total.sum) + orZero(row.amount);
                    if (row.date && (!total.latest || *row.date > *total.latest)) total.latest = row.date;
                    total.lastCode1 = row.code1;
                    total.lastRef1 = row.ref1;
                    total.lastRef2 = row.ref2;
                    any = true;
                }
                if (!any) continue;
                std::vector<MirrorAssignment> columns = mirrors.assignments(total);
                line->mirrors.insert(line->mirrors.end(), std::make_move_iterator(columns.begin()),
                                     std::make_move_iterator(columns.end()));
            }
        }
    };
    SetStatus("Updating service line adjustment totals");
    mirror(adjustmentLines_, ContractAdj, OtherAdj);
    SetStatus("Updating service line insurance payment totals");
    mirror(paymentLines_, InsurancePmt, SecInsPmt);
    SetStatus("Updating service line amount paid totals");
    for (auto& [id, line] : lines_) {
        if (!claims_.count(line.claimId) || held(line.claimId)) continue;
        bool any = false;
        qv::Currency sum;
        for (const PaymentRow& row : rows_[id]) {
            if (!claims_.count(row.claimFid)) continue;
            sum += orZero(row.amount);
            any = true;
        }
        if (any && line.amountPaid != sum) {
            line.amountPaid = sum;
            line.changed = true;
        }
    }
}

// The three-way test of the older schema: 1 another amount is there, 2 this amount is there, else post.
std::optional<int> threeWay(const std::optional<qv::Currency>& column, qv::Currency staged) {
    if (column && column->raw() != 0 && *column != staged) return 1;
    if (column && *column == staged) return 2;
    return std::nullopt;
}

std::optional<std::string> dateText(const std::optional<qv::DateValue>& date) {
    if (!date) return std::nullopt;
    return firstChars(qv::locale::formatShortDate(date->dateOnly()), 20);
}

void Run::postPayments60() {
    const std::optional<std::string> ref2 = nullIfEmpty(options_.ref2);
    postPayments([&](const StagedPayment& staged, const ClaimPayment& payment, Line& line) -> std::optional<int> {
        SetStatus("Applying the payment to the service line");
        const std::string& code = payment.statusCode;
        const bool primary = code == "1" || code == "19";
        const bool secondary = code == "2" || code == "20";
        if (line.paidInFull()) return 3;
        if (code == "4") return 5;
        if (!primary && !secondary) return std::nullopt;
        if (const std::optional<int> posted = threeWay(primary ? line.col2 : line.col6, staged.amount)) return posted;
        const std::optional<std::string> trace = payment.trace ? nullIfEmpty(firstChars(*payment.trace, 20)) : std::nullopt;
        if (primary) {
            takeAllowedAmount(line, staged);
            line.col2 = staged.amount;
            line.textCol3 = dateText(payment.paymentDate);
            if (!line.textCol4) line.textCol4 = trace;
            if (!line.insPayRef2) line.insPayRef2 = ref2;
            line.responsible = secondaryOf(line) ? "2" : "3";
        } else {
            line.col6 = staged.amount;
            line.textCol8 = dateText(payment.paymentDate);
            if (!line.textCol9) line.textCol9 = trace;
            if (!line.secInsPayRef2) line.secInsPayRef2 = ref2;
            line.responsible = "3";
        }
        line.amountPaid = line.fiveColumnSum();
        line.changed = true;
        return 0;
    });
}

void Run::postAdjustments60() {
    SetStatus("Opening Adjustments table");
    std::vector<StagedAdjustment> adjustments = stagedAdjustments(db_);
    // This run orders by the line only; within a line the staging's order.
    std::stable_sort(adjustments.begin(), adjustments.end(), [](const StagedAdjustment& a, const StagedAdjustment& b) {
        return std::make_pair(a.lineId, a.id) < std::make_pair(b.lineId, b.id);
    });
    SetStatus("Counting Records");
    const std::int64_t total = static_cast<std::int64_t>(adjustments.size());
    const std::string of = " of " + std::to_string(total);
    setProgress(1, total >= 2 ? total : 100);
    SetStatus("Starting adjustment processing");
    qv::Statement write = db_.prepare(
        R"(UPDATE "Service Line Adjustment Table" SET "AppliedStatus" = ?1, "BillingItemTableFID" = ?2 WHERE "ServiceLineAdjustmentID" = ?3)");
    qv::Statement paymentNotFound = db_.prepare(
        R"(UPDATE "Service Line Payment Table" SET "BillingItemTableFID" = 0 WHERE "ServiceLinePaymentID" = ?1)");
    std::int64_t currentLine = 0;
    bool coHandled = false, prHandled = false, piHandled = false, oaHandled = false;
    std::int64_t k = 0;
    for (const StagedAdjustment& staged : adjustments) {
        ++k;
        setProgress(k, total);
        const ClaimPayment& payment = claimPaymentOf(staged.claimLink);
        if (held(payment.claimFid)) continue;
        SetStatus("Finding the service line to apply adjustment " + std::to_string(k - 1) + of);
        std::optional<int> status;
        std::optional<std::int64_t> adjustmentLine;
        Line* line = locate(staged.lineId);
        if (repeated(staged.claimLink)) {
            status = 2;   // the same claim payment earlier in the remittance posts it
            adjustmentLine = staged.lineId;
        } else if (line == nullptr) {
            SetStatus("Service line could not be found");
            paymentNotFound.reset();
            paymentNotFound.bind(1, staged.paymentId).exec();
            status = -1;
            adjustmentLine = 0;
        } else {
            SetStatus("Applying adjustments");
            const std::string& code = payment.statusCode;
            const std::string reasonText = staged.reason ? firstChars(*staged.reason, 20) : std::string();
            if (line->paidInFull()) {
                status = 3;
            } else if (code == "1" || code == "19" || code == "2" || code == "20") {
                if (line->id != currentLine) {
                    currentLine = line->id;
                    coHandled = prHandled = piHandled = oaHandled = false;
                }
                std::string group = staged.group;
                // Whole codes, as the current schema's reassignment compares them.
                if (group == "CO" && !options_.reasonCodes.empty() && !inReasonList(options_, staged.reason)) group = "PI";
                bool skip = false;
                const auto otherAdjustment = [&](bool& handled, bool skipFlag) {
                    if (skipFlag) {
                        skip = true;
                        return;
                    }
                    handled = true;
                    status = threeWay(line->col4, staged.amount);
                    if (!status) {
                        line->col4 = staged.amount;
                        line->amountPaid = line->fiveColumnSum();
                        line->textCol7 = nullIfEmpty(reasonText);
                        line->changed = true;
                        status = 0;
                    }
                };
                if (group == "CO" && !coHandled) {
                    if (options_.skipCO) {
                        skip = true;
                    } else {
                        coHandled = true;
                        status = threeWay(line->col3, staged.amount);
                        if (!status) {
                            line->col3 = staged.amount;
                            line->amountPaid = line->fiveColumnSum();
                            line->changed = true;
                            status = 0;
                        }
                    }
                } else if (group == "PR" && !prHandled && code != "19") {
                    if (options_.skipPR) {
                        skip = true;
                    } else {
                        line->responsible = "3";
                        line->changed = true;
                        status = 0;
                        prHandled = true;
                    }
                } else if (group == "PI" && !piHandled) {
                    otherAdjustment(piHandled, options_.skipPI);
                } else if (group == "OA" && !oaHandled) {
                    otherAdjustment(oaHandled, options_.skipOA);
                } else if (group == "CR") {
                    skip = options_.skipCR;
                }
                if (skip) {
                    status = 4;
                    if (orZero(line->col4).raw() == 0) {
                        line->textCol7 = nullIfEmpty(reasonText);
                        line->changed = true;
                    }
                }
            } else if (code == "4") {
                status = 5;
            }
            adjustmentLine = line->id;
        }
        if (status == 0) postedClaims_.insert(payment.claimFid);
        write.reset();
        write.bind(1, status).bind(2, adjustmentLine).bind(3, staged.id).exec();
        SetStatus("Processing Adjustment " + std::to_string(k) + of);
    }
    SetStatus("Updating database with adjustment information");
}

void Run::writeLines() {
    if (schema_ == Schema::Older) {
        qv::Statement update = db_.prepare(
            R"(UPDATE "Billing Item Table" SET "AmountPaid" = ?1, "ResponsibleParty" = ?2, "CurrencyCol2" = ?4, )"
            R"("CurrencyCol3" = ?5, "CurrencyCol4" = ?6, "CurrencyCol6" = ?7, "TextCol3" = ?8, "TextCol4" = ?9, "TextCol7" = ?10, )"
            R"("TextCol8" = ?11, "TextCol9" = ?12, "InsPayRef2" = ?13, "SecInsPayRef2" = ?14, "AllowedAmount" = ?15 )"
            R"(WHERE "BillingItemID" = ?3)");
        for (const auto& [id, line] : lines_) {
            if (!line.changed) continue;
            update.reset();
            update.clearBindings();
            update.bind(1, line.amountPaid).bind(2, line.responsible).bind(3, id);
            update.bind(4, line.col2).bind(5, line.col3).bind(6, line.col4).bind(7, line.col6);
            update.bind(8, line.textCol3).bind(9, line.textCol4).bind(10, line.textCol7).bind(11, line.textCol8);
            update.bind(12, line.textCol9).bind(13, line.insPayRef2).bind(14, line.secInsPayRef2);
            update.bind(15, line.allowed);
            update.exec();
        }
        return;
    }
    // Each line is rewritten once, with its mirrors and its amount paid together: the row is wide,
    // and an update per payment class and another for the amount paid tripled the cost.
    std::map<std::vector<const char*>, qv::Statement> statements;   // by their columns: a few shapes of line
    std::vector<const char*> shape;
    for (auto& [id, line] : lines_) {
        std::vector<MirrorAssignment> columns = std::move(line.mirrors);
        if (line.allowedChanged) {
            columns.emplace_back().column = "AllowedAmount";
            columns.back().value = line.allowed;
        }
        if (line.changed) {
            columns.emplace_back().column = "AmountPaid";
            columns.back().value = line.amountPaid;
            columns.emplace_back().column = "ResponsibleParty";
            columns.back().value = line.responsible;
        }
        if (columns.empty()) continue;
        shape.clear();
        for (const MirrorAssignment& column : columns) shape.push_back(column.column);
        auto found = statements.find(shape);
        if (found == statements.end()) found = statements.emplace(shape, db_.prepare(LineUpdateStatement(columns))).first;
        BindLineUpdate(found->second, columns, id);
        found->second.exec();
    }
}

// The claims' amount paid, balance, paid mark and status, from their lines. A claim named by
// several claim payments takes the status of the first one staged.
void Run::updateClaims() {
    SetStatus("Updating claim totals");
    std::map<std::int64_t, std::pair<bool, qv::Currency>> sums;   // any line, sum of AmountPaid
    for (const auto& [id, line] : lines_) {
        auto& entry = sums[line.claimId];
        if (line.amountPaid) entry.second += *line.amountPaid;
        entry.first = true;
    }
    qv::Statement update = db_.prepare(
        R"(UPDATE "Claim Form Table" SET "AmountPaid" = ?1, "BalanceDue" = ?2, "Paid" = ?3, "dtmPaidDate" = ?4, )"
        R"("ClaimStatus" = ?5 WHERE "ClaimID" = ?6)");
    qv::Statement statusOnly = db_.prepare(R"(UPDATE "Claim Form Table" SET "ClaimStatus" = ?1 WHERE "ClaimID" = ?2)");
    std::set<std::int64_t> done;
    for (const ClaimPayment& payment : claimPayments_) {
        const auto found = claims_.find(payment.claimFid);
        if (found == claims_.end() || held(payment.claimFid) || !done.insert(payment.claimFid).second) continue;
        const Claim& claim = found->second;
        const std::string& code = payment.statusCode;
        const char* claimStatus = code == "1" || code == "2"     ? "Accepted"
                                  : code == "19" || code == "20" ? "Forwarded"
                                  : code == "4"                  ? "Denied"
                                                                 : "Other";
        const auto sum = sums.find(payment.claimFid);
        if (sum == sums.end() || !sum->second.first) {
            statusOnly.reset();
            statusOnly.bind(1, claimStatus).bind(2, payment.claimFid).exec();
            continue;
        }
        const qv::Currency amountPaid = sum->second.second;
        std::optional<qv::Currency> balance;
        if (claim.totalCharge) balance = *claim.totalCharge - amountPaid;
        std::optional<std::string> paid = claim.paid;
        std::optional<qv::DateValue> paidDate = claim.paidDate;
        if (claim.totalCharge && amountPaid == *claim.totalCharge) {
            paid = "Paid";
            if (!paidDate) paidDate = qv::DateValue::today();
        }
        update.reset();
        update.clearBindings();
        update.bind(1, amountPaid).bind(2, balance).bind(3, paid).bind(4, paidDate).bind(5, claimStatus);
        update.bind(6, payment.claimFid).exec();
    }
}

std::string describe(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const qv::DbError*>(&error)) return dbError->description();
    return error.what();
}

// The run changes more pages than the connection's default 2 MiB cache holds, and spilling them
// early costs a journal sync each time: while it lasts it may keep up to 64 MiB, taken only as
// pages are used. Other work on the shared connection keeps the small cache.
class RunPageCache {
public:
    explicit RunPageCache(qv::Database& db) : db_(db) {
        qv::Statement current = db_.prepare("PRAGMA cache_size");
        previous_ = current.step() ? current.getInt64(0) : -2000;
        db_.execute("PRAGMA cache_size = -65536");
    }
    ~RunPageCache() {
        try {
            db_.execute("PRAGMA cache_size = " + std::to_string(previous_));
        } catch (const qv::DbError&) {
            // The connection is closing; its cache goes with it.
        }
    }
    RunPageCache(const RunPageCache&) = delete;
    RunPageCache& operator=(const RunPageCache&) = delete;

private:
    qv::Database& db_;
    std::int64_t previous_ = -2000;
};

std::string claimCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " claim" : " claims");
}

// Where a held patient is open, in words. The main program on this workstation counts as open
// like any other: it may hold unsaved changes that its next save would write over the posting.
std::string whereOpen(const HeldPatient& patient) {
    if (!patient.holder) return "was open when the run began";
    if (patient.holder->thisWorkstation) return "open in Quorvia on this workstation";
    if (!patient.holder->workstationName.empty()) return "open on the workstation " + patient.holder->workstationName;
    return "open on a workstation that is not registered in this database";
}

// The end of a run, in a message the user closes: a status line alone is overwritten at once.
void tellSummary(const RunSummary& summary) {
    const std::size_t heldBack = summary.held + summary.unbalanced.size();
    const std::string headline = summary.posted == 0 ? "Nothing was posted"
                                 : heldBack > 0      ? "Posted in part"
                                                     : "Import Complete";
    const bool partly = heldBack > 0 && summary.posted > 0;
    SetStatus(partly ? headline + ": " + claimCount(heldBack) + " held back" : headline);
    std::vector<std::string> lines = {"Claims posted: " + std::to_string(summary.posted)};
    if (!summary.unbalanced.empty()) {
        lines.push_back("Claims held back, because the remittance does not balance for them: " +
                        std::to_string(summary.unbalanced.size()));
        for (const UnbalancedClaim& claim : summary.unbalanced) {
            std::string who = "patient control number " +
                              (claim.patientControlNumber.empty() ? std::string("(none)") : claim.patientControlNumber);
            if (!claim.patientName.empty()) who += ", " + claim.patientName;
            lines.push_back("    " + who + ":");
            for (const std::string& reason : claim.reasons) lines.push_back("        " + reason);
        }
    }
    if (summary.held > 0) {
        lines.push_back("Claims held back, because their patient is open: " + std::to_string(summary.held));
        for (const HeldPatient& patient : summary.heldPatients) {
            const std::string number = "patient " + std::to_string(patient.id);
            lines.push_back("    " + (patient.name.empty() ? number : patient.name + " (" + number + ")") + ": " +
                            whereOpen(patient));
        }
    }
    if (summary.nothingNew > 0) {
        lines.push_back("Claims with nothing new to post (posted before, denied, skipped by the options, or not "
                        "matched to a service line; the 835 report shows each line's status): " +
                        std::to_string(summary.nothingNew));
    }
    if (summary.notInQuorvia > 0) {
        lines.push_back("Claim payments that name no claim in Quorvia: " + std::to_string(summary.notInQuorvia));
    }
    if (summary.repeated > 0) {
        lines.push_back("Claim payments the remittance repeats with the same amounts, posted once: " +
                        std::to_string(summary.repeated));
    }
    std::string text = headline + ".\r\n";
    for (const std::string& line : lines) text += "\r\n" + line;
    if (summary.held > 0) {
        text += "\r\n\r\nThe held-back claims stay staged.  Close " +
                std::string(summary.heldPatients.size() == 1 ? "the patient" : "these patients") +
                " in Quorvia, then choose \"Apply Payments into Quorvia\" again to post them.";
    }
    if (!summary.unbalanced.empty()) {
        text += "\r\n\r\nNothing of a claim that does not balance was posted.  Ask the payer for a corrected "
                "remittance, or post its payments by hand.";
    }
    qv::Message message;
    message.text = text;
    message.caption = ediscope::ProgramTitle();
    message.icon = heldBack > 0 || summary.posted == 0 ? qv::MessageIcon::Warning : qv::MessageIcon::Information;
    qv::messages().show(message);
}

Outcome runPosting(Schema schema, const std::optional<std::vector<std::int64_t>>& loaded) {
    const std::string procedure = schema == Schema::Current ? "ApplyPayments70" : "ApplyPayments60";
    RunSummary summary;
    try {
        Options options = readOptions();
        const std::shared_ptr<qv::Database> connection = modWriteToDB::gDBConnection();
        if (!connection || !connection->isOpen())
            throw std::runtime_error("There is no open connection to the billing database.");
        qv::Database& db = *connection;
        const RunPageCache cache(db);
        // Begun after the question: nobody's answer is awaited while the database is held.
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        if (loaded && StagedClaimPaymentIDs() != *loaded) {
            transaction.rollback();
            qv::Message message;
            message.text = "The remittance shown here is no longer staged: a later analysis, on this or another "
                           "workstation, replaced it.  Nothing was posted.  Analyze the file again to post it.";
            message.caption = ediscope::ProgramVersionTitle();
            message.icon = qv::MessageIcon::Warning;
            qv::messages().show(message);
            return Outcome::StagingReplaced;
        }
        Run run(db, schema, std::move(options));
        run.loadClaimPayments();
        run.checkBalances();
        run.lockPatients();
        if (schema == Schema::Current) {
            run.setOriginalRefNumbers();
            run.repairDuplicateGuids();
        } else {
            SetStatus("Opening database tables");
        }
        run.loadLines();
        run.matchReferences();
        run.matchByPasses();
        if (schema == Schema::Current) {
            run.postPayments70();
            run.reassignGroups();
            run.postAdjustments70();
            run.updateLineTotals70();
        } else {
            run.postPayments60();
            run.postAdjustments60();
        }
        run.writeLines();
        run.updateClaims();
        run.releasePatients();
        summary = run.summary();
        transaction.commit();
    } catch (const std::exception& error) {
        // The transaction is rolled back by now: billing and staging tables are as they were.
        qv::Message message;
        message.text = "modApplyPayments: " + procedure + ": " + describe(error) +
                       "\r\n\r\nNothing of this remittance was posted.";
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
        return Outcome::Failed;
    }
    tellSummary(summary);
    return summary.unbalanced.empty() ? Outcome::Posted : Outcome::PostedWithheld;
}

}  // namespace

PostingView* SetPostingView(PostingView* view) {
    PostingView* previous = installedView();
    installedView() = view;
    return previous;
}

void SetStatus(const std::string& text) {
    if (PostingView* view = installedView()) view->SetStatus(text);
}

std::vector<std::int64_t> StagedClaimPaymentIDs() {
    std::vector<std::int64_t> ids;
    const std::shared_ptr<qv::Database> connection = modWriteToDB::gDBConnection();
    if (!connection || !connection->isOpen()) return ids;
    qv::Statement select = connection->prepare(R"(SELECT "ClaimPaymentID" FROM "Claim Payment Table" ORDER BY "ClaimPaymentID")");
    while (select.step()) ids.push_back(select.getInt64(0));
    return ids;
}

Outcome ApplyPayments(const std::optional<std::vector<std::int64_t>>& loadedClaimPaymentIDs) {
    return modWriteToDB::gHasPaymentsTable() ? ApplyPayments70(loadedClaimPaymentIDs) : ApplyPayments60(loadedClaimPaymentIDs);
}

Outcome ApplyPayments70(const std::optional<std::vector<std::int64_t>>& loadedClaimPaymentIDs) {
    return runPosting(Schema::Current, loadedClaimPaymentIDs);
}

Outcome ApplyPayments60(const std::optional<std::vector<std::int64_t>>& loadedClaimPaymentIDs) {
    return runPosting(Schema::Older, loadedClaimPaymentIDs);
}

}  // namespace modApplyPayments
