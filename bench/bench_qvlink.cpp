// QvLink on a large practice: 20,000 active customers (a tenth of them jobs) played by the test
// company, 100,000 patients in one group. The linking screen opened and switched to "All"
// (the library's reading of every customer included), and the auto link of 1,000 patients of
// whom half are found by name and half added.
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "plimbex/testing/CompanyResponder.h"
#include "qvlink/core/CustomerLinks.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/ui/frmCustomers.h"

#include "bench/BenchApplication.h"
#include "bench/BenchFolders.h"
#include "bench/BenchQvLink.h"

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
    static const qv::bench::Workspace space("qv-bench-qvlink");
    static Setting made = [] {
        Setting s;
        s.folder = space.path();
        s.base = space.installDatabase("base.db");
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

void Prepare(const fs::path& database) {
    qv::bench::useDatabaseCopy(setting().base, database);
    gDefaultsSettings().WriteEntry("ContractID", "9");
}

void BM_LinkingFormOnAll(benchmark::State& state) {
    setting();
    qv::bench::application("bench_qvlink");
    const fs::path database = setting().folder / "run.db";
    Prepare(database);
    auto company = MakeCompany();
    qv::bench::connectToCompany(company);
    for (auto _ : state) {
        frmCustomers form;
        form.findChild<QTabBar*>(QStringLiteral("tabStrip"))->setCurrentIndex(0);
        benchmark::DoNotOptimize(form.findChild<QTreeWidget*>(QStringLiteral("lvQBCustomers"))->topLevelItemCount());
        state.PauseTiming();
        gDatabase().close();
        state.ResumeTiming();
    }
    qv::bench::disconnectFromCompany();
}
BENCHMARK(BM_LinkingFormOnAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoLinkThousand(benchmark::State& state) {
    setting();
    const fs::path database = setting().folder / "autolink.db";
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(database);
        auto company = MakeCompany();
        qv::bench::connectToCompany(company);
        modDAODatabase::OpenDB(database.string(), false, false);
        state.ResumeTiming();
        // The first Linked patients: half of them are customers already, half are added.
        for (int id = 1; id <= Linked; ++id)
            qvlink::AutoLinkRow(gDatabase(), qvlink::BillingKind::Patient, id, qvlink::NotLinked);
        state.PauseTiming();
        gDatabase().close();
        qv::bench::disconnectFromCompany();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoLinkThousand)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
