// x12-parser, the npm registry's streaming X12 parser for node, as the peer the 835 analysis is set
// against. It is installed when a benchmark first asks for it, into a folder of the build tree
// (never the source tree), pinned to one version so that runs compare; x12_parser_parse.js times
// its parse. Without node or npm, or when the registry cannot be reached, there is no peer and
// `skipped` says why, so that the run can say the comparison was left out.
#pragma once

#include "platform/shell/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qv::bench {

class X12ParserPeer {
public:
    static constexpr const char* Package = "x12-parser";
    static constexpr const char* Version = "1.3.0";

    struct Parse {
        double seconds = 0;
        double processorSeconds = 0;   // user and system time of every thread of node
        long segments = 0;
    };

    // folder: where the package is installed; script: x12_parser_parse.js.
    X12ParserPeer(std::filesystem::path folder, std::filesystem::path script)
        : folder_(std::move(folder)), script_(std::move(script)) {
        std::filesystem::create_directories(folder_);
        install();
    }

    bool available() const { return skipped_.empty(); }
    // Why there is no peer; empty when there is one.
    const std::string& skipped() const { return skipped_; }

    // One parse of the file; nullopt, with skipped() saying why, when it did not run to its end.
    std::optional<Parse> parse(const std::filesystem::path& file) {
        if (!available()) return std::nullopt;
        std::string output;
        if (!run({"node", script_.string(), folder_.string(), file.string()}, std::chrono::minutes(10), output)) {
            skipped_ = "node could not parse the file with " + std::string(Package) + ": " + output;
            return std::nullopt;
        }
        Parse parse;
        if (!(std::istringstream(output) >> parse.segments >> parse.seconds >> parse.processorSeconds)) {
            skipped_ = "the peer's script printed \"" + output + "\", not a segment count and two times";
            return std::nullopt;
        }
        return parse;
    }

private:
    void install() {
        std::string output;
        if (!run({"node", "--version"}, std::chrono::minutes(1), output)) {
            skipped_ = "node is not installed (" + output + ")";
            return;
        }
        if (installedVersion()) return;
        if (!run({"npm", "--version"}, std::chrono::minutes(1), output)) {
            skipped_ = "npm is not installed (" + output + ")";
            return;
        }
        const std::string package = std::string(Package) + "@" + Version;
        if (!run({"npm", "install", "--no-audit", "--no-fund", "--no-save", "--no-package-lock", "--prefix",
                  folder_.string(), package},
                 std::chrono::minutes(5), output) ||
            !installedVersion()) {
            skipped_ = "npm could not install " + package + " into " + folder_.string() + ": " + output;
        }
    }

    // The pinned version is the one in the folder.
    bool installedVersion() const {
        std::ifstream manifest(folder_ / "node_modules" / Package / "package.json");
        std::stringstream text;
        text << manifest.rdbuf();
        return text.str().find(std::string("\"version\": \"") + Version + "\"") != std::string::npos;
    }

    // Runs the program to its end; its output (or why it failed) in `output`. True when it exited 0.
    bool run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout, std::string& output) const {
        const std::filesystem::path log = folder_ / "output.txt";
        qv::StandardStreams streams;
        streams.output = streams.error = log;
        qv::StartResult started = qv::startProcess(arguments, {}, streams);
        if (!started.started()) {
            output = arguments.front() + " could not be started: " + started.reason;
            return false;
        }
        const bool ended = started.process.waitForExit(timeout);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(log);
        output = text.str();
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
        if (!ended) output = arguments.front() + " did not end within its time";
        return ended && started.process.exitCode() == 0;
    }

    std::filesystem::path folder_;
    std::filesystem::path script_;
    std::string skipped_;
};

}  // namespace qv::bench
