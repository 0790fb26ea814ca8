// Sending a request and reading the status of its reply; the debug log that records both.
#include "plimbex/core/ComError.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/DebugLog.h"
#include "plimbex/core/frmUpdateXML.h"
#include "plimbex/core/tests/ScriptedSession.h"
#include "plimbex/core/xmlBldr.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using plimbex::ComError;
using namespace plimbex::test;

class Sending : public ScriptedSessionTest {
protected:
    void SetUp() override {
        ScriptedSessionTest::SetUp();
        auto& state = plimbex::session();
        state.processor = processor;
        state.ticket = "{ticket-1}";
        state.qbXMLVersion = "4.0";
        state.qbXMLVersionNumber = plimbex::qbVersion(4);
    }
    // Sends a one-request query and answers it with reply.
    void SendAnswered(const std::string& reply) {
        processor->QueueReply(reply);
        builder.NewClear();
        builder.OpenAggregate("CustomerQueryRq", "requestID", "1");
        builder.EndAggregate("CustomerQueryRq");
        builder.NewSendRequest();
    }
    std::string LogText() const { return qv::test::readFileBytes(logPath()); }
    std::string logPath() const { return (sandbox.folder() / "debug.xml").string(); }
    xmlBldr builder;
};

struct StatusCase {
    const char* reply;
    std::int32_t number;
    const char* message;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.message; }

class ReplyStatus : public Sending, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ReplyStatus, IsReadFromTheFirstResponseOnly) {
    SendAnswered(GetParam().reply);
    EXPECT_EQ(builder.ErrNumber(), GetParam().number);
    EXPECT_EQ(builder.ErrMsg(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyStatus,
    ::testing::Values(
        StatusCase{"<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" statusCode=\"1\" "
                   "statusSeverity=\"Info\" statusMessage=\"No match\"/></QBXMLMsgsRs></QBXML>",
                   0, "No match"},
        StatusCase{"<QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" statusCode=\"3120\" statusMessage=\"Bad ref\"/>"
                   "<CustomerQueryRs requestID=\"2\" statusCode=\"0\" statusMessage=\"OK\"/></QBXMLMsgsRs></QBXML>",
                   3120, "Bad ref"},
        // Whitespace between the elements changes nothing.
        StatusCase{"<?xml version=\"1.0\" ?>\r\n<QBXML>\r\n <QBXMLMsgsRs>\r\n  <CustomerQueryRs requestID=\"1\" "
                   "statusCode=\"0\" statusMessage=\"Status OK\"/>\r\n </QBXMLMsgsRs>\r\n</QBXML>\r\n",
                   0, "Status OK"},
        StatusCase{"<QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" statusCode=\"warn\" statusMessage=\"?\"/>"
                   "</QBXMLMsgsRs></QBXML>",
                   plimbex::ReplyStatusUnreadable, "The reply's status code \"warn\" is not a number."},
        StatusCase{"<QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\"/></QBXMLMsgsRs></QBXML>",
                   plimbex::ReplyStatusUnreadable, "The reply's first response carries no status code."},
        StatusCase{"<QBXML><QBXMLMsgsRs></QBXMLMsgsRs></QBXML>", plimbex::ReplyStatusUnreadable,
                   "The reply holds no response."},
        StatusCase{"<QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"7\" statusCode=\"0\"/></QBXMLMsgsRs></QBXML>",
                   plimbex::ReplyForOtherRequest, "The reply answers request 7, not request 1."},
        StatusCase{"<QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" statusCode=\"0\">",
                   plimbex::ReplyNotXml, "The reply of the accounting program is not well-formed XML."},
        StatusCase{"", plimbex::ReplyNotXml, "The reply of the accounting program is not well-formed XML."}));

TEST_F(Sending, TheStatusOfAnEarlierReplyNeverAnswersForTheNext) {
    SendAnswered(StatusReply("CustomerQueryRs", "3120", "Bad ref"));
    SendAnswered(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\"/>"));
    EXPECT_EQ(builder.ErrNumber(), 0);
    EXPECT_EQ(builder.ErrMsg(), "");
}

TEST_F(Sending, RepliesCarryTextWithMarkupAndNonAsciiCharacters) {
    processor->QueueReply(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"Status OK\">"
                                "<CustomerRet><Name>Caf\xC3\xA9 &lt;Nord&gt; &amp; \xCE\xA9</Name></CustomerRet>"
                                "</CustomerQueryRs>"));
    builder.NewClear();
    builder.OpenAggregate("CustomerQueryRq", "requestID", "1");
    builder.CreateElement("FullName", "Caf\xC3\xA9 <Nord> & \xCE\xA9");
    builder.EndAggregate("CustomerQueryRq");
    auto reply = builder.NewSendRequest();
    EXPECT_NE(processor->requests.back().find("<FullName>Caf&#233; &lt;Nord&gt; &amp; \xCE\xA9</FullName>"),
              std::string::npos);
    EXPECT_STREQ(reply->child("QBXML").child("QBXMLMsgsRs").child("CustomerQueryRs").child("CustomerRet").child_value("Name"),
                 "Caf\xC3\xA9 <Nord> & \xCE\xA9");
}

