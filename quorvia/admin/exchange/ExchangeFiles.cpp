// Finds, takes and reads the files outside programs leave in the database folder, one workstation at a
// time.
#include "quorvia/admin/exchange/ExchangeFiles.h"

#include "platform/types/Cp1252.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include <unistd.h>

namespace exchange {

namespace {

bool matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (matches(name.substr(skip), pattern.substr(1))) return true;
        return false;
    }
    return !name.empty() && qv::textscan::asciiLower(name.front()) == qv::textscan::asciiLower(pattern.front()) && matches(name.substr(1), pattern.substr(1));
}

}  // namespace

std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& folder, const std::string& pattern) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_regular_file(typeError) && matches(entry->path().filename().string(), pattern))
            found.push_back(entry->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<TakenFile> TakenFile::take(const std::filesystem::path& file) {
    std::random_device random;
    const std::string suffix = ".taken-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    std::filesystem::path taken = file;
    taken += suffix;
    if (std::rename(file.c_str(), taken.c_str()) != 0) return std::nullopt;
    return TakenFile(file, std::move(taken));
}

TakenFile::TakenFile(TakenFile&& other) noexcept
    : original_(std::move(other.original_)), taken_(std::move(other.taken_)), done_(other.done_) {
    other.done_ = true;
}

TakenFile::~TakenFile() {
    if (!done_) std::rename(taken_.c_str(), original_.c_str());
}

bool TakenFile::remove() {
    if (::unlink(taken_.c_str()) != 0) return false;
    done_ = true;
    return true;
}

std::optional<std::vector<std::string>> ReadCp1252Lines(const std::filesystem::path& file, int& error) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        error = errno;
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
    const bool failed = std::ferror(in) != 0;
    error = errno;
    std::fclose(in);
    if (failed) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(qv::cp1252::toUtf8(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace exchange
