// Speed of Portava's full list refresh: 200 claim files of 20 MB in all, each read whole for
// its claim count, and 10,000 reports (half of them archived and shown), typed, marked new or
// not, and ordered. The target is under one second.
#include "bench/RunFolder.h"
#include "portava/core/FileLists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Folders {
public:
    Folders() {
        fs::create_directories(claims());
        fs::create_directories(reports() / "archive");
        // 100 KB a claim file, a form feed every 2 KB.
        std::string claim;
        for (int i = 0; i < 50; ++i) claim += std::string(2047, 'X') + '\f';
        for (int i = 0; i < 200; ++i) {
            std::ofstream(claims() / ("claim" + std::to_string(i) + ".txt"), std::ios::binary) << claim;
        }
        const char* endings[] = {".REC", ".INS", ".ARA", ".NRA", ".PRA", ".TRN"};
        for (int i = 0; i < 10000; ++i) {
            const fs::path folder = i % 2 == 0 ? reports() : reports() / "archive";
            std::ofstream(folder / ("report" + std::to_string(i) + endings[i % 6])) << "ISA*00*~";
        }
    }
    fs::path claims() const { return folder_ / "claims"; }
    fs::path reports() const { return folder_ / "reports"; }

private:
    qv::bench::RunFolder folder_{"bench-portava"};
};

void BM_PortavaFullRefresh(benchmark::State& state) {
    static const Folders folders;
    const FileLists::TypeDescriber describe = [](const fs::path&) { return std::string("Document"); };
    for (auto _ : state) {
        auto claims = FileLists::LoadClaimFiles(folders.claims());
        FileLists::UnzipReports(folders.reports());
        auto rows = FileLists::LoadReportsFromPath(folders.reports(), describe);
        auto archived = FileLists::LoadReportsFromPath(folders.reports() / "archive", describe);
        rows.insert(rows.end(), archived.begin(), archived.end());
        FileLists::OrderReports(rows);
        benchmark::DoNotOptimize(claims);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PortavaFullRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
