// Files an outside program leaves in the database folder: found by name without regard to case,
// taken by one workstation at a time, read as Windows-1252 lines of any length.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// Regular files of the folder whose names match the pattern ('*' for any run of characters)
// without regard to case, in name order.
std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& folder, const std::string& pattern);

// A file this workstation has taken: renamed to a private name in the same folder, so a second
// workstation starting at the same time does not import it too. Put back under its own name
// unless it was removed; nothing when another workstation took it first.
class TakenFile {
public:
    static std::optional<TakenFile> take(const std::filesystem::path& file);
    TakenFile(TakenFile&& other) noexcept;
    TakenFile& operator=(TakenFile&&) = delete;
    ~TakenFile();

    const std::filesystem::path& original() const { return original_; }
    const std::filesystem::path& path() const { return taken_; }
    // Deletes the file for good; false when that failed (it is then put back).
    bool remove();

private:
    TakenFile(std::filesystem::path original, std::filesystem::path taken)
        : original_(std::move(original)), taken_(std::move(taken)) {}
    std::filesystem::path original_;
    std::filesystem::path taken_;
    bool done_ = false;
};

// The lines of a file (CR LF or LF), each converted from Windows-1252 to UTF-8; nullopt with the
// system's error number when it cannot be read.
std::optional<std::vector<std::string>> ReadCp1252Lines(const std::filesystem::path& file, int& error);

}  // namespace exchange
