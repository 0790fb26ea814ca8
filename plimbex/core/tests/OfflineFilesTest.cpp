// Offline response files: writing them byte for byte, reading them back, and sessions that the
// offline request processor answers from one.
#include "plimbex/core/Company.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/OfflineRequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/tests/ScriptedSession.h"
#include "plimbex/core/xmlBldr.h"

#include <gtest/gtest.h>

namespace {

using plimbex::ComError;
using plimbex::test::CompanyList;
using plimbex::test::RegisterFrameLists;
using qv::test::SettingsSandbox;

class NamedCustomer : public pxBase {
public:
    explicit NamedCustomer(std::string name) : name_(std::move(name)) {}
    std::int32_t XMLInsert(xmlBldr&) override { return 0; }
    std::int32_t XMLQueryRs(xmlBldr& b) override {
        b.CreateElement("ListID", "L-" + name_);
        b.CreateElement("Name", name_);
        b.CreateElement("FullName", name_);
        return 0;
    }
    std::int32_t XMLModify(xmlBldr&) override { return 0; }
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeCustomer; }
    std::int32_t FromDom(pugi::xml_node) override { return 0; }

private:
    std::string name_;
};

class OfflineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        modQBObjLib::EnsureStarted();
        plimbex::session() = plimbex::SessionState{};
    }
    void TearDown() override { plimbex::session() = plimbex::SessionState{}; }
    std::string Path(const char* name) const { return (sandbox.folder() / name).string(); }
    SettingsSandbox sandbox;
    xmlBldr builder;
};

TEST_F(OfflineFiles, AFileWithoutObjectsHoldsTheRootAndAnEmptyMessageSet) {
    builder.IOClear();
    EXPECT_EQ(builder.SaveToFile(Path("empty.xml")), 0);
    EXPECT_EQ(qv::test::readFileBytes(Path("empty.xml")),
              "<Plimbex><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Plimbex>\r\n");
}

TEST_F(OfflineFiles, SavedResponsesComeBackInOrderWithTheirIds) {
    NamedCustomer ann("Ann"), cafe("Caf\xC3\xA9 & Co");
    builder.IOClear();
    builder.InsertQueryRs(ann, 3);
    builder.InsertQueryRs(cafe, 1);
    builder.SaveToFile(Path("saved.xml"));
    EXPECT_EQ(qv::test::readFileBytes(Path("saved.xml")),
              "<Plimbex><QBXMLMsgsRq onError = \"continueOnError\"><CustomerQueryRs requestID = \"3\"><CustomerRet>"
              "<ListID>L-Ann</ListID><Name>Ann</Name><FullName>Ann</FullName></CustomerRet></CustomerQueryRs>"
              "<CustomerQueryRs requestID = \"1\"><CustomerRet><ListID>L-Caf&#233; &amp; Co</ListID>"
              "<Name>Caf&#233; &amp; Co</Name><FullName>Caf&#233; &amp; Co</FullName></CustomerRet></CustomerQueryRs>"
              "</QBXMLMsgsRq></Plimbex>\r\n");

    auto document = builder.ReadXml(Path("saved.xml"));
    std::vector<std::pair<std::string, std::string>> read;
    for (pugi::xml_node response : document->first_child().first_child().children())
        read.emplace_back(response.attribute("requestID").value(), response.first_child().child_value("Name"));
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{{"3", "Ann"}, {"1", "Caf\xC3\xA9 & Co"}}));

    builder.IOClear();
    builder.SaveToFile(Path("saved.xml"));
    EXPECT_EQ(qv::test::readFileBytes(Path("saved.xml")),  // replaced, not appended
              "<Plimbex><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Plimbex>\r\n");
}

TEST_F(OfflineFiles, AMissingFileReadsAsAnEmptyDocumentAndAnUnwritableOneRaises) {
    EXPECT_FALSE(builder.ReadXml(Path("nowhere.xml"))->first_child());
    SettingsSandbox::writeFile(Path("cut.xml"), "<Plimbex><QBXMLMsgsRq onError = \"continueOnError\"><CustomerQ");
    EXPECT_FALSE(builder.ReadXml(Path("cut.xml"))->first_child());
    builder.IOClear();
    EXPECT_THROW(builder.SaveToFile(Path("missing/folder.xml")), ComError);
}

TEST_F(OfflineFiles, AFileOfTheWindowsCodePageIsReadAsItsCharacters) {
    SettingsSandbox::writeFile(Path("ansi.xml"), "<Plimbex><QBXMLMsgsRq><CustomerQueryRs><CustomerRet><Name>Caf\xE9</Name>"
                                                 "</CustomerRet></CustomerQueryRs></QBXMLMsgsRq></Plimbex>\r\n");
    auto document = builder.ReadXml(Path("ansi.xml"));
    EXPECT_STREQ(document->first_child().first_child().first_child().first_child().child_value("Name"), "Caf\xC3\xA9");
}

