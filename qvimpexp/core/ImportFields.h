// The field handling of an import run: the record commands that find, add, save or delete the
// patient, claim, service line, payment or physician a record writes into, the value operations
// that convert a value, and the write of the value into a column of the current row. NSF records
// have their own handling with the differences their formats rely on.
#pragma once

#include "qvimpexp/core/ImportRun.h"
#include "qvimpexp/core/ImportTable.h"
#include "qvimpexp/core/RecordCommands.h"

#include "platform/types/DateValue.h"
#include "shared/ProgramSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv {
class Database;
}

// What a run leaves for the next run of the same program.
struct ImportKeptState {
    bool RecordHasData = false;
    bool NotFound = false;
    bool PatientSavePending = false;
    bool PatientIsNew = false;
    std::string LastPatientKey;
    std::string LastClaimKey;
    std::optional<std::string> TempValue1;
};

// The wizard's options the field handling reads; ContractIdText is the wizard's own text, which
// the patient defaults set to "0" when the chosen group is gone.
struct ImportOptions {
    std::string* ContractIdText = nullptr;
    bool SearchAllGroups = false;
    // The main program's defaults section, read for new patients' print settings.
    CProgramSettings Defaults;
};

// The main program's print settings that new patients take, read once per run: the settings
// store reads its file at every look, which would cost more than the patient's own row.
struct NewPatientSettings {
    std::string DateFormat;
    std::string ServiceDateFormat;
    std::string CurrencyFormat;
    std::int32_t BlankZeroAmounts = 0;
    std::int32_t BlankAllZeroAmounts = 0;
    std::int32_t BlankBox30 = 0;
    std::int32_t BottomPhone = 0;
    std::int32_t PrintHCFAForm = 0;
};
NewPatientSettings ReadNewPatientSettings(const CProgramSettings& defaults);

// Sets the group defaults of the pending patient row from the patient group ContractIdText names,
// else from group 0 (ContractIdText then becomes "0"). Errors are shown and stop the assignments;
// the result is false then. A missing group 0 is told once and nothing is set.
bool AssignPatientTableDefaults(ImportTable& contracts, ImportTable& patients, std::string& contractIdText,
                                const NewPatientSettings& settings);

class ImportFieldHandler : public ImportTarget {
public:
    ImportFieldHandler(qv::Database& database, ImportKeptState& kept, ImportOptions& options);
    ~ImportFieldHandler() override;

    FieldAnswer ProcessField(const Field& field, const std::string& value) override;
    void ProcessNsfField(const Field& field, const std::string& line) override;
    ImportCounts Counts() const override { return counts_; }
    void MarkRecord() override;
    void ReturnToMark() override;

    std::int32_t CurrentPatientID() const { return currentPatientId_; }
    std::int32_t CurrentClaimID() const { return currentClaimId_; }
    std::int32_t CurrentBillingItemID() const { return currentLineId_; }

private:
    using Value = std::optional<std::string>;

    ImportTable* TableOf(const std::string& dbTable);
    bool SearchPatient(const Field& field, const std::string& key);
    bool SearchKey(ImportTable& table, const Field& field, const std::string& key);
    void AddPatient(const Field& field, const std::string& key, bool groupDefaults, bool writeKey);
    void AssignGroupDefaults();
    void AddClaim(bool diagnoses, bool emptyProvidersAsZero = true);
    void AddLine();
    void AddPayment(bool nsf);
    void SaveAndReopenClaim(const Field* keyField, const std::string& key);
    void UpdateLine(bool nsf);
    void ClaimTotals();
    FieldAnswer RecordCommand(const Field& field);
    // The step that runs each record command: ProcessField's takes the field's value as the key,
    // the NSF handling's the record's line. None for a command of the other layout.
    using FieldStep = FieldAnswer (ImportFieldHandler::*)(const Field& field, const std::string& key);
    using NsfStep = void (ImportFieldHandler::*)(const Field& field, const std::string& line);
    static constexpr std::optional<FieldStep> FieldStepOf(RecordCommandId command);
    static constexpr std::optional<NsfStep> NsfStepOf(RecordCommandId command);
    FieldAnswer StoreTempValue(const Field& field, const std::string& key);
    FieldAnswer Ignore(const Field& field, const std::string& key);
    FieldAnswer AssignDefaultsToPatient(const Field& field, const std::string& key);
    FieldAnswer AddUnlessFound(const Field& field, const std::string& key);
    FieldAnswer DeleteFound(const Field& field, const std::string& key);
    FieldAnswer FindOrAddPatient(const Field& field, const std::string& key);
    FieldAnswer FindOrAddRecord(const Field& field, const std::string& key);
    FieldAnswer OpenPatientOnNewKey(const Field& field, const std::string& key);
    FieldAnswer OpenUnsentClaimOrAdd(const Field& field, const std::string& key);
    FieldAnswer AddClaimWithDefaults(const Field& field, const std::string& key);
    FieldAnswer OpenClaimOnNewKey(const Field& field, const std::string& key);
    FieldAnswer AddRecord(const Field& field, const std::string& key);
    FieldAnswer SaveRecord(const Field& field, const std::string& key);
    void NsfRecordCommand(const Field& field, const std::string& line);
    void NsfStoreTempValue(const Field& field, const std::string& line);
    void NsfIgnore(const Field& field, const std::string& line);
    void NsfFindOrAddPatient(const Field& field, const std::string& line);
    void NsfFindOrAddRecord(const Field& field, const std::string& line);
    void NsfAddRecord(const Field& field, const std::string& line);
    void NsfSaveRecord(const Field& field, const std::string& line);
    void NsfOpenForEditing(const Field& field, const std::string& line);
    void NsfField(const Field& field, const std::string& line);

    Value ConvertValue(const Field& field, Value value);
    Value LookupRow(const Field& field, const std::string& value);
    void WriteStage(const Field& field, Value value, bool nsf);
    void WriteColumn(const Field& field, const Value& value, bool nsf);
    std::optional<std::string> ColumnText(ImportTable& table, const std::string& column) const;

    qv::Database& database_;
    ImportKeptState& kept_;
    ImportOptions& options_;
    std::unique_ptr<ImportTable> patients_, claims_, lines_, payments_, physicians_, contracts_;

    NewPatientSettings newPatientSettings_;
    std::int32_t importContractId_ = 0;
    std::int32_t currentPatientId_ = -1;
    std::int32_t currentClaimId_ = -1;
    std::int32_t currentLineId_ = -1;
    qv::DateValue importDate_ = qv::DateValue::today();
    qv::DateValue lastFromDate_ = importDate_;
    std::string lastDbFieldName_;
    std::int32_t multiLineCount_ = 1;
    bool writeValue_ = false;
    Value currentValue_;
    ImportCounts counts_;

    struct RecordMark;
    std::unique_ptr<RecordMark> mark_;
};

// The factory RunImport takes: one handler per run over the run's own connection.
ImportTargetFactory MakeImportFieldHandler(ImportKeptState& kept, ImportOptions& options);
