// Speed and memory of the 835 analysis: a generated remittance of 100,000 claims with three
// service lines each, analyzed at detail levels 1 and 3 without and with staging into a real
// billing database. Its floor is a plain read of the same file in blocks, counting its segment
// terminators (what `cat` costs); the analysis is also set against reading the file whole into a
// fresh buffer, as the analyzer itself does first. Each staged case counts the rows it staged, and
// what staging adds to the report alone of the same detail level in the same run.
// Its peer is x12-parser's streaming parse of the same file under node (see X12ParserPeer.h),
// measured in the same run, once more before each analysis: each analysis reports its best
// against the best of all the peer's parses so far. The report alone is also set, round by
// round, against its I/O floor (the same read and a plain write of the report's size) and
// against the peer's parse just before it, with the worst round's ratios.
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/UpdateDB.h"

#include "bench/PeakMemory.h"
#include "bench/RunFolder.h"
#include "bench/X12ParserPeer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kClaims = 100000;
constexpr int kLinesPerClaim = 3;

// The remittance in a private temporary folder, made on first use and removed at exit.
class Remittance {
public:
    static const Remittance& get() {
        static const Remittance remittance;
        return remittance;
    }
    const std::string& path() const { return path_; }
    std::uintmax_t size() const { return size_; }
    const fs::path& folder() const { return folder_.path(); }

private:
    Remittance() {
        // The settings the staging reads (the database path) stay in this folder.
        for (const char* variable : {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            setenv(variable, (folder_ / "settings").c_str(), 1);
        path_ = (folder_ / "remit.835").string();
        std::string text;
        text.reserve(48u << 20);
        text += "ISA*00*          *00*          *ZZ*PAYERID        *ZZ*RECEIVERID     *230115*1200*^*00501*000000001*0*P*:~"
                "GS*HP*PAYERID*RECEIVERID*20230115*1200*1*X*005010X221A1~ST*835*0001~"
                "BPR*I*24000000.00*C*ACH*CCP*01*999999992*DA*123456*1512345678**01*999988880*DA*98765*20230116~"
                "TRN*1*12345678901*1512345678~DTM*405*20230114~"
                "N1*PR*ACME INSURANCE COMPANY*XV*12345~N3*100 MAIN STREET~N4*SPRINGFIELD*IL*62701~"
                "N1*PE*GOOD CLINIC*XX*1234567893~N3*1 CLINIC WAY~N4*SHELBYVILLE*IL*62565~LX*1~";
        char buffer[256];
        for (int claim = 1; claim <= kClaims; ++claim) {
            std::snprintf(buffer, sizeof buffer,
                          "CLP*%d-PC%d*1*300.00*240.00*30.00*12*PCN%010d*11*1~"
                          "NM1*QC*1*DOE*JANE*M***MI*MBR%08d~"
                          "NM1*82*1*RENDERING*DOCTOR****XX*1234567893~DTM*232*20230105~",
                          claim, claim, claim, claim);
            text += buffer;
            for (int line = 1; line <= kLinesPerClaim; ++line) {
                std::snprintf(buffer, sizeof buffer,
                              "SVC*HC:99213:25*100.00*80.00**1~DTM*472*20230105~CAS*CO*45*10.00~CAS*PR*1*10.00~"
                              "REF*6R*%d-%d~AMT*B6*90.00~",
                              claim, line);
                text += buffer;
            }
        }
        text += "SE*0*0001~GE*1*1~IEA*1*000000001~";
        std::ofstream(path_, std::ios::binary) << text;
        size_ = fs::file_size(path_);
    }

    qv::bench::RunFolder folder_{"bench-ediscope"};
    std::string path_;
    std::uintmax_t size_ = 0;
};

using qv::bench::peakResidentMegabytes;
using qv::bench::resetPeak;

// The plain read: blocks into one buffer kept for the whole read, terminators counted as they come.
std::int64_t readInBlocks(const std::string& path) {
    static std::vector<char> block(std::size_t{1} << 20);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    std::int64_t terminators = 0;
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;)
        terminators += std::count(block.data(), block.data() + got, '~');
    ::close(fd);
    return terminators;
}

// The whole file into a fresh buffer, as the analyzer reads it, then the same count.
std::int64_t readWhole(const std::string& path, std::uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return std::count(bytes.begin(), bytes.end(), '~');
}

using Clock = std::chrono::steady_clock;

// The best of five of a read, in seconds.
template <class Read>
double bestOfFive(Read read) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(read());
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Both floors, measured once for the ratios every analysis reports.
struct Floors {
    double plainRead = 0, wholeRead = 0;
    static const Floors& get() {
        static const Floors floors = [] {
            const Remittance& remittance = Remittance::get();
            Floors measured;
            measured.plainRead = bestOfFive([&] { return readInBlocks(remittance.path()); });
            measured.wholeRead = bestOfFive([&] { return readWhole(remittance.path(), remittance.size()); });
            return measured;
        }();
        return floors;
    }
};

void BM_FloorPlainRead(benchmark::State& state) {
    const Remittance& remittance = Remittance::get();
    for (auto _ : state) benchmark::DoNotOptimize(readInBlocks(remittance.path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * remittance.size()));
    state.counters["file_MB"] = static_cast<double>(remittance.size()) / (1024.0 * 1024.0);
}

void BM_FloorWholeFileRead(benchmark::State& state) {
    const Remittance& remittance = Remittance::get();
    for (auto _ : state) benchmark::DoNotOptimize(readWhole(remittance.path(), remittance.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * remittance.size()));
}

// The process's processor time and minor page faults.
struct Usage {
    double user = 0, system = 0;
    long pageFaults = 0;
    static Usage now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_minflt};
    }
    Usage operator-(const Usage& other) const {
        return {user - other.user, system - other.system, pageFaults - other.pageFaults};
    }
    Usage& operator+=(const Usage& other) {
        user += other.user;
        system += other.system;
        pageFaults += other.pageFaults;
        return *this;
    }
};

