// The analyzer's connection to the billing database: finding and checking the file, opening
// the staging tables, and staging an analyzed remittance in them.
#pragma once

#include "ediscope/engine/RemittanceStaging.h"
#include "platform/db/Database.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class clsClaimPaymentCol;

namespace modWriteToDB {

// Process-wide state (one program, one thread).
// The connection to the billing database; null until the first ConnectToDB.
std::shared_ptr<qv::Database>& gDBConnection();
// The database last checked has "Billing Item Payments Table".
bool& gHasPaymentsTable();
// Which result and staging tables ConnectToTables emptied and opened this run.
struct OpenTables {
    bool ClaimResponse = false;
    bool ClaimPayment = false;
    bool ServiceLinePayment = false;
    bool ServiceLineAdjustment = false;
    bool ServiceLineReference = false;
};
OpenTables& gOpenTables();

// The database path: "Database" of the main program's Defaults, or the default when missing or empty.
std::filesystem::path DatabasePath();
// Used when the setting is missing or empty: QvData.db in the program folder.
std::filesystem::path DefaultDatabasePath();

// True when the file exists, opens, and has "Claim Payment Table" with the column "PayeeName";
// sets gHasPaymentsTable. Uses a connection of its own and never touches gDBConnection.
bool ConfirmQvDatabase(const std::filesystem::path& databasePath);
// True when gDBConnection is open on the database named by the settings.
bool ConnectToDB(bool exclusive);
// Empties the result and staging tables that exist and marks them open; a missing one stays closed.
void ConnectToTables();
// Runs one statement on gDBConnection when the analysis saves to the database; values go in
// through bindValues, never into the statement's text.
void ExecuteSQL(std::string_view statement, const std::function<void(qv::Statement&)>& bindValues = {});
// Null for a missing or empty value, else the value.
std::optional<std::string> EmptyToNull(const std::optional<std::string>& value);
// The database lists a table of exactly that name (case counts).
bool IsObjectATable(qv::Database& connection, std::string_view tableName);
// That table has a column of exactly that name (case counts).
bool IsExistingField(qv::Database& connection, std::string_view tableName, std::string_view columnName);

// Stages the claim payments, their service lines, references and non-zero adjustments in one
// transaction: a failure part way stages nothing of the remittance.
void WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments);

// The writer the analysis engine calls, over the functions above.
class BillingDatabaseStaging : public ediscope::RemittanceStaging {
public:
    bool IsConnected() const override;
    bool ConnectToDB(bool exclusive) override;
    void ConnectToTables() override;
    void WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments) override;
};

}  // namespace modWriteToDB
