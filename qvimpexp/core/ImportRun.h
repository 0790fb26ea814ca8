// One import from beginning to end: the format, the billing database in one transaction that
// holds the write lock from its start, the records handed to the field handling, the user's
// confirmation with the counts, then commit or rollback, and the import file renamed.
#pragma once

#include "qvimpexp/core/ImportRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qv {
class Database;
}

struct ImportCounts {
    std::int32_t PatientsAdded = 0;
    std::int32_t ClaimsAdded = 0;
    std::int32_t ServicesAdded = 0;
};

// The field handling of one run, working on the run's own connection.
class ImportTarget : public FieldHandler {
public:
    virtual ImportCounts Counts() const = 0;
    // Remembers the handling's own state before a record, and goes back to it when the record is
    // dropped (the run rolls back what the record wrote). A handling without state needs neither.
    virtual void MarkRecord() {}
    virtual void ReturnToMark() {}
};

struct ImportRequest {
    std::filesystem::path DatabasePath;   // the wizard's txtDBLocation
    std::filesystem::path FormatFolder;   // where the .qvi files lie: the program folder
    std::string FormatName;
    std::filesystem::path ImportFileName;
    bool RenameImportFile = false;
    bool Silent = false;
};

enum class ImportResult {
    Committed,      // the import is in the database, every record as it stood
    CommittedSkippingRows,   // the import is in the database, less the rows the closing message names
    NotCommitted,   // nothing was written (also when the file held no row to import); the wizard stays open
    EndProgram,     // a record the run could not take: rolled back, and the program ends
};

using ImportTargetFactory = std::function<std::unique_ptr<ImportTarget>(qv::Database&)>;

// Every message goes through the message service; Cancel on its progress rolls back.
ImportResult RunImport(const ImportRequest& request, const ImportTargetFactory& makeTarget);
