// Speed of a recordset scan: every row of a service line table of 1,000,000 lines read through
// CBillingItemsSet from the first to the last, as a report or an export walks them. Target:
// under 1 s.
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/UpdateDB.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Lines = 1'000'000;
constexpr int LinesPerClaim = 4;
constexpr int ClaimsPerPatient = 3;

// A private folder for the database and the profile, removed at exit.
class Workspace {
public:
    Workspace() {
        setenv("QV_USER_SETTINGS_DIR", (folder_ / "user").c_str(), 1);
        setenv("QV_MACHINE_SETTINGS_DIR", (folder_ / "machine").c_str(), 1);
        qv::installMessageService(std::make_shared<qv::RecordingMessageService>());
        makeDatabase();
    }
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
        int claimId = 0;
        for (int lineNo = 0; lineNo < Lines; ++lineNo) {
            if (lineNo % LinesPerClaim == 0) {
                ++claimId;
                const int patientId = (claimId - 1) / ClaimsPerPatient + 1;
                if ((claimId - 1) % ClaimsPerPatient == 0) {
                    patient.bind(1, patientId).bind(2, "Patient " + std::to_string(patientId)).exec();
                }
                claim.bind(1, claimId).bind(2, patientId).exec();
            }
            const int patientId = (claimId - 1) / ClaimsPerPatient + 1;
            line.bind(1, claimId)
                .bind(2, patientId)
                .bind(3, qv::Currency::fromRaw(750000 + lineNo % 1000))
                .bind(4, qv::Currency::fromRaw(600000))
                .exec();
        }
        transaction.commit();
    }

    qv::test::TempFolder folder_{"bench-recordset"};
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
BENCHMARK(BM_ScanServiceLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
