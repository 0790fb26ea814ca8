// Custom-field definitions: the owner rule, the checks, the query, add, rename, delete and commit
// requests written whole, answers matched by requestID, and the saved file read back.
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;

// Drives a collection of custom-field definitions against a scripted processor that replays queued
// replies and records the requests sent. A test queues its reply before the call that will consume
// it, then compares the request body, the returned count and the states and errors left on the
// members. This helper builds the definition element those replies carry, assigned to Customer;
// extra is placed after that assignment, which lets a test add a second one that cannot be read.
// The session is global, so the fixture rebuilds it around each test.
std::string DefRet(const std::string& owner, const std::string& name, const std::string& extra = {}) {
    return "<DataExtDefRet><OwnerID>" + owner + "</OwnerID><DataExtName>" + name +
           "</DataExtName><DataExtType>STR255TYPE</DataExtType><AssignToObject>Customer</AssignToObject>" + extra +
           "</DataExtDefRet>";
}

class DefinitionsTest : public ::testing::Test {
protected:
    // The session is wiped first and filled afterwards, because the wipe also clears the
    // processor. With errorMode off, a refused commit comes back as a count with entries in
    // Errors; Delete and unreadable query answers still raise.
    void SetUp() override {
        modQBObjLib::EnsureStarted();
        plimbex::session() = plimbex::SessionState{};
        plimbex::session().processor = processor;
        plimbex::session().ticket = "{ticket}";
        plimbex::session().dataExtOwnerId = "{app}";
        plimbex::session().errorMode = false;
        Version(3);
        master.IsMaster(true);
        master.SetOwnerID("{app}");
    }
    // Leaves a default session to the next test and drops the session's hold on the processor.
    void TearDown() override { plimbex::session() = plimbex::SessionState{}; }
    static void Version(int major) { plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(major); }
    // Reads two definitions, A (Customer) and B (Customer), into the master.
    void ReadTwo() {
        processor->QueueReply(Reply("<DataExtDefQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">" +
                                    DefRet("{app}", "A") + DefRet("{app}", "B") + "</DataExtDefQueryRs>"));
        // A failing ASSERT returns from this helper alone; the calling test carries on with
        // whatever the master holds.
        ASSERT_EQ(master.GetByOwner("{app}"), 2);
    }

    // Shared with the session, so a test can queue replies and read requests through this pointer
    // while the library sends through the other.
    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    DataExtensionDefinitions master;
};

// One forbidden call with the settings that make it so. The owner belongs to the collection, while
// guid is the application's own id in the session; number is the expected HRESULT, compared
// unsigned.
struct RefusalCase {
    const char* name;
    int version;
    const char* owner;
    const char* guid;
    bool isMaster;
    std::function<void(DataExtensionDefinitions&)> act;
    std::uint32_t number;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DefinitionRefusal : public DefinitionsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DefinitionRefusal, ComesBeforeAnythingIsSent) {
    // These settings replace what SetUp chose and must be in place before act runs. A collection
    // of its own is used because the fixture's master is already set up as a master with an owner.
    Version(GetParam().version);
    plimbex::session().dataExtOwnerId = GetParam().guid;
    DataExtensionDefinitions definitions;
    definitions.IsMaster(GetParam().isMaster);
    definitions.SetOwnerID(GetParam().owner);
    try {
        GetParam().act(definitions);
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), GetParam().number);
    }
    // The refusal has to come from the local checks: no reply is queued, and a request would show
    // up here.
    EXPECT_TRUE(processor->requests.empty());
}

