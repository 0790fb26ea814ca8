// The fake modem's AT command answers, its scripted bulletin-board dialogue and its lrzsz transfers.
#include "platform/comm/testing/FakeModem.h"

#include "platform/shell/ChildProcess.h"
#include "platform/testing/FileBytes.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/socket.h>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace qv::comm::test {

namespace {

// A transfer between two lrzsz programs on one machine ends in well under a second; this
// bound only keeps a broken test from hanging.
constexpr std::chrono::seconds TransferPatience(60);
// Real time given to bytes already written to reach the other end of the pseudo-terminal; they
// always arrive, so this bound is only reached on a broken line.
constexpr int DeliveryPatienceMs = 2000;
// Real time given to the near end's words after the line was busy (a reply usually follows), and
// in every quiet slice, before fake time moves on.
constexpr int ReplyPatienceMs = 200;
constexpr int QuietPatienceMs = 1;
// A Z-modem receiver's end-of-session header (ZFIN, hex form with its CRC).
constexpr char ZmodemFinish[] = "**\x18" "B0800000000022d\r\n";

bool readableWithin(int descriptor, int milliseconds) {
    if (descriptor < 0) return false;
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, milliseconds) > 0;
}

// Writes every byte to a descriptor that may be non-blocking. The far end's program may already
// have gone: a socket is written without SIGPIPE, which would end the whole test program.
void writeAll(int descriptor, const char* bytes, std::size_t size) {
    if (descriptor < 0) return;
    while (size > 0) {
        ssize_t n = ::send(descriptor, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) n = ::write(descriptor, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd watched{descriptor, POLLOUT, 0};
            ::poll(&watched, 1, 50);
        } else {
            return;
        }
    }
}

}  // namespace

void FakeClock::wait(int descriptor, std::chrono::milliseconds slice) {
    if (onIdle) onIdle(descriptor >= 0);
    if (farEnd_ != nullptr && farEnd_->settle(descriptor)) return;
    if (readableWithin(descriptor, 0)) return;
    now_ += slice;
}

void FakeClock::transferEnded() {
    if (farEnd_ != nullptr) farEnd_->nearTransferEnded();
}

FakeModem::FakeModem(std::vector<BoardStep> board, std::string dialResult)
    : board_(std::move(board)), dialResult_(std::move(dialResult)) {
    char name[256];
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    port_ = name;
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-fake-modem-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the fake modem's folder");
    work_ = pattern;
}

FakeModem::~FakeModem() {
    if (socket_ >= 0) {
        ::close(socket_);
        ::kill(child_.pid(), SIGKILL);
        child_.waitForExit(TransferPatience);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    std::error_code ignored;
    std::filesystem::remove_all(work_, ignored);
}

void FakeModem::attach(FakeClock& clock) {
    clock.onIdle = [this](bool nearEndWaitsOnLine) { step(nearEndWaitsOnLine); };
    clock.farEnd_ = this;
}

bool FakeModem::settle(int nearEnd) {
    if (nearEnd < 0) {
        // The near end waits for its transfer program: a running far program was just joined to
        // the line for a real moment; else the near end's program gets one before the next look.
        if (socket_ < 0) readableWithin(master_, 5);
        return false;
    }
    if (wrote_) return readableWithin(nearEnd, DeliveryPatienceMs);
    if (socket_ >= 0) return false;
    return readableWithin(master_, active_ ? ReplyPatienceMs : QuietPatienceMs);
}

void FakeModem::say(const std::string& text) {
    if (master_ < 0 || text.empty()) return;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(master_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            wrote_ = true;
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}

void FakeModem::drop() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    connected_ = false;
}

void FakeModem::step(bool nearEndWaitsOnLine) {
    wrote_ = false;
    const std::size_t heardBefore = heard_.size();
    const std::size_t transfersBefore = transferResults_.size();
    stepOnce(nearEndWaitsOnLine);
    active_ = wrote_ || heard_.size() != heardBefore || transferResults_.size() != transfersBefore;
}

void FakeModem::stepOnce(bool nearEndWaitsOnLine) {
    if (socket_ >= 0) {
        if (!nearEndWaitsOnLine) {
            if (!shuttle(50)) finishTransfer();
            return;
        }
        // The near end waits on its line again: its program has gone.
        finishAfterNearProgram();
    }
    if (master_ < 0) return;
    // After a transfer the board goes on once the near end's own transfer program has ended too:
    // it said so, or it waits on the line again. A transfer the board then starts silently runs
    // with the near end's next program, which shows itself by the near end waiting for it.
    if (resume_ && (nearEndWaitsOnLine || nearProgramEnded_)) {
        resume_ = false;
        boardInput_.clear();
        runBoard();
    }
    if (armed_ && !nearEndWaitsOnLine) {
        armed_ = false;
        startTransfer(board_[next_ - 1]);
        return;
    }
    char buffer[4096];
    std::string arrived = std::move(heldBack_);
    heldBack_.clear();
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) arrived.append(buffer, static_cast<std::size_t>(n));
    if (!arrived.empty()) hear(arrived);
}

