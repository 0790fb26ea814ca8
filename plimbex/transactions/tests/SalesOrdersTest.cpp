// The sales orders collection: its Add, the automatic numbering through the auxiliary session at
// each version and edition, and what its queries leave out.
#include "plimbex/core/ComError.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/transactions/SalesOrders.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

class SalesOrdersTest : public InvoiceTest {
protected:
    void SetUp() override {
        // The base class goes first, as the numbering session is served on top of the session and
        // processor the other tests already use.
        InvoiceTest::SetUp();
        ServeNumberingSession();
    }
    ::SalesOrders& orders() { return *session().company->SalesOrders(); }
    // The template marks the order: a 2.1 request can't carry it, so its presence tells the two
    // requests of a numbered commit apart. The customer and the line let the order pass
    // validation.
    std::shared_ptr<::SalesOrder> NewOrder() {
        auto order = orders().Add("Bare");
        order->Template("Plain");
        order->ItemLines()->Add("Consult")->Amount(Cents(2500));
        return order;
    }
    // The kind is Add or Mod, and the id must be the member's position in the collection, which is
    // how requests are numbered. The severity stays Info for error codes too; the commit still
    // counts a code such as 3180 as a failure.
    static std::string Rs(const char* kind, const std::string& id, const std::string& code, const std::string& ret) {
        return std::string("<SalesOrder") + kind + "Rs requestID=\"" + id + "\" statusCode=\"" + code +
               "\" statusSeverity=\"Info\" statusMessage=\"M\">" + ret + "</SalesOrder" + kind + "Rs>";
    }
    // The edit sequence is the only part that varies, so a test can see which of two replies an
    // order was last filled from.
    static std::string SavedRet(const std::string& edit) {
        return "<SalesOrderRet><TxnID>S-3</TxnID><EditSequence>" + edit + "</EditSequence><RefNumber>77</RefNumber>"
               "<SalesOrderLineRet><TxnLineID>L</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
               "</SalesOrderLineRet></SalesOrderRet>";
    }
};

TEST_F(SalesOrdersTest, AddTakesTheDefaultsThenTheArguments) {
    auto order = orders().Add();
    EXPECT_EQ(order->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(order->FOB(), "Dock");
    EXPECT_EQ(order->ShipMethod(), "UPS");
    EXPECT_FALSE(order->IsToBePrinted());  // the argument replaces the preference
    EXPECT_EQ(order->TxnDate(), qv::DateValue::today());
    // Positions start at 1, and Item gives back the same object Add returned.
    EXPECT_EQ(orders().Item(1), order);

    // After the date come seven bill-to and seven ship-to parts, of which just Pier is filled. The
    // customer is applied first and the arguments over it: the blank bill-to replaces the
    // customer's address and the due date 3 February replaces the 2 February of Net30, while the
    // terms and tax item, which no argument gives, stay the customer's.
    auto second = orders().Add("Ann & Co", "SO-7", Day(2006, 1, 3), "", "", "", "", "", "", "", "Pier", "", "", "", "",
                               "", "", "West", "Thanks", Day(2006, 2, 3), "Gate", true, "Rush", "PO-1", "Rep",
                               Day(2006, 1, 4), "Air");
    const std::vector<std::pair<std::string, std::string>> fields{
        {second->Customer(), "Ann & Co"}, {second->RefNumber(), "SO-7"}, {second->BillTo()->Line1(), ""},
        {second->ShipTo()->Line1(), "Pier"}, {second->Class(), "West"}, {second->CustomerMessage(), "Thanks"},
        {ModConvertDtypes::DateToStr(second->DueDate()), "2006-02-03"}, {second->FOB(), "Gate"},
        {second->Memo(), "Rush"}, {second->PONumber(), "PO-1"}, {second->SalesRep(), "Rep"},
        {ModConvertDtypes::DateToStr(second->ShipDate()), "2006-01-04"}, {second->ShipMethod(), "Air"},
        {second->Terms(), "Net30"}, {second->SalesTaxItem(), "City"},
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
    }
    EXPECT_TRUE(second->IsToBePrinted());
    EXPECT_EQ(orders().Count(), 2);

    QueueNotFound("CustomerQueryRs");
    EXPECT_EQ(RaisedBy([&] { orders().Add("Nobody"); }).number, comNumber(0x800407E2));
    // The customer is refused while the order is being filled, and the half-made order must not
    // stay in the collection.
    EXPECT_EQ(orders().Count(), 2);
    ::SalesOrders own;
    // This collection was made directly and not taken from the company, so Add has no session to
    // work with. It raises under the source SalesOrder and adds nothing.
    Raised refused = RaisedBy([&] { own.Add(); });
    EXPECT_EQ(refused.number, comNumber(0x800403FD));
    EXPECT_EQ(refused.source, "SalesOrder");
    EXPECT_EQ(own.Count(), 0);
}

TEST_F(SalesOrdersTest, TheLetOpensTheNumberingSessionAbove21Only) {
    UseSession("2.1");
    // At 2.1 the let is ignored without an error: the property still reads false and the processor
    // gets no call.
    orders().AutoGenerateSONumbers(true);
    EXPECT_FALSE(orders().AutoGenerateSONumbers());
    EXPECT_TRUE(processor->calls.empty());
    UseSession("3.0");
    orders().AutoGenerateSONumbers(true);
    // Setting it again must not open a second session, so the call list below holds one
    // OpenConnection and one BeginSession.
    orders().AutoGenerateSONumbers(true);
    EXPECT_TRUE(orders().AutoGenerateSONumbers());
    // The order of calls matters: the file name is asked with the main ticket, the second session
    // is begun on that file, and the name is asked again with the new ticket.
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"GetCurrentCompanyFileName({ticket})", "OpenConnection(,QvLink)",
                                                          "BeginSession(/srv/company/Sample.QBW,2)",
                                                          "GetCurrentCompanyFileName({numbering})"}));
}