// Owner 0 is refused below version 3 and, for Delete, still at version 4. An application owner at
// version 2 fails with a different code when the session has no id. The last function turns the
// case name into the test name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, DefinitionRefusal,
    ::testing::Values(
        RefusalCase{"CustomFieldsBelow30", 2, "0", "{app}", true, [](auto& d) { d.Add("X"); }, 0x80040AF1u},
        RefusalCase{"CommitBelow30", 2, "0", "{app}", true, [](auto& d) { d.Commit(); }, 0x80040AF1u},
        RefusalCase{"NoGuidBelow30", 2, "{app}", "", true, [](auto& d) { d.Add("X"); }, 0x80040AF2u},
        RefusalCase{"DeleteOfCustomFields", 4, "0", "{app}", true, [](auto& d) { d.Delete("X"); }, 0x80040AF1u},
        RefusalCase{"NotAMaster", 3, "", "{app}", false, [](auto& d) { d.Add("X"); }, 0x800403FDu},
        RefusalCase{"CommitNotAMaster", 3, "", "{app}", false, [](auto& d) { d.Commit(); }, 0x800403FDu},
        RefusalCase{"EmptyName", 3, "0", "{app}", true, [](auto& d) { d.Add(""); }, 0x800403F4u}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(DefinitionsTest, ValidateChecksTheNameOfNewDefinitions) {
    auto definition = master.Add("A", qbDataExtTypeSTR255TYPE);
    // The limit is 31 characters: 31 pass and 32 fail. The failing name comes last on purpose of
    // the checks after the loop, which need the member to be invalid still.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {std::string(31, 'n'), 0}, {std::string(32, 'n'), 0x800403F5u}};
    for (const auto& [name, number] : cases) {
        master.Rename(definition, name);
        EXPECT_EQ(definition->Validate(), number == 0) << name.size();
        if (number != 0) {
            EXPECT_EQ(definition->Errors()->Item(1)->Number(), plimbex::comNumber(number));
        }
    }
    EXPECT_FALSE(master.Validate());
    // The collection's own error points at the failing member through Field, here the first and
    // only one.
    EXPECT_EQ(master.Errors()->Item(1)->Field(), "1");
}

TEST_F(DefinitionsTest, QueriesFilterByOwnerElseObjectTypeElseNothing) {
    // Type 14 is written as Customer. In the first case both filters are given and the owner wins;
    // in the last, type 0 and no owner leave the query without a filter.
    const std::tuple<std::int32_t, std::string, std::string> cases[] = {
        {14, "0", "<DataExtDefQueryRq><OwnerID>0</OwnerID></DataExtDefQueryRq>"},
        {14, "", "<DataExtDefQueryRq><AssignToObject>Customer</AssignToObject></DataExtDefQueryRq>"},
        {0, "", "<DataExtDefQueryRq></DataExtDefQueryRq>"}};
    for (const auto& [type, owner, body] : cases) {
        processor->QueueReply(Reply("<DataExtDefQueryRs statusCode=\"0\">" + DefRet("0", "Color") + "</DataExtDefQueryRs>"));
        EXPECT_EQ(master.GetBy(type, owner), 1);
        EXPECT_EQ(processor->LastBody(), body);
    }
    // A refused query does not raise here: the call returns the number of members still held, and
    // the status code appears unchanged as the error number.
    processor->QueueReply(plimbex::test::StatusReply("DataExtDefQueryRs", "3231", "Refused"));
    EXPECT_EQ(master.GetAll(), 1);  // the earlier members stay
    EXPECT_EQ(master.Errors()->Item(1)->Number(), 3231);
}

TEST_F(DefinitionsTest, ADefinitionThatCannotBeReadRaisesAndKeepsTheEarlierMembers) {
    ReadTwo();
    // C can be read in both replies and D cannot. That C does not turn up afterwards shows that an
    // answer is taken over whole or not at all. The two bad types are a text with an ampersand and
    // a misspelt word.
    for (const char* bad : {"<AssignToObject>A &amp; B</AssignToObject>", "<AssignToObject>Cus4tomer</AssignToObject>"}) {
        processor->QueueReply(Reply("<DataExtDefQueryRs requestID=\"1\" statusCode=\"0\">" + DefRet("{app}", "C") +
                                    DefRet("{app}", "D", bad) + "</DataExtDefQueryRs>"));
        EXPECT_THROW(master.GetAll(), ComError) << bad;
        // An assertion rather than an expectation, since the Item calls below need both members.
        ASSERT_EQ(master.Count(), 2) << bad;
        EXPECT_EQ(master.Item(1)->Name(), "A");
        EXPECT_EQ(master.Item(2)->Name(), "B");
    }
}

TEST_F(DefinitionsTest, CommitWritesAddAndModifyAndMatchesAnswers) {
    ReadTwo();
    auto a = master.Item("A");
    master.Rename(a, "A2");  // a renamed member is filed again at the end: B, A2, then C
    a->AssignedTos()->Add(pwObjectTypeVendor);
    auto c = master.Add("C", qbDataExtTypeINTTYPE);
    c->AssignedTos()->Add(pwObjectTypeInvoice);
    // The answers are told apart by requestID, and the second one lists its attributes in another
    // order to show that their order does not matter.
    processor->QueueReply(Reply(
        "<DataExtDefModRs requestID=\"2\" statusCode=\"0\" statusMessage=\"OK\">" + DefRet("{app}", "A2") +
        "</DataExtDefModRs><DataExtDefAddRs statusMessage=\"Name is in use\" statusCode=\"3100\" requestID=\"3\"/>"));
    // The count is of failed members: A2 is saved and C is refused, which gives 1.
    EXPECT_EQ(master.Commit(), 1);
    // Request ids are positions in the collection. B stands first and is unchanged, so no request
    // carries 1. The modify finds the field by its old name and sends just the added Vendor, not
    // the Customer assignment already stored.
    EXPECT_EQ(processor->LastBody(),
              "<DataExtDefModRq requestID = \"2\"><DataExtDefMod><OwnerID>{app}</OwnerID><DataExtName>A</DataExtName>"
              "<DataExtNewName>A2</DataExtNewName><AssignToObject>Vendor</AssignToObject></DataExtDefMod></DataExtDefModRq>"
              "<DataExtDefAddRq requestID = \"3\"><DataExtDefAdd><OwnerID>{app}</OwnerID><DataExtName>C</DataExtName>"
              "<DataExtType>INTTYPE</DataExtType><AssignToObject>Invoice</AssignToObject></DataExtDefAdd></DataExtDefAddRq>");
    EXPECT_EQ(a->ObjectState(), pwObjectStateClean);
    // The saved name becomes the original one, so a later modify looks the field up as A2.
    EXPECT_EQ(a->OriginalName(), "A2");
    // A refused definition stays New, and a later commit would send it as an add again. The member
    // and the collection carry different codes.
    EXPECT_EQ(c->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(c->Errors()->Item(1)->Number(), plimbex::comNumber(0x800403F9u));
    EXPECT_EQ(master.Errors()->Item(1)->Number(), plimbex::comNumber(0x800403FAu));

    // Removing and adding back an object type sends neither; renaming back sends no new name.
    auto b = master.Item("B");
    b->AssignedTos()->Remove(1);
    b->AssignedTos()->Add(pwObjectTypeCustomer);
    // Both renames file the member at the end. The order is then A2, C, B, which is why the
    // request below has id 3.
    master.Rename(b, "Bx");
    master.Rename(b, "B");
    processor->QueueReply(Reply("<DataExtDefModRs requestID=\"3\" statusCode=\"0\">" + DefRet("{app}", "B") + "</DataExtDefModRs>"));
    // Commit of one member leaves C out although it is still New. B was touched and is sent, but
    // with nothing beyond its owner and name.
    EXPECT_EQ(master.Commit(b), 0);
    EXPECT_EQ(processor->LastBody(), "<DataExtDefModRq requestID = \"3\"><DataExtDefMod><OwnerID>{app}</OwnerID>"
                                     "<DataExtName>B</DataExtName></DataExtDefMod></DataExtDefModRq>");
}

TEST_F(DefinitionsTest, ACommitLeavesNoMemberNewWithoutAnError) {
    // Replies without an answer for the first definition, and one whose saved definition cannot
    // be read back: the other answer is still read and the first member tells why.
    const std::pair<std::string, pwEnumObjectState> cases[] = {
        {"<DataExtDefAddRs requestID=\"2\" statusCode=\"0\">" + DefRet("{app}", "D") + "</DataExtDefAddRs>",
         pwObjectStateNew},
        {"<DataExtDefAddRs requestID=\"1\" statusCode=\"0\">" +
             DefRet("{app}", "C", "<AssignToObject>Cus4tomer</AssignToObject>") + "</DataExtDefAddRs><DataExtDefAddRs "
             "requestID=\"2\" statusCode=\"0\">" + DefRet("{app}", "D") + "</DataExtDefAddRs>",
         pwObjectStateClean},
        {"not a reply", pwObjectStateNew}};
    for (const auto& [answers, firstState] : cases) {
        // A new collection for each case keeps the positions, and so the request ids, at 1 for C
        // and 2 for D.
        DataExtensionDefinitions definitions;
        definitions.IsMaster(true);
        definitions.SetOwnerID("{app}");
        for (const char* name : {"C", "D"}) definitions.Add(name, qbDataExtTypeSTR255TYPE)->AssignedTos()->Add(pwObjectTypeCustomer);
        // The unreadable case goes out bare; wrapped by Reply it would become a well-formed
        // document.
        processor->QueueReply(answers == "not a reply" ? answers : Reply(answers));
        const bool unreadable = answers == "not a reply";
        // Without a readable reply both members fail. In the other two cases just the first does,
        // and D is saved.
        EXPECT_EQ(definitions.Commit(), unreadable ? 2 : 1) << answers;
        // A definition the host reports as saved ends Clean even if its answer cannot be read,
        // since New would lead to a second add.
        EXPECT_EQ(definitions.Item(1)->ObjectState(), firstState) << answers;
        EXPECT_EQ(definitions.Item(1)->Errors()->Count(), 1) << answers;
        EXPECT_EQ(definitions.Item(2)->ObjectState(), unreadable ? pwObjectStateNew : pwObjectStateClean) << answers;
        EXPECT_EQ(definitions.Errors()->Item(1)->Number(), plimbex::comNumber(0x800403FAu)) << answers;
    }
}

TEST_F(DefinitionsTest, CommitThatSendsNothingRaisesNoEarlierError) {
    ReadTwo();
    processor->QueueReply(plimbex::test::StatusReply("DataExtDefQueryRs", "3231", "Refused"));
    master.GetAll();  // leaves the builder holding 3231
    const std::size_t sent = processor->requests.size();
    // With errorMode on, an error left over from the query would surface as an exception; a commit
    // with nothing to send has to return 0 regardless.
    plimbex::session().errorMode = true;
    EXPECT_EQ(master.Commit(), 0);
    plimbex::session().errorMode = false;
    // This definition was never added to the master, so its commit fails with a code of its own
    // and sends nothing. errorMode is off again by then, because the failure is expected as a
    // count.
    auto stranger = std::make_shared<DataExtensionDefinition>();
    stranger->SetName("Stranger");
    EXPECT_EQ(master.Commit(stranger), 1);
    EXPECT_EQ(master.Errors()->Item(1)->Number(), plimbex::comNumber(0x800403FEu));
    EXPECT_EQ(processor->requests.size(), sent);
}

TEST_F(DefinitionsTest, DeleteSendsAndRemovesOnlyWhenAsked) {
    ReadTwo();
    processor->QueueReply(Reply("<DataExtDefDelRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"/>"));
    // With false the field is deleted at the host while the member stays in the collection.
    EXPECT_EQ(master.Delete("A", false), 0);
    EXPECT_EQ(processor->LastBody(), "<DataExtDefDelRq requestID = \"1\"><OwnerID>{app}</OwnerID><DataExtName>A"
                                     "</DataExtName></DataExtDefDelRq>");
    EXPECT_TRUE(master.ItemExists("A"));
    processor->QueueReply(plimbex::test::StatusReply("DataExtDefDelRs", "3120", "Not found"));
    try {
        // A refused delete raises even with errorMode off. The host's status message becomes the
        // description, and the member is kept.
        master.Delete("B");
        FAIL() << "refused delete";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x80040402u);
        EXPECT_EQ(e.description(), "Not found");
    }
    EXPECT_TRUE(master.ItemExists("B"));
}

TEST_F(DefinitionsTest, SavedFileLoadsBackAsNewDefinitions) {
    ReadTwo();
    qv::test::TempFolder folder;
    const std::string path = (folder.path() / "fields.xml").string();
    EXPECT_EQ(master.SaveToXml(path), 0);
    DataExtensionDefinitions loaded;
    loaded.LoadFromXml(path);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Item(2)->Name(), "B");
    EXPECT_EQ(loaded.Item(2)->DataType(), qbDataExtTypeSTR255TYPE);
    EXPECT_EQ(loaded.Item(2)->AssignedTos()->Item(1), pwObjectTypeCustomer);
    // Loaded definitions are New even though the saved ones were Clean, so a commit would add
    // them.
    EXPECT_EQ(loaded.Item(1)->ObjectState(), pwObjectStateNew);
    // A file that cannot be opened raises before the members are replaced, so the two loaded
    // earlier remain.
    EXPECT_THROW(loaded.LoadFromXml((folder.path() / "missing.xml").string()), ComError);
    EXPECT_EQ(loaded.Count(), 2);
}

}  // namespace
