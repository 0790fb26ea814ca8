// The three subscription collections on the scripted processor: add bodies written whole, answers
// read by requestID and attribute name, queries, deletes, refusals before anything is sent, the
// callback registry and the processor's delivery to the callback a committed subscription names.
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataEventSubcriptions.h"
#include "plimbex/core/EventCallback.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/UIExtensionSubscriptions.h"
#include "plimbex/core/UISubscriptions.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "plimbex/testing/ScriptedSessionState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;
using plimbex::test::SubscriptionReply;

// SetUp stores this id as the session's eventOwnerId. Company file and menu members send it
// without being told, while a data member sends only the id set on the member itself, so the
// expected bodies carry it or an empty SubscriberID accordingly.
constexpr const char* kSubscriber = "{5B1F0D2E-0000-4C11-9A3D-000000000001}";
// Compared character by character through ErrorsText, so the two spaces after "commit." must stay.
constexpr const char* kFailedCommit = "Indicated object failed commit.  Check object's errors for details.";

// Builds one answer element. The severity stays "Info" even when the code is a refusal such as
// 3170, so the tests tell success from failure by statusCode alone. Nothing is escaped here: inner
// is meant to be markup, and message must already be valid inside an attribute.
std::string Answer(const std::string& element, const std::string& id, const std::string& code,
                   const std::string& inner = {}, const std::string& message = "Status OK") {
    return "<" + element + " requestID=\"" + id + "\" statusCode=\"" + code + "\" statusSeverity=\"Info\" statusMessage=\"" +
           message + "\">" + inner + "</" + element + ">";
}

// Builds the stored form of a subscription as it comes back inside an answer or a query. Its
// application name and ProgID differ from the "Quorvia", "P1" and "P2" the tests add, so an
// expectation can show whether those fields were copied into a member.
std::string Stored(const std::string& element, const std::string& subscriber) {
    return "<" + element + "><SubscriberID>" + subscriber + "</SubscriberID><COMCallbackInfo><AppName>Stored</AppName>"
           "<ProgID>Stored.Events</ProgID></COMCallbackInfo><DeliveryPolicy>DeliverAlways</DeliveryPolicy></" + element + ">";
}

// The request text the builder opens a document with at a qbXML version.
std::string Top(const std::string& version) {
    // An empty version gives the same opening as "1.0", without an encoding. From any other
    // version on, the encoding is named and the number goes into the DTD: "4.0" ends in "QBXML QBD
    // 4.0//EN' >".
    if (version.empty() || version == "1.0") return "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD " + version +
           "//EN' >";
}

// The result is compared with a recorded request as a whole, so a change in spacing or element
// order in the builder shows up as a failure. The message set tag has no onError attribute, unlike
// the ticketed set that the Query test looks for.
std::string Subscribe(const std::string& version, const std::string& body) {
    return Top(version) + "<QBXML><QBXMLSubscriptionMsgsRq>" + body + "</QBXMLSubscriptionMsgsRq></QBXML>";
}

// Flattens the error list in its own order, so one string comparison checks number, field, text,
// count and sequence together. An empty list gives an empty string.
std::string ErrorsText(const pxErrors& errors) {
    std::string text;
    for (const auto& error : errors) {
        char number[16];
        // The cast to unsigned makes a negative HRESULT print as its eight hex digits, and a small
        // number is padded: 5 becomes "00000005". Eight digits and the terminator fit the 16
        // bytes.
        std::snprintf(number, sizeof number, "%08X", static_cast<unsigned>(error->Number()));
        text += std::string(number) + "|" + error->Field() + "|" + error->Description() + ";";
    }
    return text;
}

// Must keep the exact format of ErrorsText, including the closing semicolon, because expectations
// for several errors are made by joining results: Err(5, "requestID", "x") gives
// "00000005|requestID|x;".
std::string Err(unsigned number, const std::string& field, const std::string& text) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", number);
    return std::string(buffer) + "|" + field + "|" + text + ";";
}

// Turns the name field of a case into the suffix of the test's name. GoogleTest needs these to be
// unique within one instantiation and made of letters, digits or underscores, which binds every
// case table below.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct Collections {
    // Without this, Add and Commit on the data collection raise 0x800403FD, as the two host
    // collection cases among the refusals show. The other two collections need no such switch.
    Collections() { data.IsMaster(true); }
    UISubscriptions ui;
    UIExtensionSubscriptions menus;
    DataEventSubcriptions data;
};

enum class Kind { UI, Menu, Data };

// Two New members of the kind's collection, called back as "P1" and "P2".
SubscriptionCollection& Two(Collections& c, Kind kind) {
    for (const char* progId : {"P1", "P2"}) {
        if (kind == Kind::UI) c.ui.Add("Quorvia", progId);
        // The menu item is needed: a menu subscription without one is refused at commit with
        // 0x800403F4, and the tests built on this helper would never reach the processor.
        if (kind == Kind::Menu) c.menus.Add("Quorvia", qbMnuCustomers, progId)->MenuItems()->Add()->Text("Bill");
        if (kind == Kind::Data) c.data.Add("Quorvia", progId);
    }
    if (kind == Kind::UI) return c.ui;
    if (kind == Kind::Menu) return c.menus;
    return c.data;
}

// Gives one letter per member in collection order, so "NC" means the first member is still
// uncommitted and the second was accepted. Any state other than Clean reads as N.
std::string States(const SubscriptionCollection& collection) {
    std::string states;
    for (const auto& member : collection) states += member->ObjectState() == pwObjectStateClean ? 'C' : 'N';
    return states;
}

// Base of the tests that need a session. GoogleTest builds a new fixture for each test, so the
// processor's queued replies and recorded requests start empty every time, while the session is
// global and has to be set and reset by hand.
class SubscriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        plimbex::test::StartScriptedSession(processor);
        // The owner id and error mode are set after the scripted session is started, so they hold
        // whatever the start put there. With errorMode off, most commit failures are only
        // collected in Errors(); tests that expect the closing 0x800403FF turn it on.
        plimbex::session().eventOwnerId = kSubscriber;
        plimbex::session().errorMode = false;
    }
    // Puts a default session back, so that an owner id, version or error mode changed by one test
    // does not reach the next.
    void TearDown() override { plimbex::session() = plimbex::SessionState{}; }

    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
};

