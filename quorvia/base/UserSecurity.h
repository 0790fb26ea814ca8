// Who may do what: the log-in rules of "settings.ini" in the database folder, the user's twelve
// permissions read from it at start-up, and the one object the whole program asks before a
// guarded command. Knows nothing of windows.
#pragma once

#include <string>
#include <string_view>

class CIniFile;

// The guarded actions, named after the permission members below.
enum class UserPermission {
    PrintClaims,
    ElectronicClaims,
    EditServiceLineAmounts,
    ChargesEntry,
    PatientData,
    Reports,
    ChangePaidClaims,
    ChangeLockedClaims,
    ArchiveClaims,
    AccountingTransfer,
    BackupRestore,
    CodeLibraries,
};

class CUserSecurity {
public:
    CUserSecurity() = default;
    virtual ~CUserSecurity();

    // Reads "settings.ini" in the database folder afresh and sets bSecurityEnabled from its
    // [Status] "Enabled". A known user (non-empty [Users] value; names in any letter case) with
    // the right password gets the twelve permissions of the [Users] mask and the result is true.
    // An empty password is right only for a user with no [Pwds] value. A failed check leaves
    // the permissions alone and returns !bSecurityEnabled. A [Pwds] value may be a password
    // hash or, from older files, the password itself; the latter, and a hash made with fewer
    // iterations than today's, is replaced in the file by a new hash when the password proves
    // right.
    bool CheckUser(std::string_view userName, std::string_view password);
    // The operating system has already proven who the user is: a known user passes without a
    // password, whatever [Pwds] holds.
    bool CheckWindowsUser(std::string_view userName);

    // True when security is off or the permission is granted: the one question guarded places ask.
    bool Allows(UserPermission permission) const;

    bool bSecurityEnabled = true;
    bool bPrintClaims = false;             // bit 0
    bool bElectronicClaims = false;        // bit 1
    bool bEditServiceLineAmounts = false;  // bit 2
    bool bChargesEntry = false;            // bit 3
    bool bPatientData = false;             // bit 4
    bool bReports = false;                 // bit 5
    bool bChangePaidClaims = false;        // bit 6
    bool bChangeLockedClaims = false;      // bit 7
    bool bArchiveClaims = false;           // bit 11
    bool bAccountingTransfer = false;      // bit 8
    bool bBackupRestore = false;           // bit 9
    bool bCodeLibraries = false;           // bit 10

private:
    enum class Proof { Password, OperatingSystem };
    bool Check(std::string_view userName, std::string_view password, Proof proof);
};

// The user rights of this process: security enabled and nothing granted until start-up's log-in.
CUserSecurity& UserSecurity();

// How start-up logs the user in, from the [Status] section of the rules.
enum class LoginMode {
    SecurityOff,     // "Enabled" is not 1 (or no file): no log-in, everything allowed
    QuorviaLogin,    // the User Login dialog and CheckUser
    WindowsLogin,    // CheckWindowsUser with the operating system's user name
    NoLogin,         // security on, neither way of logging in chosen: nothing is granted
};
LoginMode GetLoginMode(CIniFile& rules);

// "settings.ini" in the given folder (a folder path ending in '/', as the program keeps it).
std::string SettingsIniPath(const std::string& databaseFolder);

// Replaces the [Pwds] value of the user, when it still is `stored` (the clear-text password or
// an outdated hash of it, as the check read it), by a new hash of the password, rewriting the
// file through a temporary file and a rename so that every other line stays byte for byte and a
// failure leaves the old file. False when nothing was rewritten.
bool RehashSettingsPassword(const std::string& iniPath, std::string_view userName, std::string_view password,
                            std::string_view stored);
