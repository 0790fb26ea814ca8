// What the posting benchmarks share: the views a measured run reports to (one that times each
// status line, asked for by QV_BENCH_PHASES), and the measured Apply (or its rerun) on a fresh
// copy of a prepared database.
#pragma once

#include "bench/PeakMemory.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "platform/testing/RecordingMessageService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace qv::bench {

// How long each status line of a posting run lasted, to tell where a run spends its time.
class PostingPhaseTimes : public modApplyPayments::PostingView {
public:
    // A pass names each row it finds and then processes: those texts are two phases, timed from
    // each of its rows to the next text. Timing a text finds its phase without making a string,
    // so the timing adds little to the run it times.
    void SetStatus(const std::string& text) override {
        const std::string_view phase = text.rfind("Finding", 0) == 0 || text.rfind("Processing", 0) == 0
                                           ? std::string_view(text).substr(0, 10)
                                           : std::string_view(text);
        const auto now = std::chrono::steady_clock::now();
        if (current_ != seconds_.end()) current_->second += std::chrono::duration<double>(now - since_).count();
        // A pass goes back and forth between its two phases: the one before is found without a search.
        const auto next = previous_ != seconds_.end() && previous_->first == phase ? previous_ : seconds_.find(phase);
        previous_ = current_;
        current_ = next != seconds_.end() ? next : seconds_.emplace(std::string(phase), 0.0).first;
        since_ = now;
    }
    void SetProgress(float, float) override {}
    // The phases of 5 ms or more, slowest first, to stderr.
    void print() const {
        std::vector<std::pair<double, std::string>> phases;
        for (const auto& [text, seconds] : seconds_) phases.emplace_back(seconds, text);
        std::sort(phases.rbegin(), phases.rend());
        for (std::size_t i = 0; i < phases.size() && phases[i].first >= 0.005; ++i)
            std::fprintf(stderr, "  %8.3f s  %s\n", phases[i].first, phases[i].second.c_str());
    }

private:
    std::map<std::string, double, std::less<>> seconds_;
    std::map<std::string, double, std::less<>>::iterator current_ = seconds_.end(), previous_ = seconds_.end();
    std::chrono::steady_clock::time_point since_;
};

// A window's part of a run without the window: each text and step reaches it and is dropped, so
// that a run is measured without the cost of showing or timing them.
class UnseenPostingView : public modApplyPayments::PostingView {
public:
    void SetStatus(const std::string&) override {}
    void SetProgress(float, float) override {}
};

namespace posting {

// "{0000000C-LLLL-4000-8000-000000000000}": each billed line its own, as the main program gives them.
inline std::string lineGuid(int claim, int line, int linesPerClaim) {
    char text[64];
    std::snprintf(text, sizeof text, "{%08X-%04X-4000-8000-%012X}", claim, line, claim * linesPerClaim + line);
    return text;
}

inline void disconnect() {
    if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
    modWriteToDB::gDBConnection().reset();
}

// A fresh copy of the prepared database, connected as the results window finds it.
inline bool connectFreshCopy(const std::filesystem::path& prepared, const std::filesystem::path& working) {
    disconnect();
    std::filesystem::copy_file(prepared, working, std::filesystem::copy_options::overwrite_existing);
    if (!modOptions::ProgramSettings()) modOptions::CreateProgramSettings();
    modOptions::ProgramSettings()->WriteEntry("Database", working.string());
    return modWriteToDB::ConnectToDB(false);
}

inline std::int64_t postedRows() {
    qv::Statement query = modWriteToDB::gDBConnection()->prepare(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")");
    query.step();
    return query.getInt64(0);
}

inline double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace posting

// Measures Apply, start to commit, on a fresh copy of `prepared` each iteration; with argument 1,
// a rerun after a first Apply. Reports the runs' highest peak resident memory, their mean processor
// time and the rows the last one posted; with QV_BENCH_PHASES set, each run's phases of 5 ms or
// more to stderr (timing a pass's two texts a row adds about 1.5 % to the run's instructions).
// `mustPostEvery` refuses a run that held any claim. `afterEach`, untimed, follows each run once
// its connection is closed; returning false (with the error it set) ends the measurement.
inline void measureApplyPayments(benchmark::State& state, const std::filesystem::path& prepared,
                                 const std::filesystem::path& working, bool mustPostEvery,
                                 const std::function<bool()>& afterEach = {}) {
    using modApplyPayments::Outcome;
    const auto posts = [mustPostEvery](Outcome outcome) {
        return mustPostEvery ? outcome == Outcome::Posted
                             : outcome != Outcome::Failed && outcome != Outcome::StagingReplaced;
    };
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    const bool rerun = state.range(0) != 0;
    const bool timed = std::getenv("QV_BENCH_PHASES") != nullptr;
    std::int64_t before = 0, after = 0;
    double processor = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!posting::connectFreshCopy(prepared, working)) {
            state.SkipWithError(modWriteToDB::gDatabaseProblem().c_str());
            break;
        }
        if (rerun && !posts(modApplyPayments::ApplyPayments())) {
            state.SkipWithError("the first run did not post");
            break;
        }
        before = posting::postedRows();
        malloc_trim(0);   // what the setup freed is not the run's
        resetPeak();
        PostingPhaseTimes phases;
        UnseenPostingView unseen;
        modApplyPayments::PostingView* previousView =
            modApplyPayments::SetPostingView(timed ? static_cast<modApplyPayments::PostingView*>(&phases) : &unseen);
        const double processorBefore = posting::processorSeconds();
        state.ResumeTiming();
        const Outcome outcome = modApplyPayments::ApplyPayments();
        state.PauseTiming();
        modApplyPayments::SetPostingView(previousView);
        if (timed) phases.print();
        processor += posting::processorSeconds() - processorBefore;
        peak = std::max(peak, peakResidentMegabytes());
        if (!posts(outcome)) {
            state.SkipWithError(messages->shown().empty() ? "not posted" : messages->shown().back().text.c_str());
            break;
        }
        after = posting::postedRows();
        posting::disconnect();
        if (afterEach && !afterEach()) break;
        state.ResumeTiming();
    }
    state.counters["processor_s"] = processor / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["peak_RSS_MB"] = peak;
    state.counters["rows_posted"] = static_cast<double>(after - before);
    posting::disconnect();
    qv::installMessageService(previous);
}

}  // namespace qv::bench
