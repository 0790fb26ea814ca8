// The line as the dial-up calls and login scripts drive it: dial and hang up through a Hayes
// modem's AT commands, wait for texts, send, pause, a status text, the connection state, and
// file transfers by X-modem (protocol 0) and Z-modem (protocol 5) through lrzsz.
// Waits and pauses keep calling keepAlive, so a window stays responsive while a call blocks.
#pragma once

#include "platform/comm/CommClock.h"
#include "platform/comm/LineSettings.h"
#include "platform/comm/SerialPort.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::comm {

inline constexpr int ProtocolXmodem = 0;
inline constexpr int ProtocolZmodem = 5;
// The final status of a transfer: 0 it ended well, -1 it was cancelled, anything else a failure.
inline constexpr int TransferDone = 0;
inline constexpr int TransferCancelled = -1;
inline constexpr int TransferFailed = 1;

struct ReceiveOutcome {
    int status = TransferFailed;
    // The files the far end sent, in the folder the receive was given, in the order they came.
    std::vector<std::filesystem::path> files;
};

class Comm {
public:
    explicit Comm(CommClock& clock);
    Comm(const Comm&) = delete;
    Comm& operator=(const Comm&) = delete;

    // "" when the port is open, else why not.
    std::string Open(const std::filesystem::path& port, const LineSettings& settings);
    void Close();
    bool isOpen() const { return port_.isOpen(); }

    // Dials with ATDT; true once the modem reports CONNECT within the dial time-out. A number
    // holding anything but dial characters is refused (it could carry other AT commands).
    bool Dial(const std::string& number);
    // Drops DTR where the port has it, else the escape sequence and ATH0.
    bool HangUp();
    // Waits until one of the texts (the first ten given) arrives; returns that text, or an
    // empty text when the time-out passed, the line dropped or the call was cancelled.
    // Text that came after the last send and before the wait counts.
    std::string WaitFor(const std::vector<std::string>& texts);
    void Timeout(int milliseconds) { timeout_ = milliseconds < 0 ? 0 : milliseconds; }
    int Timeout() const { return timeout_; }
    void Send(std::string_view text);

    // Keeps reading the line (and the window alive) for this long.
    void Pause(int milliseconds);
    void Status(const std::string& text);
    const std::string& status() const { return status_; }
    // "Connected" while the line is up, else "Disconnected". A pseudo-terminal has no carrier
    // line: the modem's result codes and a hung-up line decide.
    std::string ConnectionState();

    void Protocol(int protocol) { protocol_ = protocol; }
    int Protocol() const { return protocol_; }
    // Sends the file by the protocol; the final transfer status.
    int SendFile(const std::filesystem::path& file);
    // Receives by the protocol into `folder`, which should be empty and private. X-modem
    // carries no file name: its file arrives as "UNTITLED".
    ReceiveOutcome ReceiveFile(const std::filesystem::path& folder);

    // Ends the wait, pause or transfer under way and every later one (the window is closing).
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // What arrives from the line, for the terminal screen.
    std::function<void(std::string_view)> onReceived;
    std::function<void(const std::string&)> onStatus;
    std::function<void()> keepAlive;

    static constexpr int DialTimeout = 60000;
    static constexpr int MaxWaitTexts = 10;

private:
    void pump();
    void idle(std::chrono::milliseconds remaining);
    int runTransfer(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

    CommClock& clock_;
    SerialPort port_;
    std::string pending_;
    std::string carrierTail_;
    std::string status_;
    int timeout_ = 10000;
    int protocol_ = ProtocolZmodem;
    bool connected_ = false;
    bool cancelled_ = false;
};

}  // namespace qv::comm
