// Once end to end: the host registers its callback, commits a data-event subscription through the
// connection's master collection, the accounting program (the scripted processor) delivers an
// event to that callback, and the callback reads it with qbEvent.
#include "platform/settings/tests/SettingsSandbox.h"
#include "plimbex/core/DataEventSubcriptions.h"
#include "plimbex/core/EventCallback.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/Session.h"
#include "plimbex/reports/qbEvent.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Plays both sides of an event subscription in one process: the host's callback and the accounting
// program's request processor are registered under names, and the connection and the subscription
// refer to them by those names. SetUp has to run first, since connecting looks for the processor
// and delivery for the callback. The single test then subscribes, has a message delivered, reads
// the event the callback kept, and deletes the subscription.
constexpr const char* kProcessor = "Test.SubscriptionProcessor";
// The expected ProgID element in the test spells this name out, so a change here has to be made
// there too.
constexpr const char* kCallback = "Quorvia.DataEvents";
constexpr const char* kSubscriber = "{5B1F0D2E-0000-4C11-9A3D-000000000001}";

class HostCallback : public plimbex::EventCallback {
public:
    void Deliver(const std::string& eventXML) override {
        // Parsing comes before counting, so a message that raises is not counted in received.
        event.ParseXML(eventXML);
        ++received;
    }
    qbEvent event;
    int received = 0;
};

class EventDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        plimbex::session() = plimbex::SessionState{};
        // The lambda holds its own shared pointer, so the registration and the fixture refer to
        // the same processor and the test can inspect what was sent to it.
        plimbex::registerRequestProcessor(kProcessor, [p = processor] { return p; });
        plimbex::registerEventCallback(kCallback, host);
    }
    void TearDown() override {
        plimbex::registerEventCallback(kCallback, nullptr);
        plimbex::registerRequestProcessor(kProcessor, nullptr);
        plimbex::session() = plimbex::SessionState{};
    }

    qv::test::SettingsSandbox sandbox;
    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    std::shared_ptr<HostCallback> host = std::make_shared<HostCallback>();
};

TEST_F(EventDelivery, ACommittedDataSubscriptionsEventReachesTheHostAndIsRead) {
    QBConnection connection;
    connection.RequestProcessorProgId = kProcessor;
    connection.ConnectForSubscriptions("{app}", "Quorvia");
    connection.RegisterEventGUID(kSubscriber);

    auto subscriptions = connection.DataEventSubscriptions();
    auto subscription = subscriptions->Add("Quorvia", kCallback);
    subscription->SubscriberId(kSubscriber);
    subscription->EventDescriptors()->Add(pwObjectTypeCustomer, true, true, false, false);
    // Has to be queued before Commit, which sends the subscription and reads this answer. It
    // repeats the subscriber id and callback name that the subscription was given.
    processor->QueueReply(plimbex::test::SubscriptionReply(
        "<DataEventSubscriptionAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
        "<DataEventSubscriptionRet><SubscriberID>" + std::string(kSubscriber) + "</SubscriberID><COMCallbackInfo>"
        "<AppName>Quorvia</AppName><ProgID>" + kCallback + "</ProgID></COMCallbackInfo><DeliveryPolicy>DeliverAlways"
        "</DeliveryPolicy></DataEventSubscriptionRet></DataEventSubscriptionAddRs>"));
    EXPECT_EQ(subscriptions->Commit(), 0);
    EXPECT_EQ(subscription->ObjectState(), pwObjectStateClean);
    // An assertion that stops the test, because the next check indexes the first element.
    ASSERT_EQ(processor->subscriptions.size(), 1u);
    EXPECT_NE(processor->subscriptions[0].find("<ProgID>Quorvia.DataEvents</ProgID>"), std::string::npos);

    // ParseXML reads by position below DataEvent: the company path is child 0 and the host details
    // are child 1, so their order matters here. The two processing instructions ahead of the root
    // are passed over.
    const std::string message =
        "<?xml version=\"1.0\" ?><?qbxml version=\"4.0\"?><QBXML><QBXMLEventMsgsRs><DataEvent>"
        "<CompanyFilePath>/srv/company/Sample.QBW</CompanyFilePath><HostInfo><ProductName>QuickBooks Pro</ProductName>"
        "<MajorVersion>13</MajorVersion><MinorVersion>0</MinorVersion></HostInfo><ListEvent><ListEventType>Customer"
        "</ListEventType><ListEventOperation>Add</ListEventOperation><ListID>80000001-1</ListID></ListEvent>"
        "</DataEvent></QBXMLEventMsgsRs></QBXML>";
    // The result is the number of callbacks reached: 1 while the subscription stands, 0 once it is
    // deleted.
    EXPECT_EQ(processor->DeliverEvent(message), 1u);
    EXPECT_EQ(host->received, 1);
    EXPECT_EQ(host->event.EventType, qbEventData);
    EXPECT_EQ(host->event.CompanyPath, "/srv/company/Sample.QBW");
    EXPECT_EQ(host->event.ProductName, "QuickBooks Pro");
    EXPECT_EQ(host->event.MajorVersion, "13");

    // After the host deletes its data subscriptions nothing more arrives.
    processor->QueueReply(plimbex::test::SubscriptionReply("<SubscriptionDelRs statusCode=\"0\" statusMessage=\"OK\"/>"));
    EXPECT_EQ(subscriptions->Delete(), 0);
    EXPECT_EQ(processor->DeliverEvent(message), 0u);
    // Still 1 from the first delivery, so the second message did not reach the callback.
    EXPECT_EQ(host->received, 1);
    connection.CloseConnection();
}

}  // namespace
