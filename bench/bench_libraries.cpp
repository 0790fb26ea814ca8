// The code lookup and the libraries on large lists: 70,000 diagnosis codes searched, listed,
// imported (text and legacy archived form) and exported; a procedure library of 20,000 codes
// and a payer library of 5,000 payers opened. Offscreen, with private settings and folders.
#include "bench/BenchApplication.h"
#include "bench/BenchFolders.h"
#include "bench/PeakMemory.h"
#include "platform/db/Database.h"
#include "platform/shell/ChildProcess.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/ArchiveBytes.h"
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/PayerLibraryDlg.h"
#include "quorvia/libraries/ProcCodeLibDlg.h"
#include "quorvia/libraries/io/CodeImport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Codes = 70000;
constexpr int ProcedureCodes = 20000;
constexpr int Payers = 5000;

std::string code(int i) { return "D" + std::to_string(100000 + i); }
// Each tag stands in 200 descriptions: a keyword search matching 200 codes.
std::string description(int i) { return "Condition " + std::to_string(i) + " of kind K" + std::to_string(i % 350) + "Z"; }

struct Setting {
    fs::path folder;
    fs::path database;
    fs::path text;
    fs::path archived;
};

Setting& setting() {
    static const qv::bench::Workspace space("qv-bench-libraries");
    static Setting made = [] {
        Setting s;
        s.folder = space.path();
        const fs::path database = s.database = space.installDatabase("QvData.mdb");
        qv::Database db;
        db.open(database);
        db.execute("BEGIN");
        qv::Statement addCode = db.prepare("INSERT INTO \"Code Libraries\" (\"LibField\", \"LibCode\", \"LibDescription\", "
                                           "\"ContractID\", \"LibraryName\") VALUES ('Diagnostic Code', ?1, ?2, 0, 'Default')");
        std::ofstream text(s.text = s.folder / "diag.txt", std::ios::binary);
        std::vector<std::string> strings;
        for (int i = 0; i < Codes; ++i) {
            addCode.bind(1, code(i)).bind(2, description(i)).exec();
            text << code(i) << '\t' << description(i) << "\r\n";
            strings.push_back(qvtest::archived(code(i) + "\t" + description(i)));
        }
        std::ofstream(s.archived = s.folder / "diag.dat", std::ios::binary) << qvtest::archivedList(strings);
        qv::Statement addProc = db.prepare("INSERT INTO \"Procedure Code Library\" (\"ProcCode\", \"ProcProductCode\", "
                                           "\"ProcCharge\", \"ProcDescription\", \"ProcLibraryName\", \"ProcContractID\") "
                                           "VALUES (?1, ?1, ?2, ?3, 'Default', 0)");
        for (int i = 0; i < ProcedureCodes; ++i)
            addProc.bind(1, "P" + std::to_string(10000 + i)).bind(2, qv::Currency::fromCents(7500 + i % 100)).bind(3, description(i)).exec();
        qv::Statement addPayer = db.prepare("INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerAddr1\", \"PayerState\", "
                                            "\"PayerID\") VALUES (?1, ?2, 'TX', ?3)");
        for (int i = 0; i < Payers; ++i)
            addPayer.bind(1, "Payer " + std::to_string(i)).bind(2, std::to_string(i) + " Main Street").bind(3, "ID" + std::to_string(i)).exec();
        db.execute("COMMIT");
        db.close();
        SetDatabasePathInMemory(database.string());
        Program().currentContract = "0";
        SharedDatabase().open(database, SharedDatabaseOptions());

        qv::bench::application("bench_libraries");
        return s;
    }();
    return made;
}

// Resident memory now and its peak since the last reset (VmRSS, VmHWM), in bytes.
std::uint64_t statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return static_cast<std::uint64_t>(std::strtoull(line.c_str() + std::strlen(key), nullptr, 10)) * 1024;
    return 0;
}

// The database file's pages dropped from the system's cache (this file's only: the rest of the
// host is left alone); they are read from the disk again.
void dropFromFileCache(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descriptor);
}

// What one fresh process's first search reported (LookupFirstSearch.cpp).
struct FirstSearch {
    double milliseconds = 0, processorMilliseconds = 0, startMilliseconds = 0;
    int matches = 0;
    long faults = 0;
    std::string failure;   // empty when the program ran and said what it did
};

