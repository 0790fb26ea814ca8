// The data exchange with the outside programs on a billing database of 100,000 patients (made
// once for the run): the scheduler's import at first display (2,000 patient lines and 5,000
// appointments) and the bulk export of every active patient to both link files.
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "quorvia/admin/exchange/PatientLinkFiles.h"
#include "quorvia/admin/exchange/SchedulerImport.h"
#include "quorvia/base/Profile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Patients = 100000;
constexpr int PatientLines = 2000;
constexpr int Appointments = 5000;

std::string code(int patient) {
    return "Q" + std::to_string(1000000 + patient);
}

struct Setting {
    fs::path folder;
    fs::path base;   // the database every iteration starts from
};

Setting& setting() {
    // Every question of the import takes its default answer, Yes, as a user updating every patient.
    static const qv::bench::Workspace space("qv-bench-exchange");
    static Setting made = [] {
        Setting s;
        s.folder = space.path();
        s.base = space.installDatabase("base.db");
        qv::Database db;
        db.open(s.base);
        db.execute("BEGIN");
        qv::Statement add = db.prepare(
            R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI", "PatientSex", )"
            R"("PatientBirthDate", "PatientCity", "PatientState", "PatientZipCode", "ContractID", "Active", "ExternalFID", )"
            R"("DefaultCharge", "DefaultProcedure") VALUES (?1, ?2, 'First', 'Q', 1, '1970-01-02', 'Austin', 'TX', '78701', 1, 1, ?3, 650000, '99213'))");
        for (int i = 1; i <= Patients; ++i) add.bind(1, i).bind(2, "Lastname" + std::to_string(i)).bind(3, code(i)).exec();
        // Every other patient of the appointments has an open claim already.
        qv::Statement claim = db.prepare(
            R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "Paid", "Printed") VALUES (?1, 1, 'Not Paid', 'Not Printed'))");
        for (int i = 1; i <= Appointments; i += 2) claim.bind(1, i * 17 % Patients + 1).exec();
        db.execute("COMMIT");
        return s;
    }();
    return made;
}

fs::path freshCopy(const Setting& s, const std::string& name) {
    const fs::path run = s.folder / name;
    fs::remove_all(run);
    fs::create_directories(run);
    fs::copy_file(s.base, run / "QvData.db");
    return run;
}

void writeSchedulerFiles(const fs::path& folder) {
    std::ofstream patients(folder / "today.QVO", std::ios::binary);
    for (int i = 0; i < PatientLines; ++i) {
        // Half update existing patients, half are new.
        const std::string id = "N" + std::to_string(i);
        patients << '"' << id << "\",\"ann\",\"lee" << i << "\",\"555-0100\",\"\",\"1 main st\",\"\",\"austin\",\"tx\",\"78701\","
                 << "\"\",\"\",\"\",\"03/04/1970\",\"\",\"\",\"\"\r\n";
    }
    std::ofstream appointments(folder / "QvSchedule.AXF", std::ios::binary);
    for (int i = 0; i < Appointments; ++i) {
        appointments << code(i * 17 % Patients + 1) << ",12/" << (i % 28 + 1) << "/2026,250.00,,,,\"follow-up|visit\",x\r\n";
    }
}

void BM_SchedulerImportAtFirstDisplay(benchmark::State& state) {
    const Setting& s = setting();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path run = freshCopy(s, "import");
        writeSchedulerFiles(run);
        qv::Database db;
        db.open(run / "QvData.db");
        state.ResumeTiming();
        ImportQvSchedulePatientRecords(db, run, "1");
        ImportQvScheduleApptRecords(db, run);
        state.PauseTiming();
        if (fs::exists(run / "QvSchedule.AXF") || fs::exists(run / "today.QVO")) state.SkipWithError("a file was not imported");
        db.close();
        state.ResumeTiming();
    }
    state.counters["patients"] = Patients;
    state.counters["patient lines"] = PatientLines;
    state.counters["appointments"] = Appointments;
}
BENCHMARK(BM_SchedulerImportAtFirstDisplay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BulkLinkExport(benchmark::State& state) {
    const Setting& s = setting();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path run = freshCopy(s, "export");
        qv::Database db;
        db.open(run / "QvData.db");
        // The worst case: every patient's scheduler code is still to be made.
        db.execute(R"(UPDATE "Patient Table" SET "ExternalFID" = NULL)");
        state.ResumeTiming();
        ExportAllPatientRecords(db, run, {true, true}, 1, true);
        state.PauseTiming();
        if (fs::file_size(run / TurboDocLinkFile) == 0 || fs::file_size(run / SchedulerLinkFile) == 0)
            state.SkipWithError("a link file is empty");
        db.close();
        state.ResumeTiming();
    }
    state.counters["patients"] = Patients;
}
BENCHMARK(BM_BulkLinkExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
