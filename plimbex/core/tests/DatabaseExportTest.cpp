// The core's one database-export hook: refused without a writer, and what every path reaches it
// with (the reply's first response element found by name, the path, the table name): the list
// frame's queries, custom-field definitions and QBConnection.UpdateDatabase. The owner-only log.
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/RecordingExportWriter.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedSessionState.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using plimbex::ListCollection;
using plimbex::ListKind;
using plimbex::test::ExpectExportRefused;
using plimbex::test::ExportCall;
using plimbex::test::RecordingExportWriter;
using plimbex::test::Reply;

TEST(DatabaseExportHook, RefusedWithoutAWriterAndHandedOverWithOne) {
    pugi::xml_document reply;
    ASSERT_TRUE(reply.load_string(Reply("<CustomerQueryRs><CustomerRet/><CustomerRet/></CustomerQueryRs>").c_str()));
    const pugi::xml_node response = plimbex::FirstResponseElement(reply);
    ExpectExportRefused([&] { plimbex::ExportToDatabase(response, "/data/x.db", "Customer", "Customer"); }, "Customer");
    {
        RecordingExportWriter writer;
        plimbex::ExportToDatabase(response, "ADOCON", "Customer", "Customer");
        EXPECT_EQ(writer.calls, (std::vector<ExportCall>{{"CustomerQueryRs", 2, "ADOCON", "Customer"}}));
    }
    // The writer's removal brings the refusal back.
    ExpectExportRefused([&] { plimbex::ExportToDatabase(response, "ADOCON", "Check", "Check"); }, "Check");
}

TEST(DatabaseExportHook, TheFirstResponseElementIsFoundByName) {
    struct Case {
        const char* document;
        const char* found;  // "" for none
    } cases[] = {
        {"<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs><AccountQueryRs/><ClassQueryRs/></QBXMLMsgsRs></QBXML>",
         "AccountQueryRs"},
        // Comments, processing instructions and text ahead of each level do not shift it.
        {"<?xml version=\"1.0\"?><!-- c --><?pi x?><QBXML><!-- c -->\n<QBXMLMsgsRs>text<?pi y?><!-- c -->"
         "<ClassQueryRs/></QBXMLMsgsRs></QBXML>",
         "ClassQueryRs"},
        {"<QBXML><Other/><QBXMLMsgsRs><VendorQueryRs/></QBXMLMsgsRs></QBXML>", "VendorQueryRs"},
        {"<QBXML><QBXMLMsgsRs></QBXMLMsgsRs></QBXML>", ""},
        {"<QBXML><QBXMLSubscriptionMsgsRs><DataEventSubscriptionQueryRs/></QBXMLSubscriptionMsgsRs></QBXML>", ""},
        {"<Plimbex><QBXMLMsgsRs><AccountQueryRs/></QBXMLMsgsRs></Plimbex>", ""},
    };
    for (const auto& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.document, pugi::parse_default | pugi::parse_comments | pugi::parse_pi));
        EXPECT_STREQ(plimbex::FirstResponseElement(document).name(), c.found) << c.document;
    }
}

TEST(DatabaseExportHook, UpdateDatabaseHandsTheDocumentsFirstResponseOn) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<?xml version=\"1.0\"?><!-- host's own --><QBXML><QBXMLMsgsRs><!-- x --><InvoiceQueryRs><InvoiceRet/>"
        "</InvoiceQueryRs><BillQueryRs/></QBXMLMsgsRs></QBXML>",
        pugi::parse_default | pugi::parse_comments));
    QBConnection connection;
    ExpectExportRefused([&] { connection.UpdateDatabase(document, "/data/x.db", "Invoice"); }, "PlimbexDB");
    RecordingExportWriter writer;
    connection.UpdateDatabase(document, "ADOCON", "Invoice");
    EXPECT_EQ(writer.calls, (std::vector<ExportCall>{{"InvoiceQueryRs", 1, "ADOCON", "Invoice"}}));
}

// The list frame ---------------------------------------------------------------------------------

ListKind NameKind() {
    ListKind kind{pwListEntity, pwListEntity, "Entity", pwObjectTypeEntity, "EntityQueryRq", false};
    kind.partialAnswer3260 = true;
    return kind;
}

std::string EntityReply(const std::string& code, const std::string& entries) {
    return Reply("<EntityQueryRs requestID=\"1\" statusCode=\"" + code + "\" statusMessage=\"m\">" + entries +
                 "</EntityQueryRs>");
}

const std::string kTwo = "<CustomerRet><ListID>C1</ListID><FullName>Ann</FullName></CustomerRet>"
                         "<VendorRet><ListID>V1</ListID><FullName>Bo</FullName></VendorRet>";

struct FrameCase {
    const char* name;
    const char* table;  // of the kind; null: its class name
    std::string reply;
    std::function<void(ListCollection&, const std::string&)> query;
    std::vector<ExportCall> exported;
    std::vector<std::int32_t> errors;  // numbers recorded in the collection's Errors
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ListFrameExport : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        plimbex::test::StartScriptedSession(processor);
        plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    }
    void TearDown() override { plimbex::session() = plimbex::SessionState{}; }
    std::unique_ptr<ListCollection> Collection() {
        ListKind kind = NameKind();
        kind.tableName = GetParam().table;
        return std::make_unique<ListCollection>(kind);
    }
    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor =
        std::make_shared<plimbex::ScriptedRequestProcessor>();
};

TEST_P(ListFrameExport, SendsTheQueryThenHandsTheReplyToTheWriter) {
    auto collection = Collection();
    RecordingExportWriter writer;
    processor->QueueReply(GetParam().reply);
    GetParam().query(*collection, "/data/books.db");
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(writer.calls, GetParam().exported);
    EXPECT_EQ(collection->Count(), 0);  // nothing read into members
    std::vector<std::int32_t> errors;
    for (std::int32_t i = 1; i <= collection->Errors()->Count(); ++i)
        errors.push_back(collection->Errors()->Item(i)->Number());
    EXPECT_EQ(errors, GetParam().errors);
}