// ---- Sessions answered from an offline file ---------------------------------------------------

class OfflineSession : public OfflineFiles {
protected:
    void SetUp() override {
        OfflineFiles::SetUp();
        RegisterFrameLists(true);
    }
    void TearDown() override {
        RegisterFrameLists(false);
        OfflineFiles::TearDown();
    }
    void WriteCompanyFile(const std::string& path) {
        SettingsSandbox::writeFile(
            path,
            "<Plimbex><QBXMLMsgsRq onError = \"continueOnError\">"
            "<HostQueryRs requestID = \"1\"><HostRet><ProductName>QuickBooks Pro</ProductName><MajorVersion>14"
            "</MajorVersion><MinorVersion>0</MinorVersion><SupportedQBXMLVersion>2.0</SupportedQBXMLVersion>"
            "<SupportedQBXMLVersion>4.0</SupportedQBXMLVersion></HostRet></HostQueryRs>"
            "<CompanyQueryRs requestID = \"1\"><CompanyRet><CompanyName>Offline &amp; Co</CompanyName></CompanyRet>"
            "</CompanyQueryRs>"
            "<AccountQueryRs requestID = \"1\"><AccountRet><ListID>1</ListID><Name>Ann</Name><FullName>Ann</FullName>"
            "</AccountRet></AccountQueryRs>"
            "<AccountQueryRs requestID = \"2\"><AccountRet><ListID>2</ListID><Name>Bob</Name><FullName>Bob</FullName>"
            "</AccountRet></AccountQueryRs>"
            "</QBXMLMsgsRq></Plimbex>\r\n");
    }
};

TEST_F(OfflineSession, AnswersQueriesFromTheFileNamedAsCompany) {
    WriteCompanyFile(Path("company.xml"));
    QBConnection connection;
    connection.RequestProcessorProgId = plimbex::ProgIdOfflineResponseFiles;
    EXPECT_EQ(connection.Connect("id", "QvLink", qbOpenModeDontCare, "", Path("company.xml")), 0);
    EXPECT_EQ(connection.qbXMLVersion(), "4.0");
    ASSERT_TRUE(connection.Company());
    EXPECT_EQ(connection.Company()->Name(), "Offline & Co");

    auto accounts = CompanyList(*connection.Company(), "Account");
    auto bob = accounts->GetByFullName("Bob");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->ListID(), "2");
    EXPECT_FALSE(accounts->GetByFullName("Carl"));
    EXPECT_EQ(accounts->Errors()->Count(), 0);  // "no match" is an answer, not a failure
    connection.CloseConnection();
}

TEST_F(OfflineSession, AMissingOrTruncatedFileFailsTheConnectClearly) {
    SettingsSandbox::writeFile(Path("cut.xml"), "<Plimbex><QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRs");
    for (const char* name : {"absent.xml", "cut.xml"}) {
        QBConnection connection;
        connection.RequestProcessorProgId = plimbex::ProgIdOfflineResponseFiles;
        try {
            connection.Connect("id", "QvLink", qbOpenModeDontCare, "", Path(name));
            ADD_FAILURE() << name;
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), plimbex::OfflineFileUnusable) << name;
            EXPECT_NE(e.description().find("missing, truncated or not XML"), std::string::npos) << e.description();
        }
        EXPECT_TRUE(plimbex::session().ticket.empty());
    }
}

TEST_F(OfflineSession, RefusesChangesWithAStatusTheCallerSees) {
    WriteCompanyFile(Path("company.xml"));
    plimbex::OfflineRequestProcessor processor;
    processor.OpenConnection("id", "QvLink");
    std::string ticket = processor.BeginSession(Path("company.xml"), 2);
    std::string reply = processor.ProcessRequest(
        ticket, "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRq onError=\"continueOnError\">"
                "<CustomerAddRq requestID=\"4\"><CustomerAdd><Name>Dan</Name></CustomerAdd></CustomerAddRq>"
                "</QBXMLMsgsRq></QBXML>");
    EXPECT_EQ(reply, "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerAddRs requestID=\"4\" statusCode=\"3250\" "
                     "statusSeverity=\"Error\" statusMessage=\"The offline response file answers queries only.\"/>"
                     "</QBXMLMsgsRs></QBXML>");
    EXPECT_THROW(processor.ProcessRequest("{other}", "<QBXML/>"), ComError);
}

}  // namespace