// ---- Add requests ------------------------------------------------------------------------------

struct BodyCase {
    const char* name;
    const char* version;
    // Fills one of the collections and returns that same one, which the test then commits. It runs
    // after the version is set and may still change the session, as the case with the cleared
    // owner id does.
    std::function<SubscriptionCollection&(Collections&)> fill;
    // Holds only what stands between the message set tags. Subscribe adds the opening that belongs
    // to the case's version.
    std::string body;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class AddRequest : public SubscriptionTest, public ::testing::WithParamInterface<BodyCase> {};

// Each case adds one member, so the request carries requestID 1 and a single answer is enough. The
// answer is called "AddRs" for all three kinds and still turns the member Clean, which shows that
// it is matched by requestID and not by element name. An empty requests list proves that the
// message did not go through the ticketed channel.
TEST_P(AddRequest, IsSentWholeInTheSubscriptionMessageSetWithoutTicket) {
    plimbex::session().qbXMLVersion = GetParam().version;
    Collections c;
    SubscriptionCollection& collection = GetParam().fill(c);
    processor->QueueReply(SubscriptionReply(Answer("AddRs", "1", "0")));
    EXPECT_EQ(collection.Commit(), 0);
    ASSERT_EQ(processor->subscriptions.size(), 1u);
    EXPECT_TRUE(processor->requests.empty());
    EXPECT_EQ(processor->subscriptions[0], Subscribe(GetParam().version, GetParam().body));
    EXPECT_EQ(States(collection), "C");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AddRequest,
    ::testing::Values(
        BodyCase{"CompanyFileBothEvents", "4.0",
                 [](Collections& c) -> SubscriptionCollection& {
                     // When both a ProgID and a CLSID are set, only the ProgID is written, so
                     // "{not-sent}" must not appear. Close is written before Open although the
                     // open event is switched on first: the order is fixed by the writer, not by
                     // the calls.
                     auto m = c.ui.Add("Quorvia Billing", "Quorvia.Events");
                     m->CLSID("{not-sent}");
                     m->DeliveryAlways(true);
                     m->CompanyFileOpenEvent(true);
                     m->CompanyFileCloseEvent(true);
                     return c.ui;
                 },
                 "<UIEventSubscriptionAddRq requestID = \"1\"><UIEventSubscriptionAdd><SubscriberID>" + std::string(kSubscriber) +
                     "</SubscriberID><COMCallbackInfo><AppName>Quorvia Billing</AppName><ProgID>Quorvia.Events</ProgID>"
                     "</COMCallbackInfo><DeliveryPolicy>DeliverAlways</DeliveryPolicy><CompanyFileEventSubscription>"
                     "<CompanyFileEventOperation>Close</CompanyFileEventOperation><CompanyFileEventOperation>Open"
                     "</CompanyFileEventOperation></CompanyFileEventSubscription></UIEventSubscriptionAdd>"
                     "</UIEventSubscriptionAddRq>"},
        BodyCase{"CompanyFileBeforeRegistering", "",
                 [](Collections& c) -> SubscriptionCollection& {
                     // With no owner id the add is still sent, with an empty SubscriberID. The
                     // member has neither ProgID nor CLSID, so an empty CLSID element is written,
                     // and with no event chosen the CompanyFileEventSubscription element stays but
                     // is empty. The ampersand in the name must arrive escaped.
                     plimbex::session().eventOwnerId.clear();
                     c.ui.Add("A & B");
                     return c.ui;
                 },
                 "<UIEventSubscriptionAddRq requestID = \"1\"><UIEventSubscriptionAdd><SubscriberID></SubscriberID>"
                 "<COMCallbackInfo><AppName>A &amp; B</AppName><CLSID></CLSID></COMCallbackInfo><DeliveryPolicy>"
                 "DeliverOnlyIfRunning</DeliveryPolicy><CompanyFileEventSubscription></CompanyFileEventSubscription>"
                 "</UIEventSubscriptionAdd></UIEventSubscriptionAddRq>"},
        BodyCase{"CompanyFileOpenByClassId", "2.0",
                 [](Collections& c) -> SubscriptionCollection& {
                     // Without a ProgID the CLSID identifies the callback. DeliveryAlways is left
                     // alone here, which shows that a company file subscription defaults to
                     // DeliverOnlyIfRunning.
                     auto m = c.ui.Add("Quorvia");
                     m->CLSID("{9A6C0F00-1111-2222-3333-444455556666}");
                     m->CompanyFileOpenEvent(true);
                     return c.ui;
                 },
                 "<UIEventSubscriptionAddRq requestID = \"1\"><UIEventSubscriptionAdd><SubscriberID>" + std::string(kSubscriber) +
                     "</SubscriberID><COMCallbackInfo><AppName>Quorvia</AppName><CLSID>{9A6C0F00-1111-2222-3333-444455556666}"
                     "</CLSID></COMCallbackInfo><DeliveryPolicy>DeliverOnlyIfRunning</DeliveryPolicy>"
                     "<CompanyFileEventSubscription><CompanyFileEventOperation>Open</CompanyFileEventOperation>"
                     "</CompanyFileEventSubscription></UIEventSubscriptionAdd></UIEventSubscriptionAddRq>"},
        BodyCase{"DataInvoiceAddAndModify", "2.0",
                 [](Collections& c) -> SubscriptionCollection& {
                     // A data subscription takes its subscriber id from the member, so it is set
                     // explicitly, and its delivery policy defaults to DeliverAlways.
                     // TrackLostEvents leaves no trace in this body.
                     auto m = c.data.Add("Quorvia", "Quorvia.DataEvents");
                     m->SubscriberId(kSubscriber);
                     m->TrackLostEvents(true);
                     // One descriptor gives one TxnEventSubscription per chosen operation, each
                     // repeating the type: this call writes an Add and a Modify element for
                     // Invoice, and nothing for the operation whose flag is false.
                     m->EventDescriptors()->Add(pwObjectTypeInvoice, true, true, false, true);
                     return c.data;
                 },
                 "<DataEventSubscriptionAddRq requestID = \"1\"><DataEventSubscriptionAdd><SubscriberID>" +
                     std::string(kSubscriber) +
                     "</SubscriberID><COMCallbackInfo><AppName>Quorvia</AppName><ProgID>Quorvia.DataEvents</ProgID>"
                     "</COMCallbackInfo><DeliveryPolicy>DeliverAlways</DeliveryPolicy><TxnEventSubscription><TxnEventType>"
                     "Invoice</TxnEventType><TxnEventOperation>Add</TxnEventOperation></TxnEventSubscription>"
                     "<TxnEventSubscription><TxnEventType>Invoice</TxnEventType><TxnEventOperation>Modify"
                     "</TxnEventOperation></TxnEventSubscription></DataEventSubscriptionAdd></DataEventSubscriptionAddRq>"},
        BodyCase{"DataListsInDescriptorOrder", "4.0",
                 [](Collections& c) -> SubscriptionCollection& {
                     // No subscriber id is set on this member, so the element is empty even though
                     // the session has an owner id.
                     auto m = c.data.Add("Quorvia", "Quorvia.DataEvents");
                     m->DeliveryAlways(false);
                     // Three chosen operations become three ListEventSubscription elements in the
                     // order Add, Delete, Modify.
                     m->EventDescriptors()->Add(pwObjectTypeCustomer, true, true, true, false);
                     // With the three operation flags false this descriptor writes no element,
                     // although its last flag is true. Vendor is therefore missing from the
                     // expected body between Customer and Item Service.
                     m->EventDescriptors()->Add(pwObjectTypeVendor, false, false, false, true);
                     // The third flag alone gives Delete, and the type is written with a space, as
                     // "Item Service".
                     m->EventDescriptors()->Add(pwObjectTypeItemService, false, false, true, false);
                     return c.data;
                 },
                 "<DataEventSubscriptionAddRq requestID = \"1\"><DataEventSubscriptionAdd><SubscriberID></SubscriberID>"
                 "<COMCallbackInfo><AppName>Quorvia</AppName><ProgID>Quorvia.DataEvents</ProgID></COMCallbackInfo>"
                 "<DeliveryPolicy>DeliverOnlyIfRunning</DeliveryPolicy>"
                 "<ListEventSubscription><ListEventType>Customer</ListEventType><ListEventOperation>Add</ListEventOperation>"
                 "</ListEventSubscription><ListEventSubscription><ListEventType>Customer</ListEventType><ListEventOperation>"
                 "Delete</ListEventOperation></ListEventSubscription><ListEventSubscription><ListEventType>Customer"
                 "</ListEventType><ListEventOperation>Modify</ListEventOperation></ListEventSubscription>"
                 "<ListEventSubscription><ListEventType>Item Service</ListEventType><ListEventOperation>Delete"
                 "</ListEventOperation></ListEventSubscription></DataEventSubscriptionAdd></DataEventSubscriptionAddRq>"},
        BodyCase{"MenuOneItemWithoutSubmenu", "4.0",
                 [](Collections& c) -> SubscriptionCollection& {
                     // A single item is written directly under MenuExtensionSubscription. The
                     // menu's own condition has no place without a submenu, so the HasVendors
                     // entry added next does not appear, while the condition on the item does.
                     // Menu subscriptions carry no DeliveryPolicy element.
                     auto m = c.menus.Add("Quorvia", qbMnuCustomers, "Quorvia.Menu");
                     m->DisplayConditions()->VisibleIfs()->Add(qbMnuHasVendors);
                     auto item = m->MenuItems()->Add();
                     item->Text("Bill <patient>");
                     item->EventTag("bill");
                     item->DisplayConditions()->EnabledIfs()->Add(qbMnuHasCustomers);
                     return c.menus;
                 },
                 "<UIExtensionSubscriptionAddRq requestID = \"1\"><UIExtensionSubscriptionAdd><SubscriberID>" +
                     std::string(kSubscriber) +
                     "</SubscriberID><COMCallbackInfo><AppName>Quorvia</AppName><ProgID>Quorvia.Menu</ProgID>"
                     "</COMCallbackInfo><MenuExtensionSubscription><AddToMenu>Customers</AddToMenu><MenuItem><MenuText>"
                     "Bill &lt;patient&gt;</MenuText><EventTag>bill</EventTag><DisplayCondition><EnabledIf>HasCustomers"
                     "</EnabledIf></DisplayCondition></MenuItem></MenuExtensionSubscription></UIExtensionSubscriptionAdd>"
                     "</UIExtensionSubscriptionAddRq>"},
        BodyCase{"MenuTwoItemsFormASubmenu", "4.0",
                 [](Collections& c) -> SubscriptionCollection& {
                     // A second item makes the writer wrap both in a Submenu, and now the menu's
                     // own condition is written, ahead of the items.
                     auto m = c.menus.Add("Quorvia", qbMnuFile);
                     m->CLSID("{clsid}");
                     m->DisplayConditions()->VisibleIfNots()->Add(qbMnuMultiUserMode);
                     auto one = m->MenuItems()->Add();
                     one->Text("One");
                     one->EventTag("1");
                     // The conditions are added in a mixed order on purpose of comparison with the
                     // body: the writer groups them as VisibleIf, VisibleIfNot, EnabledIf,
                     // EnabledIfNot. The repeated InventoryEnabled is written twice, so duplicates
                     // are not merged.
                     auto conditions = one->DisplayConditions();
                     conditions->EnabledIfNots()->Add(qbMnuSalesTaxEnabled);
                     conditions->VisibleIfs()->Add(qbMnuInventoryEnabled);
                     conditions->VisibleIfs()->Add(qbMnuInventoryEnabled);
                     conditions->EnabledIfs()->Add(qbMnuClassesEnabled);
                     conditions->VisibleIfNots()->Add(qbMnuIsAccountantCopy);
                     // This item has no conditions. Its DisplayCondition element is still written,
                     // but empty.
                     auto two = m->MenuItems()->Add();
                     two->Text("Two");
                     two->EventTag("2");
                     return c.menus;
                 },
                 "<UIExtensionSubscriptionAddRq requestID = \"1\"><UIExtensionSubscriptionAdd><SubscriberID>" +
                     std::string(kSubscriber) +
                     "</SubscriberID><COMCallbackInfo><AppName>Quorvia</AppName><CLSID>{clsid}</CLSID></COMCallbackInfo>"
                     "<MenuExtensionSubscription><AddToMenu>File</AddToMenu><Submenu><DisplayCondition><VisibleIfNot>"
                     "MultiUserMode</VisibleIfNot></DisplayCondition><MenuItem><MenuText>One</MenuText><EventTag>1</EventTag>"
                     "<DisplayCondition><VisibleIf>InventoryEnabled</VisibleIf><VisibleIf>InventoryEnabled</VisibleIf>"
                     "<VisibleIfNot>IsAccountantCopy</VisibleIfNot><EnabledIf>ClassesEnabled</EnabledIf><EnabledIfNot>"
                     "SalesTaxEnabled</EnabledIfNot></DisplayCondition></MenuItem><MenuItem><MenuText>Two</MenuText>"
                     "<EventTag>2</EventTag><DisplayCondition></DisplayCondition></MenuItem></Submenu>"
                     "</MenuExtensionSubscription></UIExtensionSubscriptionAdd></UIExtensionSubscriptionAddRq>"}),
    CaseName<BodyCase>);

// ---- Refusals before anything is sent -------------------------------------------------------------

struct SubscriptionsRefusalCase {
    const char* name;
    // Must raise by itself. Some cases fail on a single call and others need Commit to reach the
    // check, and the test accepts either, since it only asks that nothing was sent.
    std::function<void(Collections&)> act;
    std::uint32_t number;
    const char* source;
};

void PrintTo(const SubscriptionsRefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public SubscriptionTest, public ::testing::WithParamInterface<SubscriptionsRefusalCase> {};

// No reply is queued, because none of these calls may reach the processor. Both channels are
// checked afterwards, as a menu query would use the subscription set and a data query the ticketed
// one.
TEST_P(Refusal, ComesBeforeAnythingIsSent) {
    Collections c;
    try {
        GetParam().act(c);
        // FAIL returns from the test function instead of throwing, so the handler below does not
        // catch it and the checks after the block are skipped.
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), GetParam().number) << e.description();
        EXPECT_EQ(e.source(), GetParam().source);
    }
    EXPECT_TRUE(processor->subscriptions.empty());
    EXPECT_TRUE(processor->requests.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, Refusal,
    ::testing::Values(
        SubscriptionsRefusalCase{"DataAddOnAHostCollection", [](Collections&) { DataEventSubcriptions().Add("Quorvia"); }, 0x800403FDu,
                    "DataEventSubscription"},
        SubscriptionsRefusalCase{"DataCommitOnAHostCollection", [](Collections&) { DataEventSubcriptions().Commit(); }, 0x800403FDu,
                    "DataEventSubscription"},
        SubscriptionsRefusalCase{"DataUntrackedTypeZero",
                    [](Collections& c) {
                        // The value 0 stands for no known object type, and the error comes from
                        // the general source "Plimbex" rather than from the subscription class.
                        c.data.Add("Quorvia")->EventDescriptors()->Add(static_cast<pwEnumListObjectType>(0), false, true,
                                                                         false, false);
                        c.data.Commit();
                    },
                    0x800403EFu, "Plimbex"},
        SubscriptionsRefusalCase{"MenuWithoutItems",
                    [](Collections& c) {
                        // A menu is chosen but no item is added, so the item check is the one that
                        // refuses. The next case adds an item to get past that check and have the
                        // missing menu refused instead.
                        c.menus.Add("Quorvia", qbMnuBanking);
                        c.menus.Commit();
                    },
                    0x800403F4u, "Plimbex: UIExtensionSubscription"},
        SubscriptionsRefusalCase{"MenuNeverChosen",
                    [](Collections& c) {
                        c.menus.Add("Quorvia", static_cast<qbMnuNames>(0))->MenuItems()->Add();
                        c.menus.Commit();
                    },
                    0x800403EFu, "Plimbex"},
        SubscriptionsRefusalCase{"MenuConditionOutsideItsTable",
                    [](Collections& c) {
                        auto m = c.menus.Add("Quorvia", qbMnuVendors);
                        m->MenuItems()->Add()->DisplayConditions()->EnabledIfNots()->Add(static_cast<qbMnuConditions>(15));
                        c.menus.Commit();
                    },
                    0x800403EFu, "Plimbex"},
        SubscriptionsRefusalCase{"MenuQueryBeforeRegistering",
                    [](Collections& c) {
                        // The menu query sends the subscriber id as its filter, so an empty one is
                        // refused here, whereas the company file add with an empty id goes out.
                        plimbex::session().eventOwnerId.clear();
                        c.menus.GetAll();
                    },
                    0x80040B36u, "UIExtensionSubscription"},
        SubscriptionsRefusalCase{"ModifyOfAnyMember",
                    [](Collections&) {
                        // Subscriptions can only be added or deleted, not modified. The call needs
                        // no collection and no session data: a lone member refuses at once, and
                        // the builder is there only as the argument.
                        xmlBldr builder;
                        UISubscription().XMLModify(builder);
                    },
                    0x800403EBu, "Plimbex: UIEventSubscription"}),
    CaseName<SubscriptionsRefusalCase>);

// ---- Commit answers --------------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    Kind kind;
    // Decides whether a commit that collected errors ends by raising 0x800403FF. It does not
    // govern every failure: a company file status of 3170 is raised at once even when this is
    // false.
    bool errorMode;
    std::string reply;
    std::uint32_t raised;  // 0: none
    // The errors expected in the collection after the commit, whether or not it raised, as joined
    // Err texts.
    std::string errors;
    // Uses the letters of States. "NN" after a company file refusal with 3170 shows that reading
    // stopped there, since the second answer in that reply was a success.
    const char* states;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class CommitAnswer : public SubscriptionTest, public ::testing::WithParamInterface<AnswerCase> {};

// Both members are New, so one message carries requestID 1 and 2 and one reply answers both. When
// Commit returns, its value must equal the number of collected errors; when it raises, the errors,
// states and sent request are still checked, so a raise must leave them readable.
TEST_P(CommitAnswer, IsReadIntoTheMemberItsRequestIdNames) {
    plimbex::session().errorMode = GetParam().errorMode;
    Collections c;
    SubscriptionCollection& collection = Two(c, GetParam().kind);
    processor->QueueReply(GetParam().reply);
    std::uint32_t raised = 0;
    try {
        const std::int32_t count = collection.Commit();
        EXPECT_EQ(count, collection.Errors()->Count());
    } catch (const ComError& e) {
        raised = e.hresult();
    }
    EXPECT_EQ(raised, GetParam().raised);
    EXPECT_EQ(ErrorsText(*collection.Errors()), GetParam().errors);
    EXPECT_EQ(States(collection), GetParam().states);
    const std::string sent = processor->subscriptions.at(0);
    EXPECT_NE(sent.find("requestID = \"1\""), std::string::npos);
    EXPECT_NE(sent.find("requestID = \"2\""), std::string::npos);
}

// The accepting answer for the second member, set beside varying answers for the first, so that
// each case shows whether reading went on after the first answer.
const std::string kUiOk2 = Answer("UIEventSubscriptionAddRs", "2", "0", Stored("UIEventSubscriptionRet", "{two}"));

// The kinds treat a refusal differently. Company file: 3100 is collected and reading goes on, 3170
// is raised as the number itself. Menu: 3170 is only collected, and an answer without a status
// counts as a refusal. Data: each refusal adds two errors, first 0x800403FA with the member's key,
// then the reason, 0x800403F9 for 3100 or 0x800403E9 with the answer's message for 3170. An answer
// for requestID 7 adds error 5, and member 1, left without an answer, then gets its own
// 0x800403FA.
INSTANTIATE_TEST_SUITE_P(
    Replies, CommitAnswer,
    ::testing::Values(
        AnswerCase{"AnswersInReverseOrder", Kind::UI, true,
                   SubscriptionReply(kUiOk2 + Answer("UIEventSubscriptionAddRs", "1", "0", Stored("UIEventSubscriptionRet", "{one}"))),
                   0, "", "CC"},
        AnswerCase{"AttributesInAnyOrder", Kind::UI, true,
                   SubscriptionReply("<UIEventSubscriptionAddRs statusMessage=\"Status OK\" statusCode=\"0\" requestID=\"1\"/>" +
                                     kUiOk2),
                   0, "", "CC"},
        AnswerCase{"CompanyFileDuplicateIsCollected", Kind::UI, false,
                   SubscriptionReply(Answer("UIEventSubscriptionAddRs", "1", "3100", "", "The name is in use") + kUiOk2), 0,
                   Err(0x800403FA, "", kFailedCommit), "NC"},
        AnswerCase{"CompanyFileDuplicateRaisedAtTheEnd", Kind::UI, true,
                   SubscriptionReply(Answer("UIEventSubscriptionAddRs", "1", "3100") + kUiOk2), 0x800403FFu,
                   Err(0x800403FA, "", kFailedCommit), "NC"},
        AnswerCase{"CompanyFileOtherStatusRaisedAtOnce", Kind::UI, false,
                   SubscriptionReply(Answer("UIEventSubscriptionAddRs", "1", "3170", "", "Busy") + kUiOk2), 3170u,
                   Err(0x800403FA, "", kFailedCommit), "NN"},
        AnswerCase{"MenuRefusalIsOnlyCollected", Kind::Menu, false,
                   SubscriptionReply(Answer("UIExtensionSubscriptionAddRs", "1", "3170", "", "Busy") +
                                     Answer("UIExtensionSubscriptionAddRs", "2", "0", "<UIExtensionSubscriptionRet/>")),
                   0, Err(0x800403FA, "", kFailedCommit), "NC"},
        AnswerCase{"MenuAnswerWithoutStatus", Kind::Menu, false,
                   SubscriptionReply("<UIExtensionSubscriptionAddRs requestID=\"1\"/>" +
                                     Answer("UIExtensionSubscriptionAddRs", "2", "0")),
                   0, Err(0x800403FA, "", kFailedCommit), "NC"},
        AnswerCase{"DataRefusalsWithTheirReasons", Kind::Data, false,
                   SubscriptionReply(Answer("DataEventSubscriptionAddRs", "1", "3100", "", "In use") +
                                     Answer("DataEventSubscriptionAddRs", "2", "3170", "", "Busy")),
                   0,
                   Err(0x800403FA, "1", kFailedCommit) + Err(0x800403F9, "Name", "Name specified already exists on file") +
                       Err(0x800403FA, "2", kFailedCommit) + Err(0x800403E9, "QuickBooks: ", "Busy"),
                   "NN"},
        AnswerCase{"DataAnswerNamingNoMember", Kind::Data, false,
                   SubscriptionReply(Answer("DataEventSubscriptionAddRs", "7", "0") +
                                     Answer("DataEventSubscriptionAddRs", "2", "0")),
                   0,
                   Err(5, "requestID", "The answer names no member of the collection (requestID \"7\").") +
                       Err(0x800403FA, "1", kFailedCommit),
                   "NC"},
        AnswerCase{"ReplyThatIsNoXml", Kind::Data, true, "<QBXML><QBXMLSubscriptionMsgsRs>", 0x80040409u, "", "NN"}),
    CaseName<AnswerCase>);

// The answer holds a whole stored subscription, but only its SubscriberID is taken over: the
// ProgID stays "P1" and does not become "Stored.Events".
TEST_F(SubscriptionTest, AnAcceptedMemberTakesTheStoredSubscriberIdOnly) {
    UISubscriptions subscriptions;
    auto member = subscriptions.Add("Quorvia", "P1");
    processor->QueueReply(SubscriptionReply(
        Answer("UIEventSubscriptionAddRs", "1", "0", Stored("UIEventSubscriptionRet", "{stored}"))));
    subscriptions.Commit2();
    EXPECT_EQ(member->SubscriberId(), "{stored}");
    EXPECT_EQ(member->ProgId(), "P1");
    EXPECT_EQ(member->CollectionKey(), "1");
    // A Clean member is not sent again, whatever changed.
    member->CompanyFileOpenEvent(true);
    // No reply is queued for this commit, and the recorded count below stays at 1, so it must
    // return 0 errors without an exchange.
    EXPECT_EQ(subscriptions.Commit(), 0);
    EXPECT_EQ(processor->subscriptions.size(), 1u);
}

// The requestID is the member's position in the collection, not its position in the message:
// committing the second member alone sends "2", and the answer has to carry the same number. The
// first member stays New.
TEST_F(SubscriptionTest, CommitOfOneMemberSendsItsPositionAndRefusesAStranger) {
    Collections c;
    Two(c, Kind::Data);
    processor->QueueReply(SubscriptionReply(Answer("DataEventSubscriptionAddRs", "2", "0")));
    EXPECT_EQ(c.data.Commit(c.data.Item("2")), 0);
    EXPECT_NE(processor->subscriptions.at(0).find("<DataEventSubscriptionAddRq requestID = \"2\">"), std::string::npos);
    EXPECT_EQ(processor->subscriptions[0].find("requestID = \"1\""), std::string::npos);
    EXPECT_EQ(States(c.data), "NC");

    // Created outside the collection and never added, so it is refused locally and no reply is
    // needed.
    auto stranger = std::make_shared<DataEventSubcription>();
    EXPECT_EQ(c.data.Commit(stranger), 1);
    EXPECT_EQ(ErrorsText(*c.data.Errors()),
              Err(0x800403FE, "DataEventSubscription", "The specified object is not a member of the collection"));
    // With errorMode on, the same refusal is raised as the closing 0x800403FF and not as the
    // 0x800403FE that was collected before. The request count at the end is still 1, from the
    // commit of the real member.
    plimbex::session().errorMode = true;
    try {
        c.data.Commit(stranger);
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403FFu);
        EXPECT_EQ(e.source(), "DataEventSubscription");
    }
    EXPECT_EQ(processor->subscriptions.size(), 1u);
}

