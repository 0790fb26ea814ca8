// The customer: add, modify and offline bodies text for text at the versions and editions whose
// gates change them, the reader, the modify rule, the checks, Copy, and bad replies.
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// A customer with every field of the add table set.
std::shared_ptr<Customer> FullCustomer() {
    auto c = std::make_shared<Customer>();
    c->SetName("Smith & Sons");
    c->SetParent("Acme");
    c->SetSublevel(1);
    c->CompanyName("Smith <Co>");
    c->Salutation("Mr.");
    c->FirstName("Jos\xC3\xA9");
    c->MiddleName("Q");
    c->LastName("O'Neil");
    c->BillTo()->Line1("1 Main St");
    c->BillTo()->City("Springfield");
    c->BillTo()->State("IL");
    c->BillTo()->PostalCode("62701");
    c->BillTo()->Country("USA");
    c->ShipTo()->Line1("2 Side St");
    c->Phone("555-0100");
    c->AltPhone("555-0101");
    c->Fax("555-0102");
    c->Email("ann");
    c->Contact("Ann");
    c->AltContact("Bob");
    c->CustomerType("Retail");
    c->Terms("Net 30");
    c->SalesRep("JS");
    c->OpeningBalance(qv::Currency::fromRaw(1005000));
    c->OpeningBalanceDate(day(2005, 1, 31));
    c->SalesTaxCode("Tax");
    c->SalesTaxItem("State Tax");
    c->ResaleNumber("R1");
    c->AccountNumber("A-1");
    c->CreditLimit(qv::Currency::fromRaw(5000000));
    c->PaymentMethod("Visa");
    c->JobStatus(qbJobStatusInProgress);
    c->JobStartDate(day(2005, 2, 1));
    c->JobProjectedEndDate(day(2005, 3, 1));
    c->JobEndDate(day(2005, 4, 1));
    c->JobDescription("Kitchen");
    c->JobType("Remodel");
    c->Notes("Prefers mail");
    c->PriceLevel("Wholesale");
    return c;
}

void FillCard(Customer& c) {
    auto card = c.CreditCard();
    card->CardNumber("4111111111111111");
    card->ExpirationMonth(12);
    card->ExpirationYear(2009);
    card->NameOnCard("Ann Smith");
    card->Address("1 Main St");
    card->PostalCode("62701");
}

const std::string kBill =
    "<BillAddress><Addr1>1 Main St</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City>Springfield</City>"
    "<State>IL</State><PostalCode>62701</PostalCode><Country>USA</Country></BillAddress>";
const std::string kShip =
    "<ShipAddress><Addr1>2 Side St</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City>"
    "<State></State><PostalCode></PostalCode><Country></Country></ShipAddress>";
const std::string kNames =
    "<CompanyName>Smith &lt;Co&gt;</CompanyName><Salutation>Mr.</Salutation><FirstName>Jos&#233;</FirstName>"
    "<MiddleName>Q</MiddleName><LastName>O&apos;Neil</LastName>";

class CustomerTest : public EntityTest {};

