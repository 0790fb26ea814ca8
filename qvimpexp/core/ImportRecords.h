// Walks the records of an import file as its format's layout says (Delimited, DelimitedRecords,
// Print Image, NSF) and hands every field's value to the field handling. Knows nothing of the
// database: the handler writes, the caller owns the transaction.
#pragma once

#include "qvimpexp/core/ImportFile.h"
#include "qvimpexp/core/ImportFormat.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// One record as a unit of the run: Begin before its first field, then Keep when it was taken
// whole or Drop to undo everything it did (the run's savepoint and the handling's state).
class RecordUnit {
public:
    virtual ~RecordUnit() = default;
    virtual void Begin() = 0;
    virtual void Keep() = 0;
    virtual void Drop() = 0;
};

// A record the run could not take as it stands.
struct RowProblem {
    std::int64_t Row = 0;     // line of the import file where the record begins, from 1
    std::string FieldName;    // the format's name of the field; empty when the record as a whole is wrong
    std::string Value;
    std::string Reason;
    std::string Line;         // the record as the file holds it
    // Passed over on the user's Yes to go on without a definition of its record type: the run
    // goes on, where a record that cannot be taken stops the layouts whose records build on it.
    bool PassedOver = false;
    // "Row 3, field DOB: '02/30/2005' is not a date." or "Row 4: <reason>."
    std::string Text() const;
};

namespace ImportErrorNumber {
inline constexpr int Canceled = 18;
inline constexpr int UndefinedRecordType = 65000;
}  // namespace ImportErrorNumber

class ImportRecords {
public:
    ImportRecords(ImportFormat& format, ImportFile& file, FieldHandler& handler);

    // Reads the file to its end. A record type without a definition asks whether to go on;
    // No raises ImportError 65000. A layout name that is none of the four raises ImportError
    // 65001 and reads nothing. With a progress, Cancel raises ImportError 18. Faults
    // of the format (a Print Image Row beyond the claim's lines, Start 0 with a Length, a
    // Delimited Row that is no number) raise ImportError before that field is handed over.
    // Records that cannot be taken as they stand (a ValueError of the handling, a Delimited
    // record with fewer items than FieldCount or a broken quote) become Problems: a Delimited
    // record is dropped through the unit and the reading goes on; the other layouts, whose
    // records depend on the ones before, stop reading at the first. A record passed over on a
    // Yes for its undefined type is a Problem marked PassedOver.
    void Run(qv::Progress* progress = nullptr, RecordUnit* unit = nullptr);

    // The import line being handled, for messages about it.
    const std::string& CurrentLine() const { return line_; }
    // The rows the file's records were not taken from, each with its reason.
    const std::vector<RowProblem>& Problems() const { return problems_; }
    // Records read (a heading line and lines without data are none) and those handed over whole;
    // every record read is one or a Problem.
    std::int64_t RowsRead() const { return rowsRead_; }
    std::int64_t RowsImported() const { return rowsImported_; }

private:
    void Delimited();
    void DelimitedRecords();
    void PrintImage();
    void Nsf();
    bool NextRecordLine();
    // The next line of the file, or one given back; its number (from 1) in lineNumber_.
    bool NextLine(std::string& line);
    // The next record of a delimited file cut into items, quotes honoured; false at the end.
    // A record whose quotes are broken is noted as a problem and comes back without items.
    bool NextDelimitedRecord(std::vector<std::string>& items);
    void TakeRecord(const std::function<void()>& handOver);
    void NoteProblem(std::string fieldName, std::string value, std::string reason, bool passedOver = false);
    // The position of the first field for the record type, -1 after a Yes to go on without one.
    int FirstFieldOf(const std::string& recordType);
    // Names the record passed over after that Yes.
    void PassOverUndefined(const std::string& recordType);
    void Step();

    ImportFormat& format_;
    ImportFile& file_;
    FieldHandler& handler_;
    qv::Progress* progress_ = nullptr;
    RecordUnit* unit_ = nullptr;
    std::string line_;
    std::int64_t fileLines_ = 0;    // lines read from the file so far
    std::int64_t lineNumber_ = 0;   // number of the line read last
    std::int64_t row_ = 0;          // line where the current record begins
    // Lines a record read past its end and gave back, with their numbers, to be read again.
    std::deque<std::pair<std::int64_t, std::string>> givenBack_;
    std::vector<RowProblem> problems_;
    std::int64_t rowsRead_ = 0;
    std::int64_t rowsImported_ = 0;
};