// The refused delete leaves an error behind from its exchange. The empty collection then has
// nothing to send, and its commit must return 0 instead of raising that earlier error because
// errorMode is on. The single recorded message is the delete.
TEST_F(SubscriptionTest, ACommitSendingNothingRaisesNoEarlierExchangesError) {
    plimbex::session().errorMode = true;
    UISubscriptions subscriptions;
    processor->QueueReply(SubscriptionReply(Answer("SubscriptionDelRs", "", "3120", "", "No subscription")));
    EXPECT_THROW(subscriptions.Delete(), ComError);
    EXPECT_EQ(subscriptions.Commit(), 0);
    EXPECT_EQ(processor->subscriptions.size(), 1u);
}

// ---- Delete and query ------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    std::function<std::int32_t(Collections&)> del;
    // The word expected in the SubscriptionType element. It differs from the class names: "UI",
    // "UIExtension" and "Data".
    const char* type;
    const char* source;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteRequest : public SubscriptionTest, public ::testing::WithParamInterface<DeleteCase> {};

// Runs the same delete twice, once accepted and once refused. The delete goes out through the
// subscription set without a requestID and names the subscriber and the type, not single members,
// and a refusal is raised even though errorMode is off.
TEST_P(DeleteRequest, NamesTheSubscriberAndTypeAndRaisesARefusal) {
    Collections c;
    c.ui.Add("Kept");
    c.menus.Add("Kept", qbMnuFile);
    c.data.Add("Kept");
    processor->QueueReply(SubscriptionReply("<SubscriptionDelRs statusCode=\"0\" statusMessage=\"Status OK\"/>"));
    EXPECT_EQ(GetParam().del(c), 0);
    EXPECT_EQ(processor->subscriptions.at(0),
              Subscribe("", "<SubscriptionDelRq><SubscriberID>" + std::string(kSubscriber) +
                                "</SubscriberID><SubscriptionType>" + GetParam().type +
                                "</SubscriptionType></SubscriptionDelRq>"));
    EXPECT_TRUE(processor->requests.empty());

    processor->QueueReply(SubscriptionReply("<SubscriptionDelRs statusCode=\"3120\" statusMessage=\"Not found\"/>"));
    try {
        GetParam().del(c);
        FAIL() << "a refused delete reported success";
    } catch (const ComError& e) {
        // The status code of the answer comes through as the plain error number, with the answer's
        // statusMessage as the description.
        EXPECT_EQ(e.number(), 3120);
        EXPECT_EQ(e.source(), GetParam().source);
        EXPECT_EQ(e.description(), "Not found");
    }
    // The local members are left alone by both outcomes: one member in each of the three
    // collections still makes 3.
    EXPECT_EQ(c.ui.Count() + c.menus.Count() + c.data.Count(), 3);
}

