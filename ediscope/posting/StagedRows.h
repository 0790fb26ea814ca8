// The staged service-line payments and adjustments a posting run works through, in the
// staging's key order, and the progress and status lines of a pass over them.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modApplyPayments::posting {

struct StagedPayment {
    std::int64_t id = 0;
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;
    qv::Currency amount;
    qv::Currency allowed;   // the 835's allowed amount (AMT B6); 0 when it gave none
    std::int64_t serviceLink = 0;   // ServicePaymentLinkID, which its references name
};

struct StagedAdjustment {
    std::int64_t id = 0;
    std::int64_t paymentId = 0;
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;   // the payment's line
    std::string group;                    // upper case
    std::optional<std::string> reason;
    qv::Currency amount;
    std::int64_t serviceLink = 0;   // the payment's ServicePaymentLinkID, which its references name
};

// An adjustment of a staged service line as the fit check weighs it.
struct StagedLineAdjustment {
    std::string group;   // upper case, as staged (before the reason list reassigns it)
    std::optional<std::string> reason;
    qv::Currency amount;
    const char* rowClass = nullptr;   // the payment row the options turn it into; none: no row
};

// What a billed line bills: its procedure code and its modifiers, as its columns hold them
// ("20610" and "RT", "E0260" and "RR KX").
struct BilledCode {
    std::string code, modifiers;
};

// A billed line's dates of service (FromDate, ToDate) as Julian day numbers; 0: none.
struct BilledDates {
    std::int32_t from = 0, to = 0;
};

// A staged service line as posting checks it against the bill: every one of its claim payment,
// also those without a procedure or date that no pass can match.
struct StagedServiceLine {
    std::int64_t id = 0;   // ServiceLinePaymentID
    std::int64_t claimLink = 0;
    std::optional<std::int64_t> lineId;   // the billed line matched; none or 0: none
    // Left unmatched: it names no modifier, and the billed lines it meets on procedure code and
    // date, named here ("20610-RT"), are told apart only by theirs.
    std::vector<std::string> guessedLines;
    // How the billed line was found: the service line's REF*6R names it (else the passes found it).
    bool byReference = false;
    // What the billed line its REF*6R names bills, and its dates; none where the reference names no line.
    const BilledCode* referencedCode = nullptr;
    BilledDates referencedDates{};
    // Left unmatched: the billed lines its procedure code and date meet are all named by the
    // REF*6R of these other service lines (ServiceLinePaymentID).
    std::vector<std::int64_t> linesTakenBy;
    std::string procedure;
    // SVC01's modifiers joined, as staged in "Mods" and, as the older schema's passes read them,
    // in "OriginalCompositeProcedureCode".
    std::string modifiers, originalModifiers;
    // The procedure and modifiers SVC06 says were billed where the payer paid another; empty where
    // it sent none or the staging has no columns for them.
    std::string billedProcedure, billedModifiers;
    std::optional<qv::DateValue> serviceDate, serviceEnd;   // ServicePeriodStart and End
    // Which of them the service line states itself (clsServiceLinePayment::OwnServiceDates); 0 on a
    // staging without the column, where none is known to be its own.
    std::int32_t ownDates = 0;
    std::optional<qv::Currency> charge, paid;   // SVC02, SVC03
    std::vector<StagedLineAdjustment> adjustments;
};

struct Options;

// Sets the billed line (BillingItemTableFID) of the rows of the staging `table` whose `keyColumn`
// holds the first of `keyAndLine(row)`, to its second, for rows 0 .. rows - 1 (of a key given
// twice, the later). A row that holds that line already is not written again: a rerun finds most
// of them so.
void writeStagedLines(qv::Database& db, const char* table, const char* keyColumn, std::size_t rows,
                      const std::function<std::pair<std::int64_t, std::int64_t>(std::size_t row)>& keyAndLine);

// A staged service line (ServiceLinePaymentID) and the billed line matched to it.
struct StagedLineMatch {
    std::int64_t stagedLine = 0, line = 0;
};

