// One posting run: what it reads of the billing data and the staging, and its steps, each a
// function of what the steps before it found. Each job has its own file: the held-back claims
// (HeldClaims), matching staged lines to billed lines (PaymentMatching), the fit check (ClaimFit),
// the payment and adjustment rows (PaymentRows, AdjustmentRows), the line and claim totals
// (ClaimTotals) and the closing summary (PostingSummary); modApplyPayments.cpp runs them in order
// inside one transaction. The staged rows are read as they are worked through, claim payment by
// claim payment or row by row, never copied whole: a remittance of 100,000 claims is staged in
// hundreds of thousands of rows.
#pragma once

#include "ediscope/posting/PaymentClasses.h"
#include "ediscope/posting/PostingOptions.h"
#include "ediscope/posting/PostingSummary.h"
#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/StagedRows.h"
#include "platform/db/BatchedStatement.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/db/LinePaymentMirror.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modApplyPayments::posting {

// Moves the installed view's progress bar.
void setProgress(std::int64_t value, std::int64_t maximum);

std::optional<std::string> nullIfEmpty(std::string text);
// Apostrophes become blanks, then the column's width; empty gives null.
std::optional<std::string> referenceText(const std::optional<std::string_view>& text, std::size_t width);
inline qv::Currency orZero(const std::optional<qv::Currency>& value) { return value.value_or(qv::Currency{}); }
// The three-way test of the older schema: 1 another amount is there, 2 this amount is there, else post.
std::optional<int> threeWay(const std::optional<qv::Currency>& column, qv::Currency staged);

struct ClaimPayment {
    std::int64_t link = 0;
    std::int64_t claimFid = -1;
    std::string statusCode;
    std::optional<std::string> trace;
    std::optional<qv::DateValue> paymentDate;
    std::optional<std::string> payerControlNumber;
    std::optional<qv::Currency> charge;   // CLP03
    // On the first claim payment of a link: how many of the link's claim payments name a claim
    // (a ClaimFID other than -1), where the link is stored as an integer.
    int namingOfLink = 0;
    // A reversal that takes back nothing, or the remittance's denial such a reversal takes back
    // (StagedBalance::NothingTakenBack): neither sets its claim's status, which the claim payments
    // beside them set.
    bool setsNoStatus = false;
};

// A claim payment whose claim is not on file (deleted since it was billed, or never billed
// here): its money is not posted, and the clerk needs to find it.
struct ClaimNotOnFile {
    std::string patientControlNumber, patientName;   // as the 835 gives them
    std::optional<qv::Currency> paid;                // CLP04
};

struct Claim {
    std::int64_t patientId = 0;
    bool hasSecondary = false;
    // This run gave the claim originalRef: it is written with the claim's totals.
    bool originalRefGiven = false;
    std::optional<qv::Currency> totalCharge;
    std::optional<qv::DateValue> paidDate;
    std::optional<std::string> paid;
    std::optional<std::string> originalRef;   // OriginalRefNo, on the current schema
};

// The payment columns the older schema posts into, in the line itself.
struct LineColumns {
    std::optional<qv::Currency> col1, col2, col3, col4, col6;
    std::optional<std::string> textCol3, textCol4, textCol7, textCol8, textCol9, insPayRef2, secInsPayRef2;

    qv::Currency fiveColumnSum() const {
        return orZero(col1) + orZero(col2) + orZero(col3) + orZero(col4) + orZero(col6);
    }
};

// What the run's passes posted to a billed line, kept beside the line as read until the line is
// written: the line's totals are summed from it and the line's rows. Only the LineWriter changes
// it, from what a pass decided (LineDecision). A few bytes: a run holds hundreds of thousands of lines.
struct LinePosting {
    qv::Currency allowed;   // the primary payer's allowed amount, where allowedTaken
    char responsible = 0;   // the responsible party a payment or a patient's adjustment set ('2', '3'), or 0
    // A payment or a take-back posted to the line: its amount paid is summed again (amountPaidNow).
    bool summed = false;
    bool allowedTaken = false;   // a payment of the run took the primary payer's allowed amount
    bool changed = false;        // the line's amount paid and responsible party are written
    // The payment pass, the adjustment pass posted to the line or found it posted: its mirrors
    // of those classes are summed again.
    bool paymentsWorked = false, adjustmentsWorked = false;
};

