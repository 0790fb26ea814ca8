// The purchase order: its requests, the vendor and its terms, the due date of both kinds of
// terms, the ship-to entity, its total and its checks.
#include "plimbex/transactions/PurchaseOrder.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Tests a purchase order through the XML it writes and the values it derives. Orders are either
// built by setters or read from a reply by the fixture's Read, which yields a saved, Clean order.
// Choosing a vendor fills in terms and address, and terms with the transaction date give the due
// date. The expected add requests are assembled from shared string helpers and compared whole,
// once for each session version. The remaining tests cover validation, refused ship-to names and
// what the image holds beyond the requests.
class PurchaseOrderTest : public InvoiceTest {
protected:
    std::shared_ptr<::PurchaseOrder> Read(const std::string& children) {
        auto order = std::make_shared<::PurchaseOrder>();
        Element element("<PurchaseOrderRet><TxnID>P-1</TxnID><EditSequence>4</EditSequence>" + children +
                        "<PurchaseOrderLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                        "</PurchaseOrderLineRet></PurchaseOrderRet>");
        order->FromDom(element.node());
        return order;
    }
};

// The state argument is the name of the region element, not a value: State, Province or County by
// country. Empty parts are still written as empty elements, and Addr5 only appears when line5 is
// true.
std::string Address(const char* tag, const char* line1, const char* state, bool line5) {
    return std::string("<") + tag + "><Addr1>" + line1 + "</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>" +
           (line5 ? "<Addr5></Addr5>" : "") + "<City></City><" + state + "></" + state +
           "><PostalCode></PostalCode><Country></Country></" + tag + ">";
}

struct PurchaseOrderDocumentCase {
    const char* name;
    const char* version;
    std::string expected;
};

class PurchaseOrderDocuments : public PurchaseOrderTest, public ::testing::WithParamInterface<PurchaseOrderDocumentCase> {};

TEST_P(PurchaseOrderDocuments, TheAddRequestIsExactAtEachGate) {
    const PurchaseOrderDocumentCase& c = GetParam();
    UseSession(c.version);
    ::PurchaseOrder order;
    // This one call also accounts for the Net30 terms and the 5 Mill Rd address in the expected
    // text, which the test does not set itself.
    order.Vendor("Supply Co");
    order.TxnDate(Day(2006, 1, 3));
    order.Memo("Paper");
    // Set under every version, though only the UK row expects it in the request, so the other rows
    // prove that it is left out.
    order.AmountIncludesVAT(true);
    if (session().isNonUS) order.Tax2TotalTotal(Cents(125));
    EXPECT_EQ(AddRequest(order), c.expected);
}

// The part common to all versions; tail holds what a version adds at the end. The comparison is
// exact, so element order and the spaces around the requestID equals sign count. The ship-to
// address is blank because no ship-to entity is chosen.
std::string Add(const char* state, bool line5, const std::string& tail) {
    return "<PurchaseOrderAddRq requestID = \"1\"><PurchaseOrderAdd><VendorRef><FullName>Supply Co</FullName>"
           "</VendorRef><TxnDate>2006-01-03</TxnDate>" + Address("VendorAddress", "5 Mill Rd", state, line5) +
           Address("ShipAddress", "", state, line5) + "<TermsRef><FullName>Net30</FullName></TermsRef><FOB></FOB>"
           "<Memo>Paper</Memo><VendorMsg></VendorMsg><IsToBePrinted>0</IsToBePrinted>" + tail +
           "</PurchaseOrderAdd></PurchaseOrderAddRq>";
}

// US 6.0 adds Addr5, the e-mail flag and the two Other fields to what US 2.0 writes. The Canadian
// and UK rows rename the region element and add the second tax, 125 cents written as 1.25.
INSTANTIATE_TEST_SUITE_P(
    Gates, PurchaseOrderDocuments,
    ::testing::Values(PurchaseOrderDocumentCase{"US20", "2.0", Add("State", false, "")},
                      PurchaseOrderDocumentCase{"US60", "6.0",
                                   Add("State", true, "<IsToBeEmailed>0</IsToBeEmailed><Other1></Other1><Other2></Other2>")},
                      PurchaseOrderDocumentCase{"CA30", "CA3.0", Add("Province", false, "<Tax2Total>1.25</Tax2Total>")},
                      PurchaseOrderDocumentCase{"UK20", "UK2.0",
                                   Add("County", false, "<Tax2Total>1.25</Tax2Total><AmountIncludesVAT>1</AmountIncludesVAT>")}),
    [](const auto& info) { return std::string(info.param.name); });

struct DueCase {
    const char* name;
    const char* terms;
    qv::DateValue txnDate, due;
};

class DueDates : public PurchaseOrderTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueDates, TheTermsSetTheDueDateFromTheTransactionDate) {
    const DueCase& c = GetParam();
    ::PurchaseOrder order;
    // Set before the terms, which count from it. An order given no date counts from today, as the
    // vendor test below expects.
    order.TxnDate(c.txnDate);
    order.Terms(c.terms);
    EXPECT_EQ(order.DueDate(), c.due);
    // The due date is known to the order but stays out of the add request, which carries only the
    // terms.
    EXPECT_EQ(AddRequest(order).find("DueDate"), std::string::npos);
}

