// Splits one line into fields at a delimiter character, with optional quoting and an
// escape character before quotes. The scheduler import reads its comma-separated lines with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The six settings of a split; a character of 0 means none.
struct LineTokenizerConfig {
    char delimiter = ',';
    char quote = 0;
    char escape = 0;
    bool collapse = false;         // several delimiters in a row count as one
    bool noTrailingField = false;  // a delimiter at the very end opens no empty last field
    bool keepQuotes = false;       // quotes that open or close quoting stay in the field
};

// Comma-separated, double-quoted, no escape, a trailing comma ignored.
inline constexpr LineTokenizerConfig SchedulerImportConfig{',', '"', 0, false, true, false};

class CLineTokenizer {
public:
    // Drops the previous fields and returns the number of fields of the line (0 for an
    // empty line). When memory runs out the result is 0 with the error "not enough memory".
    int Split(std::string_view line, const LineTokenizerConfig& config);
    void Clear();

    int GetFieldCount() const { return static_cast<int>(fields_.size()); }
    // The field by number from 0; empty for a number outside the fields.
    const std::string& GetField(int index) const;
    const std::vector<std::string>& GetFields() const { return fields_; }

    // Text of the last failed split; a new split starts without one.
    const std::string& GetLastError() const { return lastError_; }

private:
    std::vector<std::string> fields_;
    std::string lastError_;
};
