// One posting run: what it reads of the billing data and the staging, and its steps. Each job
// has its own file: the held-back claims (HeldClaims), matching staged lines to billed lines
// (PaymentMatching), the payment and adjustment rows (PaymentRows, AdjustmentRows), the line and
// claim totals (ClaimTotals) and the closing summary (PostingSummary); modApplyPayments.cpp runs
// them in order inside one transaction.
#pragma once

#include "ediscope/posting/PaymentClasses.h"
#include "ediscope/posting/PostingOptions.h"
#include "ediscope/posting/PostingSummary.h"
#include "ediscope/posting/StagedRows.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/db/LinePaymentMirror.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace modApplyPayments::posting {

// Moves the installed view's progress bar.
void setProgress(std::int64_t value, std::int64_t maximum);

std::optional<std::string> nullIfEmpty(std::string text);
// Apostrophes become blanks, then the column's width; empty gives null.
std::optional<std::string> referenceText(const std::optional<std::string>& text, std::size_t width);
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
    std::optional<qv::Currency> totalCharge;
    std::optional<qv::DateValue> paidDate;
    std::optional<std::string> paid;
    std::optional<std::string> originalRef;   // OriginalRefNo, on the current schema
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

    qv::Currency patientPaid;   // the patient's own payments on the line, within amountPaid
    // What the payers and the office credited reaches the charge: nothing more is posted to it.
    // The patient's own payments do not count: a patient who paid more at the desk than the
    // payer leaves is owed a refund, and the payer's money is still right.
    bool paidInFull() const { return amountPaid && charges && *amountPaid - patientPaid >= *charges; }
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

// Where a database keeps a line's payments: as rows of the payments table, or, at the older
// level without that table, in the line's own payment columns.
enum class Schema { PaymentsTable, LineColumns };

// What the claims of a remittance are checked against before anything is posted: the bill and
// the rows posted before this run.
struct FitInputs {
    Schema schema;
    const std::vector<ClaimPayment>& claimPayments;   // those not held back already
    const std::map<std::int64_t, Claim>& claims;
    const std::map<std::int64_t, Line>& lines;
    const std::unordered_map<std::int64_t, std::vector<PaymentRow>>& rows;   // by line
    const std::vector<StagedServiceLine>& serviceLines;
    const std::set<std::int64_t>& repeatedLinks;   // claim payments an earlier one of the remittance posts
};

// What a patient paid on a line beyond what is left of its charge once the payer's money is in:
// the office owes it back.
struct PatientCredit {
    std::int64_t claimId = 0;
    qv::Currency amount;
};

struct ClaimFit {
    // The claims the remittance does not fit, by ClaimID, each with its reasons.
    std::map<std::int64_t, std::vector<HeldReason>> doNotFit;
    std::vector<PatientCredit> patientCredits;   // of the claims that fit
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

class UnmatchedMarks;
struct GroupsTaken;

class Run {
public:
    Run(qv::Database& db, Schema schema, Options options) : db_(db), schema_(schema), options_(std::move(options)) {}

    // HeldClaims.cpp
    // Holds back the claims that do not balance and notes the claim payments the remittance
    // repeats, before anything is posted.
    void checkBalances();
    void lockPatients();
    void releasePatients();

    // PaymentMatching.cpp
    void loadClaimPayments();
    void setOriginalRefNumbers();
    void repairDuplicateGuids();
    void loadLines();
    void matchReferences();
    void matchByPasses();

    // ClaimFit.cpp
    // Holds back the claims the remittance does not fit.
    void holdClaimsThatDoNotFit();
    // The write-off of a zero-pay denial, taken back on each line a later payment of the claim
    // by another check posts to.
    void takeBackDenials();

    // PaymentRows.cpp
    void postPaymentRows();
    void postPaymentsIntoLineColumns();

    // AdjustmentRows.cpp
    void reassignGroups();
    void postAdjustmentRows();
    void postAdjustmentsIntoLineColumns();

    // ClaimTotals.cpp
    void updateLineTotals();
    void writeLines();
    // The claims' totals and status; a claim its primary payer paid in this run also takes that
    // payer's claim number as its original reference, the number a corrected claim is sent with.
    void updateClaims();

