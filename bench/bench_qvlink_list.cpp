// QvLink's claim list on a large practice: 100,000 patients in 20 groups, 300,000 claims (15,000
// a group), 1,000,000 service lines with one payment row each. The list of one group and of all
// groups, as the core loads it and as the window shows it, in both list shapes.
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "qvlink/core/ClaimList.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"
#include "qvlink/ui/frmInvoices.h"

#include "bench/BenchApplication.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Patients = 100000;
// Patients divide evenly: 100,000 over 20 groups gives 5,000 a group. The group numbers run from 1
// to 20, so OneGroup must stay in that range.
constexpr int Groups = 20;
constexpr int Claims = 300000;
constexpr int Lines = 1000000;
constexpr std::int64_t OneGroup = 7;

struct Setting {
    fs::path database;
};

// The first call fills the database and also prepares the process for the window: application
// object, program settings and database path. Later calls only return the path, so the benchmarks
// share one set of rows and must not change it.
Setting& setting() {
    static const qv::bench::Workspace space("qv-bench-qvlink-list");
    static Setting made = [] {
        Setting s;
        s.database = space.installDatabase("QvData.mdb");
        qv::Database db;
        db.open(s.database);
        // One transaction covers all the inserts, about 2.4 million rows, which would otherwise be
        // committed one by one.
        qv::Transaction transaction(db);
        qv::Statement group = db.prepare("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (?1, ?2)");
        for (int g = 1; g <= Groups; ++g) group.bind(1, g).bind(2, "Group " + std::to_string(g)).exec();
        qv::Statement patient = db.prepare(
            "INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"ContractID\", "
            "\"Active\") VALUES (?1, ?2, 'First', ?3, 1)");
        // Patients are dealt to the groups in turn: patient 7 gives 6 % 20 + 1 = 7, patient 20
        // gives 20, and patient 21 starts again at 1.
        for (int p = 1; p <= Patients; ++p)
            patient.bind(1, p).bind(2, "Name" + std::to_string(p)).bind(3, (p - 1) % Groups + 1).exec();
        qv::Statement claim = db.prepare(
            "INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"ClaimStatus\", \"Paid\", "
            "\"dtmFirstClaimDate\", \"TotalCharge\", \"BalanceDue\") VALUES (?1, ?2, ?3, 'Submitted', 'Not Paid', "
            "'2024-01-05', 750000, 250000)");
        qv::Statement line = db.prepare(
            "INSERT INTO \"Billing Item Table\" (\"BillingItemID\", \"ClaimID\", \"PatientID\", \"FromDate\", \"ToDate\", "
            "\"CPT\", \"Charges\", \"fDays\") VALUES (?1, ?2, ?3, '2024-01-05', '2024-01-05', '97110', 250000, 1)");
        // The first parameter is used twice, so a payment has the same number as the service line
        // it belongs to.
        qv::Statement payment = db.prepare(
            "INSERT INTO \"Billing Item Payments Table\" (\"PaymentID\", \"BillingItemFID\", \"PatientFID\", \"ClaimFID\", "
            "\"PaymentClass\", \"PaymentDate\", \"PaymentAmount\") VALUES (?1, ?1, ?2, ?3, ?4, '2024-02-01', 100000)");
        const char* classes[3] = {"Insurance Pmt", "Patient Pmt", "Contract Adj"};
        // The claim's group is worked out from its owner with the same formula as the patient's,
        // so the two agree: owner 27 gives 26 % 20 + 1 = 7 in both tables. A change to one formula
        // has to be made in the other.
        qv::bench::dealClaimsToPatients(
            Patients, Claims, Lines,
            [&](long c, long owner) { claim.bind(1, c).bind(2, owner).bind(3, (owner - 1) % Groups + 1).exec(); },
            [&](long c, long owner, int, long lineNumber) {
                line.bind(1, lineNumber).bind(2, c).bind(3, owner).exec();
                payment.bind(1, lineNumber).bind(2, owner).bind(3, c).bind(4, classes[lineNumber % 3]).exec();
            });
        transaction.commit();
        db.close();
        // Qt widgets need an application object before they are constructed, so this comes before
        // ListInWindow can make a window.
        qv::bench::application("bench_qvlink_list");
        modMain::InitProgramSettingsReg();
        gDatabasePath() = s.database.string();
        return s;
    }();
    return made;
}

// Sets the group alone and leaves the rest of the filter at its defaults; the all-groups
// benchmarks pass -1.
qvlink::ClaimListFilter Filter(std::int64_t group) {
    qvlink::ClaimListFilter filter;
    filter.group = group;
    return filter;
}

// The database is built and opened before the loop, so neither is timed. What is timed is loading
// the list and also freeing it, since the result is a temporary that ends with the statement.
void ListFromCore(benchmark::State& state, qvlink::ClaimListShape shape, std::int64_t group) {
    qv::Database db;
    db.open(setting().database);
    std::size_t rows = 0;
    for (auto _ : state) rows = qvlink::LoadClaimList(db, shape, Filter(group)).list.rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ClaimListOneGroup(benchmark::State& state) {
    ListFromCore(state, qvlink::ClaimListShape::Claims, OneGroup);
}
// No iteration count is fixed, so the library chooses one and may call the function several times
// while doing so; the static data in setting() keeps that from rebuilding the database.
BENCHMARK(BM_ClaimListOneGroup)->Unit(benchmark::kMillisecond);

void BM_ClaimListAllGroups(benchmark::State& state) {
    ListFromCore(state, qvlink::ClaimListShape::Claims, -1);
}
BENCHMARK(BM_ClaimListAllGroups)->Unit(benchmark::kMillisecond);

void BM_TransactionListOneGroup(benchmark::State& state) {
    ListFromCore(state, qvlink::ClaimListShape::AllTransactions, OneGroup);
}
BENCHMARK(BM_TransactionListOneGroup)->Unit(benchmark::kMillisecond);

void BM_TransactionListAllGroups(benchmark::State& state) {
    ListFromCore(state, qvlink::ClaimListShape::AllTransactions, -1);
}
BENCHMARK(BM_TransactionListAllGroups)->Unit(benchmark::kMillisecond);

// The window opened on the group and the shape, the list filled and sorted.
void ListInWindow(benchmark::State& state, bool separate, std::int64_t group) {
    // Called for its side effects; the returned path is not needed here. It has to come before the
    // settings are written and the window is made.
    setting();
    // The window's constructor takes no arguments, so shape and group are passed through the
    // settings. Both are written on every call, so no value from an earlier benchmark carries
    // over.
    gQBSettings().WriteEntry("PaymentsAsSeparateTrans", separate ? "1" : "0");
    gQBSettings().WriteEntry("ContractID", std::to_string(group));
    int rows = 0;
    for (auto _ : state) {
        // Held by pointer so that the window can be destroyed by reset() while the clock is
        // stopped; a plain local would be destroyed inside the timed part.
        auto window = std::make_unique<frmInvoices>();
        // The tree is found by its object name, so renaming lvInvoices in the window means
        // changing it here too.
        rows = window->findChild<QTreeWidget*>(QStringLiteral("lvInvoices"))->topLevelItemCount();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_WindowClaimListOneGroup(benchmark::State& state) {
    ListInWindow(state, false, OneGroup);
}
BENCHMARK(BM_WindowClaimListOneGroup)->Unit(benchmark::kMillisecond);

void BM_WindowClaimListAllGroups(benchmark::State& state) {
    ListInWindow(state, false, -1);
}
BENCHMARK(BM_WindowClaimListAllGroups)->Unit(benchmark::kMillisecond);

}  // namespace
