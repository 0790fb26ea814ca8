// The sales order: its requests at each version and edition, its reply, its lets' errors and
// gates, the totals that follow its tax item and lines, the tax-item check both ways, warnings,
// and its checks.
#include "plimbex/transactions/SalesOrder.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Fixture for orders in two forms: one built by a test starts New with the company's defaults, and
// one from Read starts Clean with an id and an edit sequence.
class SalesOrderTest : public InvoiceTest {
protected:
    // An order read from a reply, with one line unless the children say otherwise.
    std::shared_ptr<::SalesOrder> Read(const std::string& children, bool withLine = true) {
        // The children land after EditSequence and before the line. The standard line has an item
        // and an amount but neither quantity nor rate, which is why Mod30 expects a zero rate for
        // it.
        auto order = std::make_shared<::SalesOrder>();
        Element element("<SalesOrderRet><TxnID>S-1</TxnID><EditSequence>4</EditSequence>" + children +
                        (withLine ? "<SalesOrderLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName>"
                                    "</ItemRef><Amount>40.00</Amount></SalesOrderLineRet>"
                                  : "") +
                        "</SalesOrderRet>");
        // The parsed element is a local object, so its node is valid for this call and gone once
        // Read returns.
        order->FromDom(element.node());
        return order;
    }
public:
    // Public because the expected-text functions in the request table stand outside the class and
    // call it by name.
    static std::string Today() { return ModConvertDtypes::DateToStr(qv::DateValue::today()); }
};

// Builds the text expected for an address with nothing in it: empty parts are still sent as empty
// elements. The state argument is an element name, State or County by edition, and line5 adds the
// fifth address line, which the 6.0 cases expect and the 2.1 and 3.0 cases don't.
std::string Address(const char* name, const char* state, bool line5) {
    return std::string("<") + name + "><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>" +
           (line5 ? "<Addr5></Addr5>" : "") + "<City></City><" + state + "></" + state +
           "><PostalCode></PostalCode><Country></Country></" + name + ">";
}

// One request to compare as exact text. With loaded set, the change is made to an order read from
// a reply and its modify is checked; otherwise it is made to a New order and its add is checked.
struct RequestCase {
    const char* name;
    const char* version;
    bool loaded;
    bool defaultTaxItem;  // the company names a default item sales tax, else it names no default at all
    std::function<void(::SalesOrder&)> change;
    // A function, not a finished string, so that Today() is asked while the test runs, close to
    // the moment the order takes its own default dates.
    std::function<std::string()> expected;
};

class SalesOrderRequests : public SalesOrderTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SalesOrderRequests, TheRequestIsExact) {
    const RequestCase& c = GetParam();
    // The session, and then the company, must be in place before an order is constructed, because
    // a New order takes its defaults in the constructor and the version decides which fields are
    // accepted and sent.
    UseSession(c.version);
    // Without the company's defaults the order also loses its FOB, ship method and print flag:
    // Add60OwnTaxItem expects an empty FOB, no ShipMethodRef and IsToBePrinted false, where the
    // others expect Dock, UPS and true.
    if (!c.defaultTaxItem) UseCompany("");
    if (c.loaded) {
        // The reply names no FOB, ship method or tax code, yet Mod30 expects Dock, UPS and Tax:
        // reading a reply replaces the fields it holds and leaves the defaults in the others.
        auto order = Read("<CustomerRef><FullName>Bare</FullName></CustomerRef><TxnDate>2006-01-03</TxnDate>"
                          "<DueDate>2006-02-02</DueDate><ShipDate>2006-01-04</ShipDate><ItemSalesTaxRef><FullName>City"
                          "</FullName></ItemSalesTaxRef>");
        c.change(*order);
        EXPECT_EQ(ModRequest(*order), c.expected());
        return;
    }
    ::SalesOrder order;
    // The customer and the date come first so that the case's own change has the last word over
    // whatever they bring along.
    order.Customer("Bare");
    order.TxnDate(InvoiceTest::Day(2006, 1, 3));
    c.change(order);
    EXPECT_EQ(AddRequest(order), c.expected());
}

// This is a std::string so that the literals around it can be joined with plus. The lambdas use it
// without a capture because it has static storage.
const std::string kBare = "<CustomerRef><FullName>Bare</FullName></CustomerRef>";

