// Speed and memory of reading a report answer: 20,000 rows in groups of ten (an opening text row,
// eight data rows and a total), run through the scripted processor and read into rows with their
// levels and group paths; and of the two entry queries read as text: six fields of 10,000
// customers, the ids of 10,000 invoices.
#include "platform/testing/TempFolder.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/reports/ListEntries.h"
#include "plimbex/reports/Report.h"
#include "plimbex/reports/TxnEntries.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include "bench/BenchFolders.h"
#include "bench/HeapAccounting.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <stdlib.h>

#include <atomic>
#include <functional>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

using qv::bench::countedAllocate;
using qv::bench::countedDeallocate;
using qv::bench::liveBytes;
using qv::bench::peakBytes;

namespace {

constexpr int kRows = 20000;

std::string ReportAnswer() {
    std::string rows;
    rows.reserve(static_cast<std::size_t>(kRows) * 140);
    for (int group = 0; group < kRows / 10; ++group) {
        const std::string name = "Group " + std::to_string(group);
        rows += "<TextRow rowNumber=\"" + std::to_string(group * 10 + 1) + "\" value=\"" + name + "\"/>";
        for (int line = 0; line < 8; ++line)
            rows += "<DataRow rowNumber=\"1\"><RowData rowType=\"account\" value=\"" + name + "\"/><ColData colID=\"1\" "
                    "value=\"Account " + std::to_string(line) + "\"/><ColData colID=\"2\" value=\"12.50\"/></DataRow>";
        rows += "<TotalRow rowNumber=\"1\"><ColData colID=\"1\" value=\"Total " + name +
                "\"/><ColData colID=\"2\" value=\"100.00\"/></TotalRow>";
    }
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><GeneralSummaryReportQueryRs requestID=\"1\" statusCode=\"0\" "
           "statusSeverity=\"Info\" statusMessage=\"Status OK\"><ReportRet><ReportTitle>Profit &amp; Loss</ReportTitle>"
           "<NumRows>" + std::to_string(kRows) + "</NumRows><NumColumns>2</NumColumns>"
           "<ColDesc colID=\"1\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\"/><ColType>Label</ColType></ColDesc>"
           "<ColDesc colID=\"2\" dataType=\"AMTTYPE\"><ColTitle titleRow=\"1\" value=\"Total\"/><ColType>Amount</ColType>"
           "</ColDesc><ReportData>" + rows + "</ReportData></ReportRet></GeneralSummaryReportQueryRs></QBXMLMsgsRs></QBXML>";
}

void BM_ReadReportOf20000RowsWithLevels(benchmark::State& state) {
    static const qv::bench::LibraryFolders folders("bench-plimbex-reports");
    pugi::set_memory_management_functions(countedAllocate, countedDeallocate);
    modQBObjLib::EnsureStarted();
    plimbex::session() = plimbex::SessionState{};
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(2, 1);
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    plimbex::session().ticket = "{ticket}";
    const std::string reply = ReportAnswer();
    long long peak = 0;
    bool readWhole = false;
    for (auto _ : state) {
        state.PauseTiming();
        processor->QueueReply(reply);
        processor->requests.clear();
        auto report = std::make_unique<Report>();
        report->SetBaseReport(static_cast<qbEnumReports>(52));
        const long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        report->Refresh();
        state.PauseTiming();
        const rptRows& rows = report->ReportRows();
        readWhole = rows.Count() == kRows && rows.Item(kRows - 1)->IndentLevel() == 1 &&
                    rows.Item(kRows - 1)->FullName() == "GROUP " + std::to_string(kRows / 10 - 1) + ":ACCOUNT 7";
        // The scripted processor's own copy of the reply is not the library's memory.
        peak = peakBytes.load() - before - static_cast<long long>(reply.size());
        report.reset();
        state.ResumeTiming();
    }
    if (!readWhole) state.SkipWithError("the rows were not read whole with their levels and paths");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
}
BENCHMARK(BM_ReadReportOf20000RowsWithLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr int kEntries = 10000;

std::string CustomersAnswer() {
    std::string customers;
    customers.reserve(static_cast<std::size_t>(kEntries) * 400);
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = std::to_string(i);
        customers += "<CustomerRet><ListID>80000" + n + "-1071506000</ListID><FullName>Patient " + n +
                     " &amp; Family</FullName><Phone>555-" + n + "</Phone><Email>p" + n + "@example.org</Email>"
                     "<CustomerTypeRef><ListID>10000-1</ListID><FullName>Residential</FullName></CustomerTypeRef>"
                     "<Balance>" + n + ".50</Balance><DataExtRet><OwnerID>0</OwnerID><DataExtName>Chart</DataExtName>"
                     "<DataExtType>STR255TYPE</DataExtType><DataExtValue>C" + n + "</DataExtValue></DataExtRet>"
                     "</CustomerRet>";
    }
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" statusCode=\"0\" "
           "statusSeverity=\"Info\" statusMessage=\"Status OK\">" + customers + "</CustomerQueryRs></QBXMLMsgsRs></QBXML>";
}

std::string InvoicesAnswer() {
    std::string invoices;
    invoices.reserve(static_cast<std::size_t>(kEntries) * 200);
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = std::to_string(i);
        invoices += "<InvoiceRet><TxnID>" + n + "-1071506000</TxnID><TimeCreated>2003-01-02T10:00:00</TimeCreated>"
                    "<EditSequence>1071506000</EditSequence><TxnNumber>" + n + "</TxnNumber><RefNumber>" + n +
                    "</RefNumber></InvoiceRet>";
    }
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><InvoiceQueryRs requestID=\"1\" statusCode=\"0\" "
           "statusSeverity=\"Info\" statusMessage=\"Status OK\">" + invoices + "</InvoiceQueryRs></QBXMLMsgsRs></QBXML>";
}

