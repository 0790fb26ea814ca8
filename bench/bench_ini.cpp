// Speed of the log-in rules check: reading a settings.ini of a few dozen users and looking
// up the status switches and one user, as every user check at start-up does.
#include "bench/RunFolder.h"
#include "shared/IniFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A generated settings.ini in a private temporary folder, removed at exit.
class SettingsFile {
public:
    explicit SettingsFile(int users) {
        path_ = (folder_ / "settings.ini").string();
        std::ofstream out(path_, std::ios::binary);
        out << "[Status]\r\nEnabled=1\r\nUseQuorviaLogin=1\r\nUseWindowsLogin=0\r\n\r\n[Users]\r\n";
        for (int i = 0; i < users; ++i) {
            out << "user" << i << '=' << (i * 37) % 4096 << "\r\n";
        }
        out << "\r\n[Pwds]\r\n";
        for (int i = 0; i < users; ++i) {
            out << "user" << i << "=pass-" << i * 7919 << "\r\n";
        }
    }
    const std::string& path() const { return path_; }

private:
    qv::bench::RunFolder folder_{"bench-ini"};
    std::string path_;
};

void BM_IniReadAndCheckUser(benchmark::State& state) {
    const int users = static_cast<int>(state.range(0));
    SettingsFile file(users);
    const std::string lastUser = "USER" + std::to_string(users - 1);
    for (auto _ : state) {
        CIniFile ini;
        ini.SetPath(file.path());
        if (!ini.ReadFile()) {
            state.SkipWithError("settings.ini could not be read");
            break;
        }
        benchmark::DoNotOptimize(ini.GetValueInt("status", "enabled"));
        benchmark::DoNotOptimize(ini.GetValueInt("Status", "UseQuorviaLogin"));
        benchmark::DoNotOptimize(ini.GetValue("Users", lastUser));
        benchmark::DoNotOptimize(ini.GetValue("Pwds", lastUser));
    }
}
BENCHMARK(BM_IniReadAndCheckUser)->Arg(10)->Arg(40)->Arg(200);

}  // namespace
