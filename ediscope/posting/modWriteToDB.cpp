// The billing-database connection of the analyzer and the remittance staging writer.
#include "ediscope/posting/modWriteToDB.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace modWriteToDB {

namespace {

constexpr const char* CRLF = "\r\n";

// The description shown for a caught failure: the database's own text for its errors.
std::string describe(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const qv::DbError*>(&error)) return dbError->description();
    return error.what();
}

void showProcedureError(const std::string& procedure, const std::string& text) {
    qv::Message message;
    message.text = "modWriteToDB: " + procedure + ": " + text;
    message.caption = ediscope::ProgramVersionTitle();
    qv::messages().show(message);
}

void showTestError(const std::string& procedure, const std::exception& error) {
    const auto* dbError = dynamic_cast<const qv::DbError*>(&error);
    const int number = dbError != nullptr ? dbError->code() : qv::errorNumber(error);
    qv::Message message;
    message.text = "Error: " + std::to_string(number) + ". " + describe(error);
    message.caption = procedure;
    qv::messages().show(message);
}

// Text to a long as the staging column holds it; anything else is refused.
std::int32_t toLong(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("Type mismatch: the claim ID \"" + text + "\" is not a number");
    return value;
}

// The first characters of a code, for the columns that keep only that many.
std::string firstChars(const std::string& text, std::size_t count) { return text.substr(0, count); }

}  // namespace

std::shared_ptr<qv::Database>& gDBConnection() {
    static std::shared_ptr<qv::Database> connection;
    return connection;
}

bool& gHasPaymentsTable() {
    static bool hasPaymentsTable = false;
    return hasPaymentsTable;
}

OpenTables& gOpenTables() {
    static OpenTables tables;
    return tables;
}

std::filesystem::path DefaultDatabasePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path(error) : program.parent_path()) / "QvData.db";
}

std::filesystem::path DatabasePath() {
    if (!modOptions::ProgramSettings()) modOptions::CreateProgramSettings();
    std::string path;
    if (const auto settings = modOptions::ProgramSettings()) path = settings->ReadEntry("Database", "");
    return path.empty() ? DefaultDatabasePath() : std::filesystem::path(path);
}

bool ConfirmQvDatabase(const std::filesystem::path& databasePath) {
    gHasPaymentsTable() = false;
    bool result = false;
    if (databasePath.empty()) return false;
    std::string step = "Confirm database file exists";
    try {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(databasePath, ignored)) return false;
        step = "Opening database connection";
        qv::Database check;
        check.open(databasePath);
        step = "Checking if 'Patient Table' exists";
        if (IsObjectATable(check, "Billing Item Payments Table")) gHasPaymentsTable() = true;
        if (IsObjectATable(check, "Claim Payment Table"))
            result = IsExistingField(check, "Claim Payment Table", "PayeeName");
        if (!result) {
            qv::Message message;
            message.text = "This version of the analyzer requires Quorvia Advanced Release 69 or higher.";
            message.caption = "Confirm";
            message.icon = qv::MessageIcon::Error;
            qv::messages().show(message);
        }
        step = "Closing database";
        check.close();
    } catch (const std::exception& error) {
        showProcedureError("ConfirmQvDatabase", step + CRLF + CRLF + describe(error) + CRLF + CRLF +
                                                    databasePath.string());
    }
    return result;
}

bool ConnectToDB(bool exclusive) {
    try {
        const std::filesystem::path path = DatabasePath();
        if (!ConfirmQvDatabase(path)) return false;
        if (gDBConnection()) {
            gDBConnection()->close();
            gDBConnection().reset();
        }
        gOpenTables() = {};
        gDBConnection() = std::make_shared<qv::Database>();
        qv::OpenOptions options;
        options.exclusive = exclusive;
        gDBConnection()->open(path, options);
        return true;
    } catch (const std::exception& error) {
        showProcedureError("ConnectToDB", describe(error));
        return false;
    }
}

