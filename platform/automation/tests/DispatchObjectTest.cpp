// Calls by member number through the private session bus to a peer object on a second
// connection of this process: results, objects by path, and how each failure comes back.
#include "platform/automation/DispatchObject.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>

#include <gtest/gtest.h>

namespace {

using qv::automation::AutomationError;
using qv::automation::DispatchInterface;
using qv::automation::DispatchObject;
using qv::automation::Member;
using qv::automation::MemberKind;

// The caller's side uses the session bus connection, while the peer's objects sit on a second,
// named connection with its own unique name, so each call really passes through the bus. The
// fixture registers the peer under this name with a child object beside it, and the tests reach
// both through one member table. Both ends share a thread: the peer can answer only because invoke
// runs the event loop while it waits.
const QString PeerName = QStringLiteral("Test.Automation.Peer");

}  // namespace

// The interface name given here must equal the one in PeerInterface, or calls would find no
// method. Only slots marked scriptable are exported.
class Peer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Test.Peer")
public:
    // Written by Twice alone, so it also shows which of the two objects took the call.
    QString lastCaller;
    int value = 0;
public slots:
    Q_SCRIPTABLE int Twice(int number) {
        lastCaller = message().service();
        return number * 2;
    }
    Q_SCRIPTABLE QDBusObjectPath Child(bool present) {
        return QDBusObjectPath(present ? QStringLiteral("/child") : QStringLiteral("/"));
    }
    Q_SCRIPTABLE void SetValue(int number) { value = number; }
    Q_SCRIPTABLE int Fail() {
        // The slot sends its own error reply; marking the reply as delayed keeps Qt from sending
        // the returned 0 as a second, successful answer.
        connection().send(qv::automation::DispatchErrorReply(message(), 0x4005, QStringLiteral("Folder is busy")));
        setDelayedReply(true);
        return 0;
    }
};

namespace {

// Number 2 stands twice, told apart by kind: reading it calls Child, writing it calls SetValue.
// Number 4 is in the table though Peer has no such slot, so its failure comes from the far end.
constexpr Member PeerMembers[] = {
    {1, MemberKind::Method, "Twice"},     {2, MemberKind::PropertyGet, "Child"},
    {2, MemberKind::PropertyPut, "SetValue"}, {3, MemberKind::Method, "Fail"},
    {4, MemberKind::Method, "Missing"},
};
constexpr DispatchInterface PeerInterface{"Test.Peer", PeerMembers};

class DispatchObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        // A connection of its own is needed here; sessionBus() would give the shared one, and
        // caller and peer would have the same unique name.
        peerBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("peer"));
        ASSERT_TRUE(peerBus.registerService(PeerName));
        ASSERT_TRUE(peerBus.registerObject(QStringLiteral("/peer"), &peer, QDBusConnection::ExportScriptableSlots));
        ASSERT_TRUE(peerBus.registerObject(QStringLiteral("/child"), &child, QDBusConnection::ExportScriptableSlots));
    }
    void TearDown() override {
        peerBus.unregisterObject(QStringLiteral("/peer"));
        peerBus.unregisterObject(QStringLiteral("/child"));
        peerBus.unregisterService(PeerName);
        // The name must be the one used in SetUp, so that the next test opens a new connection
        // under it.
        QDBusConnection::disconnectFromBus(QStringLiteral("peer"));
    }
    DispatchObject object() { return DispatchObject(QDBusConnection::sessionBus(), PeerName, QStringLiteral("/peer"), PeerInterface); }
    QDBusConnection peerBus{QString()};
    Peer peer, child;
};

// Returns 0 when nothing is thrown, which no expected code equals; an exception of another type
// passes through and fails the test.
std::uint32_t scodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AutomationError& error) {
        return error.scode();
    }
    return 0;
}

