// Read-only reader of a small INI text file (sections of key=value lines), used for the
// log-in rules file "settings.ini". Names keep their spelling; look-ups ignore ASCII case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CIniFile {
public:
    CIniFile() = default;

    void SetPath(std::string path);

    // Reads the whole file and adds its keys to what the reader already holds.
    // false when there is no file at the path (the error text is left alone) or when it
    // cannot be opened or read (error text set; the reader then keeps its old content).
    // Lines may end in LF or CR LF; a line has no length limit.
    bool ReadFile();

    // The value, or empty with the error text set when the section or key is missing.
    std::string GetValue(std::string_view section, std::string_view key);
    // The leading decimal number of the value (blanks skipped, optional sign, the rest
    // ignored); 0 when there is none. A number beyond the int range is clamped to it.
    int GetValueInt(std::string_view section, std::string_view key);

    // Stores the value under the section and key; with create false, a missing section
    // or key is not added and the result is false.
    bool AddKey(std::string_view section, std::string_view key, std::string_view value, bool create);

    int FindSection(std::string_view name) const;             // index or -1
    int FindKey(int sectionIndex, std::string_view name) const;  // index or -1

    // Set by a failed read or look-up, never cleared.
    const std::string& GetLastError() const { return lastError_; }

private:
    struct SectionRecord {
        std::vector<std::string> values;
        std::vector<std::string> keys;  // keys[i] owns values[i]
    };

    std::string path_;
    std::vector<SectionRecord> sections_;
    std::vector<std::string> sectionNames_;  // parallel to sections_
    std::string lastError_;
};
