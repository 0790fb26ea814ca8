// Speed of the database utilities on an office-sized database (100,000 patients, 300,000
// claims): a monitor refresh with 50 workstations holding 500 locks (target under 100 ms),
// Vaultry's compact and backup against a plain copy of the file (target within 3x each; the copy is
// measured both as it lies in the page cache and flushed to disk), and a
// Brenlow merge with delete of an entry used by 20,000 patients and 60,000 claims (under 1 s).
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/UpdateDB.h"
#include "utilities/qvmonitor/core/MonitorTree.h"
#include "utilities/merge/core/MergeKinds.h"
#include "utilities/vaultry/core/CompactRepair.h"
#include "utilities/vaultry/core/VaultryBackup.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

void BM_CopyFile(benchmark::State& state) {
    const fs::path copy = Workspace::get().folder() / "copy.mdb";
    for (auto _ : state) {
        fs::copy_file(Workspace::get().database(), copy, fs::copy_options::overwrite_existing);
    }
    fs::remove(copy);
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

// The same copy, on disk when it ends, as the utilities leave every file they write.
void BM_CopyFileToDisk(benchmark::State& state) {
    const fs::path copy = Workspace::get().folder() / "copy.mdb";
    for (auto _ : state) {
        fs::copy_file(Workspace::get().database(), copy, fs::copy_options::overwrite_existing);
        const int descriptor = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || ::fsync(descriptor) != 0) state.SkipWithError("the copy could not be flushed");
        if (descriptor >= 0) ::close(descriptor);
    }
    fs::remove(copy);
}
BENCHMARK(BM_CopyFileToDisk)->Unit(benchmark::kMillisecond);

void BM_VaultryCompact(benchmark::State& state) {
    const std::string database = Workspace::get().database().string();
    for (auto _ : state) {
        if (!vaultry::CompactAndRepair(database, [](const std::string&) {})) state.SkipWithError("compact failed");
    }
}
BENCHMARK(BM_VaultryCompact)->Unit(benchmark::kMillisecond);

void BM_VaultryBackup(benchmark::State& state) {
    const std::string database = Workspace::get().database().string();
    const std::string archive = (Workspace::get().folder() / "Backup.zip").string();
    for (auto _ : state) {
        if (!vaultry::BackUpDatabase(database, "", archive, true, nullptr).ok) state.SkipWithError("backup failed");
    }
    fs::remove(archive);
}
BENCHMARK(BM_VaultryBackup)->Unit(benchmark::kMillisecond);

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