FirstSearch firstSearchInFreshProcess(const Setting& s, bool dropPages) {
    const fs::path output = s.folder / "first-search.txt";
    FirstSearch said;
    if (dropPages) dropFromFileCache(s.database);
    qv::StandardStreams streams;
    streams.output = streams.error = output;
    qv::StartResult started =
        qv::startProcess({QV_LOOKUP_FIRST_SEARCH, s.database.string(), "Diagnostic Code", "K123Z"}, {}, streams);
    if (!started.started() || !started.process.waitForExit(std::chrono::minutes(1)) || started.process.exitCode() != 0) {
        said.failure = "the search program failed: " + started.reason;
        return said;
    }
    std::ifstream in(output);
    std::string line;
    std::getline(in, line);
    if (std::sscanf(line.c_str(), "search_ms=%lf cpu_ms=%lf matches=%d start_ms=%lf faults=%ld", &said.milliseconds,
                    &said.processorMilliseconds, &said.matches, &said.startMilliseconds, &said.faults) != 5) {
        said.failure = "the search program said: " + line;
    }
    return said;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A search typed again in the open dialog (the one the target is for): the dialog opens with its
// keyword and is left idle once, as a shown dialog is before a person types (it keeps the kind's
// codes then). Against it, in the same run, the first search of fresh processes (median of five,
// wall and processor time): the target is a third of it at most.
void BM_LookupKeywordSearch(benchmark::State& state) {
    const Setting& s = setting();
    CCodeLibAdv lookup;
    lookup.SetField("Diagnostic Code");
    lookup.SetKeyword("K123Z");
    lookup.OnInitDialog();
    QCoreApplication::processEvents();
    std::vector<double> wall, processor;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        lookup.OnSearch();
        benchmark::DoNotOptimize(lookup.List()->RowCount());
        processor.push_back(1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["matches"] = lookup.List()->RowCount();
    std::vector<double> freshWall, freshProcessor;
    for (int round = 0; round < 5; ++round) {
        const FirstSearch first = firstSearchInFreshProcess(s, false);
        if (!first.failure.empty()) {
            state.SkipWithError(first.failure.c_str());
            return;
        }
        freshWall.push_back(first.milliseconds);
        freshProcessor.push_back(first.processorMilliseconds);
    }
    state.counters["again_ms"] = median(wall);
    state.counters["fresh_first_ms"] = median(freshWall);
    state.counters["again_per_fresh_first"] = median(wall) / median(freshWall);
    state.counters["again_per_fresh_first_cpu"] = median(processor) / median(freshProcessor);
    // What the dialog keeps: the resident memory the kind's codes take once kept.
    CodeSearch kept;
    std::string none;
    const CodeScope scope{"Diagnostic Code", true, 0, "Default"};
    kept.Lookup(SharedDatabase(), scope, none, -1, true);
    malloc_trim(0);
    const std::uint64_t before = statusBytes("VmRSS:");
    kept.Keep(SharedDatabase(), scope);
    state.counters["kept_MB"] = (static_cast<double>(statusBytes("VmRSS:")) - static_cast<double>(before)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LookupKeywordSearch)->Unit(benchmark::kMillisecond);

// The first search of a fresh process, the dialog's open included (the target): each round starts
// a program of its own (LookupFirstSearch.cpp), so that nothing an earlier round read or made (the
// connection's pages, the codes, the heap's room) is left to it. With argument 0 the file's pages
// stay in the system's cache, as on a workstation that has opened its database before; with 1
// they are dropped before each round, as after a restart.
void BM_LookupFirstSearchInFreshProcess(benchmark::State& state) {
    const Setting& s = setting();
    double best = 1e9, worst = 0, bestProcessor = 1e9, start = 0;
    int matches = 0;
    long faults = 0;
    for (auto _ : state) {
        const FirstSearch first = firstSearchInFreshProcess(s, state.range(0) == 1);
        if (!first.failure.empty()) {
            state.SkipWithError(first.failure.c_str());
            break;
        }
        state.SetIterationTime(first.milliseconds / 1000.0);
        best = std::min(best, first.milliseconds);
        worst = std::max(worst, first.milliseconds);
        bestProcessor = std::min(bestProcessor, first.processorMilliseconds);
        start = first.startMilliseconds;
        matches = first.matches;
        faults = first.faults;
    }
    state.counters["matches"] = matches;
    state.counters["best_ms"] = best;
    state.counters["worst_ms"] = worst;
    // On a loaded host the wall time counts the waits for a processor; this does not.
    state.counters["best_cpu_ms"] = bestProcessor;
    // What the program's start took before it (application, database, first window), last round.
    state.counters["start_ms"] = start;
    // The pages of memory the search touched first, last round: on a virtual machine each costs
    // more than reading a page of the file.
    state.counters["faults"] = static_cast<double>(faults);
}
BENCHMARK(BM_LookupFirstSearchInFreshProcess)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The first search of another dialog opened with a keyword in the same process: the codes are
// read again from the file, through the system's cache.
void BM_LookupFirstKeywordSearch(benchmark::State& state) {
    setting();
    int matches = 0;
    for (auto _ : state) {
        CCodeLibAdv lookup;
        lookup.SetField("Diagnostic Code");
        lookup.SetKeyword("K123Z");
        lookup.OnInitDialog();
        matches = lookup.List()->RowCount();
    }
    state.counters["matches"] = matches;
}
BENCHMARK(BM_LookupFirstKeywordSearch)->Unit(benchmark::kMillisecond);

void BM_LookupOpenWithoutKeyword(benchmark::State& state) {
    setting();
    int rows = 0;
    for (auto _ : state) {
        CCodeLibAdv lookup;
        lookup.SetField("Diagnostic Code");
        lookup.OnInitDialog();
        rows = lookup.List()->RowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LookupOpenWithoutKeyword)->Unit(benchmark::kMillisecond);

void importBenchmark(benchmark::State& state, const fs::path& file, CodeFileForm form) {
    Setting& s = setting();
    const double size = static_cast<double>(fs::file_size(file));
    int round = 0;
    double growth = 0;
    for (auto _ : state) {
        // A kind of its own each round: every entry is a new code, as in a first import.
        const CodeScope scope{"Bench " + std::to_string(form == CodeFileForm::Text) + std::to_string(round++), true, 0,
                              "Default"};
        // Free heap goes back first, so the peak counts what the import itself takes.
        malloc_trim(0);
        const std::uint64_t before = statusBytes("VmRSS:");
        qv::bench::resetPeak();
        const ImportResult result = ImportCodeFile(SharedDatabase(), scope, file, form);
        growth = std::max(growth, static_cast<double>(statusBytes("VmHWM:")) - static_cast<double>(before));
        if (result.count != Codes) state.SkipWithError("not every code was imported");
    }
    (void)s;
    state.counters["file_MB"] = size / (1024.0 * 1024.0);
    state.counters["peak_growth_per_file_size"] = growth / size;
}

void BM_ImportTextFile(benchmark::State& state) { importBenchmark(state, setting().text, CodeFileForm::Text); }
BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportArchivedFile(benchmark::State& state) { importBenchmark(state, setting().archived, CodeFileForm::Archived); }
BENCHMARK(BM_ImportArchivedFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Export(benchmark::State& state) {
    Setting& s = setting();
    const CodeScope scope{"Diagnostic Code", true, 0, "Default"};
    long exported = 0;
    for (auto _ : state) exported = ExportCodes(SharedDatabase(), scope, s.folder / "export.txt");
    state.counters["codes"] = static_cast<double>(exported);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

void BM_ProcedureLibraryOpen(benchmark::State& state) {
    setting();
    int rows = 0;
    for (auto _ : state) {
        CProcCodeLibDlg dialog;
        dialog.OnInitDialog();
        rows = dialog.List()->RowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ProcedureLibraryOpen)->Unit(benchmark::kMillisecond);

void BM_PayerLibraryOpen(benchmark::State& state) {
    setting();
    int rows = 0;
    for (auto _ : state) {
        CPayerLibraryDlg dialog;
        rows = dialog.List()->RowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PayerLibraryOpen)->Unit(benchmark::kMillisecond);

}  // namespace