// A staged service line and what the billed line its REF*6R names bills: its place in a list of
// the codes, each kept once (a run holds hundreds of thousands of references, with few codes), and
// the line's dates of service.
struct ReferencedCode {
    std::int64_t stagedLine = 0;
    std::uint32_t code = 0;
    BilledDates dates{};
};

// The billed lines the references and the matching passes gave staged service lines in this run,
// not yet in the staging: the payment pass writes each with the row's status, where a write of its
// own cost the run a rewrite of every staged line. The readers of the staging before then take a
// row's line from here where the staging holds none.
class StagedLineMatches {
public:
    // The references' matches and the passes', each in ServiceLinePaymentID order; no staged line
    // is in both.
    void add(const std::vector<StagedLineMatch>& byReference, const std::vector<StagedLineMatch>& byPasses);
    // The references' matches where the staging holds them already (a rerun): kept only to tell
    // how each staged line was matched.
    void noteReferences(std::vector<StagedLineMatch> byReference) { heldByReference_ = std::move(byReference); }
    // Whether the staged line's billed line is the one its REF*6R names.
    bool matchedByReference(std::int64_t stagedLine) const;
    // A staged line left unmatched because every billed line its keys meet is another's by
    // reference: the staged lines whose references took them.
    void addTakenByReferences(std::int64_t stagedLine, std::vector<std::int64_t> takers) {
        takenByReferences_.emplace(stagedLine, std::move(takers));
    }
    // Those staged lines; empty: none.
    const std::vector<std::int64_t>& takenBy(std::int64_t stagedLine) const;
    // What the billed lines the references name bill: `referenced` in ServiceLinePaymentID order,
    // each naming its place in `codes`.
    void addReferencedCodes(std::vector<ReferencedCode> referenced, std::vector<BilledCode> codes) {
        referenced_ = std::move(referenced);
        codes_ = std::move(codes);
    }
    // What the billed line the staged line's REF*6R names bills, and its dates; none where it names none.
    const ReferencedCode* referencedOf(std::int64_t stagedLine) const;
    const BilledCode& codeOf(const ReferencedCode& referenced) const { return codes_[referenced.code]; }
    // The row's line: the one it holds, else the one matched.
    std::optional<std::int64_t> lineOf(std::int64_t stagedLine, const std::optional<std::int64_t>& held) const;
    // The payment pass wrote the row with its line.
    void written(std::int64_t stagedLine);
    // The lines of the rows the payment pass did not write (of claims held back) go into the staging.
    void writeRest(qv::Database& db);
    // A staged line left unmatched because its billed line would be a guess between these.
    void addGuess(std::int64_t stagedLine, std::vector<std::string> lines) { guesses_.emplace(stagedLine, std::move(lines)); }
    // The lines a staged line's billed line would be a guess between; empty: none.
    const std::vector<std::string>& guessOf(std::int64_t stagedLine) const;

private:
    // The match of the row: the readers ask in key order, mostly.
    std::size_t place(std::int64_t stagedLine) const;
    std::vector<StagedLineMatch> matches_;   // in ServiceLinePaymentID order
    std::vector<bool> written_;              // by place in matches_: a flag in each match made it 24 bytes
    std::vector<bool> byReference_;          // by place in matches_
    std::vector<StagedLineMatch> heldByReference_;   // in ServiceLinePaymentID order
    std::map<std::int64_t, std::vector<std::int64_t>> takenByReferences_;   // rare: a map will do
    mutable std::size_t last_ = 0;
    std::vector<ReferencedCode> referenced_;   // in ServiceLinePaymentID order
    std::vector<BilledCode> codes_;
    mutable std::size_t lastReferenced_ = 0;
    std::map<std::int64_t, std::vector<std::string>> guesses_;   // rare: a map will do
};

// A 6R reference in the form of this program's line references that names no line of its claim.
struct UnknownReference {
    std::int64_t claimId = 0;
    std::string number;
    std::string procedure;
    std::optional<qv::DateValue> serviceDate;
};

// The first 6R reference of each staged service line, read at the first a pass asks for: most
// staged rows of a rerun post nothing. Read at once, in link order, they cost one reading; a
// cursor that followed the passes read them again for each pass.
class StagedReferences {
public:
    explicit StagedReferences(qv::Database& db) : db_(db) {}
    // A view of the reference as this keeps it: valid while this lives.
    std::optional<std::string_view> first6R(std::int64_t serviceLink);

