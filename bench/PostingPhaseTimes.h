// How long each status line of a posting run lasted, to tell where a run spends its time: the
// view a posting benchmark installs.
#pragma once

#include "ediscope/posting/modApplyPayments.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::bench {

class PostingPhaseTimes : public modApplyPayments::PostingView {
public:
    void SetStatus(const std::string& text) override {
        const auto now = std::chrono::steady_clock::now();
        if (!current_.empty()) seconds_[current_] += std::chrono::duration<double>(now - since_).count();
        current_ = text.rfind("Finding", 0) == 0 || text.rfind("Processing", 0) == 0 ? text.substr(0, 10) : text;
        since_ = now;
    }
    void SetProgress(float, float) override {}
    // The slowest phases, to stderr.
    void print() const {
        std::vector<std::pair<double, std::string>> phases;
        for (const auto& [text, seconds] : seconds_) phases.emplace_back(seconds, text);
        std::sort(phases.rbegin(), phases.rend());
        for (std::size_t i = 0; i < phases.size() && i < 8; ++i)
            std::fprintf(stderr, "  %8.3f s  %s\n", phases[i].first, phases[i].second.c_str());
    }

private:
    std::map<std::string, double> seconds_;
    std::string current_;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace qv::bench
