// Speed and memory of the accounting link's request exchange: building one add request of
// 10,000 customers, and reading a query reply of 10,000 customers into a list collection.
// The customer record class belongs to a later subsystem, so the add bodies are written
// through the request builder by a stand-in record with a customer's usual fields.
#include "platform/testing/TempFolder.h"
#include "plimbex/core/Customers.h"
#include "plimbex/core/ScriptedRequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/xmlBldr.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Heap accounting: the benchmarks report their peak allocation against the size of the text.
namespace {
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void noteAllocation(long long bytes) {
    long long now = liveBytes += bytes;
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    noteAllocation(static_cast<long long>(size));
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    liveBytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {
// The XML parser allocates its document with functions of its own; they count too.
void* countedAllocate(std::size_t size) { return operator new(size); }
void countedDeallocate(void* pointer) { operator delete(pointer); }
}  // namespace

namespace {

constexpr int kCustomers = 10000;

// The library writes its log under the user's data folder: point it at a private folder.
class PrivateFolders {
public:
    PrivateFolders() {
        setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
        setenv("QV_USER_SETTINGS_DIR", folder_.file("user").c_str(), 1);
        setenv("QV_MACHINE_SETTINGS_DIR", folder_.file("machine").c_str(), 1);
    }

private:
    qv::test::TempFolder folder_{"bench-plimbex"};
};

PrivateFolders& folders() {
    static PrivateFolders instance;
    return instance;
}

class CustomerToAdd : public pxBase {
public:
    explicit CustomerToAdd(int n) : number_(std::to_string(n)) {}
    std::int32_t XMLInsert(xmlBldr& b) override {
        b.CreateElement("Name", "Customer " + number_ + " & Sons");
        b.CreateElement("CompanyName", "Customer " + number_ + " Ltd");
        b.CreateElement("FirstName", "Ann");
        b.CreateElement("LastName", "O\xE2\x80\x99Neil");
        b.OpenAggregateOnly("BillAddress");
        b.CreateElement("Addr1", number_ + " Main Street");
        b.CreateElement("City", "Springfield");
        b.CreateElement("State", "IL");
        b.CreateElement("PostalCode", "62701");
        b.EndAggregate("BillAddress");
        b.CreateElement("Phone", "555-0100");
        b.CreateElement("Email", "ann" + number_ + "@example.com");
        return 0;
    }
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }
    std::int32_t XMLModify(xmlBldr&) override { return 0; }
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeCustomer; }
    std::int32_t FromDom(pugi::xml_node) override { return 0; }

private:
    std::string number_;
};

void StartSession() {
    folders();
    pugi::set_memory_management_functions(countedAllocate, countedDeallocate);
    modQBObjLib::EnsureStarted();
    plimbex::session() = plimbex::SessionState{};
    plimbex::session().qbXMLVersion = "4.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    plimbex::session().ticket = "{bench}";
}

void BM_BuildAddRequestOf10000Customers(benchmark::State& state) {
    StartSession();
    std::vector<std::unique_ptr<CustomerToAdd>> customers;
    for (int i = 0; i < kCustomers; ++i) customers.push_back(std::make_unique<CustomerToAdd>(i));
    std::size_t size = 0;
    long long peak = 0;
    for (auto _ : state) {
        long long before = liveBytes.load();
        peakBytes = before;
        xmlBldr builder;
        builder.NewClear();
        for (int i = 0; i < kCustomers; ++i) builder.InsertAddRq(*customers[i], static_cast<std::int16_t>(i + 1));
        builder.EndAggregate("QBXMLMsgsRq");
        builder.EndAggregate("QBXML");
        std::string request = builder.GetXML();
        size = request.size();
        peak = peakBytes.load() - before;
        benchmark::DoNotOptimize(request.data());
    }
    state.counters["request_bytes"] = static_cast<double>(size);
    state.counters["peak_heap_per_request_byte"] = static_cast<double>(peak) / static_cast<double>(size);
}
BENCHMARK(BM_BuildAddRequestOf10000Customers)->Unit(benchmark::kMillisecond);

std::string QueryReplyOf10000Customers() {
    std::string reply = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" "
                        "statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">";
    for (int i = 0; i < kCustomers; ++i) {
        std::string n = std::to_string(i);
        reply += "<CustomerRet><ListID>80000" + n + "-1071505421</ListID><TimeCreated>2005-03-07T14:05:09-08:00"
                 "</TimeCreated><EditSequence>1071505421</EditSequence><Name>Customer " + n +
                 " &amp; Sons</Name><FullName>Customer " + n + " &amp; Sons</FullName><IsActive>true</IsActive>"
                 "<Sublevel>0</Sublevel><CompanyName>Customer " + n + " Ltd</CompanyName><BillAddress><Addr1>" + n +
                 " Main Street</Addr1><City>Springfield</City><State>IL</State><PostalCode>62701</PostalCode>"
                 "</BillAddress><Phone>555-0100</Phone><Balance>120.50</Balance></CustomerRet>";
    }
    return reply + "</CustomerQueryRs></QBXMLMsgsRs></QBXML>";
}

void BM_ReadQueryReplyOf10000Customers(benchmark::State& state) {
    StartSession();
    const std::string reply = QueryReplyOf10000Customers();
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    long long peak = 0;
    std::int32_t members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        processor->QueueReply(reply);
        processor->requests.clear();
        auto customers = std::make_unique<Customers>();
        long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        members = customers->GetAll();
        state.PauseTiming();
        // The scripted processor's own copy of the reply is not the library's memory.
        peak = peakBytes.load() - before - static_cast<long long>(reply.size());
        customers.reset();
        state.ResumeTiming();
    }
    if (members != kCustomers) state.SkipWithError("the reply was not read whole");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
}
BENCHMARK(BM_ReadQueryReplyOf10000Customers)->Unit(benchmark::kMillisecond);

}  // namespace
