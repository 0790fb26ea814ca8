// The company the invoice tests work in: the item-line company plus customers with terms, tax
// codes and addresses, standard terms, a receivable account, the other lists an invoice names,
// and the preferences a new invoice takes.
#pragma once

#include "plimbex/core/Company.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/TxnCollection.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/DateDrivenTerm.h"
#include "plimbex/lists/StandardTerm.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/transactions/Invoice.h"
#include "plimbex/transactions/tests/ItemLineTestSupport.h"

namespace plimbex::test {

// Gives each test a company with known lists, accounts and preferences, by reading XML fragments
// shaped like query replies into real list objects. SetUp lets the base fixture run first, puts a
// new Company in the session and then files records into collections that the fixture holds and
// also registers by name. Records refer to one another by name, so renaming one, such as Net30,
// means changing the fragments that mention it. Tests that need a default receivable account, time
// lists or a numbering session call the matching helper themselves. TearDown withdraws the
// processor registration the last of these makes.
inline constexpr ListKind kTermsList{pwListTerms, pwListTerms, "StandardTerms", pwObjectTypeStandardTerms,
                                     "TermsQueryRq", false};
inline constexpr ListKind kVendorList{pwListVendors, pwListVendors, "Vendor", pwObjectTypeVendor, "VendorQueryRq", false};
inline constexpr ListKind kEntityList{pwListEntity, pwListEntity, "Entity", pwObjectTypeEntity, "EntityQueryRq", false};

// The company's collection of one kind, as the frame the shared suites drive.
template <class C, std::shared_ptr<C> (Company::*Get)()>
std::shared_ptr<TxnCollection> Master() {
    // Reads the company from the session at each call, so it follows the one SetUp has just
    // installed. Get is a template argument, which makes every instance a plain function without
    // parameters.
    return ((*session().company).*Get)();
}

class InvoiceTest : public ItemLineTest {
public:
    // The base fixture goes first, since the steps below use its session, lists and customers.
    void SetUp() override {
        ItemLineTest::SetUp();
        // Set before Invoices() and Preferences() are reached through it; replacing the company
        // later would leave the master flag and the loaded preferences behind on the old one.
        session().company = std::make_shared<::Company>();
        session().company->Invoices()->IsMaster(true);
        terms->IsMaster(true);
        lists->AddObject(terms, "Terms");
        // Net30 has 30 due days and 2 percent within 10 discount days; Due has zero for all three,
        // the lower edge.
        FileTerms("Net30", 30, 10, "2");
        FileTerms("Due", 0, 0, "0");
        AddAccount("Receivables", "AccountsReceivable");
        AddAccount("Receivables CAD", "AccountsReceivable");
        AddAccount("Payables", "AccountsPayable");
        AddAccount("Checking", "Bank");
        AddAccount("Visa", "CreditCard");
        AddList(pwListTaxCodes, "TaxCode", pwObjectTypeTaxCode, "TaxCodeQueryRq", "GST");
        // This customer's codes, Non and City, differ from the preferences' Tax and State, so a
        // test can tell which source a value came from. The escaped ampersand reads back as "Ann &
        // Co".
        FileCustomer("<CustomerRet><ListID>C-2</ListID><Name>Ann &amp; Co</Name><FullName>Ann &amp; Co</FullName>"
                     "<BillAddress><Addr1>1 Main St</Addr1><City>Town</City></BillAddress><ShipAddress><Addr1>Dock 4"
                     "</Addr1></ShipAddress><TermsRef><FullName>Net30</FullName></TermsRef><SalesTaxCodeRef><FullName>"
                     "Non</FullName></SalesTaxCodeRef><ItemSalesTaxRef><FullName>City</FullName></ItemSalesTaxRef>"
                     "<TaxCodeRef><FullName>GST</FullName></TaxCodeRef><CurrencyRef><FullName>Canadian Dollar"
                     "</FullName></CurrencyRef></CustomerRet>");
        // Only an ID and names, so there are no terms, codes or addresses for an invoice to take
        // from it.
        FileCustomer("<CustomerRet><ListID>C-3</ListID><Name>Bare</Name><FullName>Bare</FullName></CustomerRet>");
        vendors->IsMaster(true);
        entities->IsMaster(true);
        lists->AddObject(vendors, "Vendor");
        lists->AddObject(entities, "Entity");
        // One Vendor object is handed to both the vendor and the entity list, so the two agree on
        // it.
        auto supplier = std::make_shared<::Vendor>();
        Element vendorRet("<VendorRet><ListID>V-1</ListID><Name>Supply Co</Name><VendorAddress><Addr1>5 Mill Rd</Addr1>"
                          "</VendorAddress><TermsRef><FullName>Net30</FullName></TermsRef></VendorRet>");
        supplier->FromDom(vendorRet.node());
        vendors->AddMember(supplier);
        entities->AddMember(supplier);
        // Needs the customer filed above, looked up by its unescaped name.
        entities->AddMember(customers->Item("Ann & Co"));
        // The employee is a plain ListRecord and goes into the entity list only.
        auto employee = std::make_shared<ListRecord>("Employee", pwObjectTypeEmployee, pwListEntity, false);
        Element employeeRet("<EmployeeRet><ListID>E-1</ListID><Name>Eve</Name><FullName>Eve</FullName></EmployeeRet>");
        employee->FromDom(employeeRet.node());
        entities->AddMember(employee);
        // A term of another class in the same list as Net30 and Due, so code that walks the terms
        // meets both kinds.
        auto tenth = std::make_shared<DateDrivenTerm>();
        Element tenthRet("<DateDrivenTermsRet><ListID>TM-T</ListID><Name>Tenth</Name><DayOfMonthDue>10</DayOfMonthDue>"
                         "<DueNextMonthDays>5</DueNextMonthDays></DateDrivenTermsRet>");
        tenth->FromDom(tenthRet.node());
        terms->AddMember(tenth);
        UsePreferences("<DefaultTaxableSalesTaxCodeRef><FullName>Tax</FullName></DefaultTaxableSalesTaxCodeRef>"
                       "<DefaultItemSalesTaxRef><FullName>State</FullName></DefaultItemSalesTaxRef><DefaultFOB>Dock"
                       "</DefaultFOB><DefaultShipMethodRef><FullName>UPS</FullName></DefaultShipMethodRef>"
                       "<IsMarkedToBePrinted>true</IsMarkedToBePrinted>");
    }
    // The company's default receivable account, looked up once through an accounts list of its
    // own; TearDown must drop the maker again with RegisterListMaker("Accounts", {}).
    void LookUpDefaultReceivables() {
        RegisterListClass<::Accounts>("Accounts");
        // Queued before the account is asked for, because the lookup below takes its answer from
        // this reply.
        processor->QueueReply(Reply("<AccountQueryRs statusCode=\"0\" statusMessage=\"OK\"><AccountRet><ListID>A-R"
                                    "</ListID><Name>Receivables</Name><FullName>Receivables</FullName><AccountType>"
                                    "AccountsReceivable</AccountType></AccountRet></AccountQueryRs>"));
        // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for a
        // fatal failure.
        ASSERT_EQ(session().company->DefaultARAccount(), "Receivables");
    }
    // The class and payroll wage item a time entry names.
    void AddTimeLists() {
        // SetUp leaves these out, so a test that names Dept or Regular must call this first.
        AddList(pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", "Dept");
        AddList(pwListPayrollItemWages, "PayrollItemWage", pwObjectTypePayrollItemWage, "PayrollItemWageQueryRq",
                "Regular");
    }
    void TearDown() override {
        // Without this, the registered maker would outlive the test and hand its processor to a
        // later one.
        if (servesNumbering_) registerRequestProcessor(ProgIdRequestProcessor1, nullptr);
        ItemLineTest::TearDown();
    }
    // One processor serves the main and the numbering session; each request's ticket tells them apart.
    void ServeNumberingSession() {
        // The lambda keeps its own copy of the pointer instead of capturing the fixture, so the
        // maker does not depend on this object.
        auto shared = processor;
        registerRequestProcessor(ProgIdRequestProcessor1, [shared] { return shared; });
        processor->ticketToHand = "{numbering}";
        session().appName = "QvLink";
        servesNumbering_ = true;
    }
    // The company's preferences, as the elements of one section.
    void UsePreferences(const std::string& elements) {
        // The text is spliced in as it stands, so it must already be well-formed and escaped XML.
        Element preferences("<PreferencesRet><SalesAndCustomersPreferences>" + elements +
                            "</SalesAndCustomersPreferences></PreferencesRet>");
        session().company->Preferences()->LoadFromDom(preferences.node());
    }
    // The list ID comes from the name: "Net30" gives TM-Net30, so names must be distinct. The
    // percent is passed as text and reaches the element unchanged.
    void FileTerms(const std::string& name, int dueDays, int discountDays, const std::string& percent) {
        auto term = std::make_shared<StandardTerm>();
        Element ret("<StandardTermsRet><ListID>TM-" + name + "</ListID><Name>" + name + "</Name><StdDueDays>" +
                    std::to_string(dueDays) + "</StdDueDays><StdDiscountDays>" + std::to_string(discountDays) +
                    "</StdDiscountDays><DiscountPct>" + percent + "</DiscountPct></StandardTermsRet>");
        term->FromDom(ret.node());
        terms->AddMember(term);
    }
    void FileCustomer(const std::string& ret) {
        auto customer = std::make_shared<::Customer>();
        Element element(ret);
        customer->FromDom(element.node());
        customers->AddMember(customer);
    }
    // An invoice read from a reply, Clean.
    std::shared_ptr<::Invoice> Read(const std::string& ret) {
        // The invoice is not added to the company's Invoices(); the caller holds it.
        auto invoice = std::make_shared<::Invoice>();
        Element element(ret);
        invoice->FromDom(element.node());
        return invoice;
    }
    // Takes the result without checking it, so pass only real calendar dates.
    static qv::DateValue Day(int year, int month, int day) { return *qv::DateValue::fromParts(year, month, day); }

    // These three are created with the fixture, so they exist before SetUp files anything in them,
    // and a new test starts with new ones.
    std::shared_ptr<ListCollection> terms = std::make_shared<ListCollection>(kTermsList);
    std::shared_ptr<ListCollection> vendors = std::make_shared<ListCollection>(kVendorList);
    std::shared_ptr<ListCollection> entities = std::make_shared<ListCollection>(kEntityList);

private:
    bool servesNumbering_ = false;
};

// Reference elements the sales documents' bodies share.
inline const std::string kTaxItem = "<ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef>";
// The two codes differ in element name as well as value: the US one is a sales tax code, the
// Canadian one a tax code, GST, which SetUp files.
inline const std::string kUSCode = "<CustomerSalesTaxCodeRef><FullName>Tax</FullName></CustomerSalesTaxCodeRef>";
inline const std::string kCDNCode = "<CustomerTaxCodeRef><FullName>GST</FullName></CustomerTaxCodeRef>";

}  // namespace plimbex::test
