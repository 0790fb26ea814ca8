// The five exchanges with the clearinghouse: upload claims, download reports, list the claim
// files on the server, test the connection and change the password. Each runs the transfer
// tool once or twice and judges the outcome by the texts the tool prints.
#pragma once

#include "portava/core/ProgramOptions.h"
#include "portava/core/TransferToolRunner.h"
#include "portava/core/TransferWindow.h"

#include <string>
#include <vector>

class TransferCommands {
public:
    TransferCommands(CProgramOptions& options, TransferWindow& window, TransferToolRunner& runner);

    void UploadClaims();
    void DownloadReports();
    void ListClaimFiles();
    void TestConnection();
    void ChangePassword();

    // The new-password rule over Windows-1252 codes: 4 unique letters and 4 unique digits, then
    // 8 to 15 characters. Empty when it passes, else the message to show.
    static std::string PasswordRuleMessage(const std::string& password);

private:
    // The six tokens every command starts with, then the command's own.
    std::vector<std::string> Arguments(const std::string& command, const std::vector<std::string>& more) const;
    // Runs the tool with the log shown and the stored password hidden in it.
    void Run(const std::vector<std::string>& arguments, const std::vector<std::string>& alsoMasked = {});
    // Whether the last run's whole log held the text (the box shows only its beginning).
    bool LogHas(const char* text) const;
    // The server demands a new password: say so, then change it.
    void PasswordExpired();

    CProgramOptions& m_options;
    TransferWindow& m_window;
    TransferToolRunner& m_runner;
};
