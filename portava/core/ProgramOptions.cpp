// Portava's log-in and options, read from and written to the per-user settings at every use.
#include "portava/core/ProgramOptions.h"

#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserFolders.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/types/Cp1252.h"
#include "shared/PortavaFolders.h"

#include <charconv>

namespace {

// The forms runtime kept each program's settings under this branch of the current user.
constexpr const char* LoginKey = "Software\\VB and VBA Program Settings\\Portava\\Login";
constexpr const char* OptionsKey = "Software\\VB and VBA Program Settings\\Portava\\Options";
// Read for the SFTServer fallback; the setters here write to the current user's branch.
constexpr const char* MachineKey = "SOFTWARE\\Orvel Consulting\\Portava";

// A value may be stored as text or as a 32-bit number; a number comes back as decimal digits, so 1
// reads as "1". The empty optional means the value is absent, which callers can tell from a stored
// empty text.
std::optional<std::string> readText(qv::SettingsRoot root, const char* key, const char* name) {
    const auto value = qv::SettingsStore(root).read(key, name);
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::to_string(std::get<std::int32_t>(*value));
}

// The fallback stands in for an absent value, not for an empty one: a stored empty text is
// returned as it is.
std::string read(const char* key, const char* name, const std::string& fallback = {}) {
    return readText(qv::SettingsRoot::CurrentUser, key, name).value_or(fallback);
}

bool write(const char* key, const char* name, const std::string& value) {
    return qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(key, name, value);
}

std::string withSlash(std::string folder) {
    // The empty test must come first, because back() may not be called on an empty string.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string folderDefault(const std::filesystem::path& folder) {
    return folder.empty() ? std::string() : folder.string();
}

}  // namespace

std::string CProgramOptions::UserID() const { return read(LoginKey, "UserID"); }
bool CProgramOptions::UserID(const std::string& value) { return write(LoginKey, "UserID", value); }

std::string CProgramOptions::Password() const {
    const std::string stored = read(LoginKey, "Password");
    // The same EncryptStringAscii call both enciphers and deciphers, so this getter and the setter
    // must change together or passwords already stored become unreadable. Conversion to UTF-8
    // comes last, as the cipher works on the Windows-1252 bytes.
    return qv::cp1252::toUtf8(m_encryption.EncryptStringAscii(stored));
}

bool CProgramOptions::Password(const std::string& value) {
    // Checked before anything is written, so a refused password leaves the stored one in place.
    if (PasswordProblem(value)) return false;
    return write(LoginKey, "Password", m_encryption.EncryptStringAscii(qv::cp1252::fromUtf8(value)));
}

std::optional<std::string> CProgramOptions::PasswordProblem(const std::string& value) {
    // A round trip through Windows-1252 shows whether anything is lost: "é" comes back the same
    // and passes, while a Greek omega has no place in that set and is refused.
    if (qv::cp1252::toUtf8(qv::cp1252::fromUtf8(value)) == value) return std::nullopt;
    return "The password holds a character that cannot be stored.  Use letters, digits and the usual "
           "punctuation only.";
}

std::string CProgramOptions::QuorviaDir() const {
    return withSlash(read(OptionsKey, "QuorviaDir", qv::programFolder().string()));
}
bool CProgramOptions::QuorviaDir(const std::string& value) { return write(OptionsKey, "QuorviaDir", value); }

std::string CProgramOptions::ReportsPath() const {
    const std::filesystem::path data = qv::userDataFolder();
    // Without the test for an empty data folder, the default would become the relative path
    // "Portava/reports", which depends on the current directory.
    return withSlash(read(OptionsKey, "ReportsPath", data.empty() ? std::string() : folderDefault(data / "Portava" / "reports")));
}
bool CProgramOptions::ReportsPath(const std::string& value) { return write(OptionsKey, "ReportsPath", value); }

std::string CProgramOptions::ClaimsPath() const {
    return withSlash(read(OptionsKey, "ClaimsPath", folderDefault(PortavaClaimsFolder())));
}
bool CProgramOptions::ClaimsPath(const std::string& value) { return write(OptionsKey, "ClaimsPath", value); }

std::string CProgramOptions::JavaExecutable() const { return read(OptionsKey, "JavaExecutable"); }
bool CProgramOptions::JavaExecutable(const std::string& value) { return write(OptionsKey, "JavaExecutable", value); }

std::string CProgramOptions::FileTransferLocation() const { return read(OptionsKey, "FileTransferLocation"); }
bool CProgramOptions::FileTransferLocation(const std::string& value) {
    return write(OptionsKey, "FileTransferLocation", value);
}

std::int16_t CProgramOptions::ShowJavaWindow() const {
    std::string text = read(OptionsKey, "ShowJavaWindow", "0");
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // Blanks are cut by hand because from_chars does not skip them. A text of blanks alone becomes
    // empty, which fails to parse and gives 0.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " -1 " reads as -1, while "1x" stops early and "70000" is
    // out of range, so both give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
bool CProgramOptions::ShowJavaWindow(std::int16_t value) {
    return write(OptionsKey, "ShowJavaWindow", std::to_string(value));
}

std::string CProgramOptions::SFTServer() const {
    // Presence decides, not content: an own value stored as empty text still wins over the
    // machine-wide one.
    if (auto own = readText(qv::SettingsRoot::CurrentUser, OptionsKey, "SFTServer")) return *own;
    return readText(qv::SettingsRoot::LocalMachine, MachineKey, "SFTServer").value_or(std::string());
}
bool CProgramOptions::SFTServer(const std::string& value) { return write(OptionsKey, "SFTServer", value); }

std::string CProgramOptions::TransferJarPath() const {
    const std::string location = FileTransferLocation();
    // Blanks are looked for but not trimmed, so a location with blanks around it is returned with
    // them. This is a file path, hence no added slash.
    if (location.find_first_not_of(' ') != std::string::npos) return location;
    return (qv::programFolder() / "filetransfer.jar").string();
}
