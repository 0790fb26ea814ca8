// Speed and memory of the accounting link's request exchange: building one add request of
// 10,000 customers with every field of the add table set, reading a query reply of 10,000
// customers carrying every element the customer reads through the company's customers, and
// adding and committing 10,000 customers through them; filling 10,000 invoices as the transfer
// program does and building their add request, and reading a reply of 10,000 invoices; the same
// reply read through the company's Invoices, and 1,000 invoices added and committed through them.
#include "plimbex/core/Company.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/RegisterLists.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "plimbex/items/Items.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/items/ItemPayment.h"
#include "plimbex/items/ItemSalesTax.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/items/RegisterItems.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/lists/SalesTaxCodes.h"
#include "plimbex/lists/StandardTerm.h"
#include "plimbex/lists/Terms.h"
#include "plimbex/core/Account.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/transactions/Invoice.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/RegisterTransactions.h"
#include "plimbex/transactions/txnItemLine.h"

#include "bench/BenchFolders.h"
#include "bench/HeapAccounting.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

using qv::bench::countedAllocate;
using qv::bench::countedDeallocate;
using qv::bench::liveBytes;
using qv::bench::peakBytes;

namespace {

// Runs the library's request and reply paths in memory, with a scripted processor answering from
// queued text where a benchmark sends requests. The benchmarks share one global session, so each
// starts by resetting it, directly or through InvoiceCompany, and then sets what it needs on top.
// Where heap use is reported, the loop notes the live bytes, lowers the peak mark to them, works
// and takes the difference. Flags and counts gathered in a loop are tested after it, so a run that
// did not do its work is reported as an error and not as a fast time.
constexpr int kCustomers = 10000;

const qv::bench::LibraryFolders& folders() {
    // Made at the first call and kept until the process ends, so repeated calls from StartSession
    // share one set of folders.
    static const qv::bench::LibraryFolders instance("bench-plimbex");
    return instance;
}

// A customer with every field of the add table set, both addresses and the card.
std::unique_ptr<Customer> CustomerToAdd(int i) {
    // The number goes into the name, company, street, e-mail, resale and account fields, so the
    // records differ there while the remaining texts mostly repeat.
    const std::string n = std::to_string(i);
    auto c = std::make_unique<Customer>();
    // The ampersand has to be written as an entity in XML, so each name makes the request builder
    // do escaping work.
    c->SetName("Customer " + n + " & Sons");
    // The remainder spreads the customers over ten parents: customer 23 goes under "Region 3".
    // Sublevel 1 agrees with having one parent above it.
    c->SetParent("Region " + std::to_string(i % 10));
    c->SetSublevel(1);
    c->CompanyName("Customer " + n + " Ltd");
    c->Salutation("Ms.");
    c->FirstName("Ann");
    c->MiddleName("Q");
    // The three escaped bytes are the UTF-8 form of a curly apostrophe, which puts text outside
    // ASCII into each customer of the request.
    c->LastName("O\xE2\x80\x99Neil");
    // Both addresses are filled by the same lines through the pointers the customer hands out, so
    // what is written here lands in the customer itself.
    for (auto address : {c->BillTo(), c->ShipTo()}) {
        address->Line1(n + " Main Street");
        address->Line2("Suite 4");
        address->City("Springfield");
        address->State("IL");
        address->PostalCode("62701");
        address->Country("USA");
    }
    c->Phone("555-0100");
    c->AltPhone("555-0101");
    c->Fax("555-0102");
    c->Email("ann" + n + "@example.com");
    c->Contact("Ann");
    c->AltContact("Bob");
    c->CustomerType("Retail");
    c->Terms("Net 30");
    c->SalesRep("JS");
    c->OpeningBalance(qv::Currency::fromRaw(1205000));
    // The star unwraps the result of fromParts with no test before it, so the parts written here
    // must form a real calendar date. The same holds for the job dates below.
    c->OpeningBalanceDate(*qv::DateValue::fromParts(2005, 1, 31));
    c->SalesTaxCode("Tax");
    c->SalesTaxItem("State Tax");
    c->ResaleNumber("R" + n);
    c->AccountNumber("A-" + n);
    c->CreditLimit(qv::Currency::fromRaw(50000000));
    c->PaymentMethod("Visa");
    auto card = c->CreditCard();
    card->CardNumber("4111111111111111");
    card->ExpirationMonth(12);
    card->ExpirationYear(2009);
    card->NameOnCard("Ann O'Neil");
    card->Address(n + " Main Street");
    card->PostalCode("62701");
    c->JobStatus(qbJobStatusInProgress);
    c->JobStartDate(*qv::DateValue::fromParts(2005, 2, 1));
    c->JobProjectedEndDate(*qv::DateValue::fromParts(2005, 3, 1));
    c->JobEndDate(*qv::DateValue::fromParts(2005, 4, 1));
    c->JobDescription("Kitchen remodel");
    c->JobType("Remodel");
    c->Notes("Prefers mail");
    c->PriceLevel("Wholesale");
    return c;
}

// Brings the process-wide state to a known start, so that a benchmark does not depend on which
// ones ran before it. A processor or company it needs must be put into the session after this
// call, since the session is replaced here.
void StartSession() {
    folders();
    // Sends pugixml's allocations through the counted functions, so that parsed documents show up
    // in liveBytes and peakBytes. This has to come before pugixml allocates anything, because
    // memory taken from one allocator must not be given back to another. Later calls set the same
    // pair again.
    pugi::set_memory_management_functions(countedAllocate, countedDeallocate);
    modQBObjLib::EnsureStarted();
    // The fresh state must be assigned before the fields below are set, or it would wipe them. It
    // also lets go of the processor and company an earlier benchmark left in the session.
    plimbex::session() = plimbex::SessionState{};
    // The version is held twice, as text and as a number. Code that changes one must change the
    // other, as InvoiceCompany and the two benchmarks on the company's Invoices do.
    plimbex::session().qbXMLVersion = "4.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    plimbex::session().ticket = "{bench}";
    plimbex::RegisterListClasses();
}

void BM_BuildAddRequestOf10000Customers(benchmark::State& state) {
    StartSession();
    std::vector<std::unique_ptr<Customer>> customers;
    // The customers are made before the loop, so neither their construction time nor their memory
    // counts: the loop measures the writing of the request alone.
    for (int i = 0; i < kCustomers; ++i) customers.push_back(CustomerToAdd(i));
    std::size_t size = 0;
    long long peak = 0;
    for (auto _ : state) {
        // The live bytes already include the 10,000 customers, and subtracting them leaves what
        // the build adds. With 50 MB live here and a high mark of 80 MB later, the peak is 30 MB.
        long long before = liveBytes.load();
        // Without this the mark would still stand at the highest point of earlier work, and a
        // smaller build would report that instead of its own.
        peakBytes = before;
        xmlBldr builder;
        builder.NewClear();
        // As a collection's commit writes its batch: after the first request it announces the rest.
        for (int i = 0; i < kCustomers; ++i) {
            // The numbers run from 1 to 10,000, within the 32,767 an int16_t can hold. A
            // kCustomers above that would need the numbers to wrap, as they do in the invoice
            // build.
            builder.InsertAddRq(*customers[i], static_cast<std::int16_t>(i + 1));
            if (i == 0) builder.ExpectRequests(kCustomers - 1);
        }
        // The inner element is closed before the outer one, as XML nesting requires, and both
        // before GetXML is asked for the text.
        builder.EndAggregate("QBXMLMsgsRq");
        builder.EndAggregate("QBXML");
        const std::string& request = builder.GetXML();
        size = request.size();
        // Read after GetXML, so that whatever the finished text costs is in the mark, and while
        // the builder still holds its memory.
        peak = peakBytes.load() - before;
        benchmark::DoNotOptimize(request.data());
    }
    state.counters["request_bytes"] = static_cast<double>(size);
    // A ratio to the request's length stays comparable when the number of customers or fields
    // changes: 2.0 means that at its highest the build held twice as many bytes as the request
    // has.
    state.counters["peak_heap_per_request_byte"] = static_cast<double>(peak) / static_cast<double>(size);
}
// Several runs: the first of a process pays for the pages the system hands out at first touch.
BENCHMARK(BM_BuildAddRequestOf10000Customers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::string QueryReplyOf10000Customers() {
    std::string reply = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" "
                        "statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">";
    for (int i = 0; i < kCustomers; ++i) {
        std::string n = std::to_string(i);
        // One address text serves both the billing and the shipping address. The empty Addr3 to
        // Addr5 elements make the reader meet fields that are present but have no content.
        const std::string address = "<Addr1>" + n + " Main Street</Addr1><Addr2>Suite 4</Addr2><Addr3></Addr3>"
                                    "<Addr4></Addr4><Addr5></Addr5><City>Springfield</City><State>IL</State>"
                                    "<PostalCode>62701</PostalCode><Country>USA</Country><Note>Back door</Note>";
        // The customer's number follows a fixed prefix, so no two ListIDs are equal: number 12
        // gives 8000012-1071505421. The full name is the parent's name, a colon and the customer's
        // own name, in line with the ParentRef and the sublevel of 1.
        reply += "<CustomerRet><ListID>80000" + n + "-1071505421</ListID><TimeCreated>2005-03-07T14:05:09-08:00"
                 "</TimeCreated><TimeModified>2005-03-08T09:00:00-08:00</TimeModified><EditSequence>1071505421"
                 "</EditSequence><Name>Customer " + n + " &amp; Sons</Name><FullName>Region 1:Customer " + n +
                 " &amp; Sons</FullName><IsActive>true</IsActive><ParentRef><ListID>R1</ListID><FullName>Region 1"
                 "</FullName></ParentRef><Sublevel>1</Sublevel><CompanyName>Customer " + n + " Ltd</CompanyName>"
                 "<Salutation>Ms.</Salutation><FirstName>Ann</FirstName><MiddleName>Q</MiddleName>"
                 "<LastName>O&apos;Neil</LastName><Suffix>Jr</Suffix><BillAddress>" + address + "</BillAddress>"
                 "<BillAddressBlock><Addr1>" + n + " Main Street</Addr1></BillAddressBlock><ShipAddress>" + address +
                 "</ShipAddress><ShipAddressBlock><Addr1>" + n + " Main Street</Addr1></ShipAddressBlock>"
                 "<PrintAs>Ann O&apos;Neil</PrintAs><Phone>555-0100</Phone><Mobile>555-0103</Mobile><Pager>555-0104"
                 "</Pager><AltPhone>555-0101</AltPhone><Fax>555-0102</Fax><Email>ann" + n + "@example.com</Email>"
                 "<Contact>Ann</Contact><AltContact>Bob</AltContact><CustomerTypeRef><ListID>CT1</ListID><FullName>"
                 "Retail</FullName></CustomerTypeRef><TermsRef><ListID>T1</ListID><FullName>Net 30</FullName>"
                 "</TermsRef><SalesRepRef><ListID>S1</ListID><FullName>JS</FullName></SalesRepRef><Balance>120.50"
                 "</Balance><TotalBalance>130.50</TotalBalance><OpenBalance>10.00</OpenBalance>"
                 "<OpenBalanceDate>2005-01-31</OpenBalanceDate><SalesTaxCodeRef><ListID>X1</ListID><FullName>Tax"
                 "</FullName></SalesTaxCodeRef><ItemSalesTaxRef><ListID>I1</ListID><FullName>State Tax</FullName>"
                 "</ItemSalesTaxRef><ResaleNumber>R" + n + "</ResaleNumber><AccountNumber>A-" + n +
                 "</AccountNumber><CreditLimit>5000.00</CreditLimit><PreferredPaymentMethodRef><ListID>P1</ListID>"
                 "<FullName>Visa</FullName></PreferredPaymentMethodRef><CreditCardInfo><CreditCardNumber>"
                 "4111111111111111</CreditCardNumber><ExpirationMonth>12</ExpirationMonth><ExpirationYear>2009"
                 "</ExpirationYear><NameOnCard>Ann O&apos;Neil</NameOnCard><CreditCardAddress>" + n +
                 " Main Street</CreditCardAddress><CreditCardPostalCode>62701</CreditCardPostalCode>"
                 "</CreditCardInfo><JobStatus>InProgress</JobStatus><JobStartDate>2005-02-01</JobStartDate>"
                 "<JobProjectedEndDate>2005-03-01</JobProjectedEndDate><JobEndDate>2005-04-01</JobEndDate>"
                 "<JobDesc>Kitchen remodel</JobDesc><JobTypeRef><ListID>J1</ListID><FullName>Remodel</FullName>"
                 "</JobTypeRef><Notes>Prefers mail</Notes><IsStatementWithParent>false</IsStatementWithParent>"
                 "<DeliveryMethod>Print</DeliveryMethod><PriceLevelRef><ListID>PL1</ListID><FullName>Wholesale"
                 "</FullName></PriceLevelRef><TaxCodeRef><ListID>TC1</ListID><FullName>G</FullName></TaxCodeRef>"
                 "<IsUsingCustomerTaxCode>false</IsUsingCustomerTaxCode><CurrencyRef><ListID>C1</ListID><FullName>"
                 "US Dollar</FullName></CurrencyRef><UserData>" + n + "</UserData></CustomerRet>";
    }
    return reply + "</CustomerQueryRs></QBXMLMsgsRs></QBXML>";
}

void BM_ReadQueryReplyOf10000Customers(benchmark::State& state) {
    StartSession();
    const std::string reply = QueryReplyOf10000Customers();
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    // The session and this function share the processor: the library sends its requests through
    // the session, while the loop keeps queueing replies and clearing requests through its own
    // pointer.
    plimbex::session().processor = processor;
    long long peak = 0;
    std::int32_t members = 0;
    bool readBack = false;
    for (auto _ : state) {
        state.PauseTiming();
        processor->QueueReply(reply);
        // Requests kept from earlier rounds are dropped before the live bytes are read, so they
        // neither pile up over the rounds nor disturb the difference taken below.
        processor->requests.clear();
        // A new company each round gives GetAll an empty collection to fill. Making it is left out
        // of the time, and its memory is already in the starting count.
        auto company = std::make_unique<Company>();
        auto customers = company->Customers();
        long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        members = customers->GetAll();
        state.PauseTiming();
        // Items are numbered from 1, so kCustomers is the index of the last one. The cast yields
        // null for a member of another type, and the check below tests for that before it uses the
        // pointer.
        auto last = std::dynamic_pointer_cast<Customer>(customers->Item(kCustomers));
        // The card number and the shipping city sit in nested elements of the last record, so
        // finding both shows that the reading went into the nested parts and reached the end of
        // the reply.
        readBack = last && last->CreditCard()->CardNumber() == "4111111111111111" && last->ShipTo()->City() == "Springfield";
        // The scripted processor's own copy of the reply is not the library's memory.
        peak = peakBytes.load() - before - static_cast<long long>(reply.size());
        // Both are released while the clock stands, so that freeing 10,000 customers is not timed.
        // The collection goes before the company it came from.
        customers.reset();
        company.reset();
        // The clock must be running when a round ends, because the benchmark library stops it
        // itself after the last round.
        state.ResumeTiming();
    }
    // The values tested here are those of the last round. SkipWithError marks the run as failed
    // but does not return, so the counters below are still set.
    if (members != kCustomers) state.SkipWithError("the reply was not read whole");
    if (!readBack) state.SkipWithError("the members are not customers read whole");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
}
BENCHMARK(BM_ReadQueryReplyOf10000Customers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The add replies of 10,000 customers, answered in the order they were asked.
std::string AddReplyOf10000Customers() {
    std::string reply = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>";
    for (int i = 0; i < kCustomers; ++i) {
        const std::string n = std::to_string(i);
        const std::string address = "<Addr1>" + n + " Main Street</Addr1><City>Springfield</City><State>IL</State>"
                                    "<PostalCode>62701</PostalCode><Country>USA</Country>";
        // The request number is one above the index: customer 0 is answered under 1 and customer
        // 9999 under 10,000. Each answer repeats the name the loop's Add used, and with sublevel 0
        // and no parent the full name equals the plain name, which the check after the commit
        // relies on.
        reply += "<CustomerAddRs requestID=\"" + std::to_string(i + 1) +
                 "\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"><CustomerRet><ListID>90000" +
                 n + "-1071505421</ListID><TimeCreated>2005-03-07T14:05:09-08:00</TimeCreated><TimeModified>"
                 "2005-03-07T14:05:09-08:00</TimeModified><EditSequence>1071505421</EditSequence><Name>Customer " +
                 n + " &amp; Sons</Name><FullName>Customer " + n + " &amp; Sons</FullName><IsActive>true</IsActive>"
                 "<Sublevel>0</Sublevel><CompanyName>Customer " + n + " Ltd</CompanyName><FirstName>Ann</FirstName>"
                 "<LastName>O&apos;Neil</LastName><BillAddress>" + address + "</BillAddress><ShipAddress>" + address +
                 "</ShipAddress><Phone>555-0100</Phone><Email>ann" + n + "@example.com</Email><Balance>0.00</Balance>"
                 "<TotalBalance>0.00</TotalBalance><AccountNumber>A-" + n + "</AccountNumber><JobStatus>None"
                 "</JobStatus></CustomerRet></CustomerAddRs>";
    }
    return reply + "</QBXMLMsgsRs></QBXML>";
}

// The accounting transfer program's bulk case through the company's customers: 10,000 Adds and one
// Commit (the batch request built and sent, 10,000 answers read, every new customer moved from its
// pending key to its full name, the change event fired once).
void BM_AddAndCommit10000Customers(benchmark::State& state) {
    StartSession();
    const std::string reply = AddReplyOf10000Customers();
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    long long peak = 0;
    double commitSeconds = 0;
    // Starts at a value that fails the test after the loop, so only a Commit that really returned
    // 0 passes.
    std::int32_t errors = -1;
    std::int32_t reported = 0;
    bool rekeyed = false;
    for (auto _ : state) {
        state.PauseTiming();
        processor->QueueReply(reply);
        processor->requests.clear();
        auto company = std::make_unique<Company>();
        auto customers = company->Customers();
        // The handler is attached before the commit that is to fire it. It writes to a local by
        // reference, which holds because the company and its customers are released inside the
        // round, well before that local ends.
        customers->OnCustomersChanged([&](Customers& changed) { reported = changed.Count(); });
        long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        for (int i = 0; i < kCustomers; ++i) {
            const std::string n = std::to_string(i);
            // The arguments are told apart by position alone, so each empty text, zero amount or
            // null date keeps the following ones in place. The tail carries two address groups
            // with equal content.
            customers->Add("Customer " + n + " & Sons", "", "", "", "", "", "", "", qv::Currency(), qv::Currency(),
                           ModConvertDtypes::NullDate(), qbEnumJobStatus{}, ModConvertDtypes::NullDate(),
                           ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), "", "", "A-" + n, "", "",
                           "Customer " + n + " Ltd", "", "ann" + n + "@example.com", "", "Ann", "", "O'Neil", true,
                           "555-0100", "", n + " Main Street", "", "", "Springfield", "IL", "62701", "USA",
                           n + " Main Street", "", "", "Springfield", "IL", "62701", "USA");
        }
        // The benchmark's own time covers the Adds as well, so the commit is timed on a second
        // clock. The commit_ms counter shows the last round, not an average.
        const auto commitStart = std::chrono::steady_clock::now();
        errors = customers->Commit();
        commitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - commitStart).count();
        state.PauseTiming();
        // The key is asked for in lower case though the customer was added as "Customer 9999 &
        // Sons", so the look-up also has to ignore case. The count is compared first, and Item(1)
        // is reached only when the members are there.
        rekeyed = customers->Count() == kCustomers && customers->ItemExists(std::string_view("customer 9999 & sons")) &&
                  customers->Item(1)->FullName() == "Customer 0 & Sons";
        // The scripted processor's own copies of the request and the reply are not the library's memory.
        peak = peakBytes.load() - before - static_cast<long long>(reply.size()) -
               static_cast<long long>(processor->requests.empty() ? 0 : processor->requests.back().size());
        customers.reset();
        company.reset();
        state.ResumeTiming();
    }
    if (errors != 0) state.SkipWithError("the commit reported errors");
    if (!rekeyed) state.SkipWithError("the new customers are not under their full names");
    if (reported != kCustomers) state.SkipWithError("the change event did not carry every customer");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["commit_ms"] = commitSeconds * 1000.0;
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
}
BENCHMARK(BM_AddAndCommit10000Customers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The company the invoices are made in: one customer with terms and a tax code, the codes, the
// terms, four service items, a payment item and the state tax its preferences name.
template <class T>
void FileRet(const std::shared_ptr<plimbex::ListCollection>& list, const std::string& ret) {
    // Files one record straight from XML text into a list, with no request sent. The record must
    // be of the kind T reads. The parsed nodes belong to the local document and are gone when this
    // returns, so they are at hand for the member only during FromDom.
    auto member = std::make_shared<T>();
    pugi::xml_document document;
    document.load_string(ret.c_str());
    member->FromDom(document.document_element());
    list->AddMember(member);
}

// Gives the invoice benchmarks a company that already holds the names their invoices use. The
// caller and the session both own it, so a benchmark also resets the session's pointer at its end
// to let the company go.
std::shared_ptr<Company> InvoiceCompany() {
    StartSession();
    plimbex::RegisterItemClasses();
    // Replaces the 4.0 that StartSession has just set, so it must come after that call. The
    // benchmarks that go through the company's Invoices set 4.0 again afterwards.
    plimbex::session().qbXMLVersion = "6.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(6);
    auto company = std::make_shared<Company>();
    // Some benchmarks below create an Invoice without handing it a company. The session is the one
    // place where their code and this company meet.
    plimbex::session().company = company;
    pugi::xml_document preferences;
    preferences.load_string("<PreferencesRet><SalesTaxPreferences><DefaultItemSalesTaxRef><FullName>State Tax"
                            "</FullName></DefaultItemSalesTaxRef><DefaultTaxableSalesTaxCodeRef><FullName>Tax</FullName>"
                            "</DefaultTaxableSalesTaxCodeRef></SalesTaxPreferences></PreferencesRet>");
    // The defaults are given by name only, so "State Tax" and "Tax" must match the sales tax item
    // and the tax code filed below.
    company->Preferences()->LoadFromDom(preferences.document_element());
    // Two codes are filed so that both cases occur: the customer refers to the taxable "Tax", and
    // the service items refer to "Non", which is not taxable.
    FileRet<SalesTaxCode>(company->SalesTaxCodes(), "<SalesTaxCodeRet><ListID>T1</ListID><Name>Tax</Name><IsTaxable>"
                                                    "true</IsTaxable></SalesTaxCodeRet>");
    FileRet<SalesTaxCode>(company->SalesTaxCodes(), "<SalesTaxCodeRet><ListID>T2</ListID><Name>Non</Name><IsTaxable>"
                                                    "false</IsTaxable></SalesTaxCodeRet>");
    FileRet<StandardTerm>(company->Terms(), "<StandardTermsRet><ListID>TM1</ListID><Name>Net 30</Name><StdDueDays>30"
                                            "</StdDueDays><StdDiscountDays>10</StdDiscountDays><DiscountPct>2"
                                            "</DiscountPct></StandardTermsRet>");
    // The name, once its entity is decoded, is "Patient & Sons", exactly the text FillInvoice
    // passes. The terms, tax code and tax item it refers to are filed or named elsewhere in this
    // function under the same spelling.
    FileRet<Customer>(company->Customers(),
                      "<CustomerRet><ListID>C1</ListID><Name>Patient &amp; Sons</Name><FullName>Patient &amp; Sons"
                      "</FullName><BillAddress><Addr1>1 Main Street</Addr1><City>Springfield</City><State>IL</State>"
                      "</BillAddress><TermsRef><FullName>Net 30</FullName></TermsRef><SalesTaxCodeRef><FullName>Tax"
                      "</FullName></SalesTaxCodeRef><ItemSalesTaxRef><FullName>State Tax</FullName></ItemSalesTaxRef>"
                      "</CustomerRet>");
    auto items = std::static_pointer_cast<plimbex::ListCollection>(company->Items());
    FileRet<ItemSalesTax>(items, "<ItemSalesTaxRet><ListID>I0</ListID><Name>State Tax</Name><TaxRate>6.25</TaxRate>"
                                 "</ItemSalesTaxRet>");
    for (const char* code : {"99213", "99214", "97110", "97140"})
        FileRet<ItemService>(items, std::string("<ItemServiceRet><ListID>I") + code + "</ListID><Name>" + code +
                                        "</Name><SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef>"
                                        "<SalesOrPurchase><Desc>Visit</Desc><Price>40</Price></SalesOrPurchase>"
                                        "</ItemServiceRet>");
    FileRet<ItemPayment>(items, "<ItemPaymentRet><ListID>IP</ListID><Name>Payment</Name><ItemDesc>Payment</ItemDesc>"
                                "</ItemPaymentRet>");
    return company;
}

// One invoice as the transfer program fills it: customer, terms, memo, four service lines and a
// payment line, each by item name and then field by field.
void FillInvoice(Invoice& invoice, int i) {
    // The first four are the service items and the fifth the payment item that InvoiceCompany
    // files. The loop below treats index 4 as the payment, so the order matters.
    static const char* const kItems[] = {"99213", "99214", "97110", "97140", "Payment"};
    invoice.Customer("Patient & Sons");
    invoice.Terms("Net 30");
    invoice.Memo("Claim " + std::to_string(i));
    for (int l = 0; l < 5; ++l) {
        auto line = invoice.ItemLines()->Add(kItems[l]);
        std::string quantity = l == 4 ? "1" : std::to_string(l + 1);
        std::string description = l == 4 ? "01/02/2006 - Check " + std::to_string(i) : "Office visit";
        std::string date = "01/02/2006";
        std::string cost = l == 4 ? "50" : "33.3333333333333";
        std::string klass = "West";
        // The same variable carries the field code to all five calls, so it must be set anew
        // before each one, or a text would go to the field named before.
        pwEnumFldTxn field = pwFldTxnQuantity;
        line->FieldUpdate(field, quantity);
        field = pwFldTxnDescription;
        line->FieldUpdate(field, description);
        field = pwFldTxnServiceDate;
        line->FieldUpdate(field, date);
        field = pwFldTxnCost;
        line->FieldUpdate(field, cost);
        field = pwFldTxnClass;
        line->FieldUpdate(field, klass);
    }
}

// The look-up of "9999-1071505421" in BM_InvoicesGetAllOf10000 is the key of the last invoice for
// this count, so a change here needs a change there.
constexpr int kInvoices = 10000;

void BM_FillAndBuild10000Invoices(benchmark::State& state) {
    auto company = InvoiceCompany();
    long long peak = 0;
    std::size_t size = 0;
    bool filled = false;
    for (auto _ : state) {
        state.PauseTiming();
        long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        // The invoices are made and filled inside the timed part, unlike the customers above, and
        // are kept until the request is complete. The peak therefore covers 10,000 live invoices
        // together with the request text.
        std::vector<std::shared_ptr<Invoice>> invoices;
        invoices.reserve(kInvoices);
        xmlBldr builder;
        builder.NewClear();
        for (int i = 0; i < kInvoices; ++i) {
            auto invoice = std::make_shared<Invoice>();
            FillInvoice(*invoice, i);
            // The remainder keeps the number within an int16_t: index 9999 gives 10,000, and an
            // index of 30,000 would start again at 1. With the present count no number repeats.
            builder.InsertAddRq(*invoice, static_cast<std::int16_t>(i % 30000 + 1));
            // The pointer is moved only after the builder has used the invoice, since it is empty
            // from here on.
            invoices.push_back(std::move(invoice));
        }
        const std::string& request = builder.GetXML();
        benchmark::DoNotOptimize(request.data());
        state.PauseTiming();
        size = request.size();
        // Checked on the last invoice: its five lines, its terms, and at least one invoice line in
        // the request, so that an empty build cannot pass for a quick one.
        filled = invoices.back()->ItemLines()->Count() == 5 && invoices.back()->Terms() == "Net 30" &&
                 request.find("<InvoiceLineAdd>") != std::string::npos;
        peak = peakBytes.load() - before;
        invoices.clear();
        state.ResumeTiming();
    }
    if (!filled) state.SkipWithError("the invoices were not filled");
    state.counters["request_bytes"] = static_cast<double>(size);
    state.counters["peak_heap_per_request_byte"] = static_cast<double>(peak) / static_cast<double>(size);
    // The session would otherwise keep the company alive after this function returns, until
    // another benchmark resets it.
    plimbex::session().company.reset();
}
BENCHMARK(BM_FillAndBuild10000Invoices)->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::string QueryReplyOf10000Invoices() {
    std::string reply = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><InvoiceQueryRs requestID=\"1\" statusCode=\"0\" "
                        "statusSeverity=\"Info\" statusMessage=\"Status OK\">";
    const std::string address = "<Addr1>1 Main Street</Addr1><Addr2>Suite 4</Addr2><City>Springfield</City><State>IL"
                                "</State><PostalCode>62701</PostalCode><Country>USA</Country>";
    for (int i = 0; i < kInvoices; ++i) {
        const std::string n = std::to_string(i);
        // The dates and amounts agree with the "Net 30" terms filed in InvoiceCompany: 30 days
        // from 2006-01-03 is the due date 2006-02-02, 10 days is the discount date 2006-01-13, and
        // 2 percent of 283.33 is 5.67.
        reply += "<InvoiceRet><TxnID>" + n + "-1071505421</TxnID><TimeCreated>2005-03-07T14:05:09-08:00</TimeCreated>"
                 "<TimeModified>2005-03-07T14:05:09-08:00</TimeModified><EditSequence>1071505421</EditSequence>"
                 "<TxnNumber>" + n + "</TxnNumber><CustomerRef><ListID>C1</ListID><FullName>Patient &amp; Sons"
                 "</FullName></CustomerRef><ARAccountRef><ListID>A1</ListID><FullName>Accounts Receivable</FullName>"
                 "</ARAccountRef><TxnDate>2006-01-03</TxnDate><RefNumber>" + n + "</RefNumber><BillAddress>" +
                 address + "</BillAddress><ShipAddress>" + address + "</ShipAddress><IsPending>false</IsPending>"
                 "<IsFinanceCharge>false</IsFinanceCharge><TermsRef><ListID>TM1</ListID><FullName>Net 30</FullName>"
                 "</TermsRef><DueDate>2006-02-02</DueDate><ShipDate>2006-01-03</ShipDate><Subtotal>283.33</Subtotal>"
                 "<ItemSalesTaxRef><ListID>I0</ListID><FullName>State Tax</FullName></ItemSalesTaxRef>"
                 "<SalesTaxPercentage>6.25</SalesTaxPercentage><SalesTaxTotal>0.00</SalesTaxTotal><AppliedAmount>"
                 "-50.00</AppliedAmount><BalanceRemaining>283.33</BalanceRemaining><Memo>Claim " + n + "</Memo>"
                 "<IsPaid>false</IsPaid><IsToBePrinted>true</IsToBePrinted><CustomerSalesTaxCodeRef><FullName>Tax"
                 "</FullName></CustomerSalesTaxCodeRef><SuggestedDiscountAmount>5.67</SuggestedDiscountAmount>"
                 "<SuggestedDiscountDate>2006-01-13</SuggestedDiscountDate><LinkedTxn><TxnID>P" + n + "</TxnID>"
                 "<TxnType>ReceivePayment</TxnType><TxnDate>2006-01-05</TxnDate><RefNumber>" + n + "</RefNumber>"
                 "<LinkType>AMTTYPE</LinkType><Amount>-50.00</Amount></LinkedTxn>";
        for (int l = 0; l < 5; ++l) {
            // A line's ID joins the invoice number and the line index, so the last line of invoice
            // 7 is 7-4. That line names the payment item and the four before it a service.
            reply += "<InvoiceLineRet><TxnLineID>" + n + "-" + std::to_string(l) + "</TxnLineID><ItemRef><FullName>" +
                     (l == 4 ? std::string("Payment") : "99213") + "</FullName></ItemRef><Desc>Office visit</Desc>"
                     "<Quantity>1</Quantity><Rate>33.33</Rate><ClassRef><FullName>West</FullName></ClassRef><Amount>"
                     "33.33</Amount><ServiceDate>2006-01-02</ServiceDate><SalesTaxCodeRef><FullName>Non</FullName>"
                     "</SalesTaxCodeRef></InvoiceLineRet>";
        }
        reply += "</InvoiceRet>";
    }
    return reply + "</InvoiceQueryRs></QBXMLMsgsRs></QBXML>";
}

void BM_ReadQueryReplyOf10000Invoices(benchmark::State& state) {
    auto company = InvoiceCompany();
    const std::string reply = QueryReplyOf10000Invoices();
    long long peak = 0;
    bool readBack = false;
    for (auto _ : state) {
        state.PauseTiming();
        long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        // Parsing belongs to the timed work. The document has to stay alive while the loop below
        // walks its nodes, because pugixml nodes only point into it.
        auto document = xmlBldr::LoadReply(reply);
        std::vector<std::shared_ptr<Invoice>> invoices;
        invoices.reserve(kInvoices);
        // A missing element gives an empty node in pugixml, and its children are an empty range. A
        // reply of another shape therefore yields no invoices, and the size test in the check
        // fails before back() is called on an empty vector.
        for (pugi::xml_node ret : document->child("QBXML").child("QBXMLMsgsRs").child("InvoiceQueryRs").children()) {
            auto invoice = std::make_shared<Invoice>();
            invoice->FromDom(ret);
            invoices.push_back(std::move(invoice));
        }
        state.PauseTiming();
        readBack = invoices.size() == kInvoices && invoices.back()->ItemLines()->Count() == 5 &&
                   invoices.back()->LinkedTxns()->Count() == 1 && invoices.back()->ShipTo()->City() == "Springfield";
        // The parsed document and the invoices read from it are alive together up to here, so the
        // mark counts both.
        peak = peakBytes.load() - before;
        invoices.clear();
        document.reset();
        state.ResumeTiming();
    }
    if (!readBack) state.SkipWithError("the invoices were not read whole");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
    plimbex::session().company.reset();
}
BENCHMARK(BM_ReadQueryReplyOf10000Invoices)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same reply through the company's Invoices on a 4.0 session: GetAll sends the query and the
// collection reads every record into a member (each a reply position, no look-up by scan).
void BM_InvoicesGetAllOf10000(benchmark::State& state) {
    plimbex::RegisterTransactionClasses();
    auto company = InvoiceCompany();
    // Has to follow InvoiceCompany, which leaves the session at 6.0.
    plimbex::session().qbXMLVersion = "4.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    const std::string reply = QueryReplyOf10000Invoices();
    auto invoices = company->Invoices();
    long long peak = 0;
    bool readBack = false;
    for (auto _ : state) {
        state.PauseTiming();
        // One collection serves all rounds, so it is emptied before the live bytes are read.
        // Members left from an earlier round would count as memory already in use and could mix
        // with the new ones.
        invoices->Clear();
        processor->QueueReply(reply);
        processor->requests.clear();
        long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        const std::int32_t count = invoices->GetAll();
        state.PauseTiming();
        // The count that GetAll returns doubles as the 1-based index of the last invoice. The
        // check below compares it with kInvoices first and uses this pointer only when they are
        // equal.
        auto last = invoices->Item(count);
        readBack = count == kInvoices && invoices->Errors()->Count() == 0 && last->ItemLines()->Count() == 5 &&
                   last->LinkedTxns()->Count() == 1 && invoices->ItemExists("9999-1071505421");
        // The scripted processor's own copy of the reply is not the library's memory.
        peak = peakBytes.load() - before;
        invoices->Clear();
        state.ResumeTiming();
    }
    if (!readBack) state.SkipWithError("the invoices were not read whole");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
    plimbex::session().company.reset();
}
BENCHMARK(BM_InvoicesGetAllOf10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The answers and the Adds both run to this count and are paired by position. The reference number
// "999" that the check expects belongs to the last of 1,000, so it changes with this value.
constexpr int kCommitted = 1000;

std::string AddReplyOf1000Invoices() {
    std::string reply = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>";
    for (int i = 0; i < kCommitted; ++i) {
        const std::string n = std::to_string(i);
        // The request number is one above the index, so the invoice added first is answered under
        // 1. The transaction and reference numbers use the index itself, which is how invoice
        // 1,000 comes to carry 999.
        reply += "<InvoiceAddRs requestID=\"" + std::to_string(i + 1) + "\" statusCode=\"0\" statusSeverity=\"Info\" "
                 "statusMessage=\"Status OK\"><InvoiceRet><TxnID>" + n + "-1071505421</TxnID><EditSequence>1071505421"
                 "</EditSequence><TxnNumber>" + n + "</TxnNumber><CustomerRef><ListID>C1</ListID><FullName>Patient &amp; "
                 "Sons</FullName></CustomerRef><TxnDate>2006-01-03</TxnDate><RefNumber>" + n + "</RefNumber><Memo>Claim " +
                 n + "</Memo>";
        // Five lines are answered for each invoice, as many as FillInvoice adds.
        for (int l = 0; l < 5; ++l)
            reply += "<InvoiceLineRet><TxnLineID>" + n + "-" + std::to_string(l) + "</TxnLineID><ItemRef><FullName>"
                     "99213</FullName></ItemRef><Amount>33.33</Amount></InvoiceLineRet>";
        reply += "</InvoiceRet></InvoiceAddRs>";
    }
    return reply + "</QBXMLMsgsRs></QBXML>";
}

// The transfer program's road: 1,000 Adds with a customer and five item lines each (every name
// already held, so nothing is looked up), then Commit2: one request built and sent, 1,000 answers
// read back into their members.
void BM_InvoicesAddAndCommitOf1000(benchmark::State& state) {
    plimbex::RegisterTransactionClasses();
    auto company = InvoiceCompany();
    plimbex::session().qbXMLVersion = "4.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    // The Adds below name this account as text. With it filed beforehand the name can be found in
    // the company, and no account query has to go out before the commit.
    FileRet<Account>(std::static_pointer_cast<plimbex::ListCollection>(company->Accounts()),
                     "<AccountRet><ListID>A1</ListID><Name>Accounts Receivable</Name><FullName>Accounts Receivable"
                     "</FullName><AccountType>AccountsReceivable</AccountType></AccountRet>");
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    const std::string reply = AddReplyOf1000Invoices();
    auto invoices = company->Invoices();
    std::int32_t errors = -1;
    bool readBack = false;
    for (auto _ : state) {
        state.PauseTiming();
        invoices->Clear();
        // One reply for the whole round is enough, because the invoices go out as one batch. The
        // check that exactly one request was recorded would show an extra query.
        processor->QueueReply(reply);
        processor->requests.clear();
        state.ResumeTiming();
        for (int i = 0; i < kCommitted; ++i) {
            // The account is named here, while the customer, the terms and the lines come from
            // FillInvoice. Neither sets a reference number, so one found after the commit has come
            // from the answer.
            auto invoice = invoices->Add("", "", ModConvertDtypes::NullDate(), "Accounts Receivable");
            FillInvoice(*invoice, i);
        }
        errors = invoices->Commit2();
        state.PauseTiming();
        // The last invoice shows that the answers reached the end of the batch, and the clean
        // state of the first that the commit left no pending change on it.
        readBack = processor->requests.size() == 1 && invoices->Item(kCommitted)->RefNumber() == "999" &&
                   invoices->Item(1)->ObjectState() == pwObjectStateClean;
        invoices->Clear();
        state.ResumeTiming();
    }
    if (errors != 0) state.SkipWithError("the commit reported errors");
    if (!readBack) state.SkipWithError("the answers were not read back");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    plimbex::session().company.reset();
}
BENCHMARK(BM_InvoicesAddAndCommitOf1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
