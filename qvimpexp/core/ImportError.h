// The one error type of the import engine: a number the messages and tests can tell apart
// (the classic run-time numbers, such as 53 for a missing file or 6 for an overflow), the
// source that raised it and the description shown to the user.
#pragma once

#include <stdexcept>
#include <string>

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

namespace ImportErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int InputPastEnd = 62;
inline constexpr int FileExists = 58;
inline constexpr int UnreadableFile = 75;
}  // namespace ImportErrorNumber
