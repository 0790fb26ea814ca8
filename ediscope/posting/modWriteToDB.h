// The analyzer's connection to the billing database: finding and checking the file, opening
// the staging tables, and staging an analyzed remittance in them.
#pragma once

#include "ediscope/engine/RemittanceStaging.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class clsClaimPaymentCol;

namespace modWriteToDB {

// Process-wide state (one program; while a remittance is being staged, only its writer uses the
// connection).
// The connection to the billing database; null until the first ConnectToDB.
std::shared_ptr<qv::Database>& gDBConnection();
// The database last checked has "Billing Item Payments Table".
bool& gHasPaymentsTable();
// Why the database last checked or opened cannot be used, naming its path; empty when it can.
std::string& gDatabaseProblem();

// Which result and staging tables ConnectToTables emptied and opened.
struct OpenTables {
    bool ClaimResponse = false;
    bool ClaimPayment = false;
    bool ServiceLinePayment = false;
    bool ServiceLineAdjustment = false;
    bool ServiceLineReference = false;
    // Of a database at a level that keeps which analysis the staging holds, with its claims set aside.
    bool RemittanceStaging = false;
    bool SetAsideClaim = false;
    // "Claim Payment Table" keeps a claim's own adjustments (ClaimAdjustmentAmount); a database
    // the main program has not yet brought to this release's schema lacks the column.
    bool ClaimAdjustments = false;
};
// The link numbers the next staged claim and service line take.
struct StagingLinks {
    std::int32_t nextClaim = 0;
    std::int32_t nextLine = 0;
};
// One analysis run's staging, as ConnectToTables began it: its key (empty where the database keeps
// none), the tables it opened, and the links its next remittance takes. The links start at 0 and
// each remittance staged counts on from there: they stay unique when one run stages several
// remittances (the members of a zip), and a row another program staged since holds one of them,
// which is how that program is found. A default run opened nothing: nothing is staged with it.
struct StagingRun {
    std::string key;
    OpenTables open;
    StagingLinks links;
};

// The suite's billing database (qv::billingDatabasePath).
std::filesystem::path DatabasePath();

// True when the file exists, opens, can be written, and has "Claim Payment Table" with the
// column "PayeeName"; sets gHasPaymentsTable and, when false, gDatabaseProblem. Uses a
// connection of its own and never touches gDBConnection.
bool ConfirmQvDatabase(const std::filesystem::path& databasePath);
// True when gDBConnection is open on the database named by the settings; when false,
// gDatabaseProblem says why.
bool ConnectToDB(bool exclusive);
// Empties the result and staging tables that exist and marks them open; a missing one stays
// closed. In the same transaction, where the database has "Remittance Staging Table", it names the
// staging's new key, who began it on which workstation, when, and the file: the key each
// remittance's staging and each posting checks, so that an analysis another workstation began
// meanwhile is found. The run, whose key is empty without that table; nullopt when the tables
// could not be emptied (after its message).
std::optional<StagingRun> ConnectToTables(const std::string& fileName = {});
// Runs one statement on gDBConnection when the analysis saves to the database; values go in
// through bindValues, never into the statement's text. False, after its message, when it failed.
bool ExecuteSQL(std::string_view statement, const std::function<void(qv::Statement&)>& bindValues = {});
// Which analysis the staging holds, as "Remittance Staging Table" names it.
struct StagingHolder {
    std::string key, stagedBy, stagedDate, fileName;
};
// Nullopt when the table is missing or names no analysis.
std::optional<StagingHolder> CurrentStaging(qv::Database& db);
// Whether the staging still holds the analysis a key names, and if not, which one it holds now.
struct StagingCheck {
    bool held = false;
    std::optional<StagingHolder> holder;   // when not held: the analysis that replaced it; none: emptied since
};
// The one comparison of the staging's holder with an analysis's key. A writer asks it inside its
// own write transaction, so that no other analysis can replace the staging before it commits; a
// reader asks it after its read (a key once replaced never returns).
StagingCheck CheckStagingKey(qv::Database& db, const std::string& stagingKey);
// The analysis a staging holds, in the clerk's words: "the analysis of "remit.835" by ann on
// FRONT-DESK, begun 01/05/2024 10:15:00".
std::string DescribeAnalysis(const StagingHolder& holder);
// The claims the staging set aside whole, in the order they came; none without the table.
std::vector<ediscope::SetAsideClaim> StagedSetAsideClaims(qv::Database& db);

// Null for a missing or empty value, else the value.
std::optional<std::string> EmptyToNull(const std::optional<std::string>& value);
// The database lists a table of exactly that name (case counts).
bool IsObjectATable(qv::Database& connection, std::string_view tableName);
// That table has a column of exactly that name (case counts).
bool IsExistingField(qv::Database& connection, std::string_view tableName, std::string_view columnName);

// Stages the claim payments, their service lines, references and non-zero adjustments in one
// transaction: a failure part way stages nothing of the remittance. A claim with a text longer
// than its column is set aside whole ("Set Aside Claim Table", and a notice) and the rest is
// staged. run: what ConnectToTables returned, whose key the staging must still hold; its links
// count on past this remittance's once it is staged. False when nothing could be staged: the run
// opened no staging tables, another analysis replaced the staging (said), or an error (shown)
// rolled the remittance back.
bool WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments, StagingRun& run);

// One finding of the 837 check as a row of "Claim Response Table" when the analysis saves to the
// database: the claim key ("-1", "0" or a claim's number) as ExportFID, each text cut to its
// column and stored as null when empty, Severity "6". False, after its message, when the row
// could not be written (among the causes a run that did not open that table); nothing is written
// and the result is true outside database mode.
bool WriteToDB(const StagingRun& run, const std::string& claimKey, const std::string& claimReference,
               const std::string& fieldName, const std::string& value, const std::string& text,
               const std::string& location);

// Imports the certifications of the latest 278 analysis (modAnalyze::Current278) into
// "278_2000F_ServiceLevel" on gDBConnection, overwriting one stored for the same patient,
// procedure code and certification number. Asks whether to go on when a subscriber's patient is
// not found. True when the walk reached its end (also with nothing imported, or without the
// tables); false when the user stopped it or an error (shown) ended it.
bool Write278Records();

// The writer the analysis engine calls, over the functions above.
class BillingDatabaseStaging : public ediscope::RemittanceStaging {
public:
    bool IsConnected() const override;
    bool ConnectToDB(bool exclusive) override;
    std::string ConnectionProblem() const override;
    bool DatabaseExists() const override;
    bool ConnectToTables(const std::string& fileName) override;
    std::string StagingKey() const override;
    // Writes the claims on a thread of its own while the analysis reads on, and counts the run's
    // links on past them; the writer ends before the staging that began it.
    std::unique_ptr<ediscope::ClaimPaymentWriter> BeginClaimPayments() override;
    std::shared_ptr<Fields> ReadFormat(const std::string& ruleFilePath) override;
    bool WriteToDB(const std::string& claimKey, const std::string& claimReference, const std::string& fieldName,
                   const std::string& value, const std::string& text, const std::string& location) override;
    bool ExecuteSQL(std::string_view statement, const std::string& number) override;
    bool BeginFindings() override;
    bool EndFindings() override;

private:
    // The run the latest ConnectToTables began; none since the latest ConnectToDB.
    StagingRun run_;
    std::optional<qv::Transaction> findings_;   // of the claim file being checked
};

}  // namespace modWriteToDB
