// An object of another program on the session bus, called late-bound by member number.
#include "platform/automation/DispatchObject.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

namespace qv::automation {

// Member numbers become blocking method calls on the bus. invoke looks the number up here, sends
// the method name the table gives, and either throws an AutomationError or returns the reply's
// first value; object wraps a returned path for further calls on the same connection and service.
// A number may stand in the table once per kind, which is why both must match.
const Member* DispatchInterface::find(int id, MemberKind kind) const {
    for (const Member& member : members)
        if (member.id == id && member.kind == kind) return &member;
    return nullptr;
}

// Only the address of the interface table is kept, so the table must outlive this object and its
// copies.
DispatchObject::DispatchObject(QDBusConnection connection, QString service, QString path, const DispatchInterface& interface)
    : connection_(std::move(connection)), service_(std::move(service)), path_(std::move(path)), interface_(&interface) {}

QVariant DispatchObject::invoke(int member, MemberKind kind, const QVariantList& arguments) const {
    // This must come first: a default-constructed object has no table, and the lookup below would
    // dereference a null pointer.
    if (isNull()) throw AutomationError::platform(0x80004003u, "the object is not there");   // invalid pointer
    const Member* entry = interface_->find(member, kind);
    if (entry == nullptr) {
        throw AutomationError::platform(0x80020003u, std::string(interface_->name) + " has no member " + std::to_string(member));
    }
    QDBusMessage request = QDBusMessage::createMethodCall(service_, path_, QString::fromLatin1(interface_->name),
                                                          QString::fromLatin1(entry->name));
    request.setArguments(arguments);
    // BlockWithGui runs the event loop while waiting, so other handlers can run, and change state,
    // before this returns.
    const QDBusMessage reply = connection_.call(request, QDBus::BlockWithGui, NoCallTimeout);
    if (reply.type() == QDBusMessage::ErrorMessage) throw ErrorFromReply(reply);
    if (reply.type() != QDBusMessage::ReplyMessage) throw AutomationError::platform(0x80004005u, "no answer");
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first();
}

DispatchObject DispatchObject::object(const QVariant& result, const DispatchInterface& interface) const {
    const QString path = result.value<QDBusObjectPath>().path();
    // A result that holds no object path converts to an empty one, so it too gives the null
    // object.
    if (path.isEmpty() || path == NoObjectPath) return {};
    return DispatchObject(connection_, service_, path, interface);
}

QString ReachOwner(QDBusConnection connection, const QString& name) {
    if (!connection.isConnected()) return {};
    QDBusConnectionInterface* bus = connection.interface();
    if (bus == nullptr) return {};
    if (!bus->isServiceRegistered(name).value()) {
        // Activation starts the program when the bus knows how; without it nobody answers.
        const QDBusReply<void> started = bus->startService(name);
        if (!started.isValid()) return {};
    }
    // Asked only after a possible start, since a program just activated has no unique name before
    // that.
    const QDBusReply<QString> owner = bus->serviceOwner(name);
    return owner.isValid() ? owner.value() : QString();
}

bool IsTrustedCaller(QDBusConnection connection, const QDBusMessage& message, const QString& uniqueName) {
    // The empty name is refused first, or it would match a message whose service is empty as well.
    if (uniqueName.isEmpty() || message.service() != uniqueName) return false;
    QDBusConnectionInterface* bus = connection.interface();
    if (bus == nullptr) return false;
    // The user id is asked of the bus daemon, not read from the message.
    const QDBusReply<uint> uid = bus->serviceUid(message.service());
    return uid.isValid() && uid.value() == ::getuid();
}

}  // namespace qv::automation