void ConnectToTables() {
    struct Table {
        const char* name;
        bool OpenTables::*open;
    };
    static constexpr Table tables[] = {
        {"Claim Response Table", &OpenTables::ClaimResponse},
        {"Claim Payment Table", &OpenTables::ClaimPayment},
        {"Service Line Payment Table", &OpenTables::ServiceLinePayment},
        {"Service Line Adjustment Table", &OpenTables::ServiceLineAdjustment},
        {"Service Line Reference Table", &OpenTables::ServiceLineReference},
    };
    try {
        if (!gDBConnection() || !gDBConnection()->isOpen())
            throw std::logic_error("There is no open connection to the billing database.");
        qv::Database& db = *gDBConnection();
        for (const Table& table : tables) {
            if (IsObjectATable(db, table.name)) {
                // Fixed table names only: nothing from outside reaches this statement.
                db.execute("DELETE FROM " + qv::quoteIdentifier(table.name));
                gOpenTables().*table.open = true;
            } else {
                gOpenTables().*table.open = false;
            }
        }
    } catch (const std::exception& error) {
        showProcedureError("ConnectToTables", describe(error));
    }
}

void ExecuteSQL(std::string_view statement, const std::function<void(qv::Statement&)>& bindValues) {
    if (!modAnalyze::State().SaveResultsToDatabase) return;
    try {
        if (!gDBConnection() || !gDBConnection()->isOpen())
            throw std::logic_error("There is no open connection to the billing database.");
        qv::Statement prepared = gDBConnection()->prepare(statement);
        if (bindValues) bindValues(prepared);
        prepared.exec();
    } catch (const std::exception& error) {
        showProcedureError("ExecuteSQL", describe(error));
    }
}

std::optional<std::string> EmptyToNull(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    return value;
}

bool IsObjectATable(qv::Database& connection, std::string_view tableName) {
    try {
        for (const std::string& name : connection.tables())
            if (name == tableName) return true;
    } catch (const std::exception& error) {
        showTestError("IsObjectATable", error);
    }
    return false;
}

bool IsExistingField(qv::Database& connection, std::string_view tableName, std::string_view columnName) {
    try {
        // The database matches table names in any case; the test wants the exact name.
        if (!IsObjectATable(connection, tableName)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, tableName);
        for (const qv::ColumnInfo& column : connection.columns(tableName))
            if (column.name == columnName) return true;
    } catch (const std::exception& error) {
        showTestError("IsExistingField", error);
    }
    return false;
}

void WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments) {
    const OpenTables& open = gOpenTables();
    if (!open.ClaimPayment || !gDBConnection() || !gDBConnection()->isOpen()) return;
    std::int32_t claimCounter = 0;
    std::int32_t lineCounter = 0;
    std::int32_t claimsWithoutID = 0;
    try {
        if (claimPayments.Count() == 0) return;
        qv::Database& db = *gDBConnection();
        const bool withIDs = gHasPaymentsTable();
        // The whole remittance or none of it: a failure rolls back every row of this call.
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        qv::Statement claimRow = db.prepare(
            "INSERT INTO [Claim Payment Table] (ClaimFID, ClaimStatusCode, ClaimStatusCodeDesc, ClaimSubmitterID, "
            "TotalClaimChargeAmount, ClaimPaymentAmount, PatientResponsibilityAmount, ClaimFilingIndicatorCode, "
            "PayerClaimControlNumber, FacilityTypeCode, ClaimFrequencyCode, DiagnosisRelatedGroupCode, "
            "DiagnosisRelatedGroupWeight, DischargeFraction, ClaimServiceDatesEnd, ClaimServiceDatesStart, "
            "PatientLastName, PatientFirstName, PatientMiddleName, PatientIDCodeQualifier, PatientIDCode, "
            "RenderingLastName, RenderingFirstName, RenderingMiddleName, RenderingIDCodeQualifier, RenderingIDCode, "
            "ClaimPaymentLinkID, ClaimPaymentDate, PaymentTraceNumber, PriorAuthNumber, PayeeName, ProviderNumber, "
            "PayeeAddress1, PayerAddress1, PayeeAddress2, PayerAddress2, PayeeCityStateZip, PayerCityStateZip, "
            "MOARemarkCode1, MOARemarkCode2, MOARemarkCode3, MOARemarkCode4, Transfer, PayerName, "
            "ProviderAdjustmentAmount, ProviderPaymentTotal, PatientControlNumber, PayerID, PayeeID) VALUES "
            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, "
            "?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40, ?41, ?42, ?43, "
            "?44, ?45, ?46, ?47, ?48, ?49)");
        // A staging table that is missing is an error only once a row has to go into it.
        const auto prepareFor = [&db](bool isOpen, const char* table, const char* sql) {
            if (!isOpen) throw qv::DbError::fromCode(qv::DbError::TableNotFound, table);
            return db.prepare(sql);
        };
        std::optional<qv::Statement> lineRow;
        std::optional<qv::Statement> referenceRow;
        std::optional<qv::Statement> adjustmentRow;
        const char* const lineSql = (
            "INSERT INTO [Service Line Payment Table] (CompositeProcedureCode, LineItemChargeAmount, "
            "LineItemProviderPaymentAmount, NationalUniformBillingCommitteeRevenueCode, "
            "OriginalCompositeProcedureCode, OriginalUnitsOfServiceCount, ServicePeriodEnd, ServicePeriodStart, "
            "UnitsOfServicePaidCount, ClaimPaymentLinkFID, ServicePaymentLinkID, Mods, AllowedActual, "
            "DeductionAmount, COINS, LocationNumber) VALUES "
            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
        const char* const referenceSql = (
            "INSERT INTO [Service Line Reference Table] (RefIDQualifier, RefIDNumber, ServicePaymentLinkFID) "
            "VALUES (?1, ?2, ?3)");
        const char* const adjustmentSql = (
            "INSERT INTO [Service Line Adjustment Table] (AdjustmentAmount, AdjustmentGroupCode, AdjustmentQuantity, "
            "AdjustmentReasonCode, ServicePaymentLinkFID, SUBNOS, SUBREM) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");

        for (const auto& claim : claimPayments) {
            // Empty texts are bound as null by the database layer, which is what the columns want.
            claimRow.bind(1, toLong(claim->ClaimFID()))
                .bind(2, claim->ClaimStatusCode())
                .bind(3, claim->ClaimStatusCodeDesc())
                .bind(4, claim->ClaimSubmitterID())
                .bind(5, claim->TotalClaimChargeAmount())
                .bind(6, claim->ClaimPaymentAmount())
                .bind(7, claim->PatientResponsibilityAmount())
                .bind(8, claim->ClaimFilingIndicatorCode())
                .bind(9, claim->PayerClaimControlNumber())
                .bind(10, firstChars(claim->FacilityTypeCode(), 2))
                .bind(11, claim->ClaimFrequencyCode())
                .bind(12, claim->DiagnosisRelatedGroupCode())
                .bind(13, claim->DiagnosisRelatedGroupWeight())
                .bind(14, claim->DischargeFraction())
                .bind(15, claim->ClaimServiceDatesEnd())
                .bind(16, claim->ClaimServiceDatesStart())
                .bind(17, claim->PatientLastName())
                .bind(18, claim->PatientFirstName())
                .bind(19, claim->PatientMiddleName())
                .bind(20, claim->PatientIDCodeQualifier())
                .bind(21, claim->PatientIDCode())
                .bind(22, claim->RenderingLastName())
                .bind(23, claim->RenderingFirstName())
                .bind(24, claim->RenderingMiddleName())
                .bind(25, claim->RenderingIDCodeQualifier())
                .bind(26, claim->RenderingIDCode())
                .bind(27, claimCounter)
                .bind(28, claim->PaymentDate())
                .bind(29, claim->TraceNumber())
                .bind(30, claim->PriorAuthNumber())
                .bind(31, claim->PayeeName())
                .bind(32, claim->ProviderNumber())
                .bind(33, claim->PayeeAddress1())
                .bind(34, claim->PayerAddress1())
                .bind(35, claim->PayeeAddress2())
                .bind(36, claim->PayerAddress2())
                .bind(37, claim->PayeeCityStateZip())
                .bind(38, claim->PayerCityStateZip())
                .bind(39, claim->MOARemarkCode1())
                .bind(40, claim->MOARemarkCode2())
                .bind(41, claim->MOARemarkCode3())
                .bind(42, claim->MOARemarkCode4())
                .bind(43, claim->Transfer())
                .bind(44, claim->PayerName())
                .bind(45, claim->ProviderAdjustmentAmount())
                .bind(46, claim->ProviderPaymentTotal())
                .bind(47, claim->PatientControlNumber());
            if (withIDs) {
                claimRow.bind(48, claim->PayerID()).bind(49, claim->PayeeID());
            } else {
                claimRow.bindNull(48).bindNull(49);
            }
            claimRow.exec();

            for (const auto& line : *claim->clsServiceLinePaymentCol()) {
                if (!lineRow)
                    lineRow = prepareFor(open.ServiceLinePayment, "Service Line Payment Table", lineSql);
                lineRow->bind(1, line->CompositeProcedureCode())
                    .bind(2, line->LineItemChargeAmount())
                    .bind(3, line->LineItemProviderPaymentAmount())
                    .bind(4, line->NationalUniformBillingCommitteeRevenueCode())
                    .bind(5, line->OriginalCompositeProcedureCode())
                    .bind(6, line->OriginalUnitsOfServiceCount())
                    .bind(7, line->ServicePeriodEnd())
                    .bind(8, line->ServicePeriodStart())
                    .bind(9, line->UnitsOfServicePaidCount())
                    .bind(10, claimCounter)
                    .bind(11, lineCounter)
                    .bind(12, line->MODS())
                    .bind(13, line->AllowedActual())
                    .bind(14, line->DeductionAmount())
                    .bind(15, line->COINS())
                    .bind(16, line->LocationNumber());
                lineRow->exec();

                for (const auto& reference : *line->clsServiceLineReferenceCol()) {
                    if (!referenceRow)
                        referenceRow = prepareFor(open.ServiceLineReference, "Service Line Reference Table", referenceSql);
                    referenceRow->bind(1, firstChars(reference->RefIDQualifier(), 2))
                        .bind(2, reference->RefIDNumber())
                        .bind(3, lineCounter);
                    referenceRow->exec();
                }
                for (const auto& adjustment : *line->clsServiceLineAdjCol()) {
                    if (adjustment->AdjustmentAmount().raw() == 0) continue;
                    if (!adjustmentRow)
                        adjustmentRow = prepareFor(open.ServiceLineAdjustment, "Service Line Adjustment Table", adjustmentSql);
                    adjustmentRow->bind(1, adjustment->AdjustmentAmount())
                        .bind(2, adjustment->AdjustmentGroupCode())
                        .bind(3, adjustment->AdjustmentQuantity())
                        .bind(4, adjustment->AdjustmentReasonCode())
                        .bind(5, lineCounter)
                        .bind(6, adjustment->AdjustmentSUBNOS())
                        .bind(7, adjustment->AdjustmentSUBREM());
                    adjustmentRow->exec();
                }
                ++lineCounter;
            }
            if (claim->ClaimFID() == "-1") ++claimsWithoutID;
            ++claimCounter;
        }
        transaction.commit();
    } catch (const std::exception& error) {
        showProcedureError("WriteClaimPaymentRecords", describe(error));
        return;
    }
    if (claimsWithoutID >= 1) {
        qv::messages().inform(
            "NOTICE: " + std::to_string(claimsWithoutID) + " out of " + std::to_string(claimCounter) +
                " Claims in the 835 file did not have a Claim ID associated with it.  Transactions without a Claim ID "
                "can not be transferred to Quorvia." +
                CRLF + CRLF +
                "This is normal if these claims were not sent electronically by Quorvia.  You will still be able to "
                "print a report showing the 835 data.  The Claim ID is normally present in the CLP segment of the "
                "ANSI 835 file.  For some reason, some (or all) CLP segments in this file did not contain the Claim ID.",
            ediscope::ProgramTitle());
    }
}

bool BillingDatabaseStaging::IsConnected() const { return gDBConnection() && gDBConnection()->isOpen(); }

bool BillingDatabaseStaging::ConnectToDB(bool exclusive) { return modWriteToDB::ConnectToDB(exclusive); }

void BillingDatabaseStaging::ConnectToTables() { modWriteToDB::ConnectToTables(); }

void BillingDatabaseStaging::WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments) {
    modWriteToDB::WriteClaimPaymentRecords(claimPayments);
}

}  // namespace modWriteToDB
