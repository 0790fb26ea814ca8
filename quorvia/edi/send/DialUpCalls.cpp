// The dial-up calls of the export dialog without a window: the fixed conversations of the gateways and the
// login-script board.
#include "quorvia/edi/send/DialUpCalls.h"

#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/SubmitterInfo.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "shared/Encryption.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <stdlib.h>
#include <unistd.h>

namespace fs = std::filesystem;
using qv::comm::Comm;

namespace {

constexpr const char* kNoPhone =
    "Phone number not available, canceling send.  Your claims have not been transmitted.";
constexpr const char* kNoAnswer =
    "No answer, the line was busy or could not dial with modem.  Please check your modem settings and phone line.";
constexpr const char* kCouldNotDial = "Could not dial with modem.  Please check your modem settings and phone line.";
constexpr const char* kScriptError =
    "Error with Script.  Possible errors include error logging in.  Please check your login and password.";
constexpr const char* kNoGateway = "Could not connect with Gateway.  Check the phone number and modem connection.";
constexpr const char* kGaNoGateway =
    "Could not connect with Gateway.  Check the phone number, logon, password and modem connection.";
constexpr const char* kUploadError = "Error during claim file upload.  Please try again later.";
constexpr const char* kCanceled = "The transfer was canceled.  Please try again later.";
constexpr const char* kAecnStart = "AECN: START";
constexpr const char* kActivityReport = "AECN: SENDING ACTIVITY REPORT";

void tell(const std::string& text) {
    qv::messages().inform(text, "", qv::MessageIcon::None);
}

// One call's terminal: opened on the profile's port, shown to a window while it lasts.
class Call {
public:
    Call(const DialUpEnvironment& environment)
        : environment_(environment),
          session_(*environment.clock, environment.databasePath, environment.programFolder) {
        shown_ = !environment_.sessionStarted || environment_.sessionStarted(session_);
        if (!shown_) tell("Error creating Dialog");
    }
    ~Call() {
        if (shown_ && environment_.sessionEnded) environment_.sessionEnded();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    // False after the port's message when the line cannot be used, or when no window could be
    // made for the call.
    bool open() {
        if (!shown_) return false;
        const std::string why = session_.OpenProfilePort();
        if (why.empty()) return true;
        qv::messages().inform(why, "", qv::MessageIcon::Error);
        return false;
    }
    TerminalSession& session() { return session_; }
    Comm& comm() { return session_.comm(); }

private:
    const DialUpEnvironment& environment_;
    TerminalSession session_;
    bool shown_ = false;
};

// Steps 1 and 2 of every call: the login data, asking for them once when the number is missing.
std::optional<BbsLogin> loginFor(const DialUpEnvironment& environment, const std::string& section) {
    if (ReadBbsLogin(section).phoneNumber.empty() && environment.loginSetup) environment.loginSetup(section);
    BbsLogin login = ReadBbsLogin(section);
    if (login.phoneNumber.empty()) {
        tell(kNoPhone);
        return std::nullopt;
    }
    return login;
}

bool dial(Call& call, const BbsLogin& login, const char* failure) {
    call.comm().Timeout(10000);
    if (call.comm().Dial(login.phoneNumber)) return true;
    tell(failure);
    return false;
}

bool inBcbsLogin(Comm& comm, const BbsLogin& login) {
    if (comm.WaitFor({"login:"}).empty()) {
        tell("Did not receive login prompt.  Please try again later.");
        return false;
    }
    if (!login.loginId.empty()) comm.Send(login.loginId + "\r");
    comm.Timeout(10000);
    if (comm.WaitFor({"password:"}).empty()) {
        tell("Did not receive password prompt.  Please try again later.");
        return false;
    }
    if (!login.password.empty()) comm.Send(login.password + "\r");
    return true;
}

void inBcbsReports(const DialUpEnvironment& environment, const char* mode, const char* data, const char* ack) {
    const std::optional<BbsLogin> login = loginFor(environment, "IN BCBS 837");
    if (!login) return;
    Call call(environment);
    if (!call.open() || !dial(call, *login, kNoAnswer)) return;
    Comm& comm = call.comm();
    if (!inBcbsLogin(comm, *login)) return;
    comm.Timeout(25000);
    std::string answer = comm.WaitFor({kAecnStart, "3004-610"});
    if (answer == "3004-610") {
        tell("The system is asking you to change your password.\n\nClick OK to enter your new password.\n\nBe sure to "
             "update Quorvia's 'Login Setup' before uploading or downloading reports again.");
        answer = comm.WaitFor({kAecnStart});
    }
    if (answer.empty()) {
        tell(kScriptError);
        return;
    }
    comm.Pause(2000);
    comm.Send(mode);
    comm.Protocol(qv::comm::ProtocolZmodem);
    comm.Timeout(30000);
    answer = comm.WaitFor({data, kActivityReport});
    comm.Timeout(5000);
    while (answer == data) {
        if (call.session().ReceiveFile() == qv::comm::TransferDone) comm.Send(ack);
        answer = comm.WaitFor({data, kActivityReport});
    }
    if (answer == kActivityReport) call.session().ReceiveFile();
    comm.HangUp();
    call.session().OfferAnalysis();
}

// FLBCBSCommand.txt holds the log-on line with the password: it lives in a folder of its own
// that only the user can enter, and goes with the call.
class CommandFile {
public:
    CommandFile() {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const fs::path base = runtime != nullptr && *runtime != '\0' ? fs::path(runtime) : fs::temp_directory_path();
        std::string pattern = (base / "qv-gateway-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    }
    ~CommandFile() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    // Writes the one command line (no line end); the path whether or not that worked.
    fs::path write(const std::string& command) {
        const fs::path path = folder_ / kFlCommandFileName;
        const int fd = folder_.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        bool written = fd >= 0 && ::write(fd, command.data(), command.size()) == static_cast<ssize_t>(command.size());
        if (fd >= 0 && ::close(fd) != 0) written = false;
        if (!written) tell("Could not open FLBCBSCommand.txt file for export");
        return path;
    }

private:
    fs::path folder_;
};

std::string fileHead(const std::string& path, bool& opened) {
    std::ifstream in(path, std::ios::binary);
    opened = static_cast<bool>(in);
    char head[5] = {};
    if (opened) in.read(head, 5);
    return std::string(head, static_cast<std::size_t>(opened ? in.gcount() : 0));
}

struct ReportLoopTexts {
    const char* command;
    const char* requesting;
    const char* downloading;
    const char* finished;
    const char* none;
};

void flReportLoop(Call& call, CommandFile& commands, const ReportLoopTexts& texts, bool dropMessages) {
    TerminalSession& session = call.session();
    Comm& comm = call.comm();
    for (int count = 0;;) {
        comm.Status(texts.requesting);
        session.collect = false;
        session.SendFile(commands.write(texts.command));
        comm.Status(texts.downloading);
        session.collect = true;
        session.ReceiveFile();
        bool opened = false;
        const std::string head = fileHead(session.GetLastReceivedFile(), opened);
        if (!opened) {
            tell("Could not open downloaded file for review.  Please try again.");
            return;
        }
        if (head.empty()) {
            tell("Error reading file.  Please try again.");
            return;
        }
        const bool ends = head == "$MSG$" || head == "$BCBS";
        if (ends) {
            comm.Status(count > 0 ? texts.finished : texts.none);
        } else {
            ++count;
        }
        if (head == "$MSG$" && dropMessages) {
            std::error_code ignored;
            fs::remove(session.GetLastReceivedFile(), ignored);
            session.DropLastReceivedFile();
        }
        if (ends) return;
    }
}

void flSession(const DialUpEnvironment& environment, const fs::path* claimFile) {
    const bool reports = claimFile == nullptr;
    const std::optional<BbsLogin> login = loginFor(environment, "FL Medicare 837");
    if (!login) return;
    Call call(environment);
    if (!call.open() || !dial(call, *login, kCouldNotDial)) return;
    Comm& comm = call.comm();
    TerminalSession& session = call.session();
    CommandFile commands;
    if (comm.WaitFor({"+++"}).empty()) {
        tell(kNoGateway);
        return;
    }
    comm.Protocol(qv::comm::ProtocolXmodem);
    session.collect = false;
    comm.Status("\t\t\t\t\tSending Login Information");
    session.SendFile(commands.write("$BCBSF$ LOGON " + login->loginId + " " + login->password + " $BCBSF$"));
    comm.Pause(reports ? 5000 : 2000);
    if (comm.ConnectionState() != "Connected") {
        tell(reports ? std::string(kNoGateway) + "\n\nMake sure your login and password is correct!" : kNoGateway);
        session.receivedFiles().clear();
        comm.HangUp();
        session.OfferAnalysis();
        return;
    }
    if (!reports) {
        comm.Status("\t\t\t\t\tSending EDI Submit Command");
        session.SendFile(commands.write("$BCBSF$ SUBMIT EDI $BCBSF$"));
        comm.Status("\t\t\t\t\tUploading Claim File");
        session.SendFile(*claimFile);
    }
    flReportLoop(call, commands,
                 {"$BCBSF$ OBTAIN EDI $BCBSF$", "\t\t\t\t\tRequesting EDI Reports", "\t\t\t\t\tDownloading EDI Reports",
                  "\t\t\t\t\tFinished Downloading EDI Reports", "\t\t\t\t\tNo EDI Reports to Download"},
                 true);
    flReportLoop(call, commands,
                 {"$BCBSF$ OBTAIN REJ $BCBSF$", "\t\t\t\t\tRequesting Rejection Reports",
                  "\t\t\t\t\tDownloading Rejection Reports", "\t\t\t\t\tFinished Downloading Rejection Reports",
                  "\t\t\t\t\tNo Rejection Reports to Download"},
                 !reports);
    comm.Status("\t\t\t\t\tLogging Off");
    session.collect = false;
    session.SendFile(commands.write("$BCBSF$ LOGOFF $BCBSF$"));
    comm.Status("\t\t\t\t\tDownloading Session Log");
    session.ReceiveFile();
    comm.HangUp();
    session.OfferAnalysis();
}

std::string proxyMedCodeMessage(int code, bool reports) {
    switch (code) {
    case 1: return reports ? "Could not connect.  Please try again later." : "Could not connect.";
    case 2: return reports ? "Error with MedAvant BBS.  Please try again later." : "Error with MedAvant BBS.";
    case 3: return "Could not log in.  Please check your client number and codes.";
    case 4:
        return reports ? "Could not prepare for files download.  Please try again later."
                       : "Could not prepare for file upload.  Please try again later.";
    case 5: return reports ? "No reports were available for download." : "";
    default: return "";
    }
}

std::string proxyMedGatewayOrSay() {
    const std::string number = ProxyMedGatewayNumber();
    if (number.empty()) {
        tell("The MedAvant gateway's telephone number is not set for this computer.  Nothing was transmitted.");
    }
    return number;
}

}  // namespace

BbsLogin ReadBbsLogin(const std::string& section) {
    BbsLogin login;
    login.phoneNumber = GetProfileString(section, "BBSPhoneNumber");
    login.loginId = GetProfileString(section, "LoginID");
    const std::string stored = GetProfileString(section, "Password");
    CEncryption cipher;
    login.password = qv::cp1252::toUtf8(cipher.EncryptStringAscii(stored));
    return login;
}

bool WriteBbsLogin(const std::string& section, const BbsLogin& login) {
    CEncryption cipher;
    const bool phone = WriteProfileString(section, "BBSPhoneNumber", login.phoneNumber);
    const bool id = WriteProfileString(section, "LoginID", login.loginId);
    const bool password =
        WriteProfileString(section, "Password", cipher.EncryptStringAscii(qv::cp1252::fromUtf8(login.password)));
    return phone && id && password;
}

SubmitterCodes ReadSubmitterCodes(qv::Database& db, long contractId) {
    SubmitterCodes codes;
    if (contractId < std::numeric_limits<std::int32_t>::min() || contractId > std::numeric_limits<std::int32_t>::max()) {
        return codes;
    }
    if (const auto values = ReadSubmitterValues(db, static_cast<std::int32_t>(contractId))) {
        codes.subId = values->subId;
        codes.senderId = values->senderId;
        codes.senderCode = values->senderCode;
    }
    return codes;
}

std::string GaReportLogon(const std::string& loginId, const std::string& password) {
    char record[128];
    std::snprintf(record, sizeof record, "/SLRON%12.12s%8.8s   %.8ld*              ZMDD BCS20\r", loginId.c_str(),
                  password.c_str(), 0L);
    return record;
}

std::string GaClaimLogon(const std::string& loginId, const std::string& password, long interchangeNumber) {
    char record[128];
    std::snprintf(record, sizeof record, "/SLRON%12.12s%8.8sNAT%.8ldANSI837P  1    ZANSIBCS00\r", loginId.c_str(),
                  password.c_str(), interchangeNumber);
    return record;
}

std::string GaLogoff(const std::string& loginId, long interchangeNumber) {
    char record[64];
    std::snprintf(record, sizeof record, "/SLROFF%12.12s%.8ld!\r", loginId.c_str(), interchangeNumber);
    return record;
}

std::string ProxyMedGatewayNumber() {
    return GetMachineProfileString("MedAvant", "GatewayPhoneNumber");
}

void SendInBcbsBatch(const DialUpEnvironment& environment, const fs::path& claimFile) {
    const std::optional<BbsLogin> login = loginFor(environment, "IN BCBS 837");
    if (!login) return;
    Call call(environment);
    if (!call.open() || !dial(call, *login, kCouldNotDial)) return;
    Comm& comm = call.comm();
    if (!inBcbsLogin(comm, *login)) return;
    comm.Timeout(30000);
    if (comm.WaitFor({kAecnStart}).empty()) {
        tell(kScriptError);
        return;
    }
    comm.Pause(2000);
    comm.Send("@sndzmode2\r");
    const std::string ready = comm.WaitFor({"rz ready", "Please try again in ten minutes"});
    if (ready != "rz ready") {
        tell(ready.empty() ? "Error with BBS.  The program did not receive the correct reponse to the upload command."
                           : "The system is busy with a previous file.  Please try again later.");
        return;
    }
    comm.Protocol(qv::comm::ProtocolZmodem);
    const int uploaded = call.session().SendFile(claimFile);
    const std::string received = comm.WaitFor({"RECEIVED CLAIMS"});
    call.session().receivedFiles().clear();
    comm.Send("MAILIT\r");
    comm.Timeout(30000);
    const char* mail = "AECN: SENDING REPORT/MAIL";
    std::string answer = comm.WaitFor({mail, kActivityReport});
    comm.Timeout(5000);
    while (answer == mail) {
        if (call.session().ReceiveFile() == qv::comm::TransferDone) comm.Send("GOTREPORT\r");
        answer = comm.WaitFor({mail, kActivityReport});
    }
    if (answer == kActivityReport) call.session().ReceiveFile();
    comm.HangUp();
    // Success is claimed only for an upload that ended well and that the board confirmed.
    tell(uploaded == qv::comm::TransferDone && !received.empty() ? claimFile.string() + "\n\nSent successfully!"
                                                                  : kUploadError);
    call.session().OfferAnalysis();
}

void GetInBcbsReports(const DialUpEnvironment& environment) {
    inBcbsReports(environment, "@rcvzmode2\r", "AECN: SENDING REPORT/MAIL", "GOTREPORT\r");
}

void GetInBcbsPayments(const DialUpEnvironment& environment) {
    inBcbsReports(environment, "@payzmode2\r", "AECN: SENDING PAYMENT DATA", "GOTPAYMENT\r");
}

void SendFlMedicareBatch(const DialUpEnvironment& environment, const fs::path& claimFile) {
    flSession(environment, &claimFile);
}

void GetFlMedicareReports(const DialUpEnvironment& environment) {
    flSession(environment, nullptr);
}

void SendGaBcbsBatch(const DialUpEnvironment& environment, const fs::path& claimFile, long interchangeNumber) {
    const std::optional<BbsLogin> login = loginFor(environment, "GA BCBS 837");
    if (!login) return;
    Call call(environment);
    if (!call.open() || !dial(call, *login, kCouldNotDial)) return;
    Comm& comm = call.comm();
    comm.Pause(3000);
    comm.Status("\t\t\t\t\tSending Login Information");
    comm.Send(GaClaimLogon(login->loginId, login->password, interchangeNumber));
    comm.Timeout(10000);
    const std::string answer = comm.WaitFor({"Y", "N"});
    if (answer.empty()) {
        tell(kGaNoGateway);
        return;
    }
    if (answer == "N") {
        // A refused log-on sends no claims.
        comm.Status("\t\t\t\t\tLogin Error");
        tell(kGaNoGateway);
        comm.HangUp();
        return;
    }
    comm.Status("\t\t\t\t\tLogin Successful");
    comm.Pause(1000);
    comm.Protocol(qv::comm::ProtocolZmodem);
    call.session().collect = false;
    if (comm.ConnectionState() != "Connected") {
        tell(kNoGateway);
        call.session().receivedFiles().clear();
        comm.HangUp();
        return;
    }
    comm.Status("\t\t\t\t\tUploading Claim File");
    call.session().SendFile(claimFile);
    comm.Pause(1000);
    comm.Status("\t\t\t\t\tSending Logoff Information");
    comm.Send(GaLogoff(login->loginId, interchangeNumber));
    comm.HangUp();
}

void GetGaBcbsReports(const DialUpEnvironment& environment) {
    const std::optional<BbsLogin> login = loginFor(environment, "GA BCBS 837");
    if (!login) return;
    Call call(environment);
    if (!call.open()) return;
    Comm& comm = call.comm();
    TerminalSession& session = call.session();
    comm.Status("\t\t\t\t\t Dialing " + login->phoneNumber);
    // "Report retrieval complete" only after a call that connected.
    if (!dial(call, *login, kCouldNotDial)) return;
    comm.Status("\t\t\t\t\t Connected");
    comm.Status("\t\t\t\t\t Pausing 3 Seconds");
    comm.Pause(3000);
    bool got = false;
    for (bool again = true; again;) {
        again = false;
        comm.Status("\t\t\t\t\t Sending Login Information");
        comm.Send(GaReportLogon(login->loginId, login->password));
        comm.Status("\t\t\t\t\t Waiting for Login Approval");
        comm.Timeout(10000);
        const std::string answer = comm.WaitFor({"Y", "N", "Z"});
        bool download = false;
        if (answer == "Y") {
            comm.Status("\t\t\t\t\t Login Successful");
            comm.Status("\t\t\t\t\t Retrieving Reports");
            got = true;
            download = true;
        } else if (answer == "Z") {
            comm.Status("\t\t\t\t\t Login Successful");
            comm.Status(got ? "\t\t\t\t\t No More Reports are Available" : "\t\t\t\t\t No Reports are Available");
            got = false;
        } else {
            if (answer == "N") {
                comm.Pause(2000);
                comm.Status("\t\t\t\t\t Login Error");
            } else {
                tell(kGaNoGateway);
            }
            download = got;
        }
        if (download && comm.ConnectionState() == "Connected") {
            session.collect = true;
            comm.Status("\t\t\t\t\t Downloading EDI Report");
            session.ReceiveFile();
            comm.Status("\t\t\t\t\t Download Complete");
            comm.Status("\t\t\t\t\t Checking for additional reports");
            again = got && comm.ConnectionState() == "Connected";
        }
    }
    comm.Status("\t\t\t\t\t Disconnecting");
    comm.HangUp();
    if (got) {
        comm.Status("\t\t\t\t\t Analyzing Reports");
        session.OfferAnalysis();
    }
    tell("Report retrieval complete");
}

bool SendProxyMedBatch(const DialUpEnvironment& environment, const fs::path& claimFile, const fs::path& archivePath,
                       bool zipFile, long claimsWritten, const SubmitterCodes& codes) {
    fs::path file = claimFile;
    std::string name = "ims.clm";
    if (zipFile) {
        const ZipClaimResult zipped = ZipClaimFile(claimFile, archivePath);
        if (zipped.ok) {
            file = archivePath;
            name = "ims.zip";
        } else {
            qv::messages().inform(zipped.message, "", qv::MessageIcon::Error);
        }
    }
    const std::string number = proxyMedGatewayOrSay();
    if (number.empty()) return false;
    Call call(environment);
    if (!call.open()) return false;
    const int code = call.session().RunScript("ProxyMed", {number, codes.subId, codes.senderId, codes.senderCode, name});
    if (code == 0) {
        const int status = call.session().SendFile(file);
        if (status == qv::comm::TransferDone) {
            char text[96];
            std::snprintf(text, sizeof text, "%ld Claims exported and sent.", claimsWritten);
            tell(claimsWritten == 1 ? std::string("1 Claim exported and sent.") : std::string(text));
            return true;
        }
        tell(status == qv::comm::TransferCancelled ? kCanceled : kUploadError);
        return false;
    }
    if (code == -1) {
        tell("Could not find the scripts.txt file.  Please make sure it is located in the " +
             environment.databasePath.parent_path().string() + " directory.");
    } else if (const std::string message = proxyMedCodeMessage(code, false); !message.empty()) {
        tell(message);
    }
    return false;
}

bool GetProxyMedReports(const DialUpEnvironment& environment, const SubmitterCodes& codes) {
    const std::string number = proxyMedGatewayOrSay();
    if (number.empty()) return false;
    Call call(environment);
    if (!call.open()) return false;
    call.session().reportMode = true;
    const int code = call.session().RunScript("ProxyMedGetReports", {number, codes.subId, codes.senderId, codes.senderCode});
    if (code != 0) {
        if (const std::string message = proxyMedCodeMessage(code, true); !message.empty()) tell(message);
        return false;
    }
    const int status = call.session().ReceiveFile();
    if (status == qv::comm::TransferDone) {
        tell("The report files have been downloaded and opened.  Please print and review the reports.");
        return true;
    }
    tell(status == qv::comm::TransferCancelled ? kCanceled : "Error during report download.  Please try again later.");
    return false;
}
