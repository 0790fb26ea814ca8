// An object of another program reached over the session bus and called late-bound by member
// number, as the old automation layer called a dispatch interface. Each interface is one table
// that maps the numbers to method names; objects given or returned are object paths of the
// program that owns them ("/" for none).
#pragma once

#include "platform/automation/AutomationError.h"

#include <QDBusConnection>
#include <QString>
#include <QVariant>

#include <climits>
#include <initializer_list>
#include <span>

namespace qv::automation {

enum class MemberKind { Method, PropertyGet, PropertyPut };

struct Member {
    int id;
    MemberKind kind;
    const char* name;   // the D-Bus method that carries the member
};

struct DispatchInterface {
    const char* name;   // the D-Bus interface
    std::span<const Member> members;
    // The member's entry; nullptr when the table has none.
    const Member* find(int id, MemberKind kind) const;
};

// Calls wait as long as the other program needs: an answer held by a dialog must not be cut by
// the bus's 25-second default.
inline constexpr int NoCallTimeout = INT_MAX;

// The path that stands for "no object".
inline const QString NoObjectPath = QStringLiteral("/");

class DispatchObject {
public:
    DispatchObject() = default;   // none: every call is an AutomationError
    DispatchObject(QDBusConnection connection, QString service, QString path, const DispatchInterface& interface);

    bool isNull() const { return interface_ == nullptr || path_.isEmpty() || path_ == NoObjectPath; }
    const QString& service() const { return service_; }
    const QString& path() const { return path_; }

    // The member's result (invalid for none). AutomationError for a member the table lacks, a bus
    // failure or the other program's error.
    QVariant invoke(int member, MemberKind kind, const QVariantList& arguments = {}) const;
    QVariant call(int member, const QVariantList& arguments = {}) const { return invoke(member, MemberKind::Method, arguments); }
    QVariant get(int member) const { return invoke(member, MemberKind::PropertyGet); }
    void put(int member, const QVariant& value) const { invoke(member, MemberKind::PropertyPut, {value}); }
    // A result that is an object of the same program, seen through its interface table.
    DispatchObject object(const QVariant& result, const DispatchInterface& interface) const;

private:
    QDBusConnection connection_{QString()};
    QString service_;
    QString path_;
    const DispatchInterface* interface_ = nullptr;
};

// The unique name that owns a bus name now; empty when nobody owns it and it cannot be
// activated (activation is asked for when the bus offers it).
QString ReachOwner(QDBusConnection connection, const QString& name);

// True when the message comes from that unique name and its sender runs as this process's user.
bool IsTrustedCaller(QDBusConnection connection, const QDBusMessage& message, const QString& uniqueName);

}  // namespace qv::automation
