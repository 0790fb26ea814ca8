// Where the analysis hands its results to the billing database. The billing-database writer
// installs itself here at start-up; with none installed nothing is connected and nothing is
// staged, and the records stay in memory only.
#pragma once

#include <memory>

class clsClaimPaymentCol;

namespace ediscope {

class RemittanceStaging {
public:
    virtual ~RemittanceStaging() = default;
    // A connection to the billing database is open in this process.
    virtual bool IsConnected() const = 0;
    // Opens the connection (shared access unless exclusive); false when refused, after showing
    // its own message where it has one.
    virtual bool ConnectToDB(bool exclusive) = 0;
    // Empties and opens the staging tables.
    virtual void ConnectToTables() = 0;
    // Stages the claim payments with their service lines, references and adjustments; writes
    // nothing when the staging tables are not open.
    virtual void WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments) = 0;
};

// Installs the writer and returns the one it replaced (tests restore it); null uninstalls.
std::shared_ptr<RemittanceStaging> installRemittanceStaging(std::shared_ptr<RemittanceStaging> staging);
// The installed writer, or null.
std::shared_ptr<RemittanceStaging> remittanceStaging();

}  // namespace ediscope