void FakeModem::hear(const std::string& text) {
    heard_ += text;
    for (char c : text) {
        if (connected_ && !escaped_) {
            boardInput_ += c;
            if (boardInput_.size() >= 3 && boardInput_.compare(boardInput_.size() - 3, 3, "+++") == 0) {
                escaped_ = true;
                boardInput_.clear();
                say("\r\nOK\r\n");
                continue;
            }
            runBoard();
            // What came with the start of a transfer belonged to the transfer programs.
            if (socket_ >= 0) {
                boardInput_.clear();
                return;
            }
            continue;
        }
        if (c == '\r') {
            command(commandLine_);
            commandLine_.clear();
        } else if (c != '\n') {
            commandLine_ += c;
        }
    }
}

void FakeModem::command(const std::string& line) {
    if (line.rfind("ATDT", 0) == 0) {
        dialled_.push_back(line.substr(4));
        if (dialResult_.empty()) return;
        say("\r\n" + dialResult_ + "\r\n");
        if (dialResult_.rfind("CONNECT", 0) == 0) {
            connected_ = true;
            escaped_ = false;
            runBoard();
        }
    } else if (line.rfind("ATH", 0) == 0) {
        if (connected_) hungUpByNearEnd_ = true;
        connected_ = false;
        escaped_ = false;
        say("\r\nOK\r\n");
    } else if (line.rfind("AT", 0) == 0) {
        say("\r\nOK\r\n");
    }
}

void FakeModem::runBoard() {
    while (connected_ && !armed_ && !resume_ && next_ < board_.size()) {
        const BoardStep& step = board_[next_];
        if (!step.expect.empty()) {
            const std::size_t at = boardInput_.find(step.expect);
            if (at == std::string::npos) return;
            boardInput_.erase(0, at + step.expect.size());
        }
        ++next_;
        say(step.say);
        if (step.transfer == FakeTransfer::DropLine) {
            drop();
            return;
        }
        if (step.transfer == FakeTransfer::None) continue;
        // A transfer the near end starts by sending (its expect text) runs at once; one the
        // far end must start waits for the near end's next wait, which is its transfer's.
        if (step.expect.empty()) {
            armed_ = true;
        } else {
            startTransfer(step);
        }
        return;
    }
}

void FakeModem::startTransfer(const BoardStep& step) {
    transferFolder_ = work_ / std::to_string(transferResults_.size());
    std::filesystem::create_directories(transferFolder_);
    std::vector<std::string> arguments;
    switch (step.transfer) {
    case FakeTransfer::ReceiveZmodem: arguments = {"rz", "-q"}; break;
    case FakeTransfer::ReceiveXmodem: arguments = {"rx", "-q", "xmodem.bin"}; break;
    case FakeTransfer::SendZmodem:
    case FakeTransfer::SendXmodem: {
        const std::filesystem::path file = transferFolder_ / step.fileName;
        std::ofstream(file, std::ios::binary) << step.fileBytes;
        arguments = {step.transfer == FakeTransfer::SendZmodem ? "sz" : "sx", "-q", file.string()};
        break;
    }
    default: return;
    }
    // The far end's program talks through a socket that the steps join to the line: on the
    // pseudo-terminal itself its closing drain would wait for the near end, which cannot read
    // while a step runs.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("socketpair failed");
    StandardStreams streams;
    streams.line = ends[1];
    streams.error = "/dev/null";
    StartResult started = startProcess(arguments, transferFolder_, streams);
    ::close(ends[1]);
    if (!started.started()) {
        ::close(ends[0]);
        throw std::runtime_error("cannot start " + arguments.front() + ": " + started.reason);
    }
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    socket_ = ends[0];
    child_ = std::move(started.process);
    transferKind_ = step.transfer;
    nearProgramEnded_ = false;
}