    // Instead of reading them, takes the 6R references of links stored as integers from a reading
    // of every staged reference in ServiceLineReferenceID order, then taken() once it is over; of
    // each link the first counts. A number stored as other than text leaves them to be read.
    void take(std::int64_t link, const qv::CellValue& number);
    void taken();

private:
    void read();

    qv::Database& db_;
    bool read_ = false;
    bool takenAsText_ = true;   // every number taken was text or null
    // One a link stored as an integer, in link order: its reference's place in texts_, or none.
    struct Reference {
        std::int64_t link;
        std::uint32_t offset, length;
    };
    static constexpr std::uint32_t None = UINT32_MAX;   // length of a reference without a number
    std::vector<Reference> references_;
    std::string texts_;
    std::size_t last_ = 0;   // the place of the link asked last
};

// What the matching found: the passes' matches, the guesses it would not make, and the
// references that name no line.
struct ServiceLineMatching {
    StagedLineMatches matches;
    std::vector<UnknownReference> unknownReferences;
    // Taken as the references were read for their lines.
    std::optional<StagedReferences> references;
};

// A query's rows in ascending order of an integer link in one column, read the way a merge reads
// them: the rows of one link at a time, for links asked for in ascending order. A row whose link is
// stored as other than an integer (null included) is the row of no link asked for.
class LinkCursor {
public:
    LinkCursor(qv::Statement select, int column) : select_(std::move(select)), column_(column) {}
    // Passes the rows of the links below `link` and hands each row of `link` to take.
    template <typename Take>
    void take(std::int64_t link, Take&& take) {
        qv::CellValue cell;
        while (!done_) {
            if (!onRow_ && !(onRow_ = select_.step())) {
                done_ = true;
                select_.reset();
                break;
            }
            select_.readCells(column_, std::span(&cell, 1));
            const bool integer = cell.kind == qv::CellValue::Kind::Integer;
            if (integer && cell.integer > link) break;
            if (integer && cell.integer == link) take(static_cast<const qv::Statement&>(select_));
            onRow_ = false;
        }
    }

private:
    qv::Statement select_;
    int column_;
    bool onRow_ = false, done_ = false;   // select_ stands on a row not taken yet; has no more
};

// The staged service lines with the billed lines matched to them, read claim payment by claim
// payment from the staging rather than all at once; the options say which adjustments posting
// turns into rows. Claim payments asked for in the order of their links are read by one cursor
// over the staged lines in that order and one over the adjustments in the order of their lines'
// links: a search of the staging for each claim payment, or of the adjustments for each line,
// costs as much again as reading them.
class MatchedServiceLines {
public:
    MatchedServiceLines(qv::Database& db, const Options& options, const StagedLineMatches& matches);
    // Those of one claim payment, in the staging's key order; a claim payment without a link
    // (-1) takes the service lines without one.
    std::vector<StagedServiceLine> of(std::int64_t claimLink);

private:
    // From the service line's columns, first of every query here.
    StagedServiceLine lineOf(const qv::Statement& row) const;
    // From an adjustment's group, reason and amount, from column `first` on.
    StagedLineAdjustment adjustmentOf(const qv::Statement& row, int first) const;
    // The lines and their adjustments as one join gives them, each line's adjustments after it:
    // select (its parameters bound) runs from its start.
    std::vector<StagedServiceLine> joined(qv::Statement& select) const;
    std::vector<StagedServiceLine> joinedOf(std::int64_t claimLink);
    // The adjustments of the lines of a service link, by key.
    std::vector<StagedLineAdjustment> adjustmentsOf(std::int64_t serviceLink);

    const Options& options_;
    const StagedLineMatches& matches_;
    std::string columns_;   // of a staged line, first of every query here
    qv::Statement ofLink_, unlinked_;   // joined, for a claim payment asked out of order or without a link
    LinkCursor lines_, adjustments_;   // by claim link; by service link
    qv::Statement adjustmentsOfLink_;
    std::optional<std::int64_t> lastLink_;          // the last claim link lines_ was asked for
    std::optional<std::int64_t> lastServiceLink_;   // the last service link adjustments_ was asked for
};

