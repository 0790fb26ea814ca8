// Speed of the database utilities on an office-sized database (100,000 patients, 300,000
// claims): a monitor refresh with 50 workstations holding 500 locks (target under 100 ms),
// Vaultry's backup and compact against what the same work costs with standard tools on the same
// file, measured in the same run, each baseline just before each round (targets: every round of
// the backup within 1.25x of `zip -1` of the database file, compact within 1.5x of SQLite's
// VACUUM INTO followed by PRAGMA quick_check), and a Brenlow merge with delete of an entry used by
// 20,000 patients and 60,000 claims (under 1 s).
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/UpdateDB.h"
#include "utilities/qvmonitor/core/MonitorTree.h"
#include "utilities/merge/core/MergeKinds.h"
#include "utilities/vaultry/core/CompactRepair.h"
#include "utilities/vaultry/core/VaultryBackup.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int Patients = 100'000;
constexpr int ClaimsPerPatient = 3;
constexpr int Workstations = 50;
constexpr int LocksPerWorkstation = 10;
// The entry a merge replaces: the facility, referring, billing and rendering provider of the
// first patients, and the rendering provider of their claims.
constexpr int PatientsOfTheDuplicate = 20'000;

class Workspace {
public:
    static Workspace& get() {
        static Workspace workspace;
        return workspace;
    }
    fs::path database() const { return folder_.path() / "QvData.mdb"; }
    fs::path folder() const { return folder_.path(); }

private:
    Workspace() {
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        db.execute("INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyName\") VALUES (1, 'Dr A'), (2, 'Dr A.'), (3, 'Dr B')");
        auto patient = db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", "
                                  "\"PatientAccountNo\", \"ContractID\", \"FacilityFID\", \"ReferringProviderFID\", "
                                  "\"BillingProviderFID\", \"RenderingProviderFID\") VALUES (?1, ?2, 'Ann', ?3, 0, ?4, ?4, ?4, ?4)");
        auto claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\", \"RenderingPhyFID\") VALUES (?1, 0, ?2)");
        for (int id = 1; id <= Patients; ++id) {
            const int provider = id <= PatientsOfTheDuplicate ? 1 : 3;
            patient.bind(1, id).bind(2, "Patient " + std::to_string(id)).bind(3, "ACC" + std::to_string(id)).bind(4, provider).exec();
            for (int c = 0; c < ClaimsPerPatient; ++c) claim.bind(1, id).bind(2, provider).exec();
        }
        auto user = db.prepare("INSERT INTO \"User Table\" (\"ProgID\", \"ComputerName\", \"ComputerID\", \"SessionStart\") "
                               "VALUES ('Quorvia', ?1, ?2, '2026-03-07 08:00:00')");
        auto lock = db.prepare("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\", \"dtmLocked\") "
                               "VALUES (?1, ?2, '2026-03-07 09:00:00')");
        for (int w = 0; w < Workstations; ++w) {
            const std::string id = "{WS-" + std::to_string(w) + "}";
            user.bind(1, "desk " + std::to_string(w)).bind(2, id).exec();
            for (int l = 0; l < LocksPerWorkstation; ++l) lock.bind(1, 1 + w * 1000 + l).bind(2, id).exec();
        }
        transaction.commit();
    }
    qv::bench::Workspace folder_{"qv-bench-utilities"};
};