struct Line {
    std::int64_t id = 0, claimId = 0, patientId = 0;
    std::optional<qv::Currency> charges, amountPaid, allowed;   // as read
    std::optional<std::string> responsible;   // as read
    qv::Currency patientPaid;   // the patient's own payments on the line, within amountPaid
    LinePosting posted;

    std::optional<std::string> responsibleNow() const {
        return posted.responsible != 0 ? std::optional<std::string>(std::string(1, posted.responsible)) : responsible;
    }
    std::optional<qv::Currency> allowedNow() const { return posted.allowedTaken ? std::optional(posted.allowed) : allowed; }

    // The older schema's payment columns, made when first written; a line of the current schema
    // has none, and a run holds hundreds of thousands of lines.
    LineColumns& columns() {
        if (!columns_) columns_ = std::make_unique<LineColumns>();
        return *columns_;
    }
    const LineColumns& columns() const {
        static const LineColumns none;
        return columns_ ? *columns_ : none;
    }

private:
    std::unique_ptr<LineColumns> columns_;
};

// The billed lines of a run in BillingItemID order, found by a search of that order: a run holds
// hundreds of thousands of lines, and a map's node for each cost more than a tenth of a line.
class LinesById {
public:
    void reserve(std::size_t lines) { lines_.reserve(lines); }
    // Lines come in BillingItemID order.
    void append(Line line) { lines_.push_back(std::move(line)); }
    Line* find(const std::optional<std::int64_t>& id);
    const Line* find(const std::optional<std::int64_t>& id) const;
    // The line itself, of one of these lines found or iterated.
    Line& own(const Line& line) { return lines_[static_cast<std::size_t>(&line - lines_.data())]; }
    std::vector<Line>::iterator begin() { return lines_.begin(); }
    std::vector<Line>::iterator end() { return lines_.end(); }
    std::vector<Line>::const_iterator begin() const { return lines_.begin(); }
    std::vector<Line>::const_iterator end() const { return lines_.end(); }
    std::size_t size() const { return lines_.size(); }

private:
    std::vector<Line> lines_;
};

// A text of payment rows, kept once for every row that carries it (see RowTexts); none stands
// for null, as an optional text does.
class RowText {
public:
    RowText() = default;
    explicit operator bool() const { return text_ != nullptr; }
    const std::string& operator*() const { return *text_; }
    std::string value_or(const std::string& other) const { return text_ != nullptr ? *text_ : other; }
    std::optional<std::string> optional() const { return text_ != nullptr ? std::optional<std::string>(*text_) : std::nullopt; }
    std::optional<std::string_view> view() const { return text_ != nullptr ? std::optional<std::string_view>(*text_) : std::nullopt; }

private:
    friend class RowTexts;
    explicit RowText(const std::string* text) : text_(text) {}
    const std::string* text_ = nullptr;
};

// The texts of the payment rows a run holds, each kept once: a run holds hundreds of thousands
// of rows, most of them with the same few check numbers and reason codes. Its texts last as long
// as it does.
class RowTexts {
public:
    // The text as the rows carry it: the one copy of it this run keeps.
    RowText keep(const std::optional<std::string>& text) {
        if (!text) return RowText();
        return RowText(&*texts_.insert(*text).first);
    }

private:
    std::unordered_set<std::string> texts_;
};

struct PaymentRow {
    std::int64_t claimFid = 0;
    std::optional<std::int64_t> stagedLine;   // the staged service line that posted it in this run
    std::string paymentClass;
    std::optional<qv::Currency> amount;
    std::optional<qv::DateValue> date;
    RowText code1, ref1, ref2;
};

// Where a database keeps a line's payments: as rows of the payments table, or, at the older
// level without that table, in the line's own payment columns.
enum class Schema { PaymentsTable, LineColumns };

// A billed line as a reason for holding a claim names it ("the 36415 line of 3/4/2024, which
// bills 15.00"), read only when a reason needs it: the lines a run keeps carry no code or date.
class BilledLineNames {
public:
    // Without a database a line is named by its number.
    explicit BilledLineNames(qv::Database* db) : db_(db) {}
    std::string of(const Line& line);

private:
    qv::Database* db_;
    std::optional<qv::Statement> select_;
};