TEST_F(SalesOrdersTest, ANumberedCommitAddsAt21ThenModifiesAtTheSessionsVersion) {
    struct Case {
        const char* version;
        const char* numberedHeader;
    };
    // The add goes out at 2.1 for the US edition and at CA2.0 for the Canadian one, whatever
    // higher version the session has.
    for (const Case c : {Case{"6.0", "QBXML QBD 2.1//EN"}, Case{"CA3.0", "QBXML QBD CA2.0//EN"}}) {
        SCOPED_TRACE(c.version);
        // Both rounds share one fixture, so members, requests and tickets are emptied first.
        // Otherwise the second order would no longer be number 2 and the request count would be
        // off.
        orders().Clear();
        processor->requests.clear();
        processor->requestTickets.clear();
        UseSession(c.version);
        orders().AutoGenerateSONumbers(true);
        // This order is left uncommitted. It makes the committed one the second member, so its
        // request id must be 2 and not simply 1 for the first request sent.
        NewOrder();
        auto second = NewOrder();
        // The replies are used in the order they are queued, so the add's must come first. The
        // modify has to send back edit sequence 1 from it, and the order ends with the 2 from the
        // second reply.
        processor->QueueReply(Reply(Rs("Add", "2", "0", SavedRet("1"))));
        processor->QueueReply(Reply(Rs("Mod", "2", "0", SavedRet("2"))));
        EXPECT_EQ(orders().Commit(second), 0);
        // An ASSERT, since the lines below index both requests.
        ASSERT_EQ(processor->requests.size(), 2u);
        const std::string& add = processor->requests[0];
        EXPECT_NE(add.find(c.numberedHeader), std::string::npos) << add.substr(0, 120);
        EXPECT_NE(add.find("<SalesOrderAddRq requestID = \"2\">"), std::string::npos);
        // The 2.1 add cannot carry the template; the modify does.
        EXPECT_EQ(add.find("TemplateRef"), std::string::npos);
        const std::string& mod = processor->requests[1];
        EXPECT_NE(mod.find("<SalesOrderModRq requestID = \"2\"><SalesOrderMod><TxnID>S-3</TxnID><EditSequence>1"),
                  std::string::npos);
        EXPECT_NE(mod.find("<TemplateRef><FullName>Plain</FullName></TemplateRef>"), std::string::npos);
        // The add travels under the numbering session's ticket and the modify under the main one.
        EXPECT_EQ(processor->requestTickets, (std::vector<std::string>{"{numbering}", "{ticket}"}));
        // The order was given no number, so 77 can have come only from a reply.
        EXPECT_EQ(second->RefNumber(), "77");
        EXPECT_EQ(second->EditSequence(), "2");
        // The add went out with another version and ticket, so the session must have its own back,
        // along with its processor, or later requests would go to the wrong place.
        EXPECT_EQ(session().qbXMLVersion, c.version);
        EXPECT_EQ(session().ticket, "{ticket}");
        EXPECT_EQ(session().processor, processor);
    }
}

