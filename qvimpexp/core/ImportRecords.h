// Walks the records of an import file as its format's layout says (Delimited, DelimitedRecords,
// Print Image, NSF) and hands every field's value to the field handling. Knows nothing of the
// database: the handler writes, the caller owns the transaction.
#pragma once

#include "qvimpexp/core/ImportFile.h"
#include "qvimpexp/core/ImportFormat.h"

#include <cstdint>
#include <string>

namespace qv {
class Progress;
}

// What the field handling tells the Delimited layout: go on, the record's claim exists (give
// up the record), or the patient exists (pass over the following fields of the same table).
enum class FieldAnswer : std::int16_t { Continue = 0, SkipRecord = 1, SkipTable = 2 };

class FieldHandler {
public:
    virtual ~FieldHandler() = default;
    // A field of the Delimited, DelimitedRecords or Print Image layouts with its value.
    virtual FieldAnswer ProcessField(const Field& field, const std::string& value) = 0;
    // A field of an NSF record; the handling cuts its value from the whole line.
    virtual void ProcessNsfField(const Field& field, const std::string& line) = 0;
};

namespace ImportErrorNumber {
inline constexpr int Canceled = 18;
inline constexpr int UndefinedRecordType = 65000;
}  // namespace ImportErrorNumber

class ImportRecords {
public:
    ImportRecords(ImportFormat& format, ImportFile& file, FieldHandler& handler);

    // Reads the file to its end. A record type without a definition asks whether to go on;
    // No raises ImportError 65000. A layout name that is none of the four shows that nothing
    // was imported and reads nothing. With a progress, Cancel raises ImportError 18. Faults
    // of the format (a Print Image Row beyond the claim's lines, Start 0 with a Length, a
    // Delimited Row that is no number) raise ImportError before that field is handed over.
    void Run(qv::Progress* progress = nullptr);

    // The import line being handled, for messages about it.
    const std::string& CurrentLine() const { return line_; }

private:
    void Delimited();
    void DelimitedRecords();
    void PrintImage();
    void Nsf();
    bool NextRecordLine();
    // The position of the first field for the record type, -1 after a Yes to go on without one.
    int FirstFieldOf(const std::string& recordType);
    void Step();

    ImportFormat& format_;
    ImportFile& file_;
    FieldHandler& handler_;
    qv::Progress* progress_ = nullptr;
    std::string line_;
};
