// The settings store that stands in for the registry: a tree of keys holding named 32-bit integer
// and text values, one human-readable file per root, read afresh on every call.
//
// Where the files are:
//   current user   $QV_USER_SETTINGS_DIR, else $XDG_CONFIG_HOME/orvel-suite, else ~/.config/orvel-suite
//   local machine  $QV_MACHINE_SETTINGS_DIR, else /etc/orvel-suite
// Each root folder holds "registry.ini" (the values), "registry.ini.lock" (taken by writers) and,
// after a damaged file was replaced, "registry.ini.damaged" (the damaged file, kept as it was).
//
// Format of "registry.ini" (UTF-8 text, one item a line):
//   # comment; lines starting with '#' or ';' are ignored and not kept when a program saves
//   [SOFTWARE\Orvel Consulting\Quorvia\Defaults]
//   "Database"="/home/ann/Quorvia/QvData.db"
//   "DBUpdated"=42
// A "[...]" header names a key by its whole path; backslashes separate the levels and are written
// as they are. The lines below it are the key's values: a quoted name, '=', then a quoted text or
// a decimal 32-bit integer. Inside quotes, \\ \" \n \r \t and \xHH (one byte, two hex digits) are
// escapes; every other character stands for itself. Spaces around a line and around '=' are
// ignored. A header with no values below it is a key with no values. A key exists when it has a
// header or a header lies below it. Key paths and value names compare without regard to letter
// case (ASCII letters), as in the registry; a value name may stand only once in its key.
// A file that breaks these rules is damaged: it reads as empty and is reported once per process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

enum class SettingsRoot { CurrentUser, LocalMachine };

using SettingsValue = std::variant<std::int32_t, std::string>;

// Nothing is cached: every call reads the file, so another process's write is seen at the next
// read. Writes are atomic and safe between processes. No member throws.
class SettingsStore {
public:
    explicit SettingsStore(SettingsRoot root) : root_(root) {}

    // The file that holds this root's values, from the environment at the time of the call;
    // empty when no folder can be found (no home folder).
    std::filesystem::path file() const;

    // nullopt when the key or the value does not exist (or the file cannot be read).
    std::optional<SettingsValue> read(std::string_view key, std::string_view name) const;
    // Stores the value, creating the key and every missing key above it; a value already stored
    // with the same type and content leaves the file untouched. False when it could not be
    // stored (unwritable folder, unreadable file, a key path holding control characters).
    bool write(std::string_view key, std::string_view name, const SettingsValue& value) const;
    // The empty path is the root itself, which always exists.
    bool keyExists(std::string_view key) const;
    // True when the value existed and is now removed; the key stays, possibly with no values.
    bool deleteValue(std::string_view key, std::string_view name) const;
    // The names of the key's values in stored order; empty when the key does not exist.
    std::vector<std::string> valueNames(std::string_view key) const;

private:
    SettingsRoot root_;
};

}  // namespace qv
