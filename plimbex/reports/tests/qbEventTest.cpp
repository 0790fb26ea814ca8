// Event messages read into their fields: the three kinds, what each leaves alone, and texts that
// are not such messages.
#include "plimbex/core/ComError.h"
#include "plimbex/reports/qbEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The usual frame around one event, with both processing instructions in front.
std::string Message(const std::string& event) {
    return "<?xml version=\"1.0\" ?><?qbxml version=\"4.0\"?><QBXML><QBXMLEventMsgsRs>" + event +
           "</QBXMLEventMsgsRs></QBXML>";
}

// Builds an event whose third child is the part that differs between kinds; the company path and
// HostInfo come first. The path holds an escaped ampersand, so each case also checks decoding.
std::string Event(const std::string& name, const std::string& third) {
    return "<" + name + "><CompanyFilePath>/srv/Sample &amp; Co.QBW</CompanyFilePath><HostInfo><ProductName>QuickBooks"
           "</ProductName><MajorVersion>13</MajorVersion><MinorVersion>0</MinorVersion></HostInfo>" + third + "</" + name + ">";
}

// The two flags are passed as text so that cases can try other spellings, such as "1", "FALSE" or
// the unreadable "perhaps".
std::string CompanyFile(const std::string& operation, const std::string& isNew, const std::string& automatic) {
    return Event("UIEvent", "<CompanyFileEvent><CompanyFileEventOperation>" + operation +
                                "</CompanyFileEventOperation><isNewCompany>" + isNew + "</isNewCompany><IsAutomaticLogin>" +
                                automatic + "</IsAutomaticLogin></CompanyFileEvent>");
}

// A message and the fields expected after it. A value equal to the one set before parsing means
// that the message must leave that field alone.
struct EventCase {
    const char* name;
    std::string text;
    qbEventTypes type;
    bool opened;
    bool isNew;
    bool automatic;
    const char* tag;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventMessage : public ::testing::TestWithParam<EventCase> {};

// Fills some fields with marked values before parsing, so that a field the message does not touch
// can be told from one it sets.
TEST_P(EventMessage, FillsTheFieldsOfItsKind) {
    qbEvent event;
    // A value that no recognised event gives, so finding 9 afterwards means that the kind was not
    // set.
    event.EventType = static_cast<qbEventTypes>(9);
    // Starts as true, so "Close" has to turn it off, and events that are not about a company file
    // must leave it true.
    event.CompanyfileOpened = true;
    event.EventTag = "before";
    event.ListID = "80-1";
    event.ParseXML(GetParam().text);
    EXPECT_EQ(event.EventType, GetParam().type);
    EXPECT_EQ(event.CompanyfileOpened, GetParam().opened);
    EXPECT_EQ(event.NewCompany, GetParam().isNew);
    EXPECT_EQ(event.AutomaticLogin, GetParam().automatic);
    EXPECT_EQ(event.EventTag, GetParam().tag);
    // The path and host fields are the same in every case, even for the event name that is not
    // recognised.
    EXPECT_EQ(event.CompanyPath, "/srv/Sample & Co.QBW");
    EXPECT_EQ(event.ProductName, "QuickBooks");
    EXPECT_EQ(event.MajorVersion, "13");
    EXPECT_EQ(event.MinorVersion, "0");
    EXPECT_EQ(event.ListID, "80-1");  // never filled by a message
}

// The operation and the flags are read regardless of case, and "1" and "0" count as true and
// false. The event name itself must match exactly: "dataevent" leaves the type at 9. Markup inside
// EventTag is dropped and its text joined, so "Menu <b>1</b>" gives "Menu 1".
INSTANTIATE_TEST_SUITE_P(
    Kinds, EventMessage,
    ::testing::Values(
        EventCase{"CompanyFileOpened", Message(CompanyFile("Open", "false", "true")), qbEventUI, true, false, true, "before"},
        EventCase{"LowerCaseOpen", Message(CompanyFile("open", "1", "0")), qbEventUI, true, true, false, "before"},
        EventCase{"Closed", Message(CompanyFile("Close", "FALSE", "False")), qbEventUI, false, false, false, "before"},
        EventCase{"OtherUIEvent", Message(Event("UIEvent", "<Something/>")), qbEventUI, true, false, false, "before"},
        EventCase{"MenuExtension", Message(Event("UIExtensionEvent", "<EventTag>Menu <b>1</b></EventTag>")),
                  qbEventUIExtension, true, false, false, "Menu 1"},
        EventCase{"DataEvent", Message(Event("DataEvent", "<ListEvent><ListEventOperation>Add</ListEventOperation></ListEvent>")),
                  qbEventData, true, false, false, "before"},
        EventCase{"EventNameCaseMatters", Message(Event("dataevent", "<X/>")), static_cast<qbEventTypes>(9), true, false,
                  false, "before"},
        EventCase{"WithoutDeclaration", "<QBXML><QBXMLEventMsgsRs>" + Event("DataEvent", "<X/>") + "</QBXMLEventMsgsRs></QBXML>",
                  qbEventData, true, false, false, "before"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Parsing is all or nothing. In the last case the path is good and only a later flag is bad, yet
// the path must still be "kept", so no field may be written before the whole message has been
// read.
TEST(EventMessageRefusal, ChangesNoField) {
    // The cases with 91 lack some part of the structure: no XML at all, the wrong root, no event,
    // no HostInfo or no third child. Only the unreadable flag gives 13.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"", 91},
        {"not xml", 91},
        {"<QBXML><Set/></QBXML>", 91},
        {"<Other><Set><DataEvent/></Set></Other>", 91},
        {Message("<DataEvent><CompanyFilePath>p</CompanyFilePath></DataEvent>"), 91},
        {Message("<UIExtensionEvent><a>p</a><HostInfo><b/><c/><d/></HostInfo></UIExtensionEvent>"), 91},
        {Message(CompanyFile("Open", "perhaps", "true")), 13}};
    for (const auto& [text, number] : cases) {
        qbEvent event;
        event.CompanyPath = "kept";
        event.EventType = qbEventUI;
        try {
            event.ParseXML(text);
            // Does not stop the loop, so the remaining texts are still tried.
            ADD_FAILURE() << text;
        } catch (const plimbex::ComError& e) {
            EXPECT_EQ(e.number(), number) << text;
        }
        EXPECT_EQ(event.CompanyPath, "kept") << text;
        EXPECT_EQ(event.EventType, qbEventUI) << text;
    }
}

// The document type declares an entity that points to a local file and uses it as the company
// path. The message is still accepted, although the frame and the children of HostInfo have other
// names than usual.
TEST(EventMessageEntities, ExternalEntitiesAreNeverFetched) {
    qbEvent event;
    event.ParseXML("<!DOCTYPE QBXML [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><QBXML><S><DataEvent>"
                   "<CompanyFilePath>&x;</CompanyFilePath><HostInfo><P>Q</P><M>1</M><N>2</N></HostInfo></DataEvent></S></QBXML>");
    EXPECT_EQ(event.EventType, qbEventData);
    EXPECT_EQ(event.CompanyPath, "&x;");  // left as written, nothing read from the file
}

}  // namespace
