// Speed and memory of the 837 export run: a database of 100,000 claims with 3 service lines each
// (several billing providers, a secondary payer on some patients, claims billed to it, some
// ambulance and chiropractic supplements); 10,000 and 50,000 of them exported as "ANSI 837 w/~"
// with the claim-row update. Target: 10,000 claims under 2 s, and a peak memory that does not
// grow with the number of claims.
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "bench/PeakMemory.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/edi/export/ClaimListFilter.h"
#include "quorvia/edi/export/ExportRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Claims = 100'000;
constexpr int LinesPerClaim = 3;
constexpr int ClaimsPerPatient = 4;
constexpr int Providers = 7;

class Workspace {
public:
    Workspace() { makeDatabase(); }
    fs::path database() const { return folder_.path() / "billing.db"; }
    fs::path file(const std::string& name) const { return folder_.path() / name; }
    const std::vector<SelectedClaim>& claims() const { return claims_; }

private:
    void makeDatabase() {
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        db.execute(R"(INSERT INTO "Reg Table" ("ProgID", "SubmissionNumber", "FunctionalGroupNo") VALUES ('QuorviaPL', 1, 1))");
        db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", "SubmitterID_NM109",
                      "ReceiverName_NM103", "ReceiverIDCode_NM109") VALUES (1, 'Acme', 'Acme Billing', 'S100', 'Acme Health', 'ACME9'))");
        db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID", "PayerAddr1", "PayerCity",
                      "PayerState", "PayerZip") VALUES (1, 'Acme Health', 'ACME9', '1 Main St', 'Columbus', 'OH', '43215'),
                      (2, 'Second Mutual', 'SEC22', '2 Side St', 'Dayton', 'OH', '45402'))");
        auto provider = db.prepare(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName",
            "PhyLastName", "PhyNPI", "PhyAddress1", "PhyCity", "PhyState", "PhyZip")
            VALUES (?1, '2', ?2, ?2, ?3, '10 Clinic Way', 'Columbus', 'OH', '43215'))");
        for (int p = 1; p <= Providers; ++p)
            provider.bind(1, p).bind(2, "Clinic " + std::to_string(p)).bind(3, std::to_string(1234567890 + p)).exec();
        auto patient = db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName",
            "PatientRel", "PrimaryPayerFKey", "SecondaryPayerFKey", "BillingProviderFID", "InsuredIDNo", "OtherInsuredIDNo",
            "PatientAccountNo", "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "PatientBirthDate",
            "PatientSex", "ContractID", "Active") VALUES (?1, ?2, 'Kim', 1, 1, ?3, ?4, ?5, ?6, ?7, '5 Elm St', 'Columbus',
            'OH', '43215', '1970-05-06', 'F', 0, 1))");
        auto claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1",
            "Diagnosis2", "bBillSecondary", "ContractID", "dtmFirstClaimDate") VALUES (?1, ?2, 'Unbilled', '7242', '7213',
            ?3, 0, '2024-03-15'))");
        auto line = db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place",
            "CPT", "Modifier", "Diagnosis", "Charges", "fDays", "PrintLineItem") VALUES (?1, ?2, '2024-03-15',
            '2024-03-15', '11', ?3, '25', '1', ?4, 1, '-1'))");
        auto ambulance = db.prepare(R"(INSERT INTO "Ambulance Table" ("AmbClaimFID") VALUES (?1))");
        auto chiro = db.prepare(R"(INSERT INTO "Chiropractic Table" ("ChiroClaimFID") VALUES (?1))");
        const char* const codes[] = {"99213", "97110", "98941"};
        const auto billingOf = [](long patientId) { return static_cast<int>(patientId % Providers + 1); };
        const auto hasSecondaryPayer = [](long patientId) { return patientId % 5 == 0; };
        const auto accountOf = [](long patientId) { return "A" + std::to_string(patientId); };
        qv::bench::claimsPatientByPatient(
            Claims, ClaimsPerPatient, LinesPerClaim,
            [&](long patientId) {
                const bool secondaryPayer = hasSecondaryPayer(patientId);
                patient.bind(1, patientId)
                    .bind(2, "Patient " + std::to_string(patientId))
                    .bind(3, secondaryPayer ? std::optional<int>(2) : std::nullopt)
                    .bind(4, billingOf(patientId))
                    .bind(5, "W" + std::to_string(patientId))
                    .bind(6, secondaryPayer ? std::optional<std::string>("S" + std::to_string(patientId)) : std::nullopt)
                    .bind(7, accountOf(patientId))
                    .exec();
            },
            [&](long id, long patientId) {
                claim.bind(1, id).bind(2, patientId).bind(3, hasSecondaryPayer(patientId) && id % 2 == 0 ? 1 : 0).exec();
                if (id % 50 == 0) ambulance.bind(1, id).exec();
                if (id % 20 == 0) chiro.bind(1, id).exec();
                // The dialog's Export Sort: NPI layout, billing-provider group then account.
                claims_.push_back({id, ExportSortText("", billingOf(patientId), accountOf(patientId))});
            },
            [&](long id, long patientId, int l, long) {
                line.bind(1, id).bind(2, patientId).bind(3, codes[l]).bind(4, qv::Currency::fromRaw(750000 + l * 10000)).exec();
            });
        transaction.commit();
    }

    qv::bench::Workspace folder_{"bench-export837"};
    std::vector<SelectedClaim> claims_;
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

using qv::bench::peakResidentMegabytes;
using qv::bench::resetPeak;

void BM_Export837(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Workspace& space = workspace();
    std::vector<SelectedClaim> selected(space.claims().begin(), space.claims().begin() + static_cast<long>(count));
    std::stable_sort(selected.begin(), selected.end(),
                     [](const SelectedClaim& a, const SelectedClaim& b) { return a.exportSort < b.exportSort; });
    qv::Database db;
    db.open(space.database());
    const fs::path out = space.file("claims-" + std::to_string(count) + ".txt");
    // The selection is the caller's: it is made before the peak is measured.
    ExportRequest request;
    request.format = "ANSI 837 w/~";
    request.claims = std::move(selected);
    request.path = out;
    resetPeak();
    const double startMb = peakResidentMegabytes();
    for (auto _ : state) {
        const ExportResult result = RunExport837(db, request);
        if (!result.ok || result.written.size() != count) state.SkipWithError(result.error.c_str());
    }
    state.counters["claims"] = static_cast<double>(count);
    state.counters["peak_RSS_MB"] = peakResidentMegabytes();
    // What the run itself adds above the caller's selection: this one must not grow with the count.
    state.counters["run_MB"] = peakResidentMegabytes() - startMb;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Export837)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