TEST_F(SalesOrdersTest, ANumberedCommitThatFailsSendsNoModifyAndLeavesTheSession) {
    UseSession("3.0");
    orders().AutoGenerateSONumbers(true);
    // With errorMode off, the failures below are seen as a return value of 1 and an entry in
    // Errors.
    session().errorMode = false;
    auto order = NewOrder();
    processor->QueueReply(Reply(Rs("Add", "1", "3180", "")));
    EXPECT_EQ(orders().Commit(order), 1);
    EXPECT_EQ(processor->requestTickets, (std::vector<std::string>{"{numbering}"}));
    EXPECT_EQ(orders().Errors()->Item(1)->Field(), "1");
    // The order was not saved, so it must stay New and can still be added by a later commit.
    EXPECT_EQ(order->ObjectState(), pwObjectStateNew);
    // A member that fails validation sends nothing.
    auto invalid = orders().Add();
    EXPECT_EQ(orders().Commit(invalid), 1);
    // The first entry is already the new error, so each commit starts with an empty list. Its
    // field is the member's position, here 2.
    EXPECT_EQ(orders().Errors()->Item(1)->Number(), comNumber(0x800403F3));
    EXPECT_EQ(orders().Errors()->Item(1)->Field(), "2");
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(session().qbXMLVersion, "3.0");
    EXPECT_EQ(session().ticket, "{ticket}");
}

TEST_F(SalesOrdersTest, ACleanOrderWithChangedLinesIsSentAsAModify) {
    session().errorMode = false;
    processor->QueueReply(Reply("<SalesOrderQueryRs requestID=\"1\" statusCode=\"0\">" + SavedRet("5") +
                                "</SalesOrderQueryRs>"));
    orders().GetAll();
    auto order = orders().Item("S-3");
    // Only the line is changed, so the commit has to look past the header to find something to
    // send.
    order->ItemLines()->Item(1)->Amount(Cents(100));
    processor->QueueReply(Reply(Rs("Mod", "1", "3100", "")));
    EXPECT_EQ(orders().Commit2(), 1);
    EXPECT_NE(processor->LastBody().find("<SalesOrderModRq requestID = \"1\"><SalesOrderMod><TxnID>S-3</TxnID>"),
              std::string::npos);
    // The collection's error names just the position of the failing member; the reason, drawn from
    // the reply's code 3100, is in the order's own list.
    EXPECT_EQ(ErrorLines(*orders().Errors()),
              std::vector<std::string>{"800403FA|1|Indicated object failed commit.  Check object's errors for details."});
    EXPECT_EQ(ErrorLines(*order->Errors()), std::vector<std::string>{"800403F9|Name|Name specified already exists on file"});
}

TEST_F(SalesOrdersTest, GetMultipleAsksForNeitherLinksNorFieldsAndAPathGoesToTheExport) {
    UseSession("6.0");
    // Both options are turned on so that their absence from the GetMultiple request means
    // something. GetByTxnID below does send them, as IncludeLinkedTxns and OwnerID, and its false
    // leaves out the line items.
    orders().IncludeLinkedTxns(true);
    orders().IncludeDataExtensions(true);
    processor->QueueReply(Reply("<SalesOrderQueryRs requestID=\"1\" statusCode=\"0\">" + SavedRet("1") +
                                "</SalesOrderQueryRs>"));
    orders().GetMultiple(std::vector<std::string>{"S-3"});
    EXPECT_EQ(processor->LastBody(),
              "<SalesOrderQueryRq><TxnID>S-3</TxnID><IncludeLineItems>true</IncludeLineItems></SalesOrderQueryRq>");
    EXPECT_EQ(orders().Count(), 1);
    processor->QueueReply(Reply("<SalesOrderQueryRs requestID=\"1\" statusCode=\"0\"/>"));
    orders().GetByTxnID("S-9", false);
    EXPECT_EQ(processor->LastBody(), "<SalesOrderQueryRq><TxnID>S-9</TxnID><IncludeLinkedTxns>true</IncludeLinkedTxns>"
                                     "<OwnerID>0</OwnerID></SalesOrderQueryRq>");
    processor->QueueReply(Reply("<SalesOrderQueryRs requestID=\"1\" statusCode=\"0\"/>"));
    EXPECT_EQ(RaisedBy([&] { orders().GetMultiple(std::vector<std::string>{"S-3"}, true, "/tmp/out.mdb"); }).number, 5);
    // Neither the empty reply nor the refused export, which raises error 5, removes the order that
    // was read first.
    EXPECT_EQ(orders().Count(), 1);
}

}  // namespace
}  // namespace plimbex::test
