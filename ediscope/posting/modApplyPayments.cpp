// The posting runs over the staged remittance. Everything a run decides is read from the billing
// data inside its own transaction, never remembered from an earlier run: a rerun, or the same file
// analyzed again, finds its own postings and posts nothing twice. The run's steps live in the
// files PostingRun.h names; this file starts them in order and ends the run.
#include "ediscope/posting/modApplyPayments.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/ConnectionSetting.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "quorvia/db/BusyDatabase.h"

#include <stdexcept>
#include <utility>

namespace modApplyPayments {

namespace {

using posting::RunSummary;
using posting::Schema;

PostingView*& installedView() {
    static PostingView* view = nullptr;
    return view;
}

// The ClaimPaymentIDs of the staged claim payments, in key order.
std::vector<std::int64_t> stagedClaimPaymentIDs(qv::Database& db) {
    std::vector<std::int64_t> ids;
    qv::Statement select = db.prepare(R"(SELECT "ClaimPaymentID" FROM "Claim Payment Table" ORDER BY "ClaimPaymentID")");
    while (select.step()) ids.push_back(select.getInt64(0));
    return ids;
}

std::optional<std::string> replacedText(qv::Database& db, const LoadedStaging& loaded) {
    if (loaded.stagingKey.empty()) {
        if (stagedClaimPaymentIDs(db) == loaded.claimPaymentIDs) return std::nullopt;
        return "The remittance shown here is no longer staged: a later analysis, on this or another workstation, "
               "replaced it.  Nothing was posted.  Analyze the file again, then post it.";
    }
    const modWriteToDB::StagingCheck staging = modWriteToDB::CheckStagingKey(db, loaded.stagingKey);
    if (staging.held) return std::nullopt;
    return "The remittance shown here is no longer staged: " +
           (staging.holder ? modWriteToDB::DescribeAnalysis(*staging.holder) + " replaced it."
                           : std::string("the staging was emptied since by another program.")) +
           "  Nothing was posted.  Analyze the file again, then post it.";
}

void tellFailure(const std::string& procedure, const std::exception& error) {
    qv::Message message;
    const auto* dbError = dynamic_cast<const qv::DbError*>(&error);
    if (dbError != nullptr && dbError->code() == qv::DbError::DiskFull) {
        // Nothing the clerk did is wrong, and nothing is lost: room is all the run needs.
        message.text = "Nothing of this remittance was posted.  " + dbError->description() +
                       "\r\n\r\nWhat helps: free space on that disk, then choose \"Apply Payments into Quorvia\" again.";
        message.icon = qv::MessageIcon::Warning;
    } else if (IsBusyDatabase(error)) {
        message.text = BusyDatabaseText("Nothing of this remittance was posted.",
                                        "choose \"Apply Payments into Quorvia\" again");
        message.icon = qv::MessageIcon::Warning;
    } else {
        message.text = "modApplyPayments: " + procedure + ": " + qv::describeFailure(error) +
                       "\r\n\r\nNothing of this remittance was posted.";
    }
    message.caption = ediscope::ProgramVersionTitle();
    qv::messages().show(message);
}

// What the posting passes posted, and the amounts paid the claims' lines were written with.
struct RowsPosted {
    posting::Posted posted;
    posting::ClaimLinesPaid linesPaid;
};

// The passes, each reading the lines as the ones before it left them and handing what it decides
// to the one holder of the lines; a line is written once the adjustment pass is past it, and the
// rest once every pass is done.
RowsPosted postRows(const posting::PostingInputs& run, posting::BilledLines billed, posting::ServiceLineMatching& matching) {
    using namespace posting;
    StagedLineMatches& matches = matching.matches;
    LineWriter writer(run, std::move(billed), std::move(matching.references));
    const BilledLinesView lines = writer.lines();
    Posted posted;
    if (run.schema == Schema::PaymentsTable) {
        // Nothing reads the payment table while an index of it may be set aside: the totals
        // after the passes are summed in memory.
        qv::SchemaEditor(run.db).loadInBulk(
            "Billing Item Payments Table",
            [&] {
                // The schema's checks of what the passes write are the writers' own: a payment
                // row's texts are cut to their columns where the row is made, and a line's
                // mirrors, share and responsible party are the run's amounts, dates and codes or
                // texts read from rows that passed them; an empty text is bound as null, and
                // every row names its line, claim and patient. The engine would test each of the
                // run's hundreds of thousands of rows again. The setting holds for the whole of
                // the passes, as changing it makes the engine compile every statement again.
                const qv::ConnectionSetting checkedByTheWriters(run.db, "ignore_check_constraints", "ON");
                posted = takeBackDenials(run, matches, lines, writer);
                posted.add(postPaymentRows(run, matches, lines, writer));
                reassignGroups(run.db, run.options);
                posted.add(postAdjustmentRows(run, lines, writer));
                writer.writeRows();
            },
            paymentIndexesSetAside(run.db));
    } else {
        posted = postPaymentsIntoLineColumns(run, matches, lines, writer);
        posted.add(postAdjustmentsIntoLineColumns(run, lines, writer));
    }
    copyLinesOfAdjustmentsLeft(run.db);
    return {std::move(posted), writer.writeRest()};
}

// Every step of a run, in order, each handed what the steps before it found: what is held back
// is decided before anything is posted, and the totals are summed once every row is in.
RunSummary runSteps(qv::Database& db, Schema schema, const posting::Options& options) {
    using namespace posting;
    CheckedRemittance read = readRemittance(db, schema);
    const Balances& balances = read.balances;
    const PatientLocks locks = readPatientLocks(read.remittance);
    HeldClaims heldBeforeFit{balances.heldBack, locks.claims};
    if (schema == Schema::PaymentsTable) {
        setOriginalRefNumbers(db, read.remittance.claims, read.remittance.claimPayments, heldBeforeFit);
        repairDuplicateGuids(db);
    } else {
        SetStatus("Opening database tables");
    }
    const Remittance& remittance = read.remittance;
    BilledLines billed = readBilledLines(db, schema);
    ServiceLineMatching matching = matchServiceLines(db, schema, remittance);
    StagedLineMatches& matches = matching.matches;
    ClaimFit fit =
        checkStagedFit(db, MatchedServiceLines(db, options, matches), schema, remittance, billed, balances, heldBeforeFit);
    const HeldClaims held = holdBack(std::move(heldBeforeFit), std::move(fit.doNotFit), balances);
    const PostingInputs run{db, schema, options, remittance, held, balances.repeatedLinks, qv::DateValue::today()};
    const DenialRecords denials = readDenialRecords(db, remittance);
    const RowsPosted rows = postRows(run, std::move(billed), matching);
    updateClaims(run, rows.linesPaid, rows.posted, denials);
    return summarize(db, remittance, balances, locks, held, fit, matching.unknownReferences, rows.posted,
                     modWriteToDB::StagedSetAsideClaims(db));
}

Outcome runPosting(Schema schema, const std::optional<LoadedStaging>& loaded) {
    const std::string procedure = schema == Schema::PaymentsTable ? "ApplyPayments70" : "ApplyPayments60";
    RunSummary summary;
    try {
        posting::Options options = posting::readOptions();
        const std::shared_ptr<qv::Database> connection = modWriteToDB::gDBConnection();
        if (!connection || !connection->isOpen())
            throw std::runtime_error("There is no open connection to the billing database.");
        qv::Database& db = *connection;
        // The run changes more pages than the connection's default 2 MiB cache holds, and
        // spilling them early costs a journal sync each time: while it lasts it may keep up to
        // 32 MiB, taken only as pages are used. A posting of 100,000 claims changes more than
        // twice that, and ran no faster with 64 MiB.
        const qv::ConnectionSetting cache(db, "cache_size", "-32768");
        // Begun after the question: nobody's answer is awaited while the database is held.
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        // Checked inside the transaction, not before it: another workstation's analysis may commit
        // its staging while this run waits for the lock, and none can from here to the commit.
        if (const std::optional<std::string> replaced = loaded ? replacedText(db, *loaded) : std::nullopt) {
            transaction.rollback();
            TellStagingReplaced(*replaced);
            return Outcome::StagingReplaced;
        }
        summary = runSteps(db, schema, options);
        transaction.commit();
    } catch (const std::exception& error) {
        // The transaction is rolled back by now: billing and staging tables are as they were.
        tellFailure(procedure, error);
        return Outcome::Failed;
    }
    posting::tellSummary(summary);
    return summary.withheld() ? Outcome::PostedWithheld : Outcome::Posted;
}

}  // namespace

namespace posting {

void setProgress(std::int64_t value, std::int64_t maximum) {
    if (PostingView* view = installedView()) view->SetProgress(static_cast<float>(value), static_cast<float>(maximum));
}

}  // namespace posting

PostingView* SetPostingView(PostingView* view) {
    PostingView* previous = installedView();
    installedView() = view;
    return previous;
}

void SetStatus(const std::string& text) {
    if (PostingView* view = installedView()) view->SetStatus(text);
}

LoadedStaging NoteStaging(const std::string& stagingKey) {
    if (!stagingKey.empty()) return {stagingKey, {}};
    const std::shared_ptr<qv::Database> connection = modWriteToDB::gDBConnection();
    if (!connection || !connection->isOpen()) return {};
    return {{}, stagedClaimPaymentIDs(*connection)};
}

std::optional<std::string> StagingReplacedText(const LoadedStaging& loaded) {
    const std::shared_ptr<qv::Database> connection = modWriteToDB::gDBConnection();
    if (!connection || !connection->isOpen()) throw std::runtime_error("There is no open connection to the billing database.");
    return replacedText(*connection, loaded);
}

void TellStagingReplaced(const std::string& text) {
    qv::Message message;
    message.text = text;
    message.caption = ediscope::ProgramVersionTitle();
    message.icon = qv::MessageIcon::Warning;
    qv::messages().show(message);
}

Outcome ApplyPayments(const std::optional<LoadedStaging>& loaded) {
    return modWriteToDB::gHasPaymentsTable() ? ApplyPayments70(loaded) : ApplyPayments60(loaded);
}

Outcome ApplyPayments70(const std::optional<LoadedStaging>& loaded) { return runPosting(Schema::PaymentsTable, loaded); }

Outcome ApplyPayments60(const std::optional<LoadedStaging>& loaded) { return runPosting(Schema::LineColumns, loaded); }

}  // namespace modApplyPayments