TEST_F(DispatchObjectTest, CallsByMemberNumber) {
    EXPECT_EQ(object().call(1, {21}).toInt(), 42);
    EXPECT_EQ(peer.lastCaller, QDBusConnection::sessionBus().baseService());
    object().put(2, 7);
    EXPECT_EQ(peer.value, 7);
    // Child needs an argument, which get cannot pass, so the property is read through invoke.
    const DispatchObject found = object().object(object().invoke(2, MemberKind::PropertyGet, {true}), PeerInterface);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.call(1, {2}).toInt(), 4);
    // The child's own record is checked, which shows that the call went to the returned path and
    // not to /peer again.
    EXPECT_EQ(child.lastCaller, QDBusConnection::sessionBus().baseService());
    // Child(false) answers "/", which object turns into the null object.
    EXPECT_TRUE(object().object(object().invoke(2, MemberKind::PropertyGet, {false}), PeerInterface).isNull());
}

TEST_F(DispatchObjectTest, FailuresCarryTheirCodes) {
    struct Case {
        std::function<void()> call;
        std::uint32_t scode;
    };
    // Number 9 and the default-constructed object fail inside invoke before a message is sent; the
    // others need the bus or the peer to refuse. The last expects 0x80040000 combined with the
    // peer's 0x4005.
    const Case cases[] = {
        {[this] { object().call(9); }, 0x80020003u},                       // not in the table
        {[this] { object().call(4); }, 0x80020003u},                       // the peer has no such method
        {[this] { object().call(1, {QStringLiteral("x")}); }, 0x80020003u}, // no method with that signature
        {[] { DispatchObject(QDBusConnection::sessionBus(), QStringLiteral("Test.Nobody"), QStringLiteral("/x"), PeerInterface).call(1, {1}); },
         0x80040154u},
        {[] { DispatchObject().call(1, {1}); }, 0x80004003u},
        {[this] { object().call(3); }, 0x80044005u},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index is printed on a mismatch, since the cases carry no names.
        EXPECT_EQ(scodeOf(cases[i].call), cases[i].scode) << i;
    }
    // The status code alone does not show the kind, the 16-bit code or the description, so the
    // same failure is caught again and taken apart.
    try {
        object().call(3);
        FAIL();
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.kind(), AutomationError::Kind::Dispatch);
        EXPECT_EQ(error.code(), 0x4005);
        EXPECT_EQ(error.description(), "Folder is busy");
    }
}

TEST_F(DispatchObjectTest, OwnersAndTrustedCallers) {
    EXPECT_EQ(qv::automation::ReachOwner(QDBusConnection::sessionBus(), PeerName), peerBus.baseService());
    EXPECT_TRUE(qv::automation::ReachOwner(QDBusConnection::sessionBus(), QStringLiteral("Test.Nobody")).isEmpty());
    QDBusMessage fromPeer = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), "/x", "Test.Peer", "Twice");
    // A message as received names its sender; one built here names none, so nobody is trusted.
    EXPECT_FALSE(qv::automation::IsTrustedCaller(QDBusConnection::sessionBus(), fromPeer, peerBus.baseService()));
    EXPECT_FALSE(qv::automation::IsTrustedCaller(QDBusConnection::sessionBus(), fromPeer, QString()));
}

// Needs no bus, as the errors are built directly. Failed has no case of its own in the switch and
// so covers the default.
TEST(ScodeForDBusError, MapsTheBusErrors) {
    const std::pair<QDBusError::ErrorType, std::uint32_t> cases[] = {
        {QDBusError::ServiceUnknown, 0x80040154u}, {QDBusError::NoReply, 0x800706BEu},
        {QDBusError::AccessDenied, 0x80070005u},   {QDBusError::UnknownObject, 0x80010108u},
        {QDBusError::InvalidArgs, 0x80020005u},    {QDBusError::Disconnected, 0x800706BAu},
        {QDBusError::Failed, 0x80004005u},
    };
    for (const auto& [type, scode] : cases) {
        EXPECT_EQ(qv::automation::ScodeForDBusError(QDBusError(type, QStringLiteral("x"))), scode) << type;
    }
}

}  // namespace

#include "DispatchObjectTest.moc"
