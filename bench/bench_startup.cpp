// Start-up of the main program up to the first shown main frame, and the main view's commands
// once it runs, on a billing database of 100,000 patients in 20 groups with 300,000 claims and
// 1,000,000 service lines (and one claim of 50 lines), made once for the run (offscreen, with private settings and folders).
#include "bench/BenchApplication.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "bench/RunEnd.h"
#include "platform/db/Database.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/CleanExit.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/frame/PellimarApp.h"
#include "quorvia/frame/PellimarDoc.h"
#include "quorvia/mainview/ClaimListDlg.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/mainview/PatientListDlg.h"

#include <QAbstractItemModel>
#include <QTabBar>
#include <QTableView>

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Patients = 100000;
constexpr int Groups = 20;
constexpr int Claims = 300000;
constexpr int Lines = 1000000;

// One claim more, of 50 lines, for the claim page's measure.
constexpr int BigClaim = Claims + 1;
constexpr int BigClaimPatient = 1;
constexpr int BigClaimLines = 50;

// Patients take the groups in turn, so each group holds 5,000 patients and 15,000 claims.
int groupOf(int patient) {
    return patient % Groups;
}

// Three letters from the number lead the name, so a typed three-letter prefix finds a handful.
std::string lastName(int patient) {
    std::string name;
    for (int n = patient, i = 0; i < 3; ++i, n /= 26) name += static_cast<char>((i == 0 ? 'A' : 'a') + n % 26);
    return name + "son" + std::to_string(patient);
}

struct Setting {
    fs::path database;
};

Setting& setting() {
    // The run's folder (settings, logs and a database of some 40 MB) goes with the process,
    // after everything that uses it.
    static const qv::bench::Workspace space("qv-bench-startup");
    static Setting made = [] {
        Setting s;
        // The single-instance guard stays in the run's folder too.
        qv::bench::usePrivateFolders(space.path(), {"QV_INSTANCE_DIR"});

        s.database = space.installDatabase("QvData.mdb");
        qv::Database db;
        db.open(s.database);
        db.execute("BEGIN");
        qv::Statement group = db.prepare("INSERT OR IGNORE INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") "
                                         "VALUES (?1, ?2)");
        for (int g = 0; g < Groups; ++g) group.bind(1, g).bind(2, "Group " + std::to_string(g)).exec();
        qv::Statement add = db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", "
                                       "\"PatientFirstName\", \"PatientCity\", \"ContractID\", \"Active\") "
                                       "VALUES (?1, ?2, ?3, ?4, ?5, 1)");
        for (int i = 1; i <= Patients; ++i) {
            add.bind(1, i).bind(2, lastName(i)).bind(3, "First").bind(4, "Austin").bind(5, groupOf(i)).exec();
        }
        qv::Statement claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", "
                                         "\"dtmFirstClaimDate\", \"Paid\", \"Printed\", \"BalanceDue\") "
                                         "VALUES (?1, ?2, ?3, '2024-03-15', 'Not Paid', 'Not Printed', 1250000)");
        qv::Statement line = db.prepare(
            "INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"ToDate\", \"CPT\", "
            "\"Charges\", \"LineItemGUID\") VALUES (?1, ?2, '2024-03-15', '2024-03-15', '99213', 1250000, ?3)");
        qv::bench::dealClaimsToPatients(
            Patients, Claims, Lines,
            [&](long c, long patient) { claim.bind(1, c).bind(2, patient).bind(3, groupOf(patient)).exec(); },
            [&](long c, long patient, int, long number) {
                line.bind(1, c).bind(2, patient).bind(3, "L" + std::to_string(number - 1)).exec();
            });
        // Patient 1's last claim has 50 lines, for the claim page opened from its tab.
        claim.bind(1, BigClaim).bind(2, BigClaimPatient).bind(3, groupOf(BigClaimPatient)).exec();
        for (int l = 0; l < BigClaimLines; ++l) line.bind(1, BigClaim).bind(2, BigClaimPatient).bind(3, "B" + std::to_string(l)).exec();
        db.execute("COMMIT");
        db.close();
        WriteProfileString("Defaults", "Database", s.database.string());
        WriteProfileInt("Defaults", "DBUpdated", CurrentSchemaLevel);
        // The office's previous run ended cleanly, as every measured run below does.
        MarkCleanExit(s.database.string());

        StartupUi ui;
        ui.screenWidth = [] { return 1024; };
        ui.tipAtStartup = [](QWidget*) {};
        ui.followupQuestion = [](const std::string&) { return 7; };
        SetStartupUi(ui);

        qv::bench::application("bench_startup");
        return s;
    }();
    return made;
}