// What the claims of a remittance are checked against before anything is posted: the bill and
// the rows posted before this run.
struct FitInputs {
    Schema schema;
    const std::vector<ClaimPayment>& claimPayments;   // those not held back already
    const std::map<std::int64_t, Claim>& claims;
    const LinesById& lines;
    const std::unordered_map<std::int64_t, std::vector<PaymentRow>>& rows;   // by line
    const std::vector<StagedServiceLine>& serviceLines;
    const std::set<std::int64_t>& repeatedLinks;   // claim payments an earlier one of the remittance posts
    BilledLineNames& lineNames;
};

// What a patient paid on a line beyond what is left of its charge once the payer's money is in:
// the office owes it back.
struct PatientCredit {
    std::int64_t claimId = 0;
    qv::Currency amount;
};

// A primary payer's other adjustment (OA) that the options leave unposted: it stays on the
// claim's balance, and the run says so.
struct AdjustmentLeft {
    std::int64_t claimId = 0;
    std::string code;   // group and reason, as "OA-131"
    qv::Currency amount;
};

// A later payer's statement of what the payer before it paid and adjusted on a line (its
// adjustments that restate that payer, reason 23 among them), unlike what is on file for that
// payer: the later payer's own payment posts, and the difference is named.
struct Restatement {
    std::int64_t claimId = 0;
    std::string line;   // "99213 of 2/15/2023"
    qv::Currency stated, onFile;
};

struct ClaimFit {
    // The claims the remittance does not fit, by ClaimID, each with its reasons.
    std::map<std::int64_t, std::vector<HeldReason>> doNotFit;
    std::vector<PatientCredit> patientCredits;   // of the claims that fit
    std::vector<Restatement> restatements;       // of the claims that fit
};

// The claims the remittance does not fit: a claim an earlier remittance paid, a service line that
// takes no billed line of the claim of its own, a charge other than the bill's, a line the payer
// would credit beyond its charge, a third payer's payment. A billed line without a service line is
// no fault: payers pay some lines later. A later payer's restatement of the payer before it is
// neither posted nor counted, and a denial's write-off is taken back by the payment that corrects it.
ClaimFit checkClaimFit(const FitInputs& inputs);
// The check of one claim payment against its staged service lines, added to fit: what
// checkClaimFit does for each claim payment of the inputs (their claim payments and service
// lines are not read).
void addClaimPaymentFit(const FitInputs& inputs, const ClaimPayment& payment,
                        const std::vector<const StagedServiceLine*>& serviceLines, ClaimFit& fit);

// Whether a later payer's adjustment, posted as rowClass, only restates what the payer before it
// did to the line: the prior payer's adjudication (reason 23), or an adjustment of the line posted
// before from another check with the same class, reason and amount. It is neither posted again nor
// counted against the charge.
bool restatesEarlierPayer(Schema schema, const std::string& statusCode, const Line& line,
                          const std::vector<PaymentRow>* rows, const std::optional<std::string>& trace,
                          const char* rowClass, const std::optional<std::string>& reason, qv::Currency amount);

// The checks (PaymentRef1) on the line, other than trace, that paid it nothing in paymentClass and
// may have written it off: zero-pay denials, whose write-off a later payment of the class takes back.
std::set<std::string> denialsOnLine(const std::vector<PaymentRow>* rows, const char* paymentClass,
                                    const std::optional<std::string>& trace);

// ---- The run's steps, each a function of what it is given, in the order modApplyPayments.cpp
// runs them; what one finds is handed to the next.

// The claim payments of the staged remittance, in key order, and the claims they name.
struct Remittance {
    std::vector<ClaimPayment> claimPayments;
    std::unordered_map<std::int64_t, std::size_t> linkIndex;   // ClaimPaymentLinkID -> claimPayments
    std::map<std::int64_t, Claim> claims;                       // the named claims that exist

    const ClaimPayment* byLink(std::int64_t link) const {
        const auto found = linkIndex.find(link);
        return found == linkIndex.end() ? nullptr : &claimPayments[found->second];
    }
    // How often a staged row of the link is worked: once for each of the link's claim payments
    // that names a claim, as a join of the staging with them gives it.
    int timesWorked(std::int64_t link) const {
        const ClaimPayment* first = byLink(link);
        return first == nullptr ? 0 : first->namingOfLink;
    }
    bool hasSecondary(std::int64_t claimId) const {
        const auto found = claims.find(claimId);
        return found != claims.end() && found->second.hasSecondary;
    }
};

