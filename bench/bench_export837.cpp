// Speed and memory of the 837 export run: a database of 100,000 claims with 3 service lines each
// (several billing providers, a secondary payer on some patients, claims billed to it, some
// ambulance and chiropractic supplements); 10,000 and 50,000 of them exported as "ANSI 837 w/~"
// with the claim-row update. Target: 10,000 claims under 2 s, and a peak memory that does not
// grow with the number of claims.
#include "bench/ExportPractice.h"
#include "bench/PeakMemory.h"
#include "platform/db/Database.h"
#include "quorvia/edi/export/ExportRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using qv::bench::ExportPractice;

ExportPractice& workspace() {
    static ExportPractice instance("bench-export837");
    return instance;
}

using qv::bench::peakResidentMegabytes;
using qv::bench::resetPeak;

void BM_Export837(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    ExportPractice& space = workspace();
    std::vector<SelectedClaim> selected(space.claims().begin(), space.claims().begin() + static_cast<long>(count));
    std::stable_sort(selected.begin(), selected.end(),
                     [](const SelectedClaim& a, const SelectedClaim& b) { return a.exportSort < b.exportSort; });
    qv::Database db;
    db.open(space.database());
    const fs::path out = space.file("claims-" + std::to_string(count) + ".txt");
    // The selection is the caller's: it is made before the peak is measured.
    ExportRequest request;
    request.format = "ANSI 837 w/~";
    request.claims = std::move(selected);
    request.path = out;
    resetPeak();
    const double startMb = peakResidentMegabytes();
    for (auto _ : state) {
        const ExportResult result = RunExport837(db, request);
        if (!result.ok || result.written.size() != count) state.SkipWithError(result.error.c_str());
    }
    state.counters["claims"] = static_cast<double>(count);
    state.counters["peak_RSS_MB"] = peakResidentMegabytes();
    // What the run itself adds above the caller's selection: this one must not grow with the count.
    state.counters["run_MB"] = peakResidentMegabytes() - startMb;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Export837)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
