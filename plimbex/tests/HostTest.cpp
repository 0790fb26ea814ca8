// The shared library as a host program uses it: through what it exports only, with the scripted
// request processor of plimbex/testing plugged in under the accounting program's id.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/SchemaSnapshot.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plimbex::test;

namespace {

// Hooks one scripted processor into the library before a test and takes it out afterwards. The
// registration is made with the library, not held in the fixture, so TearDown puts an empty
// factory in its place; otherwise the next user of this program id would still get the old
// processor.
class Host : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures a copy of the shared pointer instead of the fixture, so the factory
        // holds its own share of the processor. It returns that same object at each call, which is
        // why replies queued in a test reach the library and the calls it makes can be read back.
        auto shared = processor;
        plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, [shared] { return shared; });
    }
    void TearDown() override { plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, {}); }

    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
};

TEST_F(Host, ConnectsReadsAndMeetsTheLibrarysErrorsThroughTheExportedInterface) {
    PlimbexGlobals globals;
    try {
        // No connection has been made yet, so the getter has to raise. ADD_FAILURE catches the
        // case where it returns normally, which the handler below would miss.
        globals.Customers();
        ADD_FAILURE() << "a getter without a session raised nothing";
    } catch (const plimbex::ComError& error) {
        EXPECT_EQ(error.number(), plimbex::comNumber(0x800403E8));
    }

    processor->QueueReply(HostReply());
    processor->QueueReply(CompanyReply());
    processor->QueueReply(PreferencesReply());
    // ASSERT rather than EXPECT, because the steps below mean nothing without a connection.
    ASSERT_EQ(globals.QBConnect("app-id", "QvLink", qbOpenModeDontCare), 0);
    EXPECT_EQ(globals.Company()->Name(), "Smith & Sons");

    // A failing status does not raise here: the lookup returns false and the error waits in the
    // collection's Errors list, counted from 1. The list is read through fresh Customers() calls,
    // so it must outlast the call that filled it.
    processor->QueueReply(StatusReply("CustomerQueryRs", "3120", "Object &quot;Bob&quot; not found."));
    EXPECT_FALSE(globals.Customers()->GetByFullName("Bob"));
    ASSERT_EQ(globals.Customers()->Errors()->Count(), 1);
    EXPECT_EQ(globals.Customers()->Errors()->Item(1)->Number(), 3120);

    globals.QBConnection()->CloseConnection();
    EXPECT_EQ(processor->calls.back(), "CloseConnection");
}

// The host keeps its own export database (made here with the suite's database layer, as the
// host's own schema would be); the library opens the file it is given and writes the rows.
TEST_F(Host, ExportsACustomerQueryIntoItsDatabaseFile) {
    // Declared before the databases, so it is destroyed after them and the folder goes only when
    // the file is no longer open.
    qv::test::TempFolder folder;
    const std::string path = (folder.path() / "books.db").string();
    {
        // The inner block ends this connection before the library opens the same file.
        qv::Database db;
        qv::OpenOptions create;
        create.create = true;
        db.open(path, create);
        auto column = [](const char* name, qv::ColumnType type, int size = 0) {
            qv::ColumnDef def;
            def.name = name;
            def.type = type;
            def.size = size;
            return def;
        };
        qv::SchemaEditor schema(db);
        schema.createTable("customer", {column("ListID", qv::ColumnType::Text, 20),
                                        column("Name", qv::ColumnType::Text, 41),
                                        column("Balance", qv::ColumnType::Currency)});
        schema.createTable("history", {column("TableName", qv::ColumnType::Text, 50),
                                       column("ModifiedDate", qv::ColumnType::Date),
                                       column("QBWFile", qv::ColumnType::Text, 255)});
    }
    PlimbexGlobals globals;
    processor->QueueReply(HostReply());
    processor->QueueReply(CompanyReply());
    processor->QueueReply(PreferencesReply());
    ASSERT_EQ(globals.QBConnect("app-id", "QvLink", qbOpenModeDontCare), 0);
    // The two customers cover different cases: an apostrophe that would end a carelessly quoted
    // SQL string, a non-ASCII letter, and a missing Balance that must become NULL, not 0.
    processor->QueueReply(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">"
                                "<CustomerRet><ListID>80-1</ListID><Name>O'Hara</Name><Balance>12.34</Balance></CustomerRet>"
                                "<CustomerRet><ListID>80-2</ListID><Name>Zoë</Name></CustomerRet></CustomerQueryRs>"));
    // The export asks for the company's custom-field names before it writes.
    processor->QueueReply(Reply("<DataExtDefQueryRs requestID=\"1\" statusCode=\"1\" statusMessage=\"None\"/>"));
    EXPECT_EQ(globals.Customers()->GetAll(0, path), 0);  // written into the file, not read into members
    // A reply left in the queue would mean that an expected request was never sent.
    EXPECT_EQ(processor->PendingReplies(), 0u);

    qv::Database db;
    db.open(path);
    // Currency is stored with four implied decimals, so 12.34 reads back as 123400. ORDER BY fixes
    // the row order that the comparison relies on.
    EXPECT_EQ(qvtest::queryRows(db, "SELECT ListID, Name, Balance FROM customer ORDER BY ListID"),
              (std::vector<std::string>{"'80-1'|'O'Hara'|123400", "'80-2'|'Zoë'|NULL"}));
    EXPECT_EQ(qvtest::queryRows(db, "SELECT TableName FROM history"), std::vector<std::string>{"'customer'"});
    globals.QBConnection()->CloseConnection();
}

}  // namespace