TEST_F(CustomerTest, AddBodyOfAFullCustomerOnAUsFourPointZeroSession) {
    auto c = FullCustomer();
    FillCard(*c);
    EXPECT_EQ(AddRequest(*c),
              "<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>Smith &amp; Sons</Name><IsActive>1</IsActive>"
              "<ParentRef><FullName>Acme</FullName></ParentRef>" + kNames + kBill + kShip +
              "<Phone>555-0100</Phone><AltPhone>555-0101</AltPhone><Fax>555-0102</Fax><Email>ann</Email>"
              "<Contact>Ann</Contact><AltContact>Bob</AltContact>"
              "<CustomerTypeRef><FullName>Retail</FullName></CustomerTypeRef>"
              "<TermsRef><FullName>Net 30</FullName></TermsRef><SalesRepRef><FullName>JS</FullName></SalesRepRef>"
              "<OpenBalance>100.50</OpenBalance><OpenBalanceDate>2005-01-31</OpenBalanceDate>"
              "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
              "<ItemSalesTaxRef><FullName>State Tax</FullName></ItemSalesTaxRef>"
              "<ResaleNumber>R1</ResaleNumber><AccountNumber>A-1</AccountNumber><CreditLimit>500.00</CreditLimit>"
              "<PreferredPaymentMethodRef><FullName>Visa</FullName></PreferredPaymentMethodRef>"
              "<CreditCardInfo><CreditCardNumber>4111111111111111</CreditCardNumber>"
              "<ExpirationMonth>12</ExpirationMonth><ExpirationYear>2009</ExpirationYear>"
              "<NameOnCard>Ann Smith</NameOnCard><CreditCardAddress>1 Main St</CreditCardAddress>"
              "<CreditCardPostalCode>62701</CreditCardPostalCode></CreditCardInfo>"
              "<JobStatus>InProgress</JobStatus><JobStartDate>2005-02-01</JobStartDate>"
              "<JobProjectedEndDate>2005-03-01</JobProjectedEndDate><JobEndDate>2005-04-01</JobEndDate>"
              "<JobDesc>Kitchen</JobDesc><JobTypeRef><FullName>Remodel</FullName></JobTypeRef>"
              "<Notes>Prefers mail</Notes><PriceLevelRef><FullName>Wholesale</FullName></PriceLevelRef>"
              "</CustomerAdd></CustomerAddRq>");
}

// The rows whose gates depend on the session: the tax references (25a/25b), Notes (3.0),
// IsUsingCustomerTaxCode (non-US 3.0), PriceLevelRef (4.0), Addr5 (6.0).
struct AddGateCase {
    const char* version;
    const char* tail;  // what follows AccountNumber's neighbours, from the tax references on
};
class CustomerAddGates : public CustomerTest, public ::testing::WithParamInterface<AddGateCase> {};

TEST_P(CustomerAddGates, WriteTheRowsTheSessionAllows) {
    UseSession(GetParam().version);
    auto c = std::make_shared<Customer>();  // made in the session: non-US references exist there
    c->SetName("Kitchen");
    c->BillTo()->SetObjectState(pwObjectStateClean);
    c->ShipTo()->SetObjectState(pwObjectStateClean);
    c->SalesTaxCode("Tax");
    if (plimbex::session().isNonUS) c->CDNTaxCode("GST");
    c->CreditLimitEnabled(false);
    c->Notes("N");
    c->PriceLevel("P");
    EXPECT_EQ(AddRequest(*c), std::string("<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>Kitchen</Name>"
                                          "<IsActive>1</IsActive>") +
                                  GetParam().tail + "</CustomerAdd></CustomerAddRq>");
}

INSTANTIATE_TEST_SUITE_P(
    Editions, CustomerAddGates,
    ::testing::Values(
        AddGateCase{"1.1", "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"},
        AddGateCase{"2.0", "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"},
        AddGateCase{"3.0", "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><Notes>N</Notes>"},
        AddGateCase{"4.0", "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><Notes>N</Notes>"
                           "<PriceLevelRef><FullName>P</FullName></PriceLevelRef>"},
        AddGateCase{"CA2.0", "<TaxCodeRef><FullName>GST</FullName></TaxCodeRef>"},
        AddGateCase{"UK2.0", ""},
        AddGateCase{"UK3.0", "<TaxCodeRef><FullName>GST</FullName></TaxCodeRef><Notes>N</Notes>"
                             "<IsUsingCustomerTaxCode>0</IsUsingCustomerTaxCode>"},
        AddGateCase{"AU3.0", "<TaxCodeRef><FullName>GST</FullName></TaxCodeRef><Notes>N</Notes>"
                             "<IsUsingCustomerTaxCode>0</IsUsingCustomerTaxCode>"},
        AddGateCase{"CA4.0", "<TaxCodeRef><FullName>GST</FullName></TaxCodeRef><Notes>N</Notes>"
                             "<IsUsingCustomerTaxCode>0</IsUsingCustomerTaxCode>"
                             "<PriceLevelRef><FullName>P</FullName></PriceLevelRef>"}));