// PaymentMatching.cpp
// The claims the staged claim payments name that exist.
std::map<std::int64_t, Claim> readClaims(qv::Database& db, Schema schema);

// A reversal that takes back nothing (StagedBalance::StagedClaimCheck::takesBackNothing), of a
// claim on file: nothing of it is posted, and the closing message says so.
struct ReversalOfNothing {
    std::int64_t claimId = 0;
    std::optional<std::string> payerClaimNumber;   // CLP07
    StagedBalance::Reversed reverses = StagedBalance::Reversed::PaymentOfNothing;
};

// What the remittance says of its claims before anything is checked against the bill.
struct Balances {
    std::vector<ClaimNotOnFile> notOnFile;
    // Each claim's patient control number and patient, as the remittance names them.
    std::map<std::int64_t, std::pair<std::string, std::string>> namesOf;
    std::set<std::int64_t> repeatedLinks;   // ClaimPaymentLinkIDs an earlier one of the remittance posts
    std::map<std::int64_t, HeldBackClaim> heldBack;   // by ClaimID: they do not balance or contradict themselves
    std::vector<ReversalOfNothing> reversalsOfNothing;   // in the remittance's order
};

// The patients of the remittance another workstation has open, whose claims wait.
struct PatientLocks {
    std::vector<std::int64_t> openElsewhere;
    std::set<std::int64_t> claims;   // of those patients
};

// The claims a run posts nothing of.
struct HeldClaims {
    std::map<std::int64_t, HeldBackClaim> heldBack;   // by ClaimID: what the remittance says of them does not hold
    std::set<std::int64_t> patientOpen;               // their patient is open elsewhere
    bool contains(std::int64_t claimId) const { return patientOpen.count(claimId) != 0 || heldBack.count(claimId) != 0; }
};

// HeldClaims.cpp
// The remittance as staged, with the claims that do not balance held back, and the claim payments
// it repeats and the reversals that take back nothing noted: each claim payment is checked as it
// is read, one reading of the staging for all.
struct CheckedRemittance {
    Remittance remittance;
    Balances balances;
};
CheckedRemittance readRemittance(qv::Database& db, Schema schema);
PatientLocks readPatientLocks(const Remittance& remittance);

// The billed lines a run reads (those of the named claims, and any a staged row was matched to
// before) and, on the current schema, the payment rows on them, by line in PaymentID order.
struct BilledLines {
    LinesById lines;
    std::unordered_map<std::int64_t, std::vector<PaymentRow>> rows;
    RowTexts texts;   // of the rows

    Line* locate(const std::optional<std::int64_t>& id) { return lines.find(id); }
};

// PaymentMatching.cpp
// The characters "OriginalRefNo" holds; 0 when the column does not say.
int originalRefWidth(qv::Database& db);
// Gives the claims their references in place: from here on the reference is the claim's for
// every later step (the fit check, the claims' update), and a map of its own would cost a node
// a claim on a first posting, when every claim takes one. The first claim payment of a claim
// that carries a payer claim number gives the claim its original reference where it has none
// (Claim::originalRefGiven).
void setOriginalRefNumbers(qv::Database& db, std::map<std::int64_t, Claim>& claims,
                           const std::vector<ClaimPayment>& claimPayments, const HeldClaims& held);
// Changes the billing data in place: the matching reads the lines' GUIDs from the database, as
// every later posting does. Lines that share a GUID make a 6R reference name more than one line:
// each copy gets a GUID of its own, in the line and in its payment rows.
void repairDuplicateGuids(qv::Database& db);
BilledLines readBilledLines(qv::Database& db, Schema schema);
// Matches the staged service lines to billed lines, by 6R reference in the staging, then by
// passes among the lines no reference took; gives the matches the payment pass writes (the
// passes', and on a first posting the references'), which of them a reference made, the lines a
// pass would only guess, and the references that name no line of their claim.
ServiceLineMatching matchServiceLines(qv::Database& db, Schema schema, const Remittance& remittance);

// The staged adjustments still without a billed line once the passes are done (those the passes
// did not work: of claims held back, or of payments no pass could match) take their payment's.
void copyLinesOfAdjustmentsLeft(qv::Database& db);

