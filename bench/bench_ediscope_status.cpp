// Speed of the report-only analyses: a generated 277 claim status and a generated 997
// acknowledgment of about the 835 benchmark's size, analyzed at detail level 1, each against
// the time to read the same file and count its segment terminators.
#include "ediscope/engine/modAnalyze.h"
#include "platform/testing/RecordingMessageService.h"

#include "bench/RunFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// 46 MiB, or 48,234,496 bytes. Each generated file stops growing at the first record that reaches
// this size, so it ends past it by less than one record plus the closing segments.
constexpr std::size_t kTargetBytes = 46u << 20;

class GeneratedFiles {
public:
    // The static local builds both files on the first call, whichever set is asked for, and later
    // calls return the same object. The benchmarks call this before their timed loops, so
    // generation is never measured.
    static const GeneratedFiles& get() {
        static const GeneratedFiles files;
        return files;
    }
    // Only 277 selects the claim status; any other number gets the acknowledgment.
    const std::string& path(int set) const { return set == 277 ? claimStatus_ : acknowledgment_; }

private:
    GeneratedFiles() {
        claimStatus_ = (folder_ / "status.277").string();
        acknowledgment_ = (folder_ / "ack.997").string();
        char buffer[512];
        std::string text;
        // The slack covers the last record, under 512 bytes, and the trailer, so appending never
        // has to reallocate.
        text.reserve(kTargetBytes + 4096);
        text = "ISA*00*          *00*          *ZZ*CLEARHOUSE     *ZZ*PROVIDER01     *230301*0900*^*00501*000000001*0*P*:~"
               "GS*HN*CLEARHOUSE*PROVIDER01*20230301*0900*1*X*005010X212~ST*277*0001*005010X212~"
               "BHT*0010*08*B1*20230301*0900*DG~HL*1**20*1~NM1*PR*2*ACME HEALTH PLAN*****PI*12345~";
        // Size ends the loop, not a claim count. The payer already holds HL 1, so claim 1 becomes
        // HL 2 with parent 1, and every later claim takes claim + 1 under the same parent.
        for (int claim = 1; text.size() < kTargetBytes; ++claim) {
            std::snprintf(buffer, sizeof buffer,
                          "HL*%d*1*PT~NM1*QC*1*DOE*JANE*M***MI*MBR%08d~TRN*2*%d-PC%d~"
                          "STC*00045*20230215*U*125.50*0*20230220*CHK*20230221*778899*91816*A1:20*SEE NOTE~"
                          "REF*1K*ICN%010d~REF*EJ*ACCT%d~DTP*150*D8*20230110~",
                          claim + 1, claim, claim, claim, claim, claim);
            text += buffer;
        }
        text += "SE*0*0001~GE*1*1~IEA*1*000000001~";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything can ask for its size.
        std::ofstream(claimStatus_, std::ios::binary) << text;

        text = "ISA*00*          *00*          *ZZ*PAYER          *ZZ*PROVIDER01     *230302*1000*^*00501*000000031*0*P*:~"
               "GS*FA*PAYER*PROVIDER01*20230302*1000*31*X*005010X231~ST*997*0001~AK1*HC*7001~";
        // The number varies the text from set to set: set 1 writes AK2*837*1 and reports its CLM
        // error at segment 21.
        for (int set = 1; text.size() < kTargetBytes; ++set) {
            std::snprintf(buffer, sizeof buffer,
                          "AK2*837*%d~AK3*CLM*%d*2300*8~AK4*2*782*4*0~AK3*NM1*9**~AK4*3*1035*10*~AK5*R*5*3~",
                          set, set + 20);
            text += buffer;
        }
        text += "AK9*P*2*2*1*7*4~SE*0*0001~GE*1*31~IEA*1*000000031~";
        std::ofstream(acknowledgment_, std::ios::binary) << text;
    }

    // Declared first so that the folder exists before the constructor body builds paths in it.
    qv::bench::RunFolder folder_{"bench-ediscope-status"};
    std::string claimStatus_;
    std::string acknowledgment_;
};

void BM_ReadAndCountTerminators(benchmark::State& state) {
    const std::string& path = GeneratedFiles::get().path(static_cast<int>(state.range(0)));
    const std::uintmax_t size = fs::file_size(path);
    for (auto _ : state) {
        // Opening the file and allocating and zero-filling the buffer are inside the timing, so
        // the baseline covers more than the read and count.
        std::ifstream in(path, std::ios::binary);
        std::string bytes(size, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '~'));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["file_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
}

void BM_AnalyzeAtDetail1(benchmark::State& state) {
    const std::string& path = GeneratedFiles::get().path(static_cast<int>(state.range(0)));
    // Messages are recorded here instead of going to the previous service, so the loop can treat
    // any message as a failed run.
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    for (auto _ : state) {
        modAnalyze::RunState run;  // each analysis a run of its own
        // For these sets success is the report's path, where the 835 analysis returns "835".
        if (modAnalyze::Analyze(run, path, "ANSI", "") != path + ".analyzed.txt" || !messages->shown().empty()) {
            state.SkipWithError(messages->shown().empty() ? "the analysis did not complete"
                                                          : messages->shown().front().text.c_str());
            break;
        }
    }
    // Reached after a failed iteration too, since the loop is left by break and not by return.
    qv::installMessageService(previous);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
    state.counters["report_MB"] = static_cast<double>(fs::file_size(path + ".analyzed.txt")) / (1024.0 * 1024.0);
}

// Argument: the transaction set, 277 or 997.
BENCHMARK(BM_ReadAndCountTerminators)->Arg(277)->Arg(997)->ArgName("set")->Unit(benchmark::kMillisecond)->Iterations(5);
// The argument reaches path() through state.range(0), so each analysis reads the same file as the
// baseline with the same set number.
BENCHMARK(BM_AnalyzeAtDetail1)->Arg(277)->Arg(997)->ArgName("set")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
