// Where the analysis hands its results to the billing database. The billing-database writer
// installs itself here at start-up; with none installed nothing is connected and nothing is
// staged, and the records stay in memory only.
#pragma once

#include <memory>
#include <string>

class clsClaimPaymentCol;

namespace ediscope {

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
    // Empties and opens the staging tables; false, after its message, when that failed.
    virtual bool ConnectToTables() = 0;
    // Stages the claim payments with their service lines, references and adjustments, all or
    // nothing. False, after its message where it has one, when they could not be staged (an
    // error of the writer, or staging tables that are not open).
    virtual bool WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments) = 0;
};

// Installs the writer and returns the one it replaced (tests restore it); null uninstalls.
std::shared_ptr<RemittanceStaging> installRemittanceStaging(std::shared_ptr<RemittanceStaging> staging);
// The installed writer, or null.
std::shared_ptr<RemittanceStaging> remittanceStaging();

}  // namespace ediscope