// ClaimFit.cpp
// The claims not held back already that the remittance does not fit, each claim payment's
// matched service lines read from the staging as it comes; the reading ends with the check.
ClaimFit checkStagedFit(qv::Database& db, MatchedServiceLines matched, Schema schema, const Remittance& remittance,
                        const BilledLines& billed, const Balances& balances, const HeldClaims& held);
// The claims held back once the fit check is done: those held before it, and those it found,
// held back whole under the names the remittance gives them.
HeldClaims holdBack(HeldClaims beforeFit, std::map<std::int64_t, std::vector<HeldReason>> doNotFit,
                    const Balances& balances);

// PaymentRows.cpp
// The indexes of the payment table set aside while the passes write their rows, each made again
// by one sort after them. Every row names a line the run read, so the relation's check of each
// new row is set aside whatever this says. Set aside: the index of the rows' 835 references, whose
// keys come in no order and compare without case, when the staging may add at least twice the
// rows the table holds (a large remittance posted into a new database). The others take their
// keys in line order or from a few values, and cost less to update row by row than to sort
// again; into a larger table, so do all of them.
std::vector<std::string> paymentIndexesSetAside(qv::Database& db);

// ClaimIDs in one block: the passes add them claim by claim, mostly in order, and a node for each
// of a large remittance's claims cost an allocation and a miss of the cache to find. One added out
// of order is sorted in when the IDs are next asked for.
class ClaimIds {
public:
    void insert(std::int64_t claimId) {
        if (!ids_.empty() && ids_.back() >= claimId) {
            if (ids_.back() == claimId) return;
            unsorted_ = true;
        }
        ids_.push_back(claimId);
    }
    bool contains(std::int64_t claimId) const {
        sort();
        return std::binary_search(ids_.begin(), ids_.end(), claimId);
    }
    void merge(const ClaimIds& other) {
        sort();
        other.sort();
        std::vector<std::int64_t> both;
        both.reserve(ids_.size() + other.ids_.size());
        std::set_union(ids_.begin(), ids_.end(), other.ids_.begin(), other.ids_.end(), std::back_inserter(both));
        ids_ = std::move(both);
    }

private:
    void sort() const {
        if (!unsorted_) return;
        std::sort(ids_.begin(), ids_.end());
        ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
        unsorted_ = false;
    }
    mutable std::vector<std::int64_t> ids_;
    mutable bool unsorted_ = false;
};

// What the payment and adjustment passes posted.
struct Posted {
    ClaimIds claims;   // claims that got a payment row or line column
    std::map<std::int64_t, std::string> paidClaimNumbers;   // by ClaimID: the payer claim number of a primary payment
    std::vector<AdjustmentLeft> leftByOptions;
    std::map<std::int64_t, qv::Currency> writeOffsTakenBack;   // by ClaimID: of zero-pay denials, by their correction

    // What a later pass posted, added: a claim number found first stays.
    void add(Posted&& later);
};

// The payment rows a run makes, written a statement's worth at a time as they come, so that a
// run holds no more of them than that: the order they come in sets their PaymentIDs.
class NewPaymentRows {
public:
    NewPaymentRows(qv::Database& db, const qv::DateValue& today);
    void add(const Line& line, const PaymentRow& row, const std::optional<std::string_view>& ref835);
    // The rows not written yet go in.
    void write();

private:
    struct NewRow {
        std::int64_t line = 0, claim = 0, patient = 0;
        std::string paymentClass;
        qv::Currency amount;
        std::string date;   // as the rows store it
        RowText ref1, ref2, code1;
        std::optional<std::string> ref835;
    };
    const std::string createdText_;   // the run's date, as the rows store it
    // The last row's date and its text: most rows of a run share a few dates.
    std::optional<qv::DateValue> lastDate_;
    std::string lastDateText_;
    std::vector<NewRow> rows_;
    static constexpr std::size_t RowsPerInsert = 90;   // 11 parameters a row, within the engine's 999
    qv::BatchedStatement inserts_;
};

// The run's fixed inputs, which the posting passes read and none of them changes.
struct PostingInputs {
    qv::Database& db;
    Schema schema;
    const Options& options;
    const Remittance& remittance;
    const HeldClaims& held;
    const std::set<std::int64_t>& repeatedLinks;   // claim payments an earlier one of the remittance posts
    // The run's date: its payment rows were made on it, and a payment that gives no date is of it.
    qv::DateValue today;

