// A serial line opened by its device path with the POSIX terminal interface, so that a modem
// port and a pseudo-terminal open alike. Reads never block; the caller waits on descriptor().
#pragma once

#include "platform/comm/LineSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::comm {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // "" when the port is open with the settings, else why not (missing, busy, not a
    // terminal, settings refused), naming the port. An open port is closed first.
    std::string open(const std::filesystem::path& path, const LineSettings& settings);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Whatever has arrived, without waiting; empty when nothing has.
    std::string read();
    // Writes every byte; false when the line is gone.
    bool write(std::string_view bytes);
    // True once the far end went away (the line reads as hung up).
    bool hungUp() const { return hungUp_; }

    // The carrier-detect line; nullopt when the port has no modem lines (a pseudo-terminal).
    std::optional<bool> carrierDetect() const;
    // Raises or drops DTR (a modem hangs up while it is down); false when the port has no modem lines.
    bool setDtr(bool on);

private:
    int fd_ = -1;
    bool hungUp_ = false;
    std::filesystem::path path_;
};

}  // namespace qv::comm
