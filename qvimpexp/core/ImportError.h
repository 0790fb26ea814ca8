// The one error type of the import engine: a number the messages and tests can tell apart
// (the classic run-time numbers, such as 53 for a missing file or 6 for an overflow), the
// source that raised it and the description shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace ImportErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int InputPastEnd = 62;
inline constexpr int UnreadableFile = 75;
inline constexpr int BadValue = 3421;
inline constexpr int UnusableFormat = 65001;
}  // namespace ImportErrorNumber

class ImportError : public std::runtime_error {
public:
    ImportError(int number, std::string source, const std::string& description, bool endsProgram = false)
        : std::runtime_error(description), number_(number), source_(std::move(source)), endsProgram_(endsProgram) {}
    int Number() const { return number_; }
    // The run cannot go on in any form: it is rolled back and the program ends.
    bool EndsProgram() const { return endsProgram_; }
    const std::string& Source() const { return source_; }

private:
    int number_;
    std::string source_;
    bool endsProgram_;
};

// A value of one record that it cannot take as it stands: a date that is no date, a text longer
// than its column, a number out of range, an empty key, a record cut wrongly. The run names the
// row and takes nothing of that record: the record is dropped whole or the run is rolled back.
class ValueError : public ImportError {
public:
    ValueError(std::string field, std::string value, const std::string& reason)
        : ImportError(ImportErrorNumber::BadValue, "ProcessField",
                      (field.empty() ? std::string() : "field " + field + ": ") + "'" + value + "' " + reason),
          field_(std::move(field)), value_(std::move(value)), reason_(reason) {}
    const std::string& FieldName() const { return field_; }
    const std::string& Value() const { return value_; }
    // What is wrong with the value, such as "is not a date".
    const std::string& Reason() const { return reason_; }

private:
    std::string field_;
    std::string value_;
    std::string reason_;
};