    bool repeated(std::int64_t claimLink) const { return repeatedLinks.count(claimLink) != 0; }
    // The claim payment of a staged row, the pass's bar moved on by the row; none where its claim
    // is held back: the rows a payment or adjustment pass posts.
    const ClaimPayment* postable(std::int64_t claimLink, StagedPass& pass) const {
        pass.advance();
        const ClaimPayment& payment = remittance.claimPayments.at(remittance.linkIndex.at(claimLink));
        return held.contains(payment.claimFid) ? nullptr : &payment;
    }
};

// A payment row a pass makes for a staged service line: of its payment's claim payment.
struct StagedRow {
    std::int64_t stagedLine = 0;    // the staged service line (ServiceLinePaymentID)
    std::int64_t serviceLink = 0;   // its ServicePaymentLinkID, which its 6R references name
    const char* paymentClass = nullptr;
    qv::Currency amount;
    std::optional<std::string> ref2, code1;
};

// A primary payer's patient share of a line, by reason (PatientShares), of one staged service
// line: set, never added to what the line holds, so that a rerun writes the same amounts again.
struct PrimaryShare {
    std::int64_t stagedLine = 0;
    qv::Currency deductible, coinsurance, coPay, other;
    std::optional<std::string> otherReason;
};

// A payment row a pass decided to post, with the staged service line whose first 6R reference it
// carries (none: it carries none).
struct RowDecided {
    PaymentRow row;
    std::optional<std::int64_t> serviceLink;
};

// What a pass decided for a billed line at one staged row: the rows it posts there, in the order
// made, and what they change of the line. Nothing of it is on the line until the LineWriter takes it.
struct LineDecision {
    std::vector<RowDecided> rows;
    // The marks it sets, the responsible party it sets (where not 0), the allowed amount it takes.
    LinePosting posted;
    std::optional<LineColumns> columns;   // on the older schema: the line's payment columns as they now stand
    std::optional<PrimaryShare> primaryShare;   // the line's, as it now stands
};

// The billed lines as a pass reads them: as the passes before it, and its own decisions taken so
// far, left them. It has nothing to change them with: a pass hands what it decides to a
// DecisionSink.
class BilledLinesView {
public:
    explicit BilledLinesView(const BilledLines& billed) : billed_(billed) {}

    const Line* find(const std::optional<std::int64_t>& lineId) const { return billed_.lines.find(lineId); }
    // The line's rows, those read and those taken so far, in the order they were made; none where
    // it has none.
    const std::vector<PaymentRow>* rowsOn(std::int64_t lineId) const;
    // The same, empty where the line has none.
    const std::vector<PaymentRow>& onLine(std::int64_t lineId) const;
    // Whether a row of a line not written yet passes `test`.
    template <class RowTest>
    bool anyRow(const RowTest& test) const {
        for (const auto& [line, rows] : billed_.rows)
            for (const PaymentRow& row : rows)
                if (test(row)) return true;
        return false;
    }

private:
    const BilledLines& billed_;
};

// Where a pass hands over what it decides, in order, and nothing it can read back: the lines are
// read through a BilledLinesView, which shows what was taken.
class DecisionSink {
public:
    // The text as the rows a pass makes carry it: the one copy of it the run keeps (RowTexts).
    virtual RowText keep(const std::optional<std::string>& text) = 0;
    // What the pass decided for the line, one of those the view found.
    virtual void take(const Line& line, LineDecision decision) = 0;
    // The lines below lineId: the pass is done with them (it comes to the lines in their order).
    virtual void doneBefore(const std::optional<std::int64_t>& lineId) = 0;

protected:
    ~DecisionSink() = default;
};

// PaymentRows.cpp
// The row of a staged service line, dated as its payment (a payment that gives no date: today) and
// under its check, its texts kept by the sink.
RowDecided stagedRow(const StagedRow& staged, const ClaimPayment& payment, const Line& line, DecisionSink& sink,
                     const qv::DateValue& today);