// The peer's best parse of this run, in seconds and in processor seconds; nullopt until
// BM_X12ParserParse has run, or without a peer.
struct PeerBest {
    double seconds = 1e9, processorSeconds = 1e9;
};
std::optional<PeerBest> peerBest;

qv::bench::X12ParserPeer& peer() {
    static qv::bench::X12ParserPeer installed(QV_BENCH_PEER_DIR, QV_SOURCE_DIR "/bench/x12_parser_parse.js");
    return installed;
}

// One parse by the peer, kept in peerBest when it is the best; nullopt (peerBest reset, the
// peer saying why) when it failed.
std::optional<qv::bench::X12ParserPeer::Parse> parseByPeer(const Remittance& remittance) {
    std::optional<qv::bench::X12ParserPeer::Parse> parse = peer().parse(remittance.path());
    if (!parse) {
        peerBest.reset();
        return parse;
    }
    PeerBest& best = peerBest ? *peerBest : peerBest.emplace();
    best.seconds = std::min(best.seconds, parse->seconds);
    best.processorSeconds = std::min(best.processorSeconds, parse->processorSeconds);
    return parse;
}

// x12-parser's parse alone, timed inside node. Without a peer the run says why and goes on.
void BM_X12ParserParse(benchmark::State& state) {
    const Remittance& remittance = Remittance::get();
    peerBest.reset();
    if (!peer().available()) {
        std::printf("The comparison with %s %s is skipped: %s\n", qv::bench::X12ParserPeer::Package,
                    qv::bench::X12ParserPeer::Version, peer().skipped().c_str());
        std::fflush(stdout);
        for (auto _ : state) state.SetIterationTime(0);
        state.SetLabel("skipped: no peer");
        return;
    }
    long segments = 0;
    for (auto _ : state) {
        const std::optional<qv::bench::X12ParserPeer::Parse> parse = parseByPeer(remittance);
        if (!parse) {
            state.SkipWithError(peer().skipped().c_str());
            return;
        }
        state.SetIterationTime(parse->seconds);
        segments = parse->segments;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * remittance.size()));
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["best_s"] = peerBest->seconds;
    state.counters["best_cpu_s"] = peerBest->processorSeconds;
}

