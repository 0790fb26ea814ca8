// What the transfer commands need of Portava's main window, so that they run the same behind
// the real window and behind a test's stand-in.
#pragma once

#include <optional>
#include <string>

class TransferWindow {
public:
    virtual ~TransferWindow() = default;

    // The activity box ("FTP Activity Log").
    virtual std::string ActivityLog() const = 0;
    virtual void SetActivityLog(const std::string& text) = 0;
    // Lets the window handle its pending events while the tool runs.
    virtual void Idle() = 0;
    // True once the user asked to stop a running tool (to close the program).
    virtual bool StopRequested() const { return false; }
    // True while a tool runs: the hourglass shows and no other transfer command starts.
    virtual void SetToolRunning(bool running) = 0;
    virtual void RefreshFileLists() = 0;
    // Rows of the claim list.
    virtual int ClaimCount() const = 0;
    // Enables one of the transfer buttons by its control name ("cmdUploadClaims").
    virtual void EnableButton(const std::string& control, bool enabled) = 0;
    // The new password typed twice in masked fields; nullopt when the user cancels. The
    // prompt is the one the user reads above the fields.
    virtual std::optional<std::string> AskNewPassword(const std::string& prompt) = 0;
};
