// The failures of a call between programs: the bus's own, or the one the called program reports.
#include "platform/automation/AutomationError.h"

namespace qv::automation {

// Failures cross the bus as error replies and come back as one exception type. A program's own
// failure is packed into the error name by DispatchErrorReply, and ErrorFromReply unpacks it again
// on the calling side. An error name that does not fit that form goes through ScodeForDBusError
// and becomes a platform error, so callers catch a single class and ask kind() which sort it is.
AutomationError::AutomationError(Kind kind, std::uint32_t scode, std::uint16_t code, std::string source,
                                 std::string description)
    : std::runtime_error(description), kind_(kind), scode_(scode), code_(code), source_(std::move(source)),
      description_(std::move(description)) {}

AutomationError AutomationError::platform(std::uint32_t scode, const std::string& text) {
    return AutomationError(Kind::Platform, scode, 0, {}, text);
}

// The code fills only the low 16 bits, so the OR cannot disturb the facility: 0x4005 gives
// 0x80044005.
AutomationError AutomationError::dispatch(std::uint16_t code, const std::string& source, const std::string& description) {
    // A program's own error carries the status code the old layer gave it: its code in the
    // interface facility.
    return AutomationError(Kind::Dispatch, 0x80040000u | code, code, source, description);
}

std::uint32_t ScodeForDBusError(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::NoServer:
    case QDBusError::Disconnected: return 0x800706BAu;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut: return 0x800706BEu;
    case QDBusError::ServiceUnknown: return 0x80040154u;
    case QDBusError::UnknownObject: return 0x80010108u;
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownProperty: return 0x80020003u;
    case QDBusError::InvalidArgs:
    case QDBusError::InvalidSignature: return 0x80020005u;
    case QDBusError::AccessDenied: return 0x80070005u;
    case QDBusError::NoMemory: return 0x8007000Eu;
    // Several bus errors share a status code, so the mapping cannot be turned back; the platform
    // error's text keeps the bus's error name.
    default: return 0x80004005u;
    }
}

AutomationError ErrorFromReply(const QDBusMessage& reply) {
    const QString name = reply.errorName();
    const QString prefix = QString::fromLatin1(DispatchErrorPrefix);
    if (name.startsWith(prefix)) {
        bool number = false;
        const uint code = name.mid(prefix.size()).toUInt(&number);
        // An empty or non-numeric rest clears the flag. The upper bound keeps the cast below from
        // cutting a number short: 65541 would otherwise arrive as code 5. Either way the reply is
        // then treated as a bus error.
        if (number && code <= 0xFFFF) {
            return AutomationError::dispatch(static_cast<std::uint16_t>(code), reply.service().toStdString(),
                                             reply.errorMessage().toStdString());
        }
    }
    const QDBusError error(reply);
    return AutomationError::platform(ScodeForDBusError(error), (name + QStringLiteral(": ") + reply.errorMessage()).toStdString());
}

QDBusMessage DispatchErrorReply(const QDBusMessage& request, std::uint16_t code, const QString& description) {
    return request.createErrorReply(QString::fromLatin1(DispatchErrorPrefix) + QString::number(code), description);
}

}  // namespace qv::automation