// Each staged service line's claim payment and matched billed line, in the staging's key order.
void forEachStagedLineMatch(qv::Database& db, const StagedLineMatches& matches,
                            const std::function<void(std::int64_t claimLink, std::optional<std::int64_t> lineId)>& visit);

struct Remittance;

// The payments of claim payments that name a claim and carry a procedure code and service date,
// in key order, each as often as the remittance works a row of its link (Remittance::timesWorked):
// the staging alone is read, where a search of the claim payments for each row cost as much again
// as reading it. Read at once, a few numbers each: their count, for the pass's bar, took a reading
// of its own.
std::vector<StagedPayment> readStagedPayments(qv::Database& db, const Remittance& remittance, const StagedLineMatches& matches);

// The non-zero adjustments of matched payments of claim payments that name a claim, by line and
// group (on the older schema by line alone), then in key order. Read at once, a few numbers each
// with their texts kept once, and put in that order here: the engine's sort of them, by a text
// compared without case, cost twice their reading, and their count a reading of its own. The
// adjustments and the payments are each read once and joined here by their link.
enum class AdjustmentOrder { LineAndGroup, Line };
class StagedAdjustments {
public:
    StagedAdjustments(qv::Database& db, AdjustmentOrder order, const Remittance& remittance);
    std::size_t size() const { return rows_.size(); }
    void forEach(const std::function<void(const StagedAdjustment&)>& visit) const;

private:
    struct Row {
        std::int64_t id, paymentId, claimLink, lineId, amount, serviceLink;
        std::uint32_t group, reason;   // in groups_ and reasons_
    };
    std::vector<std::string> groups_;   // upper case, in the order the group codes sort without case
    std::vector<std::optional<std::string>> reasons_;
    std::vector<Row> rows_;
};

// Ascending keys as ranges that each span at most twice the keys they hold: a statement run
// over each range passes over few rows it was not asked for. key(i) is the i-th of count keys.
struct KeyRange {
    std::int64_t first = 0, last = 0;
};
std::vector<KeyRange> denseRanges(std::size_t count, const std::function<std::int64_t(std::size_t)>& key);

// The statuses a pass gives its staged rows (AppliedStatus) with their billed line
// ("BillingItemTableFID"), kept as the pass decides them and written once it is done, in key
// order: written one at a time amid the pass, each moved the pass's own cursor over the table and
// touched its pages in the pass's order rather than the table's. The last status given a row is
// the one it keeps.
class StagedStatusWrites {
public:
    // Written: the line given, or none, replaces the row's. Filled: a line given goes only into a
    // row without one.
    enum class Line { Filled, Written };
    // `table` and `keyColumn` name the staging table. `rows`: how many the pass expects, kept
    // without regrowing.
    StagedStatusWrites(qv::Database& db, const char* table, const char* keyColumn, Line line, std::size_t rows);
    void add(std::int64_t id, std::optional<int> status, std::optional<std::int64_t> lineId = std::nullopt);
    void write();

private:
    struct Entry {
        std::int64_t id, lineId;
        std::int32_t status;
        bool hasStatus, hasLine;
    };

    qv::Database& db_;
    std::string update_;   // of the rows of a range of keys bound to ?1 and ?2
    std::vector<Entry> entries_;
};

// One pass over staged rows as the user follows it: the progress bar moves a row at a time and
// the status line names the row being found and processed ("payment 3 of 10"). The two texts of
// every row are written into one buffer: a pass over hundreds of thousands of rows made them anew
// each time.
class StagedPass {
public:
    // Starts the bar and says "Starting <noun> processing".
    StagedPass(std::size_t total, const std::string& noun);
    void advance();
    void finding();
    void processed();

private:
    void say(const std::string& prefix, std::int64_t row);

    std::int64_t total_ = 0, row_ = 0;
    std::string finding_, processing_, of_, text_;
};

}  // namespace modApplyPayments::posting