    // PostingSummary.cpp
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
    bool held(std::int64_t claimId) const { return heldClaims_.count(claimId) != 0 || heldBack_.count(claimId) != 0; }
    bool repeated(std::int64_t claimLink) const { return repeatedLinks_.count(claimLink) != 0; }
    bool secondaryOf(const Line& line) const {
        const auto found = claims_.find(line.claimId);
        return found != claims_.end() && found->second.hasSecondary;
    }
    // The claim payment of a staged row, the pass's bar moved on by the row; none where its claim
    // is held back: the rows a payment or adjustment pass posts.
    const ClaimPayment* postable(std::int64_t claimLink, StagedPass& pass) {
        pass.advance();
        const ClaimPayment& payment = claimPaymentOf(claimLink);
        return held(payment.claimFid) ? nullptr : &payment;
    }

    // PaymentMatching.cpp
    void loadPaymentRows();
    // The characters OriginalRefNo holds; 0 when the column does not say.
    int originalRefWidth();
    void carryReferenceMatch(const char* status, const char* table, const char* linkColumn);

    // PaymentRows.cpp
    // Each staged payment in key order, its line found by key, its status and line written back;
    // `decide` posts the payment to its found line and gives the status.
    void postPayments(const std::function<std::optional<int>(const StagedPayment&, const ClaimPayment&, Line&)>& decide);
    // The one test of both passes for a payment or adjustment already posted: a row of the class
    // for the same remittance (its trace number in PaymentRef1) and reason code on the line, from
    // before this run or posted in it for another staged service line. A row this run posted for
    // the same service line does not count: one line may carry the same adjustment twice, and
    // both are part of its balance.
    bool postedBefore(std::int64_t lineId, std::int64_t stagedLine, const char* paymentClass,
                      const std::optional<std::string>& ref1, const std::optional<std::string>& reason);
    void insertRow(const Line& line, std::int64_t stagedLine, const char* paymentClass, qv::Currency amount,
                   const ClaimPayment& payment, const std::optional<std::string>& ref2,
                   const std::optional<std::string>& ref835, const std::optional<std::string>& code1);
    // Adds the row to the line's rows and to those this run writes.
    void addRow(const Line& line, PaymentRow row, const std::optional<std::string>& ref835);
    void writeNewRows();

    // AdjustmentRows.cpp
    std::optional<int> postAdjustmentRow(const StagedAdjustment& staged, const ClaimPayment& payment,
                                         UnmatchedMarks& unmatched);
    std::optional<int> postAdjustmentIntoColumns(const StagedAdjustment& staged, const std::string& statusCode,
                                                 Line& line, GroupsTaken& taken);

    // ClaimTotals.cpp
    void addMirrors(const LinePaymentMirrorWriter& mirrors, const Line& line, const char* firstClass,
                    const char* secondClass, std::vector<MirrorAssignment>& columns);
    void sumAmountsPaid();
    void followPaidClaimNumbers();
    void writeOlderLines();
    void writeCurrentLines();

    qv::Database& db_;
    Schema schema_;
    Options options_;
    std::vector<ClaimPayment> claimPayments_;
    std::unordered_map<std::int64_t, std::size_t> linkIndex_;
    std::map<std::int64_t, Claim> claims_;   // the named claims that exist
    std::set<std::int64_t> heldClaims_;
    std::map<std::int64_t, HeldBackClaim> heldBack_;   // by ClaimID: what the remittance says of them does not fit
    std::vector<ClaimNotOnFile> notOnFile_;
    std::vector<PatientCredit> patientCredits_;
    std::map<std::int64_t, std::string> paidClaimNumbers_;   // by ClaimID: the payer claim number of a primary payment
    // Each claim's patient control number and patient, as the remittance names them.
    std::map<std::int64_t, std::pair<std::string, std::string>> namesOf_;
    std::set<std::int64_t> repeatedLinks_;                 // ClaimPaymentLinkIDs posted by an earlier one
    std::set<std::int64_t> postedClaims_;   // claims that got a payment row or line column in this run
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

}  // namespace modApplyPayments::posting