TEST_P(ListFrameExport, WithoutAWriterTheQueryIsSentAndTheExportRefused) {
    if (GetParam().exported.empty()) GTEST_SKIP() << "nothing to export";
    auto collection = Collection();
    processor->QueueReply(GetParam().reply);
    ExpectExportRefused([&] { GetParam().query(*collection, "/data/books.db"); }, "Entity");
    EXPECT_EQ(processor->requests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ListFrameExport,
    ::testing::Values(
        FrameCase{"GetAll", nullptr, EntityReply("0", kTwo),
                  [](ListCollection& c, const std::string& p) { c.GetAll(0, p); },
                  {{"EntityQueryRs", 2, "/data/books.db", "Entity"}}, {}},
        FrameCase{"KindTable", "Names", EntityReply("0", kTwo),
                  [](ListCollection& c, const std::string& p) { c.GetActive(5, p); },
                  {{"EntityQueryRs", 2, "/data/books.db", "Names"}}, {}},
        FrameCase{"ByFullName", nullptr, EntityReply("0", kTwo.substr(0, kTwo.find("<VendorRet>"))),
                  [](ListCollection& c, const std::string& p) { EXPECT_EQ(c.GetByFullName("Ann", p), nullptr); },
                  {{"EntityQueryRs", 1, "/data/books.db", "Entity"}}, {}},
        FrameCase{"ByListID", nullptr, EntityReply("1", ""),
                  [](ListCollection& c, const std::string& p) { EXPECT_EQ(c.GetByListID("it's", p), nullptr); },
                  {{"EntityQueryRs", 0, "/data/books.db", "Entity"}}, {}},
        FrameCase{"NameRange", nullptr, EntityReply("0", kTwo),
                  [](ListCollection& c, const std::string& p) { EXPECT_EQ(c.GetByNameRange("A", "C", 0, p), 0); },
                  {{"EntityQueryRs", 2, "/data/books.db", "Entity"}}, {}},
        // A partial answer is exported, then reported as every partial answer is.
        FrameCase{"PartialAnswer", nullptr, EntityReply("3260", kTwo),
                  [](ListCollection& c, const std::string& p) { c.GetByNameMatch("A", qbMatchContains, 0, p); },
                  {{"EntityQueryRs", 2, "/data/books.db", "Entity"}}, {3260}},
        FrameCase{"Refused", nullptr, EntityReply("3120", ""),
                  [](ListCollection& c, const std::string& p) { c.GetAll(0, p); }, {}, {3120}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(ListFrameExportHeld, AHeldMemberIsAnsweredWithoutARequestWhateverThePath) {
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::test::StartScriptedSession(processor);
    ListCollection names(NameKind());
    processor->QueueReply(EntityReply("0", kTwo));
    ASSERT_EQ(names.GetAll(), 2);
    RecordingExportWriter writer;
    EXPECT_EQ(names.GetByFullName("ann", "/data/books.db")->ListID(), "C1");
    EXPECT_EQ(names.GetByListID("V1", "/data/books.db")->FullName(), "Bo");
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_TRUE(writer.calls.empty());
    plimbex::session() = plimbex::SessionState{};
}

// Custom-field definitions -------------------------------------------------------------------------

TEST(DefinitionsExport, SendsTheQueryThenExportsOrIsRefusedAndKeepsTheMembers) {
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::test::StartScriptedSession(processor);
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(3);
    DataExtensionDefinitions definitions;
    const std::string reply = Reply(
        "<DataExtDefQueryRs statusCode=\"0\"><DataExtDefRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName>"
        "<DataExtType>STR255TYPE</DataExtType><AssignToObject>Customer</AssignToObject></DataExtDefRet>"
        "</DataExtDefQueryRs>");
    processor->QueueReply(reply);
    ASSERT_EQ(definitions.GetByOwner("0"), 1);
    processor->QueueReply(reply);
    ExpectExportRefused([&] { definitions.GetByOwner("0", "/data/books.db"); }, "DataExtDef");
    EXPECT_EQ(processor->requests.size(), 2u);
    {
        RecordingExportWriter writer;
        processor->QueueReply(reply);
        EXPECT_EQ(definitions.GetByAssignedToObject(14, "ADOCON"), 1);
        EXPECT_EQ(writer.calls, (std::vector<ExportCall>{{"DataExtDefQueryRs", 1, "ADOCON", "DataExtDef"}}));
    }
    EXPECT_EQ(definitions.Item(1)->Name(), "Color");
    plimbex::session() = plimbex::SessionState{};
}

// The export log ------------------------------------------------------------------------------------

TEST(ExportLogFile, IsOwnerOnlyWhenMadeKeptOrRenewed) {
    qv::test::TempFolder folder;
    const std::string path = (folder.path() / "logs" / "PlimbexDB.Log").string();
    auto permissions = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mode & 0777;
    };
    LogFile log;
    log.MaxKB = 1;
    log.SetLogPath(path);
    EXPECT_EQ(permissions(), 0600u) << "made";
    log.LogEntry(1, std::string(1200, 'x'));  // past the cap: the next entry starts a new file
    log.LogEntry(2, "fresh");
    EXPECT_EQ(permissions(), 0600u) << "renewed";
    std::filesystem::remove(path);
    std::ofstream(path) << "written by hand\r\n";
    ::chmod(path.c_str(), 0644);
    LogFile again;
    again.SetLogPath(path);
    EXPECT_EQ(permissions(), 0600u) << "kept";
}

}  // namespace
