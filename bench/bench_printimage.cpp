// Speed and memory of the print-image export run: the 837 export's practice of 100,000 claims with
// 3 service lines each; 10,000 and 50,000 of them written as "Print Image" pages by the layout
// beside the database, with the claim-row update. Target: 10,000 claims under 2 s, and a peak
// memory that does not grow with the number of claims.
#include "bench/ExportPractice.h"
#include "bench/PeakMemory.h"
#include "platform/db/Database.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/edi/printimage/PrintImageRun.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using qv::bench::ExportPractice;

// Every field of the layout has a place (three columns of 50 lines, 26 characters wide), so each
// value the writer fills is placed on the page, as a full layout.txt would have it.
void writeFullLayout(const fs::path& file) {
    std::ofstream layout(file);
    layout << "0\n";
    for (int field = 0; field < 150; ++field)
        layout << field << ",Field" << field << ',' << 2 + field % 50 << ',' << field / 50 * 28 << ",26\n";
}

ExportPractice& practice() {
    static ExportPractice instance("bench-printimage");
    return instance;
}

using qv::bench::peakResidentMegabytes;
using qv::bench::resetPeak;

void BM_PrintImageExport(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    ExportPractice& space = practice();
    // The run reads layout.txt from the database's folder.
    SetDatabasePathInMemory(space.database().string());
    writeFullLayout(space.file("layout.txt"));
    std::vector<long> selected;
    for (std::size_t i = 0; i < count; ++i) selected.push_back(space.claims()[i].claimId);
    qv::Database db;
    db.open(space.database());
    const fs::path out = space.file("claims-" + std::to_string(count) + ".prn");
    // The selection is the caller's: it is made before the peak is measured.
    PrintImageRequest request;
    request.format = "Print Image";
    request.claims = std::move(selected);
    request.path = out;
    resetPeak();
    const double startMb = peakResidentMegabytes();
    long pages = 0;
    for (auto _ : state) {
        const PrintImageResult result = RunPrintImage(db, request);
        if (!result.ok || result.written.size() != count) {
            state.SkipWithError(result.ok ? "the run did not write every claim" : result.error.c_str());
            break;
        }
        pages = result.total;
    }
    state.counters["claims"] = static_cast<double>(count);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_RSS_MB"] = peakResidentMegabytes();
    // What the run itself adds above the caller's selection: this one must not grow with the count.
    state.counters["run_MB"] = peakResidentMegabytes() - startMb;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintImageExport)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