// What a run that failed said.
std::string failure(const qv::RecordingMessageService& messages) {
    const std::vector<qv::Message> shown = messages.shown();
    return shown.empty() ? "the analysis did not complete" : shown.front().text;
}

// An installed billing database in the remittance's folder, named in the settings; made once.
void useBillingDatabase() {
    static const bool made = [] {
        const fs::path database = Remittance::get().folder() / "QvData.db";
        CreateInstalledDatabase(database);
        modOptions::CreateProgramSettings();
        modOptions::ProgramSettings()->WriteEntry("Database", database.string());
        return true;
    }();
    (void)made;
}

// The rows of a staging table, or -1 without a connection.
std::int64_t stagedRows(const char* table) {
    const auto& connection = modWriteToDB::gDBConnection();
    if (!connection || !connection->isOpen()) return -1;
    qv::Statement count = connection->prepare(std::string("SELECT COUNT(*) FROM \"") + table + "\"");
    return count.step() ? count.getInt64(0) : -1;
}

// Empty when the staging holds the whole remittance, else what it holds.
std::string stagingShortfall() {
    const std::int64_t claims = stagedRows("Claim Payment Table");
    const std::int64_t lines = stagedRows("Service Line Payment Table");
    if (claims == kClaims && lines == static_cast<std::int64_t>(kClaims) * kLinesPerClaim) return {};
    return "the staging holds " + std::to_string(claims) + " claims and " + std::to_string(lines) + " lines, not " +
           std::to_string(kClaims) + " and " + std::to_string(kClaims * kLinesPerClaim);
}

// Staging on or off for the analyses that follow.
void stageResults(bool stage) {
    // As in a new run of the program: the analysis connects and empties the staging tables.
    if (modWriteToDB::gDBConnection()) {
        modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
    }
    if (stage) {
        useBillingDatabase();
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    } else {
        ediscope::installRemittanceStaging(nullptr);
        modAnalyze::ProgramOptions().SaveResultsToDatabase = false;
    }
}

// The best analysis without staging of each detail level so far in this run, in seconds and in
// processor seconds: what the staged analysis of the same level is set against.
struct ReportAlone {
    double seconds = 0, processorSeconds = 0;
};
std::map<std::int64_t, ReportAlone> reportAlone;

void BM_Analyze835(benchmark::State& state) {
    const Remittance& remittance = Remittance::get();
    const Floors& floors = Floors::get();
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    modAnalyze::ProgramOptions().OutputDetailLevel = static_cast<std::int32_t>(state.range(0));
    const bool staged = state.range(1) != 0;
    stageResults(staged);
    resetPeak();
    double best = 1e9, bestProcessor = 1e9;
    for (auto _ : state) {
        // The peer parses again before each analysis: a host whose load comes and goes then
        // slows both alike, rather than only what ran in its busy minute.
        if (peerBest) {
            state.PauseTiming();
            // A parse that failed leaves no comparison: the run says why.
            if (!parseByPeer(remittance)) state.SetLabel("no comparison: " + peer().skipped());
            state.ResumeTiming();
        }
        const Usage before = Usage::now();
        const Clock::time_point start = Clock::now();
        modAnalyze::RunState run;  // each analysis a run of its own
        if (modAnalyze::Analyze(run, remittance.path(), "ANSI", "") != "835" || !messages->shown().empty()) {
            state.SkipWithError(failure(*messages).c_str());
            break;
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        const Usage used = Usage::now() - before;
        bestProcessor = std::min(bestProcessor, used.user + used.system);
        if (staged) {
            state.PauseTiming();
            const std::string shortfall = stagingShortfall();
            state.ResumeTiming();
            if (!shortfall.empty()) {
                state.SkipWithError(shortfall.c_str());
                break;
            }
        }
    }
    stageResults(false);
    qv::installMessageService(previous);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * remittance.size()));
    state.counters["claims"] = modAnalyze::ClaimPaymentCollection()->Count();
    state.counters["report_MB"] =
        static_cast<double>(fs::file_size(remittance.path() + ".analyzed.txt")) / (1024.0 * 1024.0);
    const double peak = peakResidentMegabytes();
    state.counters["peak_RSS_MB"] = peak;
    state.counters["peak_RSS_per_file"] = peak / (static_cast<double>(remittance.size()) / (1024.0 * 1024.0));
    // The best analysis against each floor's best.
    state.counters["x_plain_read"] = best / floors.plainRead;
    state.counters["x_whole_read"] = best / floors.wholeRead;
    // The staging's own cost: what staging adds to the report alone of the same level, and that
    // against the report alone.
    if (!staged) {
        reportAlone[state.range(0)] = {best, bestProcessor};
    } else if (const auto alone = reportAlone.find(state.range(0)); alone != reportAlone.end()) {
        state.counters["staging_s"] = best - alone->second.seconds;
        state.counters["staging_per_report"] = (best - alone->second.seconds) / alone->second.seconds;
        state.counters["staging_cpu_s"] = bestProcessor - alone->second.processorSeconds;
    }
    // At most 1 is the target: the analysis, staged or not, no slower than the peer's parse alone.
    // On a shared machine the processor times compare where the wall times also count the waits
    // for a processor the other programs hold.
    if (peerBest) {
        state.counters["x_x12_parser"] = best / peerBest->seconds;
        state.counters["x_x12_parser_cpu"] = bestProcessor / peerBest->processorSeconds;
    }
}