// Delete(7) on a menu collection with one member succeeds and sends the same request, so the index
// has no effect. The data case uses a new collection without IsMaster: Delete works there,
// although Add and Commit are refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteRequest,
    ::testing::Values(DeleteCase{"CompanyFile", [](Collections& c) { return c.ui.Delete(); }, "UI", "UISubscription"},
                      DeleteCase{"MenuAnyIndex", [](Collections& c) { return c.menus.Delete(7); }, "UIExtension",
                                 "UIExtensionSubscription"},
                      DeleteCase{"DataOnAHostCollection", [](Collections&) { return DataEventSubcriptions().Delete(); },
                                 "Data", "DataEventSubscription"}),
    CaseName<DeleteCase>);

struct QueryCase {
    const char* name;
    Kind kind;
    // Chooses the channel. When true the query goes out in the subscription set without a ticket,
    // and its reply must be wrapped the same way; when false it is an ordinary request sent with
    // the session's ticket.
    bool subscriptionSet;
    std::string request;
    std::string answer;
    // For menus this is the session's owner id instead of "{second}", because a menu member reads
    // its subscriber id from the session and not from the answer.
    const char* secondSubscriber;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class Query : public SubscriptionTest, public ::testing::WithParamInterface<QueryCase> {};

// Item counts positions from 1, so position 2 is the member read from the "{second}" entry.
std::string SubscriberOf(const Collections& c, Kind kind, std::int32_t position) {
    if (kind == Kind::UI) return c.ui.Item(position)->SubscriberId();
    if (kind == Kind::Menu) return c.menus.Item(position)->SubscriberId();
    return c.data.Item(position)->SubscriberId();
}

// Two New members are replaced by the three from the answer, all of them Clean. The answer is
// named "Q" for every kind, so the query finds the stored entries by their own element names.
TEST_P(Query, ReplacesTheMembersByTheStoredSubscriptions) {
    Collections c;
    SubscriptionCollection& collection = Two(c, GetParam().kind);
    const std::string stored = Stored(GetParam().answer, "{first}") + Stored(GetParam().answer, "{second}") +
                               Stored(GetParam().answer, "{third}");
    const std::string response = "<Q requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">" + stored + "</Q>";
    processor->QueueReply(GetParam().subscriptionSet ? SubscriptionReply(response) : Reply(response));
    EXPECT_EQ(collection.GetAll(), 3);
    EXPECT_EQ(States(collection), "CCC");
    EXPECT_EQ(SubscriberOf(c, GetParam().kind, 2), GetParam().secondSubscriber);
    for (const auto& member : collection) {
        // The stored entries contain "Stored" and "Stored.Events", yet both fields stay empty
        // after the query: of the callback details nothing is copied into the member.
        EXPECT_EQ(member->AppName() + member->ProgId(), "");
    }
    if (GetParam().subscriptionSet) {
        ASSERT_EQ(processor->subscriptions.size(), 1u);
        EXPECT_EQ(processor->subscriptions[0], Subscribe("", GetParam().request));
    } else {
        ASSERT_EQ(processor->requests.size(), 1u);
        EXPECT_EQ(processor->requestTickets[0], "{ticket}");
        // Only the message set is searched for, not the whole document as in the other branch, so
        // this check does not depend on the opening text.
        EXPECT_NE(processor->requests[0].find("<QBXMLMsgsRq onError = \"continueOnError\">" + GetParam().request +
                                              "</QBXMLMsgsRq>"),
                  std::string::npos);
    }

    // A refused query raises and keeps the members.
    const std::string refused = "<Q statusCode=\"3250\" statusMessage=\"Not enabled\"/>";
    processor->QueueReply(GetParam().subscriptionSet ? SubscriptionReply(refused) : Reply(refused));
    EXPECT_THROW(collection.GetAll(), ComError);
    EXPECT_EQ(collection.Count(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Query,
    ::testing::Values(
        QueryCase{"CompanyFile", Kind::UI, false, "<UISubscriptionQueryRq></UISubscriptionQueryRq>", "UIEventSubscriptionRet",
                  "{second}"},
        QueryCase{"MenuCarriesTheSubscriberAndReadsNothing", Kind::Menu, true,
                  "<UIExtensionSubscriptionQueryRq><SubscriberID>" + std::string(kSubscriber) +
                      "</SubscriberID></UIExtensionSubscriptionQueryRq>",
                  "UIExtensionSubscriptionRet", kSubscriber},
        QueryCase{"Data", Kind::Data, false, "<DataEventSubscriptionQueryRq></DataEventSubscriptionQueryRq>",
                  "DataEventSubscriptionRet", "{second}"}),
    CaseName<QueryCase>);

// Follows the difference between key and position. Item with a text looks up the key, Item with a
// number counts from 1, and the two agree only until a member is removed.
TEST_F(SubscriptionTest, DataMembersAreKeyedFromACounterThatAQuerySets) {
    Collections c;
    for (int i = 0; i < 3; ++i) c.data.Add("Quorvia");
    EXPECT_EQ(c.data.Item("2"), c.data.Item(2));
    EXPECT_EQ(c.data.Item(3)->CollectionKey(), "3");
    EXPECT_TRUE(c.data.ItemExists("3"));
    EXPECT_FALSE(c.data.ItemExists("4"));
    EXPECT_THROW(c.data.Item("4"), ComError);
    // Two members are left, but the next one gets key "4": a key is not derived from the count and
    // the freed "1" is not given out again.
    c.data.Remove("1");
    EXPECT_EQ(c.data.Add("Quorvia")->CollectionKey(), "4");

    processor->QueueReply(Reply("<Q statusCode=\"0\">" + Stored("DataEventSubscriptionRet", "{a}") +
                                Stored("DataEventSubscriptionRet", "{b}") + Stored("DataEventSubscriptionRet", "{c}") +
                                "</Q>"));
    EXPECT_EQ(c.data.GetAll(), 3);
    EXPECT_EQ(c.data.Item("3")->SubscriberId(), "{c}");
    EXPECT_EQ(c.data.Item(1)->EventDescriptors()->Count(), 0);
    auto added = c.data.Add("Quorvia", "P");
    // The three members read by the query have the keys "1" to "3", and the next one added gets
    // "5", not "4". It stands at position 4 under key "5", so code must not compute a key from the
    // count.
    EXPECT_EQ(added->CollectionKey(), "5");
    EXPECT_TRUE(added->DeliveryAlways());
    EXPECT_EQ(c.data.Item("5"), added);
}

// The counter reaches its limit with the 32767th member. The next Add raises error 6 and must
// leave the collection as it was, which the final count confirms.
TEST_F(SubscriptionTest, TheKeyCounterIsASixteenBitNumber) {
    DataEventSubcriptions data;
    data.IsMaster(true);
    for (int i = 0; i < 32767; ++i) data.Add("Quorvia");
    EXPECT_EQ(data.Item(32767)->CollectionKey(), "32767");
    try {
        data.Add("Quorvia");
        FAIL() << "no overflow";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(data.Count(), 32767);
}

TEST_F(SubscriptionTest, MenuListsAreAddressedByPositionAndFollowTheRegisteredId) {
    UIExtensionSubscriptions menus;
    auto m = menus.Add("Quorvia", qbMnuEmployees);
    EXPECT_EQ(m->SubscriberId(), kSubscriber);
    // The member does not keep the id it had when it was added: it reads the session each time, so
    // the new owner id shows at once.
    plimbex::session().eventOwnerId = "{later}";
    EXPECT_EQ(m->SubscriberId(), "{later}");
    auto items = m->MenuItems();
    auto first = items->Add();
    items->Add()->Text("second");
    EXPECT_EQ(items->Item(1), first);
    EXPECT_THROW(items->Item(3), ComError);
    // Removing the first item moves the second to position 1. The removed item can still be used
    // through the handle taken earlier, as the next lines do with its conditions.
    items->Remove(1);
    EXPECT_EQ(items->Item(1)->Text(), "second");
    EXPECT_EQ(items->ObjectState(), pwObjectStateNew);
    auto conditions = first->DisplayConditions()->EnabledIfs();
    conditions->Add(qbMnuPayrollEnabled);
    EXPECT_EQ(conditions->Item(1), qbMnuPayrollEnabled);
    // Position 0 is refused just like one beyond the end, since positions start at 1.
    EXPECT_THROW(conditions->Item(0), ComError);
    EXPECT_TRUE(menus.Validate());
}

// ---- Callbacks and delivery -------------------------------------------------------------------------

class Recorder : public plimbex::EventCallback {
public:
    void Deliver(const std::string& eventXML) override { received.push_back(eventXML); }
    std::vector<std::string> received;
};

// Needs no session, so it does not use the fixture. The registry is global and outlives the test:
// registering a null callback removes the entry, in any letter case, and an empty name is refused.
TEST(EventCallbacks, AreFoundByTheirNameInAnyCaseUntilRemoved) {
    auto recorder = std::make_shared<Recorder>();
    plimbex::registerEventCallback("Quorvia.Events", recorder);
    EXPECT_EQ(plimbex::findEventCallback("QUORVIA.events"), recorder);
    EXPECT_EQ(plimbex::findEventCallback("Quorvia.Other"), nullptr);
    plimbex::registerEventCallback("quorvia.EVENTS", nullptr);
    EXPECT_EQ(plimbex::findEventCallback("Quorvia.Events"), nullptr);
    EXPECT_THROW(plimbex::registerEventCallback("", recorder), ComError);
}

// The name of the inner element is what tells the processor the kind of event. The same argument
// always gives the same text, so a delivered event can be compared with a second call.
std::string EventMessage(const std::string& event) {
    return "<?xml version=\"1.0\" ?><?qbxml version=\"4.0\"?><QBXML><QBXMLEventMsgsRs><" + event +
           "><CompanyFilePath>/srv/Sample.QBW</CompanyFilePath></" + event + "></QBXMLEventMsgsRs></QBXML>";
}

// Delivery depends on what the commits achieved: the answers are read first, and only accepted
// subscriptions of the event's kind are served. DeliverEvent returns the number of callbacks it
// reached.
TEST_F(SubscriptionTest, TheProcessorDeliversToTheCallbacksOfAcceptedSubscriptionsOfTheEventsKind) {
    auto data = std::make_shared<Recorder>();
    auto menu = std::make_shared<Recorder>();
    plimbex::registerEventCallback("Quorvia.DataEvents", data);
    // The menu member has no ProgID, so its callback is registered under the CLSID that its
    // subscription names.
    plimbex::registerEventCallback("{menu-clsid}", menu);
    Collections c;
    c.data.Add("Quorvia", "Quorvia.DataEvents")->SubscriberId(kSubscriber);
    // Its add is answered with 3170 and no callback is registered for its name. If delivery
    // wrongly included it, DeliverEvent would raise over the unregistered callback instead of
    // returning 1.
    c.data.Add("Quorvia", "Quorvia.Refused");
    auto m = c.menus.Add("Quorvia", qbMnuFile);
    m->CLSID("{menu-clsid}");
    m->MenuItems()->Add();
    // Replies are used up in the order they are queued, so the data answers come first to match
    // the order of the two commits below.
    processor->QueueReply(SubscriptionReply(Answer("DataEventSubscriptionAddRs", "1", "0") +
                                            Answer("DataEventSubscriptionAddRs", "2", "3170")));
    processor->QueueReply(SubscriptionReply(Answer("UIExtensionSubscriptionAddRs", "1", "0")));
    c.data.Commit();
    c.menus.Commit();

    EXPECT_EQ(processor->DeliverEvent(EventMessage("DataEvent")), 1u);
    EXPECT_EQ(processor->DeliverEvent(EventMessage("UIExtensionEvent")), 1u);
    // No company file subscription was ever committed, so this event reaches nobody. That gives 0
    // and is not an error.
    EXPECT_EQ(processor->DeliverEvent(EventMessage("UIEvent")), 0u);
    EXPECT_EQ(data->received, std::vector<std::string>{EventMessage("DataEvent")});
    EXPECT_EQ(menu->received, std::vector<std::string>{EventMessage("UIExtensionEvent")});
    EXPECT_THROW(processor->DeliverEvent("not xml"), ComError);

    // A deleted subscription hears nothing more; an unregistered callback is the test's error.
    processor->QueueReply(SubscriptionReply("<SubscriptionDelRs statusCode=\"0\"/>"));
    c.data.Delete();
    EXPECT_EQ(processor->DeliverEvent(EventMessage("DataEvent")), 0u);
    // The menu subscription still stands while its callback is gone, which raises, unlike the
    // deleted data subscription that simply gives 0.
    plimbex::registerEventCallback("{menu-clsid}", nullptr);
    EXPECT_THROW(processor->DeliverEvent(EventMessage("UIExtensionEvent")), ComError);
    // The fixture resets only the session, so callbacks must be removed from the global registry
    // by the test itself.
    plimbex::registerEventCallback("Quorvia.DataEvents", nullptr);
}

}  // namespace