// What a pass decided of a staged row: the row's status (AppliedStatus), what it posts to the line,
// and what the run's claims and closing message learn of it.
struct StagedDecision {
    std::optional<int> status;
    LineDecision line;
    std::optional<std::string> paidClaimNumber;   // a primary payment's payer claim number, for the line's claim
    std::optional<AdjustmentLeft> leftByOptions;

    // The status alone: nothing posted to the line, nothing learnt.
    static StagedDecision ofStatus(std::optional<int> status) {
        StagedDecision decided;
        decided.status = status;
        return decided;
    }
};

// The one test of both passes for a payment or adjustment already posted: a row of the class for
// the same remittance (its trace number in PaymentRef1) and reason code among the line's rows,
// from before this run or posted in it for another staged service line. A row this run posted
// for the same service line does not count: one line may carry the same adjustment twice, and
// both are part of its balance.
bool postedBefore(const std::vector<PaymentRow>& onLine, std::int64_t stagedLine, const char* paymentClass,
                  const std::optional<std::string>& ref1, const std::optional<std::string>& reason);

// The amount paid a line is held to while the passes work: as read until a payment or a take-back
// of the run posts to it; then, on the current schema, its rows summed again but for the
// adjustments the run posts for its staged lines, which come after the payments and are part of
// the balance they leave; on the older schema its five payment columns. `rows`: the line's, on
// the current schema.
std::optional<qv::Currency> amountPaidNow(Schema schema, const Line& line, const std::vector<PaymentRow>* rows);
// What the payers and the office credited reaches the charge: nothing more is posted to it. The
// patient's own payments do not count: a patient who paid more at the desk than the payer leaves
// is owed a refund, and the payer's money is still right.
bool paidInFull(Schema schema, const Line& line, const std::vector<PaymentRow>* rows);

// ClaimTotals.cpp
// What is written of a billed line once the passes are done with it.
struct LineTotals {
    std::optional<qv::Currency> amountPaid;
    bool amountPaidWritten = false;   // with the responsible party
    std::vector<MirrorAssignment> mirrors;   // its payment mirrors, summed again
};
// On the current schema: a line of the named claims has its amount paid summed again from all its
// payment rows, so that it agrees with them whatever earlier runs or the user posted, and the
// mirrors of the classes the passes worked on it; a line of a claim held back keeps its mirrors.
LineTotals lineTotals(const Line& line, const std::vector<PaymentRow>* rows, const PostingInputs& run,
                      const LinePaymentMirrorWriter& mirrors);

// The sum of the amounts paid of each claim's lines as written, by ClaimID: a claim without lines
// has none.
using ClaimLinesPaid = std::map<std::int64_t, qv::Currency>;

// The one holder of the run's billed lines and their payment rows while the passes work: each pass
// reads the lines through its view (lines) and hands over, in order, what it decided for a line
// (take) and the lines it is done with (doneBefore). The rows taken go into the payment table as
// they come, a statement's worth at a time, in the order made, which sets their PaymentIDs; each
// line is written once the passes are done with it, in BillingItemID order: on the current schema
// its totals (lineTotals) and the primary's patient share the adjustment pass noted, in one
// update, on the older one its payment columns and the share. A written line's payment rows are
// let go, so that a run holds the rows of the lines still being worked.
class LineWriter final : public DecisionSink {
public:
    // references: the staged lines' first 6R references, where the matching took them; else they
    // are read at the first row that asks.
    LineWriter(const PostingInputs& run, BilledLines billed, std::optional<StagedReferences> references);

    BilledLinesView lines() const { return BilledLinesView(billed_); }

    RowText keep(const std::optional<std::string>& text) override { return billed_.texts.keep(text); }
    // Its rows go with the line's rows and into the payment table, its marks and columns onto the line.
    void take(const Line& line, LineDecision decision) override;
    void doneBefore(const std::optional<std::int64_t>& lineId) override;
    // The rows taken and not written yet go in.
    void writeRows();
    // The lines not written yet, once every pass is done; gives what the claims' lines were written with.
    ClaimLinesPaid writeRest();

private:
    void write(const Line& line);
    void writeCurrent(const Line& line, LineTotals totals);
    void writeOlder(const Line& line);
    // One update of the line's columns, prepared once for each shape of columns.
    void writeColumns(std::int64_t line, const std::vector<MirrorAssignment>& columns);

