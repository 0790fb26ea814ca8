// The 837 check of a claim file with 2,000 findings, stored in a real billing database: one
// finding for each of 2,000 claims (a required element left empty), every claim's key handed to
// its findings. Counts the findings stored; the figure is the whole analysis, report included.
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/RuleSets.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/UpdateDB.h"

#include "bench/RunFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFindings = 2000;

// The claim file, its rule set and the billing database in a private folder, made once.
class ClaimFile {
public:
    static const ClaimFile& get() {
        static const ClaimFile file;
        return file;
    }
    const std::string& path() const { return path_; }

private:
    ClaimFile() {
        for (const char* variable : {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            setenv(variable, (folder_ / "settings").c_str(), 1);
        fs::create_directories(folder_ / "rules");
        // One rule: the claim note (CLM12) is required.
        std::ofstream(folder_ / "rules" / "Generic ANSI 837 Rules.txt", std::ios::binary)
            << "\"Claim Information\",\"Claim Note\",\"12\",\"2300\",\"CLM\",\"\",\"12\",\"\",\"Screen\",\"Box\",4,"
               "\"\",0,0,1\r\n";
        ediscope::OverrideRulesFolder(folder_ / "rules");
        std::string text =
            "ISA*00*          *00*          *ZZ*SUB1           *ZZ*RECV1          *240315*0905*U*00401*000000042*1*T*:~"
            "GS*HC*SUB1*RECV1*20240315*0905*8*X*004010X098A1~ST*837*0001~HL*1**20*1~";
        for (int claim = 1; claim <= kFindings; ++claim) text += "CLM*" + std::to_string(claim) + "-A*75***11::1*Y*A*Y*Y~";
        text += "SE*0*0001~GE*1*8~IEA*1*000000042~";
        path_ = (folder_ / "claims.837").string();
        std::ofstream(path_, std::ios::binary) << text;
        const fs::path database = folder_ / "QvData.db";
        CreateInstalledDatabase(database);
        modOptions::CreateProgramSettings();
        modOptions::ProgramSettings()->WriteEntry("Database", database.string());
    }

    qv::bench::RunFolder folder_{"bench-check837"};
    std::string path_;
};

void BM_Check837Findings(benchmark::State& state) {
    const ClaimFile& file = ClaimFile::get();
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    std::int64_t stored = 0;
    for (auto _ : state) {
        // As a new run of the program: the check connects and empties the findings of the last one.
        modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        modAnalyze::RunState run;
        const std::string result = modAnalyze::Analyze(run, file.path(), "ANSI", "");
        state.PauseTiming();
        if (result.empty() || run.StagingFailed || !messages->shown().empty()) {
            state.SkipWithError(messages->shown().empty() ? "the check did not complete"
                                                          : messages->shown().front().text.c_str());
            state.ResumeTiming();
            break;
        }
        qv::Statement count = modWriteToDB::gDBConnection()->prepare("SELECT COUNT(*) FROM \"Claim Response Table\"");
        stored = count.step() ? count.getInt64(0) : -1;
        state.ResumeTiming();
    }
    state.counters["findings_stored"] = static_cast<double>(stored);
    ediscope::installRemittanceStaging(nullptr);
    qv::installMessageService(previous);
}

BENCHMARK(BM_Check837Findings)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
