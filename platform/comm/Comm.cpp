// The line the dial-up calls and login scripts drive: a Hayes modem's dial and hang-up, waits, sends,
// status.
#include "platform/comm/Comm.h"

#include "platform/shell/ChildProcess.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <system_error>

namespace qv::comm {

namespace {

using std::chrono::milliseconds;

// Unread line text kept for the next wait; older text is dropped beyond this.
constexpr std::size_t PendingLimit = 64 * 1024;
// Everything the line says passes through pump, which hands it to onReceived, adds it to pending_
// and takes connected_ down when the carrier is lost. WaitFor searches pending_ and consumes what
// it matched; Dial and HangUp are built on it, and sending clears the buffer so that only later
// answers count. Blocking loops wait in slices of at most this length, calling keepAlive and
// looking at cancelled_ between them. During a transfer the line belongs to a child program and
// pump stays idle.
constexpr milliseconds Slice(50);
constexpr const char* NoCarrier = "NO CARRIER";

// Refusing the carriage return matters most, since it would end the dial command and let the rest
// run as another one. An empty number is refused as well.
bool isDialText(const std::string& number) {
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
        return (c >= '0' && c <= '9') || std::string_view(" ,-()*#+TPWtpw!@").find(c) != std::string_view::npos;
    });
}

}  // namespace

Comm::Comm(CommClock& clock) : clock_(clock) {}

// What an earlier connection left behind is dropped, but cancelled_ is kept: a cancelled Comm
// stays cancelled even when opened again.
std::string Comm::Open(const std::filesystem::path& port, const LineSettings& settings) {
    connected_ = false;
    pending_.clear();
    carrierTail_.clear();
    return port_.open(port, settings);
}

void Comm::Close() {
    port_.close();
    connected_ = false;
}

void Comm::pump() {
    const std::string arrived = port_.read();
    if (!arrived.empty()) {
        if (onReceived) onReceived(arrived);
        pending_ += arrived;
        // The oldest bytes go first: with 100 bytes too many, the first 100 are erased.
        if (pending_.size() > PendingLimit) pending_.erase(0, pending_.size() - PendingLimit);
        // The message may be split between two reads, such as "NO CAR" and "RIER", so the end of
        // the earlier text is put in front.
        const std::string scanned = carrierTail_ + arrived;
        if (connected_ && scanned.find(NoCarrier) != std::string::npos) connected_ = false;
        // One less than the message's length, 9 characters: enough to complete a split message,
        // too few to find a whole one twice.
        const std::size_t keep = std::string_view(NoCarrier).size() - 1;
        carrierTail_ = scanned.size() > keep ? scanned.substr(scanned.size() - keep) : scanned;
    }
    if (port_.hungUp()) connected_ = false;
    // pump only ever clears connected_; Dial alone sets it.
    if (connected_ && port_.carrierDetect() == false) connected_ = false;
}

void Comm::idle(milliseconds remaining) {
    // A hung-up line always polls as ready: then there is only time to wait for.
    clock_.wait(port_.hungUp() ? -1 : port_.descriptor(), std::min(remaining, Slice));
    if (keepAlive) keepAlive();
}

bool Comm::Dial(const std::string& number) {
    if (!port_.isOpen() || cancelled_ || !isDialText(number)) return false;
    // Old bytes still reach the screen, then leave the buffer, so a stale "CONNECT" or "BUSY" is
    // not taken for this call's result.
    pump();
    pending_.clear();
    if (!port_.write("ATDT" + number + "\r")) return false;
    const int saved = timeout_;
    // WaitFor reads its limit from timeout_, so the script's own value is put aside and restored
    // after the call.
    timeout_ = DialTimeout;
    const std::string result = WaitFor({"CONNECT", NoCarrier, "BUSY", "NO DIALTONE", "NO ANSWER", "ERROR"});
    timeout_ = saved;
    // What came after CONNECT is the line's: a carrier lost there counts.
    connected_ = result == "CONNECT" && pending_.find(NoCarrier) == std::string::npos;
    // The tail is rebuilt from the text after the result, so a "NO CARRIER" seen before it cannot
    // end the new connection, while a half-arrived one can still be completed.
    const std::size_t keep = std::string_view(NoCarrier).size() - 1;
    carrierTail_ = pending_.size() > keep ? pending_.substr(pending_.size() - keep) : pending_;
    return connected_;
}

bool Comm::HangUp() {
    if (!port_.isOpen()) return false;
    if (port_.setDtr(false)) {
        Pause(1000);
        port_.setDtr(true);
    } else if (!port_.hungUp()) {
        // No DTR to drop: the modem's escape, with its guard times, then the hang-up command.
        const int saved = timeout_;
        timeout_ = 2000;
        Pause(1000);
        // Pause keeps what it reads, so an old "OK" must go before the answer to the escape is
        // awaited.
        pending_.clear();
        port_.write("+++");
        WaitFor({"OK"});
        // Send clears the buffer again, so the next "OK" belongs to this command.
        Send("ATH0\r");
        WaitFor({"OK"});
        timeout_ = saved;
    }
    connected_ = false;
    return true;
}

