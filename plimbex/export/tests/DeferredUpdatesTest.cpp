// The follow-up re-query: what the update mode notes while it writes entries, and the queries
// DynProcessUpdates sends for the notes, in their order, in resync mode, into the last export's
// database; the modes come back however it ends.
#include "plimbex/export/DeferredUpdates.h"
#include "plimbex/export/modAccess.h"

#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/PlimbexEnums.h"

#include "UpdateModeFixture.h"

using namespace modAccess;
using namespace modAccess::test;

namespace {

using Notes = std::vector<std::string>;

// The outer tag is a placeholder, because AddRefKey is given the reference's element name as an
// argument. The texts are inserted unescaped.
std::string Ref(const std::string& listId, const std::string& fullName) {
    return "<R><ListID>" + listId + "</ListID><FullName>" + fullName + "</FullName></R>";
}

// A reply to a query of request id 1.
std::string Answer(const std::string& entries, const std::string& response) {
    // With empty entries the reply still holds a response element of status 0, which is enough for
    // the export hook to be called.
    return plimbex::test::Reply("<" + response + " requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                "statusMessage=\"Status OK\">" + entries + "</" + response + ">");
}

// The bodies of the requests sent, in order.
std::vector<std::string> Bodies(const plimbex::ScriptedRequestProcessor& processor) {
    // Cuts out what lies between the end of the message set's opening tag and its closing tag.
    // Each request must contain the opening marker, because the offset is computed from its
    // position without a check.
    std::vector<std::string> bodies;
    for (const std::string& text : processor.requests) {
        const std::string open = "continueOnError\">";
        const auto from = text.find(open) + open.size();
        bodies.push_back(text.substr(from, text.rfind("</QBXMLMsgsRq>") - from));
    }
    return bodies;
}

class DeferredUpdatesTest : public UpdateModeTest {
protected:
    // The base SetUp comes first and the settings follow, so that the switch for recursive updates
    // is on before a test makes its first call to InitDynUpdates.
    void SetUp() override {
        UpdateModeTest::SetUp();
        plimbex::session().databaseRecursiveUpdates = true;
        plimbex::session().qbXMLVersion = "3.0";
        plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(3);
        RegisterDatabaseExport();
    }
    // One test installs a writer that refers to its own local variables. Installing the real
    // writer again keeps the hook from calling into a test that has ended.
    void TearDown() override {
        RegisterDatabaseExport();
        UpdateModeTest::TearDown();
    }

public:
    // One document serves all calls, and loading the next text invalidates nodes handed out
    // before. Use the returned node before calling this again.
    pugi::xml_node Element(const std::string& text) {
        element.load_string(text.c_str());
        return element.first_child();
    }
    // Keeps two states apart that would otherwise look alike: "(absent)" when no note set was
    // made, and an empty list when a set exists but holds nothing.
    static Notes Of(const std::optional<NoteSet>& notes) { return notes ? notes->Items() : Notes{"(absent)"}; }

private:
    pugi::xml_document element;
};

// Each case starts from fresh state, makes its note twice and compares all six sets, so a note
// that lands in the wrong set fails just as a lost one does.
TEST_F(DeferredUpdatesTest, TheUpdateModeNotesWhatItsEntriesReferTo) {
    struct Case {
        const char* what;
        std::int32_t mode;
        bool recursive;
        std::function<void(DeferredUpdatesTest&)> note;
        Notes entities{}, items{}, invoices{}, bills{}, salesOrders{}, purchaseOrders{};
    };
    // The arguments are captured by copy, because the returned function runs later in the loop,
    // after this lambda's parameters are gone.
    const auto ref = [](const char* owner, const char* element, std::string text) {
        return [=](DeferredUpdatesTest& t) { AddRefKey(owner, element, t.Element(text)); };
    };
    const auto applied = [](const char* owner, const char* type) {
        return [=](DeferredUpdatesTest& t) {
            AddAppliedToTxn(owner, t.Element(std::string("<A><TxnID>T9</TxnID><TxnType>") + type + "</TxnType></A>"));
        };
    };
    const auto linked = [](const char* type) { return [=](DeferredUpdatesTest&) { AddLinkedTxn("T7", type); }; };
    // An entity is noted as its ListID, a colon and its full name, so C1 with "Abbot:Job" becomes
    // "C1:Abbot:Job"; an item is noted by its ListID alone. The owner matters as much as the
    // reference: a bill's vendor is noted, while that of a purchase order or item receipt is not.
    // Applied and linked transactions are sorted by their type, and a type without a set of its
    // own is ignored.
    const Case cases[] = {
        {"invoice's customer", pwDBUpdate, true, ref("invoice", "CustomerRef", Ref("C1", "Abbot:Job")), {"C1:Abbot:Job"}},
        {"bill's vendor", pwDBUpdate, true, ref("bill", "VendorRef", Ref("V1", "Vend")), {"V1:Vend"}},
        {"purchase order's vendor", pwDBUpdate, true, ref("PurchaseOrder", "VendorRef", Ref("V1", "Vend"))},
        {"item receipt's vendor", pwDBUpdate, true, ref("itemreceipt", "VendorRef", Ref("V1", "Vend"))},
        {"sales receipt's customer", pwDBUpdate, true, ref("salesreceipt", "CustomerRef", Ref("C1", "A"))},
        {"line's item", pwDBUpdate, true, ref("TxnItemLine", "ItemRef", Ref("I1", "Bolt")), {}, {"I1"}},
        {"other reference", pwDBUpdate, true, ref("invoice", "ClassRef", Ref("K1", "Class"))},
        {"overwrite mode", pwDBOverwrite, true, ref("invoice", "CustomerRef", Ref("C1", "A"))},
        {"append mode", pwDBappend, true, ref("invoice", "CustomerRef", Ref("C1", "A"))},
        {"recursive updates off", pwDBUpdate, false, ref("invoice", "CustomerRef", Ref("C1", "A"))},
        {"payment applied to an invoice", pwDBUpdate, true, applied("receivepayment", "Invoice"), {}, {}, {"T9"}},
        {"payment applied to another type", pwDBUpdate, true, applied("receivepayment", "CreditMemo")},
        {"check payment applied to a bill", pwDBUpdate, true, applied("billpaymentcheck", "Bill"), {}, {}, {}, {"T9"}},
        {"card payment applied to a bill", pwDBUpdate, true, applied("billpaymentcreditcard", "Bill"), {}, {}, {}, {"T9"}},
        {"linked sales order", pwDBUpdate, true, linked("SalesOrder"), {}, {}, {}, {}, {"T7"}},
        {"linked purchase order", pwDBUpdate, true, linked("PurchaseOrder"), {}, {}, {}, {}, {}, {"T7"}},
        {"linked estimate", pwDBUpdate, true, linked("Estimate")},
    };
    for (const Case& c : cases) {
        exportState() = {};
        // The sets are made in update mode with the switch on, and only then does the case's own
        // mode apply. The sets therefore exist in all cases, and an empty one shows that the
        // noting call itself heeds mode and switch.
        plimbex::session().databaseMode = pwDBUpdate;
        plimbex::session().databaseRecursiveUpdates = true;
        InitDynUpdates();
        plimbex::session().databaseMode = c.mode;
        plimbex::session().databaseRecursiveUpdates = c.recursive;
        c.note(*this);
        c.note(*this);  // a second note of the same text is no new note
        const auto& state = exportState();
        EXPECT_EQ(Of(state.DynEntityRefs), c.entities) << c.what;
        EXPECT_EQ(Of(state.DynItemRefs), c.items) << c.what;
        EXPECT_EQ(Of(state.DynInvoices), c.invoices) << c.what;
        EXPECT_EQ(Of(state.DynBills), c.bills) << c.what;
        EXPECT_EQ(Of(state.DynSalesOrders), c.salesOrders) << c.what;
        EXPECT_EQ(Of(state.DynPurchaseOrders), c.purchaseOrders) << c.what;
    }
}

TEST_F(DeferredUpdatesTest, NotesLiveFromOneInitToTheNext) {
    const auto note = [&] { AddRefKey("invoice", "ItemRef", Element(Ref("I1", "Bolt"))); };
    note();  // before any init: no notes to keep it in
    EXPECT_EQ(Of(exportState().DynItemRefs), Notes{"(absent)"});

    plimbex::session().databaseRecursiveUpdates = false;
    InitDynUpdates();  // the switch off: nothing made
    EXPECT_EQ(Of(exportState().DynItemRefs), Notes{"(absent)"});

    plimbex::session().databaseRecursiveUpdates = true;
    InitDynUpdates();
    note();
    AddRefKey("invoice", "ItemRef", Element(Ref("i1", "Bolt")));  // the same key in another case
    // The first spelling stays: "i1" counts as the same key as "I1" and adds nothing.
    EXPECT_EQ(Of(exportState().DynItemRefs), Notes{"I1"});

    exportState().DynUpdateRunning = true;
    InitDynUpdates();  // a running follow-up keeps its notes
    EXPECT_EQ(Of(exportState().DynItemRefs), Notes{"I1"});
    exportState().DynUpdateRunning = false;
    // With the flag down the same call starts over, leaving an empty set rather than an absent
    // one.
    InitDynUpdates();
    EXPECT_EQ(Of(exportState().DynItemRefs), Notes{});
}

// The notes are made in another order than the queries are sent: the purchase order is noted
// before the sales order and the bill before the invoices, yet both pairs are asked the other way
// round.
TEST_F(DeferredUpdatesTest, TheFollowUpQueriesEachGroupInOrderInResyncModeIntoTheLastExportsDatabase) {
    InitDynUpdates();
    // A name with parents costs one query by ListID for the entity itself and one by full name for
    // each parent, from the top down: "Abbot", then "Abbot:North". "Baker" has no parent and costs
    // one query.
    AddRefKey("invoice", "CustomerRef", Element(Ref("C1", "Abbot:North:Job")));
    AddRefKey("invoice", "CustomerRef", Element(Ref("C2", "Baker")));
    AddLinkedTxn("S1", "PurchaseOrder");
    AddLinkedTxn("S2", "SalesOrder");
    AddAppliedToTxn("billpaymentcheck", Element("<A><TxnID>B1</TxnID><TxnType>Bill</TxnType></A>"));
    AddAppliedToTxn("receivepayment", Element("<A><TxnID>N1</TxnID><TxnType>Invoice</TxnType></A>"));
    AddAppliedToTxn("receivepayment", Element("<A><TxnID>N2</TxnID><TxnType>Invoice</TxnType></A>"));
    AddRefKey("TxnItemLine", "ItemRef", Element(Ref("I1", "Bolt")));
    AddRefKey("TxnItemLine", "ItemRef", Element(Ref("I2", "Nut")));
    exportState().ExportPath = path;

    std::vector<std::string> exports;
    // Stands in for the real writer and records the path, mode and running flag at the moment of
    // the call, since both settings are put back before ProcessDynUpdates returns.
    plimbex::SetDatabaseExportWriter([&](pugi::xml_node response, const std::string& into, const std::string& table) {
        exports.push_back(std::string(response.name()) + " " + table + (into == path ? " into the path" : " elsewhere") +
                          " mode " + std::to_string(plimbex::session().databaseMode) +
                          (exportState().DynUpdateRunning ? " running" : ""));
    });
    // Builds the reply's name from the request: the first tag after the opening marker is read up
    // to a blank or ">", and its last two letters are swapped, so "ItemQueryRq" is answered by
    // "ItemQueryRs".
    processor->Responder = [](const std::string& request) {
        const auto from = request.find("<", request.find("continueOnError\">") + 1);
        const std::string name = request.substr(from + 1, request.find_first_of(" >", from) - from - 1);
        return Answer("", name.substr(0, name.size() - 2) + "Rs");
    };

    for (int run = 0; run < 2; ++run) {  // the notes stay for a second follow-up
        processor->requests.clear();
        exports.clear();
        ProcessDynUpdates();
        // Entities go out one per request, whereas the keys of the other groups are gathered into
        // a single request per group: both items share one query, as do both invoices. The texts
        // are compared exactly, including the blanks around the equals sign in the entity queries.
        EXPECT_EQ(Bodies(*processor),
                  (std::vector<std::string>{
                      "<EntityQueryRq requestID = \"1\"><ListID>C1</ListID></EntityQueryRq>",
                      "<EntityQueryRq requestID = \"1\"><FullName>Abbot</FullName></EntityQueryRq>",
                      "<EntityQueryRq requestID = \"1\"><FullName>Abbot:North</FullName></EntityQueryRq>",
                      "<EntityQueryRq requestID = \"1\"><ListID>C2</ListID></EntityQueryRq>",
                      "<ItemQueryRq><ListID>I1</ListID><ListID>I2</ListID></ItemQueryRq>",
                      "<InvoiceQueryRq><TxnID>N1</TxnID><TxnID>N2</TxnID><IncludeLineItems>true</IncludeLineItems>"
                      "<IncludeLinkedTxns>true</IncludeLinkedTxns><OwnerID>0</OwnerID></InvoiceQueryRq>",
                      "<BillQueryRq><TxnID>B1</TxnID><IncludeLineItems>true</IncludeLineItems>"
                      "<IncludeLinkedTxns>true</IncludeLinkedTxns><OwnerID>0</OwnerID></BillQueryRq>",
                      "<SalesOrderQueryRq><TxnID>S2</TxnID><IncludeLineItems>true</IncludeLineItems></SalesOrderQueryRq>",
                      "<PurchaseOrderQueryRq><TxnID>S1</TxnID><IncludeLineItems>true</IncludeLineItems>"
                      "<IncludeLinkedTxns>true</IncludeLinkedTxns><OwnerID>0</OwnerID></PurchaseOrderQueryRq>"}));
        // Nine requests give nine exports, even though the replies hold no entries. An item query
        // is exported under "Items" and an entity query under "Entity", the table names for lists
        // of several kinds.
        EXPECT_EQ(exports, (std::vector<std::string>{
                               "EntityQueryRs Entity into the path mode 4 running",
                               "EntityQueryRs Entity into the path mode 4 running",
                               "EntityQueryRs Entity into the path mode 4 running",
                               "EntityQueryRs Entity into the path mode 4 running",
                               "ItemQueryRs Items into the path mode 4 running",
                               "InvoiceQueryRs Invoice into the path mode 4 running",
                               "BillQueryRs Bill into the path mode 4 running",
                               "SalesOrderQueryRs SalesOrder into the path mode 4 running",
                               "PurchaseOrderQueryRs PurchaseOrder into the path mode 4 running"}));
        // Checked inside the loop, because the second pass must also start from the update mode
        // and a lowered flag.
        EXPECT_EQ(plimbex::session().databaseMode, pwDBUpdate);
        EXPECT_FALSE(exportState().DynUpdateRunning);
    }
}

TEST_F(DeferredUpdatesTest, AFailedFollowUpAndOneWithoutNotesLeaveTheUpdateModeAsItWas) {
    // No init since the library loaded: nothing to query, nothing raised.
    ProcessDynUpdates();
    EXPECT_TRUE(processor->requests.empty());

    InitDynUpdates();
    AddRefKey("invoice", "CustomerRef", Element(Ref("C1", "Abbot")));
    AddRefKey("invoice", "ItemRef", Element(Ref("I1", "Bolt")));
    // The path names a database that does not exist, so the first reply's export fails after its
    // query was answered.
    exportState().ExportPath = (folder.path() / "missing.db").string();
    processor->QueueReply(Answer("<CustomerRet><ListID>C1</ListID><Name>Abbot</Name></CustomerRet>",
                                            "EntityQueryRs"));
    // The error reaches the caller with its number. The mode and the flag are checked afterwards
    // because they have to be put back on this path too; a flag left up would make later calls to
    // InitDynUpdates keep the old notes.
    EXPECT_EQ(errorNumber([] { ProcessDynUpdates(); }), plimbex::comNumber(0x800403F3));
    EXPECT_EQ(processor->requests.size(), 1u);  // the items were not queried after the failure
    EXPECT_EQ(plimbex::session().databaseMode, pwDBUpdate);
    EXPECT_FALSE(exportState().DynUpdateRunning);

    // The next follow-up runs again.
    exportState().ExportPath = path;
    // The notes outlive the failure, so both groups are asked again: one query for C1, which has
    // no parent, and one for I1. With the failed attempt's single request that makes three.
    processor->QueueReply(Answer("", "EntityQueryRs"));
    processor->QueueReply(Answer("", "ItemQueryRs"));
    Table("customer", {"ListID:T20", "Name:T41"});
    Table("history", {"TableName:T50", "ModifiedDate:D", "QBWFile:T255"});
    ProcessDynUpdates();
    EXPECT_EQ(processor->requests.size(), 3u);
}

TEST_F(DeferredUpdatesTest, ReQueriedEntriesReplaceTheirRowsAndWriteNoHistory) {
    Table("customer", {"ListID:T20", "Name:T41", "FullName:T41"});
    Table("entity", {"ListID:T20", "FullName:T41", "TableName:T30"});
    Table("history", {"TableName:T50", "ModifiedDate:D", "QBWFile:T255"});
    // The doubled quote is SQL's way of writing the key C'1. A key with an apostrophe shows that
    // the row is found and replaced when its key needs quoting; C2 is there to show that other
    // rows stay.
    Execute("INSERT INTO customer VALUES ('C''1', 'Old', 'Old'), ('C2', 'Other', 'Other')");
    InitDynUpdates();
    AddRefKey("invoice", "CustomerRef", Element(Ref("C'1", "Abbot")));
    exportState().ExportPath = path;
    processor->QueueReply(Answer(
        "<CustomerRet><ListID>C'1</ListID><Name>Abbot</Name><FullName>Abbot</FullName></CustomerRet>", "EntityQueryRs"));
    ProcessDynUpdates();
    // Two rows, not three: the entry took the place of its old row instead of being added beside
    // it.
    EXPECT_EQ(Rows("SELECT ListID, Name FROM customer ORDER BY ListID"),
              (std::vector<std::string>{"'C'1'|'Abbot'", "'C2'|'Other'"}));
    // The history table exists, so the count of zero comes from the follow-up's mode and not from
    // a missing table.
    EXPECT_EQ(Rows("SELECT count(*) FROM history"), std::vector<std::string>{"0"});
}

}  // namespace