TEST_F(CustomerTest, AFreshAddressIsSentEmptyAndTheFifthLineFromSixPointZero) {
    UseSession("6.0");
    Customer c;
    c.SetName("A");
    c.CreditLimitEnabled(false);
    EXPECT_EQ(AddRequest(c),
              "<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>A</Name><IsActive>1</IsActive>"
              "<BillAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><Addr5></Addr5><City></City>"
              "<State></State><PostalCode></PostalCode><Country></Country></BillAddress>"
              "<ShipAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><Addr5></Addr5><City></City>"
              "<State></State><PostalCode></PostalCode><Country></Country></ShipAddress>"
              "</CustomerAdd></CustomerAddRq>");
}

const char* const kCustomerRet =
    "<CustomerRet><ListID>80000001-1</ListID><TimeCreated>2005-01-02T10:11:12</TimeCreated>"
    "<TimeModified>2005-01-03</TimeModified><EditSequence>1105</EditSequence><Name>Kitchen</Name>"
    "<FullName>Smith:Kitchen</FullName><IsActive>true</IsActive><ParentRef><ListID>P1</ListID>"
    "<FullName>Smith</FullName></ParentRef><Sublevel>1</Sublevel><CompanyName>Smith &amp; Sons</CompanyName>"
    "<FirstName>Jos\xC3\xA9</FirstName><LastName>O'Neil</LastName><Suffix>Jr</Suffix>"
    "<BillAddress><Addr1>1 Main St</Addr1><City>Springfield</City><State>IL</State></BillAddress>"
    "<BillAddressBlock><Addr1>ignored</Addr1></BillAddressBlock><Phone>555-0100</Phone><Mobile>555-0199</Mobile>"
    "<CustomerTypeRef><ListID>CT1</ListID><FullName>Retail</FullName></CustomerTypeRef>"
    "<Balance>12.34</Balance><TotalBalance>56.78</TotalBalance><CreditLimit>500.00</CreditLimit>"
    "<JobStatus>InProgress</JobStatus><JobStartDate>2005-02-01</JobStartDate>"
    "<DeliveryMethod>Email</DeliveryMethod><IsStatementWithParent></IsStatementWithParent>"
    "<CreditCardInfo><CreditCardNumber>4111</CreditCardNumber><ExpirationMonth>7</ExpirationMonth>"
    "</CreditCardInfo><SomethingNew>x</SomethingNew><UserData>kept</UserData></CustomerRet>";

