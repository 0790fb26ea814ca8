// QvLink on a large practice: 20,000 active customers (a tenth of them jobs) played by the test
// company, 100,000 patients in one group. The linking screen opened and switched to "All"
// (the library's reading of every customer included), and the auto link of 1,000 patients of
// whom half are found by name and half added.
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/testing/CompanyResponder.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "quorvia/db/UpdateDB.h"
#include "qvlink/core/CustomerLinks.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modMain.h"
#include "qvlink/core/modUtilities.h"
#include "qvlink/ui/frmCustomers.h"

#include "bench/BenchFolders.h"

#include <QApplication>
#include <QTabBar>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Customers = 20000;
constexpr int Patients = 100000;
constexpr int Linked = 1000;

struct Setting {
    fs::path folder;
    fs::path base;
};

std::string PatientName(int i) {
    return "Patient" + std::to_string(i);
}

Setting& setting() {
    static const qv::test::TempFolder folder("qv-bench-qvlink");
    static Setting made = [] {
        Setting s;
        s.folder = folder.path();
        qv::bench::usePrivateProgramFolders(s.folder);
        qv::installMessageService(std::make_shared<qv::RecordingMessageService>());
        s.base = s.folder / "base.db";
        CreateInstalledDatabase(s.base);
        qv::Database db;
        db.open(s.base);
        db.execute("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (9, 'Everyone')");
        qv::Transaction transaction(db);
        qv::Statement insert = db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", "
                                          "\"ContractID\") VALUES (?1, ?2, 9)");
        for (int i = 0; i < Patients; ++i) {
            insert.bind(1, PatientName(i)).bind(2, std::string("Pat"));
            insert.exec();
            insert.reset();
        }
        transaction.commit();
        return s;
    }();
    return made;
}

// A company of Customers customers, a tenth of them jobs; the first Linked / 2 patients' names
// are among the customers.
std::shared_ptr<plimbex::test::CompanyResponder> MakeCompany() {
    auto company = std::make_shared<plimbex::test::CompanyResponder>();
    company->customers.reserve(Customers + Linked);
    int made = 0;
    for (int i = 0; i < Linked / 2; ++i, ++made) company->AddCustomer(PatientName(i) + ", Pat");
    for (; made < Customers; ++made) {
        if (made % 10 == 0) company->AddCustomer("Job " + std::to_string(made), "Customer " + std::to_string(made - 1));
        else company->AddCustomer("Customer " + std::to_string(made));
    }
    return company;
}

void Connect(const std::shared_ptr<plimbex::test::CompanyResponder>& company) {
    auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::test::AttachResponder(*scripted, company);
    plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, [scripted] { return scripted; });
    struct View : modUtilities::ConnectionView {
        std::string CompanyFileText() const override { return {}; }
        void SetCompanyFileText(const std::string&) override {}
        void SetFileStatus(const std::string&) override {}
    } view;
    gQBConnection().reset();
    std::string file;
    modUtilities::ConnectToQB(file, view);
}

// Made once and left to the end of the process: Qt's own statics go before a static application would.
// The library's connection goes while the library is still whole, not among the statics at exit.
void Disconnect() {
    gQBConnection().reset();
    plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, {});
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_qvlink";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void Prepare(const fs::path& database) {
    fs::copy_file(setting().base, database, fs::copy_options::overwrite_existing);
    modMain::InitProgramSettingsReg();
    gDefaultsSettings().WriteEntry("ContractID", "9");
    gDatabase().close();
    gDatabasePath() = database.string();
    gDatabaseFolder() = database.parent_path().string() + "/";
}

void BM_LinkingFormOnAll(benchmark::State& state) {
    setting();
    application();
    const fs::path database = setting().folder / "run.db";
    Prepare(database);
    auto company = MakeCompany();
    Connect(company);
    for (auto _ : state) {
        frmCustomers form;
        form.findChild<QTabBar*>(QStringLiteral("tabStrip"))->setCurrentIndex(0);
        benchmark::DoNotOptimize(form.findChild<QTreeWidget*>(QStringLiteral("lvQBCustomers"))->topLevelItemCount());
        state.PauseTiming();
        gDatabase().close();
        state.ResumeTiming();
    }
    Disconnect();
}
BENCHMARK(BM_LinkingFormOnAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoLinkThousand(benchmark::State& state) {
    setting();
    const fs::path database = setting().folder / "autolink.db";
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(database);
        auto company = MakeCompany();
        Connect(company);
        modDAODatabase::OpenDB(database.string(), false, false);
        state.ResumeTiming();
        // The first Linked patients: half of them are customers already, half are added.
        for (int id = 1; id <= Linked; ++id)
            qvlink::AutoLinkRow(gDatabase(), qvlink::BillingKind::Patient, id, qvlink::NotLinked);
        state.PauseTiming();
        gDatabase().close();
        Disconnect();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoLinkThousand)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