TEST_F(Sending, SubscriptionsGoByTheBuildersKindNotByTheText) {
    processor->QueueReply(Reply("<CustomerAddRs requestID=\"1\" statusCode=\"0\"/>"));
    builder.NewClear();
    builder.OpenAggregate("CustomerAddRq", "requestID", "1");
    builder.CreateElement("Name", "QBXMLSubscriptionMsgsRq Ltd");
    builder.EndAggregate("CustomerAddRq");
    builder.NewSendRequest();
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_TRUE(processor->subscriptions.empty());

    processor->QueueReply("<QBXML><QBXMLSubscriptionMsgsRs><DataEventSubscriptionAddRs statusCode=\"0\"/>"
                          "</QBXMLSubscriptionMsgsRs></QBXML>");
    builder.NewClearSubscriptions();
    builder.NewSendSubscriptionRequest();
    EXPECT_EQ(processor->subscriptions.size(), 1u);
    EXPECT_EQ(builder.ErrNumber(), 0);
}

TEST_F(Sending, ASendWithoutASessionRaisesWithTheBuildersSource) {
    plimbex::session().processor.reset();
    builder.NewClear();
    try {
        builder.NewSendRequest();
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), 91);
        EXPECT_EQ(e.source(), "XMLBldr");
        EXPECT_EQ(builder.ErrNumber(), 91);
        EXPECT_EQ(builder.ErrMsg(), e.description());
    }
    EXPECT_NE(builder.GetXML(), "");  // a failed send keeps the request
}

TEST_F(Sending, AProcessorErrorIsRaisedAgainAndKeptAsTheStatus) {
    processor->QueueError(0x80040400, "QuickBooks found an error when parsing the provided XML text stream.");
    builder.NewClear();
    try {
        builder.NewSendRequest();
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x80040400u);
        EXPECT_EQ(e.source(), "XMLBldr");
    }
    EXPECT_EQ(builder.ErrNumber(), plimbex::comNumber(0x80040400));
}

TEST_F(Sending, AMissingParserShowsTheErrorWindowAndRaises) {
    processor->QueueError(429, "ActiveX component can't create object");
    builder.NewClear();
    try {
        builder.NewSendRequest();
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800407CFu);
        EXPECT_EQ(e.source(), "plimbex");
        EXPECT_EQ(e.description(), "Microsoft XML 4.0 parser not installed.");
    }
    auto shown = sandbox.shownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "ERROR - This application cannot continue.");
    EXPECT_EQ(shown[0].text, frmUpdateXML::Text());
}

