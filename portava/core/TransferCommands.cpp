// The five exchanges with the clearinghouse, each a run or two of its transfer tool judged by what the
// tool prints.
#include "portava/core/TransferCommands.h"

#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "portava/core/Utilities.h"

namespace {

// These three texts are both the runner's watch list and the keys LogHas asks for. The match is by
// exact bytes, so a changed letter here turns that outcome into the error branch.
constexpr const char* PasswordChangeDemand = "Account Requires Password Change";
constexpr const char* CommandSucceeded = "Command Succeeded";
constexpr const char* NoFiles = "No Files Available for Download";
constexpr const char* ProgramTitle = "Portava";

void plain(const std::string& text) { qv::messages().inform(text, ProgramTitle, qv::MessageIcon::None); }

}  // namespace

std::vector<std::string> TransferCommands::Arguments(const std::string& command,
                                                     const std::vector<std::string>& more) const {
    // The tool gets these by position, so the order matters. "queryshares" adds nothing and sends
    // six tokens; "sendfiles" adds four and sends ten.
    std::vector<std::string> arguments{"-jar",          m_options.TransferJarPath(), command,
                                       m_options.SFTServer(), m_options.UserID(),        m_options.Password()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The runner's result is dropped on purpose of the flow: a run that could not start or was stopped
// leaves no found texts, so each LogHas call after it is false and the caller takes its failure
// path.
void TransferCommands::Run(const std::vector<std::string>& arguments, const std::vector<std::string>& alsoMasked) {
    std::vector<std::string> masked{m_options.Password()};
    masked.insert(masked.end(), alsoMasked.begin(), alsoMasked.end());
    m_runner.RunJavaCommand(arguments, TransferToolRunner::Capture::Output, true, masked);
}

TransferCommands::TransferCommands(CProgramOptions& options, TransferWindow& window, TransferToolRunner& runner)
    : m_options(options), m_window(window), m_runner(runner) {
    // The runner searches a log only for texts registered beforehand, so this must come before the
    // first run. WatchFor replaces the whole list: another call on the same runner would blind
    // LogHas.
    m_runner.WatchFor({PasswordChangeDemand, CommandSucceeded, NoFiles});
}

bool TransferCommands::LogHas(const char* text) const { return m_runner.LastLogHad(text); }

void TransferCommands::PasswordExpired() {
    // Upload and download title this warning as the connection test does.
    qv::messages().inform("Your password has expired.  Click 'OK' to change your password.", "Test Connection",
                          qv::MessageIcon::Warning);
    ChangePassword();
}

void TransferCommands::UploadClaims() {
    // The window handles events while the tool runs, so a second command can arrive here mid-run.
    // Without this test the runner would refuse it and the refusal would be reported as an upload
    // error.
    if (m_runner.Running()) return;
    m_window.EnableButton("cmdUploadClaims", false);
    if (m_window.ClaimCount() == 0) {
        qv::messages().inform("There are no claims to upload.  Please export claims to the following directory for "
                              "uploading.\n\n" + m_options.ClaimsPath(),
                              "Upload Claims", qv::MessageIcon::Information);
        return;
    }
    Run(Arguments("sendfiles", {"claims", m_options.ClaimsPath(), "*.txt", "true"}));
    m_window.RefreshFileLists();
    // Tested before success, so a log holding both texts leads to the password change. The upload
    // is not repeated afterwards; the user starts it again.
    if (LogHas(PasswordChangeDemand)) {
        PasswordExpired();
    } else if (LogHas(CommandSucceeded)) {
        plain("Claim files uploaded successfully!");
    } else {
        plain("Claim file upload error.  Please refer to FTP Activity Log for more information.");
    }
    m_window.EnableButton("cmdUploadClaims", true);
}

// Makes up to two runs, "reports" and then "era", both into the reports folder, and gives one
// message at the end. The second run takes place only when the first ended with success or with no
// files.
void TransferCommands::DownloadReports() {
    if (m_runner.Running()) return;
    m_window.EnableButton("cmdDownloadReports", false);
    bool reportsNew = false;
    bool noFiles = false;
    bool error = false;
    std::string kept;

    Run(Arguments("retrievefiles", {"reports", m_options.ReportsPath(), "*", "true"}));
    m_window.RefreshFileLists();
    if (LogHas(PasswordChangeDemand)) {
        PasswordExpired();
        m_window.EnableButton("cmdDownloadReports", true);
        return;
    }
    if (LogHas(CommandSucceeded)) {
        reportsNew = true;
        // The next run empties the activity box as it starts, so the first log has to be saved now
        // to be shown again later.
        kept = m_window.ActivityLog();
    } else if (LogHas(NoFiles)) {
        noFiles = true;
    } else {
        error = true;
    }

    if (reportsNew || noFiles) {
        Run(Arguments("retrievefiles", {"era", m_options.ReportsPath(), "*", "true"}));
        if (LogHas(CommandSucceeded)) {
            m_window.RefreshFileLists();
            // The second run's log goes on top and the saved first log below it.
            m_window.SetActivityLog(m_window.ActivityLog() + "\n" + kept);
            reportsNew = true;
        } else if (LogHas(NoFiles)) {
            // A second run without files has nothing to show, so its log gives way to the first
            // one.
            m_window.SetActivityLog(kept);
            noFiles = true;
        } else {
            error = true;
        }
    }

    // New files from either run win: success for "reports" and no files for "era" sets both flags
    // and still announces new reports.
    if (reportsNew) {
        plain("Report download complete.\n\nNew reports available!");
    } else if (noFiles) {
        plain("Report download complete.\n\nNo new reports.");
    } else if (error) {
        plain("Report download error.  Please refer to FTP Activity Log for more information.");
    }
    m_window.EnableButton("cmdDownloadReports", true);
}

void TransferCommands::ListClaimFiles() {
    if (m_runner.Running()) return;
    // Nothing is judged here; the log the runner puts in the activity box is the answer.
    Run(Arguments("queryfiles", {"claims", "*"}));
}

void TransferCommands::TestConnection() {
    if (m_runner.Running()) return;
    Run(Arguments("queryshares", {}));
    if (LogHas(PasswordChangeDemand)) {
        qv::messages().inform("The test connection was successful but you must change your password.  Click 'OK' "
                              "to change your password.",
                              "Test Connection", qv::MessageIcon::Warning);
        ChangePassword();
    } else if (LogHas(CommandSucceeded)) {
        qv::messages().inform("Test connection successful!", "Test Connection", qv::MessageIcon::Information);
    } else {
        qv::messages().inform("Test connection failed!  Please check the FTP Activity Log for more information.",
                              "Test Connection", qv::MessageIcon::Error);
    }
}

std::string TransferCommands::PasswordRuleMessage(const std::string& password) {
    // One character becomes one byte, so the loop and the length test count characters: "é" is two
    // bytes in UTF-8 but one here.
    const std::string codes = qv::cp1252::fromUtf8(password);
    int digits = 0;
    int letters = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string_view one(codes.data() + i, 1);
        // Unique means occurring exactly once, not counted once: in "aabc1234" both a's drop out,
        // leaving two letters, and the password fails. Case matters, so "A" and "a" are two
        // different letters.
        if (Utilities::CountOccurrences(codes, one) != 1) continue;
        if (Utilities::IsCharNumeric(one)) {
            ++digits;
        } else if (Utilities::IsCharLetter(one)) {
            ++letters;
        }
    }
    if (digits < 4 || letters < 4) {
        return "The password does not satisfy the requirements.  Make sure it has at least 4 unique letters and 4 "
               "unique numbers.  The password has not been changed.";
    }
    // Four letters and four digits already make 8 characters, so a password that gets this far can
    // only fail by being longer than 15.
    if (codes.size() < 8 || codes.size() > 15) {
        return "The password does not satisfy the requirements.  Make sure it is between 8 and 15 characters.  The "
               "password has not been changed.";
    }
    return {};
}

void TransferCommands::ChangePassword() {
    // Also reached from inside upload, download and test, after their own run has ended.
    if (m_runner.Running()) return;
    const std::optional<std::string> answer = m_window.AskNewPassword(
        "Enter new password.\n\nThe password must be between 8 and 15 characters and contain at least 4 unique "
        "letters and 4 unique numbers.");
    // Cancelling and leaving the field empty end the same way.
    if (!answer || answer->empty()) {
        plain("The password has not been changed.");
        return;
    }
    // Checked before the server hears of it: a new password the store cannot keep would be lost.
    if (const auto problem = CProgramOptions::PasswordProblem(*answer)) {
        plain(*problem + "  The password has not been changed.");
        return;
    }
    if (const std::string rule = PasswordRuleMessage(*answer); !rule.empty()) {
        plain(rule);
        return;
    }
    // Arguments still sends the stored password, which must stay the old one until the server has
    // accepted the change. The new one is masked as well, since Run by itself hides only the
    // stored one.
    Run(Arguments("changepassword", {*answer}), {*answer});
    if (!LogHas(CommandSucceeded)) return;
    // Stored only after the server's success text, so a refused change leaves the settings with
    // the password that still works.
    if (m_options.Password(*answer)) {
        plain("Password changed successfully!");
    } else {
        qv::messages().inform("The password was changed on the server, but it could not be stored in the settings.  "
                              "Enter it in 'Program Options' before the next transfer.",
                              ProgramTitle, qv::MessageIcon::Error);
    }
}
