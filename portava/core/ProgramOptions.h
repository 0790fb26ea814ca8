// CProgramOptions: Portava's log-in and options, read from and written to the per-user
// settings store at every use (nothing cached), with the defaults of this machine.
#pragma once

#include "shared/Encryption.h"

#include <cstdint>
#include <optional>
#include <string>

class CProgramOptions {
public:
    // Every write stores the value as given (no trimming, no "/" added) and says whether the
    // store took it.
    std::string UserID() const;
    bool UserID(const std::string& value);
    // Plain text here; the store keeps only the enciphered Windows-1252 bytes.
    std::string Password() const;
    // False, storing nothing, when PasswordProblem has an objection or the store refuses.
    bool Password(const std::string& value);
    // Folders read with a trailing "/".
    std::string QuorviaDir() const;
    bool QuorviaDir(const std::string& value);
    std::string ReportsPath() const;
    bool ReportsPath(const std::string& value);
    std::string ClaimsPath() const;
    bool ClaimsPath(const std::string& value);
    std::string JavaExecutable() const;
    bool JavaExecutable(const std::string& value);
    std::string FileTransferLocation() const;
    bool FileTransferLocation(const std::string& value);
    // A stored text that is no whole number in the 16-bit range reads as 0.
    std::int16_t ShowJavaWindow() const;
    bool ShowJavaWindow(std::int16_t value);
    // The user's own value, else the machine-wide one (SOFTWARE\Orvel Consulting\Portava
    // "SFTServer"), which ships empty.
    std::string SFTServer() const;
    bool SFTServer(const std::string& value);

    // The transfer tool: FileTransferLocation as stored when it holds more than blanks, else
    // "filetransfer.jar" in Portava's own folder.
    std::string TransferJarPath() const;

    // Why a password cannot be stored: a character Windows-1252 lacks. nullopt when it can.
    static std::optional<std::string> PasswordProblem(const std::string& value);

private:
    mutable CEncryption m_encryption;
};
