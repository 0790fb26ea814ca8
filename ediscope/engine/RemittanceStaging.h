// Where the analysis hands its results to the billing database, and where it reads the rule
// sets of the 837 check. The billing-database writer installs itself here at start-up; with
// none installed nothing is connected and nothing is staged, the records stay in memory only,
// and 837 files cannot be checked.
#pragma once

#include "ediscope/model/ClaimPaymentStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class clsClaimPayment;
class clsClaimPaymentCol;
class Fields;

namespace ediscope {

// A claim payment set aside whole: an element of it is longer than the staging column it goes
// to, or unreadable where a value is needed. Nothing of it is staged, so nothing of it posts; the
// rest of its remittance is staged as usual.
struct SetAsideClaim {
    std::string patientControlNumber, patientName;   // CLP01, and the patient as qv::DisplayPersonName shows a name
    // Each element at fault, with its segment and what was wrong:
    // "REF*6R of service line 2 (99213), element REF02: ... has 38 characters, more than the 30 the staging keeps".
    std::vector<std::string> problems;
};

// Stages the claim payments of one remittance as the analysis completes them, all or nothing.
// Until Finish returns or the writer ends, the billing database's connection is the writer's:
// nothing else in the process uses it.
class ClaimPaymentWriter {
public:
    // A writer that ends unfinished stages nothing of the remittance.
    virtual ~ClaimPaymentWriter() = default;
    // A claim payment of the writer's collection, packed with its service lines, references and
    // adjustments, that the analysis will not change again; claims are staged in the order they
    // are added.
    virtual void Add(model::PackedClaimPayment claim) = 0;
    // A claim payment the analysis could not read whole, in place of its Add: it is set aside.
    virtual void SetAside(SetAsideClaim claim) = 0;
    // Stages what was added. False, after its message where it has one, when nothing could be
    // staged (an error of the writer, staging tables that are not open, or a staging another
    // analysis has replaced since this run emptied it).
    virtual bool Finish() = 0;
    // The claim payments set aside, in the order they came; known once Finish has returned true.
    virtual const std::vector<SetAsideClaim>& SetAsideClaims() const = 0;
    // Whether the staging keeps a claim's own adjustments, with which posting checks the claim's
    // charge less its payment; a database of an older release has no column for them.
    virtual bool KeepsClaimAdjustments() const { return true; }
};

class RemittanceStaging {
public:
    virtual ~RemittanceStaging() = default;
    // A connection to the billing database is open in this process.
    virtual bool IsConnected() const = 0;
    // Opens the connection (shared access unless exclusive). False when the database cannot be
    // used: ConnectionProblem then says why, naming the path looked for.
    virtual bool ConnectToDB(bool exclusive) = 0;
    // Why the latest ConnectToDB failed; empty after one that succeeded.
    virtual std::string ConnectionProblem() const = 0;
    // Something is at the path the database was looked for at: after a failed ConnectToDB, the
    // database is there but refused the run (a password, a newer release, another program's hold)
    // rather than missing.
    virtual bool DatabaseExists() const = 0;
    // Empties and opens the staging tables for the analysis of the file named, under a new
    // staging key; false, after its message, when that failed.
    virtual bool ConnectToTables(const std::string& fileName) = 0;
    // The key of the staging the latest ConnectToTables began, with which a window posts only this
    // run's remittance; empty when none began since the latest ConnectToDB, or where the database
    // keeps no key (a level before "Remittance Staging Table").
    virtual std::string StagingKey() const = 0;
    // Begins staging a remittance's claim payments, which the analysis adds as it lists them. The
    // writer ends before this staging does.
    virtual std::unique_ptr<ClaimPaymentWriter> BeginClaimPayments() = 0;

    // The rules of the rule file, in file order. Throws std::exception, whose text is the
    // description, for a file that cannot be read as rules.
    virtual std::shared_ptr<Fields> ReadFormat(const std::string& ruleFilePath) = 0;
    // One finding of the 837 check as a row of "Claim Response Table", in database mode (outside
    // it nothing is written and the result is true). False, after its message, when the row
    // could not be written (a claim key that is no number among the causes).
    virtual bool WriteToDB(const std::string& claimKey, const std::string& claimReference, const std::string& fieldName,
                           const std::string& value, const std::string& text, const std::string& location) = 0;
    // Runs the statement, in database mode, with the number text bound to its one parameter as
    // a 32-bit integer; a text that is no such number fails like the statement itself. False,
    // after its message, when it failed.
    virtual bool ExecuteSQL(std::string_view statement, const std::string& number) = 0;
    // The findings of one claim file, and the claim keys handed to them, are stored together:
    // between BeginFindings and EndFindings nothing is written to the disk, and a run that dies
    // in between leaves none of them. Both do nothing outside database mode; false, after its
    // message, when the findings could not be begun or stored.
    virtual bool BeginFindings() = 0;
    virtual bool EndFindings() = 0;
};

// Installs the writer and returns the one it replaced (tests restore it); null uninstalls.
std::shared_ptr<RemittanceStaging> installRemittanceStaging(std::shared_ptr<RemittanceStaging> staging);
// The installed writer, or null.
std::shared_ptr<RemittanceStaging> remittanceStaging();

}  // namespace ediscope
