// Speed of the database utilities on an office-sized database (100,000 patients, 300,000
// claims): a monitor refresh with 50 workstations holding 500 locks (target under 100 ms), and
// Vaultry's compact against a plain copy of the file (target within 3x).
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/UpdateDB.h"
#include "utilities/qvmonitor/core/MonitorTree.h"
#include "utilities/vaultry/core/CompactRepair.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Patients = 100'000;
constexpr int ClaimsPerPatient = 3;
constexpr int Workstations = 50;
constexpr int LocksPerWorkstation = 10;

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
        setenv("QV_USER_SETTINGS_DIR", (folder_.path() / "user").c_str(), 1);
        setenv("QV_MACHINE_SETTINGS_DIR", (folder_.path() / "machine").c_str(), 1);
        qv::installMessageService(std::make_shared<qv::RecordingMessageService>());
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        auto patient = db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", "
                                  "\"PatientAccountNo\", \"ContractID\") VALUES (?1, ?2, 'Ann', ?3, 0)");
        auto claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\") VALUES (?1, 0)");
        for (int id = 1; id <= Patients; ++id) {
            patient.bind(1, id).bind(2, "Patient " + std::to_string(id)).bind(3, "ACC" + std::to_string(id)).exec();
            for (int c = 0; c < ClaimsPerPatient; ++c) claim.bind(1, id).exec();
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
    qv::test::TempFolder folder_{"qv-bench-utilities"};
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

void BM_VaultryCompact(benchmark::State& state) {
    const std::string database = Workspace::get().database().string();
    for (auto _ : state) {
        if (!vaultry::CompactAndRepair(database, [](const std::string&) {})) state.SkipWithError("compact failed");
    }
}
BENCHMARK(BM_VaultryCompact)->Unit(benchmark::kMillisecond);

}  // namespace
