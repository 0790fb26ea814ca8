// Speed of a recordset scan: every row of a service line table of 1,000,000 lines read through
// CBillingItemsSet from the first to the last, as a report or an export walks them. Target:
// under 1 s.
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/UpdateDB.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Lines = 1'000'000;
constexpr int LinesPerClaim = 4;
constexpr int ClaimsPerPatient = 3;

class Workspace {
public:
    Workspace() { makeDatabase(); }
    fs::path database() const { return folder_ / "billing.db"; }

private:
    // Lines as the claim screens fill them: codes, dates, charges, payments and a few texts.
    void makeDatabase() {
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        auto patient = db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"ContractID\") "
                                  "VALUES (?1, ?2, 0)");
        auto claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\") "
                                "VALUES (?1, ?2, 0)");
        auto line = db.prepare(
            "INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"ToDate\", \"Place\", "
            "\"Type\", \"CPT\", \"Modifier\", \"Diagnosis\", \"Charges\", \"AmountPaid\", \"fDays\", \"CurrencyCol1\", "
            "\"CurrencyCol2\", \"TextCol1\", \"TextCol3\", \"LineItemDesc\", \"ApprovedAmt\") VALUES (?1, ?2, "
            "'2024-03-15', '2024-03-15', '11', '1', '99213', '25', '1', ?3, ?4, 1, 0, ?4, 'INS', '3/20/2024', "
            "'Office visit, established patient', ?3)");
        qv::bench::claimsPatientByPatient(
            Lines / LinesPerClaim, ClaimsPerPatient, LinesPerClaim,
            [&](long patientId) { patient.bind(1, patientId).bind(2, "Patient " + std::to_string(patientId)).exec(); },
            [&](long claimId, long patientId) { claim.bind(1, claimId).bind(2, patientId).exec(); },
            [&](long claimId, long patientId, int, long number) {
                line.bind(1, claimId)
                    .bind(2, patientId)
                    .bind(3, qv::Currency::fromRaw(750000 + (number - 1) % 1000))
                    .bind(4, qv::Currency::fromRaw(600000))
                    .exec();
            });
        transaction.commit();
    }

    qv::bench::Workspace folder_{"bench-recordset"};
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

void BM_ScanServiceLines(benchmark::State& state) {
    qv::Database db;
    db.open(workspace().database());
    for (auto _ : state) {
        CBillingItemsSet lines(&db);
        lines.Open();
        std::int64_t rows = 0;
        qv::Currency total;
        for (; !lines.IsEOF(); lines.MoveNext()) {
            total += lines.m_Charges;
            ++rows;
        }
        if (rows != Lines) state.SkipWithError("the scan did not see every line");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
// The processor time is the whole process's: the read-ahead threads' work counts too.
BENCHMARK(BM_ScanServiceLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

}  // namespace
