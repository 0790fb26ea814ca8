// The main of every benchmark program: the library's usual run, with an exit status that says
// whether every benchmark ran to its end. A benchmark that stops with an error fails its program,
// so that `make bench` can name it among the failed.
#include "bench/RunEnd.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>>& endsOfRun() {
    static std::vector<std::function<void()>> ends;
    return ends;
}

class FailureRecordingReporter : public benchmark::ConsoleReporter {
public:
    FailureRecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::string> failed;
};

}  // namespace

void qv::bench::atEndOfRun(std::function<void()> end) {
    endsOfRun().push_back(std::move(end));
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto end = endsOfRun().rbegin(); end != endsOfRun().rend(); ++end) (*end)();
    benchmark::Shutdown();
    for (const std::string& failure : reporter.failed) std::fprintf(stderr, "FAILED %s\n", failure.c_str());
    return reporter.failed.empty() ? 0 : 1;
}
