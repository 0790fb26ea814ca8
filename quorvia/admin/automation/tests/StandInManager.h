// A stand-in document manager for the tests: one virtual object under "/" on a connection of its
// own that owns the manager's bus name. It records every call ("<path> <method> <args>") and
// answers from a script keyed by "<path> <method>"; unscripted calls answer nothing. It calls
// the document as the real manager would, waiting as long as the document needs.
#pragma once

#include "quorvia/admin/automation/ManagerMembers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace automationtest {

class StandInManager : public QDBusVirtualObject {
public:
    using Answer = std::function<QVariantList(const QDBusMessage&)>;

    explicit StandInManager(const QString& connectionName, bool ownName = true) : name_(connectionName) {
        bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_);
        if (ownName) bus_.registerService(manager::BusName);
        bus_.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath);
    }
    ~StandInManager() override {
        bus_.unregisterObject(QStringLiteral("/"));
        bus_.unregisterService(manager::BusName);
        QDBusConnection::disconnectFromBus(name_);
    }

    void answer(const std::string& key, QVariant value) {
        script_[key] = [value](const QDBusMessage&) { return QVariantList{value}; };
    }
    void answer(const std::string& key, Answer answer) { script_[key] = std::move(answer); }
    // The call fails as the manager reports its own errors.
    void fail(const std::string& key, std::uint16_t code, const QString& description) { failures_[key] = {code, description}; }
    // The call fails as the bus reports a method nobody has.
    void refuse(const std::string& key) { refused_.push_back(key); }
    void releaseName() { bus_.unregisterService(manager::BusName); }
    static QVariant object(const char* path) { return QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(path))); }

    // Calls a method of the document; the reply (or error) as the bus gave it.
    QDBusMessage callDocument(const QString& method, const QVariantList& arguments) {
        QDBusMessage request = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), manager::DocumentPath,
                                                              QString::fromLatin1(manager::DocumentInterface), method);
        request.setArguments(arguments);
        return bus_.call(request, QDBus::BlockWithGui, qv::automation::NoCallTimeout);
    }

    const std::vector<std::string>& calls() const { return calls_; }
    bool called(const std::string& prefix) const {
        for (const auto& call : calls_)
            if (call.rfind(prefix, 0) == 0) return true;
        return false;
    }
    QString uniqueName() const { return bus_.baseService(); }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const std::string key = message.path().toStdString() + " " + message.member().toStdString();
        std::string record = key;
        for (const QVariant& argument : message.arguments()) {
            record += " " + (argument.canConvert<QDBusObjectPath>() && argument.userType() == qMetaTypeId<QDBusObjectPath>()
                                 ? argument.value<QDBusObjectPath>().path().toStdString()
                                 : argument.toString().toStdString());
        }
        calls_.push_back(record);
        if (const auto failure = failures_.find(key); failure != failures_.end()) {
            connection.send(qv::automation::DispatchErrorReply(message, failure->second.first, failure->second.second));
            return true;
        }
        if (std::find(refused_.begin(), refused_.end(), key) != refused_.end()) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method")));
            return true;
        }
        const auto found = script_.find(key);
        connection.send(message.createReply(found == script_.end() ? QVariantList{} : found->second(message)));
        return true;
    }

private:
    QString name_;
    QDBusConnection bus_{QString()};
    std::map<std::string, Answer> script_;
    std::map<std::string, std::pair<std::uint16_t, QString>> failures_;
    std::vector<std::string> refused_;
    std::vector<std::string> calls_;
};

}  // namespace automationtest