TEST_F(Sending, TheDebugLogIsOffUntilAPathIsSet) {
    SendAnswered(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\"/>"));
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(Sending, TheDebugLogRecordsBothSidesWithoutSecrets) {
    QBConnection connection;
    connection.DebugLogPath(logPath());
    processor->QueueReply("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><VendorAddRs requestID=\"1\" statusCode=\"0\">"
                          "<VendorRet><Name>Acme</Name><VendorTaxIdent>98-7654321</VendorTaxIdent></VendorRet>"
                          "</VendorAddRs></QBXMLMsgsRs></QBXML>");
    builder.NewClear();
    builder.OpenAggregate("VendorAddRq", "requestID", "1");
    builder.OpenAggregateOnly("VendorAdd");
    builder.CreateElement("Name", "Acme");
    builder.CreateElement("VendorTaxIdent", "98-7654321");
    builder.OpenAggregateOnly("CreditCardInfo");
    builder.CreateElement("CreditCardNumber", "4111111111111111");
    builder.EndAggregate("CreditCardInfo");
    builder.EndAggregate("VendorAdd");
    builder.EndAggregate("VendorAddRq");
    builder.NewSendRequest();
    connection.DebugLogPath("");

    EXPECT_EQ(LogText(),
              "<PlimbexLog CompanyPath=\"\" qbXMLVersion=\"\" ProductName=\"\" MajorVersion=\"\" MinorVersion = \"\" "
              "PlimbexVersion=\"5.0.0\">\r\n"
              "<OUTGOING>\r\n"
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><QBXML><QBXMLMsgsRq onError = \"continueOnError\">"
              "<VendorAddRq requestID = \"1\"><VendorAdd><Name>Acme</Name><VendorTaxIdent>****</VendorTaxIdent>"
              "<CreditCardInfo><CreditCardNumber>****</CreditCardNumber></CreditCardInfo></VendorAdd></VendorAddRq>"
              "</QBXMLMsgsRq></QBXML>\r\n"
              "</OUTGOING>\r\n"
              "<RETURNS>\r\n"
              "<QBXML><QBXMLMsgsRs><VendorAddRs requestID=\"1\" statusCode=\"0\"><VendorRet><Name>Acme</Name>"
              "<VendorTaxIdent>****</VendorTaxIdent></VendorRet></VendorAddRs></QBXMLMsgsRs></QBXML>\r\n"
              "</RETURNS>\r\n"
              "</PlimbexLog>\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(logPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Sending, SwitchingTheDebugLogClosesTheFirstAndStartsNoHeaderInTheSecond) {
    QBConnection connection;
    std::string second = (sandbox.folder() / "second.xml").string();
    connection.DebugLogPath(logPath());
    connection.DebugLogPath(second);
    EXPECT_NE(LogText().find("\r\n</PlimbexLog>\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(second));
    connection.DebugLogPath("");
    connection.DebugLogPath("");
    EXPECT_EQ(qv::test::readFileBytes(second), "</PlimbexLog>\r\n");
}

// The claim transfer starts a log around each commit: each holds only its own commit.
TEST_F(Sending, ANewDebugLogReplacesTheLastOne) {
    QBConnection connection;
    connection.DebugLogPath(logPath());
    SendAnswered(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\"/>"));
    connection.DebugLogPath("");
    connection.DebugLogPath(logPath());
    connection.DebugLogPath("");
    EXPECT_EQ(LogText(),
              "<PlimbexLog CompanyPath=\"\" qbXMLVersion=\"\" ProductName=\"\" MajorVersion=\"\" MinorVersion = \"\" "
              "PlimbexVersion=\"5.0.0\">\r\n</PlimbexLog>\r\n");
}

TEST_F(Sending, ADebugLogIsNeverWrittenThroughALink) {
    const std::filesystem::path target = sandbox.folder() / "elsewhere.txt";
    qv::test::SettingsSandbox::writeFile(target, "kept");
    std::filesystem::create_symlink(target, logPath());
    QBConnection connection;
    connection.DebugLogPath(logPath());
    EXPECT_TRUE(plimbex::session().debugLogPath.empty());
    EXPECT_EQ(qv::test::readFileBytes(target), "kept");
}

TEST_F(Sending, ADebugLogInAMissingFolderIsSwitchedOffAndDoesNotDisturbSends) {
    QBConnection connection;
    connection.DebugLogPath((sandbox.folder() / "missing" / "debug.xml").string());
    EXPECT_TRUE(plimbex::session().debugLogPath.empty());
    SendAnswered(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\"/>"));
    EXPECT_EQ(builder.ErrNumber(), 0);
}

TEST(DebugLogMasking, MasksEverySecretElementAndATruncatedOne) {
    EXPECT_EQ(plimbex::MaskSecrets("<SSN>123-45-6789</SSN><SIN>1</SIN><NiNumber>AB</NiNumber><EIN>12</EIN>"
                                   "<SSNote>keep</SSNote><CreditCardNumber>4111"),
              "<SSN>****</SSN><SIN>****</SIN><NiNumber>****</NiNumber><EIN>****</EIN><SSNote>keep</SSNote>"
              "<CreditCardNumber>****");
    EXPECT_EQ(plimbex::MaskSecrets("<Memo>m</Memo><CreditCardTxnInfo><CreditCardTxnInputInfo><NameOnCard>Ann</NameOnCard>"
                                   "<ExpirationYear>2009</ExpirationYear></CreditCardTxnInputInfo></CreditCardTxnInfo>"),
              "<Memo>m</Memo><CreditCardTxnInfo>****</CreditCardTxnInfo>");
}

}  // namespace
