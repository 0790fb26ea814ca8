// Read-only reader of a small INI text file: sections of key=value lines.
#include "shared/IniFile.h"
#include "platform/types/TextScan.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

using qv::textscan::equalsIgnoringCase;

namespace {

int findIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equalsIgnoringCase(names[i], name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Leading decimal number as atoi reads it, but clamped instead of undefined on overflow.
int leadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            magnitude = static_cast<long long>(INT_MAX) + 1;  // saturate; the rest cannot matter
        }
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// Splits the file's bytes into entries as the reader's line rules say; nothing is stored yet
// so that a failed read leaves the reader as it was.
std::vector<Entry> parseLines(std::string_view content) {
    // Editors on the other platform may save with a UTF-8 signature; it is not part of the first line.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (content.substr(0, byteOrderMark.size()) == byteOrderMark) {
        content.remove_prefix(byteOrderMark.size());
    }

    std::vector<Entry> entries;
    std::string section;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        // The file is written on a platform that ends lines with CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            std::size_t first = line.find_first_not_of('[');
            std::size_t last = line.find_last_not_of(']');
            section = (first == std::string_view::npos || last == std::string_view::npos || last < first)
                          ? std::string()
                          : std::string(line.substr(first, last - first + 1));
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            entries.push_back({section, std::string(), std::string(line)});
        } else {
            entries.push_back({section, std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
        }
    }
    return entries;
}

}  // namespace

void CIniFile::SetPath(std::string path) {
    path_ = std::move(path);
}

bool CIniFile::ReadFile() {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (error || !std::filesystem::exists(status)) {
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        lastError_ = "Unable to open ini file.";
        return false;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path_.c_str(), "rb"), &std::fclose);
    if (!file) {
        lastError_ = "Unable to open ini file.";
        return false;
    }
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        content.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        lastError_ = "Unable to read ini file.";
        return false;
    }

    for (const Entry& entry : parseLines(content)) {
        AddKey(entry.section, entry.key, entry.value, true);
    }
    return true;
}

std::string CIniFile::GetValue(std::string_view section, std::string_view key) {
    int sectionIndex = FindSection(section);
    if (sectionIndex < 0) {
        lastError_ = "Unable to locate specified key.";
        return std::string();
    }
    int keyIndex = FindKey(sectionIndex, key);
    if (keyIndex < 0) {
        lastError_ = "Unable to locate specified value.";
        return std::string();
    }
    return sections_[static_cast<std::size_t>(sectionIndex)].values[static_cast<std::size_t>(keyIndex)];
}

int CIniFile::GetValueInt(std::string_view section, std::string_view key) {
    return leadingInt(GetValue(section, key));
}

bool CIniFile::AddKey(std::string_view section, std::string_view key, std::string_view value, bool create) {
    int sectionIndex = FindSection(section);
    if (sectionIndex < 0) {
        if (!create) {
            return false;
        }
        sectionNames_.emplace_back(section);
        sections_.emplace_back();
        sectionIndex = static_cast<int>(sections_.size()) - 1;
    }
    SectionRecord& record = sections_[static_cast<std::size_t>(sectionIndex)];
    int keyIndex = findIgnoringCase(record.keys, key);
    if (keyIndex < 0) {
        if (!create) {
            return false;
        }
        record.keys.emplace_back(key);
        record.values.emplace_back();
        keyIndex = static_cast<int>(record.keys.size()) - 1;
    }
    record.values[static_cast<std::size_t>(keyIndex)] = std::string(value);
    return true;
}

int CIniFile::FindSection(std::string_view name) const {
    return findIgnoringCase(sectionNames_, name);
}

int CIniFile::FindKey(int sectionIndex, std::string_view name) const {
    if (sectionIndex < 0 || static_cast<std::size_t>(sectionIndex) >= sections_.size()) {
        return -1;
    }
    return findIgnoringCase(sections_[static_cast<std::size_t>(sectionIndex)].keys, name);
}