// Start-up after a clean end of the previous run, the usual case (target under 1 s), and with the
// full integrity check that follows a run that did not end cleanly, asked for here with the
// command line (no target).
void BM_StartupToMainFrame(benchmark::State& state, const QStringList& arguments) {
    setting();
    for (auto _ : state) {
        CPellimarApp app(arguments);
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
BENCHMARK_CAPTURE(BM_StartupToMainFrame, after_clean_exit, QStringList())->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_StartupToMainFrame, with_full_check, QStringList(QStringLiteral("CheckDatabase")))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The running program, started once for the main view's measures and ended after the last
// benchmark (ending it saves the printer's name, which needs Qt whole).
CPellimarApp& runningApp() {
    setting();
    static CPellimarApp* running = [] {
        auto* app = new CPellimarApp({});
        if (!app->InitInstance()) std::abort();
        qv::bench::atEndOfRun([app] {
            app->ExitInstance();
            delete app;
        });
        return app;
    }();
    return *running;
}

CMainView& mainView() {
    return *runningApp().mainFrame()->mainView();
}

void BM_MainViewShownAfterTheFrame(benchmark::State& state) {
    CPellimarApp& app = runningApp();
    CPellimarDoc& doc = *app.document();
    for (auto _ : state) {
        auto* view = new CMainView(&doc.m_PatientSet, &doc.m_ClaimSet, nullptr, &doc.m_PayerSet);
        view->OnInitialUpdate();
        view->show();
        QApplication::processEvents();
        state.PauseTiming();
        view->OnClose();
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainViewShownAfterTheFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

QTabBar& mainViewTabs() {
    return *mainView().findChild<QTabBar*>();
}

// The tab showing the claim, after the patient holding it is loaded.
int claimTab(long claimId) {
    QTabBar& tabs = mainViewTabs();
    for (int tab = CMainView::FixedTabs; tab < tabs.count(); ++tab) {
        if (tabs.tabData(tab).toLongLong() == claimId) return tab;
    }
    return -1;
}

// A click on the tab of a claim of 50 lines, up to the claim page drawn with its lines (target
// under 100 ms); the patient page is shown again between the clicks.
void BM_ClaimPageOfFiftyLinesOpened(benchmark::State& state) {
    CMainView& view = mainView();
    view.LoadPatient(std::to_string(BigClaimPatient), false);
    QTabBar& tabs = mainViewTabs();
    const int tab = claimTab(BigClaim);
    if (tab < 0) {
        state.SkipWithError("the claim has no tab");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        tabs.setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
        tabs.setCurrentIndex(tab);
        QApplication::processEvents();
        runningApp().mainFrame()->repaint();
    }
    if (view.SelectedClaimID() != BigClaim) state.SkipWithError("the claim page did not open");
    state.counters["lines"] = BigClaimLines;
}
BENCHMARK(BM_ClaimPageOfFiftyLinesOpened)->Unit(benchmark::kMillisecond)->Iterations(20);

// A click on each of the three patient pages and New Charges in turn, each drawn before the next
// (target under 50 ms a switch).
void BM_MainViewTabSwitched(benchmark::State& state) {
    CMainView& view = mainView();
    view.LoadPatient("2500", false);
    QTabBar& tabs = mainViewTabs();
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % (CMainView::NewChargesTab + 1);
        tabs.setCurrentIndex(tab);
        QApplication::processEvents();
        runningApp().mainFrame()->repaint();
        if (tabs.currentIndex() != tab) state.SkipWithError("the view refused the tab");
    }
    tabs.setCurrentIndex(0);
    QApplication::processEvents();
}
BENCHMARK(BM_MainViewTabSwitched)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_FoundPatientLoaded(benchmark::State& state) {
    CMainView& view = mainView();
    int patient = 4321;
    for (auto _ : state) {
        view.LoadPatient(std::to_string(patient), false);
        patient += 997;
    }
}
BENCHMARK(BM_FoundPatientLoaded)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstNextPatientChangesTheSort(benchmark::State& state) {
    CMainView& view = mainView();
    for (auto _ : state) {
        state.PauseTiming();
        runningApp().document()->m_PatientSet.SetSort("");
        view.LoadPatient("777", true);
        state.ResumeTiming();
        view.NextPatientsBlankClaim();
    }
}
BENCHMARK(BM_FirstNextPatientChangesTheSort)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NextAndPreviousPatient(benchmark::State& state) {
    CMainView& view = mainView();
    view.LoadPatient("1500", false);
    view.NextPatientsBlankClaim();
    bool forward = true;
    for (auto _ : state) {
        if (forward) {
            view.NextPatientsBlankClaim();
        } else {
            view.PreviousPatientsBlankClaim();
        }
        forward = !forward;
    }
}
BENCHMARK(BM_NextAndPreviousPatient)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_F4OnAThreeLetterPrefix(benchmark::State& state) {
    runningApp();
    WriteProfileString("Defaults", "LastPatientGroup", "0");
    for (auto _ : state) {
        CPatientListDlg list;
        list.SetFilter({PatientListField::LastName, "Bcd"});
        benchmark::DoNotOptimize(list.Prepare());
    }
}
BENCHMARK(BM_F4OnAThreeLetterPrefix)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AllGroupsListed(benchmark::State& state) {
    runningApp();
    WriteProfileString("Defaults", "LastPatientGroup", "-1");
    for (auto _ : state) {
        CPatientListDlg list;
        list.Prepare();
        if (list.List()->model()->rowCount() != Patients) state.SkipWithError("not every patient was listed");
    }
    WriteProfileString("Defaults", "LastPatientGroup", "0");
}
BENCHMARK(BM_AllGroupsListed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindClaimById(benchmark::State& state) {
    CMainView& view = mainView();
    int claim = 123457;
    CMainView::Hooks hooks;
    hooks.askFindText = [&](const std::string&, const std::string&) { return std::optional(std::to_string(claim)); };
    view.SetHooks(hooks);
    for (auto _ : state) {
        view.OnFindClaimByID();
        if (view.SelectedClaimID() != claim) state.SkipWithError("the claim was not shown");
        claim += 7919;
    }
}
BENCHMARK(BM_FindClaimById)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ClaimArchivesOfAGroupFiltersCleared(benchmark::State& state) {
    runningApp();
    for (const char* key : {"Claim List Printed Only", "Claim List Exported Only", "Claim List Permanent Only",
                            "Claim List Not Paid Only", "Claim List Archived Only"}) {
        WriteProfileInt("User Settings", key, 0);
    }
    Program().currentContract = "3";
    for (auto _ : state) {
        CClaimListDlg list;
        list.Prepare();
        if (list.List()->model()->rowCount() != Claims / Groups) state.SkipWithError("not the group's claims");
    }
}
BENCHMARK(BM_ClaimArchivesOfAGroupFiltersCleared)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