// The expected texts are compared character by character, so the blanks around the equals sign in
// requestID and the order of the elements are part of the check.
INSTANTIATE_TEST_SUITE_P(
    Versions, SalesOrderRequests,
    ::testing::Values(
        // Below 3.0 no template; below 6.0 neither IsToBeEmailed nor Other. The due and ship dates
        // start as today; the customer without tax codes leaves the order none.
        RequestCase{"Add21", "2.1", false, true,
                    [](::SalesOrder& o) {
                        // A New order accepts the template at 2.1 and just leaves it out of the
                        // request, whereas a saved order refuses the same let, as TemplateSaved21
                        // shows.
                        o.Template("Plain");
                        o.Memo("Ship");
                    },
                    [] {
                        return "<SalesOrderAddRq requestID = \"1\"><SalesOrderAdd>" + kBare +
                               "<TxnDate>2006-01-03</TxnDate>" + Address("BillAddress", "State", false) +
                               Address("ShipAddress", "State", false) + "<PONumber></PONumber><DueDate>" +
                               SalesOrderTest::Today() + "</DueDate><FOB>Dock</FOB><ShipDate>" +
                               SalesOrderTest::Today() + "</ShipDate><ShipMethodRef><FullName>UPS</FullName>"
                               "</ShipMethodRef><IsManuallyClosed>false</IsManuallyClosed><Memo>Ship</Memo>"
                               "<IsToBePrinted>true</IsToBePrinted></SalesOrderAdd></SalesOrderAddRq>";
                    }},
        // The order's own tax item is sent although the company has no default one.
        RequestCase{"Add60OwnTaxItem", "6.0", false, false,
                    [](::SalesOrder& o) {
                        o.Template("Plain");
                        // Setting an empty number is not the same as leaving it alone: this case
                        // expects an empty RefNumber element, while the cases that don't touch it
                        // expect none.
                        o.RefNumber("");
                        o.SalesTaxItem("City");
                        o.SalesTaxCode("Tax");
                        o.IsManuallyClosed(true);
                        // The ampersand checks the escaping: x & y has to leave as x &amp; y.
                        o.Other("x & y");
                        // A null date takes the whole DueDate element out of the request, rather
                        // than sending it empty. The other date is set to a real day, so the two
                        // can't be confused.
                        o.DueDate(ModConvertDtypes::NullDate());
                        o.ShipDate(InvoiceTest::Day(2006, 1, 9));
                    },
                    [] {
                        return "<SalesOrderAddRq requestID = \"1\"><SalesOrderAdd>" + kBare +
                               "<TemplateRef><FullName>Plain</FullName></TemplateRef><TxnDate>2006-01-03</TxnDate>"
                               "<RefNumber></RefNumber>" + Address("BillAddress", "State", true) +
                               Address("ShipAddress", "State", true) +
                               "<PONumber></PONumber><FOB></FOB><ShipDate>2006-01-09</ShipDate><ItemSalesTaxRef>"
                               "<FullName>City</FullName></ItemSalesTaxRef><IsManuallyClosed>true</IsManuallyClosed>"
                               "<Memo></Memo><IsToBePrinted>false</IsToBePrinted><IsToBeEmailed>false</IsToBeEmailed>"
                               "<CustomerSalesTaxCodeRef><FullName>Tax</FullName></CustomerSalesTaxCodeRef>"
                               "<Other>x &amp; y</Other></SalesOrderAdd></SalesOrderAddRq>";
                    }},
        RequestCase{"AddUK60", "UK6.0", false, true,
                    [](::SalesOrder& o) {
                        // The UK edition takes this code and sends it as CustomerTaxCodeRef; the
                        // NonUSCodeInUS case makes the same call in a US session and is refused.
                        // With both dates null, neither date element is expected.
                        o.CDNCustomerTaxCode("GST");
                        o.DueDate(ModConvertDtypes::NullDate());
                        o.ShipDate(ModConvertDtypes::NullDate());
                    },
                    [] {
                        return "<SalesOrderAddRq requestID = \"1\"><SalesOrderAdd>" + kBare +
                               "<TxnDate>2006-01-03</TxnDate>" + Address("BillAddress", "County", true) +
                               Address("ShipAddress", "County", true) +
                               "<PONumber></PONumber><FOB>Dock</FOB><ShipMethodRef><FullName>UPS</FullName>"
                               "</ShipMethodRef><IsManuallyClosed>false</IsManuallyClosed><Memo></Memo>"
                               "<IsToBePrinted>true</IsToBePrinted><IsToBeEmailed>false</IsToBeEmailed>"
                               "<CustomerTaxCodeRef><FullName>GST</FullName></CustomerTaxCodeRef><Other></Other>"
                               "</SalesOrderAdd></SalesOrderAddRq>";
                    }},
        // A modify sends every field again and its lines in their modify form.
        RequestCase{"Mod30", "3.0", true, true, [](::SalesOrder& o) { o.Memo("Rush"); },
                    [] {
                        // Only the memo was changed, but the full header and the line are
                        // expected. The line's missing rate goes out as 0000000.00000, and its
                        // closed flag is written as 0 where the header writes false. TxnID and
                        // EditSequence are the ones from Read.
                        return "<SalesOrderModRq requestID = \"1\"><SalesOrderMod><TxnID>S-1</TxnID><EditSequence>4"
                               "</EditSequence>" + kBare + "<TxnDate>2006-01-03</TxnDate>" +
                               Address("BillAddress", "State", false) + Address("ShipAddress", "State", false) +
                               "<PONumber></PONumber><DueDate>2006-02-02</DueDate><FOB>Dock</FOB><ShipDate>2006-01-04</ShipDate>"
                               "<ShipMethodRef><FullName>UPS</FullName></ShipMethodRef><ItemSalesTaxRef><FullName>City"
                               "</FullName></ItemSalesTaxRef><IsManuallyClosed>false</IsManuallyClosed><Memo>Rush</Memo>"
                               "<IsToBePrinted>true</IsToBePrinted><CustomerSalesTaxCodeRef><FullName>Tax</FullName>"
                               "</CustomerSalesTaxCodeRef><SalesOrderLineMod><TxnLineID>1</TxnLineID><ItemRef>"
                               "<FullName>Consult</FullName></ItemRef><Desc></Desc><Rate>0000000.00000</Rate><Amount>"
                               "40.00</Amount><IsManuallyClosed>0</IsManuallyClosed></SalesOrderLineMod></SalesOrderMod></SalesOrderModRq>";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesOrderTest, AReplyFillsEveryFieldAndIgnoresTheNonUSCode) {
    // Almost every element differs from the defaults, such as Gate for Dock and Air for UPS, so a
    // field that was not read shows up. GST is in the reply on purpose: this session is not a
    // non-US one, and CDNCustomerTaxCode is expected to stay empty.
    auto order = Read("<TxnNumber>12</TxnNumber><CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName>"
                      "</CustomerRef><ClassRef><FullName>West</FullName></ClassRef><TemplateRef><FullName>Plain</FullName>"
                      "</TemplateRef><TxnDate>2006-01-03</TxnDate><RefNumber>SO-9</RefNumber><BillAddress><Addr1>1 Main"
                      "</Addr1></BillAddress><ShipAddress><City>Port</City></ShipAddress><PONumber>P-1</PONumber>"
                      "<TermsRef><FullName>Net30</FullName></TermsRef><DueDate>2006-02-02</DueDate><SalesRepRef>"
                      "<FullName>RB</FullName></SalesRepRef><FOB>Gate</FOB><ShipDate>2006-01-05</ShipDate>"
                      "<ShipMethodRef><FullName>Air</FullName></ShipMethodRef><Subtotal>40.00</Subtotal>"
                      "<ItemSalesTaxRef><FullName>City</FullName></ItemSalesTaxRef><SalesTaxPercentage>2.5"
                      "</SalesTaxPercentage><SalesTaxTotal>1.00</SalesTaxTotal><TotalAmount>41.00</TotalAmount>"
                      "<IsManuallyClosed>true</IsManuallyClosed><IsFullyInvoiced>true</IsFullyInvoiced><Memo>M</Memo>"
                      "<CustomerMsgRef><FullName>Thanks</FullName></CustomerMsgRef><IsToBePrinted>false</IsToBePrinted>"
                      "<IsToBeEmailed>true</IsToBeEmailed><CustomerSalesTaxCodeRef><FullName>Tax</FullName>"
                      "</CustomerSalesTaxCodeRef><CustomerTaxCodeRef><FullName>GST</FullName></CustomerTaxCodeRef>"
                      "<Other>O</Other><LinkedTxn><TxnID>I-1</TxnID></LinkedTxn><UserData>u</UserData>");
    // Filling an order from a reply must not count as a change, or each order just read would be
    // sent back by the next commit.
    EXPECT_EQ(order->ObjectState(), pwObjectStateClean);
    // Dates, numbers and flags are turned into text so that one loop can compare them all. Amounts
    // lose their trailing zeros, so 40.00 is expected as 40 and 2.50 would be 2.5, and flags
    // become 1 or 0.
    const std::vector<std::pair<std::string, std::string>> fields{
        {order->TxnId(), "S-1"}, {order->EditSequence(), "4"}, {std::to_string(order->TxnNumber()), "12"},
        {order->Customer(), "Ann & Co"}, {order->Class(), "West"}, {order->Template(), "Plain"},
        {ModConvertDtypes::DateToStr(order->TxnDate()), "2006-01-03"}, {order->RefNumber(), "SO-9"},
        {order->BillTo()->Line1(), "1 Main"}, {order->ShipTo()->City(), "Port"}, {order->PONumber(), "P-1"},
        {order->Terms(), "Net30"}, {ModConvertDtypes::DateToStr(order->DueDate()), "2006-02-02"},
        {order->SalesRep(), "RB"}, {order->FOB(), "Gate"}, {ModConvertDtypes::DateToStr(order->ShipDate()), "2006-01-05"},
        {order->ShipMethod(), "Air"}, {order->Subtotal().toShortText(), "40"},
        {order->SalesTaxItem(), "City"}, {order->SalesTaxPercentage().toShortText(), "2.5"},
        {order->SalesTaxTotal().toShortText(), "1"}, {order->TotalAmount().toShortText(), "41"},
        {std::to_string(order->IsManuallyClosed()), "1"}, {std::to_string(order->IsFullyInvoiced()), "1"},
        {order->Memo(), "M"}, {order->CustomerMessage(), "Thanks"}, {std::to_string(order->IsToBePrinted()), "0"},
        {std::to_string(order->IsToBeEmailed()), "1"}, {order->SalesTaxCode(), "Tax"},
        {order->CDNCustomerTaxCode(), ""}, {order->Other(), "O"}, {std::to_string(order->IsFinanceCharge()), "0"},
        {std::to_string(order->LinkedTxns()->Count()), "1"}, {std::to_string(order->ItemLines()->Count()), "1"},
        {std::any_cast<std::string>(order->UserData()), "u"},
    };
    // The index in the message counts from 0, so field 3 is the customer. EXPECT lets the loop go
    // on, and one run lists every field that differs.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
    }
    // Names in a reply are taken as they stand. A look-up for the customer, terms or tax item
    // would have left a request here.
    EXPECT_TRUE(processor->requests.empty());
}

// One let and its outcome. When number is 0 the let must go through and source is not compared;
// otherwise both the number and the exact source text are, including its case, as in Plimbex and
// plimbex.
struct SalesOrderLetCase {
    const char* name;
    const char* version;
    bool loaded;
    // Null when the let should be settled without asking the accounting program, as in the version
    // gates.
    std::function<void(SalesOrderTest&)> queue;  // the replies the let's look-up gets
    std::function<void(::SalesOrder&)> let;
    std::uint32_t number;  // 0: taken
    const char* source;
    // Compared for refused lets too, so a let that changes the order before it raises is caught: a
    // saved order must still be Clean and a new one New.
    pwEnumObjectState after;
};

// The using declaration makes QueueNotFound public in this class, so that the free function
// notFound can call it.
class SalesOrderLets : public SalesOrderTest, public ::testing::WithParamInterface<SalesOrderLetCase> {
public:
    using SalesOrderTest::QueueNotFound;
};

TEST_P(SalesOrderLets, EachLetIsTakenOrRefusedAsItsGateSays) {
    const SalesOrderLetCase& c = GetParam();
    // The version is set before the order exists, as both reading it and the let's gate take place
    // under this session.
    UseSession(c.version);
    auto order = c.loaded ? Read("<CustomerRef><FullName>Bare</FullName></CustomerRef>")
                          : std::make_shared<::SalesOrder>();
    // The reply is queued just before the let. Read sends no request, so the let's look-up is the
    // first to take it.
    if (c.queue) c.queue(*this);
    if (c.number == 0) {
        c.let(*order);
    } else {
        Raised raised = RaisedBy([&] { c.let(*order); });
        EXPECT_EQ(raised.number, comNumber(c.number));
        EXPECT_EQ(raised.source, c.source);
    }
    EXPECT_EQ(order->ObjectState(), c.after);
}

auto notFound(const char* response) {
    // The cast is valid because EachLetIsTakenOrRefusedAsItsGateSays passes its own fixture, which
    // is a SalesOrderLets. Calling the result with another SalesOrderTest fixture would be
    // undefined behaviour. The response name is kept as a pointer, so it has to be a literal or
    // live as long.
    return [response](SalesOrderTest& t) { static_cast<SalesOrderLets&>(t).QueueNotFound(response); };
}

// The cases come in pairs around each gate. At 2.1 a saved order takes a new RefNumber but refuses
// Memo, Template and IsManuallyClosed with 800403EA, and a new order takes the Memo. IsToBeEmailed
// and Other need 6.0 and give 800403ED below it. Unknown names give the number of their field,
// with 800407DF for both the tax code and the tax item. EmptyTerms has no reply queued and leaves
// the order Clean.
INSTANTIATE_TEST_SUITE_P(
    Gates, SalesOrderLets,
    ::testing::Values(
        SalesOrderLetCase{"MemoSaved21", "2.1", true, nullptr, [](::SalesOrder& o) { o.Memo("x"); }, 0x800403EA, "SalesOrder",
                pwObjectStateClean},
        SalesOrderLetCase{"MemoSaved30", "3.0", true, nullptr, [](::SalesOrder& o) { o.Memo("x"); }, 0, "", pwObjectStateDirty},
        SalesOrderLetCase{"MemoNew21", "2.1", false, nullptr, [](::SalesOrder& o) { o.Memo("x"); }, 0, "", pwObjectStateNew},
        SalesOrderLetCase{"RefNumberSaved21", "2.1", true, nullptr, [](::SalesOrder& o) { o.RefNumber("7"); }, 0, "",
                pwObjectStateDirty},
        SalesOrderLetCase{"ClosedSaved21", "2.1", true, nullptr, [](::SalesOrder& o) { o.IsManuallyClosed(true); }, 0x800403EA,
                "SalesOrder", pwObjectStateClean},
        SalesOrderLetCase{"TemplateSaved21", "2.1", true, nullptr, [](::SalesOrder& o) { o.Template("Plain"); }, 0x800403EA,
                "SalesOrder", pwObjectStateClean},
        SalesOrderLetCase{"EmailedSaved50", "5.0", true, nullptr, [](::SalesOrder& o) { o.IsToBeEmailed(true); }, 0x800403ED,
                "Plimbex", pwObjectStateClean},
        SalesOrderLetCase{"EmailedSaved60", "6.0", true, nullptr, [](::SalesOrder& o) { o.IsToBeEmailed(true); }, 0, "",
                pwObjectStateDirty},
        SalesOrderLetCase{"OtherNew50", "5.0", false, nullptr, [](::SalesOrder& o) { o.Other("x"); }, 0x800403ED, "Plimbex",
                pwObjectStateNew},
        SalesOrderLetCase{"UnknownTerms", "6.0", true, notFound("TermsQueryRs"), [](::SalesOrder& o) { o.Terms("Gone"); },
                0x800407D4, "Plimbex:SalesOrder", pwObjectStateClean},
        SalesOrderLetCase{"EmptyTerms", "6.0", true, nullptr, [](::SalesOrder& o) { o.Terms(""); }, 0, "", pwObjectStateClean},
        SalesOrderLetCase{"UnknownCustomer", "6.0", true, notFound("CustomerQueryRs"), [](::SalesOrder& o) { o.Customer("Nobody"); },
                0x800407E2, "Plimbex:SalesOrder", pwObjectStateClean},
        SalesOrderLetCase{"UnknownTaxCode", "6.0", true, notFound("SalesTaxCodeQueryRs"),
                [](::SalesOrder& o) { o.SalesTaxCode("Gone"); }, 0x800407DF, "Plimbex:SalesOrder", pwObjectStateClean},
        SalesOrderLetCase{"UnknownTaxItem", "6.0", true, notFound("ItemQueryRs"), [](::SalesOrder& o) { o.SalesTaxItem("Gone"); },
                0x800407DF, "Plimbex:SalesOrder", pwObjectStateClean},
        SalesOrderLetCase{"NonUSCodeInUS", "6.0", false, nullptr, [](::SalesOrder& o) { o.CDNCustomerTaxCode("GST"); }, 0x80040408,
                "plimbex", pwObjectStateNew}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesOrderTest, TheCustomerBringsTermsTaxAndBothAddressesAndTheTermsSetTheDueDate) {
    ::SalesOrder order;
    // These come from the company before any customer is known. The customer set below has to
    // replace State with City and Tax with Non.
    EXPECT_EQ(order.SalesTaxItem(), "State");
    EXPECT_EQ(order.SalesTaxCode(), "Tax");
    EXPECT_EQ(order.DueDate(), qv::DateValue::today());
    // The date is set before the customer because the terms the customer brings count from it:
    // Net30 from 3 January 2006 gives 2 February.
    order.TxnDate(Day(2006, 1, 3));
    order.Customer("Ann & Co");
    EXPECT_EQ(order.Terms(), "Net30");
    EXPECT_EQ(order.DueDate(), Day(2006, 2, 2));
    EXPECT_EQ(order.SalesTaxCode(), "Non");
    EXPECT_EQ(order.SalesTaxItem(), "City");
    EXPECT_EQ(order.BillTo()->Line1(), "1 Main St");
    EXPECT_EQ(order.ShipTo()->Line1(), "Dock 4");
    // A later transaction date leaves the due date.
    order.TxnDate(Day(2006, 3, 1));
    // Net30 counted from 1 March would give 31 March, so a due date that was worked out again
    // would be noticed here.
    EXPECT_EQ(order.DueDate(), Day(2006, 2, 2));
}

TEST_F(SalesOrderTest, TheTotalFollowsANewTaxItemAtOnce) {
    // Makes a tax item with a rate of 8.25 percent known to the test, so that its percentage can
    // be found when the header names it.
    File<ItemSalesTax>("<ItemSalesTaxRet><Name>County</Name><TaxRate>8.25</TaxRate></ItemSalesTaxRet>");
    ::SalesOrder order;
    // A new order starts with the company's tax item, so it is cleared to let the first total be
    // free of tax.
    order.SalesTaxItem("");
    order.ItemLines()->Add("Consult")->Amount(Cents(10000));
    EXPECT_EQ(order.Subtotal(), Cents(10000));
    EXPECT_EQ(order.TotalAmount(), Cents(10000));
    // The item is set after the line, and nothing else changes, so the total has to follow the
    // header alone. On 100.00 the tax is 8.25, which is why the percentage and the tax total both
    // equal 825 hundredths here; the total becomes 108.25.
    order.SalesTaxItem("County");
    EXPECT_EQ(order.SalesTaxPercentage(), Cents(825));
    EXPECT_EQ(order.SalesTaxTotal(), Cents(825));
    EXPECT_EQ(order.TotalAmount(), Cents(10825));
    order.SalesTaxItem("");
    EXPECT_EQ(order.SalesTaxPercentage(), Cents(0));
    EXPECT_EQ(order.TotalAmount(), Cents(10000));
    order.SalesTaxItem("County");
    // The item stays on the order, and it is the code that removes the tax: the total returns to
    // 100.00 with County still named.
    order.SalesTaxCode("Non");
    EXPECT_EQ(order.SalesTaxTotal(), Cents(0));
    EXPECT_EQ(order.TotalAmount(), Cents(10000));
}

TEST_F(SalesOrderTest, LinesAskTheHeaderAboutTaxItemsAndWarningsReachTheCaller) {
    ::SalesOrder order;
    std::vector<std::string> heard;
    // The handler must be in place before the first line is added, because adding Crate is what
    // raises the warning. Each entry joins the code and the text without a blank, so the expected
    // text starts with the digit 1.
    order.OnWarning([&](pwEnumWarning& code, const std::string& text) { heard.push_back(std::to_string(code) + text); });
    order.ItemLines()->Add("Crate");
    EXPECT_EQ(heard, std::vector<std::string>{"1This item is associated with an expense account"});
    // With Both in the header, a line may not be turned into City. The line is created with
    // another item first, so the refusal can be shown to leave Consult in place.
    order.SalesTaxItem("Both");
    auto line = order.ItemLines()->Add("Consult");
    EXPECT_EQ(RaisedBy([&] { line->Item("City"); }).number, comNumber(0x800407E0));
    EXPECT_EQ(line->Item(), "Consult");
    // The other way: a group line holding a tax item refuses a header item that contains it.
    ::SalesOrder grouped;
    // The default tax item is cleared first, so that the line for City is accepted and Both is the
    // first header item it is checked against.
    grouped.SalesTaxItem("");
    grouped.ItemLines()->Add("City");
    EXPECT_EQ(RaisedBy([&] { grouped.SalesTaxItem("Both"); }).number, comNumber(0x800407E1));
    // A refused tax item leaves the header as it was, here empty. This direction has its own
    // number, 800407E1, where the line's refusal gives 800407E0.
    EXPECT_EQ(grouped.SalesTaxItem(), "");
}

// The lines are added as given, kept is how many remain after validation, and the errors are
// listed in the order they are reported, each as number, field and text.
struct SalesOrderCheckCase {
    const char* name;
    bool customer;
    std::vector<std::pair<std::string, std::string>> lines;  // item, description
    std::int32_t kept;
    std::vector<std::string> errors;
};

class SalesOrderChecks : public SalesOrderTest, public ::testing::WithParamInterface<SalesOrderCheckCase> {};

TEST_P(SalesOrderChecks, ValidationTrimsTrailingLinesAndReportsInOrder) {
    const SalesOrderCheckCase& c = GetParam();
    ::SalesOrder order;
    if (c.customer) order.Customer("Bare");
    for (const auto& [item, description] : c.lines) order.ItemLines()->Add(item, 0.0f, description);
    // Validate has to run before the count is read, because it removes the trailing blank lines
    // itself; a count taken earlier would be 5 in the first case instead of 3.
    EXPECT_EQ(order.Validate(), c.errors.empty());
    EXPECT_EQ(order.ItemLines()->Count(), c.kept);
    EXPECT_EQ(ErrorLines(*order.Errors()), c.errors);
}

// In the first case the third line has just a note, which is enough to stop the trimming, so the
// blank second line stays and the last two go. The field of the 800407E6 error is the number of
// lines before trimming: 2 for AllBlank, 0 when none were added. The customer is reported before
// the lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, SalesOrderChecks,
    ::testing::Values(
        SalesOrderCheckCase{"BlankLinesInsideStay", true,
                  {{"Consult", ""}, {"", ""}, {"", "a note"}, {"", ""}, {"", ""}}, 3, {}},
        SalesOrderCheckCase{"AllBlank", true, {{"", ""}, {"", ""}}, 0,
                  {"800407E6|2|Transactions must have at least one line item"}},
        SalesOrderCheckCase{"NoCustomerNoLine", false, {}, 0,
                  {"800407E2|Customer|Invalid customer specified",
                   "800407E6|0|Transactions must have at least one line item"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesOrderTest, ASavedOrderValidatesWithoutChecksAndReportsDirtyParts) {
    // This order has no customer, which is an error on a New order, yet Validate is expected to
    // accept it because it came from a reply.
    auto order = Read("");
    // Nothing in the header is touched. The order has to report Dirty because one of its lines is,
    // or the change would not be sent.
    order->ItemLines()->Item(1)->Amount(Cents(1));
    EXPECT_EQ(order->ObjectState(), pwObjectStateDirty);
    EXPECT_TRUE(order->Validate());
    // A second order is read because the first is already Dirty and could not show what an address
    // change does.
    auto addressed = Read("<ShipAddress><City>Port</City></ShipAddress>");
    addressed->ShipTo()->City("Town");
    EXPECT_EQ(addressed->ObjectState(), pwObjectStateDirty);
}

}  // namespace
}  // namespace plimbex::test