// The report's I/O floor: the input read in blocks, then a file of the report's size written in
// blocks beside it, the file of the round before removed first (the cheapest way to replace it).
// Seconds, or a negative number when the file could not be written.
double ioFloor(const Remittance& remittance, std::uintmax_t reportSize) {
    static const std::vector<char> block(std::size_t{1} << 20, 'x');
    const std::string file = (remittance.folder() / "floor.txt").string();
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(readInBlocks(remittance.path()));
    ::unlink(file.c_str());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    std::uintmax_t left = reportSize;
    while (left > 0) {
        const ssize_t written = ::write(fd, block.data(), static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size())));
        if (written <= 0) break;
        left -= static_cast<std::uintmax_t>(written);
    }
    const bool closed = ::close(fd) == 0;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return left == 0 && closed ? seconds : -1;
}

// The report alone (no staging), each round set against its I/O floor measured right after it
// and against the peer's parse right before it, so that a round's load weighs on both sides of
// its ratios; the counters give the ratio of the sums and the worst round's ratio.
void BM_Report835(benchmark::State& state) {
    const Remittance& remittance = Remittance::get();
    const std::string report = remittance.path() + ".analyzed.txt";
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    modAnalyze::ProgramOptions().OutputDetailLevel = static_cast<std::int32_t>(state.range(0));
    stageResults(false);
    const auto analyzed = [&] {
        modAnalyze::RunState run;  // each analysis a run of its own
        if (modAnalyze::Analyze(run, remittance.path(), "ANSI", "") == "835" && messages->shown().empty()) return true;
        state.SkipWithError(failure(*messages).c_str());
        return false;
    };
    // A first analysis and floor, not counted: the first round would be the only one whose files
    // take pages the system must find, where every later one reuses those of the files it replaces.
    if (!analyzed() || ioFloor(remittance, fs::file_size(report)) <= 0) {
        qv::installMessageService(previous);
        return;
    }
    // The peer's ratio counts only when it parsed before every round.
    bool pairedWithPeer = peer().available();
    if (!pairedWithPeer) state.SetLabel("no comparison: " + peer().skipped());
    double reportSeconds = 0, floorSeconds = 0, peerSeconds = 0, worstFloorRatio = 0, worstPeerRatio = 0;
    double reportProcessor = 0, peerProcessor = 0, worstPeerProcessorRatio = 0;
    for (auto _ : state) {
        std::optional<qv::bench::X12ParserPeer::Parse> parse;
        if (pairedWithPeer) {
            state.PauseTiming();
            parse = peer().parse(remittance.path());
            state.ResumeTiming();
            if (!parse) {
                pairedWithPeer = false;
                state.SetLabel("no comparison: " + peer().skipped());
            }
        }
        const Usage before = Usage::now();
        const Clock::time_point start = Clock::now();
        if (!analyzed()) break;
        const double taken = std::chrono::duration<double>(Clock::now() - start).count();
        const Usage used = Usage::now() - before;
        state.PauseTiming();
        const double floor = ioFloor(remittance, fs::file_size(report));
        state.ResumeTiming();
        if (floor <= 0) {
            state.SkipWithError("the I/O floor's file could not be written");
            break;
        }
        reportSeconds += taken;
        floorSeconds += floor;
        worstFloorRatio = std::max(worstFloorRatio, taken / floor);
        if (parse) {
            peerSeconds += parse->seconds;
            worstPeerRatio = std::max(worstPeerRatio, taken / parse->seconds);
            reportProcessor += used.user + used.system;
            peerProcessor += parse->processorSeconds;
            worstPeerProcessorRatio = std::max(worstPeerProcessorRatio, (used.user + used.system) / parse->processorSeconds);
        }
    }
    qv::installMessageService(previous);
    fs::remove(remittance.folder() / "floor.txt");
    if (floorSeconds <= 0) return;
    state.counters["report_MB"] = static_cast<double>(fs::file_size(report)) / (1024.0 * 1024.0);
    state.counters["io_floor_ms"] = floorSeconds / static_cast<double>(state.iterations()) * 1000;
    // At most 5 is the target, in every round.
    state.counters["x_io_floor"] = reportSeconds / floorSeconds;
    state.counters["worst_x_io_floor"] = worstFloorRatio;
    // At most 1/3 is the target, in every round: three times as fast as the peer's parse alone.
    // The processor times (every thread of each) leave out the waits for a processor that the
    // host's other programs hold.
    if (pairedWithPeer) {
        state.counters["x_x12_parser"] = reportSeconds / peerSeconds;
        state.counters["worst_x_x12_parser"] = worstPeerRatio;
        state.counters["x_x12_parser_cpu"] = reportProcessor / peerProcessor;
        state.counters["worst_x_x12_parser_cpu"] = worstPeerProcessorRatio;
    }
}