TEST_F(CustomerTest, ReadsEachChildByItsNameAndEndsClean) {
    Customer c;
    Element ret(kCustomerRet);
    c.FromDom(ret.node());
    EXPECT_EQ(c.ObjectState(), pwObjectStateClean);
    EXPECT_EQ(c.ListID(), "80000001-1");
    EXPECT_EQ(c.TimeCreated(), *qv::DateValue::fromParts(2005, 1, 2, 10, 11, 12));
    EXPECT_EQ(c.EditSequence(), "1105");
    EXPECT_EQ(c.FullName(), "Smith:Kitchen");
    EXPECT_EQ(c.CollectionKey(), "Smith:Kitchen");
    EXPECT_EQ(c.Sublevel(), 1);
    EXPECT_EQ(c.CompanyName(), "Smith & Sons");
    EXPECT_EQ(c.FirstName(), "Jos\xC3\xA9");
    EXPECT_EQ(c.BillTo()->City(), "Springfield");
    EXPECT_EQ(c.BillTo()->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(c.ShipTo()->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(c.CustomerType(), "Retail");
    EXPECT_EQ(c.Balance(), qv::Currency::fromRaw(123400));
    EXPECT_EQ(c.TotalBalance(), qv::Currency::fromRaw(567800));
    EXPECT_TRUE(c.CreditLimitEnabled());
    EXPECT_EQ(c.JobStatus(), qbJobStatusInProgress);
    EXPECT_EQ(c.CreditCard()->CardNumber(), "4111");
    EXPECT_EQ(c.CreditCard()->ExpirationMonth(), 7);
    EXPECT_EQ(std::any_cast<std::string>(c.UserData()), "kept");
}

TEST_F(CustomerTest, OfflineBodyOfAReadCustomerReadsBackTheSame) {
    Customer c;
    Element ret(kCustomerRet);
    c.FromDom(ret.node());
    std::string written = RetResponse(c);
    Element response(written);
    Customer again;
    again.FromDom(response.node().child("CustomerRet"));
    EXPECT_EQ(RetResponse(again), written);
    EXPECT_EQ(again.CompanyName(), "Smith & Sons");
    EXPECT_EQ(again.LastName(), "O'Neil");
    EXPECT_EQ(again.FirstName(), "Jos\xC3\xA9");
    EXPECT_NE(written.find("<CustomerTypeRef><ListID>CT1</ListID></CustomerTypeRef>"), std::string::npos);
    EXPECT_NE(written.find("<DeliveryMethod>Email</DeliveryMethod><UserData>kept</UserData></CustomerRet>"),
              std::string::npos);
}

// Modify bodies: what a 2.0 and a 3.0 session send for the same saved customer.
struct ModCase {
    const char* version;
    const char* text;
};
class CustomerModify : public CustomerTest, public ::testing::WithParamInterface<ModCase> {};

TEST_P(CustomerModify, WritesTheSessionsRows) {
    UseSession(GetParam().version);
    Customer c;
    Element ret("<CustomerRet><ListID>L1</ListID><EditSequence>7</EditSequence><Name>Ann</Name>"
                "<ParentRef><FullName>Acme</FullName></ParentRef><Phone>1</Phone><Mobile>2</Mobile>"
                "<CreditLimit>10.00</CreditLimit></CustomerRet>");
    c.FromDom(ret.node());
    c.Phone("");
    EXPECT_EQ(c.ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(ModRequest(c), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, CustomerModify,
    ::testing::Values(
        ModCase{"2.0",
                "<CustomerModRq requestID = \"1\"><CustomerMod><ListID>L1</ListID><EditSequence>7</EditSequence>"
                "<Name>Ann</Name><CompanyName></CompanyName><Salutation></Salutation><FirstName></FirstName>"
                "<MiddleName></MiddleName><LastName></LastName><Phone></Phone><AltPhone></AltPhone><Fax></Fax>"
                "<Email></Email><Contact></Contact><AltContact></AltContact><AccountNumber></AccountNumber>"
                "</CustomerMod></CustomerModRq>"},
        ModCase{"3.0",
                "<CustomerModRq requestID = \"1\"><CustomerMod><ListID>L1</ListID><EditSequence>7</EditSequence>"
                "<Name>Ann</Name><IsActive>1</IsActive><CompanyName></CompanyName><Salutation></Salutation>"
                "<FirstName></FirstName><MiddleName></MiddleName><LastName></LastName><Phone></Phone>"
                "<AltPhone></AltPhone><Fax></Fax><Email></Email><Contact></Contact><AltContact></AltContact>"
                "<CustomerTypeRef><FullName></FullName></CustomerTypeRef><TermsRef><FullName></FullName></TermsRef>"
                "<SalesRepRef><FullName></FullName></SalesRepRef>"
                "<SalesTaxCodeRef><FullName></FullName></SalesTaxCodeRef>"
                "<ItemSalesTaxRef><FullName></FullName></ItemSalesTaxRef><ResaleNumber></ResaleNumber>"
                "<AccountNumber></AccountNumber><CreditLimit>10.00</CreditLimit>"
                "<PreferredPaymentMethodRef><FullName></FullName></PreferredPaymentMethodRef>"
                "<JobStatus>None</JobStatus><JobDesc></JobDesc><JobTypeRef><FullName></FullName></JobTypeRef>"
                "<Notes></Notes></CustomerMod></CustomerModRq>"}));

TEST_F(CustomerTest, AChangedAddressAloneMakesTheCustomerReportDirtyAndGoesInTheModify) {
    Customer c;
    Element ret("<CustomerRet><ListID>L1</ListID><Name>Ann</Name></CustomerRet>");
    c.FromDom(ret.node());
    c.ShipTo()->City("Peoria");
    EXPECT_EQ(c.ObjectState(), pwObjectStateDirty);
    std::string text = ModRequest(c);
    EXPECT_NE(text.find("<ShipAddress>"), std::string::npos);
    EXPECT_EQ(text.find("<BillAddress>"), std::string::npos);
}

// The modify rule: setter, session version, start state -> stored, state afterwards or error.
struct GateCase {
    const char* what;
    const char* version;
    bool saved;
    std::function<void(Customer&)> set;
    std::function<bool(const Customer&)> stored;
    pwEnumObjectState after;  // 0: refused with 0x800403EA
};
class CustomerGates : public CustomerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CustomerGates, StoreMarkOrRefuse) {
    const GateCase& g = GetParam();
    UseSession(g.version);
    Customer c;
    if (g.saved) {
        Element ret("<CustomerRet><ListID>L</ListID><Name>N</Name><AltContact>Bob</AltContact></CustomerRet>");
        c.FromDom(ret.node());
    }
    Raised raised = RaisedBy([&] { g.set(c); });
    if (g.after == 0) {
        EXPECT_EQ(raised.number, comNumber(0x800403EA)) << g.what;
        EXPECT_EQ(raised.source, "Customer");
        EXPECT_EQ(raised.text, "Field cannot be modified");
        EXPECT_FALSE(g.stored(c)) << g.what;
        EXPECT_EQ(c.ObjectState(), pwObjectStateClean);
    } else {
        EXPECT_EQ(raised.number, 0) << g.what;
        EXPECT_TRUE(g.stored(c)) << g.what;
        EXPECT_EQ(c.ObjectState(), g.after) << g.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CustomerGates,
    ::testing::Values(
        GateCase{"phone on 2.0", "2.0", true, [](Customer& c) { c.Phone("1"); },
                 [](const Customer& c) { return c.Phone() == "1"; }, pwObjectStateDirty},
        GateCase{"terms on 2.0", "2.0", true, [](Customer& c) { c.Terms("Net 30"); },
                 [](const Customer& c) { return c.Terms() == "Net 30"; }, static_cast<pwEnumObjectState>(0)},
        GateCase{"terms on 3.0", "3.0", true, [](Customer& c) { c.Terms("Net 30"); },
                 [](const Customer& c) { return c.Terms() == "Net 30"; }, pwObjectStateDirty},
        GateCase{"opening balance on 6.0", "6.0", true, [](Customer& c) { c.OpeningBalance(qv::Currency::fromRaw(1)); },
                 [](const Customer& c) { return c.OpeningBalance().raw() == 1; }, static_cast<pwEnumObjectState>(0)},
        GateCase{"opening balance while new", "1.0", false,
                 [](Customer& c) { c.OpeningBalance(qv::Currency::fromRaw(1)); },
                 [](const Customer& c) { return c.OpeningBalance().raw() == 1; }, pwObjectStateNew},
        GateCase{"price level on 3.0", "3.0", true, [](Customer& c) { c.PriceLevel("P"); },
                 [](const Customer& c) { return c.PriceLevel() == "P"; }, static_cast<pwEnumObjectState>(0)},
        GateCase{"alt contact unchanged", "1.0", true, [](Customer& c) { c.AltContact("Bob"); },
                 [](const Customer& c) { return c.AltContact() == "Bob"; }, pwObjectStateClean},
        GateCase{"alt contact changed", "1.0", true, [](Customer& c) { c.AltContact("Eve"); },
                 [](const Customer& c) { return c.AltContact() == "Eve"; }, pwObjectStateDirty},
        GateCase{"name before a connection", "0.0", true, [](Customer& c) { c.SetName("X"); },
                 [](const Customer& c) { return c.Name() == "X"; }, static_cast<pwEnumObjectState>(0)}));

TEST_F(CustomerTest, CreditLimitSwitchClearsTheAmountAndEmptiesTheModifyElement) {
    Customer c;
    c.CreditLimit(qv::Currency::fromRaw(100000));
    EXPECT_TRUE(c.CreditLimitEnabled());
    c.CreditLimitEnabled(false);
    EXPECT_EQ(c.CreditLimit().raw(), 0);
    c.SetName("A");
    EXPECT_EQ(AddRequest(c).find("CreditLimit"), std::string::npos);
    c.SetObjectState(pwObjectStateDirty);
    EXPECT_NE(ModRequest(c).find("<CreditLimit></CreditLimit>"), std::string::npos);
}

TEST_F(CustomerTest, ANameLetClearsTheListIdTheReferenceWasReadWith) {
    Customer c;
    Element ret("<CustomerRet><ListID>L</ListID><CustomerTypeRef><ListID>OLD</ListID><FullName>Retail</FullName>"
                "</CustomerTypeRef></CustomerRet>");
    c.FromDom(ret.node());
    c.CustomerType("Wholesale");
    std::string offline = RetResponse(c);
    EXPECT_NE(offline.find("<CustomerTypeRef><FullName>Wholesale</FullName></CustomerTypeRef>"), std::string::npos);
    EXPECT_EQ(offline.find("OLD"), std::string::npos);
}

TEST_F(CustomerTest, EditionAndVersionOnlyProperties) {
    Customer c;
    EXPECT_EQ(RaisedBy([&] { c.CDNTaxCode("GST"); }).number, comNumber(0x80040408));
    EXPECT_EQ(RaisedBy([&] { (void)c.CDNTaxCode(); }).number, comNumber(0x80040408));
    EXPECT_EQ(RaisedBy([&] { c.IsUsingCustomerTaxCode(true); }).number, comNumber(0x80040408));
    EXPECT_FALSE(c.IsUsingCustomerTaxCode());
    UseSession("2.1");
    EXPECT_EQ(RaisedBy([&] { c.CreditCard(); }).number, comNumber(0x800403ED));
}

TEST_F(CustomerTest, CopyOnAUsTwoPointZeroSessionTakesEveryFieldDirectly) {
    UseSession("2.0");
    auto from = FullCustomer();
    Element ret("<CustomerRet><CreditCardInfo><CreditCardNumber>4111</CreditCardNumber></CreditCardInfo>"
                "</CustomerRet>");
    from->FromDom(ret.node());
    auto copy = from->Clone();
    EXPECT_EQ(copy->Name(), "Smith & Sons");
    EXPECT_EQ(copy->Parent(), "Acme");
    EXPECT_EQ(copy->SalesTaxItem(), "State Tax");
    EXPECT_EQ(copy->BillTo()->City(), "Springfield");
    EXPECT_EQ(copy->ObjectState(), pwObjectStateClean);
    UseSession("3.0");
    EXPECT_EQ(copy->CreditCard()->CardNumber(), "4111");
}

// Checks: values -> the errors in order.
struct CheckCase {
    const char* what;
    std::function<void(Customer&)> set;
    std::vector<std::string> errors;
};
class CustomerChecks : public CustomerTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CustomerChecks, CollectEveryFailureInOrder) {
    Customer c;
    c.SetName("Ann");
    GetParam().set(c);
    EXPECT_EQ(c.Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*c.Errors()), GetParam().errors) << GetParam().what;
}

std::string chars(int n, const char* unit = "x") {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CustomerChecks,
    ::testing::Values(
        CheckCase{"name at its limit in non-ASCII letters", [](Customer& c) { c.SetName(chars(41, "\xC3\xA9")); }, {}},
        CheckCase{"empty name only", [](Customer& c) { c.SetName(""); }, {"800403F4|Name|Name cannot be null"}},
        CheckCase{"long name", [](Customer& c) { c.SetName(chars(42)); },
                  {"800405DC|Name|Customer/Company name cannot exceed 41 characters"}},
        CheckCase{"several fields",
                  [](Customer& c) {
                      c.Fax(chars(22));
                      c.Salutation(chars(16));
                      c.BillTo()->City(chars(32));
                      c.Notes(chars(4096));
                  },
                  {"800405DD|Salutation|Salutation cannot exceed 15 characters",
                   "800404B2|City|Bill To Address city cannot exceed 31 characters.",
                   "800406A7|Notes|Notes cannot exceed 4095 characters",
                   "800405E0|Fax|Phone numbers cannot exceed 21 characters"}},
        CheckCase{"job fields", [](Customer& c) {
                      c.JobDescription(chars(100));
                      c.ResaleNumber(chars(16));
                      c.MiddleName(chars(6));
                  },
                  {"800405DF|Middle Name|Middle name cannot exceed 5 characters",
                   "800405E2|Resale Number|Resale number cannot exceed 15 characters",
                   "800405E4|JobDescription|Job description cannot exceed 99 characters"}}));

TEST_F(CustomerTest, AParentNobodyKnowsIsReportedAfterOneQuery) {
    processor->QueueReply(StatusReply("CustomerQueryRs", "500", "The query request has not been fully completed."));
    Customer c;
    c.SetName("Kitchen");
    c.SetParent("Nobody");
    EXPECT_FALSE(c.Validate());
    EXPECT_EQ(ErrorLines(*c.Errors()), std::vector<std::string>{"800403F2|Parent|Invalid parent specified"});
    ASSERT_EQ(processor->requests.size(), 1u);
    EXPECT_NE(processor->requests[0].find("<FullName>Nobody</FullName>"), std::string::npos);
}

TEST_F(CustomerTest, ACleanCustomerValidatesWithoutLookingAtItsFields) {
    Customer c;
    Element ret("<CustomerRet><Name></Name><ParentRef><FullName>Nobody</FullName></ParentRef></CustomerRet>");
    c.FromDom(ret.node());
    EXPECT_TRUE(c.Validate());
    EXPECT_TRUE(processor->requests.empty());
}

// A text that does not convert stops the read: earlier fields kept, state unchanged.
struct BadCase {
    const char* element;
};
class CustomerBadReply : public CustomerTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(CustomerBadReply, RaisesAndKeepsWhatWasRead) {
    Customer c;
    Element ret(std::string("<CustomerRet><Name>Ann</Name>") + GetParam().element + "<Phone>9</Phone></CustomerRet>");
    Raised raised = RaisedBy([&] { c.FromDom(ret.node()); });
    EXPECT_NE(raised.number, 0);
    EXPECT_EQ(c.Name(), "Ann");
    EXPECT_EQ(c.Phone(), "");
    EXPECT_EQ(c.ObjectState(), pwObjectStateNew);
}

INSTANTIATE_TEST_SUITE_P(Texts, CustomerBadReply,
                         ::testing::Values(BadCase{"<Balance>lots</Balance>"}, BadCase{"<IsActive>maybe</IsActive>"},
                                           BadCase{"<JobStatus>Sleeping</JobStatus>"},
                                           BadCase{"<Sublevel>99999</Sublevel>"},
                                           BadCase{"<JobStartDate>2005-13-45</JobStartDate>"},
                                           BadCase{"<CreditCardInfo><ExpirationMonth>May</ExpirationMonth>"
                                                   "</CreditCardInfo>"}));

TEST_F(CustomerTest, TheCompanyListMakesCustomersFromItsReplies) {
    processor->QueueReply(Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                "statusMessage=\"Status OK\">" + std::string(kCustomerRet) + "</CustomerQueryRs>"));
    customers->GetAll();
    auto member = std::dynamic_pointer_cast<Customer>(customers->Item(1));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->Phone(), "555-0100");
}

}  // namespace