void BM_MonitorRefresh(benchmark::State& state) {
    const fs::path database = Workspace::get().database();
    for (auto _ : state) benchmark::DoNotOptimize(qvmonitor::LoadMonitorTree(database));
}
BENCHMARK(BM_MonitorRefresh)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `zip -1` of the database file into a new archive: the backup's baseline. Seconds, or a negative
// number when zip did not run or failed.
double zipFastest(const fs::path& database, const fs::path& archive) {
    fs::remove(archive);
    std::string program = "zip", level = "-1", quiet = "-q", flat = "-j", to = archive.string(), from = database.string();
    char* arguments[] = {program.data(), level.data(), quiet.data(), flat.data(), to.data(), from.data(), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (::posix_spawnp(&child, "zip", nullptr, nullptr, arguments, environ) != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return secondsSince(start);
}

// SQLite's VACUUM INTO a new file, then PRAGMA quick_check of that file: the compact's baseline.
// Seconds, or a negative number when a step failed.
double vacuumIntoAndQuickCheck(const fs::path& database, const fs::path& target) {
    fs::remove(target);
    const Clock::time_point start = Clock::now();
    bool ok = false;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* vacuum = nullptr;
        if (sqlite3_prepare_v2(connection, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(vacuum, 1, target.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(vacuum) == SQLITE_DONE;
        }
        sqlite3_finalize(vacuum);
    }
    sqlite3_close(connection);
    connection = nullptr;
    if (ok && sqlite3_open_v2(target.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        ok = sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    } else {
        ok = false;
    }
    sqlite3_close(connection);
    fs::remove(target);
    return ok ? secondsSince(start) : -1;
}

// Each round runs the baseline (outside the measured time) and then the utility, so that both see
// the same file and the same load; the counters give the baseline's mean, the ratio of the sums
// and the worst round's ratio.
template <class Baseline, class Utility>
void againstBaseline(benchmark::State& state, const char* name, Baseline&& baseline, Utility&& utility) {
    double baselineSeconds = 0, utilitySeconds = 0, worstRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double seconds = baseline();
        if (seconds < 0) {
            state.SkipWithError(("the baseline " + std::string(name) + " failed").c_str());
            break;
        }
        baselineSeconds += seconds;
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        if (!utility()) {
            state.SkipWithError("the utility failed");
            break;
        }
        const double taken = secondsSince(start);
        utilitySeconds += taken;
        worstRatio = std::max(worstRatio, taken / seconds);
    }
    const double rounds = static_cast<double>(state.iterations());
    if (rounds == 0 || baselineSeconds <= 0) return;
    state.counters[std::string(name) + "_ms"] = baselineSeconds / rounds * 1000;
    state.counters[std::string("x_") + name] = utilitySeconds / baselineSeconds;
    // The round furthest from its own baseline: a target holds for every round.
    state.counters[std::string("worst_x_") + name] = worstRatio;
}

void BM_VaultryCompact(benchmark::State& state) {
    const fs::path database = Workspace::get().database();
    const fs::path target = Workspace::get().folder() / "vacuumed.mdb";
    againstBaseline(
        state, "vacuum_into_quick_check", [&] { return vacuumIntoAndQuickCheck(database, target); },
        [&] { return vaultry::CompactAndRepair(database.string(), [](const std::string&) {}).has_value(); });
}
BENCHMARK(BM_VaultryCompact)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VaultryBackup(benchmark::State& state) {
    const fs::path database = Workspace::get().database();
    const fs::path zipped = Workspace::get().folder() / "zip-1.zip";
    const std::string archive = (Workspace::get().folder() / "Backup.zip").string();
    againstBaseline(
        state, "zip_1", [&] { return zipFastest(database, zipped); },
        [&] { return vaultry::BackUpDatabase(database.string(), "", archive, true, nullptr).ok; });
    fs::remove(archive);
    fs::remove(zipped);
}
BENCHMARK(BM_VaultryBackup)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BrenlowMergeWithDelete(benchmark::State& state) {
    const fs::path copy = Workspace::get().folder() / "merge.mdb";
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(Workspace::get().database(), copy, fs::copy_options::overwrite_existing);
        qv::Database db;
        qv::OpenOptions exclusive;
        exclusive.exclusive = true;
        db.open(copy, exclusive);
        state.ResumeTiming();
        if (merge::MergeEntry(db, merge::PhysicianMerge(), 1, 2, true) != (1 + ClaimsPerPatient) * PatientsOfTheDuplicate) {
            state.SkipWithError("the merge missed references");
        }
    }
    fs::remove(copy);
}
BENCHMARK(BM_BrenlowMergeWithDelete)->Unit(benchmark::kMillisecond);

}  // namespace