// The staging alone: the claims of one analysis written into the emptied staging tables, in
// the one transaction of the writer. Its peak counts the analysis before it, as a run of the
// program holds both.
void BM_Stage835(benchmark::State& state) {
    const Remittance& remittance = Remittance::get();
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    stageResults(true);
    resetPeak();
    modAnalyze::RunState run;  // each analysis a run of its own
    std::string failed = modAnalyze::Analyze(run, remittance.path(), "ANSI", "") != "835" || !messages->shown().empty()
                             ? failure(*messages)
                             : stagingShortfall();
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    double best = 1e9;
    Usage used;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<modWriteToDB::StagingRun> run = modWriteToDB::ConnectToTables();
        state.ResumeTiming();
        const Usage before = Usage::now();
        const Clock::time_point start = Clock::now();
        const bool written = run && modWriteToDB::WriteClaimPaymentRecords(*modAnalyze::ClaimPaymentCollection(), *run);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        used += Usage::now() - before;
        state.PauseTiming();
        failed = written ? stagingShortfall() : failure(*messages);
        state.ResumeTiming();
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    state.counters["staged_lines"] = static_cast<double>(stagedRows("Service Line Payment Table"));
    stageResults(false);
    qv::installMessageService(previous);
    state.counters["claims"] = modAnalyze::ClaimPaymentCollection()->Count();
    const double peak = peakResidentMegabytes();
    state.counters["peak_RSS_MB"] = peak;
    state.counters["peak_RSS_per_file"] = peak / (static_cast<double>(remittance.size()) / (1024.0 * 1024.0));
    // The best write, and what a write costs on average in the process's user and system time
    // and in pages the system had to give it (the staging's share of the swing between runs).
    state.counters["best_s"] = best;
    const double writes = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["user_s"] = used.user / writes;
    state.counters["system_s"] = used.system / writes;
    state.counters["page_faults"] = static_cast<double>(used.pageFaults) / writes;
}

BENCHMARK(BM_FloorPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FloorWholeFileRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_X12ParserParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// Arguments: the detail level, and 1 to stage into the billing database.
BENCHMARK(BM_Analyze835)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Args({3, 1})
    ->ArgNames({"detail", "stage"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// Argument: the detail level.
BENCHMARK(BM_Report835)->Arg(3)->ArgName("detail")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Stage835)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