bool FakeModem::shuttle(int waitMilliseconds) {
    char buffer[4096];
    pollfd watched[2] = {{master_, POLLIN, 0}, {socket_, POLLIN, 0}};
    ::poll(watched, master_ >= 0 ? 2 : 1, waitMilliseconds);
    if (master_ < 0) watched[1] = watched[0];
    if (master_ >= 0 && (watched[0].revents & POLLIN)) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) writeAll(socket_, buffer, static_cast<std::size_t>(n));
    }
    pollfd own{socket_, POLLIN, 0};
    ::poll(&own, 1, 0);
    if (own.revents & (POLLIN | POLLHUP)) {
        const ssize_t n = ::read(socket_, buffer, sizeof buffer);
        if (n > 0 && master_ >= 0) writeAll(master_, buffer, static_cast<std::size_t>(n));
        if (n == 0) return false;
    }
    return true;
}

bool FakeModem::drainFarProgram(std::string& nearEndSaid) {
    char buffer[4096];
    pollfd watched{socket_, POLLIN, 0};
    ::poll(&watched, 1, 50);
    for (ssize_t n; master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0;) {
        nearEndSaid.append(buffer, static_cast<std::size_t>(n));
    }
    if (watched.revents & (POLLIN | POLLHUP)) {
        const ssize_t n = ::read(socket_, buffer, sizeof buffer);
        if (n > 0 && master_ >= 0) writeAll(master_, buffer, static_cast<std::size_t>(n));
        if (n == 0) return false;
    }
    return true;
}

void FakeModem::nearTransferEnded() {
    if (socket_ >= 0) finishAfterNearProgram();
    nearProgramEnded_ = true;
}

void FakeModem::finishAfterNearProgram() {
    // The near end's program has ended. Closing, it flushed the pseudo-terminal, which can
    // swallow its last words that the program here still waits for: they are given here
    // (a Z-modem sender's "OO", a Z-modem receiver's end-of-session header, an X-modem
    // receiver's acknowledgement of the end of the file). What the near end says from now on is not
    // the ended program's: it is kept for the board.
    if (transferKind_ == FakeTransfer::ReceiveZmodem) writeAll(socket_, "OO", 2);
    if (transferKind_ == FakeTransfer::SendZmodem) writeAll(socket_, ZmodemFinish, sizeof ZmodemFinish - 1);
    if (transferKind_ == FakeTransfer::SendXmodem) writeAll(socket_, "\x06", 1);
    std::string later;
    const auto deadline = std::chrono::steady_clock::now() + TransferPatience;
    while (drainFarProgram(later) && std::chrono::steady_clock::now() < deadline) {
    }
    finishTransfer();
    heldBack_ += later;
}

void FakeModem::finishTransfer() {
    ::close(socket_);
    socket_ = -1;
    if (!child_.waitForExit(TransferPatience)) {
        ::kill(child_.pid(), SIGKILL);
        child_.waitForExit(TransferPatience);
    }
    transferResults_.push_back(child_.exitCode().value_or(-1));
    if (transferKind_ == FakeTransfer::ReceiveZmodem || transferKind_ == FakeTransfer::ReceiveXmodem) {
        for (const auto& entry : std::filesystem::directory_iterator(transferFolder_)) {
            received_.push_back({entry.path().filename().string(), qv::test::readFileBytes(entry.path())});
        }
    }
    resume_ = true;
}

}  // namespace qv::comm::test
