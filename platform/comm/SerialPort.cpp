// A serial line opened by its device path through the POSIX terminal interface; reads never block.
#include "platform/comm/SerialPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qv::comm {

namespace {

// The terminal interface takes constants such as B9600, not plain numbers. 57600 has no case of
// its own: it takes the default, as does a speed that is not listed.
speed_t speedConstant(int speed) {
    switch (speed) {
    case 300: return B300;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B57600;
    }
}

tcflag_t sizeFlag(int dataBits) {
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

}  // namespace

SerialPort::~SerialPort() {
    close();
}

std::string SerialPort::open(const std::filesystem::path& path, const LineSettings& settings) {
    // Runs before any check, so a failed call leaves the port closed even if it was open before.
    close();
    const std::string name = path.string();
    if (name.empty()) return "No communication port is set.  Choose one in Setup.";
    // O_NONBLOCK keeps the open from waiting for a carrier, O_NOCTTY keeps the line from becoming
    // the controlling terminal, and O_CLOEXEC keeps it out of programs started later.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, because building the message could change errno.
        const int error = errno;
        if (error == EBUSY) return "The port " + name + " is in use by another program.";
        return "The port " + name + " could not be opened: " + std::strerror(error) + ".";
    }
    // Failures after the open return through here, so that the descriptor, and with it the lock,
    // is given up.
    auto fail = [fd](std::string why) {
        ::close(fd);
        return why;
    };
    if (!::isatty(fd)) return fail("The file " + name + " is not a communication port.");
    // Another program of ours (or another user of the modem) holding the port makes it busy.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail("The port " + name + " is in use by another program.");
    termios line{};
    if (::tcgetattr(fd, &line) != 0) return fail("The port " + name + " could not be set up: " + std::strerror(errno) + ".");
    ::cfmakeraw(&line);
    ::cfsetispeed(&line, speedConstant(settings.speed));
    ::cfsetospeed(&line, speedConstant(settings.speed));
    // The size is a field of several bits and must be cleared first: cfmakeraw leaves CS8, and CS7
    // or'ed onto that would still read as CS8.
    line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem status lines, so a lost carrier does not hang up the terminal.
    line.c_cflag |= sizeFlag(settings.dataBits) | CREAD | CLOCAL;
    if (settings.parity != 'N') line.c_cflag |= PARENB;
    if (settings.parity == 'O') line.c_cflag |= PARODD;
    if (settings.stopBits == 2) line.c_cflag |= CSTOPB;
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (settings.flow == FlowControl::Hardware) line.c_cflag |= CRTSCTS;
    if (settings.flow == FlowControl::Software) line.c_iflag |= IXON | IXOFF;
    // With both at zero, a read returns at once with whatever is there, even nothing.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &line) != 0) {
        return fail("The port " + name + " refused the line settings: " + std::strerror(errno) + ".");
    }
    // The members change only after every step succeeded; a failed open keeps the old path and
    // hang-up state.
    fd_ = fd;
    hungUp_ = false;
    path_ = path;
    return {};
}

void SerialPort::close() {
    if (fd_ >= 0) ::close(fd_);
    // The -1 makes a second close, or the destructor after a close, do nothing.
    fd_ = -1;
}

std::string SerialPort::read() {
    std::string arrived;
    if (fd_ < 0) return arrived;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            arrived.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // With nothing waiting a raw line reads as empty (or EAGAIN); a hang-up shows in poll
        // (the far end of a pseudo-terminal closed) or as EIO (the device went away).
        if (n < 0 && errno != EAGAIN) hungUp_ = true;
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR)) != 0) hungUp_ = true;
        return arrived;
    }
}

// The non-blocking line may take only part of the bytes, so the loop drops what went out and, when
// the line is full, waits in tcdrain. After a false, some bytes may already have been sent.
bool SerialPort::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            ::tcdrain(fd_);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            hungUp_ = true;
            return false;
        }
    }
    return true;
}

// A closed port gives nullopt too, so false means that the line was read and is down.
std::optional<bool> SerialPort::carrierDetect() const {
    int lines = 0;
    if (fd_ < 0 || ::ioctl(fd_, TIOCMGET, &lines) != 0) return std::nullopt;
    return (lines & TIOCM_CAR) != 0;
}

// TIOCMBIS and TIOCMBIC change only the bits in the mask, so the other modem lines keep their
// state.
bool SerialPort::setDtr(bool on) {
    int dtr = TIOCM_DTR;
    return fd_ >= 0 && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &dtr) == 0;
}

}  // namespace qv::comm