// Net30 adds days: 20 March plus 30 is 19 April. Tenth picks the 10th of a month: from 12 March it
// is 10 March, before the transaction date, while from 20 March it moves to 10 April, and from 20
// December into the next year.
INSTANTIATE_TEST_SUITE_P(
    Terms, DueDates,
    ::testing::Values(DueCase{"Standard", "Net30", InvoiceTest::Day(2005, 3, 20), InvoiceTest::Day(2005, 4, 19)},
                      DueCase{"NextMonth", "Tenth", InvoiceTest::Day(2005, 3, 20), InvoiceTest::Day(2005, 4, 10)},
                      DueCase{"ThisMonth", "Tenth", InvoiceTest::Day(2005, 3, 12), InvoiceTest::Day(2005, 3, 10)},
                      DueCase{"NextYear", "Tenth", InvoiceTest::Day(2005, 12, 20), InvoiceTest::Day(2006, 1, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseOrderTest, TheVendorIsRequiredAndBringsItsTermsAndAddress) {
    ::PurchaseOrder order;
    EXPECT_EQ(RaisedBy([&] { order.Vendor(""); }).number, comNumber(0x800407D3));
    order.ItemLines()->Add("Consult");
    EXPECT_FALSE(order.Validate());
    // Validated twice on purpose: the list compared next must hold one error, so a second run may
    // not add a duplicate.
    EXPECT_FALSE(order.Validate());
    EXPECT_EQ(ErrorLines(*order.Errors()),
              std::vector<std::string>{"800407E8|Vendor|Vendor is required for this type of transaction"});
    order.Vendor("Supply Co");
    EXPECT_EQ(order.Terms(), "Net30");
    EXPECT_EQ(order.DueDate(), qv::DateValue::today().addDays(30));
    EXPECT_EQ(order.VendorAddress()->Line1(), "5 Mill Rd");
    // The earlier error must not linger once the vendor is set.
    EXPECT_TRUE(order.Validate());
    // The line was added by item name alone, so its 40.00 comes from the item.
    EXPECT_EQ(order.TotalAmount(), Cents(4000));
}

TEST_F(PurchaseOrderTest, TheShipToEntityBringsItsAddressOrIsRefused) {
    UseSession("2.1");
    auto order = Read("<ShipToEntityRef><FullName>Supply Co</FullName></ShipToEntityRef>");
    order->ShipToEntity("Ann & Co");
    EXPECT_EQ(order->ShipTo()->Line1(), "Dock 4");
    EXPECT_EQ(order->ShipToEntity(), "Ann & Co");
    auto refused = Read("<ShipToEntityRef><FullName>Supply Co</FullName></ShipToEntityRef>");
    // Eve is found but is of a kind that cannot be shipped to, which gives a different error from
    // a name that is not found.
    Raised employee = RaisedBy([&] { refused->ShipToEntity("Eve"); });
    EXPECT_EQ(employee.number, comNumber(0x800403EB));
    EXPECT_EQ(employee.source, "Plimbex: PurchaseOrder");
    EXPECT_EQ(employee.text, "Unknown entity type");
    // Queued first because an unknown name is looked up by a query, and this reply answers it.
    QueueNotFound("EntityQueryRs");
    EXPECT_EQ(RaisedBy([&] { refused->ShipToEntity("Nobody"); }).number, comNumber(0x800407DA));
    // Refused values leave it as read.
    EXPECT_EQ(refused->ShipToEntity(), "Supply Co");
    EXPECT_EQ(refused->ObjectState(), pwObjectStateClean);
    // An empty name is accepted, unlike for the vendor: it clears the entity and marks the order
    // Dirty.
    refused->ShipToEntity("");
    EXPECT_EQ(refused->ShipToEntity(), "");
    EXPECT_EQ(refused->ObjectState(), pwObjectStateDirty);
}

TEST_F(PurchaseOrderTest, TheImageCarriesTheDatesRequestsLeaveOut) {
    auto order = Read("<DueDate>2006-02-02</DueDate><IsManuallyClosed>true</IsManuallyClosed><TotalAmount>40.00"
                      "</TotalAmount>");
    EXPECT_TRUE(order->IsManuallyClosed());
    const std::string image = RetResponse(*order);
    // The image writes a date that was not in the reply as None instead of dropping the element.
    EXPECT_NE(image.find("<DueDate>2006-02-02</DueDate><ExpectedDate>None</ExpectedDate>"), std::string::npos);
    EXPECT_NE(image.find("<TotalAmount>40.00</TotalAmount>"), std::string::npos);
    UseSession("2.1");
    order->IsManuallyClosed(false);
    EXPECT_EQ(order->ObjectState(), pwObjectStateDirty);
    // At 2.1 the flag can be changed and makes the order Dirty, yet the modify request does not
    // carry it.
    EXPECT_EQ(ModRequest(*order).find("IsManuallyClosed"), std::string::npos);
}

}  // namespace
}  // namespace plimbex::test
