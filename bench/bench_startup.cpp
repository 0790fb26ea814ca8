// Start-up of the main program up to the first shown main frame, on a billing database of
// 100,000 patients made once for the run (offscreen, with private settings and folders).
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/app/Profile.h"
#include "quorvia/app/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/frame/PellimarApp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Patients = 100000;

struct Setting {
    fs::path folder;
    fs::path database;
    std::unique_ptr<QApplication> application;
};

Setting& setting() {
    // The run's folder (settings, logs and a database of some 40 MB) goes with the process,
    // after everything that uses it.
    static const qv::test::TempFolder folder("qv-bench-startup");
    static Setting made = [] {
        Setting s;
        s.folder = folder.path();
        // Qt wants its runtime folder private; without one it makes one in the temporary folder.
        bench::usePrivateFolders(s.folder, {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME",
                                            "XDG_DATA_HOME", "QV_INSTANCE_DIR", "XDG_RUNTIME_DIR"});
        qv::installMessageService(std::make_shared<qv::RecordingMessageService>());

        s.database = s.folder / "QvData.mdb";
        CreateInstalledDatabase(s.database);
        qv::Database db;
        db.open(s.database);
        db.execute("BEGIN");
        qv::Statement add = db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", "
                                       "\"PatientCity\", \"ContractID\") VALUES (?1, ?2, ?3, 0)");
        for (int i = 0; i < Patients; ++i) {
            add.bind(1, "Lastname" + std::to_string(i)).bind(2, "First").bind(3, "Austin").exec();
        }
        db.execute("COMMIT");
        db.close();
        WriteProfileString("Defaults", "Database", s.database.string());
        WriteProfileInt("Defaults", "DBUpdated", CurrentSchemaLevel);

        StartupUi ui;
        ui.screenWidth = [] { return 1024; };
        ui.tipAtStartup = [](QWidget*) {};
        ui.followupQuestion = [](const std::string&) { return 7; };
        SetStartupUi(ui);

        static int argc = 1;
        static char name[] = "bench_startup";
        static char* argv[] = {name, nullptr};
        s.application = std::make_unique<QApplication>(argc, argv);
        return s;
    }();
    return made;
}

void BM_StartupToMainFrame(benchmark::State& state) {
    setting();
    for (auto _ : state) {
        CPellimarApp app({});
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            app.ExitInstance();
            break;
        }
        benchmark::DoNotOptimize(app.mainFrame()->isVisible());
        state.PauseTiming();
        app.ExitInstance();
        Program() = ProgramState{};
        state.ResumeTiming();
    }
    state.counters["patients"] = Patients;
}
BENCHMARK(BM_StartupToMainFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
