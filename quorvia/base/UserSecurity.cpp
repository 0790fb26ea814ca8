// The user rights read from "settings.ini", and the replacement of a clear-text password or an
// outdated hash in that file by a new hash.
#include "quorvia/base/UserSecurity.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/PrivateFile.h"
#include "quorvia/base/ProgramState.h"
#include "shared/IniFile.h"
#include "platform/types/TextScan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

using qv::textscan::equalsIgnoringCase;

namespace {

// The value bytes of the last [Pwds] line for the user, found by the same line rules the INI
// reader applies, so that the line rewritten is the one whose value the check saw.
struct ValueSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::optional<ValueSpan> findPasswordValue(std::string_view content, std::string_view userName) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t position = content.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;
    std::optional<ValueSpan> found;
    std::string_view section;
    while (position < content.size()) {
        const std::size_t end = content.find('\n', position);
        const std::size_t lineEnd = end == std::string_view::npos ? content.size() : end;
        std::string_view line = content.substr(position, lineEnd - position);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::size_t first = line.find_first_not_of('[');
            const std::size_t last = line.find_last_not_of(']');
            section = (first == std::string_view::npos || last == std::string_view::npos || last < first)
                          ? std::string_view()
                          : line.substr(first, last - first + 1);
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            if (equalsIgnoringCase(section, "Pwds") && equalsIgnoringCase(line.substr(0, equals), userName)) {
                found = ValueSpan{position + equals + 1, line.size() - equals - 1};
            }
        }
        position = lineEnd + 1;
    }
    return found;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

// Writes the content whole over the file, owner-only: the file holds the users' password hashes.
// The administration program's owner and group stay where the system lets them; otherwise the
// file becomes the writer's, as any edit of it through a rename would.
bool replaceSettingsFile(const std::string& path, std::string_view content) {
    struct stat original {};
    if (::stat(path.c_str(), &original) != 0) return false;
    qv::PendingPrivateFile file(path, "." + std::filesystem::path(path).filename().string() + ".", ".part");
    if (file.error() != 0) return false;
    if (::fchown(file.descriptor(), original.st_uid, original.st_gid) != 0) {
        const int groupOnly = ::fchown(file.descriptor(), static_cast<uid_t>(-1), original.st_gid);
        static_cast<void>(groupOnly);
    }
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t count = ::write(file.descriptor(), content.data() + done, content.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return file.sync() == 0 && file.install() == 0;
}

}  // namespace

CUserSecurity::~CUserSecurity() = default;

bool CUserSecurity::CheckUser(std::string_view userName, std::string_view password) {
    return Check(userName, password, Proof::Password);
}

bool CUserSecurity::CheckWindowsUser(std::string_view userName) {
    return Check(userName, {}, Proof::OperatingSystem);
}

bool CUserSecurity::Check(std::string_view userName, std::string_view password, Proof proof) {
    const std::string path = SettingsIniPath(Program().databaseFolder);
    CIniFile rules;
    rules.SetPath(path);
    // A missing or unreadable file reads as empty: security off, nobody known.
    rules.ReadFile();
    bSecurityEnabled = rules.GetValueInt("Status", "Enabled") != 0;

    // An empty name would match a line of the section that has no key at all.
    const std::string mask = userName.empty() ? std::string() : rules.GetValue("Users", userName);
    bool passes = false;
    if (!mask.empty()) {
        const std::string stored = rules.GetValue("Pwds", userName);
        if (proof == Proof::OperatingSystem || stored.empty()) {
            passes = password.empty();
        } else if (qv::isPasswordHash(stored)) {
            passes = qv::verifyPassword(password, stored);
        } else {
            passes = !password.empty() && stored == password;
        }
        // A read-only folder must not lock the user out: the old value then stays and the next
        // log-in tries again.
        if (passes && !password.empty() && (!qv::isPasswordHash(stored) || qv::isOutdatedPasswordHash(stored))) {
            RehashSettingsPassword(path, userName, password, stored);
        }
    }
    if (!passes) return !bSecurityEnabled;

    // A negative mask in the file sets the bits of its two's complement, as a bit test of the
    // integer does.
    const unsigned bits = static_cast<unsigned>(rules.GetValueInt("Users", userName));
    auto bit = [bits](int index) { return (bits & (1u << index)) != 0; };
    bPrintClaims = bit(0);
    bElectronicClaims = bit(1);
    bEditServiceLineAmounts = bit(2);
    bChargesEntry = bit(3);
    bPatientData = bit(4);
    bReports = bit(5);
    bChangePaidClaims = bit(6);
    bChangeLockedClaims = bit(7);
    bArchiveClaims = bit(11);
    bAccountingTransfer = bit(8);
    bBackupRestore = bit(9);
    bCodeLibraries = bit(10);
    return true;
}

bool CUserSecurity::Allows(UserPermission permission) const {
    if (!bSecurityEnabled) return true;
    switch (permission) {
        case UserPermission::PrintClaims: return bPrintClaims;
        case UserPermission::ElectronicClaims: return bElectronicClaims;
        case UserPermission::EditServiceLineAmounts: return bEditServiceLineAmounts;
        case UserPermission::ChargesEntry: return bChargesEntry;
        case UserPermission::PatientData: return bPatientData;
        case UserPermission::Reports: return bReports;
        case UserPermission::ChangePaidClaims: return bChangePaidClaims;
        case UserPermission::ChangeLockedClaims: return bChangeLockedClaims;
        case UserPermission::ArchiveClaims: return bArchiveClaims;
        case UserPermission::AccountingTransfer: return bAccountingTransfer;
        case UserPermission::BackupRestore: return bBackupRestore;
        case UserPermission::CodeLibraries: return bCodeLibraries;
    }
    return false;
}

CUserSecurity& UserSecurity() {
    static CUserSecurity security;
    return security;
}

LoginMode GetLoginMode(CIniFile& rules) {
    if (rules.GetValueInt("Status", "Enabled") != 1) return LoginMode::SecurityOff;
    if (rules.GetValueInt("Status", "UseQuorviaLogin") == 1) return LoginMode::QuorviaLogin;
    if (rules.GetValueInt("Status", "UseWindowsLogin") == 1) return LoginMode::WindowsLogin;
    return LoginMode::NoLogin;
}

std::string SettingsIniPath(const std::string& databaseFolder) {
    // Without a database folder there is no rules file; a bare name would be looked up in
    // whatever the current directory happens to be.
    if (databaseFolder.empty()) return {};
    return databaseFolder + "settings.ini";
}

bool RehashSettingsPassword(const std::string& iniPath, std::string_view userName, std::string_view password,
                            std::string_view stored) {
    if (iniPath.empty() || userName.empty() || password.empty() || stored.empty()) return false;
    // A linked file is rewritten where it really lies; the link stays.
    std::error_code error;
    const std::string path = std::filesystem::canonical(iniPath, error).string();
    if (error) return false;
    std::optional<std::string> content = readWholeFile(path);
    if (!content) return false;
    const std::optional<ValueSpan> value = findPasswordValue(*content, userName);
    // The administration program may have changed the password since the check read it.
    if (!value || std::string_view(*content).substr(value->offset, value->length) != stored) return false;

    std::string hash;
    try {
        hash = qv::hashPassword(password);
    } catch (const qv::CryptoError&) {
        return false;
    }
    content->replace(value->offset, value->length, hash);
    return replaceSettingsFile(path, *content);
}
