// Speed of the batch print: on a database of 100,000 claims of 3 service lines, 1,000 claims
// printed on the claim form into one PDF job and marked printed in one transaction.
// Target: under 5 s.
#include "bench/BenchApplication.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/print/ClaimFormPainting.h"

#include <benchmark/benchmark.h>

#include <QPdfWriter>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Claims = 100'000;
constexpr int LinesPerClaim = 3;
constexpr int Batch = 1'000;

// folder_ has its initializer at the member, so it exists before the constructor body calls
// makeDatabase(), which needs its path. Constructing it is also what picks the offscreen platform.
class Workspace {
public:
    Workspace() { makeDatabase(); }
    fs::path database() const { return folder_ / "billing.db"; }
    fs::path pdf() const { return folder_ / "claims.pdf"; }
    fs::path folder() const { return folder_.path(); }

private:
    void makeDatabase() {
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        // Payer 1 and physician 1 go in first; the patients and claims below name them by those
        // keys.
        db.execute("INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\", \"PayerAddr1\", \"PayerCity\", \"PayerState\", "
                   "\"PayerZip\") VALUES (1, 'Zeta Health', 'PO Box 9', 'Dayton', 'OH', '45401');"
                   "INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyName\", \"PhyNPI\", \"PhyAddress1\", "
                   "\"PhyCity\", \"PhyState\", \"PhyZip\", \"PhyPrimaryIDCode\", \"PhyPrimaryCodeType\") VALUES "
                   "(1, 'Valley Clinic', '1111111112', '5 Elm St', 'Akron', 'OH', '44301', '311234567', '24');");
        // ?2 serves as last name and insured name, ?3 as insured ID and account number.
        auto patient = db.prepare(
            "INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"ContractID\", "
            "\"PatientBirthDate\", \"PatientStreetAddress\", \"PatientCity\", \"PatientState\", \"PatientZipCode\", "
            "\"InsuredName\", \"InsuredIDNo\", \"PrimaryPayerFKey\", \"BillingProviderFID\", \"PatientAccountNo\", "
            "\"PrintHCFAForm\") VALUES (?1, ?2, 'Ann', 0, '1970-03-09', '12 Oak St', 'Akron', 'OH', '44301', ?2, ?3, 1, 1, ?3, 0)");
        auto claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", "
                                "\"dtmBillDate\", \"ClaimStatus\", \"Diagnosis1\", \"RenderingPhyFID\") "
                                "VALUES (?1, ?2, 0, ?3, 'Unbilled', 'J45.909', 1)");
        auto line = db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"ToDate\", "
                               "\"Place\", \"CPT\", \"Charges\", \"fDays\", \"PrintLineItem\") "
                               "VALUES (?1, ?2, ?3, ?3, '11', '99213', ?4, 1, '-1')");
        const qv::DateValue first = *qv::DateValue::fromParts(2020, 1, 1);
        // Shared by two of the callbacks: the claim callback sets it and the line callback stores
        // it, so each claim has to arrive before its own lines.
        std::string billed;
        qv::bench::claimsPatientByPatient(
            Claims, 3, LinesPerClaim,
            [&](long patientId) {
                patient.bind(1, patientId).bind(2, "Patient " + std::to_string(patientId))
                    .bind(3, "ACC-" + std::to_string(patientId)).exec();
            },
            [&](long id, long patientId) {
                // A hundred claims share a day: claims 1 to 100 fall on 2020-01-01, and claim
                // 100,000, 999 days later, on 2022-09-26.
                billed = first.addDays(static_cast<int>((id - 1) / 100)).toIsoDate();
                claim.bind(1, id).bind(2, patientId).bind(3, billed).exec();
            },
            [&](long id, long patientId, int n, long) {
                line.bind(1, id).bind(2, patientId).bind(3, billed).bind(4, qv::Currency::fromRaw(750000 + n)).exec();
            });
        transaction.commit();
    }

    qv::bench::Workspace folder_{"bench-claimform"};
};

// Filled on the first call, whichever benchmark makes it, so a run filtered to one of them still
// finds its database. Both call it before their loops, which leaves the filling out of the timing.
Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// printForm: 0 data alone (pre-printed forms), 1 with our form image under every page.
void BM_BatchOf1000ClaimsToPdfAndMarked(benchmark::State& state) {
    workspace();   // first: it chooses the offscreen platform the application then starts on
    qv::bench::application("bench_claimform");
    const bool printForm = state.range(0) != 0;
    const fs::path data = fs::path(QV_SOURCE_DIR) / "data";
    qv::Database db;
    db.open(workspace().database());
    std::vector<std::uint32_t> ids;
    // Every seventh claim from 50,001 to 56,994, apart from the 20,001 to 26,994 that
    // BM_Mark1000Claims marks, so neither benchmark touches the other's claims. The same IDs
    // return in each pass and for both arguments, so claims already marked have to be marked again
    // for the count below to hold.
    for (int i = 0; i < Batch; ++i) ids.push_back(static_cast<std::uint32_t>(50'001 + i * 7));
    ClaimFormLayout layout{};
    ApplyBuiltInClaimFormLayout(layout);
    for (auto _ : state) {
        // Outlives the inner scope, whose end destroys the job and then the writer. That finishes
        // the PDF within the timed pass and before file_size() reads it.
        ClaimBatchResult result;
        {
            QPdfWriter writer(QString::fromStdString(workspace().pdf().string()));
            writer.setResolution(600);
            PaintedClaimJob job(writer);
            result = PrintClaimBatch(job, db, ids, printForm, ClaimFormSettings{}, layout, {data, workspace().folder()});
        }
        // A batch that skipped claims would look fast, so any count but 1,000 ends the benchmark
        // with an error.
        if (result.marked.size() != static_cast<std::size_t>(Batch)) {
            state.SkipWithError(("marked " + std::to_string(result.marked.size()) + " claims").c_str());
            return;
        }
    }
    // Each pass writes to the same path, so this is the size of the last pass's file, in millions
    // of bytes.
    state.counters["pdf_MB"] = static_cast<double>(fs::file_size(workspace().pdf())) / 1e6;
}
// Wall time, since waiting on the disk uses no processor time and would otherwise be missing from
// the figure.
BENCHMARK(BM_BatchOf1000ClaimsToPdfAndMarked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Marking claim by claim, a transaction each, as single-claim printing does: a disk sync per claim.
void BM_Mark1000Claims(benchmark::State& state) {
    qv::Database db;
    db.open(workspace().database());
    const qv::DateValue now = qv::DateValue::now();
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i) {
            // Later passes mark the same 1,000 claims again and still expect Marked.
            if (MarkClaimPrinted(db, 20'001 + i * 7, now, false, "") != ClaimMark::Marked) {
                state.SkipWithError("a claim was not marked");
                return;
            }
        }
    }
}
BENCHMARK(BM_Mark1000Claims)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