std::string Comm::WaitFor(const std::vector<std::string>& texts) {
    const std::size_t count = std::min<std::size_t>(texts.size(), MaxWaitTexts);
    const milliseconds deadline = clock_.now() + milliseconds(timeout_);
    for (;;) {
        pump();
        std::size_t bestStart = std::string::npos;
        std::size_t best = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (texts[i].empty()) continue;
            const std::size_t at = pending_.find(texts[i]);
            // A text not found gives npos, which is never smaller. The earliest match wins
            // whatever the list order: in "OK NO CARRIER", "OK" at 0 beats "NO CARRIER" at 3. On a
            // tie the text listed first wins.
            if (at < bestStart) {
                bestStart = at;
                best = i;
            }
        }
        if (best < count) {
            // Everything up to the end of the match goes and the rest stays for the next wait:
            // "CONNECT 9600" leaves " 9600".
            pending_.erase(0, bestStart + texts[best].size());
            return texts[best];
        }
        const milliseconds now = clock_.now();
        // Checked after the search, so text that has already arrived is found even with a time-out
        // of 0.
        if (cancelled_ || !port_.isOpen() || port_.hungUp() || now >= deadline) return {};
        idle(deadline - now);
    }
}

void Comm::Send(std::string_view text) {
    // Reading first passes earlier bytes to onReceived before they are dropped from the buffer.
    pump();
    pending_.clear();
    port_.write(text);
}

void Comm::Pause(int milliseconds) {
    // The parameter hides the type of the same name, hence the full qualification.
    const auto deadline = clock_.now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        pump();
        const auto now = clock_.now();
        if (cancelled_ || now >= deadline) return;
        idle(deadline - now);
    }
}

void Comm::Status(const std::string& text) {
    status_ = text;
    if (onStatus) onStatus(text);
}

// Reads the line first, so a carrier loss that has arrived but was not yet read counts.
std::string Comm::ConnectionState() {
    pump();
    return connected_ ? "Connected" : "Disconnected";
}

int Comm::runTransfer(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    if (!port_.isOpen() || cancelled_) return cancelled_ ? TransferCancelled : TransferFailed;
    // The transfer program owns the line until it ends. Unread bytes from before it (a last
    // acknowledgement of an earlier transfer) would be taken for the new transfer's start.
    pump();
    pending_.clear();
    ::tcflush(port_.descriptor(), TCIFLUSH);
    StandardStreams streams;
    streams.line = port_.descriptor();
    streams.error = "/dev/null";
    // The line is shared with the program, which expects blocking reads.
    const int flags = ::fcntl(port_.descriptor(), F_GETFL);
    ::fcntl(port_.descriptor(), F_SETFL, flags & ~O_NONBLOCK);
    StartResult started = startProcess(arguments, folder, streams);
    if (!started.started()) {
        ::fcntl(port_.descriptor(), F_SETFL, flags);
        return TransferFailed;
    }
    ChildProcess& child = started.process;
    bool stopped = false;
    while (child.isRunning()) {
        // The line is not watched, because its input belongs to the child program.
        clock_.wait(-1, Slice);
        if (keepAlive) keepAlive();
        if (cancelled_ && !stopped) {
            ::kill(child.pid(), SIGTERM);
            // The signal is sent once, and the loop still runs until the child has ended, so the
            // line is not taken back while it is in use.
            stopped = true;
        }
    }
    ::fcntl(port_.descriptor(), F_SETFL, flags);
    clock_.transferEnded();
    // A cancelled transfer is reported as such even if the program ended with 0.
    if (stopped) return TransferCancelled;
    const std::optional<int> code = child.exitCode();
    if (code == 0) return TransferDone;
    // A positive exit code is passed on as it is; anything else becomes TransferFailed, so it
    // cannot be mistaken for the -1 of a cancelled transfer.
    return code && *code > 0 ? *code : TransferFailed;
}

int Comm::SendFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return TransferFailed;
    const char* program = protocol_ == ProtocolXmodem ? "sx" : "sz";
    // The absolute path begins with a slash, so a file name starting with "-" is not read as an
    // option.
    return runTransfer({program, "-q", std::filesystem::absolute(file, error).string()}, {});
}

ReceiveOutcome Comm::ReceiveFile(const std::filesystem::path& folder) {
    ReceiveOutcome outcome;
    std::vector<std::string> arguments;
    if (protocol_ == ProtocolXmodem) {
        arguments = {"rx", "-q", "UNTITLED"};
    } else {
        // Restricted: the sender's names may not climb out of the folder or name absolute paths.
        arguments = {"rz", "-q", "-R"};
    }
    outcome.status = runTransfer(arguments, folder);
    std::error_code error;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    // The whole folder is listed, whatever the status, so files already there would count as
    // received and a failed transfer can still return some.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && !entry.is_symlink(error)) {
            found.emplace_back(entry.last_write_time(error), entry.path());
        }
    }
    // Orders by last write time, then by path where the times are equal.
    std::stable_sort(found.begin(), found.end());
    for (auto& [time, path] : found) outcome.files.push_back(path);
    // A program that ended well but left no file counts as a failure.
    if (outcome.status == TransferDone && outcome.files.empty()) outcome.status = TransferFailed;
    return outcome;
}

}  // namespace qv::comm