    const PostingInputs& run_;
    BilledLines billed_;
    StagedReferences references_;
    std::optional<NewPaymentRows> toWrite_;   // on the current schema
    const LinePaymentMirrorWriter mirrors_;
    std::vector<Line>::iterator next_;   // the first line not written yet
    ClaimLinesPaid paid_;
    // The primary's patient shares of the lines taken and not written yet, which go in with them.
    std::map<std::int64_t, PrimaryShare> shares_;
    // The current schema's updates by the columns they set: a few shapes of line.
    std::map<std::vector<const char*>, qv::Statement> statements_;
    // The update the line before took: line after line takes the same, found without a search.
    std::map<std::vector<const char*>, qv::Statement>::value_type* lastStatement_ = nullptr;
    std::vector<const char*> shape_;
    std::optional<qv::Statement> olderUpdate_;
};

// The passes that post the staged rows of the claims not held back into the billed lines, in the
// order given here: each reads the lines through `lines`, hands `decisions` what it decides for
// each line as it goes, and gives what it posted.

// ClaimFit.cpp
// The write-off of a zero-pay denial, taken back on each line a later payment of the claim by
// another check posts to.
Posted takeBackDenials(const PostingInputs& run, const StagedLineMatches& matches, const BilledLinesView& lines,
                       DecisionSink& decisions);
// PaymentRows.cpp
Posted postPaymentRows(const PostingInputs& run, StagedLineMatches& matches, const BilledLinesView& lines,
                       DecisionSink& decisions);
Posted postPaymentsIntoLineColumns(const PostingInputs& run, StagedLineMatches& matches, const BilledLinesView& lines,
                                   DecisionSink& decisions);
// AdjustmentRows.cpp
// Each line the pass is done with is handed over as the pass goes: the adjustments come in line order.
Posted postAdjustmentRows(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions);
Posted postAdjustmentsIntoLineColumns(const PostingInputs& run, const BilledLinesView& lines, DecisionSink& decisions);

// AdjustmentRows.cpp
// The reason list makes its codes contractual and every other contractual adjustment
// payer-initiated. It rewrites the staged rows in place, the held claims' too: the adjustment
// pass reads, orders and posts the rows by the group the staging holds, and the remittance
// results window afterwards shows the groups as they were posted. A held claim posted by a later run
// meets rows the same list leaves as they are.
void reassignGroups(qv::Database& db, const Options& options);

// ClaimTotals.cpp
// The remittance's denials (claim status 4) as their claims record them (DenialDate,
// DenialReasons): each denial's service-line adjustment reasons, one a line, group and reason code with the
// code's words ("CO-16 Claim/service lacks information ..."), in the order of the staging and
// without repeats, by ClaimPaymentLinkID. Read before the reason list reassigns groups: the record
// keeps the payer's. Nothing is kept where the claims lack those columns (a database of an
// older level).
struct DenialRecords {
    bool kept = false;   // the claims have the columns
    std::unordered_map<std::int64_t, std::string> reasonsByLink;
};
DenialRecords readDenialRecords(qv::Database& db, const Remittance& remittance);

// Writes the claims in place, the last step: they are the billing data the run is for, and
// nothing after it reads what it writes. The claims' totals and status, and the original
// references the run gave them; a claim its primary payer paid in this run takes that payer's
// claim number as its original reference instead, the number a corrected claim is sent with. A
// claim whose status is set to "Denied" records the denial, dated as its claim payment (else the
// run's date), and any other status set clears the record. A claim held back keeps every column
// as it was, and one the run posted nothing to keeps its status: a remittance posted again is no
// news. A reversal that takes back nothing, and a denial of the remittance it takes back, say
// nothing of the claim (ClaimPayment::setsNoStatus): a claim with only those keeps every column.
void updateClaims(const PostingInputs& run, const ClaimLinesPaid& linesPaid, const Posted& posted,
                  const DenialRecords& denials);

// PostingSummary.cpp
// What the run did with the claims of the remittance, for its closing message; read before
// the run commits.
RunSummary summarize(qv::Database& db, const Remittance& remittance, const Balances& balances,
                     const PatientLocks& locks, const HeldClaims& held, const ClaimFit& fit,
                     const std::vector<UnknownReference>& unknownReferences, const Posted& posted,
                     const std::vector<ediscope::SetAsideClaim>& setAside);

}  // namespace modApplyPayments::posting
