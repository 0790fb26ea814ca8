// The dial-up calls of the export dialog, headless over the line: the IN BCBS bulletin board,
// the FL Medicare and GA BCBS gateways (fixed conversations) and the ProxyMed board of the
// "MedAvant" format (a login script), with their login data and messages.
#pragma once

#include "platform/comm/CommClock.h"
#include "platform/db/Database.h"
#include "quorvia/edi/send/TerminalSession.h"

#include <filesystem>
#include <functional>
#include <string>

// The login data of a dial-up format, kept in the profile section named by the format. The
// password is stored enciphered in the user's own settings.
struct BbsLogin {
    std::string phoneNumber;   // "BBSPhoneNumber"
    std::string loginId;       // "LoginID"
    std::string password;      // "Password"
};
BbsLogin ReadBbsLogin(const std::string& section);
bool WriteBbsLogin(const std::string& section, const BbsLogin& login);

struct DialUpEnvironment {
    qv::comm::CommClock* clock = nullptr;
    std::filesystem::path databasePath;
    std::filesystem::path programFolder;
    // The BBS Login Setup dialog for the section, shown when no number is stored.
    std::function<void(const std::string& section)> loginSetup;
    // The call's terminal, while it lasts (a window shows it). sessionStarted comes before the
    // port is opened; false: the window could not be made, and the call ends after saying so.
    // sessionEnded follows a started session however the call ends, a thrown error included.
    std::function<bool(TerminalSession&)> sessionStarted;
    std::function<void()> sessionEnded;
};

// The submitter codes of the current patient group that the ProxyMed script gets.
struct SubmitterCodes {
    std::string subId;
    std::string senderId;
    std::string senderCode;
};

// The codes of the group's row as the Submitter Information page keeps them (ReadSubmitterValues);
// empty texts when there is none.
SubmitterCodes ReadSubmitterCodes(qv::Database& db, long contractId);

void SendInBcbsBatch(const DialUpEnvironment& environment, const std::filesystem::path& claimFile);
void GetInBcbsReports(const DialUpEnvironment& environment);
void GetInBcbsPayments(const DialUpEnvironment& environment);
void SendFlMedicareBatch(const DialUpEnvironment& environment, const std::filesystem::path& claimFile);
void GetFlMedicareReports(const DialUpEnvironment& environment);
void SendGaBcbsBatch(const DialUpEnvironment& environment, const std::filesystem::path& claimFile,
                     long interchangeNumber);
void GetGaBcbsReports(const DialUpEnvironment& environment);

// True only when the script logged in and the upload ended well.
bool SendProxyMedBatch(const DialUpEnvironment& environment, const std::filesystem::path& claimFile,
                       const std::filesystem::path& archivePath, bool zipFile, long claimsWritten,
                       const SubmitterCodes& codes);
bool GetProxyMedReports(const DialUpEnvironment& environment, const SubmitterCodes& codes);

// The GA gateway's fixed-width records.
std::string GaReportLogon(const std::string& loginId, const std::string& password);
std::string GaClaimLogon(const std::string& loginId, const std::string& password, long interchangeNumber);
std::string GaLogoff(const std::string& loginId, long interchangeNumber);

// The ProxyMed gateway's number: a machine-wide setting of the installation, shipped empty.
std::string ProxyMedGatewayNumber();

inline constexpr const char* kFlCommandFileName = "FLBCBSCommand.txt";
