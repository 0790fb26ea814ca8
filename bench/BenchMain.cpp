// The main of every benchmark program: the library's usual run, with an exit status that says
// whether every benchmark ran to its end. A benchmark that stops with an error fails its program,
// so that `make bench` can name it among the failed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.failed) std::fprintf(stderr, "FAILED %s\n", failure.c_str());
    return reporter.failed.empty() ? 0 : 1;
}
