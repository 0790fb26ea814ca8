// The files codes travel in: tab-separated text lines, or the legacy archived string list
// (".dat"). Reading streams the text form line by line and checks the archived form whole
// before handing over one entry; writing produces what the Windows peers read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file whose content cannot be taken: the message says why, for the user.
class CodeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CodeFileForm { Text, Archived };

// Exactly "dat" (lower case, no dot) is the archived form; anything else is text.
CodeFileForm CodeFileFormFor(std::string_view extension);

// Calls `each` with every entry in order, as UTF-8, and `done` with the bytes taken so far
// (false from it stops the reading: the answer is then false too). Text: lines end with LF or
// CR LF, the end is not part of the entry, empty lines are not handed over; the file is UTF-8
// when all of it is (a BOM dropped), else Windows-1252. A file with NUL bytes (UTF-16,
// binary) is refused. Archived: every string is checked before the first is handed over.
// nullopt when the file cannot be opened; CodeFileError for content that cannot be read.
std::optional<bool> ReadCodeFile(const std::filesystem::path& path, CodeFileForm form,
                                 const std::function<void(std::string&&)>& each,
                                 const std::function<bool(std::uint64_t done, std::uint64_t total)>& done = {});

// The fields of a code entry by its count of TABs: 1 (code, description), 4 (code, charge,
// allowed, adjustment, description) or 5 (... product code). nullopt for other counts.
struct CodeEntry {
    std::string code, charge, description, allowed, adjustment, productCode;
};
std::optional<CodeEntry> ParseCodeEntry(std::string_view entry);

// The ten fields of a procedure code line (code, charge, allowed, adjustment, description,
// product code, modifier, category, sub-category, NDC code) after trailing blanks and TABs
// are cut; missing fields are empty.
std::vector<std::string> ParseProcCodeLine(std::string_view line);

// An export file in the Windows code page with CR LF line ends. Lines are written as they
// come; finish() reports a write that failed at any point.
class CodeFileWriter {
public:
    // CodeFileError("Could not open file for export") when the file cannot be made.
    explicit CodeFileWriter(const std::filesystem::path& path);
    void writeLine(const std::vector<std::string_view>& fields);
    // CodeFileError when anything could not be written (a full disk).
    void finish();

private:
    std::filesystem::path path_;
    std::ofstream out_;
    std::string line_;
};
