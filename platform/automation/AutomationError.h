// The failures of a call between programs: the bus's own (a platform status code, as the old
// automation layer reported them) or one the called program reports (its 16-bit code and its
// description).
#pragma once

#include <QDBusError>
#include <QDBusMessage>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qv::automation {

class AutomationError : public std::runtime_error {
public:
    enum class Kind { Platform, Dispatch };

    static AutomationError platform(std::uint32_t scode, const std::string& text);
    static AutomationError dispatch(std::uint16_t code, const std::string& source, const std::string& description);

    Kind kind() const { return kind_; }
    std::uint32_t scode() const { return scode_; }
    std::uint16_t code() const { return code_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    AutomationError(Kind kind, std::uint32_t scode, std::uint16_t code, std::string source, std::string description);
    Kind kind_;
    std::uint32_t scode_ = 0;
    std::uint16_t code_ = 0;
    std::string source_;
    std::string description_;
};

// The error name under which a program reports a failure of its own: this prefix and its code in
// decimal ("Automation.Error.E16389"); the message is its description.
inline constexpr const char* DispatchErrorPrefix = "Automation.Error.E";

// The status code that stands for a bus error:
//   no bus, disconnected                  0x800706BA (server unavailable)
//   no reply, timed out                   0x800706BE (call failed)
//   name not owned or not activatable     0x80040154 (class not registered)
//   no such object                        0x80010108 (object disconnected)
//   no such method, interface or property 0x80020003 (member not found)
//   wrong arguments or signature          0x80020005 (type mismatch)
//   access denied                         0x80070005 (access denied)
//   out of memory                         0x8007000E (out of memory)
//   anything else                         0x80004005 (unspecified failure)
std::uint32_t ScodeForDBusError(const QDBusError& error);

// The exception an error reply stands for.
AutomationError ErrorFromReply(const QDBusMessage& reply);

// The error reply a called program sends for a failure of its own.
QDBusMessage DispatchErrorReply(const QDBusMessage& request, std::uint16_t code, const QString& description);

}  // namespace qv::automation