// Runs one query per iteration on the scripted processor at qbXML 4.0 and reports the peak heap
// of the query (less the reply the processor hands over) per reply byte.
void MeasureQuery(benchmark::State& state, const std::string& reply, const std::function<bool()>& query) {
    static const qv::bench::LibraryFolders folders("bench-plimbex-reports");
    pugi::set_memory_management_functions(countedAllocate, countedDeallocate);
    modQBObjLib::EnsureStarted();
    plimbex::session() = plimbex::SessionState{};
    plimbex::session().qbXMLVersion = "4.0";
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(4);
    auto processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::session().processor = processor;
    plimbex::session().ticket = "{ticket}";
    long long peak = 0;
    bool readWhole = false;
    for (auto _ : state) {
        state.PauseTiming();
        processor->QueueReply(reply);
        processor->requests.clear();
        const long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();
        readWhole = query();
        state.PauseTiming();
        peak = peakBytes.load() - before - static_cast<long long>(reply.size());
        state.ResumeTiming();
    }
    if (!readWhole) state.SkipWithError("the entries were not read whole");
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["peak_heap_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(reply.size());
}

void BM_ListEntriesSixFieldsOf10000Customers(benchmark::State& state) {
    const std::string reply = CustomersAnswer();
    MeasureQuery(state, reply, [] {
        ListEntries entries;
        entries.ListType(pwListCustomers);
        entries.Fields({pwFldListId, pwFldFullName, pwFldCustPhone, pwFldCustEmail, pwFldCustType, pwFldCustBalance});
        entries.GetByActiveStatus(qbStatusActive);
        const FieldValueArray values = entries.FieldValueStrings();
        return entries.Count() == kEntries && values.Item(2, kEntries) == "Patient " + std::to_string(kEntries - 1) + " & Family" &&
               values.Item(5, kEntries) == "Residential";
    });
}
BENCHMARK(BM_ListEntriesSixFieldsOf10000Customers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TxnEntriesIdsOf10000Invoices(benchmark::State& state) {
    const std::string reply = InvoicesAnswer();
    MeasureQuery(state, reply, [] {
        TxnEntries entries;
        entries.TxnType(qbTxnInvoice);
        entries.GetAll();
        return entries.Count() == kEntries &&
               entries.FieldValueStrings().Item(1, kEntries) == std::to_string(kEntries - 1) + "-1071506000";
    });
}
BENCHMARK(BM_TxnEntriesIdsOf10000Invoices)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
